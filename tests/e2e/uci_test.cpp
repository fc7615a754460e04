// UCI sessions against the built program: positions, every form of "go", stop, ponderhit, quit.
#include <gtest/gtest.h>

#include <chrono>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"

namespace {

// An engine after "uci", random mover or the engine's own search.
struct Sitzung {
  explicit Sitzung(bool zufall = true) : engine(zufall ? std::vector<std::string>{"--Rnd"} : std::vector<std::string>{}) {
    engine.Senden("uci");
    EXPECT_FALSE(engine.ZeilenBis("uciok").empty());
  }

  std::string BestMove(int timeoutMs = AntwortMs) {
    const auto zeilen = engine.ZeilenBis("bestmove", timeoutMs);
    return zeilen.empty() ? "" : zeilen.back().substr(9);
  }

  // True when no "bestmove" line comes within ms; the search's "info" lines may.
  bool KeinBestmove(int ms) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    for (;;) {
      const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(ende - std::chrono::steady_clock::now());
      if (rest.count() <= 0) return true;
      const auto zeile = engine.ZeileFallsDa(int(rest.count()));
      if (!zeile) return true;
      if (zeile->rfind("bestmove", 0) == 0) return false;
    }
  }

  // "isready" answered, and no "bestmove" before the answer.
  void BereitOhneBestmove() {
    engine.Senden("isready");
    const auto zeilen = engine.ZeilenBis("readyok");
    ASSERT_FALSE(zeilen.empty());
    for (const auto& z : zeilen) EXPECT_NE(z.rfind("bestmove", 0), 0u) << z;
  }

  // The moves that "perft depth 1 divide" lists for the current position, and the total.
  std::set<std::string> LegaleZuege(long* gesamt = nullptr) {
    engine.Senden("perft depth 1 divide");
    std::set<std::string> zuege;
    for (;;) {
      const auto zeile = engine.Zeile();
      if (!zeile) return zuege;
      std::smatch m;
      if (std::regex_match(*zeile, m, std::regex("info move (\\S+) depth 0 time \\d+ nodes 1"))) {
        zuege.insert(m[1]);
      } else if (std::regex_match(*zeile, m, std::regex("info depth 1 time \\d+ nodes (\\d+)"))) {
        if (gesamt) *gesamt = std::stol(m[1]);
        return zuege;
      } else {
        ADD_FAILURE() << "unexpected line: " << *zeile;
      }
    }
  }

  EngineProzess engine;
};

long LegaleAnzahl(Sitzung& s) {
  long gesamt = -1;
  s.LegaleZuege(&gesamt);
  return gesamt;
}

// The first moves of the MultiPV lines of the deepest iteration, in the order of their numbers.
std::vector<std::string> MultiPvZuege(Sitzung& s, const std::string& go) {
  s.engine.Senden(go);
  const auto zeilen = s.engine.ZeilenBis("bestmove", SuchMs);
  EXPECT_FALSE(zeilen.empty()) << go;
  const std::regex muster("info multipv (\\d+) depth (\\d+) .* pv (\\S+).*");
  std::map<int, std::string> zuege;
  int tiefe = 0;
  for (const auto& zeile : zeilen) {
    std::smatch m;
    if (!std::regex_match(zeile, m, muster)) continue;
    const int d = std::stoi(m[2]);
    if (d > tiefe) zuege.clear(), tiefe = d;
    if (d == tiefe) zuege[std::stoi(m[1])] = m[3];
  }
  std::vector<std::string> erste;
  for (const auto& [nummer, zug] : zuege) erste.push_back(zug);
  return erste;
}

const char* const Rochade = "4k2r/7p/8/8/8/5K2/8/8 b k - 0 1";  // ten legal moves

struct ListenFall_t {
  const char* fen;  // nullptr: the start position
  const char* go;
  std::set<std::string> erwartet;  // the root moves searched, each with one line
};

