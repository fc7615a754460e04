// suche/zugwahl.cpp - the move picker: hash move, else the best recapture, then the rest keyed and sorted;
// the first move chosen by table probes at depth 10 and more, and the queen contact-mate try below that.
#include "suche/suche.h"

#include <algorithm>
#include <cstddef>
#include <utility>

#include "brett/tabellen.h"

namespace {

// Recapture preference by Zugart.
constexpr int32_t Artwert[13] = {0, 10, 8, 6, 4, 3, 5, 2, 1, 1, 12, 0, 10};

// Keys by Figurart (index 0 unused).
constexpr uint32_t Opferwert[7] = {0, 0x8000000, 0x18000000, 0x19000000, 0x20000000, 0x40000000, 0x40000000};
constexpr uint32_t Taeterwert[7] = {0, 0x100000, 0x300000, 0x300000, 0x400000, 0x800000, 0x100000};
constexpr uint32_t Tauschbonus[7] = {0, 0x4000000, 0x5000000, 0x5000000, 0x6000000, 0x1C000000, 0};
constexpr uint32_t Umwandlungsbonus[7] = {0, 0, 0x8000000, 0x100000, 0x200000, 0x28000000, 0};

constexpr uint32_t SchluesselMaske = 0xffff0000u;

// The capture part of a key by attacker, victim (Alle: no capture) and whether the opponent attacks the
// target: a table, so that the scorer does not branch on the victim.
struct Schlagschluessel_t {
  uint32_t wert[7][7][2];
};
constexpr Schlagschluessel_t SchlagschluesselBauen() {
  Schlagschluessel_t t{};
  for (int a = Bauer; a <= Koenig; ++a)
    for (int v = Bauer; v <= Koenig; ++v)
      for (int gedeckt = 0; gedeckt < 2; ++gedeckt) {
        if (a < v || !gedeckt)
          t.wert[a][v][gedeckt] = Opferwert[v] - Taeterwert[a];
        else if (a == v || (a == Laeufer && v == Springer))
          t.wert[a][v][gedeckt] = Tauschbonus[a];
      }
  return t;
}
constexpr Schlagschluessel_t Schlagschluessel = SchlagschluesselBauen();

// Squares a king heads for in a pawn ending: the opponent's unguarded pawns, the square beyond those that
// block one of ours, the files beside them and the rank behind them, seen from the side to move.
Bitboard Annaeherung(const Stellung_t& st, const Halbzugdaten_t& hz) {
  const Farbe seite = st.seiteAmZug, gegner = Gegner(seite);
  const Bitboard eigene = st.figuren[seite].bitboard[Bauer];
  const Bitboard u = st.figuren[gegner].bitboard[Bauer] & ~hz.bedrohung[seite].angegriffen;
  // One step in the side to move's direction is -8 for White (toward rank 8).
  Bitboard e = seite == Weiss ? u | ((u & (eigene >> 8)) >> 8) : u | ((u & (eigene << 8)) << 8);
  e |= ((e << 1) & OhneLinieA) | ((e >> 1) & OhneLinieH);
  return e | (seite == Weiss ? e << 8 : e >> 8);
}

// The list's first AuswahlZuege words (a hash move or recapture counts among them) are found by selection,
// and only then is the rest sorted: most nodes cut off after a move or two, and a sort mispredicts about
// once per word. The words are distinct (one per move), so selection and every sort give the same order.
constexpr ptrdiff_t AuswahlZuege = 2;

// Swaps the smallest word of [anfang, ende) to anfang; conditional moves instead of branches.
void KleinstesNachVorn(Zugeintrag* anfang, Zugeintrag* ende) {
  Zugeintrag* bester = anfang;
  Zugeintrag w = *anfang;
  for (Zugeintrag* p = anfang + 1; p < ende; ++p) {
    const Zugeintrag x = *p;
    const bool kleiner = x < w;
    bester = kleiner ? p : bester;
    w = kleiner ? x : w;
  }
  *bester = *anfang;
  *anfang = w;
}

// Ascending. Up to 64 words by insertion, which mispredicts about once per word where std::sort's partitions
// mispredict more; a full move list is rarely longer.
void Sortieren(Zugeintrag* anfang, Zugeintrag* ende) {
  if (ende - anfang > 64) {
    std::sort(anfang, ende);
    return;
  }
  for (Zugeintrag* p = anfang + 1; p < ende; ++p) {
    const Zugeintrag w = *p;
    Zugeintrag* q = p;
    for (; q > anfang && q[-1] > w; --q) *q = q[-1];
    *q = w;
  }
}

}  // namespace

void Suchknoten_t::ZugVorziehen(Zug_t zug) {
  SchluesselEntfernen();
  for (Zugeintrag* p = listeAnfang; p < listeEnde; ++p) {
    if (*p != zug.Code()) continue;
    std::rotate(listeAnfang, p, p + 1);
    stufe = StufeVorgezogen;
    return;
  }
}

void Suchknoten_t::SchluesselEntfernen() {
  for (Zugeintrag* p = listeAnfang; p < listeEnde; ++p) *p &= ~SchluesselMaske;
  listeZeiger = listeAnfang;
  stufe = StufeErster;
}

