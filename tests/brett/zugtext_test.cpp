// Move text: the coordinate reader and writer with the three castling forms, SAN, and German long notation.
#include <gtest/gtest.h>

#include <string>

#include "brett/partiestellung.h"

namespace {

// A nullptr fen sets the start position, as the case messages print it. Text copies the written
// move out of its 8-byte buffer before that buffer goes out of scope.
struct Stellung {
  Partiestellung_t s;
  Halbzugdaten_t hz;
  explicit Stellung(const char* fen = nullptr) { EXPECT_TRUE(s.FenSetzen(hz, fen)); }
  std::string Text(Zug_t zug) const {
    char t[8];
    return s.ZugSchreiben(zug, t);
  }
};

}  // namespace

TEST(Zugtext, KoordinatenLesen) {
  struct Fall {
    const char* fen;
    const char* text;
    Zug_t zug;
  };
  // A promotion letter may be lower case, upper case or D. An unknown or doubled letter, or one on
  // a knight move, reads as Zug_t(). Leading spaces are skipped and text after a space is ignored.
  const char* umw = "4k3/4P3/8/8/8/8/8/4K3 w - - 0 1";
  // With the castling right, king to target and king onto own rook read as the same Rochade. O, o
  // and 0 are accepted, but not mixed forms or a dangling dash.
  const char* rochade = "r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1";
  // Without the K right, e1g1 is a plain king step. In the Chess960 position the king castles long
  // onto c1 itself, so c1b1 reads as Zug_t(C1, C1, Rochade).
  const Fall faelle[] = {
      {umw, "e7e8q", Zug_t(E7, E8, UmwandlungDame)},
      {umw, "e7e8Q", Zug_t(E7, E8, UmwandlungDame)},
      {umw, "e7e8D", Zug_t(E7, E8, UmwandlungDame)},
      {umw, "e7e8n", Zug_t(E7, E8, UmwandlungSpringer)},
      {umw, "e7e8x", Zug_t()},
      {umw, "e7e8qq", Zug_t()},
      {nullptr, "e2e4q", Zug_t(E2, E4, UmwandlungDame)},  // read as written; the generator never makes it
      {nullptr, "E2E4", Zug_t(E2, E4, ZugBauer)},
      {nullptr, "  g1f3", Zug_t(G1, F3, ZugSpringer)},
      {nullptr, "g1f3 b8c6", Zug_t(G1, F3, ZugSpringer)},
      {nullptr, "g1f3q", Zug_t()},  // a promotion letter on a knight move
      {nullptr, "e2e4e", Zug_t()},
      {nullptr, "i2i4", Zug_t()},
      {nullptr, "e2e9", Zug_t()},
      {nullptr, "e0e4", Zug_t()},
      {nullptr, "e2e", Zug_t()},
      {nullptr, "0000", Zug_t()},
      {nullptr, "e3e4", Zug_t()},  // no piece on e3
      {nullptr, "e7e5", Zug_t()},  // not the side to move
      {nullptr, "", Zug_t()},
      {rochade, "e1g1", Zug_t(E1, G1, Rochade)},
      {rochade, "e1h1", Zug_t(E1, G1, Rochade)},
      {rochade, "e1a1", Zug_t(E1, C1, Rochade)},
      {rochade, "e1c1", Zug_t(E1, C1, Rochade)},
      {rochade, " O-O", Zug_t(E1, G1, Rochade)},
      {rochade, "0-0", Zug_t(E1, G1, Rochade)},
      {rochade, "o-o-o", Zug_t(E1, C1, Rochade)},
      {rochade, "0-0-0", Zug_t(E1, C1, Rochade)},
      {rochade, "O-O-O", Zug_t(E1, C1, Rochade)},
      {rochade, "0-0-", Zug_t()},
      {rochade, "O-0", Zug_t()},
      {rochade, "O-O-Ox", Zug_t()},
      {"r3k2r/8/8/8/8/8/8/R3K2R w Qkq - 0 1", "e1g1", Zug_t(E1, G1, ZugKoenig)},
      {"4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1", "e5d6", Zug_t(E5, D6, EnPassant)},
      {"1rk4r/8/8/8/8/8/8/1RK4R w KQkq - 0 1", "c1b1", Zug_t(C1, C1, Rochade)},
      {"1rk4r/8/8/8/8/8/8/1RK4R w KQkq - 0 1", "c1h1", Zug_t(C1, G1, Rochade)},
      // A check or mate mark may end any form; nothing else may follow, the mark included.
      {nullptr, "e2e4+", Zug_t(E2, E4, ZugBauer)},
      {nullptr, "e2e4#", Zug_t(E2, E4, ZugBauer)},
      {nullptr, "e2e4++ e7e5", Zug_t(E2, E4, ZugBauer)},
      {nullptr, "e2e4x", Zug_t()},
      {nullptr, "e2e4+x", Zug_t()},
      {nullptr, "e2e4+#", Zug_t()},
      {nullptr, "e2e4#+", Zug_t()},
      {nullptr, "e2e4##", Zug_t()},
      {nullptr, "e2e4+++", Zug_t()},
      {umw, "e7e8q+", Zug_t(E7, E8, UmwandlungDame)},
      {umw, "e7e8q++", Zug_t(E7, E8, UmwandlungDame)},
      {umw, "e7e8q#", Zug_t(E7, E8, UmwandlungDame)},
      {umw, "e7e8+", Zug_t(E7, E8, ZugBauer)},
      {umw, "e7e8q+x", Zug_t()},
      {rochade, "e1g1+", Zug_t(E1, G1, Rochade)},
      {rochade, "e1h1#", Zug_t(E1, G1, Rochade)},
      {rochade, "e1a1++", Zug_t(E1, C1, Rochade)},
      {rochade, "O-O+", Zug_t(E1, G1, Rochade)},
      {rochade, "0-0#", Zug_t(E1, G1, Rochade)},
      {rochade, "o-o++", Zug_t(E1, G1, Rochade)},
      {rochade, "O-O-O+", Zug_t(E1, C1, Rochade)},
      {rochade, "0-0-0++", Zug_t(E1, C1, Rochade)},
      {rochade, "O-O-O#\n", Zug_t(E1, C1, Rochade)},
      {rochade, "O-Ox", Zug_t()},
      {rochade, "O-O+x", Zug_t()},
      {rochade, "O-O+#", Zug_t()},
      {rochade, "O-O-O-O", Zug_t()},
      {rochade, "O-O-O+-", Zug_t()},
      {rochade, "O-O-+", Zug_t()},
      {"1rk4r/8/8/8/8/8/8/1RK4R w KQkq - 0 1", "c1b1#", Zug_t(C1, C1, Rochade)},
      {"1rk4r/8/8/8/8/8/8/1RK4R w KQkq - 0 1", "c1h1+", Zug_t(C1, G1, Rochade)},
  };
  for (const Fall& f : faelle) {
    // Zug_t() is the refusal, so every rejected text must compare equal to it.
    Stellung s(f.fen);
    EXPECT_EQ(s.s.ZugLesen(f.text), f.zug) << f.text << " in " << (f.fen ? f.fen : "startpos");
  }
}

