// brett/halbzugdaten.h - Halbzugdaten_t: the per-ply state beside a position (occupancy, keys, material
// signature, and per colour the attack maps, threats and pins). Make-move writes a new one per ply.
#pragma once
#include <cstdint>

#include "brett/typen.h"

class Stellung_t;
struct Figurensatz_t;

// The view of colour c as the threatened side; its opponent is the attacker.
struct Bedrohung_t {
  Bitboard angegriffen;         // squares the opponent attacks
  Bitboard doppeltAngegriffen;  // attacked at least twice; a slider also counts through the attacker's own
                                // sliders of the same line kind (a queen through rooks, bishops and queens)
  Bitboard bauernAngriffe;      // squares the opponent's pawns attack
  Bitboard bedroht;             // c's pieces attacked by a lower-valued piece
  Bitboard gefesselt;           // c's pieces pinned to c's king (only the first piece on a line is lifted)

  // Fills all but gefesselt from angreifer's pieces.
  void AngriffeBerechnen(const Stellung_t& stellung, Farbe angreifer, Bitboard belegt);
  // Fills gefesselt; angegriffen must already be computed.
  void FesselungenBerechnen(const Figurensatz_t& eigen, const Figurensatz_t& gegner, Bitboard belegt);
};

// Fields copied forward by make-move come first.
struct Halbzugdaten_t {
  Bitboard belegt;
  uint64_t schluessel;        // Zobrist key of the position
  uint64_t bauernSchluessel;  // XOR of the keys of all pawns
  uint64_t materialSignatur;  // see MaterialGewicht
  Bedrohung_t bedrohung[2];   // by threatened colour

  // Every field from scratch; after setting a position and at the search root.
  void Berechnen(const Stellung_t& stellung);

  // The name of the first field that differs from b, or nullptr when all are equal.
  const char* Unterschied(const Halbzugdaten_t& b) const;
};
