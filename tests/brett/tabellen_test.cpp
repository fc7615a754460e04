// Lookup tables: slider attacks against a plain ray walk for every mask subset, line attacks, between sets,
// and the bit count and scan of the core in use.
#include "brett/tabellen.h"

#include <gtest/gtest.h>

#include "brett/stellung.h"

namespace {

// Walks from f by (dl, dr) to the board edge, keeping the first occupied square and stopping
// there. From A1 by (0, 1) with A4 occupied, it gives A2, A3 and A4.
Bitboard Strahl(Feld f, int dl, int dr, Bitboard belegt) {
  Bitboard b = 0;
  for (int l = Linie(f) + dl, r = Reihe(f) + dr; l >= 0 && l < 8 && r >= 0 && r < 8; l += dl, r += dr) {
    b |= Bit(FeldAus(l, r));
    if (belegt & Bit(FeldAus(l, r))) break;
  }
  return b;
}

Bitboard TurmGeprueft(Feld f, Bitboard b) {
  return Strahl(f, 1, 0, b) | Strahl(f, -1, 0, b) | Strahl(f, 0, 1, b) | Strahl(f, 0, -1, b);
}
Bitboard LaeuferGeprueft(Feld f, Bitboard b) {
  return Strahl(f, 1, 1, b) | Strahl(f, -1, -1, b) | Strahl(f, 1, -1, b) | Strahl(f, -1, 1, b);
}

// A xorshift with a fixed seed draws the same squares and boards on every run. Its state must stay
// nonzero, since zero maps to zero.
uint64_t zufall = 0x2545f4914f6cdd1dull;
uint64_t Zufall() {
  zufall ^= zufall << 13;
  zufall ^= zufall >> 7;
  zufall ^= zufall << 17;
  return zufall;
}

}  // namespace

TEST(Tabellen, MagieFindetJedeTeilmengeUndBleibtImFeld) {
  Stellung_t baut;  // builds the tables
  for (int a = 0; a < 64; ++a) {
    Feld f = Feld(a);
    for (int turm = 0; turm < 2; ++turm) {
      const Magie_t& m = turm ? Tabellen.turmMagie[f] : Tabellen.laeuferMagie[f];
      Bitboard teil = 0;
      do {
        uint32_t index = MagieIndex(teil, m.faktor, turm ? 12 : 9);
        // The entry chosen by this square's index must lie inside the shared angriffsfeld.
        ASSERT_LT(m.angriffe - Tabellen.angriffsfeld + index, AngriffsfeldGroesse);
        Bitboard erwartet = turm ? TurmGeprueft(f, teil) : LaeuferGeprueft(f, teil);
        ASSERT_EQ(turm ? TurmAngriffe(f, teil) : LaeuferAngriffe(f, teil), erwartet) << a << " " << teil;
        // Steps to the next subset of the mask, from 0 back to 0. For mask 1010 it visits 0, 0010,
        // 1000 and 1010, then 0 ends the loop.
        teil = (teil - m.maske) & m.maske;
      } while (teil);
    }
  }
}

TEST(Tabellen, BeispieleDerAngriffeUndZwischenfelder) {
  Stellung_t baut;
  // As this expected value takes it, rank 1 is the top byte. File a without A1, plus
  // 0xfe00000000000000 for B1 to H1, makes 14 squares.
  EXPECT_EQ(TurmAngriffe(A1, 0), (0x0101010101010101ull & ~Bit(A1)) | 0xfe00000000000000ull);
  EXPECT_EQ(BitAnzahl(TurmAngriffe(A1, 0)), 14);
  EXPECT_EQ(TurmAngriffe(A1, Bit(A4)) & 0x0101010101010101ull, Bit(A2) | Bit(A3) | Bit(A4));
  EXPECT_EQ(Zwischen(A1, H8), Bit(B2) | Bit(C3) | Bit(D4) | Bit(E5) | Bit(F6) | Bit(G7));
  EXPECT_EQ(Zwischen(A1, B3), 0u);
  EXPECT_EQ(Zwischen(A1, A2), 0u);
  EXPECT_EQ(LinienAngriffe(RichtungLinie, E4, Bit(E2) | Bit(E7)), Bit(E2) | Bit(E3) | Bit(E5) | Bit(E6) | Bit(E7));
}

TEST(Tabellen, LinienangriffeGleichStrahlen) {
  Stellung_t baut;
  // Row d gives the step for Richtung(d): 0 along a file, 1 along a rank, 2 and 3 the diagonals.
  // Both opposite rays are joined.
  const int schritt[4][2] = {{0, 1}, {1, 0}, {-1, 1}, {1, 1}};
  for (int i = 0; i < 20000; ++i) {
    Feld f = Feld(Zufall() & 63);
    // Anding two draws sets each bit with a chance of about one quarter.
    Bitboard belegt = Zufall() & Zufall();
    for (int d = 0; d < 4; ++d) {
      Bitboard erwartet = Strahl(f, schritt[d][0], schritt[d][1], belegt) | Strahl(f, -schritt[d][0], -schritt[d][1], belegt);
      ASSERT_EQ(LinienAngriffe(Richtung(d), f, belegt), erwartet) << int(f) << " " << belegt << " " << d;
    }
  }
}

TEST(Tabellen, BitsZaehlenUndFinden) {
  Stellung_t baut;
  for (int i = 0; i < 64; ++i) {
    EXPECT_EQ(ErstesFeld(Bit(Feld(i))), i);
    EXPECT_EQ(ErstesFeld(~Bitboard(0) << i), i);
  }
  for (int i = 0; i < 10000; ++i) {
    Bitboard b = Zufall();
    EXPECT_EQ(BitAnzahl(b), __builtin_popcountll(b));
    // The zero board is skipped because __builtin_ctzll is undefined for 0.
    if (b) {
      EXPECT_EQ(ErstesFeld(b), __builtin_ctzll(b));
    }
  }
}
