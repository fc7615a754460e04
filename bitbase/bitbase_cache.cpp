// bitbase/bitbase_cache.cpp - BitbaseCache_t: the block table, its eviction, and the probes.
#include "bitbase/bitbase_cache.h"

#include <cstdio>
#include <cstring>
#include <new>
#include <utility>

#include "bitbase/bitbase_datei.h"
#include "bitbase/bitbase_stellung.h"
#include "brett/stellung.h"
#include "plattform/dateipfad.h"
#include "plattform/lesedatei.h"

namespace {

// One factor per character of the signature.
constexpr uint64_t BitbaseHashFaktoren[8] = {10001, 10007, 10009, 10033, 10037, 10039, 10057, 10067};
// Floor for a non-zero size: GroesseSetzen raises any smaller request to it and gives it a fixed
// 95 blocks and 64 buckets.
constexpr uint64_t KleinsteGroesse = 54400;
// Example: a budget of 1 MiB gives 1048576 / 568 = 1846 blocks.
constexpr uint64_t BytesJeBlock = 568;  // a block and its share of the table, at two blocks per bucket

}  // namespace

BitbaseCache_t::BitbaseCache_t(uint64_t bytes) {
  if (bytes != 0) GroesseSetzen(bytes);
}

BitbaseCache_t::~BitbaseCache_t() { Leeren(); }

// A call with the current size returns at once and keeps every cached block. Any other size
// empties the table first, so all blocks are lost and the stamp clock restarts.
void BitbaseCache_t::GroesseSetzen(uint64_t bytes) {
  if (bytes == groesse) return;
  Leeren();
  if (bytes == 0) return;
  if (bytes < KleinsteGroesse) {
    groesse = KleinsteGroesse;
    maxBloecke = 95;
    bucketAnzahl = 64;
  } else {
    groesse = bytes;
    maxBloecke = bytes / BytesJeBlock;
    // The loop below leaves the smallest power of two above bytes / 1136. For 1 MiB that is 923,
    // so the count doubles up to 1024. Hash masks with bucketAnzahl - 1, which needs a power of
    // two.
    bucketAnzahl = 1;
    while (bucketAnzahl <= bytes / (2 * BytesJeBlock)) bucketAnzahl <<= 1;
  }
  // The trailing () zero-initialises the array, so every chain starts empty.
  buckets = new (std::nothrow) BitbaseBlock_t*[bucketAnzahl]();
  // Out of memory: no table, and the next call tries again.
  if (!buckets) groesse = maxBloecke = bucketAnzahl = 0;
}

void BitbaseCache_t::PfadSetzen(const char* neu) { pfad = neu; }

// The null check on buckets lets this run on a cache that has no table, as the destructor and
// GroesseSetzen both do.
void BitbaseCache_t::Leeren() {
  for (uint64_t b = 0; buckets && b < bucketAnzahl; ++b) {
    while (BitbaseBlock_t* block = buckets[b]) {
      buckets[b] = block->naechster;
      delete block;
    }
  }
  delete[] buckets;
  buckets = nullptr;
  groesse = maxBloecke = bucketAnzahl = bloecke = 0;
  zaehler = 0;
}

uint64_t BitbaseCache_t::Hash(uint64_t blockOffset, const char* name) const {
  // Offsets are multiples of 512, so the shift gives the block number. Each name character is
  // sign-extended before it is multiplied by its factor.
  uint64_t h = blockOffset >> 9;
  for (int i = 0; i < 8 && name[i]; ++i) h += uint64_t(int64_t(int8_t(name[i]))) * BitbaseHashFaktoren[i];
  return h & (bucketAnzahl - 1);
}

// A fresh block counts toward bloecke. An evicted one is only unlinked and comes back already
// counted.
BitbaseBlock_t* BitbaseCache_t::BlockHolen(uint32_t start) {
  if (!buckets) return nullptr;
  if (bloecke < maxBloecke) {
    BitbaseBlock_t* neu = new (std::nothrow) BitbaseBlock_t;
    if (neu) ++bloecke;
    return neu;
  }
  // Eviction: the oldest chain tail among the next five non-empty buckets of a walk in steps of 113 (odd, so
  // the walk reaches every bucket); a bucket passed twice counts twice.
  const uint64_t maske = bucketAnzahl - 1;
  BitbaseBlock_t** opfer = nullptr;
  uint32_t hoechstesAlter = 0;
  int gezaehlt = 0;
  // The walk always starts from start masked to the table.
  for (uint64_t b = start & maske, schritte = 0; gezaehlt < 5; b = (b + 113) & maske, ++schritte) {
    if (!buckets[b]) {
      // If a whole circuit of bucketAnzahl steps meets no block, it ends with null instead of
      // looping forever. Once one block is counted, the walk goes on, past buckets already seen,
      // until five are counted.
      if (gezaehlt == 0 && schritte >= bucketAnzahl) return nullptr;
      continue;
    }
    ++gezaehlt;
    BitbaseBlock_t** ende = &buckets[b];
    while ((*ende)->naechster) ende = &(*ende)->naechster;
    // The unsigned subtraction stays right when zaehler wraps. Example: zaehler 3 and stempel
    // 4294967295 give an age of 4.
    const uint32_t alter = zaehler - (*ende)->stempel;
    // On equal ages the first tail found is kept.
    if (!opfer || alter > hoechstesAlter) {
      opfer = ende;
      hoechstesAlter = alter;
    }
  }
  // opfer points at the link that holds the tail, the bucket head or a predecessor's naechster.
  // Clearing that link detaches the block.
  BitbaseBlock_t* block = *opfer;
  *opfer = nullptr;
  return block;
}

