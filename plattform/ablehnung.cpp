// plattform/ablehnung.cpp
#include "plattform/ablehnung.h"

#include <sys/stat.h>

#include "plattform/dateibreite.h"

// Compares device and inode with each descriptor up to letzterStrom, skipping fd and any
// descriptor that fstat rejects.
bool IstEigenerStrom(const struct stat& info, int letzterStrom, int fd) {
  for (int strom = 0; strom <= letzterStrom; ++strom) {
    struct stat s;
    if (strom != fd && fstat(strom, &s) == 0 && s.st_dev == info.st_dev && s.st_ino == info.st_ino) return true;
  }
  return false;
}

std::string Ablehnungsgrund(int fehler) {
  if (fehler == FehlerEigenerStrom) return " (one of the engine's own standard streams)";
  if (fehler == FehlerKeinSchreiber)
    return " (nobody opened the pipe for writing within " + std::to_string(SchreiberWarteMs / 1000) + " s)";
  return "";
}
