// The evaluation entry: material table, trade-down correction, imbalance, phase, tempo and the pawnless rule.
#include "suche/bewertung.h"

#include <gtest/gtest.h>

#include <memory>

#include "brett/partiestellung.h"
#include "suche/material.h"

namespace {

struct Bewerter_t {
  int Wert(const char* fen) {
    Partiestellung_t st;
    Halbzugdaten_t hz;
    EXPECT_TRUE(st.FenSetzen(hz, fen)) << fen;
    return Bewerte(st, hz, material.get(), bauern.get());
  }
  std::unique_ptr<MaterialEintrag_t[]> material{new MaterialEintrag_t[MaterialTabelleGroesse]()};
  std::unique_ptr<BauernEintrag_t[]> bauern{new BauernEintrag_t[BauernTabelleGroesse]()};
};

MaterialEintrag_t Material(std::initializer_list<int8_t> weiss, std::initializer_list<int8_t> schwarz) {
  int8_t w[7] = {}, s[7] = {};
  int i = Bauer;
  for (int8_t n : weiss) w[i++] = n;
  i = Bauer;
  for (int8_t n : schwarz) s[i++] = n;
  MaterialEintrag_t e{};
  MaterialBerechnen(w, s, e);
  return e;
}

}  // namespace

TEST(Bewertung, MaterialEintrag) {
  // Counts pawn, knight, bishop, rook, queen.
  const MaterialEintrag_t start = Material({8, 2, 2, 2, 1}, {8, 2, 2, 2, 1});
  EXPECT_EQ(start.weiss, 37696);
  EXPECT_EQ(start.wert, 0);
  EXPECT_EQ(start.phase, 256);
  EXPECT_EQ(start.ungleichgewicht, Wertpaar_t());

  // A knight up: 2975 and the trade-down bonus trunc(217 * 2975 * 22025 / 2^28) = 52; no phase left.
  const MaterialEintrag_t springer = Material({0, 1}, {});
  EXPECT_EQ(springer.wert, 3027);
  EXPECT_EQ(springer.phase, 0);
  EXPECT_EQ(Material({}, {0, 1}).wert, -3027);

  // Two pawns against one: the pawn term works against trading down, truncated toward zero.
  // 950 + trunc((217 * 950 + 507 * (1083 - 2033)) * (25000 - 3116) / 2^28) = 950 - 22
  EXPECT_EQ(Material({2}, {1}).wert, 928);

  // A queen against two knights and a bishop, a rook against them.
  EXPECT_EQ(Material({0, 0, 0, 0, 1}, {0, 2, 1}).ungleichgewicht, Wertpaar_t(-106 - 81, -396 - 102));
  EXPECT_EQ(Material({0, 3}, {0, 0, 0, 1}).ungleichgewicht, -(Wertpaar_t(-162, -135) + Wertpaar_t(-45, 163)));
  EXPECT_EQ(Material({0, 0, 4, 0, 0}, {0, 0, 0, 1, 1}).ungleichgewicht,
            -(Wertpaar_t(16, -50) + Wertpaar_t(4 * -35, 4 * -319) + Wertpaar_t(4, 151) + Wertpaar_t(4 * -89, 4 * -33)));

  // The phase between its ends.
  const MaterialEintrag_t mitte = Material({6, 1, 1, 1}, {6, 1, 1, 1});
  EXPECT_EQ(mitte.phase, (986 * 2 * (4902 + 2975 + 3129 + 4820) - 24650000) / 65536);
}

TEST(Bewertung, SymmetrischeStellungenZaehlenNurDasZugrecht) {
  Bewerter_t b;
  EXPECT_EQ(b.Wert("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR w KQkq - 0 1"), 68);
  EXPECT_EQ(b.Wert("rnbqkbnr/pppppppp/8/8/8/8/PPPPPPPP/RNBQKBNR b KQkq - 0 1"), 68);
  EXPECT_EQ(b.Wert("4k3/8/8/8/8/8/8/4K3 w - - 0 1"), 35);
  EXPECT_EQ(b.Wert("4k3/8/8/8/8/8/8/4K3 b - - 0 1"), 35);
}

TEST(Bewertung, GrosserVorsprungLaeuftNichtUeber) {
  Bewerter_t b;
  // Nine queens: the opening half alone passes 2^15, and the score must stay a huge White lead.
  const int w = b.Wert("4k3/8/8/8/8/QQQ5/QQQ5/KQQQ4 w - - 0 1");
  EXPECT_GT(w, 100000);
  EXPECT_EQ(b.Wert("4k3/8/8/8/8/QQQ5/QQQ5/KQQQ4 b - - 0 1"), -w + 2 * 68);
}

TEST(Bewertung, SeiteOhneBauernGewinntKaum) {
  Bewerter_t b;
  // Black a knight for two pawns: its lead of less than 1300 becomes +1 for White.
  EXPECT_EQ(b.Wert("4k3/8/8/8/3n4/8/PP6/4K3 w - - 0 1"), 1);
  EXPECT_EQ(b.Wert("4k3/pp6/8/3N4/8/8/8/4K3 b - - 0 1"), 1);
}
