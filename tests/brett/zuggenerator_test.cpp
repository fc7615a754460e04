// Move generation order, evasions, castling conditions, the tactical generator, and the legality questions.
#include <gtest/gtest.h>

#include <string>

#include "brett/partiestellung.h"

namespace {

struct Stellung {
  Partiestellung_t s;
  Halbzugdaten_t hz;
  explicit Stellung(const char* fen) { EXPECT_TRUE(s.FenSetzen(hz, fen)) << fen; }

  std::string Text(const Zugeintrag* anfang, const Zugeintrag* ende) const {
    std::string t;
    char z[8];
    for (const Zugeintrag* e = anfang; e != ende; ++e) t += std::string(t.empty() ? "" : " ") + s.ZugSchreiben(Zug_t(*e), z);
    return t;
  }
  std::string Alle() const {
    Zugeintrag l[ZuglisteLaenge];
    return Text(l, s.ZuegeErzeugen(hz, l));
  }
  std::string Taktisch(Bitboard ziele, int stufe) const {
    Zugeintrag l[ZuglisteLaenge];
    return Text(l, s.TaktischeZuegeErzeugen(hz, ziele, stufe, l));
  }
};

}  // namespace

TEST(Zuggenerator, ReihenfolgeDerGruppen) {
  struct Fall {
    const char* fen;
    const char* zuege;
  };
  const Fall faelle[] = {
      {"rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1",
       "a2a4 b2b4 c2c4 d2d4 e2e4 f2f4 g2g4 h2h4 a2a3 b2b3 c2c3 d2d3 e2e3 f2f3 g2g3 h2h3 b1a3 b1c3 g1f3 g1h3"},
      {"r1r1k3/1P6/8/8/8/8/8/4K3 w - - 0 1",
       "b7a8q b7a8r b7a8b b7a8n b7c8q b7c8r b7c8b b7c8n b7b8q b7b8r b7b8b b7b8n e1d2 e1e2 e1f2 e1d1 e1f1"},
      // e.p. by the pawn toward the h-file first; the pawn captures left (toward a-file) come before right ones.
      {"4k3/8/8/2PpP3/8/8/8/4K3 w - d6 0 1", "c5c6 e5e6 e5d6 c5d6 e1d2 e1e2 e1f2 e1d1 e1f1"},
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1",
       "a1a8 a1a7 a1a6 a1a5 a1a4 a1a3 a1a2 a1b1 a1c1 a1d1 h1h8 h1h7 h1h6 h1h5 h1h4 h1h3 h1h2 h1f1 h1g1 "
       "e1d2 e1e2 e1f2 e1d1 e1f1 e1g1 e1c1"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Stellung(f.fen).Alle(), f.zuege) << f.fen;
}

TEST(Zuggenerator, Abwehrzuege) {
  struct Fall {
    const char* fen;
    const char* zuege;
  };
  const Fall faelle[] = {
      // Double check (knight and rook): king moves only; f1 stays forbidden behind the king on the rank.
      {"4k3/8/8/8/8/5n2/8/r3K3 w - - 0 1", "e1e2 e1f2"},
      // The knight pinned by b4 does not block on f1; the rook blocks on g1; d1 lies on the line behind the king.
      {"4k3/6R1/8/8/1b6/8/3N4/4K2r w - - 0 1", "e1e2 e1f2 g7g1"},
      {"4k3/8/8/8/8/8/8/r3K3 w - - 0 1", "e1d2 e1e2 e1f2"},
      // e.p. removes the checking pawn that has just double-pushed.
      {"8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1", "c5b6 c5c6 c5d6 c5b5 c5d5 c5b4 c5c4 c5d4 e4d3"},
  };
  for (const Fall& f : faelle) EXPECT_EQ(Stellung(f.fen).Alle(), f.zuege) << f.fen;
}

