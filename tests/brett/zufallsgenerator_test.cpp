// Zufallsgenerator_t: fixed sequences per seed, the bounds of Ganzzahl and Reell, and the
// shared generators under concurrent first use.
#include "brett/zufallsgenerator.h"

#include <gtest/gtest.h>

#include <set>
#include <thread>
#include <vector>

// Reference values worked out bit by bit from the register rules, independently of this code.
TEST(Zufallsgenerator, FolgeJeSaat) {
  struct Fall {
    uint32_t saat;
    uint32_t erwartet[5];
  };
  const Fall faelle[] = {
      {1, {0x07df35ab, 0x9fa451a6, 0xd39c43a0, 0xe0ffeeb5, 0x33e4aa34}},
      {0xdeadbeef, {0x6864997d, 0x214ae2fc, 0x28268ecb, 0x1b4523de, 0xdd0f9f98}},
  };
  for (const Fall& f : faelle) {
    Zufallsgenerator_t z(f.saat);
    for (uint32_t e : f.erwartet) EXPECT_EQ(z.Zahl32(), e) << "saat " << f.saat;
  }
}

TEST(Zufallsgenerator, ZwillingeUndUeberspringen) {
  Zufallsgenerator_t a(777), b(777);
  for (int i = 0; i < 100; ++i) ASSERT_EQ(a.Zahl32(), b.Zahl32());

  for (int n : {-3, 0, 1, 16, 99}) {
    Zufallsgenerator_t springer(42), zwilling(42);
    springer.Ueberspringen(n);
    for (int i = 0; i < n; ++i) zwilling.Zahl32();
    EXPECT_EQ(springer.Zahl32(), zwilling.Zahl32()) << "n " << n;
  }
}

TEST(Zufallsgenerator, Zahl64AusDenSchritten1_17_31) {
  Zufallsgenerator_t z(9), zwilling(9);
  uint64_t r[32];
  for (int i = 1; i <= 31; ++i) r[i] = zwilling.Zahl32();
  EXPECT_EQ(z.Zahl64(), r[1] ^ (r[17] << 22) ^ (r[31] << 43));
  EXPECT_EQ(z.Zahl32(), zwilling.Zahl32());
}

TEST(Zufallsgenerator, SaatNullLaeuftNichtFest) {
  Zufallsgenerator_t z(0);
  std::set<uint32_t> werte;
  for (int i = 0; i < 64; ++i) werte.insert(z.Zahl32());
  EXPECT_GT(werte.size(), 60u);
}

TEST(Zufallsgenerator, GrenzenVonGanzzahlUndReell) {
  Zufallsgenerator_t z(3);
  std::set<uint32_t> gesehen;
  for (int i = 0; i < 2000; ++i) {
    uint32_t g = z.Ganzzahl(0, 6);
    ASSERT_LE(g, 6u);
    gesehen.insert(g);
    ASSERT_EQ(z.Ganzzahl(5, 5), 5u);
    uint32_t h = z.Ganzzahl(0xfffffff0u, 0xffffffffu);
    ASSERT_GE(h, 0xfffffff0u);
    double r = z.Reell(0.0, 1.0);
    ASSERT_GE(r, 0.0);
    ASSERT_LE(r, 1.0);
    double s = z.Reell(0.45, 0.55);
    ASSERT_GE(s, 0.45);
    ASSERT_LE(s, 0.55);
  }
  EXPECT_EQ(gesehen.size(), 7u);
}

// The shared generators: one object however many threads ask first, and drawing from it
// concurrently is no data race (the suite also runs under ThreadSanitizer).
TEST(ZufallsgeneratorThreads, GemeinsameGeneratoren) {
  constexpr int Anzahl = 8;
  std::vector<std::thread> threads;
  Zufallsgenerator_t* gesehen[Anzahl][2] = {};
  for (int t = 0; t < Anzahl; ++t) {
    threads.emplace_back([t, &gesehen] {
      gesehen[t][0] = &Zufall();
      gesehen[t][1] = &NetzZufall();
      for (int i = 0; i < 1000; ++i) {
        uint32_t g = Zufall().Ganzzahl(1, 6);
        ASSERT_TRUE(g >= 1 && g <= 6);
        ASSERT_LE(NetzZufall().Reell(0.0, 1.0), 1.0);
      }
    });
  }
  for (auto& t : threads) t.join();
  for (int t = 0; t < Anzahl; ++t) {
    EXPECT_EQ(gesehen[t][0], &Zufall());
    EXPECT_EQ(gesehen[t][1], &NetzZufall());
  }
  EXPECT_NE(&Zufall(), &NetzZufall());
}
