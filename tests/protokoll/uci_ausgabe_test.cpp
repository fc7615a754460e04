// The UCI report lines, built from a fake search's calls.
#include "protokoll/uci_ausgabe.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "brett/stellung.h"

namespace {

// Records the lines instead of writing them; the identification of the constructor goes to stdout.
class Mitschrift : public UciAusgabe_t {
 public:
  Mitschrift() : UciAusgabe_t(ZufallOptionen) {}
  // Lines are kept only while KeineAusgabe is false, so suppressed output leaves zeilen empty.
  void Schreibe(const char* text) override {
    if (!KeineAusgabe()) zeilen.emplace_back(text);
  }
  std::vector<std::string> zeilen;
};

Zug_t Zug(const Stellung_t& s, const char* text) { return s.ZugLesen(text); }

std::unique_ptr<Mitschrift> NeueMitschrift() {
  ::testing::internal::CaptureStdout();
  auto m = std::make_unique<Mitschrift>();
  ::testing::internal::GetCapturedStdout();
  return m;
}

}  // namespace

TEST(UciAusgabe, WertText) {
  const struct {
    int32_t wert;
    const char* text;
  } faelle[] = {
      {500000 - 1, " score mate 1"}, {500000 - 3, " score mate 2"}, {-(500000 - 2), " score mate -1"},
      {15, " score cp 2"},           {10, " score cp 1"},           {-15, " score cp -2"},
      {1, " score cp 0"},            {-1, " score cp 0"},           {2, " score cp 1"},
      {450000, " score cp 45000"},   {450001, " score mate 25000"}, {-450001, " score mate -25000"},
  };
  for (const auto& f : faelle) {
    char puffer[32];
    EXPECT_STREQ(UciWertText(f.wert, puffer), f.text) << f.wert;
  }
}

TEST(UciAusgabe, LeerzeichenVerdichten) {
  const struct {
    const char* vorher;
    const char* nachher;
  } faelle[] = {{"a  b   c", "a b c"}, {"  a ", " a "}, {"", ""}, {"a\t\tb", "a\t\tb"}, {"   ", " "}};
  for (const auto& f : faelle) {
    std::string text = f.vorher;
    LeerzeichenVerdichten(text.data());
    EXPECT_STREQ(text.c_str(), f.nachher) << f.vorher;
  }
}

TEST(UciAusgabe, IterationsZeile) {
  auto m = NeueMitschrift();
  // The reported depth is the given depth plus 1. Seldepth is never below it: a seldepth of 2 at
  // depth 4 prints 5. Nps is nodes per second: 1000 nodes in 250 ms gives 4000. A time of 0 prints
  // as 1.
  m->TiefeFertig(4, 9, 250, 1000, 3);
  m->TiefeFertig(4, 2, 0, 1000, 0);
  m->TiefeFertig(0, 0, 1000, int64_t(1) << 40, 0);  // nps beyond 32 bits
  const std::vector<std::string> erwartet = {
      "info depth 5 seldepth 9 time 250 nodes 1000 nps 4000 hashfull 3",
      "info depth 5 seldepth 5 time 1 nodes 1000 nps 1000000 hashfull 0",
      "info depth 1 seldepth 1 time 1000 nodes 1099511627776 nps 1099511627776 hashfull 0"};
  EXPECT_EQ(m->zeilen, erwartet);
}

TEST(UciAusgabe, BestmoveUndAktuellerZug) {
  auto m = NeueMitschrift();
  const Stellung_t s;
  // An empty ponder move leaves out "ponder", and an empty best move prints as 0000.
  m->BestMove(s, Zug(s, "e2e4"), Zug(s, "g1f3"));
  m->BestMove(s, Zug(s, "e2e4"), Zug_t());
  m->BestMove(s, Zug_t(), Zug_t());
  m->CurrMove(s, Zug(s, "b1c3"), 7, 12);
  const std::vector<std::string> erwartet = {"bestmove e2e4 ponder g1f3", "bestmove e2e4", "bestmove 0000",
                                             "info currmove b1c3 currmovenumber 7 hashfull 12"};
  EXPECT_EQ(m->zeilen, erwartet);
}

TEST(UciAusgabe, PvZeileMitGrenzenUndNullZeit) {
  auto m = NeueMitschrift();
  const Stellung_t s;
  const Zug_t pv[] = {Zug(s, "e2e4")};
  // A score of 150 above beta 100 is a lowerbound, -200 below alpha -100 is an upperbound, and 20
  // inside the window is exact. A report with unterdruecken set writes no line, and the MultiPv
  // line needs no time or nodes.
  const PvBericht_t bericht{.zuege = pv, .anzahl = 1, .wert = 150, .alpha = -100, .beta = 100, .tiefe = 2,
                            .selTiefe = 5, .ms = 0, .knoten = 1000, .hashfull = 7, .unterdruecken = false};
  m->Pv(s, bericht);
  PvBericht_t b = bericht;
  b.wert = -200;
  b.ms = 99;
  m->Pv(s, b);
  b.wert = 20;
  m->Pv(s, b);
  b.unterdruecken = true;
  m->Pv(s, b);
  m->MultiPv(s, pv, 1, 2, 20, 2);
  const std::vector<std::string> erwartet = {
      "info depth 3 seldepth 5 score cp 15 lowerbound time 1 nodes 1000 nps 500000 hashfull 7 pv e2e4",
      "info depth 3 seldepth 5 score cp -20 upperbound time 99 nodes 1000 nps 10000 hashfull 7 pv e2e4",
      "info depth 3 seldepth 5 score cp 2 time 99 nodes 1000 nps 10000 hashfull 7 pv e2e4",
      "info multipv 2 depth 3 score cp 2 pv e2e4"};
  EXPECT_EQ(m->zeilen, erwartet);
}

TEST(UciAusgabe, LangeHauptvarianteEndetVorDemErstenZugDerNichtPasst) {
  auto m = NeueMitschrift();
  const Stellung_t s;
  // The 400 moves would take 2000 characters. The line stays at most 999 characters, stops after a
  // whole move, and still uses more than 900.
  std::vector<Zug_t> pv(400, Zug(s, "g1f3"));
  m->Pv(s, {.zuege = pv.data(), .anzahl = static_cast<int32_t>(pv.size()), .wert = 0, .alpha = -1, .beta = 1,
            .tiefe = 9, .selTiefe = 9, .ms = 10, .knoten = 10, .hashfull = 0, .unterdruecken = false});
  ASSERT_EQ(m->zeilen.size(), 1u);
  const std::string& zeile = m->zeilen[0];
  EXPECT_LE(zeile.size(), 999u);
  EXPECT_EQ(zeile.substr(zeile.size() - 5), " g1f3");
  EXPECT_GT(zeile.size(), 900u);
}

TEST(UciAusgabe, NachQuitBleibtAllesStumm) {
  auto m = NeueMitschrift();
  const Stellung_t s;
  // Once output is suppressed, neither a best move nor a depth line is recorded.
  m->ausgabeUnterdrueckt = true;
  m->BestMove(s, Zug(s, "e2e4"), Zug_t());
  m->TiefeFertig(1, 1, 1, 1, 1);
  EXPECT_TRUE(m->zeilen.empty());
}
