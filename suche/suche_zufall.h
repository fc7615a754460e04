// suche/suche_zufall.h - SucheZufall_t: plays a uniformly random move of the root list (--Rnd).
#pragma once
#include "suche/sucher.h"

class SucheZufall_t : public Sucher_t {
 public:
  SucheZufall_t() { ThreadStarten(); }
  ~SucheZufall_t() override { Beenden(); }

  void Suchen() override;
};
