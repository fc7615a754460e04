// protokoll/uci_buch.cpp - UciInterface_t::Buch: the "book" command, which feeds PGN files into the book
// builder and writes book files. The first matching part acts; the builder writes every message itself.
#include "protokoll/uci_interface.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <string>

#include "protokoll/befehlsworte.h"

namespace {

constexpr size_t MaxDateiname = 1023;
constexpr uint32_t StandardWert = 1000;
constexpr int32_t StandardSchwelle = 3000;  // thousandths of a game of full weight
constexpr int32_t StandardBreite = 25;

// "add" takes one word as its file name, the write forms every word up to "threshold" or "width".
constexpr std::string_view EinWortName[] = {"add"};
constexpr std::string_view Schreibformen[] = {"write", "writeEPD", "write960"};
constexpr std::string_view NamensEnde[] = {"threshold", "width"};
constexpr Befehlsform_t BuchForm{EinWortName, Schreibformen, NamensEnde};

bool IstWeissraum(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

bool HatSchluesselwort(const char* t, std::string_view wort) { return SchluesselwortFinden(t, wort, BuchForm); }
const char* NachBuchwort(const char* t, std::string_view wort) { return NachSchluesselwort(t, wort, BuchForm); }

// The number after the keyword wort, clamped to 32 bits; standard when wort is missing or no number follows it.
int32_t ZahlNachWort(const char* t, std::string_view wort, int32_t standard) {
  const char* p = NachBuchwort(t, wort);
  if (!p || !std::isdigit(static_cast<unsigned char>(p[*p == '-']))) return standard;
  return int32_t(std::clamp<int64_t>(ZahlLesen(p), INT32_MIN, INT32_MAX));
}

// The name [anfang, ende) without the white space around it; empty when it is empty or too long.
std::string Dateiname(const char* anfang, const char* ende) {
  while (anfang < ende && IstWeissraum(*anfang)) ++anfang;
  while (ende > anfang && IstWeissraum(ende[-1])) --ende;
  return size_t(ende - anfang) <= MaxDateiname ? std::string(anfang, ende) : std::string();
}

}  // namespace

void UciInterface_t::Buch(char* zeile) {
  const char* t = zeile + 4;
  if (HatSchluesselwort(t, "delete")) {
    buchErsteller.reset();
    return;
  }
  if (HatSchluesselwort(t, "lock")) {
    if (buchErsteller) buchErsteller->gesperrt = true;
    return;
  }
  if (HatSchluesselwort(t, "unlock")) {
    if (buchErsteller) buchErsteller->gesperrt = false;
    return;
  }

  if (const char* anfang = NachBuchwort(t, "add"); anfang && *anfang) {
    if (!buchErsteller) buchErsteller = std::make_unique<BuchErsteller_t>();
    // The file name is one word; a missing or over-long one is not cut to something else.
    const char* ende = anfang;
    while (*ende && !IstWeissraum(*ende)) ++ende;
    const std::string datei = Dateiname(anfang, ende);
    if (datei.empty()) return;
    // A value beyond 31 bits is clamped rather than wrapped into a negative weight.
    const uint32_t wert = uint32_t(ZahlNachWort(t, "value", StandardWert));
    buchErsteller->Hinzufuegen(datei.c_str(), wert, HatSchluesselwort(t, "CalcELO"));
    return;
  }

  const char* p = SchluesselwortFinden(t, Schreibformen, BuchForm);
  if (!p || !buchErsteller) return;
  const bool chess960 = std::strncmp(p, "write960", 8) == 0;
  // The name follows the form's word and may hold blanks; it ends before the word "threshold" or "width".
  const char* anfang = p;
  while (*anfang && !IstWeissraum(*anfang)) ++anfang;
  const char* ende = GanzesWortFinden(anfang, NamensEnde);
  const std::string datei = Dateiname(anfang, ende ? ende : anfang + std::strlen(anfang));
  if (datei.empty()) return;
  const int32_t schwelle = ZahlNachWort(t, "threshold", StandardSchwelle);
  const int32_t breite = ZahlNachWort(t, "width", StandardBreite);
  // A book for Chess960 is not written; like any write, it ends the builder. A write that failed keeps the
  // statistics, so nothing learnt is lost to a full disk or a wrong folder.
  if (!chess960 && !buchErsteller->Schreiben(datei.c_str(), schwelle * 0.001, breite)) return;
  buchErsteller.reset();
}
