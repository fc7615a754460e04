// brett/stellung.h - Stellung_t: the position (side, e.p. square, castling rights and rooks, both piece sets).
// Invariant: per colour, bitboards, counts and lists describe the same pieces; bitboard[0] is their union.
// Positions are plain records, copied by value; nothing in them is allocated.
#pragma once
#include <cstdint>

#include "brett/halbzugdaten.h"
#include "brett/typen.h"

struct Ruecknahme_t;

// Per colour: at most 16 men, 8 pawns, 10 knights, bishops or rooks, 9 queens, exactly one king. The pieces
// of one type plus the pawns stay within the type's limit too, so no promotion can pass it: a move never
// raises that sum, and the start position is within it.
constexpr int MaxAnzahl[7] = {16, 8, 10, 10, 10, 9, 1};

struct Figurensatz_t {
  Bitboard bitboard[7];  // by Figurart; [Alle] is the union of the others
  int8_t anzahl[7];      // set bits of each bitboard
  // liste[type] for Bauer..Koenig: the squares of that type; only the first anzahl[type] count. A rebuild
  // sorts them ascending; later a moving piece keeps its slot and a capture moves the last entry into the hole.
  Feld liste[7][ListenLaenge];

  Feld KoenigsFeld() const { return liste[Koenig][0]; }

  // Rebuilds anzahl and liste from the bitboards; false on a limit breach, counting the pawns against each
  // piece type's limit as well (the lists are then not rebuilt).
  bool ListenAufbauen();
  // True when no rook of this colour stands east (west) of feld on feld's rank.
  bool KeinTurmRechts(Feld feld) const;
  bool KeinTurmLinks(Feld feld) const;
};

// Remisstatus values.
enum Remisstatus : int {
  KeinRemis = 0,
  Wiederholung = 2,            // the position occurred once before
  DreifacheWiederholung = 3,   // at least twice before
  MaterialRemis = 10,
  TotePosition = 20,           // known to the xboard game end; produced by nothing here
  FuenfzigZuege = 50,
};

class Stellung_t {
 public:
  Farbe seiteAmZug;
  Feld epFeld;  // target of an e.p. capture, KeinEpFeld for none; set only when a pawn to move can take there
  uint8_t rochaderechte;  // Rochaderecht bits
  // Castling rooks as rank-1 squares for both colours; Black's stands 56 lower.
  Feld turmKurz;
  Feld turmLang;
  Figurensatz_t figuren[2];
  uint8_t chess960;        // castling set-up not standard, or the FEN named rook files: castling text O-O
  uint8_t rochadeAufTurm;  // the FEN used bare rook files: castling written as the king onto its rook

  // The standard start position, both flags 0.
  Stellung_t();
  // The start position again; chess960 becomes 0, rochadeAufTurm keeps its value.
  void GrundstellungSetzen();
  // This position becomes the colour-flipped copy of quelle.
  void Spiegeln(const Stellung_t& quelle);

  // FEN (fen.cpp). FenLesen returns the text just past the e.p. field, or nullptr for a refused FEN; a refused
  // FEN leaves the position unchanged. FenSchreiben writes board, side, castling and e.p. (at most 85
  // characters and the NUL) and returns out.
  const char* FenLesen(const char* fen);
  char* FenSchreiben(char* out) const;
  // Chess960 start position nummer (taken modulo 960; 518 is the standard one).
  void Chess960Setzen(int nummer);

  // Move generation (zuggenerator.cpp, taktische_zuege.cpp): pseudo-legal moves of the side to move written
  // from liste on, in the fixed order; each returns the end of the written entries. hz is this position's
  // ply state. ZuegeErzeugen needs ZuglisteLaenge entries and gives the evasions when in check.
  Zugeintrag* ZuegeErzeugen(const Halbzugdaten_t& hz, Zugeintrag* liste) const;
  // Only valid when the side to move is in check.
  Zugeintrag* AbwehrzuegeErzeugen(const Halbzugdaten_t& hz, Zugeintrag* liste) const;
  // Captures of ziele and checks for the quiescence search; stufe 0, 1 or 2 adds quiet checks.
  Zugeintrag* TaktischeZuegeErzeugen(const Halbzugdaten_t& hz, Bitboard ziele, int stufe, Zugeintrag* liste) const;

