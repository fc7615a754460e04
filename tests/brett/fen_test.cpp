// FEN reading and writing, Chess960 start positions, list rebuild limits and colour mirroring.
#include <gtest/gtest.h>

#include <string>

#include "brett/stellung.h"
#include "stellung_vergleich.h"

namespace {

std::string Fen(const Stellung_t& s) {
  char text[100];
  return s.FenSchreiben(text);
}

}  // namespace

TEST(Fen, AbgelehnteFenLaesstStellungUnveraendert) {
  const char* faelle[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR/8 w KQkq - 0 1",  // ninth rank
      "rnbqkbnr/ppppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",    // nine files
      "rnbqkbnr/pppppppp/9/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR x KQkq - 0 1",
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq",           // castling ends the text
      "4k3/8/8/8/8/8/8/4K3 w -",                                     // e.p. field missing
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq e4 0 1",    // e.p. on the wrong rank
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkX - 0 1",
      "4k3/8/8/8/8/8/8/8 w - - 0 1",                                 // no White king
      "4k3/8/8/8/8/8/8/3KK3 w - - 0 1",                              // two kings
      "4k3/pppppppp/p7/8/8/8/8/4K3 w - - 0 1",                        // nine pawns
      "4k3/8/8/8/8/8/QQQQQQQQ/QQ2K3 w - - 0 1",                       // ten queens
      // Pieces of one type plus pawns beyond the type's limit: promotions would overflow its list.
      "7k/PPPP4/8/8/4Q3/pppppppp/RRRRRRRR/RR3K2 w - - 0 1",            // 10 rooks and 4 pawns
      "4k3/8/8/8/8/8/PPPPPPPP/NNN1K3 w - - 0 1",                       // 3 knights and 8 pawns
      "bbb1k3/pppppppp/8/8/8/8/8/4K3 w - - 0 1",                       // Black: 3 bishops and 8 pawns
      "rrrrk3/pppppppp/8/8/8/8/8/4K3 b - - 0 1",                       // Black: 4 rooks and 8 pawns
      "4k3/8/8/8/8/8/PPPPPPPP/QQ2K3 w - - 0 1",                        // 2 queens and 8 pawns
      "7k/PP4pp/8/8/8/8/1QQQQQQQ/Q3K3 w - - 0 1",                      // 8 queens and 2 pawns
      "4k3/8/8/8/8/8/8/P3K3 w - - 0 1",                               // pawn on the first rank
      "3Pk3/8/8/8/8/8/8/4K3 w - - 0 1",                               // pawn on the eighth rank
      "4k3/8/8/8/8/8/8/4K2r b - - 0 1",                               // White, not to move, in check
      "3k4/8/8/8/8/8/8/3QK3 w - - 0 1",                               // Black, not to move, in check
      "8/8/8/8/8/8/3kK3/8 w - - 0 1",                                 // kings side by side
      "",
  };
  for (const char* fen : faelle) {
    Stellung_t s;
    s.FenLesen("r3k2r/8/8/8/8/8/8/R3K2R b KQkq - 0 1");
    Stellung_t vorher = s;
    EXPECT_EQ(s.FenLesen(fen), nullptr) << fen;
    EXPECT_TRUE(GleicheStellung(s, vorher)) << fen;
  }
}

TEST(Fen, GrenzenDerFigurenzahl) {
  // Ten knights, bishops and rooks and nine queens are within the limits (each with the king: at most 16 men),
  // and so is every type whose count plus the pawns reaches its limit exactly.
  const char* erlaubt[] = {"4k3/8/8/8/8/8/NNNNNNNN/NN2K3 b - - 0 1", "4k3/8/8/8/8/8/QQQQQQQQ/Q3K3 b - - 0 1",
                           "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
                           "4k3/8/8/8/8/8/PPPPPPPP/NN1QK3 w - - 0 1", "6k1/P5pp/8/8/8/8/RRRRRRR1/RR2K3 w - - 0 1",
                           "rr2k3/rrrrrrr1/8/8/8/8/p5PP/6K1 b - - 0 1", "7k/P5pp/8/8/8/8/1QQQQQQQ/Q3K3 w - - 0 1"};
  for (const char* fen : erlaubt) EXPECT_NE(Stellung_t().FenLesen(fen), nullptr) << fen;
  Figurensatz_t siebzehn{};
  siebzehn.bitboard[Springer] = 0xffff;
  siebzehn.bitboard[Koenig] = Bit(E1);
  siebzehn.bitboard[Alle] = 0xffff | Bit(E1);
  EXPECT_FALSE(siebzehn.ListenAufbauen());
}

