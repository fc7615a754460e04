// tests/brett/kpk_test.cpp - the king-and-pawn-against-king table against a retrograde solver of its own:
// every placement with the pawn on ranks 2..7 of all eight files, both sides to move.
#include <gtest/gtest.h>

#include <cstdlib>
#include <vector>

#include "brett/tabellen.h"

namespace {

// A plain solver over the whole board, sharing nothing with the table but the numbering of squares.
// Promotion wins when the new piece cannot be taken at once.
class KpkLoeser_t {
 public:
  KpkLoeser_t() : sieg(2 * 64 * 64 * 64, false) {
    for (bool geaendert = true; geaendert;) {
      geaendert = false;
      for (int am = 0; am < 2; ++am)
        for (int p = 8; p < 56; ++p)
          for (int w = 0; w < 64; ++w)
            for (int s = 0; s < 64; ++s) {
              if (!IstLegal(am, p, w, s) || Sieg(am, p, w, s)) continue;
              if (am ? StarkGewinnt(p, w, s) : SchwachVerliert(p, w, s)) {
                sieg[Index(am, p, w, s)] = true;
                geaendert = true;
              }
            }
    }
  }

  static bool Nachbar(int a, int b) {
    return a != b && std::abs(a % 8 - b % 8) <= 1 && std::abs(a / 8 - b / 8) <= 1;
  }
  static bool BauerGreiftAn(int p, int ziel) {
    return ziel / 8 == p / 8 - 1 && std::abs(ziel % 8 - p % 8) == 1;
  }
  // am: 1 when the strong side (the pawn's) is to move.
  static bool IstLegal(int am, int p, int w, int s) {
    if (p == w || p == s || w == s || Nachbar(w, s)) return false;
    return !(am && BauerGreiftAn(p, w));  // the side not to move is not in check
  }
  bool Sieg(int am, int p, int w, int s) const { return sieg[Index(am, p, w, s)]; }

 private:
  static int Index(int am, int p, int w, int s) { return ((am * 64 + p) * 64 + w) * 64 + s; }

  template <typename F>
  static void Nachbarn(int f, F&& tun) {
    for (int z = 0; z < 64; ++z)
      if (Nachbar(f, z)) tun(z);
  }

  bool StarkGewinnt(int p, int w, int s) const {
    bool gewinnt = false;
    Nachbarn(s, [&](int z) {
      if (z != p && !Nachbar(z, w) && Sieg(0, p, w, z)) gewinnt = true;
    });
    const int vorn = p - 8;
    if (vorn == w || vorn == s) return gewinnt;
    if (vorn < 8) return gewinnt || !Nachbar(vorn, w) || Nachbar(vorn, s);
    if (Sieg(0, vorn, w, s)) return true;
    const int doppelt = p - 16;
    return gewinnt || (p >= 48 && doppelt != w && doppelt != s && Sieg(0, doppelt, w, s));
  }

  // True when every legal reply of the weak king loses; stalemate and taking the pawn draw.
  bool SchwachVerliert(int p, int w, int s) const {
    bool zug = false, rettet = false;
    Nachbarn(w, [&](int z) {
      if (z == s || Nachbar(z, s) || BauerGreiftAn(p, z)) return;
      zug = true;
      if (z == p || !Sieg(1, p, z, s)) rettet = true;
    });
    return zug && !rettet;
  }

  std::vector<bool> sieg;
};

const KpkLoeser_t& Loeser() {
  static const KpkLoeser_t loeser;
  return loeser;
}

TEST(Kpk, AgreesWithSolverOnEveryPlacement) {
  TabellenAufbauen();
  int pruefungen = 0;
  for (int am = 0; am < 2; ++am)
    for (int p = 8; p < 56; ++p)
      for (int w = 0; w < 64; ++w)
        for (int s = 0; s < 64; ++s) {
          const int v = Tabellen.KpkWert(am, Feld(s), Feld(w), Feld(p));
          if (!KpkLoeser_t::IstLegal(am, p, w, s)) {
            if (p != w) {
              ASSERT_EQ(v, 127) << am << " " << p << " " << w << " " << s;
            }
            continue;
          }
          ++pruefungen;
          if (Loeser().Sieg(am, p, w, s)) {
            ASSERT_GE(v, 1) << am << " " << p << " " << w << " " << s;
            ASSERT_LE(v, 125) << am << " " << p << " " << w << " " << s;
            // Plies alternate: the strong side wins in an odd count, the weak side loses in an even one.
            ASSERT_EQ(v % 2, am) << am << " " << p << " " << w << " " << s;
          } else {
            ASSERT_EQ(v, -1) << am << " " << p << " " << w << " " << s;
          }
        }
  EXPECT_GT(pruefungen, 300000);
}

struct KpkFall_t {
  const char* name;
  bool starkAmZug;
  Feld starkerKoenig, schwacherKoenig, bauer;
  int wert;  // -1 draw, 0 any win, else the exact entry
};

TEST(Kpk, KnownPlacements) {
  TabellenAufbauen();
  const KpkFall_t faelle[] = {
      // King on the sixth in front of its pawn wins whoever moves.
      {"Ke6 Pe5 Ke8, White to move", true, E6, E8, E5, 0},
      {"Ke6 Pe5 Ke8, Black to move", false, E6, E8, E5, 0},
      {"undefended pawn taken at once", false, A1, E6, E5, -1},
      {"free promotion", true, A1, H8, C7, 1},
      {"promotion square guarded by the own king", true, B7, D7, C7, 1},
      {"promotion square held by the weak king", true, A1, D7, C7, -1},
      {"rook pawn, king in the corner", true, A1, A8, A5, -1},
      {"pawn on rank 1 has no entry", true, A3, H3, E1, 127},
      {"pawn on rank 8 has no entry", false, A3, H3, D8, 127},
  };
  for (const KpkFall_t& f : faelle) {
    const int v = Tabellen.KpkWert(f.starkAmZug, f.starkerKoenig, f.schwacherKoenig, f.bauer);
    if (f.wert == 0)
      EXPECT_TRUE(v >= 1 && v <= 125) << f.name << ": " << v;
    else
      EXPECT_EQ(v, f.wert) << f.name;
  }
}

TEST(Kpk, HFileReadsAsTheAFile) {
  TabellenAufbauen();
  for (int am = 0; am < 2; ++am)
    for (int w = 0; w < 64; ++w)
      for (int s = 0; s < 64; ++s)
        ASSERT_EQ(Tabellen.KpkWert(am, Feld(s), Feld(w), H4), Tabellen.KpkWert(am, Feld(s ^ 7), Feld(w ^ 7), A4));
}

}  // namespace
