// bitbase/bitbase_datei.h - the .abb file: one bit per index of a signature, in blocks of 4096 indices (512
// bytes). Layout: an index of one 5-byte entry per block, then the stored blocks, then three zero bytes when
// any block is stored. There is no header or checksum: size and validity follow from the signature.
#pragma once
#include <cstdint>
#include <cstdio>

#include "plattform/sichere_datei.h"

// Bytes 0-3: the stored block's file offset, little-endian; or, when bytes 1-3 are all 0xFF, a uniform block
// of 512 copies of byte 0. Byte 4, the length code L: 0 raw (512 bytes); 1..124 exactly L compressed bytes;
// 125..253 3L-250 to 3L-248 compressed bytes.
struct BitbaseIndexEintrag_t {
  uint8_t ort[4];
  uint8_t laengenCode;

  bool IstEinheitlich() const { return ort[1] == 0xFF && ort[2] == 0xFF && ort[3] == 0xFF; }
  uint32_t Ort() const { return ort[0] | uint32_t(ort[1]) << 8 | uint32_t(ort[2]) << 16 | uint32_t(ort[3]) << 24; }
};
constexpr int BitbaseEintragGroesse = 5;
static_assert(sizeof(BitbaseIndexEintrag_t) == BitbaseEintragGroesse, "entries are read and written as they lie");
// The most bytes a length code can name (517 for code 255).
constexpr int MaxGespeicherteBytes = 3 * 255 - 248;

// Length code of a compressed block of n bytes, 1 <= n <= 511.
int LaengenCode(int n);
// Bytes a reader reads for a code: 512 for 0, L below 125, else 3L - 248 (the block may end up to two before).
int LeseLaenge(int code);

// Writes the bit array daten of laenge bytes (a multiple of 512) as the file pfad; daten is used as work space
// and destroyed. The file appears under pfad only when completely written; false (nothing under pfad changed)
// when the file could not be created or written.
bool BitbaseSchreiben(const char* pfad, uint8_t* daten, uint64_t laenge);
// The same into a file opened before, which it finishes.
bool BitbaseSchreiben(SichereDatei_t& datei, uint8_t* daten, uint64_t laenge);

// Reads block b of an open file of bloecke blocks into ziel (512 bytes). False for a failed read, an offset
// inside the index, a code that names more than 511 compressed bytes, or a block the decoder refuses or that
// does not use the length its code names; ziel is then unusable.
bool BitbaseBlockLesen(FILE* datei, uint32_t b, uint32_t bloecke, uint8_t* ziel);
// The stored bytes of a non-uniform entry, up to LeseLaenge bytes into puffer (MaxGespeicherteBytes); the
// number read.
int GespeicherteBytesLesen(FILE* datei, const BitbaseIndexEintrag_t& eintrag, uint8_t* puffer);
