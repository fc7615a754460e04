// bench/match/prozess.cpp
#include "bench/match/prozess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>

namespace {

// An engine that floods one line without end is cut here, so a broken one cannot eat the memory.
constexpr size_t MaxZeile = 1 << 20;

}  // namespace

// steady_clock does not jump when the wall clock is set, so the deadlines built on it stay
// consistent.
int64_t JetztMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// Quoted text joins the current word, and the closing quote does not end it: a "b c"d gives {a, b
// cd}. An empty pair "" still yields an empty argument. There are no escapes, and an unclosed
// quote runs to the end.
std::vector<std::string> BefehlszeileZerlegen(const std::string& befehl) {
  std::vector<std::string> teile;
  std::string teil;
  bool imTeil = false;
  char zitat = 0;
  for (char c : befehl) {
    if (zitat) {
      if (c == zitat) {
        zitat = 0;
      } else {
        teil += c;
      }
    } else if (c == '"' || c == '\'') {
      zitat = c;
      imTeil = true;
    } else if (c == ' ' || c == '\t') {
      if (imTeil) teile.push_back(teil);
      teil.clear();
      imTeil = false;
    } else {
      teil += c;
      imTeil = true;
    }
  }
  if (imTeil) teile.push_back(teil);
  return teile;
}

// Any earlier child is killed first, so one object runs at most one process.
bool Prozess_t::Starten(const std::vector<std::string>& argumente) {
  Toeten();
  if (argumente.empty()) return false;
  // With SIGPIPE ignored, writing to a dead engine makes write fail and Senden return false,
  // instead of ending qmatch.
  signal(SIGPIPE, SIG_IGN);
  // Close-on-exec: another worker's engine started later must not inherit these ends, or it would keep
  // our engine's output open after that engine died.
  int e[2], a[2];
  if (pipe2(e, O_CLOEXEC)) return false;
  if (pipe2(a, O_CLOEXEC)) {
    close(e[0]);
    close(e[1]);
    return false;
  }
  // argv is built before fork: between fork and exec only async-signal-safe calls are allowed.
  std::vector<char*> argv;
  for (const auto& arg : argumente) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  pid = fork();
  if (pid == 0) {
    // The copies made by dup2 do not keep close-on-exec, so only the child's standard input and
    // output survive exec; standard error is shared.
    dup2(e[0], 0);
    dup2(a[1], 1);
    execvp(argv[0], argv.data());
    _exit(127);
  }
  // The parent closes the child's ends, so reading sees end of output once the child exits.
  close(e[0]);
  close(a[1]);
  if (pid < 0) {
    close(e[1]);
    close(a[0]);
    return false;
  }
  ein = e[1];
  aus = a[0];
  puffer.clear();
  ausEnde = false;
  return true;
}

bool Prozess_t::Senden(const std::string& zeile) {
  if (ein < 0) return false;
  const std::string text = zeile + "\n";
  size_t geschrieben = 0;
  while (geschrieben < text.size()) {
    const ssize_t n = write(ein, text.data() + geschrieben, text.size() - geschrieben);
    // An interrupted write is retried, and a partial write continues from where it stopped.
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    geschrieben += size_t(n);
  }
  return true;
}

Lesestatus Prozess_t::ZeileLesen(std::string& zeile, int64_t bisMs) {
  for (;;) {
    const size_t ende = puffer.find('\n');
    // A line is returned when a newline is buffered, when the buffer reaches MaxZeile (the rest
    // becomes the next line), or when output has ended and an unterminated tail is left.
    if (ende != std::string::npos || puffer.size() >= MaxZeile || (ausEnde && !puffer.empty())) {
      const size_t laenge = ende != std::string::npos ? ende : std::min(puffer.size(), MaxZeile);
      zeile.assign(puffer, 0, laenge);
      puffer.erase(0, ende != std::string::npos ? ende + 1 : laenge);
      // Drops the carriage return of a CRLF line end.
      if (!zeile.empty() && zeile.back() == '\r') zeile.pop_back();
      return Lesestatus::Zeile;
    }
    if (ausEnde || aus < 0) return Lesestatus::Ende;
    const int64_t rest = bisMs - JetztMs();
    if (rest <= 0) return Lesestatus::Zeitablauf;
    pollfd p{aus, POLLIN, 0};
    // The wait is capped so that it fits poll's int timeout.
    const int bereit = poll(&p, 1, int(std::min<int64_t>(rest, 1 << 30)));
    if (bereit < 0 && errno == EINTR) continue;
    if (bereit <= 0) return Lesestatus::Zeitablauf;
    char stueck[65536];
    const ssize_t n = read(aus, stueck, sizeof stueck);
    if (n < 0 && errno == EINTR) continue;
    // A read of 0 bytes or an error marks the output as ended. The next loop still returns any
    // text left in the buffer before reporting Ende.
    if (n <= 0) {
      ausEnde = true;
    } else {
      puffer.append(stueck, size_t(n));
    }
  }
}

// Closing the child's input lets it see end of input. Its exit is then polled every 2 ms until the
// deadline, and a child still running is killed.
void Prozess_t::Beenden(int wartenMs) {
  if (pid <= 0) return;
  if (ein >= 0) close(ein);
  ein = -1;
  const int64_t bis = JetztMs() + wartenMs;
  while (JetztMs() < bis) {
    if (waitpid(pid, nullptr, WNOHANG) == pid) {
      // The child is reaped, so pid -1 keeps later calls from signalling a process id that may be
      // reused.
      pid = -1;
      Aufraeumen();
      return;
    }
    usleep(2000);
  }
  Toeten();
}

void Prozess_t::Toeten() {
  if (pid > 0) {
    kill(pid, SIGKILL);
    // The blocking waitpid reaps the killed child, so no zombie is left behind.
    waitpid(pid, nullptr, 0);
    pid = -1;
  }
  Aufraeumen();
}

// Resets every descriptor and the buffer so that Starten can reuse the object.
void Prozess_t::Aufraeumen() {
  if (ein >= 0) close(ein);
  if (aus >= 0) close(aus);
  ein = aus = -1;
  puffer.clear();
  ausEnde = false;
}
