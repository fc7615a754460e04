// bench/bitbase.cpp - endgame bitbases: generation time per signature (three men and KDKT), the block codec's
// speed on the blocks of a real file, and probes from memory and with a file load each.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bitbase/bitbase_cache.h"
#include "bitbase/bitbase_erzeugen.h"
#include "bitbase/bitbase_stellung.h"
#include "bitbase/blockcodec.h"

namespace {

// The generator writes into the current directory: a scratch folder for the whole run.
const std::filesystem::path& Ordner() {
  struct Ordner_t {
    std::filesystem::path pfad;
    Ordner_t() : pfad(std::filesystem::temp_directory_path() / ("quendrix_bench_bitbase_" + std::to_string(getpid()))) {
      std::filesystem::create_directories(pfad);
      std::filesystem::current_path(pfad);
    }
    ~Ordner_t() { std::filesystem::remove_all(pfad); }
  };
  static Ordner_t ordner;
  return ordner.pfad;
}

// Runs f without its output: the generator's progress lines would mix with the report on standard output.
template <typename F>
void Stumm(F f) {
  std::fflush(stdout);
  const int gesichert = dup(1);
  FILE* nichts = std::fopen("/dev/null", "w");
  dup2(fileno(nichts), 1);
  f();
  std::fflush(stdout);
  dup2(gesichert, 1);
  close(gesichert);
  std::fclose(nichts);
}

void StummErzeugen(const char* name) {
  Stumm([&] { BitbaseErzeugen(name); });
}

// The files that are not there yet, smaller ones first.
void Vorhanden(std::initializer_list<const char*> signaturen) {
  Ordner();
  for (const char* s : signaturen)
    if (!std::filesystem::exists(std::string(s) + ".abb")) StummErzeugen(s);
}

const char* const Signaturen[] = {"KDK", "KTK", "KLK", "KSK", "KBK", "KKD", "KDKT"};

void Erzeugen(benchmark::State& state) {
  const char* name = Signaturen[state.range(0)];
  Vorhanden({"KDK", "KTK", "KLK", "KSK"});  // KBK reads the files of all four promotions, KDKT the one of KDK
  for (auto _ : state) StummErzeugen(name);
  state.SetLabel(name);
}
BENCHMARK(Erzeugen)->DenseRange(0, 6)->Unit(benchmark::kMillisecond)->Iterations(1);

// The blocks of KBK as the generator chose them.
std::vector<std::vector<uint8_t>> Bloecke() {
  Vorhanden({"KDK", "KTK", "KLK", "KSK"});
  std::vector<uint8_t> daten;
  Stumm([&] { BitbaseBerechnen("KBK", daten); });
  std::vector<std::vector<uint8_t>> bloecke;
  for (size_t i = 0; i < daten.size(); i += BlockGroesse)
    bloecke.emplace_back(daten.begin() + long(i), daten.begin() + long(i + BlockGroesse));
  return bloecke;
}

void Komprimieren(benchmark::State& state) {
  const auto bloecke = Bloecke();
  size_t n = 0, gepackt = 0;
  for (auto _ : state) {
    std::vector<uint8_t> b = bloecke[n++ % bloecke.size()];
    gepackt += size_t(BlockKomprimieren(b.data()));
  }
  state.SetBytesProcessed(int64_t(n) * BlockGroesse);
  state.counters["Bytes/Block"] = double(gepackt) / double(n);
}
BENCHMARK(Komprimieren);

void Entpacken(benchmark::State& state) {
  std::vector<std::vector<uint8_t>> stroeme;
  for (auto b : Bloecke()) {
    const int n = BlockKomprimieren(b.data());
    if (n < BlockGroesse) stroeme.emplace_back(b.begin(), b.begin() + n);
  }
  uint8_t ziel[BlockGroesse];
  size_t n = 0;
  for (auto _ : state) {
    const auto& s = stroeme[n++ % stroeme.size()];
    benchmark::DoNotOptimize(BlockEntpacken(s.data(), int(s.size()), ziel));
  }
  state.SetBytesProcessed(int64_t(n) * BlockGroesse);
}
BENCHMARK(Entpacken);

// Random KDKT placements, legal or not. Argument: cache size in bytes; 1 keeps 95 blocks, so most probes load
// a block from the file, 100 MiB holds both files.
void Abfragen(benchmark::State& state) {
  Vorhanden({"KDK", "KTK", "KDKT", "KTKD"});
  BitbaseCache_t cache(uint64_t(state.range(0)));
  cache.PfadSetzen(Ordner().string().c_str());
  std::mt19937 z(1);
  const int typenA[] = {Koenig, Dame, 0}, typenB[] = {Koenig, Turm, 0};
  int antworten = 0;
  for (auto _ : state) {
    const int felderA[] = {int(z() % 64), int(z() % 64)}, felderB[] = {int(z() % 64), int(z() % 64)};
    int32_t ergebnis;
    antworten += cache.Abfragen(typenA, typenB, felderA, felderB, int(z() % 2), 0, false, &ergebnis);
  }
  state.counters["Antworten"] = antworten;
}
BENCHMARK(Abfragen)->Arg(1)->Arg(100 << 20);

}  // namespace

BENCHMARK_MAIN();
