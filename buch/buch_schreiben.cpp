// buch/buch_schreiben.cpp - BuchErsteller_t, the write side: the move values, with each move's replies
// pulling its mean toward what happened after it, and the book text in the reader's layout.
#include "buch/buch_ersteller.h"

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iomanip>
#include <iostream>
#include <utility>

#include "plattform/ablehnung.h"
#include "plattform/sichere_datei.h"

namespace {

constexpr float Startwert = -32768;
constexpr double AntwortAnteil = 0.8;  // share of the replies in a move's blended mean

// Spread, mean and value of a move whose sums are final.
void WerteSetzen(ZugStatistik_t& m) {
  m.streuung = float(1.0 / std::sqrt(m.gewicht));
  m.mittel = float(m.summe / m.gewicht);
  // Scores beyond 1/11 and 10/11 are capped, so the rating term stays within +-400.
  const float p = std::clamp((m.mittel + 1.0f) * 0.5f, 1.0f / 11, 10.0f / 11);
  m.wert = float(3 * std::log(m.gewicht) - 400 * std::log10(1.0 / p - 1));
}

// A move of m's position that the write takes: played often enough, and legal there. A move that is not
// legal (a shared key) is never written: the reader would refuse the whole file.
bool IstBuchzug(const ZugStatistik_t& m, BuchStellung_t& paar, const BuchHalbzug_t& hz, double schwelle) {
  return m.gewicht >= schwelle && paar.stellung.IstLegal(Zug_t(hz.Normalisiert(uint32_t(m.zug))), hz.daten);
}

}  // namespace

bool BuchErsteller_t::HatStartzug(double schwelle) const {
  BuchStellung_t paar;
  BuchHalbzug_t hz;
  paar.Setzen(Stellung_t(), hz);
  const auto [anfang, ende] = statistik.equal_range(hz.schluessel);
  return std::any_of(anfang, ende, [&](const auto& eintrag) { return IstBuchzug(eintrag.second, paar, hz, schwelle); });
}

void BuchErsteller_t::BesuchtLoeschen() {
  for (auto& [schluessel, m] : statistik) m.besucht = false;
}

void BuchErsteller_t::StatistikBerechnen(BuchStellung_t& paar, const BuchHalbzug_t& hz, ZugStatistik_t* vorgaenger,
                                         int tiefe) {
  // Schritt 1: a position reached on several paths is evaluated once, on the first path of the walk.
  auto [anfang, ende] = statistik.equal_range(hz.schluessel);
  if (anfang == ende || anfang->second.besucht) return;

  // Schritt 2: each move's replies first, then its own values. A move that cannot be made here (two
  // positions sharing a key) is valued without replies.
  for (auto it = anfang; it != ende; ++it) {
    ZugStatistik_t& m = it->second;
    m.besucht = true;
    BuchHalbzug_t nach;
    BuchRuecknahme_t r;
    if (tiefe < MaxBuchTiefe && paar.ZugAusfuehren(Zug_t(hz.Normalisiert(uint32_t(m.zug))), hz, nach, r)) {
      StatistikBerechnen(paar, nach, &m, tiefe + 1);
      paar.ZugZuruecknehmen(r);
    }
    WerteSetzen(m);
  }

  // Schritt 3: B the first move of the best mean, V the first of the best value.
  const ZugStatistik_t* b = &anfang->second;
  const ZugStatistik_t* v = b;
  float besteMittel = Startwert, besterWert = Startwert;
  for (auto it = anfang; it != ende; ++it) {
    if (it->second.mittel > besteMittel) besteMittel = (b = &it->second)->mittel;
    if (it->second.wert > besterWert) besterWert = (v = &it->second)->wert;
  }

  // Schritt 4: the replies' sums; a move counts fully at the best mean and not at all a third of the combined
  // spread below it.
  double g = 0, l = 0;
  if (std::next(anfang) == ende) {
    g = v->summe;
    l = v->gewicht;
  } else {
    for (auto it = anfang; it != ende; ++it) {
      const ZugStatistik_t& m = it->second;
      double o = 1;
      if (&m != b) {
        const float qm = m.streuung * m.streuung, qb = b->streuung * b->streuung;
        o = std::min(1.0, 1 - 3 * (b->mittel - m.mittel) / std::sqrt(double(qm) + double(qb)));
      }
      if (o <= 0) continue;
      g += o * m.summe;
      l += o * m.gewicht;
    }
  }

  // Schritt 5: blend into the move that led here; the replies count from the other side's view. l is above
  // 0 (B itself counts fully and every weight is positive), so the blend never divides by zero. The weight
  // stays the one counted: a t + l u equals a only up to rounding, and a move played exactly the threshold
  // number of times must not drop below it (nor differ between the 64-bit and the 32-bit build).
  const double a = vorgaenger->gewicht, eigen = 1 - AntwortAnteil;
  const double f = a / (eigen * a + AntwortAnteil * l);
  const double t = eigen * f, u = AntwortAnteil * f;
  vorgaenger->summe = vorgaenger->summe * t - g * u;
}

