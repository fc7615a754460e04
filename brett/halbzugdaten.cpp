// brett/halbzugdaten.cpp - ply state from scratch: keys, signature, attack maps, threats, pins; the consistency
// check that compares the incremental values with it.
#include "brett/halbzugdaten.h"

#include <cstring>

#include "brett/bedrohung.h"
#include "brett/stellung.h"
#include "brett/tabellen.h"
#include "brett/zobrist.h"

void Bedrohung_t::AngriffeBerechnen(const Stellung_t& stellung, Farbe angreifer, Bitboard belegt) {
  if (angreifer == Weiss)
    AngriffeFuellen<Weiss>(stellung, belegt, *this);
  else
    AngriffeFuellen<Schwarz>(stellung, belegt, *this);
}

void Bedrohung_t::FesselungenBerechnen(const Figurensatz_t& eigen, const Figurensatz_t& gegner, Bitboard belegt) {
  FesselungenFuellen(*this, eigen, gegner, belegt);
}

void Halbzugdaten_t::Berechnen(const Stellung_t& s) {
  const Figurensatz_t& w = s.figuren[Weiss];
  const Figurensatz_t& b = s.figuren[Schwarz];
  belegt = w.bitboard[Alle] | b.bitboard[Alle];
  // The key starts from the en passant and castling keys, adds the side key only when Black is to
  // move, then XORs in one key per piece read from the piece lists, so it relies on those lists
  // matching the bitboards.
  schluessel = EpSchluessel(s.epFeld) ^ RochadeSchluessel(s.rochaderechte);
  if (s.seiteAmZug == Schwarz) schluessel ^= SeitenSchluessel;
  bauernSchluessel = 0;
  materialSignatur = 0;
  for (int c = 0; c < 2; ++c) {
    const Figurensatz_t& satz = s.figuren[c];
    for (int t = Bauer; t <= Koenig; ++t) {
      // Each colour and piece type adds its count times its weight, so the signature reflects
      // piece counts and not squares.
      materialSignatur += uint64_t(satz.anzahl[t]) * MaterialGewicht[c][t];
      for (int i = 0; i < satz.anzahl[t]; ++i) {
        uint64_t z = FigurSchluessel(Farbe(c), Figurart(t), satz.liste[t][i]);
        schluessel ^= z;
        // Only pawn keys also go into bauernSchluessel, so a pawn move changes both keys while a
        // piece move changes only the full key.
        if (t == Bauer) bauernSchluessel ^= z;
      }
    }
  }
  // bedrohung is indexed by the threatened colour, so White's entry takes Black as attacker;
  // attacks come before pins because FesselungenBerechnen reads angegriffen.
  bedrohung[Weiss].AngriffeBerechnen(s, Schwarz, belegt);
  bedrohung[Schwarz].AngriffeBerechnen(s, Weiss, belegt);
  bedrohung[Weiss].FesselungenBerechnen(w, b, belegt);
  bedrohung[Schwarz].FesselungenBerechnen(b, w, belegt);
}

// Fields are compared in a fixed order and the first mismatch wins, so only one name is reported
// even when several fields differ.
const char* Halbzugdaten_t::Unterschied(const Halbzugdaten_t& b) const {
  if (belegt != b.belegt) return "belegt";
  if (schluessel != b.schluessel) return "schluessel";
  if (bauernSchluessel != b.bauernSchluessel) return "bauernSchluessel";
  if (materialSignatur != b.materialSignatur) return "materialSignatur";
  static const char* const Namen[2][5] = {
      {"angegriffen[Weiss]", "doppeltAngegriffen[Weiss]", "bauernAngriffe[Weiss]", "bedroht[Weiss]",
       "gefesselt[Weiss]"},
      {"angegriffen[Schwarz]", "doppeltAngegriffen[Schwarz]", "bauernAngriffe[Schwarz]", "bedroht[Schwarz]",
       "gefesselt[Schwarz]"}};
  for (int c = 0; c < 2; ++c) {
    const Bedrohung_t &x = bedrohung[c], &y = b.bedrohung[c];
    // The rows follow the order of Namen, so index i names the differing field.
    const Bitboard werte[2][5] = {{x.angegriffen, x.doppeltAngegriffen, x.bauernAngriffe, x.bedroht, x.gefesselt},
                                  {y.angegriffen, y.doppeltAngegriffen, y.bauernAngriffe, y.bedroht, y.gefesselt}};
    for (int i = 0; i < 5; ++i)
      if (werte[0][i] != werte[1][i]) return Namen[c][i];
  }
  return nullptr;
}

// Structural checks run first: the colours are disjoint, Alle is the union of the types, and the
// lists give the same counts and squares; only then is hz compared with a fresh Berechnen.
const char* Stellung_t::KonsistenzPruefen(const Halbzugdaten_t& hz) const {
  if (figuren[Weiss].bitboard[Alle] & figuren[Schwarz].bitboard[Alle]) return "bitboard[Alle] beider Farben";
  for (const Figurensatz_t& f : figuren) {
    Bitboard vereinigung = 0;
    for (int t = Bauer; t <= Koenig; ++t) vereinigung |= f.bitboard[t];
    if (vereinigung != f.bitboard[Alle]) return "bitboard[Alle]";
    // The lists are rebuilt on a copy so the check leaves the position untouched; a false result
    // means the count limit was exceeded.
    Figurensatz_t neu = f;
    if (!neu.ListenAufbauen()) return "anzahl (Grenze)";
    if (std::memcmp(neu.anzahl, f.anzahl, sizeof f.anzahl)) return "anzahl";
    for (int t = Bauer; t <= Koenig; ++t) {
      Bitboard ausListe = 0;
      // Only the set of listed squares is compared, so the order of the list is not checked.
      for (int i = 0; i < f.anzahl[t]; ++i) ausListe |= Bit(f.liste[t][i]);
      if (ausListe != f.bitboard[t]) return "liste";
    }
  }
  Halbzugdaten_t neu;
  neu.Berechnen(*this);
  return neu.Unterschied(hz);
}
