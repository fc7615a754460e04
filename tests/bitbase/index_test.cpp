// The index of the bitbase position: signatures, index counts, the symmetries, e.p. encodings and captured men,
// and the round trip from every index of small signatures to the position and back.
#include <gtest/gtest.h>

#include <random>

#include "bitbase/bitbase_stellung.h"
#include "stellung_helfer.h"

namespace {

struct Signatur_t {
  const char* name;
  bool gueltig;  // a signature the tools accept
  int ersterBauer;
  uint32_t anzahl;
};

// Every legal decoded index maps to an index that decodes to the same position, and that index is its own.
void RundreiseUeberAlle(const char* name, uint32_t schritt) {
  BitbaseStellung_t p, q;
  ASSERT_TRUE(p.AusNameAufbauen(name));
  q = p;
  const uint32_t n = p.AnzahlStellungen();
  uint32_t legal = 0, kanonisch = 0;
  for (uint32_t i = 0; i < n; i += schritt) {
    p.AusIndex(i);
    if (!p.IstLegal()) continue;
    ++legal;
    const uint32_t j = p.Index();
    ASSERT_LT(j, n);
    kanonisch += j == i;
    q.AusIndex(j);
    ASSERT_TRUE(q.IstLegal()) << name << " " << i << " -> " << j;
    ASSERT_EQ(q.Index(), j) << name << " " << i;
    ASSERT_TRUE(Gleichwertig(p, q)) << name << " " << i << ": " << FenAus(p) << " / " << FenAus(q);
  }
  EXPECT_GT(kanonisch, 0u);
  EXPECT_LE(kanonisch, legal);
}

}  // namespace

TEST(BitbaseIndex, SignaturenUndAnzahlen) {
  const Signatur_t faelle[] = {
      {"KDKT", true, -1, 5242880},  {"KBKB", true, 1, 16777216},  {"KKB", true, 2, 262144},
      {"KDK", true, -1, 81920},     {"KBBKB", true, 1, 1073741824}, {"KDTKL", true, -1, 335544320},
      {"KK", false, -1, 1280},      {"KTDK", false, 0, 0},        {"KDKTKB", false, 0, 0},
      {"DKK", false, 0, 0},         {"KXK", false, 0, 0},         {"KDKDK", false, 0, 0},
      {"", false, 0, 0},            {"kdk", false, 0, 0},         {"KBBBBK", false, 0, 0},
      {"KDK/", false, 0, 0},        {"K", false, 0, 0},           {"KLSK", true, -1, 5242880},
  };
  for (const auto& f : faelle) {
    EXPECT_EQ(IstBitbaseSignatur(f.name), f.gueltig) << f.name;
    BitbaseStellung_t s;
    if (!s.AusNameAufbauen(f.name)) continue;
    EXPECT_STREQ(s.name, f.name);
    EXPECT_EQ(s.ersterBauer, f.ersterBauer) << f.name;
    EXPECT_EQ(s.AnzahlStellungen(), f.anzahl) << f.name;
  }
  BitbaseStellung_t s;
  ASSERT_TRUE(s.AusNameAufbauen("KDKT"));
  EXPECT_EQ(s.anzahl[0], 2);
  EXPECT_EQ(s.anzahl[1], 2);
  EXPECT_EQ(s.figuren[1].typ, Dame);
  EXPECT_EQ(s.figuren[3].typ, Turm);
  EXPECT_EQ(s.Seite(2), 1);
}

TEST(BitbaseIndex, ListenBauenDenNamen) {
  const int typenA[] = {Koenig, Turm, Bauer, 0}, typenB[] = {Koenig, Springer, 0};
  const int felderA[] = {60, 0, 52}, felderB[] = {4, 10};
  BitbaseStellung_t s;
  s.AusListenAufbauen(typenA, typenB, felderA, felderB, 1, 44);
  EXPECT_STREQ(s.name, "KTBKS");
  EXPECT_EQ(s.ersterBauer, 2);
  EXPECT_EQ(s.epFeld, 44);
  for (int ep : {0, -3, 128, 255}) {
    s.AusListenAufbauen(typenA, typenB, felderA, felderB, 0, ep);
    EXPECT_FALSE(s.HatEpFeld()) << ep;
  }
}

TEST(BitbaseIndex, SymmetrienGebenDenGleichenIndex) {
  std::mt19937 zufall(7);
  for (const char* name : {"KDKT", "KLSK", "KTK"}) {
    BitbaseStellung_t p;
    ASSERT_TRUE(p.AusNameAufbauen(name));
    for (int n = 0; n < 2000; ++n) {
      p.AusIndex(zufall() % p.AnzahlStellungen());
      if (!p.IstLegal()) continue;
      for (int t = 1; t < 8; ++t) {
        BitbaseStellung_t q = p;
        for (int i = 0; i < q.steine; ++i) q.figuren[i].feld = Symmetrie(p.figuren[i].feld, t);
        ASSERT_EQ(q.Index(), p.Index()) << name << " " << FenAus(p) << " symmetry " << t;
      }
    }
  }
  // With all men on the diagonal a8-h1 no exchange of row and file: the king on h1 maps to a8 unchanged.
  const BitbaseStellung_t diagonal = Aufstellen("KDKT", {63, 9, 27, 45}, 0);
  const BitbaseStellung_t gespiegelt = Aufstellen("KDKT", {0, 54, 36, 18}, 0);
  EXPECT_EQ(diagonal.Index(), gespiegelt.Index());
  // Pawns: only the files mirror.
  const BitbaseStellung_t bauer = Aufstellen("KBK", {60, 52, 4}, 0);
  const BitbaseStellung_t linieGespiegelt = Aufstellen("KBK", {59, 51, 3}, 0);
  const BitbaseStellung_t reiheGespiegelt = Aufstellen("KBK", {4, 12, 60}, 0);
  EXPECT_EQ(bauer.Index(), linieGespiegelt.Index());
  EXPECT_NE(bauer.Index(), reiheGespiegelt.Index());
}

