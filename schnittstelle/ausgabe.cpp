// schnittstelle/ausgabe.cpp
#include "schnittstelle/ausgabe.h"

#include <cstdio>

// The lock, held over text, line end and flush, keeps lines from different threads whole; once
// output is suppressed, nothing is written and no lock is taken.
void Ausgabe_t::Schreibe(const char* text) {
  if (KeineAusgabe()) return;
  Sperre_t sperrung(sperre);
  std::fputs(text, stdout);
  std::fputc('\n', stdout);
  std::fflush(stdout);
}

void Ausgabe_t::TiefeFertig(int32_t, int32_t, int64_t, int64_t, int32_t) {}
void Ausgabe_t::CurrMove(const Stellung_t&, Zug_t, int32_t, int32_t) {}
void Ausgabe_t::MultiPv(const Stellung_t&, const Zug_t*, int32_t, int32_t, int32_t, int32_t) {}

