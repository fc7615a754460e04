// The opening book through the built program: book moves in play with OwnBook on and none with it off, and
// "book" command sessions that learn, lock, write and discard, with the messages they leave on standard error.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"
#include "netz/test_dateien.h"
#include "tests/buch/zufallspartie.h"

namespace {

struct Sitzung_t {
  Sitzung_t() {
    engine.Senden("uci");
    EXPECT_FALSE(engine.ZeilenBis("uciok").empty());
  }
  std::vector<std::string> Suche(const std::string& position, const std::string& go = "go depth 4") {
    engine.Senden(position);
    engine.Senden(go);
    auto zeilen = engine.ZeilenBis("bestmove", SuchMs);
    EXPECT_FALSE(zeilen.empty()) << position;
    return zeilen;
  }
  // Writes the book file inhalt under name and plays from it.
  void BuchSetzen(const char* name, const char* inhalt) {
    const std::string buch = TestDatei(name);
    DateiSchreiben(buch, inhalt);
    engine.Senden("setoption name BookFile value " + buch);
  }
  // Waits until every command before has been handled; the standard error written so far.
  std::string Fehlerausgabe() {
    engine.Senden("isready");
    EXPECT_FALSE(engine.ZeilenBis("readyok", SuchMs).empty());
    return engine.Fehlerausgabe();
  }
  EngineProzess engine;
};

// 33 plies of pawn moves and a knight move in SAN, so a single game already makes a book.
const char Partie[] =
    "1. a3 a6 2. b3 b6 3. c3 c6 4. d3 d6 5. e3 e6 6. f3 f6 7. g3 g6 8. h3 h6 9. a4 a5 10. b4 b5 11. c4 c5 "
    "12. d4 d5 13. e4 e5 14. f4 f5 15. g4 g5 16. h4 h5 17. ";

std::string PartieMit(const std::string& letzterZug, const std::string& ergebnis) {
  return "[White \"w\"]\n[Black \"b\"]\n[Result \"" + ergebnis + "\"]\n\n" + Partie + letzterZug + " " + ergebnis +
         "\n\n";
}

}  // namespace

TEST(Buch, ZuegeAusDemBuch) {
  Sitzung_t s;
  s.BuchSetzen("spiel.opn", "  e2e4 99   e7e5 99   g1f3 99  * * *\n  d2d4  0   d7d5 99  * * * -1\n");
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

// A GUI that restricts the moves gets a book move only when it is among them; otherwise the engine searches the
// moves it may play.
TEST(Buch, BuchzugNurAusDenErlaubtenZuegen) {
  Sitzung_t s;
  s.BuchSetzen("a3.opn", "  a2a3 99  *   e2e4  0   a7a6 99  * * * -1\n");
  struct Fall_t {
    const char* position;
    const char* go;
    bool ausDemBuch;  // then the book move is played, else a searched move other than the book move
    const char* buchzug;
  };
  const Fall_t faelle[] = {
      {"position startpos", "go depth 3", true, "a2a3"},
      {"position startpos", "go depth 3 searchmoves e2e4 d2d4", false, "a2a3"},
      {"position startpos", "go depth 3 searchmoves e2e4 a2a3", true, "a2a3"},
      {"position startpos", "go depth 3 excludemoves a2a3", false, "a2a3"},
      {"position startpos", "go depth 3 excludemoves e2e4", true, "a2a3"},
      // Black to move: the book's moves are stored from White's view.
      {"position startpos moves e2e4", "go depth 3 searchmoves e7e5 d7d5", false, "a7a6"},
      {"position startpos moves e2e4", "go depth 3 searchmoves e7e5 a7a6", true, "a7a6"},
      {"position startpos moves e2e4", "go depth 3 excludemoves a7a6", false, "a7a6"},
  };
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(std::string(f.position) + " " + f.go);
    const auto zeilen = s.Suche(f.position, f.go);
    EXPECT_EQ(zeilen.size() == 1, f.ausDemBuch);  // a book move comes without info lines
    const std::string bestmove = zeilen.back().substr(0, zeilen.back().find(" ponder"));
    EXPECT_EQ(bestmove == std::string("bestmove ") + f.buchzug, f.ausDemBuch) << bestmove;
    EXPECT_NE(bestmove, "bestmove 0000");
  }
  // A list of one move outside the book: that move.
  EXPECT_EQ(s.Suche("position startpos", "go depth 3 searchmoves e2e4").back().rfind("bestmove e2e4", 0), 0u);
}

