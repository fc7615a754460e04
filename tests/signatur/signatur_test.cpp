// tests/signatur/signatur_test.cpp - the search's signature: every position of the suite searched to a fixed depth
// at one thread with a fresh table and no book, one engine process per position, and the node total of the last
// finished depths read from the protocol output. It runs against each built engine; the 64-bit and 32-bit bit
// counts and a debug build must all agree.
#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"
#include "signatur/stellungen.h"

namespace {

// A commit that changes the search sets the new total here and ends its message with "Signature: N".
constexpr long Signatur = 31810097;

constexpr int Tiefe = 10;
constexpr size_t Gleichzeitig = 4;       // engines searching at once; ctest reserves as many processors
constexpr int WarteMs = 15 * 60 * 1000;  // one position, generous for debug and sanitizer builds

const std::regex Iterationszeile(R"(info depth \d+ seldepth \d+ time \d+ nodes (\d+) nps \d+ hashfull \d+)");

std::unique_ptr<EngineProzess> Starten(const char* fen) {
  auto engine = std::make_unique<EngineProzess>();
  for (const std::string& zeile :
       std::vector<std::string>{"uci", "debug on", "setoption name Hash value 16", "setoption name OwnBook value false",
                                "setoption name NumberOfProcessors value 1", std::string("position fen ") + fen,
                                "go depth " + std::to_string(Tiefe)})
    engine->Senden(zeile);
  return engine;
}

// The nodes of the last finished depth (a mate found early ends the search before Tiefe), or -1 when the search
// did not end.
long Knoten(EngineProzess& engine) {
  long knoten = -1;
  std::smatch m;
  for (const auto& z : engine.ZeilenBis("bestmove", WarteMs))
    if (std::regex_match(z, m, Iterationszeile)) knoten = std::stol(m[1]);
  engine.Senden("quit");
  return knoten;
}

}  // namespace

TEST(Signatur, SuiteZurFestenTiefe) {
  std::vector<long> knoten;
  std::deque<std::unique_ptr<EngineProzess>> laufend;
  size_t gestartet = 0;
  while (knoten.size() < std::size(Stellungen)) {
    while (gestartet < std::size(Stellungen) && laufend.size() < Gleichzeitig)
      laufend.push_back(Starten(Stellungen[gestartet++]));
    knoten.push_back(Knoten(*laufend.front()));
    laufend.pop_front();
  }
  long summe = 0;
  std::ostringstream einzeln;
  for (size_t i = 0; i < knoten.size(); ++i) {
    EXPECT_GE(knoten[i], 0) << "no finished depth before bestmove: " << Stellungen[i];
    summe += knoten[i];
    einzeln << knoten[i] << (i + 1 < knoten.size() ? " " : "");
  }
  EXPECT_EQ(summe, Signatur) << "nodes per position: " << einzeln.str();
}
