// bench/match/partie.h - one game between two engines, judged move by move, and its report.
#pragma once
#include <string>
#include <vector>

#include "bench/match/startstellung.h"
#include "bench/match/uci_engine.h"
#include "bench/match/uhr.h"

// How a game ended. The last five are faults of the loser.
enum class Grund { Matt, Patt, Wiederholung, FuenfzigZuege, Material, MaxHalbzuege, Aufgabe,
                   Zeit, Haenger, Illegal, Absturz, Unlesbar };
constexpr int FehlerArten = 5;
constexpr bool IstFehler(Grund g) { return g >= Grund::Zeit; }
// The index among the faults, 0..FehlerArten-1.
constexpr int FehlerIndex(Grund g) { return int(g) - int(Grund::Zeit); }
const char* GrundText(Grund g);

struct Regeln_t {
  Bedenkzeit_t zeit;
  bool chess960 = false;
  int64_t haengerMs = 5000;  // a reply this long past the deadline: the engine hangs
  int maxHalbzuege = 400;    // a draw after this many plies; 0: never
  int aufgabeZuege = 0;      // a side whose own score stayed at -aufgabeCp or below this many moves running
  int aufgabeCp = 1000;      // loses; aufgabeZuege 0: never
};

struct Partiebericht_t {
  int ergebnis = 0;  // +1 White won, -1 Black won, 0 drawn
  Grund grund = Grund::Matt;
  std::string startFen;  // empty: the standard start position
  std::vector<std::string> zuege;  // the opening's moves included
  // For a fault: what the loser was sent last, and what it answered.
  std::string position, go, antwort;
  int64_t antwortMs = 0;
};

// Plays one game from start; engine[Weiss] has White. The start position must have been checked.
Partiebericht_t PartieSpielen(UciEngine_t* engine[2], const Startstellung_t& start, const Regeln_t& regeln);
