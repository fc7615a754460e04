// Threads run their procedure on the requested stack and are joined by ThreadBeenden.
#include "plattform/thread.h"

#include <gtest/gtest.h>
#include <pthread.h>

#include "plattform/ereignis.h"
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
  const int64_t a = ZeitMs();
  Sleep(15);
  const int64_t b = ZeitMs();
  EXPECT_GE(b - a, 15);
}
