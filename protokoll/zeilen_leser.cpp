// protokoll/zeilen_leser.cpp
#include "protokoll/zeilen_leser.h"

#include <cctype>
#include <cstring>

namespace {

bool IstWeissraum(char c) { return std::isspace(static_cast<unsigned char>(c)); }

}  // namespace

Gelesen ZeileLesen(std::FILE* datei, std::string& zeile) {
  zeile.clear();
  char stueck[40000];
  bool etwasGelesen = false;
  bool zuLang = false;
  while (std::fgets(stueck, sizeof stueck, datei)) {
    etwasGelesen = true;
    const size_t n = std::strlen(stueck);
    const bool zeilenende = n > 0 && stueck[n - 1] == '\n';
    if (!zuLang) {
      if (zeile.size() + n > MaxZeilenLaenge) {
        zuLang = true;
        zeile.clear();
        zeile.shrink_to_fit();
      } else {
        zeile.append(stueck, n);
      }
    }
    if (zeilenende) break;
  }
  if (!etwasGelesen) return Gelesen::Ende;
  if (zuLang) return Gelesen::ZuLang;
  size_t ende = zeile.size();
  while (ende > 0 && IstWeissraum(zeile[ende - 1])) --ende;
  size_t anfang = 0;
  while (anfang < ende && IstWeissraum(zeile[anfang])) ++anfang;
  zeile = zeile.substr(anfang, ende - anfang);
  return Gelesen::Zeile;
}
