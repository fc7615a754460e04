// tests/bench/schiedsrichter_test.cpp - the match manager's referee: which engine replies count as moves,
// and when the game is over.
#include "bench/match/schiedsrichter.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Sets up fen (empty: the start position) and plays zuege, each of which must be good.
void Spielen(Schiedsrichter_t& s, const std::string& fen, const std::string& zuege, bool chess960 = false) {
  // A failed setup ends only this helper, not the calling test, so a broken FEN is reported here
  // and the caller carries on with whatever position the referee holds.
  ASSERT_TRUE(s.Aufstellen({fen, {}}, chess960)) << fen;
  std::istringstream woerter(zuege);
  // Reading with >> splits the moves on whitespace, so an empty zuege plays nothing and leaves the
  // set-up position. Each move is judged against the position the earlier ones produced.
  for (std::string zug; woerter >> zug;) ASSERT_EQ(s.ZugPruefen(zug), Zugurteil::Gut) << zug;
}

TEST(Schiedsrichter, JudgesReplyText) {
  const std::string rochaden = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
  const std::string rochaden960 = "r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1";
  // Each case is one position, its castling notation and one reply text. Unlesbar covers text that
  // is not lowercase coordinate notation, such as a trailing space, "0000" or a king promotion.
  // Illegal covers readable moves the position forbids.
  struct Fall {
    std::string fen;
    bool chess960;
    std::string antwort;
    Zugurteil urteil;
  } faelle[] = {
      {"", false, "e2e4", Zugurteil::Gut},
      {"", false, "g1f3", Zugurteil::Gut},
      {"", false, "e2e5", Zugurteil::Illegal},
      {"", false, "e7e5", Zugurteil::Illegal},  // the other side's move
      {"", false, "e2e4q", Zugurteil::Illegal},
      {"", false, "(none)", Zugurteil::Unlesbar},
      {"", false, "0000", Zugurteil::Unlesbar},
      {"", false, "", Zugurteil::Unlesbar},
      {"", false, "E2E4", Zugurteil::Unlesbar},
      {"", false, "e2e4 ", Zugurteil::Unlesbar},
      {"", false, "O-O", Zugurteil::Unlesbar},
      {rochaden, false, "e1g1", Zugurteil::Gut},
      {rochaden, false, "e1c1", Zugurteil::Gut},
      {rochaden, false, "e1h1", Zugurteil::Illegal},  // the Chess960 form in a standard game
      {rochaden960, true, "e1h1", Zugurteil::Gut},
      {rochaden960, true, "e1a1", Zugurteil::Gut},
      {rochaden960, true, "e1g1", Zugurteil::Illegal},
      {"r3k2r/8/8/8/8/8/8/R3K2R w - - 0 1", false, "e1g1", Zugurteil::Illegal},
      {"4k3/8/8/8/8/8/7r/R3K3 w Q - 0 1", false, "e1c1", Zugurteil::Gut},
      {"4k3/8/8/8/8/8/8/R3K1r1 w Q - 0 1", false, "e1c1", Zugurteil::Illegal},  // out of check
      {"4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", false, "e1g1", Zugurteil::Illegal},     // no right that way
      {"8/P6k/8/8/8/8/8/K7 w - - 0 1", false, "a7a8q", Zugurteil::Gut},
      {"8/P6k/8/8/8/8/8/K7 w - - 0 1", false, "a7a8n", Zugurteil::Gut},
      {"8/P6k/8/8/8/8/8/K7 w - - 0 1", false, "a7a8", Zugurteil::Illegal},
      {"8/P6k/8/8/8/8/8/K7 w - - 0 1", false, "a7a8k", Zugurteil::Unlesbar},
      {"k7/8/8/3pP3/8/8/8/K7 w - d6 0 1", false, "e5d6", Zugurteil::Gut},
      {"k7/8/8/3pP3/8/8/8/K7 w - - 0 1", false, "e5d6", Zugurteil::Illegal},
      {"k7/8/8/8/8/8/4r3/4K3 w - - 0 1", false, "e1e2", Zugurteil::Gut},
      {"k7/8/8/8/8/8/4r3/4K3 w - - 0 1", false, "e1d2", Zugurteil::Illegal},  // into check
  };
  for (const auto& f : faelle) {
    // A fresh referee per case keeps one case's played move from changing the next case's
    // position.
    Schiedsrichter_t s;
    ASSERT_TRUE(s.Aufstellen({f.fen, {}}, f.chess960)) << f.fen;
    EXPECT_EQ(s.ZugPruefen(f.antwort), f.urteil) << f.fen << " " << f.antwort;
    // Only a Gut reply is recorded as a move. Illegal and Unlesbar replies leave Zuege() empty, so
    // a rejected reply never advances the game.
    const bool gespielt = f.urteil == Zugurteil::Gut;
    EXPECT_EQ(s.Zuege().size(), gespielt ? 1u : 0u) << f.antwort;
  }
}

