// xboard sessions in play: pondering and its hits, commands while the engine thinks, the end of the engine,
// hints, and castling in Chess960.
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "e2e/xboard_sitzung.h"

namespace {

// A thinking line of a ponder search: the expected reply stands in parentheses before the moves.
const std::regex PonderZeile("^\\d+ -?\\d+ \\d+ \\d+ \\((\\S+)\\)");
// A thinking line of the given depth (1 to 9) or deeper.
std::regex TiefeAb(int tiefe) {
  return std::regex("^([" + std::to_string(tiefe) + "-9]|[1-9]\\d+) -?\\d+ \\d+ \\d+ ");
}

// Waits for a thinking line of depth 3 or more: the search has a move and a reply to expect.
void TiefeAbwarten(XboardSitzung& s) { ASSERT_FALSE(s.ZeileMit(TiefeAb(3)).empty()) << "no thinking line of depth 3"; }

// A new game in which the engine, pondering and posting, answers 1.e4 and then ponders on the reply it
// expects, which is returned ("" when it did not move or no ponder search ran). With a clock of ten hours
// ("level 0 600 0") it is made to move by "?" once its search is deep enough.
std::string PonderSucheNach1e4(XboardSitzung& s, const char* level) {
  s.Senden("new");
  s.Senden("hard");
  s.Senden("post");
  s.Senden(level);
  s.Senden("usermove e2e4");
  if (std::string(level) == "level 0 600 0") {
    TiefeAbwarten(s);
    s.Senden("?");
  }
  if (s.Zug().empty()) {
    ADD_FAILURE() << "no move after 1.e4";
    return "";
  }
  const std::string erwartet = s.ZeileMit(PonderZeile);
  EXPECT_FALSE(erwartet.empty()) << "no ponder search ran";
  return erwartet;
}

}  // namespace

// After its move the engine ponders on the reply it expects. When that reply comes, the ponder search becomes
// the search on the engine's move in every respect: pings are answered after its move, each in order, and
// "?" makes it move at once.
TEST(XboardSpiel, NachDemPonderTrefferPingsUndFragezeichen) {
  XboardSitzung s;
  const std::string erwartet = PonderSucheNach1e4(s, "level 0 600 0");  // ten hours: moves only on "?"
  ASSERT_FALSE(erwartet.empty());
  s.Senden("usermove " + erwartet);
  s.Senden("ping 1");
  s.Senden("ping 2");
  s.Senden("?");
  const auto zeilen = s.engine.ZeilenBis("pong 2", SuchMs);
  ASSERT_GE(zeilen.size(), 3u) << "no reply to ping 2";
  EXPECT_TRUE(std::regex_match(zeilen[zeilen.size() - 3], ZugZeile())) << zeilen[zeilen.size() - 3];
  EXPECT_EQ(zeilen[zeilen.size() - 2], "pong 1");
  EXPECT_FALSE(EnthaeltAnfang(s.BisPong(), "Illegal"));
  s.Beenden();
}

// "easy" after a ponder hit leaves the search, now on the engine's move, running to its move.
TEST(XboardSpiel, NachDemPonderTrefferEasy) {
  XboardSitzung s;
  const std::string erwartet = PonderSucheNach1e4(s, "level 0 1 0");
  ASSERT_FALSE(erwartet.empty());
  s.Senden("usermove " + erwartet);
  s.Senden("easy");
  EXPECT_FALSE(s.Zug().empty()) << "the search after the hit was stopped by \"easy\"";
  EXPECT_FALSE(EnthaeltAnfang(s.BisPong(), "Illegal"));
  s.Beenden();
}

// Another reply than the expected one stops the ponder search silently, and the engine thinks anew.
TEST(XboardSpiel, PonderFehlschlag) {
  XboardSitzung s;
  const std::string erwartet = PonderSucheNach1e4(s, "level 0 1 0");
  ASSERT_FALSE(erwartet.empty());
  s.Senden(std::string("usermove ") + (erwartet == "a2a3" ? "h2h3" : "a2a3"));  // legal after 1.e4 and any reply
  EXPECT_FALSE(s.Zug().empty());
  EXPECT_FALSE(EnthaeltAnfang(s.BisPong(), "Illegal"));
  s.Beenden();
}

