// tests/suche/figuren_test.cpp - mobility and Figurenwertung on small positions, values worked out by hand.
#include <gtest/gtest.h>

#include "suche/bewertung.h"
#include "suche/bewertung_felder.h"
#include "suche/figuren.h"
#include "tests/suche/stellung_aus_fen.h"

namespace {

struct FigurenFall_t {
  const char* name;
  const char* fen;
  Wertpaar_t wert;
};

TEST(Figuren, WhiteMobility) {
  const FigurenFall_t faelle[] = {
      // Eight targets weighing 3+3+3+3+2+2+1+1 = 18: mobility 99/63, square 12/-1.
      {"knight d4", "k7/8/8/8/3N4/8/8/7K w - - 0 1", {111, 62}},
      // The rook looks through its queen: 12 squares 162/66; the queen has 20 squares -5/9.
      {"rook behind queen", "7k/8/8/8/Q7/8/8/R6K w - - 0 1", {157, 75}},
      // a2..a8, b1, c1, d1: 10 squares 166/65; with a castling right b1 and a2 do not count: 158/57.
      {"rook without rights", "4k3/8/8/8/8/8/8/R3K3 w - - 0 1", {166, 65}},
      {"rook with a right", "4k3/8/8/8/8/8/8/R3K3 w Q - 0 1", {158, 57}},
  };
  for (const FigurenFall_t& f : faelle) {
    const Aufstellung_t a = AusFen(f.fen);
    EXPECT_EQ(Mobilitaet<Weiss>(a.st, a.hz), f.wert) << f.name;
  }
}

TEST(Figuren, Figurenwertung) {
  const FigurenFall_t faelle[] = {
      // The seventh rank counts once: 136/44, and 0/88 for the king on the eighth.
      {"one rook on the seventh", "7k/2R5/8/8/8/8/8/K7 w - - 0 1", {136, 132}},
      {"two rooks on the seventh", "7k/2RR4/8/8/8/8/8/K7 w - - 0 1", {136, 132}},
      // The knight is pinned (111/247) and hangs (one threat, 97/93).
      {"pinned knight", "4k3/8/2n5/1B6/8/8/8/6K1 w - - 0 1", {208, 340}},
      {"blocked d-pawn", "7k/8/8/8/8/3N4/3P4/7K w - - 0 1", {-40, 0}},
      {"knight outpost e5", "7k/8/8/4N3/3P4/8/8/7K w - - 0 1", {83, 111}},
      // The rook behind defends the passer on e6: 41/45.
      {"defended passer", "7k/8/4P3/8/8/8/8/4R2K w - - 0 1", {41, 45}},
      // A lone bishop on a dark square with both pawns on dark squares: 2 * -5/23.
      {"bishop and pawn colours", "7k/8/8/8/8/8/3P1P2/2B4K w - - 0 1", {-10, -46}},
  };
  BauernEintrag_t tabelle[BauernTabelleGroesse] = {};
  for (const FigurenFall_t& f : faelle) {
    const Aufstellung_t a = AusFen(f.fen);
    EXPECT_EQ(Figurenwertung(a.st, a.hz, BauernEintrag(a.st, a.hz, tabelle)), f.wert) << f.name;
  }
}

TEST(Figuren, WeightedCountsStayInsideTheTables) {
  TabellenAufbauen();
  for (int c = 0; c < 2; ++c)
    for (int f = 0; f < 64; ++f) {
      EXPECT_LE(Gewichtet(FeldMasken[c], Tabellen.springerAngriffe[f]), 23) << f;
      EXPECT_LE(Gewichtet(FeldMasken[c], LaeuferAngriffe(Feld(f), 0)), 31) << f;
    }
  // Black's weights are White's mirrored across the middle rank.
  EXPECT_EQ(Gewichtet(FeldMasken[Weiss], Bit(C6)), 3);
  EXPECT_EQ(Gewichtet(FeldMasken[Schwarz], Bit(C3)), 3);
  EXPECT_EQ(Gewichtet(FeldMasken[Weiss], Bit(A1) | Bit(B3) | Bit(H8)), 4);
}

}  // namespace
