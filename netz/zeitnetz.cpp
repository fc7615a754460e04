/*
 * Adapts the general net to the 16 time features and one output. It builds either the built-in net
 * or a fully connected three-layer one, evaluates and trains one sample at a time, and loads and
 * saves files so that a failure keeps the current net.
 */
#include "netz/zeitnetz.h"

#include <cassert>
#include <sstream>

#include "plattform/lesedatei.h"
#include "plattform/sichere_datei.h"

// The built-in text is checked only by the assert.
Zeitnetz_t::Zeitnetz_t() : NeuroNetz_t(3) {
  std::istringstream text(EingebautesZeitnetz);
  [[maybe_unused]] bool geladen = Laden(text);
  assert(geladen);
}

// With 16 inputs and 10 hidden nodes this makes 160 + 10 connections, and Abschliessen adds 11
// bias links, for 181 weights.
Zeitnetz_t::Zeitnetz_t(int eingaenge, int versteckt) : NeuroNetz_t(3) {
  KnotenHinzufuegen(0, eingaenge);
  KnotenHinzufuegen(1, versteckt);
  KnotenHinzufuegen(2, 1);
  for (int i = 0; i < eingaenge; ++i)
    for (int j = 0; j < versteckt; ++j) Verbinden(0, i, 1, j);
  for (int j = 0; j < versteckt; ++j) Verbinden(1, j, 2, 0);
  Abschliessen();
}

double Zeitnetz_t::Auswerten(const double merkmale[MerkmalAnzahl]) {
  Zuruecksetzen();
  for (int i = 0; i < MerkmalAnzahl; ++i) EingabeSetzen(i, merkmale[i]);
  Vorwaerts();
  return AusgabeWert(0);
}

void Zeitnetz_t::Trainieren(double ziel, double rate) {
  FehlerLoeschen();
  ZielSetzen(0, ziel, rate);
  Rueckwaerts();
}

bool Zeitnetz_t::DateiLaden(const char* datei) {
  Lesedatei_t text(datei);
  if (!text.IstOffen()) return false;
  std::istream ein(&text);
  // Loading into a separate net leaves this one unchanged on any failure.
  NeuroNetz_t neu(3);
  if (!neu.Laden(ein) || text.HatFehler() || neu.EingabeAnzahl() != MerkmalAnzahl || neu.AusgabeAnzahl() != 1)
    return false;
  // Only the base part is replaced.
  static_cast<NeuroNetz_t&>(*this) = std::move(neu);
  return true;
}

bool Zeitnetz_t::DateiSpeichern(const char* datei) const {
  SichereDatei_t aus;
  if (!aus.Oeffnen(datei)) return false;
  // The trailing newline is written after the text, and the result needs both the text and the
  // file to succeed.
  const bool geschrieben = Speichern(aus.Strom());
  aus.Strom() << '\n';
  return aus.Abschliessen() && geschrieben;
}
