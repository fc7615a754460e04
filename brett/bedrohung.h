// brett/bedrohung.h - the two steps that fill a Bedrohung_t block (attack maps and threats, then pins), inline
// and specialised on the attacker's colour so that make-move runs them without calls. Bedrohung_t's member
// functions are these steps for a colour known only at run time.
#pragma once
#include "brett/halbzugdaten.h"
#include "brett/stellung.h"
#include "brett/tabellen.h"

template <Figurart art>
inline Bitboard Linienangriffe(Feld f, Bitboard belegt) {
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
[[gnu::always_inline]] inline void LinienFiguren(const Figurensatz_t& a, Bitboard belegt, Bitboard ziele,
                                                Bitboard& angegriffen, Bitboard& doppelt, Bitboard& bedroht) {
  const int n = a.anzahl[art];
  if (n == 0) return;
  const Bitboard durch = a.bitboard[art] | a.bitboard[Dame];
  const Bitboard xray = belegt & ~durch;
  auto durchsehen = [&](Feld f, Bitboard att) { return (att & durch) ? Linienangriffe<art>(f, xray) : att; };
  Bitboard alle;
  if (n <= 2) {
    // One or two pieces, the usual case: each one's "others" are simply the other one.
    const Feld f0 = a.liste[art][0];
    const Bitboard att0 = Linienangriffe<art>(f0, belegt);
    if (n == 1) {
      doppelt |= angegriffen & durchsehen(f0, att0);
      alle = att0;
    } else {
      const Feld f1 = a.liste[art][1];
      const Bitboard att1 = Linienangriffe<art>(f1, belegt);
      doppelt |= ((angegriffen | att1) & durchsehen(f0, att0)) | ((angegriffen | att0) & durchsehen(f1, att1));
      alle = att0 | att1;
    }
  } else {
    Bitboard att[ListenLaenge];
    Bitboard zweimal = 0;
    alle = 0;
    for (int i = 0; i < n; ++i) {
      att[i] = Linienangriffe<art>(a.liste[art][i], belegt);
      zweimal |= alle & att[i];
      alle |= att[i];
    }
    for (int i = 0; i < n; ++i) {
      const Bitboard andere = (alle & ~att[i]) | zweimal;  // attacked by another piece of this kind
      doppelt |= (angegriffen | andere) & durchsehen(a.liste[art][i], att[i]);
    }
  }
  bedroht |= ziele & alle;
  angegriffen |= alle;
}

// The maps are gathered in locals and stored once: stores into the block could alias the piece sets'
// bitboards and force the compiler to reload them.
template <Farbe angreifer>
inline void AngriffeFuellen(const Stellung_t& stellung, Bitboard belegt, Bedrohung_t& b) {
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

  // Schritt 3: knights, bishops, rooks, queens, king. Sliders count double through the attacker's own sliders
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

// Fills b.gefesselt; b.angegriffen must already be computed.
inline void FesselungenFuellen(Bedrohung_t& b, const Figurensatz_t& eigen, const Figurensatz_t& gegner,
                               Bitboard belegt) {
  // A pinned piece is always attacked by its pinner, so only attacked own pieces are lifted off the king's lines.
  // A line kind without an enemy slider on the king's lines pins nothing, nor does one whose first blockers
  // are all unattacked: their second lookup would see the first one's squares again.
  const Feld k = eigen.KoenigsFeld();
  const Bitboard f = eigen.bitboard[Alle] & b.angegriffen;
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
  b.gefesselt = eigen.bitboard[Alle] & linien;
}
