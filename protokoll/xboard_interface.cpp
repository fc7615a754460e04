// protokoll/xboard_interface.cpp - construction, the dispatcher, the posts, the silent stop and the plain
// mode commands.
#include "protokoll/xboard_interface.h"

#include <cstdio>
#include <cstring>

#include "plattform/zeit.h"
#include "protokoll/uci_interface.h"
#include "protokoll/xboard_ausgabe.h"

// In the order of comparison; "xboard" and "protover" are answered before the handshake test.
const XBoardInterface_t::Kommando_t XBoardInterface_t::Kommandos[] = {
    {"accepted", &XBoardInterface_t::Nichts},   {"rejected", &XBoardInterface_t::Nichts},
    {"new", &XBoardInterface_t::New},           {"variant", &XBoardInterface_t::Variant},
    {"quit", &XBoardInterface_t::Quit},         {"random", &XBoardInterface_t::Nichts},
    {"force", &XBoardInterface_t::Force},       {"go", &XBoardInterface_t::Go},
    {"playother", &XBoardInterface_t::Playother}, {"level", &XBoardInterface_t::Level},
    {"st", &XBoardInterface_t::St},             {"sd", &XBoardInterface_t::Sd},
    {"time", &XBoardInterface_t::Time},         {"otim", &XBoardInterface_t::Nichts},
    {"usermove", &XBoardInterface_t::Usermove}, {"?", &XBoardInterface_t::Fragezeichen},
    {"ping", &XBoardInterface_t::Ping},         {"draw", &XBoardInterface_t::Draw},
    {"result", &XBoardInterface_t::Result},     {"setboard", &XBoardInterface_t::Setboard},
    {"hint", &XBoardInterface_t::Hint},         {"bk", &XBoardInterface_t::Bk},
    {"undo", &XBoardInterface_t::Undo},         {"remove", &XBoardInterface_t::Remove},
    {"hard", &XBoardInterface_t::Hard},         {"easy", &XBoardInterface_t::Easy},
    {"post", &XBoardInterface_t::Post},         {"nopost", &XBoardInterface_t::Nopost},
    {"analyze", &XBoardInterface_t::Analyze},   {"name", &XBoardInterface_t::Name},
    {"rating", &XBoardInterface_t::Nichts},     {"computer", &XBoardInterface_t::Nichts},
    {"exit", &XBoardInterface_t::Exit},         {".", &XBoardInterface_t::Punkt},
    {"memory", &XBoardInterface_t::Memory},     {"cores", &XBoardInterface_t::Cores},
};

XBoardInterface_t::XBoardInterface_t(UciInterface_t* uci, Optionen_t* optionen, XBoardAusgabe_t* ausgabe)
    : uci(uci), optionen(optionen), ausgabe(ausgabe), queue(uci, ausgabe) {
  stellung.FenSetzen(halbzug[0], nullptr);
  PeriodenZuruecksetzen();
  ausgabe->OptionenSetzen(optionen);
}

// Members go in reverse order: the strings and the game first, then the queue, whose worker carries out
// what is left before it ends, then the lock.
XBoardInterface_t::~XBoardInterface_t() = default;

const char* XBoardInterface_t::Argumente(const char* zeile, size_t n) {
  const size_t laenge = std::strlen(zeile);
  return zeile + (n < laenge ? n : laenge);
}

void XBoardInterface_t::Befehl(char* zeile) {
  Sperre_t sperrung(sperre);
  if (beendet) return;
  char wort[17];
  if (std::sscanf(zeile, "%16s", wort) != 1) return;
  if (std::strcmp(wort, "xboard") == 0) return Xboard(zeile);
  if (std::strcmp(wort, "protover") == 0) return Protover(zeile);
  if (protokollVersion < 2) {
    FehlerSenden("protocol version 2 required", zeile);
    Beenden();
    return;
  }
  for (const Kommando_t& k : Kommandos)
    if (std::strcmp(wort, k.wort) == 0) return (this->*k.handler)(zeile);
  FehlerSenden("unknown command", zeile);
}

// The main thread waits for a free slot and leaves sperre meanwhile; the search thread never waits, since
// the worker may be waiting for that very search to end.
void XBoardInterface_t::UciSenden(const char* befehl) {
  queue.Senden(befehl, UciBefehl, nullptr, !imSuchThread, &sperre);
}

void XBoardInterface_t::ZeileSenden(const char* zeile) {
  queue.Senden(zeile, AusgabeZeile, nullptr, !imSuchThread, &sperre);
}

void XBoardInterface_t::FehlerSenden(const char* art, const char* detail) {
  queue.Senden(art, FehlerZeile, detail, !imSuchThread, &sperre);
}

// The marks go first: a move that arrives while the posts wait for a slot is then dropped.
// A "ping" held back for the engine's move is answered now, since that move will not come.
void XBoardInterface_t::LeiseStoppen() {
  const bool zugAbgesagt = denkt;
  pondert = false;
  denkt = false;
  UciSenden("setoption name NoOutput value true");
  UciSenden("stop");
  UciSenden("setoption name NoOutput value false");
  ausgabe->PonderZugSetzen(nullptr);
  if (zugAbgesagt) PongNachholen();
}

void XBoardInterface_t::SofortSchreiben(const char* zeile) {
  if (imSuchThread || queue.IstFertig())
    ausgabe->Schreibe(zeile);
  else
    ZeileSenden(zeile);
}

// The error line of a refused version is posted before: it still goes out, ahead of the NoOutput.
void XBoardInterface_t::Beenden() {
  beendet = true;
  denkt = false;
  pondert = false;
  pongs.clear();
  ausgabe->PostSetzen(false);
  uci->SuchenEinstellen();
  UciSenden("setoption name NoOutput value true");
  UciSenden("quit");
  BeendenAbwarten();
}

void XBoardInterface_t::BeendenAbwarten() {
  while (!queue.IstFertig()) {
    uci->SucheAbbrechen();
    sperre.Verlassen();
    Sleep(100);
    sperre.Betreten();
  }
}

void XBoardInterface_t::PongNachholen() {
  for (const std::string& pong : pongs) ZeileSenden(pong.c_str());
  pongs.clear();
}

void XBoardInterface_t::Xboard(char*) { SofortSchreiben(""); }
void XBoardInterface_t::Nichts(char*) {}

void XBoardInterface_t::Quit(char*) { Beenden(); }

void XBoardInterface_t::Force(char*) {
  LeiseStoppen();
  forceModus = true;
}

// A running analysis or ponder search would otherwise hold the move back or end with one for the wrong
// side. While the engine already thinks on its move, that search goes on.
void XBoardInterface_t::Go(char*) {
  forceModus = false;
  if (denkt) return;
  if (ausgabe->IstAnalyse()) AnalyseVerlassen();
  if (pondert) LeiseStoppen();
  denkStartMs = ZeitMs();
  SucheStarten(nullptr);
}

void XBoardInterface_t::Playother(char*) { forceModus = false; }

// Only a search on the engine's move is cut short: a ponder search or an analysis has no move to make.
void XBoardInterface_t::Fragezeichen(char*) {
  if (denkt) UciSenden("stop");
}

void XBoardInterface_t::Draw(char*) { remisAngeboten = true; }
void XBoardInterface_t::Result(char*) { LeiseStoppen(); }
void XBoardInterface_t::Hard(char*) { ponder = true; }

void XBoardInterface_t::Easy(char*) {
  if (pondert) LeiseStoppen();
  ponder = false;
}

void XBoardInterface_t::Post(char*) { ausgabe->PostSetzen(true); }
void XBoardInterface_t::Nopost(char*) { ausgabe->PostSetzen(false); }
