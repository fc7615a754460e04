// netz/zeitnetz_trainer.h - ZeitnetzTrainer_t: trains a time net from sample files in the
// TimeLogfile line format and reads and writes nets as files. Messages go to standard
// error as "info string" lines. Runs in the thread that handles UCI commands.
#pragma once
#include <memory>
#include <vector>

#include "netz/zeitmerkmale.h"
#include "netz/zeitnetz.h"

class ZeitnetzTrainer_t {
 public:
  static constexpr int MaxVersteckt = 1000;

  // A fresh net with 16 inputs and versteckt hidden nodes, all weights 0; 0 <= versteckt <= MaxVersteckt.
  explicit ZeitnetzTrainer_t(int versteckt);

  // Replaces the net by a fresh one; the samples stay. A count outside 0..MaxVersteckt is
  // refused with an "info string" line and false, keeping the current net.
  bool Neu(int versteckt);
  // Reads a file or a pipe. False (and "info string not a regular file: " for a folder or a device,
  // "file not found: " for any other name that cannot be opened) when it cannot be opened.
  // Otherwise every complete sample up to the end or the first unreadable number is added; a
  // failed read keeps the samples before it and says "error reading file: ".
  bool Hinzufuegen(const char* datei);
  // Batch training, one weight update per epoch; reports the error of the last epoch.
  void Lernen(int epochen);
  bool Schreiben(const char* datei) const;
  // A file that fails leaves the net as it was.
  bool Lesen(const char* datei);

  Zeitnetz_t& Netz() { return *netz; }
  const std::vector<Trainingsbeispiel_t>& Beispiele() const { return beispiele; }

 private:
  std::unique_ptr<Zeitnetz_t> netz;  // never null
  std::vector<Trainingsbeispiel_t> beispiele;
};
