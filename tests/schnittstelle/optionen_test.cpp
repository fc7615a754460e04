// The option store: defaults, "setoption" parsing and the setters.
#include "schnittstelle/optionen.h"

#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <thread>

// Checks the table's defaults and name lookup: "Resign" is found with 700, while "resign" differs
// in case and falls back to the given default -7, and "Hash " with a trailing space is no name, so
// Index gives -1. The ZufallOptionen table yields a store with zero entries.
TEST(Optionen, StandardwerteAusDerTabelle) {
  Optionen_t o(UciOptionen);
  EXPECT_EQ(o.Anzahl(), 15);
  EXPECT_EQ(o.IntHolen(OptionHash), 3);
  EXPECT_TRUE(o.BoolHolen(OptionPonder));
  EXPECT_FALSE(o.BoolHolen(OptionUciChess960));
  EXPECT_FALSE(o.KnopfHolen(OptionClearHash));
  EXPECT_EQ(o.TextHolen(OptionBookFile), "Quendrix.opn");
  EXPECT_EQ(o.TextHolen(OptionTimeLogfile), "nul:");
  EXPECT_EQ(o.IntHolen("Resign", 0), 700);
  EXPECT_EQ(o.IntHolen("resign", -7), -7);
  EXPECT_EQ(o.Index("NoOutput"), OptionNoOutput);
  EXPECT_EQ(o.Index("Hash "), -1);
  EXPECT_EQ(Optionen_t(ZufallOptionen).Anzahl(), 0);
}

// One table row: the line sent to SetOption, its expected result, and the entry whose number and
// text are checked afterwards.
struct SetOptionFall {
  const char* zeile;
  bool ergebnis;
  // The index need not be the option the line names, so a row can also check that another entry
  // stayed untouched.
  int index;           // the entry to look at afterwards
  int32_t wert;
  const char* text;
};

class SetOption : public ::testing::TestWithParam<SetOptionFall> {};

// Each row starts from a fresh store, so a refused line must leave the default, e.g. Hash stays 3
// with text "3".
TEST_P(SetOption, SpeichertWasDieZeileSagt) {
  const SetOptionFall& f = GetParam();
  Optionen_t o(UciOptionen);
  EXPECT_EQ(o.SetOption(f.zeile), f.ergebnis);
  EXPECT_EQ(o.IntHolen(f.index), f.wert);
  EXPECT_EQ(o.TextHolen(f.index), f.text);
}

// Hash values are kept within 1..32000: 99999 and an overflowing number give 32000, while -5 and
// "abc" give 1. Names match only whole and with exact case. The line must begin with "setoption
// name" and must carry a value unless the option is a button. Resign 100 is raised to 400.
INSTANTIATE_TEST_SUITE_P(
    Tabelle, SetOption,
    ::testing::Values(
        SetOptionFall{"setoption name Hash value 64", true, OptionHash, 64, "64"},
        SetOptionFall{"setoption name Hash value 99999", true, OptionHash, 32000, "32000"},
        SetOptionFall{"setoption name Hash value -5", true, OptionHash, 1, "1"},
        SetOptionFall{"setoption name Hash value abc", true, OptionHash, 1, "1"},
        SetOptionFall{"setoption name Hash value 99999999999999999999", true, OptionHash, 32000, "32000"},
        SetOptionFall{"setoption   name   Hash   value   17", true, OptionHash, 17, "17"},
        SetOptionFall{"setoption name hash value 5", false, OptionHash, 3, "3"},
        SetOptionFall{"setoption name HashX value 5", false, OptionHash, 3, "3"},
        SetOptionFall{"setoption name Hash", false, OptionHash, 3, "3"},
        SetOptionFall{"setoption name Hash value", false, OptionHash, 3, "3"},
        SetOptionFall{"setoption Hash value 5", false, OptionHash, 3, "3"},
        SetOptionFall{" setoption name Hash value 5", false, OptionHash, 3, "3"},
        SetOptionFall{"setoptionname Hash value 5", false, OptionHash, 3, "3"},
        SetOptionFall{"setoption name Unknown value 5", false, OptionHash, 3, "3"},
        // The longest matching name wins.
        SetOptionFall{"setoption name MultiPV_Score value 5", true, OptionMultiPVScore, 5, "5"},
        SetOptionFall{"setoption name MultiPV_Score value 5", true, OptionMultiPV, 1, "1"},
        SetOptionFall{"setoption name MultiPV value 3", true, OptionMultiPV, 3, "3"},
        SetOptionFall{"setoption name MultiPV value 3", true, OptionMultiPVScore, 0, "0"},
        // Buttons need no value.
        SetOptionFall{"setoption name Clear Hash", true, OptionClearHash, 1, "true"},
        SetOptionFall{"setoption name Clear Hash value whatever", true, OptionClearHash, 1, "true"},
        SetOptionFall{"setoption name OwnBook value false", true, OptionOwnBook, 0, "false"},
        SetOptionFall{"setoption name OwnBook value falsehood", true, OptionOwnBook, 0, "false"},
        SetOptionFall{"setoption name Ponder value maybe", false, OptionPonder, 1, "true"},
        SetOptionFall{"setoption name UCI_Chess960 value true", true, OptionUciChess960, 1, "true"},
        SetOptionFall{"setoption name UCI_Opponent value GM 2800 computer Some Engine", true, OptionUciOpponent, 0,
                      "GM 2800 computer Some Engine"},
        SetOptionFall{"setoption name BookFile value   12 books.opn", true, OptionBookFile, 12, "12 books.opn"},
        SetOptionFall{"setoption name NoOutput value true", true, OptionNoOutput, 1, "true"},
        SetOptionFall{"setoption name Resign value 100", true, OptionResign, 400, "400"}));

