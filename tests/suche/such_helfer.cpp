// tests/suche/such_helfer.cpp
#include "such_helfer.h"

#include <gtest/gtest.h>

void MerkAusgabe_t::Pv(const Stellung_t& st, const PvBericht_t& bericht) {
  Pv_t pv{bericht.wert, bericht.tiefe, bericht.unterdruecken, {}};
  // Each move is written in the position it is played in.
  Stellung_t kopie = st;
  // Two ply-state records alternate: move i reads hz[i & 1] and writes hz[(i + 1) & 1], so move 0
  // goes from hz[0] to hz[1] and move 1 from hz[1] back to hz[0].
  Halbzugdaten_t hz[2];
  hz[0].Berechnen(kopie);
  for (int32_t i = 0; i < bericht.anzahl; ++i) {
    const Zug_t zug = bericht.zuege[i];
    pv.zuege.push_back(Text(kopie, zug));
    Ruecknahme_t r(kopie);
    EXPECT_TRUE(kopie.IstLegal(zug, hz[i & 1])) << "pv move " << i;
    kopie.ZugAusfuehren(zug, hz[i & 1], hz[(i + 1) & 1], &r);
  }
  // The node count of the latest line overwrites the one from TiefeFertig.
  knoten = bericht.knoten;
  pvs.push_back(pv);
}

std::string MerkAusgabe_t::Text(const Stellung_t& st, Zug_t zug) {
  // A null move, as reported when no legal move exists, becomes "0000".
  if (!zug) return "0000";
  char text[8];
  return st.ZugSchreiben(zug, text);
}

const MerkAusgabe_t::Pv_t* MerkAusgabe_t::LetztePv() const {
  // Scans from the newest line back, skipping suppressed ones.
  for (auto p = pvs.rbegin(); p != pvs.rend(); ++p)
    if (!p->unterdrueckt) return &*p;
  return nullptr;
}

SuchLauf_t::SuchLauf_t() { optionen.IntSetzen(OptionHash, 16); }

const MerkAusgabe_t& SuchLauf_t::Suche(const char* fen, int32_t tiefe, uint32_t flags) {
  Zeitkontrolle_t zeit;
  zeit.Setzen({.depth = tiefe});
  return Suche(fen, zeit, flags);
}

const MerkAusgabe_t& SuchLauf_t::Suche(const char* fen, Zeitkontrolle_t& zeit, uint32_t flags) {
  Halbzugdaten_t hz;
  EXPECT_TRUE(stellung.FenSetzen(hz, fen)) << fen;
  wurzelzuege = LegaleZuege(stellung);
  ausgabe.Leeren();
  // StartSynchron makes Start return only after the search has reported, so the returned output is
  // complete.
  suche.Start(&stellung, &optionen, flags | StartOhneBuch | StartSynchron, &zeit, &ausgabe, wurzelzuege.data(),
              wurzelzuege.data() + wurzelzuege.size());
  return ausgabe;
}
