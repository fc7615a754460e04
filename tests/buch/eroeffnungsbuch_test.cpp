// The book in play: what the reader accepts and refuses, transpositions and mirrored lines, the weighted
// choice, the ponder move, and when a file is (re)loaded.
#include <gtest/gtest.h>

#include <map>
#include <random>
#include <string>

#include "brett/zufallsgenerator.h"
#include "buch/eroeffnungsbuch.h"
#include "tests/buch/buch_hilfe.h"

namespace {

// A book over the text; Laden's answer in geladen.
struct Buch_t {
  explicit Buch_t(const std::string& text) {
    static int nummer = 0;
    datei = TestDatei("buch" + std::to_string(++nummer) + ".opn");
    DateiSchreiben(datei, text);
    buch.DateiNameSetzen(datei);
    geladen = buch.Laden();
  }
  // The move chosen in the position after the coordinate moves (from fen), as text; "" for no book move.
  std::string Zug(const std::string& zuege, const char* fen = nullptr, std::string* ponder = nullptr) {
    Stellung_t s;
    if (fen) s.FenLesen(fen);
    Halbzugdaten_t hz;
    hz.Berechnen(s);
    for (uint32_t z : Zuege(zuege, fen)) {
      Ruecknahme_t r(s);
      Halbzugdaten_t neu;
      s.ZugAusfuehren(Zug_t(z), hz, neu, &r);
      hz = neu;
    }
    Zug_t zug, p;
    if (!buch.ZugWaehlen(datei.c_str(), s, &zug, ponder ? &p : nullptr)) return "";
    char t[8];
    std::string text = s.ZugSchreiben(zug, t);
    if (!s.IstLegal(zug, hz)) {
      ADD_FAILURE() << "book move not legal: " << text;
      return "";
    }
    if (ponder) {
      Ruecknahme_t r(s);
      Halbzugdaten_t neu;
      s.ZugAusfuehren(zug, hz, neu, &r);
      EXPECT_TRUE(p.IstNull() || s.IstLegal(p, neu));
      *ponder = p ? s.ZugSchreiben(p, t) : "0";
    }
    return text;
  }
  std::string datei;
  Eroeffnungsbuch_t buch;
  bool geladen;
};

std::string Verschachtelt(int tiefe) {
  std::string text;
  const char* runde[4] = {"g1f3 1 ", "g8f6 1 ", "f3g1 1 ", "f6g8 1 "};
  for (int i = 0; i < tiefe; ++i) text += runde[i % 4];
  for (int i = 0; i <= tiefe; ++i) text += "* ";
  return text;
}

}  // namespace

TEST(Eroeffnungsbuch, Lesen) {
  struct Fall_t {
    std::string text;
    bool geladen;
    size_t eintraege;
  };
  const Fall_t faelle[] = {
      {" * -1\n", true, 0},
      {"  e2e4 99   e7e5 99  *\n            c7c5 40  * *\n  d2d4 50  * * -1\n", true, 4},
      {"e2e4\t99\r\ne7e5 99 * * * anything behind the root list", true, 2},
      {"e2e4 0 e7e5 99 * * *", true, 1},
      {"e2e4 -5 * *", true, 0},
      {"e2e4 +7 * *", true, 1},
      {"e2e4 2147483647 * *", true, 1},
      {"e2e4 -1 * *", false, 0},
      {"e2e4 99x * *", false, 0},
      {"e2e4 4294967296 * *", false, 0},
      {"e2e4 *", false, 0},
      {"e2e4 1 *", false, 0},
      {"", false, 0},
      {"e2e5 1 * *", false, 0},  // parses, but no such move
      {"e2e4q 1 * *", false, 0},
      {"e7e5 1 * *", false, 0},  // not the side to move
      {"e1g1 1 * *", false, 0},  // castling through pieces
      {"Nf3 1 * *", false, 0},
      {"startpos 518 e2e4 9 * *", true, 1},
      {"startpos 0 e2e4 9 * *", true, 1},
      {"startpos 99999999999999999999999 *", true, 0},
      {"startpos *", false, 0},
      {"startpos -3 *", false, 0},
      {"startpos", false, 0},
      {"e2e4 1 startpos 0 * * *", false, 0},
      // Back in the start position after four plies: a switch there lasts until its list ends, and the
      // root list goes on in the standard position.
      {"g1f3 1 g8f6 1 f3g1 1 f6g8 1 startpos 0 b2b3 5 * * * * * d2d4 7 * *", true, 6},
      {"e2e4" + std::string(100000, '4') + " 1 * *", false, 0},
      {std::string("e2e4\0 1 * *", 11), false, 0},
      {Verschachtelt(200), true, 200},
      {Verschachtelt(100000), false, 0},
  };
  for (const Fall_t& f : faelle) {
    Buch_t b(f.text);
    EXPECT_EQ(b.geladen, f.geladen) << f.text.substr(0, 80);
    EXPECT_EQ(b.buch.Eintraege().size(), f.eintraege) << f.text.substr(0, 80);
  }
}

