// Queen against pawn from generated files: probes of four men, where the pawn's side captures or promotes,
// against an independent depth-limited solver on the board core's rules (both colours), and the search, which
// finds the draw of a pawn on the seventh rank only through the files.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <string>

#include "bitbase/bitbase_cache.h"
#include "bitbase_ordner.h"
#include "brett/partiestellung.h"
#include "minimax_loeser.h"
#include "schnittstelle/ausgabe.h"
#include "schnittstelle/optionen.h"
#include "suche/suche.h"
#include "suche/zeitkontrolle.h"
#include "tests/brett/legale_zuege.h"

namespace {

// Everything that queen and king against king and pawn need, smaller material first (the promotions of the pawn
// lead into the pawnless files, captures into those of three men).
void DameGegenBauerErzeugen() {
  BitbasesErzeugen({"KDK", "KTK", "KLK", "KSK", "KBK", "KKD", "KKT", "KKL", "KKS", "KKB", "KDKD", "KDKT", "KDKL",
                    "KDKS", "KDKB", "KTKD", "KLKD", "KSKD", "KBKD"});
}

// The position with colours exchanged and the board turned: the same play seen from the other side.
std::string Farbgetauscht(const std::string& fen) {
  const size_t leer = fen.find(' ');
  std::string reihen = fen.substr(0, leer), ergebnis;
  for (size_t ende = reihen.size(); ende != std::string::npos;) {
    const size_t anfang = reihen.rfind('/', ende - 1);
    const size_t von = anfang == std::string::npos ? 0 : anfang + 1;
    if (!ergebnis.empty()) ergebnis += '/';
    ergebnis += reihen.substr(von, ende - von);
    ende = anfang == std::string::npos ? std::string::npos : anfang;
  }
  for (char& c : ergebnis) c = std::isupper(static_cast<unsigned char>(c)) ? char(std::tolower(c)) : char(std::toupper(c));
  return ergebnis + (fen[leer + 1] == 'w' ? " b" : " w") + fen.substr(leer + 2);
}

// The last score the search reported (from the side to move's view).
class WertAusgabe_t : public Ausgabe_t {
 public:
  void Fehler(const char*, const char*) override {}
  void Meldung(const char*, const char*) override {}
  void BestMove(const Stellung_t&, Zug_t, Zug_t) override {}
  void Pv(const Stellung_t&, const PvBericht_t& pv) override {
    if (!pv.unterdruecken) wert = pv.wert;
  }
  int32_t wert = -1;
};

int32_t Suchen(const char* fen, const std::string& bitbasePfad, int32_t tiefe) {
  Suche_t suche;
  Optionen_t optionen{UciOptionen};
  optionen.IntSetzen(OptionHash, 16);
  optionen.IntSetzen(OptionBitbaseCache, 16);
  optionen.TextSetzen(OptionBitbasePath, bitbasePfad.c_str());
  Partiestellung_t stellung;
  Halbzugdaten_t hz;
  EXPECT_TRUE(stellung.FenSetzen(hz, fen)) << fen;
  const std::vector<Zug_t> zuege = LegaleZuege(stellung);
  Zeitkontrolle_t zeit;
  zeit.Setzen({.depth = tiefe});
  WertAusgabe_t ausgabe;
  suche.Start(&stellung, &optionen, StartOhneBuch | StartSynchron, &zeit, &ausgabe, zuege.data(),
              zuege.data() + zuege.size());
  return ausgabe.wert;
}

}  // namespace

TEST(BitbaseVierSteine, DameGegenBauerWieDerLoeserUndInDerSuche) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
  // Nineteen files take minutes under the sanitizers; the smaller generator tests run there, this one in release.
  GTEST_SKIP() << "generating the nineteen files is too slow under the sanitizers";
#endif
  DameGegenBauerErzeugen();
  MinimaxLoeser_t loeser;
  // The pawn's side is to move. -1: the solver does not decide it within its depth.
  const struct {
    const char* fen;
    const char* was;
    int weissGewinnt, schwarzGewinnt;
  } faelle[] = {
      {"2K5/8/8/8/1k6/8/2p5/1Q6 b - - 0 1", "the pawn takes the queen and promotes", 0, 1},
      {"8/8/8/7K/3Q4/3k4/4p3/8 b - - 0 1", "the king takes the queen, the pawn runs", 0, 1},
      {"4Q3/4k3/8/8/8/8/4Kp2/8 b - - 0 1", "the king takes the queen, the pawn is lost", 0, 0},
      {"7k/8/8/8/8/8/4Q1pK/8 b - - 0 1", "every promotion is taken or mated", 1, 0},
      {"8/8/8/5k2/8/4K1Q1/5p2/8 b - - 0 1", "only the knight's fork saves", 0, -1},
      {"8/8/8/8/8/1Q6/K1p5/6k1 b - - 0 1", "only the knight's fork saves", 0, -1},
      // Here every other move loses by the solver's count: without the knight in the promotion rule these
      // would be wins.
      {"8/8/8/8/8/7K/4Q1p1/7k b - - 0 1", "the knight saves, every other promotion loses", 0, -1},
      {"8/8/8/8/8/3K4/Q1p5/4k3 b - - 0 1", "the knight saves, every other promotion loses", 0, -1},
  };
  BitbaseCache_t cache(16 << 20);
  cache.PfadSetzen(TestOrdner().string().c_str());
  for (const auto& f : faelle) {
    for (const std::string& fen : {std::string(f.fen), Farbgetauscht(f.fen)}) {
      const bool getauscht = fen != f.fen;
      const Farbe dame = getauscht ? Schwarz : Weiss;
      EXPECT_EQ(loeser.Gewinnt(fen.c_str(), dame, 3), f.weissGewinnt) << fen << ": " << f.was;
      EXPECT_EQ(loeser.Gewinnt(fen.c_str(), Gegner(dame), 3), f.schwarzGewinnt) << fen << ": " << f.was;
      Stellung_t s;
      ASSERT_NE(s.FenLesen(fen.c_str()), nullptr) << fen;
      int32_t ergebnis = 7;
      ASSERT_TRUE(cache.Abfragen(s, false, &ergebnis)) << fen;
      // White's view: +1 White wins. With the colours exchanged the queen's side is Black.
      const int dameGewinnt = getauscht ? -ergebnis : ergebnis;
      if (f.weissGewinnt == 1) {
        EXPECT_EQ(dameGewinnt, 1) << fen << ": " << f.was;
      } else {
        EXPECT_NE(dameGewinnt, 1) << fen << ": " << f.was;
        if (f.schwarzGewinnt >= 0) {
          EXPECT_EQ(dameGewinnt, -f.schwarzGewinnt) << fen << ": " << f.was;
        }
      }
    }
  }

  // The c-pawn on the seventh rank with its king beside it holds the draw, too deep for this depth: the files
  // tell the search, and without them it believes in the queen.
  const char remis[] = "7K/8/8/8/8/8/1kp5/6Q1 w - - 0 1";
  const std::filesystem::path leer = TestOrdner() / "ohne";
  std::filesystem::create_directories(leer);
  EXPECT_EQ(Suchen(remis, TestOrdner().string(), 20), 0);
  EXPECT_GT(Suchen(remis, leer.string(), 20), 3000);
}
