// netz/zeitnetz.h - Zeitnetz_t: the time-management net. It maps the 16 time features of the
// last two iterations to an estimate of how likely the best move changes in the next one.
// Every main search object owns one built from EingebautesZeitnetz; the trainer owns its own.
#pragma once
#include "netz/neuronetz.h"

// The built-in net in the text form, on one line.
extern const char EingebautesZeitnetz[];

class Zeitnetz_t : public NeuroNetz_t {
 public:
  static constexpr int MerkmalAnzahl = 16;

  // The built-in net.
  Zeitnetz_t();
  // Three layers, fully connected, all weights 0; versteckt 0 leaves only the output's bias.
  Zeitnetz_t(int eingaenge, int versteckt);

  double Auswerten(const double merkmale[MerkmalAnzahl]);
  // One training step after Auswerten of the same sample.
  void Trainieren(double ziel, double rate);

  // false for a file that is no regular file, cannot be read, is not a sound net, or is not a net of
  // MerkmalAnzahl inputs and one output; the net is then left as it was.
  bool DateiLaden(const char* datei);
  // false unless the whole text reached the file; a file replaced by it stays as it was on any failure.
  bool DateiSpeichern(const char* datei) const;
};
