// Helpers of the book tests: scratch files and games as coordinate text.
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

#include "brett/ruecknahme.h"
#include "netz/test_dateien.h"
#include "tests/buch/zufallspartie.h"

// The moves of a coordinate text ("e2e4 e7e5 ...") played from fen (null: the start position).
inline std::vector<uint32_t> Zuege(const std::string& text, const char* fen = nullptr) {
  Stellung_t s;
  if (fen) s.FenLesen(fen);
  Halbzugdaten_t hz;
  hz.Berechnen(s);
  std::vector<uint32_t> zuege;
  std::istringstream ein(text);
  for (std::string t; ein >> t;) {
    Zug_t zug = s.ZugLesen(t.c_str());
    Ruecknahme_t r(s);
    Halbzugdaten_t neu;
    if (!s.IstPseudolegal(zug, hz) || !s.ZugAusfuehren(zug, hz, neu, &r)) {
      ADD_FAILURE() << "not legal: " << t;
      break;
    }
    hz = neu;
    zuege.push_back(zug.Code());
  }
  return zuege;
}

// The coordinate text of moves played from fen.
inline std::string Text(const std::vector<uint32_t>& zuege, const char* fen = nullptr) {
  Stellung_t s;
  if (fen) s.FenLesen(fen);
  Halbzugdaten_t hz;
  hz.Berechnen(s);
  std::string text;
  for (uint32_t z : zuege) {
    char t[8];
    if (!text.empty()) text += ' ';
    text += s.ZugSchreiben(Zug_t(z), t);
    Ruecknahme_t r(s);
    Halbzugdaten_t neu;
    s.ZugAusfuehren(Zug_t(z), hz, neu, &r);
    hz = neu;
  }
  return text;
}
