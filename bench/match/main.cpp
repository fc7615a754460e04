// bench/match/main.cpp - qmatch: engine against engine over UCI, to catch illegal moves, time losses,
// stalls and crashes from outside and to measure strength.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>

#include "bench/match/turnier.h"

namespace {

// Printed to standard output for a lone -h or --help, and to standard error after each argument
// error.
const char* const Hilfe =
    "usage: qmatch ENGINE1 ENGINE2 [options]\n"
    "  ENGINE1, ENGINE2   command lines, e.g. \"build/quendrix --Rnd\" /usr/games/stockfish\n"
    "  -o1 NAME=VALUE     UCI option for engine 1 (repeatable); -o2 for engine 2\n"
    "  -n1 NAME, -n2 NAME names in the results (default: the command lines)\n"
    "  -games N           games, in pairs with colours swapped (default 100)\n"
    "  -concurrency K     games played at once, each with its own engine processes (default 1)\n"
    "  -tc BASE+INC       time control in milliseconds (default 10000+100)\n"
    "  -movetime MS       fixed time per move instead\n"
    "  -depth D           fixed depth instead (a reply must come within 60 s)\n"
    "  -margin MS         a reply this late past the clock still counts (default 50)\n"
    "  -stall MS          no reply this long past the clock: the engine is killed (default 5000)\n"
    "  -variant standard|960  Chess960 start positions drawn with the seed (default standard)\n"
    "  -fenfile FILE      start positions, one FEN a line, instead of the built-in openings\n"
    "  -seed S            seed for the Chess960 numbers and the opening order (default: from the clock)\n"
    "  -maxplies N        draw after N plies, 0 never (default 400)\n"
    "  -resign MOVES CP   a side whose own score stayed at -CP or below for MOVES moves loses (default off)\n"
    "  -pgn FILE          write the games to FILE\n"
    "Exit code 0 when every game was played and engine 1 made no fault (time, stall, illegal, crash, garbled).\n";

// A whole decimal number in [min, max].
bool Zahl(const char* text, long long& wert, long long min, long long max = 1000000000) {
  // strtoll reads base 10 and may skip leading blanks and take a sign. The end pointer then
  // rejects empty text and trailing garbage: "12x" and "" fail, and "0" fails when min is 1.
  char* ende = nullptr;
  wert = std::strtoll(text, &ende, 10);
  return ende != text && *ende == 0 && wert >= min && wert <= max;
}

// Splits at the first '=', so the value may itself contain '='. "Hash=64" gives ("Hash", "64"),
// "Hash=" gives an empty value, and "=64" or "Hash" are refused.
bool OptionLesen(const char* text, EngineKonfig_t& konfig) {
  const char* gleich = std::strchr(text, '=');
  if (!gleich || gleich == text) return false;
  konfig.optionen.emplace_back(std::string(text, gleich), std::string(gleich + 1));
  return true;
}

// "10000+100" gives base 10000 and increment 100, while "10000" alone gives increment 0. The base
// must be at least 1, and zeit is changed only when both parts parse.
bool ZeitLesen(const char* text, Bedenkzeit_t& zeit) {
  long long basis = 0, inkrement = 0;
  const char* plus = std::strchr(text, '+');
  const std::string basisText = plus ? std::string(text, plus) : std::string(text);
  if (!Zahl(basisText.c_str(), basis, 1) || (plus && !Zahl(plus + 1, inkrement, 0))) return false;
  zeit.art = Zeitart::Partie;
  zeit.basisMs = basis;
  zeit.inkrementMs = inkrement;
  return true;
}

// The seed comes from random_device unless -seed replaces it; main prints it so that a run can be
// repeated.
struct Aufruf_t {
  Einstellungen_t einstellungen;
  std::string fenDatei;
  uint32_t seed = std::random_device{}();
};

// False after printing what was wrong.
bool ArgumenteLesen(int argc, char** argv, Aufruf_t& aufruf) {
  Einstellungen_t& e = aufruf.einstellungen;
  int engines = 0;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // Any argument that does not start with '-', an empty one included, is an engine command line.
    // The first becomes engine 1 and the second engine 2.
    if (a.empty() || a[0] != '-') {
      if (engines == 2) {
        std::fprintf(stderr, "qmatch: a third engine \"%s\"\n%s", a.c_str(), Hilfe);
        return false;
      }
      e.engine[engines++].befehl = a;
      continue;
    }
    // -resign takes two values and every other option takes one. The bound check makes sure argv[i
    // + werte] exists before it is read.
    const int werte = a == "-resign" ? 2 : 1;
    if (i + werte >= argc) {
      std::fprintf(stderr, "qmatch: %s needs a value\n%s", a.c_str(), Hilfe);
      return false;
    }
    const char* wert = argv[i + 1];
    // For a one-value option this is the same text as wert.
    const char* wert2 = argv[i + werte];
    i += werte;
    long long zahl = 0, zahl2 = 0;
    bool gut = true;
    if (a == "-o1" || a == "-o2") {
      // a[2] - '1' turns "-o1"/"-o2" (and "-n1"/"-n2" below) into index 0 or 1.
      gut = OptionLesen(wert, e.engine[a[2] - '1']);
    } else if (a == "-n1" || a == "-n2") {
      e.engine[a[2] - '1'].name = wert;
    } else if (a == "-games") {
      gut = Zahl(wert, zahl, 1);
      e.partien = int(zahl);
    } else if (a == "-concurrency") {
      gut = Zahl(wert, zahl, 1, 64);
      e.parallel = int(zahl);
    } else if (a == "-tc") {
      gut = ZeitLesen(wert, e.regeln.zeit);
    } else if (a == "-movetime") {
      gut = Zahl(wert, zahl, 1);
      e.regeln.zeit.art = Zeitart::Zugzeit;
      e.regeln.zeit.zugzeitMs = zahl;
    } else if (a == "-depth") {
      gut = Zahl(wert, zahl, 1, 1000);
      e.regeln.zeit.art = Zeitart::Tiefe;
      e.regeln.zeit.tiefe = int(zahl);
    } else if (a == "-margin") {
      gut = Zahl(wert, zahl, 0);
      e.regeln.zeit.margeMs = zahl;
    } else if (a == "-stall") {
      gut = Zahl(wert, zahl, 0);
      e.regeln.haengerMs = zahl;
    } else if (a == "-variant") {
      gut = std::strcmp(wert, "960") == 0 || std::strcmp(wert, "standard") == 0;
      e.regeln.chess960 = std::strcmp(wert, "960") == 0;
    } else if (a == "-fenfile") {
      aufruf.fenDatei = wert;
    } else if (a == "-seed") {
      // The upper bound keeps the cast to uint32_t lossless.
      gut = Zahl(wert, zahl, 0, UINT32_MAX);
      aufruf.seed = uint32_t(zahl);
    } else if (a == "-maxplies") {
      gut = Zahl(wert, zahl, 0);
      e.regeln.maxHalbzuege = int(zahl);
    } else if (a == "-resign") {
      gut = Zahl(wert, zahl, 1) && Zahl(wert2, zahl2, 1);
      e.regeln.aufgabeZuege = int(zahl);
      e.regeln.aufgabeCp = int(zahl2);
    } else if (a == "-pgn") {
      e.pgnDatei = wert;
    } else {
      gut = false;
    }
    // An unknown option also ends here, and the argument after it is printed as its value.
    if (!gut) {
      std::fprintf(stderr, "qmatch: bad option or value: %s %s\n%s", a.c_str(), wert, Hilfe);
      return false;
    }
  }
  // Fewer than two engines is an error even when every option parsed.
  if (engines == 2) return true;
  std::fprintf(stderr, "qmatch: two engines needed\n%s", Hilfe);
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is shown only when it is the sole argument. With other arguments, "-h" is reported as a
  // bad option.
  if (argc == 2 && (std::strcmp(argv[1], "-h") == 0 || std::strcmp(argv[1], "--help") == 0)) {
    std::printf("%s", Hilfe);
    return 0;
  }
  Aufruf_t aufruf;
  if (!ArgumenteLesen(argc, argv, aufruf)) return 1;
  Einstellungen_t& e = aufruf.einstellungen;

  // The start positions come from the FEN file when one is given, else from Chess960, else from
  // the built-in openings.
  std::vector<Startstellung_t> starts;
  if (!aufruf.fenDatei.empty()) {
    std::string fehler;
    if (!FenDateiLesen(aufruf.fenDatei, starts, fehler)) {
      std::fprintf(stderr, "qmatch: %s\n", fehler.c_str());
      return 1;
    }
  } else if (e.regeln.chess960) {
    // One position per pair of games with colours swapped, rounded up: 101 games need 51
    // positions.
    starts = Chess960Stellungen((e.partien + 1) / 2, aufruf.seed);
  } else {
    starts = EingebauteEroeffnungen();
    // The seed picks where in the list the first pair starts.
    std::rotate(starts.begin(), starts.begin() + aufruf.seed % starts.size(), starts.end());
  }
  std::printf("qmatch: %d games, %s, seed %u\n", e.partien, e.regeln.chess960 ? "Chess960" : "standard",
              aufruf.seed);
  // The return value of Ausfuehren becomes the process's exit code.
  Turnier_t turnier(e, std::move(starts));
  return turnier.Ausfuehren();
}
