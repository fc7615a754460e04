// buch/eroeffnungsbuch.cpp - Eroeffnungsbuch_t: reading the book text and choosing a book move.
#include "buch/eroeffnungsbuch.h"

#include <algorithm>
#include <cctype>
#include <memory>
#include <tuple>

#include "brett/zufallsgenerator.h"
#include "plattform/lesedatei.h"

namespace {

// Longer than any token of the format; a longer one is refused rather than stored whole.
constexpr size_t MaxTokenLaenge = 32;
constexpr Bitboard Mittelreihen = 0x0000ffffffff0000ull;  // a6..h3: empty in every start position

// The next white-space-delimited token; false at the end of the input. A token that is too long or holds a
// NUL comes back empty, which no rule of the format accepts.
bool TokenLesen(std::istream& ein, std::string& token) {
  using Traits = std::istream::traits_type;
  std::streambuf* puffer = ein.rdbuf();
  token.clear();
  Traits::int_type c = puffer->sbumpc();
  while (c != Traits::eof() && std::isspace(c)) c = puffer->sbumpc();
  if (c == Traits::eof()) return false;
  bool ungueltig = false;
  for (; c != Traits::eof() && !std::isspace(c); c = puffer->sbumpc()) {
    ungueltig |= c == 0 || token.size() == MaxTokenLaenge;
    if (!ungueltig) token.push_back(Traits::to_char_type(c));
  }
  if (ungueltig) token.clear();
  return true;
}

// A whole token as a signed decimal that fits 32 bits.
bool GanzzahlLesen(const std::string& t, int32_t& wert) {
  size_t i = !t.empty() && (t[0] == '+' || t[0] == '-');
  if (i == t.size()) return false;
  int64_t n = 0;
  for (; i < t.size(); ++i) {
    if (t[i] < '0' || t[i] > '9') return false;
    n = n * 10 + (t[i] - '0');
    if (n > int64_t(INT32_MAX) + 1) return false;
  }
  if (t[0] == '-') n = -n;
  if (n > INT32_MAX) return false;
  wert = int32_t(n);
  return true;
}

// A whole token of digits, taken modulo 960 as it is read, so any length is fine.
bool StartnummerLesen(const std::string& t, int& nummer) {
  if (t.empty()) return false;
  nummer = 0;
  for (char c : t) {
    if (c < '0' || c > '9') return false;
    nummer = (nummer * 10 + (c - '0')) % 960;
  }
  return true;
}

}  // namespace

bool Eroeffnungsbuch_t::Laden() {
  Leeren();
  // A book that fails to read is refused whole, as one that breaks the format is.
  Lesedatei_t datei(dateiName.c_str());
  if (!datei.IstOffen()) return false;
  datei.BomUeberspringen();
  std::istream ein(&datei);
  BuchStellung_t paar;
  BuchHalbzug_t hz;
  paar.Setzen(Stellung_t(), hz);
  if (!ListeLesen(ein, paar, hz) || datei.HatFehler()) {
    std::vector<BuchEintrag_t>().swap(eintraege);  // a failed file keeps no memory either
    return false;
  }
  std::sort(eintraege.begin(), eintraege.end(), [](const BuchEintrag_t& a, const BuchEintrag_t& b) {
    return a.schluessel != b.schluessel ? a.schluessel < b.schluessel : a.gewicht > b.gewicht;
  });
  return true;
}

