// The generator: its results, read back through the cache from the written files, against an independent solver
// on the board core's rules for KQK, KRK and KPK and against the evaluation's king-and-pawn table; the bounds;
// failures on missing smaller bitbases.
#include <gtest/gtest.h>

#include <filesystem>

#include "bitbase/bitbase_cache.h"
#include "bitbase/bitbase_erzeugen.h"
#include "bitbase/bitbase_stellung.h"
#include "bitbase_ordner.h"
#include "brett/stellung.h"
#include "brett/tabellen.h"
#include "retro_loeser.h"

namespace {

// Every legal position of the solver through BitPruefen (side A = White) and through the search's probe.
void Vergleichen(const char* name, Figurart figur, const std::vector<int8_t>& erwartet) {
  BitbaseCache_t cache(1 << 20);
  cache.PfadSetzen(TestOrdner().c_str());
  int gewonnen = 0, remis = 0;
  for (int z = 0; z < DreiSteineZustaende; ++z) {
    if (erwartet[size_t(z)] < 0) continue;
    const int feld = z & 63, sk = (z >> 6) & 63, wk = (z >> 12) & 63, amZug = z >> 18;
    const int typenA[] = {Koenig, figur, 0}, typenB[] = {Koenig, 0};
    const int felderA[] = {wk, feld}, felderB[] = {sk};
    ASSERT_EQ(cache.BitPruefen(typenA, typenB, felderA, felderB, amZug, 0, false), erwartet[size_t(z)])
        << name << " side " << amZug << " K" << wk << " k" << sk << " man " << feld;
    int32_t ergebnis = 7;
    ASSERT_TRUE(cache.Abfragen(typenA, typenB, felderA, felderB, amZug, 0, false, &ergebnis)) << name;
    ASSERT_EQ(ergebnis, erwartet[size_t(z)]) << name;
    (erwartet[size_t(z)] ? gewonnen : remis)++;
  }
  EXPECT_GT(gewonnen, 0) << name;
  EXPECT_GT(remis, 0) << name;
}

}  // namespace

TEST(BitbaseErzeugen, DameTurmUndBauerWieDerUnabhaengigeLoeser) {
  BitbasesErzeugen({"KDK", "KKD", "KTK", "KKT", "KLK", "KSK", "KBK", "KKB"});
  const auto dame = DreiSteineLoesen(Dame);
  const auto turm = DreiSteineLoesen(Turm);
  Vergleichen("KDK", Dame, dame);
  Vergleichen("KTK", Turm, turm);
  Vergleichen("KBK", Bauer, DreiSteineLoesen(Bauer, &dame, &turm));
}

TEST(BitbaseErzeugen, SchrankenUndGeschriebeneBits) {
  std::vector<uint8_t> a, b, daten;
  testing::internal::CaptureStdout();
  ASSERT_TRUE(SchrankenBerechnen("KTK", a, b));
  ASSERT_TRUE(BitbaseBerechnen("KTK", daten));
  const std::string fortschritt = testing::internal::GetCapturedStdout();
  EXPECT_EQ(fortschritt.find("KTK: Iteration 0 fertig\nKTK: Iteration 1: "), 0u) << fortschritt;
  EXPECT_NE(fortschritt.find(": 0\n", fortschritt.size() - 4), std::string::npos) << fortschritt;
  BitbaseStellung_t s;
  ASSERT_TRUE(s.AusNameAufbauen("KTK"));
  ASSERT_EQ(a.size(), s.AnzahlStellungen() / 8);
  int frei = 0;
  for (uint32_t i = 0; i < s.AnzahlStellungen(); ++i) {
    const int ai = (a[i >> 3] >> (i & 7)) & 1, bi = (b[i >> 3] >> (i & 7)) & 1, di = (daten[i >> 3] >> (i & 7)) & 1;
    s.AusIndex(i);
    const bool position = s.IstLegal() && s.Index() == i;
    // Every legal canonical position is decided: won (1,1) or not (0,0); any other index is free (0,1).
    ASSERT_EQ(ai == 0 && bi == 1, !position) << i;
    ASSERT_LE(ai, di) << i;
    ASSERT_LE(di, bi) << i;
    frei += !position;
  }
  EXPECT_GT(frei, 0);
}

