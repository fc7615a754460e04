// suche/suchknoten.h - Suchknoten_t, the search stack's record of one ply, and Historie_t, the history
// counters of one colour.
#pragma once
#include <cstdint>

#include "brett/halbzugdaten.h"
#include "brett/ruecknahme.h"
#include "suche/hashtabelle.h"

// History counters of one colour: one per move at 64 * (Zugart & 7) + target square.
struct Historie_t {
  int32_t inkrement;  // added on a cut-off; grows by 1/32 every 4 cut-offs
  int64_t schwelle;   // 65536 << shift; 64 bits so that its doubling past 2^30 cannot overflow
  int32_t shift;      // keys read entries >> shift
  int32_t zaehler;
  int32_t eintraege[832];

  void Initialisieren();
  // A quiet move that was not the node's first caused a cut-off at depth tiefe.
  void Erhoehen(Zug_t zug, int32_t tiefe);
  int32_t Eintrag(Zug_t zug) const { return eintraege[64 * (zug.art() & 7) + zug.nach()]; }
};

// Picker stages (Suchknoten_t::stufe).
enum Zugstufe : int32_t {
  StufeErster = 0,     // first move not yet chosen
  StufeRest = 1,       // first move taken, rest not yet scored
  StufeSortiert = 2,   // rest scored and sorted
  StufeVorgezogen = 3, // the list was ordered elsewhere; its first word goes unchanged
  StufeAuswahl = 4,    // rest scored; its smallest word is selected until the rest is sorted
};

// One ply of the search stack. The node's own ply state is the kindDaten of the record before it.
struct Suchknoten_t {
  Zug_t zug;  // move searched from this node; the null code while the null move is
  Zug_t besterZug;
  Zug_t killer1;
  Zug_t killer2;
  int32_t ply;
  int32_t zugAnzahl;  // legal moves made here so far
  int32_t statischerWert;
  bool mattdrohung;
  bool bitbaseTreffer;
  int32_t bitbaseWert;  // +1 White wins, -1 White loses, 0 draw
  Bitboard drohfelder;  // target of the move that refuted the null move
  HashDaten_t hashDaten;  // its zug is the hash move
  Zugeintrag* listeZeiger;
  Zugeintrag* listeAnfang;
  Zugeintrag* listeEnde;
  int32_t stufe;
  Halbzugdaten_t kindDaten;
  Ruecknahme_t ruecknahme;
  Stellung_t* stellung;
  Historie_t* historie;  // of the side to move

  void ListeSetzen(Zugeintrag* anfang, Zugeintrag* ende, Stellung_t* st, Historie_t* h) {
    listeZeiger = listeAnfang = anfang;
    listeEnde = ende;
    stufe = StufeErster;
    stellung = st;
    historie = h;
  }
  // Strips the keys; moves zug to the front (stage StufeVorgezogen) when it is in the list, else stage 0.
  void ZugVorziehen(Zug_t zug);
  // Strips the keys, pointer back to the start, stage 0.
  void SchluesselEntfernen();

  // The picker (zugwahl.cpp): the next move in the node's order, the null code when the list is used up.
  Zug_t NaechsterZug();
  // The rest of a list whose first move was handed out, keyed and sorted at once: a split point hands it out
  // word by word in the picker's order.
  void RestSortieren();

 private:
  Zug_t ErsterZug();
  // Keys the words from listeZeiger on; NaechsterZug takes them in ascending order.
  void ZuegeBewerten();
};
