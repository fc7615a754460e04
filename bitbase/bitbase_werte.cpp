// bitbase/bitbase_werte.cpp - the choice of the free bits of a block.
#include "bitbase/bitbase_werte.h"

#include <bit>

#include "bitbase/blockcodec.h"

int BitUebergaenge(uint8_t v) { return std::popcount(unsigned(v ^ (v << 1))); }

int LaeufeBilden(int festeBytes, uint8_t* a, uint8_t* b) {
  // Schritt 1: lauf[p], the longest stretch from p that one value fits: no bit set in one A and cleared in
  // another B. A window whose counts say per bit how many A bytes set it and how many B bytes clear it.
  int lauf[BlockGroesse + 2] = {};
  int einsA[8] = {}, nullB[8] = {};
  auto aendern = [&](int i, int d) {
    for (int bit = 0; bit < 8; ++bit) {
      einsA[bit] += d * ((a[i] >> bit) & 1);
      nullB[bit] += d * (((b[i] >> bit) & 1) ^ 1);
    }
  };
  for (int p = 0, q = 0; p < BlockGroesse; ++p) {
    if (q < p) q = p;
    for (; q < BlockGroesse; ++q) {
      uint8_t oderA = a[q], undB = b[q];
      for (int bit = 0; bit < 8; ++bit) {
        if (einsA[bit]) oderA |= uint8_t(1 << bit);
        if (nullB[bit]) undB &= uint8_t(~(1 << bit));
      }
      if (oderA & ~undB) break;
      aendern(q, 1);
    }
    lauf[p] = q - p;
    if (q > p) aendern(p, -1);
  }
  // Schritt 2: each locally longest stretch narrowed to its range, or fixed when the range is one value.
  for (int p = 0; p <= BlockGroesse - 2;) {
    const int r = lauf[p];
    if (r <= 1 || r < lauf[p + 1] || (r >= 3 && r < lauf[p + 2])) {
      ++p;
      continue;
    }
    uint8_t oderA = 0, undB = 0xFF;
    for (int i = p; i < p + r; ++i) {
      oderA |= a[i];
      undB &= b[i];
    }
    for (int i = p; i < p + r; ++i) {
      if (oderA != undB) {
        a[i] = oderA;
        b[i] = undB;
      } else if (a[i] != b[i]) {
        a[i] = b[i] = oderA;
        ++festeBytes;
      }
    }
    p += r + 1;  // the byte after a stretch never starts one
  }
  return festeBytes;
}

void FreieBitsWaehlen(uint8_t* a, uint8_t* b) {
  int h[256] = {};  // fixed bytes by value
  for (int i = 0; i < BlockGroesse; ++i)
    if (a[i] == b[i]) ++h[a[i]];
  auto festlegen = [&](int i, uint8_t v) {
    a[i] = b[i] = v;
    ++h[v];
  };
  // Schritt 1: one free bit: the more frequent of the two values; a tie waits for the next step.
  for (int i = 0; i < BlockGroesse; ++i) {
    const uint8_t frei = a[i] ^ b[i];
    if (frei == 0 || (frei & (frei - 1)) != 0) continue;
    if (h[a[i]] > h[b[i]]) festlegen(i, a[i]);
    else if (h[a[i]] < h[b[i]]) festlegen(i, b[i]);
  }
  // Schritt 2: A and A with every subset of the free bits, largest subset first; most frequent, then fewest bit
  // changes, then the earlier candidate.
  for (int i = 0; i < BlockGroesse; ++i) {
    const uint8_t frei = a[i] ^ b[i];
    if (frei == 0) continue;
    uint8_t beste = a[i];
    for (unsigned d = frei; d != 0; d = (d - 1) & frei) {
      const uint8_t v = uint8_t(a[i] | d);
      if (h[v] > h[beste] || (h[v] == h[beste] && BitUebergaenge(v) < BitUebergaenge(beste))) beste = v;
    }
    const int t = BitUebergaenge(a[i]);
    if (h[beste] == 0 && BitUebergaenge(b[i]) == t && BitUebergaenge(beste) == t) {
      // Nothing to lean on: toward the bound that is nearer all ones or all zeros.
      const int einsen = std::popcount(unsigned(a[i])), nullen = 8 - std::popcount(unsigned(b[i]));
      if (einsen != nullen) beste = einsen > nullen ? b[i] : a[i];
      else beste = h[0xFF] > h[0x00] ? b[i] : a[i];
    }
    festlegen(i, beste);
  }
}

void BlockWerteWaehlen(uint8_t* a, uint8_t* b) {
  int fest = 0, null = 0, voll = 0;
  for (int i = 0; i < BlockGroesse; ++i) {
    fest += a[i] == b[i];
    null += a[i] == 0;
    voll += b[i] == 0xFF;
  }
  if (fest == BlockGroesse || null == BlockGroesse) return;
  if (voll == BlockGroesse) {
    for (int i = 0; i < BlockGroesse; ++i) a[i] = 0xFF;
    return;
  }
  if (LaeufeBilden(fest, a, b) < BlockGroesse) FreieBitsWaehlen(a, b);
}

