// plattform/kritischer_abschnitt.h - KritischerAbschnitt_t: a lock the owning thread may take again.
#pragma once
#include <mutex>

class KritischerAbschnitt_t {
 public:
  KritischerAbschnitt_t() = default;
  KritischerAbschnitt_t(const KritischerAbschnitt_t&) = delete;
  KritischerAbschnitt_t& operator=(const KritischerAbschnitt_t&) = delete;

  // Tries a while before it sleeps: the search's locks are held for a few instructions, and a thread that
  // sleeps in the system on a taken lock wakes long after the lock came free. The tries span about as long
  // as such a wake-up (50-80 us here); with 64 of them, threads at a busy split point slept so often that
  // eight threads lost a sixth of their time.
  void Betreten() {
    for (int i = 0; i < Versuche; ++i) {
      if (mutex.try_lock()) return;
      Pause();
    }
    mutex.lock();
  }
  void Verlassen() { mutex.unlock(); }

 private:
  static constexpr int Versuche = 1000;

  static void Pause() {
#if defined(__x86_64__) || defined(__i386__)
    __builtin_ia32_pause();
#endif
  }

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
