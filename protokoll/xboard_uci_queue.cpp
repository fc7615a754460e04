// protokoll/xboard_uci_queue.cpp
#include "protokoll/xboard_uci_queue.h"

#include <cstring>

#include "plattform/thread.h"
#include "protokoll/eingabe.h"
#include "schnittstelle/ausgabe.h"

namespace {

// Slots 0-2 hold long position lines with their move lists; short messages take the small slots first.
uint64_t SlotKapazitaet(int nummer) { return nummer < 3 ? 75000 : nummer < 6 ? 2000 : 1000; }

constexpr int64_t SlotWarteMs = 100;  // a waiting sender looks again at least this often

}  // namespace

XboardUciQueue_t::XboardUciQueue_t(Eingabe_t* befehlsZiel, Ausgabe_t* ausgabe)
    : befehlsZiel(befehlsZiel), ausgabe(ausgabe) {
  for (int i = 0; i < QueueSlots; ++i) {
    nachrichten[i].kapazitaet = SlotKapazitaet(i);
    nachrichten[i].puffer = std::make_unique<char[]>(nachrichten[i].kapazitaet);
  }
  thread = ThreadStarten(Arbeiter, this, QueueStapel);
}

XboardUciQueue_t::~XboardUciQueue_t() {
  {
    Sperre_t sperrung(sperre);
    stop = true;
  }
  Wecken();
  if (thread) {
    ThreadBeenden(thread);
  } else {
    Arbeiten();  // no worker could be started: what was posted is still carried out, here
  }
}

Nachricht_t* XboardUciQueue_t::SlotSuchen(uint64_t bytes) {
  for (int i = QueueSlots - 1; i >= 0; --i)
    if (!nachrichten[i].belegt && nachrichten[i].kapazitaet >= bytes) return &nachrichten[i];
  return nullptr;
}

bool XboardUciQueue_t::Senden(const char* text, Nachrichtenart art, const char* zweiter, bool warten,
                              KritischerAbschnitt_t* freigeben) {
  if (!zweiter) zweiter = "";
  const size_t laenge = std::strlen(text);
  const size_t laenge2 = std::strlen(zweiter);
  const uint64_t bytes = laenge + 1 + laenge2 + 1;
  const bool passtNirgends = bytes > SlotKapazitaet(0);
  for (;;) {
    {
      Sperre_t sperrung(sperre);
      if (stop) return false;
      Nachricht_t* slot = passtNirgends ? nullptr : SlotSuchen(bytes);
      if (!slot && (!warten || passtNirgends)) {
        slot = new Nachricht_t;
        slot->kapazitaet = bytes;
        slot->extra = true;
        slot->puffer = std::make_unique<char[]>(bytes);
      }
      if (slot) {
        slot->art = art;
        slot->belegt = true;
        std::memcpy(slot->puffer.get(), text, laenge + 1);
        std::memcpy(slot->puffer.get() + laenge + 1, zweiter, laenge2 + 1);
        ring.push_back(slot);
        break;
      }
    }
    if (freigeben) freigeben->Verlassen();
    slotFrei.Warten(SlotWarteMs);
    if (freigeben) freigeben->Betreten();
  }
  Wecken();
  return true;
}

bool XboardUciQueue_t::IstFertig() {
  Sperre_t sperrung(sperre);
  return ring.empty() && !inArbeit;
}

unsigned XboardUciQueue_t::Arbeiter(void* queue) {
  static_cast<XboardUciQueue_t*>(queue)->Arbeiten();
  return 1;
}

// The stop flag is looked at, under the lock, only when the ring has run dry: everything posted before the
// stop is carried out first, and nothing can be posted after it.
void XboardUciQueue_t::Arbeiten() {
  for (;;) {
    Warten();
    for (;;) {
      Nachricht_t* n;
      {
        Sperre_t sperrung(sperre);
        if (ring.empty()) {
          if (stop) return;
          break;
        }
        n = ring.front();
        ring.pop_front();
        inArbeit = true;
      }
      char* text = n->puffer.get();
      char* zweiter = text + std::strlen(text) + 1;
      switch (n->art) {
        case UciBefehl: befehlsZiel->Befehl(text); break;
        case AusgabeZeile: ausgabe->Schreibe(text); break;
        case FehlerZeile: ausgabe->Fehler(text, *zweiter ? zweiter : nullptr); break;
      }
      {
        Sperre_t sperrung(sperre);
        inArbeit = false;
        if (n->extra)
          delete n;
        else
          n->belegt = false;
      }
      slotFrei.Setzen();
    }
  }
}
