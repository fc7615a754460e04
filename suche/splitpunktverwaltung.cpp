// suche/splitpunktverwaltung.cpp - SplitpunktVerwaltung_t: choosing a point to open, choosing one to join, and
// the idle list.
#include "suche/splitpunktverwaltung.h"

#include <algorithm>
#include <iterator>

#include "suche/suche.h"

Splitpunkt_t* SplitpunktVerwaltung_t::Waehlen(int32_t tiefe) {
  // Schritt 1: walk the points, weighing this node's depth against those being worked at. A free point
  // is taken at once when the others are mostly shallower or a helper waits.
  int32_t tiefer = 0, flacher = 0, freie = 0;
  for (Splitpunkt_t& p : punkte) {
    if (p.aktiv && !p.stopp) {
      const int32_t t = p.tiefe.load(std::memory_order_relaxed);
      tiefer += (tiefe < t) + (tiefe + 4 < t);
      flacher += (t < tiefe) + (t < tiefe - 4);
    } else if (p.frei) {
      if (flacher > 4 || anzahlWartend > 0) {
        if (p.Nehmen()) return &p;
      } else if (++freie >= 13 && flacher > 0) {
        if (p.Nehmen()) return &p;
      }
    }
  }
  // Schritt 2: deep work elsewhere goes first.
  if (tiefer > 3 && flacher <= 4) return nullptr;
  for (Splitpunkt_t& p : punkte)
    if (p.frei && p.Nehmen()) return &p;
  return nullptr;
}

Splitpunkt_t* SplitpunktVerwaltung_t::Hoechster(int32_t (Splitpunkt_t::*gewicht)(), const Splitpunkt_t* ausser) {
  Splitpunkt_t* bester = nullptr;
  int32_t hoechstes = -1;
  for (Splitpunkt_t& p : punkte) {
    if (&p == ausser || !p.aktiv || p.stopp) continue;
    const int32_t g = (p.*gewicht)();
    if (g > hoechstes) {
      hoechstes = g;
      bester = &p;
    }
  }
  return bester;
}

Splitpunkt_t* SplitpunktVerwaltung_t::Bester() { return Hoechster(&Splitpunkt_t::Gewicht, nullptr); }

// The scan reads each weight under the point's own lock; the pool's lock only keeps the last look and the
// listing together, so that no point opens unseen in between. Helpers woken together would otherwise queue
// for it one after the other. After a stop nothing is joined: the points not yet stopped will be, and a
// helper that joined one would only leave it again, over and over, taking turns from those still unwinding.
Splitpunkt_t* SplitpunktVerwaltung_t::Warten(Suche_t* helfer) {
  if (!helfer->SucheGestoppt())
    if (Splitpunkt_t* p = Bester()) return p;
  {
    Sperre_t s(sperre);
    if (!helfer->SucheGestoppt())
      if (Splitpunkt_t* p = Bester()) return p;
    if (helfer->endeAngefordert) return nullptr;
    Suche_t** platz = std::find(wartend, wartend + MaxWartend, nullptr);
    if (platz == wartend + MaxWartend) return nullptr;
    *platz = helfer;
    ++anzahlWartend;
  }
  helfer->Schlafen();
  return helfer->SucheGestoppt() ? nullptr : Bester();
}

void SplitpunktVerwaltung_t::AlleWecken() {
  Sperre_t s(sperre);
  if (anzahlWartend == 0) return;
  for (Suche_t*& h : wartend) {
    if (!h) continue;
    h->Wecken();
    h = nullptr;
  }
  anzahlWartend = 0;
}

void SplitpunktVerwaltung_t::WartendEntfernen(const Suche_t* helfer) {
  Sperre_t s(sperre);
  Suche_t** platz = std::find(wartend, wartend + MaxWartend, helfer);
  if (platz == wartend + MaxWartend) return;
  *platz = nullptr;
  --anzahlWartend;
}

Splitpunkt_t* SplitpunktVerwaltung_t::BesterEigener(const Splitpunkt_t* eigener) {
  // A waiting owner asks again and again; while no other point is open it need not take the pool's lock,
  // which every split and every idle helper needs.
  if (std::none_of(std::begin(punkte), std::end(punkte),
                   [eigener](const Splitpunkt_t& p) { return &p != eigener && p.aktiv && !p.stopp; }))
    return nullptr;
  Sperre_t s(sperre);
  for (Splitpunkt_t& p : punkte)
    if (p.eltern == eigener && &p != eigener && p.aktiv && !p.stopp && p.Gewicht() >= 0) return &p;
  return Hoechster(&Splitpunkt_t::GewichtEigener, eigener);
}
