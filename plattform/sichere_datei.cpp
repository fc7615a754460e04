// plattform/sichere_datei.cpp - SichereDatei_t.
#include "plattform/sichere_datei.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>

#include "plattform/ablehnung.h"
#include "plattform/dateibreite.h"

namespace {

// Never more than this many temporary files of one target are tried; each name is taken only when it is free,
// so a file of the user's that happens to bear it is never touched.
constexpr int MaxTempVersuche = 100;
// Links followed before a chain counts as a loop, as the system counts them.
constexpr int MaxVerweise = 40;

// The name a write to pfad lands in: a symbolic link, or a chain of them, is followed to the name it ends in,
// also when no file of that name exists yet, so that the links stay links. False for a loop.
bool ZielAufloesen(const char* pfad, std::string& ziel) {
  ziel = pfad;
  for (int n = 0;; ++n) {
    struct stat info;
    if (lstat(ziel.c_str(), &info) != 0 || !S_ISLNK(info.st_mode)) return true;
    if (n == MaxVerweise) break;  // one link more than the system follows
    char verweis[PATH_MAX];
    const ssize_t laenge = readlink(ziel.c_str(), verweis, sizeof verweis);
    if (laenge <= 0) return false;
    if (size_t(laenge) >= sizeof verweis) {
      errno = ENAMETOOLONG;
      return false;
    }
    // A relative target counts from the folder of its link.
    const size_t schnitt = verweis[0] == '/' ? std::string::npos : ziel.rfind('/');
    ziel.resize(schnitt == std::string::npos ? 0 : schnitt + 1);
    ziel.append(verweis, size_t(laenge));
  }
  errno = ELOOP;
  return false;
}

// The n-th temporary name beside ziel, within the folder's limit for a name: the target's own name is cut to
// make room for the suffix, at the start of a UTF-8 character. Empty when the target's name itself is too long.
std::string TempName(const std::string& ziel, int n) {
  const size_t schnitt = ziel.rfind('/');
  const std::string ordner = schnitt == std::string::npos ? "." : ziel.substr(0, schnitt + 1);
  const size_t anfang = schnitt == std::string::npos ? 0 : schnitt + 1;
  const long grenze = pathconf(ordner.c_str(), _PC_NAME_MAX);
  const size_t maxName = grenze > 0 ? size_t(grenze) : NAME_MAX;
  if (ziel.size() - anfang > maxName) {
    errno = ENAMETOOLONG;
    return "";
  }
  std::string endung;
  if (n > 0) endung.append(1, '.').append(std::to_string(n));
  endung.append(".tmp");
  size_t laenge = std::min(ziel.size() - anfang, maxName > endung.size() ? maxName - endung.size() : 0);
  while (laenge > 0 && (static_cast<unsigned char>(ziel[anfang + laenge]) & 0xC0) == 0x80) --laenge;
  return ziel.substr(0, anfang + laenge) + endung;
}

}  // namespace

SichereDatei_t::Puffer_t::int_type SichereDatei_t::Puffer_t::overflow(int_type c) {
  if (traits_type::eq_int_type(c, traits_type::eof())) return traits_type::not_eof(c);
  return !datei || std::fputc(c, datei) == EOF ? traits_type::eof() : c;
}

std::streamsize SichereDatei_t::Puffer_t::xsputn(const char* text, std::streamsize n) {
  return datei ? std::streamsize(std::fwrite(text, 1, size_t(n), datei)) : 0;
}

bool SichereDatei_t::Oeffnen(const char* pfad) {
  Verwerfen();
  int fd = -1;
  struct stat info;
  const bool da = stat(pfad, &info) == 0;
  if (da && IstEigenerStrom(info, STDERR_FILENO)) {
    errno = FehlerEigenerStrom;
    return false;
  }
  if (da && !S_ISREG(info.st_mode)) {
    if (S_ISDIR(info.st_mode)) {
      errno = EISDIR;
      return false;
    }
    // O_NONBLOCK: a pipe that nobody reads fails at once instead of waiting for a reader.
    fd = open(pfad, O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
    if (fd < 0) return false;
    if (fstat(fd, &info) == 0 && IstEigenerStrom(info, STDERR_FILENO, fd)) {
      close(fd);
      errno = FehlerEigenerStrom;
      return false;
    }
    fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  } else {
    // A file its owner protected from writing stays protected, though a rename could replace it.
    if (!ZielAufloesen(pfad, ziel) || (access(ziel.c_str(), F_OK) == 0 && access(ziel.c_str(), W_OK) != 0)) {
      ziel.clear();
      return false;
    }
    for (int n = 0; fd < 0 && n < MaxTempVersuche; ++n) {
      temp = TempName(ziel, n);
      if (temp.empty()) break;
      fd = open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOCTTY | O_CLOEXEC, 0666);
      if (fd < 0 && errno != EEXIST) break;
    }
    if (fd < 0) {
      temp.clear();
      ziel.clear();
      return false;
    }
    // The new file keeps the permissions of the one it replaces.
    if (stat(ziel.c_str(), &info) == 0) fchmod(fd, info.st_mode & 07777);
  }
  datei = fdopen(fd, "wb");
  if (!datei) {
    close(fd);
    Verwerfen();
    return false;
  }
  puffer.datei = datei;
  strom.clear();
  return true;
}

bool SichereDatei_t::Abschliessen() {
  if (!datei) return false;
  strom.flush();
  bool gut = strom.good() && std::fflush(datei) == 0 && !std::ferror(datei);
  // On the disk before the rename, so that a crash cannot leave an empty file under the old name.
  if (!temp.empty()) gut = gut && fsync(fileno(datei)) == 0;
  gut = std::fclose(datei) == 0 && gut;
  datei = puffer.datei = nullptr;
  if (!temp.empty()) {
    gut = gut && std::rename(temp.c_str(), ziel.c_str()) == 0;
    if (gut) temp.clear();
  }
  Verwerfen();
  return gut;
}

void SichereDatei_t::Verwerfen() {
  if (datei) std::fclose(datei);
  datei = puffer.datei = nullptr;
  if (!temp.empty()) std::remove(temp.c_str());
  temp.clear();
  ziel.clear();
}

SichereDatei_t::~SichereDatei_t() { Verwerfen(); }
