// buch/eroeffnungsbuch.h - Eroeffnungsbuch_t: the opening book in play, as the search asks it.
// Until the book is built it knows no position, so every search is searched.
#pragma once
#include <cstdint>

class Partiestellung_t;

class Eroeffnungsbuch_t {
 public:
  // True with a book move (and its ponder move, 0 if none) for the position, read from the file datei.
  bool ZugWaehlen(const char* /*datei*/, const Partiestellung_t& /*stellung*/, uint32_t* /*zug*/,
                  uint32_t* /*ponder*/) {
    return false;
  }
};
