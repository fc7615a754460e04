// protokoll/uci_zeitnetz.cpp - UciInterface_t::Zeitnetz: the "time" command, which builds,
// trains, reads and writes a time net through the trainer. Several parts of one line may act,
// in a fixed order; the trainer writes every message itself, except that a count which is no number in
// range is refused here, in the same form.
#include "protokoll/uci_interface.h"

#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "protokoll/befehlsworte.h"

namespace {
constexpr int StandardVersteckt = 5;
constexpr int StandardEpochen = 1000;
constexpr size_t MaxDateiname = 1023;

constexpr std::string_view Schluesselwoerter[] = {"delete", "init", "add", "learn", "read", "write"};
// "add", "read" and "write" take one word as their file name.
constexpr std::string_view MitDateiname[] = {"add", "read", "write"};
constexpr Befehlsform_t ZeitForm{Schluesselwoerter, MitDateiname, {}, {}};

// The file name after wort; nullptr when wort or its name is missing.
const char* DateinameNach(const char* t, std::string_view wort) {
  const char* p = NachSchluesselwort(t, wort, ZeitForm);
  return p && *p ? p : nullptr;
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
  if (SchluesselwortFinden(t, "init", ZeitForm)) {
    const std::optional<int64_t> versteckt =
        ZahlNachSchluesselwort(t, "init", ZeitForm, "hidden units", StandardVersteckt, ZeitnetzTrainer_t::MaxVersteckt);
    if (versteckt) trainer().Neu(int(*versteckt));
  }
  if (const char* p = DateinameNach(t, "add")) {
    ZeitnetzTrainer_t& z = trainer();
    if (NameHatPlatz(p)) {
      if (std::sscanf(p, "%1023s", datei) == 1) z.Hinzufuegen(datei);
      return;
    }
  }
  if (SchluesselwortFinden(t, "learn", ZeitForm)) {
    if (!zeitnetzTrainer) return;
    if (const std::optional<int64_t> epochen =
            ZahlNachSchluesselwort(t, "learn", ZeitForm, "epochs", StandardEpochen, INT_MAX))
      zeitnetzTrainer->Lernen(int(*epochen));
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
