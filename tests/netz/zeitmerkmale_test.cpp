// Zeitmerkmale_t and Trainingsbeispiel_t: the 16 features as text, and sample lines read back.
#include "netz/zeitmerkmale.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {
// Schreiben puts each feature of jetzt, measured against vorher, followed by one space, so the
// expected strings end in a space.
std::string Merkmale(const Zeitmerkmale_t& jetzt, const Zeitmerkmale_t& vorher) {
  std::ostringstream aus;
  jetzt.Schreiben(aus, vorher);
  return aus.str();
}
}  // namespace

TEST(Zeitmerkmale, ZweiLeereAufzeichnungen) {
  EXPECT_EQ(Merkmale(Zeitmerkmale_t{}, Zeitmerkmale_t{}), "0 0 0 1 1 1 1 0 0 0 0 0 0 0 0 0 ");
}

TEST(Zeitmerkmale, JedesMerkmalAnSeinerStelle) {
  Zeitmerkmale_t vorher, jetzt;
  vorher.pv[1] = Zug_t(11u);
  vorher.pv[2] = Zug_t(12u);
  vorher.pv[3] = Zug_t(13u);
  vorher.knotenSumme = 3000;
  vorher.wert = 0;
  jetzt.wechselJetzt = true;
  jetzt.wechselVor2 = true;
  jetzt.pv[1] = Zug_t(13u);  // equals vorher.pv[3]
  jetzt.pv[2] = Zug_t(12u);  // equals vorher.pv[2]
  jetzt.pv[3] = Zug_t(11u);  // equals vorher.pv[1]
  jetzt.imSchach = true;
  jetzt.zugAnzahl = 30;
  jetzt.bedroht = 3;
  jetzt.knotenSumme = 9000;
  jetzt.knotenBester = 4500;
  jetzt.knotenMax = 3000;
  jetzt.knotenZweiter = 900;
  jetzt.wert = 1000;  // feature 16: 15 * (1 / (1 + 10^-0.275) - 0.5)
  // The node features 0.5, 0.333333 and 0.1 are knotenBester, knotenMax and knotenZweiter over
  // knotenSumme 9000, printed with six significant digits.
  EXPECT_EQ(Merkmale(jetzt, vorher), "1 0 1 0 1 1 1 1 0 0.75 1.5 0.25 0.5 0.333333 0.1 2.29826 ");
}

TEST(Zeitmerkmale, OhneKnotenWirdDurchEinsGeteilt) {
  Zeitmerkmale_t vorher, jetzt;
  vorher.knotenSumme = 3;
  jetzt.knotenBester = 2;
  // jetzt.knotenSumme is 0, so knotenBester 2 over the replacement divisor 1 gives the 2 after
  // 0.75.
  EXPECT_EQ(Merkmale(jetzt, vorher), "0 0 0 1 1 1 1 0 0 0 0 0.75 2 0 0 0 ");
}

TEST(Zeitmerkmale, KnotenRangfolge) {
  struct Fall_t {
    std::vector<std::pair<int64_t, bool>> zuege;  // node count, is the best move
    int64_t bester, max, zweiter, summe;
  };
  const Fall_t faelle[] = {
      {{{100, true}}, 100, 0, 0, 100},
      {{{5, false}, {100, true}, {7, false}, {6, false}}, 100, 7, 6, 118},
      {{{7, false}, {7, false}, {3, true}}, 3, 7, 7, 17},
      {{{1, false}, {9, false}, {4, false}, {50, true}}, 50, 9, 4, 64},
  };
  for (const Fall_t& f : faelle) {
    Zeitmerkmale_t m;
    // The best move's count goes only to knotenBester, and knotenMax and knotenZweiter rank the
    // others: in the second case 100 is skipped and 7, 6 remain, and equal counts 7 and 7 fill
    // both ranks. knotenSumme adds every count.
    for (auto [knoten, bester] : f.zuege) m.KnotenEintragen(knoten, bester);
    EXPECT_EQ(m.knotenBester, f.bester);
    EXPECT_EQ(m.knotenMax, f.max);
    EXPECT_EQ(m.knotenZweiter, f.zweiter);
    EXPECT_EQ(m.knotenSumme, f.summe);
  }
}

TEST(Trainingsbeispiel, LesenUeberZeilengrenzenUndAbbruch) {
  std::istringstream ein(
      "1 0 0 1\n1 1 1 0 0 0.75 0 0.3 0.9 0.05 0.03 0 0.0359 1\n"
      "2 2 2 x");
  Trainingsbeispiel_t b;
  // One sample spans the line break: 16 features, then the logged net value 0.0359, which is
  // skipped, then the target 1.
  ASSERT_TRUE(b.Lesen(ein));
  EXPECT_EQ(b.merkmale[0], 1);
  EXPECT_EQ(b.merkmale[9], 0.75);
  EXPECT_EQ(b.merkmale[15], 0);
  EXPECT_EQ(b.ziel, 1);

  // The failed read has already stored 2 into fields 0 to 2 before x stops it.
  EXPECT_FALSE(b.Lesen(ein));
  EXPECT_EQ(b.merkmale[2], 2);
  EXPECT_EQ(b.merkmale[3], 1) << "fields after the failure keep their values";
  EXPECT_EQ(b.merkmale[9], 0.75);
  EXPECT_EQ(b.ziel, 1);
}
