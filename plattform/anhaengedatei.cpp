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
  if (stat(pfad, &info) == 0 && IstEigenerStrom(info, STDOUT_FILENO)) {
    errno = FehlerEigenerStrom;
    return nullptr;
  }
  int fd = open(pfad, O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, 0666);
  if (fd < 0) return nullptr;
  const bool gelesen = fstat(fd, &info) == 0;
  if (gelesen && IstEigenerStrom(info, STDOUT_FILENO, fd)) {
    close(fd);
    errno = FehlerEigenerStrom;
    return nullptr;
  }
  // Standard error is written through its own descriptor: an opening of its file of our own would keep an offset
  // of its own, and the error lines after the log would overwrite it.
  if (gelesen && IstEigenerStrom(info, STDERR_FILENO, fd)) {
    close(fd);
    fd = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 0);
    if (fd < 0) return nullptr;
  } else {
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  }
  // "w" leaves the file as it is and, unlike "a", the descriptor's flags, which standard error shares.
  std::FILE* datei = fdopen(fd, "w");
  if (!datei) close(fd);
  return datei;
}
