// ZeitnetzTrainer_t: sample files, training reports, nets as files, and the messages on
// standard error that the "time" command relies on.
#include "netz/zeitnetz_trainer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "test_dateien.h"

namespace {
// Starts gtest's standard-error capture, runs the action and returns everything the action wrote
// there.
std::string Stderr(const std::function<void()>& tun) {
  testing::internal::CaptureStderr();
  tun();
  return testing::internal::GetCapturedStderr();
}

// Three samples with targets 1, 0, 1; the 17th number (the logged net value) is dropped.
const char DreiBeispiele[] =
    "1 0 0 1 1 1 1 0 0 0.75 0 0.3 0.9 0.05 0.03 0 0.0481 1\n"
    "0 0 0 1 1 0 0 0 0 0.5 0.5 0.6 0.2 0.1 0.03 0.2 0.0359 0\n"
    "0 1 0 0 0 0 0 0 1 0.75 1 0.3 0.4 0.35 0.1 -1 0.3176 1\n";

// Checks the report's fixed prefix and parses the number that follows it.
double Fehler(const std::string& meldung) {
  const std::string kopf = "info string Mittlerer Fehler ";
  EXPECT_EQ(meldung.substr(0, kopf.size()), kopf);
  return std::stod(meldung.substr(kopf.size()));
}
}  // namespace

TEST(ZeitnetzTrainer, BeispieldateienLesen) {
  struct Fall_t {
    const char* name;
    std::string inhalt;
    size_t beispiele;
  };
  std::string ohneZeilenende = DreiBeispiele;
  ohneZeilenende.pop_back();
  std::string kaputt = DreiBeispiele;
  // Only the first 0.5 of the second sample becomes 0,5, so reading stops inside that sample and
  // keeps just the first one.
  kaputt.replace(kaputt.find("0.5 0.5"), 3, "0,5");
  // Every case still succeeds with nothing on standard error; a trailing partial sample such as 1
  // 2 3 is dropped, and an empty file yields no samples.
  const Fall_t faelle[] = {
      {"with newline", DreiBeispiele, 3},
      {"without final newline", ohneZeilenende, 3},
      {"empty", "", 0},
      {"malformed number in the second sample", kaputt, 1},
      {"sample cut short", std::string(DreiBeispiele) + "1 2 3\n", 3},
  };
  for (const Fall_t& f : faelle) {
    // Each case rewrites the same file and uses a fresh trainer, so sample counts do not add up
    // across cases.
    std::string datei = TestDatei("beispiele.txt");
    DateiSchreiben(datei, f.inhalt);
    ZeitnetzTrainer_t trainer(5);
    EXPECT_EQ(Stderr([&] { EXPECT_TRUE(trainer.Hinzufuegen(datei.c_str())) << f.name; }), "") << f.name;
    EXPECT_EQ(trainer.Beispiele().size(), f.beispiele) << f.name;
  }

  ZeitnetzTrainer_t trainer(5);
  std::string fehlt = TestDatei("fehlt.txt");
  EXPECT_EQ(Stderr([&] { EXPECT_FALSE(trainer.Hinzufuegen(fehlt.c_str())); }),
            "info string file not found: " + fehlt + "\n");
}

TEST(ZeitnetzTrainer, LernenMeldetDenMittlerenFehler) {
  ZeitnetzTrainer_t trainer(5);
  // With no samples, Lernen only reports that there is nothing to learn.
  EXPECT_EQ(Stderr([&] { trainer.Lernen(10); }), "info string nothing to learn\n");

  std::string datei = TestDatei("beispiele.txt");
  DateiSchreiben(datei, DreiBeispiele);
  ASSERT_TRUE(trainer.Hinzufuegen(datei.c_str()));
  // Zero and negative epoch counts report 9.9 and leave the net untrained, as the next report of
  // the fresh net's error shows.
  EXPECT_EQ(Stderr([&] { trainer.Lernen(0); }), "info string Mittlerer Fehler 9.9\n");
  EXPECT_EQ(Stderr([&] { trainer.Lernen(-4); }), "info string Mittlerer Fehler 9.9\n");
  // A fresh net answers 0 everywhere: the root mean square of the targets 1, 0, 1.
  EXPECT_EQ(Stderr([&] { trainer.Lernen(1); }), "info string Mittlerer Fehler 0.816497\n");

  // After 300 more epochs, the reported error must fall below a quarter of the one-epoch figure.
  double anfang = Fehler(Stderr([&] { trainer.Lernen(1); }));
  double ende = Fehler(Stderr([&] { trainer.Lernen(300); }));
  EXPECT_LT(ende, anfang / 4);
}