bool Eroeffnungsbuch_t::ListeLesen(std::istream& ein, BuchStellung_t& paar, BuchHalbzug_t& hz, int tiefe) {
  if (tiefe > MaxBuchTiefe) return false;
  // A start-position switch below the root (possible after moves that lead back to a start position) is
  // undone when its list ends, so that the caller's undo record meets the board it was made on.
  std::unique_ptr<std::pair<BuchStellung_t, BuchHalbzug_t>> vorher;
  std::string zugText, zahlText;
  while (TokenLesen(ein, zugText)) {
    if (zugText == "*") {
      if (vorher) std::tie(paar, hz) = *vorher;
      return true;
    }
    if (zugText == "startpos") {
      int nummer;
      if ((hz.daten.belegt & Mittelreihen) || !TokenLesen(ein, zahlText) || !StartnummerLesen(zahlText, nummer))
        return false;
      if (!vorher) vorher = std::make_unique<std::pair<BuchStellung_t, BuchHalbzug_t>>(paar, hz);
      Stellung_t start;
      start.Chess960Setzen(nummer);
      paar.Setzen(start, hz);
      continue;
    }
    // The weight is read before the move is parsed; a weight below 1 still leads to the replies.
    int32_t gewicht;
    if (!TokenLesen(ein, zahlText) || !GanzzahlLesen(zahlText, gewicht) || gewicht == -1) return false;
    Zug_t zug = paar.stellung.ZugLesen(zugText.c_str());
    // A move that parses but cannot be played here breaks the file like one that does not parse.
    BuchHalbzug_t nach;
    BuchRuecknahme_t r;
    if (zug.art() == Nullzug || !paar.ZugAusfuehren(zug, hz, nach, r)) return false;
    if (gewicht > 0) eintraege.push_back({hz.schluessel, uint32_t(gewicht), hz.Normalisiert(zug.Code())});
    if (!ListeLesen(ein, paar, nach, tiefe + 1)) return false;
    paar.ZugZuruecknehmen(r);
  }
  return false;
}

std::pair<const BuchEintrag_t*, const BuchEintrag_t*> Eroeffnungsbuch_t::EintraegeVon(uint64_t schluessel) const {
  auto [anfang, ende] = std::equal_range(
      eintraege.begin(), eintraege.end(), BuchEintrag_t{schluessel, 0, 0},
      [](const BuchEintrag_t& a, const BuchEintrag_t& b) { return a.schluessel < b.schluessel; });
  return {eintraege.data() + (anfang - eintraege.begin()), eintraege.data() + (ende - eintraege.begin())};
}

const BuchEintrag_t* Eroeffnungsbuch_t::GewichtetWaehlen(const BuchEintrag_t* anfang, const BuchEintrag_t* ende,
                                                         uint64_t r) {
  for (; anfang != ende; ++anfang) {
    if (anfang->gewicht > r) return anfang;
    r -= anfang->gewicht;
  }
  return ende;
}

void Eroeffnungsbuch_t::DateiLaden(const char* datei) {
  if (dateiName == datei) return;
  dateiName = datei;
  Laden();
}

bool Eroeffnungsbuch_t::ZugWaehlen(const char* datei, const Stellung_t& stellung, Zug_t* zug, Zug_t* ponder) {
  // Schritt 1: a new name is loaded once, whether or not that succeeds.
  DateiLaden(datei);
  if (eintraege.empty()) return false;

  // Schritt 2: the entries of the position and the weighted draw. The sum is taken in 64 bits, so weights
  // from a foreign file cannot wrap it.
  BuchStellung_t paar;
  BuchHalbzug_t hz;
  paar.Setzen(stellung, hz);
  auto [anfang, ende] = EintraegeVon(hz.schluessel);
  uint64_t summe = 0;
  for (const BuchEintrag_t* e = anfang; e != ende; ++e) summe += e->gewicht;
  if (summe == 0) return false;
  const BuchEintrag_t* gewaehlt = GewichtetWaehlen(anfang, ende, Zufall().Zahl32() % summe);

  // Schritt 3: only a legal move leaves the book; a key shared with another position gives none.
  Zug_t gespielt(hz.Normalisiert(gewaehlt->zug));
  BuchHalbzug_t nach;
  BuchRuecknahme_t r;
  if (gespielt.art() == Nullzug || !paar.ZugAusfuehren(gespielt, hz, nach, r)) return false;
  *zug = gespielt;

  // Schritt 4: the ponder move is the heaviest entry after the move, when it is legal there.
  if (ponder) {
    *ponder = Zug_t();
    auto [antwort, antwortEnde] = EintraegeVon(nach.schluessel);
    if (antwort != antwortEnde) {
      Zug_t p(nach.Normalisiert(antwort->zug));
      if (p.art() != Nullzug && paar.stellung.IstLegal(p, nach.daten)) *ponder = p;
    }
  }
  return true;
}
