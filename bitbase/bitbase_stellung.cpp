// bitbase/bitbase_stellung.cpp - BitbaseStellung_t set-up, the index and its inverse.
#include "bitbase/bitbase_stellung.h"

#include <cstring>

namespace {

constexpr int Reihe(int feld) { return feld >> 3; }
constexpr int Linie(int feld) { return feld & 7; }

// The ten king squares with row <= file <= 3, in the order of their lead values.
constexpr int Dreieck[10] = {0, 1, 2, 3, 9, 10, 11, 18, 19, 27};

int Code(char buchstabe) {
  const char* p = std::strchr(BitbaseBuchstaben + 1, buchstabe);
  return buchstabe != '\0' && p ? int(p - BitbaseBuchstaben) : 0;
}

}  // namespace

bool BitbaseStellung_t::AusNameAufbauen(const char* text) {
  amZug = 0;
  anzahl[0] = anzahl[1] = 0;
  steine = 0;
  epFeld = KeinBitbaseEp;
  bool gueltig = true;
  int seite = -1, vorher = Koenig;
  for (const char* c = text; *c && gueltig; ++c) {
    const int code = Code(*c);
    if (code == Koenig) {
      ++seite;
      vorher = Koenig + 1;
    }
    // Each side begins with its king, and then codes never rise.
    gueltig = steine < MaxBitbaseSteine && code != 0 && seite >= 0 && seite <= 1 && code < vorher;
    if (!gueltig) break;
    vorher = code == Koenig ? Koenig : code + 1;
    figuren[steine++] = {code, 0};
    ++anzahl[seite];
  }
  gueltig = gueltig && seite == 1;
  grenze[0] = 0;
  grenze[1] = anzahl[0];
  grenze[2] = anzahl[0] + anzahl[1];
  ersterBauer = -1;
  for (int i = steine - 1; i >= 0; --i)
    if (figuren[i].typ == Bauer) ersterBauer = i;
  NameBilden();
  return gueltig;
}

void BitbaseStellung_t::AusListenAufbauen(const int* typenA, const int* typenB, const int* felderA,
                                          const int* felderB, int seiteAmZug, int ep) {
  const int* typen[2] = {typenA, typenB};
  const int* felder[2] = {felderA, felderB};
  steine = 0;
  for (int k = 0; k < 2; ++k) {
    anzahl[k] = 0;
    for (int i = 0; steine < MaxBitbaseSteine && typen[k][i] != 0; ++i, ++anzahl[k])
      figuren[steine++] = {typen[k][i], felder[k][i]};
  }
  grenze[0] = 0;
  grenze[1] = anzahl[0];
  grenze[2] = steine;
  amZug = seiteAmZug;
  epFeld = ep >= 1 && ep <= 127 ? uint8_t(ep) : KeinBitbaseEp;
  ersterBauer = -1;
  for (int i = steine - 1; i >= 0; --i)
    if (figuren[i].typ == Bauer) ersterBauer = i;
  NameBilden();
}

void BitbaseStellung_t::NameBilden() {
  for (int i = 0; i < steine; ++i) name[i] = BitbaseBuchstaben[figuren[i].typ & 7];
  name[steine] = '\0';
}

uint32_t BitbaseStellung_t::AnzahlStellungen() const {
  uint32_t n = ersterBauer < 0 ? 20 : 64;
  for (int i = 1; i < steine; ++i) n *= 64;
  return n;
}

int BitbaseStellung_t::IndexFeld(int i) const { return IndexFeld(i, 0); }

// Man i's index square on the board mirrored by x (XOR on every square; the markers of captured pawns are fixed).
int BitbaseStellung_t::IndexFeld(int i, int x) const {
  const int seite = Seite(i);
  if (IstAbwesend(i)) {
    if ((figuren[i].typ & 7) == Bauer) return seite == 0 ? 56 : 0;
    return figuren[0].feld ^ x;
  }
  const int s = figuren[i].feld ^ x;
  if (figuren[i].typ != Bauer || !HatEpFeld()) return s;
  // An e.p. capturer goes to a row no pawn can stand on; the row tells the direction of the capture.
  const int e = epFeld ^ x, linie = Linie(s);
  if (seite == 0 && Reihe(s) == 3) {
    if (linie != 7 && e == s - 7) return linie;
    if (linie != 0 && e == s - 9) return 56 + linie;
  } else if (seite == 1 && Reihe(s) == 4) {
    if (linie != 7 && e == s + 9) return 56 + linie;
    if (linie != 0 && e == s + 7) return linie;
  }
  return s;
}

uint32_t BitbaseStellung_t::Index() const { return ersterBauer < 0 ? IndexOhneBauern() : IndexMitBauern(); }

