// The chess rules of the bitbase position: legality with pending promotions, make and unmake, e.p., dead
// draws, and move counts and mates judged by the board core on random positions.
#include <gtest/gtest.h>

#include <random>

#include "bitbase/bitbase_stellung.h"
#include "brett/halbzugdaten.h"
#include "brett/stellung.h"
#include "stellung_helfer.h"

namespace {

bool Gleich(const BitbaseStellung_t& a, const BitbaseStellung_t& b) {
  if (a.amZug != b.amZug || a.epFeld != b.epFeld) return false;
  for (int i = 0; i < a.steine; ++i)
    if (a.figuren[i].typ != b.figuren[i].typ || a.figuren[i].feld != b.figuren[i].feld) return false;
  return true;
}

// Legal moves by the bitbase rules: those after which the mover's king is not attacked.
int LegaleZuege(BitbaseStellung_t& s) {
  BitbaseZug_t zuege[MaxBitbaseZuege];
  int legal = 0;
  for (int i = 0, n = s.ZuegeErzeugen(zuege); i < n; ++i) {
    s.ZugAusfuehren(zuege[i]);
    legal += !s.Angegriffen(1 - s.amZug);
    s.ZugZuruecknehmen(zuege[i]);
  }
  return legal;
}

}  // namespace

TEST(BitbaseRegeln, AusstehendeUmwandlung) {
  struct {
    const char* name;
    std::vector<int> felder;
    int amZug;
    bool legal;
  } faelle[] = {
      {"KBK", {60, 3, 20}, 1, true},         // pawn of side 0 on d8, side 1 to move
      {"KBK", {60, 3, 20}, 0, false},        // the same with side 0 to move
      {"KBBK", {60, 3, 5, 20}, 1, false},    // two pawns on the last row
      {"KBK", {60, 59, 20}, 1, false},       // pawn of side 0 on its first row
      {"KKB", {60, 20, 59}, 0, true},        // pawn of side 1 on d1, side 0 to move
      {"KKB", {60, 20, 3}, 0, false},        // pawn of side 1 on its first row
      {"KTK", {60, 60, 4}, 0, false},        // two men on one square
      {"KTK", {60, 12, 4}, 0, false},        // side 0 to move gives check already
      {"KTK", {60, 12, 4}, 1, true},
      {"KTK", {60, 52, 59}, 0, false},       // kings side by side
  };
  for (auto& f : faelle) {
    const BitbaseStellung_t s = Aufstellen(f.name, f.felder, f.amZug);
    EXPECT_EQ(s.IstLegal(), f.legal) << f.name << " " << FenAus(s);
  }
  BitbaseStellung_t ohneKoenig = Aufstellen("KTK", {60, 12, 4}, 1);
  ohneKoenig.figuren[2].typ |= FigurAbwesend;
  EXPECT_FALSE(ohneKoenig.IstLegal());
}

TEST(BitbaseRegeln, ZuruecknehmenStelltJedenZugDerListeWiederHer) {
  // The pawn on d5 takes the rook on c6 or the pawn on e5 e.p. on e6, or steps to d6; the king has five moves.
  BitbaseStellung_t s = Aufstellen("KBKTB", {60, 27, 4, 18, 28}, 0, 20);
  ASSERT_TRUE(s.IstLegal());
  const BitbaseStellung_t vorher = s;
  BitbaseZug_t zuege[MaxBitbaseZuege];
  const int n = s.ZuegeErzeugen(zuege);
  int epSchlaege = 0, schlaege = 0;
  for (int i = 0; i < n; ++i) {
    s.ZugAusfuehren(zuege[i]);
    if (zuege[i].geschlagen != 255) {
      ++schlaege;
      if (zuege[i].nach == 20) {
        ++epSchlaege;
        EXPECT_EQ(zuege[i].schlagFeld, 28);
      }
    }
    s.ZugZuruecknehmen(zuege[i]);
    ASSERT_TRUE(Gleich(s, vorher)) << "move " << i;
  }
  EXPECT_EQ(n, 8);
  EXPECT_EQ(epSchlaege, 1);
  EXPECT_EQ(schlaege, 2);
}

