// suche/parallel.cpp - the search's side of the split points: the helpers' thread loop, opening a point and
// finishing a node's moves there, the move loop every thread runs at a point, and helping while waiting.
#include "suche/suche.h"

#include <algorithm>

#include "plattform/thread.h"
#include "plattform/zeit.h"
#include "suche/zeitkontrolle.h"

void Suche_t::Arbeitsschleife() {
  if (istHelfer)
    HelferSchleife();
  else
    Sucher_t::Arbeitsschleife();
}

void Suche_t::HelferAnpassen(int32_t n) {
  for (int32_t i = n; i < helferAnzahl; ++i) helfer[i].reset();
  for (int32_t i = helferAnzahl; i < n; ++i)
    helfer[i].reset(new Suche_t(hash, bitbaseCache, splitpunkte, stopp));
  helferAnzahl = n;
}

namespace {

// Waking a thread that sleeps in the system takes longer than many of the subtrees a split point hands out:
// a thread without work yields for this long, ready to go on at once, before it sleeps.
constexpr int64_t Bereitschaft = 2000;  // microseconds

}  // namespace

// After a stop no work comes before the next search, and the threads still unwinding need the processor.
void Suche_t::Schlafen() {
  const int64_t ende = ZeitUs() + Bereitschaft;
  while (!SucheGestoppt() && ZeitUs() < ende) {
    if (helferSemaphor.Versuchen()) return;
    ThreadAbgeben();
  }
  helferSemaphor.Warten();
}

void Suche_t::HelferSchleife() {
  while (!endeAngefordert) {
    Splitpunkt_t* p = splitpunkte->Warten(this);
    splitpunkt = p;
    if (!p || endeAngefordert) continue;
    knoten = 0;
    Suchknoten_t* k = stapel.get();
    if (p->Beitreten(this, stellung, &k)) SplitpunktSuchen(k, nullptr);
  }
  splitpunkt = nullptr;
}

bool Suche_t::Teilen(Suchknoten_t* k, int32_t alpha, int32_t beta, int32_t* b, int32_t* grenze, int32_t d,
                     Knotentyp typ) {
  if (Gestoppt() || k->listeZeiger == k->listeEnde) return false;
  Splitpunkt_t* sp = splitpunkte->Waehlen(d);
  if (!sp) return false;
  Splitpunkt_t* const vorher = splitpunkt;

  // Schritt 1: the rest of the list is sorted here, in the owner's position; then the point opens and the
  // idle helpers wake.
  k->RestSortieren();
  sp->Oeffnen(this, k, stellung,
              {.alpha = alpha,
               .beta = beta,
               .nullFenster = k->besterZug ? alpha + 1 : beta,
               .bester = *b,
               .grenze = *grenze,
               .tiefe = d,
               .knotentyp = typ},
              vorher);
  splitpunkt = sp;
  splitpunkte->AlleWecken();

  // Schritt 2: the owner's share of the moves, then its wait.
  SplitpunktSuchen(k, nullptr);
  HelferAbwarten(sp, k);

  // Schritt 3: the node's result from the reports.
  knoten += sp->knotenSumme;
  selTiefe = std::max(selTiefe, sp->selTiefe);
  *b = sp->hoechsterBericht;
  *grenze = sp->grenze;
  k->besterZug = sp->kopie.besterZug;
  k->killer1 = sp->kopie.killer1;
  k->killer2 = sp->kopie.killer2;
  splitpunkt = vorher;
  sp->Freigeben();
  return true;
}

