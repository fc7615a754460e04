// The one way files are replaced: whole or not at all, the old file untouched on every failure, no temporary
// file left behind, no file of the user's touched; devices and pipes written in place, never waited for.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>

#include "netz/test_dateien.h"
#include "plattform/sichere_datei.h"
#include "tests/plattform/dateigrenze.h"

namespace {

namespace fs = std::filesystem;

size_t Eintraege(const fs::path& ordner) { return size_t(std::distance(fs::directory_iterator(ordner), {})); }

// Writes text through the stream and through the FILE, as the writers do.
bool Schreiben(const std::string& pfad, const std::string& text) {
  SichereDatei_t datei;
  if (!datei.Oeffnen(pfad.c_str())) return false;
  datei.Strom() << text.substr(0, text.size() / 2);
  std::fputs(text.substr(text.size() / 2).c_str(), datei.Datei());
  return datei.Abschliessen();
}

}  // namespace

TEST(SichereDatei, ErsetztGanzBehaeltRechteUndVerweise) {
  const fs::path ordner = TestDatei("ersetzen");
  fs::create_directories(ordner);
  const std::string ziel = (ordner / "buch.opn").string();
  const std::string gross(100000, 'b');
  EXPECT_TRUE(Schreiben(ziel, "neu"));
  EXPECT_EQ(DateiInhalt(ziel), "neu");

  chmod(ziel.c_str(), 0640);
  EXPECT_TRUE(Schreiben(ziel, gross));
  EXPECT_EQ(DateiInhalt(ziel), gross);
  EXPECT_EQ(fs::status(ziel).permissions(), fs::perms(0640));

  // Files of the user's under the temporary names are never touched.
  DateiSchreiben(ziel + ".tmp", "eigen");
  DateiSchreiben(ziel + ".1.tmp", "eigen1");
  EXPECT_TRUE(Schreiben(ziel, "dritte"));
  EXPECT_EQ(DateiInhalt(ziel), "dritte");
  EXPECT_EQ(DateiInhalt(ziel + ".tmp"), "eigen");
  EXPECT_EQ(DateiInhalt(ziel + ".1.tmp"), "eigen1");
  EXPECT_EQ(Eintraege(ordner), 3u);

  // A link stays a link; the file it names is replaced.
  const std::string link = (ordner / "link.opn").string();
  fs::create_symlink(ziel, link);
  EXPECT_TRUE(Schreiben(link, "ueber den link"));
  EXPECT_TRUE(fs::is_symlink(link));
  EXPECT_EQ(DateiInhalt(ziel), "ueber den link");
  EXPECT_EQ(Eintraege(ordner), 4u);
}

// A link whose file does not exist yet gets that file, relative targets taken from the link's folder, through
// a chain of links too; the links stay links. A loop of links is refused and left as it is.
TEST(SichereDatei, VerweiseAufNochFehlendeZiele) {
  const fs::path ordner = TestDatei("verweise");
  fs::create_directories(ordner / "echt");
  fs::create_directories(ordner / "links");
  fs::create_symlink("echt/t.net", ordner / "direkt.net");
  fs::create_symlink("../kette2.net", ordner / "links" / "kette1.net");  // relative to links/
  fs::create_symlink((ordner / "echt" / "k.net").string(), ordner / "kette2.net");
  fs::create_symlink("schleife2", ordner / "schleife1");
  fs::create_symlink("schleife1", ordner / "schleife2");
  fs::create_symlink("fehlt/t.net", ordner / "ohne_ordner.net");

  EXPECT_TRUE(Schreiben((ordner / "direkt.net").string(), "direkt"));
  EXPECT_EQ(DateiInhalt((ordner / "echt" / "t.net").string()), "direkt");
  EXPECT_TRUE(Schreiben((ordner / "links" / "kette1.net").string(), "kette"));
  EXPECT_EQ(DateiInhalt((ordner / "echt" / "k.net").string()), "kette");
  for (const char* link : {"direkt.net", "links/kette1.net", "kette2.net"})
    EXPECT_TRUE(fs::is_symlink(ordner / link)) << link;

  for (const char* link : {"schleife1", "ohne_ordner.net"}) {
    SCOPED_TRACE(link);
    EXPECT_FALSE(Schreiben((ordner / link).string(), "x"));
    EXPECT_TRUE(fs::is_symlink(ordner / link));
  }
  EXPECT_EQ(Eintraege(ordner), 7u);
  EXPECT_EQ(Eintraege(ordner / "echt"), 2u);

  // The system follows 40 links in a row and no more: a chain of 40 leads to a new file, one of 41 is refused.
  const fs::path ketten = ordner / "ketten";
  fs::create_directories(ketten);
  for (const int laenge : {40, 41}) {
    SCOPED_TRACE(laenge);
    const std::string name = std::to_string(laenge) + "_";  // 40_0 -> 40_1 -> ... -> 40_ziel
    for (int i = 0; i < laenge; ++i)
      fs::create_symlink(i + 1 < laenge ? name + std::to_string(i + 1) : name + "ziel",
                         ketten / (name + std::to_string(i)));
    const std::string anfang = (ketten / (name + "0")).string();
    EXPECT_EQ(Schreiben(anfang, "kette"), laenge == 40);
    if (laenge == 41) DateiSchreiben((ketten / (name + "ziel")).string(), "kette");
    EXPECT_EQ(DateiInhalt(anfang) == "kette", laenge == 40) << "the system resolves the chain otherwise";
    EXPECT_TRUE(fs::is_symlink(anfang));
  }
  EXPECT_EQ(Eintraege(ketten), 40u + 41u + 2u);
}

