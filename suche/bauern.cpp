// suche/bauern.cpp - the pawn structure and the pawn cache: square values, doubled, isolated, unconnected
// and backward pawns, passed pawns with their catch regions, outposts and advanced pawn groups.
// Black's part is White's with the ranks mirrored; everything depends on the two pawn sets alone.
#include "suche/bauern.h"

#include "brett/stellung.h"
#include "suche/bewertung_felder.h"

namespace {

constexpr Wertpaar_t BauernFeldHalb[8][4] = {
    {},
    {},
    {{107, 106}, {247, 199}, {230, 205}, {273, 215}},
    {{6, 3}, {146, 96}, {129, 102}, {172, 112}},
    {{-48, -37}, {92, 56}, {75, 62}, {118, 72}},
    {{-68, -52}, {72, 41}, {55, 47}, {98, 57}},
    {{-76, -57}, {64, 36}, {47, 42}, {90, 52}},
    {},
};
constexpr FeldTabelle_t BauernFeld = Gespiegelt(BauernFeldHalb);

constexpr Wertpaar_t FreibauerHalb[8][4] = {
    {},
    {{635, 1141}, {639, 1130}, {638, 1055}, {660, 984}},
    {{231, 508}, {235, 487}, {234, 422}, {256, 351}},
    {{118, 325}, {122, 304}, {121, 239}, {143, 168}},
    {{50, 158}, {54, 137}, {53, 72}, {75, 1}},
    {{34, 33}, {38, 12}, {37, -53}, {59, -124}},
    {{42, -13}, {46, -34}, {45, -99}, {67, -170}},
    {},
};
constexpr FeldTabelle_t Freibauer = Gespiegelt(FreibauerHalb);

// By rank digit (White's view); ranks 1 and 8 hold no passer that could earn it.
constexpr Wertpaar_t VerbundenerFreibauer[9] = {{},       {},       {10, 11}, {10, 11}, {22, 26},
                                                 {30, 34}, {40, 45}, {50, 57}, {}};

constexpr Wertpaar_t Doppelbauer{151, 139};
constexpr Wertpaar_t Dreifachbauer{300, 300};  // once more for each pawn with two or more before it on its file
constexpr Wertpaar_t IsoliertRand{19, 30};
constexpr Wertpaar_t IsoliertMitte{80, 99};
constexpr Wertpaar_t IsoliertDoppelt{116, 114};
constexpr Wertpaar_t Unverbunden{11, 11};
constexpr Wertpaar_t Rueckstaendig{33, 46};
constexpr Wertpaar_t VorgerueckteGruppe[2] = {{170, 76}, {381, 284}};  // rank 5, rank 6
constexpr Wertpaar_t BauernMehrheit{0, 92};                           // per pawn more than the opponent

struct Seite_t {
  Wertpaar_t wert;
  Bitboard freibauern;
  Bitboard fang;
  Bitboard vorposten;
  Bitboard rueckstaendigOffen;
};

// Colour c's pawn terms, positive for c.
template <Farbe c>
Seite_t SeiteBewerten(Bitboard eigen, Bitboard gegner) {
  constexpr Farbe g = Gegner(c);
  Seite_t s{};
  const Bitboard eigenAngriffe = BauernAngriffe<c>(eigen);
  const Bitboard gegnerAngriffe = BauernAngriffe<g>(gegner);

  // Outposts: no enemy pawn attacks the square now or after up to two pushes that avoid c's pawns and the
  // squares they attack.
  const Bitboard sperre = eigen | eigenAngriffe;
  const Bitboard schritt1 = Vor<g>(gegner) & ~sperre;
  const Bitboard schritt2 = Vor<g>(schritt1) & ~sperre;
  s.vorposten = eigenAngriffe & ~BauernAngriffe<g>(gegner | schritt1 | schritt2);

  // Square values, then the file terms: the k-th pawn of a file pays for each earlier one, so a file of n
  // pawns pays n - 1 times the doubled and n - 2 times the tripled cost.
  for (Bitboard b = eigen; b;) s.wert += BauernFeld[Relativ<c>(FeldEntnehmen(b))];
  const Bitboard zweite = eigen & VorneFuellen<c>(eigen);  // pawns with an own pawn behind them
  const Bitboard dritte = eigen & VorneFuellen<c>(zweite);
  s.wert -= Doppelbauer * BitAnzahl(zweite) + Dreifachbauer * BitAnzahl(dritte);
  const Bitboard linien = LinienFuellen(eigen);
  const Bitboard isoliert = linien & ~Seitlich(linien);
  constexpr Bitboard rand = (LinienMaske(0) | LinienMaske(7)) & RangMaske(8);
  s.wert -= IsoliertRand * BitAnzahl(isoliert & rand) + IsoliertMitte * BitAnzahl(isoliert & RangMaske(8) & ~rand) +
            IsoliertDoppelt * BitAnzahl(LinienFuellen(zweite & isoliert) & RangMaske(8));

  // Unconnected pawns: a neighbour file has pawns, but none stands beside or diagonally next to this one, and
  // no pawn still on rank 2 can come level with it.
  const Bitboard nachbarn = Seitlich(eigen | Vor<c>(eigen) | Zurueck<c>(eigen));
  const Bitboard nachzuegler = Seitlich(Vor<c>(Vor<c>(eigen & RangMaske<c>(2))));
  s.wert -= Unverbunden * BitAnzahl(eigen & Seitlich(linien) & ~nachbarn & ~nachzuegler);

  // Backward pawns: the square in front is attacked by an enemy pawn, and nothing covers this pawn.
  const Bitboard rueckstaendig =
      eigen & Zurueck<c>(gegnerAngriffe) & ~eigenAngriffe & ~Seitlich(eigen);
  s.wert -= Rueckstaendig * BitAnzahl(rueckstaendig);
  s.rueckstaendigOffen = rueckstaendig & ~LinienFuellen(gegner);

  // Passed pawns: no enemy pawn and no square it attacks in front on the own file.
  s.freibauern = eigen & ~VorneFuellen<g>(gegner | gegnerAngriffe);
  const Bitboard verbunden = Seitlich(s.freibauern | Vor<c>(s.freibauern) | Zurueck<c>(s.freibauern));
  s.fang = ~Bitboard(0);
  for (Bitboard b = s.freibauern; b;) {
    const Feld f = FeldEntnehmen(b);
    s.wert += Freibauer[Relativ<c>(f)];
    if (verbunden & Bit(f)) s.wert += VerbundenerFreibauer[Rang<c>(f)];
    s.fang &= FangRegion<c>(eigen & ~Bit(f), gegner, Bit(f));
  }

  // Advanced pawn groups: more own pawns alongside on ranks 5 and 6 than enemy pawns that could challenge.
  const Bitboard rang56 = RangMaske<c>(5) | RangMaske<c>(6);
  for (Bitboard b = eigen & rang56 & ~s.freibauern; b;) {
    const Bitboard p = Bit(FeldEntnehmen(b));
    if ((Vor<c>(p) | Vor<c>(Vor<c>(p))) & gegner) continue;
    const int gegen = BitAnzahl(gegner & Seitlich(Zurueck<c>(p) | Zurueck<c>(Zurueck<c>(p))));
    const int mit = BitAnzahl(eigen & rang56 & Seitlich(p | Vor<c>(p)));
    if (gegen < mit) s.wert += VorgerueckteGruppe[(p & RangMaske<c>(6)) ? 1 : 0];
  }
  return s;
}

}  // namespace

