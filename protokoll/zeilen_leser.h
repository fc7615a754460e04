// protokoll/zeilen_leser.h - reads standard input one whole line at a time.
#pragma once
#include <cstdio>
#include <string>

constexpr size_t MaxZeilenLaenge = 1 << 20;  // longer lines are dropped whole

enum class Gelesen { Zeile, ZuLang, Ende };

// Reads up to the next line end (or end of input); a read error counts as end of input.
// The line comes back without its surrounding white space.
Gelesen ZeileLesen(std::FILE* datei, std::string& zeile);
