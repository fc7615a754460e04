// plattform/zeit.h - the engine's clock and sleep.
#pragma once
#include <cstdint>

// Milliseconds of a monotonic clock: only differences are meaningful.
int64_t ZeitMs();
// The same clock in microseconds, for short waits.
int64_t ZeitUs();

void Sleep(unsigned ms);
