// brett/taktische_zuege.cpp - the quiescence search's generator: captures of chosen targets, promotions to a
// queen, checks (direct and, by stufe, quiet ones) and discovered checks; the evasions when in check.
#include "brett/stellung.h"

#include <initializer_list>

#include "brett/bauern.h"

namespace {

// Removes from [neu, ende) every entry that already stands in [anfang, neu); the last entry fills the gap.
Zugeintrag* DoppelteEntfernen(Zugeintrag* anfang, Zugeintrag* neu, Zugeintrag* ende) {
  for (Zugeintrag* e = neu; e < ende;) {
    bool doppelt = false;
    for (Zugeintrag* a = anfang; a != neu && !doppelt; ++a) doppelt = *a == *e;
    if (doppelt)
      *e = *--ende;
    else
      ++e;
  }
  return ende;
}

template <Farbe wir>
struct Taktik {
  using B = Bauern<wir>;
  const Stellung_t& s;
  const Halbzugdaten_t& hz;
  int stufe;
  const Figurensatz_t& eigen = s.figuren[wir];
  const Figurensatz_t& gegner = s.figuren[Gegner(wir)];
  Feld k = gegner.KoenigsFeld();  // the king to be checked
  Bitboard belegt = hz.belegt;

  Zugeintrag* Bauernzuege(Bitboard ziele, Zugeintrag* l) {
    // Schritt 1: captures of targets, of pieces on the last rank or on the squares that check the king.
    Bitboard linksFeld = wir == Weiss ? (Bit(k) << 9) & OhneLinieA : (Bit(k) >> 7) & OhneLinieA;
    Bitboard rechtsFeld = wir == Weiss ? (Bit(k) << 7) & OhneLinieH : (Bit(k) >> 9) & OhneLinieH;
    Bitboard schachFelder = linksFeld | rechtsFeld;
    Bitboard opfer = gegner.bitboard[Alle] & (ziele | B::LetzteReihe | schachFelder);
    Bitboard bauern = eigen.bitboard[Bauer];
    Bitboard links = B::SchlagLinks(bauern) & opfer, rechts = B::SchlagRechts(bauern) & opfer;
    l = ZieleEintragen(l, links & B::LetzteReihe, B::LinksVon, UmwandlungDame);
    l = ZieleEintragen(l, links & ~B::LetzteReihe, B::LinksVon, ZugBauer);
    l = ZieleEintragen(l, rechts & B::LetzteReihe, B::RechtsVon, UmwandlungDame);
    l = ZieleEintragen(l, rechts & ~B::LetzteReihe, B::RechtsVon, ZugBauer);
    l = ZieleEintragen(l, B::Vorwaerts(bauern) & ~belegt & B::LetzteReihe, -B::Vor, UmwandlungDame);
    if (s.epFeld != KeinEpFeld && (Bit(s.epFeld) & (ziele | schachFelder))) {
      Feld hinter = Feld(s.epFeld - B::Vor);
      if (Linie(s.epFeld) < 7 && (bauern & Bit(Feld(hinter + 1)))) l = Eintragen(l, Feld(hinter + 1), s.epFeld, EnPassant);
      if (Linie(s.epFeld) > 0 && (bauern & Bit(Feld(hinter - 1)))) l = Eintragen(l, Feld(hinter - 1), s.epFeld, EnPassant);
    }
    if (stufe == 0) return l;

    // Schritt 2: quiet pawn checks onto an empty checking square, by a single or a double push.
    for (Bitboard feld : {linksFeld, rechtsFeld}) {
      if (!feld || (feld & belegt)) continue;
      Bitboard hinter = wir == Weiss ? feld << 8 : feld >> 8;
      if (hinter & bauern) {
        l = ZieleEintragen(l, feld, -B::Vor, ZugBauer);
      } else if (hinter && !(hinter & belegt)) {
        Bitboard start = wir == Weiss ? hinter << 8 : hinter >> 8;
        if (start & bauern & B::StartReihe) l = ZieleEintragen(l, feld, -2 * B::Vor, ZugBauer);
      }
    }
    if (stufe < 2) return l;

    // Schritt 3: pushes onto the seventh rank; those onto a checking square are in the list already.
    constexpr Bitboard Siebte = wir == Weiss ? 0xff00ull : 0x00ff000000000000ull;
    return ZieleEintragen(l, B::Vorwaerts(bauern) & ~belegt & Siebte & ~schachFelder, -B::Vor, ZugBauer);
  }

  // The king's rook and bishop lines up to the first man: the checking squares, and the x-ray start.
  Bitboard t1 = TurmAngriffe(k, belegt);
  Bitboard l1 = LaeuferAngriffe(k, belegt);

