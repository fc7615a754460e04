// Searches under time pressure through the programs: a tiny clock with and without increment, the first
// search of a process, a large table and "Clear Hash" just before "go", over UCI and xboard. Each move must be
// legal, must not leave the queen to a pawn (the first generated move, unsearched, does), and must come
// within the hard limit plus a loose allowance: the faults seen were the first move played unsearched and
// overruns of seconds.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "brett/partiestellung.h"
#include "e2e/engine_prozess.h"
#include "suche/zeitkontrolle.h"

namespace {

// Sanitized programs and Debug builds with their checks run many times slower (clearing a large table takes
// seconds): the first iteration may meet the hard limit, and only legality is checked.
constexpr bool Langsam = Langsamkeit > 1;
constexpr int64_t ZugabeMs = 1000;

// The queen on d4 (d5) is attacked by a pawn; the first generated move, a pawn move, leaves it there.
const char* const DameHaengtWeiss = "rnbqkbnr/pppp1ppp/8/4p3/3Q4/8/PPP2PPP/RNB1KBNR w KQkq - 0 3";
const char* const DameHaengtSchwarz = "rnb1kbnr/ppp2ppp/8/3q4/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 3";

int64_t JetztMs() {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// The hard limit that the engine's own formula gives the clock.
int64_t HartesLimit(int64_t zeitMs, int64_t incMs) {
  Zeitkontrolle_t z;
  z.Setzen({.zeitMs = zeitMs, .incMs = incMs});
  return z.hartMs;
}

// Checks a reply to the position fen: legal, the hanging queen moved, in time.
void ZugPruefen(const std::string& name, const char* fen, const std::string& zug, int64_t ms, int64_t hartMs) {
  Partiestellung_t st;
  Halbzugdaten_t hz;
  ASSERT_TRUE(st.FenSetzen(hz, fen));
  const Zug_t z = st.ZugLesen(zug.c_str());
  EXPECT_TRUE(!z.IstNull() && st.IstLegal(z, hz)) << name << ": illegal " << zug;
  const char* dame = st.seiteAmZug == Weiss ? "d4" : "d5";
  if (!Langsam) {
    EXPECT_EQ(zug.rfind(dame, 0), 0u) << name << ": played " << zug << ", the queen hangs";
    EXPECT_LE(ms, hartMs + ZugabeMs) << name << ": " << zug << " after " << ms << " ms";
  }
}

struct UciFall_t {
  const char* name;
  std::vector<std::string> vorher;  // after "uci", before "position"
  const char* fen;
  int64_t zeitMs, incMs;
};

const UciFall_t UciFaelle[] = {
    {"first search of a process", {}, DameHaengtWeiss, 300, 0},
    {"first search of a process, Black", {}, DameHaengtSchwarz, 300, 0},
    {"below a quarter second with increment", {"isready"}, DameHaengtWeiss, 250, 100},
    {"below a quarter second with increment, Black", {"isready"}, DameHaengtSchwarz, 250, 100},
    {"tiny clock without increment", {"isready"}, DameHaengtWeiss, 100, 0},
    {"tiny clock, small increment", {"isready"}, DameHaengtSchwarz, 60, 10},
    {"large table, first search", {"setoption name Hash value 1024", "isready"}, DameHaengtWeiss, 1000, 0},
    // A search fills the table; then "Clear Hash" comes right before "go", whose time then includes the
    // clearing (a tenth of a second or so).
    {"Clear Hash just before go",
     {"setoption name Hash value 1024", "isready", "position startpos", "go depth 7", "setoption name Clear Hash"},
     DameHaengtWeiss, 1000, 0},
};

}  // namespace

TEST(Zeitnot, UciZugLegalGesuchtUndRechtzeitig) {
  for (const UciFall_t& f : UciFaelle) {
    EngineProzess engine;
    engine.Senden("uci");
    ASSERT_FALSE(engine.ZeilenBis("uciok").empty()) << f.name;
    for (const std::string& zeile : f.vorher) {
      engine.Senden(zeile);
      const char* antwort = zeile == "isready" ? "readyok" : zeile.rfind("go ", 0) == 0 ? "bestmove" : nullptr;
      if (antwort) {
        ASSERT_FALSE(engine.ZeilenBis(antwort, SuchMs).empty()) << f.name << ": " << zeile;
      }
    }
    engine.Senden(std::string("position fen ") + f.fen);
    const std::string t = std::to_string(f.zeitMs), i = std::to_string(f.incMs);
    const int64_t start = JetztMs();
    engine.Senden("go wtime " + t + " btime " + t + " winc " + i + " binc " + i);
    const auto zeilen = engine.ZeilenBis("bestmove", SuchMs);
    const int64_t ms = JetztMs() - start;
    ASSERT_FALSE(zeilen.empty()) << f.name;
    const std::string& z = zeilen.back();
    ZugPruefen(f.name, f.fen, z.substr(9, z.find(' ', 9) - 9), ms, HartesLimit(f.zeitMs, f.incMs));
    engine.Senden("quit");
    EXPECT_EQ(engine.Ende(), 0) << f.name;
  }
}

namespace {

struct XboardFall_t {
  const char* name;
  std::vector<std::string> vorher;  // after the handshake, before "new"
  const char* fen;                  // set in force mode
  const char* zug;                  // the user's move that leaves the engine's queen hanging, or "go"
};

// White's move e2e4 attacks Black's queen on d5.
const char* const VorE4 = "rnb1kbnr/ppp2ppp/8/3q4/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 3";

const XboardFall_t XboardFaelle[] = {
    {"first search of a process", {}, DameHaengtWeiss, "go"},
    {"first search after a user move", {}, VorE4, "usermove e2e4"},
    {"large table", {"memory 1024"}, DameHaengtWeiss, "go"},
    {"large table, after a user move", {"memory 1024"}, VorE4, "usermove e2e4"},
};

}  // namespace

// As the session: "level 0 1 0", "time 30", then the move that starts the engine's search.
TEST(Zeitnot, XboardZugLegalGesuchtUndRechtzeitig) {
  for (const XboardFall_t& f : XboardFaelle) {
    EngineProzess engine;
    engine.Senden("xboard");
    engine.Senden("protover 2");
    ASSERT_FALSE(engine.ZeilenBis("feature done=1").empty()) << f.name;
    for (const std::string& zeile : f.vorher) engine.Senden(zeile);
    for (const char* zeile : {"new", "force"}) engine.Senden(zeile);
    engine.Senden(std::string("setboard ") + f.fen);
    for (const char* zeile : {"level 0 1 0", "time 30", "otim 30"}) engine.Senden(zeile);
    const bool nachZug = std::string(f.zug) != "go";
    if (nachZug) engine.Senden("playother");
    engine.Senden("ping 1");
    ASSERT_FALSE(engine.ZeilenBis("pong 1", SuchMs).empty()) << f.name;
    const int64_t start = JetztMs();
    engine.Senden(f.zug);
    const auto zeilen = engine.ZeilenBis("move ", SuchMs);
    const int64_t ms = JetztMs() - start;
    ASSERT_FALSE(zeilen.empty()) << f.name;
    ZugPruefen(f.name, nachZug ? DameHaengtSchwarz : f.fen, zeilen.back().substr(5), ms, HartesLimit(300, 0));
    engine.Senden("quit");
    EXPECT_EQ(engine.Ende(), 0) << f.name;
  }
}
