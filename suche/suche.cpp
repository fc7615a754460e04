// suche/suche.cpp - Suche_t: construction, the search start, the iteration loop and the final move.
#include "suche/suche.h"

#include <algorithm>
#include <cstring>

#include "brett/tabellen.h"
#include "plattform/speicher.h"
#include "plattform/zeit.h"
#include "schnittstelle/ausgabe.h"
#include "schnittstelle/optionen.h"
#include "suche/zeitkontrolle.h"

namespace {

constexpr Bitboard AeussereReihen = 0xffff00000000ffffull;  // ranks 8, 7, 2 and 1
constexpr int64_t Mebibyte = 1048576;
constexpr double NetzStandardwert = 0.08;

}  // namespace

void Historie_t::Initialisieren() {
  inkrement = 65536;
  schwelle = 65536;
  shift = 0;
  zaehler = 0;
  std::memset(eintraege, 0, sizeof(eintraege));
}

void Historie_t::Erhoehen(Zug_t zug, int32_t tiefe) {
  zaehler += tiefe / 2 + 2;
  if (zaehler >= 4) {
    zaehler = 0;
    inkrement += inkrement >> 5;
  }
  int32_t& e = eintraege[64 * (zug.art() & 7) + zug.nach()];
  // inkrement stays below 2^30 (a larger one makes the entry it lands in trigger the rescale), so the sum
  // of two values below 2^31 is taken in 64 bits and saturated only for safety.
  e = int32_t(std::min<int64_t>(int64_t(e) + inkrement, INT32_MAX));
  while (e > schwelle) {
    schwelle *= 2;
    ++shift;
  }
  if (e > 0x3c000000) {
    for (int32_t& x : eintraege) x >>= 11;
    inkrement = std::max(inkrement >> 11, 32);
    schwelle >>= 11;
    shift -= 11;
  }
}

Suche_t::Suche_t()
    : stapel(new Suchknoten_t[StapelGroesse]()),
      hash(std::make_shared<Hashtabelle_t>(0)),
      bitbaseCache(std::make_shared<BitbaseCache_t>(0)),
      bauernTabelle(new BauernEintrag_t[BauernTabelleGroesse]()),
      materialTabelle(new MaterialEintrag_t[MaterialTabelleGroesse]()),
      buch(new Eroeffnungsbuch_t),
      zeitnetz(new Zeitnetz_t),
      stapelMitte(&stapel[StapelMitteIndex]),
      splitpunkte(std::make_shared<SplitpunktVerwaltung_t>()),
      suchStopp(stopp) {
  historie[Weiss].Initialisieren();
  historie[Schwarz].Initialisieren();
  wurzelzuege.reserve(ZuglisteLaenge);
  ThreadStarten();
}

Suche_t::Suche_t(std::shared_ptr<Hashtabelle_t> h, std::shared_ptr<BitbaseCache_t> b,
                 std::shared_ptr<SplitpunktVerwaltung_t> p, const std::atomic<bool>& s)
    : stapel(new Suchknoten_t[StapelGroesse]()),
      hash(std::move(h)),
      bitbaseCache(std::move(b)),
      bauernTabelle(new BauernEintrag_t[BauernTabelleGroesse]()),
      materialTabelle(new MaterialEintrag_t[MaterialTabelleGroesse]()),
      stapelMitte(&stapel[StapelMitteIndex]),
      splitpunkte(std::move(p)),
      istHelfer(true),
      suchStopp(s),
      eigeneZeit(new Zeitkontrolle_t) {
  historie[Weiss].Initialisieren();
  historie[Schwarz].Initialisieren();
  eigeneZeit->Setzen({.infinite = true});
  zeit = eigeneZeit.get();
  ThreadStarten();
}

// A helper leaves the idle list only after its thread has ended: until then it may list itself again.
// The main object ends its own thread first, so that no search runs while its helpers go.
Suche_t::~Suche_t() {
  if (istHelfer) {
    endeAngefordert = true;
    stopp = true;
    helferSemaphor.Freigeben();
    Beenden();
    splitpunkte->WartendEntfernen(this);
  } else {
    Beenden();
    HelferAnpassen(0);
  }
}

void Suche_t::PonderHit() {
  ponder = false;
  // Node-counted limits belong to the test-position tool, which never ponders: elapsed time decides here.
  if (hatBestenZug && (!weiterIterieren || zeit->WeichesLimit(0))) stopp = true;
}

