// plattform/anhaengedatei.h - opening a file to append lines to (logs, extracted positions).
#pragma once
#include <cstdio>

// Opens pfad for appending, created when missing; null when that fails. A named pipe that nobody reads fails at
// once instead of waiting for a reader, which could keep the caller (the search thread) for ever. Standard input or
// output of this process is refused with errno FehlerEigenerStrom (plattform/ablehnung.h); standard error, where
// the lines harm nothing, is appended to through its own descriptor, so that they and the error lines follow one
// another.
std::FILE* AnhaengenOeffnen(const char* pfad);
