// protokoll/uci_testausgabe.h - UciTestausgabe_t: the "ucitest" form, one timing line per search.
#pragma once
#include "schnittstelle/ausgabe.h"

struct Zeitkontrolle_t;

class UciTestausgabe_t : public Ausgabe_t {
 public:
  explicit UciTestausgabe_t(const Zeitkontrolle_t* zeit) : zeit(zeit) {}

  void Fehler(const char*, const char*) override {}
  void Meldung(const char*, const char*) override {}
  void BestMove(const Stellung_t& stellung, Zug_t zug, Zug_t ponder) override;
  void Pv(const Stellung_t&, const PvBericht_t&) override {}

 private:
  int32_t anzahl = 0;
  double summeZeit = 0.0;
  double summeLogZeit = 0.0;
  const Zeitkontrolle_t* zeit;  // its start time is that of the search being timed
};
