// tests/suche/bewertung_grenzen_test.cpp - the two corrections at the end of Bewerte: opposite-coloured bishops
// (the factor by men, passer count and spread, and the compression of large scores) and the side without pawns
// (the 1300 bound), each on both sides of its thresholds and, through the colour-mirrored twin, for both colours.
//
// The positions were found by the test model (tests/suche/bewertungsmodell.cpp) among random placements: s is
// the model's score before the correction (White's view), the factor its bishop factor; the expected value
// follows from them by hand, e.g. s = 1001, f = 112: e = (1001 >> 2) + 750 = 1000, 1001 - 112 * 1000 / 256 = 564.
// The mirrored twin has -s, which takes the compression's truncating branches (trunc(-1001 / 4) is -250).
#include <gtest/gtest.h>

#include "suche/bewertung.h"
#include "tests/suche/bewertungsmodell.h"
#include "tests/suche/stellung_aus_fen.h"

namespace {

struct GrenzFall_t {
  const char* name;
  const char* fen;
  int s;          // before the correction, White's view
  int faktor;     // opposite-bishops factor out of 256, -1 where that rule does not apply
  int bewertung;  // Bewerte, side to move's view
};

const GrenzFall_t LaeuferFaelle[] = {
    // Four men, at most one passer in all: 112.
    {"no passer, s 1000", "5k2/K7/6p1/p5P1/4B3/1P6/5P2/4b3 w - - 0 1", 1000, 112, 563},
    {"no passer, s 1001", "8/3k3B/8/K7/1p1b4/8/PP6/8 w - - 0 1", 1001, 112, 564},
    {"one passer each, s 1004", "8/1K6/8/6pB/3P1bPp/5PP1/6k1/8 w - - 0 1", 1004, 112, 567},
    {"one Black passer, Black ahead", "7b/8/8/3k2p1/K5Pp/6PB/8/8 w - - 0 1", -1001, 112, -564},
    // White's passers two files apart (95) or three (99); Black's two (-17) or three (-13).
    {"White's passers two files apart", "1B6/2P5/8/8/4P2k/5b1p/2K5/8 b - - 0 1", 1003, 95, -632},
    {"White's passers three files apart", "7B/6p1/b3K3/6PP/4P3/3pk3/1P6/8 b - - 0 1", 1001, 99, -615},
    {"Black's passers two files apart", "5k2/8/1p4B1/4b3/5p2/1P1pP3/1P6/1K6 w - - 0 1", -1000, 95, -629},
    {"Black's passers three files apart", "2b5/p3B3/1P6/4p2K/8/3P1P2/3p4/2k5 w - - 0 1", -1004, 99, -617},
    {"White two files, Black three", "8/2P1P1k1/8/5Kb1/8/pB1p4/8/8 b - - 0 1", 1001, 82, -681},
    {"White three files, Black two", "8/3PK3/P7/p5p1/8/1P1kp3/5bB1/8 w - - 0 1", 999, 82, 680},
    {"both three files", "4K3/4P3/7p/1P5k/4p3/6bB/8/8 w - - 0 1", 1003, 86, 668},
    {"both two files", "8/8/8/7p/b3k3/5p2/2P1PBK1/8 w - - 0 1", -1003, 78, -699},
    // The second compression step: e = (s >> 2) + 750 passes 2000 from s = 5004 on.
    {"s 5003", "1k6/6P1/5b2/7P/5K2/6PB/8/8 b - - 0 1", 5003, 95, -4261},
    {"s 5004", "4b3/KPP5/2p5/8/5k2/8/1P6/6B1 w - - 0 1", 5004, 95, 4262},
    {"s 5005", "8/2P5/3P3b/8/2P5/1K6/5k2/1B6 w - - 0 1", 5005, 95, 4263},
    {"s 5008", "8/4P2b/8/4B2P/4K3/8/5P2/1k6 w - - 0 1", 5008, 99, 4235},
    {"s 5009", "8/b1P5/1P6/3K4/8/8/8/k6B w - - 0 1", 5009, 95, 4267},
    {"s 7003", "k7/2P5/1P1PB3/4b3/3K4/8/1P6/8 w - - 0 1", 7003, 95, 6169},
    // The bishop rule replaces the pawnless one: White's pawn, s below 0, and no +1.
    {"pawnless rule skipped", "7K/8/8/8/4k3/7B/4P3/b7 w - - 0 1", -110, 112, -62},
    // Six men with one rook each: 16.
    {"rooks, s 1000", "r4K2/8/8/3p4/8/1P1BP1b1/3kP3/7R w - - 0 1", 1000, 16, 938},
    {"rooks, s 1001", "4b2B/4k3/8/R7/7P/8/8/r4K2 w - - 0 1", 1001, 16, 939},
    {"rooks, s 5003", "1k6/4P3/6RP/2Kb3r/8/8/1B4P1/8 w - - 0 1", 5003, 16, 4878},
    {"rooks, s 5009", "2b5/1RP2Pk1/8/3r4/1B6/5K2/5P2/8 w - - 0 1", 5009, 16, 4884},
    {"rooks, s 7001", "7K/6P1/2P1R1r1/1P6/4b3/2P4P/8/6Bk w - - 0 1", 7001, 16, 6861},
    {"rooks, s 9001", "5k2/8/2PP2P1/1R2KP2/3P4/1B6/2Pb4/4r3 w - - 0 1", 9001, 16, 8845},
    {"rooks, pawnless rule skipped", "8/7K/6r1/8/3k4/B7/3P2R1/1b6 w - - 0 1", -142, 16, -134},
    // Not the rule: same colour, other men, more men.
    {"same colour", "4k3/8/8/3b4/2P1P3/3B4/8/4K3 w - - 0 1", 2142, -1, 2142},
    {"rook against knight", "4k3/8/8/3b4/2P1P3/2B5/8/R3K1n1 w - - 0 1", 4291, -1, 4291},
    {"queens", "3qk3/8/8/3b4/2P1P3/2B5/8/3QK3 w - - 0 1", 2471, -1, 2471},
    {"five men", "4k3/8/8/3b4/2P1P3/2B5/8/R3K3 w - - 0 1", 7374, -1, 7374},
    {"two bishops against one", "4k3/8/8/3b4/2P1P3/2BB4/8/4K3 w - - 0 1", 5458, -1, 5458},
};

// White has pawns and Black none (the mirrored twin is the other way round): s <= 0 becomes s + 1300 while
// that stays <= 0, else 1.
const GrenzFall_t BauernlosFaelle[] = {
    {"s -1302", "8/6K1/2k5/P7/1b6/1P6/8/8 w - - 0 1", -1302, -1, -2},
    {"s -1301", "8/2P5/1K2P3/8/P5k1/2n5/8/b7 w - - 0 1", -1301, -1, -1},
    {"s -1300", "8/8/K7/8/7P/3P2nk/8/8 b - - 0 1", -1300, -1, 0},
    {"s -1299", "4b3/2k5/8/3P4/8/8/3P4/4K3 w - - 0 1", -1299, -1, 1},
    {"s 0", "8/8/2P5/2K2n2/8/8/P1k5/8 w - - 0 1", 0, -1, 1},
    {"s 1 stays", "6K1/8/5P2/8/8/4Pb2/7k/8 w - - 0 1", 1, -1, 1},
    {"against a queen, s -1301", "2K5/1PP4P/8/3k2P1/8/8/8/6q1 w - - 0 1", -1301, -1, -1},
    {"both sides have pawns", "8/k7/8/6p1/5KnP/8/2P5/8 w - - 0 1", -1300, -1, -1300},
    {"neither side has pawns", "k7/8/2K5/8/8/8/8/3R3n w - - 0 1", 2886, -1, 2886},
};

MaterialEintrag_t materialTabelle[MaterialTabelleGroesse];
BauernEintrag_t bauernTabelle[BauernTabelleGroesse];

void Pruefen(const GrenzFall_t& g) {
  SCOPED_TRACE(g.name);
  const Aufstellung_t a = AusFen(g.fen);
  const ModellTerme_t m = ModellBewerten(a.st, a.hz);
  EXPECT_EQ(m.gemischt, g.s) << "the table's own premise";
  EXPECT_EQ(ModellLaeuferFaktor(a.st, a.hz), g.faktor) << "the table's own premise";
  EXPECT_EQ(m.bewertung, g.bewertung);
  EXPECT_EQ(Bewerte(a.st, a.hz, materialTabelle, bauernTabelle), g.bewertung);

  Stellung_t st;
  st.Spiegeln(a.st);
  Halbzugdaten_t hz;
  hz.Berechnen(st);
  EXPECT_EQ(ModellBewerten(st, hz).gemischt, -g.s);
  EXPECT_EQ(Bewerte(st, hz, materialTabelle, bauernTabelle), g.bewertung) << "mirrored";
}

TEST(BewertungGrenzen, OppositeBishops) {
  for (const GrenzFall_t& g : LaeuferFaelle) Pruefen(g);
}

TEST(BewertungGrenzen, PawnlessSide) {
  for (const GrenzFall_t& g : BauernlosFaelle) Pruefen(g);
}

}  // namespace
