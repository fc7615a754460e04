// brett/zug_ausfuehren.cpp - make and unmake. One board step per move kind serves every make variant; its
// template flag mitSchluessel says whether keys and signature are updated too. The undo record names the
// routine that reverses the move.
#include "brett/ruecknahme.h"

#include <cassert>
#include <cstring>

#include "brett/bedrohung.h"
#include "brett/tabellen.h"
#include "brett/zobrist.h"

namespace {

constexpr uint8_t RochadeNachKoenigszug[2] = {0xfc, 0xf3};

// The rights lost when a rook leaves or is taken on square q.
unsigned RechteVonTurmfeld(const Stellung_t& s, Feld q) {
  return (s.turmLang == q ? 2u : 0u) | (s.turmKurz == q ? 1u : 0u) | (s.turmLang == q + 56 ? 8u : 0u) |
         (s.turmKurz == q + 56 ? 4u : 0u);
}

// The slot of f in the list of type t, which holds it. The first eight slots are compared at once as one
// word (a byte equal to f becomes zero; the lowest flagged byte is the first zero one, and a slot past the
// count never comes before the real one), which spares the search loop its mispredicted exit.
int Slot(const Figurensatz_t& satz, Figurart t, Feld f) {
  constexpr uint64_t Einsen = 0x0101010101010101ull;
  uint64_t wort;
  std::memcpy(&wort, satz.liste[t], sizeof wort);
  const uint64_t x = wort ^ (Einsen * f);
  const uint64_t null = (x - Einsen) & ~x & (Einsen << 7);
  const int i = null ? ErstesFeld(null) >> 3 : satz.liste[t][8] == f ? 8 : 9;
  assert(i < satz.anzahl[t] && satz.liste[t][i] == f);
  return i;
}

// s is the mover.
template <bool mitSchluessel, Farbe s>
struct Brettschritt {
  Stellung_t& st;
  Halbzugdaten_t& neu;
  Ruecknahme_t& r;

  void Schluessel(uint64_t z) {
    if constexpr (mitSchluessel) neu.schluessel ^= z;
  }
  void BauernSchluessel(uint64_t z) {
    if constexpr (mitSchluessel) {
      neu.schluessel ^= z;
      neu.bauernSchluessel ^= z;
    }
  }
  void Material(uint64_t plus, uint64_t minus) {
    if constexpr (mitSchluessel) neu.materialSignatur += plus - minus;
  }

  void EpEntfernen() {
    if (st.epFeld != KeinEpFeld) {
      Schluessel(EpSchluessel(st.epFeld));
      st.epFeld = KeinEpFeld;
    }
  }
  void SeiteWechseln() { st.seiteAmZug = Gegner(s); }

  // Moves the list slot of von to nach and remembers it.
  void ListeZiehen(Figurart t, Feld von, Feld nach) {
    Figurensatz_t& satz = st.figuren[s];
    r.indexZieher = Slot(satz, t, von);
    satz.liste[t][r.indexZieher] = nach;
  }

  // Takes the opponent's piece on nach; the side has already been flipped.
  Figurart Schlagen(Feld nach) {
    Farbe o = Gegner(s);
    Figurensatz_t& satz = st.figuren[o];
    Figurart t = st.FigurAuf(o, nach);
    assert(t >= Bauer && t <= Dame);
    r.geschlagen = t;
    r.geschlagenAlt = satz.bitboard[t];
    int i = Slot(satz, t, nach);
    r.indexGeschlagen = i;
    satz.liste[t][i] = satz.liste[t][--satz.anzahl[t]];
    --satz.anzahl[Alle];
    satz.bitboard[t] ^= Bit(nach);
    satz.bitboard[Alle] ^= Bit(nach);
    uint64_t z = FigurSchluessel(o, t, nach);
    if (t == Bauer)
      BauernSchluessel(z);
    else
      Schluessel(z);
    Material(0, MaterialGewicht[o][t]);
    return t;
  }

