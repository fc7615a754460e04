// werkzeuge/testpos.cpp - the work pool and the driver of the test-position extractor.
#include "werkzeuge/testpos.h"

#include <algorithm>
#include <cerrno>
#include <memory>

#include "plattform/ablehnung.h"
#include "plattform/anhaengedatei.h"
#include "werkzeuge/testpos_generator.h"
#include "werkzeuge/testpos_zustand.h"

namespace {

int32_t Weiter(int32_t index) { return (index + 1) % TestposArbeiter; }

}  // namespace

unsigned TestposPool_t::Arbeiter(void* p) {
  auto* pool = static_cast<TestposPool_t*>(p);
  for (;;) {
    pool->arbeitSemaphor.Warten();
    TestposAuftrag_t* auftrag;
    {
      Sperre_t sperre(pool->ringSperre);
      auftrag = pool->arbeit[pool->leseIndex];
      pool->leseIndex = Weiter(pool->leseIndex);
    }
    if (!auftrag) return 0;
    auftrag->Ausfuehren(pool->restzeit);
    pool->Abschliessen(*auftrag);
    {
      Sperre_t sperre(pool->ringSperre);
      pool->frei[pool->freiAnzahl++] = auftrag;
    }
    pool->freiSemaphor.Freigeben();
  }
}

bool TestposPool_t::Vergeben(int32_t partieNr) {
  Sperre_t sperre(dateiSperre);
  if (fehler) return false;
  ++offen[partieNr];
  verteiltBis = partieNr;
  return true;
}

void TestposPool_t::Abschliessen(const TestposAuftrag_t& a) {
  Sperre_t sperre(dateiSperre);
  // The line goes first: a run stopped between the two writes then leaves the state behind the output, and
  // the next run finds the position among the keys of the output file instead of losing it.
  if (ausgabe && a.fen[0] &&
      (std::fprintf(ausgabe, "%8d%8d %s\n", a.ruheWert, a.suchWert, a.fen) < 0 || std::fflush(ausgabe) != 0)) {
    std::fprintf(stderr, "info string Testpos: cannot write the output file %s\n", a.ausgabeDatei);
    ausgabe = nullptr;
    fehler = true;
  }
  const auto eintrag = offen.find(a.partieNr);
  if (eintrag != offen.end() && --eintrag->second == 0) offen.erase(eintrag);
  const int32_t ersteOffene = offen.empty() ? verteiltBis : std::min(verteiltBis, offen.begin()->first);
  if (!fehler) ZustandFortschreiben(a.zustandsDatei, a.ausgabeDatei, a.pgnDatei, ersteOffene - 1);
}

bool TestposPool_t::ZustandFortschreiben(const char* zustandsDatei, const char* ausgabeDatei, const char* pgnDatei,
                                         int64_t fertig) {
  if (fertig <= erledigt) return true;
  // The file counts games from 0.
  if (!ZustandSchreiben(zustandsDatei, {ausgabeDatei, fertig - 1, pgnDatei})) {
    ausgabe = nullptr;
    fehler = true;
    return false;
  }
  erledigt = fertig;
  return true;
}

bool Testpos(const char* zustandsDatei, int64_t restzeit) {
  // Schritt 1: the state, the positions written before, the games done before; the output file.
  auto generator = std::make_unique<TestposGenerator_t>(zustandsDatei);
  if (!generator->IstBereit()) return false;
  std::FILE* ausgabe = AnhaengenOeffnen(generator->ausgabeDatei.c_str());
  if (!ausgabe) {
    std::fprintf(stderr, "info string Testpos: cannot open the output file %s%s\n", generator->ausgabeDatei.c_str(),
                 Ablehnungsgrund(errno).c_str());
    return false;
  }

  // Schritt 2: the pool and its workers.
  auto pool = std::make_unique<TestposPool_t>();
  pool->restzeit = restzeit;
  pool->erledigt = generator->erledigt;
  pool->verteiltBis = generator->partieNr + 1;
  for (TestposAuftrag_t& a : pool->auftraege) pool->frei[pool->freiAnzahl++] = &a;
  pool->ausgabe = ausgabe;
  int gestartet = 0;
  for (Thread_t*& t : pool->threads) {
    t = ThreadStarten(TestposPool_t::Arbeiter, pool.get(), TestposStapel);
    gestartet += t != nullptr;
  }
  pool->freiSemaphor.Freigeben(TestposArbeiter);

  // Schritt 3: the producer. Without a single worker nothing could be searched.
  if (gestartet == 0) std::fprintf(stderr, "info string Testpos: no worker thread could be started\n");
  bool ende = gestartet == 0;
  while (!ende) {
    pool->freiSemaphor.Warten();
    TestposAuftrag_t* auftrag;
    {
      Sperre_t sperre(pool->ringSperre);
      auftrag = pool->frei[--pool->freiAnzahl];
    }
    ende = !generator->NaechsterKandidat(auftrag) || !pool->Vergeben(auftrag->partieNr);
    if (ende) {
      // Schritt 4: the record goes back, and every job runs to its end.
      {
        Sperre_t sperre(pool->ringSperre);
        pool->frei[pool->freiAnzahl++] = auftrag;
      }
      pool->freiSemaphor.Freigeben();
    } else {
      pool->arbeit[pool->schreibIndex] = auftrag;
      pool->schreibIndex = Weiter(pool->schreibIndex);
      pool->arbeitSemaphor.Freigeben();
    }
  }
  for (int i = 0; i < TestposArbeiter; ++i) pool->freiSemaphor.Warten();

  // Schritt 5: a null job ends each worker; each is waited for before the pool goes.
  std::fill(std::begin(pool->arbeit), std::end(pool->arbeit), nullptr);
  pool->arbeitSemaphor.Freigeben(TestposArbeiter);
  for (Thread_t* t : pool->threads) ThreadBeenden(t);

  // Schritt 6: every game read is done now, also when its candidates were all dropped.
  if (!pool->fehler)
    pool->ZustandFortschreiben(zustandsDatei, generator->ausgabeDatei.c_str(), generator->pgnDatei.c_str(),
                               generator->partieNr);
  bool gut = gestartet > 0 && !pool->fehler && !generator->pgn->HatFehler();
  if (std::fclose(ausgabe) != 0 && !pool->fehler) {
    std::fprintf(stderr, "info string Testpos: cannot write the output file %s\n", generator->ausgabeDatei.c_str());
    gut = false;
  }
  return gut;
}
