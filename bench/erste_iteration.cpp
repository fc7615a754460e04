// Time from "go" to the start of the first iteration, in the first search of a fresh process with the table
// sized by "Hash" and confirmed by "readyok", as a GUI starts a game. "debug on" makes the search name each
// root move as it begins it: the first "info currmove" marks the first iteration's start. Whatever the
// search does before it (sizing or clearing the table, reading the book, starting helpers) lies inside the
// move's time. Run: build/bench/bench_erste_iteration (the table's size is the argument, in MiB).
#include <benchmark/benchmark.h>

#include <string>

#include "e2e/engine_prozess.h"

static void ErsteIteration(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    EngineProzess engine(QUENDRIX_PFAD, {});
    engine.Senden("uci");
    engine.Senden("setoption name Hash value " + std::to_string(state.range(0)));
    engine.Senden("setoption name OwnBook value false");
    engine.Senden("debug on");
    engine.Senden("position startpos");
    engine.Senden("isready");
    if (engine.ZeilenBis("readyok", 60000).empty()) state.SkipWithError("no readyok");
    state.ResumeTiming();
    engine.Senden("go wtime 60000 btime 60000");
    if (engine.ZeilenBis("info currmove", 60000).empty()) state.SkipWithError("no first iteration");
    state.PauseTiming();
    engine.Senden("stop");
    engine.Senden("quit");
    engine.Ende();
    state.ResumeTiming();
  }
}
BENCHMARK(ErsteIteration)->Arg(16)->Arg(2048)->Unit(benchmark::kMillisecond)->Iterations(10);

BENCHMARK_MAIN();
