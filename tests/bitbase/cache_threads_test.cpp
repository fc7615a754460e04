// The search's threads share one cache: probes from eight threads under a budget small enough to evict all the
// time give the answers one thread gets.
#include <gtest/gtest.h>

#include <atomic>
#include <random>
#include <thread>
#include <vector>

#include "bitbase/bitbase_cache.h"
#include "bitbase/bitbase_datei.h"
#include "bitbase/bitbase_stellung.h"
#include "bitbase_ordner.h"

namespace {

// The bits are fixed by saat. Each 512-byte stretch whose number is a multiple of 4 is all zero,
// and z() & z() makes the other bits zero more often than one.
void Anlegen(const char* name, uint32_t saat) {
  BitbaseStellung_t s;
  ASSERT_TRUE(s.AusNameAufbauen(name));
  std::vector<uint8_t> d(s.AnzahlStellungen() / 8);
  std::mt19937 z(saat);
  for (size_t i = 0; i < d.size(); ++i) d[i] = (i / 512) % 4 == 0 ? 0 : uint8_t(z() & z());
  ASSERT_TRUE(BitbaseSchreiben(TestDatei(std::string(name) + ".abb").c_str(), d.data(), d.size()));
}

// Squares for side A's king and queen and side B's king and rook, the side to move, and the
// reference answer.
struct Probe_t {
  int felderA[2], felderB[2], amZug;
  bool antwort;
  int32_t ergebnis;
};

}  // namespace

TEST(BitbaseCacheThreads, AchtThreadsTeilenEinenCache) {
  Anlegen("KDKT", 1);
  Anlegen("KTKD", 2);
  const int typenA[] = {Koenig, Dame, 0}, typenB[] = {Koenig, Turm, 0};
  std::vector<Probe_t> proben;
  std::mt19937 z(4);
  // A single-threaded cache large enough to keep its blocks gives the reference answers.
  BitbaseCache_t einzeln(1 << 24);
  einzeln.PfadSetzen(TestOrdner().c_str());
  while (proben.size() < 4000) {
    Probe_t p{{int(z() % 64), int(z() % 64)}, {int(z() % 64), int(z() % 64)}, int(z() % 2), false, 0};
    p.antwort = einzeln.Abfragen(typenA, typenB, p.felderA, p.felderB, p.amZug, 0, false, &p.ergebnis);
    ASSERT_TRUE(p.antwort);
    proben.push_back(p);
  }
  // A one-byte budget keeps the shared cache at its smallest size, so loads evict constantly. The
  // last check confirms it never holds more than 95 blocks.
  BitbaseCache_t geteilt(1);
  geteilt.PfadSetzen(TestOrdner().c_str());
  std::atomic<int> falsch{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      // Each thread starts at its own number and steps by 3 over the list twice, wrapping with the
      // modulo. Threads therefore overlap, and each probe is asked several times.
      for (size_t i = size_t(t); i < proben.size() * 2; i += 3) {
        const Probe_t& p = proben[i % proben.size()];
        int32_t ergebnis = 99;
        // Odd threads probe cache-only and can answer only from blocks the even threads loaded.
        const bool antwort = geteilt.Abfragen(typenA, typenB, p.felderA, p.felderB, p.amZug, 0, t % 2 == 1, &ergebnis);
        // Cache-only probes may miss; a given answer is always the right one.
        if ((antwort && ergebnis != p.ergebnis) || (!antwort && t % 2 == 0)) ++falsch;
      }
    });
  }
  // All threads are joined before falsch and the block count are read.
  for (auto& t : threads) t.join();
  EXPECT_EQ(falsch.load(), 0);
  EXPECT_LE(geteilt.Bloecke(), 95u);
}
