// bitbase/block_komprimieren.cpp - the block encoder: at each byte it measures the candidate tokens (run,
// successor chain, four successors, short and long copy) and takes the first rule of a fixed order that fits.
#include <algorithm>
#include <cstring>

#include "bitbase/blockcodec.h"

namespace {

constexpr int MaxLaengeLangeKopie = 259;

// The rarest high nibble, the lowest among equals, so that few literals need escaping.
int MarkeWaehlen(const uint8_t* block) {
  int zahl[16] = {};
  for (int i = 0; i < BlockGroesse; ++i) ++zahl[block[i] >> 4];
  int marke = 0;
  for (int n = 1; n < 16; ++n)
    if (zahl[n] < zahl[marke]) marke = n;
  return marke;
}

// 1 when runs of 0xFF promise more than runs of 0x00 as the one-byte run token.
int Wdh0Waehlen(const uint8_t* block) {
  int punkte[2] = {0, 0};  // [0] for Wdh0 = 0x00, [1] for 0xFF
  for (int m = 1; m < BlockGroesse;) {
    const uint8_t c = block[m];
    if (c != 0x00 && c != 0xFF) {
      ++m;
      continue;
    }
    int r = 1;
    while (m + r < BlockGroesse && block[m + r] == c) ++r;
    const int eigen = c == 0xFF, ander = 1 - eigen;
    if (r == 2) {
      punkte[eigen] += 1;
    } else if (r >= 3 && r <= 9) {
      punkte[eigen] += 2;
      punkte[ander] += 1;
    } else if (r >= 10) {
      if (r >= 11 && r <= 18) punkte[eigen] += 1;
      if (r <= 258) punkte[ander] += 1;
    }
    m += r;
  }
  return punkte[1] > punkte[0] ? 1 : 0;
}

// The best copy sources for the bytes from m: short copies in len3 (form a or b), long copies in len4.
struct Kopien_t {
  int len3 = 0, luecke3 = 0;
  bool formA = false;
  int len4 = 0, abstand4 = 0;
};

Kopien_t KopienSuchen(const uint8_t* block, int m, int o) {
  Kopien_t k;
  const int w = BlockGroesse - m;
  if (m < o || m <= 2 || w <= 2) return k;
  // Nearest source first: only a strictly longer match replaces one found before.
  for (int j = o > 3 ? m - o : m - 3; j >= 0; --j) {
    if (block[j] != block[m] || block[j + 1] != block[m + 1]) continue;
    const int grenze = std::min(m - j, w);
    int laenge = 2;
    while (laenge < grenze && block[j + laenge] == block[m + laenge]) ++laenge;
    if (laenge > k.len3 && laenge > 2) {
      const int luecke = (m - j) - laenge;
      if (laenge >= 7 && laenge <= 21 && luecke < 16) {
        k = {laenge, luecke, true, k.len4, k.abstand4};
      } else if (laenge >= 3 && laenge <= 6 && luecke <= 63) {
        k = {laenge, luecke, false, k.len4, k.abstand4};
      }
    }
    if (laenge > k.len4 && laenge > 3) {
      const int j2 = std::min(laenge, MaxLaengeLangeKopie);
      if ((m - j) - j2 <= 255) {
        k.len4 = j2;
        k.abstand4 = (m - j) - j2;
      }
    }
  }
  return k;
}

}  // namespace

