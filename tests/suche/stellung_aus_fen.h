// tests/suche/stellung_aus_fen.h - a position with its ply state from a FEN, for the evaluation tests.
#pragma once
#include <gtest/gtest.h>

#include "brett/halbzugdaten.h"
#include "brett/stellung.h"

struct Aufstellung_t {
  Stellung_t st;
  Halbzugdaten_t hz;
};

inline Aufstellung_t AusFen(const char* fen) {
  Aufstellung_t a;
  EXPECT_NE(a.st.FenLesen(fen), nullptr) << fen;
  a.hz.Berechnen(a.st);
  return a;
}
