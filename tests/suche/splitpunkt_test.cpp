// Split points and their pool without a search: choosing, joining, handing out moves, reports, killers,
// the stop of enclosing points, and the owner's wait for the last helper.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "plattform/zeit.h"
#include "suche/splitpunktverwaltung.h"
#include "suche/sucher.h"

namespace {

// A searcher that never runs: it only gives the points a thread's identity and stop flag.
class Leer_t : public Sucher_t {
 public:
  void Suchen() override {}
};

// An owner's stack with a split node at ply 3 and three moves left in its sorted list.
struct Besitzer_t {
  static constexpr int Knoten = 5;  // ply 3: the root is record 2

  Besitzer_t() {
    for (int i = 0; i < 12; ++i) {
      stapel[i].ply = i - 2;
      stapel[i].kindDaten.schluessel = 1000 + i;
      stapel[i].killer1 = Zug_t(uint32_t(100 + i));
      stapel[i].killer2 = Zug_t(uint32_t(200 + i));
    }
    stapel[0].ply = -1;
    Suchknoten_t* k = &stapel[Knoten];
    k[-1].zug = Zug_t(E2, E4, ZugBauer);
    k->zugAnzahl = 1;
    k->besterZug = erster;
    k->ListeSetzen(liste, liste + 4, &stellung, nullptr);
    k->listeZeiger = liste + 1;  // the first move was searched
    k->stufe = StufeSortiert;
  }

  // alpha 10, beta 100, best score so far bester.
  void Oeffnen(Splitpunkt_t& p, Splitpunkt_t* eltern = nullptr, int32_t bester = 10) {
    p.Oeffnen(&ich, &stapel[Knoten], stellung,
              {.alpha = 10,
               .beta = 100,
               .nullFenster = 11,
               .bester = bester,
               .grenze = bester > 10 ? GrenzeExakt : GrenzeOben,
               .tiefe = 8,
               .knotentyp = PvKnoten},
              eltern);
  }

  const Zug_t erster = Zug_t(G1, F3, ZugSpringer);
  Zugeintrag liste[4] = {erster.Code(), Zug_t(B1, C3, ZugSpringer).Code(), Zug_t(D2, D4, ZugBauer).Code(),
                         Zug_t(F1, C4, ZugLaeufer).Code()};
  Suchknoten_t stapel[12] = {};
  Partiestellung_t stellung;
  Leer_t ich;
};

}  // namespace

TEST(Splitpunkt, WaehlenGibtOhneWartendeUndAndereArbeitDenErstenFreien) {
  SplitpunktVerwaltung_t pool;
  EXPECT_EQ(pool.Waehlen(10), &pool.punkte[0]);
  EXPECT_FALSE(pool.punkte[0].frei);
  EXPECT_EQ(pool.Waehlen(10), &pool.punkte[1]);
  pool.punkte[0].Freigeben();
  EXPECT_EQ(pool.Waehlen(10), &pool.punkte[0]);
}

TEST(Splitpunkt, WaehlenLaesstTiefereArbeitVor) {
  // Four open points much deeper than the node: it gets none; a node as deep as they are gets one.
  SplitpunktVerwaltung_t pool;
  Besitzer_t b[4];
  for (int i = 0; i < 4; ++i) {
    ASSERT_EQ(pool.Waehlen(20), &pool.punkte[i]);
    b[i].Oeffnen(pool.punkte[i]);
    pool.punkte[i].tiefe = 20;
  }
  EXPECT_EQ(pool.Waehlen(10), nullptr);
  EXPECT_EQ(pool.Waehlen(20), &pool.punkte[4]);
}

