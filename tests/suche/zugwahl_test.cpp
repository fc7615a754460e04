// The move picker's order: a split point hands out the rest of a list in the order the serial picker
// would have given it, whatever stage the picker had reached when the node split.
#include <gtest/gtest.h>

#include <vector>

#include "stellung_aus_fen.h"
#include "suche/suchknoten.h"

namespace {

// A node as the search sets it up: the ply state and the previous move in the record before it, a hash
// move, killers and a history that has learnt a few cut-offs.
struct Knoten_t {
  Knoten_t(const char* fen, Zug_t hashZug, Zug_t vorher) : a(AusFen(fen)) {
    Zugeintrag* const ende = a.st.ZuegeErzeugen(a.hz, liste);
    historie.Initialisieren();
    for (Zugeintrag* p = liste + 6; p < ende && p < liste + 12; ++p)
      historie.Erhoehen(Zug_t(*p), int32_t(p - liste));
    stapel[0].kindDaten = a.hz;
    stapel[0].zug = vorher;
    Suchknoten_t& k = stapel[1];
    k.ListeSetzen(liste, ende, &a.st, &historie);
    k.hashDaten.zug = hashZug;
    k.killer1 = Zug_t(liste[3]);
    k.killer2 = Zug_t(liste[5]);
  }

  Aufstellung_t a;
  Historie_t historie;
  Zugeintrag liste[ZuglisteLaenge];
  Suchknoten_t stapel[2] = {};
};

}  // namespace

TEST(Zugwahl, RestSortiertInDerReihenfolgeDesSeriellenPickers) {
  struct Fall_t {
    const char* fen;
    Zug_t hashZug, vorher;
  };
  const Fall_t faelle[] = {
      // Middlegame with captures both ways; a hash move; the previous move's target can be recaptured.
      {"r1bqkb1r/pppp1ppp/2n2n2/4p3/2B1P3/5N2/PPPP1PPP/RNBQK2R w KQkq - 4 4", Zug_t(F3, G5, ZugSpringer),
       Zug_t(G8, F6, ZugSpringer)},
      {"r2q1rk1/pp2bppp/2n1bn2/3p4/3P4/2NBBN2/PP3PPP/R2Q1RK1 b - - 3 11", Zug_t(), Zug_t(C1, E3, ZugLaeufer)},
      // A pawn ending, keyed by its own rules.
      {"4k3/2p3p1/1p5p/8/8/1P5P/P1P3P1/4K3 w - - 0 1", Zug_t(), Zug_t()},
  };
  for (const Fall_t& f : faelle) {
    Knoten_t serieller(f.fen, f.hashZug, f.vorher);
    std::vector<Zug_t> reihenfolge;
    while (const Zug_t zug = serieller.stapel[1].NaechsterZug()) reihenfolge.push_back(zug);
    ASSERT_GT(reihenfolge.size(), 5u) << f.fen;

    // The node splits after one, two or three moves: the picker stands in a different stage each time.
    for (size_t genommen = 1; genommen <= 3; ++genommen) {
      Knoten_t geteilt(f.fen, f.hashZug, f.vorher);
      Suchknoten_t& k = geteilt.stapel[1];
      for (size_t i = 0; i < genommen; ++i) ASSERT_EQ(k.NaechsterZug(), reihenfolge[i]);
      k.RestSortieren();
      std::vector<Zug_t> rest;
      for (Zugeintrag* p = k.listeZeiger; p < k.listeEnde; ++p) rest.push_back(Zug_t(*p));
      EXPECT_EQ(rest, std::vector<Zug_t>(reihenfolge.begin() + genommen, reihenfolge.end()))
          << f.fen << " after " << genommen;
      // The picker goes on from the sorted list as well.
      EXPECT_EQ(k.NaechsterZug(), reihenfolge[genommen]);
    }
  }
}
