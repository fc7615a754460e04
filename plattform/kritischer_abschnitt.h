// plattform/kritischer_abschnitt.h - KritischerAbschnitt_t: a lock the owning thread may take again.
#pragma once
#include <mutex>

class KritischerAbschnitt_t {
 public:
  KritischerAbschnitt_t() = default;
  KritischerAbschnitt_t(const KritischerAbschnitt_t&) = delete;
  KritischerAbschnitt_t& operator=(const KritischerAbschnitt_t&) = delete;

  void Betreten() { mutex.lock(); }
  void Verlassen() { mutex.unlock(); }

 private:
  std::recursive_mutex mutex;
};

// Holds a critical section for one scope.
class Sperre_t {
 public:
  explicit Sperre_t(KritischerAbschnitt_t& abschnitt) : abschnitt(abschnitt) { abschnitt.Betreten(); }
  ~Sperre_t() { abschnitt.Verlassen(); }
  Sperre_t(const Sperre_t&) = delete;
  Sperre_t& operator=(const Sperre_t&) = delete;

 private:
  KritischerAbschnitt_t& abschnitt;
};