TEST(BitbaseRegeln, NurDerBauerSchlaegtEnPassant) {
  // The e.p. square e6: the knight from g5 goes there and takes nothing, the pawn on d5 takes the pawn on e5.
  BitbaseStellung_t s = Aufstellen("KSBKB", {60, 30, 27, 4, 28}, 0, 20);
  ASSERT_TRUE(s.IstLegal());
  BitbaseZug_t zuege[MaxBitbaseZuege];
  const int n = s.ZuegeErzeugen(zuege);
  int gefunden = 0;
  for (int i = 0; i < n; ++i) {
    if (zuege[i].nach != 20) continue;
    ++gefunden;
    s.ZugAusfuehren(zuege[i]);
    EXPECT_EQ(zuege[i].geschlagen == 255, zuege[i].figur == 1) << "mover " << int(zuege[i].figur);
    s.ZugZuruecknehmen(zuege[i]);
  }
  EXPECT_EQ(gefunden, 2);
}

TEST(BitbaseRegeln, TotesRemis) {
  struct {
    const char* name;
    std::vector<int> felder;
    bool tot;
  } faelle[] = {
      {"KLKL", {60, 0, 4, 2}, true},     // both bishops on light squares
      {"KLK", {60, 1, 4}, true},
      {"KSK", {60, 1, 4}, true},
      {"KK", {60, 4}, true},
      {"KLKL", {60, 0, 4, 1}, false},    // bishops on both colours
      {"KSKL", {60, 1, 4, 2}, false},
      {"KSSK", {60, 1, 4, 2}, false},
      {"KLLK", {60, 0, 1, 4}, false},
      {"KLLK", {60, 0, 9, 4}, true},     // two bishops of one colour
      {"KBK", {60, 52, 4}, false},
      {"KTK", {60, 52, 4}, false},
  };
  for (auto& f : faelle) EXPECT_EQ(Aufstellen(f.name, f.felder, 0).IstTotRemis(), f.tot) << f.name << " " << FenAus(Aufstellen(f.name, f.felder, 0));
  // A captured rook no longer counts.
  BitbaseStellung_t s = Aufstellen("KTK", {60, 52, 4}, 0);
  s.figuren[1].typ |= FigurAbwesend;
  EXPECT_TRUE(s.IstTotRemis());
}

TEST(BitbaseRegeln, ZuegeUndMattWieDasBrett) {
  // Random legal positions without pending promotions: legal move count and mate as the board core has them
  // (the board lists four promotions where the bitbase has one pawn move onto the last row).
  std::mt19937 zufall(11);
  for (const char* name : {"KDKT", "KBKB", "KTKB", "KSKL", "KBK", "KBBKB"}) {
    BitbaseStellung_t s;
    ASSERT_TRUE(s.AusNameAufbauen(name));
    int geprueft = 0;
    for (int versuch = 0; versuch < 200000 && geprueft < 3000; ++versuch) {
      s.AusIndex(zufall() % s.AnzahlStellungen());
      bool umwandlung = false, abwesend = false;
      for (int i = 0; i < s.steine; ++i) {
        abwesend |= s.IstAbwesend(i);
        umwandlung |= s.figuren[i].typ == Bauer && (s.figuren[i].feld >> 3 == 0 || s.figuren[i].feld >> 3 == 7);
      }
      if (!s.IstLegal() || umwandlung || abwesend) continue;
      Stellung_t brett;
      const std::string fen = FenAus(s);
      ASSERT_NE(brett.FenLesen(fen.c_str()), nullptr) << fen;
      // The board drops an e.p. square that no double step can have made (its origin occupied); the bitbase
      // keeps such unreachable positions.
      if (s.HatEpFeld() && brett.epFeld != s.epFeld) continue;
      Halbzugdaten_t hz;
      hz.Berechnen(brett);
      Zugeintrag liste[ZuglisteLaenge];
      int brettZuege = 0;
      for (Zugeintrag *e = liste, *ende = brett.ZuegeErzeugen(hz, liste); e != ende; ++e) {
        const Zugart art = Zug_t(*e).art();
        if (art >= UmwandlungSpringer && art <= UmwandlungTurm) continue;
        brettZuege += brett.IstKoenigNachZugSicher(Zug_t(*e));
      }
      ASSERT_EQ(LegaleZuege(s), brettZuege) << fen;
      int ergebnis = 0;
      const bool keinZug = brett.MattOderPatt(hz, &ergebnis);
      ASSERT_EQ(s.IstMatt(), keinZug && ergebnis != 0) << fen;
      ++geprueft;
    }
    EXPECT_GT(geprueft, 100) << name;
  }
}
