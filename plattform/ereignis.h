// plattform/ereignis.h - Ereignis_t: an auto-reset event; one wait consumes one signal.
#pragma once
#include <condition_variable>
#include <cstdint>
#include <mutex>

class Ereignis_t {
 public:
  Ereignis_t() = default;
  Ereignis_t(const Ereignis_t&) = delete;
  Ereignis_t& operator=(const Ereignis_t&) = delete;

  void Setzen();
  void Warten();
  // False when the time ran out without a signal.
  bool Warten(int64_t ms);

 private:
  std::mutex mutex;
  std::condition_variable signal;
  bool gesetzt = false;
};
