// Game position: setting it, appending moves, refused moves, and the draw rules.
#include "brett/partiestellung.h"

#include <gtest/gtest.h>

#include <string>

#include "stellung_vergleich.h"

namespace {

// Plays the moves given as coordinate text; hz follows the game.
bool Spielen(Partiestellung_t& p, Halbzugdaten_t& hz, std::initializer_list<const char*> zuege) {
  // Each text goes through ZugLesen, then ZugAusfuehren from hz into a fresh neu. The first
  // refused move ends the loop with false, and hz stays at the last accepted position.
  for (const char* text : zuege) {
    Halbzugdaten_t neu;
    if (!p.ZugAusfuehren(p.ZugLesen(text), hz, neu)) return false;
    hz = neu;
  }
  return true;
}

}  // namespace

// Knight out and back by both sides restores the start key after 4 plies, which reports
// Wiederholung. The same again after 8 plies gives DreifacheWiederholung. The pawn move e2e4 then
// cuts the history to the current entry alone, so no draw remains.
TEST(Partiestellung, WiederholungUndDreifacheWiederholung) {
  Partiestellung_t p;
  Halbzugdaten_t hz;
  ASSERT_TRUE(p.FenSetzen(hz, nullptr));
  uint64_t start = hz.schluessel;
  ASSERT_TRUE(Spielen(p, hz, {"g1f3", "g8f6", "f3g1", "f6g8"}));
  EXPECT_EQ(hz.schluessel, start);
  EXPECT_EQ(p.RemisPruefen(hz.schluessel, false), Wiederholung);
  ASSERT_TRUE(Spielen(p, hz, {"g1f3", "g8f6", "f3g1", "f6g8"}));
  EXPECT_EQ(p.RemisPruefen(hz.schluessel, false), DreifacheWiederholung);
  ASSERT_TRUE(Spielen(p, hz, {"e2e4"}));
  EXPECT_EQ(p.verlaufAnzahl, 1);
  EXPECT_EQ(p.RemisPruefen(hz.schluessel, false), KeinRemis);
}

// The FEN clock of 99 gives 100 history entries, the clock plus one. a1a2 is neither a pawn move
// nor a capture, so the clock reaches 100 and FuenfzigZuege is reported only with the flag set.
// Three more plies bring the count to VerlaufLaenge, and the verdict must still hold.
TEST(Partiestellung, FuenfzigZuegeUndVolleHistorie) {
  Partiestellung_t p;
  Halbzugdaten_t hz;
  ASSERT_TRUE(p.FenSetzen(hz, "4k3/8/8/8/8/8/8/R3K3 w Q - 99 80"));
  EXPECT_EQ(p.verlaufAnzahl, 100);
  EXPECT_EQ(p.RemisPruefen(hz.schluessel, true), KeinRemis);
  ASSERT_TRUE(Spielen(p, hz, {"a1a2"}));
  EXPECT_EQ(p.RemisPruefen(hz.schluessel, true), FuenfzigZuege);
  EXPECT_EQ(p.RemisPruefen(hz.schluessel, false), KeinRemis);
  ASSERT_TRUE(Spielen(p, hz, {"e8d8", "a2a3", "d8e8"}));
  EXPECT_EQ(p.verlaufAnzahl, VerlaufLaenge);
  EXPECT_EQ(p.RemisPruefen(hz.schluessel, true), FuenfzigZuege);
  // Clocks of 100 and of -5, and a missing clock field, each give a one-entry history.
  for (const char* fen : {"4k3/8/8/8/8/8/8/R3K3 w - - 100 80", "4k3/8/8/8/8/8/8/R3K3 w - - -5 80",
                          "4k3/8/8/8/8/8/8/R3K3 w - -"}) {
    ASSERT_TRUE(p.FenSetzen(hz, fen));
    EXPECT_EQ(p.verlaufAnzahl, 1) << fen;
  }
}

// From clock 5 the history holds 6 entries. Castling is no pawn move or capture, so it adds the
// 7th, while the capture a8a1 leaves a single entry.
TEST(Partiestellung, RochadeBehaeltSchlagUndBauerLoeschenDenVerlauf) {
  Partiestellung_t p;
  Halbzugdaten_t hz;
  ASSERT_TRUE(p.FenSetzen(hz, "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 5 20"));
  ASSERT_TRUE(Spielen(p, hz, {"e1g1"}));
  EXPECT_EQ(p.verlaufAnzahl, 7);
  ASSERT_TRUE(Spielen(p, hz, {"a8a1"}));
  EXPECT_EQ(p.verlaufAnzahl, 1);
}

TEST(Partiestellung, UngenuegendesMaterial) {
  struct Fall {
    const char* fen;
    int status;
  };
  // The bishops on c8 and f1 stand on light squares alike, which gives MaterialRemis. The bishop
  // on d8 is dark against the light f1, so that case is KeinRemis, as are two knights, a pawn and
  // a rook.
  const Fall faelle[] = {
      {"4k3/8/8/8/8/8/8/4KB2 w - - 0 1", MaterialRemis},   {"4k3/8/8/8/8/8/8/4KN2 w - - 0 1", MaterialRemis},
      {"4k3/8/8/8/8/8/8/3NKN2 w - - 0 1", KeinRemis},       {"4k3/8/8/8/8/8/8/4K3 w - - 0 1", MaterialRemis},
      {"2b1k3/8/8/8/8/8/8/4KB2 w - - 0 1", MaterialRemis},  {"3bk3/8/8/8/8/8/8/4KB2 w - - 0 1", KeinRemis},
      {"4k3/8/8/8/8/8/P7/4K3 w - - 0 1", KeinRemis},        {"4k3/8/8/8/8/8/8/4KR2 w - - 0 1", KeinRemis},
  };
  for (const Fall& f : faelle) {
    Partiestellung_t p;
    Halbzugdaten_t hz;
    ASSERT_TRUE(p.FenSetzen(hz, f.fen));
    EXPECT_EQ(p.RemisPruefen(hz.schluessel, false), f.status) << f.fen;
  }
}

