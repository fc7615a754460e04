// schnittstelle/ausgabe.h - Ausgabe_t: every line the engine writes in play leaves through one of these.
// Each line is written whole under the output lock; the lock is the innermost of the program.
#pragma once
#include <atomic>
#include <cstdint>

#include "brett/typen.h"
#include "plattform/kritischer_abschnitt.h"

class Stellung_t;

// One principal variation as the search reports it. Scores are Millibauer from the side to move's view.
struct PvBericht_t {
  const Zug_t* zuege;
  int32_t anzahl;
  int32_t wert;
  // The window the score was searched with: at or below alpha it is an upper bound, at or above beta a lower one.
  int32_t alpha;
  int32_t beta;
  int32_t tiefe;  // the iteration, 0 for the first; shown as depth tiefe + 1
  int32_t selTiefe;
  int64_t ms;  // since the search started
  int64_t knoten;
  int32_t hashfull;  // per mille
  // An early line the GUI is not shown; an output may still keep its score and statistics.
  bool unterdruecken;
};

class Ausgabe_t {
 public:
  Ausgabe_t() = default;
  Ausgabe_t(const Ausgabe_t&) = delete;
  Ausgabe_t& operator=(const Ausgabe_t&) = delete;

  virtual bool KeineAusgabe() const { return ausgabeUnterdrueckt; }
  virtual ~Ausgabe_t() = default;
  // One line and its line end, flushed, unless output is suppressed.
  virtual void Schreibe(const char* text);
  virtual void Fehler(const char* text, const char* detail) = 0;
  virtual void Meldung(const char* text, const char* detail) = 0;
  virtual void TiefeFertig(int32_t tiefe, int32_t selTiefe, int64_t ms, int64_t knoten, int32_t hashfull);
  // ponder is the null code when there is no move to ponder on.
  virtual void BestMove(const Stellung_t& stellung, Zug_t zug, Zug_t ponder) = 0;
  virtual void CurrMove(const Stellung_t& stellung, Zug_t zug, int32_t nummer, int32_t hashfull);
  virtual void Pv(const Stellung_t& stellung, const PvBericht_t& pv) = 0;
  virtual void MultiPv(const Stellung_t& stellung, const Zug_t* zuege, int32_t anzahl, int32_t zeile,
                       int32_t wert, int32_t tiefe);

  // Set once by "quit" (written by the command thread, read by the search thread).
  std::atomic<bool> ausgabeUnterdrueckt{false};

 protected:
  KritischerAbschnitt_t sperre;
};
