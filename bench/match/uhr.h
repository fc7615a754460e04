// bench/match/uhr.h - Bedenkzeit_t and Uhr_t: the time control of a game and both players' clocks.
// Pure bookkeeping, no clock of its own: the game loop measures and hands in the milliseconds.
#pragma once
#include <cstdint>
#include <string>

#include "brett/typen.h"

enum class Zeitart { Partie, Zugzeit, Tiefe };

struct Bedenkzeit_t {
  Zeitart art = Zeitart::Partie;
  int64_t basisMs = 10000;
  int64_t inkrementMs = 100;
  int64_t zugzeitMs = 0;
  int tiefe = 0;
  int64_t margeMs = 50;  // a reply this much past the remaining time still counts
};

// A fixed-depth search has no clock; a reply later than this is still a loss on time.
constexpr int64_t TiefeFristMs = 60000;

class Uhr_t {
 public:
  explicit Uhr_t(const Bedenkzeit_t& zeit) : zeit(zeit), rest{zeit.basisMs, zeit.basisMs} {}

  int64_t RestMs(Farbe c) const { return rest[c]; }

  // The go command for the side to move, with both real remaining clocks.
  std::string GoBefehl() const {
    switch (zeit.art) {
      case Zeitart::Zugzeit:
        return "go movetime " + std::to_string(zeit.zugzeitMs);
      case Zeitart::Tiefe:
        return "go depth " + std::to_string(zeit.tiefe);
      case Zeitart::Partie:
        break;
    }
    return "go wtime " + std::to_string(rest[Weiss]) + " btime " + std::to_string(rest[Schwarz]) + " winc " +
           std::to_string(zeit.inkrementMs) + " binc " + std::to_string(zeit.inkrementMs);
  }

  // The latest reply of c that is still in time, counted from the write of go.
  int64_t FristMs(Farbe c) const {
    switch (zeit.art) {
      case Zeitart::Zugzeit:
        return zeit.zugzeitMs + zeit.margeMs;
      case Zeitart::Tiefe:
        return TiefeFristMs;
      case Zeitart::Partie:
        break;
    }
    return rest[c] + zeit.margeMs;
  }

  // Charges c's move that took verbrauchtMs; false when it came too late (a time forfeit, the clock then
  // unchanged). A reply within the margin leaves the clock at zero before the increment.
  bool Abziehen(Farbe c, int64_t verbrauchtMs) {
    if (verbrauchtMs > FristMs(c)) return false;
    if (zeit.art == Zeitart::Partie) {
      rest[c] = (verbrauchtMs >= rest[c] ? 0 : rest[c] - verbrauchtMs) + zeit.inkrementMs;
    }
    return true;
  }

 private:
  Bedenkzeit_t zeit;
  int64_t rest[2];
};