// The castling field picks the written form. KQkq writes king to target, KhQa writes O-O and
// O-O-O, and HAha writes king onto rook. Black's Chess960 long castling leaves the king on c8 and
// is written onto the b8 rook.
TEST(Zugtext, RochadeInDenDreiFormen) {
  Stellung standard("r3k2r/8/8/8/8/8/8/R3K2R w KQkq - 0 1");
  EXPECT_EQ(standard.Text(Zug_t(E1, G1, Rochade)), "e1g1");
  Stellung x("r3k2r/8/8/8/8/8/8/R3K2R w KhQa - 0 1");
  EXPECT_EQ(x.Text(Zug_t(E1, G1, Rochade)), "O-O");
  EXPECT_EQ(x.Text(Zug_t(E1, C1, Rochade)), "O-O-O");
  Stellung turm("r3k2r/8/8/8/8/8/8/R3K2R w HAha - 0 1");
  EXPECT_EQ(turm.Text(Zug_t(E1, G1, Rochade)), "e1h1");
  Stellung schwarz("1rk4r/8/8/8/8/8/8/1RK4R b BHbh - 0 1");
  EXPECT_EQ(schwarz.Text(Zug_t(C8, C8, Rochade)), "c8b8");
  EXPECT_EQ(schwarz.Text(Zug_t()), "0000");
}

