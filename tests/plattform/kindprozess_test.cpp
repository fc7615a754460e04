// Child processes as the end-to-end tests and the match manager run them: what the child gets, what comes
// back, the ends of the pipes, and nothing between fork and exec that could deadlock a threaded parent.
#include "plattform/kindprozess.h"

#include <gtest/gtest.h>
#include <pthread.h>
#include <signal.h>

#include <chrono>
#include <cstdlib>
#include <future>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "plattform/signale.h"
#include "plattform/zeit.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define ALLOKATION_PRUEFEN 0  // the sanitizers bring their own operator new
#else
#define ALLOKATION_PRUEFEN 1
namespace {
// Set in every child of this test program right after fork; an allocation there aborts the child.
volatile bool imKind = false;
const int kindMarkiert = pthread_atfork(nullptr, nullptr, [] { imKind = true; });
}  // namespace

void* operator new(std::size_t n) {
  if (imKind) std::abort();
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
#endif

namespace {

struct Lauf_t {
  std::vector<std::string> zeilen;
  std::string fehler;
  std::optional<int> ende;
};

Lauf_t Laufen(const Prozessstart_t& start) {
  Kindprozess_t p;
  Lauf_t lauf;
  if (!p.Starten(start)) return lauf;
  p.EingabeSchliessen();
  std::string zeile;
  while (p.ZeileLesen(zeile, ZeitMs() + 10000) == Lesestatus::Zeile) lauf.zeilen.push_back(zeile);
  lauf.ende = p.Ende(10000);
  lauf.fehler = p.Fehlerausgabe(100, ZeitMs() + 10000);
  return lauf;
}

}  // namespace

TEST(Kindprozess, StartUndRueckweg) {
  SchreibfehlerAbfangen();  // as the engine and the match manager do
  struct Fall_t {
    Prozessstart_t start;
    std::vector<std::string> zeilen;
    std::string fehler;
    int ende;
  };
  const std::string sh = "echo aus; echo fehler >&2; exit 3";
  // The shell reports the death of its child on its standard error, which is this program's and may be a file:
  // beyond the limit too.
  const char* const zuGross =
      "ulimit -f 0; exec 2>/dev/null; f=$(mktemp); (echo x >\"$f\"); s=$?; rm -f \"$f\"; echo $s";
  const Fall_t faelle[] = {
      {{"/bin/sh", {"-c", sh}, true}, {"aus"}, "fehler\n", 3},
      {{"sh", {"-c", sh}, true}, {"aus"}, "fehler\n", 3},  // found on the PATH
      {{"sh", {"-c", "echo $0"}}, {"sh"}, "", 0},         // argument 0 as given
      {{"printf", {"%s|", "a 'b' \"c\"", ""}}, {"a 'b' \"c\"||"}, "", 0},  // a last line without line end
      {{"printf", {"x\\r\\n\\ny"}}, {"x\r", "", "y"}, "", 0},
      {{"sh", {"-c", "head -c 1500000 /dev/zero | tr '\\0' x"}}, {std::string(1 << 20, 'x'), std::string(451424, 'x')},
       "", 0},
      {{"nproc", {}, false, 1}, {"1"}, "", 0},
      {{"sh", {"-c", "kill -9 $$"}}, {}, "", 128 + 9},
      // A child starts with SIGPIPE and SIGXFSZ at their defaults, though this process ignores them: a writer
      // whose reader left dies of the one (141), a writer beyond the file-size limit of the other (153).
      {{"sh", {"-c", "(yes; echo $? >&2) | head -n 1"}, true}, {"y"}, "141\n", 0},
      {{"sh", {"-c", zuGross}}, {"153"}, "", 0},
      {{"gibt-es-nicht", {}}, {}, "", 127},
      {{"/gibt/es/nicht", {}}, {}, "", 127},
      {{"", {}}, {}, "", 127},
  };
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.start.programm + (f.start.argumente.empty() ? "" : " " + f.start.argumente.back()));
    const Lauf_t lauf = Laufen(f.start);
    EXPECT_EQ(lauf.zeilen, f.zeilen);
    EXPECT_EQ(lauf.fehler, f.fehler);
    EXPECT_EQ(lauf.ende, f.ende);
  }
}

