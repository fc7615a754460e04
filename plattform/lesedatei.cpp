// plattform/lesedatei.cpp
#include "plattform/lesedatei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

std::FILE* LesedateiOeffnen(const char* pfad, Lesequelle quelle) {
  // The first look spares devices an open, which for some of them has effects of its own; the second, on the
  // open file, holds against a name swapped in between.
  struct stat info;
  if (stat(pfad, &info) != 0) return nullptr;
  const bool pipe = quelle == Lesequelle::AuchPipe && S_ISFIFO(info.st_mode);
  if (!S_ISREG(info.st_mode) && !pipe) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : EINVAL;
    return nullptr;
  }
  // Only the open of a named pipe waits, for its writer: one that starts after the command must find the
  // reader there. A pipe reached as /dev/fd/N has its writer already.
  const int fd = open(pfad, O_RDONLY | O_NOCTTY | O_CLOEXEC | (pipe ? 0 : O_NONBLOCK));
  if (fd < 0) return nullptr;
  if (fstat(fd, &info) != 0 || !(S_ISREG(info.st_mode) || (pipe && S_ISFIFO(info.st_mode)))) {
    close(fd);
    errno = EINVAL;
    return nullptr;
  }
  if (!pipe) fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* datei = fdopen(fd, "rb");
  if (!datei) close(fd);
  return datei;
}

Lesedatei_t::Lesedatei_t(const char* pfad, Lesequelle quelle) : datei(LesedateiOeffnen(pfad, quelle)) {
  falscheArt = !datei && (errno == EISDIR || errno == EINVAL);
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
