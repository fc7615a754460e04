// Helpers of the test-position tests: a PGN fixture of games that do and do not give candidates, and the
// checks every line of the output file must pass. Shared by the in-process and the end-to-end tests.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "brett/partiestellung.h"
#include "brett/ruecknahme.h"
#include "buch/pgn_leser.h"
#include "suche/suche.h"
#include "suche/werte.h"
#include "tests/buch/zufallspartie.h"
#include "werkzeuge/testpos_auftrag.h"

inline uint64_t Schluessel(const Stellung_t& s) {
  Halbzugdaten_t hz;
  hz.Berechnen(s);
  return hz.schluessel;
}

struct TestposPartien_t {
  std::string pgn;
  int32_t anzahl = 0;
  std::vector<int32_t> taugliche;  // numbers (from 1) of the games with a result and at least 30 plies
  std::multimap<uint64_t, int32_t> stellungen;  // every position of those games -> the game's result
};

// Appends one game given by its moves from fen (null: the start position).
inline void TestposPartieAnhaengen(TestposPartien_t& p, const std::vector<uint32_t>& zuege, const std::string& ergebnis,
                                   const char* fen = nullptr) {
  Stellung_t s;
  if (fen) s.FenLesen(fen);
  Halbzugdaten_t hz;
  hz.Berechnen(s);
  const int code = ergebnis == "1-0" ? WeissGewinnt
                   : ergebnis == "0-1" ? SchwarzGewinnt
                   : ergebnis == "1/2-1/2" ? Unentschieden
                                           : ErgebnisUnbekannt;
  const bool taugt = code != ErgebnisUnbekannt && zuege.size() >= 30;
  if (taugt) p.taugliche.push_back(p.anzahl + 1);
  ++p.anzahl;
  std::string text;
  for (size_t k = 0; k < zuege.size(); ++k) {
    if (taugt) p.stellungen.emplace(hz.schluessel, code);
    if (k % 2 == 0) text += std::to_string(k / 2 + 1) + ". ";
    text += San(s, Zug_t(zuege[k])) + " ";
    Ruecknahme_t r(s);
    Halbzugdaten_t neu;
    EXPECT_TRUE(s.ZugAusfuehren(Zug_t(zuege[k]), hz, neu, &r));
    hz = neu;
  }
  const std::string weitere = fen ? "[FEN \"" + std::string(fen) + "\"]\n[SetUp \"1\"]\n" : "";
  p.pgn += Pgn(text, ergebnis, "W", "S", weitere);
}

// The moves of a coordinate text ("e2e4 e7e5 ...") from the start position.
inline std::vector<uint32_t> TestposZuege(const std::string& text) {
  Stellung_t s;
  Halbzugdaten_t hz;
  hz.Berechnen(s);
  std::vector<uint32_t> zuege;
  std::istringstream ein(text);
  for (std::string t; ein >> t;) {
    const Zug_t zug = s.ZugLesen(t.c_str());
    Ruecknahme_t r(s);
    Halbzugdaten_t neu;
    EXPECT_TRUE(s.IstPseudolegal(zug, hz) && s.ZugAusfuehren(zug, hz, neu, &r)) << t;
    hz = neu;
    zuege.push_back(zug.Code());
  }
  return zuege;
}

// Seven games: a real one won by White (33 plies), random ones lost, drawn and won, one without a result,
// one of 29 plies, and a pawn ending from a FEN. Games 4 and 5 give no candidates.
inline TestposPartien_t TestposPartien(uint32_t saat = 7) {
  TestposPartien_t p;
  TestposPartieAnhaengen(p,
                         TestposZuege("e2e4 e7e5 g1f3 d7d6 d2d4 c8g4 d4e5 g4f3 d1f3 d6e5 f1c4 g8f6 f3b3 d8e7 b1c3 "
                                      "c7c6 c1g5 b7b5 c3b5 c6b5 c4b5 b8d7 e1c1 a8d8 d1d7 d8d7 h1d1 e7e6 b5d7 "
                                      "f6d7 b3b8 d7b8 d1d8"),
                         "1-0");
  std::mt19937 zufall(saat);
  TestposPartieAnhaengen(p, ZufallsPartie(zufall, 60, 4).zuege, "0-1");
  TestposPartieAnhaengen(p, ZufallsPartie(zufall, 60, 4).zuege, "1/2-1/2");
  TestposPartieAnhaengen(p, ZufallsPartie(zufall, 50, 4).zuege, "*");
  TestposPartieAnhaengen(p, ZufallsPartie(zufall, 29, 4).zuege, "1-0");
  TestposPartieAnhaengen(p, ZufallsPartie(zufall, 50, 4).zuege, "1-0");
  const char* bauernendspiel = "4k3/pp3pp1/2p5/8/8/2P5/PP3PP1/4K3 w - - 0 1";
  TestposPartieAnhaengen(p, ZufallsPartie(zufall, 40, 6, bauernendspiel).zuege, "1/2-1/2", bauernendspiel);
  return p;
}

