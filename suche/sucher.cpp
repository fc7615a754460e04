// suche/sucher.cpp
#include "suche/sucher.h"

#include "plattform/zeit.h"
#include "schnittstelle/ausgabe.h"
#include "suche/zeitkontrolle.h"

namespace {

unsigned SucherThread(void* sucher) {
  static_cast<Sucher_t*>(sucher)->Arbeitsschleife();
  return 0;
}

}  // namespace

bool Sucher_t::ThreadStarten() {
  thread = ::ThreadStarten(SucherThread, this, SucherStapel);
  return thread != nullptr;
}

void Sucher_t::Arbeitsschleife() {
  while (!endeAngefordert) {
    startSemaphor.Warten();
    bestaetigungSemaphor.Freigeben();
    if (endeAngefordert) break;
    if (nurVorbereiten) {
      nurVorbereiten = false;
      OptionenAnwenden();
    } else {
      Suchen();
    }
    leerlaufSemaphor.Freigeben();
  }
}

Sucher_t::~Sucher_t() { Beenden(); }

// Joins the thread instead of waiting for the idle unit: a start that races with the end request
// leaves the thread without a search while the unit is still taken, and a wait for it would never end.
bool Sucher_t::Beenden() {
  stopp = true;
  endeAngefordert = true;
  ponder = false;
  startSemaphor.Freigeben();
  ThreadBeenden(thread);
  thread = nullptr;
  return true;
}

bool Sucher_t::Start(Partiestellung_t* s, Optionen_t* o, uint32_t flags, Zeitkontrolle_t* z, Ausgabe_t* a,
                     const Zug_t* anfang, const Zug_t* ende) {
  const bool synchron = flags & StartSynchron;
  if (!synchron) {
    if (!thread) return false;
    leerlaufSemaphor.Warten();
  }
  partie = s;
  optionen = o;
  zeit = z;
  ausgabe = a;
  zuegeAnfang = anfang;
  zuegeEnde = ende;
  stopp = false;
  endet = false;
  ponder = flags & StartPonder;
  ohneBuch = flags & StartOhneBuch;
  debug = flags & StartDebug;
  if (synchron) {
    Suchen();
    return true;
  }
  startSemaphor.Freigeben();
  bestaetigungSemaphor.Warten();
  return true;
}

bool Sucher_t::Vorbereiten(Optionen_t* o) {
  // A GUI answers "bestmove" at once: "isready" or "setoption" may come before the search has returned.
  if (!thread) return false;
  if (!leerlaufSemaphor.Versuchen()) {
    if (!endet) return false;
    leerlaufSemaphor.Warten();
  }
  optionen = o;
  ohneBuch = false;  // as for a search of play, which reads the book when OwnBook asks for it
  nurVorbereiten = true;
  startSemaphor.Freigeben();
  bestaetigungSemaphor.Warten();
  LeerlaufAbwarten();
  return true;
}

void Sucher_t::BestMoveMelden(const Stellung_t& st, Zug_t zug, Zug_t ponderZug) {
  endet = true;
  ausgabe->BestMove(st, zug, ponderZug);
}

void Sucher_t::Stop() {
  stopp = true;
  ponder = false;
  LeerlaufAbwarten();
}

void Sucher_t::LeerlaufAbwarten() {
  leerlaufSemaphor.Warten();
  leerlaufSemaphor.Freigeben();
}

void Sucher_t::PonderEndeAbwarten() {
  while (ponder || (zeit && zeit->unendlich && !stopp)) Sleep(20);
}
