// bitbase/sichere_datei.h - SichereDatei_t: a file written under a temporary name and moved to its final name
// only when every write, the flush and the close succeeded, so that a failed write leaves no half file behind.
#pragma once
#include <cstdio>
#include <string>

class SichereDatei_t {
 public:
  // Opens the temporary file with fopen mode modus; false when it cannot be created.
  bool Oeffnen(const char* pfad, const char* modus);
  FILE* Datei() const { return datei; }
  // Flushes, closes and renames; false (and the temporary file removed) when anything failed.
  bool Abschliessen();
  // Removes the temporary file when Abschliessen did not succeed.
  ~SichereDatei_t();

 private:
  FILE* datei = nullptr;
  std::string ziel, temp;
};
