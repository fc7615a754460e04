// bench/match/turnier.h - Turnier_t: the match of engine 1 against engine 2, game pairs with colours
// swapped, played by parallel workers that each own a pair of engine processes.
#pragma once
#include <atomic>
#include <cstdio>
#include <mutex>
#include <string>
#include <vector>

#include "bench/match/partie.h"
#include "bench/match/wertung.h"

struct Einstellungen_t {
  EngineKonfig_t engine[2];
  Regeln_t regeln;
  int partien = 100;
  int parallel = 1;
  std::string pgnDatei;  // empty: no PGN
};

class Turnier_t {
 public:
  // starts: game pair p plays starts[p % size], each checked before the first game.
  Turnier_t(const Einstellungen_t& einstellungen, std::vector<Startstellung_t> starts);
  // Plays every game, prints a line for each and the summary. Returns the exit code: 0 when all games were
  // played and engine 1 made no fault, else 1.
  int Ausfuehren();

 private:
  bool StartsPruefen() const;
  void Arbeiten();
  void Melden(int nummer, int weiss, const Partiebericht_t& bericht);
  void Zusammenfassen() const;

  Einstellungen_t einstellungen;
  std::vector<Startstellung_t> starts;
  std::atomic<int> naechste{0};
  std::atomic<bool> abbruch{false};

  // Written by the workers under sperre.
  std::mutex sperre;
  int gespielt = 0;
  Wertung_t wertung;  // of engine 1
  int fehler[2][FehlerArten] = {};
  int gruende[int(Grund::Unlesbar) + 1] = {};
  std::FILE* pgn = nullptr;
};