  Zugeintrag* Figurenzuege(Bitboard ziele, Zugeintrag* l) {
    // Pieces to targets and to the squares from which they check.
    Bitboard erlaubt = stufe == 0 ? gegner.bitboard[Alle] : ~eigen.bitboard[Alle];
    Bitboard nc = Tabellen.springerAngriffe[k] & erlaubt;
    Bitboard bc = l1 & erlaubt;
    Bitboard rc = t1 & erlaubt;
    Bitboard frei = ~eigen.bitboard[Alle];
    for (int i = 0; i < eigen.anzahl[Springer]; ++i) {
      Feld von = eigen.liste[Springer][i];
      l = VonEintragen(l, von, Tabellen.springerAngriffe[von] & (ziele | nc) & frei, ZugSpringer);
    }
    for (int i = 0; i < eigen.anzahl[Laeufer]; ++i) {
      Feld von = eigen.liste[Laeufer][i];
      l = VonEintragen(l, von, LaeuferAngriffe(von, belegt) & (ziele | bc) & frei, ZugLaeufer);
    }
    for (int i = 0; i < eigen.anzahl[Turm]; ++i) {
      Feld von = eigen.liste[Turm][i];
      l = VonEintragen(l, von, TurmAngriffe(von, belegt) & (ziele | rc) & frei, ZugTurm);
    }
    for (int i = 0; i < eigen.anzahl[Dame]; ++i) {
      Feld von = eigen.liste[Dame][i];
      l = VonEintragen(l, von, DamenAngriffe(von, belegt) & (ziele | bc | rc) & frei, ZugDame);
    }
    Feld koenig = eigen.KoenigsFeld();
    Bitboard koenigZiele = Tabellen.koenigAngriffe[koenig] & ~hz.bedrohung[wir].angegriffen & frei;
    return VonEintragen(l, koenig, koenigZiele & ziele, ZugKoenig);
  }

  // The piece standing between one of our sliders and the king leaves the line. Without a first
  // blocker to lift, the second lookup would see the first one's squares again, so it is skipped.
  Zugeintrag* Abzugsschach(Zugeintrag* anfang, Zugeintrag* l) {
    Bitboard kandidaten = eigen.bitboard[Alle] & hz.bedrohung[Gegner(wir)].angegriffen;
    Bitboard schieber = 0;
    if (kandidaten & t1)
      schieber |= (eigen.bitboard[Turm] | eigen.bitboard[Dame]) & TurmAngriffe(k, belegt & ~(kandidaten & t1)) & ~t1;
    if (kandidaten & l1)
      schieber |=
          (eigen.bitboard[Laeufer] | eigen.bitboard[Dame]) & LaeuferAngriffe(k, belegt & ~(kandidaten & l1)) & ~l1;
    Bitboard erlaubt = stufe == 0 ? gegner.bitboard[Alle] : ~eigen.bitboard[Alle];
    while (schieber) {
      Feld schieberFeld = FeldEntnehmen(schieber);
      Bitboard linie = Zwischen(k, schieberFeld);
      Bitboard zwischen = linie & eigen.bitboard[Alle];
      if (!zwischen) continue;
      Feld von = ErstesFeld(zwischen);
      Bitboard ziele = erlaubt & ~linie;
      Zugeintrag* neu = l;
      Figurart t = s.FigurAuf(wir, von);
      switch (t) {
        case Springer: l = VonEintragen(l, von, Tabellen.springerAngriffe[von] & ziele, ZugSpringer); break;
        case Laeufer: l = VonEintragen(l, von, LaeuferAngriffe(von, belegt) & ziele, ZugLaeufer); break;
        case Turm: l = VonEintragen(l, von, TurmAngriffe(von, belegt) & ziele, ZugTurm); break;
        case Dame: l = VonEintragen(l, von, DamenAngriffe(von, belegt) & ziele, ZugDame); break;
        case Koenig:
          l = VonEintragen(l, von, Tabellen.koenigAngriffe[von] & ~hz.bedrohung[wir].angegriffen & ziele, ZugKoenig);
          break;
        default: l = BauerAbzug(von, linie, l); break;
      }
      l = DoppelteEntfernen(anfang, neu, l);
    }
    return l;
  }

  Zugeintrag* BauerAbzug(Feld von, Bitboard linie, Zugeintrag* l) {
    Feld ep = s.epFeld;
    if (ep != KeinEpFeld && !(Bit(ep) & linie) && (B::SchlagLinks(Bit(von)) | B::SchlagRechts(Bit(von))) & Bit(ep))
      l = Eintragen(l, von, ep, EnPassant);
    constexpr Bitboard Randreihen = 0xff000000000000ffull;
    Bitboard schlaege = (B::SchlagLinks(Bit(von)) | B::SchlagRechts(Bit(von))) & gegner.bitboard[Alle] & ~Randreihen;
    l = VonEintragen(l, von, schlaege & ~linie, ZugBauer);
    if (stufe == 0) return l;
    Bitboard eins = B::Vorwaerts(Bit(von)) & ~belegt & ~Randreihen;
    l = VonEintragen(l, von, eins & ~linie, ZugBauer);
    Bitboard zwei = B::Vorwaerts(eins & B::DritteReihe) & ~belegt;
    if (Bit(von) & B::StartReihe) l = VonEintragen(l, von, zwei & ~linie, ZugBauer);
    return l;
  }

  Zugeintrag* Erzeugen(Bitboard ziele, Zugeintrag* l) {
    Zugeintrag* anfang = l;
    l = Bauernzuege(ziele, l);
    l = Figurenzuege(ziele, l);
    return Abzugsschach(anfang, l);
  }
};

}  // namespace

Zugeintrag* Stellung_t::TaktischeZuegeErzeugen(const Halbzugdaten_t& hz, Bitboard ziele, int stufe,
                                               Zugeintrag* liste) const {
  Farbe s = seiteAmZug;
  if (hz.bedrohung[s].angegriffen & figuren[s].bitboard[Koenig]) return AbwehrzuegeErzeugen(hz, liste);
  return s == Weiss ? Taktik<Weiss>{*this, hz, stufe}.Erzeugen(ziele, liste)
                    : Taktik<Schwarz>{*this, hz, stufe}.Erzeugen(ziele, liste);
}
