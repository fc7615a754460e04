// The parallel search through the protocol: short searches at 1 to 16 threads, stopped, ponder-hit or left
// to run out at random moments, each answered by one legal bestmove.
#include <gtest/gtest.h>

#include <random>
#include <set>
#include <string>

#include "e2e/engine_prozess.h"

#include "brett/partiestellung.h"
#include "plattform/zeit.h"

namespace {

// Under the sanitizers a search runs some twenty times slower, and far slower still with more threads
// than cores on a busy machine: fewer rounds, shallower depths (the wait for the answer, SuchMs, grows too).
#if defined(ENGINE_TSAN) || defined(ENGINE_ASAN)
constexpr int Runden = 200;
constexpr int MaxTiefe = 6;
#else
constexpr int Runden = 1000;
constexpr int MaxTiefe = 8;
#endif

const char* const Stellungen[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r2q1rk1/1b1nbppp/pp1ppn2/8/2PNP3/1PN3P1/PB3PBP/R2Q1RK1 w - - 0 12",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "k7/8/8/8/8/8/1r6/K7 w - - 0 1",
};

std::set<std::string> LegaleZuegeText(const char* fen) {
  Partiestellung_t st;
  Halbzugdaten_t hz;
  EXPECT_TRUE(st.FenSetzen(hz, fen)) << fen;
  Zugeintrag liste[ZuglisteLaenge];
  std::set<std::string> zuege;
  char text[8];
  for (Zugeintrag* p = liste, *e = st.ZuegeErzeugen(hz, liste); p < e; ++p)
    if (st.IstLegal(Zug_t(*p), hz)) zuege.insert(st.ZugSchreiben(Zug_t(*p), text));
  return zuege;
}

}  // namespace

TEST(Parallel, KurzeSuchenMitStopPonderhitUndThreadwechsel) {
  std::mt19937 zufall(7);
  EngineProzess engine;
  engine.Senden("uci");
  ASSERT_FALSE(engine.ZeilenBis("uciok").empty());
  engine.Senden("setoption name Hash value 8");
  for (int runde = 0; runde < Runden; ++runde) {
    // "position" waits until the last search has ended; the new thread count comes after it, as from a GUI
    // that changes options only while the engine is idle.
    const char* fen = Stellungen[zufall() % std::size(Stellungen)];
    engine.Senden(std::string("position fen ") + fen);
    if (zufall() % 3 == 0)
      engine.Senden("setoption name NumberOfProcessors value " + std::to_string(1 + zufall() % 16));
    const int art = int(zufall() % 4);
    const int ms = int(zufall() % 15);
    const char* const go[] = {"go infinite", "go ponder movetime 10", "go movetime ", "go depth "};
    std::string befehl = go[art];
    if (art == 2) befehl += std::to_string(1 + ms);
    if (art == 3) befehl += std::to_string(1 + zufall() % MaxTiefe);
    engine.Senden(befehl);
    Sleep(ms);
    if (art == 0) engine.Senden("stop");
    if (art == 1) engine.Senden(zufall() % 2 ? "ponderhit" : "stop");
    const auto zeilen = engine.ZeilenBis("bestmove", SuchMs);
    ASSERT_FALSE(zeilen.empty()) << "round " << runde << ": " << befehl << " on " << fen;
    const std::string& letzte = zeilen.back();
    const std::string zug = letzte.substr(9, letzte.find(' ', 9) - 9);
    EXPECT_EQ(LegaleZuegeText(fen).count(zug), 1u) << "round " << runde << ": " << letzte;
  }
  engine.Senden("isready");
  EXPECT_EQ(engine.ZeilenBis("readyok").size(), 1u);
  engine.Senden("quit");
  EXPECT_EQ(engine.Ende(), 0);
}
