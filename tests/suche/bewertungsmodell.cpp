// tests/suche/bewertungsmodell.cpp - the test model of the evaluation. Written square by square from the
// formulas, slow on purpose: no masks, shifts or caches that could share a slip with the engine's code.
#include "tests/suche/bewertungsmodell.h"

#include <algorithm>
#include <cstdlib>

#include "brett/tabellen.h"

namespace {

using Paar = Wertpaar_t;

// ---- Squares -------------------------------------------------------------------------------------------
// a8 = 0 ... h1 = 63. "rank" below is the chess rank 1..8.
int Lin(int f) { return f & 7; }
// Turns the a8 = 0 index into a chess rank. Row 0 (a8..h8) gives 8 - 0 = 8, and h1 = 63 gives 8 -
// 7 = 1.
int Rang(int f) { return 8 - (f >> 3); }
// The inverse of Lin and Rang. For example, linie 4 and rang 1 give (8 - 1) * 8 + 4 = 60, which is
// e1. Callers test AufBrett first, because off-board coordinates would give a wrong index or an
// out-of-range shift in B.
int FeldVon(int linie, int rang) { return (8 - rang) * 8 + linie; }
bool AufBrett(int linie, int rang) { return linie >= 0 && linie < 8 && rang >= 1 && rang <= 8; }
// The caller must pass f in 0..63. Shifting a 64-bit value by 64 or more is undefined.
Bitboard B(int f) { return Bitboard(1) << f; }
bool Hat(Bitboard b, int f) { return (b >> f) & 1; }
int Anzahl(Bitboard b) { return __builtin_popcountll(b); }
// Square colour from the parity of file plus row. a8 gives 0 + 0, so it is light; h1 gives 7 + 7 =
// 14, so it is light as well.
bool IstHell(int f) { return ((f & 7) + (f >> 3)) % 2 == 0; }  // a8 is light
bool AmRand(int f) { return Lin(f) == 0 || Lin(f) == 7 || Rang(f) == 1 || Rang(f) == 8; }
// Stufen is the king-step (Chebyshev) distance and Orthogonal is the file-plus-rank distance. Dist
// weights the longer leg twice: with dl = 3 and dr = 1 it gives 2 * 3 + 1 = 7.
int Stufen(int a, int b) { return std::max(std::abs(Lin(a) - Lin(b)), std::abs(Rang(a) - Rang(b))); }
int Orthogonal(int a, int b) { return std::abs(Lin(a) - Lin(b)) + std::abs(Rang(a) - Rang(b)); }
int Dist(int a, int b) {
  const int dl = std::abs(Lin(a) - Lin(b)), dr = std::abs(Rang(a) - Rang(b));
  return 2 * std::max(dl, dr) + std::min(dl, dr);
}

// Visits the set squares in rising index order, so rank 8 comes before rank 1 and the a-file
// before the h-file within a rank.
template <typename F>
void JedesFeld(Bitboard b, F&& tun) {
  for (int f = 0; f < 64; ++f)
    if (Hat(b, f)) tun(f);
}

// Each d[i] is a {file step, rank step} pair. Steps that land off the board are dropped, so a
// corner knight gets only two targets.
Bitboard Schritte(int f, const int (*d)[2], int n) {
  Bitboard b = 0;
  for (int i = 0; i < n; ++i)
    if (AufBrett(Lin(f) + d[i][0], Rang(f) + d[i][1])) b |= B(FeldVon(Lin(f) + d[i][0], Rang(f) + d[i][1]));
  return b;
}
// The four lines first, then the four diagonals.
const int KoenigD[8][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}};
const int SpringerD[8][2] = {{1, 2}, {2, 1}, {2, -1}, {1, -2}, {-1, -2}, {-2, -1}, {-2, 1}, {-1, 2}};
// King and knight attacks ignore occupancy. Callers mask out own men where that matters.
Bitboard KoenigAtt(int f) { return Schritte(f, KoenigD, 8); }
Bitboard SpringerAtt(int f) { return Schritte(f, SpringerD, 8); }
// Walks the directions von..bis of KoenigD. The first occupied square on a ray is included,
// whichever colour stands there, and then the ray stops. Defended and capturable men therefore
// both count.
Bitboard Strahlen(int f, Bitboard belegt, int von, int bis) {
  Bitboard b = 0;
  for (int i = von; i < bis; ++i)
    for (int l = Lin(f) + KoenigD[i][0], r = Rang(f) + KoenigD[i][1]; AufBrett(l, r);
         l += KoenigD[i][0], r += KoenigD[i][1]) {
      b |= B(FeldVon(l, r));
      if (Hat(belegt, FeldVon(l, r))) break;
    }
  return b;
}
Bitboard TurmAtt(int f, Bitboard belegt) { return Strahlen(f, belegt, 0, 4); }
Bitboard LaeuferAtt(int f, Bitboard belegt) { return Strahlen(f, belegt, 4, 8); }
// The squares of b and those one king step from them.
Bitboard Erweitern(Bitboard b) {
  // Adds one king step around every square of b, keeping b itself. Repeated calls grow a region
  // one step at a time.
  Bitboard e = b;
  JedesFeld(b, [&](int f) { e |= KoenigAtt(f); });
  return e;
}
// Squares a White pawn on f attacks, and those of a whole set.
Bitboard WeissBauerAtt(int f) {
  // White pawns capture toward rank 8, so the targets lie on Rang + 1. A pawn on the a- or h-file
  // attacks only one square.
  Bitboard b = 0;
  for (int d : {-1, 1})
    if (AufBrett(Lin(f) + d, Rang(f) + 1)) b |= B(FeldVon(Lin(f) + d, Rang(f) + 1));
  return b;
}
// Black pawns capture toward rank 1, so the targets lie on Rang - 1.
Bitboard SchwarzBauerAtt(int f) {
  Bitboard b = 0;
  for (int d : {-1, 1})
    if (AufBrett(Lin(f) + d, Rang(f) - 1)) b |= B(FeldVon(Lin(f) + d, Rang(f) - 1));
  return b;
}
// The union of the single-pawn attacks. A square hit by two pawns appears only once, so FangRegion
// counts double cover itself.
Bitboard WeissBauernAtt(Bitboard p) {
  Bitboard b = 0;
  JedesFeld(p, [&](int f) { b |= WeissBauerAtt(f); });
  return b;
}
Bitboard SchwarzBauernAtt(Bitboard p) {
  Bitboard b = 0;
  JedesFeld(p, [&](int f) { b |= SchwarzBauerAtt(f); });
  return b;
}
// The eight squares of file l, built square by square rather than by shifting a constant mask.
Bitboard Linienmaske(int l) {
  Bitboard b = 0;
  for (int r = 1; r <= 8; ++r) b |= B(FeldVon(l, r));
  return b;
}
// The eight squares of rank r, where r is the chess rank 1..8.
Bitboard Rangmaske(int r) {
  Bitboard b = 0;
  for (int l = 0; l < 8; ++l) b |= B(FeldVon(l, r));
  return b;
}

// ---- The board the model reads -------------------------------------------------------------------------
struct Brett_t {
  // Indexed as fig[colour][Figurart]. Slot 0 holds every man of that colour, the king included,
  // and BrettAus copies it from bitboard[0].
  Bitboard fig[2][7];     // colour, Figurart; [0] all of that colour
  Bitboard angriff[2];    // squares colour c attacks
  Bitboard doppel[2];     // squares colour c attacks twice
  Bitboard bedroht[2];    // c's men threatened by a lesser piece
  // Only pins against c's own king are held here. The piece terms read gefesselt[1] for Black's
  // pinned men, and king safety reads gefesselt[0].
  Bitboard gefesselt[2];  // c's men pinned to c's king
  int amZug;              // 0 White
  bool rechte[2];         // colour c holds a castling right
  bool kurz[2];           // ... the king-side one

  // Every occupied square, built from the two colour totals in slot 0.
  Bitboard Belegt() const { return fig[0][0] | fig[1][0]; }
  int N(int c, int t) const { return Anzahl(fig[c][t]); }
  // Requires a king on the board, because __builtin_ctzll of an empty bitboard is undefined. With
  // several king bits it returns the lowest index.
  int KFeld(int c) const { return __builtin_ctzll(fig[c][::Koenig]); }
};

// Takes the attack sets of colour c from hz.bedrohung[1 - c], but the threatened and pinned sets
// from hz.bedrohung[c]. The two index orders are deliberate and must stay as they are.
Brett_t BrettAus(const Stellung_t& st, const Halbzugdaten_t& hz) {
  Brett_t b{};
  for (int c = 0; c < 2; ++c) {
    for (int t = 0; t < 7; ++t) b.fig[c][t] = st.figuren[c].bitboard[t];
    b.angriff[c] = hz.bedrohung[1 - c].angegriffen;
    b.doppel[c] = hz.bedrohung[1 - c].doppeltAngegriffen;
    b.bedroht[c] = hz.bedrohung[c].bedroht;
    b.gefesselt[c] = hz.bedrohung[c].gefesselt;
  }
  b.amZug = st.seiteAmZug;
  // Castling bits 1 and 2 belong to White and bits 4 and 8 to Black. Bit 1 and bit 4 are the
  // king-side rights read into kurz.
  b.rechte[0] = st.rochaderechte & 3;
  b.kurz[0] = st.rochaderechte & 1;
  b.rechte[1] = st.rochaderechte & 12;
  b.kurz[1] = st.rochaderechte & 4;
  return b;
}

