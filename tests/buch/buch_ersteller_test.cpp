// The book builder: which games count and how much, the game key and its repetition filter, the lock,
// mirrored lines; then the move values, the weights and the layout of the written book, failed writes,
// and a round trip through the book in play.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <filesystem>
#include <random>
#include <set>
#include <sstream>
#include <string>

#include "buch/buch_ersteller.h"
#include "buch/elo_berechnung.h"
#include "buch/eroeffnungsbuch.h"
#include "tests/buch/buch_hilfe.h"

namespace {

// 32 plies of pawn moves: no capture, no position twice.
const std::string Bauern32 =
    "a2a3 a7a6 b2b3 b7b6 c2c3 c7c6 d2d3 d7d6 e2e3 e7e6 f2f3 f7f6 g2g3 g7g6 h2h3 h7h6 "
    "a3a4 a6a5 b3b4 b6b5 c3c4 c6c5 d3d4 d6d5 e3e4 e6e5 f3f4 f6f5 g3g4 g6g5 h3h4 h6h5";
const std::string Partie33 = Bauern32 + " b1d2";
// The same 33 plies in SAN.
const std::string Partie33San =
    "1. a3 a6 2. b3 b6 3. c3 c6 4. d3 d6 5. e3 e6 6. f3 f6 7. g3 g6 8. h3 h6 9. a4 a5 10. b4 b5 11. c4 c5 "
    "12. d4 d5 13. e4 e5 14. f4 f5 15. g4 g5 16. h4 h5 17. Nd2";

uint64_t Startschluessel() {
  BuchStellung_t paar;
  BuchHalbzug_t hz;
  paar.Setzen(Stellung_t(), hz);
  return hz.schluessel;
}

// The statistic of the move (coordinate text) in the start position; null when there is none.
const ZugStatistik_t* Wurzelzug(const BuchErsteller_t& b, const char* zug) {
  const int code = Stellung_t().ZugLesen(zug).Code();
  auto [anfang, ende] = b.statistik.equal_range(Startschluessel());
  for (auto it = anfang; it != ende; ++it)
    if (it->second.zug == code) return &it->second;
  return nullptr;
}

std::string PgnDatei(const std::string& text) {
  static int nummer = 0;
  const std::string datei = TestDatei("partien" + std::to_string(++nummer) + ".pgn");
  DateiSchreiben(datei, text);
  return datei;
}

// Ranks mirrored: the same moves seen from the other side.
std::string Gespiegelt(std::string text) {
  for (char& c : text)
    if (c >= '1' && c <= '8') c = char('1' + '8' - c);
  return text;
}

}  // namespace

TEST(BuchErsteller, Partielaengen) {
  struct Fall_t {
    std::string zuege;
    size_t statistiken;
  };
  std::mt19937 zufall(5);
  const Zufallspartie_t lang = ZufallsPartie(zufall, 80, 40);
  ASSERT_EQ(lang.zuege.size(), 80u);
  const Fall_t faelle[] = {
      {Bauern32, 0},
      {Partie33, 33},
      {Text(lang.zuege), 54},
      // After ply 20 the position after ply 16 again: too early, the game is not used.
      {"a2a3 a7a6 b2b3 b7b6 c2c3 c7c6 d2d3 d7d6 e2e3 e7e6 f2f3 f7f6 g2g3 g7g6 h2h3 h7h6 b1d2 b8d7 d2b1 d7b8 "
       "a3a4 a6a5 b3b4 b6b5 c3c4 c6c5 d3d4 d6d5 e3e4 e6e5 f3f4 f6f5 g3g4 g6g5 h3h4 h6h5",
       0},
      // After ply 40 the position after ply 36: the first 38 plies count.
      {Bauern32 + " b1d2 b8d7 g1e2 g8e7 e2c3 e7c6 c3e2 c6e7 a1b1 a8b8", 38},
  };
  for (const Fall_t& f : faelle) {
    BuchErsteller_t b;
    EXPECT_EQ(b.PartieEinlesen(1, 1, Zuege(f.zuege), nullptr), f.statistiken > 0) << f.zuege;
    EXPECT_EQ(b.statistik.size(), f.statistiken) << f.zuege;
  }
}

