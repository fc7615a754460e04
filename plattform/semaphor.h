// plattform/semaphor.h - Semaphor_t: a counting semaphore with an initial and a maximum count.
#pragma once
#include <condition_variable>
#include <mutex>

class Semaphor_t {
 public:
  Semaphor_t(long anfang, long maximum);
  Semaphor_t(const Semaphor_t&) = delete;
  Semaphor_t& operator=(const Semaphor_t&) = delete;

  // Takes one unit; blocks until one is free.
  void Warten();
  // The same, but gives up after the given time; true when it took a unit.
  bool WartenBegrenzt(long mikrosekunden);
  // Takes a unit only if one is free now.
  bool Versuchen();
  // Adds n units; false (and nothing changes) when the count would pass the maximum.
  bool Freigeben(long n = 1);

 private:
  std::mutex mutex;
  std::condition_variable frei;
  long zaehler;
  const long maximum;
};
