// Moves to the next time control and the time a move gains, for one, two and three periods.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>

#include "protokoll/xboard_interface.h"

namespace {

constexpr Zeitperiode_t Keine{-1, 0.0, 0.0};

struct Fall {
  const char* name;
  Zeitperiode_t perioden[3];
  int32_t zuege;          // the engine's completed moves
  Zugzaehler_t erwartet;  // period and moves to go (0: none)
  double zuschlag;        // ms gained by the move after `zuege` completed ones
};

const Fall Faelle[] = {
    {"40 in 5 min, start", {{40, 300000, 0}, Keine, Keine}, 0, {0, 40}, 0},
    {"40 in 5 min, after 10", {{40, 300000, 0}, Keine, Keine}, 10, {0, 30}, 0},
    {"40 in 5 min, 40th move gains the base", {{40, 300000, 0}, Keine, Keine}, 39, {0, 1}, 300000},
    {"40 in 5 min, the cycle repeats", {{40, 300000, 0}, Keine, Keine}, 40, {0, 40}, 0},
    {"sudden death with increment", {{0, 120000, 12000}, Keine, Keine}, 17, {0, 0}, 12000},
    {"two periods, first", {{40, 7200000, 0}, {20, 3600000, 0}, Keine}, 39, {0, 1}, 3600000},
    {"two periods, second begins", {{40, 7200000, 0}, {20, 3600000, 0}, Keine}, 40, {1, 20}, 0},
    {"two periods, second counts down", {{40, 7200000, 0}, {20, 3600000, 0}, Keine}, 41, {1, 19}, 0},
    {"two periods, second repeats", {{40, 7200000, 0}, {20, 3600000, 0}, Keine}, 59, {1, 1}, 3600000},
    {"two periods, again 20", {{40, 7200000, 0}, {20, 3600000, 0}, Keine}, 60, {1, 20}, 0},
    {"rest of the game after 40", {{40, 7200000, 0}, {0, 1800000, 30000}, Keine}, 45, {1, 0}, 30000},
    {"three periods, second ends", {{40, 7200000, 0}, {20, 3600000, 0}, {10, 600000, 5000}}, 59, {1, 1}, 600000},
    {"three periods, third repeats", {{40, 7200000, 0}, {20, 3600000, 0}, {10, 600000, 5000}}, 69, {2, 1}, 605000},
    {"three periods, rest of the game", {{40, 7200000, 0}, {20, 3600000, 0}, {0, 600000, 5000}}, 75, {2, 0}, 5000},
};

}  // namespace

TEST(XboardUhr, ZuegeBisZurKontrolleUndZeitzuschlag) {
  for (const Fall& f : Faelle) {
    const Zugzaehler_t z = MovesToGoBerechnen(f.perioden, f.zuege);
    EXPECT_EQ(z.periode, f.erwartet.periode) << f.name;
    EXPECT_EQ(z.zuege, f.erwartet.zuege) << f.name;
    EXPECT_EQ(ZeitzuschlagBerechnen(f.perioden, f.zuege), f.zuschlag) << f.name;
  }
}

TEST(XboardUhr, GanzzahlLesenSaettigtUndMeldetFehlen) {
  struct Fall {
    const char* text;
    bool gelesen;
    int32_t wert;
    size_t rest;  // characters behind the number
  };
  const Fall faelle[] = {{" 42 x", true, 42, 2},           {"-7", true, -7, 0},
                         {"99999999999999999999", true, INT32_MAX, 0}, {"-99999999999999999999 ", true, INT32_MIN, 1},
                         {"", false, 0, 0},                {"  abc", false, 0, 5}};
  for (const Fall& f : faelle) {
    const char* p = f.text;
    int32_t wert = 0;
    EXPECT_EQ(GanzzahlLesen(p, wert), f.gelesen) << f.text;
    EXPECT_EQ(wert, f.wert) << f.text;
    EXPECT_EQ(std::strlen(p), f.rest) << f.text;
  }
}

// Under "st" the search ends early enough for the move to arrive within the fixed time, also when some of it
// has passed before the search starts; there is always a search. The reserve is for sending the move: it
// does not grow with the fixed time (at most half a second, and at most half of a short time).
TEST(XboardUhr, FesteZeitBehaeltEineReserve) {
  struct Fall {
    int64_t stMs;
    int64_t verstrichenMs;
  };
  for (const Fall f : {Fall{100, 0}, Fall{200, 0}, Fall{1000, 0}, Fall{30000, 0}, Fall{60000, 0}, Fall{600000, 0},
                       Fall{1000, 300}, Fall{60000, 300}, Fall{1000, 5000}, Fall{0, 0}}) {
    const int64_t suche = StZeitBerechnen(f.stMs, f.verstrichenMs);
    EXPECT_GE(suche, 1) << f.stMs << " " << f.verstrichenMs;
    if (f.stMs - f.verstrichenMs >= 100) {
      const int64_t ankunft = suche + f.verstrichenMs;  // the move, counted from the start of the fixed time
      EXPECT_LE(ankunft, f.stMs - std::min<int64_t>(f.stMs / 20, 50)) << f.stMs << " " << f.verstrichenMs;
      EXPECT_GE(ankunft, std::max<int64_t>(f.stMs / 2, f.stMs - 500)) << f.stMs << " " << f.verstrichenMs;
    }
  }
}

