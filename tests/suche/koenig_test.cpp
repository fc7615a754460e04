// tests/suche/koenig_test.cpp - king safety and king activity on small positions, values worked out by hand.
#include <gtest/gtest.h>

#include "suche/bewertung.h"
#include "suche/koenig.h"
#include "tests/suche/stellung_aus_fen.h"

namespace {

TEST(Koenig, Bauernschild) {
  EXPECT_EQ(Bauernschild(Bit(F2) | Bit(G2) | Bit(H2), Bit(G1) | Bit(G2) | Bit(G3)), 38);
  EXPECT_EQ(Bauernschild(Bit(G2), Bit(G1) | Bit(G2) | Bit(G3)), 10);
  EXPECT_EQ(Bauernschild(0, Bit(G1) | Bit(G2) | Bit(G3)), -38);
  // On the a-file there is no file toward the a-file.
  EXPECT_EQ(Bauernschild(Bit(A2) | Bit(B2), Bit(A1) | Bit(A2) | Bit(A3)), 2);
}

TEST(Koenig, Koenigssicherheit) {
  // White: g1 81 + castling shield (9 * 38 + 7 * 38) / 16 + 35 = 154, weight (7591 - 5000) / 256 * 20 = 200.
  // Black: e8 7, open file against one rook -15, no shield -38: -46, grown by q = 5 to -51, weight -380.
  // (200 * 154 - (-380) * (-51)) / 1024 = 11.
  const Aufstellung_t a = AusFen("4k3/8/8/8/8/8/5PPP/6KR w K - 0 1");
  BauernEintrag_t tabelle[BauernTabelleGroesse] = {};
  const BauernEintrag_t& b = BauernEintrag(a.st, a.hz, tabelle);
  EXPECT_EQ(Koenigssicherheit(a.st, a.hz, b, 7591, 0), 11);
  // Between 4745 and 5255 the weight is 0: only Black's term is left.
  EXPECT_EQ(Koenigssicherheit(a.st, a.hz, b, 5255, 0), -18);
  EXPECT_EQ(Koenigssicherheit(a.st, a.hz, b, 4745, 0), -18);
}

struct AktivitaetFall_t {
  const char* name;
  const char* fen;
  int wert;
};

TEST(Koenig, KoenigsAktivitaet) {
  const AktivitaetFall_t faelle[] = {
      // White's king on a1 has no free square: -153 on the edge, -148 for no room, -300 to move with a bare
      // king; Black's king on h8 has 15 squares within three steps: -1.
      {"walled-in king to move", "7k/8/8/8/8/1q6/8/K7 w - - 0 1", -600},
      {"walled-in king not to move", "7k/8/8/8/8/1q6/8/K7 b - - 0 1", -300},
      // The a-pawn runs: one passer 253, and h8 lies outside its catch region 249; each king -1.
      {"king outside the catch region", "7k/8/8/P7/8/8/8/7K w - - 0 1", 502},
      // From b8 the king stands in front of the passer (a6 within two and three steps: 143 + 46).
      {"king inside the catch region", "1k6/8/8/P7/8/8/8/7K w - - 0 1", -28},
  };
  BauernEintrag_t tabelle[BauernTabelleGroesse] = {};
  for (const AktivitaetFall_t& f : faelle) {
    const Aufstellung_t a = AusFen(f.fen);
    EXPECT_EQ(KoenigsAktivitaet(a.st, a.hz, BauernEintrag(a.st, a.hz, tabelle)), f.wert) << f.name;
  }
}

}  // namespace
