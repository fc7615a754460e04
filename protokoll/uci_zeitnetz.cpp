// protokoll/uci_zeitnetz.cpp - UciInterface_t::Zeitnetz: the "time" command, which builds,
// trains, reads and writes a time net through the trainer. Several parts of one line may act,
// in a fixed order. The trainer writes its own messages; a part that does nothing says why in an
// "info string" line on standard error, in the same form.
#include "protokoll/uci_interface.h"

#include <climits>
#include <optional>
#include <string>

#include "protokoll/befehlsworte.h"

namespace {
constexpr int StandardVersteckt = 5;
constexpr int StandardEpochen = 1000;

constexpr std::string_view Schluesselwoerter[] = {"delete", "init", "add", "learn", "read", "write"};
// "add", "read" and "write" take one word as their file name.
constexpr std::string_view MitDateiname[] = {"add", "read", "write"};
constexpr Befehlsform_t ZeitForm{Schluesselwoerter, MitDateiname, {}, {}};

constexpr char OhneNetz[] = "no 'time init', 'time add' or 'time read' before it";

// The file name of one word after the keyword wort, which is there; false, with a line, when there is none
// or it is too long.
bool DateinameNach(const char* t, std::string_view wort, std::string& datei) {
  const char* p = NachSchluesselwort(t, wort, ZeitForm);
  return DateinameLesen("time " + std::string(wort), p, WortEnde(p), datei);
}
}  // namespace

void UciInterface_t::Zeitnetz(char* zeile) {
  const char* t = zeile + 4;
  auto trainer = [this]() -> ZeitnetzTrainer_t& {
    if (!zeitnetzTrainer) zeitnetzTrainer = std::make_unique<ZeitnetzTrainer_t>(StandardVersteckt);
    return *zeitnetzTrainer;
  };
  auto hat = [t](std::string_view wort) { return SchluesselwortFinden(t, wort, ZeitForm) != nullptr; };
  std::string datei;

  if (hat("delete")) {
    zeitnetzTrainer.reset();
    return;
  }
  if (!SchluesselwortFinden(t, Schluesselwoerter, ZeitForm)) {
    BefehlMelden(std::string("time: unknown command: ") + zeile);
    return;
  }
  if (hat("init")) {
    const std::optional<int64_t> versteckt =
        ZahlNachSchluesselwort(t, "init", ZeitForm, "hidden units", StandardVersteckt, ZeitnetzTrainer_t::MaxVersteckt);
    if (versteckt) trainer().Neu(int(*versteckt));
  }
  // A name that is refused makes no trainer.
  if (hat("add")) {
    if (DateinameNach(t, "add", datei)) trainer().Hinzufuegen(datei.c_str());
    return;
  }
  if (hat("learn")) {
    if (!zeitnetzTrainer) {
      BefehlMelden(std::string("time learn: ") + OhneNetz);
    } else if (const std::optional<int64_t> epochen =
                   ZahlNachSchluesselwort(t, "learn", ZeitForm, "epochs", StandardEpochen, INT_MAX)) {
      zeitnetzTrainer->Lernen(int(*epochen));
    }
  }
  if (hat("read")) {
    if (DateinameNach(t, "read", datei)) trainer().Lesen(datei.c_str());
    return;
  }
  if (hat("write") && DateinameNach(t, "write", datei)) {
    if (zeitnetzTrainer)
      zeitnetzTrainer->Schreiben(datei.c_str());
    else
      BefehlMelden(std::string("time write: ") + OhneNetz + ", nothing written to " + datei);
  }
}
