// suche/zeitkontrolle.h - Zeitkontrolle_t: the time and node budget of one search.
// Written by the thread that starts a search before it starts; read by the search without a lock.
#pragma once
#include <cstdint>

constexpr int64_t ZeitUnendlich = 0x7f0000ffff0000;        // an unset millisecond limit
constexpr int64_t KnotenUnendlich = 0x7fff0000ffff0000;    // an unset node limit
constexpr int32_t KeineMaxTiefe = 1000;

struct Zeitkontrolle_t {
  int64_t startMs;
  int64_t zielMs;
  int64_t weichMs;    // no new iteration and no further root move after it
  int64_t hartMs;     // the search stops
  int64_t knotenWeich;
  int64_t knotenHart;
  int32_t maxTiefe;   // last iteration allowed
  uint8_t knotenAlsZeit;  // compare every limit with the caller's count instead of elapsed ms
  bool unendlich;         // "infinite": the result is held back until "stop"

  Zeitkontrolle_t() { Zuruecksetzen(); }

  void Zuruecksetzen();
  // Parameters that were not given are 0. ponder is accepted and not used.
  void Setzen(bool ponder, int64_t zeitMs, int64_t incMs, uint32_t movestogo, int32_t depth, int64_t nodes,
              int32_t mate, int64_t movetimeMs, bool infinite, bool knotenAlsZeit);

  bool WeichesLimit(int64_t anzahl) const { return Verstrichen(anzahl) >= weichMs; }
  bool HartesLimit(int64_t anzahl) const { return anzahl >= knotenHart || Verstrichen(anzahl) >= hartMs; }
  // May the search start this iteration? x is the time net's value for it.
  bool NaechsteIteration(int64_t anzahl, int32_t iteration, double x) const;

 private:
  int64_t Verstrichen(int64_t anzahl) const;
};

// b * tanh(c * a / b)
double TanhKurve(int a, double b, double c);
