// protokoll/uci_zeitnetz.cpp - UciInterface_t::Zeitnetz: the "time" command, which builds,
// trains, reads and writes a time net through the trainer. Several parts of one line may act,
// in a fixed order; the trainer writes every message itself.
#include "protokoll/uci_interface.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>

#include "protokoll/befehlsworte.h"

namespace {
constexpr int StandardVersteckt = 5;
constexpr int StandardEpochen = 1000;
constexpr size_t MaxDateiname = 1023;

// "add", "read" and "write" take one word as their file name.
constexpr std::string_view MitDateiname[] = {"add", "read", "write"};
constexpr Befehlsform_t ZeitForm{MitDateiname, {}, {}};

// The file name after wort; nullptr when wort or its name is missing.
const char* DateinameNach(const char* t, std::string_view wort) {
  const char* p = NachSchluesselwort(t, wort, ZeitForm);
  return p && *p ? p : nullptr;
}

// The count at p, after its keyword: digits only; fehlt when nothing follows, 0 when something other than a
// digit does. Large numbers saturate.
int Anzahl(const char* p, int fehlt) {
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

  if (SchluesselwortFinden(t, "delete", ZeitForm)) {
    zeitnetzTrainer.reset();
    return;
  }
  if (const char* p = NachSchluesselwort(t, "init", ZeitForm)) trainer().Neu(Anzahl(p, StandardVersteckt));
  if (const char* p = DateinameNach(t, "add")) {
    ZeitnetzTrainer_t& z = trainer();
    if (NameHatPlatz(p)) {
      if (std::sscanf(p, "%1023s", datei) == 1) z.Hinzufuegen(datei);
      return;
    }
  }
  if (const char* p = NachSchluesselwort(t, "learn", ZeitForm)) {
    if (!zeitnetzTrainer) return;
    zeitnetzTrainer->Lernen(Anzahl(p, StandardEpochen));
  }
  if (const char* p = DateinameNach(t, "read")) {
    ZeitnetzTrainer_t& z = trainer();
    if (NameHatPlatz(p)) {
      if (std::sscanf(p, "%1023s", datei) == 1) z.Lesen(datei);
      return;
    }
  }
  if (const char* p = DateinameNach(t, "write")) {
    if (zeitnetzTrainer && NameHatPlatz(p) && std::sscanf(p, "%1023s", datei) == 1) zeitnetzTrainer->Schreiben(datei);
  }
}