TEST(Partiestellung, UnzulaessigerZugLaesstPartieUnveraendert) {
  // Each is refused from the start position for its own reason: a triple pawn step, the king onto
  // its own pawn, a non-knight jump, castling through occupied squares, a pawn backwards, a
  // promotion letter off the last rank, and the queen through pawns.
  const char* faelle[] = {"e2e5", "e1e2", "b1b3", "e1g1", "a2a1", "e2e4q", "d1d7"};
  for (const char* text : faelle) {
    Partiestellung_t p;
    Halbzugdaten_t hz, neu;
    ASSERT_TRUE(p.FenSetzen(hz, nullptr));
    Partiestellung_t vorher = p;
    EXPECT_FALSE(p.ZugAusfuehren(p.ZugLesen(text), hz, neu)) << text;
    EXPECT_TRUE(GleicheStellung(p, vorher)) << text;
    EXPECT_EQ(p.verlaufAnzahl, vorher.verlaufAnzahl);
  }
  // A pinned piece's move is generated but illegal.
  Partiestellung_t p;
  Halbzugdaten_t hz, neu;
  ASSERT_TRUE(p.FenSetzen(hz, "4r1k1/8/8/8/8/8/4B3/4K3 w - - 0 1"));
  EXPECT_FALSE(p.ZugAusfuehren(p.ZugLesen("e2d3"), hz, neu));
  // The refusal must also leave hz in agreement with the board, which KonsistenzPruefen reports as
  // nullptr.
  EXPECT_EQ(p.KonsistenzPruefen(hz), nullptr);
}

TEST(Partiestellung, AbgelehnteFenLaesstPartieUnveraendert) {
  Partiestellung_t p;
  Halbzugdaten_t hz;
  ASSERT_TRUE(p.FenSetzen(hz, "4k3/8/8/8/8/8/8/R3K3 w Q - 7 80"));
  Partiestellung_t vorher = p;
  // This FEN ends before the en passant field and is refused; the 8-entry history (clock 7 plus
  // one) stays as it was.
  EXPECT_FALSE(p.FenSetzen(hz, "4k3/8/8/8/8/8/8/R3K3 w Q"));
  EXPECT_TRUE(GleicheStellung(p, vorher));
  EXPECT_EQ(p.verlaufAnzahl, 8);
  EXPECT_TRUE(p.Chess960Setzen(hz, 0));
  EXPECT_EQ(p.verlaufAnzahl, 1);
  EXPECT_EQ(p.verlauf[0], hz.schluessel);
}

TEST(Partiestellung, HalbzugUhrAusDerFen) {
  // Only 0 to 99 is kept; any other clock, however many digits, starts the count afresh. What follows the
  // clocks (or the fields that are there) is not part of the FEN.
  struct Fall_t {
    const char* uhr;
    int32_t verlaufAnzahl;
    const char* rest;
  };
  // Values that would wrap into range in a fixed width still count as out of range. 4294967297 is
  // 2^32 + 1, 4294967395 is 2^32 + 99, -4294967197 is 99 - 2^32 and 18446744073709551715 is 2^64 +
  // 99, yet each gives one entry.
  const Fall_t faelle[] = {
      {" 0 1", 1, ""},
      {" 99 1", 100, ""},
      {" +7 1", 8, ""},
      {"", 1, ""},
      {" 5", 6, ""},
      {" 0 1 ", 1, " "},
      {" x", 1, " x"},
      {" 5 x", 6, " x"},
      {" 0 1 moves e2e4", 1, " moves e2e4"},
      {" moves e2e4", 1, " moves e2e4"},
      {" 0 1 7", 1, " 7"},
      {" 0 1.5", 1, ".5"},
      {" 100 1", 1, ""},
      {" -1 1", 1, ""},
      {" 4294967297 1", 1, ""},
      {" 4294967395 1", 1, ""},
      {" -4294967197 1", 1, ""},
      {" 99999999999999999999 1", 1, ""},
      {" 18446744073709551715 1", 1, ""},
  };
  for (const Fall_t& f : faelle) {
    Partiestellung_t p;
    Halbzugdaten_t hz;
    const std::string fen = std::string("4k3/8/8/8/8/8/8/R3K3 w Q -") + f.uhr;
    const char* ende = nullptr;
    // ende receives where reading stopped, so the rest must match exactly, leading space included.
    ASSERT_TRUE(p.FenSetzen(hz, fen.c_str(), &ende)) << f.uhr;
    EXPECT_EQ(p.verlaufAnzahl, f.verlaufAnzahl) << f.uhr;
    EXPECT_STREQ(ende, f.rest) << f.uhr;
  }
}