TEST(Schiedsrichter, Chess960CastlingNextToTheRook) {
  // King f1 beside its rook g1: "f1g1" is the castling, after which the rook stands on f1.
  Schiedsrichter_t s;
  // After f1g1 the king stands on g1 and the rook on f1, so f1e1 can only be accepted as that
  // rook's move back.
  Spielen(s, "1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w GBgb - 0 1", "f1g1 b8a8 f1e1", true);
  // The command repeats the FEN and the moves in the text the engines sent, so the castling stays
  // in its king-to-rook form "f1g1".
  EXPECT_EQ(s.PositionBefehl(), "position fen 1r3kr1/pppppppp/8/8/8/8/PPPPPPPP/1R3KR1 w GBgb - 0 1 moves f1g1 b8a8 f1e1");
}

TEST(Schiedsrichter, OpeningMovesCountAndReachTheEngines) {
  Schiedsrichter_t s;
  // Two opening moves from the start leave White to move, and the command lists them after
  // "startpos".
  ASSERT_TRUE(s.Aufstellen({"", {"e2e4", "c7c5"}}, false));
  EXPECT_EQ(s.AmZug(), Weiss);
  EXPECT_EQ(s.PositionBefehl(), "position startpos moves e2e4 c7c5");
  // A second e2e4 is not a legal move for Black, so the setup fails. Below, a FEN with only four
  // ranks is also refused.
  EXPECT_FALSE(s.Aufstellen({"", {"e2e4", "e2e4"}}, false));
  EXPECT_FALSE(s.Aufstellen({"8/8/8/8 w - - 0 1", {}}, false));
  // A successful setup replaces the earlier opening moves, so the command has no "moves" part.
  ASSERT_TRUE(s.Aufstellen({"", {}}, false));
  EXPECT_EQ(s.PositionBefehl(), "position startpos");
}

TEST(Schiedsrichter, GameEnds) {
  struct Fall {
    std::string fen, zuege;
    Spielende ende;
    // ergebnis is from White's side: 1 when White mates, -1 when Black mates (fool's mate), 0 for
    // every draw and for Keins.
    int ergebnis;
  } faelle[] = {
      {"", "f2f3 e7e5 g2g4 d8h4", Spielende::Matt, -1},
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "a1a8", Spielende::Matt, 1},
      {"k7/8/1Q6/8/8/8/8/7K b - - 0 1", "", Spielende::Patt, 0},
      {"", "g1f3 g8f6 f3g1 f6g8 g1f3 g8f6 f3g1 f6g8", Spielende::Wiederholung, 0},
      {"8/8/8/4k3/8/8/8/R3K3 w - - 99 80", "a1a2", Spielende::FuenfzigZuege, 0},
      // Mate on the hundredth ply is mate, not a draw.
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 99 80", "a1a8", Spielende::Matt, 1},
      {"8/8/8/4k3/8/8/8/3NK3 w - - 0 1", "", Spielende::Material, 0},
      {"8/8/8/4k3/8/8/8/3BK3 w - - 0 1", "", Spielende::Material, 0},
      {"8/8/8/4k3/8/8/4p3/3NK3 w - - 0 1", "d1e3", Spielende::Keins, 0},
  };
  for (const auto& f : faelle) {
    Schiedsrichter_t s;
    Spielen(s, f.fen, f.zuege);
    // It starts at 7, a value no case expects, which shows that EndePruefen writes ergebnis every
    // time, including 0 for Keins.
    int ergebnis = 7;
    EXPECT_EQ(s.EndePruefen(ergebnis), f.ende) << f.fen << " " << f.zuege;
    EXPECT_EQ(ergebnis, f.ergebnis) << f.fen << " " << f.zuege;
  }
}

TEST(Schiedsrichter, RepetitionOnlyOnTheThirdTime) {
  Schiedsrichter_t s;
  Spielen(s, "", "");
  int ergebnis = 0;
  // The start position counts once before any move and again after f6g8. Through f3g1 it has
  // occurred only twice, so each check gives Keins.
  for (const char* zug : {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1"}) {
    ASSERT_EQ(s.ZugPruefen(zug), Zugurteil::Gut);
    EXPECT_EQ(s.EndePruefen(ergebnis), Spielende::Keins) << zug;
  }
  // This f6g8 brings the start position back a third time, which makes the repetition.
  ASSERT_EQ(s.ZugPruefen("f6g8"), Zugurteil::Gut);
  EXPECT_EQ(s.EndePruefen(ergebnis), Spielende::Wiederholung);
}

}  // namespace
