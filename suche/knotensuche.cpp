// suche/knotensuche.cpp - Knotensuche: principal-variation search below the root with table cut-offs, null
// move, futility pruning, late-move reductions, check and capture extensions, killers and history.
#include "suche/suche.h"

#include <algorithm>

#include "brett/tabellen.h"
#include "suche/zeitkontrolle.h"

namespace {

// Child type by 2 * parent type + (1 for a window wider than one).
constexpr Knotentyp KindTyp[6] = {CutKnoten, PvKnoten, AllKnoten, PvKnoten, CutKnoten, PvKnoten};

Knotentyp KindTypFuer(Knotentyp typ, int32_t alpha, int32_t beta) { return KindTyp[2 * typ + (alpha + 1 < beta)]; }

}  // namespace

bool Suche_t::IstWiederholungImPfad(const Suchknoten_t* kind) const {
  if (kind->ply <= 3) return false;
  const uint64_t s = (kind - 1)->kindDaten.schluessel;
  // From the record before the root on, each carries a position's key; 4, 6, 8, ... plies back. The path
  // is counted from the root by ply, since a helper's copy of it need not start at the stack's bottom.
  const Suchknoten_t* vorWurzel = kind - kind->ply - 1;
  for (ptrdiff_t i = kind->ply - 4; i >= 0; i -= 2)
    if (vorWurzel[i].kindDaten.schluessel == s) return true;
  return false;
}

bool Suche_t::IstFuenfzigZuegeRemis(const Suchknoten_t* kind) {
  // The game's clock plus the path is an upper bound; below a hundred nothing need be counted.
  const int32_t uhrWurzel = stellung.verlaufAnzahl - 1;
  if (uhrWurzel + kind->ply < 100) return false;
  // A capture changes the material, a pawn move the pawns: the clock runs back to the last such move.
  const Suchknoten_t* vorWurzel = kind - kind->ply - 1;
  int32_t uhr = uhrWurzel + kind->ply;
  for (ptrdiff_t i = kind->ply; i >= 1; --i) {
    const Halbzugdaten_t &nach = vorWurzel[i].kindDaten, &vor = vorWurzel[i - 1].kindDaten;
    if (nach.bauernSchluessel != vor.bauernSchluessel || nach.materialSignatur != vor.materialSignatur) {
      uhr = int32_t(kind->ply - i);
      break;
    }
  }
  if (uhr < 100) return false;
  // A mate with the hundredth half move stands.
  const Halbzugdaten_t& hz = (kind - 1)->kindDaten;
  const Farbe seite = stellung.seiteAmZug;
  const bool imSchach = hz.bedrohung[seite].angegriffen & stellung.figuren[seite].bitboard[Koenig];
  return !imSchach || !stellung.MattOderPatt(hz, nullptr);
}

int32_t Suche_t::Kindsuche(int32_t alpha, int32_t beta, Suchknoten_t* kind, int32_t tiefe, Knotentyp typ) {
  kind->ply = (kind - 1)->ply + 1;
  if (kind->ply >= MaxHalbzuege) return 0;
  if ((kind - 1)->zug) {
    if (IstWiederholungImPfad(kind)) return 0;
    if (stellung.RemisPruefen((kind - 1)->kindDaten.schluessel, false) != KeinRemis) return 0;
    if (IstFuenfzigZuegeRemis(kind)) return 0;
  }
  if (tiefe < 0) return Ruhesuche(alpha, beta, kind, -1);
  return Knotensuche(alpha, beta, kind, tiefe, typ);
}

// Whether the null move may be tried. Right after one, a second is allowed unless the move before was a null
// move too. Otherwise the static value must beat beta and the side to move must keep a piece besides king and
// pawns: pinned pieces do not count, and a lone knight does not either. The pins are the current position's.
bool Suche_t::NullzugErlaubt(const Suchknoten_t* k, int32_t beta) const {
  const Suchknoten_t* eltern = k - 1;
  if (!eltern->zug) return !(eltern - 1)->zug.IstNull();
  if (k->statischerWert <= beta) return false;
  const Farbe seite = stellung.seiteAmZug;
  const Figurensatz_t& f = stellung.figuren[seite];
  const Bitboard gefesselt = eltern->kindDaten.bedrohung[seite].gefesselt;
  const Bitboard offiziere = f.bitboard[Alle] & ~f.bitboard[Bauer];
  const int32_t c = BitAnzahl(offiziere & ~gefesselt);
  const bool einSpringer = BitAnzahl(f.bitboard[Springer] & ~gefesselt) == 1;
  return einSpringer ? c - 2 > 0 : c - 1 > 0;
}