// "level" reads its fields whole and decimal only, as "st" and "time" do; a line that does not read changes
// nothing. A base of minutes:seconds stays.
TEST(XboardUhr, LevelLiestNurGanzeDezimaleFelder) {
  constexpr Zeitperiode_t Alt{7, 1.0, 2.0};
  struct Fall {
    const char* text;
    bool gelesen;
    Zeitperiode_t erwartet[3];
  };
  const Fall faelle[] = {
      {"40 5 0", true, {{40, 300000, 0}, Keine, Keine}},
      {" 0 2 12 ", true, {{0, 120000, 12000}, Keine, Keine}},
      {"40 0:30 0.5", true, {{40, 30000, 500}, Keine, Keine}},
      {"40 120 0 20 60 0", true, {{40, 7200000, 0}, {20, 3600000, 0}, Keine}},
      {"40 120 0 20 60 0 0 10 5", true, {{40, 7200000, 0}, {20, 3600000, 0}, {0, 600000, 5000}}},
      {"+40 5 .5", true, {{40, 300000, 500}, Keine, Keine}},
      {"40 abc 0", false, {Alt, Alt, Alt}},   {"40 5x 0", false, {Alt, Alt, Alt}},
      {"40 5 0x10", false, {Alt, Alt, Alt}},  {"0x10 5 0", false, {Alt, Alt, Alt}},
      {"40 0x5 0", false, {Alt, Alt, Alt}},   {"40 5:x 0", false, {Alt, Alt, Alt}},
      {"40 5: 0", false, {Alt, Alt, Alt}},    {"40 :30 0", false, {Alt, Alt, Alt}},
      {"40 5 1e3", false, {Alt, Alt, Alt}},   {"40 5 inf", false, {Alt, Alt, Alt}},
      {"40 5 nan", false, {Alt, Alt, Alt}},   {"40 5 0 7", false, {Alt, Alt, Alt}},
      {"40 5", false, {Alt, Alt, Alt}},       {"", false, {Alt, Alt, Alt}},
      {"40.5 5 0", false, {Alt, Alt, Alt}},   {"-40 5 0", false, {Alt, Alt, Alt}},
      {"40 -5 0", false, {Alt, Alt, Alt}},    {"40 5 -1", false, {Alt, Alt, Alt}},
      {"40 5 +-1", false, {Alt, Alt, Alt}},   {"40 5 0 1 2 3 4 5 6 7", false, {Alt, Alt, Alt}},
  };
  for (const Fall& f : faelle) {
    Zeitperiode_t perioden[3] = {Alt, Alt, Alt};
    EXPECT_EQ(LevelLesen(f.text, perioden), f.gelesen) << f.text;
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(perioden[i].zuege, f.erwartet[i].zuege) << f.text << " period " << i;
      EXPECT_EQ(perioden[i].basisMs, f.erwartet[i].basisMs) << f.text << " period " << i;
      EXPECT_EQ(perioden[i].inkrementMs, f.erwartet[i].inkrementMs) << f.text << " period " << i;
    }
  }
}

// The numbers of "st" and "time": decimal, with a point or without, and nothing else.
TEST(XboardUhr, KommazahlNurDezimal) {
  struct Fall {
    const char* text;
    bool gelesen;
    double wert;
  };
  const std::string riesig(400, '9');  // beyond a double: not finite, refused
  const Fall faelle[] = {
      {"12", true, 12},       {" 1.5 ", true, 1.5},  {"-500", true, -500}, {"+.25", true, 0.25}, {"-.5", true, -0.5},
      {"5.", true, 5},        {"0x10", false, 0},    {"1e3", false, 0},    {"inf", false, 0},    {"nan", false, 0},
      {"+-1", false, 0},      {".", false, 0},       {"-", false, 0},      {"1.2.3", false, 0},  {"", false, 0},
      {riesig.c_str(), false, 0},
  };
  for (const Fall& f : faelle) {
    double wert = 0;
    EXPECT_EQ(EinzelzahlLesen(f.text, wert), f.gelesen) << f.text;
    EXPECT_EQ(wert, f.wert) << f.text;
  }
}
