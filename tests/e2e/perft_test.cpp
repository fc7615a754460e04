// perft and divide through "position" and "perft", as a user checks a build.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <regex>

#include "brett/perft_daten.h"
#include "e2e/engine_prozess.h"

namespace {

// Depths are run while their count stays below this; QUENDRIX_PERFT_MAX raises it for a full run.
uint64_t PerftGrenze() {
  // Without the variable the limit is 300000; strtoull reads only leading decimal digits, so a
  // value without any gives 0 and no depth passes the limit.
  const char* wert = std::getenv("QUENDRIX_PERFT_MAX");
  return wert ? std::strtoull(wert, nullptr, 10) : 300000;
}

std::string PositionsBefehl(const std::string& stellung) {
  // The data marks Chess960 rows with the 9-character prefix "chess960 ", so "chess960 518"
  // becomes "position Chess960 518"; every other row is taken as a FEN.
  if (stellung.rfind("chess960 ", 0) == 0) return "position Chess960 " + stellung.substr(9);
  return "position fen " + stellung;
}

// The per-move counts in the order the engine prints them, and the node count of the closing total
// line.
struct Divide {
  std::vector<std::pair<std::string, uint64_t>> zuege;
  uint64_t gesamt = 0;
};

// Move lines are read until the first other line, which must be the total line and ends the read.
// Each move line reports one depth less than asked, because its count starts after that move is
// made.
Divide DivideLesen(EngineProzess& engine, int tiefe) {
  engine.Senden("perft depth " + std::to_string(tiefe) + " divide");
  Divide d;
  const std::regex zugZeile("info move (\\S+) depth (\\d+) time \\d+ nodes (\\d+)");
  const std::regex summe("info depth (\\d+) time \\d+ nodes (\\d+)");
  while (auto zeile = engine.Zeile()) {
    std::smatch m;
    if (std::regex_match(*zeile, m, zugZeile)) {
      EXPECT_EQ(std::stoi(m[2]), tiefe - 1);
      d.zuege.emplace_back(m[1], std::stoull(m[3]));
    } else {
      EXPECT_TRUE(std::regex_match(*zeile, m, summe)) << *zeile;
      d.gesamt = std::stoull(m[2]);
      break;
    }
  }
  return d;
}

// Only the move texts, in engine order, so a castling form can be looked up with std::find.
std::vector<std::string> Zugtexte(const Divide& d) {
  std::vector<std::string> texte;
  for (const auto& [zug, n] : d.zuege) texte.push_back(zug);
  return texte;
}

}  // namespace

TEST(Perft, BekannteZahlenMitUndOhneTabelle) {
  EngineProzess engine;
  engine.Senden("uci");
  engine.ZeilenBis("uciok");
  const uint64_t grenze = PerftGrenze();
  int geprueft = 0;
  for (const PerftZeile_t& zeile : PerftDatenLesen()) {
    engine.Senden(PositionsBefehl(zeile.stellung));
    // Depth d+1 runs only while its expected count is within the limit; the first count over it
    // ends the row, so deeper counts are not tried.
    for (size_t d = 0; d < zeile.anzahlen.size() && zeile.anzahlen[d] <= grenze; ++d) {
      // Each depth runs twice, without a table and with " Hash 16", and both runs must give the
      // same known count.
      for (const char* hash : {"", " Hash 16"}) {
        engine.Senden("perft depth " + std::to_string(d + 1) + hash);
        // Some ten million paths a second in a release build; QUENDRIX_PERFT_MAX may ask for billions.
        const auto antwort = engine.Zeile(int(std::min<uint64_t>(SuchMs + zeile.anzahlen[d] / 10000 * Langsamkeit, INT_MAX)));
        ASSERT_TRUE(antwort);
        std::smatch m;
        ASSERT_TRUE(std::regex_match(*antwort, m, std::regex("info depth (\\d+) time \\d+ nodes (\\d+)"))) << *antwort;
        EXPECT_EQ(std::stoull(m[2]), zeile.anzahlen[d]) << zeile.stellung << " depth " << d + 1 << hash;
        ++geprueft;
      }
    }
  }
  // Guards against a data file or limit so small that almost no counts get checked.
  EXPECT_GT(geprueft, 100);
}

TEST(Perft, DivideSummiertSichUndZeigtDieRochadeformen) {
  EngineProzess engine;
  engine.Senden("uci");
  engine.ZeilenBis("uciok");
  engine.Senden("position startpos");
  // At depth 3 from the start position the 20 moves lead to 8902 leaves, so the move lines must
  // add up to the same number as the total line.
  const Divide start = DivideLesen(engine, 3);
  uint64_t summe = 0;
  for (const auto& [zug, n] : start.zuege) summe += n;
  EXPECT_EQ(summe, 8902u);
  EXPECT_EQ(start.gesamt, 8902u);
  EXPECT_EQ(start.zuege.size(), 20u);

  const struct {
    const char* position;
    // Rooks in the corners give e1g1 and e1c1; rooks on b and h with KQkq rights give O-O and
    // O-O-O; the same board with file-letter rights HBhb gives king-to-rook moves e1h1 and e1b1.
    const char* rochaden[2];  // king side, queen side
  } faelle[] = {
      {"position fen r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", {"e1g1", "e1c1"}},
      {"position fen 1r2k2r/8/8/8/8/8/8/1R2K2R w KQkq - 0 1", {"O-O", "O-O-O"}},
      {"position fen 1r2k2r/8/8/8/8/8/8/1R2K2R w HBhb - 0 1", {"e1h1", "e1b1"}},
  };
  for (const auto& f : faelle) {
    engine.Senden(f.position);
    const auto texte = Zugtexte(DivideLesen(engine, 1));
    for (const char* rochade : f.rochaden)
      EXPECT_NE(std::find(texte.begin(), texte.end(), rochade), texte.end()) << f.position << " " << rochade;
  }
}

