// The block cache: its sizes, hits and stamps, the cache-only flag, eviction under a small budget, the
// directory, the promotion probe and the search's probe with both files of a material pair.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <set>
#include <vector>

#include "bitbase/bitbase_cache.h"
#include "bitbase/bitbase_datei.h"
#include "bitbase/bitbase_stellung.h"
#include "bitbase/blockcodec.h"
#include "bitbase_ordner.h"
#include "brett/stellung.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A file of the signature's size into ordner: bit i = (i * 2654435761 >> 13) & 1 mixed with zero runs, or all
// bits equal to wert (0 or 1).
Bytes DateiAnlegen(const std::filesystem::path& ordner, const char* name, int wert = -1) {
  BitbaseStellung_t s;
  EXPECT_TRUE(s.AusNameAufbauen(name));
  Bytes d(s.AnzahlStellungen() / 8);
  for (size_t i = 0; i < d.size(); ++i)
    d[i] = wert >= 0 ? uint8_t(wert ? 0xFF : 0x00) : (i / 64) % 3 ? uint8_t((i * 2654435761u) >> 13) : 0;
  std::filesystem::create_directories(ordner);
  Bytes kopie = d;
  EXPECT_TRUE(BitbaseSchreiben((ordner / (std::string(name) + ".abb")).string().c_str(), kopie.data(), kopie.size()));
  return d;
}

int Bit(const Bytes& d, uint32_t i) { return (d[i >> 3] >> (i & 7)) & 1; }

}  // namespace

TEST(BitbaseCache, Groessen) {
  const struct {
    uint64_t bytes, groesse, bloecke, buckets;
  } faelle[] = {
      {1, 54400, 95, 64},        {54399, 54400, 95, 64},          {54400, 54400, 95, 64},
      {1 << 20, 1 << 20, 1846, 1024}, {200000000, 200000000, 352112, 262144}, {0, 0, 0, 0},
  };
  for (auto& f : faelle) {
    BitbaseCache_t cache(f.bytes);
    EXPECT_EQ(cache.Groesse(), f.groesse) << f.bytes;
    EXPECT_EQ(cache.MaxBloecke(), f.bloecke) << f.bytes;
    EXPECT_EQ(cache.BucketAnzahl(), f.buckets) << f.bytes;
    EXPECT_EQ(cache.HatTabellen(), f.bytes != 0);
  }
}

TEST(BitbaseCache, TrefferStempelUndNeueGroesse) {
  const auto ordner = TestOrdner() / "treffer";
  const Bytes kdk = DateiAnlegen(ordner, "KDK");
  BitbaseCache_t cache(1);
  cache.PfadSetzen(ordner.string().c_str());
  ASSERT_EQ(cache.BitLesen("KDK", 100, true), -1);  // cache only: a miss loads nothing
  EXPECT_EQ(cache.Bloecke(), 0u);
  EXPECT_EQ(cache.Zaehler(), 1u);
  EXPECT_EQ(cache.BitLesen("KDK", 100, false), Bit(kdk, 100));
  EXPECT_EQ(cache.Bloecke(), 1u);
  const BitbaseBlock_t* block = cache.Kettenanfang(cache.Hash(0, "KDK"));
  ASSERT_NE(block, nullptr);
  EXPECT_EQ(block->stempel, 2u);
  EXPECT_EQ(cache.BitLesen("KDK", 4095, true), Bit(kdk, 4095));  // same block, first in its chain
  EXPECT_EQ(cache.Zaehler(), 3u);
  EXPECT_EQ(block->stempel, 2u);
  // The same size again keeps the blocks; 1 again is stored as 54400 and so empties the table.
  cache.GroesseSetzen(54400);
  EXPECT_EQ(cache.Bloecke(), 1u);
  cache.GroesseSetzen(1);
  EXPECT_EQ(cache.Bloecke(), 0u);
  EXPECT_EQ(cache.BitLesen("KDK", 100, true), -1);
  cache.GroesseSetzen(0);
  int32_t ergebnis;
  const int typenA[] = {Koenig, Dame, 0}, typenB[] = {Koenig, 0}, felderA[] = {60, 3}, felderB[] = {18};
  EXPECT_FALSE(cache.Abfragen(typenA, typenB, felderA, felderB, 0, 0, false, &ergebnis));
  EXPECT_EQ(cache.BitLesen("KDK", 100, false), -1);
}

