// tests/suche/zufallsstellungen.h - positions from games of random legal moves, for the evaluation tests.
#pragma once
#include <algorithm>
#include <random>
#include <vector>

#include "brett/halbzugdaten.h"
#include "brett/ruecknahme.h"
#include "brett/stellung.h"

// Every position of a game of random legal moves from st, up to mate, stalemate or maxHalbzuege plies.
inline void PartieSammeln(Stellung_t st, std::mt19937& zufall, int maxHalbzuege, std::vector<Stellung_t>& stellungen) {
  Halbzugdaten_t hz;
  hz.Berechnen(st);
  for (int ply = 0; ply < maxHalbzuege; ++ply) {
    stellungen.push_back(st);
    Zugeintrag liste[ZuglisteLaenge];
    Zugeintrag* ende = st.ZuegeErzeugen(hz, liste);
    std::shuffle(liste, ende, zufall);
    bool gezogen = false;
    for (const Zugeintrag* z = liste; z < ende && !gezogen; ++z) {
      Ruecknahme_t r(st);
      Halbzugdaten_t neu;
      if (st.ZugAusfuehren(Zug_t(*z), hz, neu, &r)) {
        hz = neu;
        gezogen = true;
      }
    }
    if (!gezogen) return;
  }
}
