// suche/hashtabelle.cpp - Hashtabelle_t: allocation with retries, probe, store and the replacement rule.
#include "suche/hashtabelle.h"

#include <cassert>
#include <cstdlib>
#include <cstring>

#include "plattform/speicher.h"

namespace {

// Mate scores are kept relative to the node, so that an entry serves at any ply.
int32_t ZurTabelle(int32_t wert, int32_t ply) {
  if (wert >= MattGrenze) return wert + ply;
  if (wert <= -MattGrenze) return wert - ply;
  return wert;
}
int32_t AusTabelle(int32_t wert, int32_t ply) {
  if (wert >= MattGrenze) return wert - ply;
  if (wert <= -MattGrenze) return wert + ply;
  return wert;
}

constexpr uint64_t GenerationMaske = 0xff;

}  // namespace

uint64_t HashBytes(int64_t mebibyte, int64_t physisch) {
  const uint64_t bytes = uint64_t(mebibyte > 0 ? mebibyte : 0) << 20;
  return physisch > 0 && bytes > uint64_t(physisch / 2) ? uint64_t(physisch / 2) : bytes;
}

void* (*Hashtabelle_t::speicherHolen)(size_t) = GrossenSpeicherHolen;
void (*Hashtabelle_t::speicherFreigeben)(void*) = GrossenSpeicherFreigeben;

uint64_t HashDaten_t::Packen(uint32_t generation, int32_t ply) const {
  // Every field within its bits: an overflow would spill into the next field.
  assert(tiefe >= -100 && tiefe <= MaxTiefe);
  assert(ZurTabelle(wert, ply) + MattWert >= 0 && ZurTabelle(wert, ply) + MattWert < (1 << 20));
  assert((merker & ~0x300) == 0 && (grenze & ~0xc00) == 0 && knotentyp >= 0 && knotentyp < 4);
  return uint64_t(generation & GenerationMaske) | uint64_t(merker) | uint64_t(grenze) |
         uint64_t(tiefe + 100) << 12 | uint64_t(zug.Code()) << 24 |
         uint64_t(ZurTabelle(wert, ply) + MattWert) << 40 | uint64_t(knotentyp) << 60;
}

uint32_t HashDaten_t::Entpacken(uint64_t wort, int32_t ply) {
  merker = int32_t(wort & 0x300);
  grenze = int32_t(wort & 0xc00);
  tiefe = int32_t(wort >> 12 & 0xfff) - 100;
  zug = Zug_t(uint32_t(wort >> 24 & 0xffff));
  wert = AusTabelle(int32_t(wort >> 40 & 0xfffff) - MattWert, ply);
  knotentyp = int32_t(wort >> 60 & 3);
  return uint32_t(wort & GenerationMaske);
}

Hashtabelle_t::Hashtabelle_t(uint64_t bytes) {
  if (bytes > 0) GroesseSetzen(bytes);
}

void Hashtabelle_t::GroesseSetzen(uint64_t bytes) {
  if (bytes == groesseBytes) return;
  Freigeben();
  groesseBytes = bytes;
  Zuweisen(bytes);
}

void Hashtabelle_t::Zuweisen(uint64_t bytes) {
  uint64_t groesse = bytes > MinBytes ? bytes : MinBytes;
  for (;;) {
    const uint64_t n = groesse / 16;
    anzahlMinus4 = n - 4;
    eintraege = n <= SIZE_MAX / 16 ? static_cast<Hasheintrag_t*>(speicherHolen(size_t(n) * 16)) : nullptr;
    if (eintraege) break;
    if (groesse == MinBytes) return;
    groesse -= groesse / 16;
    // Rather than leave the search without a table, the last try is the smallest one.
    if (groesse <= 16000) groesse = MinBytes;
  }
  // Fresh pages are zero already: writing them again would only cost the time of a search.
  benutzt = 0;
  generation = 1;
  unbenutzt = true;
}

void Hashtabelle_t::Freigeben() {
  if (!eintraege) return;
  speicherFreigeben(eintraege);
  eintraege = nullptr;
}

void Hashtabelle_t::Leeren() {
  benutzt = 0;
  generation = 1;
  if (eintraege && !unbenutzt)
    std::memset(static_cast<void*>(eintraege), 0, (anzahlMinus4 + 4) * sizeof(Hasheintrag_t));
  unbenutzt = true;
}

void Hashtabelle_t::NeueSuche() {
  generation = (generation + 1) & GenerationMaske;
  benutzt = 0;
  unbenutzt = false;
}

int Hashtabelle_t::Fuellstand() const {
  if (!eintraege) return 0;
  const int f = int(double(benutzt) * 1000.0 / double(anzahlMinus4 + 3));
  return f < 1000 ? f : 1000;
}

bool Hashtabelle_t::Holen(uint64_t schluessel, int32_t ply, HashDaten_t* daten) {
  Hasheintrag_t* e = Eimer(schluessel);
  for (int i = 0; i < 4; ++i, ++e) {
    if (e->Schluessel() != schluessel) continue;
    const uint64_t wort = e->Daten();
    if (daten->Entpacken(wort, ply) != generation) {
      e->daten.store((wort & ~GenerationMaske) | generation, std::memory_order_relaxed);
      Zaehlen();
    }
    return true;
  }
  return false;
}

void Hashtabelle_t::Speichern(uint64_t schluessel, int32_t ply, const HashDaten_t& daten) {
  const uint64_t wort = daten.Packen(generation, ply);
  Hasheintrag_t* eimer = Eimer(schluessel);
  // Schritt 1: the same position is overwritten whatever its depth.
  for (int i = 0; i < 4; ++i) {
    if (eimer[i].Schluessel() != schluessel) continue;
    if ((eimer[i].Daten() & GenerationMaske) != generation) Zaehlen();
    eimer[i].daten.store(wort, std::memory_order_relaxed);
    return;
  }
  // Schritt 2: an entry of an older search, else Schritt 3: the shallowest, weakest one (the later on a tie).
  Hasheintrag_t* ziel = nullptr;
  for (int i = 0; i < 4 && !ziel; ++i)
    if ((eimer[i].Daten() & GenerationMaske) != generation) ziel = &eimer[i];
  if (ziel) {
    Zaehlen();
  } else {
    ziel = eimer;
    uint64_t zielWert = ziel->Daten() >> 8 & 0xffff;
    for (int i = 1; i < 4; ++i) {
      const uint64_t w = eimer[i].Daten() >> 8 & 0xffff;
      if (w <= zielWert) {
        ziel = &eimer[i];
        zielWert = w;
      }
    }
  }
  ziel->schluessel.store(schluessel, std::memory_order_relaxed);
  ziel->daten.store(wort, std::memory_order_relaxed);
}