TEST(BitbaseCache, VerdraengungUnterKleinemBudget) {
  const auto ordner = TestOrdner() / "verdraengung";
  const Bytes kdkt = DateiAnlegen(ordner, "KDKT");
  BitbaseCache_t cache(1);
  cache.PfadSetzen(ordner.string().c_str());
  std::mt19937 z(1);
  for (int n = 0; n < 3000; ++n) {
    const uint32_t i = z() % uint32_t(kdkt.size() * 8);
    ASSERT_EQ(cache.BitLesen("KDKT", i, false), Bit(kdkt, i)) << n;
    ASSERT_LE(cache.Bloecke(), 95u);
  }
  EXPECT_EQ(cache.Bloecke(), 95u);
  // The next load takes the oldest chain tail among the five non-empty buckets the walk from the probed bit
  // index meets first (steps of 113), not necessarily the oldest block.
  uint32_t index = 0;
  while (cache.BitLesen("KDKT", index, true) >= 0) index += 4096;
  std::vector<const BitbaseBlock_t*> schwaenze;
  for (uint64_t b = index & 63; schwaenze.size() < 5; b = (b + 113) & 63) {
    const BitbaseBlock_t* k = cache.Kettenanfang(b);
    if (!k) continue;
    while (k->naechster) k = k->naechster;
    schwaenze.push_back(k);
  }
  const BitbaseBlock_t* aeltester = schwaenze[0];
  for (auto* k : schwaenze)
    if (cache.Zaehler() - k->stempel > cache.Zaehler() - aeltester->stempel) aeltester = k;
  const uint64_t opfer = aeltester->schluessel;
  EXPECT_EQ(cache.BitLesen("KDKT", index, false), Bit(kdkt, index));
  EXPECT_EQ(cache.Bloecke(), 95u);
  EXPECT_EQ(cache.BitLesen("KDKT", uint32_t(opfer * 8), true), -1);
  EXPECT_EQ(cache.BitLesen("KDKT", index, true), Bit(kdkt, index));
}

TEST(BitbaseCache, VerzeichnisWechselBehaeltBloecke) {
  const auto alt = TestOrdner() / "alt", neu = TestOrdner() / "neu";
  const Bytes kdk = DateiAnlegen(alt, "KDK");
  std::filesystem::create_directories(neu);
  BitbaseCache_t cache(1 << 20);
  cache.PfadSetzen(alt.string().c_str());
  EXPECT_EQ(cache.BitLesen("KDK", 7, false), Bit(kdk, 7));
  cache.PfadSetzen(neu.string().c_str());
  EXPECT_EQ(cache.BitLesen("KDK", 9, false), Bit(kdk, 9));  // the cached block answers
  EXPECT_EQ(cache.BitLesen("KDK", 5000, false), -1);       // a new block is looked for in the new directory
  cache.PfadSetzen(std::string(5000, 'x').c_str());        // a path too long for a file name fails cleanly
  EXPECT_EQ(cache.BitLesen("KDK", 9000, false), -1);
  EXPECT_EQ(cache.Bloecke(), 1u);
}

