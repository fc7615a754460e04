// Time from the start of the process to "uciok": GUIs give an engine little time to answer "uci".
#include <benchmark/benchmark.h>

#include "e2e/engine_prozess.h"

static void UciStart(benchmark::State& state) {
  for (auto _ : state) {
    EngineProzess engine(QUENDRIX_PFAD, {});
    engine.Senden("uci");
    if (engine.ZeilenBis("uciok").empty()) state.SkipWithError("no uciok");
    state.PauseTiming();
    engine.Senden("quit");
    engine.Ende();
    state.ResumeTiming();
  }
}
BENCHMARK(UciStart)->Unit(benchmark::kMillisecond)->Iterations(20);

BENCHMARK_MAIN();
