// plattform/programmverzeichnis.cpp
#include "plattform/programmverzeichnis.h"

#include <unistd.h>

std::string ProgrammVerzeichnis() {
  char pfad[4096];
  const ssize_t laenge = readlink("/proc/self/exe", pfad, sizeof pfad - 1);
  if (laenge <= 0) return "";
  // readlink writes no terminating zero, so the returned length bounds the copy.
  std::string text(pfad, static_cast<size_t>(laenge));
  const size_t schnitt = text.rfind('/');
  // From "/opt/e/prog" this keeps "/opt/e/", slash included.
  return schnitt == std::string::npos ? "" : text.substr(0, schnitt + 1);
}
