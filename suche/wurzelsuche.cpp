// suche/wurzelsuche.cpp - one iteration at the root: aspiration window, root move loop, MultiPV, and the
// lines read back from the table for the reports.
#include "suche/suche.h"

#include <algorithm>
#include <cstdlib>

#include "brett/tabellen.h"
#include "plattform/zeit.h"
#include "schnittstelle/ausgabe.h"
#include "suche/zeitkontrolle.h"

bool WurzelzugVergleich(const Wurzelzug_t& a, const Wurzelzug_t& b) {
  const bool ea = a.grenze == GrenzeExakt, eb = b.grenze == GrenzeExakt;
  if (ea != eb) return ea;
  if (ea && a.wert != b.wert) return a.wert > b.wert;
  if (a.tiefe != b.tiefe) return a.tiefe > b.tiefe;
  if (a.knoten != b.knoten) return a.knoten > b.knoten;
  return a.zug.Code() < b.zug.Code();
}

void Suche_t::BitbaseAbfragen(Suchknoten_t* k, bool nurCache) {
  const Halbzugdaten_t& hz = (k - 1)->kindDaten;
  k->bitbaseTreffer = stellung.rochaderechte == 0 && BitAnzahl(hz.belegt) <= 5 &&
                      bitbaseCache->Abfragen(stellung, nurCache, &k->bitbaseWert);
}

int32_t Suche_t::PvAusHash(const Stellung_t& wurzel, Zug_t zug, Zug_t* zuege) {
  Stellung_t kopie = wurzel;
  uint64_t schluessel[MaxHalbzuege + 1];
  Halbzugdaten_t hz[2];
  hz[0].Berechnen(kopie);
  schluessel[0] = hz[0].schluessel;
  int32_t n = 0, ersterWert = 0;
  Zug_t z = zug;
  while (n < MaxHalbzuege) {
    // Schritt 1: a move that is not pseudo-legal and legal here ends the line before it.
    const Halbzugdaten_t& alt = hz[n & 1];
    Halbzugdaten_t& neu = hz[(n + 1) & 1];
    if (z.IstNull() || !kopie.IstPseudolegal(z, alt)) break;
    Ruecknahme_t r(kopie);
    if (!kopie.ZugAusfuehren(z, alt, neu, &r)) break;
    zuege[n++] = z;
    schluessel[n] = neu.schluessel;
    bool wiederholt = false;
    for (int32_t j = n - 2; j >= 0 && !wiederholt; j -= 2) wiederholt = schluessel[j] == neu.schluessel;
    if (wiederholt) break;
    // Schritt 2: the next move from the table, while its entry fits the line's score.
    HashDaten_t d;
    if (!hash->Holen(neu.schluessel, 0, &d) || d.zug.art() == Nullzug) break;
    if (n == 1) {
      ersterWert = d.wert;
    } else if (d.grenze != GrenzeExakt && d.wert != ((n & 1) ? ersterWert : -ersterWert)) {
      break;
    }
    z = d.zug;
  }
  return n;
}

void Suche_t::PvMelden(Zug_t zug, int32_t wert, int32_t alpha, int32_t beta, int32_t tiefe, bool unterdruecken) {
  Zug_t zuege[MaxHalbzuege];
  const int32_t n = PvAusHash(stellung, zug, zuege);
  ausgabe->Pv(stellung, {.zuege = zuege,
                       .anzahl = n,
                       .wert = wert,
                       .alpha = alpha,
                       .beta = beta,
                       .tiefe = tiefe,
                       .selTiefe = selTiefe,
                       .ms = ZeitMs() - zeit->startMs,
                       .knoten = knoten,
                       .hashfull = hash->Fuellstand(),
                       .unterdruecken = unterdruecken});
  if (unterdruecken) return;
  letzterWert = wert;
  besterZug = zug;
  ponderZug = n > 1 ? zuege[1] : Zug_t();
}

