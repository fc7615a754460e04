// brett/zugtext.cpp - coordinate move text (read and write) and the German long notation.
#include "brett/stellung.h"

#include <cctype>
#include <cstring>

namespace {

// The move lists of the protocols split their words at any white space.
bool IstEnde(char c) { return c == 0 || std::isspace(static_cast<unsigned char>(c)); }

// The end of a move text: one optional check or mate mark ("+", "++" or "#"), as GUIs append it to SAN
// castling, and then the end of the word. Any other text after a move refuses it.
bool IstZugEnde(const char* t) {
  if (*t == '#')
    ++t;
  else if (*t == '+')
    t += t[1] == '+' ? 2 : 1;
  return IstEnde(*t);
}

// "O-O" or "O-O-O" written with O, 0 or o throughout, ending the move: 1 king side, 2 queen side, else 0.
int RochadeText(const char* t) {
  char o = t[0];
  if (o != 'O' && o != '0' && o != 'o') return 0;
  if (t[1] != '-' || t[2] != o) return 0;
  if (IstZugEnde(t + 3)) return 1;
  return t[3] == '-' && t[4] == o && IstZugEnde(t + 5) ? 2 : 0;
}

// A square from a file letter (either case) and a rank digit, or -1.
int FeldLesen(const char* t) {
  char datei = char(std::tolower(static_cast<unsigned char>(t[0])));
  if (datei < 'a' || datei > 'h' || t[1] < '1' || t[1] > '8') return -1;
  return (datei - 'a') + 8 * ('8' - t[1]);
}

char* FeldSchreiben(Feld f, char* out) {
  *out++ = char('a' + Linie(f));
  *out++ = char('8' - Reihe(f));
  return out;
}

}  // namespace

// The German letters S, L, T, D stand for knight, bishop, rook, queen; 0 when c is no promotion letter.
Zugart UmwandlungAusBuchstabe(char c) {
  switch (std::toupper(static_cast<unsigned char>(c))) {
    case 'N': case 'S': return UmwandlungSpringer;
    case 'B': case 'L': return UmwandlungLaeufer;
    case 'R': case 'T': return UmwandlungTurm;
    case 'Q': case 'D': return UmwandlungDame;
    default: return Nullzug;
  }
}

Zug_t Stellung_t::ZugLesen(const char* text) const {
  while (*text == ' ' || *text == '\t') ++text;
  Farbe s = seiteAmZug;
  Feld koenig = figuren[s].KoenigsFeld();
  int heim = s == Weiss ? 0 : -56;
  if (int rochade = RochadeText(text)) return Zug_t(koenig, Feld((rochade == 1 ? G1 : C1) + heim), Rochade);

  int vonIndex = FeldLesen(text), nachIndex = vonIndex < 0 ? -1 : FeldLesen(text + 2);
  if (nachIndex < 0) return Zug_t();
  Zugart umwandlung = Nullzug;
  if (!IstZugEnde(text + 4)) {
    umwandlung = UmwandlungAusBuchstabe(text[4]);
    if (umwandlung == Nullzug || !IstZugEnde(text + 5)) return Zug_t();
  }
  Feld von = Feld(vonIndex), nach = Feld(nachIndex);
  Figurart t = FigurAuf(s, von);
  if (t == Alle || (umwandlung != Nullzug && t != Bauer)) return Zug_t();

  if (t == Bauer) {
    if (umwandlung != Nullzug) return Zug_t(von, nach, umwandlung);
    bool ep = Linie(von) != Linie(nach) && !(figuren[Gegner(s)].bitboard[Alle] & Bit(nach));
    return Zug_t(von, nach, ep ? EnPassant : ZugBauer);
  }
  if (t != Koenig) return Zug_t(von, nach, Zugart(t));
  // The king: castling as its two-square move from e1/e8 or as the king onto its own castling rook.
  unsigned kurz = s == Weiss ? RochadeWeissKurz : RochadeSchwarzKurz, lang = kurz << 1;
  Feld e = Feld(E1 + heim), g = Feld(G1 + heim), c = Feld(C1 + heim);
  if ((rochaderechte & kurz) && von == e && nach == g) return Zug_t(von, g, Rochade);
  if (rochaderechte & lang) {
    if (von == e && nach == c) return Zug_t(von, c, Rochade);
    if (von == koenig && nach == RochadeTurm(s, false)) return Zug_t(von, c, Rochade);
  }
  if ((rochaderechte & kurz) && von == koenig && nach == RochadeTurm(s, true)) return Zug_t(von, g, Rochade);
  return Zug_t(von, nach, ZugKoenig);
}

char* Stellung_t::ZugSchreiben(Zug_t zug, char* out) const {
  if (zug.IstNull()) {
    std::strcpy(out, "0000");
    return out;
  }
  Feld von = zug.von(), nach = zug.nach();
  char* p = out;
  if (zug.art() == Rochade && chess960) {
    bool kurz = Linie(nach) == 6;
    if (!rochadeAufTurm) {
      std::strcpy(out, kurz ? "O-O" : "O-O-O");
      return out;
    }
    nach = Feld((kurz ? turmKurz : turmLang) - (Reihe(nach) == 0 ? 56 : 0));
  }
  p = FeldSchreiben(von, p);
  p = FeldSchreiben(nach, p);
  if (zug.art() >= UmwandlungSpringer && zug.art() <= UmwandlungDame) *p++ = "nbrq"[zug.art() - UmwandlungSpringer];
  *p = 0;
  return out;
}

char* ZugLangDeutsch(Zug_t zug, char* out) {
  char* p = out;
  Zugart art = zug.art();
  if (art == Rochade) {
    std::strcpy(out, Linie(zug.nach()) == 6 ? "O-O" : "O-O-O");
    return out;
  }
  if (art >= ZugSpringer && art <= ZugKoenig) *p++ = "SLTDK"[art - ZugSpringer];
  p = FeldSchreiben(zug.von(), p);
  p = FeldSchreiben(zug.nach(), p);
  if (art >= UmwandlungSpringer && art <= UmwandlungDame) *p++ = "SLTD"[art - UmwandlungSpringer];
  if (art == EnPassant) {
    std::strcpy(p, " e.p.");
    return out;
  }
  *p = 0;
  return out;
}
