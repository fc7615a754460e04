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
  s.engine.Senden("time learn");  // no trainer yet: nothing
  s.engine.Senden("time write " + vorher);
  s.engine.Senden("time add " + fehlt);
  s.engine.Senden("time init 3");
  s.engine.Senden("time add " + beispiele);
  s.engine.Senden("time learn 20");
  s.engine.Senden("time write " + netz);
  s.engine.Senden("time init 5000");
  s.engine.Senden("time read " + netz);
  s.engine.Senden("time read " + fehlt);
  s.engine.Senden("time write " + std::string(1100, 'a'));  // name too long: ignored
  s.engine.Senden("time delete");
  s.engine.Senden("time learn");
  const std::string fehler = s.Fehlerausgabe();

  const std::regex erwartet(
      "info string file not found: " + fehlt +
      "\ninfo string Mittlerer Fehler [0-9.e-]+"
      "\ninfo string hidden units must be 0 to 1000: 5000"
      "\ninfo string error reading file: " + fehlt + "\n");
  EXPECT_TRUE(std::regex_match(fehler, erwartet)) << fehler;
  EXPECT_FALSE(std::filesystem::exists(vorher));
  EXPECT_EQ(Gewichte(netz), 16u * 3 + 3 + 4);
}

TEST(ZeitBefehl, VersteckteKnotenVonInit) {
  struct Fall_t {
    const char* zeile;
    uint32_t gewichte;
  };
  const Fall_t faelle[] = {
      {"time init", 91},          // 5 hidden units
      {"time init   2", 16 * 2 + 2 + 3},
      {"time init abc", 1},       // no number: no hidden unit, only the output's bias
      {"time init -3", 1},
      {"time init 1000", 16 * 1000 + 1000 + 1001},
  };
  Sitzung_t s;
  for (const Fall_t& f : faelle) {
    const std::string netz = TestDatei("init.txt");
    s.engine.Senden(f.zeile);
    s.engine.Senden("time write " + netz);
    EXPECT_EQ(s.Fehlerausgabe(), "") << f.zeile;
    EXPECT_EQ(Gewichte(netz), f.gewichte) << f.zeile;
    std::filesystem::remove(netz);
  }
}
