// protokoll/xboard_ausgabe.h - XBoardAusgabe_t: the output of xboard mode: thinking lines, "Error (" lines,
// the engine's move (handed to the adapter), and the little state that "hint" and "." show.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>

#include "plattform/kritischer_abschnitt.h"
#include "schnittstelle/ausgabe.h"

class Optionen_t;
class XBoardInterface_t;
struct Zeitkontrolle_t;

constexpr int32_t KeinWert = 500000;  // letzterWert before the first PV report of a search

class XBoardAusgabe_t : public Ausgabe_t {
 public:
  explicit XBoardAusgabe_t(Zeitkontrolle_t* zeit);

  void InterfaceSetzen(XBoardInterface_t* adapter) { interface = adapter; }
  void OptionenSetzen(Optionen_t* store) { optionen = store; }

  // The option NoOutput; the output's own suppression flag plays no part in xboard mode.
  bool KeineAusgabe() const override;
  // "Error (" text "): " detail, or "internal error" without a detail.
  void Fehler(const char* text, const char* detail) override;
  void Meldung(const char* text, const char* detail) override;
  // Runs in the search thread; plays the move through the adapter unless it is to be dropped.
  void BestMove(const Stellung_t& stellung, Zug_t zug, Zug_t ponder) override;
  void CurrMove(const Stellung_t& stellung, Zug_t zug, int32_t nummer, int32_t hashfull) override;
  void Pv(const Stellung_t& stellung, const PvBericht_t& pv) override;

  // Before the adapter posts the "go" of search number suche (counted as BestMove counts them): from then on
  // only that search's reports are shown and kept.
  void StatistikZuruecksetzen(int32_t zugAnzahl, uint32_t suche);
  void AnalyseStatistik(bool an, int32_t zugAnzahl, uint32_t suche);
  // At most six characters; blanks that pad a four- or five-character move are cut. Null empties it.
  void PonderZugSetzen(const char* text);
  // The "Hint: " line with the analysis' best move; false when there is none yet.
  bool Hint(std::string& zeile);
  // The "stat01:" line of the analysis; false outside analyze mode.
  bool Stat01(std::string& zeile);

  void PostSetzen(bool an) { post = an; }
  bool IstAnalyse() const { return analyse; }
  // Millibauer of the last PV reported with post on; KeinWert when none.
  int32_t LetzterWert() const { return letzterWert; }

 private:
  // Holds statistikSperre.
  void DenkZeile(const Stellung_t& stellung, const PvBericht_t& pv);
  // Holds statistikSperre: the running search is the one the statistics are for. A search stopped silently
  // runs on until the queue's worker reaches its "stop"; its reports belong to the board before the change.
  bool IstAktuelleSuche() const { return beendeteSuchen + 1 == aktuelleSuche; }

  Zeitkontrolle_t* zeit;
  XBoardInterface_t* interface = nullptr;  // set by main before any search runs
  Optionen_t* optionen = nullptr;          // set by the adapter before any search runs
  // Written by the main thread, read by the search thread.
  std::atomic<bool> post{true};
  std::atomic<bool> analyse{false};  // analyze mode; the adapter asks here, too
  // Written under statistikSperre by a report and by the reset at each search start; read without it by the
  // adapter when the move arrives.
  std::atomic<int32_t> letzterWert{KeinWert};

  // The statistics below are shared by the search thread (reports) and the main thread ("hint", ".",
  // resets); statistikSperre guards them. A report holds it from its check of the search's number to its last
  // write, its thinking line included, so that a reset comes either before the whole report or after it. Only
  // the output's lock, the innermost, is taken under it.
  KritischerAbschnitt_t statistikSperre;
  uint32_t beendeteSuchen = 0;  // the searches that have reported their best move
  uint32_t aktuelleSuche = 0;   // set by the main thread before the search's "go" is posted
  int32_t zugNummer = 0;
  int64_t startMs = 0;
  char besterZugText[7] = "";
  char ponderText[7] = "";
  char zugText[22] = "";
  int32_t zugAnzahl = 0;
  int64_t knoten = 0;
  int32_t tiefe = 0;
};
