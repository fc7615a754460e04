// bench/match/uci_engine.cpp
#include "bench/match/uci_engine.h"

#include <sstream>

#include "plattform/zeit.h"

namespace {

// Splits a command line on blanks; single or double quotes keep blanks inside one argument.
std::vector<std::string> BefehlszeileZerlegen(const std::string& befehl) {
  // imTeil marks that an argument has begun, so a quoted empty pair still gives an empty argument
  // while runs of blanks give none. Inside quotes, the other quote sign is kept literally, and an
  // unclosed quote runs to the end. For example, prog -x 'a b' gives {"prog", "-x", "a b"}.
  std::vector<std::string> teile;
  std::string teil;
  bool imTeil = false;
  char zitat = 0;
  for (char c : befehl) {
    if (zitat) {
      if (c == zitat) {
        zitat = 0;
      } else {
        teil += c;
      }
    } else if (c == '"' || c == '\'') {
      // A quote inside a word continues that word: ab"c d" gives "abc d".
      zitat = c;
      imTeil = true;
    } else if (c == ' ' || c == '\t') {
      if (imTeil) teile.push_back(teil);
      teil.clear();
      imTeil = false;
    } else {
      teil += c;
      imTeil = true;
    }
  }
  if (imTeil) teile.push_back(teil);
  return teile;
}

// An engine that has read nothing for a handshake's time has stalled.
bool Senden(Kindprozess_t& prozess, const std::string& zeile) {
  // The newline is added here; each write gets its own deadline of HandschlagFristMs from now.
  return prozess.Senden(zeile + "\n", ZeitMs() + HandschlagFristMs);
}

// An engine may end its lines with "\r\n".
Lesestatus ZeileLesen(Kindprozess_t& prozess, std::string& zeile, int64_t bisMs) {
  const Lesestatus status = prozess.ZeileLesen(zeile, bisMs);
  // Only one trailing '\r' is removed, and only from a line actually read.
  if (status == Lesestatus::Zeile && !zeile.empty() && zeile.back() == '\r') zeile.pop_back();
  return status;
}

// Keeps the score of an info line, if it has one.
void WertLesen(const std::string& zeile, Antwort_t& antwort) {
  // Only the first "score" on the line is looked at. "cp" is kept as it is, while "mate" maps by
  // sign to ±100000 (mate 0 gives -100000). Any other kind, or a missing number, leaves hatWert
  // unchanged. Later info lines overwrite earlier ones, so the last score before bestmove remains.
  std::istringstream woerter(zeile);
  std::string wort, art;
  long zahl = 0;
  while (woerter >> wort) {
    if (wort != "score") continue;
    if (!(woerter >> art >> zahl)) return;
    if (art == "cp") {
      antwort.wertCp = int(zahl);
    } else if (art == "mate") {
      antwort.wertCp = zahl > 0 ? 100000 : -100000;
    } else {
      return;
    }
    antwort.hatWert = true;
    return;
  }
}

bool BeginntMit(const std::string& zeile, const std::string& wort) {
  // The word must be followed by a blank or the end of the line, so "infox" is not "info" while
  // "bestmove" alone matches. A shorter line compares unequal.
  return zeile.compare(0, wort.size(), wort) == 0 && (zeile.size() == wort.size() || zeile[wort.size()] == ' ');
}

}  // namespace

// Other lines are skipped. Only a matching line returns Zeile; Ende is passed on without killing.
Lesestatus UciEngine_t::Warten(const std::string& wort, int64_t bisMs) {
  std::string zeile;
  for (;;) {
    const Lesestatus status = ZeileLesen(prozess, zeile, bisMs);
    if (status == Lesestatus::Zeitablauf) prozess.Toeten();
    if (status != Lesestatus::Zeile || BeginntMit(zeile, wort)) return status;
  }
}

