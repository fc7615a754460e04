// brett/zufallsgenerator.h - Zufallsgenerator_t: three clock-controlled 32-bit shift registers.
// The sequence depends only on the seed, so a non-zero seed repeats its numbers exactly.
#pragma once
#include <atomic>
#include <cstdint>

class Zufallsgenerator_t {
 public:
  // saat 0 seeds from the calendar time in seconds (1 if that is 0 too).
  explicit Zufallsgenerator_t(uint32_t saat);
  Zufallsgenerator_t(const Zufallsgenerator_t&) = delete;
  Zufallsgenerator_t& operator=(const Zufallsgenerator_t&) = delete;

  void Ueberspringen(int n);
  uint32_t Zahl32();
  // Steps 1, 17 and 31 of the next 31 combined: r1 ^ r17 << 22 ^ r31 << 43.
  uint64_t Zahl64();
  // lo + r mod (hi - lo + 1) in 32-bit arithmetic; the caller keeps hi - lo + 1 non-zero.
  uint32_t Ganzzahl(uint32_t lo, uint32_t hi);
  // In [lo, hi]; hi only for the output 0xffffffff.
  double Reell(double lo, double hi);

 private:
  // Each register lives in a relaxed atomic so that threads sharing a generator never race
  // in the language's sense. Every register is updated only from its own earlier value by
  // an invertible step, so a non-zero register stays non-zero whatever interleaving happens;
  // concurrent callers may merely see repeated or skipped numbers.
  std::atomic<uint32_t> takt;
  std::atomic<uint32_t> registerB;
  std::atomic<uint32_t> registerC;
};

// Created on first use with seed 0; creation is thread-safe, and the objects live until exit.
// Zufall: book, random mover and test-position extractor. NetzZufall: weight updates of the nets.
Zufallsgenerator_t& Zufall();
Zufallsgenerator_t& NetzZufall();
