// suche/splitpunktverwaltung.h - SplitpunktVerwaltung_t: the fixed pool of split points that all search
// threads of one search object share, and the list of helpers waiting for work.
// Lock order: the pool's lock may be held while a split point's lock is taken, never the reverse.
#pragma once
#include <atomic>
#include <cstdint>

#include "plattform/kritischer_abschnitt.h"
#include "suche/splitpunkt.h"

class Suche_t;

class SplitpunktVerwaltung_t {
 public:
  static constexpr int Anzahl = 18;
  static constexpr int MaxWartend = 16;

  // A free split point for a node of remaining depth tiefe (half plies), or null. Without the pool's lock:
  // every node asks after every move, and a point is taken under its own lock.
  Splitpunkt_t* Waehlen(int32_t tiefe);
  // For an idle helper: the best point to join; without one the helper is listed as idle and sleeps on its
  // semaphore (the pool's lock released) until it is woken, then the best point at that moment, maybe null.
  // A helper whose end was requested is not listed.
  Splitpunkt_t* Warten(Suche_t* helfer);
  // Wakes every listed helper once and empties the list; after a point was opened.
  void AlleWecken();
  void WartendEntfernen(const Suche_t* helfer);
  // For an owner waiting at eigener: a point opened below it, else the one the owner weight prefers; null
  // when none can be joined.
  Splitpunkt_t* BesterEigener(const Splitpunkt_t* eigener);

  Splitpunkt_t punkte[Anzahl];

 private:
  // The active, unstopped point other than ausser with the highest weight by the given measure (the first of
  // equals), or null.
  Splitpunkt_t* Hoechster(int32_t (Splitpunkt_t::*gewicht)(), const Splitpunkt_t* ausser);
  Splitpunkt_t* Bester();

  KritischerAbschnitt_t sperre;
  Suche_t* wartend[MaxWartend] = {};
  std::atomic<int32_t> anzahlWartend{0};  // written under the lock; Waehlen reads it without
};