struct TestposZeileGeprueft_t {
  uint64_t schluessel = 0;
  int32_t ruheWert = 0, suchWert = 0;
  Farbe seite = Weiss;
};

// One line of the output file: two scores right-aligned in 8 characters, a blank, the FEN without clocks of a
// legal position with at least 6 men, not in check and quiet, its quiescence score in the first column and
// within the bound its key chooses; a search score within the mate bound and not -1, 0 or 1.
inline TestposZeileGeprueft_t TestposZeilePruefen(const std::string& zeile, Suche_t& suche) {
  SCOPED_TRACE(zeile);
  TestposZeileGeprueft_t g;
  EXPECT_GT(zeile.size(), 17u);
  if (zeile.size() <= 17) return g;
  g.ruheWert = std::atoi(zeile.substr(0, 8).c_str());
  g.suchWert = std::atoi(zeile.substr(8, 8).c_str());
  char kopf[32];
  std::snprintf(kopf, sizeof kopf, "%8d%8d ", g.ruheWert, g.suchWert);
  EXPECT_EQ(zeile.substr(0, 17), kopf);

  const std::string fen = zeile.substr(17);
  Partiestellung_t st;
  Halbzugdaten_t hz;
  EXPECT_TRUE(st.FenSetzen(hz, fen.c_str()));
  char geschrieben[100];
  EXPECT_EQ(st.FenSchreiben(geschrieben), fen);
  g.schluessel = hz.schluessel;
  g.seite = st.seiteAmZug;
  EXPECT_GT(st.LegaleZuegeZaehlen(hz), 0);
  EXPECT_FALSE(hz.bedrohung[st.seiteAmZug].angegriffen & st.figuren[st.seiteAmZug].bitboard[Koenig]);
  EXPECT_GE(st.figuren[Weiss].anzahl[Alle] + st.figuren[Schwarz].anzahl[Alle], 6);

  int32_t ruhe = 0;
  EXPECT_TRUE(suche.IstRuhig(st, 0, &ruhe));
  EXPECT_EQ(ruhe, g.ruheWert);
  const int64_t grenze = int64_t(std::min(g.schluessel % 4151, g.schluessel % 2651)) + 850;
  EXPECT_LE(std::abs(int64_t(g.ruheWert)), grenze);
  EXPECT_LE(std::abs(g.suchWert), MattGrenze);
  EXPECT_GT(std::abs(g.suchWert), 1);
  return g;
}

// The line's scores agree with the result of a game in which its position occurs.
inline void TestposErgebnisPruefen(const TestposPartien_t& p, const TestposZeileGeprueft_t& g) {
  const auto [von, bis] = p.stellungen.equal_range(g.schluessel);
  EXPECT_NE(von, bis) << "a position of no usable game: " << g.schluessel;
  bool passt = false;
  for (auto e = von; e != bis; ++e) passt = passt || TestposAnnehmen(e->second, g.suchWert, g.ruheWert, g.seite);
  EXPECT_TRUE(passt) << g.ruheWert << " " << g.suchWert;
}

inline std::vector<std::string> TestposZeilen(const std::string& text) {
  std::vector<std::string> zeilen;
  std::istringstream ein(text);
  for (std::string z; std::getline(ein, z);) zeilen.push_back(z);
  return zeilen;
}
