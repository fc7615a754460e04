// buch/buch_ersteller.cpp - BuchErsteller_t, the add side: selecting and weighting games, the game key and
// its repetition filter, and the statistics per position and move.
#include "buch/buch_ersteller.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iostream>
#include <string>

#include "buch/elo_berechnung.h"
#include "buch/pgn_leser.h"

namespace {

constexpr int KeineWertung = INT_MIN;
constexpr int MaxUeberlegenheit = 400;  // a win by a player rated more than this above the opponent says nothing

struct Spielwertung_t {
  double ueberraschung;  // result minus expectation, from White's view, -2..2
  double gewicht;        // the game's weight; 0 or less: not used
};

// Ratings, weight and surprise of one game with result r (+1, 0, -1); weight 0 for a game to skip.
Spielwertung_t SpielWerten(int r, int eloWeiss, int eloSchwarz, double faktor) {
  const int64_t d = int64_t(eloWeiss) - eloSchwarz;
  if ((d < -MaxUeberlegenheit && r < 0) || (d > MaxUeberlegenheit && r > 0)) return {0, 0};
  const double erwartet = 1.0 / (1.0 + std::pow(10.0, double(-d) / 400.0));
  return {r - (2 * erwartet - 1), faktor};
}

// The rating factor of a game under CalcELO: 1 for a loser as strong as the strongest weaker player, falling
// linearly toward weaker losers; draws count the mean of both.
double Wertungsfaktor(int r, int eloWeiss, int eloSchwarz, int maxElo, int maxSchwaecher) {
  if (maxElo == KeineWertung) return 1;
  const double verlierer =
      r > 0 ? eloSchwarz : r < 0 ? eloWeiss : double(int64_t(eloWeiss) + eloSchwarz) / 2;
  const double x = std::max(400.0, double(maxElo) - 2000);
  return std::min(1.0, (verlierer - maxSchwaecher + x) / x);
}

// The game key after one more move. A key that XORs rotated position keys loses moves: in a game of even
// length the rotations pair each White move with the Black reply, and only Black's moves remain. A mixing step
// after each move keeps their order and every one of them in the key.
uint64_t Partieschluessel(uint64_t schluessel, uint32_t zug) {
  uint64_t x = schluessel ^ zug;
  x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
  x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
  return x ^ (x >> 31);
}

}  // namespace

bool BuchErsteller_t::Hinzufuegen(const char* pgnDatei, uint32_t wert, bool calcElo) {
  // The ratings take a pass of their own over the file, which a pipe cannot give.
  PgnLeser_t pgn(pgnDatei, calcElo ? Lesequelle::NurDatei : Lesequelle::AuchPipe);
  if (!pgn.IstOffen()) {
    if (calcElo && pgn.IstPipe())
      std::cerr << "info string CalcELO reads the games twice and needs a regular file: " << pgnDatei << std::endl;
    return false;
  }
  int maxElo = KeineWertung, maxSchwaecher = KeineWertung;
  std::map<std::string, int> elo;
  if (calcElo) EloBerechnen(pgnDatei, &elo, &maxElo, &maxSchwaecher);

  std::vector<uint32_t> zuege;
  PgnTags tags;
  std::string fen;
  int ergebnis, eloWeiss, eloSchwarz;
  while (pgn.NaechstePartie(zuege, &tags, &ergebnis, &fen, &eloWeiss, &eloSchwarz, -1)) {
    // Schritt 1: games lost on time and games without a result say nothing about the opening.
    if (tags["Termination"] == "time" || ergebnis == ErgebnisUnbekannt) continue;
    const int r = ergebnis == WeissGewinnt ? 1 : ergebnis == SchwarzGewinnt ? -1 : 0;
    // Schritt 2: ratings and rating factor.
    double faktor = 1;
    if (calcElo) {
      auto eloVon = [&elo](const std::string& name) {
        auto it = elo.find(name);
        return it == elo.end() ? 0 : it->second;
      };
      eloWeiss = eloVon(tags["White"]);
      eloSchwarz = eloVon(tags["Black"]);
      faktor = Wertungsfaktor(r, eloWeiss, eloSchwarz, maxElo, maxSchwaecher);
      if (faktor <= 0) continue;
    }
    // Schritt 3: surprise and weight; the value is taken as signed, as the command has always passed it.
    const Spielwertung_t w = SpielWerten(r, eloWeiss, eloSchwarz, faktor);
    if (w.gewicht <= 0) continue;
    PartieEinlesen(w.ueberraschung, int32_t(wert) * 0.001 * w.gewicht, zuege, fen.c_str());
  }
  return true;
}

