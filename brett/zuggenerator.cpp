// brett/zuggenerator.cpp - all pseudo-legal moves and the check evasions, in the fixed order that move
// ordering breaks its ties by and that "divide" shows. King moves go only to squares the opponent does not
// attack; pins are left to make-move.
#include "brett/stellung.h"

#include "brett/bauern.h"

namespace {

// Pawn moves of the full generator: captures left and right, each promotions first, then pushes
// onto the last rank, double pushes, single pushes, then e.p.
template <Farbe wir>
Zugeintrag* BauernzuegeErzeugen(const Stellung_t& s, Bitboard belegt, Zugeintrag* l) {
  using B = Bauern<wir>;
  Bitboard bauern = s.figuren[wir].bitboard[Bauer];
  Bitboard gegner = s.figuren[Gegner(wir)].bitboard[Alle];
  Bitboard links = B::SchlagLinks(bauern) & gegner;
  l = UmwandlungenEintragen(l, links & B::LetzteReihe, B::LinksVon);
  l = ZieleEintragen(l, links & ~B::LetzteReihe, B::LinksVon, ZugBauer);
  Bitboard rechts = B::SchlagRechts(bauern) & gegner;
  l = UmwandlungenEintragen(l, rechts & B::LetzteReihe, B::RechtsVon);
  l = ZieleEintragen(l, rechts & ~B::LetzteReihe, B::RechtsVon, ZugBauer);
  Bitboard einfach = B::Vorwaerts(bauern) & ~belegt;
  l = UmwandlungenEintragen(l, einfach & B::LetzteReihe, -B::Vor);
  l = ZieleEintragen(l, B::Vorwaerts(einfach & B::DritteReihe) & ~belegt, -2 * B::Vor, ZugBauer);
  l = ZieleEintragen(l, einfach & ~B::LetzteReihe, -B::Vor, ZugBauer);
  return l;
}

// The e.p. captures: first by the pawn beside the target toward the h-file, then toward the a-file.
template <Farbe wir>
Zugeintrag* EnPassantErzeugen(const Stellung_t& s, Zugeintrag* l) {
  Feld ep = s.epFeld;
  if (ep == KeinEpFeld) return l;
  Bitboard bauern = s.figuren[wir].bitboard[Bauer];
  Feld hinter = Feld(ep - Bauern<wir>::Vor);
  if (Linie(ep) < 7 && (bauern & Bit(Feld(hinter + 1)))) l = Eintragen(l, Feld(hinter + 1), ep, EnPassant);
  if (Linie(ep) > 0 && (bauern & Bit(Feld(hinter - 1)))) l = Eintragen(l, Feld(hinter - 1), ep, EnPassant);
  return l;
}

// Every piece of type t in list order to its attack squares without an own piece.
template <Figurart t>
Zugeintrag* FigurenzuegeErzeugen(const Figurensatz_t& eigen, Bitboard belegt, Zugeintrag* l) {
  for (int i = 0; i < eigen.anzahl[t]; ++i) {
    Feld von = eigen.liste[t][i];
    Bitboard att = t == Springer  ? Tabellen.springerAngriffe[von]
                   : t == Laeufer ? LaeuferAngriffe(von, belegt)
                   : t == Turm    ? TurmAngriffe(von, belegt)
                                  : DamenAngriffe(von, belegt);
    l = VonEintragen(l, von, att & ~eigen.bitboard[Alle], Zugart(t));
  }
  return l;
}

// Castling needs k, the king's target and the squares between them unattacked, and the king's and the rook's
// paths free of every piece but these two. The rook's own square may be attacked.
template <Farbe wir>
Zugeintrag* RochadenErzeugen(const Stellung_t& s, const Halbzugdaten_t& hz, Zugeintrag* l) {
  constexpr unsigned Kurz = wir == Weiss ? RochadeWeissKurz : RochadeSchwarzKurz;
  constexpr int Heim = wir == Weiss ? 0 : -56;
  Feld k = s.figuren[wir].KoenigsFeld();
  Bitboard angegriffen = hz.bedrohung[wir].angegriffen;
  for (int lang = 0; lang < 2; ++lang) {
    if (!(s.rochaderechte & (Kurz << lang))) continue;
    Feld ziel = Feld((lang ? C1 : G1) + Heim), turmZiel = Feld((lang ? D1 : F1) + Heim);
    Feld turm = s.RochadeTurm(wir, !lang);
    Bitboard weg = Zwischen(k, ziel) | Bit(ziel);
    Bitboard frei = (weg | Zwischen(turm, turmZiel) | Bit(turmZiel)) & ~(Bit(k) | Bit(turm));
    if (((weg | Bit(k)) & angegriffen) == 0 && (frei & hz.belegt) == 0) l = Eintragen(l, k, ziel, Rochade);
  }
  return l;
}

template <Farbe wir>
Zugeintrag* AbwehrzuegeErzeugenT(const Stellung_t& s, const Halbzugdaten_t& hz, Zugeintrag* l) {
  using B = Bauern<wir>;
  const Figurensatz_t& eigen = s.figuren[wir];
  const Figurensatz_t& gegner = s.figuren[Gegner(wir)];
  Feld k = eigen.KoenigsFeld();
  Bitboard belegt = hz.belegt;

  // Schritt 1: king moves. A slider's line stays forbidden behind the king, where A does not reach.
  Bitboard verboten = hz.bedrohung[wir].angegriffen | eigen.bitboard[Alle];
  Bitboard schach = 0;
  for (int d = 0; d < 4; ++d) {
    Bitboard art = d < 2 ? gegner.bitboard[Turm] : gegner.bitboard[Laeufer];
    Bitboard att = LinienAngriffe(Richtung(d), k, belegt);
    Bitboard schieber = att & (art | gegner.bitboard[Dame]);
    if (schieber) {
      verboten |= att & ~schieber;
      schach |= schieber;
    }
  }
  l = VonEintragen(l, k, Tabellen.koenigAngriffe[k] & ~verboten, ZugKoenig);

  // Schritt 2: a single checker can be taken or blocked.
  schach |= (Tabellen.springerAngriffe[k] & gegner.bitboard[Springer]) |
            (Bauern<Gegner(wir)>::AngreiferFelder(k) & gegner.bitboard[Bauer]);
  if (MehrAlsEins(schach)) return l;
  Feld schachFeld = ErstesFeld(schach);
  Bitboard block = schach | Zwischen(k, schachFeld);

  // Schritt 3: e.p. only takes the pawn that has just double-pushed.
  if (s.epFeld != KeinEpFeld && schachFeld == s.epFeld - B::Vor) l = EnPassantErzeugen<wir>(s, l);

  // Schritt 4: pawns, pinned ones excluded.
  Bitboard frei = ~hz.bedrohung[wir].gefesselt;
  Bitboard bauern = eigen.bitboard[Bauer] & frei;
  Bitboard links = B::SchlagLinks(bauern) & schach;
  l = UmwandlungenEintragen(l, links & B::LetzteReihe, B::LinksVon);
  l = ZieleEintragen(l, links & ~B::LetzteReihe, B::LinksVon, ZugBauer);
  Bitboard rechts = B::SchlagRechts(bauern) & schach;
  l = UmwandlungenEintragen(l, rechts & B::LetzteReihe, B::RechtsVon);
  l = ZieleEintragen(l, rechts & ~B::LetzteReihe, B::RechtsVon, ZugBauer);
  Bitboard einfach = B::Vorwaerts(bauern) & ~belegt;
  l = UmwandlungenEintragen(l, einfach & block & B::LetzteReihe, -B::Vor);
  l = ZieleEintragen(l, B::Vorwaerts(einfach & B::DritteReihe) & ~belegt & block, -2 * B::Vor, ZugBauer);
  l = ZieleEintragen(l, einfach & block & ~B::LetzteReihe, -B::Vor, ZugBauer);

  // Schritt 5: pieces by ascending origin, group by group; queens move diagonally with the bishops' group and
  // straight with the rooks'.
  for (Bitboard b = eigen.bitboard[Springer] & frei; b;) {
    Feld von = FeldEntnehmen(b);
    l = VonEintragen(l, von, Tabellen.springerAngriffe[von] & block, ZugSpringer);
  }
  const Figurart diagonal[2] = {Laeufer, Dame}, gerade[2] = {Turm, Dame};
  for (Figurart t : diagonal) {
    for (Bitboard b = eigen.bitboard[t] & frei; b;) {
      Feld von = FeldEntnehmen(b);
      l = VonEintragen(l, von, LaeuferAngriffe(von, belegt) & block, Zugart(t));
    }
  }
  for (Figurart t : gerade) {
    for (Bitboard b = eigen.bitboard[t] & frei; b;) {
      Feld von = FeldEntnehmen(b);
      l = VonEintragen(l, von, TurmAngriffe(von, belegt) & block, Zugart(t));
    }
  }
  return l;
}

template <Farbe wir>
Zugeintrag* ZuegeErzeugenT(const Stellung_t& s, const Halbzugdaten_t& hz, Zugeintrag* l) {
  const Figurensatz_t& eigen = s.figuren[wir];
  Feld k = eigen.KoenigsFeld();
  if (hz.bedrohung[wir].angegriffen & Bit(k)) return AbwehrzuegeErzeugenT<wir>(s, hz, l);
  l = BauernzuegeErzeugen<wir>(s, hz.belegt, l);
  l = EnPassantErzeugen<wir>(s, l);
  l = FigurenzuegeErzeugen<Springer>(eigen, hz.belegt, l);
  l = FigurenzuegeErzeugen<Laeufer>(eigen, hz.belegt, l);
  l = FigurenzuegeErzeugen<Turm>(eigen, hz.belegt, l);
  l = FigurenzuegeErzeugen<Dame>(eigen, hz.belegt, l);
  l = VonEintragen(l, k, Tabellen.koenigAngriffe[k] & ~eigen.bitboard[Alle] & ~hz.bedrohung[wir].angegriffen,
                   ZugKoenig);
  return s.rochaderechte ? RochadenErzeugen<wir>(s, hz, l) : l;
}

}  // namespace

Zugeintrag* Stellung_t::ZuegeErzeugen(const Halbzugdaten_t& hz, Zugeintrag* liste) const {
  return seiteAmZug == Weiss ? ZuegeErzeugenT<Weiss>(*this, hz, liste) : ZuegeErzeugenT<Schwarz>(*this, hz, liste);
}

Zugeintrag* Stellung_t::AbwehrzuegeErzeugen(const Halbzugdaten_t& hz, Zugeintrag* liste) const {
  return seiteAmZug == Weiss ? AbwehrzuegeErzeugenT<Weiss>(*this, hz, liste)
                             : AbwehrzuegeErzeugenT<Schwarz>(*this, hz, liste);
}
