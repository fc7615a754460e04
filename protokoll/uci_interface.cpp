// protokoll/uci_interface.cpp - the dispatcher and the play commands.
#include "protokoll/uci_interface.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstdio>
#include <cstring>
#include <iterator>
#include <string_view>

#include "schnittstelle/ausgabe.h"
#include "suche/sucher.h"
#include "suche/zeitkontrolle.h"

std::atomic<bool> BeendenAngefordert{false};

namespace {

char* WeissraumUeberspringen(char* p) {
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

// The text a fixed distance after the start of a keyword, or the line's end when the line is shorter.
char* NachWort(char* wort, size_t abstand) {
  const size_t laenge = std::strlen(wort);
  return wort + (abstand < laenge ? abstand : laenge);
}

int32_t Int32Lesen(const char* text) {
  const int64_t n = ZahlLesen(text);
  return n > INT32_MAX ? INT32_MAX : n < INT32_MIN ? INT32_MIN : static_cast<int32_t>(n);
}

// The value of "keyword %d" where the keyword occurs, else 0.
int32_t WertNachSchluesselwort(char* zeile, const char* schluesselwort) {
  char* p = std::strstr(zeile, schluesselwort);
  return p ? Int32Lesen(NachWort(p, std::strlen(schluesselwort))) : 0;
}

// The token at the start of the text, cut to fit, for an error line. The token ends at white space.
const char* TokenKopieren(const char* token, char (&text)[8]) {
  size_t n = 0;
  for (; token[n] && !std::isspace(static_cast<unsigned char>(token[n])) && n < sizeof text - 1; ++n)
    text[n] = token[n];
  text[n] = 0;
  return text;
}

char* TokenEnde(char* p) {
  while (*p && !std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

char* TokenUeberspringen(char* p) { return WeissraumUeberspringen(TokenEnde(p)); }

// The words of "go"; one of them ends a move list.
constexpr std::string_view GoSchluesselwoerter[] = {"searchmoves", "excludemoves", "ponder", "wtime", "btime",
                                                    "winc", "binc", "movestogo", "depth", "nodes", "mate",
                                                    "movetime", "infinite"};

// Calls weiter(zug) for each move of the list, up to the line's end or a word of "go", while it returns true.
// A word that is no move is skipped, as an illegal move is: it must not drop the moves after it.
template <class Weiter>
void ZuglisteLesen(const Stellung_t& stellung, char* liste, Weiter weiter) {
  for (char* p = WeissraumUeberspringen(liste); *p; p = TokenUeberspringen(p)) {
    const std::string_view wort(p, size_t(TokenEnde(p) - p));
    if (std::find(std::begin(GoSchluesselwoerter), std::end(GoSchluesselwoerter), wort) !=
        std::end(GoSchluesselwoerter))
      return;
    const Zug_t zug = stellung.ZugLesen(p);
    if (!zug.IstNull() && !weiter(zug)) return;
  }
}

}  // namespace

int64_t ZahlLesen(const char* text) {
  while (*text && std::isspace(static_cast<unsigned char>(*text))) ++text;
  const bool negativ = *text == '-';
  if (negativ) ++text;
  int64_t n = 0;
  for (; std::isdigit(static_cast<unsigned char>(*text)); ++text) n = n > INT64_MAX / 10 - 1 ? INT64_MAX : n * 10 + (*text - '0');
  return negativ ? -n : n;
}

UciInterface_t::UciInterface_t(Sucher_t* sucher, const OptionDef_t* tabelle, Zeitkontrolle_t* zeit,
                               Ausgabe_t* ausgabe)
    : ausgabe(ausgabe), optionen(tabelle), zeit(zeit), sucher(sucher) {
  stellung.FenSetzen(halbzug[0], nullptr);
  // The default table, before the first search: a GUI that sets no option must not pay for it in a move.
  sucher->Vorbereiten(&optionen);
}

void UciInterface_t::Befehl(char* zeile) {
  char wort[16];
  if (std::sscanf(zeile, "%15s", wort) != 1) return;
  if (std::strcmp(wort, "debug") == 0) {
    debugModus = std::strstr(zeile, "on") != nullptr;
  } else if (std::strcmp(wort, "isready") == 0) {
    // What the options cost (a large table, clearing it) is paid before "readyok", never in a move.
    sucher->Vorbereiten(&optionen);
    ausgabe->Schreibe("readyok");
  } else if (std::strcmp(wort, "setoption") == 0) {
    if (optionen.SetOption(zeile)) sucher->Vorbereiten(&optionen);
  } else if (std::strcmp(wort, "ucinewgame") == 0) {
    sucher->Vorbereiten(&optionen);
  } else if (std::strcmp(wort, "position") == 0) {
    Position(zeile);
  } else if (std::strcmp(wort, "go") == 0) {
    Go(zeile);
  } else if (std::strcmp(wort, "stop") == 0) {
    sucher->Stop();
  } else if (std::strcmp(wort, "ponderhit") == 0) {
    sucher->PonderHit();
  } else if (std::strcmp(wort, "quit") == 0) {
    BeendenAngefordert = true;
    ausgabe->ausgabeUnterdrueckt = true;
    sucher->Stop();
  } else if (std::strcmp(wort, "perft") == 0) {
    Perft(zeile);
  } else if (std::strcmp(wort, "book") == 0) {
    Buch(zeile);
  } else if (std::strcmp(wort, "time") == 0) {
    Zeitnetz(zeile);
  }
}

void UciInterface_t::SucheAbbrechen() {
  sucher->ponder = false;
  sucher->stopp = true;
}

void UciInterface_t::SuchenEinstellen() {
  eingestellt = true;
  SucheAbbrechen();
}

void UciInterface_t::LeerlaufHerstellen() {
  if (wartetAufStop || sucher->ponder) sucher->Stop();
  wartetAufStop = false;
  sucher->LeerlaufAbwarten();
}

void UciInterface_t::Position(char* zeile) {
  LeerlaufHerstellen();
  // The ply state index moves to 0 only with a new position: a refused command keeps both as they were.
  char* t = WeissraumUeberspringen(NachWort(zeile, 9));
  if (std::strncmp(t, "startpos", 8) == 0) {
    stellung.FenSetzen(halbzug[0], nullptr);
  } else if (std::strncmp(t, "Chess960", 8) == 0) {
    // Taken modulo 960 digit by digit, as the book reads its start numbers: any length, alike on both builds.
    const char* z = WeissraumUeberspringen(t + 8);
    if (*z == '+') ++z;
    if (!std::isdigit(static_cast<unsigned char>(*z))) {
      ausgabe->Fehler("'position Chess960' without number", nullptr);
      return;
    }
    int nummer = 0;
    for (; std::isdigit(static_cast<unsigned char>(*z)); ++z) nummer = (nummer * 10 + (*z - '0')) % 960;
    stellung.Chess960Setzen(halbzug[0], nummer);
  } else {
    char* fen = std::strstr(t, "fen");
    if (!fen) {
      ausgabe->Fehler("'position' without 'startpos' and without 'fen'", nullptr);
      return;
    }
    t = WeissraumUeberspringen(NachWort(fen, 4));
    if (!stellung.FenSetzen(halbzug[0], t)) {
      stellung.FenSetzen(halbzug[0], nullptr);
      halbzugIndex = 0;
      ausgabe->Fehler("position: Illegal FEN string: ", t);
      return;
    }
  }
  halbzugIndex = 0;
  char* zuege = std::strstr(t, "moves");
  if (!zuege) return;
  for (char* p = WeissraumUeberspringen(NachWort(zuege, 6)); *p; p = TokenUeberspringen(p)) {
    const Halbzugdaten_t& alt = halbzug[halbzugIndex];
    const Zug_t zug = stellung.ZugLesen(p);
    if (zug.IstNull() || !stellung.ZugAusfuehren(zug, alt, halbzug[1 - halbzugIndex])) {
      char text[8];
      ausgabe->Fehler("position: illegal move: ", TokenKopieren(p, text));
      return;
    }
    halbzugIndex = 1 - halbzugIndex;
  }
}

void UciInterface_t::Go(char* zeile) {
  const bool ponder = std::strstr(zeile, "ponder") != nullptr;
  const bool weiss = stellung.seiteAmZug == Weiss;
  char* p = std::strstr(zeile, weiss ? "wtime" : "btime");
  const bool uhr = p != nullptr;
  const int64_t eigeneZeit = p ? ZahlLesen(NachWort(p, 6)) : 0;
  p = std::strstr(zeile, weiss ? "winc" : "binc");
  const int64_t inkrement = p ? ZahlLesen(NachWort(p, 5)) : 0;
  const int32_t movestogo = WertNachSchluesselwort(zeile, "movestogo");
  const int32_t depth = WertNachSchluesselwort(zeile, "depth");
  const int32_t mate = WertNachSchluesselwort(zeile, "mate");
  p = std::strstr(zeile, "nodes");
  const int64_t nodes = p ? ZahlLesen(NachWort(p, 6)) : 0;
  p = std::strstr(zeile, "movetime");
  const int64_t movetime = p ? ZahlLesen(NachWort(p, 9)) : 0;
  const bool infinite = std::strstr(zeile, "infinite") != nullptr;
  char* liste = nullptr;
  bool ausschliessen = false;
  if ((p = std::strstr(zeile, "searchmoves"))) {
    liste = NachWort(p, 11);
  } else if ((p = std::strstr(zeile, "excludemoves"))) {
    liste = NachWort(p, 12);
    ausschliessen = true;
  }

  LeerlaufHerstellen();
  if (eingestellt) return;
  zeit->Setzen({.uhr = uhr,
                .zeitMs = eigeneZeit,
                .incMs = inkrement,
                .movestogo = movestogo,
                .depth = depth,
                .nodes = nodes,
                .mate = mate,
                .movetimeMs = movetime,
                .infinite = infinite});
  const Zug_t* ende = Wurzelzuege(liste, ausschliessen);
  const uint32_t flags = (ponder ? uint32_t{StartPonder} : 0u) | (debugModus ? uint32_t{StartDebug} : 0u);
  wartetAufStop = infinite;
  if (!sucher->Start(&stellung, &optionen, flags, zeit, ausgabe, wurzelzugListe, ende))
    ausgabe->Fehler("go: the searcher is not running", nullptr);
}

Zug_t* UciInterface_t::Wurzelzuege(char* liste, bool ausschliessen) {
  Halbzugdaten_t& hz = halbzug[halbzugIndex];
  hz.Berechnen(stellung);
  Zugeintrag kandidaten[ZuglisteLaenge];
  Zugeintrag* kandidatenEnde = kandidaten;
  if (liste && !ausschliessen) {
    ZuglisteLesen(stellung, liste, [&](Zug_t zug) {
      // A move named twice would be searched and reported twice.
      if (std::find(kandidaten, kandidatenEnde, zug.Code()) == kandidatenEnde) *kandidatenEnde++ = zug.Code();
      return kandidatenEnde < kandidaten + ZuglisteLaenge;
    });
  } else {
    kandidatenEnde = stellung.ZuegeErzeugen(hz, kandidaten);
  }
  Zug_t* ende = wurzelzugListe;
  for (const Zugeintrag* k = kandidaten; k < kandidatenEnde && ende < wurzelzugListe + MaxWurzelzuege; ++k) {
    const Zug_t zug(*k);
    if (stellung.IstLegal(zug, hz)) *ende++ = zug;
  }
  if (liste && ausschliessen) {
    ZuglisteLesen(stellung, liste, [&](Zug_t zug) {
      for (Zug_t* e = wurzelzugListe; e < ende;)
        if (*e == zug)
          *e = *--ende;
        else
          ++e;
      return true;
    });
  }
  return ende;
}
