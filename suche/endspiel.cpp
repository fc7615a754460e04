// suche/endspiel.cpp - ErkenneEndspiel: endings of at most six men that the general evaluation misjudges.
// Every rule is written for the attacker as White; the other colour reads the rule with ranks mirrored and
// the value negated, and the value is finally turned to the side to move's view.
#include "suche/endspiel.h"

#include <initializer_list>

#include "brett/tabellen.h"
#include "suche/bewertung_felder.h"
#include "suche/material.h"

namespace {

constexpr EndspielErgebnis_t Keins{EndspielKeins, 0};
constexpr int32_t KeineRegel = -1;  // no rule matched: the pawnless rule may still decide

// One side's men apart from the king as a number: pawns, knights, bishops, rooks, queens as decimal digits.
// Within six men no count exceeds 5, so no two sets share a number.
constexpr int KB = 10000, KS = 1000, KL = 100, KT = 10;
constexpr int Satz(const Figurensatz_t& s) {
  return s.anzahl[Bauer] * KB + s.anzahl[Springer] * KS + s.anzahl[Laeufer] * KL + s.anzahl[Turm] * KT +
         s.anzahl[Dame];
}
constexpr int Leichte(int satz) { return satz / KS % 10 + satz / KL % 10; }

constexpr Bitboard Ecken = Bit(A8) | Bit(H8) | Bit(A1) | Bit(H1);
constexpr Bitboard NebenEcken = Bit(B8) | Bit(G8) | Bit(A7) | Bit(H7) | Bit(A2) | Bit(H2) | Bit(B1) | Bit(G1);
constexpr Bitboard Zentrum16 = 0x00003c3c3c3c0000ull;  // c3..f6

constexpr int TurmEndspielBauer[64] = {
    0,    0,    0,    0,    0,    0,    0,    0,     //
    1700, 2300, 2400, 2400, 2400, 2400, 2300, 1700,  //
    1200, 1700, 1800, 1800, 1800, 1800, 1700, 1200,  //
    800,  1300, 1500, 1400, 1500, 1400, 1300, 800,   //
    400,  1000, 1100, 1100, 1100, 1100, 1000, 400,   //
    200,  350,  400,  400,  400,  400,  350,  200,   //
    200,  350,  400,  400,  400,  400,  350,  200,   //
    0,    0,    0,    0,    0,    0,    0,    0,
};
constexpr int LeichtGegenTurmBauer[64] = {
    0,    0,    0,    0,    0,    0,    0,    0,     //
    -50,  -20,  -20,  -20,  -20,  -20,  -20,  -50,   //
    -100, -80,  -80,  -80,  -80,  -80,  -80,  -100,  //
    -150, -130, -130, -130, -130, -130, -130, -150,  //
    -200, -180, -180, -180, -180, -180, -180, -200,  //
    -250, -220, -220, -220, -220, -220, -220, -250,  //
    -250, -220, -220, -220, -220, -220, -220, -250,  //
    0,    0,    0,    0,    0,    0,    0,    0,
};
// By the rank digit of a knight that blockades the pawn.
constexpr int SpringerBlockade[9] = {0, 0, 410, 480, 510, 530, 550, 0, 0};

int Rang(Feld f) { return 8 - Reihe(f); }

// The position as the attacker a sees it: ranks mirrored when a is Black, so a's pawns run toward rank 8.
struct Sicht_t {
  const Stellung_t& st;
  Farbe a;

