// Opening files for reading: regular files always, pipes only for the offline readers (their open waits a bounded
// time for the writer), never a folder, a device or one of the process's own standard streams (nor are those
// written); a name that leads nowhere fails without an exception, and a failed read ends the input with an error
// instead of an exception.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <future>
#include <istream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "netz/test_dateien.h"
#include "plattform/anhaengedatei.h"
#include "plattform/lesedatei.h"
#include "plattform/sichere_datei.h"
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

// Puts fd on standard input while it lives, or closes standard input for -1, as a GUI or a shell hands it over.
class Standardeingabe_t {
 public:
  explicit Standardeingabe_t(int fd) : alt(dup(0)) {
    if (fd >= 0) {
      dup2(fd, 0);
    } else {
      close(0);
    }
  }
  ~Standardeingabe_t() {
    if (alt >= 0) {
      dup2(alt, 0);
      close(alt);
    } else {
      close(0);
    }
  }
  Standardeingabe_t(const Standardeingabe_t&) = delete;
  Standardeingabe_t& operator=(const Standardeingabe_t&) = delete;

 private:
  int alt;
};

// How long past its own wait an open of a pipe may take before it counts as hanging; a writer waits as long for
// its reader, and a write for the reader to take the text.
constexpr int GnadeMs = 5000;

// Opens fifo for reading, with pipes, on a thread of its own: an open that still waits GnadeMs after warteMs
// fails the test, and a writer that comes and goes frees it.
std::unique_ptr<Lesedatei_t> BegrenztOeffnen(const std::string& fifo, int warteMs = SchreiberWarteMs) {
  auto oeffnen = std::async(std::launch::async, [&fifo, warteMs] {
    return std::make_unique<Lesedatei_t>(fifo.c_str(), Lesequelle::AuchPipe, warteMs);
  });
  if (oeffnen.wait_for(std::chrono::milliseconds(warteMs + GnadeMs)) != std::future_status::ready) {
    ADD_FAILURE() << "the open of " << fifo << " still waits " << GnadeMs << " ms after its wait of " << warteMs
                  << " ms";
    close(open(fifo.c_str(), O_WRONLY | O_NONBLOCK));
  }
  return oeffnen.get();
}

// Opens fifo for writing once a reader has it open, within GnadeMs; -1 (a test failure) when none came. Without
// blocking, so that the writes below can give up too.
int SchreiberOeffnen(const std::string& fifo) {
  const int64_t bis = ZeitMs() + GnadeMs;
  for (;;) {
    const int fd = open(fifo.c_str(), O_WRONLY | O_NONBLOCK);
    if (fd >= 0 || errno != ENXIO || ZeitMs() >= bis) {
      EXPECT_GE(fd, 0) << "no reader opened " << fifo << " within " << GnadeMs << " ms";
      return fd;
    }
    Sleep(10);
  }
}

// Writes text to the pipe fd and closes it; a reader that takes nothing for GnadeMs fails the test.
void PipeSchreiben(int fd, const std::string& text) {
  if (fd < 0) return;
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  for (size_t n = 0; n < text.size();) {
    pollfd p{fd, POLLOUT, 0};
    if (poll(&p, 1, GnadeMs) <= 0) {
      ADD_FAILURE() << "the reader took nothing for " << GnadeMs << " ms, " << n << " of " << text.size()
                    << " bytes read";
      break;
    }
    const ssize_t k = write(fd, text.data() + n, text.size() - n);
    if (k < 0 && errno != EAGAIN) break;
    if (k > 0) n += size_t(k);
  }
  close(fd);
}

