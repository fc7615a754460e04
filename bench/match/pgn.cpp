// bench/match/pgn.cpp
#include "bench/match/pgn.h"

#include <algorithm>
#include <cstdlib>
#include <ctime>

namespace {

// Quotes and backslashes get a backslash in front: the value a"b gives [White "a\"b"].
std::string Tag(const char* name, const std::string& wert) {
  std::string text = std::string("[") + name + " \"";
  for (char c : wert) {
    if (c == '"' || c == '\\') text += '\\';
    text += c;
  }
  return text + "\"]\n";
}

// Uses only the sign of the result: positive is a White win, negative a Black win, zero a draw.
const char* ErgebnisText(int ergebnis) { return ergebnis > 0 ? "1-0" : ergebnis < 0 ? "0-1" : "1/2-1/2"; }

}  // namespace

std::string PgnText(const Partiebericht_t& bericht, const std::string& weiss, const std::string& schwarz, int runde,
                    bool chess960) {
  // The Date tag uses the local calendar date of the moment the PGN is written.
  char datum[16];
  const std::time_t jetzt = std::time(nullptr);
  std::tm zeit{};
  localtime_r(&jetzt, &zeit);
  std::strftime(datum, sizeof datum, "%Y.%m.%d", &zeit);

  std::string text = Tag("Event", "qmatch") + Tag("Site", "?") + Tag("Date", datum) +
                     Tag("Round", std::to_string(runde)) + Tag("White", weiss) + Tag("Black", schwarz) +
                     Tag("Result", ErgebnisText(bericht.ergebnis));
  if (chess960) text += Tag("Variant", "chess960");
  // An empty startFen means the standard start, which needs no SetUp or FEN tag.
  if (!bericht.startFen.empty()) text += Tag("SetUp", "1") + Tag("FEN", bericht.startFen);
  text += Tag("PlyCount", std::to_string(bericht.zuege.size())) + Tag("Termination", GrundText(bericht.grund));
  text += "\n";

  // The move numbers follow the FEN's side and number; a start with Black to move begins with "1...".
  int nummer = 1;
  bool schwarzAmZug = false;
  if (!bericht.startFen.empty()) {
    const size_t seite = bericht.startFen.find(' ');
    // The side to move is the FEN's second field, found right after the first space.
    schwarzAmZug = seite != std::string::npos && bericht.startFen.compare(seite, 3, " b ") == 0;
    const size_t letztes = bericht.startFen.find_last_of(' ');
    // The last field is the full-move number. Text that atoi cannot read gives 0, which is raised
    // to 1.
    if (letztes != std::string::npos) nummer = std::max(1, std::atoi(bericht.startFen.c_str() + letztes + 1));
  }
  std::string zeile;
  // Starts a new line before a word that would push the line past 79 characters, counting the
  // joining space.
  auto anhaengen = [&](const std::string& wort) {
    if (zeile.size() + wort.size() + 1 > 79) {
      text += zeile + "\n";
      zeile.clear();
    }
    zeile += (zeile.empty() ? "" : " ") + wort;
  };
  for (size_t i = 0; i < bericht.zuege.size(); ++i) {
    // White moves get "N. ", Black's first move after a Black-to-move start gets "N... ", and
    // later Black moves get no number. A start at move 12 with Black to move gives "12... e7e5 13.
    // g1f3".
    const std::string zahl = !schwarzAmZug ? std::to_string(nummer) + ". " : i == 0 ? std::to_string(nummer) + "... " : "";
    anhaengen(zahl + bericht.zuege[i]);
    // The number advances after each Black move.
    if (schwarzAmZug) ++nummer;
    schwarzAmZug = !schwarzAmZug;
  }
  // The reason comment and the result are the last tokens, wrapped like the moves.
  anhaengen(std::string("{") + GrundText(bericht.grund) + "}");
  anhaengen(ErgebnisText(bericht.ergebnis));
  return text + zeile + "\n\n";
}
