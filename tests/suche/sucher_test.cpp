// The searcher hand-shake: start, stop, ponder hold, infinite hold, teardown, and the preparation between
// searches.
#include "suche/sucher.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "brett/partiestellung.h"
#include "plattform/zeit.h"
#include "schnittstelle/test_ausgabe.h"
#include "suche/zeitkontrolle.h"

namespace {

// Searches until stopped (or for a fixed time), then holds like a real search before it reports.
class ProbeSucher : public Sucher_t {
 public:
  explicit ProbeSucher(int dauerMs = -1, bool threadStarten = true) : dauerMs(dauerMs) {
    if (threadStarten) ThreadStarten();
  }
  ~ProbeSucher() override { Beenden(); }

  void Suchen() override {
    ++gestartet;
    const int64_t start = ZeitMs();
    while (!stopp && (dauerMs < 0 || ZeitMs() - start < dauerMs)) Sleep(1);
    PonderEndeAbwarten();
    ++berichtet;
  }

  bool Starten(uint32_t flags, Zeitkontrolle_t* z = nullptr) {
    return Start(nullptr, nullptr, flags, z, nullptr, nullptr, nullptr);
  }

  const int dauerMs;
  std::atomic<int> gestartet{0}, berichtet{0};
};

// Searches until told to report, then lingers after its report, as a thread preempted right after it; counts
// the preparations it is given.
class MeldeSucher : public Sucher_t {
 public:
  MeldeSucher() { ThreadStarten(); }
  ~MeldeSucher() override { Beenden(); }

  void Suchen() override {
    while (!stopp && !melden) Sleep(1);
    BestMoveMelden(*partie, Zug_t(), Zug_t());
    Sleep(100);
  }
  void OptionenAnwenden() override { ++angewandt; }

  std::atomic<bool> melden{false};
  std::atomic<int> angewandt{0};
};

}  // namespace

TEST(SucherThreads, StopBeendetDieSucheUndWartetAufLeerlauf) {
  ProbeSucher s;
  ASSERT_TRUE(s.Starten(0));
  s.Stop();
  EXPECT_EQ(s.gestartet, 1);
  EXPECT_EQ(s.berichtet, 1);
  EXPECT_TRUE(s.stopp);
  s.Stop();  // idle: returns at once
  ASSERT_TRUE(s.Starten(StartDebug | StartOhneBuch));
  EXPECT_FALSE(s.stopp);  // the next start clears it
  EXPECT_TRUE(s.debug);
  EXPECT_TRUE(s.ohneBuch);
  s.Stop();
}

TEST(SucherThreads, ZweiterStartWartetBisDieErsteSucheEndet) {
  ProbeSucher s(30);
  ASSERT_TRUE(s.Starten(0));
  ASSERT_TRUE(s.Starten(0));
  EXPECT_GE(s.berichtet, 1);  // the first search had ended before the second could start
  s.LeerlaufAbwarten();
  EXPECT_EQ(s.berichtet, 2);
}

TEST(SucherThreads, PonderHaeltDenBerichtBisPonderhit) {
  ProbeSucher s(0);
  ASSERT_TRUE(s.Starten(StartPonder));
  Sleep(60);
  EXPECT_EQ(s.berichtet, 0);
  s.PonderHit();
  s.LeerlaufAbwarten();
  EXPECT_EQ(s.berichtet, 1);
}

TEST(SucherThreads, UnendlicheSucheBerichtetErstNachStop) {
  ProbeSucher s(0);
  Zeitkontrolle_t z;
  z.Setzen({.infinite = true});
  ASSERT_TRUE(s.Starten(0, &z));
  Sleep(60);
  EXPECT_EQ(s.berichtet, 0);
  s.Stop();
  EXPECT_EQ(s.berichtet, 1);
}

TEST(SucherThreads, ZerstoerenWaehrendPonderHaengtNicht) {
  auto* s = new ProbeSucher(0);
  ASSERT_TRUE(s->Starten(StartPonder));
  delete s;  // clears the hold, stops the search, joins the thread
  auto* leer = new ProbeSucher;
  delete leer;  // idle: the thread wakes, sees the end and leaves without searching
}

TEST(SucherThreads, OhneThreadScheitertDerStartSofort) {
  ProbeSucher s(0, false);
  EXPECT_FALSE(s.Starten(0));
  s.Stop();  // nothing runs: returns at once
  EXPECT_TRUE(s.Starten(StartSynchron));  // the synchronous form needs no thread
  EXPECT_EQ(s.berichtet, 1);
}

TEST(SucherThreads, ZerstoerenGleichNachDemStartHaengtNie) {
  // The end request can reach the thread between its acknowledgement and the search.
  for (int i = 0; i < 300; ++i) {
    auto* s = new ProbeSucher(0);
    ASSERT_TRUE(s->Starten(i % 2 ? uint32_t{StartPonder} : 0u));
    delete s;
  }
}

// What the options cost is applied between searches, in the search thread: at once when idle, after the
// return of a search that has reported its move, and never while a search runs ("isready" is answered then).
TEST(SucherThreads, VorbereitenZwischenDenSuchen) {
  struct Ausgabe : TestAusgabe_t {
    void BestMove(const Stellung_t&, Zug_t, Zug_t) override { ++berichte; }
    std::atomic<int> berichte{0};
  } ausgabe;
  MeldeSucher s;
  Partiestellung_t st;
  Zeitkontrolle_t z;
  EXPECT_TRUE(s.Vorbereiten(nullptr));
  EXPECT_EQ(s.angewandt, 1);

  ASSERT_TRUE(s.Start(&st, nullptr, 0, &z, &ausgabe, nullptr, nullptr));
  EXPECT_FALSE(s.Vorbereiten(nullptr));
  EXPECT_EQ(s.angewandt, 1);

  s.melden = true;
  while (ausgabe.berichte == 0) Sleep(1);
  EXPECT_TRUE(s.Vorbereiten(nullptr));  // waits for the return that lingers after the report
  EXPECT_EQ(s.angewandt, 2);

  ProbeSucher ohneThread(0, false);
  EXPECT_FALSE(ohneThread.Vorbereiten(nullptr));
}