// The temporary name stays within the folder's limit for a name: a target name of up to 255 bytes is written,
// also one whose temporary names are taken, and one beyond the limit is refused before anything is written.
TEST(SichereDatei, LangeNamen) {
  const fs::path ordner = TestDatei("lang");
  fs::create_directories(ordner);
  for (size_t laenge : {250u, 251u, 254u, 255u}) {
    SCOPED_TRACE(laenge);
    // Two-byte letters: a cut name must not end within one.
    const std::string name = std::string(laenge % 2, 'a') + [&] {
      std::string s;
      while (s.size() + 2 <= laenge) s += "\xC3\xA4";
      return s;
    }();
    ASSERT_EQ(name.size(), laenge);
    const std::string ziel = (ordner / name).string();
    EXPECT_TRUE(Schreiben(ziel, "erste"));
    SichereDatei_t datei;
    ASSERT_TRUE(datei.Oeffnen(ziel.c_str()));
    for (const auto& e : fs::directory_iterator(ordner)) {
      const std::string n = e.path().filename().string();
      if (n == name) continue;
      ASSERT_GE(n.size(), 5u);
      EXPECT_LE(n.size(), 255u);
      EXPECT_EQ(n.substr(n.size() - 4), ".tmp");
      EXPECT_NE(static_cast<unsigned char>(n[n.size() - 5]), 0xC3) << "cut within a letter";
    }
    datei.Strom() << "zweite";
    EXPECT_TRUE(datei.Abschliessen());
    EXPECT_EQ(DateiInhalt(ziel), "zweite");
    EXPECT_EQ(Eintraege(ordner), 1u);
    fs::remove(ziel);
  }
  EXPECT_FALSE(Schreiben((ordner / std::string(256, 'b')).string(), "zu lang"));
  EXPECT_EQ(Eintraege(ordner), 0u);
}

TEST(SichereDatei, JederFehlerLaesstDieAlteDateiUnberuehrt) {
  const fs::path ordner = TestDatei("fehler");
  fs::create_directories(ordner / "ordner.opn");
  const std::string alt = (ordner / "alt.opn").string();
  DateiSchreiben(alt, "alt");
  DateiSchreiben((ordner / "datei").string(), "");
  struct Fall_t {
    const char* name;
    std::string pfad;
    std::function<bool(const std::string&)> schreiben;
  };
  const auto verlassen = [](const std::string& pfad) {  // opened and written, never finished
    SichereDatei_t datei;
    if (!datei.Oeffnen(pfad.c_str())) return false;
    datei.Strom() << "halb";
    return false;
  };
  const auto voll = [](const std::string& pfad) {
    Dateigrenze_t grenze(0);
    return Schreiben(pfad, "passt nicht");
  };
  const auto fastVoll = [](const std::string& pfad) {
    Dateigrenze_t grenze(5000);
    return Schreiben(pfad, std::string(100000, 'x'));
  };
  const Fall_t faelle[] = {
      {"folder as the target", (ordner / "ordner.opn").string(), [](const std::string& p) { return Schreiben(p, "x"); }},
      {"missing folder", (ordner / "fehlt" / "neu.opn").string(), [](const std::string& p) { return Schreiben(p, "x"); }},
      {"file as the folder", (ordner / "datei" / "neu.opn").string(), [](const std::string& p) { return Schreiben(p, "x"); }},
      {"never finished", alt, verlassen},
      {"disk full at once", alt, voll},
      {"disk full midway", alt, fastVoll},
  };
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.name);
    EXPECT_FALSE(f.schreiben(f.pfad));
    EXPECT_EQ(DateiInhalt(alt), "alt");
    EXPECT_TRUE(fs::is_directory(ordner / "ordner.opn"));
    EXPECT_EQ(Eintraege(ordner), 3u);
  }
}

TEST(SichereDatei, GeraeteUndPipesAnOrtUndOhneWarten) {
  // Not /dev/null: that may be a standard stream of the test, which no writer takes.
  EXPECT_TRUE(Schreiben("/dev/zero", "weg"));
  EXPECT_TRUE(fs::is_character_file("/dev/zero"));
  if (fs::exists("/dev/full")) {
    EXPECT_FALSE(Schreiben("/dev/full", std::string(10000, 'x')));
  }

  // A pipe nobody reads is refused at once; one that is read gets the text and stays a pipe.
  const std::string fifo = TestDatei("fifo");
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  EXPECT_FALSE(Schreiben(fifo, "niemand liest"));
  const int leser = open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(leser, 0);
  EXPECT_TRUE(Schreiben(fifo, "gelesen"));  // fits the pipe's buffer
  std::string empfangen;
  char puffer[256];
  for (ssize_t n; (n = read(leser, puffer, sizeof puffer)) > 0;) empfangen.append(puffer, size_t(n));
  close(leser);
  EXPECT_EQ(empfangen, "gelesen");
  EXPECT_TRUE(fs::is_fifo(fifo));
}
