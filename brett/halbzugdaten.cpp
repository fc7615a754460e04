// brett/halbzugdaten.cpp - ply state from scratch: keys, signature, attack maps, threats, pins; the consistency
// check that compares the incremental values with it.
#include "brett/halbzugdaten.h"

#include <cstring>

#include "brett/stellung.h"
#include "brett/tabellen.h"
#include "brett/zobrist.h"

namespace {

template <Figurart art>
Bitboard Linienangriffe(Feld f, Bitboard belegt) {
  if constexpr (art == Laeufer)
    return LaeuferAngriffe(f, belegt);
  else
    return TurmAngriffe(f, belegt);
}

// Bishops or rooks of a. A slider's look through the others of its kind (and the queens) meets all their
// attacks, whatever their list order: the same position reached by other moves, or mirrored, gets the same
// map. A slider whose attacks end on none of the pieces it looks through sees the same squares with the
// x-ray occupancy, so its second lookup is skipped.
template <Figurart art>
[[gnu::always_inline]] inline void LinienFiguren(const Figurensatz_t& a, Bitboard belegt, Bitboard ziele, Bitboard& angegriffen, Bitboard& doppelt,
                   Bitboard& bedroht) {
  const int n = a.anzahl[art];
  if (n == 0) return;
  const Bitboard durch = a.bitboard[art] | a.bitboard[Dame];
  const Bitboard xray = belegt & ~durch;
  Bitboard att[ListenLaenge];
  Bitboard alle = 0, zweimal = 0;
  for (int i = 0; i < n; ++i) {
    att[i] = Linienangriffe<art>(a.liste[art][i], belegt);
    zweimal |= alle & att[i];
    alle |= att[i];
  }
  for (int i = 0; i < n; ++i) {
    const Bitboard andere = (alle & ~att[i]) | zweimal;  // attacked by another piece of this kind
    const Bitboard x = (att[i] & durch) ? Linienangriffe<art>(a.liste[art][i], xray) : att[i];
    doppelt |= (angegriffen | andere) & x;
  }
  bedroht |= ziele & alle;
  angegriffen |= alle;
}

// The maps are gathered in locals and stored once: stores into the block could alias the piece sets'
// bitboards and force the compiler to reload them.
template <Farbe angreifer>
void AngriffeFuellen(const Stellung_t& stellung, Bitboard belegt, Bedrohung_t& b) {
  const Figurensatz_t& a = stellung.figuren[angreifer];
  const Figurensatz_t& d = stellung.figuren[Gegner(angreifer)];

  // Schritt 1: pawns, all at once. L captures toward the a-file, R toward the h-file.
  const Bitboard bauern = a.bitboard[Bauer];
  const Bitboard l = angreifer == Weiss ? (bauern >> 9) & OhneLinieH : (bauern << 7) & OhneLinieH;
  const Bitboard r = angreifer == Weiss ? (bauern >> 7) & OhneLinieA : (bauern << 9) & OhneLinieA;
  Bitboard angegriffen = l | r;
  Bitboard doppelt = l & r;
  Bitboard bedroht = (d.bitboard[Alle] & ~d.bitboard[Bauer]) & (l | r);
  b.bauernAngriffe = l | r;

  // Schritt 2: what a lower-valued attacker threatens.
  const Bitboard springerZiele =
      d.bitboard[Turm] | d.bitboard[Dame] | (d.anzahl[Laeufer] == 2 ? d.bitboard[Laeufer] : 0);
  const Bitboard laeuferZiele = a.anzahl[Laeufer] == 1 ? springerZiele & ~d.bitboard[Laeufer] : springerZiele;
  const Bitboard turmZiele = d.bitboard[Dame] | (d.anzahl[Turm] < a.anzahl[Turm] ? d.bitboard[Turm] : 0);

  // Schritt 3-7: knights, bishops, rooks, queens, king. Sliders count double through the attacker's own sliders
  // of their kind.
  for (int i = 0; i < a.anzahl[Springer]; ++i) {
    const Bitboard att = Tabellen.springerAngriffe[a.liste[Springer][i]];
    doppelt |= angegriffen & att;
    bedroht |= springerZiele & att;
    angegriffen |= att;
  }
  LinienFiguren<Laeufer>(a, belegt, laeuferZiele, angegriffen, doppelt, bedroht);
  LinienFiguren<Turm>(a, belegt, turmZiele, angegriffen, doppelt, bedroht);
  if (a.anzahl[Dame]) {
    const Bitboard xl = belegt & ~(a.bitboard[Laeufer] | a.bitboard[Dame]);
    const Bitboard xt = belegt & ~(a.bitboard[Turm] | a.bitboard[Dame]);
    for (int i = 0; i < a.anzahl[Dame]; ++i) {
      const Feld f = a.liste[Dame][i];
      const Bitboard att = TurmAngriffe(f, xt) | LaeuferAngriffe(f, xl);
      doppelt |= angegriffen & att;
      angegriffen |= att;
    }
  }
  const Bitboard att = Tabellen.koenigAngriffe[a.KoenigsFeld()];
  b.doppeltAngegriffen = doppelt | (angegriffen & att);
  b.angegriffen = angegriffen | att;
  b.bedroht = bedroht;
}

}  // namespace

void Bedrohung_t::AngriffeBerechnen(const Stellung_t& stellung, Farbe angreifer, Bitboard belegt) {
  if (angreifer == Weiss)
    AngriffeFuellen<Weiss>(stellung, belegt, *this);
  else
    AngriffeFuellen<Schwarz>(stellung, belegt, *this);
}

void Bedrohung_t::FesselungenBerechnen(const Figurensatz_t& eigen, const Figurensatz_t& gegner, Bitboard belegt) {
  // A pinned piece is always attacked by its pinner, so only attacked own pieces are lifted off the king's lines.
  // A line kind without an enemy slider on the king's lines pins nothing, nor does one whose first blockers
  // are all unattacked: their second lookup would see the first one's squares again.
  const Feld k = eigen.KoenigsFeld();
  const Bitboard f = eigen.bitboard[Alle] & angegriffen;
  const Bitboard turmFessler = gegner.bitboard[Turm] | gegner.bitboard[Dame];
  const Bitboard laeuferFessler = gegner.bitboard[Laeufer] | gegner.bitboard[Dame];
  Bitboard fessler = 0;
  if (turmFessler & (Tabellen.strahlen[RichtungLinie][k] | Tabellen.strahlen[RichtungReihe][k])) {
    const Bitboard t1 = TurmAngriffe(k, belegt);
    if (f & t1) fessler |= turmFessler & TurmAngriffe(k, belegt & ~(f & t1)) & ~t1;
  }
  if (laeuferFessler & (Tabellen.strahlen[RichtungDiagonale7][k] | Tabellen.strahlen[RichtungDiagonale9][k])) {
    const Bitboard l1 = LaeuferAngriffe(k, belegt);
    if (f & l1) fessler |= laeuferFessler & LaeuferAngriffe(k, belegt & ~(f & l1)) & ~l1;
  }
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
