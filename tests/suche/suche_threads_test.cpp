// The search in its own thread: infinite and ponder searches hold their move until "stop" or "ponderhit".
#include <gtest/gtest.h>

#include "plattform/zeit.h"
#include "such_helfer.h"

namespace {

struct Asynchron_t {
  void Starten(const char* fen, uint32_t flags, bool unendlich, int64_t zeitMs = 0) {
    Halbzugdaten_t hz;
    ASSERT_TRUE(lauf.stellung.FenSetzen(hz, fen));
    lauf.wurzelzuege = LegaleZuege(lauf.stellung);
    zeit.Setzen({.zeitMs = zeitMs, .infinite = unendlich});
    ASSERT_TRUE(lauf.suche.Start(&lauf.stellung, &lauf.optionen, flags, &zeit, &lauf.ausgabe,
                                 lauf.wurzelzuege.data(), lauf.wurzelzuege.data() + lauf.wurzelzuege.size()));
  }
  SuchLauf_t lauf;
  Zeitkontrolle_t zeit;
};

const char Mitte[] = "r2q1rk1/1b1nbppp/pp1ppn2/8/2PNP3/1PN3P1/PB3PBP/R2Q1RK1 w - - 0 12";

}  // namespace

TEST(SucheThreads, UnendlichHaeltDenZugBisStop) {
  // Also with a mate found at once and with a single legal move, which end the iterations early.
  for (const char* fen : {Mitte, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", "k7/8/8/8/8/8/1r6/K7 w - - 0 1"}) {
    Asynchron_t a;
    a.Starten(fen, 0, true);
    Sleep(150);
    EXPECT_EQ(a.lauf.ausgabe.bestMoves, 0) << fen;
    a.lauf.suche.Stop();
    EXPECT_EQ(a.lauf.ausgabe.bestMoves, 1) << fen;
    EXPECT_NE(a.lauf.ausgabe.bester, "0000") << fen;
  }
}

TEST(SucheThreads, PonderHaeltDenZugBisPonderhit) {
  Asynchron_t a;
  a.Starten(Mitte, StartPonder, false, 100);
  Sleep(300);  // the time is used up, but a ponder search goes on
  EXPECT_EQ(a.lauf.ausgabe.bestMoves, 0);
  a.lauf.suche.PonderHit();
  for (int i = 0; i < 500 && a.lauf.ausgabe.bestMoves == 0; ++i) Sleep(10);
  EXPECT_EQ(a.lauf.ausgabe.bestMoves, 1);
  a.lauf.suche.LeerlaufAbwarten();
}
