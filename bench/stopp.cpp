// bench/stopp.cpp - how soon the search ends with more threads than processors: the engine restricted to two
// processors at 1, 8 and 16 threads, "go infinite" over the suite's positions stopped after 100 to 800 ms,
// timed from "stop" to the bestmove line; and how far "go movetime 100" runs over its time. The figures
// mean most on otherwise idle processors: the program prints the load it started under.
// QUENDRIX_PROGRAMM names another build to measure (an older one, to compare with).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"
#include "stellungen.h"

#include "plattform/zeit.h"

namespace {

constexpr int Prozessoren = 2;

void Bericht(const char* was, int threads, std::vector<int64_t> ms) {
  std::sort(ms.begin(), ms.end());
  std::printf("%-28s threads %2d  searches %zu  median %4lld ms  90%% %4lld ms  longest %5lld ms\n", was, threads,
              ms.size(), static_cast<long long>(ms[ms.size() / 2]), static_cast<long long>(ms[ms.size() * 9 / 10]),
              static_cast<long long>(ms.back()));
}

void StopDauer(benchmark::State& state) {
  const int threads = int(state.range(0));
  if (threads == 1)
    if (FILE* f = std::fopen("/proc/loadavg", "r")) {
      double last[3];
      if (std::fscanf(f, "%lf %lf %lf", &last[0], &last[1], &last[2]) == 3)
        std::printf("Load at start: %.2f %.2f %.2f; engine %s on %d processors\n", last[0], last[1], last[2],
                    EngineProzess::Programm().c_str(), Prozessoren);
      std::fclose(f);
    }
  std::vector<int64_t> stop, ueber;
  for (auto _ : state) {
    EngineProzess engine(EngineProzess::Programm(), {}, Prozessoren);
    engine.Senden("uci");
    engine.ZeilenBis("uciok");
    engine.Senden("setoption name OwnBook value false");
    engine.Senden("setoption name Hash value 64");
    engine.Senden("setoption name NumberOfProcessors value " + std::to_string(threads));
    for (size_t i = 0; i < std::size(Stellungen); ++i) {
      engine.Senden(std::string("position fen ") + Stellungen[i]);
      engine.Senden("isready");
      engine.ZeilenBis("readyok");
      engine.Senden("go infinite");
      Sleep(unsigned(100 + i * 233 % 700));
      const int64_t start = ZeitMs();
      engine.Senden("stop");
      engine.ZeilenBis("bestmove", 60000);
      stop.push_back(ZeitMs() - start);
    }
    for (size_t i = 0; i < std::size(Stellungen); i += 3) {
      engine.Senden(std::string("position fen ") + Stellungen[i]);
      engine.Senden("isready");
      engine.ZeilenBis("readyok");
      const int64_t start = ZeitMs();
      engine.Senden("go movetime 100");
      engine.ZeilenBis("bestmove", 60000);
      ueber.push_back(ZeitMs() - start - 100);
    }
    engine.Senden("quit");
  }
  Bericht("stop after go infinite:", threads, stop);
  Bericht("go movetime 100, overrun:", threads, ueber);
  state.counters["stop_laengste_ms"] = double(*std::max_element(stop.begin(), stop.end()));
  state.counters["movetime_ueber_ms"] = double(*std::max_element(ueber.begin(), ueber.end()));
}

}  // namespace

BENCHMARK(StopDauer)->Arg(1)->Arg(8)->Arg(16)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