// Colours exchanged and ranks mirrored: Black's terms are White's terms of this board.
Brett_t Gespiegelt(const Brett_t& a) {
  // Each byte of a bitboard is one rank, so reversing the bytes mirrors the ranks and keeps the
  // files. a8 (0) becomes a1 (56).
  auto s = [](Bitboard x) { return __builtin_bswap64(x); };
  Brett_t b{};
  for (int c = 0; c < 2; ++c) {
    for (int t = 0; t < 7; ++t) b.fig[c][t] = s(a.fig[1 - c][t]);
    b.angriff[c] = s(a.angriff[1 - c]);
    b.doppel[c] = s(a.doppel[1 - c]);
    b.bedroht[c] = s(a.bedroht[1 - c]);
    b.gefesselt[c] = s(a.gefesselt[1 - c]);
    b.rechte[c] = a.rechte[1 - c];
    b.kurz[c] = a.kurz[1 - c];
  }
  // The side to move flips too. Terms that depend on the mover, such as tempo, the bare-king
  // penalty and the endgame recogniser, then apply to the mirrored White.
  b.amZug = 1 - a.amZug;
  return b;
}

// ---- Tables, typed in as printed ------------------------------------------------------------------------
const int MaterialWerte[6][11] = {
    {},
    {0, 1083, 2033, 2771, 3481, 4192, 4902, 5612, 6322},
    {0, 2975, 5964, 8894, 11824, 14754, 17684, 20614, 23544, 26474, 29404},
    {0, 3129, 6259, 9339, 12219, 15099, 17979, 20859, 23739, 26619, 29499},
    {0, 4820, 9359, 13809, 18259, 22709, 27159, 31609, 36059, 40509, 44959},
    {0, 9792, 17596, 23196, 28796, 34396, 39996, 45596, 51196, 56796},
};
// Imbalance: three printed entries, then i times a step.
Paar Ungleich(const Paar (&t)[4], int i) { return i < 3 ? t[i] : t[3] * i; }
// Rows are indexed by the opponent's count of that minor. For example, White's queen against four
// knights adds DameSpringer[3] * 4 = {-212, -792}, while two knights use the printed entry {-106,
// -396}.
const Paar DameSpringer[4] = {{16, -50}, {-64, -348}, {-106, -396}, {-53, -198}};
const Paar DameLaeufer[4] = {{11, -135}, {-81, -102}, {-70, -638}, {-35, -319}};
const Paar TurmSpringer[4] = {{4, 151}, {-68, 92}, {-108, -90}, {-54, -45}};
const Paar TurmLaeufer[4] = {{-45, 163}, {-42, 191}, {-178, -66}, {-89, -33}};

// Tables printed for files a..d only are symmetric.
template <typename T>
T Halb(const T (&t)[8][4], int f) {
  // Halb folds files e..h onto d..a, so the h-file reads column 0 and the e-file reads column 3.
  // Rows start from rank 8.
  const int l = Lin(f);
  return t[8 - Rang(f)][l < 4 ? l : 7 - l];
}
// Rows: rank 8 first.
const Paar BauernFelder[8][4] = {
    {},
    {},
    {{107, 106}, {247, 199}, {230, 205}, {273, 215}},
    {{6, 3}, {146, 96}, {129, 102}, {172, 112}},
    {{-48, -37}, {92, 56}, {75, 62}, {118, 72}},
    {{-68, -52}, {72, 41}, {55, 47}, {98, 57}},
    {{-76, -57}, {64, 36}, {47, 42}, {90, 52}},
    {},
};
// Read through Halb, so a passer on rank 7 uses row 1 and one on rank 2 uses row 6. Rows for ranks
// 8 and 1 stay empty.
const Paar Freibauern[8][4] = {
    {},
    {{635, 1141}, {639, 1130}, {638, 1055}, {660, 984}},
    {{231, 508}, {235, 487}, {234, 422}, {256, 351}},
    {{118, 325}, {122, 304}, {121, 239}, {143, 168}},
    {{50, 158}, {54, 137}, {53, 72}, {75, 1}},
    {{34, 33}, {38, 12}, {37, -53}, {59, -124}},
    {{42, -13}, {46, -34}, {45, -99}, {67, -170}},
    {},
};
// Connected passers by rank (index = rank).
const Paar Verbunden[9] = {{}, {}, {10, 11}, {10, 11}, {22, 26}, {30, 34}, {40, 45}, {50, 57}, {}};
// Used by MobilitaetWeiss together with SpringerMob, so the knight's square bonus and its mobility
// arrive as one sum.
const Paar SpringerFelder[8][4] = {
    {{-1, -2}, {64, 62}, {79, 91}, {92, 101}},            // rank 8
    {{89, 63}, {102, 80}, {115, 90}, {128, 98}},          // 7
    {{134, 77}, {145, 75}, {156, 72}, {168, 78}},         // 6
    {{21, 55}, {32, 51}, {42, 46}, {50, 39}},             // 5
    {{-16, 15}, {-5, 11}, {4, 6}, {12, -1}},              // 4
    {{-38, -38}, {-26, -40}, {-16, -43}, {-3, -37}},      // 3
    {{-39, -73}, {-27, -56}, {-13, -46}, {0, -38}},       // 2
    {{-125, -176}, {-59, -112}, {-45, -83}, {-31, -73}},  // 1
};
// Indexed by the FeldGewicht-weighted count of reachable squares, not the plain count. A central
// square can therefore add 3 to the index.
const Paar SpringerMob[24] = {{-317, -215}, {-233, -157}, {-173, -116}, {-128, -85}, {-91, -61}, {-61, -40},
                              {-35, -24},   {-14, -9},    {4, 2},       {20, 13},    {34, 22},   {47, 30},
                              {57, 37},     {67, 43},     {75, 48},     {83, 53},    {89, 57},   {95, 60},
                              {99, 63},     {103, 65},    {107, 68},    {110, 69},   {112, 71},  {114, 71}};
// Also indexed by the weighted count, here along bishop rays that stop at the first man.
const Paar LaeuferMob[32] = {{-129, -110}, {-90, -80}, {-61, -58}, {-38, -40}, {-18, -25}, {-2, -13}, {10, -2},
                             {22, 5},      {32, 13},   {41, 20},   {49, 26},   {56, 31},   {62, 35},  {67, 39},
                             {72, 42},     {76, 45},   {79, 47},   {82, 49},   {84, 51},   {87, 53},  {88, 54},
                             {90, 55},     {91, 55},   {92, 56},   {92, 56},   {92, 56},   {92, 56},  {92, 56},
                             {92, 55},     {91, 55},   {90, 54},   {89, 53}};
// Indexed by the plain number of reachable squares, 0..15.
const Paar TurmMob[16] = {{-171, -49}, {-76, -40}, {1, -24},  {48, -9},  {83, 9},   {105, 23}, {77, 36},  {147, 50},
                          {158, 57},   {162, 61},  {166, 65}, {164, 66}, {162, 66}, {161, 67}, {159, 68}, {0, 0}};
// Indexed by the plain count of queen targets, 0..27, which covers the largest reach a queen has.
const Paar DameMob[28] = {{-173, -6}, {-117, -3}, {-82, -1}, {-74, 1}, {-60, 3}, {-50, 4}, {-42, 5},
                          {-35, 6},   {-30, 6},   {-26, 7},  {-22, 7}, {-19, 7}, {-17, 8}, {-15, 8},
                          {-13, 8},   {-11, 8},   {-10, 8},  {-8, 9},  {-7, 9},  {-6, 9},  {-5, 9},
                          {-4, 9},    {-4, 9},    {-3, 9},   {-2, 9},  {-2, 9},  {-1, 9},  {-1, 9}};