// A pipe end inherited by a later child kept an earlier child's input open after it was closed here.
TEST(Kindprozess, SpaetereKinderHaltenKeineRohre) {
  Kindprozess_t a, b;
  ASSERT_TRUE(a.Starten({"cat", {}}));
  ASSERT_TRUE(b.Starten({"cat", {}}));
  a.EingabeSchliessen();
  EXPECT_EQ(a.Ende(10000), 0);
  EXPECT_TRUE(b.Laeuft());
}

TEST(Kindprozess, ZeitablaufBeendenUndToeten) {
  Kindprozess_t p;
  ASSERT_TRUE(p.Starten({"cat", {}}));
  std::string zeile;
  EXPECT_EQ(p.ZeileLesen(zeile, ZeitMs() + 50), Lesestatus::Zeitablauf);
  ASSERT_TRUE(p.Senden("a\nb", ZeitMs() + 10000));
  EXPECT_EQ(p.ZeileLesen(zeile, ZeitMs() + 10000), Lesestatus::Zeile);
  EXPECT_EQ(zeile, "a");
  EXPECT_FALSE(p.Ende(0));
  p.Beenden(10000);  // cat ends at the end of its input
  EXPECT_FALSE(p.Laeuft());
  EXPECT_EQ(p.ZeileLesen(zeile, ZeitMs() + 10000), Lesestatus::Ende);

  // One that does not end on its own is killed.
  ASSERT_TRUE(p.Starten({"sleep", {"60"}}));
  const int64_t start = ZeitMs();
  p.Beenden(50);
  EXPECT_FALSE(p.Laeuft());
  EXPECT_LT(ZeitMs() - start, 10000);
  EXPECT_FALSE(p.Senden("x", ZeitMs() + 10000));
}

// A child that stops reading lets its input pipe fill up, and one may write to standard error without end: the
// write and the reading of standard error give up at their deadlines instead of holding the caller for ever.
TEST(Kindprozess, SendenUndFehlerausgabeEndenZurFrist) {
  static constexpr int FristMs = 300;
  Kindprozess_t p;
  // Run on a thread of its own, so that a call that blocks fails here and is freed by the child's end.
  auto begrenzt = [&p](const char* was, auto aufruf) {
    auto ergebnis = std::async(std::launch::async, aufruf);
    if (ergebnis.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
      ADD_FAILURE() << was << " still waits 10 s after its deadline of " << FristMs << " ms";
      kill(p.Pid(), SIGKILL);
    }
    return ergebnis.get();
  };
  ASSERT_TRUE(p.Starten({"sleep", {"60"}}));
  const std::string viel(1 << 20, 'x');  // more than a pipe holds
  EXPECT_FALSE(begrenzt("Senden", [&] { return p.Senden(viel, ZeitMs() + FristMs); }));
  EXPECT_TRUE(p.Laeuft());

  ASSERT_TRUE(p.Starten({"sh", {"-c", "while :; do echo fehler; done >&2"}, true}));
  const std::string fehler = begrenzt("Fehlerausgabe", [&] { return p.Fehlerausgabe(100, ZeitMs() + FristMs); });
  EXPECT_EQ(fehler.rfind("fehler\nfehler\n", 0), 0u) << fehler.substr(0, 100);
}

// The match manager starts engines from several threads: between fork and exec the child must not allocate.
TEST(Kindprozess, NichtsAlloziertZwischenForkUndExec) {
#if ALLOKATION_PRUEFEN
  ASSERT_EQ(kindMarkiert, 0);
  const Lauf_t lauf = Laufen({"true", {"ein", "paar", "Argumente"}, true, 1});
  EXPECT_EQ(lauf.ende, 0) << "134: the child allocated after fork";
#else
  GTEST_SKIP() << "the sanitizers replace operator new";
#endif
}
