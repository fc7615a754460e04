// brett/kpk.cpp - the king-and-pawn-against-king table: marked by hand where the answer is immediate, then
// solved by repeated sweeps in place, and its probe.
// The stored ply counts depend on the sweep order and on the strong side taking the first winning move in
// square order: the recogniser turns them into scores, so they are kept exactly as built here.
#include <cstring>

#include "brett/tabellen.h"

namespace {

constexpr int8_t KpkOffen = 0;  // only while the table is built
constexpr int8_t KpkRemis = 126;
constexpr int8_t KpkUnmoeglich = 127;
constexpr int StarkAmZug = 4096;
constexpr int ScheibenGroesse = 8192;
constexpr int KpkGroesse = 24 * ScheibenGroesse;

}  // namespace

void Tabellen_t::KpkAufbauen() {
  // Schritt 1: one slice per pawn square of files a-d, ranks 7..2, in square order.
  std::memset(kpk, 0, sizeof kpk);
  Feld bauerDerScheibe[24];
  int n = 0;
  for (int f = 0; f < 64; ++f) {
    kpkScheibe[f] = -1;
    if (f >= A7 && f <= H2 && Linie(Feld(f)) < 4) {
      bauerDerScheibe[n] = Feld(f);
      kpkScheibe[f] = n++ * ScheibenGroesse;
    }
  }

  // Schritt 2: impossible placements, captures, stalemates and safe promotions.
  for (int i = 0; i < 24; ++i) {
    const Feld p = bauerDerScheibe[i];
    const Feld vorn = Feld(p - 8);
    const Bitboard bauerAngriffe = ((Bit(p) & OhneLinieA) >> 9) | ((Bit(p) & OhneLinieH) >> 7);
    for (int w = 0; w < 64; ++w) {
      for (int s = 0; s < 64; ++s) {
        int8_t* schwach = kpk + i * ScheibenGroesse + w * 64 + s;
        int8_t* stark = schwach + StarkAmZug;
        if (s == p || s == w || (koenigAngriffe[w] & Bit(Feld(s)))) {
          *schwach = *stark = KpkUnmoeglich;
          continue;
        }
        if (w == p) {
          *schwach = KpkUnmoeglich;
          *stark = KpkRemis;  // the weak king has just taken the pawn
          continue;
        }
        if (bauerAngriffe & Bit(Feld(w))) *stark = KpkUnmoeglich;
        if (!(koenigAngriffe[w] & ~(koenigAngriffe[s] | bauerAngriffe))) *schwach = KpkRemis;
        const bool blockiert = s == vorn || w == vorn;
        if (blockiert && !(koenigAngriffe[s] & ~koenigAngriffe[w] & ~Bit(p))) {
          *stark = KpkRemis;
        } else if (Reihe(p) == 1 && !blockiert && *stark != KpkUnmoeglich &&
                   (!(koenigAngriffe[w] & Bit(vorn)) || (koenigAngriffe[s] & Bit(vorn)))) {
          *stark = 1;
        }
      }
    }
  }

  // Schritt 3: sweep until nothing changes; entries written in a sweep are seen by the rest of it.
  for (bool geaendert = true; geaendert;) {
    geaendert = false;
    for (int index = 0; index < KpkGroesse; ++index) {
      if (kpk[index] != KpkOffen) continue;
      const int8_t neu = (index & StarkAmZug) ? KpkStarkerZug(index, bauerDerScheibe[index / ScheibenGroesse])
                                               : KpkSchwacherZug(index);
      if (neu != KpkOffen) {
        kpk[index] = neu;
        geaendert = true;
      }
    }
  }

  // Schritt 4: whatever is still open cannot be forced.
  for (int8_t& e : kpk)
    if (e == KpkOffen) e = KpkRemis;
}

// The strong side takes its first winning move in square order: king moves, then pawn pushes.
int8_t Tabellen_t::KpkStarkerZug(int index, Feld p) const {
  const int scheibe = index & ~(ScheibenGroesse - 1);
  const int w = index >> 6 & 63;
  const Feld s = Feld(index & 63);
  bool offen = false;
  // Folge: the weak side to move after the strong side's move; true when it is a win to take.
  auto gewonnen = [&](int folge, int8_t& wert) {
    const int8_t v = kpk[folge];
    if (v == KpkOffen) offen = true;
    if (v == KpkOffen || v >= KpkRemis) return false;
    wert = int8_t(v + 1);
    return true;
  };
  int8_t wert = KpkOffen;
  for (Bitboard b = koenigAngriffe[s]; b;)
    if (gewonnen(scheibe + w * 64 + FeldEntnehmen(b), wert)) return wert;
  const Feld vorn = Feld(p - 8);
  const bool vornFrei = vorn != w && vorn != s;
  if (Reihe(p) == 6 && vornFrei && gewonnen(kpkScheibe[p - 16] + w * 64 + s, wert)) return wert;
  if (kpkScheibe[vorn] >= 0 && gewonnen(kpkScheibe[vorn] + w * 64 + s, wert)) return wert;
  return offen ? KpkOffen : KpkRemis;
}

// The weak side takes the longest loss, and a draw as soon as it finds one.
int8_t Tabellen_t::KpkSchwacherZug(int index) const {
  const int scheibe = index & ~(ScheibenGroesse - 1);
  const Feld w = Feld(index >> 6 & 63);
  const int s = index & 63;
  bool offen = false;
  int8_t groesster = 0;
  for (Bitboard b = koenigAngriffe[w]; b;) {
    const int8_t v = kpk[scheibe + StarkAmZug + FeldEntnehmen(b) * 64 + s];
    if (v == KpkOffen) offen = true;
    else if (v != KpkUnmoeglich && v > groesster) groesster = v;
    if (groesster == KpkRemis) return KpkRemis;
  }
  return offen ? KpkOffen : int8_t(groesster + 1);
}

int Tabellen_t::KpkWert(bool starkeSeiteAmZug, Feld starkerKoenig, Feld schwacherKoenig, Feld bauer) const {
  if (kpkScheibe[bauer] < 0) {
    // Files e-h are read as their mirror image; a pawn on rank 1 or 8 has no entry at all.
    starkerKoenig = Feld(starkerKoenig ^ 7);
    schwacherKoenig = Feld(schwacherKoenig ^ 7);
    bauer = Feld(bauer ^ 7);
    if (kpkScheibe[bauer] < 0) return KpkUnmoeglich;
  }
  const int v = kpk[kpkScheibe[bauer] + (starkeSeiteAmZug ? StarkAmZug : 0) + schwacherKoenig * 64 + starkerKoenig];
  return v == KpkRemis ? -1 : v;
}
