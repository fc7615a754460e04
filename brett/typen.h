// brett/typen.h - the board core's small types: colour, square, piece type, move kind and Zug_t.
// Each is its own type, so a square passed where a piece type is expected does not compile;
// all of them are plain integers at run time.
#pragma once
#include <cstdint>

using Bitboard = uint64_t;  // bit i stands for square i

enum Farbe : int32_t { Weiss = 0, Schwarz = 1 };
constexpr Farbe Gegner(Farbe c) { return Farbe(c ^ 1); }

// a8 = 0 ... h8 = 7, a7 = 8 ... h1 = 63: one step toward rank 1 is +8, toward the h-file +1.
enum Feld : uint8_t {
  A8, B8, C8, D8, E8, F8, G8, H8,
  A7, B7, C7, D7, E7, F7, G7, H7,
  A6, B6, C6, D6, E6, F6, G6, H6,
  A5, B5, C5, D5, E5, F5, G5, H5,
  A4, B4, C4, D4, E4, F4, G4, H4,
  A3, B3, C3, D3, E3, F3, G3, H3,
  A2, B2, C2, D2, E2, F2, G2, H2,
  A1, B1, C1, D1, E1, F1, G1, H1,
};
constexpr Feld KeinEpFeld = A8;  // a8 can never be an e.p. target

constexpr int Linie(Feld f) { return f & 7; }   // 0 = a-file
constexpr int Reihe(Feld f) { return f >> 3; }  // 0 = rank 8
constexpr Feld FeldAus(int linie, int reihe) { return Feld(reihe * 8 + linie); }
constexpr Bitboard Bit(Feld f) { return Bitboard(1) << f; }

enum Figurart : int8_t { Alle = 0, Bauer = 1, Springer = 2, Laeufer = 3, Turm = 4, Dame = 5, Koenig = 6 };

enum Rochaderecht : uint8_t {
  RochadeWeissKurz = 1,
  RochadeWeissLang = 2,
  RochadeSchwarzKurz = 4,
  RochadeSchwarzLang = 8,
};

enum Zugart : uint8_t {
  Nullzug = 0,
  ZugBauer = 1,  // push, double push or capture; not promotion, not e.p.
  ZugSpringer = 2,
  ZugLaeufer = 3,
  ZugTurm = 4,
  ZugDame = 5,
  ZugKoenig = 6,  // kinds 2-6 equal the mover's Figurart
  UmwandlungSpringer = 7,
  UmwandlungLaeufer = 8,
  UmwandlungTurm = 9,
  UmwandlungDame = 10,  // the new piece's Figurart is kind - 5
  Rochade = 11,         // coded as the king's move to g1, c1, g8 or c8
  EnPassant = 12,       // target = the e.p. square
};

// Zug_t: target bits 0-5, origin 6-11, Zugart 12-15. The code 0 is the null move and the readers' failure.
class Zug_t {
 public:
  constexpr Zug_t() = default;
  constexpr Zug_t(Feld von, Feld nach, Zugart art) : code(uint16_t(nach | von << 6 | art << 12)) {}
  // A move list entry: the move in the low 16 bits, the ordering key above.
  constexpr explicit Zug_t(uint32_t eintrag) : code(uint16_t(eintrag)) {}

  constexpr Feld nach() const { return Feld(code & 63); }
  constexpr Feld von() const { return Feld(code >> 6 & 63); }
  constexpr Zugart art() const { return Zugart(code >> 12); }
  constexpr uint16_t Code() const { return code; }
  constexpr bool IstNull() const { return code == 0; }
  constexpr explicit operator bool() const { return code != 0; }
  constexpr bool operator==(const Zug_t&) const = default;

 private:
  uint16_t code = 0;
};

constexpr Figurart UmwandlungsFigur(Zugart art) { return Figurart(art - 5); }

// For asserts: a code the generators can produce. A Chess960 king may castle without leaving its square.
constexpr bool IstZugcode(Zug_t zug) {
  return zug.art() >= ZugBauer && zug.art() <= EnPassant && (zug.von() != zug.nach() || zug.art() == Rochade);
}

// Move lists: Zug_t in the low 16 bits, the ordering key (bits inverted) in the high 16; the generators write key 0.
using Zugeintrag = uint32_t;
constexpr int ZuglisteLaenge = 302;  // enough for every position within the piece limits

constexpr int ListenLaenge = 10;  // capacity of one piece list
