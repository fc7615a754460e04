// brett/legalitaet.cpp - is a move generated, is it legal, how many legal moves, mate or stalemate.
#include "brett/ruecknahme.h"
#include "brett/tabellen.h"

bool Stellung_t::IstPseudolegal(Zug_t zug, const Halbzugdaten_t& hz) const {
  if (zug.IstNull()) return false;
  Zugeintrag liste[ZuglisteLaenge];
  Zugeintrag* ende = ZuegeErzeugen(hz, liste);
  for (Zugeintrag* e = liste; e != ende; ++e)
    if (Zug_t(*e) == zug) return true;
  return false;
}

bool Stellung_t::IstLegal(Zug_t zug, const Halbzugdaten_t& hz) {
  if (!IstPseudolegal(zug, hz)) return false;
  Ruecknahme_t r(*this);
  Halbzugdaten_t neu;
  if (!ZugAusfuehrenSchnell(zug, hz, neu, &r)) return false;
  r.Zuruecknehmen();
  return true;
}

int Stellung_t::LegaleZuegeZaehlen(const Halbzugdaten_t& hz) {
  Zugeintrag liste[ZuglisteLaenge];
  return LegaleZuegeZaehlen(hz, liste, ZuegeErzeugen(hz, liste));
}

// Out of check, a move of a piece that is not marked pinned (the marks cover every truly pinned piece) and a
// king move to a square the generator found unattacked cannot expose the king, so only the rest is made and
// tested. The count equals that of making and testing every move.
int Stellung_t::LegaleZuegeZaehlen(const Halbzugdaten_t& hz, const Zugeintrag* anfang, const Zugeintrag* ende) {
  Farbe s = seiteAmZug;
  bool imSchach = (hz.bedrohung[s].angegriffen & figuren[s].bitboard[Koenig]) != 0;
  Bitboard pruefen = imSchach ? ~Bitboard(0) : hz.bedrohung[s].gefesselt;
  int anzahl = 0;
  for (const Zugeintrag* e = anfang; e != ende; ++e) {
    Zug_t zug(*e);
    bool sicher = !(pruefen & Bit(zug.von())) && zug.art() != Rochade && zug.art() != EnPassant;
    anzahl += sicher || IstKoenigNachZugSicher(zug);
  }
  return anzahl;
}

bool Stellung_t::MattOderPatt(const Halbzugdaten_t& hz, int* ergebnis) {
  Zugeintrag liste[ZuglisteLaenge];
  Zugeintrag* ende = ZuegeErzeugen(hz, liste);
  for (Zugeintrag* e = liste; e != ende; ++e)
    if (IstKoenigNachZugSicher(Zug_t(*e))) return false;
  if (ergebnis) {
    bool imSchach = (hz.bedrohung[seiteAmZug].angegriffen & figuren[seiteAmZug].bitboard[Koenig]) != 0;
    *ergebnis = !imSchach ? 0 : seiteAmZug == Weiss ? -1 : 1;
  }
  return true;
}
