// netz/zeitlog.h - Zeitlog_t: the time net's part in one search. After each iteration the
// search first queues the sample line of the iteration before with Einreihen, then asks
// Bewerten for the net's value; at the end Anhaengen writes the last three lines to the
// TimeLogfile. A line: 16 features, the net's value for them, the target bit.
// Used by the search thread only.
#pragma once
#include <string>

#include "netz/zeitmerkmale.h"

class Zeitnetz_t;

class Zeitlog_t {
 public:
  static constexpr int MaxZeilen = 3;

  // Start of a search: empties the queue; datei "nul:" means no log.
  void Beginnen(const std::string& datei);

  // Queues the line of the iteration that Bewerten kept, with wechselJetzt of the iteration
  // just finished as its target; the oldest of MaxZeilen lines drops out.
  void Einreihen(bool wechselJetzt);

  // The net's value for the features of (jetzt, vorher). The net is fed the printed
  // features, exactly as they would stand in the log. With merken the features and the
  // value are kept for the next Einreihen, else the next Einreihen queues nothing.
  double Bewerten(Zeitnetz_t& netz, const Zeitmerkmale_t& jetzt, const Zeitmerkmale_t& vorher, bool merken);

  // Appends the queued lines, oldest first. Nothing for "nul:", an empty queue or a file
  // that cannot be opened (a pipe that nobody reads among them); false and an "info string" line on standard error when a
  // write fails after the file was opened.
  bool Anhaengen() const;

  const std::string& Zeile(int i) const { return zeilen[i]; }

 private:
  std::string datei = "nul:";
  std::string merkmalText;  // features of the last kept iteration, empty if none
  double merkmalWert = 0;   // the net's value for them
  std::string zeilen[MaxZeilen];  // oldest first; empty where fewer lines were queued
};
