// tests/suche/bewertungsmodell.h - a second evaluation for the tests, written from the formulas alone and
// sharing no code with suche/: plain loops over squares, its own ray walks, its own tables, and only White's
// view of every term (Black's part is White's part of the colour-mirrored board). It reads the position and
// the attack maps, threats and pins of its ply state, and the king-and-pawn table; nothing else.
// It adds the opening and endgame halves in one 32-bit word as printed, so it holds only while the opening half
// stays within 16 bits (the engine keeps the halves apart beyond that); the positions of the tests stay within.
#pragma once
#include <cstdint>

#include "brett/halbzugdaten.h"
#include "brett/stellung.h"
#include "suche/bewertung.h"

// Every term the engine exposes, and the totals. Wertpaar_t serves only as the pair type here.
struct ModellTerme_t {
  int32_t weiss, schwarz, phase, materialWert;
  Wertpaar_t ungleichgewicht;

  Wertpaar_t bauern;
  Bitboard freibauern, fangWeiss, fangSchwarz, vorpostenWeiss, vorpostenSchwarz, rueckstaendigOffen;
  uint32_t offeneLinien;

  Wertpaar_t mobilitaet;  // knight squares and mobility, White minus Black
  Wertpaar_t figurenwertung;
  int32_t koenigsAktivitaet;  // endgame half
  int32_t koenigssicherheit;  // opening half, only meaningful while the phase is above 0

  int32_t gemischt;   // after the phase blend and the second material count, White's view
  int32_t bewertung;  // Bewerte: side to move's view
  EndspielErgebnis_t endspiel;
  int32_t statisch;  // the recogniser, then Bewerte as it says
};

ModellTerme_t ModellBewerten(const Stellung_t& stellung, const Halbzugdaten_t& hz);

// The material entry for the piece counts of both sides (by Figurart), its key 0.
MaterialEintrag_t ModellMaterial(const int8_t (&weiss)[7], const int8_t (&schwarz)[7]);

// The opposite-bishops factor (out of 256) of a position, or -1 when that rule does not apply.
int32_t ModellLaeuferFaktor(const Stellung_t& stellung, const Halbzugdaten_t& hz);
