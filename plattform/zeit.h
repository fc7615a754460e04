// plattform/zeit.h - the engine's clock and sleep.
#pragma once
#include <cstdint>

// Milliseconds of a monotonic clock: only differences are meaningful.
int64_t ZeitMs();

void Sleep(unsigned ms);
