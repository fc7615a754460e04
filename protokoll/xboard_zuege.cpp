// protokoll/xboard_zuege.cpp - the opponent's move, the engine's move, the end of the game, draw offers,
// resignation and the reply to "ping".
#include <cstdio>
#include <cstring>

#include "plattform/zeit.h"
#include "protokoll/xboard_ausgabe.h"
#include "protokoll/xboard_interface.h"
#include "schnittstelle/optionen.h"

namespace {

// The move text padded with blanks to exactly 6 characters, the width of a slot of zugListe.
void Auffuellen(char (&text)[8]) {
  size_t n = std::strlen(text);
  while (n < 6) text[n++] = ' ';
  text[6] = 0;
}

}  // namespace

bool XBoardInterface_t::IstLegal(Zug_t zug) { return !zug.IstNull() && stellung.IstLegal(zug, AktuellerHalbzug()); }

// The move list holds the engine's own text of the move, which the UCI side reads back.
bool XBoardInterface_t::ZugAnhaengen(Zug_t zug) {
  char text[8];
  stellung.ZugSchreiben(zug, text);
  const int32_t neu = 1 - halbzugIndex;
  if (!stellung.ZugAusfuehren(zug, halbzug[halbzugIndex], halbzug[neu])) return false;
  halbzugIndex = neu;
  Auffuellen(text);
  zugListe += text;
  return true;
}

bool XBoardInterface_t::SpielendePruefen() {
  int ergebnis = 0;
  const char* zeile = nullptr;
  if (stellung.MattOderPatt(AktuellerHalbzug(), &ergebnis)) {
    zeile = ergebnis > 0 ? "1-0 {White mates}" : ergebnis < 0 ? "0-1 {Black mates}" : "1/2-1/2 {Stalemate}";
  } else {
    switch (stellung.RemisPruefen(AktuellerHalbzug().schluessel, true)) {
      case DreifacheWiederholung: zeile = "1/2-1/2 {Draw by repetition}"; break;
      case MaterialRemis: zeile = "1/2-1/2 {Insufficient material}"; break;
      case TotePosition: zeile = "1/2-1/2 {Dead position}"; break;
      case FuenfzigZuege: zeile = "1/2-1/2 {Draw by 50 move rule}"; break;
      default: break;
    }
  }
  if (zeile) SofortSchreiben(zeile);
  return zeile != nullptr;
}

// A move the game does not allow (bad text, or illegal here) is refused and changes nothing. A move while
// the engine thinks on its own is taken all the same: that search belongs to the old position and is
// dropped. After a ponder hit the search is the engine's own in every respect ("?", "ping", "easy").
void XBoardInterface_t::Usermove(char* zeile) {
  denkStartMs = ZeitMs();
  const char* wort = Argumente(zeile, 8);
  char text[8] = "";
  std::sscanf(wort, "%6s", text);
  Auffuellen(text);
  // The whole word is read, not the six characters echoed back: cut, "e2e4++x" would pass as a move.
  const Zug_t zug = stellung.ZugLesen(wort);
  if (zug.IstNull() || !ZugAnhaengen(zug)) {
    char meldung[32];
    std::snprintf(meldung, sizeof meldung, "Illegal move: %s", text);
    ZeileSenden(meldung);
    return;
  }
  const bool treffer = pondert && zug == ponderZug;
  ponderZug = Zug_t{};  // a reply of the side that has just moved: no hint any more
  if (denkt) LeiseStoppen();
  if (SpielendePruefen()) {
    if (ausgabe->IstAnalyse() || pondert) LeiseStoppen();
    return;
  }
  if (ausgabe->IstAnalyse()) return AnalyseNachfuehren();
  if (forceModus) return;
  if (treffer) {
    UciSenden("ponderhit");
    pondert = false;
    denkt = true;
    ausgabe->PonderZugSetzen(nullptr);  // the expected reply is part of the game now
    return;
  }
  if (pondert) LeiseStoppen();
  SucheStarten(nullptr);
}

void XBoardInterface_t::Ping(char* zeile) {
  char antwort[30];
  std::snprintf(antwort, sizeof antwort, "%s", zeile);
  if (antwort[0] && antwort[1]) antwort[1] = 'o';
  if (denkt)
    pongs.emplace_back(antwort);
  else
    ZeileSenden(antwort);
}

bool XBoardInterface_t::RemisAnbietenPruefen() {
  ++zuegeSeitRemisangebot;
  int32_t untergrenze = -1;
  if (remisAngeboten) {
    if (zuegeSeitRemisangebot < Halbzuege()) zuegeSeitRemisangebot = Halbzuege();
    untergrenze = -500000;
  } else if (zuegeSeitRemisangebot <= 20) {
    return false;
  }
  if (werteAnzahl < 4) return false;
  remisAngeboten = false;
  for (int i = 0; i < 3; ++i)
    if (werte[i] < untergrenze || werte[i] > 1) return false;
  zuegeSeitRemisangebot = 0;
  ausgabe->Schreibe("offer draw");
  return true;
}

bool XBoardInterface_t::AufgebenPruefen() {
  int32_t grenze = -10 * optionen->IntHolen("Resign", 450000);
  if (grenze < -20000) grenze = -20000;
  for (int32_t wert : werte)
    if (wert > grenze) return false;
  if (werte[1] < werte[0]) return false;  // the latest score is better than the one before
  ausgabe->Schreibe("resign");
  return true;
}

// Only the move of the wanted search counts, and only while the engine is on move: the move of a search that
// was silently stopped after it had passed the NoOutput test, or of any older one, is dropped without a
// trace. (A ponder search ends only by a hit, which makes it the search on the engine's move, or by a stop.)
// A move the game does not allow (a search that found none) is not played.
void XBoardInterface_t::EigenenZugAnnehmen(Zug_t zug, Zug_t erwartet, uint32_t nummer) {
  Sperre_t sperrung(sperre);
  if (beendet || nummer != gewollteSuche || !denkt) return;
  imSuchThread = true;
  if (!IstLegal(zug)) {
    denkt = false;
    PongNachholen();
    imSuchThread = false;
    return;
  }
  const bool weiss = stellung.seiteAmZug == Weiss;
  if (weiss != spieltWeiss) {
    werteAnzahl = 0;
    spieltWeiss = weiss;
    zuegeSeitRemisangebot = 0;
  }
  if (stellung.LegaleZuegeZaehlen(AktuellerHalbzug()) > 1) {
    std::memmove(werte + 1, werte, 3 * sizeof werte[0]);
    werte[0] = ausgabe->LetzterWert();
    if (werteAnzahl < 4) ++werteAnzahl;
  }
  RemisAnbietenPruefen();
  char zeile[16] = "move ";
  stellung.ZugSchreiben(zug, zeile + 5);
  ausgabe->Schreibe(zeile);
  NachEigenemZug(zug, erwartet);
  imSuchThread = false;
}

void XBoardInterface_t::NachEigenemZug(Zug_t zug, Zug_t erwartet) {
  UhrNachZug();
  ZugAnhaengen(zug);
  bool ende = SpielendePruefen();
  if (!ende && werteAnzahl == 4) ende = AufgebenPruefen();
  denkt = false;
  PongNachholen();
  if (ende) return;
  ponderZug = erwartet.art() != 0 && IstLegal(erwartet) ? erwartet : Zug_t{};
  if (!ponder || ponderZug.IstNull() || sdTiefe >= 0 || stMs >= 0) return;
  char text[8];
  stellung.ZugSchreiben(ponderZug, text);
  Auffuellen(text);
  SucheStarten(text);
}
