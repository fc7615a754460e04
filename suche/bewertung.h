// suche/bewertung.h - Bewerte, the static evaluation: its score type, its two caches and the seams through
// which the pawn, piece, king and endgame terms plug in. All terms are White's view until Bewerte's last step.
#pragma once
#include <cstdint>

#include "brett/halbzugdaten.h"
#include "brett/stellung.h"

// Wertpaar_t: an opening and an endgame value. The halves are kept apart so that a large material lead in
// the opening half cannot carry into the endgame half; while each half fits 16 bits every sum equals that of
// the single word opening + 65536 * endgame.
struct Wertpaar_t {
  int32_t eroeffnung = 0;
  int32_t endspiel = 0;

  constexpr Wertpaar_t() = default;
  constexpr Wertpaar_t(int32_t eroeffnung, int32_t endspiel) : eroeffnung(eroeffnung), endspiel(endspiel) {}
  // A weight given as one number lands in the opening half.
  constexpr explicit Wertpaar_t(int32_t eroeffnung) : eroeffnung(eroeffnung) {}

  constexpr Wertpaar_t& operator+=(Wertpaar_t b) {
    eroeffnung += b.eroeffnung;
    endspiel += b.endspiel;
    return *this;
  }
  constexpr Wertpaar_t& operator-=(Wertpaar_t b) {
    eroeffnung -= b.eroeffnung;
    endspiel -= b.endspiel;
    return *this;
  }
  constexpr Wertpaar_t operator+(Wertpaar_t b) const { return {eroeffnung + b.eroeffnung, endspiel + b.endspiel}; }
  constexpr Wertpaar_t operator-(Wertpaar_t b) const { return {eroeffnung - b.eroeffnung, endspiel - b.endspiel}; }
  constexpr Wertpaar_t operator-() const { return {-eroeffnung, -endspiel}; }
  constexpr Wertpaar_t operator*(int32_t n) const { return {eroeffnung * n, endspiel * n}; }
  constexpr bool operator==(const Wertpaar_t&) const = default;
};

// One entry of the material cache; a zeroed entry is the computed entry of signature 0 (kings only).
struct MaterialEintrag_t {
  uint64_t schluessel;  // Halbzugdaten_t::materialSignatur; slot = signature AND 0x7ff
  int32_t weiss;        // each side's sum of MaterialWerte
  int32_t schwarz;
  int32_t phase;  // 0 (bare kings and pawns) .. 256 (full material)
  int32_t wert;   // material score incl. the trade-down correction, White's view
  Wertpaar_t ungleichgewicht;
};
constexpr int MaterialTabelleGroesse = 2048;

// One entry of the pawn cache; filled by BauernEintrag from the pawns alone.
struct BauernEintrag_t {
  uint64_t schluessel;  // Halbzugdaten_t::bauernSchluessel; slot = key AND 0x1ff
  Bitboard freibauern;  // passed pawns of both colours
  Bitboard fangWeiss;   // squares from which Black's king catches every White passer (all when none)
  Bitboard fangSchwarz;
  Bitboard vorpostenWeiss;
  Bitboard vorpostenSchwarz;
  Bitboard rueckstaendigOffen;
  uint32_t offeneLinien;  // bit f: file f holds no pawn; higher bits always set
  Wertpaar_t wert;
};
constexpr int BauernTabelleGroesse = 512;

// The endgame recogniser's answer, side to move's view.
struct EndspielErgebnis_t {
  int32_t art;   // EndspielKeins, EndspielAddieren or EndspielExakt
  int32_t wert;  // Millibauer
};
enum EndspielArt : int32_t { EndspielKeins = 0, EndspielAddieren = 1, EndspielExakt = 2 };

// Side to move's view, in Millibauer. Writes only the two cache entries it uses.
int Bewerte(const Stellung_t& stellung, const Halbzugdaten_t& hz, MaterialEintrag_t* materialTabelle,
            BauernEintrag_t* bauernTabelle);

// The recogniser first, then Bewerte as it says: what the search takes as a node's static value.
int StatischeBewertung(const Stellung_t& stellung, const Halbzugdaten_t& hz, MaterialEintrag_t* materialTabelle,
                       BauernEintrag_t* bauernTabelle);

// Fills e for the piece counts of both sides (by Figurart; suche/material.cpp); e.schluessel is left to the
// caller.
void MaterialBerechnen(const int8_t (&weiss)[7], const int8_t (&schwarz)[7], MaterialEintrag_t& e);
// Fills e, its key included, from the pawns alone (suche/bauern.cpp).
void BauernEintragBerechnen(const Stellung_t& stellung, const Halbzugdaten_t& hz, BauernEintrag_t& e);

// The two cache look-ups are inline: Bewerte makes them at every node, and they nearly always hit.
// The material entry of the position, computed when the slot holds another signature.
inline const MaterialEintrag_t& MaterialEintrag(const Stellung_t& stellung, const Halbzugdaten_t& hz,
                                                MaterialEintrag_t* tabelle) {
  MaterialEintrag_t& e = tabelle[hz.materialSignatur & (MaterialTabelleGroesse - 1)];
  if (e.schluessel != hz.materialSignatur) {
    MaterialBerechnen(stellung.figuren[Weiss].anzahl, stellung.figuren[Schwarz].anzahl, e);
    e.schluessel = hz.materialSignatur;
  }
  return e;
}
// The pawn entry. A computed entry always has the high bits of offeneLinien set, so a zeroed slot never
// passes for the entry of key 0 (no pawns).
inline const BauernEintrag_t& BauernEintrag(const Stellung_t& stellung, const Halbzugdaten_t& hz,
                                            BauernEintrag_t* tabelle) {
  BauernEintrag_t& e = tabelle[hz.bauernSchluessel & (BauernTabelleGroesse - 1)];
  if (e.schluessel != hz.bauernSchluessel || e.offeneLinien == 0) BauernEintragBerechnen(stellung, hz, e);
  return e;
}

// The terms of the other evaluation parts, called by Bewerte.
// White's knight square table and mobility sums minus Black's.
Wertpaar_t FigurenMobilitaet(const Stellung_t& stellung, const Halbzugdaten_t& hz, const BauernEintrag_t& bauern);
Wertpaar_t Figurenwertung(const Stellung_t& stellung, const Halbzugdaten_t& hz, const BauernEintrag_t& bauern);
// The king-activity term, endgame half only.
int32_t KoenigsAktivitaet(const Stellung_t& stellung, const Halbzugdaten_t& hz, const BauernEintrag_t& bauern);
int32_t Koenigssicherheit(const Stellung_t& stellung, const Halbzugdaten_t& hz, const BauernEintrag_t& bauern,
                          int32_t weissMaterial, int32_t schwarzMaterial);
EndspielErgebnis_t ErkenneEndspiel(const Stellung_t& stellung);
