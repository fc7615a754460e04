// bench/suche.cpp - fixed-depth searches over a suite of opening, middlegame and endgame positions in one
// thread with a fresh table each. The node total is the search's signature; the rate is the speed figure,
// set beside the rates of Debian's hand-evaluating engines on the same positions.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <regex>
#include <string>
#include <unistd.h>
#include <vector>

#include "e2e/engine_prozess.h"
#include "stellungen.h"

#include "brett/partiestellung.h"
#include "plattform/zeit.h"
#include "schnittstelle/ausgabe.h"
#include "schnittstelle/optionen.h"
#include "suche/suche.h"
#include "suche/zeitkontrolle.h"
#include "tests/brett/legale_zuege.h"

namespace {

constexpr int32_t Tiefe = 10;  // "go depth"

void Suchlauf(benchmark::State& state) {
  int64_t summe = 0, ms = 0;
  for (auto _ : state) {
    summe = 0;
    const int64_t start = ZeitMs();
    for (const char* fen : Stellungen) {
      Suche_t suche;  // a fresh table and fresh history for each position
      Optionen_t optionen(UciOptionen);
      optionen.IntSetzen(OptionHash, 16);
      Partiestellung_t st;
      Halbzugdaten_t hz;
      if (!st.FenSetzen(hz, fen)) {
        state.SkipWithError(fen);
        return;
      }
      const std::vector<Zug_t> zuege = LegaleZuege(st);
      Zeitkontrolle_t zeit;
      zeit.Setzen({.depth = Tiefe});
      Still_t ausgabe;
      suche.Start(&st, &optionen, StartOhneBuch | StartSynchron, &zeit, &ausgabe, zuege.data(),
                  zuege.data() + zuege.size());
      summe += ausgabe.knoten;
    }
    ms = ZeitMs() - start;
  }
  state.counters["knoten"] = double(summe);
  state.counters["knoten/s"] = double(summe) * 1000.0 / double(ms > 0 ? ms : 1);
  std::printf("Knoten: %lld  Zeit: %lld ms  Knoten/s: %lld\n", (long long)summe, (long long)ms,
              (long long)(summe * 1000 / (ms > 0 ? ms : 1)));
}

// Nodes per second of an engine over UCI on the suite, each position for a fixed time: the same measure
// for Quendrix and the Debian engines that evaluate by hand, in the same run.
void Vergleich(benchmark::State& state, const char* programm) {
  if (access(programm, X_OK) != 0) {
    state.SkipWithError("not installed");
    return;
  }
  // The rate from the last line that gives both time and nodes: some engines print "nps 0" at an iteration's end.
  const std::regex zeit(R"( time (\d+))"), knoten(R"( nodes (\d+))");
  double summe = 0;
  for (auto _ : state) {
    EngineProzess engine(programm, {});
    engine.Senden("uci");
    engine.ZeilenBis("uciok");
    engine.Senden("setoption name OwnBook value false");
    summe = 0;
    for (const char* fen : Stellungen) {
      engine.Senden("ucinewgame");
      engine.Senden(std::string("position fen ") + fen);
      engine.Senden("go movetime 500");
      double rate = 0;
      std::smatch t, k;
      for (const std::string& zeile : engine.ZeilenBis("bestmove"))
        if (std::regex_search(zeile, t, zeit) && std::regex_search(zeile, k, knoten) && std::stod(t[1]) > 0)
          rate = std::stod(k[1]) * 1000 / std::stod(t[1]);
      summe += rate;
    }
    engine.Senden("quit");
  }
  state.counters["knoten/s"] = summe / double(std::size(Stellungen));
}

}  // namespace

BENCHMARK(Suchlauf)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Vergleich, quendrix, QUENDRIX_PFAD)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Vergleich, toga2, "/usr/games/toga2")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Vergleich, glaurung, "/usr/games/glaurung")->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
