// The engine's own search over UCI: report formats, repeatable node counts, MultiPV, the table's options and
// the process's memory.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"

namespace {

// Groups: 1 depth, 2 nodes, 3 hashfull. regex_match must cover the whole line, so these lines
// carry no score and no pv.
const std::regex Iterationszeile(R"(info depth (\d+) seldepth \d+ time \d+ nodes (\d+) nps \d+ hashfull (\d+))");
// A score, optionally marked as a bound, then a pv of one or more coordinate moves, each with an
// optional promotion letter.
const std::regex Pvzeile(
    R"(info depth \d+ seldepth \d+ score (cp|mate) -?\d+( lowerbound| upperbound)? time \d+ nodes \d+ nps \d+ hashfull \d+ pv( [a-h][1-8][a-h][1-8][nbrq]?)+)");
const std::regex Zugzeile(R"(info currmove [a-h][1-8][a-h][1-8][nbrq]? currmovenumber \d+ hashfull \d+)");
// Group 1 is the line's number and group 3 the first move of its pv; the rest of the line is not
// checked.
const std::regex MultiPvZeile(R"(info multipv (\d+) depth \d+ score (cp|mate) -?\d+ pv ([a-h][1-8][a-h][1-8][nbrq]?)( \S+)*)");

// Each test builds its own engine, so every option starts at its default; construction sends "uci"
// and reads up to "uciok".
struct Engine {
  Engine() {
    engine.Senden("uci");
    EXPECT_FALSE(engine.ZeilenBis("uciok").empty());
  }

  // The lines of one search up to its bestmove.
  std::vector<std::string> Suche(const std::string& position, const std::string& go) {
    engine.Senden(position);
    engine.Senden(go);
    // An empty result means no bestmove came within SuchMs; it is marked as a failure but still
    // returned.
    auto zeilen = engine.ZeilenBis("bestmove", SuchMs);
    EXPECT_FALSE(zeilen.empty()) << go;
    return zeilen;
  }

  // Nodes of the last finished iteration.
  static long Knoten(const std::vector<std::string>& zeilen) {
    // Stays -1 when no line matches. Later matches overwrite earlier ones, so the value comes from
    // the last iteration line.
    long knoten = -1;
    std::smatch m;
    for (const auto& z : zeilen)
      if (std::regex_match(z, m, Iterationszeile)) knoten = std::stol(m[2]);
    return knoten;
  }

  EngineProzess engine;
};

const char Italienisch[] = "position fen r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3";

}  // namespace

TEST(Suche, DebugZeigtIterationenZeilenUndWurzelzuege) {
  // Two fresh engines run the same search; equal node counts show the search repeats exactly.
  long knoten[2];
  for (long& k : knoten) {
    Engine e;
    e.engine.Senden("debug on");
    e.engine.Senden("setoption name OwnBook value false");
    const auto zeilen = e.Suche(Italienisch, "go depth 6");
    int iterationen = 0, pvs = 0, zuege = 0;
    for (const auto& z : zeilen) {
      iterationen += std::regex_match(z, Iterationszeile);
      pvs += std::regex_match(z, Pvzeile);
      zuege += std::regex_match(z, Zugzeile);
      EXPECT_TRUE(z.rfind("bestmove ", 0) == 0 || std::regex_match(z, Iterationszeile) ||
                  std::regex_match(z, Pvzeile) || std::regex_match(z, Zugzeile))
          << z;
    }
    EXPECT_EQ(iterationen, 5);  // depths 2 to 6: the first iteration has no line of its own
    EXPECT_GE(pvs, 6);
    EXPECT_GE(zuege, 6 * 22);  // every root move in every iteration
    k = Engine::Knoten(zeilen);
  }
  EXPECT_GT(knoten[0], 0);
  EXPECT_EQ(knoten[0], knoten[1]);
}

TEST(Suche, MultiPvDreiZeilenMitVerschiedenenZuegen) {
  Engine e;
  e.engine.Senden("setoption name MultiPV value 3");
  const auto zeilen = e.Suche(Italienisch, "go depth 8");
  std::vector<std::pair<int, std::string>> multi;
  std::smatch m;
  for (const auto& z : zeilen)
    if (std::regex_match(z, m, MultiPvZeile)) multi.emplace_back(std::stoi(m[1]), m[3]);
  ASSERT_GE(multi.size(), 3u);
  std::set<std::string> zuege;
  // The last three MultiPV lines must be numbered 1, 2, 3. With seven matches, i runs from 4 to 6
  // and expects 4 - 4 + 1 = 1 up to 3.
  for (size_t i = multi.size() - 3; i < multi.size(); ++i) {
    EXPECT_EQ(multi[i].first, int(i - (multi.size() - 3)) + 1);
    zuege.insert(multi[i].second);
  }
  EXPECT_EQ(zuege.size(), 3u);
}

