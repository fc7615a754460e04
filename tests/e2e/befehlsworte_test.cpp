// Keywords of the "time" and "book" commands against the built program, with file names shaped like keywords:
// a keyword acts only as a whole word in its place, never inside a file name or as one.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"
#include "netz/test_dateien.h"
#include "netz/zeitnetz.h"

namespace {

// Runs the commands in a fresh folder of their own (file names relative to it); standard error afterwards. The
// engine still answers and ends cleanly on "quit".
std::string Sitzung(const std::filesystem::path& ordner, const std::vector<std::string>& befehle) {
  const std::filesystem::path vorher = std::filesystem::current_path();
  std::filesystem::current_path(ordner);
  EngineProzess engine;
  std::filesystem::current_path(vorher);
  engine.Senden("uci");
  EXPECT_FALSE(engine.ZeilenBis("uciok").empty());
  for (const std::string& b : befehle) engine.Senden(b);
  engine.Senden("isready");
  EXPECT_FALSE(engine.ZeilenBis("readyok", SuchMs).empty());
  const std::string fehler = engine.Fehlerausgabe();
  engine.Senden("quit");
  EXPECT_EQ(engine.Ende(), 0);
  return fehler;
}

// The files of a folder other than those given.
std::vector<std::string> NeueDateien(const std::filesystem::path& ordner, const std::vector<std::string>& alte) {
  std::vector<std::string> neu;
  for (const auto& e : std::filesystem::directory_iterator(ordner))
    if (std::find(alte.begin(), alte.end(), e.path().filename()) == alte.end())
      neu.push_back(e.path().filename().string());
  return neu;
}

std::filesystem::path NeuerOrdner(const std::string& name) {
  const std::filesystem::path ordner = TestDatei(name);
  std::filesystem::create_directories(ordner);
  return ordner;
}

// The number of weights of the net in a file, 0 when it does not load.
uint32_t Gewichte(const std::filesystem::path& datei) {
  Zeitnetz_t netz(Zeitnetz_t::MerkmalAnzahl, 0);
  return netz.DateiLaden(datei.string().c_str()) ? netz.AnzahlGewichte() : 0;
}

const char Beispiele[] =
    "1 0 0 1 1 1 1 0 0 0.75 0 0.3 0.9 0.05 0.03 0 0.0481 1\n"
    "0 0 0 1 1 0 0 0 0 0.5 0.5 0.6 0.2 0.1 0.03 0.2 0.0359 0\n";

// 33 plies of pawn moves and a knight move, so one game already makes a book.
const char Partie[] =
    "[White \"w\"]\n[Black \"b\"]\n[Result \"1-0\"]\n\n"
    "1. a3 a6 2. b3 b6 3. c3 c6 4. d3 d6 5. e3 e6 6. f3 f6 7. g3 g6 8. h3 h6 9. a4 a5 10. b4 b5 11. c4 c5 "
    "12. d4 d5 13. e4 e5 14. f4 f5 15. g4 g5 16. h4 h5 17. Nd2 1-0\n\n";

constexpr size_t MaxDateiname = 1023;
constexpr uint32_t DreiVersteckte = 16 * 3 + 3 + 4, FuenfVersteckte = 16 * 5 + 5 + 6;

}  // namespace

TEST(Befehlsworte, ZeitDateinamenSindKeineSchluesselworte) {
  struct Fall_t {
    std::vector<std::string> befehle;
    const char* netz;  // the file the last command writes
    uint32_t gewichte;
  };
  const Fall_t faelle[] = {
      {{"time init 3", "time add init.txt", "time write netz.txt"}, "netz.txt", DreiVersteckte},
      {{"time init 3", "time add beispiele.txt", "time write learn500.net"}, "learn500.net", DreiVersteckte},
      {{"time init 3", "time write init"}, "init", DreiVersteckte},
      {{"time init 3", "time write delete"}, "delete", DreiVersteckte},
      {{"time init 3", "time write learn"}, "learn", DreiVersteckte},
      {{"time init 3", "time add read", "time write add"}, "add", DreiVersteckte},
      {{"time add write", "time write read"}, "read", FuenfVersteckte},  // "add" made a trainer of 5
      {{"time init 3", "time write init", "time init 5", "time read init", "time write write"}, "write", DreiVersteckte},
      // Keywords in their place still act, several on one line.
      {{"time init\t3 write x.net"}, "x.net", DreiVersteckte},
      {{"time init 3", "time init", "time write y.net"}, "y.net", FuenfVersteckte},
  };
  int nummer = 0;
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.befehle.back());
    const std::filesystem::path ordner = NeuerOrdner("zeit" + std::to_string(++nummer));
    for (const char* name : {"init.txt", "beispiele.txt", "read", "add", "write", "init"})
      DateiSchreiben((ordner / name).string(), Beispiele);
    // Only the files that hold samples are added; nothing here trains.
    EXPECT_EQ(Sitzung(ordner, f.befehle), "");
    EXPECT_EQ(Gewichte(ordner / f.netz), f.gewichte);
  }
}

