// Random games written as PGN, for the book tests and the book benchmark.
#pragma once
#include <algorithm>
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "brett/ruecknahme.h"
#include "tests/brett/legale_zuege.h"

// SAN as the reader takes it: pieces always name their origin square, no check marks.
inline std::string San(const Stellung_t& s, Zug_t zug) {
  auto feld = [](Feld f) { return std::string{char('a' + Linie(f)), char('8' - Reihe(f))}; };
  if (zug.art() == Rochade) return Linie(zug.nach()) == 6 ? "O-O" : "O-O-O";
  const bool schlag = zug.art() == EnPassant || (s.figuren[Gegner(s.seiteAmZug)].bitboard[Alle] & Bit(zug.nach()));
  if (zug.art() >= ZugSpringer && zug.art() <= ZugKoenig)
    return std::string(1, "NBRQK"[zug.art() - ZugSpringer]) + feld(zug.von()) + (schlag ? "x" : "") + feld(zug.nach());
  std::string t = schlag ? std::string(1, char('a' + Linie(zug.von()))) + "x" + feld(zug.nach()) : feld(zug.nach());
  if (zug.art() >= UmwandlungSpringer && zug.art() <= UmwandlungDame) t += std::string("=") + "NBRQ"[zug.art() - UmwandlungSpringer];
  return t;
}

struct Zufallspartie_t {
  std::vector<uint32_t> zuege;
  std::string san;  // the move text with move numbers
};

// A game of up to halbzuege plies from fen (null: the start position); each move is one of the first `breite`
// legal moves in generation order, so games of one seed share their openings often.
inline Zufallspartie_t ZufallsPartie(std::mt19937& zufall, int halbzuege, int breite, const char* fen = nullptr) {
  Stellung_t s;
  if (fen) s.FenLesen(fen);
  Halbzugdaten_t hz;
  hz.Berechnen(s);
  Zufallspartie_t p;
  for (int k = 0; k < halbzuege; ++k) {
    const std::vector<Zug_t> legal = LegaleZuege(s);
    if (legal.empty()) break;
    const Zug_t zug = legal[zufall() % std::min<size_t>(legal.size(), size_t(breite))];
    if (k % 2 == 0) p.san += std::to_string(k / 2 + 1) + ". ";
    p.san += San(s, zug) + " ";
    Ruecknahme_t r(s);
    Halbzugdaten_t neu;
    s.ZugAusfuehren(zug, hz, neu, &r);
    hz = neu;
    p.zuege.push_back(zug.Code());
  }
  return p;
}

// One PGN game with the three required tags and optional further ones ("[Name \"Wert\"]\n" lines).
inline std::string Pgn(const std::string& zugtext, const std::string& ergebnis, const std::string& weiss = "W",
                       const std::string& schwarz = "S", const std::string& weitere = "") {
  return "[White \"" + weiss + "\"]\n[Black \"" + schwarz + "\"]\n[Result \"" + ergebnis + "\"]\n" + weitere +
         "\n" + zugtext + " " + ergebnis + "\n\n";
}
