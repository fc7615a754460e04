// bench/match/startstellung.h - Startstellung_t and where the start positions come from: the built-in
// opening lines, Chess960 numbers, or a FEN file.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

struct Startstellung_t {
  std::string fen;                 // empty: the standard start position
  std::vector<std::string> zuege;  // coordinate moves played from there before the engines take over
};

// A few dozen varied, roughly balanced lines of 4 to 10 plies from the start position.
std::vector<Startstellung_t> EingebauteEroeffnungen();
// anzahl Chess960 start positions drawn with the seed, as FEN with Shredder castling letters (HAha).
std::vector<Startstellung_t> Chess960Stellungen(int anzahl, uint32_t seed);
// One FEN per line; blank lines and lines starting with '#' are skipped. False with fehler set when the file
// cannot be read or holds no position.
bool FenDateiLesen(const std::string& pfad, std::vector<Startstellung_t>& stellungen, std::string& fehler);