// Every generated move, Chess960 castling and en passant included, must read back as the same move
// once written.
TEST(Zugtext, SchreibenUndLesenGebenDenZugZurueck) {
  const char* faelle[] = {nullptr, "r3k2r/p1ppqpb1/bn2pnp1/3PN3/1p2P3/2N2Q1p/PPPBBPPP/R3K2R w KQkq - 0 1",
                          "n1n5/PPPk4/8/8/8/8/4Kppp/5N1N b - - 0 1", "4rkr1/8/8/8/8/8/8/4RKR1 w KQkq - 0 1",
                          "1rk4r/8/8/8/8/8/8/1RK4R w BHbh - 0 1", "8/8/8/2k5/3Pp3/8/8/4K3 b - d3 0 1"};
  for (const char* fen : faelle) {
    Stellung s(fen);
    Zugeintrag l[ZuglisteLaenge];
    for (Zugeintrag* e = l, *ende = s.s.ZuegeErzeugen(s.hz, l); e != ende; ++e) {
      std::string text = s.Text(Zug_t(*e));
      EXPECT_EQ(s.s.ZugLesen(text.c_str()), Zug_t(*e)) << text;
    }
  }
}

TEST(Zugtext, SanLesen) {
  struct Fall {
    const char* fen;
    const char* text;
    Zug_t zug;
  };
  const char* ep = "4k3/8/8/3pP3/8/8/8/4K3 w - d6 0 1";
  const char* springer = "4k3/8/8/8/8/5N2/8/1N2K3 w - - 0 1";
  // Here the bishop on h5 pins the f3 knight to the d1 king, so Nd2 names only the b1 knight; in
  // springer the same text is ambiguous and refused.
  const char* gefesselt = "4k3/8/8/7b/8/5N2/8/1N1K4 w - - 0 1";
  const char* umw = "4k3/1P6/8/8/8/8/8/4K3 w - - 0 1";
  // Marks are checked against the position. A capture mark without a capture, a check mark on a
  // quiet move, and mate with h7 free are all refused. So are a pawn capture without x, e.p.
  // without its square, and a promotion without a piece. One annotation mark is allowed.
  const Fall faelle[] = {
      {nullptr, "Nf3", Zug_t(G1, F3, ZugSpringer)},
      {nullptr, "Ng1f3", Zug_t(G1, F3, ZugSpringer)},
      {nullptr, "Ng1-f3", Zug_t(G1, F3, ZugSpringer)},
      {nullptr, "Sf3", Zug_t(G1, F3, ZugSpringer)},
      {nullptr, "Nf3!", Zug_t(G1, F3, ZugSpringer)},
      {nullptr, "Nf3!!?", Zug_t()},
      {nullptr, "Nxf3", Zug_t()},
      {nullptr, "Nf3+", Zug_t()},
      {nullptr, "e4", Zug_t(E2, E4, ZugBauer)},
      {nullptr, "e3", Zug_t(E2, E3, ZugBauer)},
      {nullptr, "e5", Zug_t()},
      {nullptr, "Ke2", Zug_t()},
      {nullptr, "O-O", Zug_t()},
      {ep, "exd6 e.p.", Zug_t(E5, D6, EnPassant)},
      {ep, "exd6ep", Zug_t(E5, D6, EnPassant)},
      {ep, "exd6", Zug_t(E5, D6, EnPassant)},
      {ep, "ed6", Zug_t()},
      {"4k3/8/2p5/3P4/8/8/8/4K3 w - - 0 1", "dxc6 e.p.", Zug_t()},
      {springer, "Nd2", Zug_t()},
      {springer, "Nbd2", Zug_t(B1, D2, ZugSpringer)},
      {springer, "N1d2", Zug_t(B1, D2, ZugSpringer)},
      {gefesselt, "Nd2", Zug_t(B1, D2, ZugSpringer)},
      {umw, "b8=Q+", Zug_t(B7, B8, UmwandlungDame)},
      {umw, "b8/Q+", Zug_t(B7, B8, UmwandlungDame)},
      {umw, "b8Q+", Zug_t(B7, B8, UmwandlungDame)},
      {umw, "b8D+", Zug_t(B7, B8, UmwandlungDame)},
      {umw, "b8=N", Zug_t(B7, B8, UmwandlungSpringer)},
      {umw, "b8", Zug_t()},
      {"6k1/5ppp/8/8/8/8/8/R3K3 w Q - 0 1", "Ra8#", Zug_t(A1, A8, ZugTurm)},
      {"6k1/5ppp/8/8/8/8/8/R3K3 w Q - 0 1", "Ra8++", Zug_t(A1, A8, ZugTurm)},
      {"6k1/5ppp/8/8/8/8/8/R3K3 w Q - 0 1", "Ra8+", Zug_t(A1, A8, ZugTurm)},
      {"6k1/5pp1/8/8/8/8/8/R3K3 w Q - 0 1", "Ra8#", Zug_t()},
      {"6k1/5ppp/8/8/8/8/8/R3K3 w Q - 0 1", "O-O-O", Zug_t(E1, C1, Rochade)},
      {"6k1/5ppp/8/8/8/8/8/R3K3 w Q - 0 1", "0-0-0", Zug_t(E1, C1, Rochade)},
      {"6k1/5ppp/8/8/8/8/8/R3K3 w Q - 0 1", "O-O", Zug_t()},
      {"6k1/5ppp/8/8/8/8/3r4/R3K3 w Q - 0 1", "O-O-O", Zug_t()},  // d1 attacked: castling is illegal
  };
  for (const Fall& f : faelle) {
    Stellung s(f.fen);
    // Comparing the FEN before and after shows that SanLesen leaves the position unchanged, even
    // for refused text.
    Stellung_t vorher = s.s;
    EXPECT_EQ(s.s.SanLesen(f.text, s.hz), f.zug) << f.text << " in " << (f.fen ? f.fen : "startpos");
    char a[100], b[100];
    EXPECT_STREQ(s.s.FenSchreiben(a), vorher.FenSchreiben(b));
  }
}

TEST(Zugtext, LangDeutsch) {
  struct Fall {
    Zug_t zug;
    const char* text;
  };
  // German long form uses S and D, no letter for pawns, a D promotion suffix, ' e.p.' after en
  // passant, and O-O or O-O-O for either side.
  const Fall faelle[] = {{Zug_t(G1, F3, ZugSpringer), "Sg1f3"}, {Zug_t(E2, E4, ZugBauer), "e2e4"},
                         {Zug_t(E7, E8, UmwandlungDame), "e7e8D"}, {Zug_t(E5, D6, EnPassant), "e5d6 e.p."},
                         {Zug_t(E1, G1, Rochade), "O-O"}, {Zug_t(E8, C8, Rochade), "O-O-O"},
                         {Zug_t(D1, H5, ZugDame), "Dd1h5"}};
  for (const Fall& f : faelle) {
    char t[16];
    EXPECT_STREQ(ZugLangDeutsch(f.zug, t), f.text);
  }
}
