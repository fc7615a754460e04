// suche/koenig.cpp - king safety (opening half, weighted by the side's own material) and king activity
// (endgame half: a central, mobile king near the passed pawns, and the pawn race of pure pawn endings).
// Each term is written once for colour c and taken as White's minus Black's.
#include "suche/koenig.h"

#include "brett/stellung.h"
#include "suche/bewertung_felder.h"

namespace {

constexpr int16_t KoenigFeld[64] = {
    0,  0,  0, 0,  0,  0, 0,  0,   //
    0,  0,  0, 0,  0,  0, 0,  0,   //
    0,  0,  0, 0,  0,  0, 0,  0,   //
    0,  0,  0, 0,  0,  0, 0,  0,   //
    31, 0,  0, 0,  0,  0, 0,  31,  //
    30, 28, 0, 0,  0,  0, 28, 30,  //
    47, 49, 7, -2, -2, 7, 49, 47,  //
    43, 81, 37, 7, 7,  37, 81, 43,
};
constexpr int Schild[6] = {38, 2, 10, 3, -5, -38};

// By the number of free squares within three king steps.
constexpr int16_t KoenigsBereich[24] = {-148, -112, -52, -27, -16, -10, -7, -5, -4, -3, -3, -2,
                                        -2,   -2,   -1,  -1,  -1,  -1,  -1, -1, -1, -1, -1, 0};

// Colour c's king term before the material weighting.
template <Farbe c>
int KoenigsGefahr(const Stellung_t& st, const Halbzugdaten_t& hz, const BauernEintrag_t& bauern) {
  constexpr Farbe g = Gegner(c);
  const Figurensatz_t& e = st.figuren[c];
  const Figurensatz_t& x = st.figuren[g];
  const Bedrohung_t& vonGegner = hz.bedrohung[c];
  const Feld k = e.KoenigsFeld();
  const Bitboard nachbarn = Tabellen.koenigAngriffe[k];
  int s = KoenigFeld[Relativ<c>(k)];

  // Schritt 1: squares next to the king attacked twice, worse where the queen lands with few escapes.
  const Bitboard doppelt = nachbarn & vonGegner.doppeltAngegriffen;
  if (doppelt) {
    s -= MehrAlsEins(doppelt) ? 39 : 15;
    Bitboard dame = 0;
    for (int i = 0; i < x.anzahl[Dame]; ++i) dame |= DamenAngriffe(x.liste[Dame][i], hz.belegt);
    const Bitboard flucht = nachbarn & ~vonGegner.angegriffen & ~e.bitboard[Alle];
    for (Bitboard b = doppelt & dame; b;) {
      const Feld o = FeldEntnehmen(b);
      s -= MehrAlsEins(flucht & Tabellen.springerAngriffe[o]) ? 54 : 92;
    }
  }

  // Schritt 2: an open king file, and own pieces pinned next to the king.
  if (bauern.offeneLinien & (uint32_t(1) << Linie(k))) s -= 18 * x.anzahl[Dame] + 15 * x.anzahl[Turm];
  s -= 8 * BitAnzahl(vonGegner.gefesselt & nachbarn);

  // Schritt 3: the pawn shield, blended with the one of the castling square while castling is possible.
  const Bitboard p = e.bitboard[Bauer];
  const Bitboard schild = p & (BauernAngriffe<c>(p) | Seitlich(p) | (RangMaske<c>(2) & BauernAngriffe<g>(p)));
  const Bitboard zone = Bit(k) | Vor<c>(Bit(k)) | Vor<c>(Vor<c>(Bit(k)));
  const int jetzt = Bauernschild(schild, zone);
  const bool kurz = st.rochaderechte & (c == Weiss ? RochadeWeissKurz : RochadeSchwarzKurz);
  const bool lang = st.rochaderechte & (c == Weiss ? RochadeWeissLang : RochadeSchwarzLang);
  if (!kurz && !lang) return s + jetzt;
  const Bitboard rochadeZone = LinienMaske(kurz ? 6 : 2) & (RangMaske<c>(1) | RangMaske<c>(2) | RangMaske<c>(3));
  return s + (9 * Bauernschild(schild, rochadeZone) + 7 * jetzt) / 16 + 35;
}

// The weighting: nothing near a material sum of 5000, negative below it; losses grow faster than gains.
int NachMaterial(int s, int material) {
  const int w = (material - 5000) / 256 * 20;
  if (s >= 0) return w * s;
  const int q = (26 * s + 260) * s / 8192;
  return w * (s - (q < 2000 ? q : 2000));
}

template <Farbe c>
int Aktivitaet(const Stellung_t& st, const Halbzugdaten_t& hz, Bitboard vorFreibauern) {
  constexpr Farbe g = Gegner(c);
  const Figurensatz_t& e = st.figuren[c];
  const Bitboard frei = ~hz.bedrohung[c].angegriffen;
  const Feld k = e.KoenigsFeld();
  int a = Mittelpunktsnaehe[st.figuren[g].KoenigsFeld()] - Mittelpunktsnaehe[k];

  // Schritt 1: the king's reach in one, two and three steps over squares the enemy does not attack.
  const Bitboard e1 = Bit(k) | (Tabellen.koenigAngriffe[k] & frei);
  if (!(e1 & Innenfeld)) a -= 153;
  const Bitboard e2 = KoenigsUmgebung((e1 & ~e.bitboard[Alle]) | Bit(k)) & frei;
  const Bitboard e3 = KoenigsUmgebung((e2 & ~e.bitboard[Alle]) | Bit(k)) & frei;

  // Schritt 2: own pawns within reach, room to move, and the squares in front of passed pawns.
  a += 47 * BitAnzahl(e.bitboard[Bauer] & e2) - 10 * BitAnzahl(e.bitboard[Bauer] & e1);
  const int n = BitAnzahl(e3 & ~e.bitboard[Alle]);
  a += KoenigsBereich[n < 23 ? n : 23];
  if (n == 0 && st.seiteAmZug == c && e.anzahl[Alle] == e.anzahl[Bauer] + 1) a -= 300;
  a += 109 * BitAnzahl(vorFreibauern & e1) + 143 * BitAnzahl(vorFreibauern & e2) + 46 * BitAnzahl(vorFreibauern & e3);
  return a;
}

}  // namespace

