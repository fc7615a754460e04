// The attack maps, threats and pins of make-move against a plain twin that follows the rules step by step,
// with every x-ray lookup and both pin lookups made: the shortcuts of the fast version must never show. The
// make in two parts (the mover's block first, the rest later) must end with the same ply state.
#include <gtest/gtest.h>

#include "brett/ruecknahme.h"
#include "brett/tabellen.h"
#include "perft_daten.h"

namespace {

// Builds the threat record the slow way for the men of angreifer, with the side being threatened
// as d: pawn attacks from two shifts (a square hit by both shifts is doubly attacked), then
// knights, bishops and rooks, queens and the king, each adding to angegriffen, doppeltAngegriffen
// and bedroht.
Bedrohung_t Schlicht(const Stellung_t& s, Farbe angreifer, Bitboard belegt) {
  const Figurensatz_t& a = s.figuren[angreifer];
  const Figurensatz_t& d = s.figuren[Gegner(angreifer)];
  Bedrohung_t b{};
  const Bitboard bauern = a.bitboard[Bauer];
  const Bitboard l = angreifer == Weiss ? (bauern >> 9) & OhneLinieH : (bauern << 7) & OhneLinieH;
  const Bitboard r = angreifer == Weiss ? (bauern >> 7) & OhneLinieA : (bauern << 9) & OhneLinieA;
  b.bauernAngriffe = b.angegriffen = l | r;
  b.doppeltAngegriffen = l & r;
  b.bedroht = d.bitboard[Alle] & ~d.bitboard[Bauer] & (l | r);
  // Targets worth a threat: knights threaten rooks and queens, and bishops only when the defender
  // has two; bishops drop enemy bishops when the attacker has exactly one; rooks threaten queens,
  // and rooks only when the defender has fewer (for example 1 against 2).
  const Bitboard springerZiele =
      d.bitboard[Turm] | d.bitboard[Dame] | (d.anzahl[Laeufer] == 2 ? d.bitboard[Laeufer] : 0);
  const Bitboard laeuferZiele = a.anzahl[Laeufer] == 1 ? springerZiele & ~d.bitboard[Laeufer] : springerZiele;
  const Bitboard turmZiele = d.bitboard[Dame] | (d.anzahl[Turm] < a.anzahl[Turm] ? d.bitboard[Turm] : 0);
  // Must run before angegriffen takes in att, so a square counts double only when an earlier man
  // already reached it; the other order would mark every attacked square as double.
  auto setzen = [&](Bitboard att, Bitboard doppelt, Bitboard ziele) {
    b.doppeltAngegriffen |= b.angegriffen & doppelt;
    b.bedroht |= ziele & att;
  };
  for (int i = 0; i < a.anzahl[Springer]; ++i) {
    const Bitboard att = Tabellen.springerAngriffe[a.liste[Springer][i]];
    setzen(att, att, springerZiele);
    b.angegriffen |= att;
  }
  // Sliders: the look through the others of their kind meets all their attacks, whatever the list order.
  const Bitboard xl = belegt & ~(a.bitboard[Laeufer] | a.bitboard[Dame]);
  const Bitboard xt = belegt & ~(a.bitboard[Turm] | a.bitboard[Dame]);
  for (Figurart art : {Laeufer, Turm}) {
    auto angriffe = [&](Feld f, Bitboard occ) { return art == Laeufer ? LaeuferAngriffe(f, occ) : TurmAngriffe(f, occ); };
    Bitboard alle = 0;
    for (int i = 0; i < a.anzahl[art]; ++i) alle |= angriffe(a.liste[art][i], belegt);
    // A slider's x-ray squares are double when an earlier man or any other slider of its kind
    // (normal sight) also reaches them; alle joins angegriffen only after this, so no slider is
    // counted against itself.
    for (int i = 0; i < a.anzahl[art]; ++i) {
      Bitboard andere = 0;
      for (int j = 0; j < a.anzahl[art]; ++j)
        if (j != i) andere |= angriffe(a.liste[art][j], belegt);
      b.doppeltAngegriffen |= (b.angegriffen | andere) & angriffe(a.liste[art][i], art == Laeufer ? xl : xt);
    }
    b.bedroht |= (art == Laeufer ? laeuferZiele : turmZiele) & alle;
    b.angegriffen |= alle;
  }
  // Queens use both x-ray occupancies: through rooks and queens on lines, through bishops and
  // queens on diagonals.
  for (int i = 0; i < a.anzahl[Dame]; ++i) {
    const Feld f = a.liste[Dame][i];
    const Bitboard att = TurmAngriffe(f, xt) | LaeuferAngriffe(f, xl);
    setzen(att, att, 0);
    b.angegriffen |= att;
  }
  const Bitboard att = Tabellen.koenigAngriffe[a.KoenigsFeld()];
  setzen(att, att, 0);
  b.angegriffen |= att;

  // Pins of the threatened side.
  const Figurensatz_t& eigen = d;
  const Feld k = eigen.KoenigsFeld();
  // Pin candidates are the defender's men that are attacked; lifting those that stand on the
  // king's first rays (t1, l1) shows what lies behind them (t2, l2).
  const Bitboard f = eigen.bitboard[Alle] & b.angegriffen;
  const Bitboard t1 = TurmAngriffe(k, belegt), t2 = TurmAngriffe(k, belegt & ~(f & t1));
  const Bitboard l1 = LaeuferAngriffe(k, belegt), l2 = LaeuferAngriffe(k, belegt & ~(f & l1));
  // A matching slider seen only in the second look pins the man between it and the king; every
  // square from Zwischen on those lines that holds a defender's man becomes gefesselt.
  Bitboard fessler = ((a.bitboard[Turm] | a.bitboard[Dame]) & t2 & ~t1) | ((a.bitboard[Laeufer] | a.bitboard[Dame]) & l2 & ~l1);
  Bitboard linien = 0;
  while (fessler) linien |= Zwischen(k, FeldEntnehmen(fessler));
  b.gefesselt = eigen.bitboard[Alle] & linien;
  return b;
}

// bedrohung[c] holds the attacks made by Gegner(c); each field is asserted fatally so Gehen stops
// at the first difference.
void Vergleichen(const Stellung_t& s, const Halbzugdaten_t& hz, const std::string& pfad) {
  for (int c = 0; c < 2; ++c) {
    const Bedrohung_t x = Schlicht(s, Gegner(Farbe(c)), hz.belegt);
    const Bedrohung_t& y = hz.bedrohung[c];
    ASSERT_EQ(x.angegriffen, y.angegriffen) << pfad << " colour " << c;
    ASSERT_EQ(x.doppeltAngegriffen, y.doppeltAngegriffen) << pfad << " colour " << c;
    ASSERT_EQ(x.bauernAngriffe, y.bauernAngriffe) << pfad << " colour " << c;
    ASSERT_EQ(x.bedroht, y.bedroht) << pfad << " colour " << c;
    ASSERT_EQ(x.gefesselt, y.gefesselt) << pfad << " colour " << c;
  }
}

// Walks every legal move to tiefe plies, comparing the maps at each node and returning at once
// after a fatal failure.
void Gehen(Stellung_t& s, const Halbzugdaten_t& hz, int tiefe, const std::string& pfad) {
  Vergleichen(s, hz, pfad);
  if (tiefe == 0 || ::testing::Test::HasFatalFailure()) return;
  Zugeintrag liste[ZuglisteLaenge];
  for (Zugeintrag *e = liste, *ende = s.ZuegeErzeugen(hz, liste); e != ende; ++e) {
    char text[8];
    const std::string hier = pfad + " " + s.ZugSchreiben(Zug_t(*e), text);
    // The make in two parts: the mover's block at once, the rest on demand.
    const Farbe ziehender = s.seiteAmZug;
    Halbzugdaten_t vorab;
    Ruecknahme_t rv(s);
    const bool legalVorab = s.ZugAusfuehrenVorab(Zug_t(*e), hz, vorab, &rv);
    // Copied before ZugVervollstaendigen, so the check covers only what the first part wrote for
    // the mover.
    const Bedrohung_t teil = vorab.bedrohung[ziehender];
    if (legalVorab) {
      s.ZugVervollstaendigen(vorab);
      rv.Zuruecknehmen();
    }
    Halbzugdaten_t neu;
    Ruecknahme_t r(s);
    // The full make on the restored position must agree with the two-part make on legality, on the
    // mover's block and, through Unterschied, on all ply data.
    ASSERT_EQ(s.ZugAusfuehren(Zug_t(*e), hz, neu, &r), legalVorab) << hier;
    if (!legalVorab) continue;
    ASSERT_EQ(teil.angegriffen, neu.bedrohung[ziehender].angegriffen) << hier;
    ASSERT_EQ(teil.doppeltAngegriffen, neu.bedrohung[ziehender].doppeltAngegriffen) << hier;
    ASSERT_EQ(teil.bauernAngriffe, neu.bedrohung[ziehender].bauernAngriffe) << hier;
    ASSERT_EQ(teil.bedroht, neu.bedrohung[ziehender].bedroht) << hier;
    ASSERT_EQ(vorab.Unterschied(neu), nullptr) << hier;
    Gehen(s, neu, tiefe - 1, hier);
    r.Zuruecknehmen();
    if (::testing::Test::HasFatalFailure()) return;
  }
}

}  // namespace

