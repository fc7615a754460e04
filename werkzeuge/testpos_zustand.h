// werkzeuge/testpos_zustand.h - the files of the test-position extractor as untrusted text: the longest line it
// takes, and the three-line state file (output file, game number, PGN file).
#pragma once
#include <cstddef>
#include <cstdint>
#include <string>

// Longest line the tool takes from its state and output files (read with TextzeileLesen, plattform/lesedatei.h).
constexpr size_t TestposZeilenLaenge = 998;

// The game number counts games from 0: partieNr names the last game of the PGN file that is done, so a run
// skips partieNr + 1 games; -1 (any negative number) skips none.
struct TestposZustand_t {
  std::string ausgabeDatei;
  int64_t partieNr = -1;
  std::string pgnDatei;
};

// False, with an "info string" line on standard error, for a state file that is missing or no regular file, has
// fewer than three lines, a line longer than TestposZeilenLaenge, an empty file name or a line 2 that is no
// decimal number. White space at the ends of the file names is cut off, and a UTF-8 mark before the first.
bool ZustandLesen(const char* datei, TestposZustand_t& zustand);

// False, with an "info string" line, when two of the tool's three files (the state file datei, the output and
// the PGN file it names) are one file under two names: positions appended to the state file would be lost at
// its next rewrite, and appended to the PGN file they would change the games.
bool DateienVerschieden(const char* datei, const TestposZustand_t& zustand);

// Replaces the state file whole ("%s\n%ld\n%s\n"), so that a run stopped at any moment leaves the old or the new
// state, never a broken one. False, with an "info string" line, when anything failed.
bool ZustandSchreiben(const char* datei, const TestposZustand_t& zustand);