TEST(BitbaseErzeugen, FehlendeKleinereBitbaseSchreibtNichts) {
  struct {
    const char* name;
    const char* fehler;
  } faelle[] = {{"KDKT", "Fehler in BitPruefen\n"}, {"KBK", "Fehler in UmwPruefen\n"}};
  for (auto& f : faelle) {
    const std::filesystem::path leer = TestOrdner() / (std::string("leer_") + f.name);
    std::filesystem::create_directories(leer);
    const std::filesystem::path vorher = std::filesystem::current_path();
    std::filesystem::current_path(leer);
    testing::internal::CaptureStdout();
    testing::internal::CaptureStderr();
    BitbaseErzeugen(f.name);
    const std::string fehler = testing::internal::GetCapturedStderr();
    const std::string fortschritt = testing::internal::GetCapturedStdout();
    std::filesystem::current_path(vorher);
    EXPECT_EQ(fehler, f.fehler);
    EXPECT_EQ(fortschritt, std::string(f.name) + ": Iteration 0 fertig\n");
    EXPECT_TRUE(std::filesystem::is_empty(leer)) << f.name;
  }
}

TEST(BitbaseErzeugen, UngueltigeSignaturBeruehrtKeineDatei) {
  const std::filesystem::path ordner = TestOrdner() / "ungueltig";
  std::filesystem::create_directories(ordner);
  const std::filesystem::path vorher = std::filesystem::current_path();
  std::filesystem::current_path(ordner);
  for (const char* name : {"KTDK", "KDKDKD", "KK", "../KDK", "KDK.abb", ""}) {
    testing::internal::CaptureStderr();
    BitbaseErzeugen(name);
    EXPECT_NE(testing::internal::GetCapturedStderr().find("keine Materialsignatur"), std::string::npos) << name;
  }
  std::filesystem::current_path(vorher);
  EXPECT_TRUE(std::filesystem::is_empty(ordner));
}

TEST(BitbaseErzeugen, BauernendspielWieDieTabelleDerBewertung) {
  BitbasesErzeugen({"KDK", "KTK", "KLK", "KSK", "KBK"});
  BitbaseCache_t cache(1 << 20);
  cache.PfadSetzen(TestOrdner().c_str());
  Stellung_t s;  // builds the tables
  int verglichen = 0, anders = 0;
  for (int amZug = 0; amZug < 2; ++amZug) {
    for (int wk = 0; wk < 64; ++wk) {
      for (int sk = 0; sk < 64; ++sk) {
        for (int bauer = 8; bauer < 56; ++bauer) {
          const int tabelle = Tabellen.KpkWert(amZug == 0, Feld(wk), Feld(sk), Feld(bauer));
          if (tabelle == 127) continue;
          const int typenA[] = {Koenig, Bauer, 0}, typenB[] = {Koenig, 0};
          const int felderA[] = {wk, bauer}, felderB[] = {sk};
          BitbaseStellung_t p;  // the table marks some illegal placements as draws (a king on the pawn)
          p.AusListenAufbauen(typenA, typenB, felderA, felderB, amZug, 0);
          if (!p.IstLegal()) continue;
          const int bit = cache.BitPruefen(typenA, typenB, felderA, felderB, amZug, 0, false);
          ++verglichen;
          if (bit != (tabelle > 0)) {
            ++anders;
            if (anders < 20) ADD_FAILURE() << amZug << " K" << wk << " k" << sk << " P" << bauer << " table " << tabelle << " bitbase " << bit;
          }
        }
      }
    }
  }
  EXPECT_GT(verglichen, 300000);
  EXPECT_EQ(anders, 0);
}

// The written bytes are pinned: a changed move rule, index, choice of free bits or codec shows here even when
// it keeps every won position won. The figures were taken from files the solver tests above accept.
TEST(BitbaseErzeugen, GeschriebeneBytes) {
  BitbasesErzeugen({"KDK", "KTK", "KLK", "KSK", "KBK"});
  const struct {
    const char* name;
    size_t groesse;
    uint64_t pruefsumme;  // FNV-1a, 64 bits
  } faelle[] = {{"KDK", 1383, 0x2507e113457bf534ull}, {"KBK", 6625, 0xba65a5156babd479ull}};
  for (const auto& f : faelle) {
    const std::string inhalt = DateiInhalt(TestDatei(std::string(f.name) + ".abb"));
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : inhalt) h = (h ^ c) * 0x100000001b3ull;
    EXPECT_EQ(inhalt.size(), f.groesse) << f.name;
    EXPECT_EQ(h, f.pruefsumme) << f.name;
  }
}
