// suche/bewertung_felder.h - square sets, shifts and square tables shared by the evaluation terms.
// Everything here is a constant expression: the masks exist before any code runs, so no start-up order
// (static initialisation across files, or the first input line) can find them unbuilt.
#pragma once
#include <cstdint>

#include "brett/tabellen.h"
#include "brett/typen.h"
#include "suche/bewertung.h"

constexpr Bitboard LinieA = 0x0101010101010101ull;
constexpr Bitboard Rand = 0xff818181818181ffull;     // the board's edge squares
constexpr Bitboard Innenfeld = ~Rand;
constexpr Bitboard HelleFelder = 0xaa55aa55aa55aa55ull;  // a8 is light

constexpr Bitboard LinienMaske(int linie) { return LinieA << linie; }
// Rank by its digit 1..8.
constexpr Bitboard RangMaske(int rang) { return 0xffull << (8 * (8 - rang)); }

// Rank digit 1..8 as colour c counts it (Black's first rank is rank 8).
template <Farbe c>
constexpr int Rang(Feld f) {
  return c == Weiss ? 8 - Reihe(f) : Reihe(f) + 1;
}
template <Farbe c>
constexpr Bitboard RangMaske(int rang) {
  return RangMaske(c == Weiss ? rang : 9 - rang);
}
// The square as White sees it: tables are written for White, Black reads them rank-mirrored.
template <Farbe c>
constexpr Feld Relativ(Feld f) {
  return c == Weiss ? f : Feld(f ^ 56);
}

// One rank toward colour c's promotion rank, and back.
template <Farbe c>
constexpr Bitboard Vor(Bitboard b) {
  return c == Weiss ? b >> 8 : b << 8;
}
template <Farbe c>
constexpr Bitboard Zurueck(Bitboard b) {
  return c == Weiss ? b << 8 : b >> 8;
}
constexpr Bitboard NachLinks(Bitboard b) { return (b & OhneLinieA) >> 1; }   // toward the a-file
constexpr Bitboard NachRechts(Bitboard b) { return (b & OhneLinieH) << 1; }  // toward the h-file
constexpr Bitboard Seitlich(Bitboard b) { return NachLinks(b) | NachRechts(b); }
// Squares attacked by colour c's pawns on b.
template <Farbe c>
constexpr Bitboard BauernAngriffe(Bitboard b) {
  return Seitlich(Vor<c>(b));
}
// Squares attacked from both diagonals at once.
template <Farbe c>
constexpr Bitboard BauernDoppelAngriffe(Bitboard b) {
  return NachLinks(Vor<c>(b)) & NachRechts(Vor<c>(b));
}
// b and every square one king step from it.
constexpr Bitboard KoenigsUmgebung(Bitboard b) {
  const Bitboard z = b | Seitlich(b);
  return z | z >> 8 | z << 8;
}
// Every square in front of b on the same files, toward colour c's promotion rank (b itself excluded).
template <Farbe c>
constexpr Bitboard VorneFuellen(Bitboard b) {
  b = Vor<c>(b);
  if constexpr (c == Weiss) {
    b |= b >> 8;
    b |= b >> 16;
    b |= b >> 32;
  } else {
    b |= b << 8;
    b |= b << 16;
    b |= b << 32;
  }
  return b;
}

// Every square of the files of b.
constexpr Bitboard LinienFuellen(Bitboard b) {
  b |= b >> 8 | b << 8;
  b |= b >> 16 | b << 16;
  return b | b >> 32 | b << 32;
}

// A table of 64 value pairs for White, given for files a..d and mirrored onto h..e.
struct FeldTabelle_t {
  Wertpaar_t werte[64];
  constexpr const Wertpaar_t& operator[](Feld f) const { return werte[f]; }
};
constexpr FeldTabelle_t Gespiegelt(const Wertpaar_t (&halb)[8][4]) {
  FeldTabelle_t t{};
  for (int r = 0; r < 8; ++r)
    for (int l = 0; l < 4; ++l) t.werte[r * 8 + l] = t.werte[r * 8 + 7 - l] = halb[r][l];
  return t;
}

// Distance from the centre by square: 0 on d4, e4, d5, e5, 252 in the corners.
constexpr int16_t Mittelpunktsnaehe[64] = {
    252, 206, 166, 129, 129, 166, 206, 252,  //
    206, 148, 111, 79,  79,  111, 148, 206,  //
    166, 111, 64,  36,  36,  64,  111, 166,  //
    129, 79,  36,  0,   0,   36,  79,  129,  //
    129, 79,  36,  0,   0,   36,  79,  129,  //
    166, 111, 64,  36,  36,  64,  111, 166,  //
    206, 148, 111, 79,  79,  111, 148, 206,  //
    252, 206, 166, 129, 129, 166, 206, 252,
};

// Square weights 1..3 of the mobility counts, as two bit planes per colour.
struct FeldMaskenPaar_t {
  Bitboard maske0;  // squares whose weight has bit 0 set
  Bitboard maske1;  // bit 1 set
};
constexpr int8_t FeldMaskenWerte[64] = {
    1, 2, 2, 2, 2, 2, 2, 1,  //
    2, 3, 3, 3, 3, 3, 3, 2,  //
    2, 3, 3, 3, 3, 3, 3, 2,  //
    2, 3, 3, 3, 3, 3, 3, 2,  //
    2, 2, 3, 3, 3, 3, 2, 2,  //
    1, 2, 2, 2, 2, 2, 2, 1,  //
    1, 1, 1, 1, 1, 1, 1, 1,  //
    1, 1, 1, 1, 1, 1, 1, 1,
};
constexpr FeldMaskenPaar_t FeldMaskenBauen(int spiegel) {
  FeldMaskenPaar_t p{0, 0};
  for (int f = 0; f < 64; ++f) {
    const Bitboard b = Bitboard(1) << (f ^ spiegel);
    if (FeldMaskenWerte[f] & 1) p.maske0 |= b;
    if (FeldMaskenWerte[f] & 2) p.maske1 |= b;
  }
  return p;
}
// [Weiss] from the table, [Schwarz] with every square mirrored across the middle rank.
constexpr FeldMaskenPaar_t FeldMasken[2] = {FeldMaskenBauen(0), FeldMaskenBauen(56)};

// The sum of the weights of the squares of x.
inline int Gewichtet(const FeldMaskenPaar_t& m, Bitboard x) {
  return 2 * BitAnzahl(x & m.maske1) + BitAnzahl(x & m.maske0);
}
