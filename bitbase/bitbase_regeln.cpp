// bitbase/bitbase_regeln.cpp - the chess rules of BitbaseStellung_t: pseudo-legal moves, make and unmake,
// attacks, and the legality, mate and dead-draw tests. No castling; a pawn on its last row stays a pawn there
// (a promotion pending) until the probe resolves it.
#include "bitbase/bitbase_stellung.h"

#include <cstdlib>

namespace {

// Squares run a8 = 0 to h1 = 63, so row 0 is the eighth rank and a square's row and file are its
// upper and lower three bits; for example, square 12 is row 1, file 4.
constexpr int Reihe(int feld) { return feld >> 3; }
constexpr int Linie(int feld) { return feld & 7; }

// Steps as {row, file}.
constexpr int SpringerSchritte[8][2] = {{-2, -1}, {-2, 1}, {-1, -2}, {-1, 2}, {1, -2}, {1, 2}, {2, -1}, {2, 1}};
constexpr int KoenigSchritte[8][2] = {{-1, -1}, {-1, 0}, {-1, 1}, {0, -1}, {0, 1}, {1, -1}, {1, 0}, {1, 1}};
constexpr int LaeuferSchritte[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
constexpr int TurmSchritte[4][2] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

// Side 0 advances toward row 0, one row being 8 squares, and its pawns reach their last row there;
// side 1 mirrors both.
constexpr int Vorwaerts(int seite) { return seite == 0 ? -8 : 8; }
constexpr int UmwandlungsReihe(int seite) { return seite == 0 ? 0 : 7; }

// geschlagen starts at 255 (no capture) until ZugAusfuehren fills it; ep is the square a double
// step passes over, which becomes the position's e.p. square after the move.
BitbaseZug_t Zug(int von, int nach, int figur, uint8_t ep = KeinBitbaseEp) {
  return {uint8_t(von), uint8_t(nach), uint8_t(figur), 255, 0, ep, KeinBitbaseEp};
}

}  // namespace

// Captured men are skipped because their feld holds no real square.
uint64_t BitbaseStellung_t::Belegt(int seite) const {
  uint64_t b = 0;
  for (int i = grenze[seite]; i < grenze[seite + 1]; ++i)
    if (!IstAbwesend(i)) b |= uint64_t(1) << figuren[i].feld;
  return b;
}

// Moves that leave the mover's own king attacked are kept; callers must sort them out, as
// Iteration does through the index bits and IstMatt through Angegriffen.
int BitbaseStellung_t::ZuegeErzeugen(BitbaseZug_t* ausgabe) const {
  int n = 0;
  const int seite = amZug;
  const uint64_t eigene = Belegt(seite), alle = eigene | Belegt(1 - seite);
  auto frei = [&](int feld) { return ((alle >> feld) & 1) == 0; };
  // Steps of man i from its square; a slider repeats each step until it meets a man.
  auto schritte = [&](int i, const int (*schritt)[2], int anzahlSchritte, bool gleitend) {
    const int von = figuren[i].feld;
    for (int r = 0; r < anzahlSchritte; ++r) {
      int reihe = Reihe(von), linie = Linie(von);
      for (;;) {
        reihe += schritt[r][0];
        linie += schritt[r][1];
        if (reihe < 0 || reihe > 7 || linie < 0 || linie > 7) break;
        const int nach = reihe * 8 + linie;
        // Any target without an own man is emitted, whether quiet or a capture; a slider stops at
        // the first man of either colour.
        if (((eigene >> nach) & 1) == 0) ausgabe[n++] = Zug(von, nach, i);
        if (!frei(nach) || !gleitend) break;
      }
    }
  };
  for (int i = grenze[seite]; i < grenze[seite + 1]; ++i) {
    if (IstAbwesend(i)) continue;
    const int von = figuren[i].feld;
    switch (figuren[i].typ) {
      case Bauer: {
        // A pawn on its last row gets no move.
        if (Reihe(von) == UmwandlungsReihe(seite)) break;
        const int vor = von + Vorwaerts(seite);
        if (frei(vor)) {
          ausgabe[n++] = Zug(von, vor, i);
          const int doppel = vor + Vorwaerts(seite);
          // Example for side 0: a pawn on 52 steps to 44, or from row 6 to 36 with both squares
          // free, and the double step records 44 as the e.p. square.
          if (Reihe(von) == (seite == 0 ? 6 : 1) && frei(doppel)) ausgabe[n++] = Zug(von, doppel, i, uint8_t(vor));
        }
        for (int d = -1; d <= 1; d += 2) {
          // The file test on vor keeps a diagonal capture from wrapping across the board edge.
          if (Linie(vor) + d < 0 || Linie(vor) + d > 7) continue;
          const int nach = vor + d;
          // A diagonal target counts when it holds an enemy man, or when it is empty and is the
          // e.p. square.
          if ((((alle & ~eigene) >> nach) & 1) || (frei(nach) && HatEpFeld() && nach == epFeld))
            ausgabe[n++] = Zug(von, nach, i);
        }
        break;
      }
      case Springer: schritte(i, SpringerSchritte, 8, false); break;
      case Laeufer: schritte(i, LaeuferSchritte, 4, true); break;
      case Turm: schritte(i, TurmSchritte, 4, true); break;
      case Dame:
        schritte(i, LaeuferSchritte, 4, true);
        schritte(i, TurmSchritte, 4, true);
        break;
      case Koenig: schritte(i, KoenigSchritte, 8, false); break;
      default: break;
    }
  }
  return n;
}

// amZug is flipped first, so the loop below searches the opponent of the mover for a man to
// capture.
void BitbaseStellung_t::ZugAusfuehren(BitbaseZug_t& zug) {
  amZug = 1 - amZug;
  int schlag = zug.nach;
  // An e.p. capture takes the pawn on the mover's starting row and target file: from 27 to 20 it
  // removes the man on 24 | 4 = 28.
  if (figuren[zug.figur].typ == Bauer && HatEpFeld() && zug.nach == epFeld) schlag = (zug.von & 56) | (zug.nach & 7);
  zug.geschlagen = 255;
  for (int j = grenze[amZug]; j < grenze[amZug + 1]; ++j) {
    if (!IstAbwesend(j) && figuren[j].feld == schlag) {
      figuren[j].typ |= FigurAbwesend;
      zug.geschlagen = uint8_t(j);
      zug.schlagFeld = uint8_t(schlag);
      break;
    }
  }
  figuren[zug.figur].feld = zug.nach;
  // The old e.p. square is kept in the move so that ZugZuruecknehmen can restore it.
  zug.altesEpFeld = epFeld;
  epFeld = zug.epFeld;
}

// Undoes exactly the move object filled by ZugAusfuehren: the captured man loses its marker and
// returns to schlagFeld.
void BitbaseStellung_t::ZugZuruecknehmen(const BitbaseZug_t& zug) {
  amZug = 1 - amZug;
  figuren[zug.figur].feld = zug.von;
  if (zug.geschlagen != 255) {
    figuren[zug.geschlagen].typ &= ~FigurAbwesend;
    figuren[zug.geschlagen].feld = zug.schlagFeld;
  }
  epFeld = zug.altesEpFeld;
}

bool BitbaseStellung_t::Angegriffen(int seite) const {
  // The king is the first man of its side, by the list invariant.
  const int k = figuren[grenze[seite]].feld;
  const int gegner = 1 - seite;
  const uint64_t alle = Belegt(0) | Belegt(1);
  // No man on a square strictly between von and k, which share a line.
  auto frei = [&](int von) {
    const int dr = (Reihe(k) > Reihe(von)) - (Reihe(k) < Reihe(von));
    const int dl = (Linie(k) > Linie(von)) - (Linie(k) < Linie(von));
    for (int f = von + 8 * dr + dl; f != k; f += 8 * dr + dl)
      if ((alle >> f) & 1) return false;
    return true;
  };
  for (int j = grenze[gegner]; j < grenze[gegner + 1]; ++j) {
    if (IstAbwesend(j)) continue;
    const int s = figuren[j].feld;
    const int dr = std::abs(Reihe(k) - Reihe(s)), dl = std::abs(Linie(k) - Linie(s));
    const bool gerade = (dr == 0) != (dl == 0), diagonal = dr == dl && dr != 0;
    bool angriff = false;
    switch (figuren[j].typ) {
      // Vorwaerts / 8 is -1 or +1, so the pawn attacks the king on the next row in its own
      // direction and an adjacent file.
      case Bauer: angriff = Reihe(k) == Reihe(s) + Vorwaerts(gegner) / 8 && dl == 1; break;
      case Springer: angriff = (dr == 1 && dl == 2) || (dr == 2 && dl == 1); break;
      case Laeufer: angriff = diagonal && frei(s); break;
      case Turm: angriff = gerade && frei(s); break;
      case Dame: angriff = (gerade || diagonal) && frei(s); break;
      case Koenig: angriff = dr <= 1 && dl <= 1 && (dr | dl) != 0; break;
      default: break;
    }
    if (angriff) return true;
  }
  return false;
}

bool BitbaseStellung_t::IstLegal() const {
  int koenige = 0, umwandlungen = 0;
  for (int i = 0; i < steine; ++i) {
    if (IstAbwesend(i)) continue;
    const int s = figuren[i].feld, seite = Seite(i);
    for (int j = i + 1; j < steine; ++j)
      if (!IstAbwesend(j) && figuren[j].feld == s) return false;
    if (figuren[i].typ == Koenig) ++koenige;
    if (figuren[i].typ != Bauer) continue;
    // A pawn on the other side's promotion row stands behind its own starting row.
    if (Reihe(s) == UmwandlungsReihe(1 - seite)) return false;
    // A pawn on its last row is a promotion still pending: the other side moves next.
    if (Reihe(s) == UmwandlungsReihe(seite) && (++umwandlungen > 1 || amZug == seite)) return false;
  }
  // Besides exactly two kings, the side that just moved must not have left its king attacked.
  return koenige == 2 && !Angegriffen(1 - amZug);
}

bool BitbaseStellung_t::IstMatt() {
  if (!Angegriffen(amZug)) return false;
  BitbaseZug_t zuege[MaxBitbaseZuege];
  const int n = ZuegeErzeugen(zuege);
  for (int i = 0; i < n; ++i) {
    ZugAusfuehren(zuege[i]);
    // After ZugAusfuehren amZug names the opponent, so 1 - amZug is again the side that was to
    // move.
    const bool imSchach = Angegriffen(1 - amZug);
    ZugZuruecknehmen(zuege[i]);
    if (!imSchach) return false;
  }
  return true;
}

bool BitbaseStellung_t::IstTotRemis() const {
  int leichte = 0, farben = 0;
  bool springer = false;
  for (int i = 0; i < steine; ++i) {
    if (IstAbwesend(i)) continue;
    switch (figuren[i].typ) {
      case Bauer:
      case Turm:
      case Dame: return false;
      case Springer:
        ++leichte;
        springer = true;
        break;
      case Laeufer:
        ++leichte;
        // Bit 0 or 1 marks the square colour by the parity of row plus file; 3 means bishops on
        // both colours, where mate is possible.
        farben |= 1 << ((Reihe(figuren[i].feld) + Linie(figuren[i].feld)) & 1);
        break;
      default: break;
    }
  }
  return leichte <= 1 || (!springer && farben != 3);
}
