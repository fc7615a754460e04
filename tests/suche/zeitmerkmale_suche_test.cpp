// tests/suche/zeitmerkmale_suche_test.cpp - what the search records about its root for the time net: in check
// (feature 8), a tactical best move (9), the number of root moves (10, divided by 40) and the opponent's men
// en prise (11, times 0.5), read back from the TimeLogfile lines of real searches on positions counted by hand.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "netz/test_dateien.h"
#include "such_helfer.h"

namespace {

struct MerkmalFall_t {
  const char* name;
  const char* fen;
  int32_t tiefe;
  bool imSchach, taktisch;
  int zuege, bedroht;
};

const MerkmalFall_t Faelle[] = {
    // No capture exists: nothing tactical, nothing en prise.
    {"start position", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", 9, false, false, 20, 0},
    // Bb5+ against 2...d6: c6, Nc6, Nd7, Bd7, Qd7 and Ke7, none a capture; nothing of White's is attacked.
    {"in check", "rnbqkbnr/ppp2ppp/3p4/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 1 3", 11, true, false, 6, 0},
    // cxd5 wins the queen, which a pawn attacks; the knight is defended by the queen and no bishop target.
    // Ke2, Kf1, Bg2, Bf3, Bxe4, c5, cxd5 (d1, d2 and f2 are covered).
    {"queen en prise to a pawn", "4k3/8/8/3q4/2P1n3/8/8/4K2B w - - 0 1", 15, false, true, 7, 1},
    // Rook c7 under a knight (defended, so only as the lesser attacker's target), queen a6 under a bishop,
    // pawn h5 undefended under the rook.
    // King d1, d2, f2 (e2 is the queen's), knight 8, bishop 7, rook 5.
    {"three men en prise", "3k4/2r5/q7/3N3p/8/8/8/4KB1R w - - 0 1", 11, false, true, 23, 3},
};

TEST(ZeitmerkmaleSuche, RootFeaturesOfKnownPositions) {
  const std::string datei = TestDatei("zeitmerkmale.txt");
  for (const MerkmalFall_t& f : Faelle) {
    SCOPED_TRACE(f.name);
    std::remove(datei.c_str());
    SuchLauf_t lauf;
    lauf.optionen.TextSetzen(OptionTimeLogfile, datei.c_str());
    lauf.Suche(f.fen, f.tiefe);
    EXPECT_EQ(int(lauf.wurzelzuege.size()), f.zuege) << "the hand count of legal moves";

    const std::vector<std::vector<double>> zeilen = LogZeilen(datei);
    ASSERT_FALSE(zeilen.empty()) << "the search wrote no sample line; a deeper search is needed";
    for (const std::vector<double>& z : zeilen) {
      ASSERT_EQ(z.size(), 18u);
      EXPECT_EQ(z[7], f.imSchach ? 1 : 0);
      EXPECT_EQ(z[8], f.taktisch ? 1 : 0);
      EXPECT_DOUBLE_EQ(z[9], f.zuege / 40.0);
      EXPECT_DOUBLE_EQ(z[10], f.bedroht * 0.5);
    }
  }
}

}  // namespace
