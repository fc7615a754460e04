// suche/bewertung.cpp - Bewerte: material, pawn, piece and king terms combined, the phase interpolation and
// the endgame corrections for opposite-coloured bishops and a side without pawns.
#include "suche/bewertung.h"

#include "brett/tabellen.h"
#include "suche/material.h"

namespace {

constexpr Wertpaar_t AmZug{68, 35};

// Squares of the light colour (a8 is light).
constexpr Bitboard HelleFelder = 0xaa55aa55aa55aa55ull;

// Highest minus lowest file of a non-empty set.
int LinienSpanne(Bitboard b) {
  int kleinste = 7, groesste = 0;
  while (b) {
    const int l = Linie(FeldEntnehmen(b));
    kleinste = l < kleinste ? l : kleinste;
    groesste = l > groesste ? l : groesste;
  }
  return groesste - kleinste;
}

// Opposite-coloured bishops: how much of s (White's view) survives, or -1 when the rule does not apply.
int LaeuferFaktor(const Stellung_t& st, const BauernEintrag_t& bauern) {
  const Figurensatz_t& w = st.figuren[Weiss];
  const Figurensatz_t& b = st.figuren[Schwarz];
  if (w.anzahl[Laeufer] != 1 || b.anzahl[Laeufer] != 1) return -1;
  const bool wHell = (w.bitboard[Laeufer] & HelleFelder) != 0;
  const bool bHell = (b.bitboard[Laeufer] & HelleFelder) != 0;
  if (wHell == bHell) return -1;
  const int offiziere = w.anzahl[Alle] - w.anzahl[Bauer] + b.anzahl[Alle] - b.anzahl[Bauer];
  if (offiziere == 6 && w.anzahl[Turm] == 1 && b.anzahl[Turm] == 1) return 16;
  if (offiziere != 4) return -1;
  const Bitboard fw = bauern.freibauern & w.bitboard[Bauer];
  const Bitboard fb = bauern.freibauern & b.bitboard[Bauer];
  if (BitAnzahl(fw | fb) <= 1) return 112;
  int f = 112;
  if (BitAnzahl(fw) > 1) f = LinienSpanne(fw) > 2 ? 99 : 95;
  if (BitAnzahl(fb) > 1) f -= LinienSpanne(fb) > 2 ? 13 : 17;
  return f;
}

// Large scores are compressed before the bishop factor applies.
int Verdichten(int s) {
  if (s > 1000) {
    int e = (s >> 2) + 750;
    return e > 2000 ? (e >> 1) + 1000 : e;
  }
  if (s < -1000) {
    int e = s / 4 - 750;
    return e < -2000 ? e / 2 - 1000 : e;
  }
  return s;
}

}  // namespace

int Bewerte(const Stellung_t& st, const Halbzugdaten_t& hz, MaterialEintrag_t* materialTabelle,
            BauernEintrag_t* bauernTabelle) {
  // Schritt 1: the cached material and pawn work.
  const MaterialEintrag_t& m = MaterialEintrag(st, hz, materialTabelle);
  const BauernEintrag_t& bauern = BauernEintrag(st, hz, bauernTabelle);
  Wertpaar_t summe = bauern.wert + Wertpaar_t(m.wert) + m.ungleichgewicht;

  // Schritt 2: pieces, then the king terms only where their phase weight is not 0.
  summe += FigurenMobilitaet(st, hz, bauern);
  summe += Figurenwertung(st, hz, bauern);
  if (m.phase < 256) summe.endspiel += KoenigsAktivitaet(st, hz, bauern);
  if (m.phase > 0) summe.eroeffnung += Koenigssicherheit(st, hz, bauern, m.weiss, m.schwarz);

  // Schritt 3: the move's worth, then the phase blend; plain material counts once more after it.
  summe += st.seiteAmZug == Weiss ? AmZug : -AmZug;
  int s = (m.phase * summe.eroeffnung + (256 - m.phase) * summe.endspiel) / 256 + m.wert;

  // Schritt 4: drawish endings.
  const int f = LaeuferFaktor(st, bauern);
  if (f >= 0) {
    s -= f * Verdichten(s) / 256;
  } else {
    const bool weissBauern = st.figuren[Weiss].anzahl[Bauer] > 0;
    const bool schwarzBauern = st.figuren[Schwarz].anzahl[Bauer] > 0;
    if (weissBauern && !schwarzBauern && s <= 0) s = s + 1300 <= 0 ? s + 1300 : 1;
    if (schwarzBauern && !weissBauern && s >= 0) s = s - 1300 >= 0 ? s - 1300 : -1;
  }
  return st.seiteAmZug == Weiss ? s : -s;
}

int StatischeBewertung(const Stellung_t& st, const Halbzugdaten_t& hz, MaterialEintrag_t* materialTabelle,
                       BauernEintrag_t* bauernTabelle) {
  // The recogniser knows nothing beyond six men; most nodes are spared the call.
  if (st.figuren[Weiss].anzahl[Alle] + st.figuren[Schwarz].anzahl[Alle] > 6)
    return Bewerte(st, hz, materialTabelle, bauernTabelle);
  const EndspielErgebnis_t e = ErkenneEndspiel(st);
  if (e.art == EndspielExakt) return e.wert;
  const int s = Bewerte(st, hz, materialTabelle, bauernTabelle);
  return e.art == EndspielAddieren ? s + e.wert : s;
}
