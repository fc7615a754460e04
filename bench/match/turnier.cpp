// bench/match/turnier.cpp
#include "bench/match/turnier.h"

#include <cmath>
#include <thread>

#include "bench/match/pgn.h"
#include "bench/match/schiedsrichter.h"

// The settings are copied and the starts moved in; the workers only read both afterwards.
Turnier_t::Turnier_t(const Einstellungen_t& einstellungen, std::vector<Startstellung_t> starts)
    : einstellungen(einstellungen), starts(std::move(starts)) {
  for (auto& konfig : this->einstellungen.engine) {
    // The member copy is changed, because the parameter of the same name is const. An engine
    // without a name is labelled by its command line.
    if (konfig.name.empty()) konfig.name = konfig.befehl;
  }
}

// Every start is tried with a fresh referee, and each refused one is reported instead of stopping
// at the first. An empty list also fails, which keeps the modulo in Arbeiten away from a division
// by zero.
bool Turnier_t::StartsPruefen() const {
  bool gut = !starts.empty();
  for (const auto& start : starts) {
    Schiedsrichter_t schiedsrichter;
    if (schiedsrichter.Aufstellen(start, einstellungen.regeln.chess960)) continue;
    std::string zuege;
    for (const auto& zug : start.zuege) zuege += " " + zug;
    std::fprintf(stderr, "refused start position: %s%s\n", start.fen.empty() ? "startpos" : start.fen.c_str(),
                 zuege.c_str());
    gut = false;
  }
  return gut;
}

int Turnier_t::Ausfuehren() {
  // Starts are checked and the PGN file opened before any worker runs, so Melden can write to pgn
  // without opening it.
  if (!StartsPruefen()) return 1;
  if (!einstellungen.pgnDatei.empty()) {
    pgn = std::fopen(einstellungen.pgnDatei.c_str(), "w");
    if (!pgn) {
      std::fprintf(stderr, "cannot write %s\n", einstellungen.pgnDatei.c_str());
      return 1;
    }
  }
  std::vector<std::thread> arbeiter;
  // With parallel at 0 or less no worker starts, and the exit code becomes 1 if any game was asked
  // for.
  for (int i = 0; i < einstellungen.parallel; ++i) arbeiter.emplace_back(&Turnier_t::Arbeiten, this);
  for (auto& a : arbeiter) a.join();
  if (pgn) std::fclose(pgn);
  Zusammenfassen();
  // Only engine 1's faults (fehler[0]) decide the exit code. An abort leaves gespielt below
  // partien, which also gives 1.
  bool fehlerfrei = gespielt == einstellungen.partien;
  for (int art = 0; art < FehlerArten; ++art) fehlerfrei = fehlerfrei && fehler[0][art] == 0;
  return fehlerfrei ? 0 : 1;
}

// Each worker owns its own two engine processes. A failed start sets the shared abbruch, so no
// worker takes a new game after that.
void Turnier_t::Arbeiten() {
  UciEngine_t engine1(einstellungen.engine[0], einstellungen.regeln.chess960);
  UciEngine_t engine2(einstellungen.engine[1], einstellungen.regeln.chess960);
  for (UciEngine_t* e : {&engine1, &engine2}) {
    std::string fehlerText;
    if (!e->Starten(fehlerText)) {
      std::fprintf(stderr, "%s\n", fehlerText.c_str());
      abbruch = true;
    }
  }
  // Game 2p has engine 1 as White, game 2p+1 the same start with colours swapped.
  for (int nummer; !abbruch && (nummer = naechste++) < einstellungen.partien;) {
    const int weiss = nummer % 2;
    // engine[0] plays White: for odd numbers that is engine2.
    UciEngine_t* engine[2] = {weiss == 0 ? &engine1 : &engine2, weiss == 0 ? &engine2 : &engine1};
    const Partiebericht_t bericht =
        PartieSpielen(engine, starts[size_t(nummer / 2) % starts.size()], einstellungen.regeln);
    Melden(nummer, weiss, bericht);
  }
  engine1.Beenden();
  engine2.Beenden();
}

