// Sixteen search threads on two processors, and on one, as when a GUI sets the threads to the core count and
// plays two games at once, or on a small virtual server: every search must still answer within two seconds of
// its end (five in the slow builds), whether "stop", the hard limit, its node count or its depth ends it, and
// "quit" must end the engine.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/engine_prozess.h"

#include "plattform/zeit.h"

namespace {

// Answers come within tens of milliseconds on a quiet machine; the fault was seconds. Other test programs share
// the two processors under ctest, so the bound leaves room for them. Under the sanitizers every thread runs many
// times slower, and a Debug build checks the board after every move taken back; the fault was an answer seconds
// late even so.
constexpr int64_t GrenzeMs = Langsamkeit > 1 ? 5000 : 2000;

const char* const Stellungen[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "r2q1rk1/1b1nbppp/pp1ppn2/8/2PNP3/1PN3P1/PB3PBP/R2Q1RK1 w - - 0 12",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
};

}  // namespace

TEST(Parallel, StopUndZeitgrenzeMitMehrThreadsAlsProzessoren) {
  // "stop" after searches of different lengths, and a search that ends at its own limit.
  const struct {
    const char* go;
    int laufMs;  // how long the search runs before "stop", or its movetime
    bool stop;
  } faelle[] = {
      {"go infinite", 100, true},
      {"go infinite", 300, true},
      {"go infinite", 600, true},
      {"go movetime 100", 100, false},
  };
  for (const int prozessoren : {2, 1}) {
    SCOPED_TRACE(std::to_string(prozessoren) + " processor(s)");
    EngineProzess engine(EngineProzess::Programm(), {}, prozessoren);
    engine.Senden("uci");
    ASSERT_FALSE(engine.ZeilenBis("uciok").empty());
    engine.Senden("setoption name Hash value 16");
    engine.Senden("setoption name NumberOfProcessors value 16");
    for (int runde = 0; runde < 2; ++runde)
      for (const char* fen : Stellungen)
        for (const auto& fall : faelle) {
          engine.Senden(std::string("position fen ") + fen);
          engine.Senden("isready");
          ASSERT_FALSE(engine.ZeilenBis("readyok").empty());
          const int64_t start = ZeitMs();
          engine.Senden(fall.go);
          Sleep(unsigned(fall.laufMs));
          if (fall.stop) engine.Senden("stop");
          const auto zeilen = engine.ZeilenBis("bestmove", SuchMs);
          const int64_t spaet = ZeitMs() - start - fall.laufMs;
          ASSERT_FALSE(zeilen.empty()) << fall.go << " on " << fen;
          EXPECT_LT(spaet, GrenzeMs) << fall.go << " for " << fall.laufMs << " ms on " << fen;
        }
    engine.Senden("quit");
    EXPECT_EQ(engine.Ende(), 0);
  }
}

// Searches back to back on one processor, each ended by its node count, its depth or "stop". A search after
// another stalled for seconds, or for good, when its helpers kept joining and at once leaving a point whose
// enclosing point a cut-off had stopped; "quit", read only after the next "go", then never ended the engine.
TEST(Parallel, SuchenHintereinanderMitMehrThreadsAlsProzessoren) {
  const struct {
    const char* go;
    int stopNachMs;  // -1: the search ends at its own limit
  } faelle[] = {
      {"go nodes 5000", -1}, {"go nodes 5000", -1}, {"go nodes 20000", -1}, {"go depth 5", -1},
      {"go depth 40", 10},   {"go nodes 5000", -1}, {"go depth 40", 100},   {"go nodes 5000", -1},
  };
  EngineProzess engine(EngineProzess::Programm(), {}, 1);
  engine.Senden("uci");
  ASSERT_FALSE(engine.ZeilenBis("uciok").empty());
  engine.Senden("setoption name Hash value 16");
  engine.Senden("setoption name NumberOfProcessors value 16");
  engine.Senden("isready");
  ASSERT_FALSE(engine.ZeilenBis("readyok").empty());
  for (int runde = 0; runde < 3; ++runde)
    for (const char* fen : Stellungen) {
      engine.Senden(std::string("position fen ") + fen);
      for (const auto& fall : faelle) {
        const int64_t start = ZeitMs();
        engine.Senden(fall.go);
        if (fall.stopNachMs >= 0) {
          Sleep(unsigned(fall.stopNachMs));
          engine.Senden("stop");
        }
        const auto zeilen = engine.ZeilenBis("bestmove", int(GrenzeMs) + 1000);
        ASSERT_FALSE(zeilen.empty()) << fall.go << " on " << fen << " in round " << runde;
        EXPECT_LT(ZeitMs() - start - std::max(fall.stopNachMs, 0), GrenzeMs) << fall.go << " on " << fen;
      }
    }
  const int64_t start = ZeitMs();
  engine.Senden("quit");
  EXPECT_EQ(engine.Ende(int(GrenzeMs)), 0);
  EXPECT_LT(ZeitMs() - start, GrenzeMs);
}
