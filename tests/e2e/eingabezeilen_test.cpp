// Odd bytes on standard input of the built program: a NUL byte never swallows the line after it, and a line of
// exactly the length limit is still a command while a longer one is dropped with a message.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "e2e/engine_prozess.h"

namespace {

constexpr size_t Grenze = 1 << 20;

struct Sitzung_t {
  Sitzung_t() {
    engine.Senden("uci");
    EXPECT_FALSE(engine.ZeilenBis("uciok").empty());
  }
  EngineProzess engine;
};

}  // namespace

TEST(Eingabezeilen, NulBytesTrennenKeineZeilen) {
  Sitzung_t s;
  // The reported session: the "stop" after a line with a NUL byte ends the infinite search.
  s.engine.Senden("position startpos");
  s.engine.Senden("go infinite");
  s.engine.SendenRoh(std::string("x\0y\nstop\nisready\n", 17));
  const auto zeilen = s.engine.ZeilenBis("readyok");
  ASSERT_FALSE(zeilen.empty()) << "no answer to isready";
  EXPECT_TRUE(std::regex_search(zeilen.end()[-2], std::regex("^bestmove ")));

  // Text after a NUL byte is dropped; text before it is the command.
  struct Fall_t {
    std::string roh;
    bool bereit;  // answered with readyok
  };
  const Fall_t faelle[] = {
      {std::string("isready\0 garbage\n", 17), true},
      {std::string("\0isready\n", 9), false},
      {std::string("isready \0\r\n", 11), true},
      {std::string("\0\0\0\n", 4), false},
  };
  for (const Fall_t& f : faelle) {
    s.engine.SendenRoh(f.roh);
    s.engine.Senden("perft depth 1");
    if (f.bereit) {
      EXPECT_EQ(s.engine.Zeile(), "readyok");
    }
    const auto zeile = s.engine.Zeile();
    ASSERT_TRUE(zeile);
    EXPECT_EQ(zeile->rfind("info depth 1 ", 0), 0u) << *zeile;
  }
  s.engine.Senden("quit");
  EXPECT_EQ(s.engine.Ende(), 0);
}

TEST(Eingabezeilen, ZeileGenauAnDerGrenze) {
  Sitzung_t s;
  struct Fall_t {
    const char* name;
    std::string zeile;  // with its line end
    bool bleibt;
  };
  const std::string befehl = "isready";
  const Fall_t faelle[] = {
      {"exactly the limit", befehl + std::string(Grenze - befehl.size(), ' ') + "\n", true},
      {"the limit and CR LF", befehl + std::string(Grenze - befehl.size(), ' ') + "\r\n", true},
      {"one over", befehl + std::string(Grenze + 1 - befehl.size(), ' ') + "\n", false},
      {"one over, CR LF", befehl + std::string(Grenze + 1 - befehl.size(), ' ') + "\r\n", false},
  };
  size_t gemeldet = 0;
  for (const Fall_t& f : faelle) {
    s.engine.SendenRoh(f.zeile);
    s.engine.Senden("perft depth 1");
    if (f.bleibt) {
      EXPECT_EQ(s.engine.Zeile(SuchMs), "readyok") << f.name;
    }
    const auto zeile = s.engine.Zeile(SuchMs);
    ASSERT_TRUE(zeile) << f.name;
    EXPECT_EQ(zeile->rfind("info depth 1 ", 0), 0u) << f.name << ": " << *zeile;
    if (!f.bleibt) ++gemeldet;
  }
  s.engine.Senden("isready");
  EXPECT_EQ(s.engine.Zeile(), "readyok");
  const std::string meldung = "input line longer than 1048576 characters dropped\n";
  std::string fehler = s.engine.Fehlerausgabe();
  size_t anzahl = 0;
  for (size_t p = fehler.find(meldung); p != std::string::npos; p = fehler.find(meldung, p + 1)) ++anzahl;
  EXPECT_EQ(anzahl, gemeldet) << fehler;
}
