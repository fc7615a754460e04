// The "time" command against the built program: a scripted trainer session and the messages
// it leaves on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <string>

#include "e2e/engine_prozess.h"
#include "netz/test_dateien.h"
#include "netz/zeitnetz.h"

namespace {
struct Sitzung_t {
  Sitzung_t() {
    engine.Senden("uci");
    EXPECT_FALSE(engine.ZeilenBis("uciok").empty());
  }
  // Everything the commands wrote to standard error, once "isready" has been answered.
  std::string Fehlerausgabe() {
    engine.Senden("isready");
    EXPECT_FALSE(engine.ZeilenBis("readyok").empty());
    return engine.Fehlerausgabe();
  }
  EngineProzess engine;
};

// The number of weights of the net in a file, 0 when it does not load.
uint32_t Gewichte(const std::string& datei) {
  Zeitnetz_t netz(Zeitnetz_t::MerkmalAnzahl, 0);
  return netz.DateiLaden(datei.c_str()) ? netz.AnzahlGewichte() : 0;
}

const char Beispiele[] =
    "1 0 0 1 1 1 1 0 0 0.75 0 0.3 0.9 0.05 0.03 0 0.0481 1\n"
    "0 0 0 1 1 0 0 0 0 0.5 0.5 0.6 0.2 0.1 0.03 0.2 0.0359 0\n"
    "0 1 0 0 0 0 0 0 1 0.75 1 0.3 0.4 0.35 0.1 -1 0.3176 1\n";
}  // namespace

TEST(ZeitBefehl, TrainerSitzung) {
  const std::string beispiele = TestDatei("beispiele.txt"), fehlt = TestDatei("fehlt.txt"),
                    netz = TestDatei("netz.txt"), vorher = TestDatei("vorher.txt");
  DateiSchreiben(beispiele, Beispiele);
  Sitzung_t s;
  s.engine.Senden("time learn");  // no trainer yet: nothing but a line
  s.engine.Senden("time write " + vorher);
  s.engine.Senden("time add " + fehlt);
  s.engine.Senden("time init 3");
  s.engine.Senden("time add " + beispiele);
  s.engine.Senden("time learn 20");
  s.engine.Senden("time write " + netz);
  s.engine.Senden("time init 5000");
  s.engine.Senden("time read " + netz);
  s.engine.Senden("time read " + fehlt);
  s.engine.Senden("time write " + std::string(1100, 'a'));  // name too long: refused
  s.engine.Senden("time delete");
  s.engine.Senden("time learn");
  const std::string fehler = s.Fehlerausgabe();

  const std::string keinNetz = "no 'time init', 'time add' or 'time read' before it";
  const std::string zeilen[] = {
      "time learn: " + keinNetz,
      "time write: " + keinNetz + ", nothing written to " + vorher,
      "file not found: " + fehlt,
      "Mittlerer Fehler [0-9.e-]+",
      "hidden units must be 0 to 1000: 5000",
      "error reading file: " + fehlt,
      "time write: file name longer than 1023 characters",
      "time learn: " + keinNetz,
  };
  std::string erwartet;
  for (const std::string& z : zeilen) erwartet += "info string " + z + "\n";
  EXPECT_TRUE(std::regex_match(fehler, std::regex(erwartet))) << fehler;
  EXPECT_FALSE(std::filesystem::exists(vorher));
  EXPECT_EQ(Gewichte(netz), 16u * 3 + 3 + 4);
}

TEST(ZeitBefehl, VersteckteKnotenVonInit) {
  // Each line acts on the net of "time init 2" (16 * 2 + 2 + 3 weights); a refused count keeps that net.
  struct Fall_t {
    const char* zeile;
    uint32_t gewichte;
    const char* meldung;  // on standard error; nullptr when nothing
  };
  const Fall_t faelle[] = {
      {"time init", 91, nullptr},  // 5 hidden units
      {"time init   3", 16 * 3 + 3 + 4, nullptr},
      {"time init +4", 16 * 4 + 4 + 5, nullptr},
      {"time init 0", 1, nullptr},  // no hidden unit, only the output's bias
      {"time init 1000", 16 * 1000 + 1000 + 1001, nullptr},
      {"time init read", 91, "time read: no file name"},  // another keyword follows: no number given
      {"time init -3", 37, "hidden units must be 0 to 1000: -3"},
      {"time init abc", 37, "hidden units must be 0 to 1000: abc"},
      {"time init 3x", 37, "hidden units must be 0 to 1000: 3x"},
      {"time init 1001", 37, "hidden units must be 0 to 1000: 1001"},
      {"time init 4294967299", 37, "hidden units must be 0 to 1000: 4294967299"},
      {"time init 99999999999999999999", 37, "hidden units must be 0 to 1000: 99999999999999999999"},
  };
  Sitzung_t s;
  for (const Fall_t& f : faelle) {
    const std::string netz = TestDatei("init.txt");
    const size_t vorher = s.Fehlerausgabe().size();
    s.engine.Senden("time init 2");
    s.engine.Senden(f.zeile);
    s.engine.Senden("time write " + netz);
    EXPECT_EQ(s.Fehlerausgabe().substr(vorher), f.meldung ? std::string("info string ") + f.meldung + "\n" : "")
        << f.zeile;
    EXPECT_EQ(Gewichte(netz), f.gewichte) << f.zeile;
    std::filesystem::remove(netz);
  }
}

TEST(ZeitBefehl, EpochenVonLearn) {
  struct Fall_t {
    const char* zeile;
    const char* meldung;  // the whole of standard error, a pattern
  };
  const char* const gelernt = "info string Mittlerer Fehler [0-9.]+(e-[0-9]+)?\n";
  const Fall_t faelle[] = {
      {"time learn", gelernt},  // 1000 epochs
      {"time learn 2", gelernt},
      {"time learn 0", "info string Mittlerer Fehler 9\\.9\n"},
      {"time learn -5", "info string epochs must be 0 to 2147483647: -5\n"},
      {"time learn abc", "info string epochs must be 0 to 2147483647: abc\n"},
      {"time learn 2x", "info string epochs must be 0 to 2147483647: 2x\n"},
      {"time learn 4294967298", "info string epochs must be 0 to 2147483647: 4294967298\n"},
      {"time learn 99999999999999999999", "info string epochs must be 0 to 2147483647: 99999999999999999999\n"},
  };
  const std::string beispiele = TestDatei("lernen.txt");
  DateiSchreiben(beispiele, Beispiele);
  Sitzung_t s;
  s.engine.Senden("time init 3");
  s.engine.Senden("time add " + beispiele);
  for (const Fall_t& f : faelle) {
    const size_t vorher = s.Fehlerausgabe().size();
    s.engine.Senden(f.zeile);
    const std::string meldung = s.Fehlerausgabe().substr(vorher);
    EXPECT_TRUE(std::regex_match(meldung, std::regex(f.meldung))) << f.zeile << ": " << meldung;
  }
}
