// tests/bitbase/minimax_loeser.h - an independent judge for positions of four men: a depth-limited search on the
// board core's rules that decides whether one side wins, ending in mates, stalemates, lone kings and positions of
// three men, which the retrograde solver of king and one man against king answers.
#pragma once
#include <cstdint>
#include <vector>

#include "brett/halbzugdaten.h"
#include "brett/stellung.h"

class MinimaxLoeser_t {
 public:
  // Solves the three-man tables first (a few seconds).
  MinimaxLoeser_t();
  // Whether gewinner wins the position of the FEN with best play: 1 yes, 0 no, -1 not decided within tiefe
  // plies (or a FEN the board refuses).
  int Gewinnt(const char* fen, Farbe gewinner, int tiefe);

 private:
  int Knoten(Stellung_t& s, const Halbzugdaten_t& hz, Farbe gewinner, int tiefe);
  int DreiSteine(const Stellung_t& s, Farbe gewinner) const;

  std::vector<int8_t> dame, turm, bauer;
};