// Writes text through the safe writer; false when any step fails.
bool SicherSchreiben(const std::string& pfad, const std::string& text) {
  SichereDatei_t datei;
  if (!datei.Oeffnen(pfad.c_str())) return false;
  datei.Strom() << text;
  return datei.Abschliessen();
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
      EXPECT_FALSE(puffer.IstPipe());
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

  // Nobody writes it: an open that waited would never return.
  Lesedatei_t zu(fifo.c_str());
  EXPECT_FALSE(zu.IstOffen());
  EXPECT_TRUE(zu.IstFalscheArt());
  EXPECT_TRUE(zu.IstPipe());

  std::thread schreiber([&]() {
    Sleep(200);  // the reader is waiting in its open by now
    PipeSchreiben(SchreiberOeffnen(fifo), text);
  });
  const int64_t start = ZeitMs();
  const auto benannt = BegrenztOeffnen(fifo);
  EXPECT_GE(ZeitMs() - start, 100);  // the open waited for the writer
  if (benannt->IstOffen()) {
    EXPECT_EQ(Gelesen(*benannt), text);
    EXPECT_FALSE(benannt->HatFehler());
  } else {
    ADD_FAILURE() << "the writer came, but the open failed";
  }
  schreiber.join();

  int rohr[2];
  ASSERT_EQ(pipe(rohr), 0);
  const std::string name = "/dev/fd/" + std::to_string(rohr[0]);
  EXPECT_FALSE(Lesedatei_t(name.c_str()).IstOffen());
  std::thread anonym(PipeSchreiben, rohr[1], text);
  const auto offen = BegrenztOeffnen(name);
  EXPECT_TRUE(offen->IstOffen());
  EXPECT_EQ(Gelesen(*offen), text);  // a failed open reads nothing, and the writer gives up
  anonym.join();
  close(rohr[0]);
}

// Standard input as a regular file (the protocol read from a file), a pipe (under a GUI) and a device: every name
// for it is refused by the readers, with or without pipes and without waiting (a device as the device it is), and
// by both writers, which leave the file as it was. A closed standard input is no stream: the file opened next
// takes its number and is read and written as any other.
TEST(Lesedatei, EigeneStroemeWerdenWederGelesenNochGeschrieben) {
  const std::string protokoll = TestDatei("protokoll.txt"), anderes = TestDatei("anderes.txt");
  DateiSchreiben(protokoll, "uci\nisready\n");
  int rohr[2];
  ASSERT_EQ(pipe(rohr), 0);
  close(rohr[1]);  // without its writer: a reader that took the pipe would wait, not block for ever
  const int datei = open(protokoll.c_str(), O_RDONLY), geraet = open("/dev/null", O_RDONLY);
  ASSERT_GE(datei, 0);
  ASSERT_GE(geraet, 0);
  const std::vector<std::string> namen{"/dev/stdin", "/dev/fd/0", "/proc/self/fd/0"};
  struct Strom_t {
    const char* art;
    int fd;
    std::vector<std::string> namen;
  };
  const Strom_t stroeme[] = {
      {"regular file", datei, {protokoll, "/dev/stdin", "/dev/fd/0", "/proc/self/fd/0"}},
      {"pipe", rohr[0], namen},
      {"device", geraet, {"/dev/null", "/dev/stdin"}},
  };
  for (const Strom_t& strom : stroeme) {
    Standardeingabe_t eingabe(strom.fd);
    for (const std::string& name : strom.namen) {
      SCOPED_TRACE(std::string(strom.art) + " as " + name);
      const int64_t start = ZeitMs();
      for (const Lesequelle quelle : {Lesequelle::NurDatei, Lesequelle::AuchPipe}) {
        errno = 0;
        EXPECT_EQ(LesedateiOeffnen(name.c_str(), quelle, 2000), nullptr);
        const bool genommen = strom.fd == datei || (strom.fd == rohr[0] && quelle == Lesequelle::AuchPipe);
        EXPECT_EQ(errno, genommen ? FehlerEigenerStrom : strom.fd == rohr[0] ? ESPIPE : EINVAL);
      }
      EXPECT_LT(ZeitMs() - start, 1000) << "waited for a writer";
      errno = 0;
      EXPECT_FALSE(SicherSchreiben(name, "book"));
      EXPECT_EQ(errno, FehlerEigenerStrom);
      errno = 0;
      std::FILE* log = AnhaengenOeffnen(name.c_str());
      EXPECT_EQ(log, nullptr);
      if (log) std::fclose(log);
      EXPECT_EQ(errno, FehlerEigenerStrom);
    }
    EXPECT_EQ(DateiInhalt(protokoll), "uci\nisready\n");
  }

  Standardeingabe_t geschlossen(-1);
  DateiSchreiben(anderes, "e2e4");
  std::FILE* gelesen = LesedateiOeffnen(anderes.c_str());
  ASSERT_NE(gelesen, nullptr);
  EXPECT_EQ(fileno(gelesen), 0);
  char text[8] = {};
  EXPECT_EQ(std::fread(text, 1, sizeof text, gelesen), 4u);
  EXPECT_STREQ(text, "e2e4");
  std::fclose(gelesen);
  EXPECT_TRUE(SicherSchreiben(anderes, "e7e5"));
  std::FILE* log = AnhaengenOeffnen(anderes.c_str());
  ASSERT_NE(log, nullptr);
  EXPECT_EQ(fileno(log), 0);
  std::fputs(" g1f3", log);
  std::fclose(log);
  EXPECT_EQ(DateiInhalt(anderes), "e7e5 g1f3");
  for (const int fd : {datei, geraet, rohr[0]}) close(fd);
}

