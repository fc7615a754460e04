// plattform/lesedatei.h - opening the files the engine reads: regular files, and pipes only where a bounded wait
// for their writer is harmless; never one of the engine's own standard streams; never throwing on a failed read.
#pragma once
#include <cstdint>
#include <cstdio>
#include <streambuf>
#include <string>

#include "plattform/ablehnung.h"

// What a reader takes besides a regular file. The search and the settings read only files: a pipe could block
// them. The offline readers (games for the book and for the test positions, time samples) may read a named pipe
// or one passed as /dev/fd/N, as "<(zcat games.pgn.gz)" gives it. Their wait for its writer holds the command
// thread, so the engine answers nothing meanwhile; it is bounded for that reason.
enum class Lesequelle { NurDatei, AuchPipe };

// Opens pfad for binary reading when it names a regular file (symbolic links followed), or a pipe when quelle
// allows one. The open waits up to warteMs for a pipe's writer (one that comes and goes without writing leaves an
// empty input); once it is there, reads wait for its data as long as it takes. Any other open never waits.
// Null, with errno:
// - as the system gives it for a name that leads to nothing;
// - EISDIR for a folder, ESPIPE for a pipe not allowed, EINVAL for anything else but a regular file: these could
//   fail on every read, never end, or block;
// - FehlerEigenerStrom for a file or pipe that is standard input, output or error of this process (/dev/stdin,
//   /dev/fd/1, a file the output goes to);
// - FehlerKeinSchreiber when no writer opened the pipe in time.
std::FILE* LesedateiOeffnen(const char* pfad, Lesequelle quelle = Lesequelle::NurDatei, int warteMs = SchreiberWarteMs);

// Moves the read position of a file opened as above to byte ort from its start; false when that fails. The offset
// is taken whole: fseek's long has 32 bits on the 32-bit build.
bool LesepositionSetzen(std::FILE* datei, uint64_t ort);

// A line of a text file that no one vouches for, read with a bound on what is kept: a file without line ends, or a
// run of zeros that a crash left, cannot fill the memory.
struct Textzeile_t {
  std::string text;      // without the line end; at most the reader's limit
  uint64_t laenge = 0;   // bytes read, the line end included; a line of zeros can pass 4 GiB
  bool zuLang = false;   // the line was longer: text is cut and means nothing
  bool mitEnde = false;  // only the last line of a file can lack its line end
};

// The next line of datei, keeping at most maxLaenge characters of it; false at the end of the file.
bool TextzeileLesen(std::streambuf& datei, Textzeile_t& zeile, size_t maxLaenge);

// An input stream buffer over a file opened as above. A failed read ends the input as the end of the file does,
// and HatFehler tells the two apart; nothing here throws.
class Lesedatei_t : public std::streambuf {
 public:
  explicit Lesedatei_t(const char* pfad, Lesequelle quelle = Lesequelle::NurDatei, int warteMs = SchreiberWarteMs);
  ~Lesedatei_t() override;
  Lesedatei_t(const Lesedatei_t&) = delete;
  Lesedatei_t& operator=(const Lesedatei_t&) = delete;

  bool IstOffen() const { return datei != nullptr; }
  // Not opened because the name is something this reader does not take (a folder, a device, a pipe), rather
  // than a name that leads to nothing.
  bool IstFalscheArt() const { return oeffnenFehler == EISDIR || oeffnenFehler == EINVAL || IstPipe(); }
  // Not opened because the name is a pipe and this reader takes only files.
  bool IstPipe() const { return oeffnenFehler == ESPIPE; }
  // " (why)" when the engine itself refused the name (Ablehnungsgrund), else "".
  std::string Grund() const { return Ablehnungsgrund(oeffnenFehler); }
  bool HatFehler() const { return fehler; }
  // Reads past the UTF-8 mark EF BB BF that editors on Windows put at the start of a text file: it belongs to no
  // content, neither to a game, a book line, a setting nor a name. Called before anything is read.
  void BomUeberspringen();

 protected:
  int_type underflow() override;

 private:
  std::FILE* datei;
  int oeffnenFehler = 0;  // errno of a failed open
  bool fehler = false;
  char puffer[4096];
};
