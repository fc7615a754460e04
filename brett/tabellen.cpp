// brett/tabellen.cpp - builds Tabellen_t: step tables, line tables, magic tables (and bit tables with PELLWICK),
// then the KPK table (kpk.cpp).
#include "brett/tabellen.h"

Tabellen_t Tabellen;

void TabellenAufbauen() {
  static const bool fertig = (Tabellen.Aufbauen(), true);
  (void)fertig;
}

namespace {

// The squares reached from f by repeated steps (dl files, dr rows), up to and including the first one in belegt.
Bitboard Strahl(Feld f, int dl, int dr, Bitboard belegt) {
  Bitboard ergebnis = 0;
  for (int l = Linie(f) + dl, r = Reihe(f) + dr; l >= 0 && l < 8 && r >= 0 && r < 8; l += dl, r += dr) {
    Feld z = FeldAus(l, r);
    ergebnis |= Bit(z);
    if (belegt & Bit(z)) break;
  }
  return ergebnis;
}

// Step of each line direction: file, rank, the +7 diagonal (toward rank 1 and the a-file), the +9 diagonal.
constexpr int RichtungSchritt[4][2] = {{0, 1}, {1, 0}, {-1, 1}, {1, 1}};

Bitboard LinieBeideSeiten(Richtung d, Feld f, Bitboard belegt) {
  int dl = RichtungSchritt[d][0], dr = RichtungSchritt[d][1];
  return Strahl(f, dl, dr, belegt) | Strahl(f, -dl, -dr, belegt);
}

Bitboard LaeuferLangsam(Feld f, Bitboard belegt) {
  return LinieBeideSeiten(RichtungDiagonale7, f, belegt) | LinieBeideSeiten(RichtungDiagonale9, f, belegt);
}
Bitboard TurmLangsam(Feld f, Bitboard belegt) {
  return LinieBeideSeiten(RichtungLinie, f, belegt) | LinieBeideSeiten(RichtungReihe, f, belegt);
}

Bitboard Sprungziele(Feld f, const int (*schritte)[2]) {
  Bitboard ergebnis = 0;
  for (int i = 0; i < 8; ++i) {
    int l = Linie(f) + schritte[i][0], r = Reihe(f) + schritte[i][1];
    if (l >= 0 && l < 8 && r >= 0 && r < 8) ergebnis |= Bit(FeldAus(l, r));
  }
  return ergebnis;
}

}  // namespace

void Tabellen_t::Aufbauen() {
  BitTabellenAufbauen();
  SchrittTabellenAufbauen();
  LinienTabellenAufbauen();
  MagieTabellenAufbauen();
  KpkAufbauen();
}

void Tabellen_t::BitTabellenAufbauen() {
#ifdef PELLWICK
  bitAnzahl16[0] = 0;
  for (int i = 1; i < 65536; ++i) bitAnzahl16[i] = uint8_t((i & 1) + bitAnzahl16[i / 2]);
  for (int32_t& e : bitIndexHash) e = 255;
  for (int m = 0; m < 64; ++m) {
    Bitboard v = (Bitboard(1) << m) - 1;
    uint32_t c = uint32_t(v) ^ uint32_t(v >> 32) ^ 0x1040426u;
    c += c >> 16;
    bitIndexHash[(c + (c >> 8)) & 0xff] = m;
  }
#endif
}

void Tabellen_t::SchrittTabellenAufbauen() {
  static const int koenig[8][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {1, 0}, {-1, 1}, {0, 1}, {1, 1}};
  static const int springer[8][2] = {{-1, -2}, {1, -2}, {-2, -1}, {2, -1}, {-2, 1}, {2, 1}, {-1, 2}, {1, 2}};
  for (int a = 0; a < 64; ++a) {
    Feld s = Feld(a);
    koenigAngriffe[s] = Sprungziele(s, koenig);
    springerAngriffe[s] = Sprungziele(s, springer);
    for (int b = 0; b < 64; ++b) {
      Feld t = Feld(b);
      vonNachMaske[a * 64 + b] = Bit(s) | Bit(t);
      zwischen[a * 64 + b] = 0;
      int dl = Linie(t) - Linie(s), dr = Reihe(t) - Reihe(s);
      bool aufLinie = a != b && (dl == 0 || dr == 0 || dl == dr || dl == -dr);
      if (!aufLinie) continue;
      int sl = (dl > 0) - (dl < 0), sr = (dr > 0) - (dr < 0);
      zwischen[a * 64 + b] = Strahl(s, sl, sr, Bit(t)) & ~Bit(t);
    }
  }
}

void Tabellen_t::LinienTabellenAufbauen() {
  for (int d = 0; d < 4; ++d) {
    Richtung r = Richtung(d);
    for (int a = 0; a < 64; ++a) {
      Feld s = Feld(a);
      strahlen[d][s] = LinieBeideSeiten(r, s, 0);
      for (int k = 0; k < 64; ++k) {
        // Bit n of k occupies the line's square on file n + 1 (rank, diagonals) or row n + 1 (file).
        Bitboard belegt = 0;
        for (Bitboard b = strahlen[d][s] | Bit(s); b;) {
          Feld z = FeldEntnehmen(b);
          int stelle = (r == RichtungLinie ? Reihe(z) : Linie(z)) - 1;
          if (stelle >= 0 && stelle < 6 && (k >> stelle & 1)) belegt |= Bit(z);
        }
        int index = k;
        if (r == RichtungLinie) {  // the file lookup's multiplication yields the rows in reverse order
          index = 0;
          for (int n = 0; n < 6; ++n) index |= (k >> n & 1) << (5 - n);
        }
        linienAngriffe[d][s][index] = LinieBeideSeiten(r, s, belegt);
      }
    }
  }
}

void Tabellen_t::MagieTabellenAufbauen() {
  for (int art = 0; art < 2; ++art) {  // bishops first, then rooks
    bool turm = art == 1;
    for (int a = 0; a < 64; ++a) {
      Feld s = Feld(a);
      Magie_t& m = turm ? turmMagie[s] : laeuferMagie[s];
      const MagieWert_t& w = turm ? TurmMagieWerte[s] : LaeuferMagieWerte[s];
      m.maske = turm ? (LinieBeideSeiten(RichtungLinie, s, 0) & 0x00ffffffffffff00ull) |
                           (LinieBeideSeiten(RichtungReihe, s, 0) & 0x7e7e7e7e7e7e7e7eull)
                     : LaeuferLangsam(s, 0) & 0x007e7e7e7e7e7e00ull;
      m.faktor = w.faktor;
      m.angriffe = angriffsfeld + w.offset;
      Bitboard teil = 0;
      do {  // every subset of the mask, in carry-rippler order
        Bitboard& eintrag = angriffsfeld[w.offset + MagieIndex(teil, m.faktor, turm ? 12 : 9)];
        eintrag = turm ? TurmLangsam(s, teil) : LaeuferLangsam(s, teil);
        teil = (teil - m.maske) & m.maske;
      } while (teil);
    }
  }
}
