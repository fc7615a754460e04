// protokoll/xboard_uhr.cpp - "level", "st", "sd", "time", the moves to the next time control, the time gained
// by a move, and the search start with its UCI "position" and "go" lines.
#include <algorithm>
#include <cctype>
#include <charconv>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "plattform/zeit.h"
#include "protokoll/xboard_ausgabe.h"
#include "protokoll/xboard_interface.h"

namespace {

// Times from the GUI are kept within a range that every clock and every "%16.0f" field holds; NaN is 0.
double Begrenzt(double ms) {
  constexpr double Grenze = 1e15;
  if (std::isnan(ms)) return 0.0;
  return ms > Grenze ? Grenze : ms < -Grenze ? -Grenze : ms;
}

const char* WeissraumUeberspringen(const char* p) {
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

bool WortEndet(const char* p) { return !*p || std::isspace(static_cast<unsigned char>(*p)); }

const char* ZiffernUeberspringen(const char* p) {
  while (std::isdigit(static_cast<unsigned char>(*p))) ++p;
  return p;
}

// The checked decimal text [anfang, ende); beyond the range of a double it is infinite.
double Dezimalwert(const char* anfang, const char* ende) {
  double wert;
  if (std::from_chars(anfang, ende, wert, std::chars_format::fixed).ec == std::errc::result_out_of_range)
    wert = *anfang == '-' ? -HUGE_VAL : HUGE_VAL;
  return wert;
}

// A decimal number: an optional sign, digits and a point with more digits. Hexadecimal, exponents, "inf" and
// "nan", which the standard conversion takes, are no time a GUI sends.
bool KommazahlLesen(const char*& text, double& wert) {
  const char* p = WeissraumUeberspringen(text);
  const char* ziffern = p + (*p == '+' || *p == '-');
  const char* ende = ZiffernUeberspringen(ziffern);
  bool gelesen = ende > ziffern;
  if (*ende == '.') {
    const char* bruch = ende + 1;
    ende = ZiffernUeberspringen(bruch);
    gelesen = gelesen || ende > bruch;
  }
  if (!gelesen) return false;
  wert = Dezimalwert(p + (*p == '+'), ende);  // the conversion takes a minus only
  text = ende;
  return true;
}

// A level's base: whole minutes, or minutes and seconds with a colon, in digits only.
bool BasisLesen(const char*& text, double& ms) {
  const char* p = WeissraumUeberspringen(text);
  const char* ende = ZiffernUeberspringen(p);
  if (ende == p) return false;
  const double minuten = Dezimalwert(p, ende);
  double sekunden = 0.0;
  if (*ende == ':') {
    const char* s = ende + 1;
    ende = ZiffernUeberspringen(s);
    if (ende == s) return false;
    sekunden = Dezimalwert(s, ende);
  }
  if (!WortEndet(ende)) return false;
  ms = Begrenzt((minuten * 60 + sekunden) * 1000);
  text = ende;
  return true;
}

}  // namespace

bool GanzzahlLesen(const char*& text, int32_t& wert) {
  const char* p = WeissraumUeberspringen(text);
  char* ende;
  const long long n = std::strtoll(p, &ende, 10);  // saturates instead of overflowing
  if (ende == p) return false;
  wert = n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int32_t>(n);
  text = ende;
  return true;
}

bool EinzelzahlLesen(const char* text, int32_t& wert) {
  int32_t zahl;
  if (!GanzzahlLesen(text, zahl) || *WeissraumUeberspringen(text)) return false;
  wert = zahl;
  return true;
}

bool EinzelzahlLesen(const char* text, double& wert) {
  double zahl;
  if (!KommazahlLesen(text, zahl) || !std::isfinite(zahl) || *WeissraumUeberspringen(text)) return false;
  wert = zahl;
  return true;
}

Zugzaehler_t MovesToGoBerechnen(const Zeitperiode_t (&p)[3], int32_t d) {
  const int32_t z0 = p[0].zuege, z1 = p[1].zuege, z2 = p[2].zuege;
  if (z0 < 1) return {0, 0};
  if (z1 < 0) return {0, z0 - d % z0};
  if (d < z0) return {0, z0 - d};
  const int32_t d1 = d - z0;
  if (z1 == 0) return {1, 0};
  if (z2 < 0) return {1, z1 - d1 % z1};
  if (d1 < z1) return {1, z1 - d1};
  if (z2 == 0) return {2, 0};
  return {2, z2 - (d1 - z1) % z2};
}

double ZeitzuschlagBerechnen(const Zeitperiode_t (&p)[3], int32_t h) {
  const int32_t z0 = p[0].zuege, z1 = p[1].zuege, z2 = p[2].zuege;
  if (z0 < 1) return p[0].inkrementMs;
  if (z1 < 0) return p[0].inkrementMs + (z0 - h % z0 == 1 ? p[0].basisMs : 0.0);
  if (h < z0) return p[0].inkrementMs + (z0 - h == 1 ? p[1].basisMs : 0.0);
  const int32_t h1 = h - z0;
  if (z1 == 0) return p[1].inkrementMs;
  if (z2 < 0) return p[1].inkrementMs + (z1 - h1 % z1 == 1 ? p[1].basisMs : 0.0);
  if (h1 < z1) return p[1].inkrementMs + (z1 - h1 == 1 ? p[2].basisMs : 0.0);
  const int32_t h2 = h1 - z1;
  if (z2 == 0) return p[2].inkrementMs;
  return p[2].inkrementMs + (z2 - h2 % z2 == 1 ? p[2].basisMs : 0.0);
}

// The reserve covers the way of the move from the search's hard limit to the GUI (stopping the threads, the
// move line, the pipe), which does not grow with the fixed time. Measured from "go" to the GUI's "move" less
// the search's limit: up to 3 ms with one thread, up to 47 ms with eight threads on a machine with three busy
// threads per core; with eight threads at nearly four busy threads per core one move in twenty took over
// 100 ms. Without a reserve every move arrived a few milliseconds late. A short fixed time keeps three
// quarters for the search.
constexpr int64_t StReserveMs = 200;

int64_t StZeitBerechnen(int64_t stMs, int64_t verstrichenMs) {
  const int64_t reserve = std::min(stMs / 4, StReserveMs);
  return std::max<int64_t>(stMs - reserve - std::max<int64_t>(verstrichenMs, 0), 1);
}

void XBoardInterface_t::PeriodenZuruecksetzen() {
  perioden[0] = {0, 300000.0, 0.0};
  perioden[1] = {-1, 0.0, 0.0};
  perioden[2] = {-1, 0.0, 0.0};
  uhrMs = 300000;
  stMs = -1;
  sdTiefe = -1;
}

bool LevelLesen(const char* text, Zeitperiode_t (&perioden)[3]) {
  Zeitperiode_t neu[3] = {{-1, 0.0, 0.0}, {-1, 0.0, 0.0}, {-1, 0.0, 0.0}};
  int n = 0;
  for (; n < 3 && *WeissraumUeberspringen(text); ++n) {
    Zeitperiode_t& p = neu[n];
    double inkrement;
    if (!GanzzahlLesen(text, p.zuege) || p.zuege < 0 || !WortEndet(text) || !BasisLesen(text, p.basisMs) ||
        !KommazahlLesen(text, inkrement) || !WortEndet(text) || !std::isfinite(inkrement) || inkrement < 0)
      return false;
    p.inkrementMs = Begrenzt(1000 * inkrement);
  }
  if (n == 0 || *WeissraumUeberspringen(text)) return false;
  std::copy(neu, neu + 3, perioden);
  return true;
}

// A line that does not read leaves the time control as it was.
void XBoardInterface_t::Level(char* zeile) {
  if (!LevelLesen(Argumente(zeile, 5), perioden)) return FehlerSenden("bad parameters", zeile);
  uhrMs = static_cast<int64_t>(perioden[0].basisMs);
  stMs = -1;
}

// A time or depth that does not read, or is negative, leaves both limits as they were.
void XBoardInterface_t::St(char* zeile) {
  double sekunden;
  if (!EinzelzahlLesen(Argumente(zeile, 2), sekunden) || sekunden < 0) return FehlerSenden("bad parameters", zeile);
  stMs = static_cast<int64_t>(Begrenzt(sekunden * 1000.0));
}

void XBoardInterface_t::Sd(char* zeile) {
  int32_t tiefe;
  if (!EinzelzahlLesen(Argumente(zeile, 2), tiefe) || tiefe < 0) return FehlerSenden("bad parameters", zeile);
  sdTiefe = tiefe;
}

// The clock may stand below zero: the GUI sends what is left after an overstepped move.
void XBoardInterface_t::Time(char* zeile) {
  double zentisekunden;
  if (!EinzelzahlLesen(Argumente(zeile, 4), zentisekunden)) return FehlerSenden("bad parameters", zeile);
  uhrMs = static_cast<int64_t>(Begrenzt(zentisekunden * 10.0));
}

Zugzaehler_t XBoardInterface_t::MovesToGo(bool ponderSuche) const {
  return MovesToGoBerechnen(perioden, (Halbzuege() + (ponderSuche ? 1 : 0)) / 2);
}

double XBoardInterface_t::Zeitzuschlag() const { return ZeitzuschlagBerechnen(perioden, Halbzuege() / 2); }

// The estimate holds until the GUI's next "time".
void XBoardInterface_t::UhrNachZug() {
  uhrMs = uhrMs - (ZeitMs() - denkStartMs) + static_cast<int64_t>(Zeitzuschlag());
  if (uhrMs < 150) uhrMs = 150;
}

void XBoardInterface_t::PositionSenden(const char* extra) {
  std::string befehl = "position " + positionText;
  if (!zugListe.empty()) befehl += " moves " + zugListe;
  befehl += extra;
  UciSenden(befehl.c_str());
}

// The mark is set after the last post: a post that waits for a slot leaves the lock, and a move of an older
// search that slips in meanwhile must not count as the answer to this one.
void XBoardInterface_t::SucheStarten(const char* ponderText) {
  PositionSenden(ponderText ? ponderText : "");
  ausgabe->StatistikZuruecksetzen(stellung.LegaleZuegeZaehlen(AktuellerHalbzug()), gestarteteSuchen + 1);
  // The depth limit and the time control hold together, as the protocol has it for "sd" with "level" or "st".
  char go[200] = "go";
  int n = 2;
  if (sdTiefe > 0) n += std::snprintf(go + n, sizeof go - n, " depth %ld", static_cast<long>(sdTiefe));
  if (stMs >= 0) {
    const int64_t ms = StZeitBerechnen(stMs, ZeitMs() - denkStartMs);
    std::snprintf(go + n, sizeof go - n, " movetime %10.0f", static_cast<double>(ms));
  } else {
    const Zugzaehler_t zaehler = MovesToGo(ponderText != nullptr);
    const double uhr = static_cast<double>(uhrMs);
    const double inkrement = perioden[zaehler.periode].inkrementMs;
    n += std::snprintf(go + n, sizeof go - n, " wtime %16.0f btime %16.0f winc %16.0f binc %16.0f", uhr, uhr,
                       inkrement, inkrement);
    if (zaehler.zuege > 0) n += std::snprintf(go + n, sizeof go - n, " movestogo %d", zaehler.zuege);
    if (ponderText) std::snprintf(go + n, sizeof go - n, " ponder");
  }
  ausgabe->PonderZugSetzen(ponderText);
  UciSenden(go);
  gewollteSuche = ++gestarteteSuchen;
  denkt = ponderText == nullptr;
  pondert = ponderText != nullptr;
}
