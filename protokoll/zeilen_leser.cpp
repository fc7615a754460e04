// protokoll/zeilen_leser.cpp
#include "protokoll/zeilen_leser.h"

#include <cctype>

namespace {

bool IstWeissraum(char c) { return std::isspace(static_cast<unsigned char>(c)); }

}  // namespace

Gelesen ZeileLesen(std::FILE* datei, std::string& zeile) {
  zeile.clear();
  // Byte by byte, so that every line feed ends the line whatever came before it, NUL bytes included. Two bytes
  // beyond the limit are kept: enough to tell a line of the limit's length and its CR from a longer one.
  bool etwasGelesen = false;
  for (int c; (c = std::getc(datei)) != EOF;) {
    etwasGelesen = true;
    if (c == '\n') break;
    if (zeile.size() < MaxZeilenLaenge + 2) zeile.push_back(static_cast<char>(c));
  }
  if (!etwasGelesen) return Gelesen::Ende;
  if (!zeile.empty() && zeile.back() == '\r' && zeile.size() <= MaxZeilenLaenge + 1) zeile.pop_back();
  if (zeile.size() > MaxZeilenLaenge) {
    zeile.clear();
    zeile.shrink_to_fit();
    return Gelesen::ZuLang;
  }
  // The commands read C strings: what follows a NUL byte would never reach them.
  zeile.resize(zeile.find('\0') == std::string::npos ? zeile.size() : zeile.find('\0'));
  size_t ende = zeile.size();
  while (ende > 0 && IstWeissraum(zeile[ende - 1])) --ende;
  size_t anfang = 0;
  while (anfang < ende && IstWeissraum(zeile[anfang])) ++anfang;
  zeile = zeile.substr(anfang, ende - anfang);
  return Gelesen::Zeile;
}