// Through SetOption, BookFile keeps only the first 256 of 300 characters. Through TextSetzen,
// BitbasePath keeps 259 of 1000, so the two paths have different limits.
TEST(Optionen, LangeTexteWerdenBei256ZeichenAbgeschnitten) {
  Optionen_t o(UciOptionen);
  const std::string lang(300, 'a');
  EXPECT_TRUE(o.SetOption(("setoption name BookFile value " + lang).c_str()));
  EXPECT_EQ(o.TextHolen(OptionBookFile), lang.substr(0, 256));
  o.TextSetzen(OptionBitbasePath, std::string(1000, 'b').c_str());
  EXPECT_EQ(o.TextHolen(OptionBitbasePath).size(), 259u);
}

// A pressed button reads true once, then false, and its text turns to "false" once it has been
// read.
TEST(Optionen, KnopfWirdBeimLesenZurueckgesetzt) {
  Optionen_t o(UciOptionen);
  ASSERT_TRUE(o.SetOption("setoption name Clear Hash"));
  EXPECT_TRUE(o.KnopfHolen(OptionClearHash));
  EXPECT_FALSE(o.KnopfHolen(OptionClearHash));
  EXPECT_EQ(o.TextHolen(OptionClearHash), "false");
}

// IntSetzen clamps a spin value, so 40 processors become 16. On a string option it stores the
// number as decimal text. IntHolen on a string option reads its leading integer, so "-7 tables"
// gives -7.
TEST(Optionen, SetzerBeachtenDenTyp) {
  Optionen_t o(UciOptionen);
  o.IntSetzen(OptionNumberOfProcessors, 40);
  EXPECT_EQ(o.IntHolen(OptionNumberOfProcessors), 16);
  EXPECT_EQ(o.TextHolen(OptionNumberOfProcessors), "16");
  o.IntSetzen(OptionBookFile, 42);  // strings keep the number as given
  EXPECT_EQ(o.TextHolen(OptionBookFile), "42");
  o.BoolSetzen(OptionPonder, false);
  EXPECT_FALSE(o.BoolHolen("Ponder", true));
  EXPECT_EQ(o.TextHolen(OptionPonder), "false");
  o.TextSetzen(OptionBitbasePath, "-7 tables");
  EXPECT_EQ(o.IntHolen(OptionBitbasePath), -7);
}

// With an empty table no line finds its option, so every SetOption is refused, the button line
// included.
TEST(Optionen, MitZufallstabelleAendertNichts) {
  Optionen_t o(ZufallOptionen);
  EXPECT_FALSE(o.SetOption("setoption name Hash value 5"));
  EXPECT_FALSE(o.SetOption("setoption name Clear Hash"));
}