// Rows run rank 8 first and are read as [f >> 3][f & 7], matching the a8 = 0 layout.
const int FeldGewicht[8][8] = {
    {1, 2, 2, 2, 2, 2, 2, 1},  // rank 8
    {2, 3, 3, 3, 3, 3, 3, 2},  // 7
    {2, 3, 3, 3, 3, 3, 3, 2},  // 6
    {2, 3, 3, 3, 3, 3, 3, 2},  // 5
    {2, 2, 3, 3, 3, 3, 2, 2},  // 4
    {1, 2, 2, 2, 2, 2, 2, 1},  // 3
    {1, 1, 1, 1, 1, 1, 1, 1},  // 2
    {1, 1, 1, 1, 1, 1, 1, 1},  // 1
};
// Sums the weights of the set squares. For example, a knight attacking d5, e5 and b1 gives 3 + 3 +
// 1 = 7.
int Gewichtet(Bitboard b) {
  int n = 0;
  JedesFeld(b, [&](int f) { n += FeldGewicht[f >> 3][f & 7]; });
  return n;
}
// Row 8 - Rang and a folded column via Halb. The a- and h-files give zero, and ranks 2 and 1 give
// nothing.
const Paar SpringerVorposten[8][4] = {
    {{0, 0}, {10, 14}, {24, 32}, {31, 42}},
    {{0, 0}, {35, 46}, {80, 106}, {104, 139}},
    {{0, 0}, {35, 46}, {80, 106}, {104, 139}},
    {{0, 0}, {21, 28}, {52, 69}, {83, 111}},
    {{0, 0}, {7, 9}, {14, 19}, {42, 56}},
    {{0, 0}, {0, 0}, {0, 0}, {7, 9}},
    {},
    {},
};
const Paar LaeuferVorposten[8][4] = {
    {{0, 0}, {3, 14}, {6, 34}, {8, 43}},
    {{0, 0}, {9, 48}, {21, 110}, {28, 144}},
    {{0, 0}, {9, 48}, {21, 110}, {28, 144}},
    {{0, 0}, {6, 29}, {14, 72}, {22, 115}},
    {{0, 0}, {2, 10}, {4, 19}, {11, 58}},
    {{0, 0}, {0, 0}, {0, 0}, {2, 10}},
    {},
    {},
};
// Passed-pawn support by rank 7, 6, 5.
Paar Stuetze(const Paar (&t)[3], int rang) { return rang >= 5 ? t[7 - rang] : Paar(); }
// Read through Stuetze: rank 7 uses t[0], rank 6 uses t[1] and rank 5 uses t[2]. Each passer can
// collect several of these rows at once.
const Paar Gedeckt[3] = {{55, 60}, {41, 45}, {11, 12}};
const Paar Besetzt[3] = {{-123, -132}, {-92, -99}, {-24, -26}};
const Paar GegnerEinmal[3] = {{-21, -28}, {-15, -21}, {-4, -5}};
const Paar GegnerZweimal[3] = {{-6, -18}, {-4, -13}, {-1, -3}};
const Paar EigenEinmal[3] = {{199, 193}, {149, 144}, {39, 38}};
const Paar EigenZweimal[3] = {{174, 179}, {130, 134}, {34, 35}};
// Indexed by the number of hit black men, capped at 6 by the caller.
const Paar Drohung[7] = {{0, 0}, {97, 93}, {238, 238}, {380, 378}, {523, 517}, {665, 600}, {800, 600}};

// Ranks 4..1; ranks 8..5 are 0.
const int KoenigFelder[4][8] = {
    {31, 0, 0, 0, 0, 0, 0, 31},
    {30, 28, 0, 0, 0, 0, 28, 30},
    {47, 49, 7, -2, -2, 7, 49, 47},
    {43, 81, 37, 7, 7, 37, 81, 43},
};
// Ranks 5..8 score 0. Rank 4 reads row 0 and rank 1 reads row 3.
int KoenigFeld(int f) { return Rang(f) <= 4 ? KoenigFelder[4 - Rang(f)][Lin(f)] : 0; }
// Indexed as 3 * (no shield pawn on the king's file) + (none on the left file) + (none on the
// right file). Index 0 means all three files are covered, and index 5 means none is.
const int Schild[6] = {38, 2, 10, 3, -5, -38};
// Ranks 8..5; ranks 4..1 mirror them.
const int Mitte[4][8] = {
    {252, 206, 166, 129, 129, 166, 206, 252},
    {206, 148, 111, 79, 79, 111, 148, 206},
    {166, 111, 64, 36, 36, 64, 111, 166},
    {129, 79, 36, 0, 0, 36, 79, 129},
};
// Folds the ranks so that rank 8 and rank 1 both read row 0. d4, e4, d5 and e5 score 0 and the
// corners score 252.
int MitteAbstand(int f) { return Mitte[Rang(f) >= 5 ? 8 - Rang(f) : Rang(f) - 1][Lin(f)]; }
// King area by the number of free squares, 23 and more count as 23.
const int KoenigsRaum[24] = {-148, -112, -52, -27, -16, -10, -7, -5, -4, -3, -3, -2,
                             -2,   -2,   -1,  -1,  -1,  -1,  -1, -1, -1, -1, -1, 0};
// Row 8 - Rang(pawn) and a column on the already mirrored file: a pawn on rank 7 reads the second
// row. Ranks 8 and 1 have empty rows.
const int TurmEndspielBauer[8][8] = {
    {},
    {1700, 2300, 2400, 2400, 2400, 2400, 2300, 1700},
    {1200, 1700, 1800, 1800, 1800, 1800, 1700, 1200},
    {800, 1300, 1500, 1400, 1500, 1400, 1300, 800},
    {400, 1000, 1100, 1100, 1100, 1100, 1000, 400},
    {200, 350, 400, 400, 400, 400, 350, 200},
    {200, 350, 400, 400, 400, 400, 350, 200},
    {},
};
// Minor against rook: the pawn's value by rank (index = rank), on the edge files and inside.
const int LeichtGegenTurmRand[9] = {0, 0, -250, -250, -200, -150, -100, -50, 0};
// Both arrays are indexed by the pawn's rank. Edge files use the Rand row.
const int LeichtGegenTurmInnen[9] = {0, 0, -220, -220, -180, -130, -80, -20, 0};
int LeichtGegenTurmBauer(int f) {
  return Lin(f) == 0 || Lin(f) == 7 ? LeichtGegenTurmRand[Rang(f)] : LeichtGegenTurmInnen[Rang(f)];
}
// Knight blockade by the knight's rank.
const int SpringerBlockade[9] = {0, 0, 410, 480, 510, 530, 550, 0, 0};

// ---- Material -------------------------------------------------------------------------------------------
struct Material_t {
  // weiss and schwarz are each side's material sums, and wert is the corrected difference. phase
  // runs 0..256.
  int weiss, schwarz, phase, wert;
  Paar ungleich;
};

// n[colour][Figurart]: the piece counts.
Material_t MaterialRechnen(const int (&n)[2][7]) {
  // The model's counterpart of MaterialBerechnen, rebuilt from the printed tables.
  Material_t m{};
  int summe[2] = {}, bauern[2] = {};
  for (int c = 0; c < 2; ++c) {
    // The table holds the total for a count, not a value per piece. Two knights give 5964, not 2 *
    // 2975, and a count past the table's width would read outside its row.
    for (int t = Bauer; t <= Dame; ++t) summe[c] += MaterialWerte[t][n[c][t]];
    // The pawn share alone is kept apart so that the trade-down term can act on it.
    bauern[c] = MaterialWerte[Bauer][n[c][Bauer]];
  }
  m.weiss = summe[0];
  m.schwarz = summe[1];
  // Works in 64 bits because the product of the sums in the next step exceeds 32 bits.
  const int64_t d = summe[0] - summe[1], gesamt = summe[0] + summe[1];
  m.wert = int(d);
  // Adds a trade-down term only when the sides differ. For a lone knight: 2975 + trunc(217 * 2975
  // * (25000 - 2975) / 2^28) = 2975 + 52 = 3027. Integer division truncates toward zero, so
  // negative terms shrink in size rather than round down.
  if (d != 0) m.wert += int((217 * d + 507 * int64_t(bauern[1] - bauern[0])) * (25000 - gesamt) / (int64_t(1) << 28));
  for (int c = 0; c < 2; ++c) {
    const int g = 1 - c;
    // Each side's queens and rooks pay against the other side's knights and bishops. For example,
    // one queen against two knights and a bishop adds DameSpringer[2] + DameLaeufer[1].
    const Paar seite = (Ungleich(DameSpringer, n[g][Springer]) + Ungleich(DameLaeufer, n[g][Laeufer])) * n[c][Dame] +
                       (Ungleich(TurmSpringer, n[g][Springer]) + Ungleich(TurmLaeufer, n[g][Laeufer])) * n[c][Turm];
    // Black's share is negated, so ungleich always reads from White's side.
    m.ungleich += c == 0 ? seite : -seite;
  }
  // With the start material (gesamt 75392), (986 * 75392 - 24650000) / 65536 = 758, which is
  // clamped to 256. Totals of 25000 or less reach 0, the pure endgame.
  m.phase = std::clamp(int((986 * gesamt - 24650000) / 65536), 0, 256);
  return m;
}

// ---- Pawns (White's part) -------------------------------------------------------------------------------
struct Bauern_t {
  // frei holds the passers and fang the intersection of every passer's catch region. vorposten
  // holds pawn-covered squares Black's pawns cannot contest, and rueckstaendigOffen holds backward
  // pawns on files with no enemy pawn.
  Paar wert;
  Bitboard frei, fang, vorposten, rueckstaendigOffen;
};

