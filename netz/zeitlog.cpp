#include "netz/zeitlog.h"

#include <fstream>
#include <iostream>
#include <sstream>

#include "netz/klassisches_format.h"
#include "netz/zeitnetz.h"

namespace {
const char KeinLog[] = "nul:";
}

void Zeitlog_t::Beginnen(const std::string& name) {
  datei = name;
  merkmalText.clear();
  for (std::string& z : zeilen) z.clear();
}

void Zeitlog_t::Einreihen(bool wechselJetzt) {
  if (merkmalText.empty() || datei == KeinLog) return;
  for (int i = 0; i + 1 < MaxZeilen; ++i) zeilen[i] = std::move(zeilen[i + 1]);
  std::ostringstream zeile;
  KlassischesFormat_t format(zeile);
  zeile << merkmalText << merkmalWert << ' ' << (wechselJetzt ? '1' : '0');
  zeilen[MaxZeilen - 1] = zeile.str();
  merkmalText.clear();
}

double Zeitlog_t::Bewerten(Zeitnetz_t& netz, const Zeitmerkmale_t& jetzt, const Zeitmerkmale_t& vorher,
                           bool merken) {
  std::ostringstream text;
  jetzt.Schreiben(text, vorher);
  std::istringstream zurueck(text.str());
  Trainingsbeispiel_t beispiel;
  beispiel.Lesen(zurueck);
  merkmalWert = netz.Auswerten(beispiel.merkmale);
  merkmalText = merken ? text.str() : std::string();
  return merkmalWert;
}

bool Zeitlog_t::Anhaengen() const {
  if (datei == KeinLog || zeilen[MaxZeilen - 1].empty()) return true;
  std::ofstream aus(datei, std::ios::app);
  if (!aus) return false;
  for (const std::string& z : zeilen)
    if (!z.empty()) aus << z << '\n';
  aus.flush();
  aus.close();
  if (!aus.fail()) return true;
  std::cerr << "info string error writing file: " << datei << std::endl;
  return false;
}
