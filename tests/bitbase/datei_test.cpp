// The bitbase file: the writer's layout (uniform entries, shared blocks, length codes, raw blocks), reading
// every block back, failed writes, and damaged files that must give no answer rather than a wrong one.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "bitbase/bitbase_cache.h"
#include "bitbase/bitbase_datei.h"
#include "bitbase/blockcodec.h"
#include "bitbase_ordner.h"

namespace {

using Bytes = std::vector<uint8_t>;

// A folder of its own: the other tests generate real KDK files into the scratch folder.
std::string Ordner() {
  const std::filesystem::path ordner = TestOrdner() / "datei";
  std::filesystem::create_directories(ordner);
  return ordner.string();
}

std::string Datei(const std::string& name) { return Ordner() + "/" + name; }

// The bits of a KDK-sized file (20 blocks) of every kind: uniform, shared, compressed, raw.
Bytes Muster() {
  std::mt19937 z(9);
  Bytes d(20 * BlockGroesse, 0x00);
  auto block = [&](int b) { return d.begin() + b * BlockGroesse; };
  std::fill(block(1), block(2), 0xFF);
  std::fill(block(2), block(3), 0xAB);
  std::fill(block(3), block(4), 0xAB);  // shares block 2's stored bytes
  for (int i = 0; i < BlockGroesse; ++i) block(4)[i] = uint8_t(z());  // raw
  for (int b = 5; b < 19; ++b)
    for (int i = 0; i < BlockGroesse; ++i) block(b)[i] = (i / (b + 1)) % 3 ? uint8_t(z() % 5 ? 0xFF : z()) : 0x00;
  return d;
}

std::string Schreiben(const std::string& name, Bytes daten) {
  const std::string pfad = Datei(name + ".abb");
  EXPECT_TRUE(BitbaseSchreiben(pfad.c_str(), daten.data(), daten.size()));
  return DateiInhalt(pfad);
}

// Every bit of a KDK file through a fresh cache: each answer is the true bit or unavailable.
// Returns the number of unavailable answers.
int Pruefen(const Bytes& erwartet) {
  BitbaseCache_t cache(1 << 20);
  cache.PfadSetzen(Ordner().c_str());
  int fehlend = 0;
  for (uint32_t i = 0; i < erwartet.size() * 8; i += 61) {
    const int bit = cache.BitLesen("KDK", i, false);
    if (bit < 0) {
      ++fehlend;
      continue;
    }
    EXPECT_EQ(bit, (erwartet[i >> 3] >> (i & 7)) & 1) << "bit " << i;
  }
  return fehlend;
}

}  // namespace

TEST(BitbaseDatei, LaengenCodes) {
  const int faelle[][3] = {{1, 1, 1},       {124, 124, 124}, {125, 125, 127}, {126, 125, 127},
                           {127, 125, 127}, {128, 126, 130}, {511, 253, 511}};
  for (auto& f : faelle) {
    EXPECT_EQ(LaengenCode(f[0]), f[1]) << f[0];
    EXPECT_EQ(LeseLaenge(f[1]), f[2]) << f[0];
  }
  EXPECT_EQ(LeseLaenge(0), 512);
}

TEST(BitbaseDatei, NurNullenGibtNurDenIndex) {
  const std::string datei = Schreiben("KDK", Bytes(20 * BlockGroesse, 0x00));
  std::string erwartet;
  for (int b = 0; b < 20; ++b) erwartet += std::string("\x00\xff\xff\xff\x00", 5);
  EXPECT_EQ(datei, erwartet);
}

TEST(BitbaseDatei, AufbauUndRundreise) {
  const Bytes muster = Muster();
  const std::string datei = Schreiben("KDK", muster);
  auto eintrag = [&](int b) { return datei.substr(size_t(b) * 5, 5); };
  EXPECT_EQ(eintrag(0), std::string("\x00\xff\xff\xff\x00", 5));
  EXPECT_EQ(eintrag(1), std::string("\xff\xff\xff\xff\x00", 5));
  EXPECT_EQ(eintrag(2), std::string("\x64\x00\x00\x00\x07", 5));  // right after the index, 7 bytes
  EXPECT_EQ(eintrag(3), eintrag(2));
  EXPECT_EQ(eintrag(4), std::string("\x6b\x00\x00\x00\x00", 5));  // raw
  EXPECT_EQ(datei.substr(100, 7), std::string("\x00\x06\xff\xab\x06\xf9\xab", 7));
  EXPECT_EQ(datei.substr(datei.size() - 3), std::string(3, '\0'));
  EXPECT_EQ(Pruefen(muster), 0);
  // Reading block by block from the open file gives each block back.
  FILE* f = std::fopen(Datei("KDK.abb").c_str(), "rb");
  ASSERT_NE(f, nullptr);
  for (uint32_t b = 0; b < 20; ++b) {
    Bytes block(BlockGroesse);
    ASSERT_TRUE(BitbaseBlockLesen(f, b, 20, block.data())) << b;
    EXPECT_TRUE(std::equal(block.begin(), block.end(), muster.begin() + b * BlockGroesse)) << b;
  }
  Bytes block(BlockGroesse);
  EXPECT_FALSE(BitbaseBlockLesen(f, 20, 20, block.data()));
  std::fclose(f);
}

