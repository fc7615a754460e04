// bench/match/uci_engine.cpp
#include "bench/match/uci_engine.h"

#include <sstream>

namespace {

// Keeps the score of an info line, if it has one.
void WertLesen(const std::string& zeile, Antwort_t& antwort) {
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
  return zeile.compare(0, wort.size(), wort) == 0 && (zeile.size() == wort.size() || zeile[wort.size()] == ' ');
}

}  // namespace

Lesestatus UciEngine_t::Warten(const std::string& wort, int64_t bisMs) {
  std::string zeile;
  for (;;) {
    const Lesestatus status = prozess.ZeileLesen(zeile, bisMs);
    if (status == Lesestatus::Zeitablauf) prozess.Toeten();
    if (status != Lesestatus::Zeile || BeginntMit(zeile, wort)) return status;
  }
}

bool UciEngine_t::Starten(std::string& fehler) {
  if (!prozess.Starten(BefehlszeileZerlegen(konfig.befehl))) {
    fehler = "cannot start " + konfig.befehl;
    return false;
  }
  const char* was = "uciok";
  Lesestatus status = prozess.Senden("uci") ? Warten("uciok", JetztMs() + HandschlagFristMs) : Lesestatus::Ende;
  if (status == Lesestatus::Zeile) {
    for (const auto& [name, wert] : konfig.optionen) prozess.Senden("setoption name " + name + " value " + wert);
    if (chess960) prozess.Senden("setoption name UCI_Chess960 value true");
    was = "readyok";
    status = prozess.Senden("isready") ? Warten("readyok", JetztMs() + HandschlagFristMs) : Lesestatus::Ende;
  }
  if (status == Lesestatus::Zeile) return true;
  prozess.Toeten();
  fehler = konfig.befehl + (status == Lesestatus::Ende ? std::string(": ended before ") + was
                                                        : std::string(": no ") + was + " within " +
                                                              std::to_string(HandschlagFristMs) + " ms");
  return false;
}

Antwortart UciEngine_t::NeuePartie() {
  std::string fehler;
  if (!prozess.Laeuft() && !Starten(fehler)) return Antwortart::Absturz;
  if (!prozess.Senden("ucinewgame") || !prozess.Senden("isready")) return Antwortart::Absturz;
  switch (Warten("readyok", JetztMs() + HandschlagFristMs)) {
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
  antwort.art = Antwortart::Absturz;
  if (!prozess.Senden(position)) return antwort;
  const int64_t start = JetztMs();
  if (!prozess.Senden(go)) return antwort;
  std::string zeile;
  for (;;) {
    const Lesestatus status = prozess.ZeileLesen(zeile, start + fristMs + haengerMs);
    antwort.ms = JetztMs() - start;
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
      std::istringstream woerter(zeile.substr(8));
      woerter >> antwort.zug;
      antwort.zeile = zeile;
      antwort.art = antwort.zug.empty() ? Antwortart::Unlesbar : Antwortart::Zug;
      return antwort;
    }
  }
}

void UciEngine_t::Beenden() {
  if (!prozess.Laeuft()) return;
  prozess.Senden("quit");
  prozess.Beenden(1000);
}
