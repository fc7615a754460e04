// The PGN reader on small texts: tokens, comments, glyphs, variations, tags, and every error with its
// position; then hostile files that must neither crash nor run away.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "buch/pgn_leser.h"
#include "tests/buch/buch_hilfe.h"

namespace {

const char Tags[] = "[White \"a\"]\n[Black \"b\"]\n[Result \"*\"]\n";

struct Gelesen_t {
  std::vector<std::string> partien;  // each game's moves as coordinate text
  std::vector<PgnTags> tags;
  std::string fehler;                // what the reader wrote to standard error
};

// Every game of the text, as PartieLesen delivers them until it answers false.
Gelesen_t AllesLesen(const std::string& text) {
  const std::string datei = TestDatei("spiel.pgn");
  DateiSchreiben(datei, text);
  Gelesen_t g;
  testing::internal::CaptureStderr();
  {
    PgnLeser_t pgn(datei.c_str());
    std::vector<uint32_t> zuege;
    PgnTags tags;
    while (pgn.PartieLesen(zuege, tags)) {
      auto fen = tags.find("FEN");
      g.partien.push_back(Text(zuege, fen == tags.end() ? nullptr : fen->second.c_str()));
      g.tags.push_back(tags);
    }
  }
  g.fehler = testing::internal::GetCapturedStderr();
  // The name is the same for every case; only what follows it is compared.
  const std::string kopf = "info string PGN-Parser: file " + datei + " ";
  if (g.fehler.compare(0, kopf.size(), kopf) == 0) g.fehler.erase(0, kopf.size());
  return g;
}

}  // namespace

