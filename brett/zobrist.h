// brett/zobrist.h - Zobrist key table and material weights.
// ZobristSchluessel: 960 keys in blocks of 64 by square. Pieces at c * 512 + type * 64 + square; castling rights
// at 0..15 (one key per value of the whole rights field); e.p. squares at 512 + square, where 512 stands for
// "none" and is 0. Entries that no position uses are 0.
#pragma once
#include <array>
#include <cstdint>

#include "brett/typen.h"

extern const std::array<uint64_t, 960> ZobristSchluessel;
constexpr uint64_t SeitenSchluessel = 0xd00faffefeaf0fd0ull;  // XORed in when Black is to move

inline uint64_t FigurSchluessel(Farbe c, Figurart t, Feld f) { return ZobristSchluessel[c * 512 + t * 64 + f]; }
inline uint64_t RochadeSchluessel(unsigned rechte) { return ZobristSchluessel[rechte]; }
inline uint64_t EpSchluessel(Feld f) { return ZobristSchluessel[512 + f]; }

// Material signature = sum of count * weight over both colours and pawn..queen, modulo 2^64. Each weight
// exceeds all lighter weights times their largest counts, so two material sets never share a signature.
constexpr uint64_t MaterialGewicht[2][7] = {
    {0, 0x40637df8ull, 0x2407feaacull, 0x18c07ed605ull, 0x11040435aeeull, 0xbb2c0279264ull, 0},
    {0, 0x74fb806ad4fbull, 0x41cd7805e8c58ull, 0x2d3d4280171cb6ull, 0x1f1a1db8015e664ull, 0x1561f46e807a8b43ull, 0},
};