TEST(Perft, RandfaelleDerTiefe) {
  EngineProzess engine;
  engine.Senden("uci");
  engine.ZeilenBis("uciok");
  // No position is sent, so the count comes from the initial position with its 20 moves.
  const Divide eins = DivideLesen(engine, 1);
  EXPECT_EQ(eins.zuege.size(), 20u);
  EXPECT_EQ(eins.gesamt, 20u);
  // Both lines are sent before either answer is read, and both must give 400 at depth 2: a "+"
  // sign and a negative or zero Hash value still run the count.
  engine.Senden("perft depth 2 Hash -5");
  engine.Senden("perft depth +2 Hash 0");
  EXPECT_TRUE(std::regex_match(engine.Zeile().value_or(""), std::regex("info depth 2 time \\d+ nodes 400")));
  EXPECT_TRUE(std::regex_match(engine.Zeile().value_or(""), std::regex("info depth 2 time \\d+ nodes 400")));

  // A depth of 0 or less, however many digits, counts no path: the total line alone, divide or not. A depth
  // above 100 is refused; a wrapped number must not slip into range either way.
  struct Fall_t {
    const char* zeile;
    size_t zugZeilen;   // "info move" lines before the total
    const char* summe;  // the total line, a pattern; nullptr when none comes
    const char* meldung;  // on standard error, nullptr when nothing
  };
  const char* const tiefeNull = "info depth 0 time 0 nodes 0";
  const char* const tiefeEins = "info depth 1 time \\d+ nodes 20";
  const Fall_t faelle[] = {
      {"perft", 0, nullptr, "perft without depth"},
      {"perft depth", 0, nullptr, "perft without depth"},
      {"perft depth x", 0, nullptr, "perft without depth"},
      {"perft depth 0", 0, tiefeNull, nullptr},
      {"perft depth 0 divide", 0, tiefeNull, nullptr},
      {"perft depth 0 Hash 16", 0, tiefeNull, nullptr},
      {"perft depth -1", 0, tiefeNull, nullptr},
      {"perft depth -1 divide", 0, tiefeNull, nullptr},
      {"perft depth -4294967295", 0, tiefeNull, nullptr},
      {"perft depth -99999999999999999999", 0, tiefeNull, nullptr},
      {"perft depth -99999999999999999999 divide", 0, tiefeNull, nullptr},
      {"perft depth 1", 0, tiefeEins, nullptr},
      {"perft depth 1 divide", 20, tiefeEins, nullptr},
      {"perft depth 101", 0, nullptr, "perft: depth above 100"},
      {"perft depth 101 divide", 0, nullptr, "perft: depth above 100"},
      {"perft depth 4294967297", 0, nullptr, "perft: depth above 100"},
      {"perft depth 4294967297 divide", 0, nullptr, "perft: depth above 100"},
      {"perft depth 9223372036854775809", 0, nullptr, "perft: depth above 100"},
      {"perft depth 99999999999999999999", 0, nullptr, "perft: depth above 100"},
  };
  // Standard error only grows, so gelesen marks what earlier cases produced and each case compares
  // just its own new text.
  size_t gelesen = engine.Fehlerausgabe().size();
  for (const Fall_t& f : faelle) {
    engine.Senden(f.zeile);
    // The readyok answer marks where a case's output ends, so a missing total line shows as an
    // empty rest instead of a timeout.
    engine.Senden("isready");
    std::vector<std::string> zeilen = engine.ZeilenBis("readyok");
    ASSERT_FALSE(zeilen.empty()) << f.zeile;
    zeilen.pop_back();
    size_t zugZeilen = 0;
    while (zugZeilen < zeilen.size() && zeilen[zugZeilen].rfind("info move ", 0) == 0) ++zugZeilen;
    EXPECT_EQ(zugZeilen, f.zugZeilen) << f.zeile;
    const std::vector<std::string> rest(zeilen.begin() + zugZeilen, zeilen.end());
    if (f.summe) {
      EXPECT_TRUE(rest.size() == 1 && std::regex_match(rest[0], std::regex(f.summe))) << f.zeile;
    } else {
      EXPECT_TRUE(rest.empty()) << f.zeile;
    }
    const std::string fehler = engine.Fehlerausgabe();
    // A refused case must print exactly one "info string" line; an accepted one prints nothing to
    // standard error.
    EXPECT_EQ(fehler.substr(gelesen), f.meldung ? std::string("info string ") + f.meldung + "\n" : "") << f.zeile;
    gelesen = fehler.size();
  }
}