int BlockKomprimieren(uint8_t* block) {
  // Schritt 1: header and the model both sides start from.
  const int marke = MarkeWaehlen(block);
  const int w0 = Wdh0Waehlen(block);
  const uint8_t wdh0 = w0 ? 0xFF : 0x00, wdh1 = uint8_t(~wdh0);
  uint8_t aus[2 * BlockGroesse + 8];
  int n = 0;
  aus[n++] = uint8_t(marke * 16 + w0);
  NachfolgerTabelle_t nachfolger;
  nachfolger.Aufbauen(wdh0);
  uint8_t vorgaenger = wdh0;
  auto token = [&](int k) { aus[n++] = uint8_t(marke * 16 + k); };

  // Schritt 2: one token per round; a token never takes more than three bytes.
  for (int m = 0; m < BlockGroesse;) {
    if (n >= BlockGroesse) return BlockGroesse;
    const uint8_t c = block[m];
    const int w = BlockGroesse - m;
    int o = 1;
    while (o < w && block[m + o] == c) ++o;

    // Successor chain: each byte entry 0 or 1 of its predecessor's list as the lists stand now.
    int len2 = 0, wahl2 = 0;
    if (o <= 7) {
      uint8_t x = vorgaenger;
      for (const int grenze = std::min(7, w); len2 < grenze; ++len2) {
        const int nr = nachfolger.Finden(x, block[m + len2]);
        if (nr < 0 || nr > 1) break;
        wahl2 |= nr << len2;
        x = block[m + len2];
      }
    }
    // Four successors, each somewhere in its predecessor's list.
    bool vier = o <= 3 && w > 3;
    int wahl4 = 0;
    for (int i = 0; i < 4 && vier; ++i) {
      const int nr = nachfolger.Finden(i == 0 ? vorgaenger : block[m + i - 1], block[m + i]);
      vier = nr >= 0;
      wahl4 |= (nr & 3) << (2 * i);
    }
    const Kopien_t k = KopienSuchen(block, m, o);

    int laenge;
    const int lauf = std::min(o, c == wdh1 ? 258 : 259);
    if (c == wdh0 && o >= 2 && o <= 18 && std::min(o, 9) >= k.len3 - 1 && o >= k.len4 - 3) {
      laenge = std::min(o, 9);
      token(laenge + 6);
    } else if (c == wdh1 && lauf >= 3 && lauf >= k.len3 && lauf >= k.len4 - 2) {
      laenge = lauf;
      token(7);
      aus[n++] = uint8_t(lauf - 3);
    } else if (lauf > 3 && lauf > k.len3 && lauf >= k.len4 && lauf > len2) {
      laenge = lauf;
      token(6);
      aus[n++] = uint8_t(lauf - 4);
      aus[n++] = c;
    } else if (len2 > k.len3 && len2 >= 3 && len2 >= k.len4) {
      laenge = len2;
      token(3);
      aus[n++] = uint8_t((1 << len2) + wahl2);
    } else if (k.len3 <= 3 && vier && k.len4 < 5) {
      laenge = 4;
      token(4);
      aus[n++] = uint8_t(wahl4);
    } else if (!(k.len3 <= 3 && vier) && lauf == 3 && k.len3 <= 3 && k.len4 <= 4) {
      laenge = 3;
      token(5);
      aus[n++] = c;
    } else if (k.len3 >= 3 && k.len3 >= k.len4 - 1) {
      laenge = k.len3;
      token(k.formA ? 0 : 1);
      aus[n++] = uint8_t(k.formA ? (k.len3 - 6) * 16 + k.luecke3 : (k.len3 - 3) * 64 + k.luecke3);
    } else if (k.len4 > 3) {
      laenge = k.len4;
      token(2);
      aus[n++] = uint8_t(k.len4 - 4);
      aus[n++] = uint8_t(k.abstand4);
    } else {
      laenge = 1;
      if (c >> 4 != marke) {
        aus[n++] = c;
      } else {
        token(0);
        aus[n++] = c & 15;
      }
    }
    // One model update per produced byte gives what the decoder's per-token updates give.
    for (int i = 0; i < laenge; ++i) {
      nachfolger.Aktualisieren(vorgaenger, block[m + i]);
      vorgaenger = block[m + i];
    }
    m += laenge;
  }
  if (n >= BlockGroesse) return BlockGroesse;
  std::memcpy(block, aus, size_t(n));
  return n;
}
