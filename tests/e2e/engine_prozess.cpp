// tests/e2e/engine_prozess.cpp
#include "e2e/engine_prozess.h"

#include <algorithm>
#include <cstdlib>
#include <stdexcept>

#include "plattform/zeit.h"

std::string EngineProzess::Programm() {
  const char* p = std::getenv("QUENDRIX_PROGRAMM");
  return p ? p : "";
}

std::string EngineProzess::Finden(const std::string& name) {
  const char* pfad = std::getenv("PATH");
  return ProgrammSuchen(name, std::string(pfad ? pfad : "") + ":/usr/games");
}

EngineProzess::EngineProzess(const std::vector<std::string>& argumente) : EngineProzess(Programm(), argumente) {}

EngineProzess::EngineProzess(const std::string& programm, const std::vector<std::string>& argumente,
                             int prozessoren) {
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
