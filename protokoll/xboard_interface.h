// protokoll/xboard_interface.h - XBoardInterface_t: the xboard protocol (version 2) over the UCI interpreter.
// The main thread parses xboard commands under `sperre` and drives the engine only by posting UCI lines to
// the queue; the engine's move comes back from the search thread through XBoardAusgabe_t::BestMove.
// Invariant: stellung with halbzug[halbzugIndex] is the position of positionText with the moves of zugListe,
// whose length is a multiple of 6 (one move text padded with blanks to 6 characters per ply).
// Lock order: sperre, then the queue's lock, the output's statistics lock or the output's lock; none of them is
// held while waiting for the worker.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "brett/partiestellung.h"
#include "plattform/kritischer_abschnitt.h"
#include "protokoll/eingabe.h"
#include "protokoll/xboard_uci_queue.h"

class Optionen_t;
class UciInterface_t;
class XBoardAusgabe_t;

// One period of a time control.
struct Zeitperiode_t {
  int32_t zuege;       // the engine's moves in the period; 0 the rest of the game; -1 no such period
  double basisMs;      // time given at the start of the period
  double inkrementMs;  // time added per move
};

// The period in force and the moves to the next time control (0: no count).
struct Zugzaehler_t {
  int periode;
  int32_t zuege;
};

// A decimal number after white space, saturated to 32 bits; the text then stands behind it. False, and
// nothing changed, when there is none.
bool GanzzahlLesen(const char*& text, int32_t& wert);
// The text as one number, an integer or a finite real, with nothing but white space around it. False, and
// nothing changed, when it is anything else: a command's number that does not read whole is refused.
bool EinzelzahlLesen(const char* text, int32_t& wert);
bool EinzelzahlLesen(const char* text, double& wert);
// The periods of "level": up to three times "moves base increment", the moves a whole number, the base whole
// minutes or minutes:seconds, the increment seconds, each decimal, none negative. False, and the periods as
// they were, for anything else; the periods not given become absent.
bool LevelLesen(const char* text, Zeitperiode_t (&perioden)[3]);

// d: the engine's completed moves in the position searched.
Zugzaehler_t MovesToGoBerechnen(const Zeitperiode_t (&perioden)[3], int32_t d);
// Milliseconds gained by the engine's move after h completed moves: the increment, and a new period's base
// time when this move ends a period.
double ZeitzuschlagBerechnen(const Zeitperiode_t (&perioden)[3], int32_t h);
// The search time of a move under "st": the fixed time less what has passed since the engine went on move
// and less a reserve for starting, stopping and sending (200 ms, a quarter of a fixed time below 800 ms), so
// that the move arrives within the fixed time. At least 1 ms.
int64_t StZeitBerechnen(int64_t stMs, int64_t verstrichenMs);

class XBoardInterface_t : public Eingabe_t {
 public:
  // Starts the queue's worker; gives the option store to the output.
  XBoardInterface_t(UciInterface_t* uci, Optionen_t* optionen, XBoardAusgabe_t* ausgabe);
  ~XBoardInterface_t() override;

  void Befehl(char* zeile) override;

  // Search thread, from XBoardAusgabe_t::BestMove once NoOutput and analyze mode are ruled out. nummer counts
  // the searches that have ended, every one of them (the worker starts them one after the other in posting
  // order, and each ends with exactly one best move).
  void EigenenZugAnnehmen(Zug_t zug, Zug_t erwartet, uint32_t nummer);

 private:
  using Handler = void (XBoardInterface_t::*)(char* zeile);
  struct Kommando_t {
    const char* wort;
    Handler handler;
  };
  static const Kommando_t Kommandos[];
  // Arguments stand a fixed distance from the line's start (the command word's length): the rest of the line
  // after its first n characters, or its end when it is shorter.
  static const char* Argumente(const char* zeile, size_t n);

  // The four ways out (queued command, queued line, queued error) and the silent stop.
  void UciSenden(const char* befehl);
  void ZeileSenden(const char* zeile);
  void FehlerSenden(const char* art, const char* detail);
  void LeiseStoppen();
  // A line of the main thread that goes out at once, unless queued items are pending: a silent stop still in
  // the queue would drop it under its NoOutput, so it is queued behind them instead.
  void SofortSchreiben(const char* zeile);
  // The one way out, for "quit" and for a protocol version below 2: from here on no search starts, no move is
  // played and no thinking line is written; the UCI "quit" follows the items posted before.
  void Beenden();
  // Waits, with sperre left between looks, until the worker has carried out every posted item; a search that
  // still runs is stopped meanwhile, so that the UCI "quit" ends the engine promptly.
  void BeendenAbwarten();