// The first part of the command line is the program and the rest are its arguments. The options
// and UCI_Chess960 are sent before isready, so readyok shows they were read. A failed setoption
// write is not checked here; the isready that follows reports it.
bool UciEngine_t::Starten(std::string& fehler) {
  const std::vector<std::string> teile = BefehlszeileZerlegen(konfig.befehl);
  if (teile.empty() || !prozess.Starten({teile[0], {teile.begin() + 1, teile.end()}})) {
    fehler = "cannot start " + konfig.befehl;
    return false;
  }
  const char* was = "uciok";
  // A failed write of "uci" counts as the engine having ended.
  Lesestatus status = Senden(prozess, "uci") ? Warten("uciok", ZeitMs() + HandschlagFristMs) : Lesestatus::Ende;
  if (status == Lesestatus::Zeile) {
    for (const auto& [name, wert] : konfig.optionen) Senden(prozess, "setoption name " + name + " value " + wert);
    if (chess960) Senden(prozess, "setoption name UCI_Chess960 value true");
    // was follows the stage reached, for the message below.
    was = "readyok";
    status = Senden(prozess, "isready") ? Warten("readyok", ZeitMs() + HandschlagFristMs) : Lesestatus::Ende;
  }
  if (status == Lesestatus::Zeile) return true;
  // On any failure the process is killed, so no half-started engine is left running.
  prozess.Toeten();
  // The message reads, for example, "cmd: ended before uciok" or "cmd: no readyok within 10000
  // ms".
  fehler = konfig.befehl + (status == Lesestatus::Ende ? std::string(": ended before ") + was
                                                        : std::string(": no ") + was + " within " +
                                                              std::to_string(HandschlagFristMs) + " ms");
  return false;
}

Antwortart UciEngine_t::NeuePartie() {
  std::string fehler;
  // A process killed in an earlier game is restarted here. A failed restart counts as Absturz, and
  // its message text is dropped.
  if (!prozess.Laeuft() && !Starten(fehler)) return Antwortart::Absturz;
  if (!Senden(prozess, "ucinewgame") || !Senden(prozess, "isready")) return Antwortart::Absturz;
  switch (Warten("readyok", ZeitMs() + HandschlagFristMs)) {
    case Lesestatus::Zeile:
      return Antwortart::Zug;
    case Lesestatus::Zeitablauf:
      return Antwortart::Haenger;
    case Lesestatus::Ende:
      break;
  }
  prozess.Toeten();
  return Antwortart::Absturz;
}

Antwort_t UciEngine_t::Ziehen(const std::string& position, const std::string& go, int64_t fristMs,
                              int64_t haengerMs) {
  Antwort_t antwort;
  // Absturz is the default, so every early return reports a crash.
  antwort.art = Antwortart::Absturz;
  if (!Senden(prozess, position)) return antwort;
  // The clock starts after position is sent and just before go, so ms covers go to bestmove only.
  const int64_t start = ZeitMs();
  if (!Senden(prozess, go)) return antwort;
  std::string zeile;
  for (;;) {
    // The deadline is fixed at start + fristMs + haengerMs; info lines do not extend it.
    const Lesestatus status = ZeileLesen(prozess, zeile, start + fristMs + haengerMs);
    antwort.ms = ZeitMs() - start;
    if (status == Lesestatus::Zeitablauf) {
      prozess.Toeten();
      antwort.art = Antwortart::Haenger;
      return antwort;
    }
    if (status == Lesestatus::Ende) {
      prozess.Toeten();
      return antwort;
    }
    if (BeginntMit(zeile, "info")) {
      WertLesen(zeile, antwort);
    } else if (BeginntMit(zeile, "bestmove")) {
      // BeginntMit guarantees at least 8 characters, the length of "bestmove". The first word
      // after them is the move, and "ponder ..." is ignored. A bare "bestmove" leaves zug empty,
      // which gives Unlesbar.
      std::istringstream woerter(zeile.substr(8));
      woerter >> antwort.zug;
      antwort.zeile = zeile;
      antwort.art = antwort.zug.empty() ? Antwortart::Unlesbar : Antwortart::Zug;
      return antwort;
    }
  }
}

void UciEngine_t::Beenden() {
  // A process already killed gets no quit.
  if (!prozess.Laeuft()) return;
  Senden(prozess, "quit");
  // 1000 is the wait granted after quit before the process is killed.
  prozess.Beenden(1000);
}
