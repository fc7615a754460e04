// TimeLogfile: what a search appends, checked against the built-in net.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "e2e/engine_prozess.h"
#include "netz/test_dateien.h"
#include "netz/zeitnetz.h"

namespace {

void Suchen(EngineProzess& engine, const std::string& go) {
  engine.Senden(go);
  EXPECT_FALSE(engine.ZeilenBis("bestmove", SuchMs).empty()) << go;
}

}  // namespace

TEST(Zeitlog, HoechstensDreiZeilenJeSucheMitDemWertDesNetzes) {
  // One file per test process: both programs' sessions may run at the same time.
  const std::string datei = ::testing::TempDir() + "quendrix_zeitlog_" + std::to_string(getpid()) + ".txt";
  std::remove(datei.c_str());
  EngineProzess engine;
  engine.Senden("uci");
  engine.ZeilenBis("uciok");
  engine.Senden("setoption name OwnBook value false");
  engine.Senden("setoption name TimeLogfile value " + datei);
  engine.Senden("position startpos");
  Suchen(engine, "go nodes 400000");
  const auto erste = LogZeilen(datei);
  ASSERT_GE(erste.size(), 1u);
  EXPECT_LE(erste.size(), 3u);
  Suchen(engine, "go nodes 400000");
  const auto beide = LogZeilen(datei);
  EXPECT_GT(beide.size(), erste.size());
  EXPECT_LE(beide.size(), erste.size() + 3);

  Zeitnetz_t netz;
  for (const auto& zeile : beide) {
    ASSERT_EQ(zeile.size(), 18u);
    const double wert = netz.Auswerten(zeile.data());
    EXPECT_NEAR(zeile[16], wert, 1e-5 * std::max(1.0, std::fabs(wert)));
    EXPECT_TRUE(zeile[17] == 0 || zeile[17] == 1) << zeile[17];
  }

  // "nul:" means no log; a short search writes nothing either.
  const auto vorher = LogZeilen(datei).size();
  engine.Senden("setoption name TimeLogfile value nul:");
  Suchen(engine, "go nodes 400000");
  engine.Senden("setoption name TimeLogfile value " + datei);
  Suchen(engine, "go nodes 200");
  EXPECT_EQ(LogZeilen(datei).size(), vorher);
  std::remove(datei.c_str());
}
