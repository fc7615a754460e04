// tests/e2e/engine_prozess.cpp
#include "e2e/engine_prozess.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <iostream>
#include <stdexcept>

#include "plattform/zeit.h"

// The default reporter writes each report as one line to standard error and flushes it with
// std::endl.
void (*ZeitablaufMelden)(const std::string& text) = [](const std::string& text) { std::cerr << text << std::endl; };

namespace {

// A line as a report quotes it: without its line end, and cut when long.
std::string Zitat(const std::string& text) {
  // Only the text before the first '\n' is kept; a 100-character line becomes its first 80
  // characters plus "...", all in single quotes.
  std::string zeile = text.substr(0, text.find('\n'));
  if (zeile.size() > 80) zeile = zeile.substr(0, 80) + "...";
  return "'" + zeile + "'";
}

// Three significant digits of the seconds: 10000 ms gives "10 s" and 1500 ms gives "1.5 s".
std::string Sekunden(int ms) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g s", ms / 1000.0);
  return text;
}

}  // namespace

std::string EngineProzess::Programm() {
  // A path is made absolute once, at the first call: sessions start the engine from folders of their own.
  static const std::string programm = [] {
    const char* p = std::getenv("QUENDRIX_PROGRAMM");
    const std::string name = p && *p ? p : QUENDRIX_PFAD;
    // A name without '/' stays as given so that it is looked up on the PATH; anything else becomes
    // absolute against the current folder at the first call.
    return name.find('/') == std::string::npos ? name : std::filesystem::absolute(name).string();
  }();
  return programm;
}

std::string EngineProzess::Finden(const std::string& name) {
  const char* pfad = std::getenv("PATH");
  // /usr/games is searched after every folder of PATH.
  return ProgrammSuchen(name, std::string(pfad ? pfad : "") + ":/usr/games");
}

bool EngineProzess::IstStartbar(const std::string& programm) {
  if (programm.find('/') == std::string::npos) {
    const char* pfad = std::getenv("PATH");
    // With PATH unset, only /bin and /usr/bin are searched.
    return !ProgrammSuchen(programm, pfad ? pfad : "/bin:/usr/bin").empty();
  }
  return std::filesystem::is_regular_file(programm) && access(programm.c_str(), X_OK) == 0;
}

EngineProzess::EngineProzess(const std::vector<std::string>& argumente) : EngineProzess(Programm(), argumente) {}

EngineProzess::EngineProzess(const std::string& programm, const std::vector<std::string>& argumente,
                             int prozessoren) {
  // A child that cannot run its program would end at once, and every test would fail on its missing answers.
  if (!IstStartbar(programm)) throw std::runtime_error("cannot start \"" + programm + "\": no executable file");
  if (!prozess.Starten({programm, argumente, true, prozessoren}))
    throw std::runtime_error("cannot start " + programm);
  // The call text is built only after a successful start and is quoted in every later report.
  aufruf = programm;
  for (const std::string& a : argumente) aufruf += " " + a;
  Merken("the start of " + Zitat(aufruf));
}

EngineProzess::~EngineProzess() { prozess.Beenden(5000); }

void EngineProzess::Zeitablauf(const std::string& was) {
  std::string nach;
  // The last three steps are joined with ", ", oldest first.
  for (const std::string& z : zuletzt) nach += (nach.empty() ? "" : ", ") + z;
  ZeitablaufMelden(was + " after " + nach);
  // The flag is set before the kill so that every later wait takes deadline zero and stays
  // unreported.
  abgebrochen = true;
  if (prozess.Laeuft()) kill(prozess.Pid(), SIGKILL);
}

void EngineProzess::Merken(const std::string& was) {
  // The two before it too: a wait for "readyok" after "isready" runs out because of a command before it.
  if (zuletzt.size() == 3) zuletzt.erase(zuletzt.begin());
  zuletzt.push_back(was);
}

void EngineProzess::SendenRoh(const std::string& text) {
  Merken(Zitat(text));
  // A process that has ended takes nothing; the waits after it tell.
  if (!prozess.Senden(text, ZeitMs() + AntwortMs) && !abgebrochen && !prozess.Ende(0))
    Zeitablauf("the engine did not take " + Zitat(text) + " within " + Sekunden(AntwortMs));
}

void EngineProzess::Senden(const std::string& zeile) { SendenRoh(zeile + "\n"); }

void EngineProzess::EingabeSchliessen() {
  prozess.EingabeSchliessen();
  Merken("closing the input of " + Zitat(aufruf));
}

std::optional<std::string> EngineProzess::Zeile(int timeoutMs) {
  std::string zeile;
  // After an abort, the deadline is now, so only lines already buffered can still be returned.
  const Lesestatus status = prozess.ZeileLesen(zeile, ZeitMs() + (abgebrochen ? 0 : timeoutMs));
  if (status == Lesestatus::Zeile) return zeile;
  // The end of the output returns nothing without a report; only a real timeout is reported.
  if (status == Lesestatus::Zeitablauf && !abgebrochen) Zeitablauf("no line within " + Sekunden(timeoutMs));
  return std::nullopt;
}

std::vector<std::string> EngineProzess::ZeilenBis(const std::string& prefix, int timeoutMs) {
  // A single deadline covers the whole loop, not each line.
  const int64_t bis = ZeitMs() + timeoutMs;
  std::vector<std::string> zeilen;
  std::string zeile;
  for (;;) {
    const Lesestatus status = prozess.ZeileLesen(zeile, abgebrochen ? 0 : bis);
    if (status != Lesestatus::Zeile) {
      if (!abgebrochen)
        Zeitablauf(status == Lesestatus::Ende ? "the output ended without " + Zitat(prefix)
                                              : "no " + Zitat(prefix) + " within " + Sekunden(timeoutMs));
      // The lines read so far are dropped, so callers see an empty vector on any failure.
      return {};
    }
    zeilen.push_back(zeile);
    // rfind at position 0 is a starts-with test; the matching line is included in the result.
    if (zeile.rfind(prefix, 0) == 0) return zeilen;
  }
}

std::optional<std::string> EngineProzess::ZeileFallsDa(int wartenMs) {
  std::string zeile;
  // Neither a timeout nor the end of the output is reported, and the engine is not killed.
  if (prozess.ZeileLesen(zeile, ZeitMs() + wartenMs) != Lesestatus::Zeile) return std::nullopt;
  return zeile;
}

std::string EngineProzess::Fehlerausgabe(int warteMs) {
  // The AntwortMs deadline bounds the whole read and is separate from warteMs; reaching it means
  // the stream never went quiet.
  const int64_t bis = ZeitMs() + AntwortMs;
  std::string text = prozess.Fehlerausgabe(warteMs, bis);
  if (ZeitMs() >= bis && !abgebrochen) Zeitablauf("standard error still grew " + Sekunden(AntwortMs));
  return text;
}

std::optional<int> EngineProzess::Ende(int timeoutMs) {
  // Even after a kill, up to 1 s is given for the process to end and yield its exit status.
  const std::optional<int> ende = prozess.Ende(abgebrochen ? 1000 : timeoutMs);
  if (!ende && !abgebrochen) Zeitablauf("no end within " + Sekunden(timeoutMs));
  return ende;
}