// The offline readers' wait for a pipe's writer, shortened: nobody opens it, and the reader gives up after the wait;
// a writer that opens within the wait and writes long after it is read whole; one that comes and goes without
// writing leaves an empty input. A pipe passed as /dev/fd/N whose writer has ended ("<(true)", "<(echo ...)") gives
// what it holds, or nothing after the wait, and never blocks.
TEST(Lesedatei, PipeWartetBegrenztAufIhrenSchreiber) {
  constexpr int Warte = 300;
  const std::string fifo = TestDatei("fifo_ohne_schreiber");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);

  int64_t start = ZeitMs();
  const auto niemand = BegrenztOeffnen(fifo, Warte);
  EXPECT_FALSE(niemand->IstOffen());
  EXPECT_FALSE(niemand->IstFalscheArt());
  EXPECT_NE(niemand->Grund(), "");
  EXPECT_GE(ZeitMs() - start, Warte);
  EXPECT_LT(ZeitMs() - start, Warte + GnadeMs);

  const std::string text = "[White \"w\"]\n" + std::string(100000, 'x');
  std::thread spaet([&]() {
    const int fd = SchreiberOeffnen(fifo);  // once the reader has opened
    Sleep(2 * Warte);
    PipeSchreiben(fd, text);
  });
  {
    const auto gewartet = BegrenztOeffnen(fifo, Warte);
    EXPECT_TRUE(gewartet->IstOffen());
    EXPECT_EQ(Gelesen(*gewartet), text);
    spaet.join();
  }

  // With the reader above gone, the writer's open waits for the one below, so that it cannot come and go before.
  std::thread kurz([&]() { close(SchreiberOeffnen(fifo)); });
  const auto leer = BegrenztOeffnen(fifo, Warte);
  EXPECT_TRUE(leer->IstOffen());
  EXPECT_EQ(Gelesen(*leer), "");
  kurz.join();
  std::filesystem::remove(fifo);

  for (const std::string inhalt : {"", "e2e4"}) {
    SCOPED_TRACE("a pipe holding \"" + inhalt + "\" without its writer");
    int rohr[2];
    ASSERT_EQ(pipe(rohr), 0);
    ASSERT_EQ(write(rohr[1], inhalt.data(), inhalt.size()), ssize_t(inhalt.size()));
    close(rohr[1]);
    start = ZeitMs();
    const auto beendet = BegrenztOeffnen("/dev/fd/" + std::to_string(rohr[0]), Warte);
    if (!inhalt.empty() || beendet->IstOffen()) {
      EXPECT_EQ(Gelesen(*beendet), inhalt);
    } else {
      EXPECT_NE(beendet->Grund(), "");
    }
    EXPECT_LT(ZeitMs() - start, Warte + GnadeMs);
    close(rohr[0]);
  }
}

// The UTF-8 mark at the start of a text file is no content; anything else there, a mark cut short included, is.
TEST(Lesedatei, BomWirdUebersprungen) {
  const struct {
    std::string inhalt, gelesen;
  } faelle[] = {
      {"\xEF\xBB\xBFsetoption", "setoption"},
      {"\xEF\xBB\xBF", ""},
      {"\xEF\xBBsetoption", "\xEF\xBBsetoption"},
      {"\xEF", "\xEF"},
      {"", ""},
      {"e2e4 \xEF\xBB\xBF", "e2e4 \xEF\xBB\xBF"},
  };
  const std::string pfad = TestDatei("bom.txt");
  for (const auto& fall : faelle) {
    SCOPED_TRACE(fall.inhalt);
    DateiSchreiben(pfad, fall.inhalt);
    Lesedatei_t datei(pfad.c_str());
    ASSERT_TRUE(datei.IstOffen());
    datei.BomUeberspringen();
    EXPECT_EQ(Gelesen(datei), fall.gelesen);
  }
}
