// A depth, mate or node limit sent together with a clock or a fixed time, as tournament managers send them, in
// both protocols and in either order: every limit holds and the move comes at the first one reached. The fault
// seen: the limit dropped the clock, the engine searched on towards depth 30, and lost every game on time.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"
#include "e2e/xboard_sitzung.h"
#include "suche/zeitkontrolle.h"

namespace {

// Debug builds and the sanitizers stop as late as the first check after the limit, which comes later when a
// node costs many times more; the searches the fault gave never end at all.
constexpr int64_t ZugabeMs = 1000 * Langsamkeit;

int64_t JetztMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The hard limit that the engine's own formula gives a clock of zeitMs without increment.
int64_t UhrLimit(int64_t zeitMs, int32_t movestogo = 0) {
  Zeitkontrolle_t z;
  z.Setzen({.uhr = true, .zeitMs = zeitMs, .movestogo = movestogo});
  return z.hartMs;
}

// The greatest number after the pattern's first group in the lines, or -1.
int64_t Groesste(const std::vector<std::string>& zeilen, const std::regex& muster) {
  int64_t groesste = -1;
  std::smatch m;
  for (const std::string& z : zeilen)
    if (std::regex_search(z, m, muster)) groesste = std::max<int64_t>(groesste, std::stoll(m[1]));
  return groesste;
}

const std::regex UciTiefe("^info depth (\\d+) ");
const std::regex UciKnoten("^info .* nodes (\\d+) ");
const std::regex XboardTiefe("^(\\d+) -?\\d+ \\d+ \\d+ ");

struct UciFall_t {
  const char* position;
  const char* go;
  int64_t grenzeMs;  // the limit that must end the search
};

}  // namespace

TEST(GrenzenMitUhr, UciZugKommtZurErstenGrenze) {
  const int64_t sekunde = UhrLimit(1000);
  const UciFall_t faelle[] = {
      {"startpos", "go depth 30 wtime 1000 btime 1000", sekunde},
      {"startpos", "go wtime 1000 btime 1000 depth 30", sekunde},
      {"startpos moves e2e4", "go depth 30 wtime 600000 btime 1000", sekunde},  // Black's own clock counts
      {"startpos", "go mate 20 wtime 1000 btime 1000", sekunde},
      {"startpos", "go nodes 100000000 wtime 1000 btime 1000", sekunde},
      {"startpos", "go depth 30 wtime 1000 btime 1000 nodes 100000000 mate 20", sekunde},
      {"startpos", "go depth 30 movetime 500", 500},
      {"startpos", "go movetime 500 nodes 100000000", 500},
      {"startpos", "go depth 30 wtime 0 btime 0", UhrLimit(0)},  // a clock given as 0 is a clock
      {"startpos", "go nodes 20000 movetime 60000", 0},          // the node limit comes first
  };
  for (const UciFall_t& f : faelle) {
    SCOPED_TRACE(f.go);
    EngineProzess engine;
    engine.Senden("uci");
    engine.Senden("setoption name OwnBook value false");
    engine.Senden("isready");
    ASSERT_FALSE(engine.ZeilenBis("readyok").empty());
    engine.Senden(std::string("position ") + f.position);
    const int64_t start = JetztMs();
    engine.Senden(f.go);
    const auto zeilen = engine.ZeilenBis("bestmove", static_cast<int>(f.grenzeMs + ZugabeMs));
    if (zeilen.empty()) continue;  // reported with the command it waited on
    EXPECT_LE(JetztMs() - start, f.grenzeMs + ZugabeMs);
    if (std::string(f.go).find("nodes 20000") != std::string::npos) {
      EXPECT_LE(Groesste(zeilen, UciKnoten), 200000);  // ten times the limit ends the iteration under way
    }
    engine.Senden("quit");
    EXPECT_EQ(engine.Ende(), 0);
  }
}

