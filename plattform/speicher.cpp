// plattform/speicher.cpp
#include "plattform/speicher.h"

#include <sys/mman.h>
#include <unistd.h>

namespace {

constexpr size_t GrosseSeite = size_t(2) << 20;

// Kept just below the block: where its mapping starts and how long it is.
struct Abbildung_t {
  void* anfang;
  size_t laenge;
};

}  // namespace

int64_t PhysischerSpeicher() {
  const long seiten = sysconf(_SC_PHYS_PAGES);
  const long seite = sysconf(_SC_PAGESIZE);
  return seiten > 0 && seite > 0 ? int64_t(seiten) * seite : 0;
}

void* GrossenSpeicherHolen(size_t bytes) {
  if (bytes == 0 || bytes > SIZE_MAX / 2 - 2 * GrosseSeite) return nullptr;
  const size_t n = (bytes + GrosseSeite - 1) & ~(GrosseSeite - 1);
  const size_t laenge = n + GrosseSeite;  // room to align the start and to keep the record below it
  void* anfang = mmap(nullptr, laenge, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (anfang == MAP_FAILED) return nullptr;
  const uintptr_t a = reinterpret_cast<uintptr_t>(anfang);
  const uintptr_t block = (a + sizeof(Abbildung_t) + GrosseSeite - 1) & ~uintptr_t(GrosseSeite - 1);
  reinterpret_cast<Abbildung_t*>(block)[-1] = {anfang, laenge};
  // Only advice: without large pages the block still serves.
  madvise(reinterpret_cast<void*>(block), n, MADV_HUGEPAGE);
  return reinterpret_cast<void*>(block);
}

void GrossenSpeicherFreigeben(void* block) {
  if (!block) return;
  const Abbildung_t abbildung = static_cast<Abbildung_t*>(block)[-1];
  munmap(abbildung.anfang, abbildung.laenge);
}