// A book saved by an editor that starts UTF-8 files with a mark is played; a mark cut short breaks the file.
TEST(Buch, BuchMitUtf8Marke) {
  Sitzung_t s;
  s.BuchSetzen("marke.opn", "\xEF\xBB\xBF  a2a3 99  * * -1\n");
  EXPECT_EQ(s.Suche("position startpos").back(), "bestmove a2a3");
  s.BuchSetzen("halbe_marke.opn", "\xEF\xBB  a2a3 99  * * -1\n");
  EXPECT_GT(s.Suche("position startpos").size(), 1u);
}

TEST(Buch, KaputtesBuchGibtKeineZuege) {
  Sitzung_t s;
  s.BuchSetzen("kaputt.opn", "e2e4 99 e7e5 -1 * * *");
  EXPECT_GT(s.Suche("position startpos").size(), 1u);
  EXPECT_EQ(s.Fehlerausgabe(), "");  // a book that does not read is silent
}

TEST(Buch, BuchBefehl) {
  const std::string pgn = TestDatei("partien.pgn"), neu = TestDatei("neu.pgn"), fehlt = TestDatei("fehlt.pgn");
  const std::string kaputt = TestDatei("kaputt.pgn");
  DateiSchreiben(pgn, PartieMit("Nd2", "1-0") + PartieMit("Nd2", "1-0"));
  DateiSchreiben(neu, PartieMit("Nf3", "0-1"));
  DateiSchreiben(kaputt, PartieMit("Nd2", "1-0") + PartieMit("Nf9", "1-0"));
  const std::string ordner = TestDatei("");
  Sitzung_t s;
  s.engine.Senden("book write " + ordner + "vorher.opn");  // no builder yet: nothing written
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
  s.engine.Senden("book write " + ordner + "calcelo.opn threshold 0");  // nothing learnt: nothing written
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

  auto nichtsGelernt = [&ordner](const char* buch) {
    return "info string book write: no game learnt, nothing written to " + ordner + buch + "\n";
  };
  const std::string zeilen[] = {
      nichtsGelernt("vorher.opn"),
      "info string book lock: no 'book add' before it\n",
      "info string PGN-Parser: file " + fehlt + " line 1 char 1: Cannot open file\n",
      nichtsGelernt("zweites.opn"),
      "info string PGN-Parser: file " + kaputt + " line 11 char 159: illegal move Nf9\n",
      "info string book write960: no Chess960 book is written; the games learnt are discarded\n",
      nichtsGelernt("drittes.opn"),
      nichtsGelernt("calcelo.opn"),
      "info string error opening the output file " + ordner + "kein/ordner.opn\n",
      "info string book: unknown command: book writefoo " + ordner + "foo.opn\n",
      nichtsGelernt("fuenftes.opn"),
  };
  std::string erwartet;
  for (const std::string& z : zeilen) erwartet += z;
  EXPECT_EQ(fehler, erwartet);
  const std::string erstes = DateiInhalt(ordner + "erstes.opn");
  EXPECT_EQ(erstes.find("  a2a3 99   a7a6 99   b2b3 99"), 0u) << erstes;
  EXPECT_EQ(erstes.find("g1f3"), std::string::npos) << erstes;
  EXPECT_NE(erstes.find("b1d2"), std::string::npos) << erstes;
  const std::string vierte = DateiInhalt(ordner + "vierte");
  EXPECT_EQ(vierte.find("  a2a3 99   a7a6 99"), 0u) << vierte;
  EXPECT_NE(vierte.find("g1f3"), std::string::npos) << vierte;
  EXPECT_EQ(DateiInhalt(ordner + "epd.opn"), erstes);
  for (const char* nichts :
       {"vorher.opn", "zweites.opn", "chess960.opn", "drittes.opn", "calcelo.opn", "foo.opn", "fuenftes.opn"})
    EXPECT_FALSE(std::filesystem::exists(ordner + nichts)) << nichts;
}

