// protokoll/xboard_uci_queue.h - XboardUciQueue_t: the xboard adapter's UCI commands and lines, carried out
// strictly in posting order by one worker thread, so that waits for the searcher block only the worker.
// Lock order: the queue's lock is held only while a message is placed or taken, never while one is carried out.
#pragma once
#include <cstdint>
#include <deque>
#include <memory>

#include "plattform/ereignis.h"
#include "plattform/kritischer_abschnitt.h"

class Ausgabe_t;
class Eingabe_t;
class Thread_t;

enum Nachrichtenart : int32_t {
  UciBefehl = 0,     // a UCI command line for Eingabe_t::Befehl
  AusgabeZeile = 1,  // a line for Ausgabe_t::Schreibe
  FehlerZeile = 2,   // an error kind and the offending text for Ausgabe_t::Fehler
};

// One message slot; puffer holds the text, its NUL, the second text and its NUL.
struct Nachricht_t {
  uint64_t kapazitaet = 0;
  Nachrichtenart art = UciBefehl;
  bool belegt = false;
  bool extra = false;  // made for one message that found no slot; freed once carried out
  std::unique_ptr<char[]> puffer;
};

constexpr int QueueSlots = 64;
constexpr size_t QueueStapel = 100000;

class XboardUciQueue_t {
 public:
  // Starts the worker at once.
  XboardUciQueue_t(Eingabe_t* befehlsZiel, Ausgabe_t* ausgabe);
  XboardUciQueue_t(const XboardUciQueue_t&) = delete;
  XboardUciQueue_t& operator=(const XboardUciQueue_t&) = delete;
  // Carries out everything posted so far, then ends the worker.
  virtual ~XboardUciQueue_t();

  // Posts one message (zweiter null counts as empty); false, and nothing posted, once the queue is stopping.
  // When no free slot holds it: with warten the caller waits for the worker to free one, leaving `freigeben`
  // (the caller's lock, which the worker's searches may need) while it waits; without warten (the search
  // thread, which the worker may itself be waiting for) and for a message larger than any slot, the message
  // gets a slot of its own. Nothing is ever dropped.
  bool Senden(const char* text, Nachrichtenart art, const char* zweiter = nullptr, bool warten = true,
              KritischerAbschnitt_t* freigeben = nullptr);

  // Every posted message carried out to its end.
  bool IstFertig();

  void Wecken() { ereignis.Setzen(); }
  void Warten() { ereignis.Warten(); }

 private:
  static unsigned Arbeiter(void* queue);
  void Arbeiten();
  // Under sperre: the free slot with the highest number that holds `bytes`, or null.
  Nachricht_t* SlotSuchen(uint64_t bytes);

  KritischerAbschnitt_t sperre;
  Thread_t* thread = nullptr;
  Ereignis_t ereignis;  // auto-reset: set after each post and at shutdown
  Ereignis_t slotFrei;  // set whenever the worker frees a slot
  Eingabe_t* befehlsZiel;
  Ausgabe_t* ausgabe;
  Nachricht_t nachrichten[QueueSlots];
  std::deque<Nachricht_t*> ring;  // posted, not yet taken, in posting order
  bool inArbeit = false;          // the worker is carrying a message out
  bool stop = false;  // under sperre
};
