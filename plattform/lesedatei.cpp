// plattform/lesedatei.cpp
#include "plattform/lesedatei.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstring>
#include <limits>

#include "plattform/dateibreite.h"
#include "plattform/zeit.h"

namespace {

// How often a wait for a pipe's writer looks whether one has opened it without writing yet.
constexpr int SchreiberSchrittMs = 50;

// False, with errno as LesedateiOeffnen gives it, when info is nothing this reader takes; fd is the file the
// information comes from, -1 before the open.
bool IstLesbar(const struct stat& info, bool pipe, int fd) {
  if (!S_ISREG(info.st_mode) && !(pipe && S_ISFIFO(info.st_mode))) {
    errno = S_ISDIR(info.st_mode) ? EISDIR : S_ISFIFO(info.st_mode) ? ESPIPE : EINVAL;
    return false;
  }
  if (!IstEigenerStrom(info, STDERR_FILENO, fd)) return true;
  errno = FehlerEigenerStrom;
  return false;
}

// Waits up to warteMs for a writer of the pipe fd, opened without blocking. True once one has come: it is there,
// it wrote, or it came and went. A byte read to find out is left in *zurueck (-1: none).
bool SchreiberAbwarten(int fd, int warteMs, int* zurueck) {
  *zurueck = -1;
  const int64_t bis = ZeitMs() + warteMs;
  for (;;) {
    // poll wakes on data and on the hang-up of a writer that came, not on a writer that is there and silent.
    pollfd p{fd, POLLIN, 0};
    const int64_t rest = bis - ZeitMs();
    const int bereit = poll(&p, 1, int(std::clamp<int64_t>(rest, 0, SchreiberSchrittMs)));
    if (bereit > 0) return true;
    // A read tells: EAGAIN while a writer holds the pipe, 0 while nobody does.
    unsigned char c;
    const ssize_t n = read(fd, &c, 1);
    if (n == 1) *zurueck = c;
    if (n == 1 || (n < 0 && errno != EINTR)) return true;  // a failed read is the reader's to report
    if (rest <= 0) {
      errno = FehlerKeinSchreiber;
      return false;
    }
  }
}

}  // namespace

std::FILE* LesedateiOeffnen(const char* pfad, Lesequelle quelle, int warteMs) {
  // The first look spares devices an open, which for some of them has effects of its own; the second, on the
  // open file, holds against a name swapped in between.
  const bool pipeErlaubt = quelle == Lesequelle::AuchPipe;
  struct stat info;
  if (stat(pfad, &info) != 0 || !IstLesbar(info, pipeErlaubt, -1)) return nullptr;
  // Without blocking: the open of a named pipe would wait for its writer for ever.
  const int fd = open(pfad, O_RDONLY | O_NOCTTY | O_CLOEXEC | O_NONBLOCK);
  if (fd < 0) return nullptr;
  int zurueck = -1;
  if (fstat(fd, &info) != 0 || !IstLesbar(info, pipeErlaubt, fd) ||
      (S_ISFIFO(info.st_mode) && !SchreiberAbwarten(fd, warteMs, &zurueck))) {
    const int fehler = errno;
    close(fd);
    errno = fehler;
    return nullptr;
  }
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  std::FILE* datei = fdopen(fd, "rb");
  if (!datei) {
    close(fd);
    return nullptr;
  }
  if (zurueck >= 0) std::ungetc(zurueck, datei);
  return datei;
}

bool LesepositionSetzen(std::FILE* datei, uint64_t ort) {
  return ort <= uint64_t(std::numeric_limits<off_t>::max()) && fseeko(datei, off_t(ort), SEEK_SET) == 0;
}

bool TextzeileLesen(std::streambuf& datei, Textzeile_t& zeile, size_t maxLaenge) {
  using Traits = std::streambuf::traits_type;
  zeile.text.clear();
  zeile.laenge = 0;
  zeile.zuLang = zeile.mitEnde = false;
  for (Traits::int_type c; (c = datei.sbumpc()) != Traits::eof();) {
    ++zeile.laenge;
    if (c == Traits::to_int_type('\n')) {
      zeile.mitEnde = true;
      break;
    }
    if (zeile.text.size() < maxLaenge)
      zeile.text += Traits::to_char_type(c);
    else
      zeile.zuLang = true;
  }
  return zeile.laenge > 0;
}

Lesedatei_t::Lesedatei_t(const char* pfad, Lesequelle quelle, int warteMs)
    : datei(LesedateiOeffnen(pfad, quelle, warteMs)) {
  if (!datei) oeffnenFehler = errno;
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

void Lesedatei_t::BomUeberspringen() {
  // The first fill holds the whole mark: fread ends short only at the end of the file.
  if (sgetc() != traits_type::eof() && egptr() - gptr() >= 3 && std::memcmp(gptr(), "\xEF\xBB\xBF", 3) == 0) gbump(3);
}
