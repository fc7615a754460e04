// Threads run their procedure on the requested stack and are joined by ThreadBeenden.
#include "plattform/thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include <atomic>
#include <thread>

#include "plattform/ereignis.h"
#include "plattform/kritischer_abschnitt.h"
#include "plattform/zeit.h"

namespace {

// The stack size the running thread was given.
unsigned StapelMessen(void* argument) {
  pthread_attr_t attr;
  size_t groesse = 0;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    pthread_attr_getstacksize(&attr, &groesse);
    pthread_attr_destroy(&attr);
  }
  *static_cast<size_t*>(argument) = groesse;
  return 0;
}

unsigned Signalisiere(void* argument) {
  static_cast<Ereignis_t*>(argument)->Setzen();
  return 0;
}

}  // namespace

TEST(ThreadThreads, LaeuftMitGrossemStapelUndWirdBeendet) {
  for (size_t verlangt : {size_t(100000), size_t(1024000), size_t(16) << 20}) {
    size_t bekommen = 0;
    Thread_t* t = ThreadStarten(StapelMessen, &bekommen, verlangt);
    ASSERT_NE(t, nullptr);
    ThreadBeenden(t);
    EXPECT_GE(bekommen, verlangt);  // 16 MiB is beyond the usual default: the request is honoured
  }
  ThreadBeenden(nullptr);
}

TEST(EreignisThreads, SetzenWecktGenauEinWarten) {
  Ereignis_t e;
  Thread_t* t = ThreadStarten(Signalisiere, &e, 100000);
  ASSERT_NE(t, nullptr);
  e.Warten();
  ThreadBeenden(t);
  EXPECT_FALSE(e.Warten(10));  // auto-reset: the one signal is used up
}

TEST(Zeit, UhrIstMonotonUndSchlafenWartet) {
  const int64_t a = ZeitMs(), au = ZeitUs();
  Sleep(15);
  const int64_t b = ZeitMs(), bu = ZeitUs();
  EXPECT_GE(b - a, 15);
  EXPECT_GE(bu - au, 15000);
}

// The lock tries a while before it sleeps: the owner still takes it again, and a waiting thread gets it
// once it comes free, however long it was held.
TEST(KritischerAbschnittThreads, WiederBetretenUndWartenBisFrei) {
  KritischerAbschnitt_t k;
  std::atomic<bool> drin{false};
  k.Betreten();
  k.Betreten();
  std::thread t([&] {
    Sperre_t s(k);
    drin = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_FALSE(drin);
  k.Verlassen();
  std::this_thread::sleep_for(std::chrono::milliseconds(5));
  EXPECT_FALSE(drin);
  k.Verlassen();
  t.join();
  EXPECT_TRUE(drin);
}
