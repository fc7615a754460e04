// suche/suche.h - Suche_t: the engine's searcher. Iterative deepening over an aspiration-window root search,
// principal-variation search with null move and reductions below it, and the quiescence search.
// Everything below Suchen runs in the search thread; PonderHit runs in the command thread. With
// NumberOfProcessors above 1 the main object keeps helper objects, each with its own thread, that share its
// table, bitbase cache and split-point pool and search parts of its tree (suche/parallel.cpp).
#pragma once
#include <atomic>
#include <cassert>
#include <cstdint>
#include <memory>
#include <vector>

#include "bitbase/bitbase_cache.h"
#include "brett/partiestellung.h"
#include "buch/eroeffnungsbuch.h"
#include "netz/zeitlog.h"
#include "netz/zeitnetz.h"
#include "suche/bewertung.h"
#include "suche/hashtabelle.h"
#include "suche/splitpunktverwaltung.h"
#include "suche/suchknoten.h"
#include "suche/sucher.h"
#include "suche/zeitkontrolle.h"

// Pawn moves onto these squares (squares 8-15 and 48-55) are never reduced.
constexpr Bitboard Reihen2Und7 = 0x00ff00000000ff00ull;

inline bool NurKoenigeUndBauern(const Stellung_t& st) {
  return st.figuren[Weiss].anzahl[Alle] - st.figuren[Weiss].anzahl[Bauer] == 1 &&
         st.figuren[Schwarz].anzahl[Alle] - st.figuren[Schwarz].anzahl[Bauer] == 1;
}

struct Wurzelzug_t {
  Zug_t zug;
  int32_t wert;    // last search's score, root side's view
  int32_t tiefe;   // half plies of that search
  int32_t grenze;  // GrenzeExakt when the move raised alpha, else GrenzeOben
  int64_t knoten;  // spent below the move in that search
};

// The table's move in the position after zug, if it is legal there; the null code otherwise (also when zug
// cannot be played, or the table has no entry).
Zug_t PonderZugHolen(Hashtabelle_t& hash, const Stellung_t& stellung, Zug_t zug);

// True when a is ordered before b: exact before inexact, exact by score, the rest by depth, nodes, move.
bool WurzelzugVergleich(const Wurzelzug_t& a, const Wurzelzug_t& b);

// One move of a node's loop, just made, as Suche_t::ZugUntersuchen searches it.
struct Zugversuch_t {
  Zug_t zug;
  int32_t alpha;
  int32_t beta;
  int32_t betaStrich;  // the first search's bound: alpha + 1 once the node has a best move, else beta
  int32_t tiefe;       // the node's, half plies
  Knotentyp typ;       // the node's
  bool imSchach;       // the side to move at the node is in check
  bool vorab;          // made without the opponent's maps (Suche_t::ZugAusfuehren)
  Splitpunkt_t* sp = nullptr;  // the split point that handed the move out
};

class Suche_t : public Sucher_t {
 public:
  static constexpr int StapelGroesse = 206;
  static constexpr int WurzelIndex = 2;  // records 0 and 1 (ply -1) serve look-ups two plies back

  static constexpr int MaxHelfer = 15;
  static constexpr int StapelMitteIndex = 103;  // an owner whose child record lies here or beyond does not help

  Suche_t();
  ~Suche_t() override;

  // The main object runs the searches; a helper waits for split points to join.
  void Arbeitsschleife() override;
  void PonderHit() override;
  void Suchen() override;

  // A helper's idle wait; the pool ends it.
  void Schlafen();
  // The whole search was stopped: by the command thread or the hard limit.
  bool SucheGestoppt() const { return suchStopp.load(std::memory_order_relaxed); }
  void Wecken() { helferSemaphor.Freigeben(); }
  int32_t HelferAnzahl() const { return helferAnzahl; }

  // The quiet-position test: true when the quiescence search stays strictly within rand of the static
  // evaluation; *wert (if given) gets the quiescence score. Runs in the caller's thread.
  bool IstRuhig(const Partiestellung_t& partie, int32_t rand, int32_t* wert);

