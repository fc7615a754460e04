// tests/suche/such_helfer.h - runs Suche_t in the test's thread on a FEN and keeps what it reports.
#pragma once
#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "brett/partiestellung.h"
#include "tests/brett/legale_zuege.h"
#include "schnittstelle/ausgabe.h"
#include "schnittstelle/optionen.h"
#include "suche/suche.h"
#include "suche/zeitkontrolle.h"

// Every report of one search, moves as coordinate text.
class MerkAusgabe_t : public Ausgabe_t {
 public:
  struct Pv_t {
    int32_t wert, tiefe;
    bool unterdrueckt;
    std::vector<std::string> zuege;
  };
  struct MultiPv_t {
    int32_t zeile, wert, tiefe;
    std::string erster;
  };

  void Fehler(const char*, const char*) override {}
  void Meldung(const char*, const char*) override {}
  void TiefeFertig(int32_t tiefe, int32_t, int64_t, int64_t k, int32_t hashfull) override {
    tiefen.push_back(tiefe);
    knoten = k;
    fuellstand.push_back(hashfull);
  }
  void BestMove(const Stellung_t& st, Zug_t zug, Zug_t ponder) override {
    ++bestMoves;
    bester = Text(st, zug);
    ponderZug = ponder;
  }
  void CurrMove(const Stellung_t&, Zug_t, int32_t nummer, int32_t) override { currMoves.push_back(nummer); }
  void Pv(const Stellung_t& st, const PvBericht_t& bericht) override;
  void MultiPv(const Stellung_t& st, const Zug_t* zuege, int32_t anzahl, int32_t zeile, int32_t wert,
               int32_t tiefe) override {
    multiPvs.push_back({zeile, wert, tiefe, anzahl > 0 ? Text(st, zuege[0]) : ""});
  }

  void Leeren() {
    pvs.clear();
    multiPvs.clear();
    tiefen.clear();
    fuellstand.clear();
    currMoves.clear();
    knoten = 0;
    bestMoves = 0;
    bester.clear();
    ponderZug = Zug_t();
  }

  static std::string Text(const Stellung_t& st, Zug_t zug);

  // The last line that was not suppressed.
  const Pv_t* LetztePv() const;

  std::vector<Pv_t> pvs;
  std::vector<MultiPv_t> multiPvs;
  std::vector<int32_t> tiefen, fuellstand, currMoves;
  int64_t knoten = 0;
  std::atomic<int> bestMoves{0};  // read while the search runs
  std::string bester;
  Zug_t ponderZug;
};

// One engine searcher with its options; each Suche runs synchronously on a fresh output.
class SuchLauf_t {
 public:
  SuchLauf_t();

  // depth: "go depth"; the flags StartOhneBuch and StartSynchron are always added.
  const MerkAusgabe_t& Suche(const char* fen, int32_t tiefe, uint32_t flags = 0);
  const MerkAusgabe_t& Suche(const char* fen, Zeitkontrolle_t& zeit, uint32_t flags = 0);

  Suche_t suche;
  Optionen_t optionen{UciOptionen};
  MerkAusgabe_t ausgabe;
  Partiestellung_t stellung;
  std::vector<Zug_t> wurzelzuege;
};
