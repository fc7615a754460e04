// suche/splitpunkt.h - Splitpunkt_t: a node whose remaining moves several search threads share. The owner
// opens it after the node's first move; helpers join, take moves one at a time from the owner's picker,
// report their scores and leave; the owner waits until the last one has left.
//
// Thread rules: the fields below the lock are written under it. The flags and the counters that others
// poll without the lock (arbeitende, frei, aktiv, stopp, tiefe, eltern; bester and hoechsterBericht, which
// threads at the point glance at) are atomics. Everything the owner reads back when it merges
// (hoechsterBericht, grenze, kopie, knotenSumme, selTiefe) was written under the lock before the last
// Verlassen, and the owner reads it only after the completion semaphore.
#pragma once
#include <atomic>
#include <cstdint>

#include "brett/partiestellung.h"
#include "plattform/kritischer_abschnitt.h"
#include "plattform/semaphor.h"
#include "suche/suchknoten.h"
#include "suche/werte.h"

class Sucher_t;

// The split node's search state when its point opens.
struct Knotenstand_t {
  int32_t alpha;        // the node's current alpha
  int32_t beta;
  int32_t nullFenster;  // the bound of the next move's window
  int32_t bester;       // the node's best score so far
  int32_t grenze;       // its bound so far
  int32_t tiefe;        // half plies
  Knotentyp knotentyp;
};

class Splitpunkt_t {
 public:
  static constexpr int MaxThreads = 16;  // slot 0 the owner, 1..15 the helpers

  Splitpunkt_t() = default;
  Splitpunkt_t(const Splitpunkt_t&) = delete;
  Splitpunkt_t& operator=(const Splitpunkt_t&) = delete;

  // The owner's position and its ply record of the split node. Waits for the completion unit before it takes
  // the lock. The picker's rest must be sorted already: helpers take moves from it without the owner's position.
  void Oeffnen(const Sucher_t* besitzer, Suchknoten_t* knoten, const Partiestellung_t& stellung,
               const Knotenstand_t& stand, Splitpunkt_t* eltern);
  // Copies the position and the path to the split node onto the helper's stack from *platz on (two records
  // before the root first) and points *platz at the copy of the split node. False when the point has no moves
  // left to hand out, is stopped (itself or above), or has no free slot.
  bool Beitreten(const Sucher_t* sucher, Partiestellung_t& stellung, Suchknoten_t** platz);
  // The next move (the null code for none: the point is then inactive) with the point's alpha, the next
  // window's bound and the move's number at the node.
  Zug_t NaechsterZug(int32_t* alpha, int32_t* nullFenster, int32_t* nummer);
  void Ergebnis(Zug_t zug, int32_t wert, const Sucher_t* melder);
  // The node's alpha now.
  int32_t Alpha() const { return bester.load(std::memory_order_relaxed); }
  void Verlassen(const Sucher_t* sucher, int64_t knoten, int32_t selTiefe);
  void Stoppen();
  // The owner's wait until every thread has left; the bounded one gives up after the given time and tells
  // whether they have.
  void Abwarten();
  bool Abwarten(long mikrosekunden);
  void Freigeben();
  // The killers of the three plies below the split node, as saved when the point opened, back into the
  // records after knoten.
  void KillerZurueckgeben(Suchknoten_t* knoten) const;
  // Whether this point or one it was opened under has been stopped.
  bool IstGestoppt() const {
    for (const Splitpunkt_t* p = this; p; p = p->eltern.load(std::memory_order_relaxed))
      if (p->stopp.load(std::memory_order_relaxed)) return true;
    return false;
  }

  // -1 when nobody may join: inactive, stopped (itself or above), deserted, or no move left.
  int32_t Gewicht();
  int32_t GewichtEigener();

  // Clears the record for a new owner; false when it is not free. Under the lock.
  bool Nehmen();

  // Every node below the point polls stopp and eltern, and every node that may split reads frei, aktiv and
  // tiefe of all points: a line of their own, written a few times in the point's life, apart from the lock
  // and the counters that change with every move handed out.
  alignas(64) std::atomic<bool> stopp{false};
  std::atomic<bool> frei{true};
  std::atomic<bool> aktiv{false};
  std::atomic<int32_t> tiefe{0};               // remaining depth of the split node, half plies
  std::atomic<Splitpunkt_t*> eltern{nullptr};  // the point the owner worked for when it opened this one

  alignas(64) KritischerAbschnitt_t sperre;
  Semaphor_t fertig{1, 100};
  std::atomic<int32_t> arbeitende{0};

  Partiestellung_t stellung;
  Suchknoten_t* knoten = nullptr;  // the owner's record of the split node
  // The rest of the owner's sorted move list, handed out under the lock. The cursor lives here rather than in
  // the owner's record, which threads joining deeper points copy as part of their path.
  const Zugeintrag* zugZeiger = nullptr;
  const Zugeintrag* zugEnde = nullptr;
  // The split node's record as it was when the point opened: what helpers copy, since the owner goes on
  // writing its own record. Accepted reports keep the node's best move and killers here.
  Suchknoten_t kopie{};
  Zug_t killer[6] = {};  // killer1 and killer2 of the three plies below the node
  int32_t beta = 0;
  // Written under the lock; read without it where an old value only costs a lock or a wider window.
  std::atomic<int32_t> bester{0};            // the node's current alpha
  int32_t nullFenster = 0;                   // bester + 1 once a report came in
  std::atomic<int32_t> hoechsterBericht{0};  // the node's best score
  int32_t grenze = GrenzeOben;
  Knotentyp knotentyp = PvKnoten;
  int32_t zugNummer = 0;    // moves handed out, the owner's before the split included
  Zug_t vorherZug;          // the move into the split node
  int64_t knotenSumme = 0;
  int32_t selTiefe = 0;
  const Sucher_t* helfer[MaxThreads] = {};

 private:
  // Whether a thread may join. Under the lock.
  bool Offen() const;
};
