// bitbase/bitbase_werte.h - values for the free bits of one 512-byte block before it is written: a bit that
// belongs to no legal canonical position may be 0 or 1, and is chosen so that the block compresses well.
// A is the lower bound (1 = must be 1), B the upper bound (0 = must be 0); A is always contained in B. A byte
// with A = B is fixed.
#pragma once
#include <cstdint>

// Number of bit changes in the ten bits 0, v (top bit first), 0.
int BitUebergaenge(uint8_t v);

// The block's bits into A: a block without a free bit or without a must-be-1 stays as A, one without a
// must-be-0 becomes all ones, any other gets LaeufeBilden and then FreieBitsWaehlen.
void BlockWerteWaehlen(uint8_t* a, uint8_t* b);

// Narrows the locally longest stretches of bytes that one value could fill to that value's range, and fixes
// them when only one value fits. Returns festeBytes plus the bytes newly fixed.
int LaeufeBilden(int festeBytes, uint8_t* a, uint8_t* b);
// Fixes every byte of the block in A: toward the values most frequent among the fixed bytes, then toward few
// bit changes.
void FreieBitsWaehlen(uint8_t* a, uint8_t* b);
