/*
 * Queues the last few sample lines of one search and appends them to a log file. Bewerten
 * evaluates the net on features that have gone through text, and keeps that text. Einreihen later
 * turns the kept text into a line with the value and the target bit, shifting older lines out.
 * Anhaengen writes the queue.
 */
#include "netz/zeitlog.h"

#include <cstdio>
#include <iostream>
#include <sstream>

#include "netz/klassisches_format.h"
#include "netz/zeitnetz.h"
#include "plattform/anhaengedatei.h"

namespace {
// This name turns the log off.
const char KeinLog[] = "nul:";
}

void Zeitlog_t::Beginnen(const std::string& name) {
  datei = name;
  merkmalText.clear();
  for (std::string& z : zeilen) z.clear();
}

void Zeitlog_t::Einreihen(bool wechselJetzt) {
  // If nothing was kept by Bewerten, or the log is off, the queue stays as it is.
  if (merkmalText.empty() || datei == KeinLog) return;
  // The lines shift one slot to the front, so a, b, c become b, c and the new line.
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
  // The features are read back from the printed text, so the net sees the same rounding as the
  // log.
  std::istringstream zurueck(text.str());
  Trainingsbeispiel_t beispiel;
  beispiel.Lesen(zurueck);
  merkmalWert = netz.Auswerten(beispiel.merkmale);
  merkmalText = merken ? text.str() : std::string();
  return merkmalWert;
}

bool Zeitlog_t::Anhaengen() const {
  // Lines enter at the last slot, so an empty last slot means nothing was queued.
  if (datei == KeinLog || zeilen[MaxZeilen - 1].empty()) return true;
  std::FILE* aus = AnhaengenOeffnen(datei.c_str());
  if (!aus) return false;
  bool gut = true;
  for (const std::string& z : zeilen)
    if (!z.empty()) gut = gut && std::fprintf(aus, "%s\n", z.c_str()) > 0;
  // The file is closed even after a failed write.
  gut = std::fclose(aus) == 0 && gut;
  if (gut) return true;
  std::cerr << "info string error writing file: " << datei << std::endl;
  return false;
}
