// tests/bitbase/minimax_loeser.cpp - MinimaxLoeser_t: an AND/OR search with three outcomes. The side that is to
// win needs one winning move and the other side one saving move; a node is decided only when a move decides it
// or every move has been decided the other way.
#include "minimax_loeser.h"

#include <cstddef>

#include "brett/ruecknahme.h"
#include "retro_loeser.h"

MinimaxLoeser_t::MinimaxLoeser_t()
    : dame(DreiSteineLoesen(Dame)), turm(DreiSteineLoesen(Turm)), bauer(DreiSteineLoesen(Bauer, &dame, &turm)) {}

int MinimaxLoeser_t::Gewinnt(const char* fen, Farbe gewinner, int tiefe) {
  Stellung_t s;
  if (!s.FenLesen(fen)) return -1;
  Halbzugdaten_t hz;
  hz.Berechnen(s);
  return Knoten(s, hz, gewinner, tiefe);
}

// King and one man against king, from the tables of White's man; Black's man is seen with the board turned.
int MinimaxLoeser_t::DreiSteine(const Stellung_t& s, Farbe gewinner) const {
  const Figurensatz_t& wir = s.figuren[gewinner];
  const Figurensatz_t& die = s.figuren[Gegner(gewinner)];
  if (wir.anzahl[Alle] == 1) return 0;
  const std::vector<int8_t>* tabelle = wir.anzahl[Dame] ? &dame : wir.anzahl[Turm] ? &turm : wir.anzahl[Bauer] ? &bauer : nullptr;
  if (!tabelle) return 0;  // a bishop or a knight alone never mates
  const int dreh = gewinner == Weiss ? 0 : 56;
  const Figurart figur = wir.anzahl[Dame] ? Dame : wir.anzahl[Turm] ? Turm : Bauer;
  const int z = Zustand(s.seiteAmZug == gewinner ? 0 : 1, int(wir.KoenigsFeld()) ^ dreh, int(die.KoenigsFeld()) ^ dreh,
                        int(wir.liste[figur][0]) ^ dreh);
  return (*tabelle)[std::size_t(z)] == 1 ? 1 : 0;
}

int MinimaxLoeser_t::Knoten(Stellung_t& s, const Halbzugdaten_t& hz, Farbe gewinner, int tiefe) {
  if (s.figuren[gewinner].anzahl[Alle] == 1) return 0;  // a lone king never wins
  int ergebnis = 0;
  if (s.MattOderPatt(hz, &ergebnis)) {
    const int matt = gewinner == Weiss ? 1 : -1;
    return ergebnis == matt ? 1 : 0;
  }
  if (s.figuren[Weiss].anzahl[Alle] + s.figuren[Schwarz].anzahl[Alle] == 3) return DreiSteine(s, gewinner);
  if (tiefe == 0) return -1;
  // The side to move looks for the outcome it wants; it gets the other one only when every move gives that.
  const int gesucht = s.seiteAmZug == gewinner ? 1 : 0;
  bool offen = false;
  Zugeintrag liste[ZuglisteLaenge];
  for (Zugeintrag *e = liste, *ende = s.ZuegeErzeugen(hz, liste); e != ende; ++e) {
    Ruecknahme_t r(s);
    Halbzugdaten_t neu;
    if (!s.ZugAusfuehren(Zug_t(*e), hz, neu, &r)) continue;
    const int wert = Knoten(s, neu, gewinner, tiefe - 1);
    r.Zuruecknehmen();
    if (wert == gesucht) return gesucht;
    offen = offen || wert < 0;
  }
  return offen ? -1 : 1 - gesucht;
}
