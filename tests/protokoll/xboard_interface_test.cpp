// The adapter driven by scripted searchers: draw offers and resignation, the budget under "st", which searches
// start, whose moves count and whose reports are kept.
#include "protokoll/xboard_interface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "protokoll/uci_interface.h"
#include "protokoll/xboard_ausgabe.h"
#include "suche/sucher.h"
#include "suche/zeitkontrolle.h"

namespace {

// A principal variation of one move.
PvBericht_t EinZug(const Zug_t& zug, int32_t wert, int64_t knoten) {
  return {.zuege = &zug,
          .anzahl = 1,
          .wert = wert,
          .alpha = -500000,
          .beta = 500000,
          .tiefe = 4,
          .selTiefe = 6,
          .ms = 1,
          .knoten = knoten,
          .hashfull = 0,
          .unterdruecken = false};
}

// Plays the first root move and reports the next scripted score as its principal variation.
class Drehbuch : public Sucher_t {
 public:
  Drehbuch() { ThreadStarten(); }
  ~Drehbuch() override { Beenden(); }

  void Suchen() override {
    const Zug_t zug = zuegeAnfang < zuegeEnde ? *zuegeAnfang : Zug_t();
    int32_t wert = 0;
    {
      std::lock_guard<std::mutex> lock(mutex);
      if (!werte.empty()) {
        wert = werte.front();
        werte.pop_front();
      }
    }
    ausgabe->Pv(*partie, EinZug(zug, wert, 100));
    PonderEndeAbwarten();
    ausgabe->BestMove(*partie, zug, Zug_t());
  }

  void WerteSetzen(const std::vector<int32_t>& neu) {
    std::lock_guard<std::mutex> lock(mutex);
    werte.assign(neu.begin(), neu.end());
  }

 private:
  std::mutex mutex;
  std::deque<int32_t> werte;
};

// Counts its searches. Each runs until it is stopped and then keeps the searcher busy for nachlaufMs, as a
// search whose threads are slow to unwind; it reports no move (the tests hand moves to the adapter). With
// nachlaufBerichte set, the next search stopped reports its root's first move, as current move and as PV, once
// the test opens freigabe: the last words of a search on the board it was started on.
class Bremse : public Sucher_t {
 public:
  Bremse() { ThreadStarten(); }
  ~Bremse() override { Beenden(); }

  void Suchen() override {
    ++starts;
    while (!stopp) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    if (nachlaufBerichte.exchange(false)) {
      const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
      while (!freigabe && std::chrono::steady_clock::now() < ende)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
      ausgabe->CurrMove(*partie, *zuegeAnfang, 1, 0);
      ausgabe->Pv(*partie, EinZug(*zuegeAnfang, 1234, 777));
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(nachlaufMs));
  }

  // False when fewer searches than n started within 10 s.
  bool StartsAbwarten(int n) {
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (starts < n && std::chrono::steady_clock::now() < ende)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return starts >= n;
  }

  std::atomic<int> starts{0};
  std::atomic<int> nachlaufMs{0};
  std::atomic<bool> nachlaufBerichte{false};
  std::atomic<bool> freigabe{false};
};

// Keeps the lines instead of writing them.
class Aufzeichnung : public XBoardAusgabe_t {
 public:
  explicit Aufzeichnung(Zeitkontrolle_t* zeit) : XBoardAusgabe_t(zeit) {}

  void Schreibe(const char* text) override {
    if (KeineAusgabe()) return;
    std::function<void()> einmal;
    {
      std::lock_guard<std::mutex> lock(mutex);
      zeilen.emplace_back(text);
      neu.notify_all();
      einmal.swap(beimSchreiben);
    }
    if (einmal) einmal();
  }

  // Runs once, in the writer's thread, after the next line is kept and before its Schreibe returns.
  void BeimSchreibenSetzen(std::function<void()> f) {
    std::lock_guard<std::mutex> lock(mutex);
    beimSchreiben = std::move(f);
  }

  size_t AnzahlMit(const std::string& prefix) {
    std::lock_guard<std::mutex> lock(mutex);
    return static_cast<size_t>(
        std::count_if(zeilen.begin(), zeilen.end(), [&](const std::string& z) { return z.rfind(prefix, 0) == 0; }));
  }

