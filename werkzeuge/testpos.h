// werkzeuge/testpos.h - the test-position extractor behind "--Testpos": a producer in the calling thread and
// six workers that search its candidates and append the accepted ones, "%8ld%8ld %s" (quiescence score, search
// score, FEN), to the output file named by the state file.
#pragma once
#include <cstdint>
#include <cstdio>
#include <map>

#include "plattform/kritischer_abschnitt.h"
#include "plattform/semaphor.h"
#include "plattform/thread.h"
#include "werkzeuge/testpos_auftrag.h"

constexpr int TestposArbeiter = 6;
constexpr size_t TestposStapel = 1024000;

// The work pool. The producer fills a free record, puts it into the ring arbeit and releases arbeitSemaphor; a
// worker takes it, searches, writes, and gives it back to frei and freiSemaphor.
struct TestposPool_t {
  TestposAuftrag_t auftraege[TestposArbeiter];
  TestposAuftrag_t* arbeit[TestposArbeiter] = {};  // written by the producer alone, ordered by arbeitSemaphor
  TestposAuftrag_t* frei[TestposArbeiter] = {};
  int32_t freiAnzahl = 0;
  int32_t schreibIndex = 0;  // the producer's
  int32_t leseIndex = 0;
  Semaphor_t freiSemaphor{0, 100};   // free records
  Semaphor_t arbeitSemaphor{0, 100};  // waiting jobs
  KritischerAbschnitt_t ringSperre;   // frei, freiAnzahl, leseIndex
  KritischerAbschnitt_t dateiSperre;  // the files and the progress below
  std::FILE* ausgabe = nullptr;       // null: nothing is written any more
  Thread_t* threads[TestposArbeiter] = {};
  int64_t restzeit = TestposRestzeit;  // the clock of every search, in nodes

  // The progress that the state file records: the last game all of whose candidates are handled, so that a
  // later run starts with the first game that is not, and jobs finishing out of order never move it back.
  std::map<int32_t, int32_t> offen;  // game -> its jobs handed out and not yet finished
  int32_t verteiltBis = 0;  // the games before this one have had every candidate handed out
  int64_t erledigt = 0;     // games 1..erledigt are done, and the state file says so
  bool fehler = false;      // a write failed: no further job is handed out and nothing more is written

  // The worker thread; returns 0 after a null job.
  static unsigned Arbeiter(void* pool);
  // Under dateiSperre: the job's line, then the state when the finished games reach further.
  void Abschliessen(const TestposAuftrag_t& auftrag);
  // Under dateiSperre: false when a failed write ended the run.
  bool Vergeben(int32_t partieNr);
  // Under dateiSperre while workers run: the state file says games 1..fertig are done, unless it says that or more already.
  // False when the write failed.
  bool ZustandFortschreiben(const char* zustandsDatei, const char* ausgabeDatei, const char* pgnDatei,
                            int64_t fertig);
};

// The driver: runs the tool on the state file to the end of the PGN file. restzeit is the clock of every
// search in nodes. False after any failure, each reported on standard error: an unusable state or output file,
// a PGN file that cannot be opened, read or parsed to its end, a failed write, no worker thread.
bool Testpos(const char* zustandsDatei, int64_t restzeit = TestposRestzeit);
