// End-to-end: known endings reach the protocol with the recogniser's verdict ("go depth 1", "debug on").
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/engine_prozess.h"

namespace {

// The score of the last "info ... score cp N" line of a depth-1 search of fen; -100000 when none came.
int ScoreTiefeEins(EngineProzess& engine, const std::string& fen) {
  engine.Senden("position fen " + fen);
  engine.Senden("go depth 1");
  int score = -100000;
  for (const std::string& zeile : engine.ZeilenBis("bestmove", SuchMs)) {
    std::smatch m;
    if (std::regex_search(zeile, m, std::regex(" score cp (-?\\d+)"))) score = std::stoi(m[1]);
  }
  return score;
}

TEST(Endspiele, RecogniserScoresReachTheProtocol) {
  EngineProzess engine;
  engine.Senden("uci");
  ASSERT_FALSE(engine.ZeilenBis("uciok").empty());
  engine.Senden("debug on");
  const struct {
    const char* fen;
    int kleinste, groesste;  // centipawns, side to move's view
  } faelle[] = {
      {"k7/8/8/P7/8/8/8/K7 w - - 0 1", 0, 0},       // rook pawn, defender in the corner
      {"k7/8/8/P7/8/8/8/K7 b - - 0 1", 0, 0},
      {"8/8/8/4k3/8/8/4P3/4K3 w - - 0 1", 0, 0},    // defender in front of the pawn
      {"4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", 500, 800},  // king on the sixth in front of its pawn
      {"4k3/8/4K3/4P3/8/8/8/8 b - - 0 1", -800, -500},
      {"k7/8/8/8/P7/8/8/2B1K3 w - - 0 1", 0, 0},     // wrong bishop, defender in the corner
      {"4k3/8/8/8/8/8/8/2NNK3 w - - 0 1", 0, 0},     // two knights cannot mate
  };
  for (const auto& f : faelle) {
    const int score = ScoreTiefeEins(engine, f.fen);
    EXPECT_GE(score, f.kleinste) << f.fen;
    EXPECT_LE(score, f.groesste) << f.fen;
  }
}

}  // namespace
