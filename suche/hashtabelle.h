// suche/hashtabelle.h - Hashtabelle_t: the transposition table, shared by all search threads without locks.
// Buckets of four 16-byte entries; each entry is the key and one packed data word, written one after the other,
// so a reader may see a torn entry: moves from the table are checked before they are played. The words are
// relaxed atomics: a torn entry costs a wrong hint, never undefined behaviour.
#pragma once
#include <atomic>
#include <cstddef>
#include <cstdint>

#include "brett/typen.h"
#include "suche/werte.h"

// Unpacked table data; grenze and merker keep their bit positions of the packed word.
struct HashDaten_t {
  int32_t wert;   // side to move's view; mate scores as seen from the node
  int32_t tiefe;  // half plies
  int32_t grenze;
  int32_t knotentyp;
  Zug_t zug;       // the null code for none
  int32_t merker;  // 0 or Mattdrohung

  // Data word: generation bits 0-7, merker 8-9, grenze 10-11, depth + 100 in 12-23, move 24-39,
  // score + MattWert in 40-59 (mate scores counted from the node, not the root), Knotentyp 60-61.
  uint64_t Packen(uint32_t generation, int32_t ply) const;
  // The generation of the word.
  uint32_t Entpacken(uint64_t wort, int32_t ply);
};

struct Hasheintrag_t {
  std::atomic<uint64_t> schluessel;  // the whole Zobrist key; an all-zero entry is empty
  std::atomic<uint64_t> daten;

  uint64_t Schluessel() const { return schluessel.load(std::memory_order_relaxed); }
  uint64_t Daten() const { return daten.load(std::memory_order_relaxed); }
};

// The table size for the option Hash (mebibytes) on a machine with physisch bytes (0 unknown): at most half
// of it, since with overcommit a larger allocation succeeds and only the first touch of its pages fails.
uint64_t HashBytes(int64_t mebibyte, int64_t physisch);

class Hashtabelle_t {
 public:
  static constexpr uint64_t MinBytes = 1600;  // 100 entries

  // 0 bytes: no entries.
  explicit Hashtabelle_t(uint64_t bytes);
  ~Hashtabelle_t() { Freigeben(); }
  Hashtabelle_t(const Hashtabelle_t&) = delete;
  Hashtabelle_t& operator=(const Hashtabelle_t&) = delete;

  // Nothing happens when bytes equals the last request. A large table takes a while: size it before a
  // search, not at its start.
  void GroesseSetzen(uint64_t bytes);
  void Freigeben();
  // "Clear Hash": every entry zero, generation 1. A table that no search has used since it was made or
  // cleared is known to be empty and is not written.
  void Leeren();
  // The start of a search (or of anything else that stores): the table counts as used from now on.
  void NeueSuche();
  // "hashfull" in per mille, 0..1000.
  int Fuellstand() const;

  // A hit refreshes the entry's generation.
  bool Holen(uint64_t schluessel, int32_t ply, HashDaten_t* daten);
  void Speichern(uint64_t schluessel, int32_t ply, const HashDaten_t& daten);
  void Vorholen(uint64_t schluessel) const { __builtin_prefetch(Eimer(schluessel)); }

  bool HatEintraege() const { return eintraege != nullptr; }
  uint64_t Anzahl() const { return eintraege ? anzahlMinus4 + 4 : 0; }
  uint32_t Generation() const { return generation; }

  // Where the table gets its memory (aligned to a bucket, zero-filled; nullptr on failure) and gives it
  // back. Tests replace them to see how a failed allocation is handled.
  static void* (*speicherHolen)(size_t bytes);
  static void (*speicherFreigeben)(void* p);

 private:
  void Zuweisen(uint64_t bytes);
  Hasheintrag_t* Eimer(uint64_t schluessel) const {
    return eintraege + (((schluessel >> 32) * anzahlMinus4) >> 32);
  }

  Hasheintrag_t* eintraege = nullptr;
  uint64_t anzahlMinus4 = 0;
  uint64_t groesseBytes = 0;
  uint32_t generation = 0;  // 0..255; changes only between searches
  bool unbenutzt = true;    // all entries zero: no NeueSuche since the table was made or cleared
  // Entries written or refreshed in this generation. The threads count without a lock and lose some counts.
  // A line of its own: every probe reads the fields above, and the count changes all the time.
  alignas(64) std::atomic<int32_t> benutzt{0};

  void Zaehlen() { benutzt.store(benutzt.load(std::memory_order_relaxed) + 1, std::memory_order_relaxed); }
};
