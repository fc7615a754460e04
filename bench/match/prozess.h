// bench/match/prozess.h - Prozess_t: an engine as a child process, spoken to over pipes.
// The only file of the match manager that names the operating system.
#pragma once
#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// Milliseconds of a monotonic clock.
int64_t JetztMs();

// Splits a command line on blanks; single or double quotes keep blanks inside one argument.
std::vector<std::string> BefehlszeileZerlegen(const std::string& befehl);

enum class Lesestatus { Zeile, Zeitablauf, Ende };

class Prozess_t {
 public:
  Prozess_t() = default;
  Prozess_t(const Prozess_t&) = delete;
  Prozess_t& operator=(const Prozess_t&) = delete;
  ~Prozess_t() { Toeten(); }

  // Starts argumente[0] (searched in PATH) with the rest as its arguments; standard error stays ours.
  // False when no pipe or process could be made; a program that cannot be run ends at once (exit 127).
  bool Starten(const std::vector<std::string>& argumente);
  // Writes zeile and a line end; false when the process no longer reads.
  bool Senden(const std::string& zeile);
  // The next output line without its line end, waiting until the clock reads bisMs at the latest.
  // Ende: the process closed its output (ended or crashed).
  Lesestatus ZeileLesen(std::string& zeile, int64_t bisMs);
  // Closes its input and waits up to wartenMs for it to end, then kills it.
  void Beenden(int wartenMs);
  void Toeten();
  bool Laeuft() const { return pid > 0; }

 private:
  void Aufraeumen();

  pid_t pid = -1;
  int ein = -1;  // the child's standard input
  int aus = -1;  // the child's standard output
  std::string puffer;
  bool ausEnde = false;
};
