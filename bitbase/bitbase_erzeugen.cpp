// bitbase/bitbase_erzeugen.cpp - BitbaseErzeugen: retrograde analysis over two bit arrays, then the value
// choice for the free bits and the file.
// While the analysis runs, the pair (A, B) of an index means: (0,0) no legal canonical position, (1,0)
// undecided, (1,1) won by side 0, (0,1) not won.
#include "bitbase/bitbase_erzeugen.h"

#include <cstdio>
#include <new>
#include <string>

#include "bitbase/bitbase_cache.h"
#include "bitbase/bitbase_datei.h"
#include "bitbase/bitbase_stellung.h"
#include "bitbase/bitbase_werte.h"
#include "bitbase/blockcodec.h"

namespace {

constexpr uint64_t GeneratorCacheGroesse = 200000000;

bool Bit(const std::vector<uint8_t>& f, uint32_t i) { return (f[i >> 3] >> (i & 7)) & 1; }
void Setzen(std::vector<uint8_t>& f, uint32_t i) { f[i >> 3] = uint8_t(f[i >> 3] | (1 << (i & 7))); }
void Loeschen(std::vector<uint8_t>& f, uint32_t i) { f[i >> 3] = uint8_t(f[i >> 3] & ~(1 << (i & 7))); }

// The present men as piece lists, side 0 as A.
struct Listen_t {
  int typen[2][MaxBitbaseSteine + 1];
  int felder[2][MaxBitbaseSteine + 1];

  explicit Listen_t(const BitbaseStellung_t& s) {
    for (int k = 0; k < 2; ++k) {
      int n = 0;
      for (int i = s.grenze[k]; i < s.grenze[k + 1]; ++i) {
        if (s.IstAbwesend(i)) continue;
        typen[k][n] = s.figuren[i].typ;
        felder[k][n++] = s.figuren[i].feld;
      }
      typen[k][n] = 0;
    }
  }
};

class Analyse_t {
 public:
  Analyse_t(const BitbaseStellung_t& stellung, std::vector<uint8_t>& a, std::vector<uint8_t>& b)
      : stellung(stellung), a(a), b(b) {}

  bool IterationNull();
  int Iteration();
  void BereichEingrenzen();

 private:
  bool Unentschieden(uint32_t i) const { return Bit(a, i) && !Bit(b, i); }
  // Iteration 0 for one legal canonical position: its value where the position decides it at once, else
  // undecided; false on a missing smaller bitbase.
  bool Einordnen(uint32_t i, BitbaseCache_t& cache);

