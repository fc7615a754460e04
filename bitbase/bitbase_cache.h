// bitbase/bitbase_cache.h - BitbaseCache_t: decoded 512-byte blocks of bitbase files under a memory budget,
// and the probes that read bits through it: the search's Abfragen, the generator's BitPruefen and UmwPruefen.
// Piece lists: side A (side 0, White in the search) and side B, each the king first and then descending type
// codes, 0-terminated, with squares a8 = 0 .. h1 = 63.
#pragma once
#include <cstdint>
#include <string>

#include "plattform/kritischer_abschnitt.h"

class Stellung_t;

// One cached block; its key is (name, schluessel), the directory is not part of it.
struct BitbaseBlock_t {
  uint64_t schluessel;  // byte offset of the block in the uncompressed bit array, a multiple of 512
  BitbaseBlock_t* naechster;
  uint32_t stempel;  // zaehler at the last load or move to the chain front
  char name[6];
  uint8_t daten[512];
};

class BitbaseCache_t {
 public:
  // Directory "."; no table when bytes is 0 (the search starts so).
  explicit BitbaseCache_t(uint64_t bytes);
  virtual ~BitbaseCache_t();
  BitbaseCache_t(const BitbaseCache_t&) = delete;
  BitbaseCache_t& operator=(const BitbaseCache_t&) = delete;

  // Empties and resizes unless bytes is the current size: 1..54399 become 54,400 bytes (95 blocks, 64 buckets),
  // otherwise bytes / 568 blocks (a block and its share of two per bucket); 0 leaves no table.
  void GroesseSetzen(uint64_t bytes);
  // Blocks already cached stay and go on answering for their signatures.
  void PfadSetzen(const char* pfad);
  // Frees every block and the table.
  void Leeren();
  // Whether a table exists; without one every probe is unavailable.
  bool HatTabellen() const { return buckets != nullptr; }

  uint64_t Hash(uint64_t blockOffset, const char* name) const;
  // A block to fill: a new one while the budget allows, else the oldest of the chain tails met by a walk from
  // bucket start. Null when no block can be had (no table, or out of memory).
  BitbaseBlock_t* BlockHolen(uint32_t start);
  // 1 or 0, the bit; -1 when unavailable (no table, a miss with nurCache, a missing or damaged file).
  int BitLesen(const char* name, uint32_t bitIndex, bool nurCache);
  // The bit of the position the lists give; 0 without lookup when side A has only its king.
  int BitPruefen(const int* typenA, const int* typenB, const int* felderA, const int* felderB, int amZug, int ep,
                 bool nurCache);
  // A pawn of side A on row 0 (seiteA) or of side B on row 7 promotes: 1 won for side A, 0 not, -1 unavailable.
  // Side A wins when one of queen, rook, bishop, knight wins; side B's promotion needs all four to win.
  int UmwPruefen(const int* typenA, const int* typenB, const int* felderA, const int* felderB, int amZug,
                 bool seiteA);
  // The search's probe, under the lock for the whole of it. False without an answer; else *ergebnis is 1 side A
  // wins, -1 side B wins, 0 draw (known only when the colour-swapped file is there too). ep: 0 or less, or 128
  // and more, for none.
  bool Abfragen(const int* typenA, const int* typenB, const int* felderA, const int* felderB, int amZug, int ep,
                bool nurCache, int32_t* ergebnis);
  // The same for a position of at most five men without castling rights, White as side A.
  bool Abfragen(const Stellung_t& stellung, bool nurCache, int32_t* ergebnis);

  uint64_t Groesse() const { return groesse; }
  uint64_t BucketAnzahl() const { return bucketAnzahl; }
  uint64_t MaxBloecke() const { return maxBloecke; }
  uint64_t Bloecke() const { return bloecke; }
  uint32_t Zaehler() const { return zaehler; }
  // The chain of one bucket, for looking at stamps and order.
  const BitbaseBlock_t* Kettenanfang(uint64_t bucket) const { return buckets ? buckets[bucket] : nullptr; }

 private:
  // The block of (name, blockOffset) moved to its chain's front, or null.
  BitbaseBlock_t* Suchen(uint64_t bucket, const char* name, uint64_t blockOffset);
  bool Laden(BitbaseBlock_t* block);

  BitbaseBlock_t** buckets = nullptr;
  uint64_t groesse = 0;
  uint64_t bucketAnzahl = 0;
  uint64_t maxBloecke = 0;
  uint64_t bloecke = 0;
  uint32_t zaehler = 0;  // counts lookups; the clock of the stamps
  std::string pfad = ".";
  KritischerAbschnitt_t sperre;  // taken by Abfragen only
};

// An insertion step: entry i moves toward the front past entries of lower code, its square with it.
void FigurenSortieren(int* typen, int* felder, int i);
