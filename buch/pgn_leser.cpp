// buch/pgn_leser.cpp - PgnLeser_t: tokens, comments and variations, tag pairs, SAN moves replayed on a game.
#include "buch/pgn_leser.h"

#include <algorithm>
#include <cctype>
#include <climits>
#include <cstring>
#include <iostream>

namespace {

// Tag values, names and moves are far shorter; a longer token is cut here so that a file without a single
// blank cannot fill memory.
constexpr size_t MaxTokenLaenge = 4096;

bool IstZiffer(char c) { return c >= '0' && c <= '9'; }
// Letters count as in the C locale; bytes beyond 7-bit ASCII are neither letters nor white space.
bool IstSymbolZeichen(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || (c != 0 && std::strchr("_+#=:-/", c));
}

// As atoi: leading white space, a sign, digits; anything else ends the number. Saturates instead of overflowing.
int EloWert(const PgnTags& tags, const char* name) {
  auto it = tags.find(name);
  if (it == tags.end()) return 0;
  const char* p = it->second.c_str();
  while (std::isspace(static_cast<unsigned char>(*p))) ++p;
  bool negativ = *p == '-';
  if (*p == '-' || *p == '+') ++p;
  long long n = 0;
  for (; IstZiffer(*p); ++p) n = std::min(n * 10 + (*p - '0'), 1LL << 32);
  n = negativ ? -n : n;
  return int(std::max<long long>(INT_MIN, std::min<long long>(INT_MAX, n)));
}

int ErgebnisCode(const std::string& ergebnis) {
  if (ergebnis == "1-0") return WeissGewinnt;
  if (ergebnis == "0-1") return SchwarzGewinnt;
  if (ergebnis == "1/2-1/2") return Unentschieden;
  return ErgebnisUnbekannt;
}

bool IstErgebnis(const std::string& t) { return t == "1-0" || t == "0-1" || t == "1/2-1/2"; }

}  // namespace

PgnLeser_t::PgnLeser_t(const char* name, Lesequelle quelle) : datei(name, quelle), dateiName(name) {
  if (!datei.IstOffen()) {
    spalte = 1;
    ende = true;
    Fehler("Cannot open file", datei.Grund().c_str());
    return;
  }
  datei.BomUeberspringen();
  ZeichenLesen();
}

bool PgnLeser_t::ZeichenLesen() {
  using Traits = Lesedatei_t::traits_type;
  if (spalte < INT_MAX) ++spalte;
  Traits::int_type c = datei.sbumpc();
  if (c == Traits::eof()) {
    // A failed read ends the file with its own line, before anything the lost text would bring.
    if (!ende && datei.HatFehler()) Fehler("Cannot read file");
    ende = true;
    zeichen = 0;
    return false;
  }
  zeichen = Traits::to_char_type(c);
  if (zeichen == '\n') {
    if (zeile < INT_MAX) ++zeile;
    spalte = 0;
  }
  return true;
}

void PgnLeser_t::TokenErweitern(char c) {
  if (token.size() < MaxTokenLaenge) token.push_back(c);
}

void PgnLeser_t::LeerraumUeberspringen() {
  while (!ende) {
    const char c = zeichen;
    if (std::isspace(static_cast<unsigned char>(c))) {
      ZeichenLesen();
    } else if (c == ';' || (c == '%' && spalte == 1)) {
      while (ZeichenLesen() && zeichen != '\n' && zeichen != '\r') {
      }
    } else if (c == '{') {
      // Braces do not nest; the closing one is skipped with the comment.
      while (ZeichenLesen() && zeichen != '}') {
      }
      if (!ende) ZeichenLesen();
    } else {
      return;
    }
  }
}

void PgnLeser_t::StringLesen() {
  token.clear();
  while (ZeichenLesen()) {
    if (zeichen == '"') {
      ZeichenLesen();
      return;
    }
    if (zeichen == '\\' && !ZeichenLesen()) return;  // a backslash takes the next character literally
    TokenErweitern(zeichen);
  }
}

void PgnLeser_t::NagLesen() {
  token.clear();
  while (ZeichenLesen() && IstZiffer(zeichen)) TokenErweitern(zeichen);
}

PgnTokenart PgnLeser_t::SymbolLesen() {
  token.assign(1, zeichen);
  PgnTokenart art = IstZiffer(zeichen) ? PgnZahl : PgnSymbol;
  while (ZeichenLesen()) {
    if (IstZiffer(zeichen)) {
      TokenErweitern(zeichen);
    } else if (IstSymbolZeichen(zeichen)) {
      TokenErweitern(zeichen);
      art = PgnSymbol;
    } else {
      break;
    }
  }
  return art;
}

PgnTokenart PgnLeser_t::TokenLesen() {
  PgnTokenart einzeln;
  switch (zeichen) {
    case '"': StringLesen(); return PgnString;
    case '$': NagLesen(); return PgnNag;
    case '(': einzeln = PgnRundAuf; break;
    case ')': einzeln = PgnRundZu; break;
    case '*': einzeln = PgnStern; break;
    case '.': einzeln = PgnPunkt; break;
    case '[': einzeln = PgnEckigAuf; break;
    case ']': einzeln = PgnEckigZu; break;
    default: return SymbolLesen();
  }
  ZeichenLesen();
  return einzeln;
}