TEST(BuchErsteller, PartieNurEinmal) {
  BuchErsteller_t b;
  const auto zuege = Zuege(Partie33);
  EXPECT_TRUE(b.PartieEinlesen(1, 1, zuege, nullptr));
  EXPECT_FALSE(b.PartieEinlesen(1, 1, zuege, nullptr));
  EXPECT_FALSE(b.PartieEinlesen(1, 1, zuege, ""));  // an empty FEN is the start position
  const std::string datei = PgnDatei(Pgn(Partie33San, "1-0") + Pgn(Partie33San, "0-1"));
  EXPECT_TRUE(b.Hinzufuegen(datei.c_str(), 1000, false));
  EXPECT_TRUE(b.Hinzufuegen(datei.c_str(), 1000, false));
  EXPECT_EQ(Wurzelzug(b, "a2a3")->gewicht, 1.0);
  // Unplayable moves and a refused FEN make a game unusable instead of reaching make-move.
  auto falsch = zuege;
  falsch[20] = Zug_t(A1, A8, ZugTurm).Code();
  EXPECT_FALSE(b.PartieEinlesen(1, 1, falsch, nullptr));
  EXPECT_FALSE(b.PartieEinlesen(1, 1, zuege, "no fen"));
  EXPECT_FALSE(b.PartieEinlesen(1, 0, Zuege(Bauern32 + " g1f3"), nullptr));  // no weight, no statistic
  EXPECT_EQ(b.statistik.size(), 33u);
}

// Two games are one only when every move is the same: the key covers White's moves as much as Black's, in
// games of either length and whichever moves differ.
TEST(BuchErsteller, PartieschluesselUeberAlleZuege) {
  struct Fall_t {
    const char* was;
    std::string erste, zweite;
    bool zweiteNeu;
  };
  const Fall_t faelle[] = {
      {"White's last move differs, even length", Bauern32 + " b1d2 b8d7", Bauern32 + " g1f3 b8d7", true},
      {"White's first two moves swapped, even length",
       Bauern32 + " b1d2 b8d7", "b2b3 a7a6 a2a3" + Bauern32.substr(14) + " b1d2 b8d7", true},
      {"White's last move differs, odd length", Partie33, Bauern32 + " g1f3", true},
      {"Black's last move differs, even length", Bauern32 + " b1d2 b8d7", Bauern32 + " b1d2 g8f6", true},
      {"Black's first two moves swapped", Bauern32 + " b1d2", "a2a3 b7b6 b2b3 a7a6" + Bauern32.substr(19) + " b1d2",
       true},
      {"the same game, even length", Bauern32 + " b1d2 b8d7", Bauern32 + " b1d2 b8d7", false},
  };
  for (const Fall_t& f : faelle) {
    BuchErsteller_t b;
    ASSERT_TRUE(b.PartieEinlesen(1, 1, Zuege(f.erste), nullptr)) << f.was;
    EXPECT_EQ(b.PartieEinlesen(1, 1, Zuege(f.zweite), nullptr), f.zweiteNeu) << f.was;
    EXPECT_EQ(b.partieSchluessel.size(), f.zweiteNeu ? 2u : 1u) << f.was;
  }
}