Zug_t Suchknoten_t::ErsterZug() {
  stufe = StufeRest;
  Zugeintrag* const anfang = listeAnfang;
  auto nehmen = [&](Zugeintrag* p) {
    std::swap(*p, *anfang);
    listeZeiger = anfang + 1;
    return Zug_t(*anfang);
  };
  // A hash move that the generator did not produce is never played. The list's keys are 0 here.
  if (const Zug_t hashZug = hashDaten.zug)
    for (Zugeintrag* p = anfang; p < listeEnde; ++p)
      if (*p == hashZug.Code()) return nehmen(p);

  const Zug_t m = (this - 1)->zug;
  const Halbzugdaten_t& hz = (this - 1)->kindDaten;
  if (m.art() == Nullzug || !(hz.belegt & Bit(m.nach()))) return Zug_t();
  // Only a capture reaches m's target, which holds the piece just moved: the list need not be searched when
  // the side to move does not attack that square and has no e.p. capture.
  const Stellung_t& st = *stellung;
  if (!(hz.bedrohung[Gegner(st.seiteAmZug)].angegriffen & Bit(m.nach())) && st.epFeld == KeinEpFeld) return Zug_t();
  Zugeintrag* kandidat = nullptr;
  int32_t kandidatWert = 0;
  for (Zugeintrag* p = anfang; p < listeEnde; ++p) {
    const Zug_t z(*p);
    if (z.nach() != m.nach() && z.art() != EnPassant) continue;
    const int32_t wert = Artwert[z.art()];
    if (!kandidat) {
      kandidat = p;
      kandidatWert = wert;
      // Among pawn recaptures, prefer one from the a- to c-file that captures toward the centre.
      if (z.art() == ZugBauer) kandidatWert += Linie(z.von()) <= 2 && Linie(z.von()) < Linie(z.nach()) ? 1 : -1;
    } else if (wert > kandidatWert) {
      kandidat = p;
      kandidatWert = wert;
    }
  }
  return kandidat ? nehmen(kandidat) : Zug_t();
}

// The words handed out carry their keys; Zug_t's constructor drops them.
Zug_t Suchknoten_t::NaechsterZug() {
  if (listeZeiger >= listeEnde) return Zug_t();
  switch (stufe) {
    case StufeSortiert:
      return Zug_t(*listeZeiger++);
    case StufeVorgezogen:
      stufe = StufeRest;
      return Zug_t(*listeZeiger++);
    case StufeErster:
      if (const Zug_t zug = ErsterZug()) return zug;
      if (listeZeiger >= listeEnde) return Zug_t();
      [[fallthrough]];
    case StufeRest:
      ZuegeBewerten();
      stufe = StufeAuswahl;
      [[fallthrough]];
    default:
      if (listeZeiger - listeAnfang < AuswahlZuege) {
        KleinstesNachVorn(listeZeiger, listeEnde);
      } else {
        Sortieren(listeZeiger, listeEnde);
        stufe = StufeSortiert;
      }
      return Zug_t(*listeZeiger++);
  }
}

void Suchknoten_t::ZuegeBewerten() {
  const Stellung_t& st = *stellung;
  const Halbzugdaten_t& hz = (this - 1)->kindDaten;
  const Historie_t& h = *historie;
  const Farbe seite = st.seiteAmZug, gegner = Gegner(seite);
  const Zug_t m = (this - 1)->zug;
  const Bitboard mZiel = m.art() != Nullzug ? Bit(m.nach()) : 0;
  const Bitboard gegnerAngriffe = hz.bedrohung[seite].angegriffen;
  const Figurensatz_t& gegnerFiguren = st.figuren[gegner];
  const bool bauernendspiel = NurKoenigeUndBauern(st);
  const Bitboard annaeherung = bauernendspiel ? Annaeherung(st, hz) : 0;

  for (Zugeintrag* p = listeZeiger; p < listeEnde; ++p) {
    const Zug_t z(*p);
    const Bitboard ziel = Bit(z.nach());
    uint32_t schluessel = uint32_t(((h.Eintrag(z) >> h.shift) >> 7) << 16) + 0x2010000u;
    Zugart art = z.art();
    if (art >= UmwandlungSpringer && art <= UmwandlungDame) {
      schluessel += Umwandlungsbonus[UmwandlungsFigur(art)];
      art = Zugart(UmwandlungsFigur(art));
    }
    if (art == EnPassant) {
      schluessel += 0x1000000;
    } else if (art == Rochade) {
      if (!bauernendspiel) schluessel += 0x100000;
    } else if (!bauernendspiel) {
      if (gegnerFiguren.bitboard[Alle] & ziel) {
        // The victim's type by conditional moves: a loop over the types mispredicts by the victim.
        int v = Bauer;
        for (int t = Springer; t <= Koenig; ++t) v = (gegnerFiguren.bitboard[t] & ziel) ? t : v;
        schluessel += Schlagschluessel.wert[art][v][(gegnerAngriffe & ziel) != 0];
      }
      if (ziel & mZiel) schluessel += 0x80000;
    } else {
      if (st.figuren[gegner].bitboard[Bauer] & ziel) {
        schluessel += (ziel & mZiel) ? 0x8080000 : 0x8000000;
        if (!(gegnerAngriffe & ziel)) schluessel += 0x200000;
      }
      if (hz.bedrohung[gegner].angegriffen & ziel) schluessel += 0x100000;
      if (art == ZugKoenig && (annaeherung & ziel)) schluessel += 0x40000;
    }
    if (z == killer1)
      schluessel += 0x200000;
    else if (z == killer2)
      schluessel += 0x180000;
    *p = ((schluessel & SchluesselMaske) ^ SchluesselMaske) | z.Code();
  }
}