  // Lines from position `ab` up to the first that begins with prefix; empty when it did not come.
  std::vector<std::string> Bis(size_t& ab, const std::string& prefix) {
    std::unique_lock<std::mutex> lock(mutex);
    const auto ende = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    for (size_t i = ab;; ++i) {
      if (!neu.wait_until(lock, ende, [&] { return zeilen.size() > i; })) return {};
      if (zeilen[i].rfind(prefix, 0) == 0) {
        std::vector<std::string> teil(zeilen.begin() + long(ab), zeilen.begin() + long(i) + 1);
        ab = i + 1;
        return teil;
      }
    }
  }

 private:
  std::mutex mutex;
  std::condition_variable neu;
  std::vector<std::string> zeilen;
  std::function<void()> beimSchreiben;
};

template <class SucherArt>
struct AdapterMit {
  AdapterMit() : ausgabe(&zeit), uci(&sucher, UciOptionen, &zeit, &ausgabe), xboard(&uci, &uci.Optionen(), &ausgabe) {
    ausgabe.InterfaceSetzen(&xboard);
    Senden("protover 2");
    EXPECT_FALSE(ausgabe.Bis(gelesen, "feature done=1").empty());
  }
  ~AdapterMit() { Senden("quit"); }

  void Senden(const std::string& zeile) {
    std::string text = zeile;
    xboard.Befehl(text.data());
  }

  // The engine plays White: four moves, the opponent answering with his first legal move each time.
  // Returns the lines from the first move to the reply of a ping after the fourth.
  std::vector<std::string> VierZuege() {
    Partiestellung_t spiel;
    Halbzugdaten_t hz[2];
    int index = 0;
    spiel.FenSetzen(hz[0], nullptr);
    std::vector<std::string> alle;
    Senden("go");
    for (int zug = 1;; ++zug) {
      const auto zeilen = ausgabe.Bis(gelesen, "move ");
      if (zeilen.empty()) return {};
      alle.insert(alle.end(), zeilen.begin(), zeilen.end());
      if (zug == 4) break;
      const Zug_t eigener = spiel.ZugLesen(zeilen.back().c_str() + 5);
      EXPECT_TRUE(spiel.ZugAusfuehren(eigener, hz[index], hz[1 - index]));
      index = 1 - index;
      Zugeintrag liste[ZuglisteLaenge];
      Zugeintrag* ende = spiel.ZuegeErzeugen(hz[index], liste);
      const Zugeintrag* antwort = liste;
      while (antwort < ende && !spiel.IstLegal(Zug_t(*antwort), hz[index])) ++antwort;
      char text[8];
      spiel.ZugSchreiben(Zug_t(*antwort), text);
      EXPECT_TRUE(spiel.ZugAusfuehren(Zug_t(*antwort), hz[index], hz[1 - index]));
      index = 1 - index;
      Senden(std::string("usermove ") + text);
    }
    Senden("ping 1");
    const auto rest = ausgabe.Bis(gelesen, "pong 1");
    alle.insert(alle.end(), rest.begin(), rest.end());
    return alle;
  }

  SucherArt sucher;
  Zeitkontrolle_t zeit;
  Aufzeichnung ausgabe;
  UciInterface_t uci;
  XBoardInterface_t xboard;
  size_t gelesen = 0;
};

using Adapter = AdapterMit<Drehbuch>;

struct Fall {
  const char* name;
  bool gegnerBietetRemis;
  std::vector<int32_t> werte;  // in Millibauer, the engine's view, oldest first
  const char* erwartet;        // "offer draw", "resign" or nullptr for neither
};

const Fall Faelle[] = {
    {"four scores at or below -7000, falling: resign", false, {-7000, -7500, -8000, -9000}, "resign"},
    {"the latest better than the one before: play on", false, {-9000, -8000, -7500, -7000}, nullptr},
    {"one score above the limit: play on", false, {-6999, -8000, -8500, -9000}, nullptr},
    {"offer pending, the last three at most 1: accept", true, {900, -300, 1, 0}, "offer draw"},
    {"offer pending, the engine is better: decline", true, {0, 0, 0, 50}, nullptr},
    {"no offer pending: no draw before the 21st move", false, {0, 0, 0, 0}, nullptr},
};

}  // namespace