TEST(BitbaseIndex, RundreiseUeberJedenIndex) {
  for (const char* name : {"KDK", "KTK", "KBK", "KKB", "KKD", "KLSK"}) RundreiseUeberAlle(name, 1);
  RundreiseUeberAlle("KBKB", 7);
  RundreiseUeberAlle("KTKB", 11);
}

TEST(BitbaseIndex, JederLegaleNachfolgerHatEinenLegalenIndex) {
  // The generator takes a successor whose index decodes to no legal position for an illegal move: so every
  // legal successor, e.p. captures, double steps and captures included, must decode to itself.
  for (const char* name : {"KBKB", "KTKB", "KBBK"}) {
    BitbaseStellung_t p, q;
    ASSERT_TRUE(p.AusNameAufbauen(name));
    q = p;
    int ep = 0, schlaege = 0;
    for (uint32_t i = 0; i < p.AnzahlStellungen(); i += 101) {
      p.AusIndex(i);
      if (!p.IstLegal() || p.Index() != i) continue;
      BitbaseZug_t zuege[MaxBitbaseZuege];
      for (int z = 0, n = p.ZuegeErzeugen(zuege); z < n; ++z) {
        p.ZugAusfuehren(zuege[z]);
        if (p.IstLegal()) {
          q.AusIndex(p.Index());
          ASSERT_TRUE(q.IstLegal()) << name << " " << FenAus(p);
          ASSERT_TRUE(Gleichwertig(p, q)) << name << " " << FenAus(p) << " / " << FenAus(q);
          ep += WirksamesEp(q) >= 0;
          schlaege += zuege[z].geschlagen != 255;
        }
        p.ZugZuruecknehmen(zuege[z]);
      }
    }
    EXPECT_GT(schlaege, 0) << name;
    if (std::string(name) == "KBKB") {
      EXPECT_GT(ep, 0) << name;
    }
  }
}

TEST(BitbaseIndex, EnPassantAufJederLinieUndGeschlageneSteine) {
  // Side 0 takes e.p. toward both neighbours on every file; side 1 likewise.
  for (int linie = 0; linie < 8; ++linie) {
    for (int richtung : {-1, 1}) {
      const int ziellinie = linie + richtung;
      if (ziellinie < 0 || ziellinie > 7) continue;
      const int k0 = linie == 4 ? 62 : 60, k1 = linie == 4 ? 7 : 4;
      struct {
        int amZug;
        std::vector<int> felder;
        int ep;
      } faelle[] = {
          {0, {k0, 24 + linie, k1, 24 + ziellinie}, 16 + ziellinie},
          {1, {k0, 32 + ziellinie, k1, 32 + linie}, 40 + ziellinie},
      };
      for (auto& f : faelle) {
        const BitbaseStellung_t p = Aufstellen("KBKB", f.felder, f.amZug, f.ep);
        ASSERT_TRUE(p.IstLegal()) << FenAus(p);
        BitbaseStellung_t q = p;
        q.AusIndex(p.Index());
        EXPECT_TRUE(Gleichwertig(p, q)) << FenAus(p) << " / " << FenAus(q);
        EXPECT_EQ(q.Index(), p.Index());
        // Without its e.p. square it is another position.
        BitbaseStellung_t ohne = p;
        ohne.epFeld = KeinBitbaseEp;
        EXPECT_NE(ohne.Index(), p.Index()) << FenAus(p);
      }
    }
  }
  // Captured men: a pawn of either side, a rook; each decodes as captured.
  for (int geschlagen : {1, 3, 4}) {
    BitbaseStellung_t p = Aufstellen("KBKTB", {60, 52, 4, 20, 12}, 0);
    p.figuren[geschlagen].typ |= FigurAbwesend;
    BitbaseStellung_t q = p;
    q.AusIndex(p.Index());
    EXPECT_TRUE(q.IstAbwesend(geschlagen)) << geschlagen;
    EXPECT_TRUE(Gleichwertig(p, q)) << geschlagen;
  }
}

TEST(BitbaseIndex, EnPassantOhneGegnerbauerIstUngueltig) {
  // KBKB: lead pawn on d8 as an e.p. encoding (row 0, side 0 to move), but no side-1 pawn on e5.
  BitbaseStellung_t p;
  ASSERT_TRUE(p.AusNameAufbauen("KBKB"));
  const uint32_t leit = 8 * 0 + 2 * 3 + 0;
  p.AusIndex(((leit * 64 + 60) * 64 + 4) * 64 + 40);
  EXPECT_EQ(p.figuren[1].feld, 3);
  EXPECT_FALSE(p.HatEpFeld());
  EXPECT_FALSE(p.IstLegal());
  // The same with the side-1 pawn on e5: d5 takes e.p. on e6.
  p.AusIndex(((leit * 64 + 60) * 64 + 4) * 64 + 28);
  EXPECT_EQ(p.figuren[1].feld, 27);
  EXPECT_EQ(p.epFeld, 20);
  EXPECT_TRUE(p.IstLegal());
}

TEST(BitbaseIndex, AusgebenZeigtSeiteTypUndOktaleFelder) {
  BitbaseStellung_t p = Aufstellen("KTK", {63, 8, 0}, 1);
  p.figuren[1].typ |= FigurAbwesend;
  char puffer[128] = {};
  FILE* f = fmemopen(puffer, sizeof puffer - 1, "w");
  p.Ausgeben(f);
  std::fclose(f);
  EXPECT_STREQ(puffer, "1 (6 077) (12 010) (6 000) \n");
}
