// tests/brett/legale_zuege.h - the legal moves of a position in generation order, as "go" hands them to the
// searcher and as the tests pick random moves from them.
#pragma once
#include <vector>

#include "brett/halbzugdaten.h"
#include "brett/stellung.h"

inline std::vector<Zug_t> LegaleZuege(Stellung_t& st) {
  Halbzugdaten_t hz;
  hz.Berechnen(st);
  Zugeintrag liste[ZuglisteLaenge];
  std::vector<Zug_t> zuege;
  for (Zugeintrag *e = liste, *ende = st.ZuegeErzeugen(hz, liste); e != ende; ++e)
    if (st.IstLegal(Zug_t(*e), hz)) zuege.push_back(Zug_t(*e));
  return zuege;
}
