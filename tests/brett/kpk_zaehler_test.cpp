// tests/brett/kpk_zaehler_test.cpp - the exact ply counts of the king-and-pawn table: every byte against a
// second construction written in the test, a checksum of the whole table, and a few counts pinned by hand.
// The counts depend on the construction's own order (the strong side takes the first winning successor in a
// fixed scan order, the sweeps write in place), so the second construction follows the same recipe step by
// step, with its own square arithmetic and without the engine's attack tables.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <vector>

#include "brett/tabellen.h"

namespace {

class KpkZaehler_t {
 public:
  static constexpr int Groesse = 24 * 8192;
  std::vector<int8_t> t = std::vector<int8_t>(Groesse, 0);
  int scheibe[64];
  int ohneNachfolger = 0;  // weak-side entries with no successor at all; the initial marking leaves none

  KpkZaehler_t() {
    int n = 0;
    for (int f = 0; f < 64; ++f) scheibe[f] = (f >= 8 && f < 56 && f % 8 < 4) ? n++ : -1;
    Markieren();
    for (bool geaendert = true; geaendert;) {
      geaendert = false;
      for (int i = 0; i < Groesse; ++i)
        if (t[i] == 0 && Durchgang(i)) geaendert = true;
    }
    for (int8_t& x : t)
      if (x == 0) x = 126;
  }

  static bool Nachbar(int a, int b) { return a != b && std::abs(a % 8 - b % 8) <= 1 && std::abs(a / 8 - b / 8) <= 1; }
  // The pawn on p (moving toward rank 8, square - 8) attacks ziel.
  static bool BauerGreiftAn(int p, int ziel) { return ziel / 8 == p / 8 - 1 && std::abs(ziel % 8 - p % 8) == 1; }

  // As Tabellen_t::KpkWert reads it: files e-h mirrored, a draw as -1.
  int Wert(bool starkAmZug, int starkerKoenig, int schwacherKoenig, int bauer) const {
    const int m = bauer % 8 >= 4 ? 7 : 0;
    const int v = t[Index(bauer ^ m, starkAmZug, schwacherKoenig ^ m, starkerKoenig ^ m)];
    return v == 126 ? -1 : v;
  }

 private:
  int Index(int s, int amZug, int w, int k) const { return scheibe[s] * 8192 + amZug * 4096 + w * 64 + k; }
  int BauernFeld(int index) const {
    for (int f = 0; f < 64; ++f)
      if (scheibe[f] == index / 8192) return f;
    return -1;
  }

  void Markieren() {
    for (int p = 0; p < 64; ++p) {
      if (scheibe[p] < 0) continue;
      const int vorn = p - 8;
      for (int w = 0; w < 64; ++w)
        for (int s = 0; s < 64; ++s) {
          int8_t& stark = t[Index(p, 1, w, s)];
          int8_t& schwach = t[Index(p, 0, w, s)];
          if (s == p || s == w || Nachbar(s, w)) {
            stark = schwach = 127;
            continue;
          }
          if (w == p) {
            schwach = 127;
            stark = 126;
            continue;
          }
          if (BauerGreiftAn(p, w)) stark = 127;
          bool keinZug = true;
          for (int z = 0; z < 64; ++z)
            if (Nachbar(w, z) && !Nachbar(s, z) && !BauerGreiftAn(p, z)) keinZug = false;
          if (keinZug) schwach = 126;
          bool starkerKoenigFest = true;
          for (int z = 0; z < 64; ++z)
            if (Nachbar(s, z) && !Nachbar(w, z) && z != p) starkerKoenigFest = false;
          if (starkerKoenigFest && (s == vorn || w == vorn)) stark = 126;
          if (p / 8 == 1 && vorn != s && vorn != w && (!Nachbar(w, vorn) || Nachbar(s, vorn)) && stark != 127)
            stark = 1;
        }
    }
  }

