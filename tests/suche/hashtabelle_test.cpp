// The transposition table: size, packing of mate scores, the replacement rule, generations, "hashfull" and
// what a failed allocation leaves; the ponder move read from it.
#include "suche/hashtabelle.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "brett/partiestellung.h"
#include "plattform/speicher.h"
#include "schnittstelle/optionen.h"
#include "suche/suche.h"

namespace {

HashDaten_t Daten(int32_t wert, int32_t tiefe, int32_t grenze = GrenzeExakt, Zug_t zug = Zug_t(0x1234u)) {
  return {wert, tiefe, grenze, CutKnoten, zug, 0};
}

// Keys whose high half is equal share a bucket.
constexpr uint64_t Eimer = 0x8765432100000000ull;

size_t grenzeBytes = 0;  // the fake allocator refuses larger requests
int versuche = 0;
size_t ersteAnfrage = 0;
void* Begrenzt(size_t bytes) {
  if (versuche++ == 0) ersteAnfrage = bytes;
  return bytes <= grenzeBytes ? GrossenSpeicherHolen(bytes) : nullptr;
}

class FalscherSpeicher : public ::testing::Test {
 protected:
  void SetUp() override {
    versuche = 0;
    Hashtabelle_t::speicherHolen = Begrenzt;
  }
  void TearDown() override { Hashtabelle_t::speicherHolen = alt; }
  void* (*alt)(size_t) = Hashtabelle_t::speicherHolen;
};

}  // namespace

TEST(Hashtabelle, GroesseAusDerAnfrage) {
  struct {
    uint64_t bytes, eintraege;
  } const faelle[] = {{0, 0}, {1, 100}, {1599, 100}, {1600, 100}, {1617, 101}, {1 << 20, 65536}};
  for (const auto& f : faelle) EXPECT_EQ(Hashtabelle_t(f.bytes).Anzahl(), f.eintraege) << f.bytes;

  Hashtabelle_t t(1 << 20);
  t.GroesseSetzen(2 << 20);
  EXPECT_EQ(t.Anzahl(), 131072u);
  EXPECT_EQ(t.Generation(), 1u);
}

TEST(Hashtabelle, HochstensDieHaelfteDesSpeichers) {
  constexpr int64_t GiB = int64_t(1) << 30;
  EXPECT_EQ(HashBytes(1, 24 * GiB), 1u << 20);
  EXPECT_EQ(HashBytes(32000, 24 * GiB), uint64_t(12 * GiB));
  EXPECT_EQ(HashBytes(32000, 0), uint64_t(32000) << 20);  // unknown machine: as asked
  EXPECT_EQ(HashBytes(0, 24 * GiB), 0u);
}

TEST(Hashtabelle, MattwerteRelativZumKnoten) {
  HashDaten_t d = Daten(MattWert - 7, 4);
  const uint64_t wort = d.Packen(9, 3);
  EXPECT_EQ(int32_t(wort >> 40 & 0xfffff) - MattWert, MattWert - 4);
  HashDaten_t aus{};
  EXPECT_EQ(aus.Entpacken(wort, 5), 9u);
  EXPECT_EQ(aus.wert, MattWert - 9);
  EXPECT_EQ(aus.tiefe, 4);
  EXPECT_EQ(aus.grenze, GrenzeExakt);
  EXPECT_EQ(aus.knotentyp, CutKnoten);
  EXPECT_EQ(aus.zug.Code(), 0x1234);

  struct {
    int32_t wert, gespeichert;
  } const faelle[] = {{MattGrenze, MattGrenze + 3}, {MattGrenze - 1, MattGrenze - 1}, {-MattGrenze, -MattGrenze - 3},
                      {-MattWert + 10, -MattWert + 7}, {0, 0}};
  for (const auto& f : faelle) {
    const uint64_t w = Daten(f.wert, 0).Packen(1, 3);
    EXPECT_EQ(int32_t(w >> 40 & 0xfffff) - MattWert, f.gespeichert) << f.wert;
    EXPECT_EQ(aus.Entpacken(w, 3), 1u);
    EXPECT_EQ(aus.wert, f.wert);
  }
}

TEST(Hashtabelle, ErsetzungImEimer) {
  Hashtabelle_t t(1 << 20);
  HashDaten_t d{};
  // The same key is overwritten even by a shallower search.
  t.Speichern(Eimer + 1, 0, Daten(100, 20));
  t.Speichern(Eimer + 1, 0, Daten(-5, 2, GrenzeOben));
  ASSERT_TRUE(t.Holen(Eimer + 1, 0, &d));
  EXPECT_EQ(d.wert, -5);
  EXPECT_EQ(d.tiefe, 2);

  // Four entries of this generation with equal depth and bound: a new key takes the last.
  for (uint64_t k = 2; k <= 4; ++k) t.Speichern(Eimer + k, 0, Daten(int32_t(k), 2, GrenzeOben));
  t.Speichern(Eimer + 5, 0, Daten(5, 2, GrenzeOben));
  EXPECT_TRUE(t.Holen(Eimer + 1, 0, &d));
  EXPECT_TRUE(t.Holen(Eimer + 3, 0, &d));
  EXPECT_FALSE(t.Holen(Eimer + 4, 0, &d));
  EXPECT_TRUE(t.Holen(Eimer + 5, 0, &d));

  // Depth decides before the bound: a deeper upper bound outlives a shallower exact entry.
  t.Speichern(Eimer + 1, 0, Daten(0, 4, GrenzeOben));
  t.Speichern(Eimer + 2, 0, Daten(0, 2, GrenzeExakt));
  t.Speichern(Eimer + 3, 0, Daten(0, 2, GrenzeUnten));
  t.Speichern(Eimer + 6, 0, Daten(0, 2, GrenzeOben));
  EXPECT_FALSE(t.Holen(Eimer + 5, 0, &d));
  EXPECT_TRUE(t.Holen(Eimer + 6, 0, &d));
  t.Speichern(Eimer + 7, 0, Daten(0, 2, GrenzeOben));
  EXPECT_FALSE(t.Holen(Eimer + 6, 0, &d));  // exact and lower entries stay
  EXPECT_TRUE(t.Holen(Eimer + 2, 0, &d));
  EXPECT_TRUE(t.Holen(Eimer + 3, 0, &d));

  // An entry of an older search is replaced first, and a hit refreshes an old entry.
  t.NeueSuche();
  EXPECT_TRUE(t.Holen(Eimer + 1, 0, &d));
  t.Speichern(Eimer + 8, 0, Daten(0, 0, GrenzeOben));
  EXPECT_TRUE(t.Holen(Eimer + 1, 0, &d));
  EXPECT_FALSE(t.Holen(Eimer + 2, 0, &d));
}