// Each "go" with MultiPV 10 in a fresh engine: its lines show every root move it was given, once.
void ListenPruefen(std::initializer_list<ListenFall_t> faelle) {
  for (const ListenFall_t& f : faelle) {
    Sitzung s(false);
    s.engine.Senden("setoption name MultiPV value 10");
    s.engine.Senden(f.fen ? std::string("position fen ") + f.fen : "position startpos");
    const auto zuege = MultiPvZuege(s, f.go);
    EXPECT_EQ(std::set<std::string>(zuege.begin(), zuege.end()), f.erwartet) << f.go;
    EXPECT_EQ(zuege.size(), f.erwartet.size()) << f.go;
  }
}

}  // namespace

TEST(Position, ZuegeUndFenSetzenDieStellung) {
  Sitzung s;
  const struct {
    const char* position;
    long legale;
  } faelle[] = {
      {"position startpos", 20},
      {"position startpos moves e2e4 e7e5", 29},
      {"position startpos moves", 20},
      {"position   startpos   moves   e2e4", 20},
      {"position fen rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2 moves g1f3", 29},
      {"position fen 7k/8/8/8/8/8/8/K7 w - - 0 1", 3},
      {"position Chess960 518", 20},
      {"position fen 4k3/8/8/8/8/8/4P3/4K3 w - - 0 1 moves e2e4 e8d7 e4e5 d7c6 e5e6 c6d6 e6e7 d6d7 e7e8q", 3},
  };
  for (const auto& f : faelle) {
    s.engine.Senden(f.position);
    EXPECT_EQ(LegaleAnzahl(s), f.legale) << f.position;
  }
}

TEST(Position, FehlerWerdenAufStandardfehlerGemeldet) {
  Sitzung s;
  s.engine.Senden("position startpos moves e2e4 e7e5 xx g1f3");
  EXPECT_EQ(LegaleAnzahl(s), 29);  // the moves before the bad one stay made
  s.engine.Senden("position startpos moves e2e4 e7e5 i2i4");
  EXPECT_EQ(LegaleAnzahl(s), 29);
  s.engine.Senden("position startpos moves e2e5");
  EXPECT_EQ(LegaleAnzahl(s), 20);
  s.engine.Senden("position startpos moves e2e4 e7e5 e1e2 e8e7 e2e1 e7e8 e1e2");
  s.engine.Senden("position fen 8/8/8/8/8/8/8/8 w - - 0 1");
  EXPECT_EQ(LegaleAnzahl(s), 20);  // a broken FEN leaves the start position
  s.engine.Senden("position startpos moves e2e4");
  s.engine.Senden("position Chess960");
  EXPECT_EQ(LegaleAnzahl(s), 20);  // unchanged: after 1. e4 Black has 20 moves
  s.engine.Senden("position nothing");
  s.engine.Senden("isready");
  EXPECT_EQ(s.engine.Zeile(), "readyok");
  const std::string fehler = s.engine.Fehlerausgabe();
  for (const char* meldung :
       {"info string position: illegal move: xx\n", "info string position: illegal move: i2i4\n",
        "info string position: illegal move: e2e5\n",
        "info string position: Illegal FEN string: 8/8/8/8/8/8/8/8 w - - 0 1\n",
        "info string 'position Chess960' without number\n",
        "info string 'position' without 'startpos' and without 'fen'\n"})
    EXPECT_NE(fehler.find(meldung), std::string::npos) << meldung << "\nin:\n" << fehler;
}