  // One entry still 0; true when it was decided.
  bool Durchgang(int i) {
    const int p = BauernFeld(i), w = (i >> 6) & 63, s = i & 63;
    if (i & 4096) {
      bool unbekannt = false;
      for (int z = 0; z < 64; ++z) {
        if (!Nachbar(s, z)) continue;
        const int8_t v = t[Index(p, 0, w, z)];
        if (v == 0) unbekannt = true;
        if (v >= 1 && v <= 125) return Setzen(i, v + 1);
      }
      int ziele[2], n = 0;
      if (p / 8 == 6 && p - 8 != w && p - 8 != s) ziele[n++] = p - 16;
      ziele[n++] = p - 8;
      for (int k = 0; k < n; ++k) {
        if (scheibe[ziele[k]] < 0) continue;
        const int8_t v = t[Index(ziele[k], 0, w, s)];
        if (v == 0) unbekannt = true;
        if (v >= 1 && v <= 125) return Setzen(i, v + 1);
      }
      return unbekannt ? false : Setzen(i, 126);
    }
    bool unbekannt = false;
    int groesster = 0;
    for (int z = 0; z < 64; ++z) {
      if (!Nachbar(w, z)) continue;
      const int8_t v = t[Index(p, 1, z, s)];
      if (v == 0) unbekannt = true;
      if (v == 0 || v == 127) continue;
      if (v > groesster) groesster = v;
      if (groesster == 126) break;
    }
    if (groesster == 126) return Setzen(i, 126);
    if (unbekannt) return false;
    if (groesster == 0) ++ohneNachfolger;
    return Setzen(i, int8_t(groesster + 1));
  }

  bool Setzen(int i, int v) {
    t[i] = int8_t(v);
    return true;
  }
};

const KpkZaehler_t& Zaehler() {
  static const KpkZaehler_t z;
  return z;
}

uint64_t Fnv1a(const int8_t* daten, int n) {
  uint64_t h = 0xcbf29ce484222325ull;
  for (int i = 0; i < n; ++i) h = (h ^ uint8_t(daten[i])) * 0x100000001b3ull;
  return h;
}

TEST(KpkZaehler, EveryByteAsTheSecondConstructionCountsIt) {
  TabellenAufbauen();
  const KpkZaehler_t& z = Zaehler();
  EXPECT_EQ(z.ohneNachfolger, 0);
  for (int f = 0; f < 64; ++f) ASSERT_EQ(Tabellen.kpkScheibe[f], z.scheibe[f] < 0 ? -1 : z.scheibe[f] * 8192) << f;
  int unterschiede = 0;
  for (int i = 0; i < KpkZaehler_t::Groesse; ++i)
    if (Tabellen.kpk[i] != z.t[i] && ++unterschiede <= 10)
      ADD_FAILURE() << "entry " << i << ": table " << int(Tabellen.kpk[i]) << ", second construction " << int(z.t[i]);
  EXPECT_EQ(unterschiede, 0);
}

TEST(KpkZaehler, ChecksumOfTheWholeTable) {
  TabellenAufbauen();
  // FNV-1a (64 bits) over the 196,608 bytes in index order; the second construction gives the same.
  EXPECT_EQ(Fnv1a(Tabellen.kpk, KpkZaehler_t::Groesse), 0x886ba0c3daa998f5ull);
  EXPECT_EQ(Fnv1a(Zaehler().t.data(), KpkZaehler_t::Groesse), 0x886ba0c3daa998f5ull);
}

TEST(KpkZaehler, PinnedCounts) {
  TabellenAufbauen();
  struct Fall_t {
    bool starkAmZug;
    Feld starkerKoenig, schwacherKoenig, bauer;
    int wert;
  };
  const Fall_t faelle[] = {
      // Every reply of the far king leaves the promotion free (1): 2.
      {false, B6, H1, C7, 2},
      // b2-b4, b5, b6, b7 and the promotion: nine plies.
      {true, A1, H8, B2, 9},
      {true, E6, E8, E5, 9},
      {false, E6, E8, E5, 8},
      {true, E1, E8, E2, 27},
      {false, E1, E8, E2, -1},
      {true, C6, C8, C5, 9},
      {false, G6, G8, G5, 8},
      {true, H3, A5, H2, 11},
      // The longest count in the table.
      {false, H3, H6, B2, 38},
  };
  for (const Fall_t& f : faelle) {
    EXPECT_EQ(Tabellen.KpkWert(f.starkAmZug, f.starkerKoenig, f.schwacherKoenig, f.bauer), f.wert)
        << f.starkAmZug << " " << int(f.starkerKoenig) << " " << int(f.schwacherKoenig) << " " << int(f.bauer);
    EXPECT_EQ(Zaehler().Wert(f.starkAmZug, f.starkerKoenig, f.schwacherKoenig, f.bauer), f.wert);
  }
  int laengster = 0;
  for (int i = 0; i < KpkZaehler_t::Groesse; ++i)
    if (Tabellen.kpk[i] <= 125 && Tabellen.kpk[i] > laengster) laengster = Tabellen.kpk[i];
  EXPECT_EQ(laengster, 38);
}

}  // namespace
