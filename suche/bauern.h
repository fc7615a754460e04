// suche/bauern.h - the pawn structure: BauernEintrag (declared in suche/bewertung.h) fills the pawn cache;
// FangRegion is the king's catch region of one passed pawn, also used by the tests.
#pragma once
#include "brett/typen.h"

// The squares from which the opponent's king catches colour c's passed pawn on freibauer, given c's other
// pawns (eigene, without the passer) and the opponent's pawns (gegner).
template <Farbe c>
Bitboard FangRegion(Bitboard eigene, Bitboard gegner, Bitboard freibauer);