TEST(BuchErsteller, UeberraschungUndGewicht) {
  const double e = 1 / (1 + std::pow(10.0, -500.0 / 400));  // White's expectation at 500 points more
  const std::string elo = "[WhiteElo \"2500\"]\n[BlackElo \"2000\"]\n";
  struct Fall_t {
    std::string pgn;
    uint32_t wert;
    double summe, gewicht;  // of 1. a3; gewicht 0: no statistic
  };
  const Fall_t faelle[] = {
      {Pgn(Partie33San, "1-0", "W", "S", elo), 1000, 0, 0},  // the much stronger player won: nothing learnt
      {Pgn(Partie33San, "1/2-1/2", "W", "S", elo), 1000, -(2 * e - 1), 1},
      {Pgn(Partie33San, "0-1", "W", "S", elo), 1000, -1 - (2 * e - 1), 1},
      {Pgn(Partie33San, "1-0"), 1000, 1, 1},
      {Pgn(Partie33San, "1-0"), 500, 0.25, 0.5},
      {Pgn(Partie33San, "1-0"), 0, 0, 0},
      {Pgn(Partie33San, "1-0"), uint32_t(-5), 0, 0},
      {Pgn(Partie33San, "*"), 1000, 0, 0},
      {Pgn(Partie33San, "1-0", "W", "S", "[Termination \"time\"]\n"), 1000, 0, 0},
      {Pgn(Partie33San, "1-0", "W", "S", "[Termination \"Time\"]\n"), 1000, 1, 1},
      {Pgn(Partie33San, "1-0", "W", "S", "[Termination \"time forfeit\"]\n"), 1000, 1, 1},
      {Pgn(Partie33San, "1-0", "W", "S", "[WhiteElo \"-3\"]\n"), 1000, 0, 0},  // below the minimum of -1
  };
  for (const Fall_t& f : faelle) {
    BuchErsteller_t b;
    EXPECT_TRUE(b.Hinzufuegen(PgnDatei(f.pgn).c_str(), f.wert, false));
    const ZugStatistik_t* s = Wurzelzug(b, "a2a3");
    ASSERT_EQ(s != nullptr, f.gewicht > 0) << f.pgn;
    if (s) {
      EXPECT_NEAR(s->summe, f.summe, 1e-12) << f.pgn;
      EXPECT_EQ(s->gewicht, f.gewicht) << f.pgn;
    }
  }
}

TEST(BuchErsteller, DateiFehler) {
  BuchErsteller_t b;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(b.Hinzufuegen(TestDatei("fehlt.pgn").c_str(), 1000, false));
  // The error ends the file; the game before it counts and the add succeeds.
  EXPECT_TRUE(b.Hinzufuegen(PgnDatei(Pgn(Partie33San, "1-0") + Pgn("1. e5", "1-0")).c_str(), 1000, false));
  const std::string fehler = testing::internal::GetCapturedStderr();
  EXPECT_NE(fehler.find("Cannot open file"), std::string::npos);
  EXPECT_NE(fehler.find("illegal move e5"), std::string::npos);
  EXPECT_EQ(b.statistik.size(), 33u);
}

TEST(BuchErsteller, MitCalcElo) {
  // The book game is a draw of two weaker players; short games between them and two stronger ones rate them.
  const std::string datei = PgnDatei(Pgn(Partie33San, "1/2-1/2", "A", "B") + Pgn("1. e4", "1/2-1/2", "S", "T") +
                                     Pgn("1. e4", "1-0", "S", "A") + Pgn("1. e4", "1/2-1/2", "A", "S") +
                                     Pgn("1. e4", "1-0", "T", "B") + Pgn("1. e4", "1/2-1/2", "B", "T"));
  std::map<std::string, int> elo;
  int maxElo, maxSchwaecher;
  ASSERT_TRUE(EloBerechnen(datei.c_str(), &elo, &maxElo, &maxSchwaecher));
  const double x = std::max(400.0, maxElo - 2000.0);
  const double w = std::min(1.0, ((elo["A"] + elo["B"]) / 2.0 - maxSchwaecher + x) / x);
  const double erwartet = 1 / (1 + std::pow(10.0, -(elo["A"] - elo["B"]) / 400.0));
  ASSERT_GT(w, 0) << elo["A"] << " " << elo["B"] << " " << maxElo << " " << maxSchwaecher;
  ASSERT_LT(w, 1);  // the draw's players are weaker than the weaker of S and T

  BuchErsteller_t b;
  EXPECT_TRUE(b.Hinzufuegen(datei.c_str(), 1000, true));
  const ZugStatistik_t* s = Wurzelzug(b, "a2a3");
  ASSERT_NE(s, nullptr);
  EXPECT_NEAR(s->gewicht, w, 1e-12);
  EXPECT_NEAR(s->summe, w * w * -(2 * erwartet - 1), 1e-12);
}

