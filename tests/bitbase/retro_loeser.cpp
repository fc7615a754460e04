// tests/bitbase/retro_loeser.cpp - DreiSteineLoesen: every position set up by FEN, its legal moves made by
// the board core into a successor graph, then solved by repeated sweeps until nothing changes.
#include "retro_loeser.h"

#include <string>

#include "brett/halbzugdaten.h"
#include "brett/ruecknahme.h"
#include "brett/stellung.h"
#include "stellung_helfer.h"

namespace {

constexpr int Remis = -2;  // a successor that is a draw whatever follows (the white man taken, a minor promoted)

std::string Fen(int amZug, int wk, int sk, int feld, Figurart figur) {
  char brett[64];
  for (char& c : brett) c = ' ';
  brett[wk] = 'K';
  brett[sk] = 'k';
  brett[feld] = " PNBRQK"[figur];
  return Brettstellung(brett) + (amZug == 0 ? " w - - 0 1" : " b - - 0 1");
}

}  // namespace

std::vector<int8_t> DreiSteineLoesen(Figurart figur, const std::vector<int8_t>* dame, const std::vector<int8_t>* turm) {
  std::vector<int8_t> wert(DreiSteineZustaende, -1);
  std::vector<std::vector<int>> nachfolger(DreiSteineZustaende);
  std::vector<bool> matt(DreiSteineZustaende, false);
  // The graph: a successor is another Zustand, a solved promotion (Zustand + offset into dame/turm), or Remis.
  constexpr int DameBasis = DreiSteineZustaende, TurmBasis = 2 * DreiSteineZustaende;
  for (int z = 0; z < DreiSteineZustaende; ++z) {
    const int feld = z & 63, sk = (z >> 6) & 63, wk = (z >> 12) & 63, amZug = z >> 18;
    if (wk == sk || wk == feld || sk == feld) continue;
    Stellung_t s;
    if (!s.FenLesen(Fen(amZug, wk, sk, feld, figur).c_str())) continue;
    wert[z] = 0;
    Halbzugdaten_t hz;
    hz.Berechnen(s);
    Zugeintrag liste[ZuglisteLaenge];
    for (Zugeintrag *e = liste, *ende = s.ZuegeErzeugen(hz, liste); e != ende; ++e) {
      Ruecknahme_t r(s);
      Halbzugdaten_t neu;
      if (!s.ZugAusfuehren(Zug_t(*e), hz, neu, &r)) continue;
      const Figurensatz_t& weiss = s.figuren[Weiss];
      const int nwk = weiss.KoenigsFeld(), nsk = s.figuren[Schwarz].KoenigsFeld();
      int ziel = Remis;
      if (weiss.anzahl[figur] == 1) {
        ziel = Zustand(1 - amZug, nwk, nsk, weiss.liste[figur][0]);
      } else if (weiss.anzahl[Dame] == 1 && dame) {
        ziel = DameBasis + Zustand(1 - amZug, nwk, nsk, weiss.liste[Dame][0]);
      } else if (weiss.anzahl[Turm] == 1 && turm) {
        ziel = TurmBasis + Zustand(1 - amZug, nwk, nsk, weiss.liste[Turm][0]);
      }
      nachfolger[size_t(z)].push_back(ziel);
      r.Zuruecknehmen();
    }
    int ergebnis = 0;
    matt[size_t(z)] = nachfolger[size_t(z)].empty() && s.MattOderPatt(hz, &ergebnis) && ergebnis == 1;
  }
  auto gewonnen = [&](int ziel) {
    if (ziel == Remis) return false;
    if (ziel >= TurmBasis) return (*turm)[size_t(ziel - TurmBasis)] == 1;
    if (ziel >= DameBasis) return (*dame)[size_t(ziel - DameBasis)] == 1;
    return wert[size_t(ziel)] == 1;
  };
  // White to move wins with one winning move; Black to move is lost when mated or when every move loses.
  for (bool geaendert = true; geaendert;) {
    geaendert = false;
    for (int z = 0; z < DreiSteineZustaende; ++z) {
      if (wert[size_t(z)] != 0) continue;
      const auto& n = nachfolger[size_t(z)];
      bool gewinnt;
      if (z >> 18 == 0) {
        gewinnt = false;
        for (int ziel : n) gewinnt = gewinnt || gewonnen(ziel);
      } else {
        gewinnt = matt[size_t(z)] || !n.empty();
        for (int ziel : n) gewinnt = gewinnt && gewonnen(ziel);
      }
      if (gewinnt) {
        wert[size_t(z)] = 1;
        geaendert = true;
      }
    }
  }
  return wert;
}
