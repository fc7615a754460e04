// bench/match/wertung.h - Wertung_t: wins, draws and losses of engine 1, its score and the Elo difference.
#pragma once
#include <cmath>

struct Wertung_t {
  int siege = 0;
  int remis = 0;
  int niederlagen = 0;

  int Partien() const { return siege + remis + niederlagen; }
  // Points per game, 0..1; 0.5 before the first game.
  double Anteil() const { return Partien() ? (siege + 0.5 * remis) / Partien() : 0.5; }

  // Elo difference for a score share; infinite at 0 and 1.
  static double Elo(double anteil) { return -400.0 * std::log10(1.0 / anteil - 1.0); }

  double EloDifferenz() const { return Elo(Anteil()); }

  // Half the width of the 95% interval, from the spread of the single game results; NaN when it has no
  // finite bounds (no games, or a bound at 0 or 1 points per game).
  double EloFehler95() const {
    const int n = Partien();
    if (n == 0) return NAN;
    const double p = Anteil();
    const double varianz =
        (siege * (1 - p) * (1 - p) + remis * (0.5 - p) * (0.5 - p) + niederlagen * p * p) / n;
    const double abstand = 1.959964 * std::sqrt(varianz / n);
    const double unten = p - abstand, oben = p + abstand;
    if (unten <= 0 || oben >= 1) return NAN;
    return (Elo(oben) - Elo(unten)) / 2;
  }
};
