// Double attacks of two sliders of one kind do not depend on the order of their piece list: a position reached
// by other moves, or its colour-mirrored twin, gets the same maps.
#include <gtest/gtest.h>

#include <utility>

#include "brett/halbzugdaten.h"
#include "brett/stellung.h"

namespace {

Bitboard Doppelt(const char* fen, Figurart art, bool vertauscht) {
  Stellung_t s;
  EXPECT_NE(s.FenLesen(fen), nullptr) << fen;
  if (vertauscht) std::swap(s.figuren[Weiss].liste[art][0], s.figuren[Weiss].liste[art][1]);
  Halbzugdaten_t hz;
  hz.Berechnen(s);
  return hz.bedrohung[Schwarz].doppeltAngegriffen;
}

TEST(DoppelteAngriffe, GleicheArtInJederListenfolge) {
  const struct {
    const char* fen;
    Figurart art;
    Bitboard doppelt;  // must be among the double attacks
  } faelle[] = {
      // Rooks a1 and a2: a3..a8 are seen by both, the one behind through the one in front.
      {"7k/8/8/8/8/8/R7/R6K w - - 0 1", Turm, Bit(A3) | Bit(A4) | Bit(A5) | Bit(A6) | Bit(A7) | Bit(A8)},
      // Bishops a1 and b2 on the long diagonal: c3..h8 doubly.
      {"6k1/8/8/8/8/8/1B6/B6K w - - 0 1", Laeufer, Bit(C3) | Bit(D4) | Bit(E5) | Bit(F6) | Bit(G7) | Bit(H8)},
  };
  for (const auto& f : faelle) {
    const Bitboard a = Doppelt(f.fen, f.art, false), b = Doppelt(f.fen, f.art, true);
    EXPECT_EQ(a, b) << f.fen;
    EXPECT_EQ(a & f.doppelt, f.doppelt) << f.fen;
  }
}

TEST(DoppelteAngriffe, SpiegelbildHatGespiegelteKarten) {
  for (const char* fen : {"7k/8/8/8/8/8/R7/R6K w - - 0 1", "r3k3/r7/8/8/8/8/8/4K3 b - - 0 1",
                          "6k1/8/8/8/8/8/1B6/B6K w - - 0 1", "2r1r1k1/8/8/8/8/8/2R2R2/6K1 w - - 0 1"}) {
    Stellung_t s, m;
    ASSERT_NE(s.FenLesen(fen), nullptr) << fen;
    m.Spiegeln(s);
    Halbzugdaten_t hs, hm;
    hs.Berechnen(s);
    hm.Berechnen(m);
    for (int c = 0; c < 2; ++c)
      EXPECT_EQ(hs.bedrohung[c].doppeltAngegriffen, __builtin_bswap64(hm.bedrohung[1 - c].doppeltAngegriffen)) << fen;
  }
}

}  // namespace
