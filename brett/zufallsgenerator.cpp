/*
 * Each Zahl32 call shifts takt right and feeds bit 0 XOR bit 27 into bit 31. That feedback bit
 * picks the register that steps: B by three bits when it is 1, C by two bits otherwise. The output
 * XORs all three registers, and Zahl64, Ganzzahl and Reell are built from it.
 */
#include "brett/zufallsgenerator.h"

#include <ctime>

namespace {
constexpr auto locker = std::memory_order_relaxed;
}

Zufallsgenerator_t::Zufallsgenerator_t(uint32_t saat) : takt(0x1234567), registerB(0x89abcdef), registerC(saat) {
  if (saat == 0) {
    uint32_t zeit = static_cast<uint32_t>(std::time(nullptr));
    // The seed replaces only register C, so takt and B start the same for every seed.
    registerC.store(zeit != 0 ? zeit : 1, locker);
  }
  Ueberspringen(20);
}

void Zufallsgenerator_t::Ueberspringen(int n) {
  for (int i = 0; i < n; ++i) Zahl32();
}

uint32_t Zufallsgenerator_t::Zahl32() {
  uint32_t t = takt.load(locker);
  uint32_t b = registerB.load(locker);
  uint32_t c = registerC.load(locker);
  uint32_t bits = t & 0x8000001u;
  t >>= 1;
  if (bits == 0x1u || bits == 0x8000000u) {
    t |= 0x80000000u;
    uint32_t neu = ((b ^ (b >> 17)) & 7u) << 29;
    b = (b >> 3) | neu;
    registerB.store(b, locker);
  } else {
    uint32_t neu = ((c >> 31) ^ (c >> 20)) << 1 & 2u;
    neu |= ((c >> 30) ^ (c >> 19)) & 1u;
    c = (c << 2) | neu;
    registerC.store(c, locker);
  }
  takt.store(t, locker);
  return t ^ b ^ c;
}

uint64_t Zufallsgenerator_t::Zahl64() {
  uint64_t r1 = Zahl32();
  Ueberspringen(15);
  uint64_t r17 = Zahl32();
  Ueberspringen(13);
  uint64_t r31 = Zahl32();
  // The shifts make the words overlap, and only the low 21 bits of r31 survive the shift by 43.
  return r1 ^ (r17 << 22) ^ (r31 << 43);
}

uint32_t Zufallsgenerator_t::Ganzzahl(uint32_t lo, uint32_t hi) {
  // For example, lo 1 and hi 6 give 1 + r % 6.
  return lo + Zahl32() % (hi - lo + 1);
}

double Zufallsgenerator_t::Reell(double lo, double hi) {
  return Zahl32() / 4294967295.0 * (hi - lo) + lo;
}

Zufallsgenerator_t& Zufall() {
  static Zufallsgenerator_t zufall(0);
  return zufall;
}

Zufallsgenerator_t& NetzZufall() {
  static Zufallsgenerator_t netzZufall(0);
  return netzZufall;
}