TEST(ZeitnetzTrainer, NeuPrueftDieZahlVersteckterKnoten) {
  ZeitnetzTrainer_t trainer(5);
  // Five hidden nodes make 91 weights: 16 × 5 from the inputs, 5 to the output, 5 hidden biases
  // and 1 output bias.
  EXPECT_EQ(trainer.Netz().AnzahlGewichte(), 91u);
  // A refused size leaves the current net as it was.
  EXPECT_EQ(Stderr([&] { EXPECT_FALSE(trainer.Neu(1001)); }),
            "info string hidden units must be 0 to 1000: 1001\n");
  EXPECT_EQ(trainer.Netz().AnzahlGewichte(), 91u);
  EXPECT_TRUE(trainer.Neu(0));
  // With zero hidden nodes, only the output's bias remains.
  EXPECT_EQ(trainer.Netz().AnzahlGewichte(), 1u);
  EXPECT_TRUE(trainer.Neu(1000));
  EXPECT_EQ(trainer.Netz().AnzahlGewichte(), 16u * 1000 + 1000 + 1001);
}

TEST(ZeitnetzTrainer, NetzSchreibenUndLesen) {
  std::string beispiele = TestDatei("beispiele.txt"), netzDatei = TestDatei("trainiert.net");
  DateiSchreiben(beispiele, DreiBeispiele);
  // Reading the file replaces zweiter's 7-node net with the trained 3-node one, as the weight
  // counts below confirm.
  ZeitnetzTrainer_t trainer(3), zweiter(7);
  ASSERT_TRUE(trainer.Hinzufuegen(beispiele.c_str()));
  Stderr([&] { trainer.Lernen(50); });
  EXPECT_EQ(Stderr([&] { EXPECT_TRUE(trainer.Schreiben(netzDatei.c_str())); }), "");
  EXPECT_EQ(Stderr([&] { EXPECT_TRUE(zweiter.Lesen(netzDatei.c_str())); }), "");
  // Weights are written with 10 significant digits, so trained values come back rounded.
  for (const Trainingsbeispiel_t& b : trainer.Beispiele())
    EXPECT_NEAR(zweiter.Netz().Auswerten(b.merkmale), trainer.Netz().Auswerten(b.merkmale), 1e-8);

  std::string falsch = TestDatei("vier.net"), fehlt = TestDatei("fehlt.net"), kein = TestDatei("x/y.net");
  ASSERT_TRUE(Zeitnetz_t(4, 2).DateiSpeichern(falsch.c_str()));
  // A well-formed net of the wrong shape gets the same message as a missing file, and both leave
  // zweiter's 3-node net in place.
  for (const std::string& datei : {falsch, fehlt}) {
    EXPECT_EQ(Stderr([&] { EXPECT_FALSE(zweiter.Lesen(datei.c_str())); }),
              "info string error reading file: " + datei + "\n");
    EXPECT_EQ(zweiter.Netz().AnzahlGewichte(), 16u * 3 + 3 + 4);
  }
  // Writing into a folder that does not exist fails and names the file.
  EXPECT_EQ(Stderr([&] { EXPECT_FALSE(trainer.Schreiben(kein.c_str())); }),
            "info string error writing file: " + kein + "\n");
}
