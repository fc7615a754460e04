// One xboard game to its end through two sessions, the engine on a clock and pondering against itself at a
// fixed depth, as a GUI runs it. An independent oracle (stockfish's board) checks every move of both sides and
// judges every position; each session must announce the end exactly when and as the oracle does. Skipped
// without stockfish.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/xboard_sitzung.h"

namespace {

// What the oracle tells about the position after a list of moves from the start position.
struct Befund {
  std::set<std::string> zuege;  // legal moves, in coordinate notation
  std::string fen;
  bool schach = false;
};

class Orakel {
 public:
  explicit Orakel(const std::string& programm) : sf(programm, {}) {
    sf.Senden("uci");
    bereit = !sf.ZeilenBis("uciok").empty();
  }
  ~Orakel() { sf.Senden("quit"); }

  bool Bereit() const { return bereit; }

  Befund Fragen(const std::vector<std::string>& partie) {
    std::string position = "position startpos";
    if (!partie.empty()) position += " moves";
    for (const std::string& z : partie) position += " " + z;
    sf.Senden(position);
    sf.Senden("go perft 1");
    Befund b;
    for (const std::string& zeile : sf.ZeilenBis("Nodes searched", SuchMs)) {
      const size_t doppelpunkt = zeile.find(": ");
      if (doppelpunkt >= 4 && doppelpunkt <= 5 && zeile.find(' ') == doppelpunkt + 1)
        b.zuege.insert(zeile.substr(0, doppelpunkt));
    }
    sf.Senden("d");
    for (const std::string& zeile : sf.ZeilenBis("Checkers:", SuchMs)) {
      if (zeile.rfind("Fen: ", 0) == 0) b.fen = zeile.substr(5);
      if (zeile.rfind("Checkers:", 0) == 0) b.schach = zeile.find_first_not_of(' ', 9) != std::string::npos;
    }
    return b;
  }

 private:
  EngineProzess sf;
  bool bereit = false;
};

std::vector<std::string> Felder(const std::string& fen) {
  std::istringstream s(fen);
  std::vector<std::string> felder;
  for (std::string f; s >> f;) felder.push_back(f);
  return felder;
}

// Neither side can mate: kings alone, one knight or bishop besides, or bishops all on squares of one colour.
bool OhneMattmaterial(const std::string& brett) {
  int leichte = 0, springer = 0, laeuferFarben = 0, reihe = 0, linie = 0;
  for (char c : brett) {
    if (c == '/') {
      ++reihe;
      linie = 0;
      continue;
    }
    if (std::isdigit(static_cast<unsigned char>(c))) {
      linie += c - '0';
      continue;
    }
    const char art = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    if (art == 'p' || art == 'r' || art == 'q') return false;
    if (art == 'n') ++springer, ++leichte;
    if (art == 'b') ++leichte, laeuferFarben |= 1 << ((reihe + linie) % 2);
    ++linie;
  }
  return leichte <= 1 || (springer == 0 && laeuferFarben != 3);
}

// A position as the repetition rule sees it: the FEN without the move clocks.
std::string Stellung(const std::vector<std::string>& fen) {
  return fen[0] + " " + fen[1] + " " + fen[2] + " " + fen[3];
}

// The result line that the position after the last move calls for, "" when the game goes on. wiederholungen
// counts the positions of the game so far, this one included.
std::string Urteil(const Befund& b, const std::map<std::string, int>& wiederholungen) {
  const std::vector<std::string> f = Felder(b.fen);
  if (b.zuege.empty()) {
    if (!b.schach) return "1/2-1/2 {Stalemate}";
    return f[1] == "b" ? "1-0 {White mates}" : "0-1 {Black mates}";
  }
  if (std::atoi(f[4].c_str()) >= 100) return "1/2-1/2 {Draw by 50 move rule}";
  if (OhneMattmaterial(f[0])) return "1/2-1/2 {Insufficient material}";
  if (wiederholungen.at(Stellung(f)) >= 3) return "1/2-1/2 {Draw by repetition}";
  return "";
}

bool IstErgebnis(const std::string& zeile) {
  return zeile.rfind("1-0 ", 0) == 0 || zeile.rfind("0-1 ", 0) == 0 || zeile.rfind("1/2-1/2 ", 0) == 0 ||
         zeile == "resign";
}

std::string ErsteErgebnisZeile(const std::vector<std::string>& zeilen) {
  for (const auto& z : zeilen)
    if (IstErgebnis(z)) return z;
  return "";
}

}  // namespace

TEST(XboardOrakel, PartieBisZumEndeZugUmZugGeprueft) {
  const std::string programm = EngineProzess::Finden("stockfish");
  if (programm.empty()) GTEST_SKIP() << "stockfish not found on the PATH or in /usr/games: oracle game skipped";
  Orakel orakel(programm);
  ASSERT_TRUE(orakel.Bereit());

  // White: the engine on a five-second clock, pondering; Black: the engine at a fixed depth, whose replies
  // the pondering side often expects.
  XboardSitzung weiss, schwarz;
  XboardSitzung* seite[2] = {&weiss, &schwarz};
  for (XboardSitzung* s : seite) {
    s->Senden("new");
    s->Senden("nopost");  // no scores: neither side resigns or offers a draw, the rules end the game
  }
  weiss.Senden("hard");
  weiss.Senden("level 0 0:05 0");
  schwarz.Senden("sd 2");
  weiss.Senden("go");

  std::vector<std::string> partie;
  std::map<std::string, int> wiederholungen;
  Befund stand = orakel.Fragen(partie);
  ++wiederholungen[Stellung(Felder(stand.fen))];
  std::string urteil;
  for (int am = 0; urteil.empty(); am = 1 - am) {
    ASSERT_LT(partie.size(), 1000u) << "no end after 1000 plies";
    const auto zeilen = seite[am]->engine.ZeilenBis("move ", SuchMs);
    ASSERT_FALSE(zeilen.empty()) << "no move at ply " << partie.size() + 1;
    EXPECT_EQ(ErsteErgebnisZeile(zeilen), "") << "a result before ply " << partie.size() + 1;
    EXPECT_FALSE(EnthaeltAnfang(zeilen, "pong ")) << "the ping sent with the opponent's move was answered before "
                                                  << "the move at ply " << partie.size() + 1;
    const std::string zug = zeilen.back().substr(5);
    ASSERT_TRUE(stand.zuege.count(zug)) << "illegal move " << zug << " at ply " << partie.size() + 1 << " in "
                                        << stand.fen;
    partie.push_back(zug);
    stand = orakel.Fragen(partie);
    ASSERT_EQ(Felder(stand.fen).size(), 6u) << "no FEN from the oracle";
    ++wiederholungen[Stellung(Felder(stand.fen))];
    urteil = Urteil(stand, wiederholungen);

    // The mover writes the result line right after its move, the opponent right after taking the move.
    EXPECT_EQ(ErsteErgebnisZeile(seite[am]->BisPong()), urteil) << "mover at ply " << partie.size();
    if (am == 1) weiss.Senden("time 500");  // as a GUI does before each move it passes on
    seite[1 - am]->Senden("usermove " + zug);
    seite[1 - am]->Senden("ping 0");  // the reply must wait for the engine's move
    if (!urteil.empty()) {
      EXPECT_EQ(ErsteErgebnisZeile(seite[1 - am]->BisPong()), urteil) << "opponent at the end";
    }
  }
  for (XboardSitzung* s : seite) s->Beenden();
}
