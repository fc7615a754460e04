// plattform/sichere_datei.h - SichereDatei_t: the one way a file is replaced. The new contents go to a
// temporary file beside the target, which is flushed to the disk, checked and renamed over the target; on any
// failure the temporary file is removed and the target stays as it was. A symbolic link is followed to the file
// it names, which is created when it does not exist yet; the link stays. Existing devices and named pipes hold
// nothing to keep and are written in place (a pipe only when someone reads it); a folder is refused, and so is
// standard input, output or error of this process, whatever its kind (errno FehlerEigenerStrom,
// plattform/ablehnung.h): a book written there would go into the protocol or replace its log.
#pragma once
#include <cstdio>
#include <ostream>
#include <streambuf>
#include <string>

class SichereDatei_t {
 public:
  SichereDatei_t() : strom(&puffer) {}
  SichereDatei_t(const SichereDatei_t&) = delete;
  SichereDatei_t& operator=(const SichereDatei_t&) = delete;
  // A file that was not finished with Abschliessen is removed.
  ~SichereDatei_t();

  // False, with errno saying why, when the new file cannot be created beside pfad, or pfad is a folder, one of the
  // standard streams, a loop of links or a name too long for its folder.
  bool Oeffnen(const char* pfad);
  // The open file, for stdio writes, and a stream over the same file.
  std::FILE* Datei() const { return datei; }
  std::ostream& Strom() { return strom; }
  // Flushes, checks, closes and renames; false when anything failed, the target then untouched.
  bool Abschliessen();

 private:
  // Hands every character on to the open file; the file does the buffering.
  class Puffer_t : public std::streambuf {
   public:
    std::FILE* datei = nullptr;

   protected:
    int_type overflow(int_type c) override;
    std::streamsize xsputn(const char* text, std::streamsize n) override;
  };

  void Verwerfen();

  std::FILE* datei = nullptr;
  std::string ziel;  // the final name; empty when written in place
  std::string temp;  // the temporary file while it exists
  Puffer_t puffer;
  std::ostream strom;
};
