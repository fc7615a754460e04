// brett/fen.cpp - FEN reading and writing with the Chess960 castling forms, and the Chess960 start positions.
#include "brett/stellung.h"

#include <cctype>
#include <cstdio>
#include <cstring>

#include "brett/bauern.h"

namespace {

const char FigurBuchstaben[] = " PNBRQK";

bool IstLeer(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
const char* LeerUeberspringen(const char* p) {
  while (IstLeer(*p)) ++p;
  return p;
}

// Fills the piece bitboards from the board field; p is left on the blank after it. False for a bad field.
bool BrettLesen(const char*& p, Figurensatz_t* figuren) {
  int reihe = 0, linie = 0;
  for (; *p != ' '; ++p) {
    char c = *p;
    if (c == '/') {
      if (linie != 8 || reihe == 7) return false;
      ++reihe;
      linie = 0;
    } else if (c >= '1' && c <= '8') {
      linie += c - '0';
      if (linie > 8) return false;
    } else {
      const char* t = c ? std::strchr(FigurBuchstaben + 1, std::toupper(static_cast<unsigned char>(c))) : nullptr;
      if (!t || linie > 7) return false;
      Farbe farbe = std::isupper(static_cast<unsigned char>(c)) ? Weiss : Schwarz;
      figuren[farbe].bitboard[t - FigurBuchstaben] |= Bit(FeldAus(linie, reihe));
      ++linie;
    }
  }
  return true;
}

int DateiVon(char c) { return c >= 'a' && c <= 'h' ? c - 'a' : c >= 'A' && c <= 'H' ? c - 'A' : -1; }

}  // namespace

const char* Stellung_t::FenLesen(const char* fen) {
  // Everything is read into a copy, so a refused FEN leaves this position as it was.
  Stellung_t s = *this;
  std::memset(s.figuren, 0, sizeof s.figuren);
  s.seiteAmZug = Weiss;
  s.epFeld = KeinEpFeld;
  s.rochaderechte = 0;
  s.turmKurz = H1;
  s.turmLang = A1;
  s.chess960 = 0;
  s.rochadeAufTurm = 0;

  // Board.
  const char* p = LeerUeberspringen(fen);
  if (!BrettLesen(p, s.figuren)) return nullptr;
  for (Figurensatz_t& f : s.figuren) {
    if (BitAnzahl(f.bitboard[Koenig]) != 1) return nullptr;
    for (int t = Bauer; t <= Koenig; ++t) f.bitboard[Alle] |= f.bitboard[t];
  }
  if ((s.figuren[Weiss].bitboard[Bauer] | s.figuren[Schwarz].bitboard[Bauer]) & 0xff000000000000ffull) return nullptr;

  // Side to move.
  p = LeerUeberspringen(p);
  char seite = char(std::toupper(static_cast<unsigned char>(*p)));
  if (seite != 'W' && seite != 'B') return nullptr;
  s.seiteAmZug = seite == 'W' ? Weiss : Schwarz;
  p = LeerUeberspringen(p + 1);

  // Castling field: rights and, per wing, the candidate files of the castling rook (bit n = file n).
  int koenigLinie[2] = {Linie(ErstesFeld(s.figuren[Weiss].bitboard[Koenig])),
                        Linie(ErstesFeld(s.figuren[Schwarz].bitboard[Koenig]))};
  unsigned rechte = 0, kandidaten[2] = {0xff, 0xff};  // [0] king side, [1] queen side
  if (*p == '-') {
    ++p;
  } else {
    char vorher = 0;
    for (; *p != ' '; vorher = *p++) {
      char c = *p, gross = char(std::toupper(static_cast<unsigned char>(c)));
      Farbe farbe = std::isupper(static_cast<unsigned char>(c)) ? Weiss : Schwarz;
      int datei = DateiVon(c), vorherGross = std::toupper(static_cast<unsigned char>(vorher));
      if (gross == 'K' || gross == 'Q') {
        rechte |= (gross == 'K' ? 1u : 2u) << (2 * farbe);
        s.rochadeAufTurm = 0;
      } else if (datei >= 0 && (vorherGross == 'K' || vorherGross == 'Q')) {
        kandidaten[vorherGross == 'Q'] &= 1u << datei;
        s.chess960 = 1;
        s.rochadeAufTurm = 0;
      } else if (datei >= 0) {
        bool lang = datei <= koenigLinie[farbe];
        rechte |= (lang ? 2u : 1u) << (2 * farbe);
        kandidaten[lang] = 1u << datei;
        s.chess960 = 1;
        s.rochadeAufTurm = 1;
      } else {
        return nullptr;  // also the end of the text
      }
    }
  }

  // Rights whose king or rook is not on its square are dropped; the two colours share the rook files.
  for (int c = 0; c < 2; ++c) {
    Feld koenig = ErstesFeld(s.figuren[c].bitboard[Koenig]);
    if (Reihe(koenig) != (c == Weiss ? 7 : 0)) rechte &= ~(3u << (2 * c));
  }
  if ((rechte & 3) && (rechte & 12) && koenigLinie[Weiss] != koenigLinie[Schwarz]) rechte &= 3;
  for (int recht = 0; recht < 4; ++recht) {
    int c = recht / 2, lang = recht % 2;
    if (!(rechte & (1u << recht))) continue;
    unsigned heimTuerme = unsigned(s.figuren[c].bitboard[Turm] >> (c == Weiss ? 56 : 0)) & 0xff;
    unsigned seite = lang ? (1u << koenigLinie[c]) - 1 : 0xffu << (koenigLinie[c] + 1) & 0xff;
    unsigned uebrig = kandidaten[lang] & seite & heimTuerme;
    if (uebrig)
      kandidaten[lang] = uebrig;
    else
      rechte &= ~(1u << recht);
  }
  if (rechte & 5) s.turmKurz = FeldAus(31 - __builtin_clz(kandidaten[0]), 7);
  if (rechte & 10) s.turmLang = FeldAus(__builtin_ctz(kandidaten[1]), 7);
  s.rochaderechte = uint8_t(rechte);
  if (s.turmKurz != H1 || s.turmLang != A1 || ((rechte & 3) && koenigLinie[Weiss] != 4) ||
      ((rechte & 12) && koenigLinie[Schwarz] != 4))
    s.chess960 = 1;

  // En passant: kept only when the pawn that just moved stands beyond the empty square (its origin empty too)
  // and a pawn of the side to move can take there.
  p = LeerUeberspringen(p);
  if (*p == '-') {
    ++p;
  } else {
    int datei = DateiVon(*p);
    if (datei < 0 || p[1] != (s.seiteAmZug == Weiss ? '6' : '3')) return nullptr;
    Feld ep = FeldAus(datei, s.seiteAmZug == Weiss ? 2 : 5);
    int vor = s.seiteAmZug == Weiss ? 8 : -8;  // from the e.p. square toward the pawn that moved
    Bitboard belegt = s.figuren[Weiss].bitboard[Alle] | s.figuren[Schwarz].bitboard[Alle];
    bool gezogen = (s.figuren[Gegner(s.seiteAmZug)].bitboard[Bauer] & Bit(Feld(ep + vor))) &&
                   !(belegt & (Bit(ep) | Bit(Feld(ep - vor))));
    if (gezogen && (BauernAngreiferFelder(s.seiteAmZug, ep) & s.figuren[s.seiteAmZug].bitboard[Bauer])) s.epFeld = ep;
    p += 2;
  }

  if (!s.figuren[Weiss].ListenAufbauen() || !s.figuren[Schwarz].ListenAufbauen()) return nullptr;
  // The side not to move must not be in check.
  Farbe nichtAmZug = Gegner(s.seiteAmZug);
  Bitboard belegt = s.figuren[Weiss].bitboard[Alle] | s.figuren[Schwarz].bitboard[Alle];
  if (s.IstAngegriffen(s.figuren[nichtAmZug].KoenigsFeld(), s.seiteAmZug, belegt)) return nullptr;
  *this = s;
  return p;
}

char* Stellung_t::FenSchreiben(char* out) const {
  char* p = out;
  for (int reihe = 0; reihe < 8; ++reihe) {
    int leer = 0;
    for (int linie = 0; linie < 8; ++linie) {
      Feld f = FeldAus(linie, reihe);
      Figurart w = FigurAuf(Weiss, f), b = FigurAuf(Schwarz, f);
      if (w == Alle && b == Alle) {
        ++leer;
        continue;
      }
      if (leer) *p++ = char('0' + leer);
      leer = 0;
      *p++ = w != Alle ? FigurBuchstaben[w] : char(std::tolower(FigurBuchstaben[b]));
    }
    if (leer) *p++ = char('0' + leer);
    if (reihe < 7) *p++ = '/';
  }
  *p++ = ' ';
  *p++ = seiteAmZug == Weiss ? 'w' : 'b';
  *p++ = ' ';
  if (!rochaderechte) *p++ = '-';
  // A rook file follows a right only where the reader's outermost-rook default would pick another rook.
  const char buchstabe[4] = {'K', 'Q', 'k', 'q'};
  for (int recht = 0; recht < 4; ++recht) {
    if (!(rochaderechte & (1 << recht))) continue;
    Farbe c = Farbe(recht / 2);
    bool kurz = recht % 2 == 0;
    Feld turm = RochadeTurm(c, kurz);
    *p++ = buchstabe[recht];
    if (kurz ? !figuren[c].KeinTurmRechts(turm) : !figuren[c].KeinTurmLinks(turm)) *p++ = char('a' + Linie(turm));
  }
  *p++ = ' ';
  if (epFeld == KeinEpFeld) {
    *p++ = '-';
  } else {
    *p++ = char('a' + Linie(epFeld));
    *p++ = seiteAmZug == Weiss ? '6' : '3';
  }
  *p = 0;
  return out;
}

void Stellung_t::Chess960Setzen(int nummer) {
  static const int Springerpaare[10][2] = {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {1, 2},
                                           {1, 3}, {1, 4}, {2, 3}, {2, 4}, {3, 4}};
  unsigned n = unsigned(nummer) % 960;
  char reihe[9] = "        ";
  // Places figur on the frei-th empty square counted from the a-file.
  auto setzen = [&reihe](unsigned frei, char figur) {
    for (char& c : reihe) {
      if (c == ' ' && frei-- == 0) {
        c = figur;
        return;
      }
    }
  };
  reihe[2 * (n % 4) + 1] = 'b';
  reihe[2 * (n / 4 % 4)] = 'b';
  setzen(n / 16 % 6, 'q');
  const int* springer = Springerpaare[n / 96];
  setzen(unsigned(springer[1]), 'n');  // the higher one first, so the lower count is not shifted
  setzen(unsigned(springer[0]), 'n');
  setzen(0, 'r');
  setzen(0, 'k');
  setzen(0, 'r');
  char fen[100], gross[9];
  for (int i = 0; i < 9; ++i) gross[i] = char(std::toupper(static_cast<unsigned char>(reihe[i])));
  std::snprintf(fen, sizeof fen, "%s/pppppppp/8/8/8/8/PPPPPPPP/%s w KQkq - 0 1", reihe, gross);
  FenLesen(fen);
}
