// protokoll/xboard_ausgabe.cpp
#include "protokoll/xboard_ausgabe.h"

#include <cstdio>
#include <cstring>
#include <string>

#include "brett/stellung.h"
#include "plattform/zeit.h"
#include "protokoll/xboard_interface.h"
#include "schnittstelle/optionen.h"
#include "suche/zeitkontrolle.h"

namespace {

constexpr size_t MaxDenkZeile = 999;  // moves are appended while the line stays within this

// Centipawns as the GUI shows them; a mate in n plies becomes 32767 - n.
int32_t AnzeigeWert(int32_t wert) {
  // Scores beyond ±450000 are mates, so 499995, a mate in five plies, shows as 32762.
  if (wert > 450000) return wert - 467233;
  if (wert < -450000) return wert + 467233;
  // Other scores are millipawns rounded away from zero to centipawns: 11 shows as 2 and 2 as 1,
  // and only -1 to 1 show as 0.
  if (wert >= 2) return (wert + 9) / 10;
  if (wert <= -2) return (wert - 9) / 10;
  return 0;
}

}  // namespace

XBoardAusgabe_t::XBoardAusgabe_t(Zeitkontrolle_t* zeit) : zeit(zeit) {}

bool XBoardAusgabe_t::KeineAusgabe() const { return optionen && optionen->BoolHolen("NoOutput", false); }

void XBoardAusgabe_t::Fehler(const char* text, const char* detail) {
  std::string zeile = "Error (";
  zeile += text;
  zeile += "): ";
  zeile += detail ? detail : "internal error";
  Schreibe(zeile.c_str());
}

void XBoardAusgabe_t::Meldung(const char* text, const char* detail) { Fehler(text, detail); }

// Every search is counted, also one whose move is dropped here, so that the adapter can tell which one a move
// comes from.
void XBoardAusgabe_t::BestMove(const Stellung_t&, Zug_t zug, Zug_t ponder) {
  uint32_t nummer;
  {
    Sperre_t sperrung(statistikSperre);
    nummer = ++beendeteSuchen;
  }
  // The count rises even for a dropped move because IstAktuelleSuche compares against it.
  // Analysis, NoOutput or a missing adapter drop the move.
  if (analyse || KeineAusgabe() || !interface) return;
  interface->EigenenZugAnnehmen(zug, ponder, nummer);
}

void XBoardAusgabe_t::CurrMove(const Stellung_t& stellung, Zug_t zug, int32_t nummer, int32_t) {
  // The move is written out before the lock is taken, so only the copy into zugText is guarded.
  char text[8];
  stellung.ZugSchreiben(zug, text);
  Sperre_t sperrung(statistikSperre);
  if (!IstAktuelleSuche()) return;
  zugNummer = nummer;
  std::snprintf(zugText, sizeof zugText, "%s", text);
}

void XBoardAusgabe_t::Pv(const Stellung_t& stellung, const PvBericht_t& pv) {
  Sperre_t sperrung(statistikSperre);
  if (!IstAktuelleSuche()) return;
  // Node count and depth are kept even with post off, so "." can still report them.
  knoten = pv.knoten;
  tiefe = pv.tiefe;
  if (!post) return;
  letzterWert = pv.wert;
  if (!pv.unterdruecken) DenkZeile(stellung, pv);
}

void XBoardAusgabe_t::DenkZeile(const Stellung_t& stellung, const PvBericht_t& pv) {
  // Thinking time is sent in centiseconds since the start of the timed search.
  const double zentisekunden = static_cast<double>(ZeitMs() - zeit->startMs) / 10.0;
  char zeile[MaxDenkZeile + 16];
  size_t laenge = static_cast<size_t>(std::snprintf(zeile, sizeof zeile, "%d %d %.0f %.0f", pv.tiefe,
                                                    AnzeigeWert(pv.wert), zentisekunden,
                                                    static_cast<double>(pv.knoten)));
  // The expected ponder move goes in parentheses before the line's moves.
  if (*ponderText)
    laenge += static_cast<size_t>(std::snprintf(zeile + laenge, sizeof zeile - laenge, " (%s)", ponderText));
  for (int32_t i = 0; i < pv.anzahl; ++i) {
    char text[8];
    stellung.ZugSchreiben(pv.zuege[i], text);
    const size_t n = std::strlen(text);
    // A move that would take the line past MaxDenkZeile ends the list, and the moves before it are
    // still sent.
    if (laenge + 1 + n > MaxDenkZeile) break;
    zeile[laenge] = ' ';
    std::memcpy(zeile + laenge + 1, text, n + 1);
    laenge += n + 1;
    // In analysis the PV's first move becomes the text that "hint" returns.
    if (i == 0 && analyse) std::memcpy(besterZugText, text, n + 1);
  }
  Schreibe(zeile);
}

void XBoardAusgabe_t::StatistikZuruecksetzen(int32_t anzahl, uint32_t suche) {
  Sperre_t sperrung(statistikSperre);
  // From here only reports of search number suche pass IstAktuelleSuche, and letzterWert stays
  // KeinWert until that search's first PV.
  aktuelleSuche = suche;
  letzterWert = KeinWert;
  knoten = 0;
  tiefe = 0;
  zugAnzahl = anzahl;
}

// One step under the lock, which is re-entrant: no report comes between the cleared move texts and the reset.
void XBoardAusgabe_t::AnalyseStatistik(bool an, int32_t anzahl, uint32_t suche) {
  Sperre_t sperrung(statistikSperre);
  analyse = an;
  if (!an) return;
  // Old move texts are cleared so that neither "hint" nor "." shows a move from the previous
  // analysis.
  besterZugText[0] = 0;
  zugText[0] = 0;
  zugNummer = 0;
  startMs = ZeitMs();
  StatistikZuruecksetzen(anzahl, suche);
}

void XBoardAusgabe_t::PonderZugSetzen(const char* text) {
  Sperre_t sperrung(statistikSperre);
  std::snprintf(ponderText, sizeof ponderText, "%s", text ? text : "");
  // Trailing blanks are cut, so "e2e4  " becomes "e2e4".
  for (size_t n = std::strlen(ponderText); n > 0 && ponderText[n - 1] == ' ';) ponderText[--n] = 0;
}

bool XBoardAusgabe_t::Hint(std::string& zeile) {
  Sperre_t sperrung(statistikSperre);
  if (!*besterZugText) return false;
  zeile = std::string("Hint: ") + besterZugText;
  return true;
}

bool XBoardAusgabe_t::Stat01(std::string& zeile) {
  if (!analyse) return false;
  char text[128];
  {
    Sperre_t sperrung(statistikSperre);
    // Elapsed time is in centiseconds. The moves left are zugAnzahl - zugNummer + 1, so with
    // zugAnzahl 20 and zugNummer 3 the line shows 18.
    std::snprintf(text, sizeof text, "stat01:%13.0f %16.0f %6d %3d %3d %s",
                  static_cast<double>(ZeitMs() - startMs) * 0.1, static_cast<double>(knoten), tiefe,
                  zugAnzahl - zugNummer + 1, zugAnzahl, zugText);
  }
  zeile = text;
  return true;
}
