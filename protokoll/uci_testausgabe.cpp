// protokoll/uci_testausgabe.cpp
#include "protokoll/uci_testausgabe.h"

#include <cmath>
#include <cstdio>

#include "plattform/zeit.h"
#include "suche/zeitkontrolle.h"

void UciTestausgabe_t::BestMove(const Stellung_t&, Zug_t, Zug_t) {
  ++anzahl;
  double t = (ZeitMs() - zeit->startMs) / 1000.0;
  // A floor of 0.01 s keeps the logarithm finite when a search is timed at 0 ms.
  if (t < 0.01) t = 0.01;
  summeZeit += t;
  summeLogZeit += std::log(t);
  char zeile[80];
  // The columns are the search count, this time, the total time, and the geometric mean (exp of
  // the mean log time).
  std::snprintf(zeile, sizeof zeile, "%3d %12.3f %12.3f %12.3f", anzahl, t, summeZeit, std::exp(summeLogZeit / anzahl));
  Schreibe(zeile);
}
