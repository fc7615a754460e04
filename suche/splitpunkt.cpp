// suche/splitpunkt.cpp - Splitpunkt_t: open, join, hand out moves, take reports, leave; and the weights by
// which idle threads choose where to help.
#include "suche/splitpunkt.h"

#include <algorithm>

#include "suche/sucher.h"

namespace {

// By threads working (0..16).
constexpr int32_t GewichtHelfer[17] = {1, 20, 13, 8, 6, 4, 3, 2, 2, 2, 2, 2, 2, 1, 1, 1, 1};
// By moves left minus threads working (0..14; beyond, and below 0, the last).
constexpr int32_t GewichtZuege[15] = {1, 1, 2, 7, 12, 16, 19, 21, 23, 25, 27, 29, 31, 32, 33};
// By Knotentyp.
constexpr int32_t GewichtKnotentyp[3] = {4, 1, 7};

}  // namespace

bool Splitpunkt_t::Nehmen() {
  Sperre_t s(sperre);
  if (!frei) return false;
  arbeitende = 0;
  frei = false;
  aktiv = false;
  stopp = false;
  return true;
}

void Splitpunkt_t::Oeffnen(const Sucher_t* besitzer, Suchknoten_t* k, const Partiestellung_t& st,
                           const Knotenstand_t& stand, Splitpunkt_t* e) {
  fertig.Warten();
  Sperre_t s(sperre);
  arbeitende = 1;
  frei = false;
  stopp = false;
  aktiv = true;
  for (int i = 0; i < 3; ++i) {
    killer[2 * i] = k[i + 1].killer1;
    killer[2 * i + 1] = k[i + 1].killer2;
  }
  stellung = st;
  knoten = k;
  kopie = *k;
  beta = stand.beta;
  bester = stand.alpha;
  nullFenster = stand.nullFenster;
  hoechsterBericht = stand.bester;
  grenze = stand.grenze;
  tiefe = stand.tiefe;
  knotentyp = stand.knotentyp;
  zugZeiger = k->listeZeiger;
  zugEnde = k->listeEnde;
  zugNummer = k->zugAnzahl;
  vorherZug = k[-1].zug;
  eltern = e;
  knotenSumme = 0;
  selTiefe = 0;
  helfer[0] = besitzer;
  std::fill(helfer + 1, helfer + MaxThreads, nullptr);
}

// A point below a stopped one counts as stopped: its threads are leaving, and one that joined would leave at once
// and be sent back, again and again, while the owner waits for the last to go.
bool Splitpunkt_t::Offen() const {
  return arbeitende > 0 && aktiv && zugZeiger != zugEnde && !IstGestoppt();
}

bool Splitpunkt_t::Beitreten(const Sucher_t* sucher, Partiestellung_t& st, Suchknoten_t** platz) {
  Sperre_t s(sperre);
  if (!Offen()) return false;
  const Sucher_t** slot = std::find(helfer + 1, helfer + MaxThreads, nullptr);
  if (slot == helfer + MaxThreads) return false;
  *slot = sucher;
  ++arbeitende;
  st = stellung;
  // The owner does not touch the records before the split node while the point is open.
  const int32_t vorher = kopie.ply + 2;
  Suchknoten_t* ziel = *platz;
  std::copy(knoten - vorher, knoten, ziel);
  ziel[vorher] = kopie;
  for (int i = 0; i < 3; ++i) {
    ziel[vorher + 1 + i].killer1 = killer[2 * i];
    ziel[vorher + 1 + i].killer2 = killer[2 * i + 1];
  }
  *platz = ziel + vorher;
  return true;
}

Zug_t Splitpunkt_t::NaechsterZug(int32_t* alpha, int32_t* nf, int32_t* nummer) {
  Sperre_t s(sperre);
  if (stopp) return Zug_t();
  if (zugZeiger == zugEnde) {
    aktiv = false;
    return Zug_t();
  }
  const Zug_t zug(*zugZeiger++);  // without its ordering key
  *alpha = bester;
  *nf = nullFenster;
  *nummer = ++zugNummer;
  return zug;
}

void Splitpunkt_t::Ergebnis(Zug_t zug, int32_t wert, const Sucher_t* melder) {
  // Every move reports; the highest report only grows while the point is open, so most need no lock.
  if (wert <= hoechsterBericht.load(std::memory_order_relaxed)) return;
  Sperre_t s(sperre);
  if (melder->stopp || stopp || wert <= hoechsterBericht) return;
  hoechsterBericht = wert;
  kopie.besterZug = zug;
  if (wert > bester) {
    bester = wert;
    grenze = GrenzeExakt;
    if (wert >= beta) {
      stopp = true;
      aktiv = false;
      grenze = GrenzeUnten;
      if (zug.nach() != vorherZug.nach() && zug != kopie.killer1 && zug.art() != EnPassant &&
          vorherZug.art() != Nullzug) {
        kopie.killer2 = kopie.killer1;
        kopie.killer1 = zug;
      }
    }
  }
  nullFenster = bester + 1;
}

void Splitpunkt_t::Verlassen(const Sucher_t* sucher, int64_t n, int32_t sel) {
  Sperre_t s(sperre);
  knotenSumme += n;
  selTiefe = std::max(selTiefe, sel);
  const Sucher_t** slot = std::find(helfer, helfer + MaxThreads, sucher);
  if (slot != helfer + MaxThreads) *slot = nullptr;
  if (--arbeitende == 0) fertig.Freigeben();
}

void Splitpunkt_t::Stoppen() {
  Sperre_t s(sperre);
  stopp = true;
  aktiv = false;
}

void Splitpunkt_t::Abwarten() {
  fertig.Warten();
  fertig.Freigeben();
}

bool Splitpunkt_t::Abwarten(long mikrosekunden) {
  if (!fertig.WartenBegrenzt(mikrosekunden)) return false;
  fertig.Freigeben();
  return true;
}

// A point whose moves ran out may still look active to a thread that stopped above it; once free it is
// offered to nobody.
void Splitpunkt_t::Freigeben() {
  aktiv = false;
  frei = true;
}

void Splitpunkt_t::KillerZurueckgeben(Suchknoten_t* k) const {
  for (int i = 0; i < 3; ++i) {
    k[i + 1].killer1 = killer[2 * i];
    k[i + 1].killer2 = killer[2 * i + 1];
  }
}

int32_t Splitpunkt_t::Gewicht() {
  Sperre_t s(sperre);
  if (!Offen()) return -1;
  const int32_t n = arbeitende;
  const int32_t z = int32_t(zugEnde - zugZeiger) - n;
  return GewichtHelfer[std::min(n, 16)] * GewichtZuege[z < 0 || z > 14 ? 14 : z] * GewichtKnotentyp[knotentyp];
}

int32_t Splitpunkt_t::GewichtEigener() {
  Sperre_t s(sperre);
  if (!Offen()) return -1;
  const int32_t n = arbeitende;
  const int32_t w = ((zugEnde - zugZeiger <= 3 ? 1 : 0) + n + 3) * tiefe;
  return 1000000 - std::min(w, 999999);
}
