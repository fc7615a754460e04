// suche/ruhesuche.cpp - Ruhesuche: captures, promotions and first-ply checks below the full-width search,
// with victims chosen by margins against alpha; IstRuhig, the quiet-position test built on it.
#include "suche/suche.h"

#include "brett/tabellen.h"
#include "suche/material.h"

namespace {

// Piece values of the capture test, by Figurart (kinds 1-5 of a move are the mover's Figurart).
constexpr int32_t Schlagwert[7] = {0, 1, 3, 3, 5, 10, 99};

constexpr Bitboard Reihe7 = 0x000000000000ff00ull;  // squares 8-15
constexpr Bitboard Reihe6 = 0x0000000000ff0000ull;
constexpr Bitboard Reihe3 = 0x0000ff0000000000ull;
constexpr Bitboard Reihe2 = 0x00ff000000000000ull;
constexpr int32_t WeiterSpielraum = 331;

}  // namespace

// The opponent's men worth capturing: those whose gain can still reach alpha. Undefended or attacked by a
// lesser piece (the weak set) is enough within a margin; beyond it by WeiterSpielraum every man of the kind.
Bitboard Suche_t::Opferfelder(const Suchknoten_t* k, int32_t b, int32_t alpha, int32_t d) const {
  const Halbzugdaten_t& hz = (k - 1)->kindDaten;
  const Farbe seite = stellung.seiteAmZug, gegner = Gegner(seite);
  const Figurensatz_t& g = stellung.figuren[gegner];
  const Bitboard schwach =
      (g.bitboard[Alle] & hz.bedrohung[gegner].angegriffen & ~hz.bedrohung[seite].angegriffen) | hz.bedrohung[gegner].bedroht;
  const bool einBauer = g.anzahl[Bauer] == 1;
  const int32_t klein = 70 * d + (einBauer ? 1100 : 600);
  const int32_t mittel = 70 * d + (einBauer ? 1190 : 690);
  const int32_t gross = 70 * d + (einBauer ? 1550 : 1050);
  auto gewinn = [&](Figurart t) { return b + MaterialWerte[t][g.anzahl[t]] - MaterialWerte[t][g.anzahl[t] - 1]; };
  // The men of kandidaten that this margin admits.
  auto auswahl = [&](Bitboard kandidaten, int32_t spielraum) {
    return spielraum >= WeiterSpielraum ? kandidaten : kandidaten & schwach;
  };

  Bitboard ziele = 0;
  if (g.anzahl[Bauer] > 0) {
    const Bitboard bauern = g.bitboard[Bauer];
    const int32_t basis = gewinn(Bauer) - alpha;
    if (basis + gross > 0) {
      const Bitboard vorgerueckt = bauern & (seite == Weiss ? Reihe7 : Reihe2);
      const Bitboard angegriffen = bauern & (Reihe7 | Reihe2) & hz.bedrohung[gegner].bauernAngriffe;
      ziele |= auswahl(vorgerueckt | angegriffen, basis + gross);
    }
    if (basis + mittel > 0) ziele |= auswahl(bauern & (seite == Weiss ? Reihe6 : Reihe3), basis + mittel);
    if (basis + klein > 0) {
      if (stellung.epFeld != KeinEpFeld) ziele |= Bit(stellung.epFeld);
      ziele |= auswahl(bauern, basis + klein);
    }
  }
  for (int t = Springer; t <= Dame; ++t) {
    if (g.anzahl[t] == 0) continue;
    const int32_t spielraum = gewinn(Figurart(t)) + klein - alpha;
    if (spielraum > 0) ziele |= auswahl(g.bitboard[t], spielraum);
  }
  return ziele;
}

int32_t Suche_t::Ruhesuche(int32_t alpha, int32_t beta, Suchknoten_t* k, int32_t d) {
  Suchknoten_t* const eltern = k - 1;
  const Halbzugdaten_t& hz = eltern->kindDaten;
  Stellung_t& st = stellung;
  const Farbe seite = st.seiteAmZug, gegner = Gegner(seite);
  assert(IstImStapel(k) && IstFenster(alpha, beta) && IstRuhetiefe(d));

  // Schritt 1: ply limit and seldepth.
  k->ply = eltern->ply + 1;
  assert(IstPly(k->ply));
  if (k->ply >= MaxHalbzuege) return 0;
  if (k->ply > selTiefe) selTiefe = k->ply;
  k->besterZug = Zug_t();

  // Schritt 2: in check every evasion is searched, otherwise the static value may stand.
  const bool imSchach = hz.bedrohung[seite].angegriffen & st.figuren[seite].bitboard[Koenig];
  int32_t b;
  if (imSchach) {
    if ((k->ply > 3 && (k - 5)->kindDaten.schluessel == hz.schluessel) || st.UngenuegendesMaterial()) return 0;
    b = -MattWert + k->ply;
  } else {
    if (eltern->zug && st.UngenuegendesMaterial()) return 0;
    b = k->statischerWert = Statisch(k);
    if (b > alpha) {
      if (b >= beta) return b;
      alpha = b;
    }
  }

  // Schritt 3: the victims, then the tactical moves; the recapture first, no hash move.
  const Bitboard ziele = imSchach ? 0 : Opferfelder(k, b, alpha, d);
  const int stufe = d < -1 ? 0 : b + 519 < alpha ? 1 : 2;
  Zugeintrag liste[ZuglisteLaenge];
  k->ListeSetzen(liste, st.TaktischeZuegeErzeugen(hz, ziele, stufe, liste), &st, &historie[seite]);
  k->ruecknahme = Ruecknahme_t(st);
  k->hashDaten.zug = Zug_t();
  k->zugAnzahl = 0;

  // Schritt 4: captures that lose the mover to an undefended recapture are not searched.
  while (const Zug_t zug = k->NaechsterZug()) {
    if (Gestoppt()) return b;
    assert(IstSpielbar(k, zug));
    if (!st.ZugAusfuehren(zug, hz, k->kindDaten, &k->ruecknahme)) continue;
    ++k->zugAnzahl;
    ++knoten;
    k->zug = zug;
    const Halbzugdaten_t& neu = k->kindDaten;
    if (!imSchach && zug.art() <= ZugDame) {
      const Bitboard ziel = Bit(zug.nach());
      const bool haengt = (neu.bedrohung[seite].angegriffen & ziel) && !(neu.bedrohung[gegner].angegriffen & ziel);
      const bool gibtSchach = neu.bedrohung[gegner].angegriffen & st.figuren[gegner].bitboard[Koenig];
      if (haengt && !gibtSchach && Schlagwert[zug.art()] > Schlagwert[k->ruecknahme.geschlagen]) {
        ZugZuruecknehmen(k);
        continue;
      }
    }
    const int32_t s = -Ruhesuche(-beta, -alpha, k + 1, d - 1);
    ZugZuruecknehmen(k);
    assert(IstWert(s));
    if (s > b) {
      k->besterZug = zug;
      b = s;
      if (s > alpha) {
        if (s >= beta) break;
        alpha = s;
      }
    }
  }
  return b;
}

bool Suche_t::IstRuhig(const Partiestellung_t& partie, int32_t rand, int32_t* wert) {
  WurzelVorbereiten(partie);
  hash->NeueSuche();
  Suchknoten_t* w = Wurzel();
  const int32_t e = Bewerte(stellung, (w - 1)->kindDaten, materialTabelle.get(), bauernTabelle.get());
  const int32_t s = Ruhesuche(e - rand - 1, e + rand + 1, w, -1);
  if (wert) *wert = s;
  return e - rand - 1 < s && s < e + rand + 1;
}