TEST(Zuggenerator, RochadeBedingungen) {
  struct Fall {
    const char* fen;
    bool kurz, lang;
  };
  const Fall faelle[] = {
      {"r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1", true, true},
      {"r3k2r/8/8/8/8/8/8/RN2K1NR w KQkq - 0 1", false, false},
      {"r3k2r/8/8/8/8/8/5r2/R3K2R w KQkq - 0 1", false, true},    // f1 attacked
      {"r3k2r/8/8/8/8/8/6r1/R3K2R w KQkq - 0 1", false, true},    // g1 attacked
      {"r3k2r/8/8/8/8/8/1r6/R3K2R w KQkq - 0 1", true, true},     // only b1 attacked: queen side allowed
      {"r3k2r/8/8/8/8/8/7r/R3K2R w KQkq - 0 1", true, true},      // only the rook on h1 attacked
      {"1rk4r/8/8/8/8/8/8/1RK4R w KQkq - 0 1", true, true},       // Chess960: king stays on c1
      {"1rk4r/8/8/8/8/8/8/1RKN3R w KQkq - 0 1", false, false},    // d1 holds the rook's target / the king's path
  };
  for (const Fall& f : faelle) {
    Stellung s(f.fen);
    Feld k = s.s.figuren[Weiss].KoenigsFeld();
    EXPECT_EQ(s.s.IstPseudolegal(Zug_t(k, G1, Rochade), s.hz), f.kurz) << f.fen;
    EXPECT_EQ(s.s.IstPseudolegal(Zug_t(k, C1, Rochade), s.hz), f.lang) << f.fen;
  }
}

TEST(Zuggenerator, TaktischeZuege) {
  // Without targets: promotions are still generated, here one that takes a rook.
  EXPECT_EQ(Stellung("3r2k1/4P3/8/8/8/8/8/4K2R w K - 0 1").Taktisch(0, 0), "e7d8q e7e8q");
  // Targets are taken; the rook's check on the open rank is a quiet check, generated from stufe 1 on.
  Stellung t("6k1/8/8/3p4/8/2N5/8/R3K3 w - - 0 1");
  EXPECT_EQ(t.Taktisch(Bit(D5), 0), "c3d5");
  EXPECT_EQ(t.Taktisch(Bit(D5), 1), "c3d5 a1a8");
  // A discovered check: the bishop leaves the rook's file; at stufe 0 only by a capture.
  EXPECT_EQ(Stellung("4k3/1p6/8/8/4B3/8/8/4R1K1 w - - 0 1").Taktisch(0, 0), "e4b7");
  // Quiet pawn checks from stufe 1 on, by a single or a double push.
  EXPECT_EQ(Stellung("8/8/8/4k3/8/8/3P4/4K3 w - - 0 1").Taktisch(0, 1), "d2d4");
  // A pawn on the a-file never captures onto the h-file.
  EXPECT_EQ(Stellung("7k/8/8/8/8/7p/P7/K7 w - - 0 1").Taktisch(Bit(H3), 0), "");
}

TEST(Legalitaet, PseudolegalLegalZaehlenMatt) {
  Stellung start("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1");
  EXPECT_EQ(start.s.LegaleZuegeZaehlen(start.hz), 20);
  EXPECT_FALSE(start.s.MattOderPatt(start.hz, nullptr));
  EXPECT_FALSE(start.s.IstPseudolegal(Zug_t(), start.hz));

  Stellung matt("rnb1kbnr/pppp1ppp/8/4p3/6Pq/5P2/PPPPP2P/RNBQKBNR w KQkq - 1 3");
  int ergebnis = 5;
  EXPECT_TRUE(matt.s.MattOderPatt(matt.hz, &ergebnis));
  EXPECT_EQ(ergebnis, -1);
  Stellung patt("7k/5Q2/6K1/8/8/8/8/8 b - - 0 1");
  EXPECT_TRUE(patt.s.MattOderPatt(patt.hz, &ergebnis));
  EXPECT_EQ(ergebnis, 0);

  // A pinned bishop's move is generated but illegal; a promotion push given as a plain pawn move is not generated.
  Stellung fessel("4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1");
  Zug_t weg(E2, D3, ZugLaeufer);
  EXPECT_TRUE(fessel.s.IstPseudolegal(weg, fessel.hz));
  EXPECT_FALSE(fessel.s.IstLegal(weg, fessel.hz));
  Stellung umw("7k/P7/8/8/8/8/8/K7 w - - 0 1");
  EXPECT_FALSE(umw.s.IstPseudolegal(Zug_t(A7, A8, ZugBauer), umw.hz));
  EXPECT_TRUE(umw.s.IstLegal(Zug_t(A7, A8, UmwandlungDame), umw.hz));
}
