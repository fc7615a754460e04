// plattform/semaphor.cpp
#include "plattform/semaphor.h"

#include <chrono>

Semaphor_t::Semaphor_t(long anfang, long maximum) : zaehler(anfang), maximum(maximum) {}

void Semaphor_t::Warten() {
  std::unique_lock<std::mutex> lock(mutex);
  // The predicate covers spurious wake-ups and another waiter taking the freed unit first.
  frei.wait(lock, [this] { return zaehler > 0; });
  --zaehler;
}

bool Semaphor_t::WartenBegrenzt(long mikrosekunden) {
  std::unique_lock<std::mutex> lock(mutex);
  if (!frei.wait_for(lock, std::chrono::microseconds(mikrosekunden), [this] { return zaehler > 0; })) return false;
  --zaehler;
  return true;
}

bool Semaphor_t::Versuchen() {
  std::lock_guard<std::mutex> lock(mutex);
  if (zaehler == 0) return false;
  --zaehler;
  return true;
}

bool Semaphor_t::Freigeben(long n) {
  {
    std::lock_guard<std::mutex> lock(mutex);
    // Compared as zaehler > maximum - n so zaehler + n is never formed; maximum 4, zaehler 3, n 2
    // is refused.
    if (n <= 0 || zaehler > maximum - n) return false;
    zaehler += n;
  }
  // Notified after the lock is released; several units wake all waiters, each rechecking the
  // count.
  if (n == 1)
    frei.notify_one();
  else
    frei.notify_all();
  return true;
}
