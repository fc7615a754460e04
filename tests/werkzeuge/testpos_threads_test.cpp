// The whole tool in this process with six workers and a small budget: every line it writes, the state at the
// end, runs that resume without writing a position twice, and a run whose writes fail.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "tests/buch/buch_hilfe.h"
#include "tests/werkzeuge/testpos_hilfe.h"
#include "werkzeuge/testpos.h"

namespace {

constexpr int64_t KleinesBudget = 30000;  // about 3,500 nodes a search

struct Lauf_t {
  std::string fortschritt, fehler;
};

Lauf_t Laufen(const std::string& zustand) {
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  Testpos(zustand.c_str(), KleinesBudget);
  Lauf_t lauf;
  lauf.fortschritt = testing::internal::GetCapturedStdout();
  lauf.fehler = testing::internal::GetCapturedStderr();
  return lauf;
}

void ZustandSetzen(const std::string& aus, int64_t partieNr, const std::string& pgn) {
  DateiSchreiben(TestDatei("zustand.txt"), aus + "\n" + std::to_string(partieNr) + "\n" + pgn + "\n");
}

}  // namespace

TEST(TestposThreads, LaeuftBisZumEndeUndWiederholtKeineStellung) {
  const TestposPartien_t p = TestposPartien();
  const std::string aus = TestDatei("aus.txt"), pgn = TestDatei("spiel.pgn"), zustand = TestDatei("zustand.txt");
  DateiSchreiben(pgn, p.pgn);
  DateiSchreiben(aus, "");
  ZustandSetzen(aus, -1, pgn);
  std::string fortschritt;
  for (int32_t n : p.taugliche) fortschritt += "<" + aus + ">: Partie      " + std::to_string(n) + "\n";

  Lauf_t lauf = Laufen(zustand);
  EXPECT_EQ(lauf.fortschritt, fortschritt);
  EXPECT_EQ(lauf.fehler, "");
  // Seven games, all done: the last one counted from 0.
  EXPECT_EQ(DateiInhalt(zustand), aus + "\n6\n" + pgn + "\n");
  const std::string erster = DateiInhalt(aus);

  // The same state again: nothing is left to do.
  lauf = Laufen(zustand);
  EXPECT_EQ(lauf.fortschritt, "");
  EXPECT_EQ(DateiInhalt(aus), erster);

  // Started over from the first game, twice: only positions not in the file join it.
  for (int i = 0; i < 2; ++i) {
    ZustandSetzen(aus, -1, pgn);
    lauf = Laufen(zustand);
    EXPECT_EQ(lauf.fortschritt, fortschritt);
  }
  const std::string alle = DateiInhalt(aus);
  EXPECT_EQ(alle.compare(0, erster.size(), erster), 0);
  Suche_t suche;
  std::set<uint64_t> schluessel;
  const std::vector<std::string> zeilen = TestposZeilen(alle);
  EXPECT_GE(zeilen.size(), 2u);
  for (const std::string& zeile : zeilen) {
    const TestposZeileGeprueft_t g = TestposZeilePruefen(zeile, suche);
    TestposErgebnisPruefen(p, g);
    EXPECT_TRUE(schluessel.insert(g.schluessel).second) << "written twice: " << zeile;
  }
}

TEST(TestposThreads, FehlgeschlageneSchreibvorgaengeBeendenDenLauf) {
  // A full disk: every line fails. The failure is reported once, the state stays, the run ends.
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full here";
  const TestposPartien_t p = TestposPartien();
  const std::string pgn = TestDatei("spiel.pgn"), zustand = TestDatei("zustand.txt");
  DateiSchreiben(pgn, p.pgn + p.pgn + p.pgn);
  ZustandSetzen("/dev/full", -1, pgn);
  const Lauf_t lauf = Laufen(zustand);
  EXPECT_EQ(lauf.fehler, "info string Testpos: cannot write the output file /dev/full\n");
  EXPECT_EQ(DateiInhalt(zustand), "/dev/full\n-1\n" + pgn + "\n");
}
