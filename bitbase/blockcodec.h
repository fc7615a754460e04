// bitbase/blockcodec.h - the codec of one 512-byte bitbase block: runs of 0x00 and 0xFF, copies from earlier
// in the block, and predictions from a table of each byte's recent successors.
// Stream: a header byte (marker nibble in bits 4-7, bit 0 chooses which of 0x00 and 0xFF is the cheap run
// byte Wdh0), then tokens; a byte whose high nibble is the marker starts a token, any other byte is itself.
#pragma once
#include <cstdint>
#include <cstdio>

constexpr int BlockGroesse = 512;

// For each byte value the four values that followed it most recently, entry 0 the latest.
class NachfolgerTabelle_t {
 public:
  void Aufbauen(uint8_t wdh0);
  uint8_t Eintrag(uint8_t vorgaenger, int nr) const { return liste[vorgaenger][nr]; }
  // Place of wert in vorgaenger's list, -1 when absent.
  int Finden(uint8_t vorgaenger, uint8_t wert) const;
  // y moves to the front of x's list; when it was not in entries 0-2 the old entry 3 drops out.
  void Aktualisieren(uint8_t x, uint8_t y);

 private:
  uint8_t liste[256][4];
};

// Decodes the stream quelle of laenge bytes into 512 bytes. Returns the stream bytes used (header included), or
// 0 for an invalid stream or one that would need more than laenge bytes; ziel is then unusable.
int BlockEntpacken(const uint8_t* quelle, int laenge, uint8_t* ziel);
// Encodes block in place: returns n < 512 with the stream in block[0..n), or 512 with block unchanged when the
// stream would not be shorter.
int BlockKomprimieren(uint8_t* block);
// Decodes like BlockEntpacken while writing one text line per token; false after an invalid token.
bool BlockErklaeren(FILE* datei, const uint8_t* quelle, int laenge);
