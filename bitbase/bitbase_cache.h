// bitbase/bitbase_cache.h - BitbaseCache_t: the block cache of the endgame bitbases, as the search asks it.
// Until the bitbases are built it holds no table and answers no probe.
#pragma once
#include <cstdint>

class Stellung_t;

class BitbaseCache_t {
 public:
  explicit BitbaseCache_t(int64_t /*bytes*/) {}

  void GroesseSetzen(int64_t /*bytes*/) {}
  void PfadSetzen(const char* /*pfad*/) {}
  // Whether any bitbase file is loaded; the tree search probes only then.
  bool HatTabellen() const { return false; }
  // Position with at most five men and no castling right. False without an answer, else *ergebnis is +1
  // White wins, -1 Black wins, 0 draw. nurCache: answer only from blocks already in memory.
  bool Abfragen(const Stellung_t& /*stellung*/, bool /*nurCache*/, int32_t* /*ergebnis*/) { return false; }
};