int Bauernschild(Bitboard schildBauern, Bitboard zone) {
  return Schild[3 * !(schildBauern & zone) + !(schildBauern & NachLinks(zone)) + !(schildBauern & NachRechts(zone))];
}

int32_t Koenigssicherheit(const Stellung_t& st, const Halbzugdaten_t& hz, const BauernEintrag_t& bauern,
                          int32_t weissMaterial, int32_t schwarzMaterial) {
  return (NachMaterial(KoenigsGefahr<Weiss>(st, hz, bauern), weissMaterial) -
          NachMaterial(KoenigsGefahr<Schwarz>(st, hz, bauern), schwarzMaterial)) /
         1024;
}

int32_t KoenigsAktivitaet(const Stellung_t& st, const Halbzugdaten_t& hz, const BauernEintrag_t& bauern) {
  const Figurensatz_t& w = st.figuren[Weiss];
  const Figurensatz_t& b = st.figuren[Schwarz];
  const Bitboard wf = bauern.freibauern & w.bitboard[Bauer];
  const Bitboard bf = bauern.freibauern & b.bitboard[Bauer];
  const Bitboard vorFreibauern = Vor<Weiss>(wf) | Vor<Schwarz>(bf);
  int a = Aktivitaet<Weiss>(st, hz, vorFreibauern) - Aktivitaet<Schwarz>(st, hz, vorFreibauern);

  // Pure pawn endings: count the passers and decide the race by the catch regions.
  const bool nurBauern = w.anzahl[Alle] == w.anzahl[Bauer] + 1 && b.anzahl[Alle] == b.anzahl[Bauer] + 1;
  if (nurBauern && (wf | bf)) {
    a += 253 * (BitAnzahl(wf) - BitAnzahl(bf));
    if (!(bauern.fangWeiss & Bit(b.KoenigsFeld()))) a += 249;
    if (!(bauern.fangSchwarz & Bit(w.KoenigsFeld()))) a -= 249;
  }
  return a;
}