TEST(Splitpunkt, ZuegeEinzelnMitFensterUndNummerBisLeer) {
  Besitzer_t b;
  Splitpunkt_t p;
  ASSERT_TRUE(p.Nehmen());
  b.Oeffnen(p);
  int32_t alpha = 0, nf = 0, nummer = 0;
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(p.NaechsterZug(&alpha, &nf, &nummer), Zug_t(b.liste[i]));
    EXPECT_EQ(alpha, 10);
    EXPECT_EQ(nf, 11);
    EXPECT_EQ(nummer, 1 + i);
  }
  // The list is used up while the point still looks active: nobody is sent there any more.
  EXPECT_TRUE(p.aktiv);
  EXPECT_EQ(p.Gewicht(), -1);
  EXPECT_EQ(p.GewichtEigener(), -1);
  Leer_t helfer;
  Suchknoten_t stapel[12] = {};
  Suchknoten_t* platz = stapel;
  Partiestellung_t st;
  EXPECT_FALSE(p.Beitreten(&helfer, st, &platz));
  EXPECT_EQ(p.NaechsterZug(&alpha, &nf, &nummer), Zug_t());
  EXPECT_FALSE(p.aktiv);
}

TEST(Splitpunkt, BeitretenKopiertPfadMomentaufnahmeUndKiller) {
  Besitzer_t b;
  Splitpunkt_t p;
  ASSERT_TRUE(p.Nehmen());
  b.Oeffnen(p);
  // The owner goes on with its record and the ones above it after opening.
  b.stapel[Besitzer_t::Knoten].zug = Zug_t(4711u);
  b.stapel[Besitzer_t::Knoten + 1].killer1 = Zug_t(9u);

  Leer_t helfer;
  Suchknoten_t stapel[20] = {};
  Suchknoten_t* platz = &stapel[7];  // as an owner that helps puts the copy above its own node
  Partiestellung_t st;
  ASSERT_TRUE(p.Beitreten(&helfer, st, &platz));
  EXPECT_EQ(platz, &stapel[7 + Besitzer_t::Knoten]);
  EXPECT_EQ(p.arbeitende.load(), 2);
  for (int i = 0; i < Besitzer_t::Knoten; ++i) EXPECT_EQ(stapel[7 + i].kindDaten.schluessel, uint64_t(1000 + i));
  EXPECT_EQ(platz->ply, 3);
  EXPECT_NE(platz->zug, Zug_t(4711u));
  EXPECT_EQ(platz->besterZug, b.erster);
  for (int i = 1; i <= 3; ++i) {
    EXPECT_EQ(platz[i].killer1, Zug_t(uint32_t(100 + Besitzer_t::Knoten + i)));
    EXPECT_EQ(platz[i].killer2, Zug_t(uint32_t(200 + Besitzer_t::Knoten + i)));
  }
}

TEST(Splitpunkt, BerichtZaehltNurUeberDemHoechstenBisher) {
  Besitzer_t b;
  Splitpunkt_t p;
  ASSERT_TRUE(p.Nehmen());
  b.Oeffnen(p, nullptr, -50);  // the first move failed low
  Leer_t h;
  const Zug_t z1(b.liste[1]), z2(b.liste[2]), z3(b.liste[3]);
  // Below alpha a higher score still raises the node's bound and best move, as in the serial loop.
  p.Ergebnis(z3, 5, &h);
  EXPECT_EQ(p.hoechsterBericht, 5);
  EXPECT_EQ(p.kopie.besterZug, z3);
  EXPECT_EQ(p.bester, 10);
  EXPECT_EQ(p.nullFenster, 11);
  EXPECT_EQ(p.grenze, GrenzeOben);
  p.Ergebnis(z1, 50, &h);
  EXPECT_EQ(p.hoechsterBericht, 50);
  EXPECT_EQ(p.bester, 50);
  EXPECT_EQ(p.nullFenster, 51);
  EXPECT_EQ(p.kopie.besterZug, z1);
  p.Ergebnis(z2, 50, &h);  // above alpha as it was handed out, but not above the best report
  EXPECT_EQ(p.kopie.besterZug, z1);
  h.stopp = true;  // a stopped thread's score is unfinished
  p.Ergebnis(z2, 80, &h);
  EXPECT_EQ(p.hoechsterBericht, 50);
  EXPECT_EQ(p.grenze, GrenzeExakt);
  EXPECT_FALSE(p.stopp);
}

