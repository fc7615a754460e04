// The test-position extractor in pieces: the acceptance rule, the state file and the output file as untrusted
// input, the producer's candidates and game numbers, one job's search, and the progress the state file keeps.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <iterator>
#include <set>
#include <string>

#include "tests/buch/buch_hilfe.h"
#include "tests/plattform/dateigrenze.h"
#include "tests/werkzeuge/testpos_hilfe.h"
#include "werkzeuge/testpos.h"
#include "werkzeuge/testpos_generator.h"
#include "werkzeuge/testpos_zustand.h"

namespace {

// A state file naming aus.txt and the PGN text as spiel.pgn; returns its path.
std::string Vorbereiten(const std::string& pgn, int64_t partieNr, const std::string& ausgabe = "") {
  DateiSchreiben(TestDatei("spiel.pgn"), pgn);
  DateiSchreiben(TestDatei("aus.txt"), ausgabe);
  const std::string zustand = TestDatei("zustand.txt");
  DateiSchreiben(zustand, TestDatei("aus.txt") + "\n" + std::to_string(partieNr) + "\n" + TestDatei("spiel.pgn") + "\n");
  return zustand;
}

struct Kandidaten_t {
  std::vector<TestposAuftrag_t> auftraege;
  std::string fortschritt;  // standard output
  std::string fehler;       // standard error
  int32_t partieNrNachStart = 0;
};

// Every candidate the producer gives for the state file.
Kandidaten_t AlleKandidaten(const std::string& zustand) {
  Kandidaten_t k;
  testing::internal::CaptureStdout();
  testing::internal::CaptureStderr();
  {
    TestposGenerator_t generator(zustand.c_str());
    k.partieNrNachStart = generator.partieNr;
    auto a = std::make_unique<TestposAuftrag_t>();
    while (generator.IstBereit() && generator.NaechsterKandidat(a.get())) k.auftraege.push_back(*a);
  }
  k.fortschritt = testing::internal::GetCapturedStdout();
  k.fehler = testing::internal::GetCapturedStderr();
  return k;
}

std::string Fortschritt(const std::vector<int32_t>& partien) {
  std::string text;
  char zeile[1100];
  for (int32_t n : partien) {
    std::snprintf(zeile, sizeof zeile, "<%s>: Partie %6d\n", TestDatei("aus.txt").c_str(), n);
    text += zeile;
  }
  return text;
}

}  // namespace

TEST(Testpos, AnnahmeNachErgebnisUndSeiteAmZug) {
  struct Fall_t {
    int32_t ergebnis, suchWert, ruheWert;
    Farbe seite;
    bool angenommen;
  };
  const Fall_t faelle[] = {
      {WeissGewinnt, 300, 100, Weiss, true},
      {WeissGewinnt, 100, 100, Weiss, true},
      {WeissGewinnt, 100, 300, Weiss, false},
      // Black to move: both scores turn to White's view first.
      {WeissGewinnt, -300, -100, Schwarz, true},
      {WeissGewinnt, -100, -300, Schwarz, false},
      {SchwarzGewinnt, -300, -100, Weiss, true},
      {SchwarzGewinnt, 300, 100, Schwarz, true},
      {SchwarzGewinnt, 100, 300, Schwarz, false},
      // A draw keeps a search score not farther from 0 than the quiescence score.
      {Unentschieden, 50, 100, Weiss, true},
      {Unentschieden, -100, 100, Schwarz, true},
      {Unentschieden, 150, -100, Weiss, false},
      {Unentschieden, MattGrenze, -MattGrenze, Weiss, true},
      {Unentschieden, 2, 0, Weiss, false},
      // -1, 0 and 1 drop the position whatever the result.
      {WeissGewinnt, 1, -500, Weiss, false},
      {SchwarzGewinnt, -1, 500, Weiss, false},
      {Unentschieden, 0, 0, Weiss, false},
      {WeissGewinnt, 2, -500, Weiss, true},
      {ErgebnisUnbekannt, 300, 100, Weiss, false},
  };
  for (const Fall_t& f : faelle)
    EXPECT_EQ(TestposAnnehmen(f.ergebnis, f.suchWert, f.ruheWert, f.seite), f.angenommen)
        << f.ergebnis << " " << f.suchWert << " " << f.ruheWert << " " << f.seite;
}

