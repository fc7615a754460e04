// bench/parallel.cpp - the parallel search: time to a fixed depth over the search suite at 1, 2, 4 and 8
// threads with a fresh table each, with the speed-up and the node overhead against one thread; and how
// long "go movetime 1000" takes at 8 threads, from the command to the bestmove line, through the protocol.
// The figures mean something only on otherwise idle cores: the program prints the load it started under and
// the processors the searches got.
//
// Each position has its own depth, at which one thread takes seconds: the openings and middlegames 14, the
// endgames 14 to 22. At one depth for all, the endgames take milliseconds, where waking the helpers and the
// tiny early iterations decide, not the search's speed. Three positions end within half a second at any
// depth, on a result the search settles early (a mate in one, a blocked pawn ending, a bitbase win), and
// are not timed. For the same reason the table is not cleared between the untimed first search, which
// starts the helpers and allocates the table, and the timed one: both run on the same position, and the
// first one's depth-1 entries are the same at every thread count.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <string>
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

// A setting from the environment, kept within [klein, gross], or the default without one.
int32_t Einstellung(const char* name, int32_t standard, int32_t klein, int32_t gross) {
  const char* t = std::getenv(name);
  return t ? std::clamp(std::atoi(t), klein, gross) : standard;
}

// "go depth" by position; 0 leaves a position out. One depth more gives no steadier figure: the one-thread
// trees then change with the table's size, and the speed-up with them (5.7 at 64 MiB, 4.1 at 256).
constexpr int32_t Tiefen[] = {14, 14, 14, 14, 14, 14, 14, 14, 14, 14,  // openings
                              14, 14, 14, 14, 14, 14, 14, 14, 14, 14,  // middlegames
                              20, 22, 16, 0,  16, 20, 0,  0,  18, 14};
static_assert(std::size(Tiefen) == std::size(Stellungen));

// QUENDRIX_BENCH_TIEFE sets one depth for every position, none left out.
int32_t Tiefe(size_t i) { return Einstellung("QUENDRIX_BENCH_TIEFE", Tiefen[i], 1, 99); }

// The table in MiB. The longer searches fill 64 MiB.
int32_t HashMiB() { return Einstellung("QUENDRIX_BENCH_HASH", 64, 1, 65536); }

// The thread counts after the one-thread run; QUENDRIX_BENCH_THREADS (say "8") overrides them.
std::vector<int> ThreadAnzahlen() {
  std::vector<int> n{1};
  const char* t = std::getenv("QUENDRIX_BENCH_THREADS");
  for (const char* p = t ? t : "2,4,8"; *p;) {
    char* ende;
    const long x = std::strtol(p, &ende, 10);
    if (ende == p) break;
    if (x > 1 && x <= 16) n.push_back(int(x));
    p = *ende ? ende + 1 : ende;
  }
  return n;
}

// How often each multi-thread search is repeated: their trees, and so their times, vary from run to run
// with the order in which the threads find their moves, while the one-thread search is the same every time.
// With more than one run the figures come from the mean time per position.
int32_t Wiederholungen() { return Einstellung("QUENDRIX_BENCH_WIEDERHOLUNGEN", 1, 1, 100); }

// The positions measured: those with a depth, within QUENDRIX_BENCH_STELLUNGEN ("20-29") where it is set.
std::vector<size_t> Gemessene() {
  size_t von = 0, bis = std::size(Stellungen) - 1;
  unsigned a, e;
  const char* t = std::getenv("QUENDRIX_BENCH_STELLUNGEN");
  if (t && std::sscanf(t, "%u-%u", &a, &e) == 2 && a <= e && e <= bis) {
    von = a;
    bis = e;
  }
  std::vector<size_t> g;
  for (size_t i = von; i <= bis; ++i)
    if (Tiefe(i) > 0) g.push_back(i);
  return g;
}

struct Messung_t {
  double ms[std::size(Stellungen)];
  double knoten[std::size(Stellungen)];
  double cpuMs;  // processor time of all threads over the timed searches

  void Addieren(const Messung_t& m, double faktor) {
    for (size_t i = 0; i < std::size(Stellungen); ++i) {
      ms[i] += faktor * m.ms[i];
      knoten[i] += faktor * m.knoten[i];
    }
    cpuMs += faktor * m.cpuMs;
  }
};