void Suche_t::WurzelVorbereiten(const Partiestellung_t& partie) {
  stellung = partie;
  stapel[0].ply = stapel[1].ply = -1;
  stapel[1].kindDaten.Berechnen(stellung);
  Suchknoten_t* w = Wurzel();
  w->ply = 0;
  w->ruecknahme = Ruecknahme_t(stellung);
  w->besterZug = Zug_t();
  hatBestenZug = false;
  knoten = 0;
  letzterWert = 0;
  besterZug = ponderZug = Zug_t();
  weiterIterieren = true;
}

// Nothing here costs time when the options did not change since the last call. What does (a new table,
// clearing a used one, a new book, new helpers) Vorbereiten normally did already, outside any move's time.
void Suche_t::OptionenAnwenden() {
  // The size first: a new table is empty, and "Clear Hash" then writes nothing.
  hash->GroesseSetzen(HashBytes(optionen->IntHolen(OptionHash), PhysischerSpeicher()));
  if (optionen->KnopfHolen(OptionClearHash)) hash->Leeren();
  multiPv = std::max(optionen->IntHolen(OptionMultiPV), 1);
  multiPvWert = optionen->IntHolen(OptionMultiPVScore) * 10;
  if (!ohneBuch && optionen->BoolHolen(OptionOwnBook)) buch->DateiLaden(optionen->TextHolen(OptionBookFile).c_str());
  bitbaseCache->GroesseSetzen(int64_t(optionen->IntHolen(OptionBitbaseCache)) * Mebibyte);
  bitbaseCache->PfadSetzen(optionen->TextHolen(OptionBitbasePath).c_str());
  HelferAnpassen(std::clamp(optionen->IntHolen(OptionNumberOfProcessors) - 1, 0, MaxHelfer));
}

void Suche_t::Suchen() {
  // The root, the start-of-game flag, the options (bitbases and helpers included).
  WurzelVorbereiten(*partie);
  if (BitAnzahl(stapel[1].kindDaten.belegt & AeussereReihen) > 30) partieAnfang = true;
  OptionenAnwenden();

  // The book answers before anything is searched, with a move among the root moves only: a GUI's
  // searchmoves or excludemoves list binds the book too.
  Zug_t buchZug, buchPonder;
  if (!ohneBuch && optionen->BoolHolen(OptionOwnBook) &&
      buch->ZugWaehlen(optionen->TextHolen(OptionBookFile).c_str(), stellung, &buchZug, &buchPonder) &&
      std::find(zuegeAnfang, zuegeEnde, buchZug) != zuegeEnde) {
    partieAnfang = true;
    PonderEndeAbwarten();
    BestMoveMelden(stellung, buchZug, buchPonder);
    return;
  }

  // The root moves.
  wurzelzuege.clear();
  for (const Zug_t* z = zuegeAnfang; z < zuegeEnde; ++z) wurzelzuege.push_back({*z, 0, 0, 0, 0});
  zeitlog.Beginnen(optionen->TextHolen(OptionTimeLogfile));
  hash->NeueSuche();

  // With no root move there is nothing to search and bestmove 0000 follows the hold below. Without a table
  // (every allocation failed) the first root move is played unsearched.
  if (!wurzelzuege.empty()) {
    Wurzel()->besterZug = wurzelzuege[0].zug;
    if (hash->HatEintraege()) Iterieren();
  }

  zeitlog.Anhaengen();
  partieAnfang = false;
  PonderEndeAbwarten();
  const Zug_t bester = Wurzel()->besterZug;
  BestMoveMelden(stellung, bester, PonderZugHolen(*hash, stellung, bester));
}

