// bench/bewertung.cpp - evaluations per second over positions from games of random legal moves, with the
// caches warm as in a search, and the pawn entry alone computed afresh each time.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "brett/halbzugdaten.h"
#include "brett/ruecknahme.h"
#include "brett/stellung.h"
#include "suche/bewertung.h"

namespace {

// A position with its per-ply data. The corpus keeps each node by value, so every entry can be
// evaluated on its own.
struct Knoten_t {
  Stellung_t st;
  Halbzugdaten_t hz;
};

// Built on the first call through a function-local static and shared by both benchmarks. The seed
// is fixed, so every run sees the same positions: 40 games of up to 160 recorded positions each,
// at most 6,400 in all.
const std::vector<Knoten_t>& Korpus() {
  static const std::vector<Knoten_t> korpus = [] {
    std::vector<Knoten_t> k;
    std::mt19937 zufall(7);
    for (int partie = 0; partie < 40; ++partie) {
      Stellung_t st;
      Halbzugdaten_t hz;
      hz.Berechnen(st);
      for (int ply = 0; ply < 160; ++ply) {
        // The position is recorded before its move is tried, so each game's start position is
        // included.
        k.push_back({st, hz});
        Zugeintrag liste[ZuglisteLaenge];
        Zugeintrag* ende = st.ZuegeErzeugen(hz, liste);
        // The list is shuffled, then the first move that ZugAusfuehren accepts is played; a
        // refused move just passes on to the next one in the shuffled order.
        std::shuffle(liste, ende, zufall);
        bool gezogen = false;
        for (Zugeintrag* z = liste; z < ende && !gezogen; ++z) {
          Ruecknahme_t r(st);
          Halbzugdaten_t neu;
          if (st.ZugAusfuehren(Zug_t(*z), hz, neu, &r)) {
            hz = neu;
            gezogen = true;
          }
        }
        // No generated move was accepted, so this game stops here and the next one begins from a
        // fresh Stellung_t.
        if (!gezogen) break;
      }
    }
    return k;
  }();
  return korpus;
}

// These tables live for the whole run and are never cleared, so after the first pass over the
// corpus the evaluations find warm entries, as in a search.
MaterialEintrag_t materialTabelle[MaterialTabelleGroesse];
BauernEintrag_t bauernTabelle[BauernTabelleGroesse];

void StatischeBewertungWarm(benchmark::State& state) {
  const std::vector<Knoten_t>& korpus = Korpus();
  size_t i = 0;
  for (auto _ : state) {
    const Knoten_t& k = korpus[i];
    benchmark::DoNotOptimize(StatischeBewertung(k.st, k.hz, materialTabelle, bauernTabelle));
    // Cycles through the corpus in order, going back to 0 after the last position.
    i = i + 1 == korpus.size() ? 0 : i + 1;
  }
  // One item per iteration, so the reported rate is evaluations per second.
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(StatischeBewertungWarm);

void BauernEintragNeu(benchmark::State& state) {
  const std::vector<Knoten_t>& korpus = Korpus();
  size_t i = 0;
  for (auto _ : state) {
    const Knoten_t& k = korpus[i];
    // Resetting the slot this key maps to forces BauernEintrag to compute the entry again. The
    // mask gives a valid index only while BauernTabelleGroesse is a power of two.
    bauernTabelle[k.hz.bauernSchluessel & (BauernTabelleGroesse - 1)] = BauernEintrag_t{};  // a miss every time
    benchmark::DoNotOptimize(BauernEintrag(k.st, k.hz, bauernTabelle));
    i = i + 1 == korpus.size() ? 0 : i + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BauernEintragNeu);

}  // namespace

BENCHMARK_MAIN();
