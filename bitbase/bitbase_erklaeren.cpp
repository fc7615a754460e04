// bitbase/bitbase_erklaeren.cpp - BitbaseErklaeren: a diagnostic of the file format and the codec.
#include "bitbase/bitbase_erklaeren.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "bitbase/bitbase_datei.h"
#include "bitbase/bitbase_stellung.h"
#include "bitbase/blockcodec.h"
#include "plattform/lesedatei.h"
#include "plattform/sichere_datei.h"

namespace {

struct Schliessen_t {
  void operator()(FILE* datei) const { std::fclose(datei); }
};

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

bool BitbaseErklaeren(const char* name) {
  if (name[0] == '\0') return false;
  if (!SignaturArgumentPruefen(name)) return false;
  const std::string eingabe = std::string(name) + ".abb", ausgabe = std::string(name) + ".txt";
  auto fehler = [](const char* was, const std::string& datei) {
    std::fprintf(stderr, "Fehler beim %s von %s\n", was, datei.c_str());
    return false;
  };
  // Schritt 1: the index, as far as the file holds whole entries.
  BitbaseStellung_t stellung;
  stellung.AusNameAufbauen(name);
  std::unique_ptr<FILE, Schliessen_t> ein(LesedateiOeffnen(eingabe.c_str()));
  if (!ein) return fehler("Lesen", eingabe);
  std::vector<BitbaseIndexEintrag_t> index(stellung.AnzahlStellungen() / 4096);
  index.resize(std::fread(index.data(), BitbaseEintragGroesse, index.size(), ein.get()));
  if (std::ferror(ein.get())) return fehler("Lesen", eingabe);
  SichereDatei_t aus;
  if (!aus.Oeffnen(ausgabe.c_str())) return fehler("Schreiben", ausgabe);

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
  // Schritt 3: each stored block once, under the first entry that names it. A block that could not be read
  // would pass for a damaged one, so a read error fails the whole text.
  groessterOrt = 0;
  for (size_t i = 0; i < index.size(); ++i) {
    const BitbaseIndexEintrag_t& e = index[i];
    if (e.IstEinheitlich() || e.Ort() <= groessterOrt) continue;
    groessterOrt = e.Ort();
    BlockAbschnitt(ein.get(), text, long(i), e);
  }
  if (std::ferror(ein.get())) return fehler("Lesen", eingabe);
  return aus.Abschliessen() || fehler("Schreiben", ausgabe);
}