TEST(BuchErsteller, Sperre) {
  BuchErsteller_t b;
  EXPECT_TRUE(b.PartieEinlesen(1, 1, Zuege(Partie33), nullptr));
  b.gesperrt = true;
  EXPECT_TRUE(b.PartieEinlesen(1, 1, Zuege(Bauern32 + " g1f3"), nullptr));  // its last move is new: dropped
  EXPECT_EQ(b.statistik.size(), 33u);
  EXPECT_EQ(Wurzelzug(b, "a2a3")->gewicht, 2.0);
  b.gesperrt = false;
  EXPECT_TRUE(b.PartieEinlesen(1, 1, Zuege(Bauern32 + " g1h3"), nullptr));
  EXPECT_EQ(b.statistik.size(), 34u);
}

TEST(BuchErsteller, GespiegelteLinienTeilen) {
  const char* nachE4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
  const char* gespiegelt = "rnbqkbnr/pppp1ppp/8/4p3/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1";
  std::string zuege;
  for (const char* reihen : {"76", "65"})
    for (char linie : std::string("abcdfgh"))
      zuege += std::string{linie, reihen[0], linie, reihen[1], ' ', linie, char('9' - reihen[0] + '0'), linie,
                           char('9' - reihen[1] + '0'), ' '};
  zuege += "b8d7 b1d2 g8f6 g1f3 d7b6 d2b3";
  BuchErsteller_t b;
  EXPECT_TRUE(b.PartieEinlesen(1, 1, Zuege(zuege, nachE4), nachE4));
  EXPECT_TRUE(b.PartieEinlesen(1, 1, Zuege(Gespiegelt(zuege), gespiegelt), gespiegelt));
  EXPECT_EQ(b.statistik.size(), 34u);
  for (const auto& [schluessel, s] : b.statistik) EXPECT_EQ(s.gewicht, 2.0);
}

namespace {

// A hand-made statistic for the last move of a coordinate line, behind those already held for its position.
ZugStatistik_t& StatistikAnlegen(BuchErsteller_t& b, const std::string& linie, double summe, double gewicht) {
  BuchStellung_t paar;
  BuchHalbzug_t hz[2];
  paar.Setzen(Stellung_t(), hz[0]);
  const auto liste = Zuege(linie);
  for (size_t k = 0; k + 1 < liste.size(); ++k) {
    BuchRuecknahme_t r;
    paar.ZugAusfuehren(Zug_t(liste[k]), hz[k & 1], hz[~k & 1], r);
  }
  const BuchHalbzug_t& letzte = hz[(liste.size() - 1) & 1];
  b.Eintragen(letzte.schluessel, {summe, gewicht, 0, 0, 0, int(letzte.Normalisiert(liste.back())), false});
  return std::prev(b.statistik.equal_range(letzte.schluessel).second)->second;
}

// A builder with hand-made statistics along coordinate lines: {line, gewicht, wert} per move, where the
// line's last move is the one described.
struct Baum_t {
  struct Eintrag_t {
    std::string linie;
    double gewicht;
    float wert;
  };
  Baum_t(std::initializer_list<Eintrag_t> zuege) {
    for (const Eintrag_t& z : zuege) StatistikAnlegen(b, z.linie, 0, z.gewicht).wert = z.wert;
  }
  std::string Schreiben(double schwelle, double breite) {
    BuchStellung_t paar;
    BuchHalbzug_t hz;
    paar.Setzen(Stellung_t(), hz);
    b.minBreite = 3;
    b.BesuchtLoeschen();
    std::ostringstream aus;
    b.BaumSchreiben(aus, paar, hz, 0, schwelle, breite);
    return aus.str();
  }
  BuchErsteller_t b;
};

}  // namespace

