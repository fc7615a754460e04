// suche/endspiel.h - the endgame recogniser ErkenneEndspiel (declared in suche/bewertung.h) and the small
// routines it is built from.
#pragma once
#include "brett/stellung.h"
#include "suche/bewertung.h"

// King steps between two squares.
int KoenigsDistanz(Feld a, Feld b);
// File distance plus rank distance (orthogonal king steps).
int LinienReihenDistanz(Feld a, Feld b);
// 2 * the larger plus the smaller of the file and rank distances.
int Distanz(Feld a, Feld b);
// The material formula for endings without pawns, White's view in Millibauer.
int BauernlosWert(const Stellung_t& stellung);
