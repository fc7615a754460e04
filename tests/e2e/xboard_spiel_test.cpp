// xboard sessions in play: castling in Chess960.
#include <gtest/gtest.h>

#include <string>

#include "e2e/xboard_sitzung.h"

namespace {

// Chess960 positions in which castling mates at once. With the castling field in KQkq form the engine writes
// castling as O-O or O-O-O, with rook files as the king moving onto its rook, as xboard does in either case.
struct Rochadefall {
  const char* fen;
  const char* engineText;   // the engine's castling in the GUI's notation
  const char* andererText;  // the same castling in the other notation
  const char* ergebnis;
};

const Rochadefall RochadeFaelle[] = {
    {"4rkr1/4p1p1/8/8/8/8/8/5K1R w K - 0 1", "O-O", "f1h1", "1-0 {White mates}"},
    {"4rkr1/4p1p1/8/8/8/8/8/5K1R w H - 0 1", "f1h1", "O-O", "1-0 {White mates}"},
    {"2rkr3/2p1p3/8/8/8/8/8/RK6 w Q - 0 1", "O-O-O", "b1a1", "1-0 {White mates}"},
    {"2rkr3/2p1p3/8/8/8/8/8/RK6 w A - 0 1", "b1a1", "O-O-O", "1-0 {White mates}"},
    {"5k1r/8/8/8/8/8/4P1P1/4RKR1 b k - 0 1", "O-O", "f8h8", "0-1 {Black mates}"},
    {"5k1r/8/8/8/8/8/4P1P1/4RKR1 b h - 0 1", "f8h8", "O-O", "0-1 {Black mates}"},
};

void Chess960Setzen(XboardSitzung& s, const char* fen) {
  s.Senden("new");
  s.Senden("variant fischerandom");
  s.Senden(std::string("setboard ") + fen);
}

}  // namespace

// The opponent's castling in both notations is taken: it mates, so the game ends at once.
TEST(XboardSpiel, Chess960RochadeDesGegnersInBeidenSchreibweisen) {
  for (const Rochadefall& f : RochadeFaelle) {
    for (const char* text : {f.engineText, f.andererText}) {
      XboardSitzung s;
      Chess960Setzen(s, f.fen);
      s.Senden(std::string("usermove ") + text);
      const auto zeilen = s.BisPong();
      EXPECT_TRUE(Enthaelt(zeilen, f.ergebnis)) << f.fen << " " << text;
      EXPECT_FALSE(EnthaeltAnfang(zeilen, "Illegal")) << f.fen << " " << text;
      EXPECT_FALSE(EnthaeltAnfang(zeilen, "move ")) << f.fen << " " << text;
      s.Beenden();
    }
  }
}

// The engine castles in the GUI's notation, and its own game takes the castling: the mate is announced.
TEST(XboardSpiel, Chess960RochadeDerEngineInDerSchreibweiseDerGui) {
  for (const Rochadefall& f : RochadeFaelle) {
    XboardSitzung s;
    Chess960Setzen(s, f.fen);
    s.Senden("sd 3");
    s.Senden("go");
    EXPECT_EQ(s.Zug(), f.engineText) << f.fen;
    EXPECT_EQ(s.engine.Zeile(), f.ergebnis) << f.fen;
    s.Beenden();
  }
}