TEST(Fen, RueckgabeZeigtHinterDasEpFeld) {
  Stellung_t s;
  const char* fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3 0 1";
  const char* rest = s.FenLesen(fen);
  ASSERT_NE(rest, nullptr);
  EXPECT_STREQ(rest, " 0 1");
  EXPECT_EQ(s.epFeld, KeinEpFeld);  // no Black pawn can take on e3
  const char* kurz = "4k3/8/8/8/8/8/8/4K3 w - -";
  EXPECT_EQ(s.FenLesen(kurz), kurz + std::string(kurz).size());
}

TEST(Fen, EpFeldNurWennGezogenUndSchlagbar) {
  struct Fall {
    const char* fen;
    Feld ep;
  };
  const Fall faelle[] = {
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", D6},   // the pawn stands beyond d6 and e5 can take
      {"4k3/8/8/4P3/8/8/8/4K3 w - d6 0 1", KeinEpFeld},    // no pawn on d5 that has moved
      {"4k3/8/3p4/3pP3/8/8/8/4K3 w - d6 0 1", KeinEpFeld},  // d6 occupied
      {"4k3/3p4/8/3pP3/8/8/8/4K3 w - d6 0 1", KeinEpFeld},  // d7 occupied: no double push happened
      {"4k3/8/8/8/3Pp3/8/8/4K3 b - d3 0 1", D3},
      {"4k3/8/8/8/3P4/8/8/4K3 b - d3 0 1", KeinEpFeld},
  };
  for (const Fall& f : faelle) {
    Stellung_t s;
    ASSERT_NE(s.FenLesen(f.fen), nullptr) << f.fen;
    EXPECT_EQ(s.epFeld, f.ep) << f.fen;
  }
}

