// bench/match/startstellung.cpp
#include "bench/match/startstellung.h"

#include <fstream>
#include <random>
#include <sstream>

#include "brett/partiestellung.h"

// Each line becomes a start with an empty fen, which means the standard start position, and its
// moves split on blanks. The table is built once, and a fresh vector is returned on each call.
std::vector<Startstellung_t> EingebauteEroeffnungen() {
  // Main lines of the common openings, cut where both sides still have a normal game.
  static const char* const linien[] = {
      "e2e4 e7e5 g1f3 b8c6 f1b5 a7a6",            // Spanish
      "e2e4 e7e5 g1f3 b8c6 f1b5 g8f6 e1g1 f6e4",  // Berlin
      "e2e4 e7e5 g1f3 b8c6 f1c4 f8c5",            // Italian
      "e2e4 e7e5 g1f3 b8c6 d2d4 e5d4 f3d4 g8f6",  // Scotch
      "e2e4 e7e5 g1f3 g8f6 f3e5 d7d6 e5f3 f6e4",  // Petroff
      "e2e4 e7e5 b1c3 g8f6 f2f4 d7d5",            // Vienna
      "e2e4 c7c5 g1f3 d7d6 d2d4 c5d4 f3d4 g8f6 b1c3 a7a6",
      "e2e4 c7c5 g1f3 e7e6 d2d4 c5d4 f3d4 b8c6",
      "e2e4 c7c5 g1f3 b8c6 d2d4 c5d4 f3d4 g7g6",
      "e2e4 c7c5 b1c3 b8c6 g2g3 g7g6",            // closed Sicilian
      "e2e4 c7c5 c2c3 g8f6 e4e5 f6d5 d2d4 c5d4",  // Alapin
      "e2e4 e7e6 d2d4 d7d5 b1c3 g8f6",            // French
      "e2e4 e7e6 d2d4 d7d5 e4e5 c7c5 c2c3 b8c6",
      "e2e4 c7c6 d2d4 d7d5 e4e5 c8f5",            // Caro-Kann
      "e2e4 c7c6 d2d4 d7d5 b1c3 d5e4 c3e4 c8f5",
      "e2e4 d7d5 e4d5 d8d5 b1c3 d5a5",            // Scandinavian
      "e2e4 g8f6 e4e5 f6d5 d2d4 d7d6",            // Alekhine
      "e2e4 d7d6 d2d4 g8f6 b1c3 g7g6",            // Pirc
      "d2d4 d7d5 c2c4 e7e6 b1c3 g8f6",            // Queen's Gambit declined
      "d2d4 d7d5 c2c4 e7e6 b1c3 c7c5",            // Tarrasch
      "d2d4 d7d5 c2c4 c7c6 g1f3 g8f6",            // Slav
      "d2d4 d7d5 c2c4 d5c4 g1f3 g8f6 e2e3 e7e6",  // Queen's Gambit accepted
      "d2d4 d7d5 g1f3 g8f6 c1f4 e7e6 e2e3 c7c5",  // London
      "d2d4 g8f6 c2c4 g7g6 b1c3 f8g7 e2e4 d7d6",  // King's Indian
      "d2d4 g8f6 c2c4 g7g6 b1c3 d7d5 c4d5 f6d5",  // Gruenfeld
      "d2d4 g8f6 c2c4 e7e6 b1c3 f8b4",            // Nimzo-Indian
      "d2d4 g8f6 c2c4 e7e6 g1f3 b7b6",            // Queen's Indian
      "d2d4 g8f6 c2c4 c7c5 d4d5 b7b5",            // Benko
      "d2d4 e7e6 c2c4 f8b4 c1d2 b4d2 d1d2",       // Bogo-Indian
      "d2d4 g8f6 g1f3 e7e6 c1g5 h7h6 g5f6 d8f6",  // Torre
      "d2d4 f7f5 g2g3 g8f6 f1g2 g7g6",            // Dutch
      "c2c4 e7e5 b1c3 g8f6 g2g3 d7d5",            // English
      "c2c4 c7c5 g1f3 g8f6 b1c3 b8c6",
      "g1f3 d7d5 g2g3 g8f6 f1g2 e7e6",            // Reti
      "g1f3 g8f6 c2c4 e7e6 g2g3 d7d5 f1g2 f8e7",  // Catalan
      "b2b3 e7e5 c1b2 b8c6 e2e3 g8f6",            // Larsen
  };
  std::vector<Startstellung_t> stellungen;
  for (const char* linie : linien) {
    Startstellung_t start;
    std::istringstream zuege(linie);
    // Extraction with >> skips any run of blanks, so "e2e4 e7e5" gives two moves. A blank line
    // would give no moves, which is the plain start position.
    for (std::string zug; zuege >> zug;) start.zuege.push_back(zug);
    stellungen.push_back(start);
  }
  return stellungen;
}

