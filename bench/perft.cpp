// bench/perft.cpp - perft speed: the start position to depth 6 and "Kiwipete" to depth 5, without a table and
// with 256 MiB, in nodes per second; and, when stockfish is installed, its "go perft 6" as the reference.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>

#include "brett/partiestellung.h"
#include "brett/perft.h"

namespace {

struct Fall_t {
  const char* fen;  // nullptr: the start position
  int tiefe;
  uint64_t knoten;
};

const Fall_t Faelle[] = {
    {nullptr, 6, 119060324},
    {"r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1", 5, 193690690},
};

// Arguments: case, table size in MiB (0: none).
void Perft(benchmark::State& state) {
  const Fall_t& f = Faelle[state.range(0)];
  Partiestellung_t p;
  Halbzugdaten_t hz;
  p.FenSetzen(hz, f.fen);
  uint64_t knoten = 0;
  for (auto _ : state) {
    PerftTabelle_t tabelle(state.range(1) << 20);
    uint64_t n = tabelle.Perft(p, hz, f.tiefe);
    if (n != f.knoten) state.SkipWithError("wrong node count");
    knoten += n;
  }
  state.counters["Knoten/s"] = benchmark::Counter(double(knoten), benchmark::Counter::kIsRate);
}
BENCHMARK(Perft)->ArgsProduct({{0, 1}, {0, 256}})->ArgNames({"Fall", "MiB"})->Unit(benchmark::kMillisecond);

// The reference for the speed goal, start-up included: stockfish's "go perft 6" from the start position.
void StockfishPerft6(benchmark::State& state) {
  const char* programm = std::ifstream("/usr/games/stockfish").good() ? "/usr/games/stockfish" : "stockfish";
  std::string befehl = std::string("printf 'position startpos\\ngo perft 6\\nquit\\n' | ") + programm +
                       " 2>/dev/null | grep -q 'Nodes searched: 119060324'";
  for (auto _ : state) {
    if (std::system(befehl.c_str()) != 0) state.SkipWithError("stockfish not installed or wrong count");
  }
}
BENCHMARK(StockfishPerft6)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