  void FigurZiehen(Zug_t zug) {
    Feld von = zug.von(), nach = zug.nach();
    Figurart t = Figurart(zug.art());
    Bitboard b = Tabellen.vonNachMaske[von * 64 + nach];
    Figurensatz_t& satz = st.figuren[s];
    satz.bitboard[t] ^= b;
    satz.bitboard[Alle] ^= b;
    r.vonNach = b;
    ListeZiehen(t, von, nach);
    Schluessel(FigurSchluessel(s, t, von) ^ FigurSchluessel(s, t, nach));
    if (st.rochaderechte) {
      Schluessel(RochadeSchluessel(st.rochaderechte));
      if (t == Koenig)
        st.rochaderechte &= RochadeNachKoenigszug[s];
      else if (t == Turm)
        st.rochaderechte &= uint8_t(~RechteVonTurmfeld(st, von));
    }
    EpEntfernen();
    SeiteWechseln();
    r.rueckgaengig = Ruecknahme_t::ZugZuruecknehmen;
    if (st.figuren[Gegner(s)].bitboard[Alle] & Bit(nach)) {
      r.rueckgaengig = Ruecknahme_t::SchlagZuruecknehmen;
      if (Schlagen(nach) == Turm && st.rochaderechte) st.rochaderechte &= uint8_t(~RechteVonTurmfeld(st, nach));
    }
    if (r.alteRochaderechte) Schluessel(RochadeSchluessel(st.rochaderechte));
  }

  // The pawn step shared by pushes, captures and e.p.
  void BauerVersetzen(Feld von, Feld nach) {
    Bitboard b = Tabellen.vonNachMaske[von * 64 + nach];
    Figurensatz_t& satz = st.figuren[s];
    satz.bitboard[Bauer] ^= b;
    satz.bitboard[Alle] ^= b;
    r.vonNach = b;
    ListeZiehen(Bauer, von, nach);
    BauernSchluessel(FigurSchluessel(s, Bauer, von) ^ FigurSchluessel(s, Bauer, nach));
    EpEntfernen();
    SeiteWechseln();
    r.rueckgaengig = Ruecknahme_t::ZugZuruecknehmen;
  }

  void BauerZiehen(Zug_t zug) {
    Feld von = zug.von(), nach = zug.nach();
    BauerVersetzen(von, nach);
    Farbe o = Gegner(s);
    if (von - nach == 16 || nach - von == 16) {
      // e.p. only when a pawn of the opponent stands beside the target and so can take.
      Bitboard neben = ((Bit(nach) << 1) & OhneLinieA) | ((Bit(nach) >> 1) & OhneLinieH);
      if (st.figuren[o].bitboard[Bauer] & neben) {
        st.epFeld = Feld((von + nach) / 2);
        Schluessel(EpSchluessel(st.epFeld));
      }
    } else if (st.figuren[o].bitboard[Alle] & Bit(nach)) {
      r.rueckgaengig = Ruecknahme_t::SchlagZuruecknehmen;
      Schlagen(nach);
    }
  }

  void EnPassantZiehen(Zug_t zug) {
    Feld von = zug.von(), nach = zug.nach();
    BauerVersetzen(von, nach);
    Farbe o = Gegner(s);
    Feld c = FeldAus(Linie(nach), Reihe(von));
    Figurensatz_t& satz = st.figuren[o];
    r.geschlagen = Bauer;
    r.geschlagenAlt = satz.bitboard[Bauer];
    int i = Slot(satz, Bauer, c);
    r.indexGeschlagen = i;
    satz.liste[Bauer][i] = satz.liste[Bauer][--satz.anzahl[Bauer]];
    --satz.anzahl[Alle];
    satz.bitboard[Bauer] ^= Bit(c);
    satz.bitboard[Alle] ^= Bit(c);
    BauernSchluessel(FigurSchluessel(o, Bauer, c));
    Material(0, MaterialGewicht[o][Bauer]);
    r.rueckgaengig = Ruecknahme_t::EnPassantZuruecknehmen;
  }

