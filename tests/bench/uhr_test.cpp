// tests/bench/uhr_test.cpp - the match manager's clocks: what go says, and when a reply is a time forfeit.
#include "bench/match/uhr.h"

#include <gtest/gtest.h>

namespace {

// margeMs is grace beyond the clock. Below, a 1000 ms clock with 50 ms grace gives a deadline of
// 1050.
Bedenkzeit_t Partie(int64_t basis, int64_t inkrement, int64_t marge) {
  Bedenkzeit_t zeit;
  zeit.basisMs = basis;
  zeit.inkrementMs = inkrement;
  zeit.margeMs = marge;
  return zeit;
}

TEST(Uhr, GoNamesBothRealClocks) {
  Uhr_t uhr(Partie(1000, 10, 50));
  EXPECT_EQ(uhr.GoBefehl(), "go wtime 1000 btime 1000 winc 10 binc 10");
  // The time used is deducted before the increment is added. White gets 1000 - 300 + 10 = 710 and
  // Black 1000 - 5 + 10 = 1005.
  ASSERT_TRUE(uhr.Abziehen(Weiss, 300));
  ASSERT_TRUE(uhr.Abziehen(Schwarz, 5));
  EXPECT_EQ(uhr.GoBefehl(), "go wtime 710 btime 1005 winc 10 binc 10");

  Bedenkzeit_t zugzeit;
  zugzeit.art = Zeitart::Zugzeit;
  zugzeit.zugzeitMs = 200;
  // Move-time and depth controls name no clocks at all.
  EXPECT_EQ(Uhr_t(zugzeit).GoBefehl(), "go movetime 200");
  Bedenkzeit_t tiefe;
  tiefe.art = Zeitart::Tiefe;
  tiefe.tiefe = 7;
  EXPECT_EQ(Uhr_t(tiefe).GoBefehl(), "go depth 7");
}

TEST(Uhr, ReplyWithinTheMarginCountsAndEmptiesTheClock) {
  struct Fall {
    int64_t verbraucht;
    bool inZeit;
    int64_t restDanach;  // unchanged after a forfeit
  } faelle[] = {
      {0, true, 1010},     {999, true, 11},   {1000, true, 10},
      {1050, true, 10},    {1051, false, 1000},
  };
  // For 999 ms Black keeps 1000 - 999 + 10 = 11. For 1050 ms the reply overran the clock but
  // stayed within the grace, so the clock counts as empty plus the increment, 10. At 1051 ms the
  // reply is a forfeit and the clock stays at 1000.
  for (const auto& f : faelle) {
    Uhr_t uhr(Partie(1000, 10, 50));
    EXPECT_EQ(uhr.FristMs(Schwarz), 1050);
    EXPECT_EQ(uhr.Abziehen(Schwarz, f.verbraucht), f.inZeit) << f.verbraucht;
    EXPECT_EQ(uhr.RestMs(Schwarz), f.restDanach) << f.verbraucht;
    // Charging Black never touches White's clock.
    EXPECT_EQ(uhr.RestMs(Weiss), 1000);
  }
}

TEST(Uhr, FixedMoveTimeAndDepthKeepNoClock) {
  Bedenkzeit_t zugzeit;
  zugzeit.art = Zeitart::Zugzeit;
  zugzeit.zugzeitMs = 100;
  zugzeit.margeMs = 20;
  Uhr_t uhr(zugzeit);
  // With a fixed move time the deadline is 100 + 20. The same clock is charged twice, since
  // nothing is carried over between moves.
  EXPECT_EQ(uhr.FristMs(Weiss), 120);
  EXPECT_TRUE(uhr.Abziehen(Weiss, 120));
  EXPECT_FALSE(uhr.Abziehen(Weiss, 121));
  EXPECT_EQ(uhr.GoBefehl(), "go movetime 100");

  Bedenkzeit_t tiefe;
  tiefe.art = Zeitart::Tiefe;
  tiefe.tiefe = 3;
  // Depth limits give no time, so the deadline is the fixed TiefeFristMs.
  EXPECT_EQ(Uhr_t(tiefe).FristMs(Schwarz), TiefeFristMs);
}

}  // namespace
