// The opening book through the built program: book moves in play with OwnBook on and none with it off, and
// "book" command sessions that learn, lock, write and discard, with the messages they leave on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"
#include "netz/test_dateien.h"

namespace {

struct Sitzung_t {
  Sitzung_t() {
    engine.Senden("uci");
    EXPECT_FALSE(engine.ZeilenBis("uciok").empty());
  }
  std::vector<std::string> Suche(const std::string& position, const std::string& go = "go depth 4") {
    engine.Senden(position);
    engine.Senden(go);
    auto zeilen = engine.ZeilenBis("bestmove", 60000);
    EXPECT_FALSE(zeilen.empty()) << position;
    return zeilen;
  }
  // Waits until every command before has been handled; the standard error written so far.
  std::string Fehlerausgabe() {
    engine.Senden("isready");
    EXPECT_FALSE(engine.ZeilenBis("readyok", 60000).empty());
    return engine.Fehlerausgabe();
  }
  EngineProzess engine;
};

// 33 plies of pawn moves and a knight move in SAN, so a single game already makes a book.
const char Partie[] =
    "1. a3 a6 2. b3 b6 3. c3 c6 4. d3 d6 5. e3 e6 6. f3 f6 7. g3 g6 8. h3 h6 9. a4 a5 10. b4 b5 11. c4 c5 "
    "12. d4 d5 13. e4 e5 14. f4 f5 15. g4 g5 16. h4 h5 17. ";

std::string Pgn(const std::string& letzterZug, const std::string& ergebnis) {
  return "[White \"w\"]\n[Black \"b\"]\n[Result \"" + ergebnis + "\"]\n\n" + Partie + letzterZug + " " + ergebnis +
         "\n\n";
}

}  // namespace

TEST(Buch, ZuegeAusDemBuch) {
  const std::string buch = TestDatei("spiel.opn");
  DateiSchreiben(buch, "  e2e4 99   e7e5 99   g1f3 99  * * *\n  d2d4  0   d7d5 99  * * * -1\n");
  Sitzung_t s;
  s.engine.Senden("setoption name BookFile value " + buch);
  struct Fall_t {
    std::string position, zug;
  };
  const Fall_t faelle[] = {
      {"position startpos", "bestmove e2e4 ponder e7e5"},
      {"position startpos moves e2e4", "bestmove e7e5 ponder g1f3"},
      {"position startpos moves e2e4 e7e5", "bestmove g1f3"},
      {"position startpos moves d2d4", "bestmove d7d5"},
      // The line with colours reversed.
      {"position fen rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1", "bestmove e2e4 ponder g8f6"},
  };
  for (const Fall_t& f : faelle) {
    const auto zeilen = s.Suche(f.position);
    ASSERT_EQ(zeilen.size(), 1u) << f.position << ": " << zeilen.front();  // no info line for a book move
    EXPECT_EQ(zeilen.back(), f.zug) << f.position;
  }
  // Out of the book, and with OwnBook off, the engine searches.
  EXPECT_GT(s.Suche("position startpos moves d2d4 d7d5").size(), 1u);
  s.engine.Senden("setoption name OwnBook value false");
  EXPECT_GT(s.Suche("position startpos").size(), 1u);
  s.engine.Senden("setoption name OwnBook value true");
  EXPECT_EQ(s.Suche("position startpos").size(), 1u);
}

TEST(Buch, KaputtesBuchGibtKeineZuege) {
  const std::string buch = TestDatei("kaputt.opn");
  DateiSchreiben(buch, "e2e4 99 e7e5 -1 * * *");
  Sitzung_t s;
  s.engine.Senden("setoption name BookFile value " + buch);
  EXPECT_GT(s.Suche("position startpos").size(), 1u);
  EXPECT_EQ(s.Fehlerausgabe(), "");  // a book that does not read is silent
}

