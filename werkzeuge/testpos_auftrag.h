// werkzeuge/testpos_auftrag.h - TestposAuftrag_t: one candidate of the test-position extractor, searched with a
// fixed node budget in a worker thread and kept when the search agrees with the game's result.
#pragma once
#include <cstdint>

#include "brett/partiestellung.h"
#include "buch/pgn_leser.h"

// The budget of one search: a clock of this many nodes with 4 moves to go. No iteration starts after about
// 1.1 million nodes, and the search stops at 2.9 million.
constexpr int64_t TestposRestzeit = 10000000;

struct TestposAuftrag_t {
  Partiestellung_t stellung;  // with its key history
  int32_t ergebnis = ErgebnisUnbekannt;  // of its game
  int32_t ruheWert = 0;       // quiescence score, Millibauer from the side to move's view
  int32_t partieNr = 0;       // its game, counted from 1
  const char* zustandsDatei = nullptr;  // the generator's file names
  const char* pgnDatei = nullptr;
  const char* ausgabeDatei = nullptr;
  char fen[152] = {};    // the FEN without move clocks of an accepted position; empty when it is dropped
  int32_t suchWert = 0;  // search score, clamped to +-MattGrenze

  // Searches the position with its own search object, options and output; restzeit is the clock in nodes.
  void Ausfuehren(int64_t restzeit = TestposRestzeit);
};

// Does a search score agree with the game's result? Both scores are from the side to move's view; a search
// score of -1, 0 or 1 never does, nor a result other than a win, a loss or a draw.
bool TestposAnnehmen(int32_t ergebnis, int32_t suchWert, int32_t ruheWert, Farbe seiteAmZug);