// A check or mate mark may end every move text of the list; any other text after a move refuses it. The board
// the moves lead to is the one its FEN gives (the same legal moves), and the search plays one of its moves.
TEST(Position, ZugMitSchachzeichen) {
  const char* const kurz = "4k2r/8/8/8/8/5K2/8/8 b k - 0 1";
  const char* const nachKurz = "5rk1/8/8/8/8/5K2/8/8 w - - 1 2";
  const char* const lang = "r3k3/8/8/8/8/8/8/3K4 b q - 0 1";
  const char* const nachLang = "2kr4/8/8/8/8/8/8/3K4 w - - 1 2";
  const char* const turmF = "5rk1/8/8/8/8/8/8/3K4 b f - 0 1";  // Chess960: the king on g8, its rook on f8
  struct Fall {
    const char* fen;
    const char* zuege;
    const char* fenNach;
    const char* fehler;  // the refused move text, or nullptr
  };
  const Fall faelle[] = {
      {kurz, "O-O+", nachKurz, nullptr},
      {kurz, "0-0#", nachKurz, nullptr},
      {kurz, "e8g8+ f3e2 g8g7", "5r2/6k1/8/8/8/8/4K3/8 w - - 3 2", nullptr},
      {"4k2r/8/8/8/8/5K2/8/8 b h - 0 1", "e8h8+", nachKurz, nullptr},
      {lang, "O-O-O++", nachLang, nullptr},
      {lang, "o-o-o+", nachLang, nullptr},
      {turmF, "g8f8+", nachLang, nullptr},
      {turmF, "O-O-O+", nachLang, nullptr},
      {"4k2r/8/8/8/8/4q2p/8/5K2 b k - 0 1", "O-O#", "5rk1/8/8/8/8/4q2p/8/5K2 w - - 1 2", nullptr},
      {"6k1/4P3/8/8/8/8/8/K7 w - - 0 1", "e7e8q+", "4Q1k1/8/8/8/8/8/8/K7 b - - 0 1", nullptr},
      {kurz, "O-Oxyz", kurz, "O-Oxyz"},
      {kurz, "O-O+x", kurz, "O-O+x"},
      {kurz, "e8g8+#", kurz, "e8g8+#"},
      {lang, "O-O-O-O", lang, "O-O-O-O"},
      {kurz, "O-O+ f3e2x", nachKurz, "f3e2x"},
  };
  for (const Fall& f : faelle) {
    const std::string fall = std::string(f.fen) + " moves " + f.zuege;
    Sitzung s(false);
    s.engine.Senden("position fen " + fall);
    long anzahl = -1, erwarteteAnzahl = -2;
    const std::set<std::string> legal = s.LegaleZuege(&anzahl);
    s.engine.Senden("go depth 1");
    std::string zug = s.BestMove();
    zug = zug.substr(0, zug.find(' '));  // without the ponder move
    s.engine.Senden(std::string("position fen ") + f.fenNach);
    EXPECT_EQ(legal, s.LegaleZuege(&erwarteteAnzahl)) << fall;
    EXPECT_EQ(anzahl, erwarteteAnzahl) << fall;
    EXPECT_TRUE(legal.empty() ? zug == "0000" : legal.count(zug) == 1) << fall << ": " << zug;
    const std::string fehler = s.engine.Fehlerausgabe();
    const std::string meldung = std::string("info string position: illegal move: ") + (f.fehler ? f.fehler : "");
    EXPECT_EQ(fehler.find(meldung) != std::string::npos, f.fehler != nullptr) << fall << "\n" << fehler;
  }
}

TEST(Go, JederZugIstLegal) {
  Sitzung s;
  std::string zuege;
  for (int i = 0; i < 60; ++i) {
    s.engine.Senden("position startpos moves" + zuege);
    const auto legale = s.LegaleZuege();
    if (legale.empty()) break;
    s.engine.Senden("go wtime 1000 btime 1000");
    const std::string zug = s.BestMove();
    ASSERT_TRUE(legale.count(zug)) << zug << " after" << zuege;
    zuege += " " + zug;
  }
}

