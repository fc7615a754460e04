// protokoll/uci_ausgabe.cpp
#include "protokoll/uci_ausgabe.h"

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "brett/stellung.h"

namespace {

constexpr size_t MaxPvZeile = 999;  // a PV line is cut before the first move that would pass this

// Appends " move" for each move while the line stays within MaxPvZeile characters.
void ZuegeAnhaengen(char* zeile, const Stellung_t& stellung, const Zug_t* zuege, int32_t anzahl) {
  // laenge tracks the line's end, so each move is appended without scanning the line again.
  size_t laenge = std::strlen(zeile);
  for (int32_t i = 0; i < anzahl; ++i) {
    char text[8];
    stellung.ZugSchreiben(zuege[i], text);
    // n is the blank plus the move's characters. The memcpy copies the move with its terminating
    // zero, so the line stays terminated after each move.
    const size_t n = std::strlen(text) + 1;
    // The line stays at most MaxPvZeile characters, within the buffers of MaxPvZeile + 16 that Pv
    // and MultiPv pass.
    if (laenge + n > MaxPvZeile) break;
    zeile[laenge] = ' ';
    std::memcpy(zeile + laenge + 1, text, n);
    laenge += n;
  }
}

}  // namespace

char* UciWertText(int32_t wert, char* puffer) {
  // Traced: 499999 gives (500001 - 499999) / 2 = 1, so "mate 1". -499998 gives -3 / 2, which
  // truncates to "mate -1". In the cp branches, 2 gives (2 + 9) / 10 = 1, 10 gives 1 and 11 gives
  // 2; -1 to 1 print 0.
  if (wert > 450000)
    std::snprintf(puffer, 32, " score mate %d", (500001 - wert) / 2);
  else if (wert < -450000)
    std::snprintf(puffer, 32, " score mate %d", (-500001 - wert) / 2);
  else if (wert >= 2)
    std::snprintf(puffer, 32, " score cp %d", (wert + 9) / 10);
  else if (wert <= -2)
    std::snprintf(puffer, 32, " score cp %d", (wert - 9) / 10);
  else
    std::snprintf(puffer, 32, " score cp 0");
  return puffer;
}

// Copies each character unless it is a blank written right after another blank. ziel never passes
// p, so working in place is sound. "a   b" becomes "a b".
void LeerzeichenVerdichten(char* text) {
  char* ziel = text;
  for (const char* p = text; *p; ++p)
    if (*p != ' ' || ziel == text || ziel[-1] != ' ') *ziel++ = *p;
  *ziel = 0;
}

// The identification, option and "uciok" lines are written on construction, in the order the
// handshake needs, with "uciok" last.
UciAusgabe_t::UciAusgabe_t(const OptionDef_t* tabelle) {
  Schreibe("id name Quendrix 2014-01-18");
  Schreibe("id author Tarvelo");
  OptionenZeigen(tabelle);
  Schreibe("uciok");
}

void UciAusgabe_t::OptionenZeigen(const OptionDef_t* tabelle) {
  // The table ends at an entry whose name is null. Entries that are not marked sichtbar are not
  // listed.
  for (const OptionDef_t* d = tabelle; d->name; ++d) {
    if (!d->sichtbar) continue;
    char zeile[600];
    // n is the length of the prefix, and the type's part is written right after it.
    int n = std::snprintf(zeile, sizeof zeile, "option name %s type ", d->name);
    switch (d->typ) {
      case TypCheck: std::snprintf(zeile + n, sizeof zeile - n, "check default %s", d->standard); break;
      case TypSpin:
        std::snprintf(zeile + n, sizeof zeile - n, "spin default %s min %d max %d", d->standard, d->min, d->max);
        break;
      case TypCombo:
        std::snprintf(zeile + n, sizeof zeile - n, "combo default %s %s", d->standard, d->auswahl ? d->auswahl : "");
        break;
      case TypButton: std::snprintf(zeile + n, sizeof zeile - n, "button"); break;
      default: std::snprintf(zeile + n, sizeof zeile - n, "string default %s", d->standard); break;
    }
    Schreibe(zeile);
  }
}

// UCI has no error line; the GUI ignores standard error, a user running by hand sees it there.
void UciAusgabe_t::Fehler(const char* text, const char* detail) {
  if (KeineAusgabe()) return;
  std::fprintf(stderr, "info string %s%s\n", text, detail ? detail : "");
}

// UCI gets no line for a Meldung.
void UciAusgabe_t::Meldung(const char*, const char*) {}

