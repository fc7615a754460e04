// The explainer's text on a small file: entries of every kind, a shared block dumped once, a raw block, and
// the token lines of the uniform block; the files it refuses.
#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <vector>

#include "bitbase/bitbase_datei.h"
#include "bitbase/bitbase_erklaeren.h"
#include "bitbase/blockcodec.h"
#include "bitbase_ordner.h"

namespace {

std::string Erklaeren(const std::filesystem::path& ordner, const char* name) {
  const std::filesystem::path vorher = std::filesystem::current_path();
  std::filesystem::current_path(ordner);
  BitbaseErklaeren(name);
  std::filesystem::current_path(vorher);
  return DateiInhalt((ordner / (std::string(name) + ".txt")).string());
}

}  // namespace

TEST(BitbaseErklaeren, IndexUndBloecke) {
  // KDK: 20 blocks. 0 zeros, 1 ones, 2 and 3 all 0xAB (one stored copy), 4 noise (raw), the rest zeros;
  // entry 6 is then patched to a uniform entry of fill byte 0x5A.
  std::vector<uint8_t> d(20 * BlockGroesse, 0x00);
  std::fill(d.begin() + 512, d.begin() + 1024, 0xFF);
  std::fill(d.begin() + 1024, d.begin() + 2048, 0xAB);
  std::mt19937 z(2);
  for (int i = 2048; i < 2560; ++i) d[size_t(i)] = uint8_t(z());
  const auto ordner = TestOrdner() / "erklaeren";
  std::filesystem::create_directories(ordner);
  const std::string datei = (ordner / "KDK.abb").string();
  ASSERT_TRUE(BitbaseSchreiben(datei.c_str(), d.data(), d.size()));
  std::string inhalt = DateiInhalt(datei);
  inhalt[30] = '\x5a';
  DateiSchreiben(datei, inhalt);

  std::string erwartet =
      "#################\n###   Index   ###\n#################\n\n"
      "       0: 00 ff ff ff 00 00 .. 00\n"
      "       1: ff ff ff ff 00 ff .. ff\n"
      "       2: 64 00 00 00 07 Position 00000064 7 Bytes\n"
      "       3: 64 00 00 00 07 Position 00000064 7 Bytes Wiederholung\n"
      "       4: 6b 00 00 00 00 Position 0000006b 512 Bytes\n"
      "       5: 00 ff ff ff 00 00 .. 00\n"
      "       6: 5a ff ff ff 00 ";
  for (int e = 7; e < 20; ++e) {
    char zeile[64];
    std::snprintf(zeile, sizeof zeile, "%8d: 00 ff ff ff 00 00 .. 00\n", e);
    erwartet += zeile;
  }
  erwartet +=
      "\n##########################\n###   Block 2          ###\n##########################\n\n"
      "   0: 00       Markierung 00..0f; Wdh0=0x00, Wdh1=0xff\n"
      "   0: 06 ff ab Wiederholung (0xab), L\xe4nge 259\n"
      " 259: 06 f9 ab Wiederholung (0xab), L\xe4nge 253\n"
      " 512: komprimiert zu 7 Bytes\n"
      "\n##########################\n###   Block 4          ###\n##########################\n\n"
      "unkomprimierte Daten\n";
  EXPECT_EQ(Erklaeren(ordner, "KDK"), erwartet);
}

TEST(BitbaseErklaeren, GrosseCodesUndAbgeschnitteneDateien) {
  // A block of 125..511 stored bytes shows its size range; a file cut inside the index lists whole entries.
  std::vector<uint8_t> d(20 * BlockGroesse, 0x00);
  for (int i = 0; i < BlockGroesse; ++i) d[size_t(i)] = uint8_t(i % 7 == 0 ? i * 37 : 0xFF);
  std::vector<uint8_t> block(d.begin(), d.begin() + BlockGroesse);
  const int n = BlockKomprimieren(block.data());
  ASSERT_GT(n, 125);
  ASSERT_LT(n, 512);
  const auto ordner = TestOrdner() / "gross";
  std::filesystem::create_directories(ordner);
  const std::string datei = (ordner / "KDK.abb").string();
  ASSERT_TRUE(BitbaseSchreiben(datei.c_str(), d.data(), d.size()));
  const int code = LaengenCode(n);
  const std::string text = Erklaeren(ordner, "KDK");
  char zeile[80];
  std::snprintf(zeile, sizeof zeile, "%d..%d Bytes\n", 3 * code - 250, 3 * code - 248);
  EXPECT_NE(text.find(zeile), std::string::npos) << text.substr(0, 400);
  EXPECT_NE(text.find(" 512: komprimiert zu " + std::to_string(n) + " Bytes\n"), std::string::npos);

  // Cut after one and a half entries: the whole entry is listed, its block is gone.
  DateiSchreiben(datei, DateiInhalt(datei).substr(0, 8));
  char eintrag[80];
  std::snprintf(eintrag, sizeof eintrag, "       0: 64 00 00 00 %02x Position 00000064 %d..%d Bytes\n", code,
                3 * code - 250, 3 * code - 248);
  EXPECT_EQ(Erklaeren(ordner, "KDK"), std::string("#################\n###   Index   ###\n#################\n\n") +
                                          eintrag +
                                          "\n##########################\n###   Block 0          ###\n"
                                          "##########################\n\n   0: Fehler\n");
}

TEST(BitbaseErklaeren, FehlendeDateiUndFalscherName) {
  const auto ordner = TestOrdner() / "fehlend";
  std::filesystem::create_directories(ordner);
  testing::internal::CaptureStderr();
  Erklaeren(ordner, "KTK");
  Erklaeren(ordner, "");
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "Fehler beim Lesen von KTK.abb\n");
  testing::internal::CaptureStderr();
  Erklaeren(ordner, "../../KTK");
  EXPECT_NE(testing::internal::GetCapturedStderr().find("keine Materialsignatur"), std::string::npos);
  EXPECT_TRUE(std::filesystem::is_empty(ordner));
}
