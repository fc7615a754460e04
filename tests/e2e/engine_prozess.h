// tests/e2e/engine_prozess.h - runs the built engine as a child process and talks to it over pipes,
// exactly as a GUI does.
#pragma once
#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

#include "plattform/kindprozess.h"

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

  void Senden(const std::string& zeile);  // adds the line end
  void SendenRoh(const std::string& text);
  void EingabeSchliessen();

  // The next line of standard output, or nothing when none came within the time.
  std::optional<std::string> Zeile(int timeoutMs = 10000);
  // Lines up to and including the first that starts with prefix; empty when it did not come.
  std::vector<std::string> ZeilenBis(const std::string& prefix, int timeoutMs = 10000);
  // Everything written to standard error so far (waits briefly for more).
  std::string Fehlerausgabe(int warteMs = 100);
  // The exit code, or nothing when the process did not end within the time.
  std::optional<int> Ende(int timeoutMs = 10000);

  // The engine under test: QUENDRIX_PROGRAMM (a path relative to the folder the program started in, or a name
  // on the PATH), or when that is unset or empty, the quendrix of this build.
  static std::string Programm();
  // Whether programm names an executable file: a path as given, a name without '/' on the PATH.
  static bool IstStartbar(const std::string& programm);
  // The path of an installed program found on the PATH or in /usr/games (where Debian puts engines), or "".
  static std::string Finden(const std::string& name);
  pid_t Pid() const { return prozess.Pid(); }

 private:
  Kindprozess_t prozess;
};