// Builds the squares from which a king can reach p's promotion square within schritte king steps.
// It grows outward from the promotion square over squares free of enemy pawns, own pawns and
// squares covered by two own pawns. A pawn on rank 5 gets 3 steps; pawns on ranks 2 and 3 get 5.
Bitboard FangRegion(int p, Bitboard eigene, Bitboard gegner) {
  Bitboard doppeltGedeckt = 0;
  for (int f = 0; f < 64; ++f) {
    int n = 0;
    JedesFeld(eigene, [&](int q) { n += Hat(WeissBauerAtt(q), f); });
    if (n == 2) doppeltGedeckt |= B(f);
  }
  const Bitboard frei = ~gegner & ~eigene & ~doppeltGedeckt;
  const int schritte = Rang(p) <= 3 ? 5 : 8 - Rang(p);
  Bitboard region = B(FeldVon(Lin(p), 8));
  for (int i = 0; i < schritte; ++i) {
    Bitboard neu = Erweitern(region & frei);
    JedesFeld(eigene, [&](int q) {
      if (WeissBauerAtt(q) & region) neu |= B(q);
    });
    region = neu;
  }
  return region & frei;
}

// Scores only White's structure. The caller runs it again on Gespiegelt to get Black's share in
// White's orientation.
Bauern_t BauernWeiss(const Brett_t& b) {
  Bauern_t e{};
  const Bitboard w = b.fig[0][Bauer], s = b.fig[1][Bauer];
  const Bitboard wAtt = WeissBauernAtt(w), sAtt = SchwarzBauernAtt(s);

  // Start and outposts.
  e.wert = Paar(0, 92) * Anzahl(w);
  // s1 and s2 are the squares Black's pawns can reach in one and two pushes without being stopped
  // or captured by White's pawns. f + 8 is one rank lower, and the Rang > 1 guard keeps the index
  // on the board.
  Bitboard s1 = 0, s2 = 0;
  JedesFeld(s, [&](int f) {
    if (Rang(f) > 1) s1 |= B(f + 8);
  });
  s1 &= ~w & ~wAtt;
  JedesFeld(s1, [&](int f) {
    if (Rang(f) > 1) s2 |= B(f + 8);
  });
  s2 &= ~w & ~wAtt;
  // A square counts as an outpost when a White pawn covers it and no Black pawn can attack it,
  // either now or after those pushes.
  e.vorposten = wAtt & ~SchwarzBauernAtt(s | s1 | s2);

  // Squares, doubled and isolated files.
  JedesFeld(w, [&](int f) { e.wert += Halb(BauernFelder, f); });
  // Bounds-checks l, so the neighbours of the a- and h-files count as empty files.
  auto hatLinie = [&](int l) { return l >= 0 && l < 8 && (w & Linienmaske(l)); };
  for (int l = 0; l < 8; ++l) {
    const int n = Anzahl(w & Linienmaske(l));
    // Three pawns on one file pay (151, 139) * 2 + (300, 300).
    if (n >= 2) e.wert -= Paar(151, 139) * (n - 1);
    if (n >= 3) e.wert -= Paar(300, 300) * (n - 2);
    // Isolated means no White pawn on either neighbouring file. Edge files pay less, and an
    // isolated doubled pawn pays an extra (116, 114).
    if (n >= 1 && !hatLinie(l - 1) && !hatLinie(l + 1)) {
      e.wert -= (l == 0 || l == 7) ? Paar(19, 30) : Paar(80, 99);
      if (n >= 2) e.wert -= Paar(116, 114);
    }
  }

  JedesFeld(w, [&](int p) {
    const int l = Lin(p), r = Rang(p);
    auto weisserBauer = [&](int dl, int dr) { return AufBrett(l + dl, r + dr) && Hat(w, FeldVon(l + dl, r + dr)); };
    // Unconnected.
    if (hatLinie(l - 1) || hatLinie(l + 1)) {
      bool nachbar = false;
      for (int dl : {-1, 1})
        for (int dr : {-1, 0, 1}) nachbar |= weisserBauer(dl, dr);
      bool hinten = false;
      for (int dl : {-1, 1}) hinten |= r - 2 == 2 && weisserBauer(dl, -2);
      if (!nachbar && !hinten) e.wert -= Paar(11, 11);
    }
    // Backward.
    const bool seitlich = weisserBauer(-1, 0) || weisserBauer(1, 0);
    // Backward here means: the stop square is hit by a Black pawn, no White pawn defends this pawn
    // and none stands beside it. Such a pawn on a file without Black pawns is also recorded for
    // the rook term.
    if (r < 8 && Hat(sAtt, FeldVon(l, r + 1)) && !Hat(wAtt, p) && !seitlich) {
      e.wert -= Paar(33, 46);
      if (!(s & Linienmaske(l))) e.rueckstaendigOffen |= B(p);
    }
    // Passed.
    bool frei = true;
    // A passer has no Black pawn, and no square attacked by one, anywhere ahead on its own file.
    // Adjacent files count only through those attacks.
    for (int rr = r + 1; rr <= 8; ++rr) frei &= !Hat(s | sAtt, FeldVon(l, rr));
    if (frei) e.frei |= B(p);
  });

  // Starts as the full board so that the intersection loop narrows it. With no passer, fang stays
  // the full board.
  e.fang = ~Bitboard(0);
  JedesFeld(e.frei, [&](int p) {
    e.wert += Halb(Freibauern, p);
    bool verbunden = false;
    for (int dl : {-1, 1})
      for (int dr : {-1, 0, 1})
        verbunden |= AufBrett(Lin(p) + dl, Rang(p) + dr) && Hat(e.frei, FeldVon(Lin(p) + dl, Rang(p) + dr));
    // Connected means another passer on a neighbouring file within one rank. Its bonus is indexed
    // by this pawn's rank.
    if (verbunden) e.wert += Verbunden[Rang(p)];
    e.fang &= FangRegion(p, w & ~B(p), s);
  });

  // Advanced pawn groups.
  JedesFeld(w & ~e.frei, [&](int p) {
    const int l = Lin(p), r = Rang(p);
    // For example, e5 with White pawns on d5 and f6 and a Black pawn on d4 gives hinten = 1 and
    // daneben = 2, so it earns (170, 76).
    if (r != 5 && r != 6) return;
    if (Hat(s, FeldVon(l, r + 1)) || Hat(s, FeldVon(l, r + 2))) return;
    int hinten = 0, daneben = 0;
    for (int dl : {-1, 1}) {
      if (l + dl < 0 || l + dl > 7) continue;
      for (int dr : {-1, -2}) hinten += Hat(s, FeldVon(l + dl, r + dr));
      for (int dr : {0, 1})
        if (r + dr == 5 || r + dr == 6) daneben += Hat(w, FeldVon(l + dl, r + dr));
    }
    if (hinten < daneben) e.wert += r == 6 ? Paar(381, 284) : Paar(170, 76);
  });
  return e;
}

// ---- Pieces (White's part) ------------------------------------------------------------------------------
Paar MobilitaetWeiss(const Brett_t& b) {
  // The mobility area excludes own men, squares hit by Black pawns, and squares Black attacks
  // unless White attacks them twice. Black's pieces other than pawns are always added back.
  const Bitboard eigene = b.fig[0][0], alle = b.Belegt();
  const Bitboard gegnerBauernAtt = SchwarzBauernAtt(b.fig[1][Bauer]);
  const Bitboard bereich =
      ~(eigene | gegnerBauernAtt | (b.angriff[1] & ~b.doppel[0])) | (b.fig[1][0] & ~b.fig[1][Bauer]);
  Paar s;
  JedesFeld(b.fig[0][Springer],
            [&](int f) { s += Halb(SpringerFelder, f) + SpringerMob[Gewichtet(SpringerAtt(f) & bereich)]; });
  JedesFeld(b.fig[0][Laeufer], [&](int f) { s += LaeuferMob[Gewichtet(LaeuferAtt(f, alle) & bereich)]; });
  Bitboard turmBereich = bereich;
  // While White holds a castling right, rooks do not count b1, g1, a2 or h2.
  if (b.rechte[0]) turmBereich &= ~(B(FeldVon(1, 1)) | B(FeldVon(6, 1)) | B(FeldVon(0, 2)) | B(FeldVon(7, 2)));
  // Rooks stop only at Black men, own pawns and the own king, so they see through their own
  // pieces.
  const Bitboard turmSperren = b.fig[1][0] | b.fig[0][Bauer] | b.fig[0][Koenig];
  JedesFeld(b.fig[0][Turm], [&](int f) { s += TurmMob[Anzahl(TurmAtt(f, turmSperren) & turmBereich)]; });
  JedesFeld(b.fig[0][Dame], [&](int f) {
    // The queen counts squares that are neither attacked by Black nor own, plus squares holding
    // Black queens. It ignores the mobility area used by the other pieces.
    const Bitboard att = TurmAtt(f, alle) | LaeuferAtt(f, alle);
    s += DameMob[Anzahl(att & ((~b.angriff[1] & ~eigene) | b.fig[1][Dame]))];
  });
  return s;
}