// Only a hit moved up from further back gets a new stamp. Eviction looks only at tails, so a front
// block with an old stamp is at risk only when it is alone in its chain.
BitbaseBlock_t* BitbaseCache_t::Suchen(uint64_t bucket, const char* name, uint64_t blockOffset) {
  BitbaseBlock_t** link = &buckets[bucket];
  for (BitbaseBlock_t* block = *link; block; link = &block->naechster, block = *link) {
    if (block->schluessel != blockOffset || std::strcmp(block->name, name) != 0) continue;
    // A block already first keeps its stamp.
    if (link != &buckets[bucket]) {
      *link = block->naechster;
      block->naechster = buckets[bucket];
      buckets[bucket] = block;
      block->stempel = zaehler;
    }
    return block;
  }
  return nullptr;
}

bool BitbaseCache_t::Laden(BitbaseBlock_t* block) {
  BitbaseStellung_t stellung;
  if (!stellung.AusNameAufbauen(block->name)) return false;
  char datei[4096];
  // The file is pfad, the platform separator, the name and ".abb".
  const int n = std::snprintf(datei, sizeof datei, "%s%c%s.abb", pfad.c_str(), Verzeichnistrenner, block->name);
  // A negative result or a truncated path fails the load, so no file is ever opened under a
  // cut-off name.
  if (n < 0 || size_t(n) >= sizeof datei) return false;
  // Only a regular file: a pipe or a device would block or never end while the cache's lock is held.
  FILE* f = LesedateiOeffnen(datei);
  if (!f) return false;
  // The block number is the offset / 512. Each 512-byte block holds 4096 positions, one bit each,
  // which gives the file's block count.
  const bool gut = BitbaseBlockLesen(f, uint32_t(block->schluessel / 512), stellung.AnzahlStellungen() / 4096, block->daten);
  std::fclose(f);
  return gut;
}

int BitbaseCache_t::BitLesen(const char* name, uint32_t bitIndex, bool nurCache) {
  // The name must fit name[6] together with its terminator.
  if (!buckets || std::strlen(name) >= sizeof BitbaseBlock_t::name) return -1;
  // Example: bitIndex 10000 gives byte 1250 and blockOffset 1024. The bit is bit 0 of daten[226].
  const uint64_t byte = bitIndex >> 3, blockOffset = byte & ~uint64_t(511);
  const uint64_t bucket = Hash(blockOffset, name);
  // Every lookup advances the clock, whether it hits or misses.
  ++zaehler;
  BitbaseBlock_t* block = Suchen(bucket, name, blockOffset);
  if (!block) {
    if (nurCache) return -1;
    block = BlockHolen(bitIndex);
    if (!block) return -1;
    std::strcpy(block->name, name);
    block->schluessel = blockOffset;
    block->stempel = zaehler;
    block->naechster = nullptr;
    // A failed load leaves the table as it was, less an evicted block.
    if (!Laden(block)) {
      // Freeing the block and lowering bloecke lets a later BlockHolen allocate a new one.
      delete block;
      --bloecke;
      return -1;
    }
    // The block enters its chain only after a good load, so no chain ever holds unread data.
    block->naechster = buckets[bucket];
    buckets[bucket] = block;
  }
  return (block->daten[byte - blockOffset] >> (bitIndex & 7)) & 1;
}

int BitbaseCache_t::BitPruefen(const int* typenA, const int* typenB, const int* felderA, const int* felderB,
                               int amZug, int ep, bool nurCache) {
  if (typenA[1] == 0) return 0;  // a lone king never wins
  BitbaseStellung_t stellung;
  stellung.AusListenAufbauen(typenA, typenB, felderA, felderB, amZug, ep);
  return BitLesen(stellung.name, stellung.Index(), nurCache);
}

void FigurenSortieren(int* typen, int* felder, int i) {
  for (; i > 0 && typen[i - 1] < typen[i]; --i) {
    std::swap(typen[i - 1], typen[i]);
    std::swap(felder[i - 1], felder[i]);
  }
}

