// suche/sucher.h - Sucher_t: the base of every searcher; one search thread and the hand-shake by
// which another thread starts a search, stops it and waits until the searcher is idle.
#pragma once
#include <atomic>
#include <cstdint>

#include "brett/typen.h"
#include "plattform/semaphor.h"
#include "plattform/thread.h"

class Partiestellung_t;
class Stellung_t;
class Optionen_t;
class Ausgabe_t;
struct Zeitkontrolle_t;

enum StartFlag : uint32_t {
  StartPonder = 0x01,
  StartOhneBuch = 0x02,   // do not consult the opening book
  StartDebug = 0x04,      // report iterations and lines from the start
  StartSynchron = 0x80,   // run in the calling thread, without the hand-shake
};

constexpr size_t SucherStapel = 1024000;

class Sucher_t {
 public:
  Sucher_t() = default;
  Sucher_t(const Sucher_t&) = delete;
  Sucher_t& operator=(const Sucher_t&) = delete;

  virtual void Arbeitsschleife();
  // A subclass destructor calls Beenden first, so that the thread never runs on a half-destroyed object.
  virtual ~Sucher_t();
  virtual void PonderHit() { ponder = false; }
  virtual void Suchen() = 0;

  // False at once when the search thread could not be started (asynchronous starts only).
  // The root list [anfang, ende) belongs to the caller and stays valid until the search has ended.
  bool Start(Partiestellung_t* partie, Optionen_t* optionen, uint32_t flags, Zeitkontrolle_t* zeit,
             Ausgabe_t* ausgabe, const Zug_t* anfang, const Zug_t* ende);
  // Ends the running search and returns when the searcher is idle.
  void Stop();
  // Holds the final report while pondering, or while an infinite search has not been stopped.
  void PonderEndeAbwarten();
  // Ends the thread and waits for it; true when it ended or never existed. Safe to call twice.
  bool Beenden();

  // Waits until no search runs, leaving the searcher idle.
  void LeerlaufAbwarten();
  // Applies the options that take time (the table's size and clearing, the book, the helper threads) in the
  // search thread and returns when that is done, so that no search pays for them. A search that has made its
  // last report is waited for; while one still runs, false and nothing done: the next search's start applies
  // them then.
  bool Vorbereiten(Optionen_t* optionen);

  // Written by the command thread, polled by the search threads.
  std::atomic<bool> stopp{false};
  std::atomic<bool> ponder{false};
  std::atomic<bool> ohneBuch{false};
  std::atomic<bool> debug{false};
  std::atomic<bool> endeAngefordert{false};

 protected:
  // The last step of a subclass constructor.
  bool ThreadStarten();
  // What Vorbereiten applies; a search start applies it too. Runs in the search thread between searches.
  virtual void OptionenAnwenden() {}
  // A search's last report. Only returning from Suchen remains after it: the searcher counts as ending.
  void BestMoveMelden(const Stellung_t& stellung, Zug_t zug, Zug_t ponderZug);

  // The Start arguments: written before the start semaphore is released.
  Partiestellung_t* partie = nullptr;  // the game position to search from, with its history
  Optionen_t* optionen = nullptr;
  Zeitkontrolle_t* zeit = nullptr;
  Ausgabe_t* ausgabe = nullptr;
  const Zug_t* zuegeAnfang = nullptr;
  const Zug_t* zuegeEnde = nullptr;

 private:
  Semaphor_t startSemaphor{0, 100};
  Semaphor_t bestaetigungSemaphor{0, 100};
  Semaphor_t leerlaufSemaphor{1, 100};  // its one unit is free while no search runs
  bool nurVorbereiten = false;  // the next start is Vorbereiten's; written before the start semaphore's release
  std::atomic<bool> endet{false};  // the running search has made its last report
  Thread_t* thread = nullptr;
};