TEST(Testpos, ZustandsdateiAlsUnsichereEingabe) {
  struct Fall_t {
    std::string inhalt;
    bool gut;
    int64_t partieNr;
  };
  const std::string lang998(998, 'x'), lang999(999, 'x');
  const Fall_t faelle[] = {
      {"aus.txt\n-1\nspiel.pgn\n", true, -1},
      {"aus.txt \t\r\n 12 \r\nspiel.pgn  \r\n", true, 12},
      {"aus.txt\n-7\nspiel.pgn", true, -7},
      {"aus.txt\n+5\nspiel.pgn\nweitere Zeile\n", true, 5},
      {lang998 + "\n3\nspiel.pgn\n", true, 3},
      {lang999 + "\n3\nspiel.pgn\n", false, 0},
      {"aus.txt\n3\n" + std::string(100000, 'y'), false, 0},
      {"aus.txt\n5\n", false, 0},
      {"aus.txt\n", false, 0},
      {"", false, 0},
      {"aus.txt\nabc\nspiel.pgn\n", false, 0},
      {"aus.txt\n12abc\nspiel.pgn\n", false, 0},
      {"aus.txt\n\nspiel.pgn\n", false, 0},
      {"aus.txt\n99999999999999999999999\nspiel.pgn\n", false, 0},
      {"\n5\nspiel.pgn\n", false, 0},
      {"aus.txt\n5\n \t \n", false, 0},
      {std::string("a\0b\n\0\n\0\n", 8), false, 0},
      // A UTF-8 mark, as Windows editors write it, is no part of the first name.
      {std::string("\xEF\xBB\xBF") + "aus.txt\n-1\nspiel.pgn\n", true, -1},
      {"\xEF\xBB\xBF\n-1\nspiel.pgn\n", false, 0},
  };
  const std::string datei = TestDatei("zustand.txt");
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.inhalt.substr(0, 40));
    DateiSchreiben(datei, f.inhalt);
    TestposZustand_t z;
    testing::internal::CaptureStderr();
    EXPECT_EQ(ZustandLesen(datei.c_str(), z), f.gut);
    const std::string fehler = testing::internal::GetCapturedStderr();
    EXPECT_EQ(fehler.empty(), f.gut) << fehler;
    if (!f.gut) continue;
    EXPECT_EQ(z.partieNr, f.partieNr);
    EXPECT_EQ(z.pgnDatei, "spiel.pgn");
    EXPECT_EQ(z.ausgabeDatei.front(), f.inhalt[0] == 'x' ? 'x' : 'a');
    EXPECT_EQ(z.ausgabeDatei.back(), f.inhalt[0] == 'x' ? 'x' : 't');
  }
  // Missing, a folder, a device that never ends.
  for (const std::string& pfad : {TestDatei("fehlt.txt"), TestDatei(""), std::string("/dev/zero")}) {
    TestposZustand_t z;
    testing::internal::CaptureStderr();
    EXPECT_FALSE(ZustandLesen(pfad.c_str(), z));
    EXPECT_EQ(testing::internal::GetCapturedStderr(), "info string Testpos: cannot open the state file " + pfad + "\n");
  }
}

TEST(Testpos, ZustandWirdGanzErsetztOderBleibt) {
  const std::string datei = TestDatei("zustand.txt");
  DateiSchreiben(datei, "alt\n1\nalt.pgn\n");
  EXPECT_TRUE(ZustandSchreiben(datei.c_str(), {"aus.txt", 41, "spiel.pgn"}));
  EXPECT_EQ(DateiInhalt(datei), "aus.txt\n41\nspiel.pgn\n");
  EXPECT_FALSE(std::filesystem::exists(datei + ".tmp"));

  // A file of the user's under the temporary name is left alone.
  std::filesystem::create_directories(TestDatei("ordner"));
  const std::string zustand = TestDatei("ordner") + "/zustand.txt";
  std::filesystem::create_directories(zustand + ".tmp");
  EXPECT_TRUE(ZustandSchreiben(zustand.c_str(), {"aus.txt", 3, "spiel.pgn"}));
  EXPECT_EQ(DateiInhalt(zustand), "aus.txt\n3\nspiel.pgn\n");
  EXPECT_TRUE(std::filesystem::is_directory(zustand + ".tmp"));

  // A state that cannot be written (the disk full) fails; the old one stays whole.
  {
    Dateigrenze_t voll(0);
    EXPECT_FALSE(ZustandSchreiben(zustand.c_str(), {"aus.txt", 9, "spiel.pgn"}));
  }
  EXPECT_EQ(DateiInhalt(zustand), "aus.txt\n3\nspiel.pgn\n");
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(TestDatei("ordner")), {}), 2);
}

