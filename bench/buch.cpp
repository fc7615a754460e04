// bench/buch.cpp - the opening book: learning from PGN (reading, replaying and adding 5,000 games of 60
// plies, then evaluating and writing the book) in games per second, and probes of the book in play per second.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include <unistd.h>

#include "buch/buch_ersteller.h"
#include "buch/eroeffnungsbuch.h"
#include "tests/buch/zufallspartie.h"

namespace {

constexpr int Partien = 5000;

// The PGN file and the book written from it, made once in the temporary folder.
struct Dateien_t {
  std::string pgn, buch;
  Dateien_t() {
    const auto ordner = std::filesystem::temp_directory_path() / ("quendrix_bench_buch_" + std::to_string(getpid()));
    std::filesystem::create_directories(ordner);
    pgn = (ordner / "partien.pgn").string();
    buch = (ordner / "buch.opn").string();
    std::mt19937 zufall(1);
    std::ofstream aus(pgn);
    const char* ergebnisse[] = {"1-0", "0-1", "1/2-1/2"};
    for (int i = 0; i < Partien; ++i) {
      const char* e = ergebnisse[zufall() % 3];
      aus << "[White \"w\"]\n[Black \"b\"]\n[Result \"" << e << "\"]\n\n" << ZufallsPartie(zufall, 60, 4).san << e << "\n\n";
    }
  }
  ~Dateien_t() { std::filesystem::remove_all(std::filesystem::path(pgn).parent_path()); }
};

const Dateien_t& Dateien() {
  static Dateien_t d;
  return d;
}

void BuchLernen(benchmark::State& state) {
  const Dateien_t& d = Dateien();
  for (auto _ : state) {
    BuchErsteller_t b;
    b.Hinzufuegen(d.pgn.c_str(), 1000, false);
    if (!b.Schreiben(d.buch.c_str(), 3, 25)) state.SkipWithError("book not written");
  }
  state.counters["Partien/s"] = benchmark::Counter(double(Partien) * double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BuchLernen)->Unit(benchmark::kMillisecond);

void BuchAbfrage(benchmark::State& state) {
  const Dateien_t& d = Dateien();
  {
    BuchErsteller_t b;
    b.Hinzufuegen(d.pgn.c_str(), 1000, false);
    b.Schreiben(d.buch.c_str(), 3, 25);
  }
  Eroeffnungsbuch_t buch;
  Stellung_t start;
  Zug_t zug, ponder;
  if (!buch.ZugWaehlen(d.buch.c_str(), start, &zug, &ponder)) state.SkipWithError("no book move");
  for (auto _ : state) benchmark::DoNotOptimize(buch.ZugWaehlen(d.buch.c_str(), start, &zug, &ponder));
  state.counters["Abfragen/s"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BuchAbfrage);

}  // namespace

BENCHMARK_MAIN();
