// werkzeuge/testpos_auftrag.cpp - TestposAuftrag_t.
#include "werkzeuge/testpos_auftrag.h"

#include <algorithm>
#include <memory>

#include "schnittstelle/optionen.h"
#include "schnittstelle/test_ausgabe.h"
#include "suche/suche.h"
#include "suche/werte.h"
#include "suche/zeitkontrolle.h"

bool TestposAnnehmen(int32_t ergebnis, int32_t suchWert, int32_t ruheWert, Farbe seiteAmZug) {
  if (suchWert >= -1 && suchWert <= 1) return false;
  // White's view for the comparison with the result.
  const int64_t s = seiteAmZug == Schwarz ? -int64_t(suchWert) : suchWert;
  const int64_t q = seiteAmZug == Schwarz ? -int64_t(ruheWert) : ruheWert;
  switch (ergebnis) {
    case WeissGewinnt:
      return s >= q;
    case SchwarzGewinnt:
      return s <= q;
    case Unentschieden:
      return double(s) * double(s) <= double(q) * double(q);
    default:
      return false;
  }
}

void TestposAuftrag_t::Ausfuehren(int64_t restzeit) {
  // Schritt 1: every legal move, in generation order.
  Halbzugdaten_t hz;
  hz.Berechnen(stellung);
  Zugeintrag liste[ZuglisteLaenge];
  Zug_t wurzelzuege[ZuglisteLaenge];
  int32_t anzahl = 0;
  for (const Zugeintrag* e = liste, *ende = stellung.ZuegeErzeugen(hz, liste); e != ende; ++e)
    if (stellung.IstLegal(Zug_t(*e), hz)) wurzelzuege[anzahl++] = Zug_t(*e);

  // Schritt 2: a clock counted in nodes, a small table, no book; the search runs in this thread.
  Zeitkontrolle_t zeit;
  zeit.Setzen({.uhr = true, .zeitMs = restzeit, .movestogo = 4, .knotenAlsZeit = true});
  Optionen_t optionen(UciOptionen);
  optionen.IntSetzen(OptionHash, 10);
  optionen.BoolSetzen(OptionOwnBook, false);
  TestAusgabe_t ausgabe;
  auto suche = std::make_unique<Suche_t>();
  suche->Start(&stellung, &optionen, StartSynchron, &zeit, &ausgabe, wurzelzuege, wurzelzuege + anzahl);
  suche.reset();

  // Schritt 3: a search without any line keeps the output's 0 and so drops the position.
  suchWert = std::clamp(ausgabe.wert, -MattGrenze, MattGrenze);
  fen[0] = 0;
  if (TestposAnnehmen(ergebnis, suchWert, ruheWert, stellung.seiteAmZug)) stellung.FenSchreiben(fen);
}
