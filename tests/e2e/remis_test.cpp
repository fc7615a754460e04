// The search's draw scores through the programs: positions whose only non-losing line is a draw by
// repetition of the game's history, repetition inside the tree, the fifty-move rule or insufficient
// material, and positions where the side ahead must avoid such a draw.
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"

namespace {

constexpr int Matt = 100000;  // "score mate N" counts as this, with the sign of N

// Black has queen and rook against a queen and mates on the back rank unless White checks for ever.
const std::string Dauerschach = "position fen 6k1/6p1/5p2/7Q/8/1r6/q5PP/7K w - - 0 1";

struct Fall_t {
  const char* name;
  std::string position;
  int tiefe;
  const char* zug;        // the move (or its start) that must be played; "" any
  const char* verboten;   // the move that must not be played; "" none
  int minWert, maxWert;   // the score of the last line, centipawns
};

const Fall_t Faelle[] = {
    // The check Qe8+ leads back to a position of the game: a draw at the first ply, which the same search
    // without the history cannot see.
    {"repetition of the game's history", Dauerschach + " moves h5e8 g8h7 e8h5 h7g8", 1, "h5e8", "", 0, 0},
    {"the same without the history", Dauerschach, 1, "", "", -Matt, -300},
    {"repetition inside the tree", Dauerschach, 8, "", "", 0, 0},
    // Any reversible move ends the game by the fifty-move rule; taking the pawn resets the clock and is mated.
    {"fifty-move rule, Black", "position fen k7/7Q/1K6/8/8/8/7P/7r b - - 99 80", 8, "", "h1h2", 0, 0},
    // A knight takes the last black man but the king.
    {"insufficient material", "position fen k7/8/8/8/3q4/5N2/8/7K w - - 0 1", 6, "f3d4", "", 0, 0},
    // The hundredth half move mates: the mate stands.
    {"mate with the hundredth half move", "position fen k7/7Q/1K6/8/8/8/7P/7r w - - 99 80", 6, "", "", Matt, Matt},
    // Only a pawn move keeps the win.
    {"fifty-move rule avoided, White", "position fen 8/8/3k4/8/8/P7/8/K5Q1 w - - 99 80", 8, "a3", "", 500, Matt},
    {"fifty-move rule avoided, Black", "position fen k5q1/8/p7/8/8/3K4/8/8 b - - 99 80", 8, "a6", "", 500, Matt},
    // Qd6 would repeat the position before the king's walk.
    {"repetition avoided", "position fen 4k3/8/3Q4/8/8/8/8/4K3 b - - 0 1 moves e8f7 d6d1 f7e8", 6, "", "d1d6", 500,
     Matt},
    // Trading queens leaves king and bishop against the king.
    {"insufficient material avoided", "position fen 3q4/2k5/8/8/8/7B/8/3Q2K1 w - - 0 1", 8, "", "d1d8", 1, Matt},
};

}  // namespace

TEST(Remis, WerteUndZuege) {
  const std::regex Wertzeile(R"(info depth \d+ seldepth \d+ score (cp|mate) (-?\d+) .* pv (\S+).*)");
  EngineProzess engine;
  engine.Senden("uci");
  ASSERT_FALSE(engine.ZeilenBis("uciok").empty());
  engine.Senden("setoption name OwnBook value false");
  engine.Senden("debug on");  // every line is reported, also those of short searches
  for (const Fall_t& f : Faelle) {
    engine.Senden("setoption name Clear Hash");
    engine.Senden(f.position);
    engine.Senden("go depth " + std::to_string(f.tiefe));
    const auto zeilen = engine.ZeilenBis("bestmove", SuchMs);
    ASSERT_FALSE(zeilen.empty()) << f.name;
    int wert = -2 * Matt;
    std::smatch m;
    for (const auto& z : zeilen) {
      if (!std::regex_match(z, m, Wertzeile)) continue;
      const int n = std::stoi(m[2]);
      wert = m[1] == "cp" ? n : n > 0 ? Matt : -Matt;
    }
    const std::string zug = zeilen.back().substr(9, zeilen.back().find(' ', 9) - 9);
    EXPECT_GE(wert, f.minWert) << f.name << ": " << zug;
    EXPECT_LE(wert, f.maxWert) << f.name << ": " << zug;
    EXPECT_EQ(zug.rfind(f.zug, 0), 0u) << f.name << ": played " << zug;
    if (*f.verboten) {
      EXPECT_NE(zug, f.verboten) << f.name;
    }
  }
  engine.Senden("quit");
  EXPECT_EQ(engine.Ende(), 0);
}
