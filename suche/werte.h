// suche/werte.h - the search's score and depth conventions.
// Scores are Millibauer from the side to move's view; depths count half plies.
#pragma once
#include <cstdint>

constexpr int32_t MattWert = 500000;   // mated at ply p scores -MattWert + p
constexpr int32_t MattGrenze = 450000;  // |score| >= MattGrenze is a mate score
constexpr int32_t Tiefeneinheit = 2;    // one ply of depth
constexpr int32_t MaxHalbzuege = 100;   // no node beyond this ply

// Knotentyp of a node; the table's word keeps it in two bits.
enum Knotentyp : int32_t { PvKnoten = 0, CutKnoten = 1, AllKnoten = 2 };

// Grenze: which side of the true value a score bounds, in its bit position of the table word.
enum Grenze : int32_t { GrenzeOben = 0, GrenzeUnten = 0x400, GrenzeExakt = 0x800 };
// The null move at this node found a mate against the side to move.
constexpr int32_t Mattdrohung = 0x100;
