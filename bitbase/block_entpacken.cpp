// bitbase/block_entpacken.cpp - the block decoder, and the same decoder writing its tokens as text for the
// explainer. The stream's length is passed in, so a damaged or truncated stream is refused instead of read
// past its end.
#include "bitbase/blockcodec.h"

#include <cstdarg>
#include <cstdio>

// Every list starts with the byte itself, then wdh0, 0x0F, 0xF0; encoder and decoder both build it
// from the header's wdh0, so they start from the same table. Example: wdh0 = 0x00 gives 0x37 the
// list 37, 00, 0F, F0.
void NachfolgerTabelle_t::Aufbauen(uint8_t wdh0) {
  for (int p = 0; p < 256; ++p) {
    liste[p][0] = uint8_t(p);
    liste[p][1] = wdh0;
    liste[p][2] = 0x0F;
    liste[p][3] = 0xF0;
  }
  // No list starts with a repeated value.
  if (wdh0 == 0x00) liste[0x00][1] = 0xFF;
  if (wdh0 == 0xFF) liste[0xFF][1] = 0x00;
  liste[0x0F][2] = 0x1F;
  liste[0xF0][3] = 0xF8;
}

int NachfolgerTabelle_t::Finden(uint8_t vorgaenger, uint8_t wert) const {
  for (int i = 0; i < 4; ++i)
    if (liste[vorgaenger][i] == wert) return i;
  return -1;
}

// j stops at y's place among entries 0-2, or at 3; entries before j move down one. Example:
// [A,B,C,D] with y = C gives [C,A,B,D], and with y = E gives [E,A,B,C].
void NachfolgerTabelle_t::Aktualisieren(uint8_t x, uint8_t y) {
  uint8_t* l = liste[x];
  int j = 0;
  while (j < 3 && l[j] != y) ++j;
  for (; j > 0; --j) l[j] = l[j - 1];
  l[0] = y;
}

namespace {

// A token's kind is the low nibble of its marker byte; kinds 8-15 are runs of wdh0 with length k -
// 6, so 2 to 9.
constexpr int MarkiertOderKopieA = 0, KurzeKopieB = 1, LangeKopie = 2, Nachfolger = 3, VierNachfolger = 4,
              DreiGleiche = 5, Wiederholung = 6, Wiederholung1 = 7;

// One pass over a stream; with text set, each token's line is written before the token is checked.
class Decoder_t {
 public:
  Decoder_t(const uint8_t* quelle, int laenge, uint8_t* ziel, FILE* text)
      : quelle(quelle), laenge(laenge), ziel(ziel), text(text) {}

  int Decodieren();

 private:
  bool Token();
  bool Kopieren(int n, int start);
  void Wiederholen(uint8_t v, int n);
  void Erzeugen(uint8_t y);
  // Always false, so callers can write return Fehler(true); zeile false writes no line.
  bool Fehler(bool zeile);
  void Zeile(const char* format, ...) __attribute__((format(printf, 2, 3)));

