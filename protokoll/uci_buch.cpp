// protokoll/uci_buch.cpp - UciInterface_t::Buch: the "book" command, which feeds PGN files into the book
// builder and writes book files. The first matching part acts. A part that changes nothing says why in an
// "info string" line on standard error, as the builder and the PGN reader report their failures.
#include "protokoll/uci_interface.h"

#include <cstring>
#include <optional>
#include <string>

#include "protokoll/befehlsworte.h"

namespace {

constexpr int32_t StandardWert = 1000;
constexpr int32_t StandardSchwelle = 3000;  // thousandths of a game of full weight
constexpr int32_t StandardBreite = 25;

constexpr std::string_view Schluesselwoerter[] = {"add",   "value",    "CalcELO",  "delete",    "lock", "unlock",
                                                  "write", "writeEPD", "write960", "threshold", "width"};
// "add" takes one word as its file name, the write forms every word up to "threshold" or "width".
constexpr std::string_view EinWortName[] = {"add"};
constexpr std::string_view Schreibformen[] = {"write", "writeEPD", "write960"};
constexpr std::string_view NamensEnde[] = {"threshold", "width"};
constexpr Befehlsform_t BuchForm{Schluesselwoerter, EinWortName, Schreibformen, NamensEnde};

bool HatSchluesselwort(const char* t, std::string_view wort) { return SchluesselwortFinden(t, wort, BuchForm); }
const char* NachBuchwort(const char* t, std::string_view wort) { return NachSchluesselwort(t, wort, BuchForm); }

// The number after the keyword wort of befehl, 0 to INT32_MAX.
std::optional<int32_t> ZahlNachWort(const std::string& befehl, const char* t, std::string_view wort,
                                    int32_t standard) {
  const std::optional<int64_t> n =
      ZahlNachSchluesselwort(t, wort, BuchForm, befehl + ": " + std::string(wort), standard, INT32_MAX);
  return n ? std::optional<int32_t>(int32_t(*n)) : std::nullopt;
}

}  // namespace

void UciInterface_t::Buch(char* zeile) {
  const char* t = zeile + 4;
  if (HatSchluesselwort(t, "delete")) {
    buchErsteller.reset();
    return;
  }
  const bool sperren = HatSchluesselwort(t, "lock");
  if (sperren || HatSchluesselwort(t, "unlock")) {
    if (buchErsteller)
      buchErsteller->gesperrt = sperren;
    else
      BefehlMelden(std::string(sperren ? "book lock" : "book unlock") + ": no 'book add' before it");
    return;
  }

  if (const char* anfang = NachBuchwort(t, "add")) {
    std::string datei;
    if (!DateinameLesen("book add", anfang, WortEnde(anfang), datei)) return;
    const std::optional<int32_t> wert = ZahlNachWort("book add", t, "value", StandardWert);
    if (!wert) return;
    if (!buchErsteller) buchErsteller = std::make_unique<BuchErsteller_t>();
    buchErsteller->Hinzufuegen(datei.c_str(), uint32_t(*wert), HatSchluesselwort(t, "CalcELO"));
    return;
  }

  const char* p = SchluesselwortFinden(t, Schreibformen, BuchForm);
  if (!p) {
    BefehlMelden(std::string("book: unknown command: ") + zeile);
    return;
  }
  // The name follows the form's word and may hold blanks; it ends before the word "threshold" or "width".
  const char* anfang = WortEnde(p);
  const std::string befehl = "book " + std::string(p, anfang);
  const char* ende = GanzesWortFinden(anfang, NamensEnde);
  std::string datei;
  if (!DateinameLesen(befehl, anfang, ende ? ende : anfang + std::strlen(anfang), datei)) return;
  const std::optional<int32_t> schwelle = ZahlNachWort(befehl, t, "threshold", StandardSchwelle);
  const std::optional<int32_t> breite = ZahlNachWort(befehl, t, "width", StandardBreite);
  if (!schwelle || !breite) return;
  // A book without a move of the start position is not written: it would replace a good book with an empty one.
  // A write ends the session (and a lock with it) also when it writes nothing; only a write that failed keeps
  // the statistics, so nothing learnt is lost to a full disk or a wrong folder. No book for Chess960 is written.
  if (!buchErsteller || buchErsteller->statistik.empty())
    BefehlMelden(befehl + ": no game learnt, nothing written to " + datei);
  else if (befehl == "book write960")
    BefehlMelden("book write960: no Chess960 book is written; the games learnt are discarded");
  else if (!buchErsteller->HatStartzug(*schwelle * 0.001))
    BefehlMelden(befehl + ": no move of the start position reaches threshold " + std::to_string(*schwelle) +
                 ", nothing written to " + datei);
  else if (!buchErsteller->Schreiben(datei.c_str(), *schwelle * 0.001, *breite))
    return;
  buchErsteller.reset();
}
