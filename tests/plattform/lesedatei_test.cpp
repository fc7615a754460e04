// Opening files for reading: regular files always, pipes only for the offline readers (their open waits for the
// writer), never a folder or a device; a name that leads nowhere fails without an exception, and a failed read
// ends the input with an error instead of an exception.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <istream>
#include <iterator>
#include <string>
#include <thread>

#include "netz/test_dateien.h"
#include "plattform/lesedatei.h"
#include "plattform/zeit.h"

namespace {

struct Fall_t {
  std::string pfad;
  bool offen;          // opens, both as a FILE and as a stream buffer, with and without pipes
  std::string inhalt;  // what reading it whole gives
  bool fehler;         // the read fails
  bool falscheArt;     // it exists but is no file a reader takes
};

std::string Gelesen(Lesedatei_t& datei) {
  std::istream ein(&datei);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

}  // namespace

TEST(Lesedatei, NurRegulaereDateienUndLesefehlerOhneAusnahme) {
  const std::string text = TestDatei("text.txt"), leer = TestDatei("leer.txt"), ordner = TestDatei("ordner");
  const std::string link = TestDatei("link"), ordnerLink = TestDatei("ordnerlink"), schleife = TestDatei("schleife");
  const std::string lang(10000, 'x');  // longer than one buffer
  DateiSchreiben(text, "e2e4\r\n" + lang);
  DateiSchreiben(leer, "");
  std::filesystem::create_directories(ordner);
  std::filesystem::create_symlink(text, link);
  std::filesystem::create_symlink(ordner, ordnerLink);
  std::filesystem::create_symlink(schleife, schleife);
  const Fall_t faelle[] = {
      {text, true, "e2e4\r\n" + lang, false, false},
      {link, true, "e2e4\r\n" + lang, false, false},
      {leer, true, "", false, false},
      {TestDatei("fehlt.txt"), false, "", false, false},
      {schleife, false, "", false, false},
      {text + "/x", false, "", false, false},                       // a file as a folder
      {TestDatei(std::string(300, 'n')), false, "", false, false},  // a name too long for any file system here
      {ordner, false, "", false, true},
      {ordnerLink, false, "", false, true},
      {"/dev/zero", false, "", false, true},  // would never end
      {"/dev/null", false, "", false, true},
      {"/proc/self/mem", true, "", true, false},  // a regular file whose every read fails
  };
  for (const Fall_t& f : faelle) {
    for (const Lesequelle quelle : {Lesequelle::NurDatei, Lesequelle::AuchPipe}) {
      SCOPED_TRACE(f.pfad.substr(0, 80) + (quelle == Lesequelle::AuchPipe ? " with pipes" : ""));
      std::FILE* datei = LesedateiOeffnen(f.pfad.c_str(), quelle);
      EXPECT_EQ(datei != nullptr, f.offen);
      if (datei) std::fclose(datei);
      Lesedatei_t puffer(f.pfad.c_str(), quelle);
      EXPECT_EQ(puffer.IstOffen(), f.offen);
      EXPECT_EQ(puffer.IstFalscheArt(), f.falscheArt);
      EXPECT_EQ(Gelesen(puffer), f.inhalt);
      EXPECT_EQ(puffer.HatFehler(), f.fehler);
    }
  }
}

// A named pipe and a pipe passed as /dev/fd/N ("<(zcat games.pgn.gz)"): refused at once where only files are
// read, read to their end where pipes are taken, the named one also when its writer comes after the open.
TEST(Lesedatei, PipesNurFuerOfflineLeser) {
  const std::string fifo = TestDatei("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const std::string text = "[White \"w\"]\n" + std::string(100000, 'x');  // more than a pipe holds at once
  auto schreiben = [&text](int fd) {
    for (size_t n = 0; n < text.size();) {
      const ssize_t k = write(fd, text.data() + n, text.size() - n);
      if (k <= 0) break;
      n += size_t(k);
    }
    close(fd);
  };

  // Nobody writes it: an open that waited would never return.
  Lesedatei_t zu(fifo.c_str());
  EXPECT_FALSE(zu.IstOffen());
  EXPECT_TRUE(zu.IstFalscheArt());

  std::thread schreiber([&]() {
    Sleep(200);  // the reader is waiting in its open by now
    schreiben(open(fifo.c_str(), O_WRONLY));
  });
  const int64_t start = ZeitMs();
  Lesedatei_t benannt(fifo.c_str(), Lesequelle::AuchPipe);
  EXPECT_GE(ZeitMs() - start, 100);  // the open waited for the writer
  ASSERT_TRUE(benannt.IstOffen());
  EXPECT_EQ(Gelesen(benannt), text);
  EXPECT_FALSE(benannt.HatFehler());
  schreiber.join();

  int rohr[2];
  ASSERT_EQ(pipe(rohr), 0);
  const std::string name = "/dev/fd/" + std::to_string(rohr[0]);
  EXPECT_FALSE(Lesedatei_t(name.c_str()).IstOffen());
  std::thread anonym(schreiben, rohr[1]);
  Lesedatei_t offen(name.c_str(), Lesequelle::AuchPipe);
  ASSERT_TRUE(offen.IstOffen());
  EXPECT_EQ(Gelesen(offen), text);
  anonym.join();
  close(rohr[0]);
}