// "go" in analyze mode leaves the analysis and plays; a user move while the engine thinks on its own move
// stops that search, and the engine goes on with the side to move; a second "go" while it thinks changes
// nothing. Each time a move follows, and the pings are answered.
TEST(XboardSpiel, BefehleWaehrendDesDenkens) {
  {
    XboardSitzung s;
    s.Senden("new");
    s.Senden("st 1");
    s.Senden("analyze");
    s.BisPong();
    s.Senden("go");
    ASSERT_FALSE(s.Zug().empty()) << "\"go\" in analyze mode";
    s.BisPong();
    s.Senden(".");  // analyze mode is over: no "stat01:" line
    EXPECT_FALSE(EnthaeltAnfang(s.BisPong(), "stat01:"));
    s.Beenden();
  }
  {
    XboardSitzung s;
    s.Senden("new");
    s.Senden("force");
    s.Senden("st 1");
    s.Senden("go");  // the engine takes White
    s.Senden("go");
    s.Senden("usermove e2e4");  // the GUI moves for White all the same
    const std::string schwarz = s.Zug();
    EXPECT_TRUE(std::regex_match(schwarz, std::regex("[a-h][78][a-h][1-8]"))) << "not a move of Black: " << schwarz;
    s.Senden("usermove g1f3");
    EXPECT_FALSE(s.Zug().empty()) << "the engine went on playing";
    EXPECT_FALSE(EnthaeltAnfang(s.BisPong(), "Illegal"));
    s.Beenden();
  }
}

// "hint" names a reply only while the engine's move is the last one of the game: not after "remove", nor
// after the opponent's move.
TEST(XboardSpiel, HintNurNachDemEigenenZug) {
  XboardSitzung s;
  s.Senden("new");
  s.Senden("sd 4");
  s.Senden("usermove e2e4");
  ASSERT_FALSE(s.Zug().empty());
  s.Senden("hint");
  ASSERT_TRUE(EnthaeltAnfang(s.BisPong(), "Hint: ")) << "the engine expects a reply";
  s.Senden("remove");
  s.Senden("hint");
  EXPECT_FALSE(EnthaeltAnfang(s.BisPong(), "Hint: ")) << "after remove";

  s.Senden("usermove d2d4");
  ASSERT_FALSE(s.Zug().empty());
  s.Senden("hint");
  const auto hint = s.BisPong();
  ASSERT_TRUE(EnthaeltAnfang(hint, "Hint: "));
  std::string erwartet;
  for (const auto& z : hint)
    if (z.rfind("Hint: ", 0) == 0) erwartet = z.substr(6);
  s.Senden("force");
  s.Senden("usermove " + erwartet);
  s.Senden("hint");
  EXPECT_FALSE(EnthaeltAnfang(s.BisPong(), "Hint: ")) << "after the opponent's move";
  s.Beenden();
}