TEST(BuchErsteller, Layout) {
  Baum_t baum{{"e2e4", 5, 0}, {"d2d4", 5, -12.3f}, {"e2e4 e7e5", 5, 0}, {"e2e4 c7c5", 5, -14.8f}};
  EXPECT_EQ(baum.Schreiben(3, 25) + " * -1\n",
            "  e2e4 99   e7e5 99  *\n            c7c5 40  * *\n  d2d4 50  * * -1\n");
}

TEST(BuchErsteller, GewichteUndBreiten) {
  struct Fall_t {
    Baum_t baum;
    double schwelle, breite;
    std::string text;
  };
  Fall_t faelle[] = {
      // 10 below the best: weight 59, and its replies are weighed over a width of 15.
      {{{"e2e4", 5, 0}, {"d2d4", 5, -10}, {"d2d4 d7d5", 5, 0}, {"d2d4 g8f6", 5, -10}},
       3, 25, "  e2e4 99  *\n  d2d4 59   d7d5 99  *\n            g8f6 33  * *"},
      // A full width below: weight 0, and its replies get the smallest width, 3.
      {{{"e2e4", 5, 0}, {"d2d4", 5, -30}, {"d2d4 d7d5", 5, 0}, {"d2d4 g8f6", 5, -1}},
       3, 25, "  e2e4 99  *\n  d2d4  0   d7d5 99  *\n            g8f6 66  * *"},
      // Exactly the threshold is enough; replies below it leave an empty list.
      {{{"e2e4", 3, 0}, {"e2e4 e7e5", 2.999, 0}, {"d2d4", 2.999, 0}}, 3, 25, "  e2e4 99  *"},
      {{{"e2e4", 2, 0}}, 3, 25, ""},
      // A position reached by two move orders is written once; the other order ends in " *".
      {{{"g1f3", 5, 0}, {"g1f3 g8f6", 5, 0}, {"g1f3 g8f6 b1c3", 5, 0}, {"g1f3 g8f6 b1c3 e7e6", 5, 0},
        {"b1c3", 5, -1}, {"b1c3 g8f6", 5, 0}, {"b1c3 g8f6 g1f3", 5, 0}},
       3, 25,
       "  g1f3 99   g8f6 99   b1c3 99   e7e6 99  * * * *\n  b1c3 95   g8f6 99   g1f3 99  * * *"},
  };
  for (Fall_t& f : faelle) EXPECT_EQ(f.baum.Schreiben(f.schwelle, f.breite), f.text);
}

