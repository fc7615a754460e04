// The xboard queue: posting order across kinds, a full queue, long messages, and shutdown.
#include "protokoll/xboard_uci_queue.h"

#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "protokoll/eingabe.h"
#include "schnittstelle/ausgabe.h"

namespace {

// Records every command and line in the order the worker carries them out. The command "warte" holds the
// worker until Freigeben; "nochmal" posts again into the queue and records whether that was accepted.
class Protokoll : public Eingabe_t, public Ausgabe_t {
 public:
  void Befehl(char* zeile) override {
    const std::string text = zeile;
    if (text == "warte") {
      std::unique_lock<std::mutex> lock(mutex);
      wartet = true;
      frei.wait(lock, [this] { return freigegeben; });
    }
    if (text == "nochmal") Aufnehmen(queue->Senden("spaet", UciBefehl) ? "angenommen" : "abgelehnt");
    Aufnehmen("befehl " + text);
  }
  void Schreibe(const char* text) override { Aufnehmen(std::string("zeile ") + text); }
  void Fehler(const char* text, const char* detail) override {
    Aufnehmen(std::string("fehler ") + text + "|" + (detail ? detail : "null"));
  }
  void Meldung(const char*, const char*) override {}
  void BestMove(const Stellung_t&, Zug_t, Zug_t) override {}
  void Pv(const Stellung_t&, const PvBericht_t&) override {}

  void Freigeben() {
    std::lock_guard<std::mutex> lock(mutex);
    freigegeben = true;
    frei.notify_all();
  }
  bool Wartet() {
    std::lock_guard<std::mutex> lock(mutex);
    return wartet;
  }
  std::vector<std::string> Eintraege() {
    std::lock_guard<std::mutex> lock(mutex);
    return eintraege;
  }

  XboardUciQueue_t* queue = nullptr;

 private:
  void Aufnehmen(const std::string& eintrag) {
    std::lock_guard<std::mutex> lock(mutex);
    eintraege.push_back(eintrag);
  }

  std::mutex mutex;
  std::condition_variable frei;
  bool wartet = false, freigegeben = false;
  std::vector<std::string> eintraege;
};

void WartenBis(const std::function<bool()>& bedingung) {
  while (!bedingung()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

}  // namespace

TEST(XboardUciQueueThreads, BefehleZeilenUndFehlerInPostingReihenfolge) {
  Protokoll p;
  {
    XboardUciQueue_t queue(&p, &p);
    EXPECT_TRUE(queue.Senden("stop", UciBefehl));
    EXPECT_TRUE(queue.Senden("feature done=1", AusgabeZeile));
    EXPECT_TRUE(queue.Senden("position startpos", UciBefehl));
    EXPECT_TRUE(queue.Senden("unknown command", FehlerZeile, "foo"));
    EXPECT_TRUE(queue.Senden("protocol version 2 required", FehlerZeile, ""));
    EXPECT_TRUE(queue.Senden("go depth 3", UciBefehl));
  }
  EXPECT_EQ(p.Eintraege(), (std::vector<std::string>{"befehl stop", "zeile feature done=1",
                                                     "befehl position startpos", "fehler unknown command|foo",
                                                     "fehler protocol version 2 required|null", "befehl go depth 3"}));
}

// 200 posts while the worker is held: the sender waits for slots (leaving its lock meanwhile) and nothing
// is lost or reordered; a sender that must not wait gets through a full queue at once.
TEST(XboardUciQueueThreads, VolleQueueLaesstWartenOhneVerlustUndVerklemmung) {
  Protokoll p;
  KritischerAbschnitt_t sperre;
  std::atomic<int> gesendet{0};
  {
    XboardUciQueue_t queue(&p, &p);
    queue.Senden("warte", UciBefehl);
    WartenBis([&] { return p.Wartet(); });
    std::thread sender([&] {
      Sperre_t sperrung(sperre);
      for (int i = 0; i < 200; ++i) {
        queue.Senden(("zeile " + std::to_string(i)).c_str(), AusgabeZeile, nullptr, true, &sperre);
        ++gesendet;
      }
    });
    WartenBis([&] { return gesendet >= QueueSlots - 1; });  // "warte" holds the 64th slot
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(gesendet, QueueSlots - 1);  // every slot is taken: the sender waits
    {
      Sperre_t sperrung(sperre);  // the waiting sender does not hold its lock
      EXPECT_TRUE(queue.Senden("eilig", AusgabeZeile, nullptr, false));
    }
    p.Freigeben();
    sender.join();
  }
  const auto e = p.Eintraege();
  ASSERT_EQ(e.size(), 202u);
  EXPECT_EQ(e[0], "befehl warte");
  std::vector<std::string> zeilen;
  for (const auto& eintrag : e)
    if (eintrag.rfind("zeile zeile ", 0) == 0) zeilen.push_back(eintrag.substr(12));
  ASSERT_EQ(zeilen.size(), 200u);
  for (int i = 0; i < 200; ++i) EXPECT_EQ(zeilen[size_t(i)], std::to_string(i));
}

// Messages of every size arrive whole: small ones, one beyond the small slots, one beyond the largest slot.
TEST(XboardUciQueueThreads, LangeNachrichtenKommenGanzAn) {
  Protokoll p;
  const std::string mittel(1500, 'm'), gross(2500, 'g'), riesig(200000, 'r');
  {
    XboardUciQueue_t queue(&p, &p);
    for (const std::string* text : {&mittel, &gross, &riesig}) EXPECT_TRUE(queue.Senden(text->c_str(), AusgabeZeile));
    EXPECT_TRUE(queue.Senden("kurz", FehlerZeile, riesig.c_str()));
  }
  EXPECT_EQ(p.Eintraege(), (std::vector<std::string>{"zeile " + mittel, "zeile " + gross, "zeile " + riesig,
                                                     "fehler kurz|" + riesig}));
}

// Everything posted before the shutdown is carried out; a post during the shutdown is refused.
TEST(XboardUciQueueThreads, AbbauFuehrtAllesAusUndLehntNeuesAb) {
  Protokoll p;
  auto* queue = new XboardUciQueue_t(&p, &p);
  p.queue = queue;
  queue->Senden("warte", UciBefehl);
  queue->Senden("nochmal", UciBefehl);
  queue->Senden("letzte", UciBefehl);
  WartenBis([&] { return p.Wartet(); });
  std::thread abbau([&] { delete queue; });
  int proben = 0;
  while (queue->Senden("probe", UciBefehl)) ++proben;  // the worker is held, so the queue still lives
  p.Freigeben();
  abbau.join();
  const auto e = p.Eintraege();
  ASSERT_EQ(e.size(), size_t(4 + proben));
  EXPECT_EQ(e[0], "befehl warte");
  EXPECT_EQ(e[1], "abgelehnt");
  EXPECT_EQ(e[2], "befehl nochmal");
  EXPECT_EQ(e[3], "befehl letzte");
  for (size_t i = 4; i < e.size(); ++i) EXPECT_EQ(e[i], "befehl probe");
}

TEST(XboardUciQueueThreads, IstFertigErstNachDerAusfuehrung) {
  Protokoll p;
  XboardUciQueue_t queue(&p, &p);
  EXPECT_TRUE(queue.IstFertig());
  queue.Senden("warte", UciBefehl);
  WartenBis([&] { return p.Wartet(); });
  EXPECT_FALSE(queue.IstFertig());  // taken, but not yet carried out
  p.Freigeben();
  WartenBis([&] { return queue.IstFertig(); });
}
