// The bitbase tools run as the program (generator and explainer in the current directory, signatures checked
// first), and the search with BitbasePath set: a won rook ending stays won, damaged files change nothing.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <string>
#include <vector>

#include "bitbase/bitbase_cache.h"
#include "brett/halbzugdaten.h"
#include "brett/ruecknahme.h"
#include "brett/stellung.h"
#include "e2e/engine_prozess.h"
#include "netz/test_dateien.h"

namespace {

// The folder where the generator writes its files and from which the engine and the cache below
// read them.
std::filesystem::path Ordner() { return TestOrdner(); }

// One finished tool run: its standard output lines, its standard error, and its exit code, which
// stays empty if Ende yields none.
struct Lauf_t {
  std::vector<std::string> zeilen;
  std::string fehler;
  std::optional<int> ende;
};

// Runs the program with arguments in ordner (the tools work in the current directory) to its end.
Lauf_t Werkzeug(const std::vector<std::string>& argumente, const std::filesystem::path& ordner = Ordner()) {
  // The child inherits the current directory at its start, so it is changed only around the
  // constructor and restored at once for the test process.
  const std::filesystem::path vorher = std::filesystem::current_path();
  std::filesystem::current_path(ordner);
  EngineProzess programm(argumente);
  std::filesystem::current_path(vorher);
  // The tools take no commands, so input is closed at once; a program reading standard input then
  // sees its end instead of waiting.
  programm.EingabeSchliessen();
  Lauf_t lauf;
  while (auto zeile = programm.Zeile(SuchMs)) lauf.zeilen.push_back(*zeile);
  // Asked only after every output line has been read.
  lauf.ende = programm.Ende(SuchMs);
  lauf.fehler = programm.Fehlerausgabe();
  return lauf;
}

}  // namespace

TEST(Bitbase, ErzeugenMeldetJedeIterationUndSchreibtDieDatei) {
  const Lauf_t lauf = Werkzeug({"--CreateBitbase", "KTK"});
  EXPECT_EQ(lauf.ende, 0);
  EXPECT_EQ(lauf.fehler, "");
  ASSERT_GE(lauf.zeilen.size(), 3u);
  EXPECT_EQ(lauf.zeilen[0], "KTK: Iteration 0 fertig");
  const std::regex iteration(R"(KTK: Iteration (\d+): (\d+))");
  // After the line for iteration 0, each line i must carry the number i and a count that is zero
  // on the last line only. With lines "Iteration 0 fertig", "Iteration 1: 5" and "Iteration 2: 0",
  // the size is 3 and only i = 2 may show 0.
  for (size_t i = 1; i < lauf.zeilen.size(); ++i) {
    std::smatch m;
    ASSERT_TRUE(std::regex_match(lauf.zeilen[i], m, iteration)) << lauf.zeilen[i];
    EXPECT_EQ(std::stoul(m[1]), i);
    EXPECT_EQ(std::stoul(m[2]) == 0, i + 1 == lauf.zeilen.size()) << lauf.zeilen[i];
  }
  EXPECT_TRUE(std::filesystem::exists(Ordner() / "KTK.abb"));
  // The finished file stands under its own name, with no temporary file left beside it.
  EXPECT_FALSE(std::filesystem::exists(Ordner() / "KTK.abb.tmp"));

  const Lauf_t erklaert = Werkzeug({"--ExplainBitbase", "KTK"});
  EXPECT_EQ(erklaert.ende, 0);
  // The explainer writes its text to KTK.txt and prints nothing.
  EXPECT_TRUE(erklaert.zeilen.empty());
  std::ifstream text(Ordner() / "KTK.txt");
  std::string erste;
  std::getline(text, erste);
  EXPECT_EQ(erste, "#################");
}

TEST(Bitbase, FalscheSignaturenBeruehrenKeineDatei) {
  const std::filesystem::path leer = Ordner() / "leer";
  std::filesystem::create_directories(leer);
  for (const char* schalter : {"--CreateBitbase", "--ExplainBitbase"}) {
    // A material signature is refused in every one of these forms: a path, lower case, a trailing
    // space, or pieces in the wrong place or count.
    for (const char* name : {"KTDK", "KDKTKB", "KK", "/tmp/KTK", "ktk", "KTK "}) {
      const Lauf_t lauf = Werkzeug({schalter, name}, leer);
      EXPECT_EQ(lauf.ende, 1);
      EXPECT_NE(lauf.fehler.find("keine Materialsignatur"), std::string::npos) << schalter << " " << name;
      EXPECT_TRUE(lauf.zeilen.empty());
    }
  }
  // A generator whose smaller bitbase is missing says so and writes nothing.
  const Lauf_t lauf = Werkzeug({"--CreateBitbase", "KBK"}, leer);
  EXPECT_EQ(lauf.ende, 1);
  EXPECT_EQ(lauf.fehler, "Fehler in UmwPruefen\n");
  EXPECT_EQ(lauf.zeilen, std::vector<std::string>{"KBK: Iteration 0 fertig"});
  // The failed generator leaves no output file and no temporary file in the empty folder.
  EXPECT_TRUE(std::filesystem::is_empty(leer));
}

