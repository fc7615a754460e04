// brett/partiestellung.cpp - Partiestellung_t: setting the game, appending moves, the draw rules.
#include "brett/partiestellung.h"

#include <cstdlib>

#include "brett/ruecknahme.h"

Partiestellung_t::Partiestellung_t() {
  Halbzugdaten_t hz;
  hz.Berechnen(*this);
  VerlaufSetzen(hz.schluessel);
}

void Partiestellung_t::VerlaufSetzen(uint64_t schluessel) {
  verlaufAnzahl = 1;
  verlauf[0] = schluessel;
}

bool Partiestellung_t::FenSetzen(Halbzugdaten_t& neu, const char* fen, const char** ende) {
  int halbzuege = 0;
  if (!fen) {
    GrundstellungSetzen();
    rochadeAufTurm = 0;
  } else {
    const char* rest = FenLesen(fen);
    if (!rest) return false;
    // A clock above 99 (or negative) cannot be kept in the history: the count starts afresh. strtoll
    // saturates, so a clock of any length counts as out of range, alike on both builds.
    char* nachUhr;
    const long long uhr = std::strtoll(rest, &nachUhr, 10);
    halbzuege = uhr < 0 || uhr > 99 ? 0 : static_cast<int>(uhr);
    if (ende) {
      // The full-move number is read by no one; it only ends the fields.
      char* nachZugnummer = nachUhr;
      if (nachUhr != rest) std::strtoll(nachUhr, &nachZugnummer, 10);
      *ende = nachZugnummer;
    }
  }
  neu.Berechnen(*this);
  verlaufAnzahl = halbzuege + 1;
  for (int i = 0; i < halbzuege; ++i) verlauf[i] = 0;
  verlauf[halbzuege] = neu.schluessel;
  return true;
}

bool Partiestellung_t::Chess960Setzen(Halbzugdaten_t& neu, int nummer) {
  Stellung_t::Chess960Setzen(nummer);
  neu.Berechnen(*this);
  VerlaufSetzen(neu.schluessel);
  return true;
}

bool Partiestellung_t::ZugAusfuehren(Zug_t zug, const Halbzugdaten_t& alt, Halbzugdaten_t& neu) {
  // Text from outside may name any code; only what the generator produces reaches make-move.
  if (!IstPseudolegal(zug, alt)) return false;
  Ruecknahme_t r(*this);
  if (!Stellung_t::ZugAusfuehren(zug, alt, neu, &r)) return false;
  bool unumkehrbar = zug.art() == ZugBauer || zug.art() == EnPassant || r.geschlagen != Alle ||
                     r.rueckgaengig == Ruecknahme_t::UmwandlungZuruecknehmen;
  if (unumkehrbar)
    VerlaufSetzen(neu.schluessel);
  else if (verlaufAnzahl < VerlaufLaenge)
    verlauf[verlaufAnzahl++] = neu.schluessel;
  return true;
}

Remisstatus Partiestellung_t::RemisPruefen(uint64_t schluessel, bool fuenfzigZuege) const {
  if (fuenfzigZuege && verlaufAnzahl > 100) return FuenfzigZuege;
  if (UngenuegendesMaterial()) return MaterialRemis;
  int gleiche = 0;
  for (int i = 0; i < verlaufAnzahl - 1; ++i) gleiche += verlauf[i] == schluessel;
  return gleiche >= 2 ? DreifacheWiederholung : gleiche == 1 ? Wiederholung : KeinRemis;
}
