// bitbase/bitbase_erzeugen.h - the generator behind --CreateBitbase: retrograde analysis of every index of a
// signature, captures and promotions read from the smaller bitbases in the current directory.
#pragma once
#include <cstdint>
#include <vector>

// The whole run: checks the signature, creates name.abb in the current directory, computes and writes it.
// Progress on standard output, failures on standard error; false after any failure, with no file written.
bool BitbaseErzeugen(const char* name);

// The analysis without writing: per index a lower bound a (1 = won by side 0) and an upper bound b (0 = legal
// and not won); an index that names no legal canonical position has a = 0, b = 1. False on failure (a missing
// smaller bitbase, no memory), reported on standard error.
bool SchrankenBerechnen(const char* name, std::vector<uint8_t>& a, std::vector<uint8_t>& b);
// The bits as they are written: the won indices 1, the others 0, the free ones chosen for compression.
bool BitbaseBerechnen(const char* name, std::vector<uint8_t>& daten);
