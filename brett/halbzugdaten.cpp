// brett/halbzugdaten.cpp - ply state from scratch: keys, signature, attack maps, threats, pins; the consistency
// check that compares the incremental values with it.
#include "brett/halbzugdaten.h"

#include <cstring>

#include "brett/stellung.h"
#include "brett/tabellen.h"
#include "brett/zobrist.h"

void Bedrohung_t::AngriffeBerechnen(const Stellung_t& stellung, Farbe angreifer, Bitboard belegt) {
  const Figurensatz_t& a = stellung.figuren[angreifer];
  const Figurensatz_t& d = stellung.figuren[Gegner(angreifer)];

  // Schritt 1: pawns, all at once. L captures toward the a-file, R toward the h-file.
  Bitboard bauern = a.bitboard[Bauer];
  Bitboard l = angreifer == Weiss ? (bauern >> 9) & OhneLinieH : (bauern << 7) & OhneLinieH;
  Bitboard r = angreifer == Weiss ? (bauern >> 7) & OhneLinieA : (bauern << 9) & OhneLinieA;
  bauernAngriffe = angegriffen = l | r;
  doppeltAngegriffen = l & r;
  bedroht = (d.bitboard[Alle] & ~d.bitboard[Bauer]) & (l | r);

  // Schritt 2: what a lower-valued attacker threatens.
  Bitboard springerZiele = d.bitboard[Turm] | d.bitboard[Dame] | (d.anzahl[Laeufer] == 2 ? d.bitboard[Laeufer] : 0);
  Bitboard laeuferZiele = a.anzahl[Laeufer] == 1 ? springerZiele & ~d.bitboard[Laeufer] : springerZiele;
  Bitboard turmZiele = d.bitboard[Dame] | (d.anzahl[Turm] < a.anzahl[Turm] ? d.bitboard[Turm] : 0);

  // Schritt 3-7: knights, bishops, rooks, queens, king. Sliders count double through the attacker's own sliders
  // of their kind.
  for (int i = 0; i < a.anzahl[Springer]; ++i) {
    Bitboard att = Tabellen.springerAngriffe[a.liste[Springer][i]];
    doppeltAngegriffen |= angegriffen & att;
    bedroht |= springerZiele & att;
    angegriffen |= att;
  }
  // A slider's look through the others of its kind meets all their attacks, whatever their list order: the same
  // position reached by other moves, or mirrored, gets the same map.
  auto linienFiguren = [&](Figurart art, Bitboard ziele, Bitboard xray, auto angriffe) {
    Bitboard att[ListenLaenge];
    Bitboard alle = 0, zweimal = 0;
    for (int i = 0; i < a.anzahl[art]; ++i) {
      att[i] = angriffe(a.liste[art][i], belegt);
      zweimal |= alle & att[i];
      alle |= att[i];
    }
    for (int i = 0; i < a.anzahl[art]; ++i) {
      const Bitboard andere = (alle & ~att[i]) | zweimal;  // attacked by another piece of this kind
      doppeltAngegriffen |= (angegriffen | andere) & angriffe(a.liste[art][i], xray);
    }
    bedroht |= ziele & alle;
    angegriffen |= alle;
  };
  Bitboard xl = belegt & ~(a.bitboard[Laeufer] | a.bitboard[Dame]);
  linienFiguren(Laeufer, laeuferZiele, xl, [](Feld f, Bitboard b) { return LaeuferAngriffe(f, b); });
  Bitboard xt = belegt & ~(a.bitboard[Turm] | a.bitboard[Dame]);
  linienFiguren(Turm, turmZiele, xt, [](Feld f, Bitboard b) { return TurmAngriffe(f, b); });
  for (int i = 0; i < a.anzahl[Dame]; ++i) {
    Feld f = a.liste[Dame][i];
    Bitboard att = TurmAngriffe(f, xt) | LaeuferAngriffe(f, xl);
    doppeltAngegriffen |= angegriffen & att;
    angegriffen |= att;
  }
  Bitboard att = Tabellen.koenigAngriffe[a.KoenigsFeld()];
  doppeltAngegriffen |= angegriffen & att;
  angegriffen |= att;
}