TEST(BitbaseCache, UmwandlungenInDerReihenfolgeDTLS) {
  const auto ordner = TestOrdner() / "umwandlung";
  BitbaseCache_t cache(1 << 20);
  cache.PfadSetzen(ordner.string().c_str());
  // Side A: pawn on d8, side B to move. Wins as soon as one piece wins, D, T, L, S in turn.
  const int typenA[] = {Koenig, Bauer, 0}, typenB[] = {Koenig, 0}, felderA[] = {60, 3}, felderB[] = {20};
  DateiAnlegen(ordner, "KDK", 0);
  DateiAnlegen(ordner, "KTK", 1);
  EXPECT_EQ(cache.UmwPruefen(typenA, typenB, felderA, felderB, 1, true), 1);  // KLK and KSK never read
  cache.Leeren();
  cache.GroesseSetzen(1 << 20);
  DateiAnlegen(ordner, "KTK", 0);
  EXPECT_EQ(cache.UmwPruefen(typenA, typenB, felderA, felderB, 1, true), -1);  // KLK missing
  DateiAnlegen(ordner, "KLK", 0);
  DateiAnlegen(ordner, "KSK", 0);
  EXPECT_EQ(cache.UmwPruefen(typenA, typenB, felderA, felderB, 1, true), 0);
  // Side B: rook and king against king and pawn on d1, side A to move; side A wins only if all four do.
  const int tA[] = {Koenig, Turm, 0}, tB[] = {Koenig, Bauer, 0}, fA[] = {63, 0}, fB[] = {20, 59};
  EXPECT_EQ(cache.UmwPruefen(tA, tB, fA, fB, 0, false), -1);
  for (const char* name : {"KTKD", "KTKT", "KTKL", "KTKS"}) DateiAnlegen(ordner, name, 1);
  cache.GroesseSetzen(0);
  cache.GroesseSetzen(1 << 20);
  EXPECT_EQ(cache.UmwPruefen(tA, tB, fA, fB, 0, false), 1);
  DateiAnlegen(ordner, "KTKL", 0);
  cache.GroesseSetzen(0);
  cache.GroesseSetzen(1 << 20);
  EXPECT_EQ(cache.UmwPruefen(tA, tB, fA, fB, 0, false), 0);
  const int einsam[] = {Koenig, 0};
  EXPECT_EQ(cache.UmwPruefen(einsam, tB, fA, fB, 0, false), 0);  // a lone king never wins
  int a[] = {Koenig, Turm, Laeufer, Dame, 0}, f[] = {1, 2, 3, 4};
  FigurenSortieren(a, f, 3);
  EXPECT_EQ(std::vector<int>(a, a + 4), (std::vector<int>{Koenig, Dame, Turm, Laeufer}));
  EXPECT_EQ(std::vector<int>(f, f + 4), (std::vector<int>{1, 4, 2, 3}));
}

TEST(BitbaseCache, AbfrageBrauchtBeideDateienFuerRemis) {
  BitbasesErzeugen({"KDK", "KKD"});
  const auto ohne = TestOrdner() / "nur_kdk";
  std::filesystem::create_directories(ohne);
  std::filesystem::copy_file(TestOrdner() / "KDK.abb", ohne / "KDK.abb", std::filesystem::copy_options::overwrite_existing);
  Stellung_t s;
  // Not won for White is a draw only when KKD.abb tells that Black does not win either.
  const struct {
    const char* fen;
    bool mitKkd;
    bool antwort;
    int32_t ergebnis;
  } faelle[] = {
      {"7K/8/8/8/8/2k5/1Q6/8 b - - 0 1", true, true, 0},     // Black takes the queen
      {"7K/8/8/8/8/2k5/1Q6/8 b - - 0 1", false, false, 0},
      {"8/8/8/8/3Q4/8/8/K1k5 w - - 0 1", false, true, 1},    // won: the first file suffices
      {"8/8/8/8/8/1k6/1q6/K7 w - - 0 1", true, true, -1},    // White is mated
      {"k7/8/1K6/8/8/8/8/7q w - - 0 1", true, true, -1},
  };
  for (auto& f : faelle) {
    ASSERT_NE(s.FenLesen(f.fen), nullptr) << f.fen;
    BitbaseCache_t cache(1 << 20);
    cache.PfadSetzen((f.mitKkd ? TestOrdner() : ohne).string().c_str());
    int32_t ergebnis = 99;
    EXPECT_EQ(cache.Abfragen(s, false, &ergebnis), f.antwort) << f.fen;
    if (f.antwort) {
      EXPECT_EQ(ergebnis, f.ergebnis) << f.fen;
    }
    // Cache only on a fresh cache: nothing is loaded, nothing answered.
    BitbaseCache_t leer(1 << 20);
    leer.PfadSetzen(TestOrdner().string().c_str());
    EXPECT_FALSE(leer.Abfragen(s, true, &ergebnis)) << f.fen;
  }
  // More than five men or a castling right: no probe.
  ASSERT_NE(s.FenLesen("4k3/8/8/8/8/8/8/4K2R w K - 0 1"), nullptr);
  BitbaseCache_t cache(1 << 20);
  int32_t ergebnis;
  EXPECT_FALSE(cache.Abfragen(s, false, &ergebnis));
  ASSERT_NE(s.FenLesen("4k3/8/8/8/8/8/PPP5/4K3 w - - 0 1"), nullptr);
  EXPECT_FALSE(cache.Abfragen(s, false, &ergebnis));
}