// Scores White's pieces on board b. rueckstaendigOffen is the combined set from both sides, and
// only Black's pawns in it are used here.
Paar FigurenwertungWeiss(const Brett_t& b, const Bauern_t& eigen, Bitboard rueckstaendigOffen) {
  const Bitboard w = b.fig[0][Bauer], sb = b.fig[1][Bauer], alle = b.Belegt();
  Paar s;
  // Outposts.
  JedesFeld(b.fig[0][Springer] & eigen.vorposten, [&](int f) { s += Halb(SpringerVorposten, f); });
  JedesFeld(b.fig[0][Laeufer] & eigen.vorposten, [&](int f) { s += Halb(LaeuferVorposten, f); });
  // Rooks.
  if (b.fig[0][Turm] & Rangmaske(7)) {
    // A rook on rank 7 is worth more in the endgame when Black still has pawns there. A Black king
    // on rank 8 adds (0, 88).
    s += (sb & Rangmaske(7)) ? Paar(136, 66) : Paar(136, 44);
    if (b.fig[1][Koenig] & Rangmaske(8)) s += Paar(0, 88);
  }
  // Any White rook, together with a Black backward pawn on an open file, gives (10, 11) per rook
  // plus one. Two rooks give (30, 33).
  if (b.fig[0][Turm] && (sb & rueckstaendigOffen)) s += Paar(10, 11) * (b.N(0, Turm) + 1);
  // Bishop corner patterns; "defended" is attacked by Black.
  auto gedeckterBauer = [&](int l, int r) { return Hat(sb, FeldVon(l, r)) && Hat(b.angriff[1], FeldVon(l, r)); };
  const Bitboard lw = b.fig[0][Laeufer];
  // A bishop on g8 or b8 facing two Black pawns that Black defends, or on a7 or h7 facing one,
  // costs Black (315, 375) once the two sides are subtracted.
  if (Hat(lw, FeldVon(6, 8)) && gedeckterBauer(5, 7) && gedeckterBauer(6, 6)) s += Paar(315, 375);
  if (Hat(lw, FeldVon(1, 8)) && gedeckterBauer(2, 7) && gedeckterBauer(1, 6)) s += Paar(315, 375);
  if (Hat(lw, FeldVon(0, 7)) && gedeckterBauer(1, 6)) s += Paar(315, 375);
  if (Hat(lw, FeldVon(7, 7)) && gedeckterBauer(6, 6)) s += Paar(315, 375);
  // Advanced passers.
  JedesFeld(eigen.frei, [&](int p) {
    const int r = Rang(p);
    if (r < 5 || r > 7) return;
    const int vorn = FeldVon(Lin(p), r + 1);
    if (Hat(b.angriff[0], p)) s += Stuetze(Gedeckt, r);
    if (Hat(alle, vorn)) s += Stuetze(Besetzt, r);
    if (Hat(b.angriff[1], vorn)) s += Stuetze(GegnerEinmal, r);
    if (Hat(b.doppel[1], vorn)) s += Stuetze(GegnerZweimal, r);
    if (Hat(b.angriff[0], vorn)) s += Stuetze(EigenEinmal, r);
    if (Hat(b.doppel[0], vorn)) s += Stuetze(EigenZweimal, r);
  });
  // Bishop colour.
  if (b.N(0, Laeufer) == 1) {
    // Used only with exactly one bishop. Each own pawn on the bishop's colour costs (5, 23), and
    // each on the other colour earns the same.
    const bool hell = IstHell(__builtin_ctzll(lw));
    JedesFeld(w, [&](int f) { s += IstHell(f) == hell ? Paar(-5, -23) : Paar(5, 23); });
  }
  // Bare king against a queen: no own pawn on an inner square next to it.
  if (b.fig[1][Dame]) {
    bool schutz = false;
    // Counts only own pawns next to the king that stand off the edge of the board.
    JedesFeld(KoenigAtt(b.KFeld(0)) & w, [&](int f) { schutz |= !AmRand(f); });
    if (!schutz) s -= Paar(17, 228);
  }
  // Threats and pins.
  const int n = Anzahl(b.fig[1][0] & ((b.angriff[0] & ~b.angriff[1]) | b.bedroht[1]));
  s += Drohung[std::min(n, 6)];
  s += Paar(111, 247) * Anzahl(b.gefesselt[1] & b.fig[1][0] & ~sb);
  // Blocked centre pawns.
  const Bitboard figurenOhneBauern = alle & ~w & ~sb;
  // A White pawn on d2 or e2 with a piece standing directly in front of it.
  if ((Hat(w, FeldVon(3, 2)) && Hat(figurenOhneBauern, FeldVon(3, 3))) ||
      (Hat(w, FeldVon(4, 2)) && Hat(figurenOhneBauern, FeldVon(4, 3))))
    s -= Paar(40);
  return s;
}

// ---- Kings (White's part) -------------------------------------------------------------------------------
int Bauernschild(Bitboard schild, Bitboard zone) {
  // links and rechts are the zone shifted one file left and one file right. Nothing is shifted
  // past the a- or h-file.
  Bitboard links = 0, rechts = 0;
  JedesFeld(zone, [&](int f) {
    if (Lin(f) > 0) links |= B(f - 1);
    if (Lin(f) < 7) rechts |= B(f + 1);
  });
  // For example, shield pawns on the zone's file and on the left file only give index 0 + 0 + 1 =
  // 1, which reads Schild[1] = 2.
  return Schild[3 * !(schild & zone) + !(schild & links) + !(schild & rechts)];
}

// The score starts from the king square's table value, on the side's own scale. The caller
// subtracts Black's result and divides the difference by 1024.
int KoenigssicherheitWeiss(const Brett_t& b, uint32_t offeneLinien, int material) {
  const int k = b.KFeld(0);
  const Bitboard w = b.fig[0][Bauer], um = KoenigAtt(k);
  int s = KoenigFeld(k);
  // King neighbours that Black attacks twice cost 15 for one square and 39 for more. Each such
  // square a Black queen reaches then costs 54 or 92, depending on how many safe free squares
  // around the king lie a knight's move from it.
  const Bitboard a = um & b.doppel[1];
  if (a) {
    s -= Anzahl(a) == 1 ? 15 : 39;
    Bitboard dameAtt = 0;
    JedesFeld(b.fig[1][Dame], [&](int q) { dameAtt |= TurmAtt(q, b.Belegt()) | LaeuferAtt(q, b.Belegt()); });
    JedesFeld(a & dameAtt, [&](int o) {
      const int flucht = Anzahl(um & ~b.angriff[1] & ~b.fig[0][0] & SpringerAtt(o));
      s -= flucht >= 2 ? 54 : 92;
    });
  }
  // Bit Lin(k) marks a file with no pawns. That costs 18 per Black queen and 15 per Black rook.
  if ((offeneLinien >> Lin(k)) & 1) s -= 18 * b.N(1, Dame) + 15 * b.N(1, Turm);
  s -= 8 * Anzahl(b.gefesselt[0] & um);

  Bitboard schild = 0;
  // A pawn joins the shield if an own pawn stands diagonally behind it or beside it. On rank 2 a
  // pawn diagonally ahead also counts.
  JedesFeld(w, [&](int p) {
    const int l = Lin(p), r = Rang(p);
    auto bauer = [&](int dl, int dr) { return AufBrett(l + dl, r + dr) && Hat(w, FeldVon(l + dl, r + dr)); };
    if (bauer(-1, -1) || bauer(1, -1) || bauer(-1, 0) || bauer(1, 0) || (r == 2 && (bauer(-1, 1) || bauer(1, 1))))
      schild |= B(p);
  });
  // The zone is the king's square and up to two squares in front of it on its file.
  Bitboard zone = B(k);
  for (int d = 1; d <= 2; ++d)
    if (Rang(k) + d <= 8) zone |= B(FeldVon(Lin(k), Rang(k) + d));
  const int jetzt = Bauernschild(schild, zone);
  if (!b.rechte[0]) {
    s += jetzt;
  } else {
    auto keiner = [&](int l) { return !(schild & Linienmaske(l) & (Rangmaske(1) | Rangmaske(2) | Rangmaske(3))); };
    // With castling still possible, the shield on the castling side is judged on ranks 1..3. For
    // example, rochade 38 and jetzt -5 give (342 - 35) / 16 + 35 = 19 + 35 = 54.
    const int rochade =
        b.kurz[0] ? Schild[3 * keiner(6) + keiner(5) + keiner(7)] : Schild[3 * keiner(2) + keiner(1) + keiner(3)];
    s += (9 * rochade + 7 * jetzt) / 16 + 35;
  }
  // Integer division comes first. Material 37696 gives 32696 / 256 = 127, times 20 = 2540.
  const int gewicht = (material - 5000) / 256 * 20;
  const int q = (26 * s + 260) * s / 8192;
  // Negative scores get an extra quadratic drop capped at 2000. For s = -100, q = (-2340 * -100) /
  // 8192 = 28, so the result is gewicht * -128.
  return s >= 0 ? gewicht * s : gewicht * (s - std::min(q, 2000));
}

