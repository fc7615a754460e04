// plattform/thread.cpp
#include "plattform/thread.h"

#include <pthread.h>
#include <sched.h>
#include <unistd.h>

#include <climits>

// The handle the caller owns from ThreadStarten until ThreadBeenden joins and deletes it; the new
// thread reads prozedur and argument from it, so it must outlive the thread.
class Thread_t {
 public:
  pthread_t id;
  ThreadProzedur prozedur;
  void* argument;
};

namespace {

// The entry point given to pthread_create: it calls the procedure with its argument and drops the
// unsigned result.
void* ThreadEinstieg(void* p) {
  auto* thread = static_cast<Thread_t*>(p);
  thread->prozedur(thread->argument);
  return nullptr;
}

// pthreads want at least PTHREAD_STACK_MIN, in whole pages.
size_t StapelRunden(size_t groesse) {
  const size_t seite = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  if (groesse < static_cast<size_t>(PTHREAD_STACK_MIN)) groesse = static_cast<size_t>(PTHREAD_STACK_MIN);
  // Rounds up to whole pages, for example 20000 bytes with 4096-byte pages becomes 20480.
  return (groesse + seite - 1) / seite * seite;
}

}  // namespace

Thread_t* ThreadStarten(ThreadProzedur prozedur, void* argument, size_t stapelGroesse) {
  // Created before the thread exists so that ThreadEinstieg can read it, and deleted again if
  // setting the attributes or creating the thread fails.
  auto* thread = new Thread_t{pthread_t{}, prozedur, argument};
  pthread_attr_t attr;
  bool ok = pthread_attr_init(&attr) == 0;
  if (ok) {
    ok = pthread_attr_setstacksize(&attr, StapelRunden(stapelGroesse)) == 0 &&
         pthread_create(&thread->id, &attr, ThreadEinstieg, thread) == 0;
    pthread_attr_destroy(&attr);
  }
  if (!ok) {
    delete thread;
    return nullptr;
  }
  return thread;
}

void ThreadBeenden(Thread_t* thread) {
  if (!thread) return;
  pthread_join(thread->id, nullptr);
  delete thread;
}

void ThreadAbgeben() { sched_yield(); }
