// Numbers of any length in command arguments: the built programs read them alike, never wrapped into range.
// (The perft depths are in perft_test.cpp.)
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/engine_prozess.h"

namespace {

// Each move of the current position with its count at depth 3: tells the Chess960 start positions apart.
std::vector<std::string> Teilung(EngineProzess& engine) {
  engine.Senden("perft depth 3 divide");
  std::vector<std::string> zuege;
  while (auto zeile = engine.Zeile()) {
    if (zeile->rfind("info move ", 0) != 0) break;
    zuege.push_back(zeile->substr(10, zeile->find(' ', 10) - 10) + zeile->substr(zeile->rfind(' ')));
  }
  return zuege;
}

}  // namespace

TEST(LangeZahlen, Chess960Nummer) {
  EngineProzess engine;
  engine.Senden("uci");
  ASSERT_FALSE(engine.ZeilenBis("uciok").empty());
  // The number is taken modulo 960 as it stands, not after wrapping to 32 or 64 bits.
  struct Fall_t {
    const char* nummer;
    const char* gleich;
  };
  const Fall_t faelle[] = {
      {"4294967297", "257"},           {"4294967814", "774"}, {"99999999999999999999", "639"},
      {"18446744073709551617", "257"}, {"+5", "5"},           {"000000000000000000000000000518", "518"},
      {"960", "0"},
  };
  for (const Fall_t& f : faelle) {
    engine.Senden(std::string("position Chess960 ") + f.gleich);
    const std::vector<std::string> erwartet = Teilung(engine);
    engine.Senden(std::string("position Chess960 ") + f.nummer);
    EXPECT_EQ(Teilung(engine), erwartet) << f.nummer;
  }
  // A sign other than '+', or no number, is refused and leaves the position as it was.
  engine.Senden("position startpos moves e2e4");
  const std::vector<std::string> nachE4 = Teilung(engine);
  for (const char* text : {"-1", "-4294967295", "x", "", "- 5"}) {
    engine.Senden(std::string("position Chess960 ") + text);
    EXPECT_EQ(Teilung(engine), nachE4) << text;
  }
  engine.Senden("isready");
  EXPECT_EQ(engine.Zeile(), "readyok");
  const std::string fehler = engine.Fehlerausgabe();
  size_t anzahl = 0;
  for (size_t p = fehler.find("info string 'position Chess960' without number\n"); p != std::string::npos;
       p = fehler.find("info string 'position Chess960' without number\n", p + 1))
    ++anzahl;
  EXPECT_EQ(anzahl, 5u) << fehler;
}
