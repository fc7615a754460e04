// suche/suche.h - Suche_t: the engine's searcher. For now it plays the first legal root move.
#pragma once
#include "suche/sucher.h"

class Suche_t : public Sucher_t {
 public:
  Suche_t() { ThreadStarten(); }
  ~Suche_t() override { Beenden(); }

  void Suchen() override;
};
