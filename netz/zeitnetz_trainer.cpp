/*
 * Holds one time net and a growing list of samples. Hinzufuegen appends samples from files or
 * pipes. Lernen runs epochs in which every sample is evaluated and its gradient added, followed by
 * one Lernschritt. Schreiben and Lesen wrap the net's file calls and add a reason taken from
 * errno.
 */
#include "netz/zeitnetz_trainer.h"

#include <cerrno>
#include <cmath>
#include <iostream>
#include <sstream>
#include <string>

#include "netz/klassisches_format.h"
#include "plattform/ablehnung.h"
#include "plattform/lesedatei.h"

namespace {
void Meldung(const std::string& text) { std::cerr << "info string " << text << std::endl; }
}  // namespace

ZeitnetzTrainer_t::ZeitnetzTrainer_t(int versteckt)
    : netz(std::make_unique<Zeitnetz_t>(Zeitnetz_t::MerkmalAnzahl, versteckt)) {}

bool ZeitnetzTrainer_t::Neu(int versteckt) {
  if (versteckt < 0 || versteckt > MaxVersteckt) {
    Meldung("hidden units must be 0 to " + std::to_string(MaxVersteckt) + ": " + std::to_string(versteckt));
    return false;
  }
  netz = std::make_unique<Zeitnetz_t>(Zeitnetz_t::MerkmalAnzahl, versteckt);
  return true;
}

bool ZeitnetzTrainer_t::Hinzufuegen(const char* datei) {
  Lesedatei_t text(datei, Lesequelle::AuchPipe);
  if (!text.IstOffen()) {
    const std::string grund = text.Grund();
    // A stated reason comes first, then a wrong kind of file; anything else is reported as not
    // found.
    const char* art = !grund.empty()         ? "error reading file: "
                      : text.IstFalscheArt() ? "not a regular file: "
                                             : "file not found: ";
    Meldung(art + std::string(datei) + grund);
    return false;
  }
  std::istream ein(&text);
  Trainingsbeispiel_t beispiel;
  while (beispiel.Lesen(ein)) beispiele.push_back(beispiel);
  if (!text.HatFehler()) return true;
  Meldung(std::string("error reading file: ") + datei);
  return false;
}

void ZeitnetzTrainer_t::Lernen(int epochen) {
  if (beispiele.empty()) {
    Meldung("nothing to learn");
    return;
  }
  double fehler = 9.9;  // reported when no epoch runs
  for (int epoche = 0; epoche < epochen; ++epoche) {
    double summe = 0;
    for (const Trainingsbeispiel_t& b : beispiele) {
      double y = netz->Auswerten(b.merkmale);
      netz->Trainieren(b.ziel, 1.0);
      // The error uses the output from before the update. Errors 0.2 and 0.4 give sqrt((0.04 +
      // 0.16) / 2) ≈ 0.316.
      summe += (y - b.ziel) * (y - b.ziel);
    }
    netz->Lernschritt();
    // Only the last epoch's error is reported.
    fehler = std::sqrt(summe / static_cast<double>(beispiele.size()));
  }
  std::ostringstream zeile;
  KlassischesFormat_t format(zeile);
  zeile << "Mittlerer Fehler " << fehler;
  Meldung(zeile.str());
}

// errno is cleared before each file operation, so that a reason from an earlier one is never given again.
bool ZeitnetzTrainer_t::Schreiben(const char* datei) const {
  errno = 0;
  if (netz->DateiSpeichern(datei)) return true;
  Meldung(std::string("error writing file: ") + datei + Ablehnungsgrund(errno));
  return false;
}

bool ZeitnetzTrainer_t::Lesen(const char* datei) {
  errno = 0;
  if (netz->DateiLaden(datei)) return true;
  Meldung(std::string("error reading file: ") + datei + Ablehnungsgrund(errno));
  return false;
}