TEST(Buch, BuchBefehl) {
  const std::string pgn = TestDatei("partien.pgn"), neu = TestDatei("neu.pgn"), fehlt = TestDatei("fehlt.pgn");
  const std::string kaputt = TestDatei("kaputt.pgn");
  DateiSchreiben(pgn, Pgn("Nd2", "1-0") + Pgn("Nd2", "1-0"));
  DateiSchreiben(neu, Pgn("Nf3", "0-1"));
  DateiSchreiben(kaputt, Pgn("Nd2", "1-0") + Pgn("Nf9", "1-0"));
  const std::string ordner = TestDatei("");
  Sitzung_t s;
  s.engine.Senden("book write " + ordner + "vorher.opn");  // no builder yet: nothing
  s.engine.Senden("book lock");
  s.engine.Senden("book add " + fehlt);
  s.engine.Senden("book add " + pgn + " value 1000");
  s.engine.Senden("book lock");
  s.engine.Senden("book add " + neu);  // its last move is new: dropped while locked
  s.engine.Senden("book unlock");
  s.engine.Senden("book write " + ordner + "erstes.opn threshold 1000");
  s.engine.Senden("book write " + ordner + "zweites.opn");  // the builder is gone
  s.engine.Senden("book add " + kaputt);
  s.engine.Senden("book write960 " + ordner + "chess960.opn");  // writes nothing, discards the statistics
  s.engine.Senden("book write " + ordner + "drittes.opn");
  // One game rated by itself: its winner comes out far stronger, so it teaches nothing.
  s.engine.Senden("book add " + neu + " CalcELO");
  s.engine.Senden("book write " + ordner + "calcelo.opn threshold 0");
  s.engine.Senden("book add " + neu);
  s.engine.Senden("book write " + ordner + "kein/ordner.opn threshold 0");  // fails: the statistics stay
  s.engine.Senden("book write " + ordner + "vierte width 25  threshold 500");  // the name ends before "width"
  s.engine.Senden("book add " + pgn);
  s.engine.Senden("book writefoo " + ordner + "foo.opn");  // no such form: nothing, the builder stays
  s.engine.Senden("book writeEPD " + ordner + "epd.opn threshold 1000");
  s.engine.Senden("book add " + pgn);
  s.engine.Senden("book delete");
  s.engine.Senden("book write " + ordner + "fuenftes.opn");
  const std::string fehler = s.Fehlerausgabe();

  EXPECT_EQ(fehler, "info string PGN-Parser: file " + fehlt + " line 1 char 1: Cannot open file\n"
                    "info string PGN-Parser: file " + kaputt + " line 11 char 159: illegal move Nf9\n"
                    "info string error opening the output file " + ordner + "kein/ordner.opn\n");
  const std::string erstes = DateiInhalt(ordner + "erstes.opn");
  EXPECT_EQ(erstes.find("  a2a3 99   a7a6 99   b2b3 99"), 0u) << erstes;
  EXPECT_EQ(erstes.find("g1f3"), std::string::npos) << erstes;
  EXPECT_NE(erstes.find("b1d2"), std::string::npos) << erstes;
  EXPECT_EQ(DateiInhalt(ordner + "calcelo.opn"), " * -1\n");
  const std::string vierte = DateiInhalt(ordner + "vierte");
  EXPECT_EQ(vierte.find("  a2a3 99   a7a6 99"), 0u) << vierte;
  EXPECT_NE(vierte.find("g1f3"), std::string::npos) << vierte;
  EXPECT_EQ(DateiInhalt(ordner + "epd.opn"), erstes);
  for (const char* nichts : {"vorher.opn", "zweites.opn", "chess960.opn", "drittes.opn", "foo.opn", "fuenftes.opn"})
    EXPECT_FALSE(std::filesystem::exists(ordner + nichts)) << nichts;
}

// A book the program wrote itself is played by it.
TEST(Buch, GeschriebenesBuchImSpiel) {
  const std::string pgn = TestDatei("partien.pgn"), buch = TestDatei("gelernt.opn");
  DateiSchreiben(pgn, Pgn("Nd2", "1-0"));
  Sitzung_t s;
  s.engine.Senden("book add " + pgn);
  s.engine.Senden("book write " + buch + " threshold 1000");
  s.engine.Senden("setoption name BookFile value " + buch);
  const auto zeilen = s.Suche("position startpos moves a2a3");
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen.back(), "bestmove a7a6 ponder b2b3");
}