TEST(Testpos, AusgabedateiLiefertDieSchluesselUndVerliertDieHalbeZeile) {
  const char* fen = "r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq -";
  Stellung_t s;
  s.FenLesen(fen);
  const std::string ganz = "     120    -340 " + std::string(fen) + "\n" +  // the one usable line
                           "kurz\n" + "\n" + std::string(5000, '7') + "\n" +
                           "       1       2 kein fen\n" + std::string(20, '\0') + "\n" +
                           "       1       2 rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR\n";
  // A run stopped in the middle of a line left this half line.
  const std::string halb = "     -15     900 rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQ";
  const std::string zustand = Vorbereiten("", -1, ganz + halb);
  testing::internal::CaptureStderr();
  TestposGenerator_t generator(zustand.c_str());
  const std::string fehler = testing::internal::GetCapturedStderr();
  EXPECT_TRUE(generator.IstBereit());
  EXPECT_NE(fehler.find("removed the incomplete last line of"), std::string::npos) << fehler;
  EXPECT_EQ(DateiInhalt(TestDatei("aus.txt")), ganz);
  EXPECT_EQ(generator.schluessel.count(Schluessel(s)), 1u);
  EXPECT_EQ(generator.schluessel.size(), 1u);  // a FEN without its side to move is refused too

  // A file that ends with its line end is left as it is.
  const std::string zustand2 = Vorbereiten("", -1, ganz);
  testing::internal::CaptureStderr();
  TestposGenerator_t nochmal(zustand2.c_str());
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
  EXPECT_EQ(DateiInhalt(TestDatei("aus.txt")), ganz);
}

TEST(Testpos, SpielnummerDesZustandsUeberspringtPartien) {
  const TestposPartien_t p = TestposPartien();
  ASSERT_EQ(p.taugliche, (std::vector<int32_t>{1, 2, 3, 6, 7}));
  struct Fall_t {
    int64_t partieNr;
    int32_t nachStart;  // games read at start
    std::vector<int32_t> fortschritt;
  };
  const Fall_t faelle[] = {
      {-1, 0, {1, 2, 3, 6, 7}},
      {-5, 0, {1, 2, 3, 6, 7}},
      {0, 1, {2, 3, 6, 7}},
      {2, 3, {6, 7}},
      {5, 6, {7}},
      {6, 7, {}},
      {100, 7, {}},
  };
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.partieNr);
    const Kandidaten_t k = AlleKandidaten(Vorbereiten(p.pgn, f.partieNr));
    EXPECT_EQ(k.partieNrNachStart, f.nachStart);
    EXPECT_EQ(k.fortschritt, Fortschritt(f.fortschritt));
    EXPECT_EQ(k.fehler, "");
    for (const TestposAuftrag_t& a : k.auftraege) EXPECT_GT(a.partieNr, f.nachStart);
  }
}

