// plattform/signale.cpp
#include "plattform/signale.h"

#include <csignal>

void SchreibfehlerAbfangen() {
  // Ignored, a write to a closed pipe fails with EPIPE instead.
  std::signal(SIGPIPE, SIG_IGN);
  std::signal(SIGXFSZ, SIG_IGN);
}