  const Figurensatz_t& Angreifer() const { return st.figuren[a]; }
  const Figurensatz_t& Verteidiger() const { return st.figuren[Gegner(a)]; }
  // The square of the first piece of type t in s's list.
  Feld Auf(const Figurensatz_t& s, Figurart t, int i = 0) const { return Feld(s.liste[t][i] ^ (a == Weiss ? 0 : 56)); }
  Feld Ka() const { return Auf(Angreifer(), Koenig); }
  Feld Kd() const { return Auf(Verteidiger(), Koenig); }
  bool AngreiferAmZug() const { return st.seiteAmZug == a; }
  // wert is the attacker's view.
  EndspielErgebnis_t Ergebnis(EndspielArt art, int wert) const { return {art, AngreiferAmZug() ? wert : -wert}; }
  EndspielErgebnis_t Exakt(int wert) const { return Ergebnis(EndspielExakt, wert); }
};

int EckWert(Feld k) { return (Ecken & Bit(k)) ? 5 : (NebenEcken & Bit(k)) ? 0 : -4; }

// How far a lone king is driven into a corner and faces the attacking king.
int KoenigEingeengt(Feld ka, Feld kd) {
  int e = EckWert(kd);
  if (Rand & Bit(kd)) e += 3;
  if (!(Zentrum16 & Bit(kd))) e += 1;
  if (Tabellen.koenigAngriffe[ka] & Tabellen.koenigAngriffe[kd]) e += 3;
  return e;
}
int TurmWert(int e) { return e < 1 ? 1 : (e < 8 ? e : 8) * 8 * (e + 10); }

EndspielErgebnis_t BauerGegenKoenig(const Sicht_t& v) {
  const int w = Tabellen.KpkWert(v.AngreiferAmZug(), v.Ka(), v.Kd(), v.Auf(v.Angreifer(), Bauer));
  return v.Exakt(w == -1 ? 1 : 7306 - 10 * w);
}

EndspielErgebnis_t TurmGegenLeicht(const Sicht_t& v) {
  const Feld kd = v.Kd();
  const bool springer = v.Verteidiger().anzahl[Springer] > 0;
  const Feld m = v.Auf(v.Verteidiger(), springer ? Springer : Laeufer);
  int e = KoenigEingeengt(v.Ka(), kd);
  if (springer && (Ecken & Bit(m))) e += 1;
  if (Linie(kd) == Linie(m) || Reihe(kd) == Reihe(m)) e += 2;
  const Bitboard wirkung = springer ? Tabellen.springerAngriffe[m] : LaeuferAngriffe(m, 0);
  if (!(Tabellen.koenigAngriffe[kd] & (Bit(m) | wirkung))) e += 1;
  const int d = KoenigsDistanz(kd, m);
  e += d == 1 ? 0 : d == 2 ? 2 : 4;
  if (v.AngreiferAmZug()) e += 1;
  return v.Exakt(TurmWert(e));
}

EndspielErgebnis_t LaeuferSpringer(const Sicht_t& v) {
  const Feld ka = v.Ka(), kd = v.Kd();
  const bool hell = HelleFelder & Bit(v.Auf(v.Angreifer(), Laeufer));
  const int m1 = LinienReihenDistanz(kd, hell ? A8 : H8);
  const int m2 = LinienReihenDistanz(kd, hell ? H1 : A1);
  return v.Exakt(Mittelpunktsnaehe[kd] - Mittelpunktsnaehe[ka] - 3 * Distanz(ka, kd) + 6119 -
                 60 * (m1 < m2 ? m1 : m2));
}

// A rook pawn whose promotion square the bishop does not cover is a draw once the king stands in front.
EndspielErgebnis_t LaeuferBauer(const Sicht_t& v) {
  const Feld p = v.Auf(v.Angreifer(), Bauer);
  const int l = Linie(p);
  const bool hell = HelleFelder & Bit(v.Auf(v.Angreifer(), Laeufer));
  if ((l != 0 && l != 7) || hell == bool(HelleFelder & Bit(FeldAus(l, 0)))) return v.Ergebnis(EndspielAddieren, 0);
  const Feld kd = v.Kd();
  const bool davor = Rang(kd) >= 7 && (l == 0 ? Linie(kd) <= 1 : Linie(kd) >= 6);
  return davor ? v.Exakt(1) : v.Ergebnis(EndspielAddieren, -1000);
}

EndspielErgebnis_t TurmBauerGegenTurm(const Sicht_t& v) {
  // Pawns on files e-h are read as their mirror image on files a-d.
  const int spiegel = Linie(v.Auf(v.Angreifer(), Bauer)) >= 4 ? 7 : 0;
  const Feld p = Feld(v.Auf(v.Angreifer(), Bauer) ^ spiegel);
  const Feld ka = Feld(v.Ka() ^ spiegel), kd = Feld(v.Kd() ^ spiegel);
  const Feld r = Feld(v.Auf(v.Verteidiger(), Turm) ^ spiegel);
  const int f = Linie(p);
  if (Linie(kd) == f && Rang(kd) >= 7 && Rang(r) == 6) return v.Exakt(1);

  const int t = Linie(ka) > f ? Linie(ka) - f : f - Linie(ka);
  const int j = Rang(ka) > 7 ? Rang(ka) - 7 : 7 - Rang(ka);
  const Feld u = Feld(p - 8 - (Linie(kd) != f && f > 0 ? 1 : 0));
  int w = 4 * (KoenigsDistanz(kd, u) - (t > j ? t : j)) + TurmEndspielBauer[p];
  if (Rang(r) - Rang(p) > 3) w += 200;
  if (Linie(r) - f > 3 && Linie(kd) <= f) w -= 300;
  if (Linie(kd) == f && Rang(kd) > Rang(p)) w -= 100;
  if (!v.AngreiferAmZug()) w -= 6;
  return v.Exakt(w < 1 ? 1 : w);
}

EndspielErgebnis_t LeichtBauerGegenTurm(const Sicht_t& v) {
  const Feld p = v.Auf(v.Angreifer(), Bauer), ka = v.Ka(), kd = v.Kd();
  return v.Exakt(Mittelpunktsnaehe[kd] - Mittelpunktsnaehe[ka] + LeichtGegenTurmBauer[p] + Distanz(kd, p) -
                 Distanz(ka, p));
}

EndspielErgebnis_t TurmLeichtGegenTurm(const Sicht_t& v) {
  int e = KoenigEingeengt(v.Ka(), v.Kd());
  if (v.Angreifer().anzahl[Springer] && (Ecken & Bit(v.Auf(v.Angreifer(), Springer)))) e -= 1;
  if (v.AngreiferAmZug()) e += 1;
  return v.Exakt(TurmWert(e));
}

// Two knights against a pawn: a knight blockading the pawn far up keeps the winning chances.
EndspielErgebnis_t SpringerGegenBauer(const Sicht_t& v) {
  const Feld p = v.Auf(v.Verteidiger(), Bauer), ka = v.Ka(), kd = v.Kd();
  const Feld s1 = v.Auf(v.Angreifer(), Springer, 0), s2 = v.Auf(v.Angreifer(), Springer, 1);
  int blockade = -1;  // rank of the nearest knight in front of the pawn on its file
  for (Feld s : {s1, s2})
    if (Linie(s) == Linie(p) && Reihe(s) > Reihe(p) && Rang(s) > blockade) blockade = Rang(s);
  int n = blockade < 0 ? 1 : SpringerBlockade[blockade];
  if (n > 1) {
    const Feld b = FeldAus(Linie(p), 8 - blockade);
    if (blockade >= 5) n += 2300;
    else if (blockade == 4 && b != B4 && b != G4) n += 1800;
    int lr = 99, ks = 99;
    for (Feld ecke : {A8, H8, A1, H1}) {
      lr = LinienReihenDistanz(kd, ecke) < lr ? LinienReihenDistanz(kd, ecke) : lr;
      ks = KoenigsDistanz(kd, ecke) < ks ? KoenigsDistanz(kd, ecke) : ks;
    }
    return v.Exakt(n - 50 * lr - 20 * ks - 2 * Distanz(ka, kd));
  }
  // No blockade: only a king caught near a corner gives the knights something.
  if ((Ecken | NebenEcken) & Bit(kd)) {
    const Bitboard frei =
        ~(Tabellen.koenigAngriffe[ka] | Tabellen.springerAngriffe[s1] | Tabellen.springerAngriffe[s2]);
    const Bitboard nachbarn = frei & Tabellen.koenigAngriffe[kd];
    if (BitAnzahl(frei & KoenigsUmgebung(nachbarn)) <= 1) n = 2750 - Linie(p);
  }
  return v.Exakt(n);
}

// The rule for attacker a, or art KeineRegel.
EndspielErgebnis_t Regel(const Sicht_t& v, int maenner) {
  const int a = Satz(v.Angreifer()), d = Satz(v.Verteidiger());
  switch (maenner) {
    case 3:
      if (d != 0) break;
      if (a == KB) return BauerGegenKoenig(v);
      if (a == KS || a == KL) return v.Exakt(0);
      break;
    case 4:
      if (d == 0) {
        if (a == 2 * KS) return v.Exakt(1);
        if (a == KL + KS) return LaeuferSpringer(v);
        if (a == KL + KB) return LaeuferBauer(v);
      } else if (v.Angreifer().anzahl[Alle] == 2) {
        if (Leichte(a) == Leichte(d) && a / KT % 10 == d / KT % 10 && a % 10 == d % 10) return v.Exakt(0);
        if (a == KT && (d == KS || d == KL)) return TurmGegenLeicht(v);
      }
      break;
    case 5:
      if (a == KT + KB && d == KT) return TurmBauerGegenTurm(v);
      if ((a == KS + KB || a == KL + KB) && d == KT) return LeichtBauerGegenTurm(v);
      if (a == 2 * KS && d == KB) return SpringerGegenBauer(v);
      if ((a == KT + KS || a == KT + KL) && d == KT) return TurmLeichtGegenTurm(v);
      break;
    case 6:
      if (a == KT + KB && (d == KT + KS || d == KT + KL)) return LeichtBauerGegenTurm(v);
      if ((a == KS + KB || a == KL + KB) && (d == 2 * KS || d == KS + KL || d == 2 * KL))
        return LeichtBauerGegenTurm(v);
      break;
  }
  return {KeineRegel, 0};
}

int Summe(const Figurensatz_t& s) {
  int summe = 0;
  for (int t = Bauer; t <= Dame; ++t) summe += MaterialWerte[t][s.anzahl[t]];
  return summe;
}

}  // namespace

