// buch/eroeffnungsbuch.h - Eroeffnungsbuch_t: the opening book in play. It loads the book file named by
// BookFile whenever that name changes and answers with a weighted random book move and the heaviest reply.
// Used by the main search thread only; no lock.
#pragma once
#include <cstdint>
#include <istream>
#include <string>
#include <vector>

#include "brett/stellung.h"
#include "buch/buchstellung.h"

// One book move: the key of the position it is played in and the move normalised to White's view.
struct BuchEintrag_t {
  uint64_t schluessel;  // Buchschluessel
  uint32_t gewicht;     // 1..99 as the builder writes them; any positive value read is kept
  uint32_t zug;         // Zug_t in the low 16 bits, XOR Spiegelmaske when Black plays it
};

class Eroeffnungsbuch_t {
 public:
  Eroeffnungsbuch_t() = default;

  // True with a legal move of stellung in *zug and, when ponder is given, a legal reply in *ponder (the null
  // code if the book has none). False when the book has no playable move here; then nothing is written. A new
  // datei is loaded once; a file that fails to load gives no book moves until the name changes.
  bool ZugWaehlen(const char* datei, const Stellung_t& stellung, Zug_t* zug, Zug_t* ponder);

  // Loads datei unless it is the file of the last attempt, whether or not that one succeeded.
  void DateiLaden(const char* datei);
  // (Re)loads the entries from dateiName; false (and no entries) when the file is missing, no regular file,
  // cannot be read or breaks the format.
  bool Laden();
  // Reads one list of the book text in the position of paar (recursive), appending entries. A start-position
  // switch replaces the pair and hz until the list ends. tiefe counts the lists above this one.
  bool ListeLesen(std::istream& ein, BuchStellung_t& paar, BuchHalbzug_t& hz, int tiefe = 0);
  void Leeren() { eintraege.clear(); }

  // Walks the entries [anfang, ende) of one position, heaviest first, and returns the first whose weight
  // exceeds r after the weights before it are taken off; ende when r is not below their sum.
  static const BuchEintrag_t* GewichtetWaehlen(const BuchEintrag_t* anfang, const BuchEintrag_t* ende, uint64_t r);

  void DateiNameSetzen(const std::string& name) { dateiName = name; }
  const std::vector<BuchEintrag_t>& Eintraege() const { return eintraege; }

 private:
  // The entries of key schluessel as [anfang, ende), empty when there are none.
  std::pair<const BuchEintrag_t*, const BuchEintrag_t*> EintraegeVon(uint64_t schluessel) const;

  std::vector<BuchEintrag_t> eintraege;  // after a load: key ascending, equal keys heaviest first
  std::string dateiName;                 // of the last load attempt
};
