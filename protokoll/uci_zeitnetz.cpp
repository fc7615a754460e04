// protokoll/uci_zeitnetz.cpp - UciInterface_t::Zeitnetz: the "time" command, which builds,
// trains, reads and writes a time net through the trainer. Several parts of one line may act,
// in a fixed order; the trainer writes every message itself.
#include "protokoll/uci_interface.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {
constexpr int StandardVersteckt = 5;
constexpr int StandardEpochen = 1000;
constexpr size_t MaxDateiname = 1023;

// The count after a keyword: digits only, after white space; fehlt when nothing follows,
// 0 when something other than a digit does. Large numbers saturate.
int Anzahl(const char* p, int fehlt) {
  while (*p == ' ' || *p == '\t') ++p;
  if (*p == '\0') return fehlt;
  long long n = 0;
  for (; *p >= '0' && *p <= '9'; ++p) n = std::min<long long>(n * 10 + (*p - '0'), INT_MAX);
  return static_cast<int>(n);
}

// A file name is taken only when at most MaxDateiname characters follow its keyword.
bool NameHatPlatz(const char* rest) { return std::strlen(rest) <= MaxDateiname; }
}  // namespace

void UciInterface_t::Zeitnetz(char* zeile) {
  const char* t = zeile + 4;
  char datei[MaxDateiname + 1];
  auto trainer = [this]() -> ZeitnetzTrainer_t& {
    if (!zeitnetzTrainer) zeitnetzTrainer = std::make_unique<ZeitnetzTrainer_t>(StandardVersteckt);
    return *zeitnetzTrainer;
  };

  if (WortEnthalten(t, " delete")) {
    zeitnetzTrainer.reset();
    return;
  }
  if (const char* p = std::strstr(t, " init")) trainer().Neu(Anzahl(p + 5, StandardVersteckt));
  if (const char* p = std::strstr(t, " add ")) {
    ZeitnetzTrainer_t& z = trainer();
    if (NameHatPlatz(p + 5)) {
      if (std::sscanf(p + 5, "%1023s", datei) == 1) z.Hinzufuegen(datei);
      return;
    }
  }
  if (const char* p = std::strstr(t, " learn")) {
    if (!zeitnetzTrainer) return;
    zeitnetzTrainer->Lernen(Anzahl(p + 6, StandardEpochen));
  }
  if (const char* p = std::strstr(t, " read ")) {
    ZeitnetzTrainer_t& z = trainer();
    if (NameHatPlatz(p + 6)) {
      if (std::sscanf(p + 6, "%1023s", datei) == 1) z.Lesen(datei);
      return;
    }
  }
  if (const char* p = std::strstr(t, " write ")) {
    if (zeitnetzTrainer && NameHatPlatz(p + 7) && std::sscanf(p + 7, "%1023s", datei) == 1)
      zeitnetzTrainer->Schreiben(datei);
  }
}
