// tests/brett/perft_daten.h - the perft data file beside this header and the positions it names.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "brett/partiestellung.h"

struct PerftZeile_t {
  std::string stellung;           // a FEN, or "chess960 N"
  std::vector<uint64_t> anzahlen;  // [d - 1] = count at depth d
};

std::vector<PerftZeile_t> PerftDatenLesen();
// Sets p (and hz) from a data line's position; false when the FEN is refused.
bool PerftStellungSetzen(const std::string& stellung, Partiestellung_t& p, Halbzugdaten_t& hz);