TEST(PgnLeser, Texte) {
  struct Fall_t {
    std::string text;
    std::vector<std::string> partien;
    std::string fehler;  // after the file name; empty: no message
  };
  const std::string t = Tags;
  const Fall_t faelle[] = {
      {t + "1. e4 e5 2. Nf3 *", {"e2e4 e7e5 g1f3"}, ""},
      {"[White \"a\"]\n[Black \"b\"]\n1. e4 e5 2. Nf3 *", {},
       "line 3 char 18: 'Result' missing (in game above current line)\n"},
      {"[Black \"b\"]\n[Result \"*\"]\n*", {}, "line 3 char 2: 'White' missing (in game above current line)\n"},
      {"[White \"a\"]\n[Result \"*\"]\n*", {}, "line 3 char 2: 'Black' missing (in game above current line)\n"},
      {"[White \"a\"]\n[Black \"b\"]\n[Result \"1-0\"]\n1. e4 e5 2. Nf3 *", {},
       "line 4 char 18: Game termination marker different from Result\n"},
      {t + "1. e4 e5 1-0", {}, "line 4 char 13: Game termination marker different from Result\n"},
      {t + "1. e4! e5 *", {}, "line 4 char 7: illegal move !\n"},
      {t + "1. e4 $1 e5 $14 *", {"e2e4 e7e5"}, ""},
      {t + "1. e4 e5 2. Nf9 *", {}, "line 4 char 16: illegal move Nf9\n"},
      // Comments: braces over lines with ";" and "(" inside, a line comment, an escape line in column 1.
      {t + "1. e4 {a comment; with (\nsecond line} e5 ; rest of the line ) ]\n% escape line (\n2. Nf3 *",
       {"e2e4 e7e5 g1f3"}, ""},
      {"% first line\n" + t + "1. d4 *", {"d2d4"}, ""},
      {t + "1. d4 %x *", {}, "line 4 char 9: illegal move %x\n"},
      // Variations: nested, with comments and moves that are not legal.
      {t + "1. e4 (1. d4 d5 (1... Qxh8 {)} 2. Kxe8) Zz9) e5 (1... c5) *", {"e2e4 e7e5"}, ""},
      {t + "1. e4 (1. d4 (1... d5)", {}, "line 4 char 23: unexpected end of file\n"},
      {t + "1. e4 ) *", {}, "line 4 char 8: unexpected ')'\n"},
      {t + "1. e4 ] *", {}, "line 4 char 8: unexpected ']'\n"},
      {t + "1. e4 \"text\" *", {}, "line 4 char 13: unexpected string text\n"},
      // Tag pairs and their errors.
      {"[\"White\" \"a\"]", {}, "line 1 char 9: symbol expected\n"},
      {"[White a]", {}, "line 1 char 9: String erwartet\n"},
      {"[White \"a\" \"b\"]", {}, "line 1 char 15: ']' expected\n"},
      {"[White", {}, "line 1 char 7: String erwartet\n"},
      {"[White \"a\\\"b\\\\\"]\n[Black \"b\"]\n[Result \"*\"]\n*", {""}, ""},
      {"[White \"a\"]\n[Black \"b\"]\n[Result \"*\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n1. e4 Kd7 *",
       {"e2e4 e8d7"}, ""},
      {"[White \"a\"]\n[Black \"b\"]\n[Result \"*\"]\n[FEN \"4k3/8/8/8/8/8/4P3/4K4 w - - 0 1\"]\n1. e4 *", {},
       "line 5 char 0: illegal FEN 4k3/8/8/8/8/8/4P3/4K4 w - - 0 1\n"},
      // A tag section with a FEN inside the move text, as when a game lacks its marker: the moves before it
      // would not replay from that FEN.
      {t + "1. e4 e5 [FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"] 2. Kd2 *", {},
       "line 4 char 49: FEN tag inside the move text\n"},
      {t + "1. d4 *\n" + t + "1. e4 e5\n\n" + t + "[FEN \"4k3/8/8/8/8/8/4P3/4K3 w - - 0 1\"]\n1. e4 Kd7 *", {"d2d4"},
       "line 14 char 0: FEN tag inside the move text\n"},
      // Two games, the second broken: the first is delivered.
      {t + "1. e4 *\n" + t + "1. e5 *", {"e2e4"}, "line 8 char 6: illegal move e5\n"},
      // The last game without its marker, and an empty file: no game, no message.
      {t + "1. e4 *\n" + t + "1. d4 d5", {"e2e4"}, ""},
      {"", {}, ""},
      {"  \n\n", {}, ""},
      // A byte-order mark at the start is no character of the text: it takes no column and leaves "%" in
      // column 1. Anywhere else, or cut short, it is read as text.
      {"\xEF\xBB\xBF" + t + "1. e4 *", {"e2e4"}, ""},
      {"\xEF\xBB\xBF% escape line\n" + t + "1. d4 *", {"d2d4"}, ""},
      {"\xEF\xBB\xBF[White a]", {}, "line 1 char 9: String erwartet\n"},
      {"\xEF\xBB\xBF", {}, ""},
      {"\xEF\xBB" + t + "1. e4 *", {}, "line 1 char 2: illegal move \xEF\n"},
      {t + "\xEF\xBB\xBF" "1. e4 *", {}, "line 4 char 2: illegal move \xEF\n"},
  };
  for (const Fall_t& f : faelle) {
    const Gelesen_t g = AllesLesen(f.text);
    EXPECT_EQ(g.partien, f.partien) << f.text;
    EXPECT_EQ(g.fehler, f.fehler) << f.text;
  }
}

TEST(PgnLeser, TagWerte) {
  const Gelesen_t g = AllesLesen("[White \"a\\\"b\\\\c\nd\"]\n[Black \"x\"]\n[Black \"y\"]\n[Result \"*\"]\n*");
  ASSERT_EQ(g.tags.size(), 1u);
  EXPECT_EQ(g.tags[0].at("White"), "a\"b\\c\nd");  // escapes and a line break inside the string
  EXPECT_EQ(g.tags[0].at("Black"), "y");             // a repeated tag overwrites
}

TEST(PgnLeser, FehlendeDatei) {
  testing::internal::CaptureStderr();
  std::vector<uint32_t> zuege;
  PgnTags tags;
  const std::string datei = TestDatei("fehlt.pgn");
  PgnLeser_t pgn(datei.c_str());
  EXPECT_FALSE(pgn.IstOffen());
  EXPECT_FALSE(pgn.PartieLesen(zuege, tags));
  EXPECT_EQ(testing::internal::GetCapturedStderr(),
            "info string PGN-Parser: file " + datei + " line 1 char 1: Cannot open file\n");
}