TEST(Bitbase, SucheBehaeltDenGewinnImTurmendspiel) {
  // The engine's search and the lookup after the move both read from these two files.
  for (const char* name : {"KTK", "KKT"}) ASSERT_EQ(Werkzeug({"--CreateBitbase", name}).ende, 0);
  const char fen[] = "8/8/8/4k3/8/8/8/R3K3 w - - 0 1";
  EngineProzess engine;
  engine.Senden("uci");
  ASSERT_FALSE(engine.ZeilenBis("uciok").empty());
  engine.Senden("setoption name OwnBook value false");
  engine.Senden("setoption name BitbaseCache value 1");
  engine.Senden("setoption name BitbasePath value " + Ordner().string());
  // Four threads, so the single cache of BitbasePath is probed concurrently.
  engine.Senden("setoption name NumberOfProcessors value 4");  // the threads share the cache
  engine.Senden(std::string("position fen ") + fen);
  engine.Senden("go movetime 1000");
  const auto zeilen = engine.ZeilenBis("bestmove", SuchMs);
  ASSERT_FALSE(zeilen.empty());
  std::smatch m;
  int32_t wert = 0;
  const std::regex score(R"(.* score (cp|mate) (-?\d+) .*)");
  for (const auto& z : zeilen)
    if (std::regex_match(z, m, score)) wert = m[1] == "mate" ? 100000 * std::stoi(m[2]) : std::stoi(m[2]);
  EXPECT_GT(wert, 300) << zeilen.back();
  // The move played keeps the win, by the same files.
  Stellung_t s;
  ASSERT_NE(s.FenLesen(fen), nullptr);
  // The move text starts after the nine characters of "bestmove ".
  const Zug_t zug = s.ZugLesen(zeilen.back().substr(9).c_str());
  ASSERT_FALSE(zug.IstNull()) << zeilen.back();
  Halbzugdaten_t hz, neu;
  hz.Berechnen(s);
  Ruecknahme_t r(s);
  ASSERT_TRUE(s.ZugAusfuehren(zug, hz, neu, &r));
  // A cache separate from the engine process, reading the same files, judges the position after
  // the engine's move.
  BitbaseCache_t cache(1 << 20);
  cache.PfadSetzen(Ordner().string().c_str());
  int32_t ergebnis = 0;
  ASSERT_TRUE(cache.Abfragen(s, false, &ergebnis));
  EXPECT_EQ(ergebnis, 1) << zeilen.back();
}

TEST(Bitbase, BeschaedigteDateienStoerenDieSucheNicht) {
  const std::filesystem::path kaputt = Ordner() / "kaputt";
  std::filesystem::create_directories(kaputt);
  // Files under the right names whose contents no generator wrote.
  std::ofstream(kaputt / "KTK.abb", std::ios::binary) << std::string(40, '\xff') + "\x10\x00\x00\x00\xfe" + "garbage";
  std::ofstream(kaputt / "KKT.abb", std::ios::binary) << "\x03";
  EngineProzess engine;
  engine.Senden("uci");
  ASSERT_FALSE(engine.ZeilenBis("uciok").empty());
  engine.Senden("setoption name OwnBook value false");
  engine.Senden("setoption name BitbaseCache value 1");
  engine.Senden("setoption name BitbasePath value " + kaputt.string());
  // The rook on each side in turn, each time with the rook's side to move.
  for (const char* fen : {"8/8/8/4k3/8/8/8/R3K3 w - - 0 1", "8/8/8/4k3/8/8/8/r3K3 b - - 0 1"}) {
    engine.Senden(std::string("position fen ") + fen);
    engine.Senden("go movetime 300");
    EXPECT_FALSE(engine.ZeilenBis("bestmove", SuchMs).empty()) << fen;
  }
  // The engine still answers after searching with both damaged files.
  engine.Senden("isready");
  EXPECT_EQ(engine.ZeilenBis("readyok").back(), "readyok");
}