 private:
  // A helper of the main object; it has no book, no time net and a time control without limits.
  Suche_t(std::shared_ptr<Hashtabelle_t> hash, std::shared_ptr<BitbaseCache_t> bitbaseCache,
          std::shared_ptr<SplitpunktVerwaltung_t> splitpunkte, const std::atomic<bool>& suchStopp);

  // suche.cpp: the driver.
  void WurzelVorbereiten(const Partiestellung_t& partie);
  void OptionenAnwenden() override;
  void Iterieren();
  // Creates or deletes helpers until there are n.
  void HelferAnpassen(int32_t n);
  // The time features of the iteration just finished; wechsel holds the change bits of the last iterations.
  void MerkmaleErfassen(Zeitmerkmale_t& m, uint32_t wechsel, int32_t wert);

  // wurzelsuche.cpp: one iteration and its reports.
  int32_t Wurzelsuche(int32_t tiefe, int32_t vorher);
  int32_t WurzelzugSuchen(int32_t index, int32_t tiefe, int32_t& alpha, int32_t& beta, int32_t bester);
  void PvMelden(Zug_t zug, int32_t wert, int32_t alpha, int32_t beta, int32_t tiefe, bool unterdruecken);
  int32_t MultiPvMelden(int32_t tiefe);
  // The line from the table that starts with zug (at most MaxHalbzuege moves); returns its length.
  int32_t PvAusHash(const Stellung_t& wurzel, Zug_t zug, Zug_t* zuege);
  void BitbaseAbfragen(Suchknoten_t* k, bool nurCache);

  // knotensuche.cpp: the tree.
  int32_t Knotensuche(int32_t alpha, int32_t beta, Suchknoten_t* k, int32_t tiefe, Knotentyp typ);
  int32_t Kindsuche(int32_t alpha, int32_t beta, Suchknoten_t* kind, int32_t tiefe, Knotentyp typ);
  // Where futility may prune the quiet moves, a move is made without the opponent's maps, which are added
  // only if it is searched (a third of all moves is pruned there).
  static bool FutilityMoeglich(const Suchknoten_t* k, int32_t alpha, int32_t tiefe, bool imSchach) {
    return !imSchach && tiefe < 4 && alpha > -MattGrenze &&
           ((tiefe < 2 && k->statischerWert + 1000 < alpha) || k->statischerWert + 5000 < alpha);
  }
  // Makes zug from k, the short way when vorab, and prefetches the child's table slot; false when it is
  // illegal.
  bool ZugAusfuehren(Suchknoten_t* k, Zug_t zug, bool vorab);
  // One move just made from k: extension, futility, reduction, the child's search with the window
  // (alpha, betaStrich) and its re-search with (alpha, beta); takes the move back. At a split point the
  // re-search starts from the point's alpha at that moment. False when futility pruned the move, else *wert
  // is its score.
  bool ZugUntersuchen(Suchknoten_t* k, const Zugversuch_t& v, int32_t* wert);
  bool NullzugErlaubt(const Suchknoten_t* k, int32_t beta) const;
  int32_t NullzugSuchen(int32_t alpha, int32_t beta, Suchknoten_t* k, int32_t tiefe, Knotentyp typ);
  bool IstWiederholungImPfad(const Suchknoten_t* kind) const;
  // The fifty-move rule at the child: a hundred half moves without a capture or a pawn move, from the game's
  // clock through the path, unless the last of them mates.
  bool IstFuenfzigZuegeRemis(const Suchknoten_t* kind);

  // parallel.cpp: split points. Teilen opens one at k and finishes the node's moves there; false when no
  // point is free. b, grenze and k's best move and killers then hold the node's result.
  void HelferSchleife();
  bool Teilen(Suchknoten_t* k, int32_t alpha, int32_t beta, int32_t* b, int32_t* grenze, int32_t tiefe,
              Knotentyp typ);
  void SplitpunktSuchen(Suchknoten_t* k, Splitpunkt_t* warten);
  void HelferAbwarten(Splitpunkt_t* sp, Suchknoten_t* k);
  bool Helfen(Suchknoten_t* kind);