int BuchErsteller_t::PartiePruefen(const std::vector<uint32_t>& zuege, const char* fen) {
  if (zuege.size() < size_t(MinPartieLaenge)) return 0;
  Stellung_t s;
  if (fen && *fen && !s.FenLesen(fen)) return 0;
  Halbzugdaten_t hz[2];
  hz[0].Berechnen(s);

  // The game key covers the start position and every move played, in order.
  uint64_t schluessel = hz[0].schluessel;
  uint64_t letzte[4] = {hz[0].schluessel, 0, 0, 0};  // key after ply k at k % 4
  int laenge = int(zuege.size());
  for (int k = 1; k <= int(zuege.size()); ++k) {
    const Halbzugdaten_t& alt = hz[(k - 1) & 1];
    Halbzugdaten_t& neu = hz[k & 1];
    const Zug_t zug(zuege[k - 1]);
    Ruecknahme_t r(s);
    // Moves come checked from the reader, but this is a public entry: make-move must see generated moves only.
    if (!s.IstPseudolegal(zug, alt) || !s.ZugAusfuehren(zug, alt, neu, &r)) return 0;
    // Two moves of each side that lead back: the game is used up to before them, if that is long enough.
    if (k >= 5 && neu.schluessel == letzte[k % 4]) {
      if (k - 2 < MinPartieLaenge) return 0;
      laenge = k - 2;
      break;
    }
    letzte[k % 4] = neu.schluessel;
    schluessel = Partieschluessel(schluessel, zug.Code());
  }
  if (!partieSchluessel.insert(schluessel).second) return 0;
  return std::min(laenge, MaxBuchHalbzuege);
}

bool BuchErsteller_t::PartieEinlesen(double ueberraschung, double partieGewicht, const std::vector<uint32_t>& zuege,
                                     const char* fen) {
  // Every statistic keeps a positive weight, so the write never divides by zero.
  if (!(partieGewicht > 0)) return false;
  const int n = PartiePruefen(zuege, fen);
  if (n == 0) return false;
  Stellung_t start;
  if (fen && *fen) start.FenLesen(fen);
  BuchStellung_t paar;
  BuchHalbzug_t hz[2];
  paar.Setzen(start, hz[0]);
  for (int k = 0; k < n; ++k) {
    const BuchHalbzug_t& alt = hz[k & 1];
    const Zug_t zug(zuege[k]);
    const double h = (alt.seiteAmZug == Weiss ? 1 : -1) * ueberraschung * partieGewicht;
    const ZugStatistik_t beitrag{partieGewicht * h, partieGewicht, 0, 0, 0, int(alt.Normalisiert(zug.Code())), false};
    BuchRuecknahme_t r;
    if (!paar.ZugAusfuehren(zug, alt, hz[~k & 1], r)) break;  // not reached: PartiePruefen played every move
    Eintragen(alt.schluessel, beitrag);
  }
  return true;
}

void BuchErsteller_t::Eintragen(uint64_t schluessel, const ZugStatistik_t& beitrag) {
  auto [anfang, ende] = statistik.equal_range(schluessel);
  for (auto it = anfang; it != ende; ++it) {
    if (it->second.zug == beitrag.zug) {
      it->second.summe += beitrag.summe;
      it->second.gewicht += beitrag.gewicht;
      return;
    }
  }
  if (gesperrt) return;
  // A new move goes behind the moves already held for its position.
  statistik.insert(ende, {schluessel, ZugStatistik_t{beitrag.summe, beitrag.gewicht, 0, 0, 0, beitrag.zug, false}});
}
