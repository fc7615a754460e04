// tests/brett/stellung_vergleich.h - positions compared by what they mean: fields, bitboards, counts and the
// used part of every piece list (slots past a count are scratch).
#pragma once
#include "brett/stellung.h"

inline bool GleicheStellung(const Stellung_t& a, const Stellung_t& b) {
  if (a.seiteAmZug != b.seiteAmZug || a.epFeld != b.epFeld || a.rochaderechte != b.rochaderechte ||
      a.turmKurz != b.turmKurz || a.turmLang != b.turmLang || a.chess960 != b.chess960 ||
      a.rochadeAufTurm != b.rochadeAufTurm)
    return false;
  for (int c = 0; c < 2; ++c) {
    const Figurensatz_t &x = a.figuren[c], &y = b.figuren[c];
    for (int t = Alle; t <= Koenig; ++t) {
      if (x.bitboard[t] != y.bitboard[t] || x.anzahl[t] != y.anzahl[t]) return false;
      for (int i = 0; t != Alle && i < x.anzahl[t]; ++i)
        if (x.liste[t][i] != y.liste[t][i]) return false;
    }
  }
  return true;
}