  void UmwandlungZiehen(Zug_t zug) {
    Feld von = zug.von(), nach = zug.nach();
    Figurart p = UmwandlungsFigur(zug.art());
    Figurensatz_t& satz = st.figuren[s];
    Bitboard b = Tabellen.vonNachMaske[von * 64 + nach];
    satz.bitboard[Alle] ^= b;
    satz.bitboard[Bauer] ^= Bit(von);
    r.vonNach = b;
    r.geschlagenAlt = 0;
    r.indexZieher = Slot(satz, Bauer, von);
    satz.liste[Bauer][r.indexZieher] = satz.liste[Bauer][--satz.anzahl[Bauer]];
    --satz.anzahl[Alle];
    r.rueckgaengig = Ruecknahme_t::UmwandlungZuruecknehmen;
    BauernSchluessel(FigurSchluessel(s, Bauer, von));
    EpEntfernen();
    satz.bitboard[p] |= Bit(nach);
    Schluessel(FigurSchluessel(s, p, nach));
    Material(MaterialGewicht[s][p], MaterialGewicht[s][Bauer]);
    satz.liste[p][satz.anzahl[p]++] = nach;
    ++satz.anzahl[Alle];
    SeiteWechseln();
    if (st.figuren[Gegner(s)].bitboard[Alle] & Bit(nach)) {
      if (Schlagen(nach) == Turm && st.rochaderechte) {
        Schluessel(RochadeSchluessel(st.rochaderechte));
        st.rochaderechte &= uint8_t(~RechteVonTurmfeld(st, nach));
        Schluessel(RochadeSchluessel(st.rochaderechte));
      }
    }
  }

  // XORs throughout, so a king landing on its own rook's square, or the reverse, ends correctly.
  void RochadeZiehen(Zug_t zug) {
    Feld von = zug.von(), nach = zug.nach();
    Figurensatz_t& satz = st.figuren[s];
    Schluessel(RochadeSchluessel(st.rochaderechte));
    r.vonNach = 0;
    if (von != nach) {
      Bitboard b = Tabellen.vonNachMaske[von * 64 + nach];
      Schluessel(FigurSchluessel(s, Koenig, von) ^ FigurSchluessel(s, Koenig, nach));
      satz.bitboard[Koenig] ^= b;
      satz.bitboard[Alle] ^= b;
      satz.liste[Koenig][0] = nach;
      r.vonNach = b;
    }
    bool kurz = Linie(nach) == 6;
    Feld turmVon = st.RochadeTurm(s, kurz);
    Feld turmNach = Feld(nach + (kurz ? -1 : 1));
    st.rochaderechte &= RochadeNachKoenigszug[s];
    r.rueckgaengig = Ruecknahme_t::RochadeZuruecknehmen;
    r.geschlagenAlt = 0;
    r.indexGeschlagen = Slot(satz, Turm, turmVon);
    satz.liste[Turm][r.indexGeschlagen] = turmNach;
    if (turmVon != turmNach) {
      Schluessel(FigurSchluessel(s, Turm, turmVon) ^ FigurSchluessel(s, Turm, turmNach));
      Bitboard m = Bit(turmVon) | Bit(turmNach);
      satz.bitboard[Turm] ^= m;
      satz.bitboard[Alle] ^= m;
      r.geschlagenAlt = m;
    }
    Schluessel(RochadeSchluessel(st.rochaderechte));
    EpEntfernen();
    SeiteWechseln();
  }