TEST(XBoardInterfaceThreads, RemisangebotUndAufgabeNachDenLetztenWerten) {
  for (const Fall& f : Faelle) {
    Adapter a;
    a.Senden("new");
    a.Senden("force");  // the engine takes White with "go"
    if (f.gegnerBietetRemis) a.Senden("draw");
    a.sucher.WerteSetzen(f.werte);
    const auto zeilen = a.VierZuege();
    ASSERT_FALSE(zeilen.empty()) << f.name;
    size_t zuege = 0;
    bool offer = false, resign = false;
    for (const auto& z : zeilen) {
      zuege += z.rfind("move ", 0) == 0;
      if (z == "offer draw") {
        offer = true;
        EXPECT_EQ(zuege, 3u) << f.name << ": offered before the 4th move";
      }
      if (z == "resign") {
        resign = true;
        EXPECT_EQ(zuege, 4u) << f.name << ": resigned after the 4th move";
      }
    }
    const std::string erwartet = f.erwartet ? f.erwartet : "";
    EXPECT_EQ(offer, erwartet == "offer draw") << f.name;
    EXPECT_EQ(resign, erwartet == "resign") << f.name;
  }
}

// Under "st" the search gets less than the fixed time: the move must arrive within it, measured by the GUI.
// The reserve stays small at a long fixed time (the scripted searcher moves at once, whatever its budget).
TEST(XBoardInterfaceThreads, FesteZeitProZugMitReserve) {
  struct Fall {
    const char* befehl;
    int64_t ms;
  };
  for (const Fall& f : {Fall{"st 1", 1000}, Fall{"st 0.2", 200}, Fall{"st 30", 30000}, Fall{"st 60", 60000},
                        Fall{"st 600", 600000}}) {
    Adapter a;
    a.Senden("new");
    a.Senden("force");
    a.Senden(f.befehl);
    a.Senden("go");
    ASSERT_FALSE(a.ausgabe.Bis(a.gelesen, "move ").empty()) << f.befehl;
    EXPECT_LT(a.zeit.hartMs, f.ms - std::min<int64_t>(f.ms / 20, 50) + 1) << f.befehl;
    EXPECT_GE(a.zeit.hartMs, std::max<int64_t>(f.ms / 2, f.ms - 500)) << f.befehl;
  }
}

// The two ways out while the engine thinks on its move and the GUI's move has just queued the next search
// behind the silent stop of this one (the stop takes a while): the queued search never starts.
TEST(XBoardInterfaceThreads, NachDemEndeStartetKeineSucheMehr) {
  for (const char* ende : {"quit", "protover 1"}) {
    AdapterMit<Bremse> a;
    a.sucher.nachlaufMs = 500;
    a.Senden("new");
    a.Senden("force");
    a.Senden("st 1000");
    a.Senden("go");
    ASSERT_TRUE(a.sucher.StartsAbwarten(1)) << ende;
    a.Senden("usermove e2e4");
    a.Senden(ende);
    EXPECT_EQ(a.sucher.starts, 1) << ende;
  }
}

// Only the move of the search the adapter waits for, while the engine is on move, is played: not the move of
// an older search (here the analysis that "go" left), nor one that comes when no move is wanted any more.
TEST(XBoardInterfaceThreads, NurDerZugDerGewolltenSucheZaehlt) {
  AdapterMit<Bremse> a;
  a.Senden("new");
  a.Senden("force");
  a.Senden("analyze");
  a.Senden("go");  // search 2, on White's move; search 1 was the analysis
  ASSERT_TRUE(a.sucher.StartsAbwarten(2));  // the silent stop before it has run: moves would be written
  const char* const nach1e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
  struct Schritt {
    const char* fen;  // where the move is read; nullptr the start position
    const char* zug;
    uint32_t nummer;
    size_t zuegeDanach;  // "move" lines written so far
  };
  const Schritt schritte[] = {
      {nullptr, "e2e4", 1, 0},  // the engine thinks: the analysis's move is dropped
      {nullptr, "e2e4", 2, 1},  // the wanted search's move is played; the engine no longer thinks
      {nach1e4, "e7e5", 2, 1},  // the same search again
      {nach1e4, "e7e5", 1, 1},  // the older search, with no move wanted
  };
  for (const Schritt& s : schritte) {
    Halbzugdaten_t hz;
    Partiestellung_t spiel;
    ASSERT_TRUE(spiel.FenSetzen(hz, s.fen));
    a.xboard.EigenenZugAnnehmen(spiel.ZugLesen(s.zug), Zug_t(), s.nummer);
    EXPECT_EQ(a.ausgabe.AnzahlMit("move "), s.zuegeDanach) << s.zug << " of search " << s.nummer;
  }
  EXPECT_EQ(a.ausgabe.AnzahlMit("move e2e4"), 1u);
}

