// tests/e2e/engine_prozess.cpp
#include "e2e/engine_prozess.h"

#include <fcntl.h>
#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <sstream>
#include <stdexcept>

namespace {

int64_t JetztMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void ProzessorenBeschraenken(int n) {
  cpu_set_t alle, erste;
  CPU_ZERO(&erste);
  if (sched_getaffinity(0, sizeof alle, &alle) != 0) return;
  for (int cpu = 0; cpu < CPU_SETSIZE && n > 0; ++cpu)
    if (CPU_ISSET(cpu, &alle)) {
      CPU_SET(cpu, &erste);
      --n;
    }
  sched_setaffinity(0, sizeof erste, &erste);
}

}  // namespace

std::string EngineProzess::Programm() {
  const char* p = std::getenv("QUENDRIX_PROGRAMM");
  return p ? p : "";
}

std::string EngineProzess::Finden(const std::string& name) {
  std::string pfade = std::getenv("PATH") ? std::getenv("PATH") : "";
  pfade += ":/usr/games";
  std::istringstream ordner(pfade);
  for (std::string o; std::getline(ordner, o, ':');) {
    const std::string kandidat = o + "/" + name;
    if (access(kandidat.c_str(), X_OK) == 0) return kandidat;
  }
  return "";
}

EngineProzess::EngineProzess(const std::vector<std::string>& argumente) : EngineProzess(Programm(), argumente) {}

EngineProzess::EngineProzess(const std::string& programm, const std::vector<std::string>& argumente,
                             int prozessoren) {
  signal(SIGPIPE, SIG_IGN);
  int e[2], a[2], f[2];
  if (pipe(e) || pipe(a) || pipe(f)) throw std::runtime_error("pipe");
  pid = fork();
  if (pid == 0) {
    if (prozessoren > 0) ProzessorenBeschraenken(prozessoren);
    dup2(e[0], 0);
    dup2(a[1], 1);
    dup2(f[1], 2);
    for (int fd : {e[0], e[1], a[0], a[1], f[0], f[1]}) close(fd);
    std::vector<char*> argv{const_cast<char*>(programm.c_str())};
    for (const auto& arg : argumente) argv.push_back(const_cast<char*>(arg.c_str()));
    argv.push_back(nullptr);
    execv(programm.c_str(), argv.data());
    _exit(127);
  }
  close(e[0]);
  close(a[1]);
  close(f[1]);
  ein = e[1];
  aus = a[0];
  fehler = f[0];
}

EngineProzess::~EngineProzess() {
  EingabeSchliessen();
  if (!Ende(5000)) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  close(aus);
  close(fehler);
}

void EngineProzess::SendenRoh(const std::string& text) {
  size_t geschrieben = 0;
  while (geschrieben < text.size()) {
    const ssize_t n = write(ein, text.data() + geschrieben, text.size() - geschrieben);
    if (n <= 0) return;
    geschrieben += static_cast<size_t>(n);
  }
}

void EngineProzess::Senden(const std::string& zeile) { SendenRoh(zeile + "\n"); }

void EngineProzess::EingabeSchliessen() {
  if (ein >= 0) close(ein);
  ein = -1;
}

bool EngineProzess::Lesen(int fd, std::string& puffer, int timeoutMs) {
  pollfd p{fd, POLLIN, 0};
  if (poll(&p, 1, timeoutMs) <= 0) return false;
  char stueck[65536];
  const ssize_t n = read(fd, stueck, sizeof stueck);
  if (n <= 0) return false;
  puffer.append(stueck, static_cast<size_t>(n));
  return true;
}

std::optional<std::string> EngineProzess::Zeile(int timeoutMs) {
  const int64_t bis = JetztMs() + timeoutMs;
  for (;;) {
    const size_t ende = ausPuffer.find('\n');
    if (ende != std::string::npos) {
      std::string zeile = ausPuffer.substr(0, ende);
      ausPuffer.erase(0, ende + 1);
      return zeile;
    }
    const int64_t rest = bis - JetztMs();
    if (rest <= 0 || !Lesen(aus, ausPuffer, static_cast<int>(rest))) return std::nullopt;
  }
}

std::vector<std::string> EngineProzess::ZeilenBis(const std::string& prefix, int timeoutMs) {
  const int64_t bis = JetztMs() + timeoutMs;
  std::vector<std::string> zeilen;
  while (auto zeile = Zeile(static_cast<int>(std::max<int64_t>(bis - JetztMs(), 0)))) {
    zeilen.push_back(*zeile);
    if (zeile->rfind(prefix, 0) == 0) return zeilen;
  }
  return {};
}

std::string EngineProzess::Fehlerausgabe(int warteMs) {
  while (Lesen(fehler, fehlerPuffer, warteMs)) {
  }
  return fehlerPuffer;
}

std::optional<int> EngineProzess::Ende(int timeoutMs) {
  if (exitCode) return exitCode;
  const int64_t bis = JetztMs() + timeoutMs;
  for (;;) {
    int status = 0;
    if (waitpid(pid, &status, WNOHANG) == pid) {
      exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      return exitCode;
    }
    if (JetztMs() >= bis) return std::nullopt;
    usleep(2000);
  }
}
