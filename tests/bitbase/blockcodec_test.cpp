// The block codec: the known stream of a uniform block, round trips over random and structured blocks that
// between them use every token, refused streams, and the rule that chains read the table as it stood.
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "bitbase/blockcodec.h"

namespace {

using Block = std::vector<uint8_t>;

std::string Erklaerung(const Block& strom) {
  FILE* f = std::tmpfile();
  BlockErklaeren(f, strom.data(), int(strom.size()));
  std::string text(size_t(std::ftell(f)), '\0');
  std::rewind(f);
  text.resize(std::fread(text.data(), 1, text.size(), f));
  std::fclose(f);
  return text;
}

// Blocks of the kinds bitbases are made of, and a few they are not.
std::vector<Block> Testbloecke() {
  std::mt19937 z(5);
  std::vector<std::function<uint8_t(int, const Block&)>> arten = {
      [&](int, const Block&) { return uint8_t(z()); },                                   // noise
      [&](int i, const Block&) { return uint8_t((i / (1 + z() % 3)) & 1 ? 0xFF : 0x00); },  // ragged stripes
      [&](int i, const Block& b) { return i > 0 && z() % 20 ? b[size_t(i - 1)] : uint8_t(z() % 2 ? 0xFF : z()); },
      [&](int i, const Block& b) { return i >= 37 && z() % 30 ? b[size_t(i - 37)] : uint8_t(z()); },  // copies
      [&](int i, const Block& b) { return i >= 5 && z() % 12 ? b[size_t(i - 5)] : uint8_t(z() % 4 * 0x41); },
      [&](int, const Block&) { return uint8_t((z() % 9 ? 0 : 1 << z() % 8) | (z() % 13 ? 0 : 0x80)); },
      [&](int i, const Block& b) { return i > 0 && z() % 4 ? uint8_t(b[size_t(i - 1)] * 5 + 1) : uint8_t(z() % 3); },
      [&](int i, const Block& b) {  // runs of every length, short repeats, marked bytes
        if (i > 0 && z() % 6) return b[size_t(i - 1)];
        const uint8_t werte[] = {0x00, 0xFF, 0x0F, 0xF0, 0x3C, 0x5A};
        return werte[z() % 6];
      },
  };
  std::vector<Block> bloecke;
  for (int runde = 0; runde < 60; ++runde) {
    for (auto& art : arten) {
      Block b;
      for (int i = 0; i < BlockGroesse; ++i) b.push_back(art(i, b));
      bloecke.push_back(b);
    }
  }
  bloecke.push_back(Block(BlockGroesse, 0x00));
  bloecke.push_back(Block(BlockGroesse, 0xFF));
  Block wechsel;
  for (int i = 0; i < BlockGroesse; ++i) wechsel.push_back(i & 1 ? 0xAA : 0x55);
  bloecke.push_back(wechsel);
  return bloecke;
}

// A stream that fills the block after its first k bytes with runs of 0xAB (header marker 0, Wdh0 0x00).
Block MitLaeufen(Block anfang, int erzeugt) {
  for (int rest = BlockGroesse - erzeugt; rest > 0;) {
    const int n = rest > 259 ? 259 : rest;
    anfang.insert(anfang.end(), {0x06, uint8_t(n - 4), 0xAB});
    rest -= n;
  }
  return anfang;
}

}  // namespace

TEST(BlockCodec, GleichfoermigerBlockWirdZuZweiLaeufen) {
  Block b(BlockGroesse, 0xAB);
  EXPECT_EQ(BlockKomprimieren(b.data()), 7);
  EXPECT_EQ(Block(b.begin(), b.begin() + 7), (Block{0x00, 0x06, 0xFF, 0xAB, 0x06, 0xF9, 0xAB}));
  EXPECT_EQ(Erklaerung(Block(b.begin(), b.begin() + 7)),
            "   0: 00       Markierung 00..0f; Wdh0=0x00, Wdh1=0xff\n"
            "   0: 06 ff ab Wiederholung (0xab), L\xe4nge 259\n"
            " 259: 06 f9 ab Wiederholung (0xab), L\xe4nge 253\n"
            " 512: komprimiert zu 7 Bytes\n");
}

