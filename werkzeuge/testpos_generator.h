// werkzeuge/testpos_generator.h - TestposGenerator_t: the producer of the test-position extractor. It walks through
// the games of the PGN file, picks positions at random distances and hands on the quiet, balanced ones that
// were never taken before. Used by the driver's thread alone.
#pragma once
#include <cstdint>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "brett/partiestellung.h"
#include "buch/pgn_leser.h"
#include "suche/suche.h"
#include "werkzeuge/testpos_auftrag.h"
#include "werkzeuge/testpos_zustand.h"

class TestposGenerator_t {
 public:
  // Reads the state file and the keys of the output file, then skips the games the state names as done.
  // IstBereit() is false (and the reason reported) when the state file is unusable, or the output file cannot
  // be read or its broken last line not removed.
  explicit TestposGenerator_t(const char* zustandsDatei);

  bool IstBereit() const { return bereit; }
  // Fills auftrag with the next candidate; false when the PGN file has no more games.
  bool NaechsterKandidat(TestposAuftrag_t* auftrag);

  std::string zustandsDatei;
  std::string ausgabeDatei;
  std::string pgnDatei;
  int64_t erledigt = 0;  // games 1..erledigt were done before this run (from the state file)
  std::set<uint64_t> schluessel;  // keys of the positions in the output file and of every candidate taken
  std::unique_ptr<PgnLeser_t> pgn;
  int32_t partieNr = 0;  // games read so far, skipped ones included
  Suche_t suche;         // for the quiescence test only
  Partiestellung_t stellung;
  Halbzugdaten_t halbzug[2];  // used alternately
  int32_t halbzugIndex = 0;
  std::vector<uint32_t> zuege;
  int32_t ergebnis = ErgebnisUnbekannt;
  uint64_t zugIndex = 0;  // the next move to make

 private:
  // The keys of the positions already written. A last line without its line end is what a stopped run left
  // half written: it is cut off, so that the next line appended does not run into it. False when the file
  // cannot be read or cut.
  bool AusgabeLesen();
  // The next game and its "FEN" tag, or false at the end of the file; a game that gives no candidates is left
  // without moves.
  bool PartieLesen(std::string& fen);
  bool Ziehen();
  // The filters, called with s 0; true when the position became auftrag. Otherwise s is the number of plies to
  // go on (0 for a new random skip).
  bool Pruefen(TestposAuftrag_t* auftrag, uint32_t& s);

  bool bereit = false;
};
