// protokoll/uci_interface.h - UciInterface_t: turns UCI command lines into actions on one game
// position, one option store and one searcher.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>

#include "brett/partiestellung.h"
#include "buch/buch_ersteller.h"
#include "netz/zeitnetz_trainer.h"
#include "protokoll/eingabe.h"
#include "schnittstelle/optionen.h"

class Ausgabe_t;
class Sucher_t;
struct Zeitkontrolle_t;

constexpr int MaxWurzelzuege = 300;

class UciInterface_t : public Eingabe_t {
 public:
  UciInterface_t(Sucher_t* sucher, const OptionDef_t* tabelle, Zeitkontrolle_t* zeit, Ausgabe_t* ausgabe);

  void Befehl(char* zeile) override;

  Optionen_t& Optionen() { return optionen; }
  // Any thread: asks the running search to end, without waiting (xboard's "quit" while the command
  // thread waits for a search).
  void SucheAbbrechen();
  // Any thread: the engine is ending. The running search ends, and no "go" starts one any more, also one
  // that is already waiting for the searcher.
  void SuchenEinstellen();

 private:
  void Position(char* zeile);
  void Go(char* zeile);
  void Perft(char* zeile);
  void Buch(char* zeile);
  void Zeitnetz(char* zeile);
  // Fills wurzelzugListe; returns its end.
  Zug_t* Wurzelzuege(char* liste, bool ausschliessen);
  // A search that only "stop" would end (infinite or ponder) is stopped before the position changes.
  void LeerlaufHerstellen();

  Ausgabe_t* ausgabe;
  Optionen_t optionen;
  Zeitkontrolle_t* zeit;
  Partiestellung_t stellung;
  Sucher_t* sucher;
  Halbzugdaten_t halbzug[2];
  int halbzugIndex = 0;
  Zug_t wurzelzugListe[MaxWurzelzuege];  // read by the search while it runs
  bool debugModus = false;
  bool wartetAufStop = false;  // the last search was "go infinite" or "go ponder"
  std::atomic<bool> eingestellt{false};  // SuchenEinstellen was called
  std::unique_ptr<BuchErsteller_t> buchErsteller;  // created by the first "book" add
  std::unique_ptr<ZeitnetzTrainer_t> zeitnetzTrainer;  // created by the first "time" that needs it
};

// Leading decimal number after white space and an optional minus sign (0 if none), saturated.
int64_t ZahlLesen(const char* text);