TEST(BitbaseDatei, FehlgeschlageneSchreibvorgaengeHinterlassenNichts) {
  Bytes daten(20 * BlockGroesse, 0x00);
  const std::string inEinemOrdner = Datei("gibt_es_nicht") + "/KDK.abb";
  EXPECT_FALSE(BitbaseSchreiben(inEinemOrdner.c_str(), daten.data(), daten.size()));
  std::filesystem::create_directories(Datei("ordner.abb"));
  EXPECT_FALSE(BitbaseSchreiben(Datei("ordner.abb").c_str(), daten.data(), daten.size()));
  EXPECT_TRUE(std::filesystem::is_directory(Datei("ordner.abb")));
  EXPECT_FALSE(std::filesystem::exists(Datei("ordner.abb.tmp")));
  // A file in the way is replaced only by a complete one.
  DateiSchreiben(Datei("KDK.abb"), "alt");
  EXPECT_TRUE(BitbaseSchreiben(Datei("KDK.abb").c_str(), daten.data(), daten.size()));
  EXPECT_EQ(DateiInhalt(Datei("KDK.abb")).size(), 100u);
}

TEST(BitbaseDatei, BeschaedigteDateienGebenKeineFalscheAntwort) {
  const Bytes muster = Muster();
  const std::string gut = Schreiben("KDK", muster);
  auto mitEintrag = [&](int b, std::string e) {
    std::string d = gut;
    d.replace(size_t(b) * 5, 5, e);
    return d;
  };
  const uint32_t ende = uint32_t(gut.size());
  auto ort = [](uint32_t o, int code) {
    return std::string{char(o), char(o >> 8), char(o >> 16), char(o >> 24), char(code)};
  };
  struct {
    const char* was;
    std::string datei;
    int block;  // a block that must be unavailable, -1 none
  } faelle[] = {
      {"empty file", "", 0},
      {"index cut inside an entry", gut.substr(0, 12), 2},
      {"no closing zero bytes", gut.substr(0, gut.size() - 3), -1},
      {"offset inside the index", mitEintrag(2, ort(10, 7)), 2},
      {"offset beyond the end", mitEintrag(5, ort(ende + 100, 20)), 5},
      {"raw block beyond the end", mitEintrag(4, ort(ende - 100, 0)), 4},
      {"code 254", mitEintrag(6, ort(100, 254)), 6},
      {"code 255", mitEintrag(6, ort(100, 255)), 6},
      {"code shorter than the stream", mitEintrag(2, ort(100, 6)), 2},
      {"code longer than the stream", mitEintrag(2, ort(100, 9)), 2},
  };
  for (auto& f : faelle) {
    DateiSchreiben(Datei("KDK.abb"), f.datei);
    const int fehlend = Pruefen(muster);
    if (f.block >= 0) {
      BitbaseCache_t cache(1 << 20);
      cache.PfadSetzen(Ordner().c_str());
      EXPECT_EQ(cache.BitLesen("KDK", uint32_t(f.block) * 4096 + 5, false), -1) << f.was;
      EXPECT_GT(fehlend, 0) << f.was;
    }
  }
  // Cut at every length: each answer stays true or unavailable.
  for (size_t laenge = 0; laenge < gut.size(); laenge += 53) {
    DateiSchreiben(Datei("KDK.abb"), gut.substr(0, laenge));
    Pruefen(muster);
  }
}

TEST(BitbaseDatei, ZufaelligeDateienWerdenSicherGelesen) {
  // Noise as a file: nothing may be read or written out of bounds (the sanitizer build watches).
  std::mt19937 z(13);
  for (int runde = 0; runde < 40; ++runde) {
    std::string d(size_t(z() % 3000), '\0');
    for (char& c : d) c = char(z() % 4 ? z() : (z() % 2 ? 0xFF : 0x00));
    DateiSchreiben(Datei("KDK.abb"), d);
    BitbaseCache_t cache(1);
    cache.PfadSetzen(Ordner().c_str());
    for (uint32_t i = 0; i < 20 * 4096; i += 97) {
      const int bit = cache.BitLesen("KDK", i, false);
      ASSERT_TRUE(bit >= -1 && bit <= 1);
    }
  }
}