TEST(Testpos, KandidatenSindRuhigAusgeglichenUndNeu) {
  const TestposPartien_t p = TestposPartien();
  // Positions already in the output file are never taken again.
  Partiestellung_t start;
  const std::string bekannt = "       0       0 " + std::string("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -\n");
  Suche_t suche;
  int anzahl = 0;
  for (int lauf = 0; lauf < 3; ++lauf) {
    const Kandidaten_t k = AlleKandidaten(Vorbereiten(p.pgn, -1, bekannt));
    EXPECT_EQ(k.fortschritt, Fortschritt(p.taugliche));
    std::set<uint64_t> dieserLauf;
    for (const TestposAuftrag_t& a : k.auftraege) {
      Halbzugdaten_t hz;
      hz.Berechnen(a.stellung);
      char fen[100];
      SCOPED_TRACE(a.stellung.FenSchreiben(fen));
      EXPECT_TRUE(dieserLauf.insert(hz.schluessel).second);
      EXPECT_NE(hz.schluessel, Schluessel(start));
      const auto [von, bis] = p.stellungen.equal_range(hz.schluessel);
      ASSERT_NE(von, bis);
      EXPECT_EQ(a.ergebnis, von->second);
      EXPECT_GE(a.stellung.figuren[Weiss].anzahl[Alle] + a.stellung.figuren[Schwarz].anzahl[Alle], 6);
      EXPECT_LE(a.stellung.verlaufAnzahl, 10);
      EXPECT_FALSE(hz.bedrohung[a.stellung.seiteAmZug].angegriffen &
                   a.stellung.figuren[a.stellung.seiteAmZug].bitboard[Koenig]);
      int32_t q = 0;
      EXPECT_TRUE(suche.IstRuhig(a.stellung, 0, &q));
      EXPECT_EQ(q, a.ruheWert);
      EXPECT_LE(std::abs(q), int32_t(std::min(hz.schluessel % 4151, hz.schluessel % 2651)) + 850);
      EXPECT_EQ(a.fen[0], 0);
    }
    anzahl += int(k.auftraege.size());
  }
  EXPECT_GT(anzahl, 3);
}

TEST(Testpos, FeindlichePgnDateienEndenGeordnet) {
  const TestposPartien_t p = TestposPartien();
  const std::string kopf = "[White \"a\"]\n[Black \"b\"]\n[Result \"1-0\"]\n";
  struct Fall_t {
    std::string pgn;
    std::vector<int32_t> fortschritt;
    bool meldung;
  };
  const Fall_t faelle[] = {
      {"", {}, false},
      {std::string(200000, 'N'), {}, true},
      {kopf + "[FEN \"" + std::string(5000, '8') + "\"]\n1. e4 1-0", {}, true},
      {kopf + "[FEN \"8/8/8/8/8/8/8/8 w - - 0 1\"]\n1-0", {}, true},
      {"[White \"" + std::string(100000, 'w'), {}, true},
      {p.pgn + kopf + "1. e4 e5 2. Ke3 1-0\n" + p.pgn, p.taugliche, true},
      {p.pgn + "\x01\xff\xfe" + std::string(3000, '(') + p.pgn, p.taugliche, true},
      // The last game ends without its termination marker: it is not delivered, and nothing is said.
      {p.pgn.substr(0, p.pgn.size() - std::strlen("1/2-1/2\n\n")), {1, 2, 3, 6}, false},
  };
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.pgn.substr(0, 60));
    const Kandidaten_t k = AlleKandidaten(Vorbereiten(f.pgn, -1));
    EXPECT_EQ(k.fortschritt, Fortschritt(f.fortschritt));
    EXPECT_EQ(!k.fehler.empty(), f.meldung) << k.fehler;
  }
}

