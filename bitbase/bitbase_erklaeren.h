// bitbase/bitbase_erklaeren.h - the explainer behind --ExplainBitbase: name.abb from the current directory as
// text in name.txt, its index entries and the token stream of every stored block.
#pragma once

// False after any failure: an empty name (silently), a name that is no signature (reported before any file is
// touched), an input that is missing, no regular file or cannot be read, or an output that cannot be written
// (each reported in one line on standard error, with no text file left behind).
bool BitbaseErklaeren(const char* name);
