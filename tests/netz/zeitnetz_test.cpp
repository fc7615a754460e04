// Zeitnetz_t: the built-in net's answers, and nets as files.
#include "netz/zeitnetz.h"

#include <gtest/gtest.h>

#include <cmath>

#include "test_dateien.h"

namespace {
const double Proben[][16] = {
    {},
    {0, 0, 0, 1, 1, 1, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0},
    {0, 0, 0, 1, 1, 0, 0, 0, 0, 0.75, 0, 0.3, 0.9, 0.05, 0.03, 0},
    {1, 1, 0, 0, 0, 0, 0, 0, 1, 0.75, 1, 0.3, 0.4, 0.35, 0.1, -1},
};
}  // namespace

TEST(Zeitnetz, EingebautesNetzGibtDieBeispielwerte) {
  Zeitnetz_t netz;
  const double erwartet[] = {0.1150, 0.04825, 0.03595, 0.3176};
  for (int i = 0; i < 4; ++i) EXPECT_NEAR(netz.Auswerten(Proben[i]), erwartet[i], 5e-5) << i;

  // Zero features: the output is its bias plus each hidden node's weight times tanh of its bias.
  const double b[] = {-1.927666431, 0.9145677209, 0.3510710093, 0.3157158417, 1.416159932};
  const double a[] = {-0.2955803082, -0.03146790825, -0.4057874051, -0.07720238053, -0.07496151236};
  double summe = 0.08151816635;
  for (int j = 0; j < 5; ++j) summe += a[j] * std::tanh(b[j]);
  EXPECT_DOUBLE_EQ(netz.Auswerten(Proben[0]), summe);
}

TEST(Zeitnetz, DateiGeschriebenUndGelesen) {
  Zeitnetz_t eingebaut, gelesen(Zeitnetz_t::MerkmalAnzahl, 3);
  std::string datei = TestDatei("eingebaut.net");
  ASSERT_TRUE(eingebaut.DateiSpeichern(datei.c_str()));
  std::string inhalt = DateiInhalt(datei);
  EXPECT_EQ(inhalt.substr(inhalt.size() - 3), " \n\n");  // the file ends with one newline more
  ASSERT_TRUE(gelesen.DateiLaden(datei.c_str()));
  for (const auto& p : Proben) EXPECT_EQ(gelesen.Auswerten(p), eingebaut.Auswerten(p));
}

TEST(Zeitnetz, MisslungeneDateienLassenDasNetzUnveraendert) {
  // A sound net of the wrong shape is refused as well: the time net has 16 inputs, 1 output.
  std::string falscheForm = TestDatei("vier.net"), kaputt = TestDatei("kaputt.net");
  ASSERT_TRUE(Zeitnetz_t(4, 2).DateiSpeichern(falscheForm.c_str()));
  DateiSchreiben(kaputt, std::string(EingebautesZeitnetz).substr(0, 900));
  const std::string faelle[] = {TestDatei("fehlt.net"), falscheForm, kaputt};
  for (const std::string& datei : faelle) {
    Zeitnetz_t netz;
    EXPECT_FALSE(netz.DateiLaden(datei.c_str())) << datei;
    EXPECT_NEAR(netz.Auswerten(Proben[3]), 0.3176, 5e-5) << datei;
  }
}

TEST(Zeitnetz, MisslungenesSchreibenWirdGemeldet) {
  Zeitnetz_t netz;
  EXPECT_FALSE(netz.DateiSpeichern(TestDatei("kein/ordner/netz.net").c_str()));
  // A device that takes the open but refuses every byte: the failure shows at flush time.
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_FALSE(netz.DateiSpeichern("/dev/full"));
  }
}
