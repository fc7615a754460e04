// The time and node budget of a search, from every form of "go".
#include "suche/zeitkontrolle.h"

#include <gtest/gtest.h>

#include <cstdint>

namespace {

// go is taken by value, so setting knotenAlsZeit leaves the caller's table entry untouched.
Zeitkontrolle_t Gesetzt(Zeitvorgabe_t go, bool knotenAlsZeit = false) {
  Zeitkontrolle_t z;
  go.knotenAlsZeit = knotenAlsZeit;
  z.Setzen(go);
  return z;
}

}  // namespace

// The values Setzen must leave in zielMs, weichMs, hartMs, knotenWeich, knotenHart and maxTiefe;
// name labels a failure.
struct BudgetFall {
  const char* name;
  Zeitvorgabe_t go;
  int64_t ziel, weich, hart, knotenWeich, knotenHart;
  int32_t maxTiefe;
};

class Budget : public ::testing::TestWithParam<BudgetFall> {};

TEST_P(Budget, GrenzenWieVorgegeben) {
  const BudgetFall& f = GetParam();
  const Zeitkontrolle_t z = Gesetzt(f.go);
  EXPECT_EQ(z.zielMs, f.ziel) << f.name;
  EXPECT_EQ(z.weichMs, f.weich) << f.name;
  EXPECT_EQ(z.hartMs, f.hart) << f.name;
  EXPECT_EQ(z.knotenWeich, f.knotenWeich) << f.name;
  EXPECT_EQ(z.knotenHart, f.knotenHart) << f.name;
  EXPECT_EQ(z.maxTiefe, f.maxTiefe) << f.name;
}

// Short names for "no limit", so the table rows stay readable.
constexpr int64_t Z = ZeitUnendlich, K = KnotenUnendlich;

// Worked rows: nodes 150 gives a soft node limit of 200 and a hard one of 2000, nodes 5000 gives
// 5000 and 50000, so the hard limit is ten times the soft one. For nodes INT64_MAX the soft limit
// stays at K / 10, so ten times it cannot pass K. depth 14 sets maxTiefe 13, mate 3 sets 9, and
// with both the smaller one wins. A bare go acts like a clock of 0 (0, 0, 7). movetime replaces
// the clock's three times, keeping only a hard limit.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, Budget,
    ::testing::Values(
        BudgetFall{"wtime 60000", {.uhr = true, .zeitMs = 60000}, 1127, 4508, 8542, K, K, 1000},
        BudgetFall{"wtime 100", {.uhr = true, .zeitMs = 100}, 0, 0, 7, K, K, 1000},
        BudgetFall{"movestogo 1", {.uhr = true, .zeitMs = 10000, .movestogo = 1}, 3285, 6571, 7886, K, K, 1000},
        BudgetFall{"increment", {.uhr = true, .zeitMs = 60000, .incMs = 2000}, 3027, 11680, 16142, K, K, 1000},
        BudgetFall{"movetime", {.movetimeMs = 2500}, Z, Z, 2500, K, K, 1000},
        BudgetFall{"nodes 150", {.nodes = 150}, Z, Z, Z, 200, 2000, 1000},
        BudgetFall{"nodes 5000", {.nodes = 5000}, Z, Z, Z, 5000, 50000, 1000},
        BudgetFall{"mate 3", {.mate = 3}, Z, Z, Z, K, K, 9},
        BudgetFall{"depth 1", {.depth = 1}, Z, Z, Z, K, K, 0},
        BudgetFall{"bare go: the clock at 0", {}, 0, 0, 7, K, K, 1000},
        BudgetFall{"infinite", {.uhr = true, .zeitMs = 60000, .depth = 5, .infinite = true}, Z, Z, Z, K, K, 1000},
        // Every limit given holds together; the fixed time stands for the clock.
        BudgetFall{"depth with clock", {.uhr = true, .zeitMs = 60000, .depth = 14}, 1127, 4508, 8542, K, K, 13},
        BudgetFall{"mate with clock", {.uhr = true, .zeitMs = 60000, .mate = 3}, 1127, 4508, 8542, K, K, 9},
        BudgetFall{"nodes with clock", {.uhr = true, .zeitMs = 60000, .nodes = 5000}, 1127, 4508, 8542, 5000, 50000,
                   1000},
        BudgetFall{"depth with a clock of 0", {.uhr = true, .depth = 30}, 0, 0, 7, K, K, 29},
        BudgetFall{"depth with movetime", {.depth = 30, .movetimeMs = 500}, Z, Z, 500, K, K, 29},
        BudgetFall{"nodes with movetime", {.nodes = 20000, .movetimeMs = 10000}, Z, Z, 10000, 20000, 200000, 1000},
        BudgetFall{"movetime before the clock", {.uhr = true, .zeitMs = 60000, .movetimeMs = 2500}, Z, Z, 2500, K,
                   K, 1000},
        BudgetFall{"the shallower of depth and mate", {.depth = 5, .mate = 3}, Z, Z, Z, K, K, 4},
        BudgetFall{"depth, no clock: the increment alone is none", {.incMs = 2000, .depth = 5}, Z, Z, Z, K, K, 4},
        BudgetFall{"all at once",
                   {.uhr = true, .zeitMs = 60000, .depth = 14, .nodes = 5000, .mate = 20},
                   1127, 4508, 8542, 5000, 50000, 13},
        BudgetFall{"negative clock", {.uhr = true, .zeitMs = -5000, .incMs = -100}, 0, 0, 7, K, K, 1000},
        BudgetFall{"huge nodes", {.nodes = INT64_MAX}, Z, Z, Z, K / 10, K / 10 * 10, 1000},
        BudgetFall{"huge mate: no limit", {.mate = INT32_MAX}, Z, Z, Z, K, K, 1000}));