TEST(Suche, TabelleUeberlebtSuchenBisClearHashOderNeueGroesse) {
  // The first line of a search comes from the table: one move from an empty table, more from a kept one.
  Engine e;
  e.engine.Senden("debug on");
  // leer: whether the first pv line may hold just one move. Expected: ucinewgame keeps the table,
  // Clear Hash empties it, and Hash 2 empties it only the first time, when it differs from the
  // default 3.
  const struct {
    const char* vorher;
    bool leer;
  } schritte[] = {{"", true},
                  {"", false},
                  {"ucinewgame", false},
                  {"setoption name Clear Hash", true},
                  {"setoption name Hash value 2", true},
                  {"setoption name Hash value 2", false}};
  for (const auto& schritt : schritte) {
    if (*schritt.vorher) e.engine.Senden(schritt.vorher);
    const auto zeilen = e.Suche(Italienisch, "go depth 6");
    const auto erste = std::find_if(zeilen.begin(), zeilen.end(),
                                    [](const std::string& z) { return std::regex_match(z, Pvzeile); });
    ASSERT_NE(erste, zeilen.end());
    // find points at the space before "pv", so +3 is the space after it. Each move has one space
    // before it: " pv e2e4 e7e5" counts 2.
    const auto zuege = std::count(erste->begin() + erste->find(" pv ") + 3, erste->end(), ' ');
    EXPECT_EQ(zuege == 1, schritt.leer) << schritt.vorher << ": " << *erste;
  }
}

TEST(Suche, HashfullWaechstMitDerSuche) {
  Engine e;
  e.engine.Senden("debug on");
  // The smallest table, so a depth-9 search fills a growing share of it.
  e.engine.Senden("setoption name Hash value 1");
  std::vector<int> fuellstand;
  std::smatch m;
  for (const auto& z : e.Suche(Italienisch, "go depth 9"))
    if (std::regex_match(z, m, Iterationszeile)) fuellstand.push_back(std::stoi(m[3]));
  ASSERT_GE(fuellstand.size(), 3u);
  EXPECT_LT(fuellstand.front(), fuellstand.back());
  for (int f : fuellstand) EXPECT_LE(f, 1000);
}

#if !defined(ENGINE_ASAN) && !defined(ENGINE_TSAN)
// Sanitizer runtimes keep shadow memory beside the table, so the bound holds only for plain builds.
namespace {

// Resident memory of a process in kiB, from /proc.
long ResidentKiB(pid_t pid) {
  // The line reads like "VmRSS:   1234 kB"; stol skips the spaces and stops at the unit. The
  // result is -1 when the file or the line is missing.
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string zeile;
  while (std::getline(status, zeile))
    if (zeile.rfind("VmRSS:", 0) == 0) return std::stol(zeile.substr(6));
  return -1;
}

}  // namespace

TEST(Suche, SpeicherBleibtBeiHashUndGibtAlteTabelleFrei) {
  Engine e;
  // Bound (hash + 64) * 1024 kiB: 66560 for Hash 1, and 1114112 for Hash 1024. The final Hash 1
  // shows the large table was given back.
  for (int hash : {1, 1024, 1}) {
    e.engine.Senden("setoption name Hash value " + std::to_string(hash));
    e.Suche(Italienisch, "go depth 4");
    const long kib = ResidentKiB(e.engine.Pid());
    ASSERT_GT(kib, 0);
    EXPECT_LE(kib, (hash + 64) * 1024L) << "Hash " << hash;
    if (hash == 1024) {
      EXPECT_GT(kib, 1000 * 1024L);  // the table is really there
    }
  }
}
#endif

TEST(Suche, MattgesetztWartetUnendlichUndMeldetNullzug) {
  Engine e;
  // Black, to move, is mated on the back rank and has no legal move.
  e.engine.Senden("position fen R5k1/5ppp/8/8/8/8/8/6K1 b - - 0 1");
  e.engine.Senden("go infinite");
  e.engine.Senden("isready");
  EXPECT_EQ(e.engine.Zeile(), "readyok");
  // Even without a move, "go infinite" holds its answer until "stop", though "isready" is answered
  // meanwhile.
  EXPECT_EQ(e.engine.ZeileFallsDa(300), std::nullopt);
  e.engine.Senden("stop");
  // The very next line after "stop" is the null move, with no ponder move.
  EXPECT_EQ(e.engine.Zeile(), "bestmove 0000");
}
