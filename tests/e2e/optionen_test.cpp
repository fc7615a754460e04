// "setoption" while a search runs: the command thread writes the option store while the search thread reads
// it, at the search's start and end. Nothing may tear (the ThreadSanitizer run drives this session too, and
// a report there makes the engine's exit code non-zero), and what was set takes effect for the next search.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include <unistd.h>

#include "e2e/engine_prozess.h"
#include "plattform/zeit.h"

TEST(Optionen, SetoptionWaehrendDerSucheGiltAbDerNaechsten) {
  const std::string log = ::testing::TempDir() + "quendrix_optionen_" + std::to_string(getpid()) + ".txt";
  EngineProzess engine;
  engine.Senden("uci");
  ASSERT_FALSE(engine.ZeilenBis("uciok").empty());
  engine.Senden("position fen r2q1rk1/1b1nbppp/pp1ppn2/8/2PNP3/1PN3P1/PB3PBP/R2Q1RK1 w - - 0 12");
  engine.Senden("go infinite");
  // Every kind of option, texts of changing length among them, and the button that the search resets.
  for (int runde = 0; runde < 24; ++runde) {
    const std::string zwei = runde % 2 ? "2" : "1";
    const std::string zeilen[] = {
        "setoption name BookFile value " + std::string(runde % 2 ? "x.opn" : "ein/langer/name/buch.opn"),
        "setoption name TimeLogfile value " + std::string(runde % 2 ? log : "nul:"),
        "setoption name BitbasePath value " + std::string(runde % 2 ? "." : "bitbases/nirgends"),
        "setoption name Clear Hash",
        "setoption name Hash value " + zwei,
        "setoption name MultiPV value 3",
        "setoption name NumberOfProcessors value " + zwei,
        "setoption name BitbaseCache value " + zwei,
        "setoption name OwnBook value " + std::string(runde % 2 ? "true" : "false"),
    };
    for (const std::string& zeile : zeilen) engine.Senden(zeile);
    Sleep(50);
  }
  engine.Senden("isready");
  ASSERT_FALSE(engine.ZeilenBis("readyok").empty());
  engine.Senden("stop");
  ASSERT_FALSE(engine.ZeilenBis("bestmove", SuchMs).empty());
  engine.Senden("isready");
  ASSERT_FALSE(engine.ZeilenBis("readyok").empty());

  // MultiPV 3, set during the last search, holds for this one.
  engine.Senden("go depth 6");
  const auto antwort = engine.ZeilenBis("bestmove", SuchMs);
  ASSERT_FALSE(antwort.empty());
  EXPECT_TRUE(std::any_of(antwort.begin(), antwort.end(),
                          [](const std::string& z) { return z.rfind("info multipv 3 ", 0) == 0; }));

  engine.Senden("quit");
  EXPECT_EQ(engine.Ende(), 0);
  const std::string fehler = engine.Fehlerausgabe();
  EXPECT_EQ(fehler.find("ThreadSanitizer"), std::string::npos) << fehler;
  std::remove(log.c_str());
}
