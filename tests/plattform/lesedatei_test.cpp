// Opening files for reading: only regular files open, a pipe never blocks the open, and a failed read ends the
// input with an error instead of an exception.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <istream>
#include <iterator>
#include <string>

#include "netz/test_dateien.h"
#include "plattform/lesedatei.h"

namespace {

struct Fall_t {
  std::string pfad;
  bool offen;         // opens, both as a FILE and as a stream buffer
  std::string inhalt;  // what reading it whole gives
  bool fehler;         // the read fails
};

std::string Gelesen(Lesedatei_t& datei) {
  std::istream ein(&datei);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Lesedatei, NurRegulaereDateienUndLesefehlerOhneAusnahme) {
  const std::string text = TestDatei("text.txt"), leer = TestDatei("leer.txt"), ordner = TestDatei("ordner");
  const std::string fifo = TestDatei("fifo"), link = TestDatei("link"), ordnerLink = TestDatei("ordnerlink");
  const std::string lang(10000, 'x');  // longer than one buffer
  DateiSchreiben(text, "e2e4\r\n" + lang);
  DateiSchreiben(leer, "");
  std::filesystem::create_directories(ordner);
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // nobody writes it: an open that waited would never return
  std::filesystem::create_symlink(text, link);
  std::filesystem::create_symlink(ordner, ordnerLink);
  const Fall_t faelle[] = {
      {text, true, "e2e4\r\n" + lang, false},
      {link, true, "e2e4\r\n" + lang, false},
      {leer, true, "", false},
      {TestDatei("fehlt.txt"), false, "", false},
      {ordner, false, "", false},
      {ordnerLink, false, "", false},
      {fifo, false, "", false},
      {"/dev/zero", false, "", false},  // would never end
      {"/dev/null", false, "", false},
      {"/proc/self/mem", true, "", true},  // a regular file whose every read fails
  };
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.pfad);
    std::FILE* datei = RegulaereDateiOeffnen(f.pfad.c_str());
    EXPECT_EQ(datei != nullptr, f.offen);
    if (datei) std::fclose(datei);
    Lesedatei_t puffer(f.pfad.c_str());
    EXPECT_EQ(puffer.IstOffen(), f.offen);
    EXPECT_EQ(Gelesen(puffer), f.inhalt);
    EXPECT_EQ(puffer.HatFehler(), f.fehler);
  }
}
