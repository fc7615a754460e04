// brett/perft.cpp - PerftTabelle_t: the perft count with a table of counts that keeps deep and large ones.
#include "brett/perft.h"

#include <new>

#include "brett/ruecknahme.h"

PerftTabelle_t::PerftTabelle_t(int64_t bytes) {
  if (bytes < int64_t(sizeof(PerftEintrag_t))) return;
  uint64_t n = uint64_t(bytes) / sizeof(PerftEintrag_t);
  n = uint64_t(1) << (63 - __builtin_clzll(n));
  for (; n; n /= 2) {
    if (n > eintraege.max_size()) continue;
    try {
      eintraege.assign(size_t(n), PerftEintrag_t{0, 0, 0});
      return;
    } catch (const std::bad_alloc&) {
    }
  }
}

uint64_t PerftTabelle_t::Perft(Stellung_t& stellung, const Halbzugdaten_t& hz, int tiefe) {
  if (tiefe <= 0) return 0;
  PerftEintrag_t* e = nullptr;
  if (!eintraege.empty()) {
    e = &eintraege[size_t(hz.schluessel & (eintraege.size() - 1))];
    if (e->schluessel == hz.schluessel && e->tiefe == tiefe) return e->anzahl;
  }
  Zugeintrag liste[ZuglisteLaenge];
  Zugeintrag* ende = stellung.ZuegeErzeugen(hz, liste);
  uint64_t ergebnis = 0;
  if (tiefe == 1) {
    ergebnis = uint64_t(stellung.LegaleZuegeZaehlen(hz, liste, ende));
  } else {
    Halbzugdaten_t neu;
    for (Zugeintrag* z = liste; z != ende; ++z) {
      Ruecknahme_t r(stellung);
      if (!stellung.ZugAusfuehren(Zug_t(*z), hz, neu, &r)) continue;
      ergebnis += Perft(stellung, neu, tiefe - 1);
      r.Zuruecknehmen();
    }
  }
  // Replace when deeper, or when the stored count is at most twice the new one (written so it cannot overflow).
  if (e && (tiefe > e->tiefe || e->anzahl <= ergebnis || e->anzahl - ergebnis <= ergebnis))
    *e = PerftEintrag_t{hz.schluessel, ergebnis, tiefe};
  return ergebnis;
}
