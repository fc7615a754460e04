// werkzeuge/testpos_zustand.cpp
#include "werkzeuge/testpos_zustand.h"

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

#include "plattform/lesedatei.h"
#include "plattform/sichere_datei.h"

namespace {

bool IstWeissraum(char c) { return std::isspace(static_cast<unsigned char>(c)); }

std::string OhneWeissraumAmEnde(std::string text) {
  while (!text.empty() && IstWeissraum(text.back())) text.pop_back();
  return text;
}

// A decimal number with optional sign and white space around it, nothing else.
bool ZahlLesen(const std::string& text, int64_t& zahl) {
  const char* anfang = text.c_str();
  char* ende = nullptr;
  errno = 0;
  const long long wert = std::strtoll(anfang, &ende, 10);
  if (ende == anfang || errno == ERANGE) return false;
  while (*ende && IstWeissraum(*ende)) ++ende;
  if (*ende) return false;
  zahl = wert;
  return true;
}

// grund: why the engine refused the name (Ablehnungsgrund), or "".
bool Melden(const char* was, const char* datei, const std::string& grund = "") {
  std::fprintf(stderr, "info string Testpos: %s %s%s\n", was, datei, grund.c_str());
  return false;
}

// The same file under both names: a link, a hard link, another spelling. False also when either cannot be
// looked at, as a file that does not exist yet is none of the others.
bool IstDieselbeDatei(const std::string& a, const std::string& b) {
  std::error_code fehler;
  return std::filesystem::equivalent(a, b, fehler) && !fehler;
}

}  // namespace

bool ZustandLesen(const char* datei, TestposZustand_t& zustand) {
  // It is replaced by a new file on every write, so only a regular file will do; a device might never end.
  Lesedatei_t f(datei);
  if (!f.IstOffen()) return Melden("cannot open the state file", datei, f.Grund());
  f.BomUeberspringen();
  Textzeile_t zeilen[3];
  bool gut = true;
  for (Textzeile_t& z : zeilen) gut = gut && TextzeileLesen(f, z, TestposZeilenLaenge) && !z.zuLang;
  if (f.HatFehler()) return Melden("cannot read the state file", datei);
  if (!gut) return Melden("the state file needs three lines of at most 998 characters:", datei);
  zustand.ausgabeDatei = OhneWeissraumAmEnde(zeilen[0].text);
  zustand.pgnDatei = OhneWeissraumAmEnde(zeilen[2].text);
  if (zustand.ausgabeDatei.empty() || zustand.pgnDatei.empty())
    return Melden("the state file names no output or no PGN file:", datei);
  if (!ZahlLesen(zeilen[1].text, zustand.partieNr))
    return Melden("line 2 of the state file is no game number:", datei);
  return true;
}

bool DateienVerschieden(const char* datei, const TestposZustand_t& zustand) {
  const std::string& aus = zustand.ausgabeDatei;
  if (IstDieselbeDatei(aus, datei)) return Melden("the output file is the state file", aus.c_str());
  if (IstDieselbeDatei(aus, zustand.pgnDatei)) return Melden("the output file is the PGN file", aus.c_str());
  if (IstDieselbeDatei(zustand.pgnDatei, datei))
    return Melden("the PGN file is the state file", zustand.pgnDatei.c_str());
  return true;
}

bool ZustandSchreiben(const char* datei, const TestposZustand_t& zustand) {
  SichereDatei_t neu;
  const bool gut = neu.Oeffnen(datei) &&
                   std::fprintf(neu.Datei(), "%s\n%lld\n%s\n", zustand.ausgabeDatei.c_str(),
                                static_cast<long long>(zustand.partieNr), zustand.pgnDatei.c_str()) > 0 &&
                   neu.Abschliessen();
  return gut || Melden("cannot write the state file", datei);
}