int32_t Suche_t::MultiPvMelden(int32_t tiefe) {
  if (tiefe > 8) {
    std::sort(wurzelzuege.begin(), wurzelzuege.end(), WurzelzugVergleich);
    Zug_t zuege[MaxHalbzuege];
    int32_t zeile = 0;
    for (const Wurzelzug_t& w : wurzelzuege) {
      if (zeile >= multiPv) break;
      if (w.grenze != GrenzeExakt) continue;
      const int32_t n = PvAusHash(stellung, w.zug, zuege);
      ausgabe->MultiPv(stellung, zuege, n, ++zeile, w.wert, w.tiefe / 2);
    }
  }
  if (wurzelzuege.empty() || wurzelzuege[0].tiefe < tiefe) return 0;
  int32_t j = 0;
  while (j < int32_t(wurzelzuege.size()) && wurzelzuege[j].tiefe >= tiefe) ++j;
  return j;
}

int32_t Suche_t::WurzelzugSuchen(int32_t index, int32_t d, int32_t& alpha, int32_t& beta, int32_t bester) {
  Suchknoten_t* w = Wurzel();
  Suchknoten_t* kind = w + 1;
  const Halbzugdaten_t& hz = (w - 1)->kindDaten;
  const Farbe seite = stellung.seiteAmZug;
  const Zug_t zug = wurzelzuege[index].zug;
  const bool imSchach = hz.bedrohung[seite].angegriffen & stellung.figuren[seite].bitboard[Koenig];

  // Schritt 1: make the move (the root list holds legal moves only).
  assert(IstSpielbar(w, zug) && IstTiefe(d) && IstFenster(alpha, beta));
  static_cast<Stellung_t&>(stellung).ZugAusfuehren(zug, hz, w->kindDaten, &w->ruecknahme);
  w->zug = zug;
  ++w->zugAnzahl;
  ++knoten;
  hash->Vorholen(w->kindDaten.schluessel);

  // Schritt 2: extension and reduction.
  const Farbe gegner = Gegner(seite);
  const Halbzugdaten_t& neu = w->kindDaten;
  const bool gibtSchach = neu.bedrohung[gegner].angegriffen & stellung.figuren[gegner].bitboard[Koenig];
  const Figurart geschlagen = w->ruecknahme.geschlagen;
  int32_t e = imSchach || gibtSchach ? 1 : 0;
  if (geschlagen > Bauer) {
    const int32_t damen = stellung.figuren[Weiss].anzahl[Dame] + stellung.figuren[Schwarz].anzahl[Dame];
    if (e == 0 && geschlagen == Dame && damen == 0) e = 1;
    if (NurKoenigeUndBauern(stellung)) e += (d + 4) / 4;
  }
  int32_t r = 0;
  if (index >= multiPv && e == 0 && geschlagen == Alle && zug.art() <= ZugKoenig &&
      !(zug.art() == ZugBauer && (Bit(zug.nach()) & Reihen2Und7)))
    r = 2;

  // Schritt 3: the child's search.
  const int32_t c = d - 2 + e;
  const int64_t knotenVorher = knoten;
  auto suchen = [&](int32_t tiefe) {
    return -Kindsuche(-beta, -alpha, kind, tiefe, alpha + 1 < beta ? PvKnoten : CutKnoten);
  };
  int32_t s = suchen(c - r);

  // Schritt 4: re-search until the score lies inside the window.
  if (multiPv < 2) {
    int32_t schritt = 500;
    while (!Gestoppt() && (s <= alpha || s >= beta)) {
      if (s <= alpha) {
        if (bester != -MattWert || alpha <= -MattWert) break;
        alpha = std::max(s - schritt, -MattWert);
      } else {
        if (beta >= MattWert) break;
        beta = std::min(s + schritt, MattWert);
      }
      schritt += schritt * 192 / 1024;
      s = suchen(c);
    }
  } else if (s >= beta && !Gestoppt()) {
    beta = MattWert;
    s = -Kindsuche(-beta, -alpha, kind, c, PvKnoten);
  }

  // Schritt 5: take it back; a stopped search leaves the entry as it was.
  ZugZuruecknehmen(w);
  assert(IstWert(s));
  if (Gestoppt()) return s;
  Wurzelzug_t& eintrag = wurzelzuege[index];
  eintrag.grenze = GrenzeOben;
  eintrag.tiefe = d;
  eintrag.wert = s;
  eintrag.knoten = knoten - knotenVorher;
  return s;
}