PgnTokenart PgnLeser_t::NaechstesToken() {
  LeerraumUeberspringen();
  return ende ? PgnEnde : TokenLesen();
}

bool PgnLeser_t::Fehler(const char* meldung, const char* extra) {
  // The callers stop at the first error; only a read error can come before the error it causes.
  if (fehlerGemeldet) return false;
  fehlerGemeldet = true;
  std::cerr << "info string PGN-Parser: file " << dateiName << " line " << zeile << " char " << spalte << ": "
            << meldung << (extra ? extra : "") << std::endl;
  return false;
}

bool PgnLeser_t::TagsPruefen(const PgnTags& tags) {
  if (!tags.count("White")) return Fehler("'White' missing (in game above current line)");
  if (!tags.count("Black")) return Fehler("'Black' missing (in game above current line)");
  if (!tags.count("Result")) return Fehler("'Result' missing (in game above current line)");
  return true;
}

bool PgnLeser_t::VariationUeberspringen() {
  // Moves in variations are not checked; a counter instead of recursion, so any depth is fine.
  for (long long tiefe = 1; tiefe > 0;) {
    switch (NaechstesToken()) {
      case PgnEnde: return Fehler("unexpected end of file");
      case PgnRundAuf: ++tiefe; break;
      case PgnRundZu: --tiefe; break;
      default: break;
    }
  }
  return true;
}

bool PgnLeser_t::TagLesen(PgnTags& tags, std::string& erwartet, Partiestellung_t& stellung, Halbzugdaten_t& hz,
                          bool nachZuegen) {
  if (NaechstesToken() != PgnSymbol) return Fehler("symbol expected");
  std::string name = token;
  if (NaechstesToken() != PgnString) return Fehler("String erwartet");
  std::string wert = token;
  if (NaechstesToken() != PgnEckigZu) return Fehler("']' expected");
  if (name == "Result") erwartet = wert;
  if (name == "FEN") {
    // The moves must be checked in the position the callers replay them from, so a refused FEN ends here, and
    // so does a FEN after moves (a tag section inside the move text, as when a game lacks its marker): the
    // moves before it do not replay from it.
    if (nachZuegen) return Fehler("FEN tag inside the move text");
    if (!stellung.FenLesen(wert.c_str())) return Fehler("illegal FEN ", wert.c_str());
    hz.Berechnen(stellung);
    stellung.VerlaufSetzen(hz.schluessel);
  }
  tags[name] = std::move(wert);
  return true;
}

bool PgnLeser_t::PartieLesen(std::vector<uint32_t>& zuege, PgnTags& tags) {
  zuege.clear();
  tags.clear();
  std::string erwartet = "*";
  Partiestellung_t stellung;
  Halbzugdaten_t hz[2];
  int aktuell = 0;
  stellung.FenSetzen(hz[0], nullptr);
  for (;;) {
    switch (NaechstesToken()) {
      case PgnEnde: return false;
      case PgnZahl:
      case PgnPunkt:
      case PgnNag: break;
      case PgnString: return Fehler("unexpected string ", token.c_str());
      case PgnRundAuf:
        if (!VariationUeberspringen()) return false;
        break;
      case PgnRundZu: return Fehler("unexpected ')'");
      case PgnEckigZu: return Fehler("unexpected ']'");
      case PgnEckigAuf:
        if (!TagLesen(tags, erwartet, stellung, hz[aktuell], !zuege.empty())) return false;
        break;
      case PgnStern:
        if (erwartet != "*") return Fehler("Game termination marker different from Result");
        return TagsPruefen(tags);
      case PgnSymbol: {
        if (IstErgebnis(token)) {
          if (token != erwartet) return Fehler("Game termination marker different from Result");
          return TagsPruefen(tags);
        }
        Zug_t zug = stellung.SanLesen(token.c_str(), hz[aktuell]);
        if (zug.IstNull() || !stellung.ZugAusfuehren(zug, hz[aktuell], hz[aktuell ^ 1]))
          return Fehler("illegal move ", token.c_str());
        aktuell ^= 1;
        zuege.push_back(zug.Code());
        break;
      }
    }
  }
}

bool PgnLeser_t::NaechstePartie(std::vector<uint32_t>& zuege, PgnTags* tags, int* ergebnis, std::string* fen,
                                int* eloWeiss, int* eloSchwarz, int minElo) {
  if (ergebnis) *ergebnis = ErgebnisUnbekannt;
  PgnTags eigene;
  PgnTags& t = tags ? *tags : eigene;
  int weiss, schwarz;
  do {
    if (!PartieLesen(zuege, t)) return false;
    weiss = EloWert(t, "WhiteElo");
    schwarz = EloWert(t, "BlackElo");
  } while (schwarz < minElo || weiss < minElo);
  if (eloWeiss) *eloWeiss = weiss;
  if (eloSchwarz) *eloSchwarz = schwarz;
  if (fen) *fen = t["FEN"];
  if (ergebnis) *ergebnis = ErgebnisCode(t["Result"]);
  return true;
}
