// suche/werte.h - the search's score and depth conventions.
// Scores are Millibauer from the side to move's view; depths count half plies.
#pragma once
#include <cstdint>

constexpr int32_t MattWert = 500000;   // mated at ply p scores -MattWert + p
constexpr int32_t MattGrenze = 450000;  // |score| >= MattGrenze is a mate score
constexpr int32_t Tiefeneinheit = 2;    // one ply of depth
constexpr int32_t MaxHalbzuege = 100;   // no node beyond this ply

// Range checks for the Debug builds' asserts; a release build calls none of them.
// The root's aspiration window may reach 500 past a mate score, and its bounds may come back as scores.
constexpr int32_t Wertgrenze = MattWert + 500;
constexpr int32_t MaxTiefe = 3995;  // half plies; the table keeps depth + 100 in 12 bits
constexpr bool IstWert(int32_t wert) { return wert >= -Wertgrenze && wert <= Wertgrenze; }
constexpr bool IstFenster(int32_t alpha, int32_t beta) {
  return -Wertgrenze <= alpha && alpha < beta && beta <= Wertgrenze;
}
constexpr bool IstPly(int32_t ply) { return ply >= 0 && ply <= MaxHalbzuege; }
constexpr bool IstTiefe(int32_t tiefe) { return tiefe >= 0 && tiefe <= MaxTiefe; }
// A quiescence depth: -1 at its first ply, one less at each further one.
constexpr bool IstRuhetiefe(int32_t tiefe) { return tiefe <= -1 && tiefe >= -MaxHalbzuege - 1; }

// Knotentyp of a node; the table's word keeps it in two bits.
enum Knotentyp : int32_t { PvKnoten = 0, CutKnoten = 1, AllKnoten = 2 };

// Grenze: which side of the true value a score bounds, in its bit position of the table word.
enum Grenze : int32_t { GrenzeOben = 0, GrenzeUnten = 0x400, GrenzeExakt = 0x800 };
// The null move at this node found a mate against the side to move.
constexpr int32_t Mattdrohung = 0x100;
