// bitbase/bitbase_erklaeren.cpp - BitbaseErklaeren: a diagnostic of the file format and the codec.
#include "bitbase/bitbase_erklaeren.h"

#include <cstdio>
#include <string>
#include <vector>

#include "bitbase/bitbase_datei.h"
#include "bitbase/bitbase_stellung.h"
#include "bitbase/blockcodec.h"
#include "bitbase/sichere_datei.h"

namespace {

void EintragZeile(FILE* aus, long nr, const BitbaseIndexEintrag_t& e, bool wiederholung) {
  std::fprintf(aus, "%8ld: %02x %02x %02x %02x %02x ", nr, e.ort[0], e.ort[1], e.ort[2], e.ort[3], e.laengenCode);
  if (e.IstEinheitlich()) {
    // Any other fill byte gets nothing more, not even the line end.
    if (e.ort[0] == 0x00) std::fprintf(aus, "00 .. 00\n");
    if (e.ort[0] == 0xFF) std::fprintf(aus, "ff .. ff\n");
    return;
  }
  std::fprintf(aus, "Position %02x%02x%02x%02x ", e.ort[3], e.ort[2], e.ort[1], e.ort[0]);
  const int code = e.laengenCode;
  if (code < 125) std::fprintf(aus, "%d Bytes", code == 0 ? BlockGroesse : code);
  else std::fprintf(aus, "%d..%d Bytes", 3 * code - 250, 3 * code - 248);
  std::fprintf(aus, "%s\n", wiederholung ? " Wiederholung" : "");
}

void BlockAbschnitt(FILE* ein, FILE* aus, long nr, const BitbaseIndexEintrag_t& e) {
  std::fprintf(aus, "\n##########################\n###   Block %-8ld   ###\n##########################\n\n", nr);
  if (e.laengenCode == 0) {
    std::fprintf(aus, "unkomprimierte Daten\n");
    return;
  }
  uint8_t puffer[MaxGespeicherteBytes];
  BlockErklaeren(aus, puffer, GespeicherteBytesLesen(ein, e, puffer));
}

}  // namespace

void BitbaseErklaeren(const char* name) {
  if (name[0] == '\0') return;
  if (!SignaturArgumentPruefen(name)) return;
  // Schritt 1: the index, as far as the file holds whole entries.
  BitbaseStellung_t stellung;
  stellung.AusNameAufbauen(name);
  FILE* ein = std::fopen((std::string(name) + ".abb").c_str(), "rb");
  if (!ein) return;
  std::vector<BitbaseIndexEintrag_t> index(stellung.AnzahlStellungen() / 4096);
  index.resize(std::fread(index.data(), BitbaseEintragGroesse, index.size(), ein));
  SichereDatei_t aus;
  if (!aus.Oeffnen((std::string(name) + ".txt").c_str(), "w")) {
    std::fclose(ein);
    return;
  }
  // Schritt 2: banner and entries; an offset not beyond the largest before it names a shared block.
  FILE* text = aus.Datei();
  std::fprintf(text, "#################\n###   Index   ###\n#################\n\n");
  uint32_t groessterOrt = 0;
  for (size_t i = 0; i < index.size(); ++i) {
    const BitbaseIndexEintrag_t& e = index[i];
    const bool gespeichert = !e.IstEinheitlich();
    EintragZeile(text, long(i), e, gespeichert && e.Ort() <= groessterOrt);
    if (gespeichert && e.Ort() > groessterOrt) groessterOrt = e.Ort();
  }
  // Schritt 3: each stored block once, under the first entry that names it.
  groessterOrt = 0;
  for (size_t i = 0; i < index.size(); ++i) {
    const BitbaseIndexEintrag_t& e = index[i];
    if (e.IstEinheitlich() || e.Ort() <= groessterOrt) continue;
    groessterOrt = e.Ort();
    BlockAbschnitt(ein, text, long(i), e);
  }
  std::fclose(ein);
  if (!aus.Abschliessen()) std::fprintf(stderr, "Fehler beim Schreiben von %s.txt\n", name);
}