// Weights at ordinary widths through the whole value calculation: replies blended into their move (a reply
// whose mean lies within a third of the combined spread of the best counts in part, a reply below the threshold
// still counts), weights falling over the width and narrower widths handed to the replies of weaker moves.
// The expected books were worked out from the formulas with a calculator (Python, in double precision and
// rounding to single precision where the values are stored as float). Some figures for width 25: 1. d4 has the
// replies Nf6 and d5 (Black's means -1/30 and -0.05; factor 0.52 for d5), so its mean becomes
// 0.2 x 0.06 + 0.8 x 0.0416 = 0.0453 and its value 3 ln 5 + 400 log10(1.0453 / 0.9547) = 20.58; the best,
// 1. c4, is worth 3 ln 3 + 400 log10(1.1 / 0.9) = 38.16, so 1. d4 weighs 99 x (20.58 - 38.16 + 25) / 25 = 29.4
// and hands the width 7.42 to its replies; 1. Nf3, of the highest value but played twice, is not written.
TEST(BuchErsteller, GewichteUeberDieWertberechnung) {
  const struct {
    double breite;
    std::string buch;
  } faelle[] = {
      {25, "  c2c4 99  *\n  g2g3 91  *\n  d2d4 29   g8f6 99  *\n            d7d5 33  * *\n"
           "  e2e4  0   c7c5 99   g1f3 99  * *\n            e7e5  0  * *\n  b2b3  0   e7e5 99  * * * -1\n"},
      {10, "  c2c4 99  *\n  g2g3 79  *\n  d2d4  0   g8f6 99  *\n            d7d5  0  * *\n"
           "  e2e4  0   c7c5 99   g1f3 99  * *\n            e7e5  0  * *\n  b2b3  0   e7e5 99  * * * -1\n"},
  };
  for (const auto& f : faelle) {
    BuchErsteller_t b;
    const struct {
      const char* linie;
      double summe, gewicht;
    } statistiken[] = {
        {"e2e4", 0.5, 4}, {"e2e4 e7e5", -0.2, 4}, {"e2e4 c7c5", -0.1, 3}, {"e2e4 c7c5 g1f3", 0.1, 3},
        {"e2e4 e7e6", 0.3, 2}, {"d2d4", 0.3, 5}, {"d2d4 d7d5", -0.2, 4}, {"d2d4 g8f6", -0.1, 3},
        {"c2c4", 0.3, 3}, {"b2b3", -1.5, 3}, {"b2b3 e7e5", 0.3, 3}, {"g2g3", 0.45, 5}, {"g1f3", 0.3, 2},
    };
    for (const auto& s : statistiken) StatistikAnlegen(b, s.linie, s.summe, s.gewicht);
    const std::string datei = TestDatei("gewichte.opn");
    ASSERT_TRUE(b.Schreiben(datei.c_str(), 3, f.breite));
    EXPECT_EQ(DateiInhalt(datei), f.buch) << f.breite;
    // The blended means and the values of the first moves, from the same calculation.
    const struct {
      const char* zug;
      float mittel, wert;
    } wurzel[] = {{"e2e4", -0.0136156f, -0.571956f}, {"d2d4", 0.0453055f, 20.579836f}, {"c2c4", 0.1f, 38.155914f},
                  {"b2b3", -0.18f, -59.931427f}, {"g2g3", 0.09f, 36.182369f}, {"g1f3", 0.15f, 54.590999f}};
    for (const auto& w : wurzel) {
      EXPECT_NEAR(Wurzelzug(b, w.zug)->mittel, w.mittel, 1e-6) << w.zug;
      EXPECT_NEAR(Wurzelzug(b, w.zug)->wert, w.wert, 1e-4) << w.zug;
    }
  }
}

// A move played exactly the threshold number of times is written, whatever its replies do to its sums: three
// games of one line at the default threshold of 3, each ending in a different move and result.
TEST(BuchErsteller, SchwelleUeberDieWertberechnung) {
  const char* ergebnisse[][3] = {{"1-0", "1-0", "0-1"}, {"1-0", "0-1", "1/2-1/2"}, {"0-1", "0-1", "1-0"},
                                 {"1/2-1/2", "1/2-1/2", "1-0"}};
  const char* letzte[] = {"Nd2", "Nf3", "Nh3"};
  // The whole line of 32 plies, each move the only one of its position, then the closing stars.
  std::string linie;
  std::istringstream ein(Bauern32);
  for (std::string zug; ein >> zug;) linie += std::string(6 - zug.size(), ' ') + zug + " 99 ";
  for (int i = 0; i < 33; ++i) linie += " *";
  for (const auto& e : ergebnisse) {
    std::string pgn;
    for (int i = 0; i < 3; ++i) pgn += Pgn(Partie33San.substr(0, Partie33San.size() - 3) + letzte[i], e[i]);
    BuchErsteller_t b;
    ASSERT_TRUE(b.Hinzufuegen(PgnDatei(pgn).c_str(), 1000, false));
    const std::string datei = TestDatei("schwelle.opn");
    ASSERT_TRUE(b.Schreiben(datei.c_str(), 3, 25));
    EXPECT_EQ(DateiInhalt(datei), linie + " -1\n") << e[0] << " " << e[1] << " " << e[2];
    // The weights stay the counted ones.
    for (const auto& [k, s] : b.statistik) EXPECT_TRUE(s.gewicht == 3 || s.gewicht == 1) << s.gewicht;
  }
}