  const uint8_t* quelle;
  int laenge;
  uint8_t* ziel;
  FILE* text;
  NachfolgerTabelle_t nachfolger;
  // ein is the read position in quelle (header included), pos the number of bytes already written
  // to ziel.
  int marke = 0, ein = 0, pos = 0;
  uint8_t wdh0 = 0, wdh1 = 0, vorgaenger = 0;
};

void Decoder_t::Zeile(const char* format, ...) {
  if (!text) return;
  va_list args;
  va_start(args, format);
  std::vfprintf(text, format, args);
  va_end(args);
}

bool Decoder_t::Fehler(bool zeile) {
  if (zeile) Zeile("%4d: Fehler\n", pos);
  return false;
}

// Every literal, copied or predicted byte passes here, so y enters the list of the byte before it
// ahead of the move of vorgaenger.
void Decoder_t::Erzeugen(uint8_t y) {
  ziel[pos++] = y;
  nachfolger.Aktualisieren(vorgaenger, y);
  vorgaenger = y;
}

// start = pos - gap - n, so the source always ends at or before pos and never overlaps the bytes
// being written.
bool Decoder_t::Kopieren(int n, int start) {
  if (start < 0 || pos + n > BlockGroesse) return false;
  for (int i = 0; i < n; ++i) Erzeugen(ziel[start + i]);
  return true;
}

// A run updates the model as one update per byte would: (pred, v), then (v, v).
void Decoder_t::Wiederholen(uint8_t v, int n) {
  nachfolger.Aktualisieren(vorgaenger, v);
  nachfolger.Aktualisieren(v, v);
  for (int i = 0; i < n; ++i) ziel[pos++] = v;
  vorgaenger = v;
}

// Example header 0x31: marke 3, Wdh0 = 0xFF, Wdh1 = 0x00; bits 1-3 are not read.
int Decoder_t::Decodieren() {
  if (laenge < 1) return Fehler(true);
  const uint8_t kopf = quelle[0];
  marke = kopf >> 4;
  wdh0 = (kopf & 1) ? 0xFF : 0x00;
  wdh1 = uint8_t(~wdh0);
  Zeile("   0: %02x       Markierung %02x..%02x; Wdh0=0x%02x, Wdh1=0x%02x\n", kopf & 0xF1, marke * 16,
        marke * 16 + 15, wdh0, wdh1);
  nachfolger.Aufbauen(wdh0);
  vorgaenger = wdh0;
  ein = 1;
  while (pos < BlockGroesse)
    if (!Token()) return 0;
  Zeile("%4d: komprimiert zu %d Bytes\n", BlockGroesse, ein);
  return ein;
}

bool Decoder_t::Token() {
  // Every operand read is checked against laenge first, so a truncated stream ends in 0 rather
  // than a read past its end.
  if (ein >= laenge) return Fehler(true);
  const uint8_t t = quelle[ein++];
  if (t >> 4 != marke) {
    Zeile("%4d: %02x\n", pos, t);
    Erzeugen(t);
    return true;
  }
  const int k = t & 15;
  const int folgeBytes = k >= 8 ? 0 : (k == LangeKopie || k == Wiederholung) ? 2 : 1;
  if (ein + folgeBytes > laenge) return Fehler(true);
  const uint8_t o = folgeBytes > 0 ? quelle[ein] : 0, o2 = folgeBytes > 1 ? quelle[ein + 1] : 0;
  ein += folgeBytes;
  switch (k) {
    case MarkiertOderKopieA: {
      // Example with marke 3: o = 0x0A is the literal 0x3A; o = 0x25 copies n = 8 bytes with gap
      // 5, from pos - 13.
      if (o < 16) {
        Zeile("%4d: %02x %02x    Markiertes Zeichen 0x%02x\n", pos, t, o, marke * 16 + o);
        Erzeugen(uint8_t(marke * 16 + o));
        return true;
      }
      const int n = (o >> 4) + 6;
      const int start = pos - (o & 15) - n;
      Zeile("%4d: %02x %02x    kurze Kopie (a): %d Zeichen ab Position %d\n", pos, t, o, n, start);
      return Kopieren(n, start);
    }
    case KurzeKopieB: {
      // Form b covers 3 to 6 bytes with gaps 0 to 63; the long copy covers 4 to 259 bytes with
      // gaps up to 255.
      const int n = (o >> 6) + 3;
      const int start = pos - (o & 63) - n;
      Zeile("%4d: %02x %02x    kurze Kopie (b): %d Zeichen ab Position %d\n", pos, t, o, n, start);
      return Kopieren(n, start) || Fehler(true);
    }
    case LangeKopie: {
      const int n = o + 4;
      const int start = pos - o2 - n;
      Zeile("%4d: %02x %02x %02x lange Kopie: %d Zeichen ab Position %d\n", pos, t, o, o2, n, start);
      return Kopieren(n, start) || Fehler(true);
    }
    case Nachfolger: {
      // g is the place of o's top set bit; the bits below pick entry 0 or 1 per byte, lowest
      // first. Example: o = 13 gives g = 3 and choices 1, 0, 1.
      int g = 0;
      while (g < 7 && (o >> (g + 1)) != 0) ++g;
      Zeile("%4d: %02x %02x    letzte/vorletzte Nachfolger (0x%02x), L\xe4nge %d\n", pos, t, o, o, g);
      if (o < 8 || pos + g > BlockGroesse) return false;
      // Every byte is read from the table as it stood before the token.
      uint8_t y[7];
      uint8_t x = vorgaenger;
      // Each predicted byte becomes the predecessor for the next lookup.
      for (int i = 0; i < g; ++i) x = y[i] = nachfolger.Eintrag(x, (o >> i) & 1);
      for (int i = 0; i < g; ++i) Erzeugen(y[i]);
      return true;
    }
    case VierNachfolger: {
      Zeile("%4d: %02x %02x    letzte 4 Nachfolger\n", pos, t, o);
      if (pos + 4 > BlockGroesse) return Fehler(true);
      uint8_t y[4];
      uint8_t x = vorgaenger;
      // Two bits per byte choose one of the four entries, lowest pair first.
      for (int i = 0; i < 4; ++i) x = y[i] = nachfolger.Eintrag(x, (o >> (2 * i)) & 3);
      for (int i = 0; i < 4; ++i) Erzeugen(y[i]);
      return true;
    }
    case DreiGleiche:
      Zeile("%4d: %02x %02x    genau 3 Zeichen Wiederholung (0x%02x)\n", pos, t, o, o);
      if (pos > BlockGroesse - 3) return Fehler(true);
      Wiederholen(o, 3);
      return true;
    case Wiederholung:
      // Length o + 4, so 4 to 259 bytes of o2; Wiederholung 1 covers 3 to 258.
      Zeile("%4d: %02x %02x %02x Wiederholung (0x%02x), L\xe4nge %d\n", pos, t, o, o2, o2, o + 4);
      if (pos + o + 4 > BlockGroesse) return Fehler(true);
      Wiederholen(o2, o + 4);
      return true;
    case Wiederholung1:
      Zeile("%4d: %02x %02x    Wiederholung 1 (0x%02x), L\xe4nge %d\n", pos, t, o, wdh1, o + 3);
      if (pos + o + 3 > BlockGroesse) return Fehler(true);
      Wiederholen(wdh1, o + 3);
      return true;
    default:
      Zeile("%4d: %02x       Wiederholung 0 (0x%02x), L\xe4nge %d\n", pos, t, wdh0, k - 6);
      if (pos + k - 6 > BlockGroesse) return Fehler(true);
      Wiederholen(wdh0, k - 6);
      return true;
  }
}

}  // namespace

int BlockEntpacken(const uint8_t* quelle, int laenge, uint8_t* ziel) {
  return Decoder_t(quelle, laenge, ziel, nullptr).Decodieren();
}

// Decodes into a local buffer that is then discarded; only the text and the verdict remain.
bool BlockErklaeren(FILE* datei, const uint8_t* quelle, int laenge) {
  uint8_t ziel[BlockGroesse];
  return Decoder_t(quelle, laenge, ziel, datei).Decodieren() != 0;
}