TEST(Hashtabelle, GenerationenUndFuellstand) {
  Hashtabelle_t t(1600);
  EXPECT_EQ(t.Fuellstand(), 0);
  for (uint64_t k = 1; k <= 400; ++k) t.Speichern(k * 0x9e3779b97f4a7c15ull, 0, Daten(0, 1));
  EXPECT_GT(t.Fuellstand(), 0);
  EXPECT_LE(t.Fuellstand(), 1000);
  t.NeueSuche();
  EXPECT_EQ(t.Fuellstand(), 0);
  for (int i = 0; i < 254; ++i) t.NeueSuche();
  EXPECT_EQ(t.Generation(), 0u);  // 255 is followed by 0
  t.Leeren();
  EXPECT_EQ(t.Generation(), 1u);
  HashDaten_t d{};
  EXPECT_FALSE(t.Holen(0x9e3779b97f4a7c15ull, 0, &d));
}

TEST_F(FalscherSpeicher, FehlschlagVersuchtEinSechzehntelKleiner) {
  grenzeBytes = 100000;
  Hashtabelle_t t(1 << 20);
  uint64_t groesse = 1 << 20;
  while (groesse / 16 * 16 > grenzeBytes) groesse -= groesse / 16;
  EXPECT_EQ(t.Anzahl(), groesse / 16);
  EXPECT_GT(versuche, 30);
}

// "Hash" 32000 (xboard's "memory 64000" becomes it) asks for half the machine at most, as perft's table does;
// the table is sized when the option is applied, before any search.
TEST_F(FalscherSpeicher, HashAusDerOptionHoechstensDieHaelfteDesSpeichers) {
  grenzeBytes = 1 << 20;
  Suche_t suche;
  Optionen_t optionen(UciOptionen);
  optionen.IntSetzen(OptionHash, 32000);
  ASSERT_TRUE(suche.Vorbereiten(&optionen));
  ASSERT_GT(versuche, 0);
  EXPECT_LE(int64_t(ersteAnfrage), PhysischerSpeicher() / 2);
  EXPECT_GT(ersteAnfrage, 0u);
}

TEST_F(FalscherSpeicher, ZuletztBleibtDieKleinsteTabelle) {
  grenzeBytes = Hashtabelle_t::MinBytes;
  Hashtabelle_t t(1 << 20);
  EXPECT_EQ(t.Anzahl(), 100u);
  // The same request is not retried; the table keeps its entries.
  const int bisher = versuche;
  t.GroesseSetzen(1 << 20);
  EXPECT_EQ(versuche, bisher);
  EXPECT_TRUE(t.HatEintraege());

  grenzeBytes = 0;
  Hashtabelle_t leer(1 << 20);
  EXPECT_FALSE(leer.HatEintraege());
  EXPECT_EQ(leer.Fuellstand(), 0);
}

TEST(Hashtabelle, PonderzugNurWennErLegalIst) {
  Partiestellung_t st;
  Halbzugdaten_t hz, neu;
  ASSERT_TRUE(st.FenSetzen(hz, "4k3/8/8/8/8/8/4r3/R5K1 w - - 0 1"));
  const Zug_t bester(A1, A8, ZugTurm);  // check: Black must answer it
  Stellung_t kopie = st;
  Ruecknahme_t r(kopie);
  ASSERT_TRUE(kopie.ZugAusfuehren(bester, hz, neu, &r));
  Hashtabelle_t t(1 << 16);
  EXPECT_EQ(PonderZugHolen(t, st, bester), Zug_t());  // no entry
  const struct {
    Zug_t zug;
    bool legal;
  } faelle[] = {
      {Zug_t(E8, D7, ZugKoenig), true},
      {Zug_t(E2, E5, ZugTurm), false},   // leaves the king in check
      {Zug_t(E8, F8, ZugKoenig), false},  // into the rook's line
      {Zug_t(D7, D5, ZugBauer), false},   // no pawn there: a torn or foreign entry
      {Zug_t(), false},
  };
  for (const auto& f : faelle) {
    t.Speichern(neu.schluessel, 0, {0, 4, GrenzeExakt, PvKnoten, f.zug, 0});
    EXPECT_EQ(PonderZugHolen(t, st, bester), f.legal ? f.zug : Zug_t()) << f.zug.Code();
  }
  // A best move that cannot be played here has no ponder move.
  EXPECT_EQ(PonderZugHolen(t, st, Zug_t(A1, A7, ZugBauer)), Zug_t());
  EXPECT_EQ(PonderZugHolen(t, st, Zug_t()), Zug_t());
}