  // Make (zug_ausfuehren.cpp). zug must be one the generators produce here; the caller fills r's stellung,
  // altesEpFeld and alteRochaderechte (Ruecknahme_t's constructor does). False when the mover's king is
  // left attacked: the move is then already taken back and neu holds nothing valid.
  bool ZugAusfuehren(Zug_t zug, const Halbzugdaten_t& alt, Halbzugdaten_t& neu, Ruecknahme_t* r);
  // As ZugAusfuehren, but of the attack blocks neu gets only the mover's, without its pins: what the
  // legality test reads. ZugVervollstaendigen, called before the next make or unmake, adds the rest; until
  // then no other field of the blocks holds anything valid.
  bool ZugAusfuehrenVorab(Zug_t zug, const Halbzugdaten_t& alt, Halbzugdaten_t& neu, Ruecknahme_t* r);
  void ZugVervollstaendigen(Halbzugdaten_t& neu) const;
  // As ZugAusfuehren, but neu gets only belegt and the keys, no attack maps.
  bool ZugAusfuehrenSchnell(Zug_t zug, const Halbzugdaten_t& alt, Halbzugdaten_t& neu, Ruecknahme_t* r);
  // Passes; the caller restores seiteAmZug and epFeld afterwards.
  void NullzugAusfuehren(const Halbzugdaten_t& alt, Halbzugdaten_t& neu);
  // Board-only make of a generated move, king test, unmake: true when the move is legal.
  bool IstKoenigNachZugSicher(Zug_t zug);

  // Legality (legalitaet.cpp). The position is unchanged afterwards.
  bool IstPseudolegal(Zug_t zug, const Halbzugdaten_t& hz) const;
  bool IstLegal(Zug_t zug, const Halbzugdaten_t& hz);
  int LegaleZuegeZaehlen(const Halbzugdaten_t& hz);
  // The legal moves among generated ones [anfang, ende) of this position.
  int LegaleZuegeZaehlen(const Halbzugdaten_t& hz, const Zugeintrag* anfang, const Zugeintrag* ende);
  // True when there is no legal move; then *ergebnis (if given) = -1 White mated, +1 Black mated, 0 stalemate.
  bool MattOderPatt(const Halbzugdaten_t& hz, int* ergebnis);

  // Move text (zugtext.cpp, san.cpp). The readers return the null move for text they refuse.
  // Coordinate text: e2e4, e7e8q (also the German letters), and castling as O-O / O-O-O (0 or o alike), as the
  // king's two-square move or as the king onto its own rook. The text must end at a NUL or white space, after
  // at most one check or mate mark (+, ++ or #). Neither the mark nor the move's legality is tested.
  Zug_t ZugLesen(const char* text) const;
  // Coordinate text of zug (at most 6 characters with the NUL); castling in the form the flags choose.
  char* ZugSchreiben(Zug_t zug, char* out) const;
  // The legal move the SAN text denotes; check, mate and e.p. marks must be true.
  Zug_t SanLesen(const char* text, const Halbzugdaten_t& hz);

  // MaterialRemis when neither side can mate by material, else 0.
  int UngenuegendesMaterial() const {
    // Inline for the first test: the quiescence search asks at every node, and pawns nearly always remain.
    if (figuren[Weiss].anzahl[Bauer] || figuren[Schwarz].anzahl[Bauer]) return KeinRemis;
    return UngenuegendesMaterialOhneBauern();
  }
  // The rest of UngenuegendesMaterial, for positions without pawns.
  int UngenuegendesMaterialOhneBauern() const;

  bool IstAngegriffen(Feld feld, Farbe angreifer, Bitboard belegt) const;
  // The type of colour c's piece on feld, or Alle when c has none there. Inline: the move scorer asks it
  // of every move.
  Figurart FigurAuf(Farbe c, Feld feld) const {
    if (!(figuren[c].bitboard[Alle] & Bit(feld))) return Alle;
    int t = Bauer;
    while (!(figuren[c].bitboard[t] & Bit(feld))) ++t;
    return Figurart(t);
  }
  // Castling rook square of colour c (kurz: king side) as a square of c's home rank.
  Feld RochadeTurm(Farbe c, bool kurz) const { return Feld((kurz ? turmKurz : turmLang) - (c == Schwarz ? 56 : 0)); }

  // Recomputes everything kept incrementally (lists, counts, unions, and hz from scratch) and names the first
  // value that differs, or returns nullptr.
  const char* KonsistenzPruefen(const Halbzugdaten_t& hz) const;
};

// The promotion kind of a letter: N/S knight, B/L bishop, R/T rook, Q/D queen (either case); else Nullzug.
Zugart UmwandlungAusBuchstabe(char c);

// German long notation: Sg1f3, e7e8D, e5d6 e.p., O-O; returns out.
char* ZugLangDeutsch(Zug_t zug, char* out);
