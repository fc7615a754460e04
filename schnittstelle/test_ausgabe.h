// schnittstelle/test_ausgabe.h - TestAusgabe_t: silent; keeps the result of a test-position search.
#pragma once
#include "schnittstelle/ausgabe.h"

// Writes nothing. Pv overwrites wert and ersterPvZug on each report, so after a search they hold
// the last PV's score and first move, or a null move for an empty PV.
class TestAusgabe_t : public Ausgabe_t {
 public:
  void Schreibe(const char*) override {}
  void Fehler(const char*, const char*) override {}
  void Meldung(const char*, const char*) override {}
  void BestMove(const Stellung_t&, Zug_t zug, Zug_t) override { besterZug = zug; }
  void Pv(const Stellung_t&, const PvBericht_t& pv) override {
    wert = pv.wert;
    ersterPvZug = pv.anzahl > 0 ? pv.zuege[0] : Zug_t();
  }

  Zug_t besterZug;
  Zug_t ersterPvZug;
  int32_t wert = 0;
};
