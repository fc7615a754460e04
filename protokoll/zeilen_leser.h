// protokoll/zeilen_leser.h - reads standard input one whole line at a time.
#pragma once
#include <cstdio>
#include <string>

constexpr size_t MaxZeilenLaenge = 1 << 20;  // longer lines (without their CR LF or LF) are dropped whole

enum class Gelesen { Zeile, ZuLang, Ende };

// Reads up to the next line feed (or end of input); a read error counts as end of input. The line comes back
// cut at its first NUL byte and without its surrounding white space.
Gelesen ZeileLesen(std::FILE* datei, std::string& zeile);
