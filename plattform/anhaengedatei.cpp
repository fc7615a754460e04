// plattform/anhaengedatei.cpp
#include "plattform/anhaengedatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "plattform/ablehnung.h"
#include "plattform/dateibreite.h"

std::FILE* AnhaengenOeffnen(const char* pfad) {
  // The first look spares the stream an open; the second holds against a name swapped in between.
  struct stat info;
  if (stat(pfad, &info) == 0 && IstEigenerStrom(info)) {
    errno = FehlerEigenerStrom;
    return nullptr;
  }
  const int fd = open(pfad, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  if (fstat(fd, &info) == 0 && IstEigenerStrom(info, fd)) {
    close(fd);
    errno = FehlerEigenerStrom;
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* datei = fdopen(fd, "a");
  if (!datei) close(fd);
  return datei;
}
