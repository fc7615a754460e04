// plattform/kindprozess.h - Kindprozess_t: a program as a child process, spoken to over pipes. Used by the
// end-to-end tests and the match manager, not by the engine.
// The child gets only what was made before fork (program path, argument vector, processor set): a process
// with several threads may run nothing between fork and exec that allocates or takes a lock. It starts with
// SIGPIPE and SIGXFSZ at their defaults, whatever this process does with them.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct Prozessstart_t {
  std::string programm;                 // a path, or a name searched on the PATH; argument 0 as given
  std::vector<std::string> argumente;   // after argument 0
  bool fehlerEinfangen = false;         // standard error through a pipe (Fehlerausgabe); else it stays ours
  int prozessoren = 0;                  // > 0: only the first that many processors this process may use
};

enum class Lesestatus { Zeile, Zeitablauf, Ende };

// The first executable regular file called name in the folders of ordner (separated by ':', an empty entry is
// the current folder), or "".
std::string ProgrammSuchen(const std::string& name, const std::string& ordner);

class Kindprozess_t {
 public:
  Kindprozess_t() = default;
  Kindprozess_t(const Kindprozess_t&) = delete;
  Kindprozess_t& operator=(const Kindprozess_t&) = delete;
  ~Kindprozess_t() { Toeten(); }

  // Ends a process started before. False when no pipe or process could be made; a program that cannot be
  // run ends at once with exit code 127.
  bool Starten(const Prozessstart_t& start);
  // Writes the whole text, waiting until ZeitMs() reads bisMs at the latest for the process to take it; false when
  // it no longer reads its input, or has not taken it all in time (a child that stops reading and lets its pipe
  // fill up would otherwise hold the caller for ever).
  bool Senden(const std::string& text, int64_t bisMs);
  void EingabeSchliessen();
  // The next output line without its "\n", waiting until ZeitMs() reads bisMs at the latest. A line is cut
  // after 1 MiB; a last line without line end counts. Ende: the process closed its output.
  Lesestatus ZeileLesen(std::string& zeile, int64_t bisMs);
  // Everything written to standard error so far, waiting up to warteMs for each further piece but reading no
  // longer than until ZeitMs() reads bisMs (a child may write without end).
  std::string Fehlerausgabe(int warteMs, int64_t bisMs);
  // The exit code (128 + the signal when a signal ended it), or nothing when it did not end within wartenMs.
  std::optional<int> Ende(int wartenMs);
  // Closes its input and waits up to wartenMs for it to end, then kills it.
  void Beenden(int wartenMs);
  void Toeten();
  bool Laeuft() const { return pid > 0 && !exitCode; }
  // The child's id, kept after Ende has seen it end; -1 before a start and after Toeten.
  pid_t Pid() const { return pid; }

 private:
  void Schliessen();

  pid_t pid = -1;
  int ein = -1;     // the child's standard input
  int aus = -1;     // its standard output
  int fehler = -1;  // its standard error, when caught
  std::string ausPuffer;
  std::string fehlerPuffer;
  bool ausEnde = false;
  std::optional<int> exitCode;
};