int KoenigsDistanz(Feld a, Feld b) {
  const int dl = Linie(a) > Linie(b) ? Linie(a) - Linie(b) : Linie(b) - Linie(a);
  const int dr = Reihe(a) > Reihe(b) ? Reihe(a) - Reihe(b) : Reihe(b) - Reihe(a);
  return dl > dr ? dl : dr;
}

int LinienReihenDistanz(Feld a, Feld b) {
  const int dl = Linie(a) > Linie(b) ? Linie(a) - Linie(b) : Linie(b) - Linie(a);
  const int dr = Reihe(a) > Reihe(b) ? Reihe(a) - Reihe(b) : Reihe(b) - Reihe(a);
  return dl + dr;
}

int Distanz(Feld a, Feld b) {
  const int k = KoenigsDistanz(a, b);
  return 2 * k + (LinienReihenDistanz(a, b) - k);
}

int BauernlosWert(const Stellung_t& st) {
  const int f = Summe(st.figuren[Weiss]), g = Summe(st.figuren[Schwarz]);
  int c = f - g;
  if (c == 0) return 0;
  if (c > 3435) c += 200;
  else if (c > 0) c = (c - 1000) / 2 > 0 ? (c - 1000) / 2 : 0;
  else if (c < -3435) c -= 200;
  else c = (c + 1000) / 2 < 0 ? (c + 1000) / 2 : 0;
  const Feld kw = st.figuren[Weiss].KoenigsFeld(), ks = st.figuren[Schwarz].KoenigsFeld();
  const int m = 5 - Distanz(kw, ks);
  c += f > g ? 2 * m : -2 * m;
  return c + Mittelpunktsnaehe[ks] - Mittelpunktsnaehe[kw];
}

EndspielErgebnis_t ErkenneEndspiel(const Stellung_t& st) {
  const Figurensatz_t& w = st.figuren[Weiss];
  const Figurensatz_t& b = st.figuren[Schwarz];
  const int maenner = w.anzahl[Alle] + b.anzahl[Alle];
  if (maenner > 6) return Keins;
  // A pawn on its first or last rank makes no real position (a FEN may still hold one): no verdict.
  const Bitboard bauern = w.bitboard[Bauer] | b.bitboard[Bauer];
  if (bauern & (RangMaske(1) | RangMaske(8))) return Keins;

  for (Farbe a : {Weiss, Schwarz}) {
    const EndspielErgebnis_t e = Regel(Sicht_t{st, a}, maenner);
    if (e.art != KeineRegel) return e;
  }
  if (bauern) return Keins;
  const int wert = BauernlosWert(st);
  return {EndspielExakt, st.seiteAmZug == Weiss ? wert : -wert};
}