int KoenigsAktivitaetWeiss(const Brett_t& b, Bitboard freibauernVorn) {
  const int k = b.KFeld(0);
  // Positive when White's king stands nearer the centre than Black's.
  int a = MitteAbstand(b.KFeld(1)) - MitteAbstand(k);
  // e1 is the king plus its neighbours Black does not attack. A king on the edge with every such
  // square on the edge pays 153.
  const Bitboard e1 = B(k) | (KoenigAtt(k) & ~b.angriff[1]);
  bool alleAmRand = true;
  JedesFeld(e1, [&](int f) { alleAmRand &= AmRand(f); });
  if (alleAmRand && AmRand(k)) a -= 153;
  // Each step expands from the non-own squares reached so far and from the king, then removes
  // Black-attacked squares. e2 therefore also holds the unattacked neighbours, and such a pawn
  // nets 47 - 10 = 37.
  auto schritt = [&](Bitboard e) { return Erweitern((e & ~b.fig[0][0]) | B(k)) & ~b.angriff[1]; };
  const Bitboard e2 = schritt(e1), e3 = schritt(e2);
  a += 47 * Anzahl(b.fig[0][Bauer] & e2) - 10 * Anzahl(b.fig[0][Bauer] & e1);
  const int n = Anzahl(e3 & ~b.fig[0][0]);
  a += KoenigsRaum[std::min(n, 23)];
  // The 300 penalty applies only with no room at all, White to move and nothing but king and
  // pawns.
  if (n == 0 && b.amZug == 0 && b.fig[0][0] == (b.fig[0][Koenig] | b.fig[0][Bauer])) a -= 300;
  a += 109 * Anzahl(freibauernVorn & e1) + 143 * Anzahl(freibauernVorn & e2) + 46 * Anzahl(freibauernVorn & e3);
  return a;
}

// ---- Endgame recogniser ---------------------------------------------------------------------------------
struct Urteil_t {
  // art takes the recogniser's kind, such as EndspielExakt or EndspielAddieren, and 0 when no rule
  // matched.
  int art = 0, wert = 0;  // wert: White's (the attacker's) view
};
const Urteil_t KeinUrteil{};
Urteil_t Exakt(int w) { return {EndspielExakt, w}; }

int Leichte(const Brett_t& b, int c) { return b.N(c, Springer) + b.N(c, Laeufer); }
// The lowest set square, used where the rule has one man of that kind. It is undefined on an empty
// set.
int Erste(Bitboard x) { return __builtin_ctzll(x); }
// Men besides the king, by type.
bool Genau(const Brett_t& b, int c, int p, int n, int l, int t, int d) {
  // Exact counts of pawns, knights, bishops, rooks and queens, in that order.
  return b.N(c, Bauer) == p && b.N(c, Springer) == n && b.N(c, Laeufer) == l && b.N(c, Turm) == t && b.N(c, Dame) == d;
}
int MaennerOhneKoenig(const Brett_t& b, int c) { return Anzahl(b.fig[c][0]) - 1; }

// Used only for pawnless material no other rule names. Equal material is 0. Leads over 3435 gain
// 200, and smaller ones become (c - 1000) / 2, never crossing zero; a lone knight gives (2975 -
// 1000) / 2 = 987.
Urteil_t Bauernlos(const Brett_t& b) {
  int f = 0, g = 0;
  for (int t = Bauer; t <= Dame; ++t) {
    f += MaterialWerte[t][b.N(0, t)];
    g += MaterialWerte[t][b.N(1, t)];
  }
  int c = f - g;
  if (c == 0) return Exakt(0);
  if (c > 3435)
    c += 200;
  else if (c > 0)
    c = std::max(0, (c - 1000) / 2);
  else if (c < -3435)
    c -= 200;
  else
    c = std::min(0, (c + 1000) / 2);
  // The stronger side gains 2 * (5 - Dist) for close kings. The centre term favours whichever king
  // is more central.
  const int m = 5 - Dist(b.KFeld(0), b.KFeld(1));
  c += f > g ? 2 * m : -2 * m;
  c += MitteAbstand(b.KFeld(1)) - MitteAbstand(b.KFeld(0));
  return Exakt(c);
}

// a8, h8, a1 and h1 in the a8 = 0 numbering.
bool IstEcke(int f) { return f == 0 || f == 7 || f == 56 || f == 63; }
// b8, g8, a7, h7, a2, h2, b1, g1.
bool NebenEcke(int f) {
  for (int e : {1, 6, 8, 15, 48, 55, 57, 62})
    if (f == e) return true;
  return false;
}

// Corner, edge, centre and common-square score of the defending (Black) king.
int Eckwert(const Brett_t& b) {
  // The defending king scores 5 in a corner, 0 beside one and -4 elsewhere. It gains 3 on the
  // edge, 1 outside files c..f and ranks 3..6, and 3 when the kings share a neighbour. A cornered
  // king with all of these reaches 12.
  const int kd = b.KFeld(1), ka = b.KFeld(0);
  int e = IstEcke(kd) ? 5 : NebenEcke(kd) ? 0 : -4;
  if (AmRand(kd)) e += 3;
  if (Lin(kd) < 2 || Lin(kd) > 5 || Rang(kd) < 3 || Rang(kd) > 6) e += 1;
  if (KoenigAtt(kd) & KoenigAtt(ka)) e += 3;
  return e;
}
// e below 1 gives 1. Otherwise min(e, 8) * 8 * (e + 10), so e = 5 gives 600 and e = 12 gives 1408.
Urteil_t Eckformel(int e) { return Exakt(e < 1 ? 1 : std::min(e, 8) * 8 * (e + 10)); }
bool SpringerInEcke(const Brett_t& b, int c) {
  const Bitboard ecken = B(0) | B(7) | B(56) | B(63);
  return (b.fig[c][Springer] & ecken) != 0;
}

// Rook against a lone minor. The defending king gains for sharing a file or rank with its minor,
// for not touching the minor or its empty-board targets, and for standing farther from it. White
// to move adds 1.
Urteil_t TurmGegenLeicht(const Brett_t& b) {
  const int kd = b.KFeld(1);
  const int leicht = Erste(b.fig[1][Springer] | b.fig[1][Laeufer]);
  int e = Eckwert(b);
  if (SpringerInEcke(b, 1)) e += 1;
  if (Lin(kd) == Lin(leicht) || Rang(kd) == Rang(leicht)) e += 2;
  // A bishop's targets are taken on an empty board.
  const Bitboard leer = b.fig[1][Springer] ? SpringerAtt(leicht) : LaeuferAtt(leicht, 0);
  if (!(KoenigAtt(kd) & (B(leicht) | leer))) e += 1;
  const int abstand = Stufen(kd, leicht);
  e += abstand == 1 ? 0 : abstand <= 2 ? 2 : 4;
  if (b.amZug == 0) e += 1;
  return Eckformel(e);
}

Urteil_t LaeuferSpringer(const Brett_t& b) {
  const int kd = b.KFeld(1), ka = b.KFeld(0);
  // A light bishop drives toward a8 and h1, and a dark one toward h8 and a1. m is the defending
  // king's file-plus-rank distance to the nearer of them.
  const bool hell = IstHell(Erste(b.fig[0][Laeufer]));
  const int e1 = hell ? FeldVon(0, 8) : FeldVon(7, 8), e2 = hell ? FeldVon(7, 1) : FeldVon(0, 1);
  const int m = std::min(Orthogonal(kd, e1), Orthogonal(kd, e2));
  return Exakt(MitteAbstand(kd) - MitteAbstand(ka) - 3 * Dist(ka, kd) + 6119 - 60 * m);
}

Urteil_t LaeuferBauer(const Brett_t& b) {
  const int p = Erste(b.fig[0][Bauer]), kd = b.KFeld(1);
  // Only a rook pawn whose promotion square is off the bishop's colour is judged. Every other case
  // adds 0 to the normal score.
  if (Lin(p) != 0 && Lin(p) != 7) return {EndspielAddieren, 0};
  const int umwandlung = FeldVon(Lin(p), 8);
  if (IstHell(umwandlung) == IstHell(Erste(b.fig[0][Laeufer]))) return {EndspielAddieren, 0};
  const bool nahe = Lin(p) == 0 ? Lin(kd) <= 1 : Lin(kd) >= 6;
  // A defending king on the two files by the pawn and on rank 7 or 8 gives 1. Otherwise 1000 is
  // added against White.
  if (nahe && Rang(kd) >= 7) return Exakt(1);
  return {EndspielAddieren, -1000};
}

