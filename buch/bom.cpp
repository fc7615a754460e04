// buch/bom.cpp
#include "buch/bom.h"

#include <cstring>

void BomUeberspringen(Lesedatei_t& datei) {
  char anfang[3];
  const std::streamsize n = datei.sgetn(anfang, 3);
  if (n == 3 && std::memcmp(anfang, "\xEF\xBB\xBF", 3) == 0) return;
  // Steps back once for each byte read, so a file shorter than three bytes is restored as well.
  for (std::streamsize i = n; i > 0; --i) datei.sungetc();
}
