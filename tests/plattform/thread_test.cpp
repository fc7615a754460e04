// Threads run their procedure on the requested stack and are joined by ThreadBeenden.
#include "plattform/thread.h"

#include <gtest/gtest.h>

#include "plattform/ereignis.h"
#include "plattform/zeit.h"

namespace {

unsigned TiefRekursiv(void* argument) {
  // About 400 KB of stack: well within what is asked for, with room for a sanitizer's own use.
  volatile char puffer[400000];
  puffer[0] = 1;
  puffer[sizeof puffer - 1] = 2;
  *static_cast<int*>(argument) = puffer[0] + puffer[sizeof puffer - 1];
  return 0;
}

unsigned Signalisiere(void* argument) {
  static_cast<Ereignis_t*>(argument)->Setzen();
  return 0;
}

}  // namespace

TEST(ThreadThreads, LaeuftMitGrossemStapelUndWirdBeendet) {
  int ergebnis = 0;
  Thread_t* t = ThreadStarten(TiefRekursiv, &ergebnis, 1024000);
  ASSERT_NE(t, nullptr);
  ThreadBeenden(t);
  EXPECT_EQ(ergebnis, 3);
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