  void ZugSetzen(Zug_t zug) {
    r.zug = zug;
    r.geschlagen = Alle;
    switch (zug.art()) {
      case ZugBauer: BauerZiehen(zug); break;
      case UmwandlungSpringer:
      case UmwandlungLaeufer:
      case UmwandlungTurm:
      case UmwandlungDame: UmwandlungZiehen(zug); break;
      case Rochade: RochadeZiehen(zug); break;
      case EnPassant: EnPassantZiehen(zug); break;
      default: FigurZiehen(zug); break;
    }
  }
};

// Keys and signature of alt carried into neu for the incremental update.
void SchluesselUebernehmen(const Halbzugdaten_t& alt, Halbzugdaten_t& neu) {
  neu.schluessel = alt.schluessel ^ SeitenSchluessel;
  neu.bauernSchluessel = alt.bauernSchluessel;
  neu.materialSignatur = alt.materialSignatur;
}

Bitboard Belegt(const Stellung_t& s) { return s.figuren[Weiss].bitboard[Alle] | s.figuren[Schwarz].bitboard[Alle]; }

// The first attack step after the board step of mover s, and the legality test.
template <Farbe s>
bool AngriffeAufZiehenden(Stellung_t& st, Halbzugdaten_t& neu, Ruecknahme_t* r) {
  neu.belegt = Belegt(st);
  AngriffeFuellen<Gegner(s)>(st, neu.belegt, neu.bedrohung[s]);
  if (neu.bedrohung[s].angegriffen & st.figuren[s].bitboard[Koenig]) {
    r->Zuruecknehmen();
    return false;
  }
  return true;
}

// The remaining steps: the mover's pins, then the opponent's block.
template <Farbe s>
void RestlicheAngriffe(const Stellung_t& st, Halbzugdaten_t& neu) {
  constexpr Farbe o = Gegner(s);
  FesselungenFuellen(neu.bedrohung[s], st.figuren[s], st.figuren[o], neu.belegt);
  AngriffeFuellen<s>(st, neu.belegt, neu.bedrohung[o]);
  FesselungenFuellen(neu.bedrohung[o], st.figuren[o], st.figuren[s], neu.belegt);
}

// The board step and the attack steps of mover s; mitGegner adds the pins and the opponent's block.
template <Farbe s, bool mitGegner>
bool Ausfuehren(Stellung_t& st, Zug_t zug, const Halbzugdaten_t& alt, Halbzugdaten_t& neu, Ruecknahme_t* r) {
  SchluesselUebernehmen(alt, neu);
  Brettschritt<true, s>{st, neu, *r}.ZugSetzen(zug);
  if (!AngriffeAufZiehenden<s>(st, neu, r)) return false;
  if constexpr (mitGegner) RestlicheAngriffe<s>(st, neu);
  return true;
}

// The board step alone, for the side to move.
template <bool mitSchluessel>
void BrettschrittSetzen(Stellung_t& st, Halbzugdaten_t& neu, Ruecknahme_t& r, Zug_t zug) {
  if (st.seiteAmZug == Weiss)
    Brettschritt<mitSchluessel, Weiss>{st, neu, r}.ZugSetzen(zug);
  else
    Brettschritt<mitSchluessel, Schwarz>{st, neu, r}.ZugSetzen(zug);
}

}  // namespace

bool Stellung_t::ZugAusfuehren(Zug_t zug, const Halbzugdaten_t& alt, Halbzugdaten_t& neu, Ruecknahme_t* r) {
  if (!(seiteAmZug == Weiss ? Ausfuehren<Weiss, true>(*this, zug, alt, neu, r)
                            : Ausfuehren<Schwarz, true>(*this, zug, alt, neu, r)))
    return false;
  assert(KonsistenzPruefen(neu) == nullptr);
  return true;
}

bool Stellung_t::ZugAusfuehrenVorab(Zug_t zug, const Halbzugdaten_t& alt, Halbzugdaten_t& neu, Ruecknahme_t* r) {
  return seiteAmZug == Weiss ? Ausfuehren<Weiss, false>(*this, zug, alt, neu, r)
                             : Ausfuehren<Schwarz, false>(*this, zug, alt, neu, r);
}

void Stellung_t::ZugVervollstaendigen(Halbzugdaten_t& neu) const {
  if (seiteAmZug == Schwarz)
    RestlicheAngriffe<Weiss>(*this, neu);
  else
    RestlicheAngriffe<Schwarz>(*this, neu);
  assert(KonsistenzPruefen(neu) == nullptr);
}

bool Stellung_t::ZugAusfuehrenSchnell(Zug_t zug, const Halbzugdaten_t& alt, Halbzugdaten_t& neu, Ruecknahme_t* r) {
  Farbe s = seiteAmZug;
  SchluesselUebernehmen(alt, neu);
  BrettschrittSetzen<true>(*this, neu, *r, zug);
  neu.belegt = Belegt(*this);
  if (IstAngegriffen(figuren[s].KoenigsFeld(), Gegner(s), neu.belegt)) {
    r->Zuruecknehmen();
    return false;
  }
  return true;
}

bool Stellung_t::IstKoenigNachZugSicher(Zug_t zug) {
  Farbe s = seiteAmZug;
  Ruecknahme_t r(*this);
  Halbzugdaten_t unbenutzt;
  BrettschrittSetzen<false>(*this, unbenutzt, r, zug);
  bool sicher = !IstAngegriffen(figuren[s].KoenigsFeld(), Gegner(s), Belegt(*this));
  r.Zuruecknehmen();
  return sicher;
}

