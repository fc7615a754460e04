// bench/match/uci_engine.h - UciEngine_t: one engine process spoken to as a UCI GUI would, restarted when
// it died or hung.
#pragma once
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "plattform/kindprozess.h"

struct EngineKonfig_t {
  std::string befehl;  // the command line, arguments included
  std::string name;    // shown in the results; the command line when not given
  std::vector<std::pair<std::string, std::string>> optionen;  // sent as setoption after uciok
};

enum class Antwortart { Zug, Haenger, Absturz, Unlesbar };

struct Antwort_t {
  Antwortart art = Antwortart::Zug;
  std::string zug;    // the text after bestmove
  std::string zeile;  // the whole reply line, for the report
  int64_t ms = 0;     // from the write of go to the read of bestmove
  bool hatWert = false;
  int wertCp = 0;  // the last score of the search; a mate counts as +-100000
};

// How long the handshakes (uciok, readyok) may take.
constexpr int64_t HandschlagFristMs = 10000;

class UciEngine_t {
 public:
  UciEngine_t(const EngineKonfig_t& konfig, bool chess960) : konfig(konfig), chess960(chess960) {}

  // Starts the process anew and completes uci, the options and isready; false with fehler when the engine
  // did not come up.
  bool Starten(std::string& fehler);
  // ucinewgame and isready, after a restart when the process is gone. Zug means ready; otherwise the engine
  // hung (it is then killed) or ended.
  Antwortart NeuePartie();
  // Sends position and go and waits for bestmove until fristMs + haengerMs after the go; a hanging engine is
  // killed and restarted before its next game.
  Antwort_t Ziehen(const std::string& position, const std::string& go, int64_t fristMs, int64_t haengerMs);
  // quit, then a short wait before the process is killed.
  void Beenden();

 private:
  // Reads lines until one starts with wort; Zeitablauf kills the process.
  Lesestatus Warten(const std::string& wort, int64_t bisMs);

  EngineKonfig_t konfig;
  bool chess960;
  Kindprozess_t prozess;
};