TEST(Angriffskarten, GleichDenSchrittenInPerftBaeumen) {
  for (const PerftZeile_t& z : PerftDatenLesen()) {
    Partiestellung_t p;
    Halbzugdaten_t hz;
    ASSERT_TRUE(PerftStellungSetzen(z.stellung, p, hz));
    // Three plies only when the third perft count is below 500000 (97862 gives 3), else two.
    Gehen(p, hz, z.anzahlen.size() >= 3 && z.anzahlen[2] < 500000 ? 3 : 2, z.stellung);
    ASSERT_FALSE(HasFatalFailure());
  }
}

// Sliders behind sliders of their kind, queens among them, and pins on every line kind.
TEST(Angriffskarten, GleichDenSchrittenMitGestapeltenFiguren) {
  // Stacked rooks, bishops and queens, and pins along ranks, files and diagonals.
  for (const char* fen : {"3r2k1/3r4/3q4/8/b7/1b6/3RQ3/R2RK2R w - - 0 1",
                          "1q2k3/2b5/3b4/8/5Q2/6B1/1BBN4/Q3K2R b K - 0 1",
                          "r2qr1k1/pb3ppp/1p3n2/2bp4/3B4/1P1Q1NP1/PB3PBP/R3R1K1 w - - 0 1",
                          "4k3/8/4r3/8/4N3/3bB3/4P3/q2QK2r w - - 0 1"}) {
    Partiestellung_t p;
    Halbzugdaten_t hz;
    ASSERT_NE(p.FenLesen(fen), nullptr) << fen;
    hz.Berechnen(p);
    Gehen(p, hz, 2, fen);
    ASSERT_FALSE(HasFatalFailure());
  }
}
