// brett/zobrist.cpp - the key table, drawn once at compile time from a fixed splitmix64 sequence.
#include "brett/zobrist.h"

namespace {

constexpr bool IstBenutzt(int i) {
  if (i < 16) return true;                       // castling rights
  if (i < 64) return false;                      // rest of White's castling block
  if (i < 448) return true;                      // White pawn .. king
  if (i < 512) return false;                     // White's unused block 7
  if (i < 576) return (i >= 528 && i < 536) || (i >= 552 && i < 560);  // e.p. on ranks 6 and 3 only
  return true;                                   // Black pawn .. king
}

constexpr std::array<uint64_t, 960> SchluesselZiehen() {
  std::array<uint64_t, 960> z{};
  uint64_t zustand = 0x51ed2701c3f0a5b7ull;
  for (int i = 0; i < 960; ++i) {
    zustand += 0x9e3779b97f4a7c15ull;
    uint64_t x = zustand;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    x ^= x >> 31;
    z[i] = IstBenutzt(i) ? x : 0;
  }
  return z;
}

}  // namespace

extern constexpr std::array<uint64_t, 960> ZobristSchluessel = SchluesselZiehen();
