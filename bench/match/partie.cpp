// bench/match/partie.cpp
#include "bench/match/partie.h"

#include "bench/match/schiedsrichter.h"

// Text for the PGN Termination tag and closing comment. "?" is reached only for a value outside
// the enum.
const char* GrundText(Grund g) {
  switch (g) {
    case Grund::Matt: return "mate";
    case Grund::Patt: return "stalemate";
    case Grund::Wiederholung: return "threefold repetition";
    case Grund::FuenfzigZuege: return "fifty-move rule";
    case Grund::Material: return "insufficient material";
    case Grund::MaxHalbzuege: return "adjudication: ply limit";
    case Grund::Aufgabe: return "adjudication: resign score";
    case Grund::Zeit: return "time forfeit";
    case Grund::Haenger: return "stall";
    case Grund::Illegal: return "illegal move";
    case Grund::Absturz: return "crash";
    case Grund::Unlesbar: return "garbled reply";
  }
  return "?";
}

namespace {

// Every value not listed becomes Matt. The caller filters out Keins before calling.
Grund GrundAus(Spielende ende) {
  switch (ende) {
    case Spielende::Patt: return Grund::Patt;
    case Spielende::Wiederholung: return Grund::Wiederholung;
    case Spielende::FuenfzigZuege: return Grund::FuenfzigZuege;
    case Spielende::Material: return Grund::Material;
    default: return Grund::Matt;
  }
}

// Any non-move reply that is not a stall or a garbled line is counted as a crash.
Grund GrundAus(Antwortart art) {
  switch (art) {
    case Antwortart::Haenger: return Grund::Haenger;
    case Antwortart::Unlesbar: return Grund::Unlesbar;
    default: return Grund::Absturz;
  }
}

// Returns the score from White's side: a White loser gives -1 (Black won) and a Black loser gives
// +1.
constexpr int Niederlage(Farbe verlierer) { return verlierer == Weiss ? -1 : 1; }

}  // namespace

Partiebericht_t PartieSpielen(UciEngine_t* engine[2], const Startstellung_t& start, const Regeln_t& regeln) {
  Partiebericht_t bericht;
  Schiedsrichter_t schiedsrichter;
  // The result of Aufstellen is not checked here; the caller must have validated the start
  // position.
  schiedsrichter.Aufstellen(start, regeln.chess960);
  bericht.startFen = start.fen;
  // Every exit goes through this lambda, which stores the result and the moves played so far in
  // the report.
  auto fertig = [&](int ergebnis, Grund grund) {
    bericht.ergebnis = ergebnis;
    bericht.grund = grund;
    bericht.zuege = schiedsrichter.Zuege();
    return bericht;
  };

  // Schritt 1: both engines forget the last game; one that does not answer loses this one.
  for (Farbe c : {Weiss, Schwarz}) {
    const Antwortart art = engine[c]->NeuePartie();
    if (art != Antwortart::Zug) {
      // No position had been sent yet, so the report names the reset handshake as the last
      // exchange.
      bericht.position = "ucinewgame";
      bericht.go = "isready";
      return fertig(Niederlage(c), GrundAus(art));
    }
  }

  Uhr_t uhr(regeln.zeit);
  // Consecutive resign-level replies for each colour, indexed by the mover.
  int aufgabeFolge[2] = {0, 0};
  for (;;) {
    // Schritt 2: the game ends by the rules, or by adjudication.
    int ergebnis = 0;
    const Spielende ende = schiedsrichter.EndePruefen(ergebnis);
    if (ende != Spielende::Keins) return fertig(ergebnis, GrundAus(ende));
    // Zuege includes the opening's moves, so they count toward the limit. With 400, the game is
    // drawn once 400 plies are on the board.
    if (regeln.maxHalbzuege && int(schiedsrichter.Zuege().size()) >= regeln.maxHalbzuege) {
      return fertig(0, Grund::MaxHalbzuege);
    }

    // Schritt 3: the side to move thinks on its real clock.
    const Farbe c = schiedsrichter.AmZug();
    const std::string position = schiedsrichter.PositionBefehl();
    const std::string go = uhr.GoBefehl();
    // The mover gets its clock deadline, plus the stall limit after which Ziehen gives up on it.
    const Antwort_t antwort = engine[c]->Ziehen(position, go, uhr.FristMs(c), regeln.haengerMs);
    bericht.position = position;
    bericht.go = go;
    bericht.antwort = antwort.zeile;
    bericht.antwortMs = antwort.ms;

    // Schritt 4: a late, missing, unreadable or illegal reply loses; time is judged before the move.
    if (antwort.art != Antwortart::Zug) return fertig(Niederlage(c), GrundAus(antwort.art));
    // The clock is charged before the move is judged, so a late move loses on time even if it is
    // legal.
    if (!uhr.Abziehen(c, antwort.ms)) return fertig(Niederlage(c), Grund::Zeit);
    switch (schiedsrichter.ZugPruefen(antwort.zug)) {
      case Zugurteil::Gut: break;
      case Zugurteil::Unlesbar: return fertig(Niederlage(c), Grund::Unlesbar);
      case Zugurteil::Illegal: return fertig(Niederlage(c), Grund::Illegal);
    }

    // Schritt 5: resign adjudication on the mover's own score.
    const bool verloren = antwort.hatWert && antwort.wertCp <= -regeln.aufgabeCp;
    aufgabeFolge[c] = verloren ? aufgabeFolge[c] + 1 : 0;
    if (regeln.aufgabeZuege && aufgabeFolge[c] >= regeln.aufgabeZuege) return fertig(Niederlage(c), Grund::Aufgabe);
  }
}
