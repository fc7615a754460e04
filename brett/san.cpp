// brett/san.cpp - the SAN reader: the text is checked against the generated legal moves; ambiguous text and
// untrue check, mate or e.p. marks are refused.
#include "brett/ruecknahme.h"

#include <cstring>

#include "brett/tabellen.h"

namespace {

// True when text[0 .. n) ends with suffix. A text shorter than the suffix gives false before
// memcmp can read in front of text.
bool EndetMit(const char* text, int n, const char* suffix) {
  int m = int(std::strlen(suffix));
  return n >= m && std::memcmp(text + n - m, suffix, size_t(m)) == 0;
}

// The marks stripped from the end of a SAN text.
struct Zeichen_t {
  bool matt = false, schach = false, ep = false;
};

// Strips the suffixes from text[0 .. n) (each kind at most once) and returns the new length, or -1.
int SuffixeAbtrennen(const char* text, int n, Zeichen_t& z) {
  // leer and anmerkung are local because only repetition matters for them. Each pass peels one
  // suffix off the end, so "Nf3+!" loses "!", then "+", and returns 3. A kind met a second time,
  // including a second run of spaces, gives -1.
  bool leer = false, anmerkung = false;
  for (;;) {
    int m = n;
    bool* art = nullptr;
    if (n > 0 && text[n - 1] == ' ') {
      while (m > 0 && text[m - 1] == ' ') --m;
      art = &leer;
    } else if (EndetMit(text, n, "++") || EndetMit(text, n, "#")) {
      // "++" is two characters and "#" is one; both mean mate.
      m = n - (text[n - 1] == '#' ? 1 : 2);
      // Check and mate marks exclude each other, in either order.
      if (z.schach) return -1;
      art = &z.matt;
    } else if (EndetMit(text, n, "+")) {
      m = n - 1;
      if (z.matt) return -1;
      art = &z.schach;
    } else if (EndetMit(text, n, "e. p.") || EndetMit(text, n, "e.p.") || EndetMit(text, n, "ep")) {
      m = n - (EndetMit(text, n, "e. p.") ? 5 : EndetMit(text, n, "e.p.") ? 4 : 2);
      art = &z.ep;
    } else if (EndetMit(text, n, "!!") || EndetMit(text, n, "!?") || EndetMit(text, n, "?!") ||
               EndetMit(text, n, "??")) {
      m = n - 2;
      art = &anmerkung;
    } else if (EndetMit(text, n, "!") || EndetMit(text, n, "?")) {
      m = n - 1;
      art = &anmerkung;
    } else {
      // Nothing known is left at the end, so the remaining length is the move body.
      return n;
    }
    if (*art) return -1;
    *art = true;
    n = m;
  }
}

// English or German letter, upper case only: a lower-case b is a file and so means a pawn. Alle
// marks a letter that names no piece.
Figurart FigurAusBuchstabe(char c) {
  switch (c) {
    case 'N': case 'S': return Springer;
    case 'B': case 'L': return Laeufer;
    case 'R': case 'T': return Turm;
    case 'Q': case 'D': return Dame;
    case 'K': return Koenig;
    default: return Alle;
  }
}

}  // namespace

