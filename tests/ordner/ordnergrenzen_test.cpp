// Folder boundaries of the source tree: includes run one way, from a folder to the folders below it, and the
// folders include each other in no cycle. The test reads the "#include "folder/..."" lines of the tree it was
// built from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// The layer of each engine folder. A file may include from its own folder and from folders of a lower layer;
// folders of one layer stay independent of each other. A new folder gets its line here.
const std::map<std::string, int> Schicht = {
    {"plattform", 0},                          // the operating system
    {"brett", 1},                              // board, moves, perft
    {"bitbase", 2}, {"buch", 2}, {"netz", 2},  // what the search probes: bitbases, the book, the time net
    {"schnittstelle", 3},                      // what the search reports through and reads its options from
    {"suche", 4},
    {"werkzeuge", 5},                          // offline tools built on the search
    {"protokoll", 6},                          // UCI, xboard and the program's entry
};
// These may include anything; no engine folder includes from them.
const std::set<std::string> Aussen = {"tests", "bench"};

struct Verweis_t {
  std::string ordner;  // of the including file
  std::string ziel;    // the folder named by the include
  std::string stelle;  // file:line and the line, for the report
};

fs::path Quellbaum() { return fs::path(__FILE__).parent_path().parent_path().parent_path(); }

bool IstQuelle(const fs::path& p) { return p.extension() == ".h" || p.extension() == ".cpp"; }

