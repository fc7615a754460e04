// tests/bench/wertung_test.cpp - score, Elo difference and its 95% bar from wins, draws and losses.
#include "bench/match/wertung.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(Wertung, EloAndErrorBar) {
  struct Fall {
    int siege, remis, niederlagen;
    double anteil, elo, fehler;  // fehler NaN: no bar
  } faelle[] = {
      {50, 0, 50, 0.5, 0.0, 69.0},
      {0, 10, 0, 0.5, 0.0, 0.0},  // no spread at all: the bar is zero wide
      {60, 20, 20, 0.7, 147.2, 66.0},
      {3, 0, 1, 0.75, 190.8, NAN},  // the upper bound passes 1
  };
  for (const auto& f : faelle) {
    Wertung_t w{f.siege, f.remis, f.niederlagen};
    EXPECT_DOUBLE_EQ(w.Anteil(), f.anteil);
    EXPECT_NEAR(w.EloDifferenz(), f.elo, 0.1);
    if (std::isnan(f.fehler)) {
      EXPECT_TRUE(std::isnan(w.EloFehler95())) << f.siege;
    } else {
      EXPECT_NEAR(w.EloFehler95(), f.fehler, 0.5) << f.siege;
    }
  }
}

TEST(Wertung, NoPointOrEveryPointHasNoFiniteElo) {
  const Wertung_t verloren{0, 0, 7}, gewonnen{7, 0, 0};
  EXPECT_TRUE(std::isinf(verloren.EloDifferenz()));
  EXPECT_LT(verloren.EloDifferenz(), 0);
  EXPECT_GT(gewonnen.EloDifferenz(), 0);
  EXPECT_TRUE(std::isnan(verloren.EloFehler95()));
  EXPECT_TRUE(std::isnan(Wertung_t{}.EloFehler95()));
  EXPECT_DOUBLE_EQ(Wertung_t{}.Anteil(), 0.5);
}

}  // namespace