// A book the program wrote itself is played by it.
TEST(Buch, GeschriebenesBuchImSpiel) {
  const std::string pgn = TestDatei("partien.pgn"), buch = TestDatei("gelernt.opn");
  DateiSchreiben(pgn, PartieMit("Nd2", "1-0"));
  Sitzung_t s;
  s.engine.Senden("book add " + pgn);
  s.engine.Senden("book write " + buch + " threshold 1000");
  s.engine.Senden("setoption name BookFile value " + buch);
  const auto zeilen = s.Suche("position startpos moves a2a3");
  ASSERT_EQ(zeilen.size(), 1u);
  EXPECT_EQ(zeilen.back(), "bestmove a7a6 ponder b2b3");
}

// The helpers of the comparison below, which needs both programs (not built under the sanitizers, nor without
// a 32-bit tool chain).
#ifdef PELLWICK_PFAD
namespace {

// One "book" session of a program to its end: the adds, then the write with its options; the written book.
std::string BuchVon(const std::string& programm, const std::vector<std::string>& adds, const std::string& buch,
                    const std::string& optionen) {
  std::filesystem::remove(buch);
  EngineProzess engine(programm, {});
  engine.Senden("uci");
  EXPECT_FALSE(engine.ZeilenBis("uciok").empty());
  for (const std::string& datei : adds) engine.Senden("book add " + datei);
  engine.Senden("book write " + buch + optionen);
  engine.Senden("isready");
  EXPECT_FALSE(engine.ZeilenBis("readyok", SuchMs).empty());
  engine.Senden("quit");
  EXPECT_EQ(engine.Ende(), 0);
  return DateiInhalt(buch);
}

// A game with ratings: the plies of mitte, then the last move.
std::string Bewertet(const std::string& mitte, const char* zug, const char* ergebnis, int weiss, int schwarz) {
  return Pgn(mitte + zug, ergebnis, "w", "b",
             "[WhiteElo \"" + std::to_string(weiss) + "\"]\n[BlackElo \"" + std::to_string(schwarz) + "\"]\n");
}

}  // namespace
#endif

