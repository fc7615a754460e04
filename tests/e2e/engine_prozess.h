// tests/e2e/engine_prozess.h - runs the built engine as a child process and talks to it over pipes,
// exactly as a GUI does.
// Every wait is bounded. One that runs out is reported (a test failure in the test programs, through
// e2e/zeitablauf_melden.cpp) with what it waited for and the last lines sent ("no 'readyok' within 10 s after
// 'book add /dev/stdout', 'isready'"), and the engine is killed, so that the waits after it end at once: a fault
// fails within the bound of the command it hit, not by the test runner's timeout.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "plattform/kindprozess.h"

// How many times longer than a release build the engine under test takes for a search: a Debug build checks the
// board after every move, the sanitizers every memory access or every shared one.
#if defined(ENGINE_TSAN)
constexpr int Langsamkeit = 20;
#elif defined(ENGINE_ASAN) || !defined(NDEBUG)
constexpr int Langsamkeit = 10;
#else
constexpr int Langsamkeit = 1;
#endif
// Bounds in ms. AntwortMs: an answer that needs no search (uciok, readyok after quick commands, a pong), the end
// after quit, a line sent. SuchMs: a search or a tool that takes up to about a second in a release build on a busy
// machine ("go nodes 400000", "go depth 8", a perft of a few million nodes, --Testpos over a few games).
constexpr int AntwortMs = 10000;
constexpr int SuchMs = 10000 * Langsamkeit;

// Where a wait that ran out is reported; standard error unless the program sets another (the test programs do).
extern void (*ZeitablaufMelden)(const std::string& text);

class EngineProzess {
 public:
  // Starts Programm() with the given arguments.
  explicit EngineProzess(const std::vector<std::string>& argumente = {});
  // prozessoren > 0 restricts the child to the first that many processors this process may use, as
  // "taskset" does: a machine with fewer free cores than the engine has threads. Throws std::runtime_error,
  // naming the program, when it cannot be started.
  EngineProzess(const std::string& programm, const std::vector<std::string>& argumente, int prozessoren = 0);
  // Closes the input and gives the program 5 s to end before it is killed.
  ~EngineProzess();

  // Adds the line end. A line the engine does not take within AntwortMs (it reads no input) is reported.
  void Senden(const std::string& zeile);
  void SendenRoh(const std::string& text);
  void EingabeSchliessen();

  // The next line of standard output; nothing at the end of the output, or when none came within the time
  // (reported).
  std::optional<std::string> Zeile(int timeoutMs = AntwortMs);
  // Lines up to and including the first that starts with prefix; empty, and reported, when it did not come.
  std::vector<std::string> ZeilenBis(const std::string& prefix, int timeoutMs = AntwortMs);
  // The next line if one comes within wartenMs, for checks that the engine stays silent; never reported.
  std::optional<std::string> ZeileFallsDa(int wartenMs);
  // Everything written to standard error so far, waiting warteMs for more; reported when it does not rest
  // within AntwortMs.
  std::string Fehlerausgabe(int warteMs = 100);
  // The exit code; nothing, and reported, when the process did not end within the time.
  std::optional<int> Ende(int timeoutMs = AntwortMs);

  // The engine under test: QUENDRIX_PROGRAMM (a path relative to the folder the program started in, or a name
  // on the PATH), or when that is unset or empty, the quendrix of this build.
  static std::string Programm();
  // Whether programm names an executable file: a path as given, a name without '/' on the PATH.
  static bool IstStartbar(const std::string& programm);
  // The path of an installed program found on the PATH or in /usr/games (where Debian puts engines), or "".
  static std::string Finden(const std::string& name);
  pid_t Pid() const { return prozess.Pid(); }

 private:
  // Reports what ran out, with the last lines sent, and kills the engine.
  void Zeitablauf(const std::string& was);
  void Merken(const std::string& was);

  Kindprozess_t prozess;
  std::string aufruf;   // the program and its arguments
  std::vector<std::string> zuletzt;  // the last three lines sent or other steps, for the reports
  bool abgebrochen = false;  // killed after a wait ran out: later waits end at once, unreported
};