// The names are read before the lock, since the settings are not written while workers run.
// Everything after the lock is serialised, so counts, output lines and PGN text from different
// workers never interleave.
void Turnier_t::Melden(int nummer, int weiss, const Partiebericht_t& bericht) {
  const std::string& namen0 = einstellungen.engine[weiss].name;
  const std::string& namen1 = einstellungen.engine[1 - weiss].name;
  std::lock_guard<std::mutex> halten(sperre);
  ++gespielt;
  // ergebnis is from White's view. For example, with weiss 1 and ergebnis -1, Black is engine 1,
  // so fuerEngine1 is +1 and counts as a win.
  const int fuerEngine1 = weiss == 0 ? bericht.ergebnis : -bericht.ergebnis;
  (fuerEngine1 > 0 ? wertung.siege : fuerEngine1 < 0 ? wertung.niederlagen : wertung.remis)++;
  ++gruende[int(bericht.grund)];
  std::printf("Game %d: %s - %s  %s  %s  %zu plies\n", nummer + 1, namen0.c_str(), namen1.c_str(),
              bericht.ergebnis > 0 ? "1-0" : bericht.ergebnis < 0 ? "0-1" : "1/2-1/2", GrundText(bericht.grund),
              bericht.zuege.size());
  if (IstFehler(bericht.grund)) {
    // The loser made the fault.
    const int schuldig = bericht.ergebnis < 0 ? weiss : 1 - weiss;
    ++fehler[schuldig][FehlerIndex(bericht.grund)];
    std::printf("  fault of engine %d (%s): %s after %lld ms, reply \"%s\"\n  %s\n  %s\n", schuldig + 1,
                einstellungen.engine[schuldig].name.c_str(), GrundText(bericht.grund),
                static_cast<long long>(bericht.antwortMs), bericht.antwort.c_str(), bericht.position.c_str(),
                bericht.go.c_str());
  }
  // Flushing after each game shows progress even when stdout is a pipe.
  std::fflush(stdout);
  if (pgn) {
    // Both games of a pair carry the same round number, nummer / 2 + 1.
    std::fputs(PgnText(bericht, namen0, namen1, nummer / 2 + 1, einstellungen.regeln.chess960).c_str(), pgn);
    std::fflush(pgn);
  }
}

// This runs after every worker has joined, so the counters are read without the lock.
void Turnier_t::Zusammenfassen() const {
  std::printf("\nEngine 1: %s\nEngine 2: %s\n", einstellungen.engine[0].name.c_str(),
              einstellungen.engine[1].name.c_str());
  std::printf("Games: %d of %d played. Engine 1: +%d =%d -%d, score %.1f%%\n", gespielt, einstellungen.partien,
              wertung.siege, wertung.remis, wertung.niederlagen, 100 * wertung.Anteil());
  // Even scores give -0, which should not print as such.
  const double elo = wertung.EloDifferenz() + 0.0, fehlerbalken = wertung.EloFehler95();
  if (gespielt == 0) {
    std::printf("No game was played.\n");
  } else if (std::isnan(fehlerbalken)) {
    std::printf("Elo difference: %.0f (no 95%% bound)\n", elo);
  } else {
    std::printf("Elo difference: %.0f +/- %.0f (95%%)\n", elo, fehlerbalken);
  }
  const char* trenner = "Endings: ";
  // Only endings that occurred are printed. trenner turns into ", " after the first one.
  for (int g = 0; g <= int(Grund::Unlesbar); ++g) {
    if (!gruende[g]) continue;
    std::printf("%s%s %d", trenner, GrundText(Grund(g)), gruende[g]);
    trenner = ", ";
  }
  std::printf("\n%-10s %6s %6s %8s %6s %8s\n", "Faults", "time", "stall", "illegal", "crash", "garbled");
  for (int e = 0; e < 2; ++e) {
    std::printf("engine %-3d %6d %6d %8d %6d %8d\n", e + 1, fehler[e][0], fehler[e][1], fehler[e][2], fehler[e][3],
                fehler[e][4]);
  }
  std::fflush(stdout);
}