  BitbaseStellung_t stellung;
  std::vector<uint8_t>& a;
  std::vector<uint8_t>& b;
  uint32_t von = 0, bis = 0;
};

bool Analyse_t::IterationNull() {
  BitbaseCache_t cache(GeneratorCacheGroesse);
  bool gut = cache.HatTabellen();
  if (!gut) std::fprintf(stderr, "Fehler beim Anlegen des Bitbase-Cache\n");
  const uint32_t n = stellung.AnzahlStellungen();
  for (uint32_t i = 0; gut && i < n; ++i) {
    stellung.AusIndex(i);
    if (stellung.IstLegal() && stellung.Index() == i) gut = Einordnen(i, cache);
  }
  std::printf("%s: Iteration 0 fertig\n", stellung.name);
  std::fflush(stdout);
  von = 0;
  bis = n;
  return gut;
}

bool Analyse_t::Einordnen(uint32_t i, BitbaseCache_t& cache) {
  BitbaseStellung_t& s = stellung;
  // a. Dead draw.
  if (s.IstTotRemis()) {
    Setzen(b, i);
    return true;
  }
  // b. Promotion pending: the best of the four pieces, from the smaller bitbases.
  int umwandlung = -1;
  bool abwesend = false;
  for (int j = 0; j < s.steine; ++j) {
    abwesend |= s.IstAbwesend(j);
    if (s.figuren[j].typ == Bauer && s.figuren[j].feld >> 3 == (s.Seite(j) == 0 ? 0 : 7)) umwandlung = s.Seite(j);
  }
  if (umwandlung >= 0) {
    Setzen(b, i);
    const Listen_t l(s);
    const int r = cache.UmwPruefen(l.typen[0], l.typen[1], l.felder[0], l.felder[1], s.amZug, umwandlung == 0);
    if (r == 1) Setzen(a, i);
    if (r < 0) std::fprintf(stderr, "Fehler in UmwPruefen\n");
    return r >= 0;
  }
  // c. Mate, won when side 1 is mated.
  if (s.IstMatt()) {
    Setzen(b, i);
    if (s.amZug == 1) Setzen(a, i);
    return true;
  }
  // d. A captured man: the position belongs to a smaller bitbase. A lone king of side 0 never wins.
  if (abwesend) {
    Setzen(b, i);
    const Listen_t l(s);
    const int r = cache.BitPruefen(l.typen[0], l.typen[1], l.felder[0], l.felder[1], s.amZug, s.epFeld, false);
    if (r == 1) Setzen(a, i);
    if (r < 0) std::fprintf(stderr, "Fehler in BitPruefen\n");
    return r >= 0;
  }
  // e. Undecided.
  Setzen(a, i);
  return true;
}

void Analyse_t::BereichEingrenzen() {
  while (von < bis && !Unentschieden(von)) ++von;
  while (bis > von && !Unentschieden(bis - 1)) --bis;
}

int Analyse_t::Iteration() {
  BitbaseStellung_t& s = stellung;
  BitbaseZug_t zuege[MaxBitbaseZuege];
  int neuGewonnen = 0;
  for (uint32_t i = von; i < bis; ++i) {
    if (!Unentschieden(i)) continue;
    s.AusIndex(i);
    const int t = s.amZug;
    const int n = s.ZuegeErzeugen(zuege);
    bool offen = false, legal = false, entschieden = false, gewonnen = false;
    for (int z = 0; z < n && !entschieden; ++z) {
      s.ZugAusfuehren(zuege[z]);
      const uint32_t j = s.Index();
      s.ZugZuruecknehmen(zuege[z]);
      const bool ja = Bit(a, j), jb = Bit(b, j);
      if (!ja && !jb) continue;  // the mover's king was left attacked
      legal = true;
      if (ja && !jb) {
        offen = true;
      } else if (ja == (t == 0)) {
        // Side 0 takes a win at once; side 1 takes any move that does not lose.
        entschieden = true;
        gewonnen = t == 0;
      }
    }
    if (!entschieden && !offen) {
      entschieden = true;
      gewonnen = t == 1 && legal;  // side 1 without a legal move is stalemated (mates were found before)
    }
    if (!entschieden) continue;
    if (gewonnen) {
      Setzen(a, i);
      Setzen(b, i);
      ++neuGewonnen;
    } else {
      Loeschen(a, i);
      Setzen(b, i);
    }
  }
  return neuGewonnen;
}

}  // namespace

bool SchrankenBerechnen(const char* name, std::vector<uint8_t>& a, std::vector<uint8_t>& b) {
  BitbaseStellung_t stellung;
  if (!stellung.AusNameAufbauen(name) || stellung.steine < 3) return false;
  try {
    a.assign(stellung.AnzahlStellungen() / 8, 0);
    b.assign(stellung.AnzahlStellungen() / 8, 0);
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "Fehler beim Anlegen der Bitfelder\n");
    return false;
  }
  Analyse_t analyse(stellung, a, b);
  if (!analyse.IterationNull()) return false;
  analyse.BereichEingrenzen();
  // The last pass is the first that finds no new win (over an empty range when nothing is left open).
  for (int k = 1, neu = 1; neu > 0; ++k) {
    neu = analyse.Iteration();
    std::printf("%s: Iteration %d: %d\n", stellung.name, k, neu);
    std::fflush(stdout);
    analyse.BereichEingrenzen();
  }
  // Won: 1 in both; no position: 0 and 1; not won or never decided: 0 in both.
  for (size_t i = 0; i < a.size(); ++i) {
    const uint8_t alt = a[i];
    a[i] = alt & b[i];
    b[i] = uint8_t(~(alt ^ b[i]));
  }
  return true;
}

bool BitbaseBerechnen(const char* name, std::vector<uint8_t>& daten) {
  std::vector<uint8_t> obere;
  if (!SchrankenBerechnen(name, daten, obere)) return false;
  for (size_t blk = 0; blk < daten.size(); blk += BlockGroesse) BlockWerteWaehlen(&daten[blk], &obere[blk]);
  return true;
}

bool BitbaseErzeugen(const char* name) {
  if (!SignaturArgumentPruefen(name)) return false;
  // The file is created before the analysis, which takes hours for five men, so that a folder it cannot be
  // written to is known at once.
  const std::string datei = std::string(name) + ".abb";
  SichereDatei_t aus;
  if (!aus.Oeffnen(datei.c_str())) {
    std::fprintf(stderr, "Fehler beim Schreiben von %s\n", datei.c_str());
    return false;
  }
  std::vector<uint8_t> daten;
  if (!BitbaseBerechnen(name, daten)) return false;
  if (BitbaseSchreiben(aus, daten.data(), daten.size())) return true;
  std::fprintf(stderr, "Fehler beim Schreiben von %s\n", datei.c_str());
  return false;
}
