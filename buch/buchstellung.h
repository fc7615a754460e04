// buch/buchstellung.h - BuchStellung_t: a position and its colour-mirrored twin, moved in step, so that the
// book can look every position up by the key of whichever of the two has White to move.
// Invariant: gespiegelt is always the mirror image of stellung.
#pragma once
#include <cstdint>

#include "brett/halbzugdaten.h"
#include "brett/ruecknahme.h"
#include "brett/stellung.h"

// XOR on a Zug_t code: flips the rank bits of origin and target, so a move of Black becomes the same move of
// White on the mirrored board and back; the move kind is unchanged.
constexpr uint32_t Spiegelmaske = 0xE38;

// Deepest nesting of book lines that the reader, the builder's walks and the writer follow. Books hold
// openings (the builder keeps 54 plies), so this only stops hostile files and key cycles from exhausting
// the stack (the search thread has about 1 MB).
constexpr int MaxBuchTiefe = 256;

struct BuchHalbzug_t {
  Halbzugdaten_t daten;       // of the position as played
  Halbzugdaten_t gespiegelt;  // of the twin
  uint64_t schluessel;        // Buchschluessel: the key of whichever of the two has White to move
  int32_t seiteAmZug;         // in the position as played

  // The move as played from a move normalised to White's view, and back (the same XOR).
  uint32_t Normalisiert(uint32_t zug) const { return seiteAmZug == Schwarz ? zug ^ Spiegelmaske : zug; }
};

// The undo records of one move made on both boards.
struct BuchRuecknahme_t {
  Ruecknahme_t stellung;
  Ruecknahme_t gespiegelt;
};

struct BuchStellung_t {
  Stellung_t stellung;    // the position as played
  Stellung_t gespiegelt;  // its colour-mirrored twin

  // Both boards from s; hz gets both ply records, the book key and the side.
  void Setzen(const Stellung_t& s, BuchHalbzug_t& hz);
  // Makes zug (a move of the position as played, taken from outside) on both boards when it is legal there;
  // false otherwise, with both boards unchanged and nothing to take back.
  bool ZugAusfuehren(Zug_t zug, const BuchHalbzug_t& alt, BuchHalbzug_t& neu, BuchRuecknahme_t& r);
  void ZugZuruecknehmen(const BuchRuecknahme_t& r) {
    r.gespiegelt.Zuruecknehmen();
    r.stellung.Zuruecknehmen();
  }
};
