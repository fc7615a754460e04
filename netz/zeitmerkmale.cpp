/*
 * Turns two iteration records into the 16 features as text, and reads a sample line back.
 * KnotenEintragen gathers the node counts of the root moves; Schreiben scales them by the total,
 * compares moves of the principal variation and turns the scores into an expected-score change.
 * Lesen reads 18 numbers and keeps the features and the target.
 */
#include "netz/zeitmerkmale.h"

#include <cmath>
#include <istream>
#include <ostream>

#include "netz/klassisches_format.h"

namespace {
// Expected score on a logistic scale where s Millibauer count as 0.11 * s rating points.
double Erwartung(int32_t s) { return 1.0 / (1.0 + std::pow(10.0, s * 110 / 1000.0 / -400.0)); }
}  // namespace

// Among moves other than the best, counts 5, 9 and 7 give knotenMax 9 and knotenZweiter 7.
void Zeitmerkmale_t::KnotenEintragen(int64_t knoten, bool istBester) {
  knotenSumme += knoten;
  if (istBester) {
    knotenBester = knoten;
  } else if (knoten > knotenMax) {
    knotenZweiter = knotenMax;
    knotenMax = knoten;
  } else if (knoten > knotenZweiter) {
    knotenZweiter = knoten;
  }
}

void Zeitmerkmale_t::Schreiben(std::ostream& aus, const Zeitmerkmale_t& vorher) const {
  KlassischesFormat_t format(aus);
  // A zero total is replaced by 1 so that the divisions below stay finite.
  double x = knotenSumme != 0 ? static_cast<double>(knotenSumme) : 1.0;
  aus << wechselJetzt << ' ' << wechselVor1 << ' ' << wechselVor2 << ' ';
  aus << (pv[1] == vorher.pv[1]) << ' ' << (pv[2] == vorher.pv[2]) << ' ';
  aus << (pv[1] == vorher.pv[3]) << ' ' << (vorher.pv[1] == pv[3]) << ' ';
  aus << imSchach << ' ' << taktisch << ' ';
  aus << zugAnzahl / 40.0 << ' ' << bedroht * 0.5 << ' ';
  // This is the earlier iteration's share of the nodes of both iterations together.
  aus << vorher.knotenSumme / (x + vorher.knotenSumme) << ' ';
  aus << knotenBester / x << ' ' << knotenMax / x << ' ' << knotenZweiter / x << ' ';
  // This is the change in expected score from one iteration to the next, scaled by 15.
  aus << 15 * (Erwartung(wert) - Erwartung(vorher.wert)) << ' ';
}

std::istream& Trainingsbeispiel_t::Lesen(std::istream& ein) {
  KlassischesFormat_t format(ein);
  auto zahlLesen = [&ein](double& feld) {
    double x;
    // A failed read leaves the field unchanged.
    if (ein >> x) feld = x;
  };
  for (double& m : merkmale) zahlLesen(m);
  double netzWert = 0;
  zahlLesen(netzWert);
  zahlLesen(ziel);
  return ein;
}