// Rook and pawn against rook. Files are read as if the pawn were on a..d.
Urteil_t TurmBauerGegenTurm(const Brett_t& b0) {
  // Pawns on files e-h are read on the mirrored files a-d.
  auto lin = [&](int f) { return Lin(Erste(b0.fig[0][Bauer])) >= 4 ? 7 - Lin(f) : Lin(f); };
  const int p = Erste(b0.fig[0][Bauer]), ka = b0.KFeld(0), kd = b0.KFeld(1), r = Erste(b0.fig[1][Turm]);
  const int f = lin(p);
  // The defending king ahead on the pawn's file, with the rook on rank 6, gives 1.
  if (lin(kd) == f && Rang(kd) >= 7 && Rang(r) == 6) return Exakt(1);
  // t is the attacking king's file distance to the pawn and j is its rank distance to rank 7.
  // uLinie and uRang mark the square in front of the pawn, shifted one file toward a when the
  // defending king is off the pawn's file. v is the defending king's distance to that square.
  const int t = std::abs(lin(ka) - f), j = std::abs(7 - Rang(ka));
  int uLinie = f, uRang = Rang(p) + 1;
  if (lin(kd) != f && f > 0) --uLinie;
  const int v = std::max(std::abs(lin(kd) - uLinie), std::abs(Rang(kd) - uRang));
  int w = 4 * (v - std::max(t, j)) + TurmEndspielBauer[8 - Rang(p)][f];
  if (Rang(r) - Rang(p) > 3) w += 200;
  if (lin(r) - f > 3 && lin(kd) <= f) w -= 300;
  if (lin(kd) == f && Rang(kd) > Rang(p)) w -= 100;
  if (b0.amZug == 1) w -= 6;
  // Every outcome is at least 1, so the attacker never scores 0 or below here.
  return Exakt(std::max(w, 1));
}

Urteil_t LeichtBauerGegenTurm(const Brett_t& b) {
  const int p = Erste(b.fig[0][Bauer]), ka = b.KFeld(0), kd = b.KFeld(1);
  // Adds the pawn's rank and file value to the centre difference. It also rewards a defending king
  // far from the pawn and an attacking king near it.
  return Exakt(MitteAbstand(kd) - MitteAbstand(ka) + LeichtGegenTurmBauer(p) + Dist(kd, p) - Dist(ka, p));
}

// Uses the same corner score as the lone-minor case, but pays for White's own knight in a corner.
Urteil_t TurmLeichtGegenTurm(const Brett_t& b) {
  int e = Eckwert(b);
  if (SpringerInEcke(b, 0)) e -= 1;
  if (b.amZug == 0) e += 1;
  return Eckformel(e);
}

Urteil_t SpringerPaarGegenBauer(const Brett_t& b) {
  const int p = Erste(b.fig[1][Bauer]), ka = b.KFeld(0), kd = b.KFeld(1);
  // blockade is the highest White knight standing below the Black pawn on its file. Without one n
  // = 1, and knights on rank 7 or 8 give 0. Both count as no blockade.
  int blockade = -1;
  JedesFeld(b.fig[0][Springer], [&](int s) {
    if (Lin(s) == Lin(p) && Rang(s) < Rang(p) && (blockade < 0 || Rang(s) > Rang(blockade))) blockade = s;
  });
  int n = blockade < 0 ? 1 : SpringerBlockade[Rang(blockade)];
  const bool keineBlockade = n <= 1;
  if (n > 1) {
    const int r = Rang(blockade);
    // Ranks 5 and 6 add 2300. Rank 4 adds 1800 except on the b- and g-files.
    if (r >= 5)
      n += 2300;
    else if (r == 4 && Lin(blockade) != 1 && Lin(blockade) != 6)
      n += 1800;
    // The corner in the defending king's quarter, for example a1 for a king on c3. Distance to it
    // and to the attacking king lowers n.
    const int el = Lin(kd) < 4 ? 0 : 7, er = Rang(kd) < 5 ? 1 : 8;
    const int ecke = FeldVon(el, er);
    if (kd != ecke) n -= 50 * Orthogonal(kd, ecke) + 20 * Stufen(kd, ecke);
    n -= 2 * Dist(ka, kd);
  }
  // With no blockade, a defending king in or beside a corner is left with the free squares around
  // it. If at most one free square remains near those, the score becomes 2750 minus the pawn's
  // file.
  if (keineBlockade && (IstEcke(kd) || NebenEcke(kd))) {
    Bitboard gedeckt = KoenigAtt(ka);
    JedesFeld(b.fig[0][Springer], [&](int s) { gedeckt |= SpringerAtt(s); });
    const Bitboard frei = ~gedeckt;
    const Bitboard nahe = frei & KoenigAtt(kd);
    if (Anzahl(frei & Erweitern(nahe)) <= 1) n = 2750 - Lin(p);
  }
  return Exakt(n);
}

// The rules for White as the attacker; gefunden false when none names this material.
Urteil_t RegelnWeiss(const Brett_t& b, bool& gefunden) {
  // Returns as soon as one rule matches. Only the fall-through at the end clears gefunden.
  gefunden = true;
  const int mw = MaennerOhneKoenig(b, 0), ms = MaennerOhneKoenig(b, 1);
  const bool turmAllein = Genau(b, 1, 0, 0, 0, 1, 0);
  if (mw == 1 && ms == 0) {
    if (b.N(0, Bauer)) {
      const int v =
          Tabellen.KpkWert(b.amZug == 0, ::Feld(b.KFeld(0)), ::Feld(b.KFeld(1)), ::Feld(Erste(b.fig[0][Bauer])));
      // A table answer of -1 becomes 1. Any other v gives 7306 - 10 * v, for example 7256 for v =
      // 5.
      return Exakt(v == -1 ? 1 : 7306 - 10 * v);
    }
    if (Leichte(b, 0)) return Exakt(0);
  }
  if (mw == 1 && ms == 1) {
    // Equal counts of minors, rooks and queens give 0, so one pawn each lands here too.
    if (Leichte(b, 0) == Leichte(b, 1) && b.N(0, Turm) == b.N(1, Turm) && b.N(0, Dame) == b.N(1, Dame)) return Exakt(0);
    if (Genau(b, 0, 0, 0, 0, 1, 0) && Leichte(b, 1) == 1) return TurmGegenLeicht(b);
  }
  if (mw == 2 && ms == 0) {
    // Two knights alone give 1.
    if (Genau(b, 0, 0, 2, 0, 0, 0)) return Exakt(1);
    if (Genau(b, 0, 0, 1, 1, 0, 0)) return LaeuferSpringer(b);
    if (Genau(b, 0, 1, 0, 1, 0, 0)) return LaeuferBauer(b);
  }
  if (mw == 2 && ms == 1) {
    if (Genau(b, 0, 1, 0, 0, 1, 0) && turmAllein) return TurmBauerGegenTurm(b);
    if (b.N(0, Bauer) == 1 && Leichte(b, 0) == 1 && turmAllein) return LeichtBauerGegenTurm(b);
    if (b.N(0, Turm) == 1 && Leichte(b, 0) == 1 && turmAllein) return TurmLeichtGegenTurm(b);
    if (Genau(b, 0, 0, 2, 0, 0, 0) && Genau(b, 1, 1, 0, 0, 0, 0)) return SpringerPaarGegenBauer(b);
  }
  // A single pawn and one more man against two men without pawns: rook and pawn against rook and
  // minor, or minor and pawn against two minors.
  if (mw == 2 && ms == 2 && b.N(0, Bauer) == 1 && !b.N(1, Bauer)) {
    const bool turmBauer = b.N(0, Turm) == 1 && b.N(1, Turm) == 1 && Leichte(b, 1) == 1;
    const bool leichtBauer = Leichte(b, 0) == 1 && Leichte(b, 1) == 2;
    if (turmBauer || leichtBauer) return LeichtBauerGegenTurm(b);
  }
  gefunden = false;
  return KeinUrteil;
}

// White's view.
Urteil_t Erkennen(const Brett_t& b) {
  // Kings are included in the count, so six men means at most four besides the kings.
  const int men = Anzahl(b.Belegt());
  if (men > 6) return KeinUrteil;
  bool gefunden;
  Urteil_t u = RegelnWeiss(b, gefunden);
  if (gefunden) return u;
  u = RegelnWeiss(Gespiegelt(b), gefunden);
  // The mirrored rules score Black as the attacker, so the sign flips back to White's view.
  if (gefunden) return {u.art, -u.wert};
  // Positions with any pawn that no rule named get no verdict. Only pawnless ones fall through to
  // Bauernlos.
  if (b.fig[0][Bauer] | b.fig[1][Bauer]) return KeinUrteil;
  return Bauernlos(b);
}

}  // namespace

