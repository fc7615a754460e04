// The net text form: the built-in net written and read back, the line layout, and net files
// that are broken or hostile, which must be refused without touching the net in use.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <sstream>
#include <string>
#include <vector>

#include "netz/zeitnetz.h"

namespace {
std::string Text(const NeuroNetz_t& netz) {
  std::ostringstream aus;
  EXPECT_TRUE(netz.Speichern(aus));
  return aus.str();
}

std::vector<std::string> Zeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::istringstream ein(text);
  for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
  return zeilen;
}

int Woerter(const std::string& zeile) {
  std::istringstream ein(zeile);
  int n = 0;
  for (std::string w; ein >> w;) ++n;
  return n;
}

const double Proben[][16] = {
    {},
    {0, 0, 0, 1, 1, 0, 0, 0, 0, 0.75, 0, 0.3, 0.9, 0.05, 0.03, 0},
    {1, 1, 0, 0, 0, 0, 0, 0, 1, 0.75, 1, 0.3, 0.4, 0.35, 0.1, -1},
    {1, 0, 1, 0, 1, 0, 1, 1, 0, 1.5, 2, 0.9, 0.1, 0.7, 0.2, 2.298},
};

void GleicheAntworten(Zeitnetz_t& a, Zeitnetz_t& b) {
  for (const auto& p : Proben) EXPECT_EQ(a.Auswerten(p), b.Auswerten(p));
}
}  // namespace

TEST(Netzbeschreibung, EingebautesNetzIstSeinEigenerText) {
  Zeitnetz_t netz;
  std::ostringstream aus;
  aus.precision(6);
  ASSERT_TRUE(netz.Speichern(aus));
  EXPECT_EQ(aus.precision(), 6);
  std::string text = aus.str();

  std::string ohneZeilenende = text;
  std::erase(ohneZeilenende, '\n');
  EXPECT_EQ(ohneZeilenende, EingebautesZeitnetz);
  EXPECT_EQ(ohneZeilenende.size(), 1938u);

  // 12 lines of operations (the count and 30, then 30 each, the last 17), 17 input lines
  // (the bias line with 6 weights), 5 hidden lines of one weight.
  std::vector<std::string> zeilen = Zeilen(text);
  ASSERT_EQ(zeilen.size(), 12u + 17u + 5u);
  EXPECT_EQ(Woerter(zeilen[0]), 31);
  for (int i = 1; i < 11; ++i) EXPECT_EQ(Woerter(zeilen[i]), 30) << i;
  EXPECT_EQ(Woerter(zeilen[11]), 17);
  for (int i = 12; i < 28; ++i) EXPECT_EQ(Woerter(zeilen[i]), 5) << i;
  EXPECT_EQ(Woerter(zeilen[28]), 6);
  for (int i = 29; i < 34; ++i) EXPECT_EQ(Woerter(zeilen[i]), 1) << i;
  EXPECT_EQ(zeilen[12].substr(0, 12), "1.287555307 ");
}

TEST(Netzbeschreibung, GeschriebenUndGelesenGleichesNetz) {
  Zeitnetz_t eingebaut;
  Zeitnetz_t gelesen(Zeitnetz_t::MerkmalAnzahl, 2);
  std::istringstream ein(Text(eingebaut));
  ASSERT_TRUE(gelesen.Laden(ein));
  EXPECT_EQ(gelesen.Ops(), eingebaut.Ops());
  EXPECT_EQ(gelesen.AnzahlGewichte(), 91u);
  EXPECT_EQ(Text(gelesen), Text(eingebaut));
  GleicheAntworten(gelesen, eingebaut);
}