int32_t Suche_t::Wurzelsuche(int32_t d, int32_t vorher) {
  Suchknoten_t* w = Wurzel();
  const Halbzugdaten_t& hz = (w - 1)->kindDaten;
  w->ply = 0;
  selTiefe = 0;

  // Schritt 1: a bitbase answer for the root, which the children compare against.
  w->bitbaseTreffer = false;
  BitbaseAbfragen(w, false);

  // Schritt 2: an exact table entry deep enough answers the iteration.
  w->hashDaten.zug = Zug_t();
  if (hash->Holen(hz.schluessel, 0, &w->hashDaten) && w->hashDaten.tiefe >= d &&
      w->hashDaten.grenze == GrenzeExakt && multiPv == 1) {
    for (Wurzelzug_t& z : wurzelzuege) {
      if (z.zug != w->hashDaten.zug) continue;
      z.grenze = GrenzeExakt;
      z.tiefe = d;
      z.wert = w->hashDaten.wert;
      w->besterZug = z.zug;
      hatBestenZug = true;
      if (w->hashDaten.tiefe <= d + 1)
        PvMelden(z.zug, z.wert, -MattWert, MattWert, d / 2, false);
      return z.wert;
    }
  }

  // Schritt 3: static value, window, the first move as a fallback best move.
  w->statischerWert = Statisch(w);
  w->zugAnzahl = 0;
  int32_t alpha = -MattWert, beta = MattWert;
  if (d > 2 && multiPv < 2) {
    alpha = vorher - 500;
    beta = vorher + 500;
  }
  w->besterZug = wurzelzuege[0].zug;
  hatBestenZug = true;
  int32_t bester = -MattWert;

  // MultiPV restarts re-search moves whose order changed; a bounded number keeps every iteration finite.
  const int32_t anzahl = int32_t(wurzelzuege.size());
  int32_t neustarts = 2 * anzahl + 8;
  for (int32_t k = 0; k < anzahl && !Gestoppt(); ++k) {
    // Schritt 4: skip what this iteration already searched; show the move being searched.
    Wurzelzug_t& eintrag = wurzelzuege[k];
    if (eintrag.tiefe == d && eintrag.grenze == GrenzeExakt) continue;
    if (ZeitMs() - zeit->startMs > 4000 || debug)
      ausgabe->CurrMove(stellung, eintrag.zug, k + 1, hash->Fuellstand());

    const bool warExakt = eintrag.grenze == GrenzeExakt;
    const int32_t s = WurzelzugSuchen(k, d, alpha, beta, bester);
    if (Gestoppt()) break;

    // Schritt 5: a new best move is reported.
    const Zug_t zug = eintrag.zug;
    if (s > bester) {
      w->besterZug = zug;
      w->hashDaten.grenze = GrenzeExakt;
      const int64_t ms = ZeitMs() - zeit->startMs;
      const bool unterdruecken = ms <= 1000 && !ohneBuch && !debug && s >= -MattGrenze && s <= MattGrenze &&
                                 (d <= 2 || (k == 0 && std::abs(s - letzterWert) <= 100 && zug == besterZug));
      PvMelden(zug, s, -MattWert, MattWert, d / 2, unterdruecken);
      bester = s;
    }

    // Schritt 6: narrow the window; with MultiPV report and restart where the order changed.
    if (s > alpha) {
      eintrag.grenze = GrenzeExakt;
      if (multiPv < 2) {
        alpha = s;
        beta = s + 1;
      } else {
        const int32_t j = MultiPvMelden(d);
        if (j <= k && neustarts-- > 0) {
          k = j - 1;
          continue;
        }
        if (j >= multiPv) {
          alpha = wurzelzuege[multiPv - 1].wert;
          if (multiPvWert > 0) alpha = std::max(alpha, bester - multiPvWert);
          beta = alpha + 1;
        }
      }
    } else if (multiPv >= 2 && warExakt) {
      const int32_t j = MultiPvMelden(d);
      if (j <= k && neustarts-- > 0) {
        k = j - 1;
        continue;
      }
    }

    // Schritt 7: no further root move once the soft limit has passed. The first iteration searches every
    // root move (it takes microseconds; a move left unsearched may hang the queen): only the hard limit cuts it.
    if (d > 1 && k + 1 < anzahl && !ponder && zeit->WeichesLimit(knoten)) {
      if (w->hashDaten.grenze == GrenzeExakt) w->hashDaten.grenze = GrenzeUnten;
      break;
    }
  }
  return bester;
}
