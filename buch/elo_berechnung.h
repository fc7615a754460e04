// buch/elo_berechnung.h - EloBerechnen: ratings for every player of a PGN file from the results alone, by
// iterating the logistic expected score until the ratings settle around a mean of 2000.
#pragma once
#include <map>
#include <string>

// False when the file cannot be opened (the outputs are then unchanged). Otherwise elo holds every player's
// rating (by the name in the "White" and "Black" tags), maxElo the highest rating of the stronger player of
// any game and maxSchwaecher that of the weaker; both -100000 when no game counted. Games with the result
// "*" count for nobody; reading stops at the first error in the file.
bool EloBerechnen(const char* pgnDatei, std::map<std::string, int>* elo, int* maxElo, int* maxSchwaecher);
