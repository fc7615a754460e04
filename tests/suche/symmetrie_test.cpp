// tests/suche/symmetrie_test.cpp - every evaluation term of a position and of its colour-mirrored twin agree,
// over positions from perft trees and from games of random legal moves.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "brett/ruecknahme.h"
#include "suche/bewertung.h"
#include "tests/suche/stellung_aus_fen.h"
#include "tests/suche/zufallsstellungen.h"

namespace {

// Pushes st first, then recurses into every move ZugAusfuehren accepts; moves it refuses are
// skipped, so only legal children are collected. From the start position at tiefe 2 this gives 1 +
// 20 + 400 = 421 positions.
void BaumSammeln(Stellung_t& st, const Halbzugdaten_t& hz, int tiefe, std::vector<Stellung_t>& stellungen) {
  stellungen.push_back(st);
  if (tiefe == 0) return;
  Zugeintrag liste[ZuglisteLaenge];
  const Zugeintrag* ende = st.ZuegeErzeugen(hz, liste);
  for (const Zugeintrag* z = liste; z < ende; ++z) {
    // The undo record is taken before the move, so Zuruecknehmen restores st before the next move
    // of the list is tried; without it each later move would be played on a child position.
    Ruecknahme_t r(st);
    Halbzugdaten_t neu;
    if (!st.ZugAusfuehren(Zug_t(*z), hz, neu, &r)) continue;
    BaumSammeln(st, neu, tiefe - 1, stellungen);
    r.Zuruecknehmen();
  }
}

// Eight depth-2 trees plus 24 random games of up to 300 plies from the default Stellung_t.
std::vector<Stellung_t> Korpus() {
  std::vector<Stellung_t> stellungen;
  const char* baeume[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
      "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
      "r2q1rk1/pp2bppp/2n1pn2/3p4/2PP4/2N1PN2/PP1B1PPP/R2QKB1R w KQ - 0 9",
      "2r3k1/5pp1/p2p3p/1p1Pb3/1P2P3/P4N1P/5PP1/2R3K1 b - - 0 28",
      "8/5k2/3p4/1p1Pp2p/pP2Pp1P/P4P1K/8/8 b - - 0 1",
      "4k3/8/8/3K4/3P4/8/8/8 w - - 0 1",
      "8/1B6/8/8/3k4/8/8/R3K2N w - - 0 1",
  };
  for (const char* fen : baeume) {
    Aufstellung_t a = AusFen(fen);
    BaumSammeln(a.st, a.hz, 2, stellungen);
  }
  // A fixed seed gives the same random games on every run, so a failing position comes back under
  // the same trace.
  std::mt19937 zufall(20140118);
  for (int partie = 0; partie < 24; ++partie) PartieSammeln(Stellung_t(), zufall, 300, stellungen);
  return stellungen;
}

// Reversing the eight bytes swaps byte 0 with 7, 1 with 6 and so on; with one rank per byte this
// flips each square to the other side's rank on the same file.
Bitboard Gespiegelt(Bitboard b) { return __builtin_bswap64(b); }

// Both the position and its twin probe these same namespace-scope tables, which keep their entries
// across the whole loop.
MaterialEintrag_t materialTabelle[MaterialTabelleGroesse];
BauernEintrag_t bauernTabelle[BauernTabelleGroesse];

TEST(Symmetrie, EveryTermOfTheMirroredTwin) {
  const std::vector<Stellung_t> korpus = Korpus();
  // Guards against a corpus that came out nearly empty, under which the loop below would pass
  // without testing anything.
  ASSERT_GT(korpus.size(), 3000u);
  char fen[96];
  for (const Stellung_t& st : korpus) {
    Stellung_t m;
    // Each side gets its own Halbzugdaten_t computed from scratch, so no ply state is carried from
    // st into its twin.
    m.Spiegeln(st);
    Halbzugdaten_t hz, hzm;
    hz.Berechnen(st);
    hzm.Berechnen(m);
    SCOPED_TRACE(st.FenSchreiben(fen));

    const BauernEintrag_t b = BauernEintrag(st, hz, bauernTabelle);
    const BauernEintrag_t bm = BauernEintrag(m, hzm, bauernTabelle);
    // White's bitboards are compared with Black's mirrored ones, the score with its negation;
    // offeneLinien is compared without Gespiegelt.
    ASSERT_EQ(b.wert, -bm.wert);
    ASSERT_EQ(b.freibauern, Gespiegelt(bm.freibauern));
    ASSERT_EQ(b.fangWeiss, Gespiegelt(bm.fangSchwarz));
    ASSERT_EQ(b.vorpostenWeiss, Gespiegelt(bm.vorpostenSchwarz));
    ASSERT_EQ(b.rueckstaendigOffen, Gespiegelt(bm.rueckstaendigOffen));
    ASSERT_EQ(b.offeneLinien, bm.offeneLinien);

    ASSERT_EQ(FigurenMobilitaet(st, hz, b), -FigurenMobilitaet(m, hzm, bm));
    ASSERT_EQ(Figurenwertung(st, hz, b), -Figurenwertung(m, hzm, bm));
    ASSERT_EQ(KoenigsAktivitaet(st, hz, b), -KoenigsAktivitaet(m, hzm, bm));
    const MaterialEintrag_t& me = MaterialEintrag(st, hz, materialTabelle);
    const int weiss = me.weiss, schwarz = me.schwarz;
    // The twin's call takes the material counts swapped, because its colours are swapped.
    ASSERT_EQ(Koenigssicherheit(st, hz, b, weiss, schwarz), -Koenigssicherheit(m, hzm, bm, schwarz, weiss));

    // Unlike the single terms above, the endgame result and the whole evaluation must match with
    // no sign change.
    const EndspielErgebnis_t e = ErkenneEndspiel(st), em = ErkenneEndspiel(m);
    ASSERT_EQ(e.art, em.art);
    ASSERT_EQ(e.wert, em.wert);
    ASSERT_EQ(Bewerte(st, hz, materialTabelle, bauernTabelle), Bewerte(m, hzm, materialTabelle, bauernTabelle));
  }
}

}  // namespace
