// plattform/zeit.cpp
#include "plattform/zeit.h"

#include <chrono>
#include <thread>

// Both functions read the same steady_clock, so a ZeitMs value and a ZeitUs value taken at the
// same moment differ only by truncation.
int64_t ZeitMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

int64_t ZeitUs() {
  using namespace std::chrono;
  return duration_cast<microseconds>(steady_clock::now().time_since_epoch()).count();
}

// Blocks the calling thread for at least ms milliseconds.
void Sleep(unsigned ms) { std::this_thread::sleep_for(std::chrono::milliseconds(ms)); }