namespace {

// The position's FEN with the castling field in Shredder letters: the castling rooks' files, White's
// upper case.
std::string ShredderFen(const Partiestellung_t& stellung) {
  // FenSchreiben writes into this buffer, and its fields are read back one by one.
  char text[96];
  std::istringstream felder(stellung.FenSchreiben(text));
  std::string brett, seite, standard, ep, rochade;
  // Only board, side, castling and en passant are read. The castling field read into standard is
  // dropped, and the move counters are replaced by "0 1".
  felder >> brett >> seite >> standard >> ep;
  // turmKurz and turmLang serve both colours, since only the rook's file counts: that file is
  // added to 'A' for White and to 'a' for Black.
  const struct {
    uint8_t recht;
    char a;
    Feld turm;
  } rechte[] = {{RochadeWeissKurz, 'A', stellung.turmKurz},
                {RochadeWeissLang, 'A', stellung.turmLang},
                {RochadeSchwarzKurz, 'a', stellung.turmKurz},
                {RochadeSchwarzLang, 'a', stellung.turmLang}};
  for (const auto& r : rechte) {
    // The order is White short, White long, Black short, Black long. With all rights and the rooks
    // on the h- and a-files (files 7 and 0, counted from a), this gives "HAha".
    if (stellung.rochaderechte & r.recht) rochade += char(r.a + Linie(r.turm));
  }
  // With no castling right left, the field becomes "-".
  return brett + " " + seite + " " + (rochade.empty() ? std::string("-") : rochade) + " " + ep + " 0 1";
}

}  // namespace

// mt19937 with a fixed seed repeats the same draws, so equal seeds give equal lists. Numbers are
// drawn with replacement, so a position can appear twice. An anzahl of 0 or less gives an empty
// list.
std::vector<Startstellung_t> Chess960Stellungen(int anzahl, uint32_t seed) {
  std::mt19937 zufall(seed);
  std::uniform_int_distribution<int> nummer(0, 959);
  std::vector<Startstellung_t> stellungen;
  for (int i = 0; i < anzahl; ++i) {
    Partiestellung_t stellung;
    Halbzugdaten_t hz;
    stellung.Chess960Setzen(hz, nummer(zufall));
    // The start is held only as FEN; no moves are played from it.
    stellungen.push_back({ShredderFen(stellung), {}});
  }
  return stellungen;
}

// Found positions are appended, and stellungen is never cleared. The result only tests that the
// vector is non-empty afterwards, so a caller passing a filled vector gets true even from a file
// without positions.
bool FenDateiLesen(const std::string& pfad, std::vector<Startstellung_t>& stellungen, std::string& fehler) {
  std::ifstream datei(pfad);
  if (!datei) {
    fehler = "cannot read " + pfad;
    return false;
  }
  for (std::string zeile; std::getline(datei, zeile);) {
    while (!zeile.empty() && (zeile.back() == '\r' || zeile.back() == ' ')) zeile.pop_back();
    if (zeile.empty() || zeile[0] == '#') continue;
    // The line is taken as FEN unchecked; StartsPruefen tests it before the match.
    stellungen.push_back({zeile, {}});
  }
  if (stellungen.empty()) fehler = pfad + " holds no position";
  return !stellungen.empty();
}
