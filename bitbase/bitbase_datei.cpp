// bitbase/bitbase_datei.cpp - writing a bitbase file and reading one block of it.
#include "bitbase/bitbase_datei.h"

#include <cstring>
#include <set>
#include <vector>

#include "bitbase/blockcodec.h"
#include "plattform/lesedatei.h"
#include "plattform/sichere_datei.h"

int LaengenCode(int n) { return n <= 125 ? n : (n - 125) / 3 + 125; }

int LeseLaenge(int code) { return code == 0 ? BlockGroesse : code < 125 ? code : 3 * code - 248; }

namespace {

// A block already in the data area: its place there and its stored length.
struct Gespeichert_t {
  uint64_t start;
  int laenge;
  int code;
};

// By stored length, then byte-wise; the bytes sit in the packed data area.
struct GespeichertVergleich_t {
  const uint8_t* daten;
  bool operator()(const Gespeichert_t& a, const Gespeichert_t& b) const {
    if (a.laenge != b.laenge) return a.laenge < b.laenge;
    return std::memcmp(daten + a.start, daten + b.start, size_t(a.laenge)) < 0;
  }
};

void EintragSetzen(uint8_t* eintrag, uint32_t ort, int code) {
  for (int i = 0; i < 4; ++i) eintrag[i] = uint8_t(ort >> (8 * i));
  eintrag[4] = uint8_t(code);
}

bool AlleGleich(const uint8_t* block, uint8_t wert) {
  for (int i = 0; i < BlockGroesse; ++i)
    if (block[i] != wert) return false;
  return true;
}

}  // namespace

bool BitbaseSchreiben(SichereDatei_t& datei, uint8_t* daten, uint64_t laenge) {
  if (!datei.Datei()) return false;
  // Schritt 1: the index, and the stored blocks packed to the front of daten (a block's stored form is never
  // longer than 512 bytes, so the packed area never reaches the next block before it is read).
  const uint64_t bloecke = laenge / BlockGroesse;
  const uint64_t indexGroesse = bloecke * BitbaseEintragGroesse;
  std::vector<uint8_t> index(indexGroesse);
  std::set<Gespeichert_t, GespeichertVergleich_t> gespeichert(GespeichertVergleich_t{daten});
  uint64_t datenLaenge = 0;
  for (uint64_t b = 0; b < bloecke; ++b) {
    uint8_t* block = daten + b * BlockGroesse;
    uint8_t* eintrag = &index[b * BitbaseEintragGroesse];
    if (AlleGleich(block, 0x00) || AlleGleich(block, 0xFF)) {
      EintragSetzen(eintrag, 0xFFFFFF00u | block[0], 0);
      continue;
    }
    const int n = BlockKomprimieren(block);
    const int code = n < BlockGroesse ? LaengenCode(n) : 0;
    std::memmove(daten + datenLaenge, block, size_t(n));
    const Gespeichert_t neu{datenLaenge, n, code};
    const auto [it, eingefuegt] = gespeichert.insert(neu);
    EintragSetzen(eintrag, uint32_t(indexGroesse + it->start), it->code);
    if (eingefuegt) datenLaenge += uint64_t(n);
  }
  // Schritt 2: index, data, and the three zero bytes a reader may read past the last block.
  static const uint8_t schluss[3] = {0, 0, 0};
  bool gut = std::fwrite(index.data(), 1, index.size(), datei.Datei()) == index.size();
  if (datenLaenge > 0) {
    gut = gut && std::fwrite(daten, 1, datenLaenge, datei.Datei()) == datenLaenge;
    gut = gut && std::fwrite(schluss, 1, 3, datei.Datei()) == 3;
  }
  return datei.Abschliessen() && gut;
}

bool BitbaseSchreiben(const char* pfad, uint8_t* daten, uint64_t laenge) {
  SichereDatei_t datei;
  return datei.Oeffnen(pfad) && BitbaseSchreiben(datei, daten, laenge);
}

int GespeicherteBytesLesen(FILE* datei, const BitbaseIndexEintrag_t& eintrag, uint8_t* puffer) {
  if (!LesepositionSetzen(datei, eintrag.Ort())) return 0;
  return int(std::fread(puffer, 1, size_t(LeseLaenge(eintrag.laengenCode)), datei));
}

bool BitbaseBlockLesen(FILE* datei, uint32_t b, uint32_t bloecke, uint8_t* ziel) {
  // Schritt 1: the entry; a uniform block needs nothing more.
  BitbaseIndexEintrag_t eintrag;
  if (b >= bloecke || !LesepositionSetzen(datei, uint64_t(b) * BitbaseEintragGroesse) ||
      std::fread(&eintrag, 1, BitbaseEintragGroesse, datei) != size_t(BitbaseEintragGroesse))
    return false;
  if (eintrag.IstEinheitlich()) {
    std::memset(ziel, eintrag.ort[0], BlockGroesse);
    return true;
  }
  // Schritt 2: the stored bytes, which lie behind the index and within the codes the writer uses.
  const int code = eintrag.laengenCode;
  if (eintrag.Ort() < uint64_t(bloecke) * BitbaseEintragGroesse || code > LaengenCode(BlockGroesse - 1)) return false;
  if (code == 0) {
    return LesepositionSetzen(datei, eintrag.Ort()) &&
           std::fread(ziel, 1, BlockGroesse, datei) == size_t(BlockGroesse);
  }
  uint8_t puffer[MaxGespeicherteBytes];
  const int gelesen = GespeicherteBytesLesen(datei, eintrag, puffer);
  const int benutzt = BlockEntpacken(puffer, gelesen, ziel);
  // The stream must end where the code says: code L below 125 exactly at L, else within 3L-250..3L-248.
  const int mindestens = code < 125 ? code : 3 * code - 250;
  return benutzt >= mindestens && benutzt <= LeseLaenge(code);
}