void Suchknoten_t::RestSortieren() {
  if (stufe == StufeSortiert) return;
  if (stufe != StufeAuswahl) ZuegeBewerten();
  Sortieren(listeZeiger, listeEnde);
  stufe = StufeSortiert;
}

void Suche_t::ZugwahlPerHash(int32_t alpha, Suchknoten_t* k, int32_t d) {
  Stellung_t& st = stellung;
  const Halbzugdaten_t& hz = (k - 1)->kindDaten;
  int32_t w = alpha - 1;
  Zug_t gewaehlt;
  while (const Zug_t zug = k->NaechsterZug()) {
    if (Gestoppt()) break;
    assert(IstSpielbar(k, zug));
    if (!st.ZugAusfuehren(zug, hz, k->kindDaten, &k->ruecknahme)) continue;
    const Halbzugdaten_t& neu = k->kindDaten;
    HashDaten_t daten;
    if (hash->Holen(neu.schluessel, k->ply + 1, &daten) && daten.grenze != GrenzeUnten && -daten.wert > w &&
        (daten.tiefe + 2 >= d || -daten.wert >= MattGrenze)) {
      gewaehlt = zug;
      w = -daten.wert;
    }
    // A mate ends the walk; a stalemate or a repetition counts as 0 while nothing better than a loss is known.
    const Farbe gegner = st.seiteAmZug;
    const Feld gk = st.figuren[gegner].KoenigsFeld();
    const Bitboard gedeckt = neu.bedrohung[gegner].angegriffen;
    if ((Tabellen.koenigAngriffe[gk] & ~gedeckt) == 0 && st.MattOderPatt(neu, nullptr)) {
      if (gedeckt & Bit(gk)) {
        ZugZuruecknehmen(k);
        gewaehlt = zug;
        break;
      }
      if (w < 0) {
        gewaehlt = zug;
        w = 0;
      }
    } else if (w < 0 && k->ply > 3 && (k - 4)->kindDaten.schluessel == neu.schluessel) {
      gewaehlt = zug;
      w = 0;
    }
    ZugZuruecknehmen(k);
  }
  if (gewaehlt)
    k->ZugVorziehen(gewaehlt);
  else
    k->SchluesselEntfernen();
}

Zug_t Suche_t::DameKontaktMatt(Suchknoten_t* k) {
  Stellung_t& st = stellung;
  const Halbzugdaten_t& hz = (k - 1)->kindDaten;
  const Farbe seite = st.seiteAmZug, gegner = Gegner(seite);
  const Figurensatz_t& eigene = st.figuren[seite];
  const Figurensatz_t& andere = st.figuren[gegner];
  const Feld gk = andere.KoenigsFeld();
  const Bitboard nachbarn = Tabellen.koenigAngriffe[gk];
  const Bitboard kontakt = nachbarn & hz.bedrohung[gegner].doppeltAngegriffen &
                           ~hz.bedrohung[seite].doppeltAngegriffen & ~eigene.bitboard[Alle];
  if (!kontakt || eigene.anzahl[Dame] == 0) return Zug_t();
  // Flight squares a queen on t would not cover: the knight-jump squares of t.
  const Bitboard flucht = nachbarn & ~andere.bitboard[Alle] & ~hz.bedrohung[gegner].angegriffen;
  for (int i = 0; i < eigene.anzahl[Dame]; ++i) {
    const Feld q = eigene.liste[Dame][i];
    Bitboard ziele = kontakt & DamenAngriffe(q, hz.belegt);
    while (ziele) {
      const Feld t = FeldEntnehmen(ziele);
      if (flucht & Tabellen.springerAngriffe[t]) continue;
      const Zug_t zug(q, t, ZugDame);
      assert(IstSpielbar(k, zug));
      if (!st.ZugAusfuehren(zug, hz, k->kindDaten, &k->ruecknahme)) continue;
      const Bedrohung_t& nachher = k->kindDaten.bedrohung[gegner];
      const Bitboard fluchtNachher = nachbarn & ~andere.bitboard[Alle] & ~nachher.angegriffen;
      const bool matt = !(fluchtNachher & Tabellen.springerAngriffe[t]) && !(nachher.doppeltAngegriffen & Bit(t));
      ZugZuruecknehmen(k);
      if (matt) return zug;
    }
  }
  return Zug_t();
}
