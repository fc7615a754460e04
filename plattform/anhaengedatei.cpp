// plattform/anhaengedatei.cpp
#include "plattform/anhaengedatei.h"

#include <fcntl.h>
#include <unistd.h>

std::FILE* AnhaengenOeffnen(const char* pfad) {
  const int fd = open(pfad, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* datei = fdopen(fd, "a");
  if (!datei) close(fd);
  return datei;
}
