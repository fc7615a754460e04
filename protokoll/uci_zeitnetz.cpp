// protokoll/uci_zeitnetz.cpp - UciInterface_t::Zeitnetz: the "time" command, which builds,
// trains, reads and writes a time net through the trainer. Several parts of one line may act,
// in a fixed order; the trainer writes every message itself, except that a count which is no number in
// range is refused here, in the same form.
#include "protokoll/uci_interface.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>

#include "protokoll/befehlsworte.h"
#include "schnittstelle/ausgabe.h"

namespace {
constexpr int StandardVersteckt = 5;
constexpr size_t MaxDateiname = 1023;

// "add", "read" and "write" take one word as their file name.
constexpr std::string_view MitDateiname[] = {"add", "read", "write"};
constexpr Befehlsform_t ZeitForm{MitDateiname, {}, {}};
constexpr std::string_view Schluesselwoerter[] = {"delete", "init", "add", "learn", "read", "write"};

// A count of the command: its default and the largest it may be.
struct Anzahlform_t {
  const char* name;
  int standard;  // when no number is given
  int max;
};
constexpr Anzahlform_t Versteckt{"hidden units", StandardVersteckt, ZeitnetzTrainer_t::MaxVersteckt};
constexpr Anzahlform_t Epochen{"epochs", 1000, INT_MAX};

// The file name after wort; nullptr when wort or its name is missing.
const char* DateinameNach(const char* t, std::string_view wort) {
  const char* p = NachSchluesselwort(t, wort, ZeitForm);
  return p && *p ? p : nullptr;
}

// The count in the word at p, after its keyword: the default when no word or another keyword follows. A word
// that is not a decimal number in range is reported, as the trainer reports, and gives nothing: a negative or
// over-long number must not become another count.
std::optional<int> Anzahl(const char* p, const Anzahlform_t& form, Ausgabe_t& ausgabe) {
  const std::string wort(p, std::strcspn(p, " \t\r\n\f\v"));
  if (wort.empty() || std::find(std::begin(Schluesselwoerter), std::end(Schluesselwoerter), wort) !=
                          std::end(Schluesselwoerter))
    return form.standard;
  if (const std::optional<int64_t> n = WortAlsZahl(wort, 0, form.max)) return int(*n);
  const std::string meldung = std::string(form.name) + " must be 0 to " + std::to_string(form.max) + ": ";
  ausgabe.Fehler(meldung.c_str(), wort.c_str());
  return std::nullopt;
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
  if (const char* p = NachSchluesselwort(t, "init", ZeitForm)) {
    if (const std::optional<int> versteckt = Anzahl(p, Versteckt, *ausgabe)) trainer().Neu(*versteckt);
  }
  if (const char* p = DateinameNach(t, "add")) {
    ZeitnetzTrainer_t& z = trainer();
    if (NameHatPlatz(p)) {
      if (std::sscanf(p, "%1023s", datei) == 1) z.Hinzufuegen(datei);
      return;
    }
  }
  if (const char* p = NachSchluesselwort(t, "learn", ZeitForm)) {
    if (!zeitnetzTrainer) return;
    if (const std::optional<int> epochen = Anzahl(p, Epochen, *ausgabe)) zeitnetzTrainer->Lernen(*epochen);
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
