// suche/suche_zufall.cpp
#include "suche/suche_zufall.h"

#include "brett/partiestellung.h"
#include "brett/zufallsgenerator.h"
#include "schnittstelle/ausgabe.h"

void SucheZufall_t::Suchen() {
  const auto n = static_cast<unsigned>(zuegeEnde - zuegeAnfang);
  const Zug_t zug = n ? zuegeAnfang[Zufall().Ganzzahl(0, n - 1)] : Zug_t();
  PonderEndeAbwarten();
  // With no legal move the GUI still needs an answer: "bestmove 0000".
  BestMoveMelden(*partie, zug, Zug_t());
}
