// plattform/programmverzeichnis.h - where the running program lives.
#pragma once
#include <string>

// The program's directory with a trailing '/', or "" when it cannot be found.
std::string ProgrammVerzeichnis();
