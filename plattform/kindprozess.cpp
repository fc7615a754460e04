// plattform/kindprozess.cpp
#include "plattform/kindprozess.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "plattform/dateibreite.h"
#include "plattform/zeit.h"

namespace {

// A program that floods one line without end is cut here, so a broken one cannot eat the memory.
constexpr size_t MaxZeile = 1 << 20;

bool IstProgramm(const std::string& pfad) {
  struct stat info;
  return stat(pfad.c_str(), &info) == 0 && S_ISREG(info.st_mode) && access(pfad.c_str(), X_OK) == 0;
}

// The first that many processors of this process's own set; false when the set cannot be read.
bool ProzessorenWaehlen(int n, cpu_set_t& erste) {
  cpu_set_t alle;
  CPU_ZERO(&erste);
  if (sched_getaffinity(0, sizeof alle, &alle) != 0) return false;
  for (int cpu = 0; cpu < CPU_SETSIZE && n > 0; ++cpu)
    if (CPU_ISSET(cpu, &alle)) {
      CPU_SET(cpu, &erste);
      --n;
    }
  return true;
}

// In the child: fd becomes the standard descriptor ziel, open across exec. Async-signal-safe calls only.
void Umlenken(int fd, int ziel) {
  if (fd == ziel)
    fcntl(fd, F_SETFD, 0);
  else
    dup2(fd, ziel);
}

// Reads what is there within wartenMs; false on a timeout, the end of the pipe or an error.
bool Nachlesen(int fd, std::string& puffer, int64_t wartenMs, bool& ende) {
  for (;;) {
    pollfd p{fd, POLLIN, 0};
    const int bereit = poll(&p, 1, int(std::clamp<int64_t>(wartenMs, 0, 1 << 30)));
    if (bereit < 0 && errno == EINTR) continue;
    if (bereit <= 0) return false;
    char stueck[65536];
    const ssize_t n = read(fd, stueck, sizeof stueck);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      ende = true;
      return false;
    }
    puffer.append(stueck, size_t(n));
    return true;
  }
}

}  // namespace

std::string ProgrammSuchen(const std::string& name, const std::string& ordner) {
  if (name.empty()) return "";
  size_t anfang = 0;
  for (;;) {
    const size_t ende = std::min(ordner.find(':', anfang), ordner.size());
    const std::string o = ordner.substr(anfang, ende - anfang);
    const std::string kandidat = (o.empty() ? "." : o) + "/" + name;
    if (IstProgramm(kandidat)) return kandidat;
    if (ende == ordner.size()) return "";
    anfang = ende + 1;
  }
}

bool Kindprozess_t::Starten(const Prozessstart_t& start) {
  Toeten();
  signal(SIGPIPE, SIG_IGN);
  // Everything the child uses is made here, before fork.
  std::string pfad = start.programm;
  if (pfad.find('/') == std::string::npos) {
    const char* suchpfad = std::getenv("PATH");
    pfad = ProgrammSuchen(pfad, suchpfad ? suchpfad : "/bin:/usr/bin");
  }
  std::vector<char*> argv{const_cast<char*>(start.programm.c_str())};
  for (const auto& arg : start.argumente) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  cpu_set_t prozessoren;
  const bool beschraenken = start.prozessoren > 0 && ProzessorenWaehlen(start.prozessoren, prozessoren);
  // Close-on-exec: a child started later, by another thread too, must not inherit these ends, or it would
  // keep this child's input open after it was closed here, and its output open after it died.
  int e[2] = {-1, -1}, a[2] = {-1, -1}, f[2] = {-1, -1};
  if (pipe2(e, O_CLOEXEC) || pipe2(a, O_CLOEXEC) || (start.fehlerEinfangen && pipe2(f, O_CLOEXEC))) {
    for (int fd : {e[0], e[1], a[0], a[1], f[0], f[1]})
      if (fd >= 0) close(fd);
    return false;
  }
  pid = fork();
  if (pid == 0) {
    // An ignored signal stays ignored across exec. What this process ignores for its own writes (a closed
    // pipe, a file-size limit) would turn the child's into failing writes where it expects to be ended.
    signal(SIGPIPE, SIG_DFL);
    signal(SIGXFSZ, SIG_DFL);
    if (beschraenken) sched_setaffinity(0, sizeof prozessoren, &prozessoren);
    Umlenken(e[0], 0);
    Umlenken(a[1], 1);
    if (f[1] >= 0) Umlenken(f[1], 2);
    execv(pfad.c_str(), argv.data());
    _exit(127);
  }
  for (int fd : {e[0], a[1], f[1]})
    if (fd >= 0) close(fd);
  // The child's ends stay blocking; this end does not, so that a write can give up on a child that reads nothing.
  fcntl(e[1], F_SETFL, fcntl(e[1], F_GETFL) | O_NONBLOCK);
  ein = e[1];
  aus = a[0];
  fehler = f[0];
  if (pid < 0) {
    Schliessen();
    return false;
  }
  return true;
}