void Stellung_t::NullzugAusfuehren(const Halbzugdaten_t& alt, Halbzugdaten_t& neu) {
  neu = alt;
  neu.schluessel ^= SeitenSchluessel;
  seiteAmZug = Gegner(seiteAmZug);
  if (epFeld != KeinEpFeld) {
    neu.schluessel ^= EpSchluessel(epFeld);
    epFeld = KeinEpFeld;
  }
}

// Unmake. Each routine first restores side, e.p. square and rights; the mover is the restored side.
namespace {

Figurensatz_t& Zurueck(const Ruecknahme_t& r) {
  Stellung_t& st = *r.stellung;
  st.seiteAmZug = Gegner(st.seiteAmZug);
  st.epFeld = r.altesEpFeld;
  st.rochaderechte = r.alteRochaderechte;
  return st.figuren[st.seiteAmZug];
}

// Puts a taken piece of type t back on feld into its old slot; the slot's present occupant moves to the end.
void GeschlagenZurueck(Figurensatz_t& satz, Figurart t, int slot, Feld feld) {
  satz.liste[t][satz.anzahl[t]] = satz.liste[t][slot];
  satz.liste[t][slot] = feld;
  ++satz.anzahl[t];
  ++satz.anzahl[Alle];
}

void ZugZurueck(Figurensatz_t& satz, const Ruecknahme_t& r, Figurart t) {
  satz.bitboard[t] ^= r.vonNach;
  satz.bitboard[Alle] ^= r.vonNach;
  satz.liste[t][r.indexZieher] = r.zug.von();
}

void SchlagZurueck(const Ruecknahme_t& r) {
  Figurensatz_t& gegner = r.stellung->figuren[Gegner(r.stellung->seiteAmZug)];
  gegner.bitboard[r.geschlagen] = r.geschlagenAlt;
  gegner.bitboard[Alle] |= r.geschlagenAlt;
  GeschlagenZurueck(gegner, r.geschlagen, r.indexGeschlagen, r.zug.nach());
}

}  // namespace

// Kinds 1-6 equal the mover's type.
void Ruecknahme_t::ZugZuruecknehmen(const Ruecknahme_t& r) { ZugZurueck(Zurueck(r), r, Figurart(r.zug.art())); }

void Ruecknahme_t::SchlagZuruecknehmen(const Ruecknahme_t& r) {
  ZugZurueck(Zurueck(r), r, Figurart(r.zug.art()));
  SchlagZurueck(r);
}

void Ruecknahme_t::EnPassantZuruecknehmen(const Ruecknahme_t& r) {
  ZugZurueck(Zurueck(r), r, Bauer);
  Figurensatz_t& gegner = r.stellung->figuren[Gegner(r.stellung->seiteAmZug)];
  gegner.bitboard[Bauer] = r.geschlagenAlt;
  gegner.bitboard[Alle] |= r.geschlagenAlt;
  GeschlagenZurueck(gegner, Bauer, r.indexGeschlagen, FeldAus(Linie(r.zug.nach()), Reihe(r.zug.von())));
}

void Ruecknahme_t::UmwandlungZuruecknehmen(const Ruecknahme_t& r) {
  Figurensatz_t& satz = Zurueck(r);
  Feld von = r.zug.von(), nach = r.zug.nach();
  Figurart p = UmwandlungsFigur(r.zug.art());
  satz.bitboard[Alle] ^= r.vonNach;
  satz.bitboard[Bauer] |= Bit(von);
  satz.liste[Bauer][satz.anzahl[Bauer]++] = satz.liste[Bauer][r.indexZieher];
  satz.liste[Bauer][r.indexZieher] = von;
  satz.bitboard[p] ^= Bit(nach);
  --satz.anzahl[p];
  if (r.geschlagenAlt) SchlagZurueck(r);
}

void Ruecknahme_t::RochadeZuruecknehmen(const Ruecknahme_t& r) {
  Figurensatz_t& satz = Zurueck(r);
  const Stellung_t& st = *r.stellung;
  satz.bitboard[Alle] ^= r.vonNach ^ r.geschlagenAlt;
  satz.bitboard[Koenig] ^= r.vonNach;
  satz.bitboard[Turm] ^= r.geschlagenAlt;
  satz.liste[Koenig][0] = r.zug.von();
  satz.liste[Turm][r.indexGeschlagen] = st.RochadeTurm(st.seiteAmZug, Linie(r.zug.nach()) == 6);
}
