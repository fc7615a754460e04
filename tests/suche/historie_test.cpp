// History counters: endless cut-offs at any depth keep every control word in range.
#include <gtest/gtest.h>

#include "suche/suchknoten.h"

TEST(Historie, SchwelleUndInkrementLaufenNichtUeber) {
  Historie_t h;
  h.Initialisieren();
  const Zug_t zug(E2, E4, ZugBauer);
  for (int32_t tiefe : {2, 40, 199}) {
    for (int i = 0; i < 200000; ++i) {
      h.Erhoehen(zug, tiefe);
      ASSERT_GE(h.Eintrag(zug), 0);
      ASSERT_LE(h.Eintrag(zug), 0x3c000000);
      ASSERT_GE(h.shift, 0);
      ASSERT_GE(h.Eintrag(zug) >> h.shift >> 7, 0);
      ASSERT_LE(h.Eintrag(zug) >> h.shift >> 7, 1 << 10);
    }
  }
  EXPECT_GE(h.inkrement, 32);
}
