// bitbase/bitbase_erklaeren.h - the explainer behind --ExplainBitbase: name.abb from the current directory as
// text in name.txt, its index entries and the token stream of every stored block.
#pragma once

// An empty name, a missing input file or an output file that cannot be created end it silently; a name that
// is no signature is reported before any file is touched.
void BitbaseErklaeren(const char* name);