int BitbaseCache_t::UmwPruefen(const int* typenA, const int* typenB, const int* felderA, const int* felderB,
                               int amZug, bool seiteA) {
  // With side A down to its king, side B's promotion cannot make A win.
  if (!seiteA && typenA[1] == 0) return 0;
  // Schritt 1: the last pawn of the promoting side on its last row.
  const int* typen = seiteA ? typenA : typenB;
  const int* felder = seiteA ? felderA : felderB;
  int n = 0, bauer = -1;
  for (; n < MaxBitbaseSteine && typen[n] != 0; ++n)
    if (typen[n] == Bauer && felder[n] >> 3 == (seiteA ? 0 : 7)) bauer = n;
  if (bauer < 0) return -1;
  // Schritt 2: queen, rook, bishop, knight in turn.
  for (int figur = 5; figur >= 2; --figur) {
    int neueTypen[MaxBitbaseSteine + 1], neueFelder[MaxBitbaseSteine + 1];
    // The copy takes n + 1 types, terminator included, and n squares.
    std::memcpy(neueTypen, typen, sizeof(int) * size_t(n + 1));
    std::memcpy(neueFelder, felder, sizeof(int) * size_t(n));
    neueTypen[bauer] = figur;
    // The new piece's code is higher than the pawn's, so it moves toward the front to keep the
    // list descending.
    FigurenSortieren(neueTypen, neueFelder, bauer);
    BitbaseStellung_t stellung;
    if (seiteA) {
      stellung.AusListenAufbauen(neueTypen, typenB, neueFelder, felderB, amZug, KeinBitbaseEp);
    } else {
      stellung.AusListenAufbauen(typenA, neueTypen, felderA, neueFelder, amZug, KeinBitbaseEp);
    }
    const int bit = BitLesen(stellung.name, stellung.Index(), false);
    // For side A, the first promotion that wins or is unavailable decides. For side B, the first
    // that does not lose for B decides.
    if (seiteA ? bit != 0 : bit != 1) return bit;
  }
  return seiteA ? 0 : 1;
}

bool BitbaseCache_t::Abfragen(const int* typenA, const int* typenB, const int* felderA, const int* felderB,
                              int amZug, int ep, bool nurCache, int32_t* ergebnis) {
  if (!buckets) return false;
  BitbaseStellung_t stellung;
  stellung.AusListenAufbauen(typenA, typenB, felderA, felderB, amZug, ep);
  const uint32_t index = stellung.Index();
  // One lock covers both reads, so the second probe sees the same table as the first.
  Sperre_t sperrung(sperre);
  const int bit = BitLesen(stellung.name, index, nurCache);
  if (bit != 0) {
    if (bit == 1) *ergebnis = 1;
    return bit == 1;
  }
  // Not won for side A: whether side B wins is in the colour-swapped file, on the board flipped vertically.
  int gespiegeltA[MaxBitbaseSteine + 1], gespiegeltB[MaxBitbaseSteine + 1];
  // XOR with 56 flips the row and keeps the file. Example: 36 becomes 28.
  for (int i = 0; i < stellung.anzahl[0]; ++i) gespiegeltA[i] = felderA[i] ^ 56;
  for (int i = 0; i < stellung.anzahl[1]; ++i) gespiegeltB[i] = felderB[i] ^ 56;
  const bool mitEp = ep >= 1 && ep <= 127;
  BitbaseStellung_t getauscht;
  // The sides swap places and the side to move flips, with any en-passant square flipped too.
  getauscht.AusListenAufbauen(typenB, typenA, gespiegeltB, gespiegeltA, 1 - amZug, mitEp ? ep ^ 56 : KeinBitbaseEp);
  const int r = BitLesen(getauscht.name, getauscht.Index(), nurCache);
  if (r < 0) return false;
  *ergebnis = -r;
  return true;
}

bool BitbaseCache_t::Abfragen(const Stellung_t& stellung, bool nurCache, int32_t* ergebnis) {
  const Figurensatz_t* satz = stellung.figuren;
  if (stellung.rochaderechte != 0 || satz[0].anzahl[0] + satz[1].anzahl[0] > MaxBitbaseSteine) return false;
  int typen[2][MaxBitbaseSteine + 1], felder[2][MaxBitbaseSteine + 1];
  for (int c = 0; c < 2; ++c) {
    int k = 0;
    // Each side's list starts with its king, then types from Koenig - 1 down to Bauer, ending with
    // the 0 terminator.
    typen[c][k] = Koenig;
    felder[c][k++] = satz[c].KoenigsFeld();
    for (int t = Koenig - 1; t >= Bauer; --t) {
      for (int j = 0; j < satz[c].anzahl[t]; ++j, ++k) {
        typen[c][k] = t;
        felder[c][k] = satz[c].liste[t][j];
      }
    }
    typen[c][k] = 0;
  }
  return Abfragen(typen[0], typen[1], felder[0], felder[1], stellung.seiteAmZug, stellung.epFeld, nurCache, ergebnis);
}
