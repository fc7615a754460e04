// tests/bitbase/stellung_helfer.h - BitbaseStellung_t seen from outside: positions set up from squares, compared
// up to the board symmetries, and written as FEN (side 0 as White) for the board core as an independent judge.
#pragma once
#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "bitbase/bitbase_stellung.h"

// The men of a signature placed on the given squares.
inline BitbaseStellung_t Aufstellen(const char* name, std::vector<int> felder, int amZug, int ep = 0) {
  BitbaseStellung_t s;
  EXPECT_TRUE(s.AusNameAufbauen(name)) << name;
  for (int i = 0; i < s.steine; ++i) s.figuren[i].feld = felder[size_t(i)];
  s.amZug = amZug;
  s.epFeld = ep > 0 ? uint8_t(ep) : KeinBitbaseEp;
  return s;
}

// The board part of a FEN from 64 characters, a8 first, ' ' for an empty square.
inline std::string Brettstellung(const char (&brett)[64]) {
  std::string fen;
  for (int r = 0; r < 8; ++r) {
    int leer = 0;
    for (int f = 0; f < 8; ++f) {
      const char c = brett[r * 8 + f];
      if (c == ' ') {
        ++leer;
        continue;
      }
      if (leer) fen += char('0' + leer);
      leer = 0;
      fen += c;
    }
    if (leer) fen += char('0' + leer);
    if (r < 7) fen += '/';
  }
  return fen;
}

// The square s under symmetry t: bit 0 mirrors the files, bit 1 the rows, bit 2 exchanges row and file.
inline int Symmetrie(int s, int t) {
  int r = s >> 3, f = s & 7;
  if (t & 1) f = 7 - f;
  if (t & 2) r = 7 - r;
  if (t & 4) std::swap(r, f);
  return r * 8 + f;
}

// The present men as sorted (side, type, square) under symmetry t.
inline std::vector<std::tuple<int, int, int>> Maenner(const BitbaseStellung_t& p, int t) {
  std::vector<std::tuple<int, int, int>> m;
  for (int i = 0; i < p.steine; ++i)
    if (!p.IstAbwesend(i)) m.emplace_back(p.Seite(i), p.figuren[i].typ, Symmetrie(p.figuren[i].feld, t));
  std::sort(m.begin(), m.end());
  return m;
}

// The e.p. square when a pawn of the side to move stands beside it to take, else -1.
inline int WirksamesEp(const BitbaseStellung_t& p) {
  if (!p.HatEpFeld()) return -1;
  const int e = p.epFeld;
  for (int i = p.grenze[p.amZug]; i < p.grenze[p.amZug + 1]; ++i) {
    const int s = p.figuren[i].feld;
    if (p.figuren[i].typ == Bauer && (s >> 3) == (e >> 3) + (p.amZug == 0 ? 1 : -1) &&
        ((s & 7) == (e & 7) + 1 || (s & 7) == (e & 7) - 1))
      return e;
  }
  return -1;
}

// Same men, side to move and usable e.p. square, up to a symmetry of the index (files only with pawns).
inline bool Gleichwertig(const BitbaseStellung_t& p, const BitbaseStellung_t& q) {
  const int ep = WirksamesEp(p), epQ = WirksamesEp(q);
  if (p.amZug != q.amZug || (ep < 0) != (epQ < 0)) return false;
  const int symmetrien = p.ersterBauer < 0 ? 8 : 2;
  for (int t = 0; t < symmetrien; ++t)
    if (Maenner(p, t) == Maenner(q, 0) && (ep < 0 || Symmetrie(ep, t) == epQ)) return true;
  return false;
}

inline std::string FenAus(const BitbaseStellung_t& p) {
  char brett[64];
  std::fill(brett, brett + 64, ' ');
  for (int i = 0; i < p.steine; ++i)
    if (!p.IstAbwesend(i)) brett[p.figuren[i].feld] = (p.Seite(i) == 0 ? " PNBRQK" : " pnbrqk")[p.figuren[i].typ];
  std::string fen = Brettstellung(brett);
  fen += p.amZug == 0 ? " w - " : " b - ";
  if (p.HatEpFeld()) {
    fen += char('a' + (p.epFeld & 7));
    fen += char('8' - (p.epFeld >> 3));
  } else {
    fen += '-';
  }
  return fen + " 0 1";
}
