// buch/elo_berechnung.cpp - EloBerechnen: passes of expected score against the mean opponent, re-centred.
#include "buch/elo_berechnung.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "buch/pgn_leser.h"

namespace {

constexpr double Startwertung = 2000.0;
constexpr int KeineWertung = -100000;
// Each pass either shrinks the largest squared change by at least half a percent or ends the loop; the
// change is below 200^2, so about 3000 passes reach the 0.01 limit. The cap only guards the arithmetic.
constexpr int MaxDurchgaenge = 100000;

struct Spieler_t {
  double wertung = Startwertung;
  double gegnerSumme = 0;  // ratings of the opponents at the start of the pass
  double ergebnis = 0;     // average score, 0..1
  int punkte = 0;          // half-points
  int partien = 0;
};

using Spielertabelle = std::map<std::string, Spieler_t>;

// One counted game; the entries stay where they are in the map, so the names are reached through them.
struct EloPartie_t {
  Spielertabelle::iterator weiss, schwarz;
};

// Reads every finished game up to the end of the file or the first error.
void PartienEinlesen(PgnLeser_t& pgn, Spielertabelle& spieler, std::vector<EloPartie_t>& partien) {
  std::vector<uint32_t> zuege;
  PgnTags tags;
  while (pgn.PartieLesen(zuege, tags)) {
    const std::string& ergebnis = tags["Result"];
    if (ergebnis == "*") continue;
    const int r = ergebnis == "1-0" ? 2 : ergebnis == "0-1" ? 0 : 1;
    EloPartie_t p{spieler.try_emplace(tags["White"]).first, spieler.try_emplace(tags["Black"]).first};
    p.weiss->second.partien += 1;
    p.weiss->second.punkte += r;
    p.schwarz->second.partien += 1;
    p.schwarz->second.punkte += 2 - r;
    partien.push_back(p);
  }
}

// One pass; returns the largest squared change. verschiebung is the re-centring of the pass before.
double Durchgang(Spielertabelle& spieler, const std::vector<EloPartie_t>& partien, double& verschiebung) {
  for (const EloPartie_t& p : partien) {
    p.weiss->second.gegnerSumme += p.schwarz->second.wertung;
    p.schwarz->second.gegnerSumme += p.weiss->second.wertung;
  }
  double groessteAenderung = 0, summe = 0;
  for (auto& [name, s] : spieler) {
    const double gegner = s.gegnerSumme / s.partien;
    const double erwartet = 1.0 / (1.0 + std::pow(10.0, (s.wertung - gegner) / -400.0));
    const double d = 200.0 * (s.ergebnis - erwartet);
    s.wertung += d - verschiebung;
    groessteAenderung = std::max(groessteAenderung, d * d);
    summe += s.wertung;
    s.gegnerSumme = 0;
  }
  verschiebung = summe / double(spieler.size()) - Startwertung;
  return groessteAenderung;
}

}  // namespace

bool EloBerechnen(const char* pgnDatei, std::map<std::string, int>* elo, int* maxElo, int* maxSchwaecher) {
  PgnLeser_t pgn(pgnDatei);
  if (!pgn.IstOffen()) return false;
  Spielertabelle spieler;
  std::vector<EloPartie_t> partien;
  PartienEinlesen(pgn, spieler, partien);

  // Every player in the table has played at least one game, so no average divides by zero; without
  // players there is nothing to iterate.
  for (auto& [name, s] : spieler) s.ergebnis = s.punkte * 0.5 / s.partien;
  double verschiebung = 0, vorher = 123456789.0;
  for (int durchgang = 0; !spieler.empty() && durchgang < MaxDurchgaenge; ++durchgang) {
    const double aenderung = Durchgang(spieler, partien, verschiebung);
    if (!(aenderung > 0.01 && aenderung < 0.995 * vorher)) break;  // settled, stalled, or not a number
    vorher = aenderung;
  }

  elo->clear();
  for (const auto& [name, s] : spieler) (*elo)[name] = int(s.wertung);
  double staerker = KeineWertung, schwaecher = KeineWertung;
  for (const EloPartie_t& p : partien) {
    const double w = p.weiss->second.wertung, b = p.schwarz->second.wertung;
    staerker = std::max(staerker, std::max(w, b));
    schwaecher = std::max(schwaecher, w > b ? b : w);
  }
  *maxElo = int(staerker);
  *maxSchwaecher = int(schwaecher);
  return true;
}