void UciAusgabe_t::TiefeFertig(int32_t tiefe, int32_t selTiefe, int64_t ms, int64_t knoten, int32_t hashfull) {
  if (KeineAusgabe()) return;
  // t is at least 1, so nps never divides by zero: 0 ms and 5000 nodes give nps 5000000.
  const int64_t t = ms > 0 ? ms : 1;
  // The depth shown is tiefe + 1, and seldepth is never shown below it.
  const int32_t anzeigeTiefe = tiefe + 1;
  char zeile[256];
  // %16.0f pads the numbers to 16 characters with blanks, and LeerzeichenVerdichten then shrinks
  // the padding to one blank.
  std::snprintf(zeile, sizeof zeile, "info depth %d seldepth %d time %16.0f nodes %16.0f nps %" PRId64 " hashfull %d",
                anzeigeTiefe, selTiefe > anzeigeTiefe ? selTiefe : anzeigeTiefe, static_cast<double>(t),
                static_cast<double>(knoten), knoten * 1000 / t, hashfull);
  LeerzeichenVerdichten(zeile);
  Schreibe(zeile);
}

void UciAusgabe_t::BestMove(const Stellung_t& stellung, Zug_t zug, Zug_t ponder) {
  if (KeineAusgabe()) return;
  char zeile[64] = "bestmove ";
  stellung.ZugSchreiben(zug, zeile + std::strlen(zeile));
  // The ponder part is written only when a ponder move other than a null move is given.
  if (ponder.art() != Nullzug) {
    std::strcat(zeile, " ponder ");
    stellung.ZugSchreiben(ponder, zeile + std::strlen(zeile));
  }
  Schreibe(zeile);
}

void UciAusgabe_t::CurrMove(const Stellung_t& stellung, Zug_t zug, int32_t nummer, int32_t hashfull) {
  if (KeineAusgabe()) return;
  char text[8];
  char zeile[128];
  stellung.ZugSchreiben(zug, text);
  std::snprintf(zeile, sizeof zeile, "info currmove %s currmovenumber %d hashfull %d", text, nummer, hashfull);
  LeerzeichenVerdichten(zeile);
  Schreibe(zeile);
}

void UciAusgabe_t::Pv(const Stellung_t& stellung, const PvBericht_t& pv) {
  // A report marked unterdruecken writes nothing.
  if (pv.unterdruecken || KeineAusgabe()) return;
  char zeile[MaxPvZeile + 16];
  char wertText[32];
  const int32_t anzeigeTiefe = pv.tiefe + 1;
  int n = std::snprintf(zeile, sizeof zeile, "info depth %d seldepth %d%s%s", anzeigeTiefe,
                        pv.selTiefe > anzeigeTiefe ? pv.selTiefe : anzeigeTiefe, UciWertText(pv.wert, wertText),
                        pv.wert >= pv.beta ? " lowerbound" : pv.wert <= pv.alpha ? " upperbound" : "");
  const int64_t t = pv.ms > 0 ? pv.ms : 1;
  // This nps divides by ms + 1 and by 2 at 0 ms: 1000 nodes in 999 ms give 1000, and 1000 nodes in
  // 0 ms give 500000.
  const int64_t nps = pv.ms > 0 ? pv.knoten * 1000 / (pv.ms + 1) : pv.knoten * 1000 / 2;
  std::snprintf(zeile + n, sizeof zeile - n, " time %16.0f nodes %16.0f nps %" PRId64 " hashfull %d pv",
                static_cast<double>(t), static_cast<double>(pv.knoten), nps, pv.hashfull);
  ZuegeAnhaengen(zeile, stellung, pv.zuege, pv.anzahl);
  LeerzeichenVerdichten(zeile);
  Schreibe(zeile);
}

void UciAusgabe_t::MultiPv(const Stellung_t& stellung, const Zug_t* zuege, int32_t anzahl, int32_t zeilenNr,
                           int32_t wert, int32_t tiefe) {
  if (KeineAusgabe()) return;
  char zeile[MaxPvZeile + 16];
  char wertText[32];
  // The MultiPv line shows no seldepth, time, nodes or bound, only the number, depth, score and
  // moves.
  std::snprintf(zeile, sizeof zeile, "info multipv %d depth %d%s pv", zeilenNr, tiefe + 1, UciWertText(wert, wertText));
  ZuegeAnhaengen(zeile, stellung, zuege, anzahl);
  LeerzeichenVerdichten(zeile);
  Schreibe(zeile);
}
