// buch/buch_ersteller.h - BuchErsteller_t: learns an opening book from PGN games. Each add reads a file and
// adds every move of a game's opening to a statistic per position and move; a write evaluates the tree and
// writes the book file. Positions are found by Buchschluessel and moves kept normalised to White's view, as
// in the book in play. Used only by the thread that runs the "book" command.
#pragma once
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <vector>

#include "buch/buchstellung.h"

struct ZugStatistik_t {
  double summe;     // over the games: sign (+1 White moved, -1 Black) x surprise x game weight squared;
                    // the write blends the replies' results into it
  double gewicht;   // sum of the game weights; always above 0
  float wert;       // set by the write: 3 ln(gewicht) plus the rating difference the mean stands for
  float mittel;     // set by the write: summe / gewicht, the moving side's mean surprise
  float streuung;   // set by the write: 1 / sqrt(gewicht)
  int zug;          // normalised: XOR Spiegelmaske when Black plays it
  bool besucht;     // mark of the current walk of the write
};

class BuchErsteller_t {
 public:
  // Games shorter than this are not used; a repetition within it disqualifies the game.
  static constexpr int MinPartieLaenge = 33;
  // Statistics are kept for the first this many plies of a game.
  static constexpr int MaxBuchHalbzuege = 54;

  // False when the file cannot be opened (the reader reports it). Otherwise every usable game up to the end
  // of the file or the reader's first error is added. wert 1000 makes a game of full weight count 1.
  // calcElo weights the games by ratings computed over the whole file first; a pipe is read only without it.
  bool Hinzufuegen(const char* pgnDatei, uint32_t wert, bool calcElo);
  // True when the game was added. fen null or empty: the standard start position.
  bool PartieEinlesen(double ueberraschung, double partieGewicht, const std::vector<uint32_t>& zuege, const char* fen);
  // The number of plies of the game to use, 0 when it is not used (too short, an early repetition, an
  // unplayable move, or added before); a used game's key joins partieSchluessel.
  int PartiePruefen(const std::vector<uint32_t>& zuege, const char* fen);
  // Adds one game's contribution (summe, gewicht, zug) to the statistic of key and move, or creates that
  // statistic unless locked.
  void Eintragen(uint64_t schluessel, const ZugStatistik_t& beitrag);

  // True when the book written with threshold schwelle holds a move: a move of the start position that the
  // write takes. Without one the book is empty (" * -1").
  bool HatStartzug(double schwelle) const;
  // Evaluates the statistics and writes the book: moves of total game weight at least schwelle, with weights
  // falling from 99 to 0 over the value distance breite. False, with an "info string" line, when the file
  // cannot be written; the statistics are then as they were before.
  bool Schreiben(const char* datei, double schwelle, double breite);
  void StatistikBerechnen(BuchStellung_t& paar, const BuchHalbzug_t& hz, ZugStatistik_t* vorgaenger, int tiefe = 0);
  bool BaumSchreiben(std::ostream& aus, BuchStellung_t& paar, const BuchHalbzug_t& hz, int tiefe, double schwelle,
                     double breite);
  void BesuchtLoeschen();

  // Per book key the statistics of its moves, in the order they were created.
  std::multimap<uint64_t, ZugStatistik_t> statistik;
  std::set<uint64_t> partieSchluessel;  // Partieschluessel of the games added
  bool gesperrt = false;   // "locked": no new pairs of position and move; existing ones still grow
  double minBreite = 1.0;  // smallest width handed to a reply list during a write
};