// Copies the int8_t counts into the int layout MaterialRechnen reads. The leading field of the
// result is set to 0.
MaterialEintrag_t ModellMaterial(const int8_t (&weiss)[7], const int8_t (&schwarz)[7]) {
  int n[2][7];
  for (int t = 0; t < 7; ++t) {
    n[0][t] = weiss[t];
    n[1][t] = schwarz[t];
  }
  const Material_t m = MaterialRechnen(n);
  return {0, m.weiss, m.schwarz, m.phase, m.wert, m.ungleich};
}

int32_t ModellLaeuferFaktor(const Stellung_t& st, const Halbzugdaten_t& hz) {
  const Brett_t b = BrettAus(st, hz);
  // Needs exactly one bishop each, standing on opposite colours. Otherwise it returns -1, meaning
  // no scaling.
  if (b.N(0, Laeufer) != 1 || b.N(1, Laeufer) != 1) return -1;
  if (IstHell(Erste(b.fig[0][Laeufer])) == IstHell(Erste(b.fig[1][Laeufer]))) return -1;
  const int offiziere = Anzahl(b.Belegt() & ~b.fig[0][Bauer] & ~b.fig[1][Bauer]);
  // Six men besides pawns means kings, bishops and one rook each, and gives 16. Any other count
  // except four (kings and bishops only) returns -1.
  if (offiziere == 6 && b.N(0, Turm) == 1 && b.N(1, Turm) == 1) return 16;
  if (offiziere != 4) return -1;
  const Bitboard fw = BauernWeiss(b).frei;
  // Black's passers come from the mirrored board and are swapped back to real squares.
  const Bitboard fs = __builtin_bswap64(BauernWeiss(Gespiegelt(b)).frei);
  if (Anzahl(fw | fs) <= 1) return 112;
  auto spanne = [](Bitboard x) {
    int lo = 7, hi = 0;
    JedesFeld(x, [&](int f) {
      lo = std::min(lo, Lin(f));
      hi = std::max(hi, Lin(f));
    });
    return hi - lo;
  };
  int f = 112;
  // For example, White passers on the a- and e-files span 4 > 2, so f = 99. Two adjacent Black
  // passers then subtract 17, giving 82.
  if (Anzahl(fw) > 1) f = spanne(fw) > 2 ? 99 : 95;
  if (Anzahl(fs) > 1) f -= spanne(fs) > 2 ? 13 : 17;
  return f;
}

// Computes every term for White and for the mirrored board and subtracts them. It then blends by
// phase, scales, applies the recogniser, and reports the score from the mover's side.
ModellTerme_t ModellBewerten(const Stellung_t& st, const Halbzugdaten_t& hz) {
  ModellTerme_t t{};
  const Brett_t b = BrettAus(st, hz), m = Gespiegelt(b);
  auto zurueck = [](Bitboard x) { return __builtin_bswap64(x); };

  int anzahl[2][7];
  for (int c = 0; c < 2; ++c)
    for (int t = 0; t < 7; ++t) anzahl[c][t] = b.N(c, t);
  const Material_t mat = MaterialRechnen(anzahl);
  t.weiss = mat.weiss;
  t.schwarz = mat.schwarz;
  t.phase = mat.phase;
  t.materialWert = mat.wert;
  t.ungleichgewicht = mat.ungleich;

  const Bauern_t bw = BauernWeiss(b), bs = BauernWeiss(m);
  t.bauern = bw.wert - bs.wert;
  t.freibauern = bw.frei | zurueck(bs.frei);
  t.fangWeiss = bw.fang;
  t.fangSchwarz = zurueck(bs.fang);
  t.vorpostenWeiss = bw.vorposten;
  t.vorpostenSchwarz = zurueck(bs.vorposten);
  t.rueckstaendigOffen = bw.rueckstaendigOffen | zurueck(bs.rueckstaendigOffen);
  // The low 8 bits hold one flag per file with no pawn of either colour.
  t.offeneLinien = 0xffffff00u;
  for (int l = 0; l < 8; ++l)
    if (!((b.fig[0][Bauer] | b.fig[1][Bauer]) & Linienmaske(l))) t.offeneLinien |= 1u << l;

  t.mobilitaet = MobilitaetWeiss(b) - MobilitaetWeiss(m);
  t.figurenwertung =
      FigurenwertungWeiss(b, bw, t.rueckstaendigOffen) - FigurenwertungWeiss(m, bs, zurueck(t.rueckstaendigOffen));

  // King activity: the squares in front of every passer, then the pawn-ending race terms.
  Bitboard vorn = 0;
  // The square in front of a White passer is p - 8, one rank up, and for a Black passer it is p +
  // 8.
  JedesFeld(t.freibauern & b.fig[0][Bauer], [&](int p) { vorn |= B(p - 8); });
  JedesFeld(t.freibauern & b.fig[1][Bauer], [&](int p) { vorn |= B(p + 8); });
  t.koenigsAktivitaet = KoenigsAktivitaetWeiss(b, vorn) - KoenigsAktivitaetWeiss(m, zurueck(vorn));
  // True when every man other than a pawn is a king.
  const bool nurBauern = (b.Belegt() & ~b.fig[0][Bauer] & ~b.fig[1][Bauer]) == (b.fig[0][Koenig] | b.fig[1][Koenig]);
  if (nurBauern && t.freibauern) {
    t.koenigsAktivitaet += 253 * (Anzahl(bw.frei) - Anzahl(bs.frei));
    // The 249 goes to the side whose passers the opposing king cannot catch. With no White passer,
    // fangWeiss stays the full board and adds nothing.
    if (!Hat(t.fangWeiss, b.KFeld(1))) t.koenigsAktivitaet += 249;
    if (!Hat(t.fangSchwarz, b.KFeld(0))) t.koenigsAktivitaet -= 249;
  }
  t.koenigssicherheit =
      (KoenigssicherheitWeiss(b, t.offeneLinien, mat.weiss) - KoenigssicherheitWeiss(m, t.offeneLinien, mat.schwarz)) /
      1024;

  // One 32-bit word, opening + 65536 * endgame, unpacked as printed.
  Paar summe = t.bauern + Paar(mat.wert) + mat.ungleich + t.mobilitaet + t.figurenwertung;
  // King activity counts only when the phase is below 256, and king safety only when it is above
  // 0.
  if (mat.phase < 256) summe.endspiel += t.koenigsAktivitaet;
  if (mat.phase > 0) summe.eroeffnung += t.koenigssicherheit;
  summe += b.amZug == 0 ? Paar(68, 35) : Paar(-68, -35);
  // For example, an opening half of -1 and an endgame half of 1 wrap to 65535. The low half reads
  // back as -1, and (65535 + 32768) >> 16 gives 1.
  const int32_t wort = int32_t(uint32_t(summe.eroeffnung) + 65536u * uint32_t(summe.endspiel));
  const int eroeffnung = int16_t(uint16_t(wort & 0xffff));
  const int endspiel = (wort + 0x8000) >> 16;
  // Phase 256 is pure opening and 0 pure endgame. Phase 128 with 100 and 200 gives (12800 + 25600)
  // / 256 = 150.
  int s = (mat.phase * eroeffnung + (256 - mat.phase) * endspiel) / 256 + mat.wert;
  t.gemischt = s;

  const int f = ModellLaeuferFaktor(st, hz);
  if (f >= 0) {
    int e = s;
    // Large scores are compressed before scaling. 3000 gives 1500, and 6000 gives 2250, which
    // becomes 2125. With f = 112, 3000 loses 112 * 1500 / 256 = 656.
    if (s > 1000) {
      e = (s >> 2) + 750;
      if (e > 2000) e = (e >> 1) + 1000;
    } else if (s < -1000) {
      e = s / 4 - 750;
      if (e < -2000) e = e / 2 - 1000;
    }
    s -= f * e / 256;
  } else {
    const bool wb = b.fig[0][Bauer], sb = b.fig[1][Bauer];
    // A side with pawns against none gets the weaker side's lead cut by 1300, ending at 1 or -1
    // when it would cross zero. A knight for two pawns ends at 1.
    if (wb && !sb && s <= 0) s = s + 1300 <= 0 ? s + 1300 : 1;
    if (sb && !wb && s >= 0) s = s - 1300 >= 0 ? s - 1300 : -1;
  }
  // s is from White's side and bewertung from the mover's side.
  t.bewertung = b.amZug == 0 ? s : -s;

  const Urteil_t u = Erkennen(b);
  t.endspiel = {u.art, b.amZug == 0 ? u.wert : -u.wert};
  // An exact verdict replaces the score, an additive one adds to it, and no verdict leaves
  // bewertung unchanged.
  t.statisch =
      u.art == EndspielExakt ? t.endspiel.wert : t.bewertung + (u.art == EndspielAddieren ? t.endspiel.wert : 0);
  return t;
}
