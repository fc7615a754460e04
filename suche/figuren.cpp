// suche/figuren.cpp - knight placement and the mobility of knights, bishops, rooks and queens, then
// Figurenwertung: outposts, the seventh rank, passed-pawn support, bishop patterns, threats and pins.
// Each term is written once for colour c and taken as White's minus Black's.
#include "suche/figuren.h"

#include "brett/stellung.h"
#include "suche/bewertung_felder.h"

namespace {

constexpr Wertpaar_t SpringerFeldHalb[8][4] = {
    {{-1, -2}, {64, 62}, {79, 91}, {92, 101}},         {{89, 63}, {102, 80}, {115, 90}, {128, 98}},
    {{134, 77}, {145, 75}, {156, 72}, {168, 78}},      {{21, 55}, {32, 51}, {42, 46}, {50, 39}},
    {{-16, 15}, {-5, 11}, {4, 6}, {12, -1}},           {{-38, -38}, {-26, -40}, {-16, -43}, {-3, -37}},
    {{-39, -73}, {-27, -56}, {-13, -46}, {0, -38}},    {{-125, -176}, {-59, -112}, {-45, -83}, {-31, -73}},
};
constexpr FeldTabelle_t SpringerFeld = Gespiegelt(SpringerFeldHalb);

constexpr Wertpaar_t SpringerBeweglich[24] = {
    {-317, -215}, {-233, -157}, {-173, -116}, {-128, -85}, {-91, -61}, {-61, -40}, {-35, -24}, {-14, -9},
    {4, 2},       {20, 13},     {34, 22},     {47, 30},    {57, 37},   {67, 43},   {75, 48},   {83, 53},
    {89, 57},     {95, 60},     {99, 63},     {103, 65},   {107, 68},  {110, 69},  {112, 71},  {114, 71},
};
constexpr Wertpaar_t LaeuferBeweglich[32] = {
    {-129, -110}, {-90, -80}, {-61, -58}, {-38, -40}, {-18, -25}, {-2, -13}, {10, -2},  {22, 5},
    {32, 13},     {41, 20},   {49, 26},   {56, 31},   {62, 35},   {67, 39},  {72, 42},  {76, 45},
    {79, 47},     {82, 49},   {84, 51},   {87, 53},   {88, 54},   {90, 55},  {91, 55},  {92, 56},
    {92, 56},     {92, 56},   {92, 56},   {92, 56},   {92, 55},   {91, 55},  {90, 54},  {89, 53},
};
constexpr Wertpaar_t TurmBeweglich[16] = {
    {-171, -49}, {-76, -40}, {1, -24},  {48, -9},  {83, 9},   {105, 23}, {77, 36},  {147, 50},
    {158, 57},   {162, 61},  {166, 65}, {164, 66}, {162, 66}, {161, 67}, {159, 68}, {0, 0},
};
constexpr Wertpaar_t DameBeweglich[28] = {
    {-173, -6}, {-117, -3}, {-82, -1}, {-74, 1}, {-60, 3}, {-50, 4}, {-42, 5}, {-35, 6}, {-30, 6}, {-26, 7},
    {-22, 7},   {-19, 7},   {-17, 8},  {-15, 8}, {-13, 8}, {-11, 8}, {-10, 8}, {-8, 9},  {-7, 9},  {-6, 9},
    {-5, 9},    {-4, 9},    {-4, 9},   {-3, 9},  {-2, 9},  {-2, 9},  {-1, 9},  {-1, 9},
};

constexpr Wertpaar_t SpringerVorpostenHalb[8][4] = {
    {{}, {10, 14}, {24, 32}, {31, 42}}, {{}, {35, 46}, {80, 106}, {104, 139}}, {{}, {35, 46}, {80, 106}, {104, 139}},
    {{}, {21, 28}, {52, 69}, {83, 111}}, {{}, {7, 9}, {14, 19}, {42, 56}},      {{}, {}, {}, {7, 9}},
    {},                                  {},
};
constexpr Wertpaar_t LaeuferVorpostenHalb[8][4] = {
    {{}, {3, 14}, {6, 34}, {8, 43}}, {{}, {9, 48}, {21, 110}, {28, 144}}, {{}, {9, 48}, {21, 110}, {28, 144}},
    {{}, {6, 29}, {14, 72}, {22, 115}}, {{}, {2, 10}, {4, 19}, {11, 58}},  {{}, {}, {}, {2, 10}},
    {},                                 {},
};
constexpr FeldTabelle_t SpringerVorposten = Gespiegelt(SpringerVorpostenHalb);
constexpr FeldTabelle_t LaeuferVorposten = Gespiegelt(LaeuferVorpostenHalb);

// Passed-pawn support by the passer's rank: [0] rank 7, [1] rank 6, [2] rank 5.
constexpr Wertpaar_t FreibauerGedeckt[3] = {{55, 60}, {41, 45}, {11, 12}};
constexpr Wertpaar_t FreibauerBlockiert[3] = {{-123, -132}, {-92, -99}, {-24, -26}};
constexpr Wertpaar_t VorfeldGegner[3] = {{-21, -28}, {-15, -21}, {-4, -5}};
constexpr Wertpaar_t VorfeldGegnerDoppelt[3] = {{-6, -18}, {-4, -13}, {-1, -3}};
constexpr Wertpaar_t VorfeldEigen[3] = {{199, 193}, {149, 144}, {39, 38}};
constexpr Wertpaar_t VorfeldEigenDoppelt[3] = {{174, 179}, {130, 134}, {34, 35}};

constexpr Wertpaar_t Drohung[7] = {{0, 0}, {97, 93}, {238, 238}, {380, 378}, {523, 517}, {665, 600}, {800, 600}};

constexpr Wertpaar_t SiebteReihe{136, 44};
constexpr Wertpaar_t SiebteReiheBauern{136, 66};
constexpr Wertpaar_t SiebteReiheKoenig{0, 88};
constexpr Wertpaar_t RueckstaendigerTurm{10, 11};
constexpr Wertpaar_t LaeuferEcke{315, 375};
constexpr Wertpaar_t LaeuferFarbe{5, 23};
constexpr Wertpaar_t KoenigOhneDeckung{-17, -228};
constexpr Wertpaar_t Fesselung{111, 247};
constexpr Wertpaar_t MittelbauerBlockiert{-40};

// Rook squares that do not count while castling is still possible (b1, g1, a2, h2 for White).
template <Farbe c>
constexpr Bitboard RochadeFelder() {
  return Bit(Relativ<c>(B1)) | Bit(Relativ<c>(G1)) | Bit(Relativ<c>(A2)) | Bit(Relativ<c>(H2));
}

template <Farbe c>
bool HatRochaderecht(const Stellung_t& st) {
  return st.rochaderechte & (c == Weiss ? 3 : 12);
}

// A bishop corner pattern: c's bishop on ecke with the enemy pawns bauern all defended.
template <Farbe c>
bool IstEckmuster(Bitboard laeufer, Bitboard gegnerBauern, Bitboard gedeckt, Feld ecke, Bitboard bauern) {
  return (laeufer & Bit(Relativ<c>(ecke))) && (gegnerBauern & gedeckt & bauern) == bauern;
}

template <Farbe c>
Wertpaar_t FigurenBewerten(const Stellung_t& st, const Halbzugdaten_t& hz, const BauernEintrag_t& bauern) {
  constexpr Farbe g = Gegner(c);
  const Figurensatz_t& e = st.figuren[c];
  const Figurensatz_t& x = st.figuren[g];
  const Bedrohung_t& vonGegner = hz.bedrohung[c];  // what g attacks
  const Bedrohung_t& vonUns = hz.bedrohung[g];     // what c attacks
  Wertpaar_t s;

  // Schritt 1: outposts.
  const Bitboard vorposten = c == Weiss ? bauern.vorpostenWeiss : bauern.vorpostenSchwarz;
  for (Bitboard b = e.bitboard[Springer] & vorposten; b;) s += SpringerVorposten[Relativ<c>(FeldEntnehmen(b))];
  for (Bitboard b = e.bitboard[Laeufer] & vorposten; b;) s += LaeuferVorposten[Relativ<c>(FeldEntnehmen(b))];

  // Schritt 2: rooks on the seventh rank and against backward pawns on open files.
  if (e.bitboard[Turm] & RangMaske<c>(7)) {
    s += (x.bitboard[Bauer] & RangMaske<c>(7)) ? SiebteReiheBauern : SiebteReihe;
    if (x.bitboard[Koenig] & RangMaske<c>(8)) s += SiebteReiheKoenig;
  }
  if (e.anzahl[Turm] && (x.bitboard[Bauer] & bauern.rueckstaendigOffen))
    s += RueckstaendigerTurm * (e.anzahl[Turm] + 1);

  // Schritt 3: bishop corner patterns, looked at only with a bishop on one of the four squares.
  const Bitboard gegnerGedeckt = vonGegner.angegriffen;  // g's pawns there are defended
  const Bitboard lf = e.bitboard[Laeufer];
  const Bitboard xb = x.bitboard[Bauer];
  constexpr Bitboard Eckfelder = Bit(Relativ<c>(G8)) | Bit(Relativ<c>(B8)) | Bit(Relativ<c>(A7)) | Bit(Relativ<c>(H7));
  if (lf & Eckfelder) {
    if (IstEckmuster<c>(lf, xb, gegnerGedeckt, G8, Bit(Relativ<c>(F7)) | Bit(Relativ<c>(G6)))) s += LaeuferEcke;
    if (IstEckmuster<c>(lf, xb, gegnerGedeckt, B8, Bit(Relativ<c>(C7)) | Bit(Relativ<c>(B6)))) s += LaeuferEcke;
    if (IstEckmuster<c>(lf, xb, gegnerGedeckt, A7, Bit(Relativ<c>(B6)))) s += LaeuferEcke;
    if (IstEckmuster<c>(lf, xb, gegnerGedeckt, H7, Bit(Relativ<c>(G6)))) s += LaeuferEcke;
  }

  // Schritt 4: advanced passed pawns and the square in front of them.
  const Bitboard vorgerueckt = RangMaske<c>(7) | RangMaske<c>(6) | RangMaske<c>(5);
  for (Bitboard b = bauern.freibauern & e.bitboard[Bauer] & vorgerueckt; b;) {
    const Feld f = FeldEntnehmen(b);
    const int i = 7 - Rang<c>(f);
    const Bitboard vorn = Vor<c>(Bit(f));
    if (vonUns.angegriffen & Bit(f)) s += FreibauerGedeckt[i];
    if (hz.belegt & vorn) s += FreibauerBlockiert[i];
    if (vonGegner.angegriffen & vorn) s += VorfeldGegner[i];
    if (vonGegner.doppeltAngegriffen & vorn) s += VorfeldGegnerDoppelt[i];
    if (vonUns.angegriffen & vorn) s += VorfeldEigen[i];
    if (vonUns.doppeltAngegriffen & vorn) s += VorfeldEigenDoppelt[i];
  }

  // Schritt 5: a lone bishop wants its pawns on the other colour.
  if (e.anzahl[Laeufer] == 1) {
    const Bitboard farbe = (e.bitboard[Laeufer] & HelleFelder) ? HelleFelder : ~HelleFelder;
    s += LaeuferFarbe * (BitAnzahl(e.bitboard[Bauer] & ~farbe) - BitAnzahl(e.bitboard[Bauer] & farbe));
  }

  // Schritt 6: the enemy queen against a king without an inner pawn next to it.
  if (x.anzahl[Dame] && !(Tabellen.koenigAngriffe[e.KoenigsFeld()] & Innenfeld & e.bitboard[Bauer]))
    s += KoenigOhneDeckung;

  // Schritt 7: threats and pins against the enemy.
  const int bedroht =
      BitAnzahl(x.bitboard[Alle] & ((vonUns.angegriffen & ~vonGegner.angegriffen) | vonUns.bedroht));
  s += Drohung[bedroht < 6 ? bedroht : 6];
  s += Fesselung * BitAnzahl(vonUns.gefesselt & ~x.bitboard[Bauer]);

  // Schritt 8: a centre pawn on its home square held up by a piece in front.
  const Bitboard figurenOhneBauern = hz.belegt & ~(e.bitboard[Bauer] | x.bitboard[Bauer]);
  const Bitboard mittelbauern = e.bitboard[Bauer] & (Bit(Relativ<c>(D2)) | Bit(Relativ<c>(E2)));
  if (Vor<c>(mittelbauern) & figurenOhneBauern) s += MittelbauerBlockiert;
  return s;
}

// Mobilitaet's body, forced inline so that FigurenMobilitaet runs both colours without the two calls.
template <Farbe c>
[[gnu::always_inline]] inline Wertpaar_t MobilitaetBerechnen(const Stellung_t& st, const Halbzugdaten_t& hz) {
  constexpr Farbe g = Gegner(c);
  const Figurensatz_t& e = st.figuren[c];
  const Figurensatz_t& x = st.figuren[g];
  const Bedrohung_t& vonGegner = hz.bedrohung[c];
  const FeldMaskenPaar_t& masken = FeldMasken[c];
  Wertpaar_t s;

  // The mobility area: not own pieces, not attacked by enemy pawns, not attacked by the enemy unless c covers
  // the square twice; enemy pieces other than pawns always count.
  const Bitboard gebiet = ~(e.bitboard[Alle] | vonGegner.bauernAngriffe |
                            (vonGegner.angegriffen & ~hz.bedrohung[g].doppeltAngegriffen)) |
                          (x.bitboard[Alle] & ~x.bitboard[Bauer]);

  for (int i = 0; i < e.anzahl[Springer]; ++i) {
    const Feld f = e.liste[Springer][i];
    s += SpringerFeld[Relativ<c>(f)] + SpringerBeweglich[Gewichtet(masken, Tabellen.springerAngriffe[f] & gebiet)];
  }
  for (int i = 0; i < e.anzahl[Laeufer]; ++i)
    s += LaeuferBeweglich[Gewichtet(masken, LaeuferAngriffe(e.liste[Laeufer][i], hz.belegt) & gebiet)];

  // Rooks look through their own pieces other than pawns and king.
  const Bitboard turmSperre = x.bitboard[Alle] | e.bitboard[Bauer] | e.bitboard[Koenig];
  const Bitboard turmGebiet = HatRochaderecht<c>(st) ? gebiet & ~RochadeFelder<c>() : gebiet;
  for (int i = 0; i < e.anzahl[Turm]; ++i)
    s += TurmBeweglich[BitAnzahl(TurmAngriffe(e.liste[Turm][i], turmSperre) & turmGebiet)];

  const Bitboard dameGebiet = (~vonGegner.angegriffen & ~e.bitboard[Alle]) | x.bitboard[Dame];
  for (int i = 0; i < e.anzahl[Dame]; ++i)
    s += DameBeweglich[BitAnzahl(DamenAngriffe(e.liste[Dame][i], hz.belegt) & dameGebiet)];
  return s;
}

}  // namespace

template <Farbe c>
Wertpaar_t Mobilitaet(const Stellung_t& st, const Halbzugdaten_t& hz) {
  return MobilitaetBerechnen<c>(st, hz);
}
template Wertpaar_t Mobilitaet<Weiss>(const Stellung_t&, const Halbzugdaten_t&);
template Wertpaar_t Mobilitaet<Schwarz>(const Stellung_t&, const Halbzugdaten_t&);

Wertpaar_t FigurenMobilitaet(const Stellung_t& st, const Halbzugdaten_t& hz, const BauernEintrag_t&) {
  return MobilitaetBerechnen<Weiss>(st, hz) - MobilitaetBerechnen<Schwarz>(st, hz);
}

Wertpaar_t Figurenwertung(const Stellung_t& st, const Halbzugdaten_t& hz, const BauernEintrag_t& bauern) {
  return FigurenBewerten<Weiss>(st, hz, bauern) - FigurenBewerten<Schwarz>(st, hz, bauern);
}
