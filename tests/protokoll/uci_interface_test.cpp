// The UCI interpreter's reading of "go" and "position", seen from a searcher that only records.
#include "protokoll/uci_interface.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "schnittstelle/test_ausgabe.h"
#include "suche/sucher.h"
#include "suche/zeitkontrolle.h"
#include "plattform/zeit.h"

namespace {

class Aufzeichner : public Sucher_t {
 public:
  Aufzeichner() { ThreadStarten(); }
  ~Aufzeichner() override { Beenden(); }

  void Suchen() override {
    wurzel.clear();
    char text[8];
    for (const Zug_t* z = zuegeAnfang; z < zuegeEnde; ++z) wurzel.push_back(partie->ZugSchreiben(*z, text));
    ponderGesehen = ponder;
    debugGesehen = debug;
    seite = partie->seiteAmZug;
    laeuft = true;
    PonderEndeAbwarten();
    laeuft = false;
  }

  std::vector<std::string> wurzel;
  bool ponderGesehen = false, debugGesehen = false;
  Farbe seite = Weiss;
  std::atomic<bool> laeuft{false};  // inside the search, past its records
};

struct Interpreter {
  Interpreter() : uci(&sucher, UciOptionen, &zeit, &ausgabe) {}

  // Waits for the search to end unless it is one that only ponderhit or stop ends.
  void Befehl(const std::string& zeile, bool warten = true) {
    std::string text = zeile;
    uci.Befehl(text.data());
    if (warten) sucher.LeerlaufAbwarten();
  }

  Aufzeichner sucher;
  Zeitkontrolle_t zeit;
  TestAusgabe_t ausgabe;
  UciInterface_t uci;
};

}  // namespace

TEST(UciInterfaceThreads, GoLiestDieUhrDerSeiteAmZug) {
  Interpreter i;
  i.Befehl("position startpos moves e2e4");
  i.Befehl("go wtime 1000 btime 5000 winc 100 binc 2100 movestogo 1");
  EXPECT_EQ(i.sucher.seite, Schwarz);
  EXPECT_EQ(i.zeit.hartMs, 4800);  // min(5000 - 200, 4 * 2000 + (u + (1 - u) / 7) * 4800)
  EXPECT_EQ(i.zeit.maxTiefe, KeineMaxTiefe);
  i.Befehl("position startpos");
  i.Befehl("go wtime 60000");
  EXPECT_EQ(i.zeit.zielMs, 1127);
  EXPECT_EQ(i.zeit.weichMs, 4508);
  EXPECT_EQ(i.zeit.hartMs, 8542);
}

TEST(UciInterfaceThreads, GoFormen) {
  Interpreter i;
  i.Befehl("go depth 7");
  EXPECT_EQ(i.zeit.maxTiefe, 6);
  EXPECT_EQ(i.zeit.hartMs, ZeitUnendlich);
  i.Befehl("go mate 2");
  EXPECT_EQ(i.zeit.maxTiefe, 7);
  i.Befehl("go nodes 5000");
  EXPECT_EQ(i.zeit.knotenHart, 50000);
  i.Befehl("go movetime 300");
  EXPECT_EQ(i.zeit.hartMs, 300);
  EXPECT_EQ(i.zeit.knotenHart, KnotenUnendlich);
  // A limit keeps the clock given with it, before or after it on the line.
  for (const char* go : {"go depth 7 wtime 60000 btime 1", "go wtime 60000 btime 1 depth 7"}) {
    i.Befehl(go);
    EXPECT_EQ(i.zeit.maxTiefe, 6) << go;
    EXPECT_EQ(i.zeit.hartMs, 8542) << go;
  }
  i.Befehl("go nodes 5000 movetime 300 wtime 60000");
  EXPECT_EQ(i.zeit.knotenHart, 50000);
  EXPECT_EQ(i.zeit.hartMs, 300);
  i.Befehl("debug on");
  i.Befehl("go ponder wtime 1000", false);
  while (!i.sucher.laeuft) Sleep(1);
  i.sucher.PonderHit();
  i.sucher.LeerlaufAbwarten();
  EXPECT_TRUE(i.sucher.ponderGesehen);
  EXPECT_TRUE(i.sucher.debugGesehen);
  i.Befehl("debug off");
  i.Befehl("go infinite", false);
  i.Befehl("stop");
  EXPECT_TRUE(i.zeit.unendlich);
  EXPECT_FALSE(i.sucher.debugGesehen);
  EXPECT_FALSE(i.sucher.ponderGesehen);
}

TEST(UciInterfaceThreads, WurzelzuegeAusSearchmovesUndExcludemoves) {
  Interpreter i;
  i.Befehl("go searchmoves e2e4 d2d4");
  EXPECT_EQ(i.sucher.wurzel, (std::vector<std::string>{"e2e4", "d2d4"}));
  i.Befehl("go searchmoves e2e4 e2e5 d2d4");  // a move that is not legal is dropped
  EXPECT_EQ(i.sucher.wurzel, (std::vector<std::string>{"e2e4", "d2d4"}));
  i.Befehl("go searchmoves xyz e2e4");  // a text that is no move is skipped
  EXPECT_EQ(i.sucher.wurzel, (std::vector<std::string>{"e2e4"}));
  i.Befehl("go searchmoves e2e4 movetime 10 d2d4");  // a word of "go" ends the list
  EXPECT_EQ(i.sucher.wurzel, (std::vector<std::string>{"e2e4"}));
  i.Befehl("go searchmoves xyz");
  EXPECT_TRUE(i.sucher.wurzel.empty());
  i.Befehl("go excludemoves e2e4 g1f3");
  EXPECT_EQ(i.sucher.wurzel.size(), 18u);
  for (const auto& zug : i.sucher.wurzel) EXPECT_TRUE(zug != "e2e4" && zug != "g1f3") << zug;
  i.Befehl("go");
  EXPECT_EQ(i.sucher.wurzel.size(), 20u);
  i.Befehl("position fen 4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1");
  i.Befehl("go searchmoves O-O e1c1");
  EXPECT_EQ(i.sucher.wurzel, (std::vector<std::string>{"e1g1", "e1c1"}));
}
