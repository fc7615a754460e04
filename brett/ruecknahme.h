// brett/ruecknahme.h - Ruecknahme_t: the undo record that make-move fills; it names its own unmake routine,
// so taking a move back needs no second switch over the move kind.
#pragma once
#include <cstdint>

#include "brett/stellung.h"

struct Ruecknahme_t {
  Stellung_t* stellung;                       // filled by the caller
  void (*rueckgaengig)(const Ruecknahme_t&);  // one of the routines below; filled by make
  Bitboard vonNach;       // origin and target bit of the mover (castling: the king's, 0 when it stays)
  Bitboard geschlagenAlt;  // the captured type's bitboard before the capture; castling: the rook's origin and
                           // target bits (0 when it stays); 0 for a promotion without capture
  Zug_t zug;
  Figurart geschlagen;     // Alle for none
  int32_t indexZieher;     // the mover's slot in its list
  int32_t indexGeschlagen; // the captured piece's former slot, or the castling rook's slot
  Feld altesEpFeld;            // filled by the caller
  uint8_t alteRochaderechte;   // filled by the caller; make reads it

  Ruecknahme_t() = default;
  // Fills the caller's part from s.
  explicit Ruecknahme_t(Stellung_t& s)
      : stellung(&s), altesEpFeld(s.epFeld), alteRochaderechte(s.rochaderechte) {}

  // Afterwards the position equals the one before the make, piece list order included.
  void Zuruecknehmen() const { rueckgaengig(*this); }

  static void ZugZuruecknehmen(const Ruecknahme_t& r);
  static void SchlagZuruecknehmen(const Ruecknahme_t& r);
  static void EnPassantZuruecknehmen(const Ruecknahme_t& r);
  static void UmwandlungZuruecknehmen(const Ruecknahme_t& r);
  static void RochadeZuruecknehmen(const Ruecknahme_t& r);
};