// In analyze mode a change of the board starts the new analysis at once, while the old search still runs on
// behind its silent stop. What it reports then belongs to the board before: the hint, the counts and move of
// "." and the score stay those of the new analysis, which has reported nothing yet.
TEST(XBoardInterfaceThreads, BerichteDerGestopptenSucheZaehlenNicht) {
  AdapterMit<Bremse> a;
  a.sucher.nachlaufBerichte = true;
  a.Senden("new");
  a.Senden("post");
  a.Senden("analyze");
  ASSERT_TRUE(a.sucher.StartsAbwarten(1));
  a.Senden("usermove e2e4");  // the new analysis's statistics are set before this returns
  a.sucher.freigabe = true;
  ASSERT_TRUE(a.sucher.StartsAbwarten(2));
  a.Senden("hint");
  a.Senden(".");
  a.Senden("ping 1");
  const auto zeilen = a.ausgabe.Bis(a.gelesen, "pong 1");
  ASSERT_FALSE(zeilen.empty());
  for (const auto& z : zeilen) EXPECT_EQ(z.rfind("Hint:", 0), std::string::npos) << z;
  const auto stat =
      std::find_if(zeilen.begin(), zeilen.end(), [](const std::string& z) { return z.rfind("stat01:", 0) == 0; });
  ASSERT_NE(stat, zeilen.end());
  EXPECT_TRUE(std::regex_match(*stat, std::regex("stat01: *\\d+ +0 +0 +21 +20 *"))) << *stat;
  EXPECT_EQ(a.ausgabe.LetzterWert(), KeinWert);
}

// The check that a report belongs to the running search and the report's writes are one step: a report that
// waits for the statistics lock while the reset for the next search is made must be dropped, not written after
// it. The reset is made while the running search writes a thinking line, which holds the lock (it is
// re-entrant), and the second report is sent meanwhile from another thread, so that it waits behind it.
TEST(XBoardAusgabeThreads, BerichtHinterDemZuruecksetzenZaehltNicht) {
  Partiestellung_t spiel;
  Halbzugdaten_t hz;
  spiel.FenSetzen(hz, nullptr);
  const Zug_t e2e4 = spiel.ZugLesen("e2e4"), d2d4 = spiel.ZugLesen("d2d4");
  for (const bool alsPv : {true, false}) {  // the waiting report: a PV, or a current move
    Zeitkontrolle_t zeit;
    Aufzeichnung ausgabe(&zeit);
    ausgabe.AnalyseStatistik(true, 20, 1);
    std::thread zweiter;
    ausgabe.BeimSchreibenSetzen([&] {
      std::atomic<bool> gestartet{false};
      zweiter = std::thread([&] {
        gestartet = true;
        if (alsPv)
          ausgabe.Pv(spiel, EinZug(d2d4, 1234, 777));
        else
          ausgabe.CurrMove(spiel, d2d4, 7, 0);
      });
      while (!gestartet) std::this_thread::yield();
      // Time for the second report to make a check outside the lock, which the test must catch.
      std::this_thread::sleep_for(std::chrono::milliseconds(100));
      ausgabe.AnalyseStatistik(true, 30, 2);
    });
    ausgabe.Pv(spiel, EinZug(e2e4, 50, 100));
    zweiter.join();
    EXPECT_EQ(ausgabe.AnzahlMit("4 5 "), 1u) << alsPv;  // the running search's line, with its 0.05 pawns
    EXPECT_EQ(ausgabe.AnzahlMit("4 124 "), 0u) << alsPv;
    std::string hint, stat;
    EXPECT_FALSE(ausgabe.Hint(hint)) << hint;
    ASSERT_TRUE(ausgabe.Stat01(stat));
    EXPECT_TRUE(std::regex_match(stat, std::regex("stat01: *\\d+ +0 +0 +31 +30 *"))) << alsPv << ": " << stat;
    EXPECT_EQ(ausgabe.LetzterWert(), KeinWert) << alsPv;
  }
}
