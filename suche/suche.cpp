// suche/suche.cpp
#include "suche/suche.h"

#include "brett/partiestellung.h"
#include "protokoll/ausgabe.h"

void Suche_t::Suchen() {
  const uint32_t zug = zuegeEnde > zuegeAnfang ? *zuegeAnfang : 0;
  PonderEndeAbwarten();
  ausgabe->BestMove(*stellung, zug, 0);
}
