// bitbase/bitbase_stellung.h - BitbaseStellung_t: the bitbases' own small position of at most five men, its
// 32-bit index with the board symmetries, and its chess rules (bitbase_regeln.cpp).
// Invariant: figuren[grenze[k] .. grenze[k+1]-1] are side k's men, king first, in the order of name.
#pragma once
#include <cstdint>
#include <cstdio>

#include "brett/typen.h"

// Type codes are the Figurart values Bauer 1 .. Koenig 6.
// Or-ed into a type code: the man is captured and has no square.
constexpr int FigurAbwesend = 8;
constexpr int MaxBitbaseSteine = 5;
constexpr uint8_t KeinBitbaseEp = 255;
// Letters by type code 0..6: "-", pawn B, knight S, bishop L, rook T, queen D, king K.
constexpr char BitbaseBuchstaben[] = "-BSLTDK";

struct BitbaseFigur_t {
  int typ;   // Figurart 1..6, possibly with FigurAbwesend
  int feld;  // a8 = 0 .. h1 = 63
};

// One pseudo-legal move; geschlagen, schlagFeld and altesEpFeld are filled by ZugAusfuehren.
struct BitbaseZug_t {
  uint8_t von, nach;
  uint8_t figur;        // list index of the mover
  uint8_t geschlagen;   // list index of the captured man, 255 none
  uint8_t schlagFeld;
  uint8_t epFeld;       // e.p. square after the move, KeinBitbaseEp none
  uint8_t altesEpFeld;  // the position's e.p. square before the move, for the undo
};
// The side to move has at most four men (the other side keeps its king): three queens and a king make at
// most 3 * 27 + 8 moves.
constexpr int MaxBitbaseZuege = 128;

// Side 0 is the first-listed side of the signature and moves its pawns toward row 0 (as White does).
class BitbaseStellung_t {
 public:
  int amZug;
  int anzahl[2];
  int grenze[3];  // 0, anzahl[0], anzahl[0] + anzahl[1]
  int steine;
  uint8_t epFeld;  // read as a signed byte: 0 or less means none
  int ersterBauer;  // list index of the lead pawn of the index, -1 without pawns
  BitbaseFigur_t figuren[MaxBitbaseSteine];
  char name[MaxBitbaseSteine + 1];

  // Men from a material signature, all squares 0, side 0 to move, no e.p. square. False unless name is a
  // canonical signature of two to five men (each side "K" then D, T, L, S, B in descending order); the
  // position is then unusable.
  bool AusNameAufbauen(const char* name);
  // Men from two 0-terminated code lists, each king first and then in descending code order, with their
  // squares. ep is taken when it is 1..127, else none. The lists hold at most five men together.
  void AusListenAufbauen(const int* typenA, const int* typenB, const int* felderA, const int* felderB, int amZug,
                         int ep);

  // 20 * 64^(n-1) without pawns, 64^n with pawns.
  uint32_t AnzahlStellungen() const;
  // Man i's square as the index writes it: e.p. capturers moved to row 0 or 7, captured men marked.
  int IndexFeld(int i) const;
  uint32_t Index() const;
  // The canonical position of an index; an index that names no position decodes to one IstLegal refuses.
  void AusIndex(uint32_t index);
  void Ausgeben(FILE* datei) const;

  int Seite(int i) const { return i < grenze[1] ? 0 : 1; }
  bool IstAbwesend(int i) const { return (figuren[i].typ & FigurAbwesend) != 0; }
  bool HatEpFeld() const { return int8_t(epFeld) > 0; }

  // Rules (bitbase_regeln.cpp). Captured men take part in nothing.
  // Pseudo-legal moves of the side to move; ausgabe holds MaxBitbaseZuege entries.
  int ZuegeErzeugen(BitbaseZug_t* ausgabe) const;
  void ZugAusfuehren(BitbaseZug_t& zug);
  void ZugZuruecknehmen(const BitbaseZug_t& zug);
  // Is the king of side seite attacked by the other side.
  bool Angegriffen(int seite) const;
  bool IstLegal() const;
  // In check and no pseudo-legal move leaves the check; stalemate is not tested.
  bool IstMatt();
  // No pawn, rook or queen, and at most one minor piece or only bishops on one square colour.
  bool IstTotRemis() const;

 private:
  // The squares of side seite's present men.
  uint64_t Belegt(int seite) const;
  // IndexFeld on the board mirrored by x (every square XOR x).
  int IndexFeld(int i, int x) const;
  void NameBilden();
  uint32_t IndexOhneBauern() const;
  uint32_t IndexMitBauern() const;
};

// True for a canonical signature of three to five men: what the tools accept.
bool IstBitbaseSignatur(const char* name);
// The same for a tool's argument; a refused name is reported on standard error.
bool SignaturArgumentPruefen(const char* name);
