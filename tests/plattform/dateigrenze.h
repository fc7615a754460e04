// A file-size limit for the test process, as a full disk or "ulimit -f" would set it: every write beyond it
// fails (the signal it would raise is ignored, as the engine ignores it), until the object goes.
#pragma once
#include <sys/resource.h>

#include <csignal>

#include "plattform/signale.h"

class Dateigrenze_t {
 public:
  explicit Dateigrenze_t(rlim_t bytes) {
    SchreibfehlerAbfangen();
    getrlimit(RLIMIT_FSIZE, &alt);
    rlimit neu = alt;
    neu.rlim_cur = bytes;
    setrlimit(RLIMIT_FSIZE, &neu);
  }
  ~Dateigrenze_t() { setrlimit(RLIMIT_FSIZE, &alt); }
  Dateigrenze_t(const Dateigrenze_t&) = delete;
  Dateigrenze_t& operator=(const Dateigrenze_t&) = delete;

 private:
  rlimit alt;
};
