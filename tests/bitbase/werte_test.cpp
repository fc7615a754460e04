// The choice of the free bits of a block: the uniform cases, bounds always kept, stretches filled, ties.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "bitbase/bitbase_werte.h"
#include "bitbase/blockcodec.h"

namespace {

using Block = std::vector<uint8_t>;

void Innerhalb(const Block& a, const Block& untere, const Block& obere) {
  for (int i = 0; i < BlockGroesse; ++i) {
    ASSERT_EQ(a[size_t(i)] & untere[size_t(i)], untere[size_t(i)]) << i;
    ASSERT_EQ(a[size_t(i)] & ~obere[size_t(i)], 0) << i;
  }
}

}  // namespace

TEST(BitbaseWerte, Uebergaenge) {
  EXPECT_EQ(BitUebergaenge(0x00), 0);
  EXPECT_EQ(BitUebergaenge(0xFF), 2);
  EXPECT_EQ(BitUebergaenge(0x0F), 2);
  EXPECT_EQ(BitUebergaenge(0x55), 8);
  EXPECT_EQ(BitUebergaenge(0x18), 2);
  EXPECT_EQ(BitUebergaenge(0x81), 4);
}

TEST(BitbaseWerte, GleichfoermigeFaelle) {
  struct {
    const char* was;
    uint8_t untere, obere;
    uint8_t erwartet;
  } faelle[] = {
      {"all fixed", 0x5A, 0x5A, 0x5A},
      {"all don't care", 0x00, 0xFF, 0x00},
      {"upper all ones, lower not all zero", 0x01, 0xFF, 0xFF},
      {"nothing may be 1", 0x00, 0x00, 0x00},
  };
  for (auto& f : faelle) {
    Block a(BlockGroesse, f.untere), b(BlockGroesse, f.obere);
    if (f.untere == 0x01) a[7] = 0x00;  // lower bound not all the same, still not all zero
    BlockWerteWaehlen(a.data(), b.data());
    EXPECT_EQ(a, Block(BlockGroesse, f.erwartet)) << f.was;
  }
}

TEST(BitbaseWerte, StreckenWerdenAufIhrenWertGesetzt) {
  // Fixed 0x3C bytes with free bytes between them, in a block of fixed 0x00: the stretch after the byte that
  // ends the 0x00 stretch becomes 0x3C throughout, and then every byte is fixed.
  Block a(BlockGroesse, 0x00), b(BlockGroesse, 0x00);
  for (int i = 100; i < 140; ++i) {
    a[size_t(i)] = (i % 10 == 0) ? 0x3C : 0x00;
    b[size_t(i)] = (i % 10 == 0) ? 0x3C : 0xFF;
  }
  EXPECT_EQ(LaeufeBilden(BlockGroesse - 36, a.data(), b.data()), BlockGroesse);
  for (int i = 100; i < 140; ++i) EXPECT_EQ(a[size_t(i)], 0x3C) << i;
  EXPECT_EQ(a[99], 0x00);
  EXPECT_EQ(a[140], 0x00);
}

TEST(BitbaseWerte, FreieBitsFolgenDenHaeufigenWerten) {
  // Fixed 0x0F and 0xF0 alternate (no stretch); four free bytes.
  Block a(BlockGroesse), b(BlockGroesse);
  for (int i = 0; i < BlockGroesse; ++i) a[size_t(i)] = b[size_t(i)] = (i & 1) ? 0xF0 : 0x0F;
  const struct {
    int nr;
    uint8_t untere, obere, erwartet;
  } faelle[] = {
      {10, 0x0E, 0x0F, 0x0F},  // one free bit: the frequent value
      {20, 0x00, 0xF0, 0xF0},  // a subset of the free bits that is frequent
      {30, 0x00, 0x03, 0x00},  // nothing frequent: fewest bit changes
      {40, 0x00, 0xFF, 0xF0},  // equal counts and changes: the larger subset, tried first
  };
  for (auto& f : faelle) {
    a[size_t(f.nr)] = f.untere;
    b[size_t(f.nr)] = f.obere;
  }
  FreieBitsWaehlen(a.data(), b.data());
  for (auto& f : faelle) EXPECT_EQ(a[size_t(f.nr)], f.erwartet) << f.nr;
}

TEST(BitbaseWerte, ZufaelligeSchrankenBleibenEingehalten) {
  std::mt19937 z(3);
  for (int runde = 0; runde < 200; ++runde) {
    Block a(BlockGroesse), b(BlockGroesse);
    const int art = runde % 4;
    for (int i = 0; i < BlockGroesse; ++i) {
      const uint8_t wert = art == 0 ? uint8_t(z()) : uint8_t(z() % 3 ? 0x00 : 0xFF);
      const uint8_t frei = art == 3 ? 0xFF : uint8_t(z() % 4 ? 0 : z());
      a[size_t(i)] = wert & ~frei;
      b[size_t(i)] = wert | frei;
    }
    const Block untere = a, obere = b;
    BlockWerteWaehlen(a.data(), b.data());
    Innerhalb(a, untere, obere);
    Block gepackt = a;
    if (BlockKomprimieren(gepackt.data()) < BlockGroesse) continue;
    // A block with free bits compresses at least as well as with all of them 0 (noise excepted).
    if (art != 0) ADD_FAILURE() << "round " << runde << " did not compress";
  }
}