TEST(BuchErsteller, Werte) {
  struct Fall_t {
    double summe;
    float wert;
  };
  // One game of full weight and no replies: a mean of +1 is worth 400, -1 worth -400.
  for (const Fall_t& f : {Fall_t{1, 400}, Fall_t{-1, -400}, Fall_t{0, 0}}) {
    BuchErsteller_t b;
    b.Eintragen(Startschluessel(), {f.summe, 1, 0, 0, 0, Stellung_t().ZugLesen("e2e4").Code(), false});
    BuchStellung_t paar;
    BuchHalbzug_t hz;
    paar.Setzen(Stellung_t(), hz);
    ZugStatistik_t wurzel{};
    b.StatistikBerechnen(paar, hz, &wurzel);
    const ZugStatistik_t& s = b.statistik.begin()->second;
    EXPECT_NEAR(s.wert, f.wert, 1e-3);
    EXPECT_FLOAT_EQ(s.mittel, float(f.summe));
    EXPECT_FLOAT_EQ(s.streuung, 1);
    EXPECT_EQ(wurzel.gewicht, 0);
  }
}

TEST(BuchErsteller, AntwortenZiehenDenMittelwert) {
  // 1. e4 won by White in four games; its single reply e5 was won by Black's side in the same games'
  // continuation only once: the reply's sums enter with a minus sign, weighted 0.8 against 0.2.
  BuchErsteller_t b;
  BuchStellung_t paar;
  BuchHalbzug_t hz, nach;
  paar.Setzen(Stellung_t(), hz);
  const Zug_t e4 = Stellung_t().ZugLesen("e2e4");
  BuchRuecknahme_t r;
  ASSERT_TRUE(paar.ZugAusfuehren(e4, hz, nach, r));
  const uint32_t e5 = nach.Normalisiert(paar.stellung.ZugLesen("e7e5").Code());
  paar.ZugZuruecknehmen(r);
  b.Eintragen(hz.schluessel, {4, 4, 0, 0, 0, e4.Code(), false});
  b.Eintragen(nach.schluessel, {1, 2, 0, 0, 0, int(e5), false});
  ZugStatistik_t wurzel{};
  b.StatistikBerechnen(paar, hz, &wurzel);
  const ZugStatistik_t& s = b.statistik.find(hz.schluessel)->second;
  // f = 4 / (0.2 * 4 + 0.8 * 2); summe = 4 * 0.2f - 1 * 0.8f.
  const double f = 4 / (0.2 * 4 + 0.8 * 2);
  EXPECT_NEAR(s.gewicht, 4, 1e-12);
  EXPECT_NEAR(s.summe, 4 * 0.2 * f - 1 * 0.8 * f, 1e-12);
  EXPECT_FLOAT_EQ(s.mittel, float(s.summe / 4));
}

TEST(BuchErsteller, MinBreite) {
  for (auto [breite, minBreite] : {std::pair{2.0, 1.0}, {3.0, 3.0}, {4.0, 3.0}, {25.0, 3.0}, {0.0, 0.5}, {-7.0, 0.5}}) {
    BuchErsteller_t b;
    const std::string datei = TestDatei("breite.opn");
    ASSERT_TRUE(b.Schreiben(datei.c_str(), 3, breite));
    EXPECT_EQ(b.minBreite, minBreite) << breite;
    EXPECT_EQ(DateiInhalt(datei), " * -1\n");  // nothing learnt: the empty root list
  }
}

