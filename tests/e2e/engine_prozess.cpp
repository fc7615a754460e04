// tests/e2e/engine_prozess.cpp
#include "e2e/engine_prozess.h"

#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include "plattform/zeit.h"

std::string EngineProzess::Programm() {
  // A path is made absolute once, at the first call: sessions start the engine from folders of their own.
  static const std::string programm = [] {
    const char* p = std::getenv("QUENDRIX_PROGRAMM");
    const std::string name = p && *p ? p : QUENDRIX_PFAD;
    return name.find('/') == std::string::npos ? name : std::filesystem::absolute(name).string();
  }();
  return programm;
}

std::string EngineProzess::Finden(const std::string& name) {
  const char* pfad = std::getenv("PATH");
  return ProgrammSuchen(name, std::string(pfad ? pfad : "") + ":/usr/games");
}

bool EngineProzess::IstStartbar(const std::string& programm) {
  if (programm.find('/') == std::string::npos) {
    const char* pfad = std::getenv("PATH");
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
}

EngineProzess::~EngineProzess() { prozess.Beenden(5000); }

void EngineProzess::SendenRoh(const std::string& text) { prozess.Senden(text); }

void EngineProzess::Senden(const std::string& zeile) { SendenRoh(zeile + "\n"); }

void EngineProzess::EingabeSchliessen() { prozess.EingabeSchliessen(); }

std::optional<std::string> EngineProzess::Zeile(int timeoutMs) {
  std::string zeile;
  if (prozess.ZeileLesen(zeile, ZeitMs() + timeoutMs) != Lesestatus::Zeile) return std::nullopt;
  return zeile;
}

std::vector<std::string> EngineProzess::ZeilenBis(const std::string& prefix, int timeoutMs) {
  const int64_t bis = ZeitMs() + timeoutMs;
  std::vector<std::string> zeilen;
  while (auto zeile = Zeile(static_cast<int>(std::max<int64_t>(bis - ZeitMs(), 0)))) {
    zeilen.push_back(*zeile);
    if (zeile->rfind(prefix, 0) == 0) return zeilen;
  }
  return {};
}

std::string EngineProzess::Fehlerausgabe(int warteMs) { return prozess.Fehlerausgabe(warteMs); }

std::optional<int> EngineProzess::Ende(int timeoutMs) { return prozess.Ende(timeoutMs); }
