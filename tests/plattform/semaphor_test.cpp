// Semaphores keep their count between the initial value and the maximum.
#include "plattform/semaphor.h"

#include <gtest/gtest.h>

#include <atomic>
#include <thread>

// Starting at 1 of a maximum of 2, one release reaches 2. A further release, or a release of 0,
// reports false. After two waits the count is 0, so releasing 2 fits exactly and one more does
// not.
TEST(Semaphor, FreigebenUeberDasMaximumScheitertOhneWirkung) {
  Semaphor_t s(1, 2);
  EXPECT_TRUE(s.Freigeben());
  EXPECT_FALSE(s.Freigeben());
  EXPECT_FALSE(s.Freigeben(0));
  s.Warten();
  s.Warten();
  EXPECT_TRUE(s.Freigeben(2));
  EXPECT_FALSE(s.Freigeben());
}

TEST(SemaphorThreads, WartenBlockiertBisFreigegeben) {
  // The count starts at 0, so the thread stays in Warten until the main thread releases a unit;
  // the 20 ms sleep gives it time to get there first.
  Semaphor_t s(0, 100);
  std::atomic<bool> durch{false};
  std::thread t([&] {
    s.Warten();
    durch = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(durch);
  EXPECT_TRUE(s.Freigeben());
  t.join();
  EXPECT_TRUE(durch);
}

TEST(SemaphorThreads, BegrenztesWartenGibtAufOderNimmt) {
  Semaphor_t s(0, 100);
  // With the count at 0 the bounded wait gives up and reports false.
  EXPECT_FALSE(s.WartenBegrenzt(2000));
  std::thread t([&] {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    s.Freigeben();
  });
  EXPECT_TRUE(s.WartenBegrenzt(10'000'000));
  t.join();
  // The unit was taken: the count is back at 0.
  EXPECT_FALSE(s.WartenBegrenzt(0));
  // The count is 0 here, so 100 units fill the maximum of 100 exactly.
  EXPECT_TRUE(s.Freigeben(100));
}

TEST(Semaphor, VersuchenNimmtNurEineFreieEinheit) {
  Semaphor_t s(1, 2);
  // Versuchen takes a unit without waiting; with the count at 0 it reports false.
  EXPECT_TRUE(s.Versuchen());
  EXPECT_FALSE(s.Versuchen());
  EXPECT_TRUE(s.Freigeben());
  EXPECT_TRUE(s.Versuchen());
}
