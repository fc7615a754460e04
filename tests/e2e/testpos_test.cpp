// "--Testpos" run as the program with its real budget: the lines it writes and the progress it prints, runs
// that resume from the state file, a run killed in the middle, and unusable state, PGN and output files.
#include <gtest/gtest.h>

#include <signal.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"
#include "netz/test_dateien.h"
#include "tests/werkzeuge/testpos_hilfe.h"

namespace {

std::filesystem::path Ordner() { return TestOrdner(); }

std::string Lesen(const std::string& name) {
  std::ifstream ein(Ordner() / name, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

void Schreiben(const std::string& name, const std::string& inhalt) {
  std::ofstream(Ordner() / name, std::ios::binary) << inhalt;
}

struct Lauf_t {
  std::vector<std::string> zeilen;
  std::string fehler;
  std::optional<int> ende;
};

// Runs "--Testpos zustand.txt" in the folder (the state names its files relative to it). With abbruchNach the
// program is killed once it has printed that many progress lines.
Lauf_t Testpos(size_t abbruchNach = 0) {
  const std::filesystem::path vorher = std::filesystem::current_path();
  std::filesystem::current_path(Ordner());
  EngineProzess programm({"--Testpos", "zustand.txt"});
  std::filesystem::current_path(vorher);
  programm.EingabeSchliessen();
  Lauf_t lauf;
  while (auto zeile = programm.Zeile(SuchMs)) {
    lauf.zeilen.push_back(*zeile);
    if (lauf.zeilen.size() == abbruchNach) kill(programm.Pid(), SIGKILL);
  }
  lauf.ende = programm.Ende(SuchMs);
  lauf.fehler = programm.Fehlerausgabe();
  return lauf;
}

std::vector<std::string> Fortschritt(const std::vector<int32_t>& partien) {
  std::vector<std::string> zeilen;
  char zeile[64];
  for (int32_t n : partien) {
    std::snprintf(zeile, sizeof zeile, "<aus.txt>: Partie %6d", n);
    zeilen.push_back(zeile);
  }
  return zeilen;
}

// Every line of the output file passes the checks, agrees with its game, and no position comes twice.
void AusgabePruefen(const TestposPartien_t& p) {
  Suche_t suche;
  std::set<uint64_t> schluessel;
  for (const std::string& zeile : TestposZeilen(Lesen("aus.txt"))) {
    const TestposZeileGeprueft_t g = TestposZeilePruefen(zeile, suche);
    TestposErgebnisPruefen(p, g);
    EXPECT_TRUE(schluessel.insert(g.schluessel).second) << "written twice: " << zeile;
  }
}

}  // namespace

TEST(Testpos, SchreibtRuhigeStellungenUndSetztFort) {
  const TestposPartien_t p = TestposPartien();
  Schreiben("spiel.pgn", p.pgn);
  Schreiben("zustand.txt", "aus.txt\n-1\nspiel.pgn\n");
  Lauf_t lauf = Testpos();
  EXPECT_EQ(lauf.ende, 0);
  EXPECT_EQ(lauf.fehler, "");
  EXPECT_EQ(lauf.zeilen, Fortschritt(p.taugliche));
  EXPECT_EQ(Lesen("zustand.txt"), "aus.txt\n6\nspiel.pgn\n");  // seven games done, counted from 0
  const std::string erster = Lesen("aus.txt");
  EXPECT_FALSE(erster.empty());
  AusgabePruefen(p);

  // Games 1 to 6 done: the run resumes with game 7 and adds only positions not written before.
  Schreiben("zustand.txt", "aus.txt\n5\nspiel.pgn\n");
  lauf = Testpos();
  EXPECT_EQ(lauf.zeilen, Fortschritt({7}));
  EXPECT_EQ(Lesen("zustand.txt"), "aus.txt\n6\nspiel.pgn\n");
  EXPECT_EQ(Lesen("aus.txt").compare(0, erster.size(), erster), 0);
  AusgabePruefen(p);

  // A state beyond the last game: nothing to do, nothing changes.
  Schreiben("zustand.txt", "aus.txt\n40\nspiel.pgn\n");
  const std::string vorher = Lesen("aus.txt");
  lauf = Testpos();
  EXPECT_TRUE(lauf.zeilen.empty());
  EXPECT_EQ(Lesen("aus.txt"), vorher);
  EXPECT_EQ(Lesen("zustand.txt"), "aus.txt\n40\nspiel.pgn\n");
}

TEST(Testpos, AbgebrochenerLaufVerliertUndWiederholtNichts) {
  TestposPartien_t p = TestposPartien();
  std::mt19937 zufall(11);
  const char* ergebnisse[] = {"1-0", "0-1", "1/2-1/2"};
  for (int i = 0; i < 4; ++i) TestposPartieAnhaengen(p, ZufallsPartie(zufall, 50, 5).zuege, ergebnisse[i % 3]);
  Schreiben("spiel.pgn", p.pgn);
  Schreiben("zustand.txt", "aus.txt\n-1\nspiel.pgn\n");

  // Killed after its fourth game began; whatever it left, the next run goes on from the state.
  const Lauf_t erster = Testpos(4);
  ASSERT_GE(erster.zeilen.size(), 4u);
  EXPECT_EQ(std::vector<std::string>(erster.zeilen.begin(), erster.zeilen.begin() + 4), Fortschritt({1, 2, 3, 6}));
  const std::vector<std::string> stand = TestposZeilen(Lesen("zustand.txt"));
  ASSERT_EQ(stand.size(), 3u);
  EXPECT_LT(std::stoi(stand[1]), p.anzahl - 1) << "the run was not stopped in the middle";
  const Lauf_t zweiter = Testpos();
  EXPECT_EQ(zweiter.ende, 0);
  ASSERT_FALSE(zweiter.zeilen.empty());
  // Every usable game is begun by one of the runs: the second resumes no later than where the first was.
  std::set<std::string> begonnen(erster.zeilen.begin(), erster.zeilen.end());
  begonnen.insert(zweiter.zeilen.begin(), zweiter.zeilen.end());
  for (const std::string& zeile : Fortschritt(p.taugliche)) EXPECT_EQ(begonnen.count(zeile), 1u) << zeile;
  EXPECT_EQ(zweiter.zeilen.back(), Fortschritt({p.anzahl}).back());
  EXPECT_EQ(Lesen("zustand.txt"), "aus.txt\n" + std::to_string(p.anzahl - 1) + "\nspiel.pgn\n");
  const std::string aus = Lesen("aus.txt");
  EXPECT_TRUE(aus.empty() || aus.back() == '\n');
  AusgabePruefen(p);
}

TEST(Testpos, UnbrauchbareDateienWerdenGemeldet) {
  Schreiben("spiel.pgn", TestposPartien().pgn);
  struct Fall_t {
    const char* zustand;  // nullptr: no state file
    std::string meldung;
  };
  const Fall_t faelle[] = {
      {nullptr, "info string Testpos: cannot open the state file zustand.txt\n"},
      {"aus.txt\n5\n", "info string Testpos: the state file needs three lines of at most 998 characters: zustand.txt\n"},
      {"aus.txt\nfuenf\nspiel.pgn\n", "info string Testpos: line 2 of the state file is no game number: zustand.txt\n"},
      {"fehlt/aus.txt\n-1\nspiel.pgn\n", "info string Testpos: cannot open the output file fehlt/aus.txt\n"},
      {"aus.txt\n-1\nfehlt.pgn\n", "info string PGN-Parser: file fehlt.pgn line 1 char 1: Cannot open file\n"},
  };
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.meldung);
    std::filesystem::remove(Ordner() / "zustand.txt");
    std::filesystem::remove(Ordner() / "aus.txt");
    if (f.zustand) Schreiben("zustand.txt", f.zustand);
    const Lauf_t lauf = Testpos();
    EXPECT_EQ(lauf.ende, 1);  // a script can tell the failure
    EXPECT_EQ(lauf.fehler, f.meldung);
    EXPECT_TRUE(lauf.zeilen.empty());
    EXPECT_EQ(Lesen("zustand.txt"), f.zustand ? f.zustand : "");
    EXPECT_EQ(Lesen("aus.txt"), "");
  }
}
