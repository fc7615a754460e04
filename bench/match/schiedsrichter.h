// bench/match/schiedsrichter.h - Schiedsrichter_t: the board core judges the engines' moves and the game's end.
// Everything the engines are told goes through here, so they see exactly the moves that were checked.
#pragma once
#include <string>
#include <vector>

#include "bench/match/startstellung.h"
#include "brett/partiestellung.h"

enum class Zugurteil { Gut, Unlesbar, Illegal };
enum class Spielende { Keins, Matt, Patt, Wiederholung, FuenfzigZuege, Material };

class Schiedsrichter_t {
 public:
  // The UCI text of a move of stellung: castling as the king's two-square move, in Chess960 as the king
  // onto its own rook.
  static std::string UciText(const Stellung_t& stellung, Zug_t zug, bool chess960) {
    Feld nach = zug.nach();
    if (zug.art() == Rochade && chess960) nach = stellung.RochadeTurm(stellung.seiteAmZug, Linie(nach) == 6);
    std::string text{char('a' + Linie(zug.von())), char('8' - Reihe(zug.von())), char('a' + Linie(nach)),
                     char('8' - Reihe(nach))};
    if (zug.art() >= UmwandlungSpringer && zug.art() <= UmwandlungDame) text += "nbrq"[zug.art() - UmwandlungSpringer];
    return text;
  }

  // Coordinate form: two squares and an optional promotion letter, nothing else.
  static bool IstKoordinatentext(const std::string& text) {
    auto feld = [&](size_t i) { return text[i] >= 'a' && text[i] <= 'h' && text[i + 1] >= '1' && text[i + 1] <= '8'; };
    if (text.size() != 4 && text.size() != 5) return false;
    return feld(0) && feld(2) && (text.size() == 4 || std::string("nbrq").find(text[4]) != std::string::npos);
  }

  // False when the FEN is refused or an opening move is not legal there.
  bool Aufstellen(const Startstellung_t& start, bool chess960Partie) {
    chess960 = chess960Partie;
    startFen = start.fen;
    zuege.clear();
    if (!stellung.FenSetzen(hz, start.fen.empty() ? nullptr : start.fen.c_str())) return false;
    for (const auto& zug : start.zuege) {
      if (ZugPruefen(zug) != Zugurteil::Gut) return false;
    }
    return true;
  }

  // Plays text when it is the UCI text of a legal move here. Unlesbar: not coordinate text at all.
  // The text is matched against the generated moves rather than read, so only the one UCI form of each
  // move is taken (the reader would also take other castling forms).
  Zugurteil ZugPruefen(const std::string& text) {
    if (!IstKoordinatentext(text)) return Zugurteil::Unlesbar;
    Zugeintrag liste[ZuglisteLaenge];
    const Zugeintrag* ende = stellung.ZuegeErzeugen(hz, liste);
    for (const Zugeintrag* e = liste; e != ende; ++e) {
      const Zug_t zug(*e);
      if (UciText(stellung, zug, chess960) != text || !stellung.IstLegal(zug, hz)) continue;
      Halbzugdaten_t neu;
      if (!stellung.ZugAusfuehren(zug, hz, neu)) return Zugurteil::Illegal;
      hz = neu;
      zuege.push_back(text);
      return Zugurteil::Gut;
    }
    return Zugurteil::Illegal;
  }

  // The end of the game in the current position; ergebnis +1 White won, -1 Black won, 0 drawn.
  Spielende EndePruefen(int& ergebnis) {
    ergebnis = 0;
    if (stellung.MattOderPatt(hz, &ergebnis)) return ergebnis ? Spielende::Matt : Spielende::Patt;
    switch (stellung.RemisPruefen(hz.schluessel, true)) {
      case DreifacheWiederholung:
        return Spielende::Wiederholung;
      case FuenfzigZuege:
        return Spielende::FuenfzigZuege;
      case MaterialRemis:
        return Spielende::Material;
      default:
        break;
    }
    return stellung.UngenuegendesMaterial() == MaterialRemis ? Spielende::Material : Spielende::Keins;
  }

  // "position startpos moves ..." or "position fen ... moves ..." for the game so far.
  std::string PositionBefehl() const {
    std::string befehl = startFen.empty() ? "position startpos" : "position fen " + startFen;
    if (!zuege.empty()) befehl += " moves";
    for (const auto& zug : zuege) befehl += " " + zug;
    return befehl;
  }

  Farbe AmZug() const { return stellung.seiteAmZug; }
  const std::vector<std::string>& Zuege() const { return zuege; }
  const std::string& StartFen() const { return startFen; }

 private:
  Partiestellung_t stellung;
  Halbzugdaten_t hz;
  bool chess960 = false;
  std::string startFen;
  std::vector<std::string> zuege;
};