TEST(Befehlsworte, BuchDateinamenSindKeineSchluesselworte) {
  const std::string gelernt = "  a2a3 99   a7a6 99";
  struct Fall_t {
    std::vector<std::string> befehle;
    const char* buch;  // the one book the commands write, nullptr for none
    std::string anfang;
    std::string fehler = "";  // standard error, empty when silent
  };
  const Fall_t faelle[] = {
      {{"book add lockfile.pgn", "book write buch.opn threshold 1000"}, "buch.opn", gelernt},
      {{"book add unlock.pgn", "book write buch.opn threshold 1000"}, "buch.opn", gelernt},
      {{"book add delete", "book write buch.opn threshold 1000"}, "buch.opn", gelernt},
      {{"book add add", "book write buch.opn threshold 1000"}, "buch.opn", gelernt},
      {{"book add value", "book write buch.opn threshold 1000"}, "buch.opn", gelernt},
      {{"book add CalcELO", "book write buch.opn threshold 1000"}, "buch.opn", gelernt},
      {{"book add writeEPD", "book write buch.opn threshold 1000"}, "buch.opn", gelernt},
      {{"book add spiel.pgn", "book write lock.opn threshold 1000"}, "lock.opn", gelernt},
      {{"book add spiel.pgn", "book write delete.opn threshold 1000"}, "delete.opn", gelernt},
      {{"book add spiel.pgn", "book write mywidth.opn threshold 1000"}, "mywidth.opn", gelernt},
      {{"book add spiel.pgn", "book write threshold1000.opn threshold 1000"}, "threshold1000.opn", gelernt},
      {{"book add spiel.pgn", "book write add unlock.opn threshold 1000"}, "add unlock.opn", gelernt},
      {{"book add spiel.pgn", "book writeEPD write960 threshold 1000"}, "write960", gelernt},
      // Keywords in their place still act.
      {{"book add spiel.pgn value 1000 CalcELO", "book write buch.opn threshold 1000"}, nullptr, "",
       "info string book write: no game learnt, nothing written to buch.opn\n"},
      {{"book add spiel.pgn", "book lock", "book unlock", "book write buch.opn width 5 threshold 1000"}, "buch.opn",
       gelernt},
      {{"book add spiel.pgn", "book write my book.opn width 5 threshold 1000"}, "my book.opn", gelernt},
      // A number left out, at the end or before another keyword: its default.
      {{"book add spiel.pgn value", "book write buch.opn width threshold 1000"}, "buch.opn", gelernt},
      {{"book add spiel.pgn", "book delete", "book write buch.opn threshold 1000"}, nullptr, "",
       "info string book write: no game learnt, nothing written to buch.opn\n"},
      {{"book add spiel.pgn", "book write960 buch.opn threshold 1000"}, nullptr, "",
       "info string book write960: no Chess960 book is written; the games learnt are discarded\n"},
  };
  const std::vector<std::string> spiele = {"lockfile.pgn", "unlock.pgn", "delete", "add",
                                           "value",        "CalcELO",    "writeEPD", "spiel.pgn"};
  int nummer = 0;
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.befehle[0] + " / " + f.befehle.back());
    const std::filesystem::path ordner = NeuerOrdner("buch" + std::to_string(++nummer));
    for (const std::string& name : spiele) DateiSchreiben((ordner / name).string(), Partie);
    EXPECT_EQ(Sitzung(ordner, f.befehle), f.fehler);
    EXPECT_EQ(NeueDateien(ordner, spiele), f.buch ? std::vector<std::string>{f.buch} : std::vector<std::string>{});
    if (f.buch) {
      EXPECT_EQ(DateiInhalt((ordner / f.buch).string()).rfind(f.anfang, 0), 0u);
    }
  }
}