  // Dispatcher targets (the whole line each).
  void Xboard(char* zeile);
  void Protover(char* zeile);
  void Nichts(char* zeile);
  void New(char* zeile);
  void Variant(char* zeile);
  void Quit(char* zeile);
  void Force(char* zeile);
  void Go(char* zeile);
  void Playother(char* zeile);
  void Level(char* zeile);
  void St(char* zeile);
  void Sd(char* zeile);
  void Time(char* zeile);
  void Usermove(char* zeile);
  void Fragezeichen(char* zeile);
  void Ping(char* zeile);
  void Draw(char* zeile);
  void Result(char* zeile);
  void Setboard(char* zeile);
  void Hint(char* zeile);
  void Bk(char* zeile);
  void Undo(char* zeile);
  void Remove(char* zeile);
  void Hard(char* zeile);
  void Easy(char* zeile);
  void Post(char* zeile);
  void Nopost(char* zeile);
  void Analyze(char* zeile);
  void Name(char* zeile);
  void Exit(char* zeile);
  void Punkt(char* zeile);
  void Memory(char* zeile);
  void Cores(char* zeile);

  // Handshake and settings file.
  void EinstellungenAnwenden();

  // Clocks and search start.
  void SucheStarten(const char* ponderText);
  void PositionSenden(const char* extra);
  Zugzaehler_t MovesToGo(bool ponder) const;
  double Zeitzuschlag() const;
  void UhrNachZug();

  // Moves and game end.
  // False when the move is not legal in the game; the game is then unchanged.
  bool ZugAnhaengen(Zug_t zug);
  bool IstLegal(Zug_t zug);
  bool SpielendePruefen();
  bool AufgebenPruefen();
  bool RemisAnbietenPruefen();
  void NachEigenemZug(Zug_t zug, Zug_t erwartet);
  void PongNachholen();

  // Edit and analysis.
  void SpielZuruecksetzen();
  void StellungNachspielen();
  void AnalyseStarten();
  // In analyze mode, after a change of the board: the analysis moves to the new board.
  void AnalyseNachfuehren();
  void AnalyseVerlassen();
  void PeriodenZuruecksetzen();
  int32_t Halbzuege() const { return static_cast<int32_t>(zugListe.size() / 6); }
  Halbzugdaten_t& AktuellerHalbzug() { return halbzug[halbzugIndex]; }

  KritischerAbschnitt_t sperre;
  UciInterface_t* uci;
  Optionen_t* optionen;
  XBoardAusgabe_t* ausgabe;
  XboardUciQueue_t queue;
  Partiestellung_t stellung;
  Halbzugdaten_t halbzug[2];
  int32_t halbzugIndex = 0;
  Zug_t ponderZug;
  std::string positionText = "startpos";
  std::string zugListe;
  Zeitperiode_t perioden[3];
  int64_t uhrMs = 300000;
  int64_t denkStartMs = 0;
  int64_t stMs = -1;
  int32_t sdTiefe = -1;
  bool forceModus = false;
  bool ponder = false;
  // The marks of the search whose move is wanted: a ponder search, or (also after a ponder hit) a search on
  // the engine's own move. Never both.
  bool pondert = false;
  bool denkt = false;
  bool beendet = false;       // "quit" or a protocol version below 2: nothing starts any more
  bool imSuchThread = false;  // the engine's move is being handled: posts must not wait for the worker
  // Every "go" posted, analysis included; gewollteSuche is the number of the search whose move is wanted, so
  // that the move of an older search, stopped or not, is never taken for it.
  uint32_t gestarteteSuchen = 0;
  uint32_t gewollteSuche = 0;
  std::vector<std::string> pongs;  // replies to "ping" held back until the engine's move, in order
  int32_t protokollVersion = 1;
  int32_t werte[4] = {};
  int32_t werteAnzahl = 0;
  int32_t zuegeSeitRemisangebot = 0;
  bool remisAngeboten = false;
  bool spieltWeiss = false;
};
