// suche/zeitkontrolle.h - Zeitkontrolle_t: the time and node budget of one search.
// Written by the thread that starts a search before it starts; read by the search without a lock.
#pragma once
#include <cstdint>

constexpr int64_t ZeitUnendlich = 0x7f0000ffff0000;        // an unset millisecond limit
constexpr int64_t KnotenUnendlich = 0x7fff0000ffff0000;    // an unset node limit
constexpr int32_t KeineMaxTiefe = 1000;

// What "go" asks for; a field that was not given stays 0.
struct Zeitvorgabe_t {
  bool uhr = false;    // the side to move's clock was given (it may read 0)
  int64_t zeitMs = 0;  // the side to move's clock
  int64_t incMs = 0;   // its increment
  int32_t movestogo = 0;
  int32_t depth = 0;
  int64_t nodes = 0;
  int32_t mate = 0;  // in moves
  int64_t movetimeMs = 0;
  bool infinite = false;
  bool knotenAlsZeit = false;  // every limit counts the caller's nodes instead of elapsed ms
};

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
  // Every limit given applies and the first one reached ends the search: the depth or mate as the last
  // iteration, the fixed time or else the clock as the time limits, the nodes as the node limits. The clock
  // also counts when it was not given but nothing else limits the search.
  void Setzen(const Zeitvorgabe_t& vorgabe);

  bool WeichesLimit(int64_t anzahl) const { return Verstrichen(anzahl) >= weichMs; }
  bool HartesLimit(int64_t anzahl) const { return anzahl >= knotenHart || Verstrichen(anzahl) >= hartMs; }
  // May the search start this iteration? x is the time net's value for it.
  bool NaechsteIteration(int64_t anzahl, int32_t iteration, double x) const;

 private:
  void UhrSetzen(const Zeitvorgabe_t& vorgabe);
  int64_t Verstrichen(int64_t anzahl) const;
};

// b * tanh(c * a / b)
double TanhKurve(int a, double b, double c);
