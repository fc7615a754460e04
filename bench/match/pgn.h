// bench/match/pgn.h - a finished game as PGN text. The moves stay in coordinate form (the board core
// writes no SAN); the ending's reason goes into a comment and the Termination tag.
#pragma once
#include <string>

#include "bench/match/partie.h"

std::string PgnText(const Partiebericht_t& bericht, const std::string& weiss, const std::string& schwarz, int runde,
                    bool chess960);
