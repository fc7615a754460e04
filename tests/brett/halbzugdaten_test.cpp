// Ply state from scratch: keys, attack maps, double attacks, threats and pins.
#include "brett/halbzugdaten.h"

#include <gtest/gtest.h>

#include "brett/stellung.h"
#include "brett/zobrist.h"

namespace {

Halbzugdaten_t Daten(const char* fen) {
  Stellung_t s;
  EXPECT_NE(s.FenLesen(fen), nullptr) << fen;
  Halbzugdaten_t hz;
  hz.Berechnen(s);
  return hz;
}

}  // namespace

TEST(Halbzugdaten, Grundstellung) {
  Stellung_t s;
  Halbzugdaten_t hz;
  hz.Berechnen(s);
  EXPECT_EQ(hz.belegt, 0xffff00000000ffffull);
  uint64_t bauern = 0;
  for (int f = 8; f < 16; ++f) bauern ^= FigurSchluessel(Schwarz, Bauer, Feld(f)) ^ FigurSchluessel(Weiss, Bauer, Feld(f + 40));
  EXPECT_EQ(hz.bauernSchluessel, bauern);
  EXPECT_EQ(hz.bedrohung[Weiss].angegriffen & 0xff0000ull, 0xff0000ull);
  EXPECT_EQ(hz.bedrohung[Weiss].angegriffen & 0xff000000ull, 0u);
  for (const Bedrohung_t& b : hz.bedrohung) {
    EXPECT_EQ(b.bedroht, 0u);
    EXPECT_EQ(b.gefesselt, 0u);
  }
}

TEST(Halbzugdaten, SchluesselSeiteUndVerworfenesEpFeld) {
  Halbzugdaten_t w = Daten("4k3/8/8/8/8/8/8/4K3 w - - 0 1"), b = Daten("4k3/8/8/8/8/8/8/4K3 b - - 0 1");
  EXPECT_EQ(w.schluessel ^ b.schluessel, SeitenSchluessel);
  EXPECT_EQ(Daten("4k3/8/8/8/4P3/8/8/4K3 b - e3 0 1").schluessel, Daten("4k3/8/8/8/4P3/8/8/4K3 b - - 0 1").schluessel);
  EXPECT_NE(Daten("4k3/8/8/8/3pP3/8/8/4K3 b - e3 0 1").schluessel, Daten("4k3/8/8/8/3pP3/8/8/4K3 b - - 0 1").schluessel);
}

TEST(Halbzugdaten, Fesselungen) {
  struct Fall {
    const char* fen;
    Bitboard gefesselt;
  };
  const Fall faelle[] = {
      {"4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1", Bit(E2)},
      {"4r1k1/8/8/8/8/4N3/4B3/4K3 w - - 0 1", 0},                      // two blockers, e2 not attacked
      {"4r1k1/8/8/8/8/3bN3/4B3/4K3 w - - 0 1", 0},                      // both attacked: still two blockers
      {"6k1/8/8/8/7b/8/5N2/4K3 w - - 0 1", Bit(F2)},
      {"6k1/8/8/8/8/8/8/r2NK3 w - - 0 1", Bit(D1)},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Daten(f.fen).bedrohung[Weiss].gefesselt, f.gefesselt) << f.fen;
}

TEST(Halbzugdaten, BedrohteFiguren) {
  // A Black knight attacks a White bishop: threatened only when White has exactly two bishops.
  EXPECT_EQ(Daten("4k3/8/8/8/8/5n2/3B4/4K3 w - - 0 1").bedrohung[Weiss].bedroht, 0u);
  EXPECT_EQ(Daten("4k3/8/8/8/8/5n2/3B4/4KB2 w - - 0 1").bedrohung[Weiss].bedroht & Bit(D2), Bit(D2));
  // A pawn threatens every piece but a pawn.
  EXPECT_EQ(Daten("4k3/8/8/8/8/3p4/2N1P3/4K3 w - - 0 1").bedrohung[Weiss].bedroht, Bit(C2));
}

TEST(Halbzugdaten, DoppelteAngriffe) {
  // A lone rook: attacked squares, none doubly.
  Halbzugdaten_t einzeln = Daten("7k/8/8/8/8/8/8/R6K w - - 0 1");
  Bitboard turm = (0x0101010101010101ull & ~Bit(A1)) | 0x7e00000000000000ull;  // b1-g1: h1 holds the king
  EXPECT_EQ(einzeln.bedrohung[Schwarz].angegriffen & turm, turm);
  EXPECT_EQ(einzeln.bedrohung[Schwarz].doppeltAngegriffen & turm & ~Bit(G1), 0u);  // g1: rook and king
  // The queen behind its rook attacks through it; the rook behind the queen does not.
  Bitboard linieD = Bit(D3) | Bit(D4) | Bit(D5) | Bit(D6) | Bit(D7) | Bit(D8);
  EXPECT_EQ(Daten("7k/8/8/8/8/8/3R4/3Q3K w - - 0 1").bedrohung[Schwarz].doppeltAngegriffen & linieD, linieD);
  EXPECT_EQ(Daten("7k/8/8/8/8/8/3Q4/3R3K w - - 0 1").bedrohung[Schwarz].doppeltAngegriffen & linieD, 0u);
}

TEST(Halbzugdaten, UnbenutzteSchluesselSindNull) {
  int nullen = 0;
  for (uint64_t z : ZobristSchluessel) nullen += z == 0;
  EXPECT_EQ(nullen, 160);
  EXPECT_EQ(EpSchluessel(KeinEpFeld), 0u);
  for (Feld f : {A6, H6, A3, H3}) EXPECT_NE(EpSchluessel(f), 0u);
  EXPECT_NE(RochadeSchluessel(0), 0u);
}
