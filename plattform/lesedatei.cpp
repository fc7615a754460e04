// plattform/lesedatei.cpp
#include "plattform/lesedatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::FILE* RegulaereDateiOeffnen(const char* pfad) {
  // The first look spares devices an open, which for some of them has effects of its own; the second, on the
  // open file, holds against a name swapped in between.
  struct stat info;
  if (stat(pfad, &info) != 0) return nullptr;
  if (!S_ISREG(info.st_mode)) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  const int fd = open(pfad, O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return nullptr;
  if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
    close(fd);
    errno = EINVAL;
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* datei = fdopen(fd, "rb");
  if (!datei) close(fd);
  return datei;
}

Lesedatei_t::~Lesedatei_t() {
  if (datei) std::fclose(datei);
}

Lesedatei_t::int_type Lesedatei_t::underflow() {
  if (!datei || fehler) return traits_type::eof();
  const size_t n = std::fread(puffer, 1, sizeof puffer, datei);
  if (n == 0) {
    fehler = std::ferror(datei) != 0;
    return traits_type::eof();
  }
  setg(puffer, puffer, puffer + n);
  return traits_type::to_int_type(puffer[0]);
}
