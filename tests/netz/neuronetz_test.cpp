// NeuroNetz_t: forward pass with bias, and the step-size rule of the weight update.
#include "netz/neuronetz.h"

#include <gtest/gtest.h>

#include <cmath>

#include "netz/zeitnetz.h"

namespace {
const double KeineMerkmale[Zeitnetz_t::MerkmalAnzahl] = {};

// 1 input, 1 hidden, 1 output, with the given input-to-hidden and hidden-to-output weights.
NeuroNetz_t KleinesNetz(double w1, double w2) {
  NeuroNetz_t netz(3);
  netz.KnotenHinzufuegen(0, 1);
  netz.KnotenHinzufuegen(1, 1);
  netz.KnotenHinzufuegen(2, 1);
  netz.Verbinden(0, 0, 1, 0, w1);
  netz.Verbinden(1, 0, 2, 0, w2);
  netz.Abschliessen();
  return netz;
}

double Auswerten(NeuroNetz_t& netz, double x) {
  netz.Zuruecksetzen();
  netz.EingabeSetzen(0, x);
  netz.Vorwaerts();
  return netz.AusgabeWert(0);
}

// A net whose only weight is the output's bias: its output is that weight.
struct NurBias_t {
  Zeitnetz_t netz{Zeitnetz_t::MerkmalAnzahl, 0};
  double Gewicht() { return netz.Auswerten(KeineMerkmale); }
  void Epoche(double ziel, Zufallsgenerator_t& zufall) {
    netz.Auswerten(KeineMerkmale);
    netz.Trainieren(ziel, 1.0);
    netz.Lernschritt(zufall);
  }
};
}  // namespace

TEST(NeuroNetz, FrischesNetzAntwortetNull) {
  Zeitnetz_t netz(Zeitnetz_t::MerkmalAnzahl, 5);
  EXPECT_EQ(netz.AnzahlGewichte(), 91u);
  double merkmale[16];
  for (int i = 0; i < 16; ++i) merkmale[i] = i - 7.5;
  EXPECT_EQ(netz.Auswerten(merkmale), 0.0);
}

TEST(NeuroNetz, VorwaertsMitVerbindungsgewichten) {
  NeuroNetz_t netz = KleinesNetz(0.5, 2.0);
  EXPECT_EQ(netz.AnzahlGewichte(), 4u);  // two listed, two bias
  for (double x : {-3.0, 0.0, 0.7}) EXPECT_DOUBLE_EQ(Auswerten(netz, x), 2.0 * std::tanh(0.5 * x));
  // Zuruecksetzen clears the sums, so a second sample does not see the first.
  EXPECT_DOUBLE_EQ(Auswerten(netz, 0.7), 2.0 * std::tanh(0.35));
}

TEST(NeuroNetz, OhneGradientKehrtDieRichtungUmUndSchrumpft) {
  NurBias_t n;
  Zufallsgenerator_t zufall(5);
  double schritt = 1e-7, vorher = 0;
  for (int runde = 0; runde < 6; ++runde) {
    n.netz.Lernschritt(zufall);  // no sample: gradient 0
    double jetzt = n.Gewicht();
    double bewegung = jetzt - vorher;
    EXPECT_EQ(bewegung < 0, runde % 2 == 0) << runde;
    EXPECT_GE(std::fabs(bewegung), schritt * 0.45 * (1 - 1e-9)) << runde;
    EXPECT_LE(std::fabs(bewegung), schritt * 0.55 * (1 + 1e-9)) << runde;
    schritt = std::fabs(bewegung);
    vorher = jetzt;
  }
}

TEST(NeuroNetz, SchrittWaechstBis05UndGewichtStehtAnDerGrenze) {
  for (double ziel : {100.0, -100.0}) {
    NurBias_t n;
    Zufallsgenerator_t zufall(11);
    double vorher = 0, groessterSchritt = 0;
    int volleSchritte = 0;
    for (int epoche = 0; epoche < 200; ++epoche) {
      n.Epoche(ziel, zufall);
      double schritt = std::fabs(n.Gewicht() - vorher);
      groessterSchritt = std::max(groessterSchritt, schritt);
      if (std::fabs(schritt - 0.5) < 1e-12) ++volleSchritte;
      vorher = n.Gewicht();
    }
    EXPECT_LE(groessterSchritt, 0.5 + 1e-12);
    EXPECT_GT(volleSchritte, 10);
    EXPECT_EQ(n.Gewicht(), std::copysign(19.9999999, ziel));
  }
}

TEST(NeuroNetz, ZweiZielsetzungenZaehlenBeideImGradienten) {
  // Targets 3 then -1 on a zero output: the last error alone points down, both together up.
  NurBias_t n;
  Zufallsgenerator_t zufall(1);
  n.netz.Auswerten(KeineMerkmale);
  n.netz.FehlerLoeschen();
  n.netz.ZielSetzen(0, 3.0, 1.0);
  n.netz.ZielSetzen(0, -1.0, 1.0);
  n.netz.Lernschritt(zufall);
  EXPECT_GT(n.Gewicht(), 0.0);
}

TEST(NeuroNetz, GleicheSaatGleichesTraining) {
  // Target: the first feature's sign; the other features are noise-free constants.
  auto trainieren = [](uint32_t saat, double& fehlerAnfang, double& fehlerEnde) {
    Zeitnetz_t netz(Zeitnetz_t::MerkmalAnzahl, 3);
    Zufallsgenerator_t zufall(saat);
    for (int epoche = 0; epoche < 400; ++epoche) {
      double summe = 0;
      for (int b = 0; b < 8; ++b) {
        double m[16] = {};
        m[0] = b < 4 ? -1.0 + 0.2 * b : 0.4 + 0.2 * b;
        m[5] = 0.5;
        double ziel = m[0] > 0 ? 1.0 : 0.0;
        double y = netz.Auswerten(m);
        netz.Trainieren(ziel, 1.0);
        summe += (y - ziel) * (y - ziel);
      }
      netz.Lernschritt(zufall);
      (epoche == 0 ? fehlerAnfang : fehlerEnde) = std::sqrt(summe / 8);
    }
    double probe[16] = {0.9};
    return netz.Auswerten(probe);
  };
  double anfang1, ende1, anfang2, ende2;
  double probe1 = trainieren(12345, anfang1, ende1);
  double probe2 = trainieren(12345, anfang2, ende2);
  EXPECT_NEAR(anfang1, std::sqrt(0.5), 1e-12);  // all weights 0: the RMS of the targets
  EXPECT_LT(ende1, 0.1);
  EXPECT_GT(probe1, 0.8);
  EXPECT_EQ(ende1, ende2);
  EXPECT_EQ(probe1, probe2);
}
