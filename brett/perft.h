// brett/perft.h - PerftTabelle_t: leaf counts of the legal move tree, with a table of counts by key and depth.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "brett/stellung.h"

struct alignas(8) PerftEintrag_t {  // 24 bytes in both builds
  uint64_t schluessel;
  uint64_t anzahl;
  int32_t tiefe;  // 0 in an unused entry, which no probe (depth 1 and up) matches
};

class PerftTabelle_t {
 public:
  // bytes / sizeof(PerftEintrag_t) entries, rounded down to a power of two; 0 or less means no table. A table
  // that cannot be allocated is halved until it can, down to none.
  explicit PerftTabelle_t(int64_t bytes);

  // The number of legal move sequences of length tiefe (0 for tiefe 0 or less). hz is stellung's ply state;
  // the position is unchanged afterwards.
  uint64_t Perft(Stellung_t& stellung, const Halbzugdaten_t& hz, int tiefe);

  size_t Groesse() const { return eintraege.size(); }

 private:
  std::vector<PerftEintrag_t> eintraege;  // 0 or a power of two; slot = key AND (size - 1)
};
