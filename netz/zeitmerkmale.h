// netz/zeitmerkmale.h - Zeitmerkmale_t: what the search records about one iteration, and
// Trainingsbeispiel_t: one sample line read back. Two records give the 16 time features.
// The search fills the record; this header knows nothing of the search.
#pragma once
#include <cstdint>
#include <iosfwd>

#include "brett/typen.h"

struct Zeitmerkmale_t {
  bool wechselJetzt = false;  // best root move differs from the previous iteration's
  bool wechselVor1 = false;   // the same, one iteration earlier
  bool wechselVor2 = false;   // and two iterations earlier
  bool imSchach = false;
  bool taktisch = false;   // promotion, en passant, capture, or the last root move made captured
  int32_t zugAnzahl = 0;   // root moves
  int32_t bedroht = 0;     // opponent men en prise
  int64_t knotenBester = 0;
  int64_t knotenMax = 0;      // largest count among the other root moves
  int64_t knotenZweiter = 0;  // second largest among them
  int64_t knotenSumme = 0;
  Zug_t pv[4] = {};  // first moves of the principal variation, the null code where it is shorter
  int32_t wert = 0;  // Millibauer, side to move's view

  // One root move's node count; called once per root move on a fresh record.
  void KnotenEintragen(int64_t knoten, bool istBester);

  // The 16 features of this iteration against the one before, each followed by a blank,
  // no newline: bits as "0"/"1", the rest at the stream's precision.
  void Schreiben(std::ostream& aus, const Zeitmerkmale_t& vorher) const;
};

struct Trainingsbeispiel_t {
  double merkmale[16] = {};
  double ziel = 0;  // 1 when the best move changed in the following iteration

  // 16 features, the net's output (dropped) and the target, across any white space.
  // A stream that fails within the sample leaves the remaining fields as they were.
  std::istream& Lesen(std::istream& ein);
};