TEST(Eroeffnungsbuch, ZuegeImSpiel) {
  struct Fall_t {
    std::string text, zuege;
    const char* fen;
    std::string zug, ponder;
  };
  const char* gespiegelt = "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";  // 1. e4 reversed
  const std::string linie = "e2e4 0 e7e5 99 g1f3 9 * * c7c5 0 * * *";
  const std::string vertauscht = "g1f3 1 g8f6 1 b1c3 1 b8c6 9 * * * * b1c3 1 g8f6 1 g1f3 1 * * * *";
  const Fall_t faelle[] = {
      {"e2e4 7 * *", "", nullptr, "e2e4", "0"},
      {linie, "", nullptr, "", ""},                 // weight 0: a path, never played
      {linie, "e2e4", nullptr, "e7e5", "g1f3"},     // its replies are
      {linie, "e2e4 e7e5", nullptr, "g1f3", "0"},
      {linie, "e2e4 c7c5", nullptr, "", ""},
      {linie, "", gespiegelt, "e2e4", "g8f6"},       // the line with colours reversed
      {vertauscht, "b1c3 g8f6 g1f3", nullptr, "b8c6", "0"},  // written under the other move order
      {"startpos 0 e2e4 9 * *", "", "bbqnnrkr/pppppppp/8/8/8/8/PPPPPPPP/BBQNNRKR w HFhf - 0 1", "e2e4", "0"},
      {"startpos 0 e2e4 9 * *", "", nullptr, "", ""},
  };
  for (const Fall_t& f : faelle) {
    Buch_t b(f.text);
    ASSERT_TRUE(b.geladen) << f.text;
    std::string ponder;
    EXPECT_EQ(b.Zug(f.zuege, f.fen, &ponder), f.zug) << f.text << " / " << f.zuege;
    if (!f.zug.empty()) {
      EXPECT_EQ(ponder, f.ponder) << f.text << " / " << f.zuege;
    }
  }
}

TEST(Eroeffnungsbuch, GewichteteWahl) {
  // Entries of one position as a load leaves them: heaviest first.
  const BuchEintrag_t eintraege[] = {{5, 3, 1}, {5, 1, 2}};
  Zufallsgenerator_t zufall(12345);
  int leichte = 0;
  for (int i = 0; i < 40000; ++i)
    leichte += Eroeffnungsbuch_t::GewichtetWaehlen(eintraege, eintraege + 2, zufall.Zahl32() % 4)->zug == 2;
  EXPECT_NEAR(leichte, 10000, 300);
  EXPECT_EQ(Eroeffnungsbuch_t::GewichtetWaehlen(eintraege, eintraege + 2, 2)->zug, 1u);
  EXPECT_EQ(Eroeffnungsbuch_t::GewichtetWaehlen(eintraege, eintraege + 2, 3)->zug, 2u);

  // The same through the book and the shared generator: one in four picks d2d4.
  Buch_t b("e2e4 3 * d2d4 1 * *");
  std::map<std::string, int> anzahl;
  for (int i = 0; i < 4000; ++i) ++anzahl[b.Zug("")];
  EXPECT_EQ(anzahl.size(), 2u);
  EXPECT_NEAR(anzahl["d2d4"], 1000, 150);
}

TEST(Eroeffnungsbuch, LadenNurBeiNeuemNamen) {
  const std::string fehlt = TestDatei("spaeter.opn"), da = TestDatei("da.opn");
  DateiSchreiben(da, "d2d4 5 * *");
  Eroeffnungsbuch_t buch;
  Stellung_t start;
  Zug_t zug;
  EXPECT_FALSE(buch.ZugWaehlen("", start, &zug, nullptr));  // the empty name is the initial one
  EXPECT_FALSE(buch.ZugWaehlen(fehlt.c_str(), start, &zug, nullptr));
  DateiSchreiben(fehlt, "e2e4 5 * *");
  EXPECT_FALSE(buch.ZugWaehlen(fehlt.c_str(), start, &zug, nullptr));  // not tried again
  EXPECT_EQ(zug, Zug_t());
  ASSERT_TRUE(buch.ZugWaehlen(da.c_str(), start, &zug, nullptr));
  EXPECT_EQ(zug, Zug_t(D2, D4, ZugBauer));
  ASSERT_TRUE(buch.ZugWaehlen(fehlt.c_str(), start, &zug, nullptr));  // a new name again: loaded now
  EXPECT_EQ(zug, Zug_t(E2, E4, ZugBauer));
}

// Random damage to a book text: the reader either loads or refuses it (a refused file gives no move), and
// every move and ponder move it plays is legal.
TEST(Eroeffnungsbuch, BeschaedigteDateien) {
  const std::string vorlage =
      "  e2e4 99   e7e5 99   g1f3 99   b8c6 99  * *\n                      g8f6 40  * *\n            c7c5 40  * *\n"
      "  d2d4 50   d7d5 99  * * g1f3 20   g8f6 10   c2c4 5  * * * * -1\n";
  std::mt19937 zufall(3);
  for (int i = 0; i < 400; ++i) {
    std::string text = vorlage;
    for (int j = 0; j < 3; ++j) text[zufall() % text.size()] = "0123456789abcdefgh*- \n"[zufall() % 22];
    text.resize(zufall() % (text.size() + 1));
    Buch_t b(text);
    for (const char* linie : {"", "e2e4", "e2e4 e7e5", "e2e4 e7e5 g1f3", "d2d4", "d2d4 d7d5"}) {
      std::string ponder;
      const std::string zug = b.Zug(linie, nullptr, &ponder);
      if (!b.geladen) {
        EXPECT_EQ(zug, "");
      }
    }
  }
}