bool BuchErsteller_t::BaumSchreiben(std::ostream& aus, BuchStellung_t& paar, const BuchHalbzug_t& hz, int tiefe,
                                    double schwelle, double breite) {
  // Schritt 1: a transposed position's replies are written at its first occurrence only.
  auto [anfang, ende] = statistik.equal_range(hz.schluessel);
  if (anfang == ende || anfang->second.besucht || tiefe >= MaxBuchTiefe) return true;

  // Schritt 2: the moves played often enough, best value first.
  std::vector<const ZugStatistik_t*> auswahl;
  for (auto it = anfang; it != ende; ++it) {
    it->second.besucht = true;
    if (IstBuchzug(it->second, paar, hz, schwelle)) auswahl.push_back(&it->second);
  }
  std::stable_sort(auswahl.begin(), auswahl.end(),
                   [](const ZugStatistik_t* a, const ZugStatistik_t* b) { return a->wert > b->wert; });

  // Schritt 3: weights fall linearly from 99 at the best value to 0 a full width below it.
  for (size_t i = 0; i < auswahl.size(); ++i) {
    const ZugStatistik_t& m = *auswahl[i];
    const double d = double(m.wert - auswahl[0]->wert) + breite;
    const int gewicht = std::max(0, int(99 * d / breite));
    if (i > 0) {
      aus << '\n';
      if (tiefe > 0) aus << std::setw(tiefe * 10) << ' ';
    }
    const Zug_t zug(hz.Normalisiert(uint32_t(m.zug)));
    char text[8];
    aus << std::setw(6) << paar.stellung.ZugSchreiben(zug, text) << std::setw(3) << gewicht << ' ';
    BuchHalbzug_t nach;
    BuchRuecknahme_t r;
    if (paar.ZugAusfuehren(zug, hz, nach, r)) {  // legal, as tested above
      BaumSchreiben(aus, paar, nach, tiefe + 1, schwelle, std::max(d, minBreite));
      paar.ZugZuruecknehmen(r);
    }
    aus << " *";
  }
  return true;
}

bool BuchErsteller_t::Schreiben(const char* datei, double schwelle, double breite) {
  // A width below 1 would divide by zero or give weights above 99.
  breite = std::max(breite, 1.0);
  minBreite = breite < 3 ? breite * 0.5 : 3;
  BuchStellung_t paar;
  BuchHalbzug_t hz;
  paar.Setzen(Stellung_t(), hz);

  // The value walk blends the replies into the sums; a write that fails puts them back, so the caller can
  // keep the statistics and try another file.
  std::vector<std::pair<double, double>> summen;
  summen.reserve(statistik.size());
  for (const auto& [schluessel, m] : statistik) summen.emplace_back(m.summe, m.gewicht);
  auto zuruecksetzen = [&]() {
    auto s = summen.begin();
    for (auto& [schluessel, m] : statistik) std::tie(m.summe, m.gewicht) = *s++;
  };
  BesuchtLoeschen();
  ZugStatistik_t wurzel{};
  StatistikBerechnen(paar, hz, &wurzel);

  // A failed write never leaves a truncated book under the name the engine plays from.
  SichereDatei_t aus;
  if (!aus.Oeffnen(datei)) {
    std::cerr << "info string error opening the output file " << datei << Ablehnungsgrund(errno) << std::endl;
    zuruecksetzen();
    return false;
  }
  BesuchtLoeschen();
  BaumSchreiben(aus.Strom(), paar, hz, 0, schwelle, breite);
  aus.Strom() << " * -1\n";
  if (!aus.Abschliessen()) {
    std::cerr << "info string error writing the output file " << datei << std::endl;
    zuruecksetzen();
    return false;
  }
  return true;
}