// With a long clock the depth limit ends the search: no line goes past it.
TEST(GrenzenMitUhr, UciTiefeGiltBeiLangerUhr) {
  for (const char* go : {"go depth 3 wtime 600000 btime 600000 winc 1000 binc 1000",
                         "go wtime 600000 btime 600000 movestogo 40 depth 3", "go movetime 600000 depth 3",
                         "go nodes 100000000 depth 3"}) {
    SCOPED_TRACE(go);
    EngineProzess engine;
    engine.Senden("uci");
    engine.Senden("setoption name OwnBook value false");
    engine.Senden("position startpos");
    engine.Senden(go);
    const auto zeilen = engine.ZeilenBis("bestmove", SuchMs);
    EXPECT_EQ(Groesste(zeilen, UciTiefe), 3);
    engine.Senden("quit");
    EXPECT_EQ(engine.Ende(), 0);
  }
}

namespace {

struct XboardFall_t {
  std::vector<std::string> vorher;  // after "new" and "post", before "go"
  int64_t grenzeMs;
};

std::string Text(const std::vector<std::string>& zeilen) {
  std::string text;
  for (const std::string& z : zeilen) text += (text.empty() ? "" : ", ") + z;
  return text;
}

}  // namespace

// A manager sends "level" and then "sd"; the depth limit keeps the clock, and "st" with it keeps its time.
TEST(GrenzenMitUhr, XboardZugKommtZurErstenGrenze) {
  const int64_t sekunde = UhrLimit(1000);
  const XboardFall_t faelle[] = {
      {{"level 0 0:10 0", "sd 30", "time 100", "otim 100"}, sekunde},
      {{"sd 30", "level 0 0:10 0", "time 100", "otim 100"}, sekunde},
      {{"sd 30", "time 100", "otim 100"}, sekunde},
      {{"level 40 5 0", "sd 30", "time 100"}, UhrLimit(1000, 40)},
      {{"st 1", "sd 30"}, 1000},
      {{"sd 30", "st 1"}, 1000},
  };
  for (const XboardFall_t& f : faelle) {
    SCOPED_TRACE(Text(f.vorher));
    XboardSitzung s;
    for (const char* zeile : {"new", "post"}) s.Senden(zeile);
    for (const std::string& zeile : f.vorher) s.Senden(zeile);
    s.BisPong();
    const int64_t start = JetztMs();
    s.Senden("go");
    EXPECT_FALSE(s.Zug(static_cast<int>(f.grenzeMs + ZugabeMs)).empty());
    EXPECT_LE(JetztMs() - start, f.grenzeMs + ZugabeMs);
    s.Beenden();
  }
}

// With a long clock or a long fixed time "sd 3" ends the search (thinking lines count from 0), whichever
// command came first; "new" removes the depth limit.
TEST(GrenzenMitUhr, XboardTiefeGiltBisNew) {
  struct Fall {
    std::vector<std::string> vorher;
    bool begrenzt;
  };
  const Fall faelle[] = {
      {{"sd 3", "level 0 60 0"}, true},  {{"level 0 60 0", "sd 3"}, true},
      {{"sd 3", "st 600"}, true},        {{"st 600", "sd 3"}, true},
      {{"sd 3", "time 6000000"}, true},  {{"sd 3", "new", "post", "st 2"}, false},
  };
  for (const Fall& f : faelle) {
    SCOPED_TRACE(Text(f.vorher));
    XboardSitzung s;
    for (const char* zeile : {"new", "post"}) s.Senden(zeile);
    for (const std::string& zeile : f.vorher) s.Senden(zeile);
    s.Senden("go");
    const auto zeilen = s.engine.ZeilenBis("move ", SuchMs);
    if (f.begrenzt) {
      EXPECT_EQ(Groesste(zeilen, XboardTiefe), 2);
    } else {
      EXPECT_GT(Groesste(zeilen, XboardTiefe), 2);
    }
    s.Beenden();
  }
}