void Bedrohung_t::FesselungenBerechnen(const Figurensatz_t& eigen, const Figurensatz_t& gegner, Bitboard belegt) {
  // A pinned piece is always attacked by its pinner, so only attacked own pieces are lifted off the king's lines.
  Feld k = eigen.KoenigsFeld();
  Bitboard f = eigen.bitboard[Alle] & angegriffen;
  Bitboard t1 = TurmAngriffe(k, belegt), t2 = TurmAngriffe(k, belegt & ~(f & t1));
  Bitboard l1 = LaeuferAngriffe(k, belegt), l2 = LaeuferAngriffe(k, belegt & ~(f & l1));
  Bitboard fessler = ((gegner.bitboard[Turm] | gegner.bitboard[Dame]) & t2 & ~t1) |
                     ((gegner.bitboard[Laeufer] | gegner.bitboard[Dame]) & l2 & ~l1);
  Bitboard linien = 0;
  while (fessler) linien |= Zwischen(k, FeldEntnehmen(fessler));
  gefesselt = eigen.bitboard[Alle] & linien;
}

void Halbzugdaten_t::Berechnen(const Stellung_t& s) {
  const Figurensatz_t& w = s.figuren[Weiss];
  const Figurensatz_t& b = s.figuren[Schwarz];
  belegt = w.bitboard[Alle] | b.bitboard[Alle];
  schluessel = EpSchluessel(s.epFeld) ^ RochadeSchluessel(s.rochaderechte);
  if (s.seiteAmZug == Schwarz) schluessel ^= SeitenSchluessel;
  bauernSchluessel = 0;
  materialSignatur = 0;
  for (int c = 0; c < 2; ++c) {
    const Figurensatz_t& satz = s.figuren[c];
    for (int t = Bauer; t <= Koenig; ++t) {
      materialSignatur += uint64_t(satz.anzahl[t]) * MaterialGewicht[c][t];
      for (int i = 0; i < satz.anzahl[t]; ++i) {
        uint64_t z = FigurSchluessel(Farbe(c), Figurart(t), satz.liste[t][i]);
        schluessel ^= z;
        if (t == Bauer) bauernSchluessel ^= z;
      }
    }
  }
  bedrohung[Weiss].AngriffeBerechnen(s, Schwarz, belegt);
  bedrohung[Schwarz].AngriffeBerechnen(s, Weiss, belegt);
  bedrohung[Weiss].FesselungenBerechnen(w, b, belegt);
  bedrohung[Schwarz].FesselungenBerechnen(b, w, belegt);
}

const char* Halbzugdaten_t::Unterschied(const Halbzugdaten_t& b) const {
  if (belegt != b.belegt) return "belegt";
  if (schluessel != b.schluessel) return "schluessel";
  if (bauernSchluessel != b.bauernSchluessel) return "bauernSchluessel";
  if (materialSignatur != b.materialSignatur) return "materialSignatur";
  static const char* const Namen[2][5] = {
      {"angegriffen[Weiss]", "doppeltAngegriffen[Weiss]", "bauernAngriffe[Weiss]", "bedroht[Weiss]",
       "gefesselt[Weiss]"},
      {"angegriffen[Schwarz]", "doppeltAngegriffen[Schwarz]", "bauernAngriffe[Schwarz]", "bedroht[Schwarz]",
       "gefesselt[Schwarz]"}};
  for (int c = 0; c < 2; ++c) {
    const Bedrohung_t &x = bedrohung[c], &y = b.bedrohung[c];
    const Bitboard werte[2][5] = {{x.angegriffen, x.doppeltAngegriffen, x.bauernAngriffe, x.bedroht, x.gefesselt},
                                  {y.angegriffen, y.doppeltAngegriffen, y.bauernAngriffe, y.bedroht, y.gefesselt}};
    for (int i = 0; i < 5; ++i)
      if (werte[0][i] != werte[1][i]) return Namen[c][i];
  }
  return nullptr;
}

const char* Stellung_t::KonsistenzPruefen(const Halbzugdaten_t& hz) const {
  if (figuren[Weiss].bitboard[Alle] & figuren[Schwarz].bitboard[Alle]) return "bitboard[Alle] beider Farben";
  for (const Figurensatz_t& f : figuren) {
    Bitboard vereinigung = 0;
    for (int t = Bauer; t <= Koenig; ++t) vereinigung |= f.bitboard[t];
    if (vereinigung != f.bitboard[Alle]) return "bitboard[Alle]";
    Figurensatz_t neu = f;
    if (!neu.ListenAufbauen()) return "anzahl (Grenze)";
    if (std::memcmp(neu.anzahl, f.anzahl, sizeof f.anzahl)) return "anzahl";
    for (int t = Bauer; t <= Koenig; ++t) {
      Bitboard ausListe = 0;
      for (int i = 0; i < f.anzahl[t]; ++i) ausListe |= Bit(f.liste[t][i]);
      if (ausListe != f.bitboard[t]) return "liste";
    }
  }
  Halbzugdaten_t neu;
  neu.Berechnen(*this);
  return neu.Unterschied(hz);
}
