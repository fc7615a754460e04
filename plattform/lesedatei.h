// plattform/lesedatei.h - opening the files the engine reads: regular files, and pipes only where a blocking read
// is harmless; never throwing on a failed read.
#pragma once
#include <cstdio>
#include <streambuf>

// What a reader takes besides a regular file. The search and the settings read only files: a pipe could block
// them. The offline readers (games for the book and for the test positions, time samples) may read a named pipe
// or one passed as /dev/fd/N, as "<(zcat games.pgn.gz)" gives it; waiting holds only the command that asked.
enum class Lesequelle { NurDatei, AuchPipe };

// Opens pfad for binary reading when it names a regular file (symbolic links followed), or a pipe when quelle
// allows one; the open of a named pipe waits for its writer, any other open never waits. Null for a name that
// leads to nothing (errno as the system gives it), and for a folder, a device or a pipe not allowed (errno
// EISDIR for a folder, EINVAL for the others): these could fail on every read, never end, or block.
std::FILE* LesedateiOeffnen(const char* pfad, Lesequelle quelle = Lesequelle::NurDatei);

// An input stream buffer over a file opened as above. A failed read ends the input as the end of the file does,
// and HatFehler tells the two apart; nothing here throws.
class Lesedatei_t : public std::streambuf {
 public:
  explicit Lesedatei_t(const char* pfad, Lesequelle quelle = Lesequelle::NurDatei);
  ~Lesedatei_t() override;
  Lesedatei_t(const Lesedatei_t&) = delete;
  Lesedatei_t& operator=(const Lesedatei_t&) = delete;

  bool IstOffen() const { return datei != nullptr; }
  // Not opened because the name is something this reader does not take (a folder, a device, a pipe), rather
  // than a name that leads to nothing.
  bool IstFalscheArt() const { return falscheArt; }
  bool HatFehler() const { return fehler; }

 protected:
  int_type underflow() override;

 private:
  std::FILE* datei;
  bool falscheArt = false;
  bool fehler = false;
  char puffer[4096];
};
