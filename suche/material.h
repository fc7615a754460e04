// suche/material.h - the material table and the material cache entry: sums, trade-down correction,
// imbalance and game phase.
#pragma once
#include <cstdint>

#include "suche/bewertung.h"

// MaterialWerte[type][n]: what n pieces of one type are worth together, pawn..queen, n up to the piece limit.
extern const int32_t MaterialWerte[6][11];