// A second Setzen without nodes must reset both node limits, not keep the earlier 500 and 5000.
TEST(Zeitkontrolle, KnotenbudgetGiltNurFuerEineSuche) {
  Zeitkontrolle_t z = Gesetzt({.nodes = 500});
  EXPECT_EQ(z.knotenHart, 5000);
  z.Setzen({.zeitMs = 60000});
  EXPECT_EQ(z.knotenWeich, KnotenUnendlich);
  EXPECT_EQ(z.knotenHart, KnotenUnendlich);
}

// In counting mode the counts are checked against weichMs 4508 and hartMs 8542, and each limit
// holds from its exact value on.
TEST(Zeitkontrolle, GrenzenVergleichenImZaehlmodusDieAnzahl) {
  const Zeitkontrolle_t z = Gesetzt({.zeitMs = 60000}, true);
  EXPECT_FALSE(z.WeichesLimit(4507));
  EXPECT_TRUE(z.WeichesLimit(4508));
  EXPECT_FALSE(z.HartesLimit(8541));
  EXPECT_TRUE(z.HartesLimit(8542));
  // Another iteration only while little of the soft limit is used: 2.2 * e must stay within it.
  EXPECT_TRUE(z.NaechsteIteration(100, 3, 0.5));
  // 2.2 * 2100 = 4620 is above 4508; 2.2 * 100 = 220 is well within it.
  EXPECT_FALSE(z.NaechsteIteration(2100, 3, 0.5));
  EXPECT_FALSE(z.NaechsteIteration(4508, 3, 0.5));
}

// With depth 4, a call with 3 still allows another iteration and one with 4 does not. With nodes
// 1000 the soft node limit stops iterating at exactly 1000, and the hard limit, ten times that, is
// reached at 10000.
TEST(Zeitkontrolle, NaechsteIterationAchtetAufTiefeUndKnoten) {
  const Zeitkontrolle_t tief = Gesetzt({.depth = 4});
  EXPECT_TRUE(tief.NaechsteIteration(0, 3, 0.0));
  EXPECT_FALSE(tief.NaechsteIteration(0, 4, 0.0));
  const Zeitkontrolle_t knoten = Gesetzt({.nodes = 1000});
  EXPECT_TRUE(knoten.NaechsteIteration(999, 1, 0.0));
  EXPECT_FALSE(knoten.NaechsteIteration(1000, 1, 0.0));
  EXPECT_TRUE(knoten.HartesLimit(10000));
}

// 2.2 * 650 = 1430 is far under the soft limit 4508, so the soft-limit check alone would go on;
// here only the net's quotient decides.
TEST(Zeitkontrolle, DasNetzEntscheidetNahDerZielzeit) {
  // With e close to the target the quotient (x + 17) / (1.2 e) decides against 25 / ziel.
  const Zeitkontrolle_t z = Gesetzt({.zeitMs = 60000}, true);  // ziel 1127, weich 4508
  // 18 / 780 is about 0.0231 and 25 / 1127 about 0.0222.
  EXPECT_TRUE(z.NaechsteIteration(650, 5, 1.0));    // 18 / 780 > 25 / 1127
  EXPECT_FALSE(z.NaechsteIteration(650, 5, -3.0));  // 17 / 780 < 25 / 1127 (x counts from 0)
}
