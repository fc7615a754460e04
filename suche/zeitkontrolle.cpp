// suche/zeitkontrolle.cpp
#include "suche/zeitkontrolle.h"

#include <algorithm>
#include <cmath>

#include "plattform/zeit.h"

namespace {

// Clock values beyond a century or below zero mean nothing; clamping keeps the arithmetic exact.
constexpr int64_t MaxMs = 3'155'760'000'000;

// Clamps a clock value into 0 to MaxMs, so negative input counts as 0.
int64_t Begrenzt(int64_t wert, int64_t max) { return std::clamp<int64_t>(wert, 0, max); }

}  // namespace

double TanhKurve(int a, double b, double c) { return b * std::tanh(c * a / b); }

void Zeitkontrolle_t::Zuruecksetzen() {
  startMs = 0;
  zielMs = weichMs = hartMs = ZeitUnendlich;
  knotenWeich = knotenHart = KnotenUnendlich;
  maxTiefe = KeineMaxTiefe;
  knotenAlsZeit = 0;
  unendlich = false;
}

void Zeitkontrolle_t::Setzen(const Zeitvorgabe_t& v) {
  Zuruecksetzen();
  knotenAlsZeit = v.knotenAlsZeit;
  startMs = ZeitMs();
  unendlich = v.infinite;
  if (v.infinite) return;
  // A manager sends its depth or node limit together with the clock; dropping the clock lost games on time.
  if (v.depth > 0) maxTiefe = v.depth - 1;
  // Mate in n moves allows iterations up to 2n + 3; mate 3 gives 9.
  if (v.mate > 0) maxTiefe = std::min(maxTiefe, 2 * std::min(v.mate, KeineMaxTiefe) + 3);
  if (v.nodes > 0) {
    // Caps the node count so that 10 * nodes cannot overflow.
    const int64_t nodes = std::min(v.nodes, KnotenUnendlich / 10);
    // The soft node limit is at least 200; the hard one is ten times the request, or 2000 below
    // 200 nodes.
    knotenWeich = std::max<int64_t>(nodes, 200);
    knotenHart = nodes >= 200 ? 10 * nodes : 2000;
  }
  if (v.movetimeMs > 0)
    hartMs = Begrenzt(v.movetimeMs, MaxMs);
  else if (v.uhr || (v.depth <= 0 && v.mate <= 0 && v.nodes <= 0))
    UhrSetzen(v);
}

void Zeitkontrolle_t::UhrSetzen(const Zeitvorgabe_t& v) {
  // Example: 60200 ms, no increment, no movestogo: m = 99, r ≈ 53.05, zielMs ≈ 1131, weichMs ≈
  // 6000 until the last line cuts it to 4524, hartMs ≈ 8571.
  const int m = v.movestogo >= 1 && v.movestogo <= 99 ? v.movestogo : 99;
  const double r = 55 * std::tanh(1.05 * m / 55) + 0.5;  // moves the remaining time is spread over
  // Reserves 100 ms of increment and 200 ms of clock; at least 50 ms of clock always counts.
  const int64_t inc = std::max<int64_t>(Begrenzt(v.incMs, MaxMs) - 100, 0);
  const int64_t zeit = std::max<int64_t>(Begrenzt(v.zeitMs, MaxMs) - 200, 50);
  zielMs = inc + static_cast<int64_t>(zeit / r);
  const double u = std::pow(1.6, 1 - r);
  weichMs = 3 * inc + static_cast<int64_t>((u + (1 - u) / 10) * zeit);
  hartMs = std::min(zeit, 4 * inc + static_cast<int64_t>((u + (1 - u) / 7) * zeit));
  if (hartMs < 1.2 * weichMs) weichMs = static_cast<int64_t>(hartMs / 1.2);
  if (weichMs < 2 * zielMs) zielMs = weichMs / 2;
  if (4 * zielMs < weichMs) weichMs = 4 * zielMs;
}

// With knotenAlsZeit every ms limit compares against the node count.
int64_t Zeitkontrolle_t::Verstrichen(int64_t anzahl) const { return knotenAlsZeit ? anzahl : ZeitMs() - startMs; }

bool Zeitkontrolle_t::NaechsteIteration(int64_t anzahl, int32_t iteration, double x) const {
  if (iteration > maxTiefe || anzahl >= knotenWeich) return false;
  const int64_t e = Verstrichen(anzahl);
  // No iteration starts once more than about 45% of the soft budget has passed.
  if (e >= weichMs || 2.2 * e > weichMs) return false;
  // With x = 0 and 1000 ms spent, this holds only when zielMs exceeds about 1765.
  return (std::max(x, 0.0) + 17) / (1.2000000000000002 * e + 0.001) > 25.0 / zielMs;
}
