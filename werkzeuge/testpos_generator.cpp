// werkzeuge/testpos_generator.cpp - TestposGenerator_t.
#include "werkzeuge/testpos_generator.h"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <filesystem>
#include <string>

#include "brett/zufallsgenerator.h"
#include "plattform/ablehnung.h"
#include "plattform/lesedatei.h"

namespace {

constexpr size_t MinPartieLaenge = 30;  // plies
constexpr int MinSteine = 6;            // men on the board, kings included
constexpr int32_t MaxVerlaufKandidat = 10;
constexpr int32_t MaxVerlaufPartie = 20;
// The FEN of an output line starts at character 18: two scores of 8 characters and a blank.
constexpr size_t FenSpalte = 17;

}  // namespace

TestposGenerator_t::TestposGenerator_t(const char* datei) : zustandsDatei(datei) {
  // Schritt 1: the state, then the positions already written.
  TestposZustand_t zustand;
  if (!ZustandLesen(datei, zustand) || !DateienVerschieden(datei, zustand)) return;
  ausgabeDatei = zustand.ausgabeDatei;
  pgnDatei = zustand.pgnDatei;
  erledigt = std::max<int64_t>(zustand.partieNr, -1) + 1;
  if (!AusgabeLesen()) return;

  // Schritt 2: the games done before.
  pgn = std::make_unique<PgnLeser_t>(pgnDatei.c_str(), Lesequelle::AuchPipe);
  std::string fen;
  while (partieNr < erledigt && PartieLesen(fen)) {
  }
  zuege.clear();
  zugIndex = 0;
  halbzugIndex = 0;
  bereit = true;
}

bool TestposGenerator_t::AusgabeLesen() {
  // Only a regular file holds earlier lines; a device or a pipe might never end, or block.
  std::error_code fehler;
  if (!std::filesystem::is_regular_file(ausgabeDatei, fehler)) return true;
  // Without its keys every position in it could be written again.
  auto lesefehler = [this](const std::string& grund) {
    std::fprintf(stderr, "info string Testpos: cannot read the output file %s%s\n", ausgabeDatei.c_str(),
                 grund.c_str());
    return false;
  };
  Lesedatei_t f(ausgabeDatei.c_str());
  if (!f.IstOffen()) return lesefehler(f.Grund());
  Textzeile_t zeile;
  uintmax_t ganz = 0;  // bytes up to the end of the last whole line
  bool halb = false;
  while (TextzeileLesen(f, zeile, TestposZeilenLaenge)) {
    halb = !zeile.mitEnde;
    if (!halb) ganz += zeile.laenge;
    Stellung_t s;
    if (zeile.zuLang || zeile.text.size() <= FenSpalte || !s.FenLesen(zeile.text.c_str() + FenSpalte)) continue;
    Halbzugdaten_t hz;
    hz.Berechnen(s);
    if (!halb) schluessel.insert(hz.schluessel);
  }
  if (f.HatFehler()) return lesefehler("");
  if (!halb) return true;
  std::filesystem::resize_file(ausgabeDatei, ganz, fehler);
  std::fprintf(stderr, "info string Testpos: %s the incomplete last line of %s\n",
               fehler ? "cannot remove" : "removed", ausgabeDatei.c_str());
  return !fehler;
}

bool TestposGenerator_t::PartieLesen(std::string& fen) {
  zugIndex = 0;
  if (!pgn->NaechstePartie(zuege, nullptr, &ergebnis, &fen, nullptr, nullptr, INT_MIN)) return false;
  ++partieNr;
  if (ergebnis == ErgebnisUnbekannt || zuege.size() < MinPartieLaenge) zuege.clear();
  return true;
}

bool TestposGenerator_t::Ziehen() {
  const Halbzugdaten_t& alt = halbzug[halbzugIndex];
  if (!stellung.ZugAusfuehren(Zug_t(zuege[zugIndex]), alt, halbzug[1 - halbzugIndex])) return false;
  halbzugIndex = 1 - halbzugIndex;
  ++zugIndex;
  return true;
}

bool TestposGenerator_t::NaechsterKandidat(TestposAuftrag_t* auftrag) {
  uint32_t s = 0;
  for (;;) {
    // Schritt 1: a random skip, longer once five plies passed without a capture or pawn move.
    if (s == 0) s = stellung.verlaufAnzahl >= 6 ? Zufall().Ganzzahl(1, 4) : Zufall().Ganzzahl(1, 2);

    // Schritt 2: the skip. The last position of a game is never a candidate.
    if (zugIndex < zuege.size()) {
      // The reader replayed every move; one that does not play here ends the game all the same.
      while (s > 0 && zugIndex < zuege.size()) {
        if (Ziehen())
          --s;
        else
          zuege.clear();
      }
      if (s == 0) {
        if (zugIndex < zuege.size() && Pruefen(auftrag, s)) return true;
        continue;
      }
    }

    // Schritt 3: the next game that has a result and 30 plies.
    std::string fen;
    if (!PartieLesen(fen)) return false;
    if (zuege.empty()) continue;
    std::printf("<%s>: Partie %6d\n", ausgabeDatei.c_str(), partieNr);
    std::fflush(stdout);
    if (!stellung.FenSetzen(halbzug[halbzugIndex], fen.empty() ? nullptr : fen.c_str())) {
      zuege.clear();
      continue;
    }
    s = Zufall().Ganzzahl(0, 12);
    if (s == 0 && Pruefen(auftrag, s)) return true;
  }
}

bool TestposGenerator_t::Pruefen(TestposAuftrag_t* auftrag, uint32_t& s) {
  const Halbzugdaten_t& hz = halbzug[halbzugIndex];
  const Farbe seite = stellung.seiteAmZug;

  // Schritt 1: too few men, or too long without a capture or pawn move, ends the game's candidates; a
  // shorter quiet spell only passes the position over.
  if (stellung.figuren[Weiss].anzahl[Alle] + stellung.figuren[Schwarz].anzahl[Alle] < MinSteine ||
      stellung.verlaufAnzahl > MaxVerlaufPartie) {
    zuege.clear();
    return false;
  }
  if (stellung.verlaufAnzahl > MaxVerlaufKandidat) return false;

  // Schritt 2: every position is taken once, over all runs.
  if (!schluessel.insert(hz.schluessel).second) return false;

  // Schritt 3: in check, not quiet, or not balanced enough by a bound between 850 and 3500 that the key
  // chooses: one ply more.
  s = 1;
  if (hz.bedrohung[seite].angegriffen & stellung.figuren[seite].bitboard[Koenig]) return false;
  int32_t q = 0;
  if (!suche.IstRuhig(stellung, 0, &q)) return false;
  const uint64_t k = hz.schluessel;
  const int64_t grenze = int64_t(std::min(k % 4151, k % 2651)) + 850;
  if (q < -grenze || q > grenze) return false;

  auftrag->stellung = stellung;
  auftrag->ergebnis = ergebnis;
  auftrag->ruheWert = q;
  auftrag->partieNr = partieNr;
  auftrag->zustandsDatei = zustandsDatei.c_str();
  auftrag->pgnDatei = pgnDatei.c_str();
  auftrag->ausgabeDatei = ausgabeDatei.c_str();
  auftrag->fen[0] = 0;
  auftrag->suchWert = 0;
  return true;
}