// The two ways out while a search runs, on the engine's move and while it ponders: the error line of a
// refused protocol version still comes, and the engine ends cleanly without starting anything.
TEST(XboardSpiel, EndeWaehrendDerSuche) {
  struct Fall {
    const char* befehl;
    bool pondern;  // after the engine's move, else while it thinks on its move
  };
  for (const Fall& f : {Fall{"protover 1", false}, Fall{"protover 1", true}, Fall{"quit", false}, Fall{"quit", true}}) {
    XboardSitzung s;
    s.Senden("new");
    s.Senden("hard");
    s.Senden(f.pondern ? "level 0 1 0" : "level 0 600 0");
    s.Senden("usermove d2d4");
    if (f.pondern) {
      ASSERT_FALSE(s.Zug().empty());
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    s.Senden(f.befehl);
    if (std::string(f.befehl) == "protover 1") {
      EXPECT_FALSE(s.engine.ZeilenBis("Error (protocol version 2 required):  1").empty());
    }
    EXPECT_EQ(s.engine.Ende(10000), 0) << f.befehl << (f.pondern ? " while pondering" : " while thinking");
  }
}

// No search starts once "quit" has come, not even one that was waiting behind the running search, and no
// thinking line of a new search follows.
TEST(XboardSpiel, NachQuitKeineNeueSuche) {
  XboardSitzung s;
  s.Senden("new");
  s.Senden("post");
  s.Senden("st 1000");
  for (int i = 0; i < 4; ++i) s.Senden("go");
  ASSERT_FALSE(s.ZeileMit(TiefeAb(4)).empty());
  s.Senden("quit");
  std::vector<std::string> danach;
  while (auto zeile = s.engine.Zeile(10000)) danach.push_back(*zeile);
  EXPECT_FALSE(EnthaeltAnfang(danach, "0 ")) << "a new search printed after quit";
  EXPECT_EQ(s.engine.Ende(10000), 0);
}

namespace {

// Chess960 positions in which castling mates at once. With the castling field in KQkq form the engine writes
// castling as O-O or O-O-O, with rook files as the king moving onto its rook, as xboard does in either case.
struct Rochadefall {
  const char* fen;
  const char* engineText;   // the engine's castling in the GUI's notation
  const char* andererText;  // the same castling in the other notation
  const char* ergebnis;
};

const Rochadefall RochadeFaelle[] = {
    {"4rkr1/4p1p1/8/8/8/8/8/5K1R w K - 0 1", "O-O", "f1h1", "1-0 {White mates}"},
    {"4rkr1/4p1p1/8/8/8/8/8/5K1R w H - 0 1", "f1h1", "O-O", "1-0 {White mates}"},
    {"2rkr3/2p1p3/8/8/8/8/8/RK6 w Q - 0 1", "O-O-O", "b1a1", "1-0 {White mates}"},
    {"2rkr3/2p1p3/8/8/8/8/8/RK6 w A - 0 1", "b1a1", "O-O-O", "1-0 {White mates}"},
    {"5k1r/8/8/8/8/8/4P1P1/4RKR1 b k - 0 1", "O-O", "f8h8", "0-1 {Black mates}"},
    {"5k1r/8/8/8/8/8/4P1P1/4RKR1 b h - 0 1", "f8h8", "O-O", "0-1 {Black mates}"},
};

void Chess960Setzen(XboardSitzung& s, const char* fen) {
  s.Senden("new");
  s.Senden("variant fischerandom");
  s.Senden(std::string("setboard ") + fen);
}

}  // namespace

// The opponent's castling in both notations is taken: it mates, so the game ends at once.
TEST(XboardSpiel, Chess960RochadeDesGegnersInBeidenSchreibweisen) {
  for (const Rochadefall& f : RochadeFaelle) {
    for (const char* text : {f.engineText, f.andererText}) {
      XboardSitzung s;
      Chess960Setzen(s, f.fen);
      s.Senden(std::string("usermove ") + text);
      const auto zeilen = s.BisPong();
      EXPECT_TRUE(Enthaelt(zeilen, f.ergebnis)) << f.fen << " " << text;
      EXPECT_FALSE(EnthaeltAnfang(zeilen, "Illegal")) << f.fen << " " << text;
      EXPECT_FALSE(EnthaeltAnfang(zeilen, "move ")) << f.fen << " " << text;
      s.Beenden();
    }
  }
}

// The engine castles in the GUI's notation, and its own game takes the castling: the mate is announced.
TEST(XboardSpiel, Chess960RochadeDerEngineInDerSchreibweiseDerGui) {
  for (const Rochadefall& f : RochadeFaelle) {
    XboardSitzung s;
    Chess960Setzen(s, f.fen);
    s.Senden("sd 3");
    s.Senden("go");
    EXPECT_EQ(s.Zug(), f.engineText) << f.fen;
    EXPECT_EQ(s.engine.Zeile(), f.ergebnis) << f.fen;
    s.Beenden();
  }
}
