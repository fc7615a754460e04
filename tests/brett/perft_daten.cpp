// tests/brett/perft_daten.cpp - reads perft.epd from the source folder.
#include "perft_daten.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

std::vector<PerftZeile_t> PerftDatenLesen() {
  std::string pfad = __FILE__;
  // If __FILE__ has no '/', npos + 1 wraps to 0, which leaves a bare perft.epd in the working
  // folder.
  pfad = pfad.substr(0, pfad.find_last_of('/') + 1) + "perft.epd";
  std::ifstream datei(pfad);
  std::vector<PerftZeile_t> zeilen;
  for (std::string zeile; std::getline(datei, zeile);) {
    if (zeile.empty() || zeile[0] == '#') continue;
    PerftZeile_t z;
    size_t teil = zeile.find(';');
    // The position is the text before the first ';', with trailing spaces cut.
    z.stellung = zeile.substr(0, zeile.find_last_not_of(' ', teil - 1) + 1);
    std::istringstream rest(zeile.substr(teil));
    // Tokens come in pairs of a depth label and its count. The labels are dropped, so index d - 1
    // matches depth d only when the file lists depths from 1 upward.
    for (std::string tiefe; rest >> tiefe;) {
      uint64_t n;
      rest >> n;
      z.anzahlen.push_back(n);
    }
    zeilen.push_back(z);
  }
  return zeilen;
}

bool PerftStellungSetzen(const std::string& stellung, Partiestellung_t& p, Halbzugdaten_t& hz) {
  if (stellung.rfind("chess960 ", 0) == 0) return p.Chess960Setzen(hz, std::atoi(stellung.c_str() + 9));
  return p.FenSetzen(hz, stellung.c_str());
}
