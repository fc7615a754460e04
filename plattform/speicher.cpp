// plattform/speicher.cpp
#include "plattform/speicher.h"

#include <unistd.h>

int64_t PhysischerSpeicher() {
  const long seiten = sysconf(_SC_PHYS_PAGES);
  const long seite = sysconf(_SC_PAGESIZE);
  return seiten > 0 && seite > 0 ? int64_t(seiten) * seite : 0;
}
