// protokoll/eingabe.h - Eingabe_t: the handler of one input line, and the global quit request.
#pragma once
#include <atomic>

// Set by "quit" (in xboard mode from the queue thread); main reads it before every line.
extern std::atomic<bool> BeendenAngefordert;

class Eingabe_t {
 public:
  virtual ~Eingabe_t() = default;
  // The line has its surrounding white space removed and may be changed in place.
  virtual void Befehl(char* zeile) = 0;
};