// Both programs learn the same book, byte for byte, from the same games: a move exactly at the threshold, two
// games that differ in White's moves only, a file that starts with a byte-order mark, a value just below a
// weight boundary that the x87 unit's excess precision once put on the other side, and random games weighted
// by computed ratings.
TEST(Buch, BeideProgrammeSchreibenDasselbeBuch) {
#ifndef PELLWICK_PFAD
  GTEST_SKIP() << "no 32-bit build (apt-get install g++-multilib): nothing to compare";
#else
  // Three games of one line that end in different moves: each move of the line is played exactly 3 times.
  const std::string schwelle = TestDatei("schwelle.pgn");
  const std::string bom = "\xEF\xBB\xBF";
  DateiSchreiben(schwelle, bom + PartieMit("Nd2", "1-0") + PartieMit("Nf3", "1-0") + PartieMit("Nh3", "0-1"));
  std::string linie;
  for (const char* zug : {"a2a3", "a7a6", "b2b3", "b7b6", "c2c3", "c7c6", "d2d3", "d7d6", "e2e3", "e7e6", "f2f3",
                          "f7f6", "g2g3", "g7g6", "h2h3", "h7h6", "a3a4", "a6a5", "b3b4", "b6b5", "c3c4", "c6c5",
                          "d3d4", "d6d5", "e3e4", "e6e5", "f3f4", "f6f5", "g3g4", "g6g5", "h3h4", "h6h5"})
    linie += std::string("  ") + zug + " 99 ";
  for (int i = 0; i < 33; ++i) linie += " *";
  // Two games of even length with the same Black moves.
  const std::string weiss = TestDatei("weiss.pgn");
  DateiSchreiben(weiss, PartieMit("Nd2 Nd7", "1-0") + PartieMit("Nf3 Nd7", "1-0"));
  // Five draws after 1. a3 and three after 1. a4: 1. a4 weighs 99 x 10.99999958 / 25 less than the best move
  // when the difference of the two values is rounded to single precision, as the write does.
  const std::string a3 = TestDatei("a3.pgn"), a4 = TestDatei("a4.pgn");
  const std::string mitte3(Partie), mitte4 =
      "1. a4 a5 2. Nh3 Nh6 3. b3 b6 4. c3 c6 5. d3 d6 6. e3 e6 7. f3 f6 8. g3 g6 9. b4 b5 10. c4 c5 11. d4 d5 "
      "12. e4 e5 13. f4 f5 14. g4 g5 15. Nf2 Nf7 16. h3 h6 17. ";
  std::string text3, text4;
  for (const char* zug : {"Nd2", "Nc3", "Na3", "Nf3", "Nh3"}) text3 += Bewertet(mitte3, zug, "1/2-1/2", 2000, 2019);
  for (const char* zug : {"Nd2", "Nc3", "Na3"}) text4 += Bewertet(mitte4, zug, "1/2-1/2", 2001, 2000);
  DateiSchreiben(a3, text3);
  DateiSchreiben(a4, text4);
  // Random games between eight players.
  const std::string zufall = TestDatei("zufall.pgn");
  std::mt19937 z(21);
  std::string text;
  const char* ergebnisse[] = {"1-0", "0-1", "1/2-1/2"};
  for (int i = 0; i < 300; ++i) {
    const std::string partie = ZufallsPartie(z, 40 + int(z() % 30), 3).san;
    const std::string spieler[] = {std::string(1, char('a' + z() % 8)), std::string(1, char('a' + z() % 8))};
    text += Pgn(partie, ergebnisse[z() % 3], spieler[0], spieler[1]);
  }
  DateiSchreiben(zufall, text);

  const struct {
    std::vector<std::string> adds;
    std::string optionen;
    std::string erwartet;  // empty: only the same in both
  } faelle[] = {
      {{schwelle}, "", linie + " -1\n"},
      {{weiss}, " threshold 1000", ""},
      {{a3, a4 + " value 725"}, " threshold 2000", ""},
      {{zufall + " CalcELO", zufall + " value 600"}, " threshold 500 width 10", ""},
  };
  const std::string buch = TestDatei("beide.opn");
  for (const auto& f : faelle) {
    const std::string b64 = BuchVon(QUENDRIX_PFAD, f.adds, buch, f.optionen);
    const std::string b32 = BuchVon(PELLWICK_PFAD, f.adds, buch, f.optionen);
    EXPECT_EQ(b64, b32) << f.adds[0];
    EXPECT_NE(b64, " * -1\n") << f.adds[0];
    if (!f.erwartet.empty()) {
      EXPECT_EQ(b64, f.erwartet);
    }
  }
  // The details that the x87 unit and the old game key got wrong.
  EXPECT_NE(BuchVon(QUENDRIX_PFAD, {weiss}, buch, " threshold 1000").find("g1f3 99"), std::string::npos);
  EXPECT_NE(BuchVon(PELLWICK_PFAD, {a3, a4 + " value 725"}, buch, " threshold 2000").find("a2a4 11"),
            std::string::npos);
#endif
}
