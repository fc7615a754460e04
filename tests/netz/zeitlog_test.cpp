// Zeitlog_t: the sample lines a search queues and appends to its TimeLogfile.
#include "netz/zeitlog.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <vector>

#include "netz/zeitnetz.h"
#include "test_dateien.h"

namespace {
// Iteration i of a made-up search: the best move changes where wechsel says so.
Zeitmerkmale_t Iteration(int i, bool wechsel) {
  Zeitmerkmale_t m;
  m.wechselJetzt = wechsel;
  m.zugAnzahl = 20 + i;
  // Node counts grow fourfold per iteration: i = 3 gives 1000 << 6 = 64000, with knotenBester
  // 32000 and knotenMax 12800.
  m.knotenSumme = 1000 << (2 * i);
  m.knotenBester = m.knotenSumme / 2;
  m.knotenMax = m.knotenSumme / 5;
  // pv[0] alternates between moves 100 and 101 with the parity of i, independent of the wechsel
  // bit.
  m.pv[0] = Zug_t(uint32_t(100 + i % 2));
  m.pv[1] = Zug_t(200u);
  m.wert = 37 * i;
  return m;
}

// Runs the log's part of a search over the given change bits, keeping every iteration
// from the third on (as a search above 29,999 nodes does) unless merkenAb says later.
void Suche(Zeitlog_t& log, Zeitnetz_t& netz, const std::vector<bool>& wechsel, int merkenAb = 2) {
  Zeitmerkmale_t vorher;
  for (int i = 0; i < static_cast<int>(wechsel.size()); ++i) {
    Zeitmerkmale_t jetzt = Iteration(i, wechsel[i]);
    // Every iteration's change bit is queued first; Bewerten runs from the third iteration on with
    // the previous iteration as vorher, and its last argument decides whether that line is kept.
    log.Einreihen(jetzt.wechselJetzt);
    if (i >= 2) log.Bewerten(netz, jetzt, vorher, i >= merkenAb);
    vorher = jetzt;
  }
}

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::istringstream ein(text);
  for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
  return zeilen;
}
}  // namespace

TEST(Zeitlog, HoechstensDreiZeilenMitNetzwertUndZiel) {
  Zeitnetz_t netz;
  Zeitlog_t log;
  std::string datei = TestDatei("zeit.log");
  log.Beginnen(datei);
  const std::vector<bool> wechsel = {false, false, true, false, true, true, false};
  Suche(log, netz, wechsel);
  ASSERT_TRUE(log.Anhaengen());

  std::vector<std::string> zeilen = Zeilen(DateiInhalt(datei));
  // Bewerten runs for iterations 2 to 6, but iteration 6 has no next bit for a target, and the
  // file holds only iterations 3, 4 and 5.
  ASSERT_EQ(zeilen.size(), 3u);
  for (size_t z = 0; z < 3; ++z) {
    // Line z holds iteration 3 + z, whose target is the change bit of iteration 4 + z.
    std::istringstream ein(zeilen[z]);
    // Each line is 16 features, the net's value for them and the target: 18 numbers.
    double zahlen[18];
    int gelesen = 0;
    while (gelesen < 18 && ein >> zahlen[gelesen]) ++gelesen;
    ASSERT_EQ(gelesen, 18) << zeilen[z];
    std::string rest;
    EXPECT_FALSE(ein >> rest);

    // The net value is compared as printed with the default six significant digits, since the log
    // holds that rounded text and not the exact double.
    std::ostringstream netzwert;
    netzwert << netz.Auswerten(zahlen);
    std::ostringstream geschrieben;
    geschrieben << zahlen[16];
    EXPECT_EQ(geschrieben.str(), netzwert.str());
    EXPECT_EQ(zahlen[17], wechsel[4 + z] ? 1.0 : 0.0);
    // Feature 0 is the iteration's own change bit; the target is the next iteration's.
    EXPECT_EQ(zahlen[0], wechsel[3 + z] ? 1.0 : 0.0);
  }
}

TEST(Zeitlog, NurGefuellteZeilenUndAnhaengenStattUeberschreiben) {
  Zeitnetz_t netz;
  Zeitlog_t log;
  std::string datei = TestDatei("kurz.log");
  log.Beginnen(datei);
  Suche(log, netz, {false, false, false, true});  // one line: iteration 2, target 1
  // Zeile is indexed by iteration: iteration 0 never gets a line, and the line of iteration 2 ends
  // with its target 1.
  EXPECT_TRUE(log.Zeile(0).empty());
  ASSERT_TRUE(log.Anhaengen());
  ASSERT_EQ(Zeilen(DateiInhalt(datei)).size(), 1u);
  EXPECT_EQ(DateiInhalt(datei).back(), '\n');
  EXPECT_EQ(log.Zeile(2).back(), '1');

  // Beginning again on the same file adds a second line instead of replacing the first.
  log.Beginnen(datei);
  Suche(log, netz, {false, false, false, false});
  ASSERT_TRUE(log.Anhaengen());
  EXPECT_EQ(Zeilen(DateiInhalt(datei)).size(), 2u);
}

TEST(Zeitlog, NichtsZuSchreiben) {
  Zeitnetz_t netz;
  struct Fall_t {
    const char* name;
    std::string datei;
    std::vector<bool> wechsel;
    int merkenAb;
  };
  const Fall_t faelle[] = {
      {"nul:", "nul:", {false, false, true, true, false}, 2},
      {"only two iterations", TestDatei("zwei.log"), {false, true}, 2},
      {"last iteration was not followed", TestDatei("drei.log"), {false, false, true}, 2},
      {"too few nodes to keep", TestDatei("wenig.log"), {false, false, true, true, false}, 99},
  };
  // In each case Anhaengen still succeeds, but no file of that name appears.
  for (const Fall_t& f : faelle) {
    Zeitlog_t log;
    log.Beginnen(f.datei);
    Suche(log, netz, f.wechsel, f.merkenAb);
    EXPECT_TRUE(log.Anhaengen()) << f.name;
    EXPECT_FALSE(std::filesystem::exists(f.datei)) << f.name;
  }
}

TEST(Zeitlog, MisslungenesSchreibenWirdGemeldet) {
  if (!std::filesystem::exists("/dev/full")) GTEST_SKIP() << "no /dev/full";
  Zeitnetz_t netz;
  Zeitlog_t log;
  log.Beginnen("/dev/full");
  Suche(log, netz, {false, false, true, true});
  // /dev/full accepts the open but fails every write, so Anhaengen returns false and names the
  // file on standard error.
  testing::internal::CaptureStderr();
  EXPECT_FALSE(log.Anhaengen());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "info string error writing file: /dev/full\n");
}