TEST(Go, KeinLegalerZugGibtNullzug) {
  for (bool zufall : {true, false}) {
    Sitzung s(zufall);
    s.engine.Senden("position startpos moves f2f3 e7e5 g2g4 d8h4");
    s.engine.Senden("go wtime 1000 btime 1000");
    EXPECT_EQ(s.BestMove(), "0000");
    s.engine.Senden("position fen 7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
    s.engine.Senden("go infinite");
    EXPECT_EQ(s.engine.ZeileFallsDa(200), std::nullopt);  // held until stop, even without a move
    s.engine.Senden("stop");
    EXPECT_EQ(s.BestMove(), "0000");
  }
}

TEST(Go, SearchmovesUndExcludemoves) {
  Sitzung s;
  std::set<std::string> gesehen;
  for (int i = 0; i < 40; ++i) {
    s.engine.Senden("position startpos");
    s.engine.Senden("go depth 1 searchmoves e2e4 d2d4");
    gesehen.insert(s.BestMove());
  }
  EXPECT_EQ(gesehen, (std::set<std::string>{"e2e4", "d2d4"}));
  for (int i = 0; i < 40; ++i) {
    s.engine.Senden("go depth 1 excludemoves e2e4 d2d4 g1f3");
    const std::string zug = s.BestMove();
    EXPECT_TRUE(zug != "e2e4" && zug != "d2d4" && zug != "g1f3" && !zug.empty()) << zug;
  }
  s.engine.Senden("go depth 1 searchmoves e2e5");
  EXPECT_EQ(s.BestMove(), "0000");
}

// The move lists of "go" take a check or mate mark after a move, as "position" does. Ten lines show every
// root move the search was given.
TEST(Go, SearchmovesUndExcludemovesMitSchachzeichen) {
  Sitzung s(false);
  s.engine.Senden("setoption name MultiPV value 10");
  s.engine.Senden("position fen 4k2r/7p/8/8/8/5K2/8/8 b k - 0 1");
  std::set<std::string> alle = s.LegaleZuege();
  ASSERT_EQ(alle.size(), 10u);
  const auto gesucht = MultiPvZuege(s, "go depth 6 searchmoves O-O+ e8f7# h7h5");
  EXPECT_EQ(std::set<std::string>(gesucht.begin(), gesucht.end()), (std::set<std::string>{"e8g8", "e8f7", "h7h5"}));
  const auto uebrige = MultiPvZuege(s, "go depth 6 excludemoves O-O+ e8f7# h7h5");
  for (const char* zug : {"e8g8", "e8f7", "h7h5"}) alle.erase(zug);
  EXPECT_EQ(std::set<std::string>(uebrige.begin(), uebrige.end()), alle);
  EXPECT_EQ(uebrige.size(), alle.size());
}

// A move named twice in a list counts once: each root move has one line, and an excluded one is gone.
TEST(Go, DoppelteZuegeInDerListeZaehlenEinmal) {
  ListenPruefen({
      {nullptr, "go depth 6 searchmoves e2e4 e2e4 e2e4", {}},  // one root move: played at once, with no lines
      {nullptr, "go depth 6 searchmoves e2e4 d2d4 e2e4 d2d4 e2e4", {"e2e4", "d2d4"}},
      {Rochade, "go depth 6 searchmoves O-O e8g8 O-O+ h7h5 h7h5", {"e8g8", "h7h5"}},
      {Rochade,
       "go depth 6 excludemoves h7h5 h7h5 O-O e8g8 h8g8 h8g8",
       {"e8d7", "e8d8", "e8e7", "e8f7", "e8f8", "h7h6", "h8f8"}},
  });
}

// A word in a move list that is no move is skipped, as an illegal move is, and the moves after it count; a
// word of "go" ends the list.
TEST(Go, WortOhneZugInDerListeWirdUebersprungen) {
  ListenPruefen({
      {nullptr, "go depth 6 searchmoves xyz d2d4 0x10 e2e4", {"d2d4", "e2e4"}},
      {Rochade,
       "go depth 6 excludemoves xyz O-O 12 h7h5 e9e9 h8g8",
       {"e8d7", "e8d8", "e8e7", "e8f7", "e8f8", "h7h6", "h8f8"}},
      {Rochade, "go searchmoves e8g8 h7h5 depth 6 h8g8", {"e8g8", "h7h5"}},
      {Rochade,
       "go excludemoves e8g8 h7h5 h7h6 depth 6 h8g8",
       {"e8d7", "e8d8", "e8e7", "e8f7", "e8f8", "h8f8", "h8g8"}},
  });
  // As reported: the excluded move was played, and the one searched move gave no move at all.
  Sitzung s(false);
  s.engine.Senden("position startpos");
  s.engine.Senden("go depth 3 excludemoves xyz d2d4");
  const std::string zug = s.BestMove();
  EXPECT_TRUE(!zug.empty() && zug.rfind("d2d4", 0) != 0) << zug;
  s.engine.Senden("go depth 3 searchmoves xyz d2d4");
  EXPECT_EQ(s.BestMove().substr(0, 4), "d2d4");
}

TEST(Go, UnendlichUndPonderWartenAufStopOderPonderhit) {
  for (bool zufall : {true, false}) {
    Sitzung s(zufall);
    s.engine.Senden("position startpos");
    s.engine.Senden("go infinite");
    s.BereitOhneBestmove();
    EXPECT_TRUE(s.KeinBestmove(300));
    s.engine.Senden("stop");
    EXPECT_FALSE(s.BestMove().empty());
    EXPECT_EQ(s.engine.ZeileFallsDa(300), std::nullopt) << "exactly one bestmove";

    s.engine.Senden("position startpos moves e2e4");
    s.engine.Senden("go ponder wtime 1000 btime 1000");
    s.BereitOhneBestmove();
    EXPECT_TRUE(s.KeinBestmove(300));
    s.engine.Senden("ponderhit");
    EXPECT_FALSE(s.BestMove(5000).empty());
  }
}

TEST(Go, NeuerBefehlWaehrendUnendlicherSucheStopptSieZuerst) {
  Sitzung s;
  s.engine.Senden("position startpos");
  s.engine.Senden("go infinite");
  s.engine.Senden("position startpos moves e2e4");
  s.engine.Senden("go depth 1");
  EXPECT_FALSE(s.BestMove().empty());  // the stopped infinite search
  EXPECT_FALSE(s.BestMove().empty());  // the new one
  s.engine.Senden("go ponder");
  s.engine.Senden("go wtime 100 btime 100");
  EXPECT_FALSE(s.BestMove().empty());
  EXPECT_FALSE(s.BestMove().empty());
}

TEST(Go, QuitWaehrendDerSucheEndetOhneBestmove) {
  for (bool zufall : {true, false}) {
    Sitzung s(zufall);
    s.engine.Senden("go infinite");
    s.engine.Senden("quit");
    EXPECT_EQ(s.engine.Ende(3000), 0);
    // Lines the search wrote before "quit" may still come; a bestmove may not.
    EXPECT_TRUE(s.KeinBestmove(100));
  }
}

TEST(Go, ExtremeZahlenLaufenNichtUeber) {
  Sitzung s(false);
  for (const char* go : {"go wtime 99999999999999999999999 btime -99999999999999999999 movestogo -1",
                         "go wtime -5 btime -5 winc -100000", "go depth -3 wtime 100", "go depth 99999999999 movetime 50",
                         "go nodes 99999999999999999999999 movetime 50", "go mate 2147483647 movetime 50",
                         "go movetime -1 wtime 100", "go movestogo 0 wtime 100", "go depth", "go wtime"}) {
    s.engine.Senden("position startpos");
    s.engine.Senden(go);
    // A clock of a century is a long think: "stop" ends it.
    if (s.KeinBestmove(500)) {
      s.engine.Senden("stop");
      EXPECT_FALSE(s.BestMove(5000).empty()) << go;
    }
  }
}

TEST(Ucitest, EineZeitzeileJeSucheUndKeinBestmove) {
  EngineProzess engine({"--Rnd"});
  engine.Senden("ucitest");
  for (int i = 0; i < 3; ++i) {
    engine.Senden("position startpos");
    engine.Senden("go depth 1");
  }
  const std::regex zeitzeile(R"(  [123] +\d+\.\d{3} +\d+\.\d{3} +\d+\.\d{3})");
  for (int i = 0; i < 3; ++i) {
    const auto zeile = engine.Zeile();
    ASSERT_TRUE(zeile);
    EXPECT_TRUE(std::regex_match(*zeile, zeitzeile)) << *zeile;
    EXPECT_EQ(zeile->size(), 3u + 3 * 13);
  }
  EXPECT_EQ(engine.ZeileFallsDa(200), std::nullopt);
}
