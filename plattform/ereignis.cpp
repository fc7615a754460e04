// plattform/ereignis.cpp
#include "plattform/ereignis.h"

#include <chrono>

// The flag is set under the lock, and one waiter is woken after the lock is released.
void Ereignis_t::Setzen() {
  {
    std::lock_guard<std::mutex> lock(mutex);
    gesetzt = true;
  }
  signal.notify_one();
}

void Ereignis_t::Warten() {
  std::unique_lock<std::mutex> lock(mutex);
  // The predicate guards against spurious wakeups, and clearing the flag lets each Setzen release
  // one wait.
  signal.wait(lock, [this] { return gesetzt; });
  gesetzt = false;
}

bool Ereignis_t::Warten(int64_t ms) {
  std::unique_lock<std::mutex> lock(mutex);
  // On timeout the flag stays unset and false is returned.
  if (!signal.wait_for(lock, std::chrono::milliseconds(ms), [this] { return gesetzt; })) return false;
  gesetzt = false;
  return true;
}
