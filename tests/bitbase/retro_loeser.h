// tests/bitbase/retro_loeser.h - an independent retrograde solver for king and one man against king, on the
// board core's rules: the judge of the bitbase generator.
#pragma once
#include <cstdint>
#include <vector>

#include "brett/typen.h"

// Zustand: ((side to move * 64 + white king) * 64 + black king) * 64 + square of the white man.
constexpr int DreiSteineZustaende = 2 * 64 * 64 * 64;
inline int Zustand(int amZug, int wk, int sk, int feld) { return ((amZug * 64 + wk) * 64 + sk) * 64 + feld; }

// Per Zustand: 1 White wins, 0 not, -1 no legal position. White's man is of type figur; a pawn's promotions
// are read from the solved tables of the queen and the rook (bishop and knight cannot win).
std::vector<int8_t> DreiSteineLoesen(Figurart figur, const std::vector<int8_t>* dame = nullptr,
                                     const std::vector<int8_t>* turm = nullptr);
