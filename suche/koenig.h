// suche/koenig.h - king safety and king activity. Koenigssicherheit and KoenigsAktivitaet are declared in
// suche/bewertung.h; Bauernschild is the shield table lookup both the king and its castling square use.
#pragma once
#include "brett/typen.h"

// The shield table entry at 3 * (no shield pawn in zone) + (none in zone one file toward the a-file)
// + (none in zone one file toward the h-file): 38 for a full shield .. -38 for none.
int Bauernschild(Bitboard schildBauern, Bitboard zone);