// The en-passant square in the search's probe, against indices worked out by hand from the index scheme: the
// capturing pawn is written on row 0 or 7 of its file, a pawn on files e-h mirrors the board, and the
// colour-swapped probe turns the square with the board. A file with only the two bits below set tells which
// index each probe read.
TEST(BitbaseCache, EnPassantFeldImIndex) {
  const auto ordner = TestOrdner() / "en_passant";
  BitbaseStellung_t p;
  ASSERT_TRUE(p.AusNameAufbauen("KBKB"));
  Bytes d(p.AnzahlStellungen() / 8, 0);
  // White to move, exd6 possible: mirrored to d5 against e5, the capturer on d8 gives the lead square 6; then
  // the kings on d1 (59) and b8 (1) and the black pawn on e5 (28).
  const uint32_t weissSchlaegt = 6u * 262144 + 59 * 4096 + 1 * 64 + 28;
  // Black to move, dxe3 possible, in the swapped probe (Black's men first, the board turned): the black pawn on
  // d5 captures towards e6 and is written on d8 (lead 6), kings h1 (63) and b8 (1), the white pawn on e5 (28).
  const uint32_t schwarzSchlaegt = 6u * 262144 + 63 * 4096 + 1 * 64 + 28;
  for (uint32_t i : {weissSchlaegt, schwarzSchlaegt}) d[i >> 3] |= uint8_t(1 << (i & 7));
  std::filesystem::create_directories(ordner);
  ASSERT_TRUE(BitbaseSchreiben((ordner / "KBKB.abb").string().c_str(), d.data(), d.size()));
  const struct {
    const char* fen;
    int32_t ergebnis;
  } faelle[] = {
      {"6k1/8/8/3pP3/8/8/8/4K3 w - d6 0 1", 1},
      {"6k1/8/8/3pP3/8/8/8/4K3 w - - 0 1", 0},  // the same men without the square: other indices, both bits 0
      {"7k/8/8/8/3pP3/8/8/1K6 b - e3 0 1", -1},
      {"7k/8/8/8/3pP3/8/8/1K6 b - - 0 1", 0},
  };
  for (const auto& f : faelle) {
    Stellung_t s;
    ASSERT_NE(s.FenLesen(f.fen), nullptr) << f.fen;
    BitbaseCache_t cache(1 << 20);
    cache.PfadSetzen(ordner.string().c_str());
    int32_t ergebnis = 7;
    ASSERT_TRUE(cache.Abfragen(s, false, &ergebnis)) << f.fen;
    EXPECT_EQ(ergebnis, f.ergebnis) << f.fen;
  }
}