TEST(Testpos, AuftragSuchtMitKleinemBudgetUndEntscheidet) {
  struct Fall_t {
    const char* fen;
    int32_t ergebnis;
  };
  const Fall_t faelle[] = {
      {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", WeissGewinnt},
      {"r1bqkbnr/pppp1ppp/2n5/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R w KQkq - 2 3", SchwarzGewinnt},
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", WeissGewinnt},       // mates soon: the score is clamped
      {"4k3/8/8/8/8/8/8/R3K2R w KQ - 0 1", Unentschieden},
      {"8/8/4k3/8/8/3K4/8/8 b - - 0 1", Unentschieden},          // a dead draw scores 0
      {"2kr4/ppp5/8/8/8/8/5PPP/6K1 b - - 0 1", SchwarzGewinnt},
  };
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.fen);
    auto a = std::make_unique<TestposAuftrag_t>();
    Halbzugdaten_t hz;
    ASSERT_TRUE(a->stellung.FenSetzen(hz, f.fen));
    a->ergebnis = f.ergebnis;
    a->ruheWert = 100;
    std::strcpy(a->fen, "alt");
    a->Ausfuehren(20000);
    EXPECT_LE(std::abs(a->suchWert), MattGrenze);
    const bool angenommen = TestposAnnehmen(f.ergebnis, a->suchWert, 100, a->stellung.seiteAmZug);
    char fen[100];
    EXPECT_STREQ(a->fen, angenommen ? a->stellung.FenSchreiben(fen) : "");
  }
  auto matt = std::make_unique<TestposAuftrag_t>();
  Halbzugdaten_t hz;
  matt->stellung.FenSetzen(hz, "6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  matt->ergebnis = WeissGewinnt;
  matt->ruheWert = 0;
  matt->Ausfuehren(20000);
  EXPECT_EQ(matt->suchWert, MattGrenze);
}

TEST(Testpos, StandZeigtNurGanzErledigtePartien) {
  const std::string zustand = TestDatei("zustand.txt"), aus = TestDatei("aus.txt");
  DateiSchreiben(aus, "");
  DateiSchreiben(zustand, "unveraendert\n");
  auto pool = std::make_unique<TestposPool_t>();
  pool->ausgabe = std::fopen(aus.c_str(), "a");
  ASSERT_NE(pool->ausgabe, nullptr);
  pool->erledigt = 1;  // the state named game 1 (counted from 1) as done
  pool->verteiltBis = 2;
  auto auftrag = [&](int32_t partieNr, const char* fen) {
    TestposAuftrag_t& a = pool->auftraege[0];
    a.partieNr = partieNr;
    a.ruheWert = -12;
    a.suchWert = 345;
    std::strcpy(a.fen, fen);
    a.zustandsDatei = zustand.c_str();
    a.ausgabeDatei = aus.c_str();
    a.pgnDatei = "spiel.pgn";
    return a;
  };
  const std::string kein = "unveraendert\n";
  struct Schritt_t {
    char art;  // 'v' hand out, 'a' finish
    int32_t partieNr;
    const char* fen;
    std::string zustand;  // afterwards
  };
  // Games 2 and 3 give jobs; 3's finishes first, yet the state moves only once game 2 is done too, and
  // then names game 3 (counted from 0: 2). Game 4 is not done while the producer may still take from it.
  const std::string bis3 = aus + "\n2\nspiel.pgn\n";
  const Schritt_t schritte[] = {
      {'v', 2, "", kein},      {'v', 2, "", kein}, {'v', 3, "", kein},         {'a', 3, "3/8/8", kein},
      {'v', 4, "", kein},      {'a', 2, "", kein}, {'a', 2, "2/8/8", bis3},    {'a', 4, "", bis3},
  };
  for (const Schritt_t& s : schritte) {
    if (s.art == 'v')
      EXPECT_TRUE(pool->Vergeben(s.partieNr));
    else
      pool->Abschliessen(auftrag(s.partieNr, s.fen));
    EXPECT_EQ(DateiInhalt(zustand), s.zustand) << s.art << s.partieNr;
  }
  EXPECT_EQ(DateiInhalt(aus), "     -12     345 3/8/8\n     -12     345 2/8/8\n");
  std::fclose(pool->ausgabe);

  // A line that cannot be written is reported, the state stays, and no further job is handed out.
  pool->ausgabe = std::fopen(aus.c_str(), "r");
  EXPECT_TRUE(pool->Vergeben(5));
  testing::internal::CaptureStderr();
  std::FILE* nurLesen = pool->ausgabe;
  pool->Abschliessen(auftrag(5, "5/8/8"));
  EXPECT_NE(testing::internal::GetCapturedStderr().find("cannot write the output file"), std::string::npos);
  EXPECT_TRUE(pool->fehler);
  EXPECT_EQ(pool->ausgabe, nullptr);
  EXPECT_EQ(DateiInhalt(zustand), bis3);
  EXPECT_FALSE(pool->Vergeben(6));
  std::fclose(nurLesen);
}
