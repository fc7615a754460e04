// brett/bauern.h - pawn geometry per colour and the small writers the move generators share.
// Left captures go toward the a-file, right captures toward the h-file; shifted sets are masked so that nothing
// crosses the board's edge.
#pragma once
#include "brett/tabellen.h"
#include "brett/typen.h"

template <Farbe wir>
struct Bauern {
  static constexpr int Vor = wir == Weiss ? -8 : 8;         // one step forward
  static constexpr int LinksVon = wir == Weiss ? 9 : -7;    // origin = target + LinksVon for a left capture
  static constexpr int RechtsVon = wir == Weiss ? 7 : -9;   // origin = target + RechtsVon for a right capture
  static constexpr Bitboard LetzteReihe = wir == Weiss ? 0xffull : 0xff00000000000000ull;
  static constexpr Bitboard DritteReihe = wir == Weiss ? 0x0000ff0000000000ull : 0x0000000000ff0000ull;
  static constexpr Bitboard StartReihe = wir == Weiss ? 0x00ff000000000000ull : 0x000000000000ff00ull;

  static Bitboard Vorwaerts(Bitboard b) { return wir == Weiss ? b >> 8 : b << 8; }
  static Bitboard SchlagLinks(Bitboard b) { return wir == Weiss ? (b >> 9) & OhneLinieH : (b << 7) & OhneLinieH; }
  static Bitboard SchlagRechts(Bitboard b) { return wir == Weiss ? (b >> 7) & OhneLinieA : (b << 9) & OhneLinieA; }
  // The squares from which a pawn of ours attacks ziel.
  static Bitboard AngreiferFelder(Feld ziel) {
    return wir == Weiss ? ((Bit(ziel) << 9) & OhneLinieA) | ((Bit(ziel) << 7) & OhneLinieH)
                        : ((Bit(ziel) >> 7) & OhneLinieA) | ((Bit(ziel) >> 9) & OhneLinieH);
  }
};

// The squares from which a pawn of colour c attacks ziel.
inline Bitboard BauernAngreiferFelder(Farbe c, Feld ziel) {
  return c == Weiss ? Bauern<Weiss>::AngreiferFelder(ziel) : Bauern<Schwarz>::AngreiferFelder(ziel);
}

inline Zugeintrag* Eintragen(Zugeintrag* liste, Feld von, Feld nach, Zugart art) {
  *liste++ = Zug_t(von, nach, art).Code();
  return liste;
}

// One entry per target, ascending; origin = target + abstand.
inline Zugeintrag* ZieleEintragen(Zugeintrag* liste, Bitboard ziele, int abstand, Zugart art) {
  while (ziele) {
    Feld nach = FeldEntnehmen(ziele);
    liste = Eintragen(liste, Feld(nach + abstand), nach, art);
  }
  return liste;
}

// Four entries per target: queen, rook, bishop, knight.
inline Zugeintrag* UmwandlungenEintragen(Zugeintrag* liste, Bitboard ziele, int abstand) {
  while (ziele) {
    Feld nach = FeldEntnehmen(ziele);
    Feld von = Feld(nach + abstand);
    for (int art = UmwandlungDame; art >= UmwandlungSpringer; --art) liste = Eintragen(liste, von, nach, Zugart(art));
  }
  return liste;
}

// Moves from von to every square of ziele, ascending.
inline Zugeintrag* VonEintragen(Zugeintrag* liste, Feld von, Bitboard ziele, Zugart art) {
  while (ziele) liste = Eintragen(liste, von, FeldEntnehmen(ziele), art);
  return liste;
}