TEST(BuchErsteller, SchreibfehlerBehaeltStatistik) {
  struct Fall_t {
    std::string datei, meldung;
  };
  std::vector<Fall_t> faelle = {{TestDatei("kein/ordner.opn"), "info string error opening the output file "}};
  if (std::filesystem::exists("/dev/full")) faelle.push_back({"/dev/full", "info string error writing the output file "});
  for (const Fall_t& f : faelle) {
    BuchErsteller_t b;
    ASSERT_TRUE(b.PartieEinlesen(1, 1, Zuege(Partie33), nullptr));
    ASSERT_TRUE(b.PartieEinlesen(-1, 1, Zuege(Bauern32 + " g1f3"), nullptr));
    std::vector<std::pair<double, double>> vorher;
    for (const auto& [k, s] : b.statistik) vorher.emplace_back(s.summe, s.gewicht);
    testing::internal::CaptureStderr();
    EXPECT_FALSE(b.Schreiben(f.datei.c_str(), 0, 25));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), f.meldung + f.datei + "\n");
    std::vector<std::pair<double, double>> nachher;
    for (const auto& [k, s] : b.statistik) nachher.emplace_back(s.summe, s.gewicht);
    EXPECT_EQ(vorher, nachher);
  }
  if (std::filesystem::exists("/dev/full")) {
    EXPECT_TRUE(std::filesystem::is_character_file("/dev/full"));  // devices are written in place
  }
}

TEST(BuchErsteller, NeuesBuchErsetztDasAlteErstWennEsGanzIst) {
  const std::string datei = TestDatei("ersetzt.opn");
  {
    BuchErsteller_t b;
    ASSERT_TRUE(b.PartieEinlesen(1, 1, Zuege(Partie33), nullptr));
    ASSERT_TRUE(b.Schreiben(datei.c_str(), 0, 25));
  }
  const std::string alt = DateiInhalt(datei);
  BuchErsteller_t leer;
  ASSERT_TRUE(leer.Schreiben(datei.c_str(), 3, 25));
  EXPECT_NE(DateiInhalt(datei), alt);
  EXPECT_EQ(DateiInhalt(datei), " * -1\n");
  EXPECT_FALSE(std::filesystem::exists(datei + ".neu"));
}

// Random games through PGN, the builder and the writer, and back through the book in play: the book holds
// exactly the moves of the written tree, and the best move of every position has weight 99.
TEST(BuchErsteller, RundreiseDurchDasBuch) {
  std::mt19937 zufall(17);
  std::string pgn;
  const char* ergebnisse[] = {"1-0", "0-1", "1/2-1/2"};
  for (int i = 0; i < 300; ++i) pgn += Pgn(ZufallsPartie(zufall, 60, 3).san, ergebnisse[zufall() % 3]);
  BuchErsteller_t b;
  ASSERT_TRUE(b.Hinzufuegen(PgnDatei(pgn).c_str(), 1000, false));
  const std::string datei = TestDatei("rundreise.opn");
  ASSERT_TRUE(b.Schreiben(datei.c_str(), 2, 100000));  // so wide that every written move keeps weight 98 or 99

  std::set<std::pair<uint64_t, uint32_t>> geschrieben;
  for (const auto& [k, s] : b.statistik)
    if (s.besucht && s.gewicht >= 2) geschrieben.insert({k, uint32_t(s.zug)});
  ASSERT_GT(geschrieben.size(), 50u);

  Eroeffnungsbuch_t buch;
  buch.DateiNameSetzen(datei);
  ASSERT_TRUE(buch.Laden());
  std::set<std::pair<uint64_t, uint32_t>> gelesen;
  std::map<uint64_t, uint32_t> bestes;
  for (const BuchEintrag_t& e : buch.Eintraege()) {
    gelesen.insert({e.schluessel, e.zug});
    bestes[e.schluessel] = std::max(bestes[e.schluessel], e.gewicht);
    EXPECT_GE(e.gewicht, 98u);
  }
  EXPECT_EQ(gelesen, geschrieben);
  for (const auto& [k, g] : bestes) EXPECT_EQ(g, 99u);
}