// Every "book" command that changes nothing says why on standard error, and a refused write leaves the book
// that was there as it was.
TEST(Befehlsworte, BuchBefehlOhneWirkungSagtWarum) {
  const std::string gut = "  e2e4 99  * * -1\n", lang(MaxDateiname + 1, 'n');
  const std::string keinSpiel = "info string book write: no game learnt, nothing written to gut.opn\n";
  const std::string keinName = "info string book write: no file name\n";
  auto keinZug = [](const std::string& schwelle) {
    return "info string book write: no move of the start position reaches threshold " + schwelle +
           ", nothing written to gut.opn\n";
  };
  struct Fall_t {
    std::vector<std::string> befehle;
    std::string fehler;
    const char* neu = nullptr;  // the one book written, besides gut.opn
  };
  const Fall_t faelle[] = {
      // Nothing learnt: the add failed, there was none, it was discarded, or its one game taught nothing.
      {{"book add fehlt.pgn", "book write gut.opn"},
       "info string PGN-Parser: file fehlt.pgn line 1 char 1: Cannot open file\n" + keinSpiel},
      {{"book write gut.opn"}, keinSpiel},
      {{"book add spiel.pgn", "book delete", "book writeEPD gut.opn"},
       "info string book writeEPD: no game learnt, nothing written to gut.opn\n"},
      {{"book add spiel.pgn CalcELO", "book write gut.opn threshold 0"}, keinSpiel},
      // Games learnt, but no move of the start position played often enough: the book would be empty. The
      // game of weight 3 alone makes a book at the default threshold.
      {{"book add spiel.pgn", "book write gut.opn"}, keinZug("3000")},
      {{"book add spiel.pgn value 3000", "book write gut.opn threshold 2147483647"}, keinZug("2147483647")},
      // A write that writes nothing still ends the session, and with it the lock and the games.
      {{"book add spiel.pgn", "book write gut.opn", "book write gut.opn threshold 1000"}, keinZug("3000") + keinSpiel},
      {{"book add spiel.pgn CalcELO", "book lock", "book write gut.opn threshold 0", "book add spiel.pgn",
        "book write neu.opn threshold 0"},
       keinSpiel, "neu.opn"},
      // No name, or one too long: the games learnt stay for the next write.
      {{"book add spiel.pgn", "book write width 5.opn", "book write neu.opn threshold 1000"}, keinName, "neu.opn"},
      {{"book add spiel.pgn", "book write  threshold 1000", "book write"}, keinName + keinName},
      {{"book add spiel.pgn", "book write " + lang, "book write neu.opn threshold 1000"},
       "info string book write: file name longer than 1023 characters\n", "neu.opn"},
      {{"book add"}, "info string book add: no file name\n"},
      {{"book add " + lang, "book write gut.opn"},
       "info string book add: file name longer than 1023 characters\n" + keinSpiel},
      // A number that is none, or out of range, refuses its command: no weight wraps, no threshold defaults.
      {{"book add spiel.pgn value -5", "book write gut.opn"},
       "info string book add: value must be 0 to 2147483647: -5\n" + keinSpiel},
      {{"book add spiel.pgn value abc", "book write gut.opn"},
       "info string book add: value must be 0 to 2147483647: abc\n" + keinSpiel},
      {{"book add spiel.pgn value 99999999999999999999", "book write gut.opn"},
       "info string book add: value must be 0 to 2147483647: 99999999999999999999\n" + keinSpiel},
      {{"book add spiel.pgn", "book write gut.opn threshold -1", "book write neu.opn threshold 1000"},
       "info string book write: threshold must be 0 to 2147483647: -1\n", "neu.opn"},
      {{"book add spiel.pgn", "book write gut.opn width 5x", "book write neu.opn threshold 1000"},
       "info string book write: width must be 0 to 2147483647: 5x\n", "neu.opn"},
      {{"book add spiel.pgn", "book write gut.opn threshold +-0", "book write neu.opn threshold 1000"},
       "info string book write: threshold must be 0 to 2147483647: +-0\n", "neu.opn"},
      {{"book add spiel.pgn", "book write gut.opn width ++5", "book write neu.opn threshold 1000"},
       "info string book write: width must be 0 to 2147483647: ++5\n", "neu.opn"},
      {{"book add spiel.pgn value +-0", "book write gut.opn"},
       "info string book add: value must be 0 to 2147483647: +-0\n" + keinSpiel},
      {{"book add spiel.pgn value +", "book write gut.opn"},
       "info string book add: value must be 0 to 2147483647: +\n" + keinSpiel},
      // A Chess960 book is not written, and the games are gone.
      {{"book add spiel.pgn", "book write960 gut.opn", "book write gut.opn"},
       "info string book write960: no Chess960 book is written; the games learnt are discarded\n" + keinSpiel},
      {{"book lock"}, "info string book lock: no 'book add' before it\n"},
      {{"book unlock"}, "info string book unlock: no 'book add' before it\n"},
      {{"book"}, "info string book: unknown command: book\n"},
      {{"book add spiel.pgn", "book writefoo gut.opn"}, "info string book: unknown command: book writefoo gut.opn\n"},
  };
  int nummer = 0;
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.befehle.back());
    const std::filesystem::path ordner = NeuerOrdner("ohne" + std::to_string(++nummer));
    DateiSchreiben((ordner / "spiel.pgn").string(), Partie);
    DateiSchreiben((ordner / "gut.opn").string(), gut);
    EXPECT_EQ(Sitzung(ordner, f.befehle), f.fehler);
    EXPECT_EQ(DateiInhalt((ordner / "gut.opn").string()), gut);
    EXPECT_EQ(NeueDateien(ordner, {"spiel.pgn", "gut.opn"}),
              f.neu ? std::vector<std::string>{f.neu} : std::vector<std::string>{});
    if (f.neu) {
      EXPECT_EQ(DateiInhalt((ordner / f.neu).string()).rfind("  a2a3 99   a7a6 99", 0), 0u);
    }
  }
}