uint32_t BitbaseStellung_t::IndexOhneBauern() const {
  // Schritt 1: the king of side 0 into the quarter a8-d5, every other man with it.
  const int k0 = figuren[0].feld;
  const int x = (Linie(k0) >= 4 ? 7 : 0) + (Reihe(k0) >= 4 ? 56 : 0);
  int felder[MaxBitbaseSteine] = {};
  for (int i = 0; i < steine; ++i) felder[i] = IndexFeld(i, x);
  // Schritt 2: the first man off the diagonal a8-h1, king first, decides the reflection in that diagonal.
  const int k = felder[0];
  bool aufDiagonale = Reihe(k) == Linie(k);
  bool tauschen = Linie(k) < Reihe(k);
  for (int i = 1; i < steine && aufDiagonale; ++i) {
    if (IstAbwesend(i)) continue;
    aufDiagonale = Reihe(felder[i]) == Linie(felder[i]);
    tauschen = Linie(felder[i]) < Reihe(felder[i]);
  }
  // Schritt 3: lead value of the king, then the men from man 1 down.
  const int lo = Reihe(k) < Linie(k) ? Reihe(k) : Linie(k);
  const int hi = Reihe(k) < Linie(k) ? Linie(k) : Reihe(k);
  uint32_t index = uint32_t((7 - lo) * lo + 2 * hi + amZug);
  for (int i = 1; i < steine; ++i) {
    const int f = tauschen ? Linie(felder[i]) * 8 + Reihe(felder[i]) : felder[i];
    index = index * 64 + uint32_t(f);
  }
  return index;
}

uint32_t BitbaseStellung_t::IndexMitBauern() const {
  const int p = ersterBauer;
  int x = 0, leitFeld;
  if (IstAbwesend(p)) {
    leitFeld = Seite(p) == 0 ? 56 : 0;
  } else {
    // The lead pawn onto files a-d; its row, file and the side to move make the lead value.
    x = Linie(figuren[p].feld) >= 4 ? 7 : 0;
    const int q = IndexFeld(p, x);
    leitFeld = 8 * Reihe(q) + 2 * Linie(q);
  }
  uint32_t index = uint32_t(leitFeld + amZug);
  for (int i = 0; i < steine; ++i)
    if (i != p) index = index * 64 + uint32_t(IndexFeld(i, x));
  return index;
}

void BitbaseStellung_t::AusIndex(uint32_t index) {
  // Schritt 1: six bits per man from the bottom; what remains is the lead value.
  for (int i = steine - 1; i >= 0; --i) {
    if (i == ersterBauer) continue;
    figuren[i].typ &= 7;
    figuren[i].feld = int(index & 63);
    index >>= 6;
  }
  // Schritt 2: side to move, and the man the lead value places.
  const int leit = ersterBauer < 0 ? figuren[0].feld : int(index);
  amZug = leit & 1;
  if (ersterBauer < 0) {
    figuren[0].feld = Dreieck[(leit >> 1) % 10];
  } else {
    figuren[ersterBauer].typ &= 7;
    figuren[ersterBauer].feld = 8 * ((leit >> 3) & 7) + ((leit >> 1) & 3);
  }
  epFeld = KeinBitbaseEp;
  // Schritt 3: markers of captured men, and e.p. capturers back onto their row.
  for (int i = 1; i < steine; ++i) {
    const int seite = Seite(i), s = figuren[i].feld;
    if (figuren[i].typ != Bauer) {
      if (s == figuren[0].feld) figuren[i].typ |= FigurAbwesend;
      continue;
    }
    if (s == (seite == 0 ? 56 : 0)) {
      figuren[i].typ |= FigurAbwesend;
      continue;
    }
    if (seite != amZug || (Reihe(s) != 0 && Reihe(s) != 7)) continue;
    const int r = seite == 0 ? 3 : 4;
    const int ziellinie = Linie(s) + (Reihe(s) == (seite == 0 ? 0 : 7) ? 1 : -1);
    if (ziellinie < 0 || ziellinie > 7) continue;
    const int ziel = 8 * (seite == 0 ? 2 : 5) + ziellinie;
    bool gegnerBauer = false;
    for (int j = grenze[1 - seite] + 1; j < grenze[2 - seite]; ++j)
      gegnerBauer |= figuren[j].typ == Bauer && figuren[j].feld == 8 * r + ziellinie;
    if (gegnerBauer && (!HatEpFeld() || epFeld == ziel)) {
      figuren[i].feld = 8 * r + Linie(s);
      epFeld = uint8_t(ziel);
    }
  }
}

void BitbaseStellung_t::Ausgeben(FILE* datei) const {
  std::fprintf(datei, "%d ", amZug);
  for (int i = 0; i < steine; ++i) std::fprintf(datei, "(%d 0%02o) ", figuren[i].typ, unsigned(figuren[i].feld));
  std::fprintf(datei, "\n");
}

bool IstBitbaseSignatur(const char* name) {
  BitbaseStellung_t stellung;
  return stellung.AusNameAufbauen(name) && stellung.steine >= 3;
}

bool SignaturArgumentPruefen(const char* name) {
  if (IstBitbaseSignatur(name)) return true;
  std::fprintf(stderr, "Fehler: \"%s\" ist keine Materialsignatur von drei bis fuenf Steinen (z.B. KDKT)\n", name);
  return false;
}
