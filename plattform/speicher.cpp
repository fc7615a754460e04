// plattform/speicher.cpp
#include "plattform/speicher.h"

#include <sys/mman.h>
#include <unistd.h>

#include <cerrno>

namespace {

constexpr size_t GrosseSeite = size_t(2) << 20;

// Kept just below the block: where its mapping starts and how long it is.
struct Abbildung_t {
  void* anfang;
  size_t laenge;
};

// Makes the pages of a fresh block resident, zero-filled by the system, so that their first touch (and the
// compaction that large pages may need) is paid here rather than inside a search. False when the memory
// cannot be had. Kernels without the advice get each page touched once instead.
bool SeitenBelegen(char* block, size_t n) {
  if (madvise(block, n, MADV_POPULATE_WRITE) == 0) return true;
  if (errno != EINVAL) return false;
  const size_t seite = size_t(sysconf(_SC_PAGESIZE));
  for (size_t i = 0; i < n; i += seite) reinterpret_cast<volatile char*>(block)[i] = 0;
  return true;
}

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
  if (!SeitenBelegen(reinterpret_cast<char*>(block), n)) {
    munmap(anfang, laenge);
    return nullptr;
  }
  return reinterpret_cast<void*>(block);
}

void GrossenSpeicherFreigeben(void* block) {
  if (!block) return;
  const Abbildung_t abbildung = static_cast<Abbildung_t*>(block)[-1];
  munmap(abbildung.anfang, abbildung.laenge);
}
