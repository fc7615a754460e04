// tests/suche/bewertung_gold_test.cpp - the golden evaluation table: 35 positions (openings, middlegames with
// each piece type, pawn structures, king attacks, the recogniser's endgames, Chess960) with every term the
// engine exposes and the static value.
//
// How the numbers were obtained: by the test model of tests/suche/bewertungsmodell.cpp, which was written from
// the evaluation's formulas and tables alone, without the engine's evaluation code, and which agrees with the
// engine term by term on these and on some ten thousand further positions (bewertung_modell_test.cpp). A few
// were also worked out by hand, as noted. The table pins the numbers against the engine and against the model,
// so that neither can drift alone; the positions are lopsided on purpose, so that a table cell read by one
// colour only is not cancelled by the same cell read for the other.
#include <gtest/gtest.h>

#include "suche/bewertung.h"
#include "tests/suche/bewertungsmodell.h"
#include "tests/suche/stellung_aus_fen.h"

namespace {

struct GoldFall_t {
  const char* name;
  const char* fen;
  int phase;
  int material;  // MaterialEintrag_t::wert
  Wertpaar_t ungleichgewicht, bauern, mobilitaet, figurenwertung;
  int koenigsAktivitaet, koenigssicherheit;
  int bewertung;  // Bewerte, side to move's view
  int statisch;   // the recogniser first, then Bewerte as it says
};

// Hand checks: after 1.e4 the pawn term is e4 - e2 = 118/72 - 90/52 = 28/20. Both starts cancel to the
// tempo 68. KQK: 9792 + 200 - 2 * 7 + 252 - 64 = 10166. KPK draw: exact 1. KBPK with the wrong bishop and
// the king away: Bewerte plus 1000 for the side to move, which is the defender.
// clang-format off
const GoldFall_t Gold[] = {
    {"start",                          "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",          256, 0,     {0, 0},      {0, 0},        {0, 0},       {0, 0},       0,    0,    68,    68},
    {"after 1.e4",                     "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1",        256, 0,     {0, 0},      {28, 20},      {320, 163},   {0, 0},       108,  -39,  -241,  -241},
    {"Ruy Lopez",                      "r1bqkbnr/pppp1ppp/2n5/1B2p3/4P3/5N2/PPPP1PPP/RNBQK2R b KQkq - 3 3", 256, 0,     {0, 0},      {0, 0},        {-223, -181}, {0, 0},       49,   0,    291,   291},
    {"QGD, pinned knight",             "rnbqkb1r/ppp2ppp/4pn2/3p2B1/2PP4/2N5/PP2PPPP/R2QKBNR b KQkq - 3 4", 256, 0,     {0, 0},      {20, 15},      {41, -49},    {-97, -93},   -50,  0,    104,   104},
    {"bishop blocks the d-pawn",       "rnbqkbnr/pppp1ppp/8/4p3/8/3BP3/PPPP1PPP/RNBQK1NR b KQkq - 1 2",     256, 0,     {0, 0},      {-20, -15},    {126, 31},    {-40, 0},     91,   39,   -37,   -37},
    {"Chess960 start 0",               "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1",          256, 0,     {0, 0},      {0, 0},        {0, 0},       {0, 0},       0,    0,    68,    68},
    {"Chess960 opening",               "bbqnnrkr/ppp1pppp/8/3p4/8/6P1/PPPPPP1P/BBQNNRKR w HFhf - 0 2",      256, 0,     {0, 0},      {-20, -15},    {-93, 11},    {0, 0},       142,  0,    -45,   -45},
    {"Chess960, castled one side",     "qnbrkbrn/pp2pppp/2p5/3p4/3P4/2N3P1/PPP1PPBP/Q1BR1RKN b Gg - 1 5",   256, 0,     {0, 0},      {-33, -46},    {322, 114},   {0, 0},       -344, 272,  -493,  -493},
    {"knight outpost",                 "r2q1rk1/pp2bppp/3p1n2/3Np3/4P3/8/PPP2PPP/R2QKB1R w KQ - 0 12",      256, 0,     {0, 0},      {-51, -15},    {-46, 177},   {16, 51},     237,  -114, -127,  -127},
    {"trapped bishop on a7",           "2kr3r/Bpp2ppp/1p6/8/8/8/PPP2PPP/2KR3R w - - 0 20",                  100, 3113,  {-6, -56},   {3, 41},       {-129, -110}, {315, 375},   143,  9,    4691,  4691},
    {"rook on the seventh",            "6k1/1R3ppp/p7/8/8/8/5PPP/6K1 w - - 0 30",                           0,   4174,  {-41, 314},  {53, -43},     {166, 65},    {136, 154},   50,   34,   4749,  4749},
    {"queen against minors",           "r1b2rk1/pp3ppp/2n5/8/8/2N2N2/PPQ2PPP/3R1RK1 w - - 0 15",            256, 9466,  {-59, -30},  {0, 0},        {202, 127},   {5, 23},      37,   85,   19233, 19233},
    {"queens and rooks, middle phase", "2r3k1/p4ppp/2p1q3/8/3P4/4Q3/P4PPP/2R3K1 w - - 0 20",                189, 0,     {0, 0},      {63, 25},      {81, 21},     {-97, -93},   0,    0,    81,    81},
    {"king without pawn cover",        "3q2k1/5ppp/8/8/8/8/7P/5RK1 w - - 0 1",                              0,   -6674, {-68, 499},  {-175, -193},  {166, 48},    {-17, -228},  -34,  -64,  -6547, -6547},
    {"threats",                        "r3k2r/ppp2ppp/2n5/3qn3/4N3/2P2B2/PP3PPP/R2QK2R w KQkq - 0 12",      256, 137,   {-36, -501}, {8, 5},        {-101, -8},   {107, 139},   -54,  0,    320,   320},
    {"doubled, tripled, isolated",     "4k3/pp3ppp/8/8/2P5/2P5/P1P3PP/4K3 w - - 0 1",                       0,   698,   {0, 0},      {-751, -656},  {0, 0},       {0, 0},       57,   0,    134,   134},
    {"backward pawn, half-open file",  "r4rk1/1p3ppp/p2p4/4p3/4P3/8/PPP2PPP/3R1RK1 w - - 0 1",              74,  0,     {0, 0},      {-59, -20},    {53, 34},     {127, 126},   0,    0,    179,   179},
    {"connected passers on 6 and 7",   "2r3k1/3P1ppp/4P3/8/8/8/5PPP/3R2K1 w - - 0 1",                       0,   1409,  {0, 0},      {1279, 1836},  {-4, -4},     {34, 32},     -195, 11,   3113,  3113},
    {"advanced pawn group",            "r3k3/p4p2/8/3PP3/8/8/P7/R3K3 w Qq - 0 1",                           0,   730,   {0, 0},      {723, 663},    {0, 0},       {59, 60},     -36,  0,    1452,  1452},
    {"attack on the castled king",     "r1b2rk1/ppp2ppp/8/8/6nq/8/PPPP1P1P/RNBQ1RK1 w - - 0 1",             256, 0,     {0, 0},      {-73, -113},   {-692, -453}, {-10, -46},   -6,   -757, -1464, -1464},
    {"castling rights on one wing",    "r3k2r/pp1bqppp/2n1pn2/8/3P4/2N1PN2/PP2BPPP/R2QK2R w Qk - 0 10",     256, 742,   {0, 0},      {118, 164},    {72, 81},     {25, 115},    48,   -46,  1721,  1721},
    {"KPK win",                        "4k3/8/4K3/4P3/8/8/8/8 b - - 0 1",                                   0,   1056,  {0, 0},      {235, 273},    {0, 0},       {-13, -14},   928,  0,    -2208, -7226},
    {"KPK draw",                       "k7/8/8/P7/8/8/8/K7 w - - 0 1",                                      0,   1056,  {0, 0},      {105, 390},    {0, 0},       {0, 0},       64,   0,    1545,  1},
    {"KBNK",                           "7k/8/3K4/5N2/2B5/8/8/8 w - - 0 1",                                  0,   6197,  {0, 0},      {0, 0},        {207, 149},   {0, 0},       592,  -1,   6973,  5885},
    {"KBPK wrong bishop",              "7k/8/8/8/P7/8/8/2B1K3 b - - 0 1",                                   0,   4240,  {0, 0},      {-17, 183},    {67, 39},     {5, 23},      248,  3,    -4698, -3698},
    {"KRPKR",                          "7k/8/8/2K5/2P5/8/7r/R7 w - - 0 1",                                  0,   1067,  {0, 0},      {48, 127},     {-2, 0},      {-136, -44},  768,  -2,   1953,  1116},
    {"KBPKR",                          "7k/8/1P6/8/3K4/8/8/2B4r w - - 0 1",                                 0,   -648,  {38, -342},  {402, 679},    {-110, -34},  {-102, -116}, 599,  3,    173,   180},
    {"KRNKR",                          "k7/8/1K6/8/8/8/8/1R4rN w - - 0 1",                                  0,   3004,  {72, 59},    {0, 0},        {-439, -354}, {-141, -145}, 451,  -11,  3050,  1408},
    {"KNNKP blockade",                 "7k/8/8/2p5/2N5/8/8/N3K3 w - - 0 1",                                 0,   4988,  {0, 0},      {-48, -127},   {-160, -198}, {0, 0},       293,  0,    3691,  2276},
    {"KRKN",                           "k7/8/2K5/8/8/8/8/3R3n w - - 0 1",                                   0,   1870,  {-113, 255}, {0, 0},        {195, 94},    {97, 93},     539,  -1,   2886,  1856},
    {"KQK",                            "k7/8/8/8/8/2K5/8/3Q4 w - - 0 1",                                    0,   9912,  {27, -185},  {0, 0},        {-4, 9},      {17, 228},    378,  -19,  10377, 10166},
    {"KQKP, no verdict",               "8/8/8/8/8/1k6/p7/2Q1K3 b - - 0 1",                                  0,   8837,  {27, -185},  {-616, -1203}, {-19, 7},     {-17, 196},   -67,  -30,  -6250, -6250},
    {"KRPKRB",                         "8/8/3k4/8/2P5/2K5/1R6/5rb1 w - - 0 1",                              0,   -2087, {3, 28},     {48, 127},     {-45, -27},   {0, 0},       -318, 10,   -942,  -205},
    {"opposite bishops",               "4k3/8/8/3b4/2P1P3/2B5/8/4K3 w - - 0 1",                             0,   1997,  {0, 0},      {161, 193},    {16, 12},     {-131, -99},  -45,  -4,   1621,  1621},
    {"pawn race",                      "8/8/1p6/8/6P1/8/k6P/5K2 w - - 0 1",                                 0,   928,   {0, 0},      {71, 250},     {0, 0},       {0, 0},       772,  -11,  1985,  1985},
};
// clang-format on

MaterialEintrag_t materialTabelle[MaterialTabelleGroesse];
BauernEintrag_t bauernTabelle[BauernTabelleGroesse];

TEST(GoldeneBewertung, EngineGivesTheTabledTerms) {
  for (const GoldFall_t& g : Gold) {
    SCOPED_TRACE(g.name);
    const Aufstellung_t a = AusFen(g.fen);
    const MaterialEintrag_t& m = MaterialEintrag(a.st, a.hz, materialTabelle);
    const BauernEintrag_t& b = BauernEintrag(a.st, a.hz, bauernTabelle);
    EXPECT_EQ(m.phase, g.phase);
    EXPECT_EQ(m.wert, g.material);
    EXPECT_EQ(m.ungleichgewicht, g.ungleichgewicht);
    EXPECT_EQ(b.wert, g.bauern);
    EXPECT_EQ(FigurenMobilitaet(a.st, a.hz, b), g.mobilitaet);
    EXPECT_EQ(Figurenwertung(a.st, a.hz, b), g.figurenwertung);
    EXPECT_EQ(KoenigsAktivitaet(a.st, a.hz, b), g.koenigsAktivitaet);
    EXPECT_EQ(Koenigssicherheit(a.st, a.hz, b, m.weiss, m.schwarz), g.koenigssicherheit);
    EXPECT_EQ(Bewerte(a.st, a.hz, materialTabelle, bauernTabelle), g.bewertung);
    EXPECT_EQ(StatischeBewertung(a.st, a.hz, materialTabelle, bauernTabelle), g.statisch);
  }
}

TEST(GoldeneBewertung, ModelGivesTheTabledTerms) {
  for (const GoldFall_t& g : Gold) {
    SCOPED_TRACE(g.name);
    const Aufstellung_t a = AusFen(g.fen);
    const ModellTerme_t m = ModellBewerten(a.st, a.hz);
    EXPECT_EQ(m.phase, g.phase);
    EXPECT_EQ(m.materialWert, g.material);
    EXPECT_EQ(m.ungleichgewicht, g.ungleichgewicht);
    EXPECT_EQ(m.bauern, g.bauern);
    EXPECT_EQ(m.mobilitaet, g.mobilitaet);
    EXPECT_EQ(m.figurenwertung, g.figurenwertung);
    EXPECT_EQ(m.koenigsAktivitaet, g.koenigsAktivitaet);
    EXPECT_EQ(m.koenigssicherheit, g.koenigssicherheit);
    EXPECT_EQ(m.bewertung, g.bewertung);
    EXPECT_EQ(m.statisch, g.statisch);
  }
}

// The colour-mirrored twin of every row: each White-minus-Black term changes sign, the scores do not.
TEST(GoldeneBewertung, MirroredTwinGivesTheNegatedTerms) {
  for (const GoldFall_t& g : Gold) {
    SCOPED_TRACE(g.name);
    const Aufstellung_t a = AusFen(g.fen);
    Stellung_t st;
    st.Spiegeln(a.st);
    Halbzugdaten_t hz;
    hz.Berechnen(st);
    const MaterialEintrag_t& m = MaterialEintrag(st, hz, materialTabelle);
    const BauernEintrag_t& b = BauernEintrag(st, hz, bauernTabelle);
    EXPECT_EQ(m.wert, -g.material);
    EXPECT_EQ(b.wert, -g.bauern);
    EXPECT_EQ(FigurenMobilitaet(st, hz, b), -g.mobilitaet);
    EXPECT_EQ(Figurenwertung(st, hz, b), -g.figurenwertung);
    EXPECT_EQ(KoenigsAktivitaet(st, hz, b), -g.koenigsAktivitaet);
    EXPECT_EQ(Bewerte(st, hz, materialTabelle, bauernTabelle), g.bewertung);
    EXPECT_EQ(StatischeBewertung(st, hz, materialTabelle, bauernTabelle), g.statisch);
  }
}

}  // namespace