TEST(PgnLeser, NaechstePartie) {
  const std::string datei = TestDatei("elo.pgn");
  DateiSchreiben(datei, Pgn("1. e4", "1-0", "a", "b", "[WhiteElo \"2100\"]\n[BlackElo \" +2050x\"]\n") +
                            Pgn("1. d4", "0-1") +
                            Pgn("1. c4", "1/2-1/2", "a", "b", "[WhiteElo \"-5\"]\n") +
                            Pgn("1. Nf3", "*", "a", "b", "[FEN \"4k3/8/8/8/8/8/8/4K1N1 w - - 0 1\"]\n"));
  struct Fall_t {
    int minElo;
    std::vector<int> ergebnisse;
    std::vector<int> eloWeiss, eloSchwarz;
  };
  const Fall_t faelle[] = {
      {-1, {WeissGewinnt, SchwarzGewinnt, ErgebnisUnbekannt}, {2100, 0, 0}, {2050, 0, 0}},
      {-10, {WeissGewinnt, SchwarzGewinnt, Unentschieden, ErgebnisUnbekannt}, {2100, 0, -5, 0}, {2050, 0, 0, 0}},
      {2000, {WeissGewinnt}, {2100}, {2050}},
  };
  for (const Fall_t& f : faelle) {
    PgnLeser_t pgn(datei.c_str());
    std::vector<uint32_t> zuege;
    std::vector<int> ergebnisse, weiss, schwarz;
    std::string fen, letzteFen;
    int e, w, s;
    while (pgn.NaechstePartie(zuege, nullptr, &e, &fen, &w, &s, f.minElo)) {
      ergebnisse.push_back(e);
      weiss.push_back(w);
      schwarz.push_back(s);
      letzteFen = fen;
    }
    EXPECT_EQ(e, ErgebnisUnbekannt);
    EXPECT_EQ(ergebnisse, f.ergebnisse) << f.minElo;
    EXPECT_EQ(weiss, f.eloWeiss) << f.minElo;
    EXPECT_EQ(schwarz, f.eloSchwarz) << f.minElo;
    if (f.minElo < 0) {
      EXPECT_EQ(letzteFen, "4k3/8/8/8/8/8/8/4K1N1 w - - 0 1");
    }
  }
}

// Random games written as PGN come back move for move.
TEST(PgnLeser, ZufallspartienZurueck) {
  std::mt19937 zufall(7);
  std::string text;
  std::vector<std::string> erwartet;
  for (int i = 0; i < 40; ++i) {
    const Zufallspartie_t p = ZufallsPartie(zufall, 120, 40);
    text += Pgn(p.san, "*");
    erwartet.push_back(Text(p.zuege));
  }
  const Gelesen_t g = AllesLesen(text);
  EXPECT_EQ(g.partien, erwartet);
  EXPECT_EQ(g.fehler, "");
}

// Hostile input: over-long tokens and lines, deep and unbalanced nesting, unterminated strings and comments,
// NUL bytes and random bytes. Nothing may crash (the sanitizer build watches), and the reader stops.
TEST(PgnLeser, FeindlicheDateien) {
  const std::string t = Tags;
  const std::string lang(200000, 'N');
  const std::string texte[] = {
      t + "1. " + lang + " *",
      "[" + lang + " \"" + lang + "\"]",
      t + std::string(300000, '(') + " *",
      t + std::string(1000, ')'),
      t + "{" + lang,
      "[White \"" + lang,
      t + "1. e4 $" + std::string(100000, '9') + " *",
      t + std::string(100000, '1') + ". e4 *",
      t + std::string("1. e4\0 e5 *", 11),
      t + "1. e4 ; " + lang,
      std::string(100000, '\n') + t + "*",
  };
  for (const std::string& text : texte) AllesLesen(text);

  std::mt19937 zufall(11);
  const std::string vorlage = t + "1. e4 {c} e5 (1... d5 $2) 2. Nf3 Nc6 3. Bb5 a6 *\n" + t + "1. d4 d5 *\n";
  for (int i = 0; i < 300; ++i) {
    std::string text = vorlage;
    for (int j = 0; j < 4; ++j) text[zufall() % text.size()] = char(zufall() % 256);
    text.resize(zufall() % (text.size() + 1));
    AllesLesen(text);
  }
}