Zug_t Stellung_t::SanLesen(const char* text, const Halbzugdaten_t& hz) {
  while (*text == ' ' || *text == '\t') ++text;
  // Reads at most 64 characters.
  int n = int(strnlen(text, 64));
  Zeichen_t zeichen;
  n = SuffixeAbtrennen(text, n, zeichen);
  // The body is 2 ("e4") to 6 ("exd8=Q") characters. A -1 from the suffix step fails here too.
  if (n < 2 || n > 6) return Zug_t();

  // Schritt 1: castling, which must be legal.
  Farbe s = seiteAmZug, o = Gegner(s);
  // Subtracting 56 moves a rank-1 square to rank 8, as RochadeTurm does.
  int heim = s == Weiss ? 0 : -56;
  bool lang = n == 5 && (!std::strncmp(text, "O-O-O", 5) || !std::strncmp(text, "0-0-0", 5));
  bool kurz = n == 3 && (!std::strncmp(text, "O-O", 3) || !std::strncmp(text, "0-0", 3));
  if (lang || kurz) {
    // Two right bits per colour, short below long; Black long is 2 << 2 = 8.
    unsigned recht = (lang ? 2u : 1u) << (2 * s);
    // The move names the king's target, the c- or g-file of the home rank.
    Zug_t zug(figuren[s].KoenigsFeld(), Feld((lang ? C1 : G1) + heim), Rochade);
    return (rochaderechte & recht) && IstLegal(zug, hz) ? zug : Zug_t();
  }

  // Schritt 2: piece, promotion, target.
  Figurart figur = text[0] >= 'a' && text[0] <= 'h' ? Bauer : FigurAusBuchstabe(text[0]);
  // An unknown first letter is refused.
  if (figur == Alle) return Zug_t();
  Zugart art = figur == Bauer ? ZugBauer : Zugart(figur);
  // A trailing promotion letter with an optional '=' or '/' before it: "e8=Q", "e8/Q" and "e8Q"
  // read alike.
  if (std::strchr("NSBLRTQD", text[n - 1])) {
    art = UmwandlungAusBuchstabe(text[n - 1]);
    --n;
    if (n > 0 && (text[n - 1] == '=' || text[n - 1] == '/')) --n;
  }
  if (n < 2 || text[n - 2] < 'a' || text[n - 2] > 'h' || text[n - 1] < '1' || text[n - 1] > '8') return Zug_t();
  // Rows count from rank 8: for e4, file 'e' - 'a' = 4 and row '8' - '4' = 4.
  Feld nach = FeldAus(text[n - 2] - 'a', '8' - text[n - 1]);
  int ende = n - 2;  // end of the disambiguation text

  // Schritt 3: capture mark.
  bool schlag = (figuren[o].bitboard[Alle] & Bit(nach)) != 0;
  // The e.p. target square is empty, so the occupancy test above misses that capture.
  if (figur == Bauer && epFeld != KeinEpFeld && nach == epFeld) {
    schlag = true;
    art = EnPassant;
  }
  // A missing 'x' on a capture is refused, and so is an 'x' on a quiet move. The '-' of long text
  // such as "Ng1-f3" is skipped.
  bool x = ende > 0 && text[ende - 1] == 'x';
  if (schlag != x) return Zug_t();
  if (x || (ende > 0 && text[ende - 1] == '-')) --ende;

  // Schritt 4: candidates, narrowed by the disambiguation text.
  Bitboard kandidaten = figuren[s].bitboard[figur];
  // Only pieces that reach nach stay candidates. Pawns are narrowed by their file letter or by the
  // push rule below.
  if (figur == Springer) kandidaten &= Tabellen.springerAngriffe[nach];
  if (figur == Laeufer) kandidaten &= LaeuferAngriffe(nach, hz.belegt);
  if (figur == Turm) kandidaten &= TurmAngriffe(nach, hz.belegt);
  if (figur == Dame) kandidaten &= DamenAngriffe(nach, hz.belegt);
  // Pawn text has no piece letter, so in "exd5" the 'e' at index 0 narrows the candidates.
  int anfang = figur == Bauer ? 0 : 1;
  for (int i = anfang; i < ende; ++i) {
    char c = text[i];
    // A file letter keeps one file and a rank digit keeps one row. Any other character is refused.
    if (c >= 'a' && c <= 'h')
      kandidaten &= 0x0101010101010101ull << (c - 'a');
    else if (c >= '1' && c <= '8')
      kandidaten &= 0xffull << (8 * ('8' - c));
    else
      return Zug_t();
  }
  // A push without a file letter: the pawn one square behind, or else two behind when nach is on
  // the double-step rank. For White's e4 that is e3, then e2.
  if (figur == Bauer && ende == anfang) {
    int zurueck = s == Weiss ? 8 : -8;
    // The bounds check keeps nach + zurueck on the board.
    Bitboard eins = nach + zurueck >= 0 && nach + zurueck < 64 ? Bit(Feld(nach + zurueck)) : 0;
    bool doppelReihe = Reihe(nach) == (s == Weiss ? 4 : 3);
    kandidaten &= (kandidaten & eins) ? eins : doppelReihe ? Bit(Feld(nach + 2 * zurueck)) : 0;
  }

  // Schritt 5: exactly one candidate with a legal move.
  Zug_t zug;
  // A candidate whose move is illegal, such as a pinned knight, does not make the text ambiguous.
  // Zero or two or more legal moves are refused.
  int gefunden = 0;
  for (Bitboard b = kandidaten; b;) {
    Zug_t versuch(FeldEntnehmen(b), nach, art);
    if (IstLegal(versuch, hz)) {
      zug = versuch;
      ++gefunden;
    }
  }
  if (gefunden != 1) return Zug_t();

  // Schritt 6: the marks must be true.
  if (zeichen.ep && art != EnPassant) return Zug_t();
  // The marks are tested by making the move. A "+" on a mating move passes, because the king is
  // attacked there as well.
  if (zeichen.matt || zeichen.schach) {
    Ruecknahme_t r(*this);
    Halbzugdaten_t neu;
    ZugAusfuehren(zug, hz, neu, &r);
    int ergebnis = 0;
    // Mate needs no legal reply and a non-zero result; a stalemate gives 0 and is refused.
    bool wahr = zeichen.matt ? MattOderPatt(neu, &ergebnis) && ergebnis != 0
                             : (neu.bedrohung[o].angegriffen & figuren[o].bitboard[Koenig]) != 0;
    // The move is undone before the result is used, so the position is unchanged either way.
    r.Zuruecknehmen();
    if (!wahr) return Zug_t();
  }
  return zug;
}