TEST(Optionen, AuswahllisteNachIndex) {
  // A row of zeros and null pointers closes the table.
  static const OptionDef_t tabelle[] = {
      {TypCombo, 1, "Style", "Solid", 0, 0, "var Risky var Solid var Very Solid"},
      {TypSpin, 1, "Style Level", "5", 0, 10, nullptr},
      {0, 0, nullptr, nullptr, 0, 0, nullptr},
  };
  Optionen_t o(tabelle);
  // A combo's number is the position of its default in the "var" list: "Solid" comes second, so it
  // is 1.
  EXPECT_EQ(o.IntHolen(0), 1);
  // The value runs to the end of the line, spaces included, so "Very Solid" is accepted and gives
  // index 2.
  EXPECT_TRUE(o.SetOption("setoption name Style value Very Solid"));
  EXPECT_EQ(o.IntHolen(0), 2);
  EXPECT_EQ(o.TextHolen(0), "Very Solid");
  o.IntSetzen(0, 1);
  EXPECT_EQ(o.TextHolen(0), "Solid");
  // AuswahlIndex counts from 0 along the list and gives -1 when there is no list.
  EXPECT_EQ(AuswahlIndex(tabelle[0].auswahl, "Risky"), 0);
  EXPECT_EQ(AuswahlIndex(nullptr, "Risky"), -1);
  // A choice the list does not have changes nothing, whichever way it comes; the other option neither.
  for (const char* zeile : {"setoption name Style value Very", "setoption name Style value solid",
                            "setoption name Style value Solid var Risky", "setoption name Style value 1"}) {
    // A prefix, a different case, extra "var" text and a bare number are all refused, and each
    // leaves the value at 1, "Solid".
    EXPECT_FALSE(o.SetOption(zeile)) << zeile;
    EXPECT_EQ(o.IntHolen(0), 1) << zeile;
    EXPECT_EQ(o.TextHolen(0), "Solid") << zeile;
  }
  // An unknown text and the out-of-range indices 3 and -1 set through the setters are ignored as
  // well. The spin option keeps its default 5.
  o.TextSetzen(0, "Reckless");
  o.IntSetzen(0, 3);
  o.IntSetzen(0, -1);
  EXPECT_EQ(o.IntHolen(0), 1);
  EXPECT_EQ(o.TextHolen(0), "Solid");
  EXPECT_EQ(o.IntHolen(1), 5);
}

// The command thread sets options while a search reads them: a text read is one whole value, old or new, never a
// mix of the two (the suite also runs under ThreadSanitizer, which sees any unguarded access).
TEST(OptionenThreads, LesenWaehrendSetoptionSiehtGanzeWerte) {
  // Each text alternates between 256 and 30 characters, so a torn read would match neither and
  // fail the check. Hash starts at 3 and alternates between 1 and 2.
  Optionen_t o(UciOptionen);
  const std::string lang(256, 'a'), kurz(30, 'b');
  std::atomic<bool> fertig{false};
  std::thread sucher([&] {
    while (!fertig) {
      const std::string buch = o.TextHolen(OptionBookFile), log = o.TextHolen(OptionTimeLogfile);
      ASSERT_TRUE(buch == lang || buch == kurz || buch == "Quendrix.opn") << buch;
      ASSERT_TRUE(log == lang || log == kurz || log == "nul:") << log;
      // KnopfHolen resets the button, so the reader thread writes too while the other thread
      // presses it.
      o.KnopfHolen(OptionClearHash);
      const int32_t hash = o.IntHolen(OptionHash);
      ASSERT_TRUE(hash == 3 || hash == 1 || hash == 2) << hash;
    }
  });
  // In 20000 rounds, even i writes the short text and odd i writes the long one.
  for (int i = 0; i < 20000; ++i) {
    const std::string& text = i % 2 ? lang : kurz;
    o.SetOption(("setoption name BookFile value " + text).c_str());
    o.TextSetzen(OptionTimeLogfile, text.c_str());
    o.SetOption("setoption name Clear Hash");
    o.IntSetzen(OptionHash, 1 + i % 2);
  }
  // The reader stops only after every write is done, and join waits for its last check.
  fertig = true;
  sucher.join();
}