bool Kindprozess_t::Senden(const std::string& text, int64_t bisMs) {
  if (ein < 0) return false;
  size_t geschrieben = 0;
  while (geschrieben < text.size()) {
    const ssize_t n = write(ein, text.data() + geschrieben, text.size() - geschrieben);
    if (n > 0) {
      geschrieben += size_t(n);
      continue;
    }
    if (n < 0 && errno != EINTR && errno != EAGAIN) return false;
    // The pipe is full: wait for the child to read.
    const int64_t rest = bisMs - ZeitMs();
    if (rest <= 0) return false;
    pollfd p{ein, POLLOUT, 0};
    poll(&p, 1, int(std::min<int64_t>(rest, 1 << 30)));
  }
  return true;
}

void Kindprozess_t::EingabeSchliessen() {
  if (ein >= 0) close(ein);
  ein = -1;
}

Lesestatus Kindprozess_t::ZeileLesen(std::string& zeile, int64_t bisMs) {
  for (;;) {
    const size_t ende = ausPuffer.find('\n');
    if (ende != std::string::npos || ausPuffer.size() >= MaxZeile || (ausEnde && !ausPuffer.empty())) {
      const size_t laenge = ende != std::string::npos ? ende : std::min(ausPuffer.size(), MaxZeile);
      zeile.assign(ausPuffer, 0, laenge);
      ausPuffer.erase(0, ende != std::string::npos ? ende + 1 : laenge);
      return Lesestatus::Zeile;
    }
    if (ausEnde || aus < 0) return Lesestatus::Ende;
    const int64_t rest = bisMs - ZeitMs();
    if (rest <= 0) return Lesestatus::Zeitablauf;
    if (!Nachlesen(aus, ausPuffer, rest, ausEnde) && !ausEnde) return Lesestatus::Zeitablauf;
  }
}

std::string Kindprozess_t::Fehlerausgabe(int warteMs, int64_t bisMs) {
  bool ende = false;
  for (int64_t rest; fehler >= 0 && (rest = bisMs - ZeitMs()) > 0;)
    if (!Nachlesen(fehler, fehlerPuffer, std::min<int64_t>(warteMs, rest), ende)) break;
  return fehlerPuffer;
}

std::optional<int> Kindprozess_t::Ende(int wartenMs) {
  if (!Laeuft()) return exitCode;
  const int64_t bis = ZeitMs() + wartenMs;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exitCode;
    }
    if (ZeitMs() >= bis) return std::nullopt;
    Sleep(2);
  }
}

void Kindprozess_t::Beenden(int wartenMs) {
  EingabeSchliessen();
  Ende(wartenMs);
  Toeten();
}

void Kindprozess_t::Toeten() {
  if (Laeuft()) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  pid = -1;
  exitCode.reset();
  Schliessen();
}

void Kindprozess_t::Schliessen() {
  for (int* fd : {&ein, &aus, &fehler}) {
    if (*fd >= 0) close(*fd);
    *fd = -1;
  }
  ausPuffer.clear();
  fehlerPuffer.clear();
  ausEnde = false;
}
