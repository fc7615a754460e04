// brett/tabellen.h - Tabellen_t: every precomputed bitboard table, built once, then only read.
// Slider attacks by fixed-shift magic multiplication (shift 55 bishops, 52 rooks; with PELLWICK a
// multiplication folded to 32 bits, shift 23 and 20), line attacks for the evasion generator, and
// bit counting and scanning (processor instructions, or tables with PELLWICK).
#pragma once
#include <cassert>
#include <cstdint>

#include "brett/typen.h"

struct Magie_t {
  Bitboard maske;  // relevant occupancy: the empty-board reach without the square and the board edge
  uint64_t faktor;  // with PELLWICK: multiplier for the low half in bits 0-31, for the high half in 32-63
  const Bitboard* angriffe;  // this square's sub-table inside Tabellen_t::angriffsfeld
};

// One square's constants: the multiplier and the offset of its sub-table in the shared array.
struct MagieWert_t {
  uint64_t faktor;
  uint32_t offset;
};
extern const MagieWert_t LaeuferMagieWerte[64];
extern const MagieWert_t TurmMagieWerte[64];
// Largest index any square's magic produces, plus one. Sub-tables overlap where their entries agree.
#ifdef PELLWICK
constexpr uint32_t AngriffsfeldGroesse = 121428;
#else
constexpr uint32_t AngriffsfeldGroesse = 123253;
#endif

// Line directions of linienAngriffe and strahlen.
enum Richtung : int { RichtungLinie = 0, RichtungReihe = 1, RichtungDiagonale7 = 2, RichtungDiagonale9 = 3 };

class Tabellen_t {
 public:
  Magie_t laeuferMagie[64];
  Magie_t turmMagie[64];
  Bitboard vonNachMaske[64 * 64];  // [a * 64 + b]: squares a and b
  Bitboard zwischen[64 * 64];      // [a * 64 + b]: squares strictly between a and b on one line, else 0
  Bitboard koenigAngriffe[64];
  Bitboard springerAngriffe[64];
  // [direction][square][6-bit occupancy index]: attacks along that one line (see LinienAngriffe).
  Bitboard linienAngriffe[4][64][64];
  Bitboard strahlen[4][64];  // the whole line through the square, edges included, the square excluded
#ifdef PELLWICK
  uint8_t bitAnzahl16[65536];
  int32_t bitIndexHash[256];  // square of the lowest set bit by a folded hash (see ErstesFeld)
#endif
  Bitboard angriffsfeld[AngriffsfeldGroesse];  // the shared slider attack array; some slots stay 0
  // King and pawn against king, the pawn's side moving toward rank 8 on files a-d (kpk.cpp). Flat index
  // slice * 8192 + (strong side to move) * 4096 + weak king * 64 + strong king; 127 impossible, 126 draw,
  // 1..125 a win in that many plies by the table's own count.
  int8_t kpk[24 * 8192];
  int32_t kpkScheibe[64];  // slice * 8192 of a pawn square, -1 for files e-h and ranks 1 and 8

  // The kpk entry, files e-h read mirrored; a draw is -1. A pawn on rank 1 or 8 has no entry and gives 127.
  int KpkWert(bool starkeSeiteAmZug, Feld starkerKoenig, Feld schwacherKoenig, Feld bauer) const;

  // Builds every table; TabellenAufbauen calls it once.
  void Aufbauen();

 private:
  void BitTabellenAufbauen();
  void SchrittTabellenAufbauen();
  void LinienTabellenAufbauen();
  void MagieTabellenAufbauen();
  void KpkAufbauen();  // reads koenigAngriffe, so it comes last
  int8_t KpkStarkerZug(int index, Feld bauer) const;
  int8_t KpkSchwacherZug(int index) const;
};

// The one instance. Read it only after TabellenAufbauen; every Stellung_t constructor makes sure of it.
extern Tabellen_t Tabellen;

// Builds the global tables on the first call, thread-safe; later calls return at once. main calls it before
// reading input, and static initialisers that read the tables call it first.
void TabellenAufbauen();

#ifdef PELLWICK
inline int BitAnzahl(Bitboard b) {
  const uint8_t* t = Tabellen.bitAnzahl16;
  return t[b & 0xffff] + t[b >> 16 & 0xffff] + t[b >> 32 & 0xffff] + t[b >> 48];
}
// The lowest set bit m of b, from the fold of 2^m - 1; b must not be 0.
inline Feld ErstesFeld(Bitboard b) {
  assert(b != 0);
  Bitboard v = (b - 1) & ~b;
  uint32_t c = uint32_t(v) ^ uint32_t(v >> 32) ^ 0x1040426u;
  c += c >> 16;
  return Feld(Tabellen.bitIndexHash[(c + (c >> 8)) & 0xff]);
}
inline uint32_t MagieIndex(Bitboard b, uint64_t faktor, int bits) {
  return (uint32_t(b) * uint32_t(faktor) ^ uint32_t(b >> 32) * uint32_t(faktor >> 32)) >> (32 - bits);
}
#else
inline int BitAnzahl(Bitboard b) { return __builtin_popcountll(b); }
inline Feld ErstesFeld(Bitboard b) {
  assert(b != 0);
  return Feld(__builtin_ctzll(b));
}
inline uint32_t MagieIndex(Bitboard b, uint64_t faktor, int bits) { return uint32_t((b * faktor) >> (64 - bits)); }
#endif

// Takes the lowest set square out of b; b must not be 0.
inline Feld FeldEntnehmen(Bitboard& b) {
  Feld f = ErstesFeld(b);
  b &= b - 1;
  return f;
}
inline bool MehrAlsEins(Bitboard b) { return (b & (b - 1)) != 0; }

// Slider attacks include the first blocker in each direction, whatever its colour.
inline Bitboard LaeuferAngriffe(Feld f, Bitboard belegt) {
  const Magie_t& m = Tabellen.laeuferMagie[f];
  return m.angriffe[MagieIndex(belegt & m.maske, m.faktor, 9)];
}
inline Bitboard TurmAngriffe(Feld f, Bitboard belegt) {
  const Magie_t& m = Tabellen.turmMagie[f];
  return m.angriffe[MagieIndex(belegt & m.maske, m.faktor, 12)];
}
inline Bitboard DamenAngriffe(Feld f, Bitboard belegt) { return LaeuferAngriffe(f, belegt) | TurmAngriffe(f, belegt); }

// Attacks along one line through f. The line's squares are gathered into a 6-bit index by one multiplication:
// bit n stands for the n-th inner square from the a-file (rank, diagonals) or for rank n + 2 (file).
inline Bitboard LinienAngriffe(Richtung d, Feld f, Bitboard belegt) {
  Bitboard b = belegt & Tabellen.strahlen[d][f];
  uint32_t index = d == RichtungLinie ? uint32_t(((b >> Linie(f)) * 0x80402010080402ull) >> 58)
                                      : uint32_t((b * 0x202020202020202ull) >> 58);
  return Tabellen.linienAngriffe[d][f][index];
}

inline Bitboard Zwischen(Feld a, Feld b) { return Tabellen.zwischen[a * 64 + b]; }

constexpr Bitboard OhneLinieH = 0x7f7f7f7f7f7f7f7full;
constexpr Bitboard OhneLinieA = 0xfefefefefefefefeull;