// Every include of a project header in the top-level folder ordner, its subfolders included.
std::vector<Verweis_t> VerweiseLesen(const fs::path& wurzel, const std::string& ordner) {
  static const std::regex include(R"(^\s*#\s*include\s*"([^"/]+)/)");
  std::vector<Verweis_t> verweise;
  for (const auto& eintrag : fs::recursive_directory_iterator(wurzel / ordner)) {
    if (!eintrag.is_regular_file() || !IstQuelle(eintrag.path())) continue;
    std::ifstream datei(eintrag.path());
    std::string zeile;
    for (int nummer = 1; std::getline(datei, zeile); ++nummer) {
      std::smatch treffer;
      if (std::regex_search(zeile, treffer, include))
        verweise.push_back({ordner, treffer[1], fs::relative(eintrag.path(), wurzel).string() + ":" +
                                                    std::to_string(nummer) + ": " + zeile});
    }
  }
  return verweise;
}

// The top-level folders that hold sources; build trees (a CMakeCache.txt) and hidden folders are none.
std::set<std::string> QuellOrdner(const fs::path& wurzel) {
  std::set<std::string> ordner;
  for (const auto& eintrag : fs::directory_iterator(wurzel)) {
    const std::string name = eintrag.path().filename().string();
    if (!eintrag.is_directory() || name[0] == '.' || fs::exists(eintrag.path() / "CMakeCache.txt")) continue;
    for (const auto& datei : fs::recursive_directory_iterator(eintrag.path()))
      if (datei.is_regular_file() && IstQuelle(datei.path())) {
        ordner.insert(name);
        break;
      }
  }
  return ordner;
}

// The includes of engine folders that break the layers, one report line each.
std::vector<std::string> Verstoesse(const std::vector<Verweis_t>& verweise) {
  std::vector<std::string> verstoesse;
  for (const Verweis_t& v : verweise) {
    if (v.ordner == v.ziel || Aussen.count(v.ordner)) continue;
    const auto von = Schicht.find(v.ordner), nach = Schicht.find(v.ziel);
    if (von == Schicht.end() || nach == Schicht.end() || nach->second >= von->second)
      verstoesse.push_back(v.ordner + " -> " + v.ziel + " at " + v.stelle);
  }
  return verstoesse;
}

// A cycle of the folder graph as "a -> b -> a", or "" when there is none.
std::string Zyklus(const std::vector<Verweis_t>& verweise) {
  std::map<std::string, std::set<std::string>> kanten;
  for (const Verweis_t& v : verweise)
    if (v.ordner != v.ziel) kanten[v.ordner].insert(v.ziel);
  std::map<std::string, int> zustand;  // 1 on the path, 2 done
  std::vector<std::string> pfad;
  std::string gefunden;
  auto besuchen = [&](auto& selbst, const std::string& k) -> void {
    zustand[k] = 1;
    pfad.push_back(k);
    for (const std::string& n : kanten[k]) {
      if (!gefunden.empty()) break;
      if (zustand[n] == 1) {
        for (auto it = std::find(pfad.begin(), pfad.end(), n); it != pfad.end(); ++it) gefunden += *it + " -> ";
        gefunden += n;
      } else if (zustand[n] == 0) {
        selbst(selbst, n);
      }
    }
    pfad.pop_back();
    zustand[k] = 2;
  };
  for (const auto& [k, ziele] : kanten)
    if (gefunden.empty() && zustand[k] == 0) besuchen(besuchen, k);
  return gefunden;
}

std::string Zeilen(const std::vector<std::string>& zeilen) {
  std::string text;
  for (const std::string& z : zeilen) text += "  " + z + "\n";
  return text;
}

}  // namespace

TEST(Ordnergrenzen, JederOrdnerStehtInDerTabelle) {
  const fs::path wurzel = Quellbaum();
  ASSERT_TRUE(fs::exists(wurzel / "CMakeLists.txt")) << "no source tree at " << wurzel;
  std::vector<std::string> fehlend;
  for (const std::string& ordner : QuellOrdner(wurzel))
    if (!Schicht.count(ordner) && !Aussen.count(ordner)) fehlend.push_back(ordner);
  EXPECT_TRUE(fehlend.empty()) << "folders without a layer in the table:\n" << Zeilen(fehlend);
  for (const auto& [ordner, schicht] : Schicht) EXPECT_TRUE(fs::is_directory(wurzel / ordner)) << ordner;
}

TEST(Ordnergrenzen, IncludesNurVonUnten) {
  const fs::path wurzel = Quellbaum();
  std::vector<Verweis_t> verweise;
  for (const std::string& ordner : QuellOrdner(wurzel)) {
    const auto neu = VerweiseLesen(wurzel, ordner);
    verweise.insert(verweise.end(), neu.begin(), neu.end());
  }
  ASSERT_GT(verweise.size(), 100u) << "the tree's includes were not found";
  const auto verstoesse = Verstoesse(verweise);
  EXPECT_TRUE(verstoesse.empty()) << "includes from a folder above or beside:\n" << Zeilen(verstoesse);
  std::vector<Verweis_t> kern;
  for (const Verweis_t& v : verweise)
    if (!Aussen.count(v.ordner)) kern.push_back(v);
  EXPECT_EQ(Zyklus(kern), "");
}

// The checks themselves: a table of small graphs with the faults they must find.
TEST(Ordnergrenzen, PruefungFindetDieFehler) {
  struct Fall_t {
    std::vector<std::pair<std::string, std::string>> kanten;
    size_t verstoesse;
    std::string zyklus;
  };
  const Fall_t faelle[] = {
      {{{"suche", "brett"}, {"protokoll", "suche"}, {"tests", "protokoll"}, {"bench", "tests"}}, 0, ""},
      {{{"buch", "suche"}, {"suche", "buch"}}, 1, "buch -> suche -> buch"},
      {{{"suche", "protokoll"}}, 1, ""},
      {{{"bitbase", "netz"}}, 1, ""},  // one layer
      {{{"brett", "tests"}, {"suche", "bench"}}, 2, ""},
      {{{"neu", "brett"}, {"brett", "neu"}}, 2, "brett -> neu -> brett"},
      {{{"brett", "plattform"}, {"plattform", "suche"}, {"suche", "brett"}}, 1, "brett -> plattform -> suche -> brett"},
  };
  for (const Fall_t& f : faelle) {
    std::vector<Verweis_t> verweise;
    for (const auto& [von, nach] : f.kanten) verweise.push_back({von, nach, "x"});
    SCOPED_TRACE(verweise.front().ordner + " -> " + verweise.front().ziel);
    EXPECT_EQ(Verstoesse(verweise).size(), f.verstoesse);
    EXPECT_EQ(Zyklus(verweise), f.zyklus);
  }
}
