// plattform/lesedatei.h - opening the files the engine reads: only regular files, never blocking, never
// throwing on a failed read.
#pragma once
#include <cstdio>
#include <streambuf>

// Opens pfad for binary reading when it names a regular file (symbolic links followed); null for a missing
// file, a folder, a device or a named pipe, which could fail on every read, never end, or block. The open itself
// never waits for the writer of a pipe.
std::FILE* RegulaereDateiOeffnen(const char* pfad);

// An input stream buffer over a file opened as above. A failed read ends the input as the end of the file does,
// and HatFehler tells the two apart; nothing here throws.
class Lesedatei_t : public std::streambuf {
 public:
  explicit Lesedatei_t(const char* pfad) : datei(RegulaereDateiOeffnen(pfad)) {}
  ~Lesedatei_t() override;
  Lesedatei_t(const Lesedatei_t&) = delete;
  Lesedatei_t& operator=(const Lesedatei_t&) = delete;

  bool IstOffen() const { return datei != nullptr; }
  bool HatFehler() const { return fehler; }

 protected:
  int_type underflow() override;

 private:
  std::FILE* datei;
  bool fehler = false;
  char puffer[4096];
};