int32_t Suche_t::NullzugSuchen(int32_t alpha, int32_t beta, Suchknoten_t* k, int32_t d, Knotentyp typ) {
  Suchknoten_t* kind = k + 1;
  const Feld ep = stellung.epFeld;
  k->zug = Zug_t();
  stellung.NullzugAusfuehren((k - 1)->kindDaten, k->kindDaten);
  assert(stellung.KonsistenzPruefen(k->kindDaten) == nullptr);
  const int32_t r = d - 8 - (d > 19 ? 2 : 0) - (d > 35 ? 2 : 0);
  kind->ply = k->ply + 1;
  kind->besterZug = Zug_t();
  int32_t s = 0;
  if (kind->ply < MaxHalbzuege)
    s = r < 0 ? -Ruhesuche(-beta, -alpha, kind, -1) : -Knotensuche(-beta, -alpha, kind, r, KindTypFuer(typ, 0, 1));
  stellung.epFeld = ep;
  stellung.seiteAmZug = Gegner(stellung.seiteAmZug);
  assert(stellung.KonsistenzPruefen((k - 1)->kindDaten) == nullptr);
  return s;
}

bool Suche_t::ZugAusfuehren(Suchknoten_t* k, Zug_t zug, bool vorab) {
  assert(IstSpielbar(k, zug));
  const Halbzugdaten_t& hz = (k - 1)->kindDaten;
  Stellung_t& st = stellung;
  // Always in two parts: the child's table slot is fetched while the opponent's maps are built.
  if (!st.ZugAusfuehrenVorab(zug, hz, k->kindDaten, &k->ruecknahme)) return false;
  hash->Vorholen(k->kindDaten.schluessel);
  if (!vorab) st.ZugVervollstaendigen(k->kindDaten);
  return true;
}

bool Suche_t::ZugUntersuchen(Suchknoten_t* k, const Zugversuch_t& v, int32_t* wert) {
  assert(IstFenster(v.alpha, v.beta) && v.alpha < v.betaStrich && v.betaStrich <= v.beta && IstTiefe(v.tiefe));
  int32_t alpha = v.alpha;
  Suchknoten_t* const eltern = k - 1;
  Suchknoten_t* const kind = k + 1;
  const Stellung_t& st = stellung;
  const Farbe seite = Gegner(st.seiteAmZug);  // the move is made
  const Farbe gegner = st.seiteAmZug;
  const Bedrohung_t& vorher = eltern->kindDaten.bedrohung[seite];
  const Halbzugdaten_t& neu = k->kindDaten;

  // Schritt 1: extension, futility and reduction.
  const Figurart geschlagen = k->ruecknahme.geschlagen;
  const bool gibtSchach = v.vorab ? st.IstAngegriffen(st.figuren[gegner].KoenigsFeld(), seite, neu.belegt)
                                  : (neu.bedrohung[gegner].angegriffen & st.figuren[gegner].bitboard[Koenig]) != 0;
  int32_t e = 0, r = 0;
  if (v.imSchach || gibtSchach || geschlagen != Alle) {
    if (v.imSchach || gibtSchach)
      e = 1;
    else if (geschlagen != Bauer)
      e = geschlagen == Dame && eltern->zug && eltern->ruecknahme.geschlagen == Dame;
    if (geschlagen > Bauer && NurKoenigeUndBauern(st)) e += (v.tiefe + 4) / 4;
  } else if (v.zug.art() <= ZugKoenig && !(v.zug.art() == ZugBauer && (Bit(v.zug.nach()) & Reihen2Und7))) {
    const Bedrohung_t& nachher = neu.bedrohung[seite];
    const Bitboard entlastet = (vorher.angegriffen & ~nachher.angegriffen) |
                               (vorher.doppeltAngegriffen & ~nachher.doppeltAngegriffen) |
                               (vorher.bauernAngriffe & ~nachher.bauernAngriffe) | (vorher.bedroht & ~nachher.bedroht);
    if (!(k->drohfelder & entlastet)) {
      if (alpha > -MattGrenze && v.betaStrich < MattGrenze && v.tiefe < 4 &&
          ((v.tiefe < 2 && k->statischerWert + 1000 < alpha) || k->statischerWert + 5000 < alpha)) {
        ZugZuruecknehmen(k);
        return false;
      }
      if (k->zugAnzahl > 1 && v.zug != k->killer1 && v.zug != k->killer2) {
        r = 2;
        if (v.tiefe >= 10) {
          const Bitboard ziel = Bit(v.zug.nach());
          const bool haengt = (nachher.angegriffen & ziel) && !(neu.bedrohung[gegner].angegriffen & ziel);
          if (haengt || (nachher.bedroht & ziel) || (v.typ == CutKnoten && k->zugAnzahl >= 4)) r = 4;
        }
      }
    }
  }

  // Schritt 2: the child, and a re-search with the full window where the first search misled.
  if (v.vorab) st.ZugVervollstaendigen(k->kindDaten);
  const int32_t c = v.tiefe + e - 2;
  int32_t s = -Kindsuche(-v.betaStrich, -alpha, kind, c - r, KindTypFuer(v.typ, alpha, v.betaStrich));
  if (s >= v.betaStrich && (s < v.beta || r > 0) && !Gestoppt()) {
    // Other threads at the point may have raised alpha since the move was handed out. A full window from the
    // old alpha then costs a whole PV subtree, several at once when moves fail high together: a move that does
    // not beat the new alpha in a null window needs none.
    if (v.sp) {
      // A report at or above beta stops the point; until this thread sees the stop, its windows stay below beta.
      const int32_t neu = std::min(v.sp->Alpha(), v.beta - 1);
      if (neu > alpha) {
        alpha = neu;
        if (s <= neu) s = -Kindsuche(-neu - 1, -neu, kind, c - r, KindTypFuer(v.typ, neu, neu + 1));
      }
    }
    if (s > alpha && (s < v.beta || r > 0) && !Gestoppt())
      s = -Kindsuche(-v.beta, -alpha, kind, c, KindTypFuer(v.typ, alpha, v.beta));
  }
  ZugZuruecknehmen(k);
  assert(IstWert(s));
  *wert = s;
  return true;
}

