// Search behaviour seen through its reports: mates with their exact distance, tactics within fixed depths,
// determinism, MultiPV, and the ends of searches without a choice.
#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <unistd.h>

#include "such_helfer.h"

namespace {

struct Fall_t {
  const char* fen;
  int32_t tiefe;        // "go depth"
  int32_t matt;         // mate in this many moves, 0 for a tactic
  const char* loesung;  // the move that must be played (a prefix is enough where several mate)
};

// White and Black, back rank, promotion, castling rights, middlegame and bare-king mates.
const Fall_t MattFaelle[] = {
    {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", 4, 1, "a1a8"},
    {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", 4, 1, "a8a1"},
    {"7k/1P4pp/8/8/8/8/8/6K1 w - - 0 1", 4, 1, "b7b8"},
    {"6k1/8/8/8/8/8/1p4PP/7K b - - 0 1", 4, 1, "b2b1"},
    {"2rkr3/2p1p3/8/8/8/8/8/R3K3 w Q - 0 1", 4, 1, ""},
    {"r3k3/8/8/8/8/8/2P1P3/2RKR3 b q - 0 1", 4, 1, ""},
    {"r1bqkb1r/pppp1ppp/2n2n2/4p2Q/2B1P3/8/PPPP1PPP/RNB1K1NR w KQkq - 4 4", 4, 1, "h5f7"},
    {"k7/8/2K5/8/8/8/8/7R w - - 0 1", 6, 2, "c6c7"},
    {"7r/8/8/8/8/2k5/8/K7 b - - 0 1", 6, 2, ""},
    {"r2qkbnr/ppp2ppp/2np4/4N3/2B1P3/2N5/PPPP1PPP/R1BbK2R w KQkq - 0 6", 6, 2, "c4f7"},
    {"2k5/8/8/3K4/8/8/8/7R w - - 0 1", 8, 3, ""},
    {"7r/8/8/8/8/3k4/8/1K6 b - - 0 1", 8, 3, ""},
    {"r1b1kb1r/pppp1ppp/5q2/4n3/3KP3/2N3PN/PPP4P/R1BQ1B1R b kq - 0 1", 8, 3, "f8c5"},
    {"k7/8/8/8/2K5/8/8/6Q1 w - - 0 1", 10, 4, ""},
    {"6q1/8/8/2k5/8/8/8/K7 b - - 0 1", 10, 4, ""},
    {"k7/8/8/8/8/2K5/8/6Q1 w - - 0 1", 12, 5, ""},
    {"6q1/8/2k5/8/8/8/8/K7 b - - 0 1", 12, 5, ""},
};

// Forks and skewers that win the queen, then sacrifices and quiet blows from well-known test suites.
const Fall_t TaktikFaelle[] = {
    {"q3k3/8/8/3N4/8/8/8/4K3 w - - 0 1", 6, 0, "d5c7"},
    {"4k3/8/8/8/3n4/8/8/Q3K3 b - - 0 1", 6, 0, "d4c2"},
    {"8/8/8/8/q2k4/8/8/4K2R w - - 0 1", 6, 0, "h1h4"},
    {"4k2r/8/8/Q2K4/8/8/8/8 b - - 0 1", 6, 0, "h8h5"},
    {"2rr3k/pp3pp1/1nnqbN1p/3pN3/2pP4/2P3Q1/PPB4P/R4RK1 w - - 0 1", 8, 0, "g3g6"},
    {"5rk1/1ppb3p/p1pb4/6q1/3P1p1r/2P1R2P/PP1BQ1P1/5RKN w - - 0 1", 8, 0, "e3g3"},
    {"r1bq2rk/pp3pbp/2p1p1pQ/7P/3P4/2PB1N2/PP3PPR/2KR4 w - - 0 1", 8, 0, "h6h7"},
    {"5k2/6pp/p1qN4/1p1p4/3P4/2PKP2Q/PP3r2/3R4 b - - 0 1", 8, 0, "c6c4"},
    {"7k/p7/1R5K/6r1/6p1/6P1/8/8 w - - 0 1", 8, 0, "b6b7"},
    {"rnbqkb1r/pppp1ppp/8/4P3/6n1/7P/PPPNPPP1/R1BQKBNR b KQkq - 0 1", 8, 0, "g4e3"},
    {"r4q1k/p2bR1rp/2p2Q1N/5p2/5p2/2P5/PP3PPP/R5K1 w - - 0 1", 8, 0, "e7f7"},
    {"3q1rk1/p4pp1/2pb3p/3p4/6Pr/1PNQ4/P1PB1PP1/4RRK1 b - - 0 1", 8, 0, "d6h2"},
    {"2br2k1/2q3rn/p2NppQ1/2p1P3/Pp5R/4P3/1P3PPP/3R2K1 w - - 0 1", 8, 0, "h4h7"},
};

}  // namespace

TEST(Suche, MattMitGenauerEntfernung) {
  SuchLauf_t lauf;
  for (const Fall_t& f : MattFaelle) {
    const MerkAusgabe_t& a = lauf.Suche(f.fen, f.tiefe);
    ASSERT_NE(a.LetztePv(), nullptr) << f.fen;
    EXPECT_EQ(a.LetztePv()->wert, MattWert - (2 * f.matt - 1)) << f.fen;
    EXPECT_EQ(a.bester.rfind(f.loesung, 0), 0u) << f.fen << " played " << a.bester;
    EXPECT_EQ(a.bester, a.LetztePv()->zuege[0]) << f.fen;
  }
}

TEST(Suche, TaktikInFesterTiefe) {
  SuchLauf_t lauf;
  for (const Fall_t& f : TaktikFaelle) EXPECT_EQ(lauf.Suche(f.fen, f.tiefe).bester, f.loesung) << f.fen;
}

TEST(Suche, ZweiFrischeSuchenZaehlenGleichVieleKnoten) {
  const char* fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";
  SuchLauf_t a, b;
  const int64_t knoten = a.Suche(fen, 7, StartDebug).knoten;
  EXPECT_GT(knoten, 1000);
  EXPECT_EQ(b.Suche(fen, 7, StartDebug).knoten, knoten);
}

TEST(Suche, DebugMeldetIterationenZeilenUndWurzelzuege) {
  SuchLauf_t lauf;
  lauf.optionen.IntSetzen(OptionHash, 1);
  const MerkAusgabe_t& a = lauf.Suche("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 8,
                                      StartDebug);
  // No iteration line for the first iteration; then one per iteration, counted from 0 (shown as depth + 1).
  EXPECT_EQ(a.tiefen, (std::vector<int32_t>{1, 2, 3, 4, 5, 6, 7}));
  EXPECT_FALSE(a.pvs.empty());
  for (const auto& pv : a.pvs) EXPECT_FALSE(pv.unterdrueckt);
  EXPECT_EQ(a.currMoves.front(), 1);
  EXPECT_EQ(a.bestMoves, 1);
  // "hashfull" grows with the search.
  EXPECT_GT(a.fuellstand.back(), a.fuellstand.front());
}

TEST(Suche, OhneLegalenZugKommtNullzug) {
  SuchLauf_t lauf;
  for (const char* fen : {"R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1", "7k/5Q2/6K1/8/8/8/8/8 b - - 0 1"}) {
    const MerkAusgabe_t& a = lauf.Suche(fen, 5);
    EXPECT_EQ(a.bestMoves, 1) << fen;
    EXPECT_EQ(a.bester, "0000") << fen;
    EXPECT_TRUE(a.pvs.empty()) << fen;
  }
}

TEST(Suche, EinzigerZugNachEinerIteration) {
  SuchLauf_t lauf;
  const MerkAusgabe_t& a = lauf.Suche("k7/8/8/8/8/8/1r6/K7 w - - 0 1", 20, StartDebug);
  EXPECT_EQ(a.bester, "a1b2");
  EXPECT_TRUE(a.tiefen.empty());
  for (const auto& pv : a.pvs) EXPECT_EQ(pv.tiefe, 0);
}

TEST(Suche, MultiPvMeldetVerschiedeneZuegeJeIteration) {
  SuchLauf_t lauf;
  lauf.optionen.IntSetzen(OptionMultiPV, 3);
  const MerkAusgabe_t& a = lauf.Suche("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 7);
  // Lines are reported from the fifth iteration on, every time the order of the best three may have changed;
  // the last report of an iteration shows lines 1 to 3 with three different moves.
  ASSERT_GE(a.multiPvs.size(), 3u);
  const auto* ende = a.multiPvs.data() + a.multiPvs.size();
  std::set<std::string> zuege;
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(ende[i - 3].zeile, i + 1);
    zuege.insert(ende[i - 3].erster);
  }
  EXPECT_EQ(zuege.size(), 3u);
  for (const auto& m : a.multiPvs) EXPECT_TRUE(m.zeile >= 1 && m.zeile <= 3);
  EXPECT_EQ(a.bestMoves, 1);
}

TEST(Suche, ZeitlogBekommtHoechstensDreiZeilen) {
  // One name per process: the 64-bit and the portable test programs may run this at the same time.
  const std::string datei = ::testing::TempDir() + "quendrix_zeitlog_" + std::to_string(getpid()) + ".txt";
  std::remove(datei.c_str());
  SuchLauf_t lauf;
  lauf.optionen.TextSetzen(OptionTimeLogfile, datei.c_str());
  lauf.Suche("r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", 9);
  std::ifstream ein(datei);
  std::string zeile;
  int zeilen = 0;
  while (std::getline(ein, zeile)) {
    ++zeilen;
    std::istringstream zahlen(zeile);
    double x;
    int n = 0;
    while (zahlen >> x) ++n;
    EXPECT_EQ(n, 18) << zeile;
  }
  EXPECT_GE(zeilen, 1);
  EXPECT_LE(zeilen, 3);
  std::remove(datei.c_str());
}

TEST(Suche, RuhigeStellungBleibtBeimStatischenWert) {
  SuchLauf_t lauf;
  Partiestellung_t st;
  Halbzugdaten_t hz;
  int32_t wert = 0;
  ASSERT_TRUE(st.FenSetzen(hz, nullptr));
  EXPECT_TRUE(lauf.suche.IstRuhig(st, 0, &wert));
  EXPECT_EQ(wert, 68);
  // A queen en prise is no quiet position, whatever the margin short of the queen.
  ASSERT_TRUE(st.FenSetzen(hz, "rnb1kbnr/pppp1ppp/8/4p1q1/3P4/2N5/PPP1PPPP/R1BQKBNR w KQkq - 0 1"));
  EXPECT_FALSE(lauf.suche.IstRuhig(st, 5000, &wert));
  EXPECT_GT(wert, 5000);
}
