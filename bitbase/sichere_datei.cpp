// bitbase/sichere_datei.cpp - SichereDatei_t.
#include "bitbase/sichere_datei.h"

#include <cstdio>

bool SichereDatei_t::Oeffnen(const char* pfad, const char* modus) {
  ziel = pfad;
  temp = ziel + ".tmp";
  datei = std::fopen(temp.c_str(), modus);
  return datei != nullptr;
}

// Flush, error flag and close are all checked, and fclose runs even after a failed flush; the
// rename happens only when all three succeeded.
bool SichereDatei_t::Abschliessen() {
  if (!datei) return false;
  bool gut = std::fflush(datei) == 0 && !std::ferror(datei);
  gut = std::fclose(datei) == 0 && gut;
  datei = nullptr;
  gut = gut && std::rename(temp.c_str(), ziel.c_str()) == 0;
  if (!gut) std::remove(temp.c_str());
  temp.clear();
  return gut;
}

// Abschliessen clears temp, so only an unfinished temporary file is removed here.
SichereDatei_t::~SichereDatei_t() {
  if (datei) std::fclose(datei);
  if (!temp.empty()) std::remove(temp.c_str());
}
