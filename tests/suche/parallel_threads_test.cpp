// The parallel search: helpers follow NumberOfProcessors, mates come out exact with eight threads, and
// thousands of short searches with random stops, ponderhits, infinite searches and thread counts all end
// with one legal best move.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>

#include "plattform/zeit.h"
#include "such_helfer.h"

namespace {

#if defined(__SANITIZE_THREAD__) || defined(__SANITIZE_ADDRESS__)
constexpr int Stressrunden = 150;  // the sanitizers slow every search down tenfold and more
#else
constexpr int Stressrunden = 2000;
#endif

// Opening, middlegame, tactics and endings, and a position with a single legal move.
const char* const Stellungen[] = {
    "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
    "r2q1rk1/1b1nbppp/pp1ppn2/8/2PNP3/1PN3P1/PB3PBP/R2Q1RK1 w - - 0 12",
    "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
    "6r1/p3p1rk/1p1pPp1p/q3n2R/4P3/3BR2P/PPP2QP1/7K w - - 0 1",
    "8/2p5/3p4/KP5r/1R3p1k/8/4P1P1/8 w - - 0 1",
    "8/8/1p2k3/p1p1p3/P1P1P3/1P2K3/8/8 w - - 0 1",
    "k7/8/8/8/8/8/1r6/K7 w - - 0 1",
};

}  // namespace

TEST(ParallelThreads, HelferFolgenNumberOfProcessors) {
  SuchLauf_t lauf;
  for (const int n : {4, 2, 16, 1, 3}) {
    lauf.optionen.IntSetzen(OptionNumberOfProcessors, n);
    lauf.Suche(Stellungen[1], 3);
    EXPECT_EQ(lauf.suche.HelferAnzahl(), n - 1) << n;
    EXPECT_EQ(lauf.ausgabe.bestMoves, 1);
  }
}

TEST(ParallelThreads, MattMitAchtThreadsExakt) {
  const struct {
    const char* fen;
    int zuege;  // mate in
  } faelle[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 1},
      {"6k1/pp4p1/2p5/2bp4/8/P5Pb/1P3rrP/2BRRN1K b - - 0 1", 2},
      {"r2qkb1r/pp2nppp/3p4/2pNN1B1/2BnP3/3P4/PPP2PPP/R2bK2R w KQkq - 1 1", 2},
      {"r5rk/5p1p/5R2/4B3/8/8/7P/7K w - - 0 1", 3},
      {"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 1", 3},
      {"3r1r1k/1p3p1p/p2p4/4n1NN/6bQ/1BPq4/P3p1PP/1R5K w - - 0 1", 3},
      {"r1bk3r/pppq1ppp/5n2/4N1N1/2Bp4/Bn6/P4PPP/4R1K1 w - - 1 1", 4},
      {"6r1/p3p1rk/1p1pPp1p/q3n2R/4P3/3BR2P/PPP2QP1/7K w - - 0 1", 5},
  };
  SuchLauf_t lauf;
  lauf.optionen.IntSetzen(OptionNumberOfProcessors, 8);
  for (const auto& f : faelle) {
    // The iterations end by themselves two beyond the mate's length.
    const MerkAusgabe_t& a = lauf.Suche(f.fen, 60);
    const MerkAusgabe_t::Pv_t* pv = a.LetztePv();
    ASSERT_NE(pv, nullptr) << f.fen;
    EXPECT_EQ(pv->wert, MattWert - (2 * f.zuege - 1)) << f.fen;
    ASSERT_FALSE(pv->zuege.empty()) << f.fen;
    EXPECT_EQ(pv->zuege[0], a.bester) << f.fen;
  }
}

TEST(ParallelThreads, KurzeSuchenMitZufaelligenStopsUndThreadzahlen) {
  std::mt19937 zufall(20261212);
  SuchLauf_t lauf;
  Zeitkontrolle_t zeit;
  for (int runde = 0; runde < Stressrunden; ++runde) {
    // Between searches, as a GUI's "setoption" comes while the engine is idle.
    if (zufall() % 4 == 0) lauf.optionen.IntSetzen(OptionNumberOfProcessors, 1 + int(zufall() % 16));
    const char* fen = Stellungen[zufall() % std::size(Stellungen)];
    Halbzugdaten_t hz;
    ASSERT_TRUE(lauf.stellung.FenSetzen(hz, fen));
    lauf.wurzelzuege = LegaleZuege(lauf.stellung);
    std::set<std::string> legal;
    for (Zug_t z : lauf.wurzelzuege) legal.insert(MerkAusgabe_t::Text(lauf.stellung, z));
    lauf.ausgabe.Leeren();

    // Kinds: infinite until "stop", ponder until "ponderhit", a short movetime, a small depth.
    const int art = int(zufall() % 4);
    const int64_t ms = int64_t(zufall() % 12);
    uint32_t flags = StartOhneBuch;
    if (art == 1) flags |= StartPonder;
    zeit.Setzen({.depth = art == 3 ? 1 + int(zufall() % 9) : 0,
                 .movetimeMs = art == 2 ? 1 + ms : art == 1 ? 5 : 0,
                 .infinite = art == 0});
    ASSERT_TRUE(lauf.suche.Start(&lauf.stellung, &lauf.optionen, flags, &zeit, &lauf.ausgabe,
                                 lauf.wurzelzuege.data(), lauf.wurzelzuege.data() + lauf.wurzelzuege.size()));
    Sleep(ms);
    switch (art) {
      case 0:
        lauf.suche.Stop();
        break;
      case 1:
        lauf.suche.PonderHit();
        if (zufall() % 2) lauf.suche.Stop();
        break;
      default:
        if (zufall() % 3 == 0) lauf.suche.Stop();
    }
    lauf.suche.LeerlaufAbwarten();
    ASSERT_EQ(lauf.ausgabe.bestMoves, 1) << "round " << runde << " " << fen;
    EXPECT_EQ(legal.count(lauf.ausgabe.bester), 1u) << "round " << runde << " " << fen << " " << lauf.ausgabe.bester;
  }
}