Messung_t Messen(int threads) {
  Messung_t m{};
  for (const size_t i : Gemessene()) {
    Suche_t suche;
    Optionen_t optionen(UciOptionen);
    optionen.IntSetzen(OptionHash, HashMiB());
    optionen.IntSetzen(OptionNumberOfProcessors, threads);
    Partiestellung_t st;
    Halbzugdaten_t hz;
    st.FenSetzen(hz, Stellungen[i]);
    const std::vector<Zug_t> zuege = LegaleZuege(st);
    Zeitkontrolle_t zeit;
    zeit.Setzen({.depth = Tiefe(i)});
    Still_t ausgabe;
    // A first search starts the helpers and allocates the table, so that neither is timed.
    Zeitkontrolle_t kurz;
    kurz.Setzen({.depth = 1});
    suche.Start(&st, &optionen, StartOhneBuch | StartSynchron, &kurz, &ausgabe, zuege.data(),
                zuege.data() + zuege.size());
    const int64_t start = ZeitUs();
    const std::clock_t cpuStart = std::clock();
    suche.Start(&st, &optionen, StartOhneBuch | StartSynchron, &zeit, &ausgabe, zuege.data(),
                zuege.data() + zuege.size());
    m.cpuMs += 1000.0 * double(std::clock() - cpuStart) / CLOCKS_PER_SEC;
    // At least a microsecond: the trivial endings finish within a few, and the ratios divide by it.
    m.ms[i] = double(std::max<int64_t>(ZeitUs() - start, 1)) / 1000.0;
    m.knoten[i] = double(ausgabe.knoten);
  }
  return m;
}

void ZeitBisTiefe(benchmark::State& state) {
  double last[3];
  if (FILE* f = std::fopen("/proc/loadavg", "r")) {
    if (std::fscanf(f, "%lf %lf %lf", &last[0], &last[1], &last[2]) == 3)
      std::printf("Load at start: %.2f %.2f %.2f\n", last[0], last[1], last[2]);
    std::fclose(f);
  }
  Messung_t eins{}, letzte{};
  const std::vector<size_t> gemessene = Gemessene();
  for (auto _ : state) {
    for (const int threads : ThreadAnzahlen()) {
      const int32_t n = threads == 1 ? 1 : Wiederholungen();
      Messung_t m{};
      for (int w = 0; w < n; ++w) m.Addieren(Messen(threads), 1.0 / n);
      if (threads == 1) eins = m;
      // Speed-up: the mean of the positions' time ratios, their geometric mean (which one position where
      // a helper hits on the answer early cannot lift much), and the ratio of the total times.
      double summeMs = 0, summeEinsMs = 0, summeKnoten = 0, summeEinsKnoten = 0, mittel = 0, logSumme = 0;
      for (const size_t i : gemessene) {
        summeMs += m.ms[i];
        summeEinsMs += eins.ms[i];
        summeKnoten += m.knoten[i];
        summeEinsKnoten += eins.knoten[i];
        mittel += eins.ms[i] / m.ms[i];
        logSumme += std::log(eins.ms[i] / m.ms[i]);
      }
      mittel /= double(gemessene.size());
      const double geometrisch = std::exp(logSumme / double(gemessene.size()));
      // Processors used: below the thread count when other programs share the machine or threads idle.
      std::printf("threads %d  runs %d  positions %zu  hash %d MiB  time %.0f ms  nodes %.0f"
                  "  speed-up %.2f (mean of positions) %.2f (geometric mean) %.2f (total)  node overhead %+.1f%%"
                  "  processors used %.2f\n",
                  threads, n, gemessene.size(), HashMiB(), summeMs, summeKnoten, mittel, geometrisch,
                  summeEinsMs / summeMs,
                  100.0 * (summeKnoten / summeEinsKnoten - 1.0), m.cpuMs / summeMs);
      state.counters["speedup_" + std::to_string(threads)] = mittel;
      letzte = m;
    }
    // The node ratio tells whether a position lost its speed-up to extra nodes or to a slow rate.
    std::printf("position  depth  ms at 1  ms at the most threads  speed-up  nodes against 1\n");
    for (const size_t i : gemessene)
      std::printf("%8zu  %5d  %9.1f  %9.1f  %8.2f  %8.2f\n", i, Tiefe(i), eins.ms[i], letzte.ms[i],
                  eins.ms[i] / letzte.ms[i], letzte.knoten[i] / std::max(eins.knoten[i], 1.0));
  }
}

// From "go movetime 1000" to the bestmove line, at 8 threads, over the middlegames and endgames of the suite.
void Movetime(benchmark::State& state) {
  double laengste = 0, summe = 0;
  int anzahl = 0;
  for (auto _ : state) {
    EngineProzess engine(QUENDRIX_PFAD, {});
    engine.Senden("uci");
    engine.ZeilenBis("uciok");
    engine.Senden("setoption name OwnBook value false");
    engine.Senden("setoption name Hash value 64");
    engine.Senden("setoption name NumberOfProcessors value 8");
    for (size_t i = 10; i < std::size(Stellungen); ++i) {
      engine.Senden(std::string("position fen ") + Stellungen[i]);
      engine.Senden("isready");
      engine.ZeilenBis("readyok");
      const int64_t start = ZeitMs();
      engine.Senden("go movetime 1000");
      engine.ZeilenBis("bestmove", 5000);
      const double ms = double(ZeitMs() - start);
      laengste = std::max(laengste, ms);
      summe += ms;
      ++anzahl;
    }
    engine.Senden("quit");
  }
  std::printf("go movetime 1000 at 8 threads: longest %.0f ms, mean %.0f ms over %d searches\n", laengste,
              summe / anzahl, anzahl);
  state.counters["laengste_ms"] = laengste;
}

}  // namespace

BENCHMARK(ZeitBisTiefe)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(Movetime)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
