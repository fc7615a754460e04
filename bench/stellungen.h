// bench/stellungen.h - the search suite, shared with the signature test, and the output the benchmarks
// search into, which keeps only the node count of the last finished depth.
#pragma once
#include <cstdint>

#include "schnittstelle/ausgabe.h"

#include "signatur/stellungen.h"

class Still_t : public Ausgabe_t {
 public:
  void Fehler(const char*, const char*) override {}
  void Meldung(const char*, const char*) override {}
  void BestMove(const Stellung_t&, Zug_t, Zug_t) override {}
  void Pv(const Stellung_t&, const PvBericht_t&) override {}
  void TiefeFertig(int32_t, int32_t, int64_t, int64_t k, int32_t) override { knoten = k; }
  int64_t knoten = 0;
};