namespace {
// The built-in net's operations as words, to be spoiled by a case.
std::vector<std::string> EingebauteOps() {
  std::istringstream ein(EingebautesZeitnetz);
  std::string n;
  ein >> n;
  std::vector<std::string> ops(std::stoul(n));
  for (std::string& op : ops) ein >> op;
  return ops;
}

// A text from operation words and as many weights (all 0.25) as the spoiled net would need
// if it were read; the count in front is the number of words unless given.
std::string NetzText(const std::vector<std::string>& ops, int gewichte = 91, std::string anzahl = "") {
  std::string text = (anzahl.empty() ? std::to_string(ops.size()) : anzahl) + " ";
  for (const std::string& op : ops) text += op + " ";
  for (int i = 0; i < gewichte; ++i) text += "0.25 ";
  return text;
}

std::vector<std::string> Mit(std::vector<std::string> ops, size_t stelle, const std::string& wert) {
  ops.at(stelle) = wert;
  return ops;
}

// Operation words: 0 = L, 1..6 = layer pairs, 7..10 = the first quadruple (0 0 1 0),
// 327..330 = the first hidden-to-output quadruple (1 0 2 0).
struct Fall_t {
  const char* name;
  std::string text;
};

std::vector<Fall_t> KaputteTexte() {
  const std::vector<std::string> ops = EingebauteOps();
  std::string eingebaut = EingebautesZeitnetz;
  std::vector<std::string> ungerade = ops;
  ungerade.insert(ungerade.end(), {"0", "1"});
  std::vector<std::string> zweiSchichten = {"2", "0", "16", "1", "1"};
  return {
      {"leer", ""},
      {"nur Null", "0"},
      {"Wort statt Anzahl", "abc"},
      {"negative Anzahl", "-5 3 0 16 1 5"},
      {"Anzahl ueber 32 Bit", "99999999999 3"},
      {"riesige Anzahl, kurzer Text", "4000000000 3 0 16 1 5 2 1"},
      {"zwei Schichten", NetzText(zweiSchichten, 17)},
      {"riesige Schichtzahl", NetzText(Mit(ops, 0, "4000000000"))},
      {"abgeschnitten in den Ops", eingebaut.substr(0, 40)},
      {"abgeschnitten in den Gewichten", eingebaut.substr(0, eingebaut.size() - 30)},
      {"Wort in den Ops", NetzText(Mit(ops, 9, "eins"))},
      {"Wort in den Gewichten", eingebaut.substr(0, eingebaut.size() - 16) + "x 0.1 0.2 0.3 "},
      {"Gewicht ausserhalb double", eingebaut.substr(0, eingebaut.size() - 16) + "1e999 0.1 0.2 "},
      {"unvollstaendiges Quadrupel", NetzText(ungerade)},
      {"riesige Eingabezahl", NetzText(Mit(ops, 2, "4000000000"))},
      {"Knotenzahl ueber der Grenze", NetzText(Mit(ops, 4, "200000"))},
      {"Schicht doppelt benannt", NetzText(Mit(ops, 3, "0"))},
      {"Schicht ueber L - 1", NetzText(Mit(ops, 5, "3"))},
      {"Quelle hinter dem Bias", NetzText(Mit(ops, 8, "17"))},
      {"negative Knotennummer", NetzText(Mit(ops, 8, "-1"))},
      {"Ziel hinter dem letzten versteckten Knoten", NetzText(Mit(ops, 10, "5"))},
      {"Ziel in Schicht 0", NetzText(Mit(ops, 9, "0"))},
      {"Verbindung innerhalb einer Schicht", NetzText(Mit(ops, 329, "1"))},
      {"Quelle in der Ausgabeschicht", NetzText(Mit(ops, 327, "2"))},
      {"zweiter Ausgabeknoten", NetzText(Mit(ops, 330, "1"))},
  };
}
}  // namespace

TEST(Netzbeschreibung, KaputteTexteLassenDasNetzUnveraendert) {
  for (const Fall_t& fall : KaputteTexte()) {
    Zeitnetz_t netz, vergleich;
    std::istringstream ein(fall.text);
    EXPECT_FALSE(netz.Laden(ein)) << fall.name;
    EXPECT_EQ(netz.Ops(), vergleich.Ops()) << fall.name;
    EXPECT_EQ(Text(netz), Text(vergleich)) << fall.name;
    GleicheAntworten(netz, vergleich);
  }
}

TEST(Netzbeschreibung, FremdeAberStimmigeNetzeWerdenGelesen) {
  // Two hidden layers named out of order, a listed bias connection, a connection that skips
  // a layer, a target layer number far above the output layer, all on one line.
  std::string text =
      "33 4 3 1 0 2 1 2 2 1 "
      "0 0 1 0 0 1 1 1 0 2 2 0 1 0 2 0 1 1 99 0 2 0 3 0 "
      "0.5 -0.25 0.1 0.2 0.3 0.4 0.05 0.7 0.8 0.9";
  NeuroNetz_t netz(3);
  std::istringstream ein(text);
  ASSERT_TRUE(netz.Laden(ein));
  EXPECT_EQ(netz.EingabeAnzahl(), 2u);
  EXPECT_EQ(netz.AusgabeAnzahl(), 1u);
  EXPECT_EQ(netz.AnzahlGewichte(), 10u);

  netz.Zuruecksetzen();
  netz.EingabeSetzen(0, 1.0);
  netz.EingabeSetzen(1, 2.0);
  netz.Vorwaerts();
  double h10 = std::tanh(0.5 + 0.2), h11 = std::tanh(-0.5 + 0.3), h20 = std::tanh(0.1 + 0.4 + 0.7 * h10);
  EXPECT_DOUBLE_EQ(netz.AusgabeWert(0), 0.05 + 0.8 * h11 + 0.9 * h20);

  std::istringstream nochmal(Text(netz));
  NeuroNetz_t zweites(3);
  ASSERT_TRUE(zweites.Laden(nochmal));
  EXPECT_EQ(Text(zweites), Text(netz));
}
