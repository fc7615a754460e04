// brett/stellung.cpp - Stellung_t basics: start position, list rebuild, mirroring, attack test, material draw.
#include "brett/stellung.h"

#include <cstring>

#include "brett/bauern.h"

// anzahl comes from bit counts. Every type, Alle included, is held to MaxAnzahl, and the king
// count must be exactly one.
bool Figurensatz_t::ListenAufbauen() {
  for (int t = Alle; t <= Koenig; ++t) {
    anzahl[t] = int8_t(BitAnzahl(bitboard[t]));
    if (anzahl[t] > MaxAnzahl[t] || (t == Koenig && anzahl[t] != 1)) return false;
  }
  // Promotions append to the lists unchecked: the limits must still hold once every pawn has promoted.
  for (int t = Springer; t <= Dame; ++t)
    if (anzahl[t] + anzahl[Bauer] > MaxAnzahl[t]) return false;
  // liste[Alle] is not filled; only Bauer..Koenig get lists.
  for (int t = Bauer; t <= Koenig; ++t) {
    int i = 0;
    for (Bitboard b = bitboard[t]; b;) liste[t][i++] = FeldEntnehmen(b);
  }
  return true;
}

bool Figurensatz_t::KeinTurmRechts(Feld feld) const {
  // Keeps the rank's bits above feld. For e1 (bit 60) that is f1, g1 and h1.
  Bitboard rechts = (Bitboard(0xff) << (Reihe(feld) * 8)) & ~((Bit(feld) << 1) - 1);
  return (bitboard[Turm] & rechts) == 0;
}

bool Figurensatz_t::KeinTurmLinks(Feld feld) const {
  // Bit(feld) - 1 keeps the bits below feld on its rank: for e1, a1 to d1.
  Bitboard links = (Bitboard(0xff) << (Reihe(feld) * 8)) & (Bit(feld) - 1);
  return (bitboard[Turm] & links) == 0;
}

Stellung_t::Stellung_t() {
  // The tables must exist before any position reads them.
  TabellenAufbauen();
  // Set here because GrundstellungSetzen keeps rochadeAufTurm.
  rochadeAufTurm = 0;
  GrundstellungSetzen();
}

void Stellung_t::GrundstellungSetzen() {
  // Indexed by Figurart with Alle first. White stands on bits 48..63, the bits of ranks 2 and 1.
  static constexpr Bitboard WeissBrett[7] = {0xffff000000000000ull, 0x00ff000000000000ull, 0x4200000000000000ull,
                                        0x2400000000000000ull, 0x8100000000000000ull, 0x0800000000000000ull,
                                        0x1000000000000000ull};
  std::memset(figuren, 0, sizeof figuren);
  for (int t = Alle; t <= Koenig; ++t) {
    figuren[0].bitboard[t] = WeissBrett[t];
    // Swapping the bytes mirrors the ranks, which gives Black's set.
    figuren[1].bitboard[t] = __builtin_bswap64(WeissBrett[t]);
  }
  figuren[0].ListenAufbauen();
  figuren[1].ListenAufbauen();
  seiteAmZug = ::Weiss;
  epFeld = KeinEpFeld;
  // All four castling rights.
  rochaderechte = 15;
  turmKurz = H1;
  turmLang = A1;
  chess960 = 0;
}

void Stellung_t::Spiegeln(const Stellung_t& quelle) {
  seiteAmZug = Gegner(quelle.seiteAmZug);
  // XOR 0x38 flips the row: e3 (44) becomes 20, e6.
  epFeld = quelle.epFeld == KeinEpFeld ? KeinEpFeld : Feld(quelle.epFeld ^ 0x38);
  unsigned r = quelle.rochaderechte;
  // Swaps the colours' right bits: 1 with 4 and 2 with 8.
  rochaderechte = uint8_t((r & 1) << 2 | (r & 4) >> 2 | (r & 2) << 2 | (r & 8) >> 2);
  turmKurz = quelle.turmKurz;
  turmLang = quelle.turmLang;
  chess960 = quelle.chess960;
  rochadeAufTurm = quelle.rochadeAufTurm;
  for (int c = 0; c < 2; ++c) {
    // Colour c takes the other colour's men with the ranks flipped.
    for (int t = Alle; t <= Koenig; ++t) figuren[c].bitboard[t] = __builtin_bswap64(quelle.figuren[c ^ 1].bitboard[t]);
    figuren[c].ListenAufbauen();
  }
}

// Looks outward from feld with each piece type's pattern and meets the matching attackers. belegt
// comes from the caller, so an occupancy other than the board's can be tested.
bool Stellung_t::IstAngegriffen(Feld feld, Farbe angreifer, Bitboard belegt) const {
  const Bitboard* a = figuren[angreifer].bitboard;
  return (TurmAngriffe(feld, belegt) & (a[Turm] | a[Dame])) != 0 ||
         (LaeuferAngriffe(feld, belegt) & (a[Laeufer] | a[Dame])) != 0 ||
         (Tabellen.springerAngriffe[feld] & a[Springer]) != 0 || (BauernAngreiferFelder(angreifer, feld) & a[Bauer]) != 0 ||
         (Tabellen.koenigAngriffe[feld] & a[Koenig]) != 0;
}

int Stellung_t::UngenuegendesMaterialOhneBauern() const {
  const Figurensatz_t& w = figuren[::Weiss];
  const Figurensatz_t& s = figuren[::Schwarz];
  int leichte = w.anzahl[Springer] + w.anzahl[Laeufer] + s.anzahl[Springer] + s.anzahl[Laeufer];
  // Three men in all with one minor piece: king and knight, or king and bishop, against a bare
  // king.
  if (w.anzahl[Alle] + s.anzahl[Alle] == 3 && leichte == 1) return MaterialRemis;
  Bitboard laeufer = w.bitboard[Laeufer] | s.bitboard[Laeufer];
  Bitboard alle = w.bitboard[Alle] | s.bitboard[Alle];
  constexpr Bitboard Hell = 0xaa55aa55aa55aa55ull;  // a8 is a light square
  // Only kings and bishops, and every bishop, of either side, on squares of one colour. Bare kings
  // pass too, since laeufer is then 0.
  bool nurKoenigeUndLaeufer = (alle & ~laeufer & ~(w.bitboard[Koenig] | s.bitboard[Koenig])) == 0;
  if (nurKoenigeUndLaeufer && ((laeufer & Hell) == 0 || (laeufer & ~Hell) == 0)) return MaterialRemis;
  return KeinRemis;
}