template <Farbe c>
Bitboard FangRegion(Bitboard eigene, Bitboard gegner, Bitboard freibauer) {
  const Bitboard frei = ~(gegner | eigene | BauernDoppelAngriffe<c>(eigene));
  const Feld p = ErstesFeld(freibauer);
  const int rang = Rang<c>(p);
  const int zuege = rang >= 8 ? 0 : rang <= 3 ? 5 : 8 - rang;
  Bitboard region = LinienMaske(Linie(p)) & RangMaske<c>(8);
  for (int i = 0; i < zuege; ++i)
    region = KoenigsUmgebung(region & frei) | (eigene & BauernAngriffe<Gegner(c)>(region));
  return region & frei;
}
template Bitboard FangRegion<Weiss>(Bitboard, Bitboard, Bitboard);
template Bitboard FangRegion<Schwarz>(Bitboard, Bitboard, Bitboard);

void BauernEintragBerechnen(const Stellung_t& st, const Halbzugdaten_t& hz, BauernEintrag_t& e) {
  const Bitboard weiss = st.figuren[Weiss].bitboard[Bauer];
  const Bitboard schwarz = st.figuren[Schwarz].bitboard[Bauer];
  const Seite_t w = SeiteBewerten<Weiss>(weiss, schwarz);
  const Seite_t b = SeiteBewerten<Schwarz>(schwarz, weiss);

  e.schluessel = hz.bauernSchluessel;
  e.freibauern = w.freibauern | b.freibauern;
  e.fangWeiss = w.fang;
  e.fangSchwarz = b.fang;
  e.vorpostenWeiss = w.vorposten;
  e.vorpostenSchwarz = b.vorposten;
  e.rueckstaendigOffen = w.rueckstaendigOffen | b.rueckstaendigOffen;
  e.offeneLinien = ~uint32_t(LinienFuellen(weiss | schwarz) & RangMaske(8));  // rank 8 is bits 0-7
  e.wert = BauernMehrheit * (BitAnzahl(weiss) - BitAnzahl(schwarz)) + w.wert - b.wert;
}