// While it waits the owner watches the hard limit for the whole search: nobody else does, and the helpers'
// subtrees may be large. Near the top of the stack it only waits, since helping needs the records above k.
// With nothing to help at, it yields for as long as a helper stands ready, then sleeps in short steps on the
// completion unit: on a busy machine the helpers it waits for need the processor more than it does. Once
// the search is stopped it only sleeps until the helpers have unwound.
void Suche_t::HelferAbwarten(Splitpunkt_t* sp, Suchknoten_t* k) {
  constexpr long Schlafschritt = 200;  // microseconds
  const bool helfen = k + 1 < stapelMitte;
  bool geholfen = false;
  for (int64_t leerSeit = 0; sp->arbeitende > 0;) {
    if (!stopp && hatBestenZug && zeit->HartesLimit(knoten)) stopp = true;
    if (SucheGestoppt()) {
      sp->Stoppen();
      break;
    }
    if (helfen && !Gestoppt() && Helfen(k + 1)) {
      geholfen = true;
      leerSeit = 0;
    } else if (leerSeit == 0) {
      leerSeit = ZeitUs();
    } else if (ZeitUs() - leerSeit < Bereitschaft) {
      ThreadAbgeben();
    } else if (sp->Abwarten(Schlafschritt)) {
      break;
    }
  }
  sp->Abwarten();
  if (geholfen) sp->KillerZurueckgeben(k);
}

bool Suche_t::Helfen(Suchknoten_t* kind) {
  Splitpunkt_t* const eigener = splitpunkt;
  Splitpunkt_t* p = splitpunkte->BesterEigener(eigener);
  if (!p) return false;
  splitpunkt = p;
  Suchknoten_t* k = kind;
  const bool beigetreten = p->Beitreten(this, stellung, &k);
  if (beigetreten) {
    SplitpunktSuchen(k, eigener);
    // The own point's copy of the position is the one this thread left.
    stellung = eigener->stellung;
  }
  splitpunkt = eigener;
  return beigetreten;
}

void Suche_t::SplitpunktSuchen(Suchknoten_t* k, Splitpunkt_t* warten) {
  Splitpunkt_t* const sp = splitpunkt;
  Stellung_t& st = stellung;
  const Halbzugdaten_t& hz = (k - 1)->kindDaten;
  const Farbe seite = st.seiteAmZug;
  const bool imSchach = hz.bedrohung[seite].angegriffen & st.figuren[seite].bitboard[Koenig];
  const int32_t beta = sp->beta, d = sp->tiefe;
  const Knotentyp typ = sp->knotentyp;

  // Schritt 1: the counts of this loop go to the point when the thread leaves.
  k->ruecknahme = Ruecknahme_t(st);
  const int64_t knotenVorher = knoten;
  const int32_t selTiefeVorher = selTiefe;
  knoten = 0;
  selTiefe = 0;

  // Schritt 2: moves one at a time, each with the point's alpha and window at the moment it is taken.
  while (!Gestoppt() && (!warten || warten->arbeitende > 0)) {
    int32_t alpha, betaStrich, nummer;
    const Zug_t zug = sp->NaechsterZug(&alpha, &betaStrich, &nummer);
    if (!zug) break;
    const bool vorab = FutilityMoeglich(k, alpha, d, imSchach);
    if (!ZugAusfuehren(k, zug, vorab)) continue;
    k->zug = zug;
    k->zugAnzahl = nummer;
    ++knoten;
    int32_t s;
    const Zugversuch_t versuch{.zug = zug,
                               .alpha = alpha,
                               .beta = beta,
                               .betaStrich = betaStrich,
                               .tiefe = d,
                               .typ = typ,
                               .imSchach = imSchach,
                               .vorab = vorab,
                               .sp = sp};
    if (!ZugUntersuchen(k, versuch, &s)) continue;
    // Every score goes to the point, not only those above alpha: the node's best score is a bound that the
    // table keeps, and below alpha the highest score is that bound.
    if (!Gestoppt()) sp->Ergebnis(zug, s, this);
  }

  // Schritt 3: the loop's counts go to the point, and the thread's own come back.
  sp->Verlassen(this, knoten, selTiefe);
  knoten = knotenVorher;
  selTiefe = selTiefeVorher;
}
