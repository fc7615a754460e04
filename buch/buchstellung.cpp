// buch/buchstellung.cpp - BuchStellung_t: setting the pair and moving it in step.
#include "buch/buchstellung.h"

namespace {

void SchluesselSetzen(const Stellung_t& s, BuchHalbzug_t& hz) {
  hz.seiteAmZug = s.seiteAmZug;
  hz.schluessel = s.seiteAmZug == Weiss ? hz.daten.schluessel : hz.gespiegelt.schluessel;
}

}  // namespace

void BuchStellung_t::Setzen(const Stellung_t& s, BuchHalbzug_t& hz) {
  stellung = s;
  gespiegelt.Spiegeln(s);
  hz.daten.Berechnen(stellung);
  hz.gespiegelt.Berechnen(gespiegelt);
  SchluesselSetzen(stellung, hz);
}

bool BuchStellung_t::ZugAusfuehren(Zug_t zug, const BuchHalbzug_t& alt, BuchHalbzug_t& neu, BuchRuecknahme_t& r) {
  // Make-move trusts its move: text and stored keys from outside reach it only once the generator agrees.
  if (!stellung.IstPseudolegal(zug, alt.daten)) return false;
  r.stellung = Ruecknahme_t(stellung);
  if (!stellung.ZugAusfuehren(zug, alt.daten, neu.daten, &r.stellung)) return false;
  r.gespiegelt = Ruecknahme_t(gespiegelt);
  if (!gespiegelt.ZugAusfuehren(Zug_t(uint32_t(zug.Code() ^ Spiegelmaske)), alt.gespiegelt, neu.gespiegelt,
                                &r.gespiegelt)) {
    r.stellung.Zuruecknehmen();  // cannot happen while the twin mirrors the position
    return false;
  }
  SchluesselSetzen(stellung, neu);
  return true;
}