TEST(Splitpunkt, CutoffStopptVerteiltNichtsMehrUndMerktKiller) {
  const struct {
    Zug_t zug;
    bool killer;
  } faelle[] = {
      {Zug_t(B1, C3, ZugSpringer), true},
      {Zug_t(D1, E4, ZugDame), false},       // onto the square of the move into the node
      {Zug_t(E5, D6, EnPassant), false},
      {Zug_t(A2, A3, ZugBauer), false},       // already the first killer
  };
  for (const auto& f : faelle) {
    Besitzer_t b;
    b.stapel[Besitzer_t::Knoten].killer1 = Zug_t(A2, A3, ZugBauer);
    Splitpunkt_t p;
    ASSERT_TRUE(p.Nehmen());
    b.Oeffnen(p);
    Leer_t h;
    p.Ergebnis(f.zug, 100, &h);
    EXPECT_TRUE(p.stopp);
    EXPECT_EQ(p.grenze, GrenzeUnten);
    EXPECT_EQ(p.kopie.killer1 == f.zug && p.kopie.killer2 == Zug_t(A2, A3, ZugBauer), f.killer)
        << f.zug.Code();
    int32_t a, nf, n;
    EXPECT_EQ(p.NaechsterZug(&a, &nf, &n), Zug_t());
    EXPECT_EQ(p.Gewicht(), -1);
  }
}

// A cut-off stops the points below it too: nobody may join them any more, or helpers would join and at once
// leave them, over and over, while their owners wait for the last one to go.
TEST(Splitpunkt, StoppObenReichtNachUntenUndSperrtDieUnteren) {
  SplitpunktVerwaltung_t pool;
  Besitzer_t b[3];
  Splitpunkt_t* p[3];
  for (int i = 0; i < 3; ++i) {
    p[i] = pool.Waehlen(8);
    ASSERT_NE(p[i], nullptr);
    b[i].Oeffnen(*p[i], i ? p[i - 1] : nullptr);
  }
  EXPECT_FALSE(p[2]->IstGestoppt());
  EXPECT_GE(p[2]->Gewicht(), 0);
  EXPECT_EQ(pool.BesterEigener(p[0]), p[1]);
  p[1]->Stoppen();
  EXPECT_FALSE(p[0]->IstGestoppt());
  EXPECT_TRUE(p[1]->IstGestoppt());
  EXPECT_TRUE(p[2]->IstGestoppt());
  EXPECT_EQ(p[2]->Gewicht(), -1);
  EXPECT_EQ(p[2]->GewichtEigener(), -1);
  EXPECT_EQ(pool.BesterEigener(p[0]), nullptr);
  Leer_t helfer;
  Suchknoten_t stapel[12] = {};
  Suchknoten_t* platz = stapel;
  Partiestellung_t st;
  EXPECT_FALSE(p[2]->Beitreten(&helfer, st, &platz));
  EXPECT_EQ(p[2]->arbeitende.load(), 1);
}

TEST(SplitpunktThreads, BesitzerWartetBisZumLetztenHelfer) {
  for (int runde = 0; runde < 20; ++runde) {
    Besitzer_t b;
    Splitpunkt_t p;
    ASSERT_TRUE(p.Nehmen());
    b.Oeffnen(p);
    Leer_t h[2];
    Suchknoten_t stapel[2][12] = {};
    Partiestellung_t st[2];
    std::atomic<int> verlassen{0};
    std::thread helfer[2];
    for (int i = 0; i < 2; ++i) {
      Suchknoten_t* platz = stapel[i];
      ASSERT_TRUE(p.Beitreten(&h[i], st[i], &platz));
      helfer[i] = std::thread([&, i] {
        Sleep(1 + 5 * i);
        ++verlassen;
        p.Verlassen(&h[i], 7, 20 + i);
      });
    }
    p.Verlassen(&b.ich, 1, 3);
    p.Abwarten();
    EXPECT_EQ(verlassen.load(), 2);
    EXPECT_EQ(p.arbeitende.load(), 0);
    EXPECT_EQ(p.knotenSumme, 15);
    EXPECT_EQ(p.selTiefe, 21);
    for (std::thread& t : helfer) t.join();
    p.Freigeben();
    // The completion unit is back: the point opens again without blocking.
    ASSERT_TRUE(p.Nehmen());
    b.Oeffnen(p);
  }
}