TEST(Fen, RochadefeldFormenUndTuerme) {
  struct Fall {
    const char* fen;
    unsigned rechte;
    Feld kurz, lang;
    int chess960, aufTurm;
  };
  const Fall faelle[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 15, H1, A1, 0, 0},
      {"r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1", 15, H1, A1, 1, 1},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KhQa - 0 1", 3, H1, A1, 1, 0},
      {"4k3/8/8/8/8/8/8/1R1K2R1 w K - 0 1", 1, G1, A1, 1, 0},
      {"4k3/8/8/8/8/8/8/4K1RR w Kg - 0 1", 1, G1, A1, 1, 0},
      {"4k3/8/8/8/8/8/8/4K1RR w K - 0 1", 1, H1, A1, 0, 0},
      // Rights whose rook or king is missing are dropped, the rest of the FEN is used.
      {"r3k3/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 11, H1, A1, 0, 0},
      {"r3k2r/8/8/8/8/8/8/R2K3R w KQkq - 0 1", 3, H1, A1, 1, 0},  // kings on different files: Black's go
      {"r2k3r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 3, H1, A1, 0, 0},
      {"r3k2r/8/8/8/8/8/4K3/R6R w KQkq - 0 1", 12, H1, A1, 0, 0},
      {"4k3/8/8/8/8/8/8/4K3 w KQkq - 0 1", 0, H1, A1, 0, 0},
      {"2r1kr2/8/8/8/8/8/8/R3K2R w KQkq - 0 1", 3, H1, A1, 0, 0},  // Black's rooks are not on White's files
  };
  for (const Fall& f : faelle) {
    Stellung_t s;
    ASSERT_NE(s.FenLesen(f.fen), nullptr) << f.fen;
    EXPECT_EQ(s.rochaderechte, f.rechte) << f.fen;
    EXPECT_EQ(s.turmKurz, f.kurz) << f.fen;
    EXPECT_EQ(s.turmLang, f.lang) << f.fen;
    EXPECT_EQ(s.chess960, f.chess960) << f.fen;
    EXPECT_EQ(s.rochadeAufTurm, f.aufTurm) << f.fen;
  }
}

TEST(Fen, SchreibenGibtGeleseneFenZurueck) {
  const char* faelle[] = {
      "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -",
      "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq -",
      "rnbqkbnr/ppp1pppp/8/8/3pP3/8/PPPP1PPP/RNBQKBNR b KQkq e3",
      "4k3/8/8/3pP3/8/8/8/4K3 w - d6",
      "4k3/8/8/8/8/8/8/4K1RR w Kg -",
      "bqnb1rkr/pp3ppp/3ppn2/2p5/5P2/P2P4/NPP1P1PP/BQ1BNRKR w KQkq -",
      "4rkr1/8/8/8/8/8/8/4RKR1 b Kk -",
      "8/8/8/8/8/8/8/k6K w - -",
  };
  for (const char* fen : faelle) {
    Stellung_t s;
    ASSERT_NE(s.FenLesen(fen), nullptr) << fen;
    EXPECT_EQ(Fen(s), fen);
  }
}

TEST(Fen, Chess960Startstellungen) {
  struct Fall {
    int nummer;
    const char* reihe;
    int chess960;
  };
  const Fall faelle[] = {{518, "RNBQKBNR", 0}, {524, "RBNQKNBR", 0}, {0, "BBQNNRKR", 1},
                         {959, "RKRNNQBB", 1}, {960, "BBQNNRKR", 1}};
  for (const Fall& f : faelle) {
    Stellung_t s;
    s.Chess960Setzen(f.nummer);
    std::string fen = Fen(s);
    EXPECT_EQ(fen.substr(fen.find_last_of('/') + 1, 8), f.reihe) << f.nummer;
    EXPECT_EQ(s.rochaderechte, 15) << f.nummer;
    EXPECT_EQ(s.chess960, f.chess960) << f.nummer;
    EXPECT_EQ(s.rochadeAufTurm, 0) << f.nummer;
  }
}

TEST(Stellung, GrundstellungUndRochadeAufTurm) {
  Stellung_t s;
  EXPECT_EQ(s.rochadeAufTurm, 0);
  EXPECT_EQ(Fen(s), "rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq -");
  s.FenLesen("r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1");
  s.GrundstellungSetzen();
  EXPECT_EQ(s.rochadeAufTurm, 1);
  EXPECT_EQ(s.chess960, 0);
  EXPECT_TRUE(GleicheStellung(s, [] {
    Stellung_t g;
    g.rochadeAufTurm = 1;
    return g;
  }()));
}

TEST(Stellung, SpiegelnTauschtFarbenUndRechte) {
  Stellung_t start, gespiegelt;
  gespiegelt.Spiegeln(start);
  EXPECT_EQ(gespiegelt.seiteAmZug, Schwarz);
  gespiegelt.seiteAmZug = Weiss;
  EXPECT_TRUE(GleicheStellung(gespiegelt, start));

  Stellung_t s, m, zurueck;
  ASSERT_NE(s.FenLesen("r3k3/8/8/3pP3/8/8/8/4K2R w Kq d6 0 1"), nullptr);
  m.Spiegeln(s);
  EXPECT_EQ(m.rochaderechte, RochadeSchwarzKurz | RochadeWeissLang);
  EXPECT_EQ(m.epFeld, D3);
  EXPECT_EQ(Fen(m), "4k2r/8/8/8/3Pp3/8/8/R3K3 b Qk d3");
  zurueck.Spiegeln(m);
  EXPECT_TRUE(GleicheStellung(zurueck, s));
}