// Every "time" command that does nothing says why on standard error, and writes no file.
TEST(Befehlsworte, ZeitBefehlOhneWirkungSagtWarum) {
  const std::string lang(MaxDateiname + 1, 'n'), langeZeile = "file name longer than 1023 characters\n";
  const std::string vorher = "no 'time init', 'time add' or 'time read' before it";
  const std::string keinLernen = "info string time learn: " + vorher + "\n";
  const std::string keinSchreiben = "info string time write: " + vorher + ", nothing written to x.net\n";
  struct Fall_t {
    std::vector<std::string> befehle;
    std::string fehler;
  };
  const Fall_t faelle[] = {
      // No net to learn or to write: none was made, or it was deleted.
      {{"time write x.net"}, keinSchreiben},
      {{"time learn 5"}, keinLernen},
      {{"time learn"}, keinLernen},
      {{"time learn abc"}, keinLernen},
      {{"time init", "time delete", "time write x.net"}, keinSchreiben},
      {{"time learn 5 write x.net"}, keinLernen + keinSchreiben},
      // A net without samples: the trainer says it.
      {{"time init", "time learn 5"}, "info string nothing to learn\n"},
      // No name, or one too long; a refused name makes no net either.
      {{"time add"}, "info string time add: no file name\n"},
      {{"time read"}, "info string time read: no file name\n"},
      {{"time init", "time write"}, "info string time write: no file name\n"},
      {{"time add " + lang, "time learn"}, "info string time add: " + langeZeile + keinLernen},
      {{"time read " + lang, "time write x.net"}, "info string time read: " + langeZeile + keinSchreiben},
      {{"time init", "time write " + lang}, "info string time write: " + langeZeile},
      // A number with more than one sign is none.
      {{"time init +-0", "time write x.net"}, "info string hidden units must be 0 to 1000: +-0\n" + keinSchreiben},
      {{"time init", "time learn +-0"}, "info string epochs must be 0 to 2147483647: +-0\n"},
      // No sub-command at all.
      {{"time"}, "info string time: unknown command: time\n"},
      {{"time lern 5"}, "info string time: unknown command: time lern 5\n"},
      {{"time init", "time writex x.net"}, "info string time: unknown command: time writex x.net\n"},
  };
  int nummer = 0;
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.befehle.back().substr(0, 40));
    const std::filesystem::path ordner = NeuerOrdner("zeitohne" + std::to_string(++nummer));
    EXPECT_EQ(Sitzung(ordner, f.befehle), f.fehler);
    EXPECT_EQ(NeueDateien(ordner, {}), std::vector<std::string>{});
  }
}
