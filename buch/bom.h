// buch/bom.h - the UTF-8 mark EF BB BF that editors on Windows put at the start of a text file: it belongs to
// no content, neither to a game, a book line, a setting nor a name. Every text file the engine reads skips it.
#pragma once
#include "plattform/lesedatei.h"

// Reads past the mark at the start of datei; anything else, a mark cut short included, is read again. datei has
// read nothing yet, so its first fill holds the three bytes to put back.
void BomUeberspringen(Lesedatei_t& datei);