int32_t Suche_t::Knotensuche(int32_t alpha, int32_t beta, Suchknoten_t* k, int32_t d, Knotentyp typ) {
  Suchknoten_t* const eltern = k - 1;
  Suchknoten_t* const kind = k + 1;
  const Halbzugdaten_t& hz = eltern->kindDaten;
  Stellung_t& st = stellung;
  const Farbe seite = st.seiteAmZug;
  assert(IstImStapel(k) && k->ply == eltern->ply + 1 && IstPly(k->ply));
  assert(IstFenster(alpha, beta) && IstTiefe(d));

  // Schritt 1: the table. Only a null-window node takes its score.
  k->mattdrohung = false;
  k->hashDaten.zug = Zug_t();
  if (hash->Holen(hz.schluessel, k->ply, &k->hashDaten)) {
    const HashDaten_t& h = k->hashDaten;
    if (h.tiefe >= d && beta == alpha + 1 &&
        (h.grenze == GrenzeExakt || (h.grenze == GrenzeOben ? h.wert <= alpha : h.wert >= beta))) {
      k->besterZug = h.zug;
      return h.wert;
    }
    k->mattdrohung = (h.merker & Mattdrohung) != 0;
  }

  // Schritt 2: a stop, or a cut-off at a split point above, ends the work below it.
  if (Gestoppt()) return 0;

  // Schritt 3: the hard limit, once the root has a move to play.
  if (hatBestenZug && zeit->HartesLimit(knoten)) {
    stopp = true;
    return 0;
  }

  // Schritt 4: check and the null-move precondition.
  const bool imSchach = hz.bedrohung[seite].angegriffen & st.figuren[seite].bitboard[Koenig];
  bool nullzug = d >= 2 && !imSchach && !k->mattdrohung;

  // Schritt 5: bitbases deep enough in the tree.
  k->bitbaseTreffer = false;
  if (bitbaseCache->HatTabellen() &&
      (typ == PvKnoten ? d >= 12 : d >= 20 && (d >= 26 || eltern->bitbaseTreffer || (eltern->zug && eltern->ruecknahme.geschlagen != Alle)))) {
    BitbaseAbfragen(k, typ == PvKnoten ? d < 12 : d < 26);
    if (k->bitbaseTreffer) {
      if (eltern->bitbaseTreffer && eltern->bitbaseWert != k->bitbaseWert) return beta;
      const int32_t v = seite == Weiss ? k->bitbaseWert : -k->bitbaseWert;
      if ((v < alpha && v <= 0) || (v > beta && v >= 0)) return v;
      if (eltern->bitbaseTreffer) nullzug = false;
    }
  }

  // Schritt 6: static value.
  k->statischerWert = Statisch(k);
  k->besterZug = Zug_t();
  k->zugAnzahl = 0;
  k->drohfelder = 0;

  // Schritt 7: null move; a fail high outside PV nodes cuts, a mate against us marks the node.
  if (nullzug && NullzugErlaubt(k, beta)) {
    const int32_t s = NullzugSuchen(alpha, beta, k, d, typ);
    if (s >= beta && typ != PvKnoten) return s;
    if (s < -MattGrenze && alpha > -MattGrenze) k->mattdrohung = true;
    if (kind->besterZug) k->drohfelder = Bit(kind->besterZug.nach());
  }

  // Schritt 8: the move list and the aids that pick a first move.
  Zugeintrag liste[ZuglisteLaenge];
  k->ListeSetzen(liste, st.ZuegeErzeugen(hz, liste), &st, &historie[seite]);
  k->ruecknahme = Ruecknahme_t(st);
  int32_t b = -MattWert + k->ply;
  int32_t grenze = GrenzeOben;
  if (d < 10) {
    if (!imSchach && !k->hashDaten.zug) k->hashDaten.zug = DameKontaktMatt(k);
  } else {
    ZugwahlPerHash(alpha, k, d);
  }

  // Schritt 9: the moves. A node deep enough may share its moves with helpers once the first one was searched.
  bool teilbar = d > 1 && (helferAnzahl > 0 || istHelfer);
  int32_t gestutzt = 0;
  while (const Zug_t zug = k->NaechsterZug()) {
    if (Gestoppt()) break;
    const bool vorab = FutilityMoeglich(k, alpha, d, imSchach);
    if (!ZugAusfuehren(k, zug, vorab)) continue;
    k->zug = zug;
    ++k->zugAnzahl;
    const int64_t knotenVorher = knoten++;
    const Figurart geschlagen = k->ruecknahme.geschlagen;
    int32_t s;
    const Zugversuch_t versuch{.zug = zug,
                               .alpha = alpha,
                               .beta = beta,
                               .betaStrich = k->besterZug ? alpha + 1 : beta,
                               .tiefe = d,
                               .typ = typ,
                               .imSchach = imSchach,
                               .vorab = vorab};
    if (!ZugUntersuchen(k, versuch, &s)) {
      ++gestutzt;
      continue;
    }
    if (Gestoppt()) break;

    // Schritt 10: a new best move; at beta the killers and the history learn it.
    if (s > b) {
      k->besterZug = zug;
      b = s;
      if (s > alpha) {
        if (s >= beta) {
          if (zug != k->killer1 && geschlagen == Alle) {
            k->killer2 = k->killer1;
            k->killer1 = zug;
          }
          if (k->zugAnzahl > 1) historie[seite].Erhoehen(zug, d);
          grenze = GrenzeUnten;
          break;
        }
        grenze = GrenzeExakt;
        alpha = s;
      }
    }

    // Schritt 11: a first move that cost fewer than 12 nodes says the subtrees are too small to share.
    if (teilbar) {
      if (k->zugAnzahl == 1 && knoten - knotenVorher < 12)
        teilbar = false;
      else if (Teilen(k, alpha, beta, &b, &grenze, d, typ))
        break;
    }
  }

  // Schritt 12: no legal move, or every one pruned.
  if (k->zugAnzahl == 0 && !imSchach) return 0;
  if (k->zugAnzahl > 0 && gestutzt == k->zugAnzahl) return k->statischerWert;

  // Schritt 13: the table learns what a finished node found.
  if (Gestoppt()) return b;
  HashDaten_t& h = k->hashDaten;
  h.wert = b;
  h.tiefe = d;
  h.grenze = grenze;
  h.knotentyp = typ;
  h.zug = k->besterZug;
  h.merker = k->mattdrohung ? Mattdrohung : 0;
  hash->Speichern(hz.schluessel, k->ply, h);
  return b;
}
