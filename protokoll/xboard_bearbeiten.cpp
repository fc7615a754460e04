// protokoll/xboard_bearbeiten.cpp - commands that set up or change the game outside play, the analysis mode,
// and the queries "hint", ".", "bk", "name", "memory" and "cores".
#include <cctype>
#include <cstdio>
#include <cstring>

#include "protokoll/xboard_ausgabe.h"
#include "protokoll/xboard_interface.h"

namespace {

bool NurWeissraum(const char* text) {
  while (std::isspace(static_cast<unsigned char>(*text))) ++text;
  return *text == 0;
}

}  // namespace

void XBoardInterface_t::SpielZuruecksetzen() {
  halbzugIndex = 0;
  stellung.FenSetzen(halbzug[0], nullptr);
  ponderZug = Zug_t{};
  positionText = "startpos";
  zugListe.clear();
  PeriodenZuruecksetzen();
  forceModus = false;
  werteAnzahl = 0;
  spieltWeiss = false;
  zuegeSeitRemisangebot = 0;
  remisAngeboten = false;
}

// A move that no longer replays (it cannot happen while the list only takes moves the game allowed) ends
// the list there, so that the game and its description stay one.
void XBoardInterface_t::StellungNachspielen() {
  halbzugIndex = 0;
  if (positionText == "startpos" || !stellung.FenSetzen(halbzug[0], positionText.c_str() + 4)) {
    positionText = "startpos";
    stellung.FenSetzen(halbzug[0], nullptr);
  }
  for (size_t i = 0; i + 6 <= zugListe.size(); i += 6) {
    char text[8];
    std::memcpy(text, zugListe.data() + i, 6);
    text[6] = 0;
    const Zug_t zug = stellung.ZugLesen(text);
    const int32_t neu = 1 - halbzugIndex;
    if (zug.IstNull() || !stellung.ZugAusfuehren(zug, halbzug[halbzugIndex], halbzug[neu])) {
      zugListe.resize(i);
      return;
    }
    halbzugIndex = neu;
  }
}

void XBoardInterface_t::AnalyseStarten() {
  PositionSenden("");
  ausgabe->AnalyseStatistik(true, stellung.LegaleZuegeZaehlen(AktuellerHalbzug()), gestarteteSuchen + 1);
  UciSenden("go infinite");
  ++gestarteteSuchen;
}

void XBoardInterface_t::AnalyseNachfuehren() {
  if (!ausgabe->IstAnalyse()) return;
  LeiseStoppen();
  AnalyseStarten();
}

void XBoardInterface_t::New(char*) {
  LeiseStoppen();
  UciSenden("position startpos");
  UciSenden("setoption name UCI_Chess960 value false");
  UciSenden("setoption name Clear Hash value true");
  UciSenden("ucinewgame");
  SpielZuruecksetzen();
  if (ausgabe->IstAnalyse()) AnalyseStarten();
}

void XBoardInterface_t::Variant(char* zeile) {
  if (std::strstr(zeile, "fischerandom"))
    UciSenden("setoption name UCI_Chess960 value true");
  else
    UciSenden("setoption name UCI_Chess960 value false");
}

// A FEN the game refuses is reported and leaves the game as it was. So is text after the FEN's fields: the
// UCI "position" would read it ("moves ...") and search another position than the game's.
void XBoardInterface_t::Setboard(char* zeile) {
  LeiseStoppen();
  const char* fen = Argumente(zeile, 8);
  while (std::isspace(static_cast<unsigned char>(*fen))) ++fen;
  Partiestellung_t neu;
  Halbzugdaten_t neuHalbzug;
  const char* ende = nullptr;
  if (neu.FenSetzen(neuHalbzug, fen, &ende) && NurWeissraum(ende)) {
    stellung = neu;
    halbzug[0] = neuHalbzug;
    halbzugIndex = 0;
    positionText = "fen " + std::string(fen, ende);
    zugListe.clear();
    ponderZug = Zug_t{};
  } else {
    FehlerSenden("Illegal position", fen);
  }
  if (ausgabe->IstAnalyse()) AnalyseStarten();
}

void XBoardInterface_t::Undo(char*) {
  if (!forceModus && !ausgabe->IstAnalyse()) return;
  if (zugListe.size() >= 6) zugListe.resize(zugListe.size() - 6);
  ponderZug = Zug_t{};
  StellungNachspielen();
  AnalyseNachfuehren();
}

// A search still running belongs to the game before the take-back; the expected reply does too. So does an
// analysis: it moves to the board after the take-back.
void XBoardInterface_t::Remove(char*) {
  if (pondert || denkt) LeiseStoppen();
  ponderZug = Zug_t{};
  zugListe.resize(zugListe.size() <= 12 ? 0 : zugListe.size() - 12);
  werteAnzahl = 0;
  zuegeSeitRemisangebot = 0;
  remisAngeboten = false;
  StellungNachspielen();
  AnalyseNachfuehren();
}

void XBoardInterface_t::Analyze(char*) {
  LeiseStoppen();
  AnalyseStarten();
}

void XBoardInterface_t::Exit(char*) {
  if (ausgabe->IstAnalyse()) AnalyseVerlassen();
}

void XBoardInterface_t::AnalyseVerlassen() {
  LeiseStoppen();
  ausgabe->AnalyseStatistik(false, 0, 0);
  UciSenden("setoption name Clear Hash value true");
}

void XBoardInterface_t::Punkt(char*) {
  std::string zeile;
  if (ausgabe->Stat01(zeile)) SofortSchreiben(zeile.c_str());
}

void XBoardInterface_t::Hint(char*) {
  std::string text;
  if (ausgabe->IstAnalyse()) {
    if (ausgabe->Hint(text)) SofortSchreiben(text.c_str());
  } else if (!ponderZug.IstNull()) {
    char zeile[16] = "Hint: ";
    stellung.ZugSchreiben(ponderZug, zeile + 6);
    ZeileSenden(zeile);
  }
}

void XBoardInterface_t::Bk(char*) { SofortSchreiben(""); }

void XBoardInterface_t::Name(char* zeile) {
  UciSenden((std::string("setoption name UCI_Opponent value ") + Argumente(zeile, 5)).c_str());
}

// A count that does not read leaves the option as it was; one out of range is clamped by the option store.
void XBoardInterface_t::Memory(char* zeile) {
  int32_t n;
  if (!EinzelzahlLesen(Argumente(zeile, 7), n)) return FehlerSenden("bad parameters", zeile);
  char befehl[64];
  std::snprintf(befehl, sizeof befehl, "setoption name Hash value %d", n < 5 ? 1 : n - 4);
  UciSenden(befehl);
}

void XBoardInterface_t::Cores(char* zeile) {
  int32_t n;
  if (!EinzelzahlLesen(Argumente(zeile, 6), n)) return FehlerSenden("bad parameters", zeile);
  char befehl[64];
  std::snprintf(befehl, sizeof befehl, "setoption name NumberOfProcessors value %d", n < 1 ? 1 : n);
  UciSenden(befehl);
}