TEST(BlockCodec, RundreiseUndJedesToken) {
  std::string alleTexte;
  int roh = 0;
  for (const Block& original : Testbloecke()) {
    Block b = original;
    const int n = BlockKomprimieren(b.data());
    ASSERT_GT(n, 0);
    ASSERT_LE(n, BlockGroesse);
    if (n == BlockGroesse) {
      EXPECT_EQ(b, original);
      ++roh;
      continue;
    }
    Block ziel(BlockGroesse);
    ASSERT_EQ(BlockEntpacken(b.data(), n, ziel.data()), n);
    ASSERT_EQ(ziel, original);
    alleTexte += Erklaerung(Block(b.begin(), b.begin() + n));
  }
  EXPECT_GT(roh, 0);  // noise does not shrink
  for (const char* token : {"Markiertes Zeichen", "kurze Kopie (a)", "kurze Kopie (b)", "lange Kopie",
                            "letzte/vorletzte Nachfolger", "letzte 4 Nachfolger", "genau 3 Zeichen Wiederholung",
                            "Wiederholung (0x", "Wiederholung 1", "Wiederholung 0"})
    EXPECT_NE(alleTexte.find(token), std::string::npos) << token;
  EXPECT_EQ(alleTexte.find("Fehler"), std::string::npos);
}

TEST(BlockCodec, UngueltigeStroemeWerdenAbgelehnt) {
  const Block ab = {0x00, 0x06, 0xFF, 0xAB, 0x06, 0xF9, 0xAB};
  struct {
    const char* was;
    Block strom;
  } faelle[] = {
      {"empty", {}},
      {"header only", {0x00}},
      {"cut short", Block(ab.begin(), ab.end() - 1)},
      {"short copy (b) before byte 0", {0x00, 0x01, 0x00}},
      {"short copy (a) before byte 0", MitLaeufen({0x00, 0x06, 0x00, 0xAB, 0x00, 0x10}, 4)},
      {"long copy before byte 0", MitLaeufen({0x00, 0x06, 0x00, 0xAB, 0x02, 0x00, 0x05}, 4)},
      {"chain byte below 8", MitLaeufen({0x00, 0x03, 0x05}, 0)},
      {"run past the end", {0x00, 0x06, 0xFF, 0xAB, 0x06, 0xFF, 0xAB}},
      {"run of Wdh1 past the end", {0x00, 0x06, 0xFF, 0xAB, 0x06, 0xF6, 0xAB, 0x07, 0x01}},
      {"run of Wdh0 past the end", {0x00, 0x06, 0xFF, 0xAB, 0x06, 0xF8, 0xAA, 0x0F}},
      {"three equal from 510", {0x00, 0x06, 0xFF, 0xAB, 0x06, 0xF7, 0xAB, 0x05, 0xAB}},
      {"four successors past the end", {0x00, 0x06, 0xFF, 0xAB, 0x06, 0xF6, 0xAB, 0x04, 0x00}},
      {"chain past the end", {0x00, 0x06, 0xFF, 0xAB, 0x06, 0xF7, 0xAB, 0x03, 0x08}},
      {"copy past the end", {0x00, 0x06, 0xFF, 0xAB, 0x06, 0xF6, 0xAB, 0x02, 0x00, 0x00}},
      {"token without its bytes", {0x00, 0x06, 0xFF}},
  };
  for (auto& f : faelle) {
    Block ziel(BlockGroesse);
    EXPECT_EQ(BlockEntpacken(f.strom.data(), int(f.strom.size()), ziel.data()), 0) << f.was;
    if (f.strom.empty()) continue;
    FILE* text = std::tmpfile();
    EXPECT_FALSE(BlockErklaeren(text, f.strom.data(), int(f.strom.size()))) << f.was;
    std::fclose(text);
  }
  // Bytes beyond the stream's end are not read.
  Block ziel(BlockGroesse);
  Block mitRest = ab;
  mitRest.insert(mitRest.end(), {0, 0});
  EXPECT_EQ(BlockEntpacken(mitRest.data(), int(mitRest.size()), ziel.data()), 7);
  EXPECT_EQ(ziel, Block(BlockGroesse, 0xAB));
}

TEST(BlockCodec, KettenLesenDieTabelleVorDemToken) {
  // Marker 0, Wdh0 0x00: list 0x00 starts [00 FF ..], list 0xFF [FF 00 ..]. Entry 1 three times from
  // predecessor 0x00 gives FF 00 FF as long as the table is not updated inside the token.
  Block ziel(BlockGroesse);
  const Block kette = MitLaeufen({0x00, 0x03, 0x08 | 0x07}, 3);
  ASSERT_GT(BlockEntpacken(kette.data(), int(kette.size()), ziel.data()), 0);
  EXPECT_EQ(Block(ziel.begin(), ziel.begin() + 3), (Block{0xFF, 0x00, 0xFF}));
  const Block vier = MitLaeufen({0x00, 0x04, 0x55}, 4);
  ASSERT_GT(BlockEntpacken(vier.data(), int(vier.size()), ziel.data()), 0);
  EXPECT_EQ(Block(ziel.begin(), ziel.begin() + 4), (Block{0xFF, 0x00, 0xFF, 0x00}));
}
