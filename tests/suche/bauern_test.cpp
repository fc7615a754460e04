// tests/suche/bauern_test.cpp - the pawn entry on small positions, values worked out by hand, and the cache.
#include <gtest/gtest.h>

#include <cstring>

#include "brett/tabellen.h"
#include "suche/bauern.h"
#include "suche/bewertung.h"
#include "tests/suche/stellung_aus_fen.h"

namespace {

struct BauernFall_t {
  const char* fen;
  Wertpaar_t wert;
  Bitboard freibauern;
};

TEST(Bauern, HandComputedEntries) {
  const BauernFall_t faelle[] = {
      // e2 e3 e4: squares 306/181, tripled 2 * 151/139 + 300/300, isolated and doubled 80/99 + 116/114,
      // all three passed 201/-293, three pawns up 0/276.
      {"4k3/8/8/8/4P3/4P3/4P3/4K3 w - - 0 1", {-291, -627}, Bit(E2) | Bit(E3) | Bit(E4)},
      // d6 e5: squares 445/327, passed 399/519, connected 40/45 + 30/34, two up 0/184.
      {"4k3/8/3P4/4P3/8/8/8/4K3 w - - 0 1", {914, 1109}, Bit(D6) | Bit(E5)},
      // c5 d2: squares 219/154, both unconnected 22/22, passed 188/69, two up 0/184.
      {"4k3/8/8/2P5/8/8/3P4/4K3 w - - 0 1", {385, 385}, Bit(C5) | Bit(D2)},
      // d3 against e5: both isolated and backward; White -15/-88, Black 5/-73.
      {"4k3/8/8/4p3/8/3P4/8/4K3 w - - 0 1", {-20, -15}, 0},
      // d5 e5 against f7: White 344/224 + d5 passed 143/168 + e5 an advanced group 170/76;
      // Black f7 47/42 isolated 80/99 backward 33/46; one pawn up 0/92.
      {"4k3/5p2/8/3PP3/8/8/8/4K3 w - - 0 1", {723, 663}, Bit(D5)},
      // e5 is not passed while d7 attacks e6; against d5 both pawns are passed.
      {"4k3/3p4/8/4P3/8/8/8/4K3 w - - 0 1", {}, 0},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - - 0 1", {}, Bit(D5) | Bit(E5)},
  };
  for (const BauernFall_t& f : faelle) {
    const Aufstellung_t a = AusFen(f.fen);
    BauernEintrag_t tabelle[BauernTabelleGroesse] = {};
    const BauernEintrag_t& e = BauernEintrag(a.st, a.hz, tabelle);
    if (f.wert != Wertpaar_t{}) {
      EXPECT_EQ(e.wert.eroeffnung, f.wert.eroeffnung) << f.fen;
      EXPECT_EQ(e.wert.endspiel, f.wert.endspiel) << f.fen;
    }
    EXPECT_EQ(e.freibauern, f.freibauern) << f.fen;
  }
}

TEST(Bauern, OutpostsBackwardPawnsAndOpenFiles) {
  const Aufstellung_t a = AusFen("4k3/8/8/4p3/8/3P4/8/4K3 w - - 0 1");
  BauernEintrag_t tabelle[BauernTabelleGroesse] = {};
  const BauernEintrag_t& e = BauernEintrag(a.st, a.hz, tabelle);
  // e5 covers d4 and f4; d3's push to d4 runs into e5's attack, so c4 and e4 stay White's.
  EXPECT_EQ(e.vorpostenWeiss, Bit(C4) | Bit(E4));
  EXPECT_EQ(e.vorpostenSchwarz, Bit(D4) | Bit(F4));
  EXPECT_EQ(e.rueckstaendigOffen, Bit(D3) | Bit(E5));
  EXPECT_EQ(e.offeneLinien, ~uint32_t(0x18));
  EXPECT_EQ(e.fangWeiss, ~Bitboard(0));
  EXPECT_EQ(e.fangSchwarz, ~Bitboard(0));
}

TEST(Bauern, CatchRegions) {
  TabellenAufbauen();
  // h7 promotes in one move: the king must already stand next to h8.
  EXPECT_EQ(FangRegion<Weiss>(0, 0, Bit(H7)), Bit(G8) | Bit(H8) | Bit(G7) | Bit(H7));
  // From rank 2 (five moves) the region reaches rank 3 on every file.
  EXPECT_EQ(FangRegion<Weiss>(0, 0, Bit(E2)), 0x0000ffffffffffffull);
  // Black's twin mirrors White's.
  EXPECT_EQ(FangRegion<Schwarz>(0, 0, Bit(A2)), Bit(A1) | Bit(B1) | Bit(A2) | Bit(B2));
  // Enemy pawns are no squares to stand on.
  EXPECT_EQ(FangRegion<Weiss>(0, Bit(G7), Bit(H7)), Bit(G8) | Bit(H8) | Bit(H7));
}

TEST(Bauern, EntryWithoutPawnsIsComputedInAZeroedTable) {
  // Without pawns the key is 0, which a zeroed slot also holds: the entry must be computed all the same.
  const Aufstellung_t a = AusFen("4k3/8/8/8/8/8/8/R3K3 w - - 0 1");
  ASSERT_EQ(a.hz.bauernSchluessel, 0u);
  BauernEintrag_t tabelle[BauernTabelleGroesse];
  std::memset(static_cast<void*>(tabelle), 0, sizeof tabelle);  // as a search object starts it
  const BauernEintrag_t& e = BauernEintrag(a.st, a.hz, tabelle);
  EXPECT_EQ(e.wert, Wertpaar_t{});
  EXPECT_EQ(e.freibauern, 0u);
  EXPECT_EQ(e.fangWeiss, ~Bitboard(0));
  EXPECT_EQ(e.fangSchwarz, ~Bitboard(0));
  EXPECT_EQ(e.offeneLinien, ~uint32_t(0));
}

TEST(Bauern, CacheServesOnlyItsOwnKey) {
  BauernEintrag_t tabelle[BauernTabelleGroesse] = {};
  const Aufstellung_t a = AusFen("4k3/8/3P4/4P3/8/8/8/4K3 w - - 0 1");
  const Aufstellung_t b = AusFen("4k3/8/8/4p3/8/3P4/8/4K3 w - - 0 1");
  const Wertpaar_t wa = BauernEintrag(a.st, a.hz, tabelle).wert;
  // The same slot under another key is recomputed, not served.
  Halbzugdaten_t hzb = b.hz;
  hzb.bauernSchluessel = a.hz.bauernSchluessel + BauernTabelleGroesse;
  EXPECT_EQ(BauernEintrag(b.st, hzb, tabelle).wert, (Wertpaar_t{-20, -15}));
  EXPECT_EQ(BauernEintrag(a.st, a.hz, tabelle).wert, wa);
}

}  // namespace
