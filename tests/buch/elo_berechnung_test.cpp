// The rating calculation on small constructed game sets with known answers.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "buch/elo_berechnung.h"
#include "tests/buch/buch_hilfe.h"

namespace {

struct Wertung_t {
  bool gelesen;
  std::map<std::string, int> elo;
  int maxElo = INT_MIN, maxSchwaecher = INT_MIN;
};

Wertung_t Berechnen(const std::string& pgn) {
  const std::string datei = TestDatei("elo.pgn");
  DateiSchreiben(datei, pgn);
  Wertung_t w;
  w.gelesen = EloBerechnen(datei.c_str(), &w.elo, &w.maxElo, &w.maxSchwaecher);
  return w;
}

// A file and the ratings it must give: every player's, the best, and the best of the players below it.
struct Fall_t {
  std::string pgn;
  std::map<std::string, int> elo;
  int maxElo, maxSchwaecher;
};

// Rates each file and compares; a reading error that some files hold on purpose is not shown.
void FaellePruefen(const std::vector<Fall_t>& faelle) {
  for (const Fall_t& f : faelle) {
    testing::internal::CaptureStderr();
    const Wertung_t w = Berechnen(f.pgn);
    testing::internal::GetCapturedStderr();
    EXPECT_TRUE(w.gelesen) << f.pgn;
    EXPECT_EQ(w.elo, f.elo) << f.pgn;
    EXPECT_EQ(w.maxElo, f.maxElo) << f.pgn;
    EXPECT_EQ(w.maxSchwaecher, f.maxSchwaecher) << f.pgn;
  }
}

}  // namespace

TEST(EloBerechnung, EinSieg) {
  const Wertung_t w = Berechnen(Pgn("1. e4", "1-0", "A", "B"));
  ASSERT_TRUE(w.gelesen);
  ASSERT_EQ(w.elo.size(), 2u);
  const int a = w.elo.at("A"), b = w.elo.at("B");
  EXPECT_GT(a, 2000);
  EXPECT_LT(b, 2000);
  EXPECT_NEAR(a + b, 4000, 30);  // symmetric about 2000 up to the centring's lag
  EXPECT_EQ(w.maxElo, a);
  EXPECT_EQ(w.maxSchwaecher, b);
}

// Exact ratings of small hand-made files. The figures come from a separate model of the passes (Python, double
// precision: opponent sums from the ratings at the start of a pass, players in name order, the centring one pass
// late, the two stopping rules, truncation toward zero); it needs 400 passes for the single game, 33 for the
// round of four. No rating lies within 0.004 of an integer there, so rounding cannot move them.
TEST(EloBerechnung, GenaueWertungen) {
  FaellePruefen({
      {Pgn("1. e4", "1-0", "A", "B"), {{"A", 2593}, {"B", 1406}}, 2593, 1406},
      {Pgn("1. e4", "1-0", "A", "B") + Pgn("1. e4", "1-0", "B", "C") + Pgn("1. e4", "1/2-1/2", "C", "D") +
           Pgn("1. e4", "0-1", "D", "A") + Pgn("1. e4", "1/2-1/2", "A", "C") + Pgn("1. e4", "1-0", "B", "D") +
           Pgn("1. e4", "0-1", "C", "A") + Pgn("1. e4", "1/2-1/2", "D", "B") + Pgn("1. e4", "*", "E", "A"),
       {{"A", 2236}, {"B", 2035}, {"C", 1888}, {"D", 1848}}, 2236, 2035},
  });
}

TEST(EloBerechnung, Rangfolge) {
  // A beats B and C, B beats C, one draw each between equals: the order must come out.
  const std::string pgn = Pgn("1. e4", "1-0", "A", "B") + Pgn("1. e4", "0-1", "C", "A") + Pgn("1. e4", "1-0", "B", "C") +
                          Pgn("1. e4", "1/2-1/2", "A", "B") + Pgn("1. d4", "1/2-1/2", "B", "C") +
                          Pgn("1. c4", "*", "D", "A");
  const Wertung_t w = Berechnen(pgn);
  ASSERT_EQ(w.elo.size(), 3u);  // D played only an unfinished game
  EXPECT_GT(w.elo.at("A"), w.elo.at("B"));
  EXPECT_GT(w.elo.at("B"), w.elo.at("C"));
  EXPECT_NEAR(w.elo.at("A") + w.elo.at("B") + w.elo.at("C"), 6000, 30);
  EXPECT_EQ(w.maxElo, w.elo.at("A"));
  EXPECT_EQ(w.maxSchwaecher, w.elo.at("B"));
}

TEST(EloBerechnung, Grenzfaelle) {
  FaellePruefen({
      // Only draws between equals: everyone keeps 2000.
      {Pgn("1. e4", "1/2-1/2", "A", "B") + Pgn("1. e4", "1/2-1/2", "B", "C") + Pgn("1. e4", "1/2-1/2", "C", "A"),
       {{"A", 2000}, {"B", 2000}, {"C", 2000}}, 2000, 2000},
      // Unfinished games count for nobody; a file without counted games rates nobody.
      {Pgn("1. e4", "*", "A", "B"), {}, -100000, -100000},
      {"", {}, -100000, -100000},
      // A single player against himself: one player, two games, a score of one half.
      {Pgn("1. e4", "1-0", "A", "A"), {{"A", 2000}}, 2000, 2000},
      // Reading stops at the first error; the games before it are rated.
      {Pgn("1. e4", "1/2-1/2", "A", "B") + Pgn("1. e5", "1-0", "C", "D") + Pgn("1. e4", "1-0", "E", "F"),
       {{"A", 2000}, {"B", 2000}}, 2000, 2000},
  });
}

TEST(EloBerechnung, FehlendeDatei) {
  std::map<std::string, int> elo = {{"X", 1}};
  int maxElo = 7, maxSchwaecher = 8;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(EloBerechnen(TestDatei("fehlt.pgn").c_str(), &elo, &maxElo, &maxSchwaecher));
  testing::internal::GetCapturedStderr();
  EXPECT_EQ(elo.size(), 1u);
  EXPECT_EQ(maxElo, 7);
  EXPECT_EQ(maxSchwaecher, 8);
}

// A player who wins every game runs away; the passes must still end, with finite ratings.
TEST(EloBerechnung, SiegerOhneNiederlage) {
  std::string pgn;
  const std::string gegner[] = {"P", "Q", "R", "S", "T"};
  for (int i = 0; i < 30; ++i) pgn += Pgn("1. e4", "1-0", "A", gegner[i % 5]);
  const Wertung_t w = Berechnen(pgn);
  ASSERT_EQ(w.elo.size(), 6u);
  for (const auto& [name, elo] : w.elo) EXPECT_LT(std::abs(elo - 2000), 100000) << name;
  EXPECT_EQ(w.maxElo, w.elo.at("A"));
}
