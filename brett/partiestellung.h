// brett/partiestellung.h - Partiestellung_t: the game's position with the keys since the last irreversible
// move, for repetitions and the fifty-move rule.
#pragma once
#include <cstdint>

#include "brett/stellung.h"

constexpr int VerlaufLaenge = 101;

class Partiestellung_t : public Stellung_t {
 public:
  int32_t verlaufAnzahl;  // 1..101; verlaufAnzahl - 1 is the half-move clock
  // Keys oldest first, the last one the current position's; 0 stands for a position before a FEN.
  uint64_t verlauf[VerlaufLaenge];

  // The start position, both castling flags 0, the history its key alone.
  Partiestellung_t();
  void VerlaufSetzen(uint64_t schluessel);
  // From a FEN with its clocks, or the start position when fen is nullptr; neu gets the ply state. False for a
  // refused FEN; the position is then unchanged. ende, when given with a FEN, gets the end of the FEN's
  // fields: past the full-move number, or past the last of the fields that are there.
  bool FenSetzen(Halbzugdaten_t& neu, const char* fen, const char** ende = nullptr);
  // Always true.
  bool Chess960Setzen(Halbzugdaten_t& neu, int nummer);
  // Makes zug for good when the generator produces it here and it is legal; false otherwise, the game unchanged.
  bool ZugAusfuehren(Zug_t zug, const Halbzugdaten_t& alt, Halbzugdaten_t& neu);
  // The draw status of the position with key schluessel (normally the current one); fuenfzigZuege claims the
  // fifty-move rule.
  Remisstatus RemisPruefen(uint64_t schluessel, bool fuenfzigZuege) const;
};
