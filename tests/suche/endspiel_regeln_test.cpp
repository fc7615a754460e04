// tests/suche/endspiel_regeln_test.cpp - the recogniser's six-men rules, the branches of two knights against a
// pawn and the rook-pawn cases of bishop and pawn against king. Values worked out by hand (shown), checked
// against the test model and, through the colour-mirrored twin, for both colours.
#include <gtest/gtest.h>

#include "suche/bewertung.h"
#include "tests/suche/bewertungsmodell.h"
#include "tests/suche/stellung_aus_fen.h"

namespace {

struct RegelFall_t {
  const char* name;
  const char* fen;
  int art;
  int wert;  // side to move's view
};

// Centre distances used below: a8 252, b2 148, g7 148, f2 111, b4 79, c3 64, f6 64, c5 36, d6 36, e4 0.
const RegelFall_t Faelle[] = {
    // Six men, rook and pawn against rook and minor, minor and pawn against two minors: the five-men formula
    // centre(defender) - centre(attacker) + pawn table + dist(defender, pawn) - dist(attacker, pawn).
    // 36 - 64 - 180 (c4) + 5 - 2.
    {"KRPKRB", "8/8/3k4/8/2P5/2K5/1R6/5rb1 w - - 0 1", EndspielExakt, -205},
    {"KRPKRB, defender to move", "8/8/3k4/8/2P5/2K5/1R6/5rb1 b - - 0 1", EndspielExakt, 205},
    // 36 - 148 - 220 (b3) + 5 - 2.
    {"KRPKRN", "8/8/8/2k5/8/1P6/1K6/R4n1r w - - 0 1", EndspielExakt, -329},
    // 148 - 0 - 130 (e5) + 6 - 2.
    {"KBPKNN", "1nn5/6k1/8/4P3/4K3/3B4/8/8 w - - 0 1", EndspielExakt, 22},
    // 252 - 79 - 150 (a5) + 6 - 3.
    {"KNPKBN", "k7/8/8/P7/1K1N4/8/8/3bn3 w - - 0 1", EndspielExakt, 26},
    // 64 - 111 - 250 (h2) + 10 - 4.
    {"KBPKBB", "2bb4/8/5k2/8/8/5B2/5K1P/8 w - - 0 1", EndspielExakt, -291},
    // Other six men with pawns: no verdict.
    {"KRPKRP", "8/8/3k4/2p5/2P5/2K5/1R6/5r2 w - - 0 1", EndspielKeins, 0},
    {"KRPPKR", "8/8/3k4/8/2P5/2KP4/1R6/5r2 w - - 0 1", EndspielKeins, 0},
    {"KQPKQN", "8/8/3k4/8/2P5/2K5/1Q6/5qn1 w - - 0 1", EndspielKeins, 0},
    {"KRPKBN", "8/8/3k4/8/2P5/2K5/1R6/5bn1 w - - 0 1", EndspielKeins, 0},
    // Six men without pawns: the material formula. 7949 - 7795 = 154 shrinks to 0; kings 14 apart: 2 * -9.
    {"KRBKRN", "4k3/8/8/8/8/8/8/R1B1K1nr w - - 0 1", EndspielExakt, -18},

    // Two knights against a pawn. No knight in front of the pawn and every square next to the king in the
    // corner taken: 2750 - the pawn's file.
    {"KNNKP, no blockade, corner net", "k7/2K5/8/1N6/7p/8/4N3/8 w - - 0 1", EndspielExakt, 2743},
    {"KNNKP, no blockade, a7 and a8 free", "k7/2K5/8/8/1N5p/8/4N3/8 w - - 0 1", EndspielExakt, 1},
    // The king in check on a8 with a7 its only free square, and nothing free around a7: one square, enough.
    {"KNNKP, no blockade, one free square", "k7/2K5/1N6/7p/1N6/8/8/8 b - - 0 1", EndspielExakt, -2743},
    // A knight in front on the first rank: the blockade table gives 0, and the corner test decides.
    {"KNNKP, table 0, corner net", "k7/2K5/8/1N6/8/8/1p6/1N6 w - - 0 1", EndspielExakt, 2749},
    {"KNNKP, table 0, king away", "8/2K5/8/1N2k3/8/8/1p6/1N6 w - - 0 1", EndspielExakt, 0},
    // 530 + 2300 for d5; f8 is 2 + 2 steps from h8: - 100 - 40; kings 15 apart: - 30. The nearer of the two
    // knights on the d-file blockades.
    {"KNNKP, rank 5, king off the corner", "5k2/8/3p4/3N4/8/8/3N4/4K3 w - - 0 1", EndspielExakt, 2660},
    // b4 earns no 1800: 510, king in the corner, kings 15 apart.
    {"KNNKP, blockade on b4", "7k/8/8/1p6/1N6/8/8/6KN w - - 0 1", EndspielExakt, 480},

    // Bishop and rook pawn with the bishop of the other colour than the promotion square.
    {"KBPK, king a8", "k7/8/8/8/P7/8/8/2B1K3 w - - 0 1", EndspielExakt, 1},
    {"KBPK, king b8", "1k6/8/8/8/P7/8/8/2B1K3 w - - 0 1", EndspielExakt, 1},
    {"KBPK, king b8, defender to move", "1k6/8/8/8/P7/8/8/2B1K3 b - - 0 1", EndspielExakt, -1},
    {"KBPK, king b7", "8/1k6/8/8/P7/8/8/2B1K3 w - - 0 1", EndspielExakt, 1},
    {"KBPK, king c8", "2k5/8/8/8/P7/8/8/2B1K3 w - - 0 1", EndspielAddieren, -1000},
    {"KBPK, king a6", "8/8/k7/8/P7/8/8/2B1K3 w - - 0 1", EndspielAddieren, -1000},
    {"KBPK, h-pawn, king g8", "6k1/8/8/8/7P/8/8/4KB2 w - - 0 1", EndspielExakt, 1},
    {"KBPK, h-pawn, king f8", "5k2/8/8/8/7P/8/8/4KB2 w - - 0 1", EndspielAddieren, -1000},
    {"KBPK, h-pawn, the right bishop", "6k1/8/8/8/7P/8/8/2B1K3 w - - 0 1", EndspielAddieren, 0},
};

TEST(EndspielRegeln, HandValuesModelAndMirror) {
  for (const RegelFall_t& f : Faelle) {
    SCOPED_TRACE(f.name);
    const Aufstellung_t a = AusFen(f.fen);
    const EndspielErgebnis_t e = ErkenneEndspiel(a.st);
    EXPECT_EQ(e.art, f.art);
    EXPECT_EQ(e.wert, f.wert);
    const ModellTerme_t m = ModellBewerten(a.st, a.hz);
    EXPECT_EQ(m.endspiel.art, f.art) << "model";
    EXPECT_EQ(m.endspiel.wert, f.wert) << "model";

    Stellung_t st;
    st.Spiegeln(a.st);
    const EndspielErgebnis_t em = ErkenneEndspiel(st);
    EXPECT_EQ(em.art, f.art) << "mirrored";
    EXPECT_EQ(em.wert, f.wert) << "mirrored";
  }
}

}  // namespace
