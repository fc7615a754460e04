// Perft counts from the data file, with and without a table, in both cores.
#include "brett/perft.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "perft_daten.h"

namespace {

// Depths are run while their count stays below this; QUENDRIX_PERFT_MAX raises it for a full run.
uint64_t KnotenGrenze() {
  const char* wert = std::getenv("QUENDRIX_PERFT_MAX");
  return wert ? std::strtoull(wert, nullptr, 10) : 20000000;
}

}  // namespace

TEST(Perft, DatenDateiMitUndOhneTabelle) {
  std::vector<PerftZeile_t> zeilen = PerftDatenLesen();
  ASSERT_GE(zeilen.size(), 25u);
  int gelaufen = 0;
  for (const PerftZeile_t& z : zeilen) {
    Partiestellung_t p;
    Halbzugdaten_t hz;
    ASSERT_TRUE(PerftStellungSetzen(z.stellung, p, hz)) << z.stellung;
    PerftTabelle_t ohne(0), mit(int64_t(16) << 20);
    for (size_t d = 1; d <= z.anzahlen.size() && z.anzahlen[d - 1] <= KnotenGrenze(); ++d) {
      EXPECT_EQ(ohne.Perft(p, hz, int(d)), z.anzahlen[d - 1]) << z.stellung << " depth " << d;
      EXPECT_EQ(mit.Perft(p, hz, int(d)), z.anzahlen[d - 1]) << z.stellung << " depth " << d << " with table";
    }
    ++gelaufen;
  }
  EXPECT_EQ(gelaufen, int(zeilen.size()));
}

TEST(Perft, TiefeNullOderWenigerZaehltNichts) {
  Partiestellung_t p;
  Halbzugdaten_t hz;
  p.FenSetzen(hz, nullptr);
  PerftTabelle_t t(1 << 20);
  EXPECT_EQ(t.Perft(p, hz, 0), 0u);
  EXPECT_EQ(t.Perft(p, hz, -3), 0u);
}

TEST(Perft, TabellengroesseIstZweierpotenzAusBytes) {
  struct Fall {
    int64_t bytes;
    size_t eintraege;
  };
  const Fall faelle[] = {{1000000, 32768}, {23, 0}, {24, 1}, {0, 0}, {-1, 0}, {int64_t(16) << 20, 524288}};
  for (const Fall& f : faelle) EXPECT_EQ(PerftTabelle_t(f.bytes).Groesse(), f.eintraege) << f.bytes;
}
