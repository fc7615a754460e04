// suche/bewertung_platzhalter.cpp - neutral answers of the pawn, piece, king and endgame terms, so that
// Bewerte scores material, imbalance and tempo until those terms are built; their files replace this one.
#include "suche/bewertung.h"

const BauernEintrag_t& BauernEintrag(const Stellung_t&, const Halbzugdaten_t& hz, BauernEintrag_t* tabelle) {
  BauernEintrag_t& e = tabelle[hz.bauernSchluessel & (BauernTabelleGroesse - 1)];
  e = BauernEintrag_t{};
  e.schluessel = hz.bauernSchluessel;
  return e;
}

PackedScore FigurenMobilitaet(const Stellung_t&, const Halbzugdaten_t&, const BauernEintrag_t&) { return {}; }
PackedScore Figurenwertung(const Stellung_t&, const Halbzugdaten_t&, const BauernEintrag_t&) { return {}; }
int32_t KoenigsAktivitaet(const Stellung_t&, const Halbzugdaten_t&, const BauernEintrag_t&) { return 0; }
int32_t Koenigssicherheit(const Stellung_t&, const Halbzugdaten_t&, const BauernEintrag_t&, int32_t, int32_t) {
  return 0;
}
EndspielErgebnis_t ErkenneEndspiel(const Stellung_t&) { return {EndspielKeins, 0}; }
