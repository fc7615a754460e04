// suche/material.cpp - the material table, the imbalance tables and the computation of a material cache entry.
#include "suche/material.h"

#include <algorithm>

const int32_t MaterialWerte[6][11] = {
    {},
    {0, 1083, 2033, 2771, 3481, 4192, 4902, 5612, 6322, 0, 0},
    {0, 2975, 5964, 8894, 11824, 14754, 17684, 20614, 23544, 26474, 29404},
    {0, 3129, 6259, 9339, 12219, 15099, 17979, 20859, 23739, 26619, 29499},
    {0, 4820, 9359, 13809, 18259, 22709, 27159, 31609, 36059, 40509, 44959},
    {0, 9792, 17596, 23196, 28796, 34396, 39996, 45596, 51196, 56796, 0},
};

namespace {

struct Ungleichgewicht_t {
  Wertpaar_t werte[11];  // by the number of the opponent's knights or bishops
};

// Three given entries, then a linear run from index 3 on.
constexpr Ungleichgewicht_t Tabelle(Wertpaar_t a, Wertpaar_t b, Wertpaar_t c, Wertpaar_t schritt) {
  Ungleichgewicht_t t{};
  t.werte[0] = a;
  t.werte[1] = b;
  t.werte[2] = c;
  for (int i = 3; i <= 10; ++i) t.werte[i] = schritt * i;
  return t;
}

constexpr Ungleichgewicht_t DameGegenSpringer = Tabelle({16, -50}, {-64, -348}, {-106, -396}, {-53, -198});
constexpr Ungleichgewicht_t DameGegenLaeufer = Tabelle({11, -135}, {-81, -102}, {-70, -638}, {-35, -319});
constexpr Ungleichgewicht_t TurmGegenSpringer = Tabelle({4, 151}, {-68, 92}, {-108, -90}, {-54, -45});
constexpr Ungleichgewicht_t TurmGegenLaeufer = Tabelle({-45, 163}, {-42, 191}, {-178, -66}, {-89, -33});

int32_t Summe(const int8_t (&anzahl)[7]) {
  int32_t s = 0;
  for (int t = Bauer; t <= Dame; ++t) s += MaterialWerte[t][anzahl[t]];
  return s;
}

// What side a's queens and rooks make of the opponent's knights and bishops g.
Wertpaar_t Ungleichgewicht(const int8_t (&a)[7], const int8_t (&g)[7]) {
  return (DameGegenSpringer.werte[g[Springer]] + DameGegenLaeufer.werte[g[Laeufer]]) * a[Dame] +
         (TurmGegenSpringer.werte[g[Springer]] + TurmGegenLaeufer.werte[g[Laeufer]]) * a[Turm];
}

}  // namespace

void MaterialBerechnen(const int8_t (&weiss)[7], const int8_t (&schwarz)[7], MaterialEintrag_t& e) {
  e.weiss = Summe(weiss);
  e.schwarz = Summe(schwarz);
  const int32_t d = e.weiss - e.schwarz;
  const int64_t gesamt = int64_t(e.weiss) + e.schwarz;
  e.wert = d;
  if (d != 0) {
    // The side ahead gains as material comes off, more so by trading pieces than pawns.
    const int64_t bauernDiff = int64_t(MaterialWerte[Bauer][schwarz[Bauer]]) - MaterialWerte[Bauer][weiss[Bauer]];
    e.wert += int32_t((217 * int64_t(d) + 507 * bauernDiff) * (25000 - gesamt) / (int64_t(1) << 28));
  }
  e.ungleichgewicht = Ungleichgewicht(weiss, schwarz) - Ungleichgewicht(schwarz, weiss);
  e.phase = int32_t(std::clamp<int64_t>((986 * gesamt - 24650000) / 65536, 0, 256));
}