  // ruhesuche.cpp
  int32_t Ruhesuche(int32_t alpha, int32_t beta, Suchknoten_t* k, int32_t tiefe);
  Bitboard Opferfelder(const Suchknoten_t* k, int32_t b, int32_t alpha, int32_t tiefe) const;

  // zugwahl.cpp: the picker's aids that need the position or the table.
  void ZugwahlPerHash(int32_t alpha, Suchknoten_t* k, int32_t tiefe);
  Zug_t DameKontaktMatt(Suchknoten_t* k);

  int32_t Statisch(const Suchknoten_t* k) {
    return StatischeBewertung(stellung, (k - 1)->kindDaten, materialTabelle.get(), bauernTabelle.get());
  }
  Suchknoten_t* Wurzel() { return &stapel[WurzelIndex]; }
  // Takes back the move made from k. Debug builds then check the position from scratch against k's ply state.
  void ZugZuruecknehmen(Suchknoten_t* k) {
    k->ruecknahme.Zuruecknehmen();
    assert(stellung.KonsistenzPruefen((k - 1)->kindDaten) == nullptr);
  }
  // For asserts: k lies in this thread's stack, at or above the root's record.
  bool IstImStapel(const Suchknoten_t* k) const {
    return k >= stapel.get() + WurzelIndex && k < stapel.get() + StapelGroesse;
  }
  // For asserts: zug is a move the generators give in k's position.
  bool IstSpielbar(const Suchknoten_t* k, Zug_t zug) const {
    return IstZugcode(zug) && stellung.IstPseudolegal(zug, (k - 1)->kindDaten);
  }
  // The search's stop, or a cut-off at the split point this thread works for or one above it.
  bool Gestoppt() const { return SucheGestoppt() || (splitpunkt && splitpunkt->IstGestoppt()); }

  std::unique_ptr<Suchknoten_t[]> stapel;
  int64_t knoten = 0;
  std::shared_ptr<Hashtabelle_t> hash;  // the main object's, shared with its helpers
  std::shared_ptr<BitbaseCache_t> bitbaseCache;
  // The position the search walks: every move of the tree is made and taken back on it, so it stands at the
  // root only between root moves. A helper's is copied from the split point it joins.
  Partiestellung_t stellung;
  Historie_t historie[2];
  std::unique_ptr<BauernEintrag_t[]> bauernTabelle;
  std::unique_ptr<MaterialEintrag_t[]> materialTabelle;
  int32_t selTiefe = 0;
  int32_t multiPv = 1;
  int32_t multiPvWert = 0;  // MultiPV_Score in Millibauer
  int32_t letzterWert = 0;
  Zug_t besterZug;
  Zug_t ponderZug;
  std::vector<Wurzelzug_t> wurzelzuege;
  std::unique_ptr<Eroeffnungsbuch_t> buch;
  std::unique_ptr<Zeitnetz_t> zeitnetz;
  Zeitlog_t zeitlog;
  bool partieAnfang = true;
  // Read by PonderHit in the command thread.
  std::atomic<bool> weiterIterieren{true};
  std::atomic<bool> hatBestenZug{false};  // the root has a best move

  // The parallel search. Helpers are created and deleted only between searches, by the search thread.
  Suchknoten_t* stapelMitte;
  Splitpunkt_t* splitpunkt = nullptr;  // where this thread works, null outside split points
  std::shared_ptr<SplitpunktVerwaltung_t> splitpunkte;
  Semaphor_t helferSemaphor{0, 100};
  std::unique_ptr<Suche_t> helfer[MaxHelfer];
  int32_t helferAnzahl = 0;
  const bool istHelfer = false;
  // The main object's stop flag, which every thread polls itself: passed on from split point to split point,
  // a stop reached the helpers only as fast as the main thread could unwind and wait for each point in
  // turn, and with more threads than free processors that took seconds. A helper's own flag is set only
  // when it is deleted, between searches.
  const std::atomic<bool>& suchStopp;
  std::unique_ptr<Zeitkontrolle_t> eigeneZeit;  // a helper's
};
