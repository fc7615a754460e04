// tests/suche/endspiel_test.cpp - the endgame recogniser's verdicts, values worked out by hand, and its
// colour symmetry.
#include <gtest/gtest.h>

#include "suche/bewertung.h"
#include "suche/endspiel.h"
#include "tests/suche/stellung_aus_fen.h"

namespace {

struct EndspielFall_t {
  const char* name;
  const char* fen;
  int art;
  int wert;  // side to move's view
};

const EndspielFall_t Faelle[] = {
    {"bare kings", "4k3/8/8/8/8/8/8/4K3 w - - 0 1", EndspielExakt, 0},
    {"more than six men", "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", EndspielKeins, 0},
    {"KPK draw, rook pawn", "k7/8/8/P7/8/8/8/K7 w - - 0 1", EndspielExakt, 1},
    {"KPK draw, defender to move", "k7/8/8/P7/8/8/8/K7 b - - 0 1", EndspielExakt, -1},
    {"KNK", "4k3/8/8/8/8/8/8/3NK3 b - - 0 1", EndspielExakt, 0},
    {"KPKP", "4k3/p7/8/8/8/8/7P/4K3 w - - 0 1", EndspielExakt, 0},
    {"KNKB", "4k3/8/8/2b5/8/8/8/3NK3 w - - 0 1", EndspielExakt, 0},
    {"KQKP has no verdict", "k7/8/8/8/8/8/p7/2Q1K3 w - - 0 1", EndspielKeins, 0},
    // Corner 5, edge 3, outside the centre 1, common square 3, knight in a corner 1, king far from the knight's
    // squares 1, knight far 4, rook side to move 1: e = 19, 8 * 8 * 29.
    {"KRKN", "k7/8/2K5/8/8/8/8/3R3n w - - 0 1", EndspielExakt, 1856},
    {"KNNK", "4k3/8/8/8/8/8/8/2NNK3 w - - 0 1", EndspielExakt, 1},
    // 252 - 36 - 3 * 10 + 6119 - 60 * 7 (h8 is seven steps from a8 and from h1, the light corners).
    {"KBNK", "7k/8/3K4/5N2/2B5/8/8/8 w - - 0 1", EndspielExakt, 5885},
    {"KBPK right bishop", "k7/8/8/8/P7/8/8/3BK3 w - - 0 1", EndspielAddieren, 0},
    {"KBPK wrong bishop, king in front", "k7/8/8/8/P7/8/8/2B1K3 w - - 0 1", EndspielExakt, 1},
    {"KBPK wrong bishop, king away", "7k/8/8/8/P7/8/8/2B1K3 b - - 0 1", EndspielAddieren, 1000},
    // 4 * (6 - 2) + 1100 for c4.
    {"KRPKR", "7k/8/8/2K5/2P5/8/7r/R7 w - - 0 1", EndspielExakt, 1116},
    {"KRPKR, defender in front, rook on the sixth", "2k5/8/7r/8/2P5/2K5/8/R7 w - - 0 1", EndspielExakt, 1},
    // 252 - 0 - 80 + 14 - 6.
    {"KBPKR", "7k/8/1P6/8/3K4/8/8/2B4r w - - 0 1", EndspielExakt, 180},
    // Knight c4 blockades c5: 510 + 1800, king in the corner, - 2 * 17.
    {"KNNKP blockade", "7k/8/8/2p5/2N5/8/8/N3K3 w - - 0 1", EndspielExakt, 2276},
    {"KNNKP blockade, pawn side to move", "7k/8/8/2p5/2N5/8/8/N3K3 b - - 0 1", EndspielExakt, -2276},
    // e = 5 + 3 + 1 + 3 - 1 (knight in a corner) + 1 (to move) = 12: 8 * 8 * 22.
    {"KRNKR", "k7/8/1K6/8/8/8/8/1R4rN w - - 0 1", EndspielExakt, 1408},
    // 9792 + 200, kings 12 apart: 2 * -7, centre distance 252 - 64.
    {"KQK", "k7/8/8/8/8/2K5/8/3Q4 w - - 0 1", EndspielExakt, 10166},
    {"KQK, lone king to move", "k7/8/8/8/8/2K5/8/3Q4 b - - 0 1", EndspielExakt, -10166},
};

TEST(Endspiel, Verdicts) {
  for (const EndspielFall_t& f : Faelle) {
    const Aufstellung_t a = AusFen(f.fen);
    const EndspielErgebnis_t e = ErkenneEndspiel(a.st);
    EXPECT_EQ(e.art, f.art) << f.name;
    EXPECT_EQ(e.wert, f.wert) << f.name;
  }
}

TEST(Endspiel, ColourMirrorGivesTheSameVerdict) {
  for (const EndspielFall_t& f : Faelle) {
    const Aufstellung_t a = AusFen(f.fen);
    Stellung_t m;
    m.Spiegeln(a.st);
    const EndspielErgebnis_t e = ErkenneEndspiel(m);
    EXPECT_EQ(e.art, f.art) << f.name;
    EXPECT_EQ(e.wert, f.wert) << f.name;
  }
}

TEST(Endspiel, PawnOnItsLastOrFirstRankGetsNoVerdict) {
  // The FEN reader refuses such pawns, but a position built by hand may hold one: no table is read for it.
  for (Feld bauer : {D8, D1, H8, A1}) {
    for (Farbe c : {Weiss, Schwarz}) {
      Aufstellung_t a = AusFen("4k3/8/8/8/8/8/8/4K3 w - - 0 1");
      Figurensatz_t& s = a.st.figuren[c];
      s.bitboard[Bauer] |= Bit(bauer);
      s.bitboard[Alle] |= Bit(bauer);
      ASSERT_TRUE(s.ListenAufbauen());
      const EndspielErgebnis_t e = ErkenneEndspiel(a.st);
      EXPECT_EQ(e.art, EndspielKeins) << int(bauer) << " " << c;
    }
  }
}

TEST(Endspiel, KpkWinsScoreBelowTheMeanOfRookAndQueen) {
  // King on the sixth in front of its pawn: won for either side to move, by the table's ply count.
  for (const char* fen : {"4k3/8/4K3/4P3/8/8/8/8 w - - 0 1", "4k3/8/4K3/4P3/8/8/8/8 b - - 0 1"}) {
    const Aufstellung_t a = AusFen(fen);
    const EndspielErgebnis_t e = ErkenneEndspiel(a.st);
    const int weiss = a.st.seiteAmZug == Weiss ? e.wert : -e.wert;
    EXPECT_EQ(e.art, EndspielExakt) << fen;
    EXPECT_GT(weiss, 7306 - 1250) << fen;
    EXPECT_LT(weiss, 7306) << fen;
  }
}

TEST(Endspiel, Distances) {
  EXPECT_EQ(KoenigsDistanz(A1, H8), 7);
  EXPECT_EQ(LinienReihenDistanz(A1, H8), 14);
  EXPECT_EQ(Distanz(A1, H8), 21);
  EXPECT_EQ(Distanz(C3, A8), 12);
  EXPECT_EQ(Distanz(E4, E5), 2);
}

}  // namespace
