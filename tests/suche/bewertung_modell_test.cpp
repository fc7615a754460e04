// tests/suche/bewertung_modell_test.cpp - the engine's evaluation against the test model
// (tests/suche/bewertungsmodell.h), term by term, over positions from games of random legal moves (standard and
// Chess960 starts) and random placements of the endgames the recogniser knows.
#include <gtest/gtest.h>

#include <array>
#include <random>
#include <string>
#include <vector>

#include "brett/ruecknahme.h"
#include "suche/bewertung.h"
#include "tests/bitbase/stellung_helfer.h"
#include "tests/suche/bewertungsmodell.h"
#include "tests/suche/stellung_aus_fen.h"
#include "tests/suche/zufallsstellungen.h"

namespace {

// Static storage starts both tables zeroed, and every corpus position below reuses them, so
// lookups also meet slots that earlier positions left filled under other keys.
MaterialEintrag_t materialTabelle[MaterialTabelleGroesse];
BauernEintrag_t bauernTabelle[BauernTabelleGroesse];

// Random legal placements of kings and the given men ("PNBRQ" White, "pnbrq" Black), each with its
// colour-mirrored twin.
void PlatzierungenSammeln(const std::string& maenner, int anzahl, std::mt19937& zufall,
                          std::vector<Stellung_t>& stellungen) {
  // gefunden grows only when a placement is accepted, so a rejected draw is retried without
  // counting; each accepted one adds two positions.
  for (int gefunden = 0; gefunden < anzahl;) {
    char brett[64];
    std::fill(brett, brett + 64, ' ');
    // Squares are drawn until a free one turns up; pawns are never put on the first or last eight
    // indices, so none stands on a back rank.
    auto setzen = [&](char c) {
      for (;;) {
        const int f = int(zufall() % 64);
        if (brett[f] != ' ' || ((c == 'P' || c == 'p') && (f < 8 || f >= 56))) continue;
        brett[f] = c;
        return;
      }
    };
    setzen('K');
    setzen('k');
    for (char c : maenner) setzen(c);
    std::string fen = Brettstellung(brett);
    // Castling and en passant are always "-", since a random placement carries neither.
    fen += zufall() % 2 ? " w - - 0 1" : " b - - 0 1";
    Stellung_t st;
    if (!st.FenLesen(fen.c_str())) continue;
    Halbzugdaten_t hz;
    hz.Berechnen(st);
    const Farbe wartet = Gegner(st.seiteAmZug);
    // If the side not to move is in check, no legal move could have led here, so the placement is
    // dropped.
    if (hz.bedrohung[wartet].angegriffen & st.figuren[wartet].bitboard[Koenig]) continue;
    stellungen.push_back(st);
    // emplace_back returns the new default-constructed element, which Spiegeln fills as the
    // colour-mirrored copy of st.
    stellungen.emplace_back().Spiegeln(st);
    ++gefunden;
  }
}

std::vector<Stellung_t> Korpus() {
  std::vector<Stellung_t> stellungen;
  // The fixed seed makes the corpus the same on every run, so a reported FEN can be reproduced;
  // the placements below draw from the same generator after the games.
  std::mt19937 zufall(21);
  for (int partie = 0; partie < 30; ++partie) {
    Stellung_t st;
    // Games 2, 5, …, 29 (ten of the thirty) start from a random Chess960 set-up; the rest start
    // from a default-constructed position.
    if (partie % 3 == 2) st.Chess960Setzen(int(zufall() % 960));
    PartieSammeln(st, zufall, 200, stellungen);
  }
  // There are 32 material strings with 150 accepted placements each, giving 9600 positions with
  // the twins.
  for (const char* maenner : {"P",    "N",   "R",   "Q",    "Pp",    "Nb",    "Rn",  "Rb",   "Qr",   "NN",   "BN",
                              "BP",   "RPr", "NPr", "BPr",  "RNr",   "RBr",   "NNp", "RPrn", "RPrb", "BPnb", "NPbb",
                              "BPnn", "QRr", "BPb", "BPPb", "BPPPb", "RBPrb", "Pn",  "PPn",  "RRPr", "BNPn"})
    PlatzierungenSammeln(maenner, 150, zufall, stellungen);
  return stellungen;
}

TEST(BewertungModell, EveryTermAgreesWithTheModel) {
  const std::vector<Stellung_t> korpus = Korpus();
  char fen[96];
  int fehler = 0;
  for (const Stellung_t& st : korpus) {
    Halbzugdaten_t hz;
    hz.Berechnen(st);
    const ModellTerme_t m = ModellBewerten(st, hz);
    const MaterialEintrag_t& me = MaterialEintrag(st, hz, materialTabelle);
    const BauernEintrag_t& be = BauernEintrag(st, hz, bauernTabelle);
    // The recogniser's verdict is compared field by field, both its kind and its value.
    const EndspielErgebnis_t e = ErkenneEndspiel(st);
    std::string unterschied;
    // Differing term names are gathered into one string, so a failing position lists every term
    // that disagrees at once.
    auto pruefe = [&](const char* name, bool gleich) {
      if (!gleich) unterschied += std::string(" ") + name;
    };
    pruefe("weiss", me.weiss == m.weiss);
    pruefe("schwarz", me.schwarz == m.schwarz);
    pruefe("phase", me.phase == m.phase);
    pruefe("materialWert", me.wert == m.materialWert);
    pruefe("ungleichgewicht", me.ungleichgewicht == m.ungleichgewicht);
    pruefe("bauern", be.wert == m.bauern);
    pruefe("freibauern", be.freibauern == m.freibauern);
    pruefe("fangWeiss", be.fangWeiss == m.fangWeiss);
    pruefe("fangSchwarz", be.fangSchwarz == m.fangSchwarz);
    pruefe("vorpostenWeiss", be.vorpostenWeiss == m.vorpostenWeiss);
    pruefe("vorpostenSchwarz", be.vorpostenSchwarz == m.vorpostenSchwarz);
    pruefe("rueckstaendigOffen", be.rueckstaendigOffen == m.rueckstaendigOffen);
    pruefe("offeneLinien", be.offeneLinien == m.offeneLinien);
    pruefe("mobilitaet", FigurenMobilitaet(st, hz, be) == m.mobilitaet);
    pruefe("figurenwertung", Figurenwertung(st, hz, be) == m.figurenwertung);
    pruefe("koenigsAktivitaet", KoenigsAktivitaet(st, hz, be) == m.koenigsAktivitaet);
    pruefe("koenigssicherheit", Koenigssicherheit(st, hz, be, me.weiss, me.schwarz) == m.koenigssicherheit);
    pruefe("bewertung", Bewerte(st, hz, materialTabelle, bauernTabelle) == m.bewertung);
    pruefe("endspiel.art", e.art == m.endspiel.art);
    pruefe("endspiel.wert", e.wert == m.endspiel.wert);
    pruefe("statisch", StatischeBewertung(st, hz, materialTabelle, bauernTabelle) == m.statisch);
    // Only the first 40 differing positions are reported, but fehler counts them all for the final
    // check.
    if (!unterschied.empty() && ++fehler <= 40) ADD_FAILURE() << st.FenSchreiben(fen) << ":" << unterschied;
  }
  EXPECT_EQ(fehler, 0) << "of " << korpus.size() << " positions";
}

// Every count of every piece type against a few backgrounds, then random mixtures within the piece limits:
// the material table, the trade-down correction, the imbalance tables and the phase, cell by cell.
TEST(BewertungModell, MaterialEntryForEveryCount) {
  // Row {} is all zeros. In each row the counts are set by index, and only the entries Bauer to
  // Dame are varied below.
  const int8_t hintergruende[][7] = {{}, {0, 8, 2, 2, 2, 1}, {0, 3, 0, 1, 1, 0}, {0, 0, 1, 0, 0, 1}};
  std::mt19937 zufall(2130);
  std::vector<std::pair<std::array<int8_t, 7>, std::array<int8_t, 7>>> faelle;
  for (const auto& h : hintergruende)
    for (int t = Bauer; t <= Dame; ++t)
      for (int n = 0; n <= MaxAnzahl[t]; ++n)
        for (int c = 0; c < 2; ++c) {
          std::array<int8_t, 7> w, s;
          std::copy(h, h + 7, w.begin());
          std::copy(h, h + 7, s.begin());
          (c == 0 ? w : s)[t] = int8_t(n);
          faelle.push_back({w, s});
        }
  // Each side's count of each type is drawn independently from 0 to MaxAnzahl[t].
  for (int i = 0; i < 20000; ++i) {
    std::array<int8_t, 7> a[2] = {};
    for (auto& seite : a)
      for (int t = Bauer; t <= Dame; ++t) seite[t] = int8_t(zufall() % (MaxAnzahl[t] + 1));
    faelle.push_back({a[0], a[1]});
  }
  for (const auto& [w, s] : faelle) {
    int8_t wf[7], sf[7];
    std::copy(w.begin(), w.end(), wf);
    std::copy(s.begin(), s.end(), sf);
    // Value-initialised, so any field MaterialBerechnen leaves alone reads zero rather than
    // garbage.
    MaterialEintrag_t e{};
    MaterialBerechnen(wf, sf, e);
    const MaterialEintrag_t m = ModellMaterial(wf, sf);
    const std::string text = "counts " + std::to_string(w[1]) + std::to_string(w[2]) + std::to_string(w[3]) +
                             std::to_string(w[4]) + std::to_string(w[5]) + " against " + std::to_string(s[1]) +
                             std::to_string(s[2]) + std::to_string(s[3]) + std::to_string(s[4]) + std::to_string(s[5]);
    // ASSERT_EQ returns from the test at the first differing case, so only one material mixture is
    // reported.
    ASSERT_EQ(e.weiss, m.weiss) << text;
    ASSERT_EQ(e.schwarz, m.schwarz) << text;
    ASSERT_EQ(e.phase, m.phase) << text;
    ASSERT_EQ(e.wert, m.wert) << text;
    ASSERT_EQ(e.ungleichgewicht, m.ungleichgewicht) << text;
  }
}

}  // namespace
