// buch/pgn_leser.h - PgnLeser_t: reads the games of a PGN file one at a time, each move checked by replaying
// it. The first error is reported on standard error ("info string PGN-Parser: file ...") and ends the file.
// One reader per file and thread.
#pragma once
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "brett/partiestellung.h"
#include "plattform/lesedatei.h"

enum PgnTokenart : int {
  PgnString = 0,  // in double quotes; token holds the contents
  PgnZahl = 1,    // digits only
  PgnPunkt = 2,
  PgnStern = 3,
  PgnRundAuf = 4,
  PgnRundZu = 5,
  PgnEckigAuf = 6,
  PgnEckigZu = 7,
  PgnNag = 8,     // "$" and digits; token holds the digits
  PgnSymbol = 9,  // a first character, then letters, digits and "_+#=:-/"
  PgnEnde = 10,
};

// From the "Result" tag.
enum PartieErgebnis : int { WeissGewinnt = 0, SchwarzGewinnt = 1, Unentschieden = 2, ErgebnisUnbekannt = 3 };

using PgnTags = std::map<std::string, std::string>;

class PgnLeser_t {
 public:
  // Opens the file; a file that cannot be opened (also a folder, a device, one of the engine's own standard
  // streams, a pipe unless quelle allows one, a pipe whose writer does not come) is reported at once and yields
  // no game.
  explicit PgnLeser_t(const char* dateiName, Lesequelle quelle = Lesequelle::NurDatei);
  bool IstOffen() const { return datei.IstOffen(); }
  // Not opened because the name is a pipe and the reader takes only files.
  bool IstPipe() const { return datei.IstPipe(); }
  // An error was reported: the file could not be opened or read, or broke the format.
  bool HatFehler() const { return fehlerGemeldet; }

  // One game: its moves (Zug_t codes from its start position) and tags, both cleared first. False at a clean
  // end of the file (no message) and after an error (one message).
  bool PartieLesen(std::vector<uint32_t>& zuege, PgnTags& tags);
  // The next game whose two ratings both reach minElo (a missing rating counts 0). Every out-parameter may be
  // null: ergebnis a PartieErgebnis, fen the "FEN" tag or "", the ratings from "WhiteElo" and "BlackElo".
  bool NaechstePartie(std::vector<uint32_t>& zuege, PgnTags* tags, int* ergebnis, std::string* fen, int* eloWeiss,
                      int* eloSchwarz, int minElo);

 private:
  bool ZeichenLesen();
  void LeerraumUeberspringen();
  void StringLesen();
  void NagLesen();
  PgnTokenart SymbolLesen();
  PgnTokenart TokenLesen();
  PgnTokenart NaechstesToken();
  void TokenErweitern(char c);
  bool VariationUeberspringen();
  // One tag pair after its "["; a FEN tag sets the game position. False after an error, also for a FEN tag
  // when nachZuegen (moves were read before it).
  bool TagLesen(PgnTags& tags, std::string& erwartet, Partiestellung_t& stellung, Halbzugdaten_t& hz, bool nachZuegen);
  // Writes the error line; returns false for the caller to pass on.
  bool Fehler(const char* meldung, const char* extra = nullptr);
  bool TagsPruefen(const PgnTags& tags);

  Lesedatei_t datei;
  int zeile = 1;   // of the current character, from 1
  int spalte = 0;  // of the current character on its line, from 1
  std::string dateiName;
  std::string token;  // at most MaxTokenLaenge characters; the rest of a longer token is dropped
  char zeichen = 0;  // the first character not yet consumed by a token
  bool ende = false;  // no current character: the end of the file
  bool fehlerGemeldet = false;  // the file's one error line is written
};
