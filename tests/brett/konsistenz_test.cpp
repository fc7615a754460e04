// Walks perft trees: at every node the incremental keys, signature, attack maps and pins must equal their
// from-scratch twins, every unmake must restore the position, and the make variants and counters must agree.
#include <gtest/gtest.h>

#include <string>

#include "brett/ruecknahme.h"
#include "perft_daten.h"
#include "stellung_vergleich.h"

namespace {

// Walks the legal-move tree depth-first, counting in knoten every legal node at every depth below
// the root.
struct Wanderer_t {
  std::string pfad;  // moves from the root, for the failure message
  int knoten = 0;

  void Gehen(Stellung_t& s, const Halbzugdaten_t& hz, int tiefe) {
    Zugeintrag liste[ZuglisteLaenge];
    Zugeintrag* ende = s.ZuegeErzeugen(hz, liste);
    int legal = 0;
    for (Zugeintrag* e = liste; e != ende; ++e) {
      Zug_t zug(*e);
      char text[8];
      std::string hier = pfad + " " + s.ZugSchreiben(zug, text);
      Stellung_t vorher = s;
      // This board-only legality probe must leave the position unchanged, and its verdict must
      // match the full make below.
      bool sicher = s.IstKoenigNachZugSicher(zug);
      ASSERT_TRUE(GleicheStellung(vorher, s)) << hier << ": board-only make and unmake";

      Halbzugdaten_t schnell;
      Ruecknahme_t rs(s);
      bool legalSchnell = s.ZugAusfuehrenSchnell(zug, hz, schnell, &rs);
      // Only a successful fast make is taken back; a refused one must already have left the board
      // as it was.
      if (legalSchnell) rs.Zuruecknehmen();
      ASSERT_TRUE(GleicheStellung(vorher, s)) << hier << ": fast make and unmake";

      Halbzugdaten_t neu;
      Ruecknahme_t r(s);
      bool legalVoll = s.ZugAusfuehren(zug, hz, neu, &r);
      ASSERT_EQ(legalVoll, sicher) << hier;
      ASSERT_EQ(legalVoll, legalSchnell) << hier;
      if (!legalVoll) {
        ASSERT_TRUE(GleicheStellung(vorher, s)) << hier << ": refused make";
        continue;
      }
      ++legal;
      ++knoten;
      const char* fehler = s.KonsistenzPruefen(neu);
      ASSERT_EQ(fehler, nullptr) << hier << ": " << fehler;
      ASSERT_EQ(schnell.schluessel, neu.schluessel) << hier;
      ASSERT_EQ(schnell.materialSignatur, neu.materialSignatur) << hier;
      if (tiefe > 1) {
        // Swapping hands the extended path to the recursion without a copy; swapping back restores
        // pfad, so hier still names this move.
        std::swap(pfad, hier);
        Gehen(s, neu, tiefe - 1);
        std::swap(pfad, hier);
        // Stops at the first fatal failure so the unmake below is not run on an already broken
        // position.
        if (::testing::Test::HasFatalFailure()) return;
      }
      r.Zuruecknehmen();
      ASSERT_TRUE(GleicheStellung(vorher, s)) << hier << ": unmake";
    }
    // Once every move is tried, the counting shortcut and the mate-or-stalemate test must agree
    // with the legal moves actually made.
    ASSERT_EQ(s.LegaleZuegeZaehlen(hz), legal) << pfad;
    ASSERT_EQ(s.MattOderPatt(hz, nullptr), legal == 0) << pfad;
  }
};

}  // namespace

TEST(Konsistenz, InkrementellGleichVonGrundAufInPerftBaeumen) {
  for (const PerftZeile_t& z : PerftDatenLesen()) {
    Partiestellung_t p;
    Halbzugdaten_t hz;
    ASSERT_TRUE(PerftStellungSetzen(z.stellung, p, hz));
    ASSERT_EQ(p.KonsistenzPruefen(hz), nullptr);
    Wanderer_t w;
    // Depth 3 only when a third count exists and is below 500000; otherwise depth 2.
    int tiefe = z.anzahlen.size() >= 3 && z.anzahlen[2] < 500000 ? 3 : 2;
    w.Gehen(p, hz, tiefe);
    ASSERT_FALSE(HasFatalFailure()) << z.stellung;
    // knoten counts nodes at each depth, so the expected total sums the per-depth counts: for
    // counts 20, 400, 8902 at depth 3, 9322.
    EXPECT_EQ(uint64_t(w.knoten), z.anzahlen[0] + (tiefe > 1 ? z.anzahlen[1] : 0) + (tiefe > 2 ? z.anzahlen[2] : 0))
        << z.stellung;
  }
}