void Suche_t::MerkmaleErfassen(Zeitmerkmale_t& m, uint32_t wechsel, int32_t wert) {
  const Halbzugdaten_t& hz = stapel[1].kindDaten;
  const Farbe seite = stellung.seiteAmZug, gegner = Gegner(seite);
  const Figurensatz_t& andere = stellung.figuren[gegner];
  const Zug_t bester = Wurzel()->besterZug;
  m = Zeitmerkmale_t();
  m.wechselJetzt = wechsel & 4;
  m.wechselVor1 = wechsel & 2;
  m.wechselVor2 = wechsel & 1;
  m.imSchach = hz.bedrohung[seite].angegriffen & stellung.figuren[seite].bitboard[Koenig];
  m.zugAnzahl = int32_t(wurzelzuege.size());
  // Men en prise: attacked and undefended, attacked by a lesser piece, or the king in check.
  const Bitboard angegriffen = hz.bedrohung[gegner].angegriffen;
  m.bedroht = BitAnzahl((andere.bitboard[Alle] & angegriffen & ~hz.bedrohung[seite].angegriffen) |
                        hz.bedrohung[gegner].bedroht | (andere.bitboard[Koenig] & angegriffen));
  for (const Wurzelzug_t& w : wurzelzuege) m.KnotenEintragen(w.knoten, w.zug == bester);
  Zug_t pv[MaxHalbzuege];
  const int32_t n = PvAusHash(stellung, bester, pv);
  for (int32_t i = 0; i < n && i < 4; ++i) m.pv[i] = pv[i];
  const Zug_t erster = m.pv[0];
  m.taktisch = (erster.art() >= UmwandlungSpringer && erster.art() != Rochade) ||
               (erster.art() >= ZugBauer && erster.art() <= ZugKoenig && (andere.bitboard[Alle] & Bit(erster.nach()))) ||
               Wurzel()->ruecknahme.geschlagen != Alle;
  m.wert = wert;
}

void Suche_t::Iterieren() {
  int32_t vorher = 0;
  Zug_t vorherBester;
  uint32_t wechsel = 0;
  Zeitmerkmale_t merkmale[2];  // this iteration's and the one before
  for (int32_t i = 0;;) {
    // Schritt 1: a mate found, and the iterations exceed its length by more than two.
    const int32_t erster = wurzelzuege[0].wert;
    if (erster - i < -MattWert - 2 || erster + i > MattWert + 2) break;

    // Schritt 2: one iteration, its report, the new root order.
    const int32_t wert = Wurzelsuche(2 * i + 1, vorher);
    if (Gestoppt()) break;
    if (i >= 1) {
      const int64_t ms = ZeitMs() - zeit->startMs;
      if (ms > 2000 || debug || ohneBuch) ausgabe->TiefeFertig(i, selTiefe, ms, knoten, hash->Fuellstand());
    }
    std::sort(wurzelzuege.begin(), wurzelzuege.end(), WurzelzugVergleich);

    // Schritt 3: the time net's view of this iteration, and the log line of the one before.
    if (Wurzel()->besterZug != vorherBester && i >= 2) wechsel |= 4;
    MerkmaleErfassen(merkmale[0], wechsel, wert);
    wechsel >>= 1;
    zeitlog.Einreihen(merkmale[0].wechselJetzt);
    double v = NetzStandardwert;
    if (i >= 2 && knoten > 5000) v = zeitlog.Bewerten(*zeitnetz, merkmale[0], merkmale[1], knoten > 29999);

    // Schritt 4: go on while the time control and the net agree; a ponder search goes on regardless.
    ++i;
    const double x = std::max(v + (partieAnfang ? 0.07 : 0.0), 0.02);
    if (i == 100) break;
    if (wurzelzuege.size() > 1 && zeit->NaechsteIteration(knoten, i, x * 100)) {
      weiterIterieren = true;
    } else {
      weiterIterieren = false;
      if (!ponder) break;
    }

    // Schritt 5: this iteration becomes the one before.
    vorherBester = Wurzel()->besterZug;
    vorher = wert;
    merkmale[1] = merkmale[0];
  }
}

Zug_t PonderZugHolen(Hashtabelle_t& hash, const Stellung_t& stellung, Zug_t zug) {
  Stellung_t kopie = stellung;
  Halbzugdaten_t hz, neu;
  hz.Berechnen(kopie);
  if (zug.IstNull() || !kopie.IstPseudolegal(zug, hz)) return Zug_t();
  Ruecknahme_t r(kopie);
  if (!kopie.ZugAusfuehren(zug, hz, neu, &r)) return Zug_t();
  HashDaten_t daten;
  if (!hash.Holen(neu.schluessel, 0, &daten)) return Zug_t();
  // The entry may be torn or belong to another position with the same key: check before offering it.
  const Zug_t p = daten.zug;
  if (p.IstNull() || !kopie.IstPseudolegal(p, neu) || !kopie.IstLegal(p, neu)) return Zug_t();
  return p;
}
