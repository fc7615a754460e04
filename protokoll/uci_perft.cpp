// protokoll/uci_perft.cpp - "perft depth N [divide] [Hash M]": move-path counts of the current position.
#include <cinttypes>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "brett/perft.h"
#include "brett/ruecknahme.h"
#include "plattform/speicher.h"
#include "plattform/zeit.h"
#include "protokoll/uci_ausgabe.h"
#include "protokoll/uci_interface.h"
#include "schnittstelle/ausgabe.h"

namespace {

constexpr int MaxPerftTiefe = 100;

void PerftZeileSchreiben(Ausgabe_t* ausgabe, char* zeile) {
  LeerzeichenVerdichten(zeile);
  ausgabe->Schreibe(zeile);
}

void SummenZeileSchreiben(Ausgabe_t* ausgabe, int tiefe, int64_t ms, uint64_t knoten) {
  char text[160];
  std::snprintf(text, sizeof text, "info depth %d time %16" PRId64 " nodes %16" PRIu64, tiefe, ms, knoten);
  PerftZeileSchreiben(ausgabe, text);
}

}  // namespace

void UciInterface_t::Perft(char* zeile) {
  char* t = zeile + (std::strlen(zeile) < 6 ? std::strlen(zeile) : 6);
  while (*t == ' ' || *t == '\t') ++t;
  const char* p = std::strstr(t, "depth");
  char* ende = nullptr;
  // strtoll saturates, so a number of any length is compared as it stands, alike on both builds.
  const long long gelesen = p ? std::strtoll(p + 5, &ende, 10) : 0;
  if (!p || ende == p + 5) {
    ausgabe->Fehler("perft without depth", nullptr);
    return;
  }
  if (gelesen > MaxPerftTiefe) {
    ausgabe->Fehler("perft: depth above 100", nullptr);
    return;
  }
  // No move path has length 0 or less: a count of 0, with no line per move even for "divide".
  if (gelesen < 1) {
    SummenZeileSchreiben(ausgabe, 0, 0, 0);
    return;
  }
  const int tiefe = static_cast<int>(gelesen);
  p = std::strstr(t, "Hash");
  const int64_t mib = p ? ZahlLesen(p + 4) : 0;
  // A size beyond half the machine's memory is cut to that half rather than left to the allocator.
  const int64_t haelfte = PhysischerSpeicher() / 2;
  const int64_t bytes = mib <= 0 ? 0 : mib > haelfte >> 20 ? haelfte : mib << 20;

  Stellung_t kopie = stellung;
  const Halbzugdaten_t& hz = halbzug[halbzugIndex];
  int64_t t0 = ZeitMs();
  if (!std::strstr(t, "divide")) {
    PerftTabelle_t tabelle(bytes);
    const uint64_t n = tabelle.Perft(kopie, hz, tiefe);
    SummenZeileSchreiben(ausgabe, tiefe, ZeitMs() - t0, n);
    return;
  }
  uint64_t gesamt = 0;
  Zugeintrag zuege[ZuglisteLaenge];
  const Zugeintrag* zuegeEnde = kopie.ZuegeErzeugen(hz, zuege);
  t0 = ZeitMs();
  int64_t vorher = t0;
  for (const Zugeintrag* z = zuege; z < zuegeEnde; ++z) {
    const Zug_t zug(*z);
    Ruecknahme_t r(kopie);
    Halbzugdaten_t neu;
    if (!kopie.ZugAusfuehren(zug, hz, neu, &r)) continue;
    PerftTabelle_t tabelle(bytes);
    const uint64_t n = tiefe > 1 ? tabelle.Perft(kopie, neu, tiefe - 1) : 1;
    const int64_t jetzt = ZeitMs();
    r.Zuruecknehmen();
    char zugText[8];
    kopie.ZugSchreiben(zug, zugText);
    char text[160];
    std::snprintf(text, sizeof text, "info move %s depth %d time %16" PRId64 " nodes %16" PRIu64, zugText, tiefe - 1,
                  jetzt - vorher, n);
    PerftZeileSchreiben(ausgabe, text);
    vorher = jetzt;
    gesamt += n;
  }
  SummenZeileSchreiben(ausgabe, tiefe, ZeitMs() - t0, gesamt);
}
