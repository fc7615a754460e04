// An independent oracle: per-move perft counts ("divide") compared with stockfish's "go perft" on positions
// reached by seeded random games from standard and Chess960 starts. Skipped when stockfish is not installed.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "brett/perft.h"
#include "brett/ruecknahme.h"
#include "e2e/engine_prozess.h"
#include "perft_daten.h"
#include "tests/brett/legale_zuege.h"

namespace {

using Teilung = std::map<std::string, uint64_t>;

struct Fall_t {
  std::string fen;              // start of the game, as the oracle reads it
  std::vector<std::string> zuege;  // in the oracle's notation
  bool chess960;
  Teilung erwartet;             // ours
};

// The oracle writes castling as e1g1 in standard chess and as the king onto its rook in Chess960.
std::string OrakelText(const Stellung_t& s, Zug_t zug, bool chess960) {
  Stellung_t kopie = s;
  kopie.chess960 = kopie.rochadeAufTurm = chess960;
  char text[8];
  return kopie.ZugSchreiben(zug, text);
}

Teilung Teilen(Stellung_t& s, const Halbzugdaten_t& hz, int tiefe, bool chess960) {
  Teilung t;
  Zugeintrag liste[ZuglisteLaenge];
  PerftTabelle_t ohne(0);
  for (Zugeintrag *e = liste, *ende = s.ZuegeErzeugen(hz, liste); e != ende; ++e) {
    Halbzugdaten_t neu;
    Ruecknahme_t r(s);
    if (!s.ZugAusfuehren(Zug_t(*e), hz, neu, &r)) continue;
    uint64_t n = tiefe > 1 ? ohne.Perft(s, neu, tiefe - 1) : 1;
    r.Zuruecknehmen();
    t[OrakelText(s, Zug_t(*e), chess960)] = n;
  }
  return t;
}

uint64_t zustand = 0x9e3779b97f4a7c15ull;
unsigned Zufall(unsigned n) {
  zustand ^= zustand << 13;
  zustand ^= zustand >> 7;
  zustand ^= zustand << 17;
  return unsigned(zustand % n);
}

// Plays up to laenge random legal moves from the start of f and records the divide of the end position.
void ZufallsPartie(Fall_t& f, Partiestellung_t p, Halbzugdaten_t hz, int laenge, int tiefe) {
  for (int i = 0; i < laenge; ++i) {
    const std::vector<Zug_t> legal = LegaleZuege(p);
    if (legal.empty()) break;
    Zug_t zug = legal[Zufall(unsigned(legal.size()))];
    f.zuege.push_back(OrakelText(p, zug, f.chess960));
    Halbzugdaten_t neu;
    ASSERT_TRUE(p.ZugAusfuehren(zug, hz, neu));
    hz = neu;
  }
  f.erwartet = Teilen(p, hz, tiefe, f.chess960);
}

// Runs every case through one oracle process, each answer read before the next question.
std::vector<Teilung> OrakelFragen(const std::string& programm, const std::vector<Fall_t>& faelle, int tiefe) {
  EngineProzess orakel(programm, {});
  orakel.Senden("uci");
  if (orakel.ZeilenBis("uciok").empty()) return {};
  std::vector<Teilung> antworten;
  for (const Fall_t& f : faelle) {
    orakel.Senden(std::string("setoption name UCI_Chess960 value ") + (f.chess960 ? "true" : "false"));
    std::string position = "position fen " + f.fen;
    if (!f.zuege.empty()) position += " moves";
    for (const std::string& z : f.zuege) position += " " + z;
    orakel.Senden(position);
    orakel.Senden("go perft " + std::to_string(tiefe));
    Teilung t;
    for (;;) {
      const auto zeile = orakel.Zeile(SuchMs);
      if (!zeile) return antworten;
      if (zeile->rfind("Nodes searched", 0) == 0) break;
      const size_t doppelpunkt = zeile->find(": ");
      if (doppelpunkt >= 4 && doppelpunkt <= 5 && zeile->find(' ') == doppelpunkt + 1)
        t[zeile->substr(0, doppelpunkt)] = std::strtoull(zeile->c_str() + doppelpunkt + 2, nullptr, 10);
    }
    antworten.push_back(t);
  }
  orakel.Senden("quit");
  return antworten;
}

}  // namespace

TEST(Orakel, TeilungGleichStockfish) {
  std::string programm = EngineProzess::Finden("stockfish");
  if (programm.empty()) GTEST_SKIP() << "stockfish not found on the PATH or in /usr/games: oracle comparison skipped";
  const int tiefe = 4;
  std::vector<Fall_t> faelle;
  for (const PerftZeile_t& z : PerftDatenLesen()) {
    Partiestellung_t p;
    Halbzugdaten_t hz;
    ASSERT_TRUE(PerftStellungSetzen(z.stellung, p, hz));
    char fen[100];
    std::string start = z.stellung.rfind("chess960", 0) == 0 ? std::string(p.FenSchreiben(fen)) + " 0 1" : z.stellung;
    for (int laenge : {0, 7, 16}) {
      Fall_t f{start, {}, p.chess960 != 0, {}};
      ZufallsPartie(f, p, hz, laenge, tiefe);
      faelle.push_back(f);
    }
  }
  ASSERT_GE(faelle.size(), 36u);
  std::vector<Teilung> antworten = OrakelFragen(programm, faelle, tiefe);
  ASSERT_EQ(antworten.size(), faelle.size()) << "the oracle did not answer every position";
  for (size_t i = 0; i < faelle.size(); ++i) {
    std::string partie = faelle[i].fen;
    for (const std::string& z : faelle[i].zuege) partie += " " + z;
    EXPECT_EQ(faelle[i].erwartet, antworten[i]) << partie;
  }
}
