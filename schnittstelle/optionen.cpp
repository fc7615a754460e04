// schnittstelle/optionen.cpp
#include "schnittstelle/optionen.h"

#include <cctype>
#include <cinttypes>
#include <climits>
#include <cstdio>
#include <cstring>

namespace {

// Stops at the terminating NUL, so an all-blank text yields a pointer to its empty end.
const char* WeissraumUeberspringen(const char* p) {
  while (*p && std::isspace(static_cast<unsigned char>(*p))) ++p;
  return p;
}

// ziel must hold 260 characters: at most hoechstens and never more than 259 characters are copied,
// and the result is always terminated.
void TextKopieren(char (&ziel)[260], const char* quelle, size_t hoechstens) {
  size_t n = std::strlen(quelle);
  if (n > hoechstens) n = hoechstens;
  if (n > sizeof ziel - 1) n = sizeof ziel - 1;
  std::memcpy(ziel, quelle, n);
  ziel[n] = 0;
}

// Walks a choice list "var a var b ..."; calls besuch(nummer, anfang, laenge) until it returns true.
template <typename Besuch>
int AuswahlDurchlaufen(const char* auswahl, Besuch besuch) {
  if (!auswahl) return -1;
  const char* p = WeissraumUeberspringen(auswahl);
  for (int nummer = 0; std::strncmp(p, "var", 3) == 0; ++nummer) {
    p = WeissraumUeberspringen(p + 3);
    // An entry runs up to the next " var " or, for the last one, to the end. For "var a var b",
    // the first visit gets "a" with length 1 and the second gets "b" with length 1.
    const char* ende = std::strstr(p, " var ");
    const size_t laenge = ende ? static_cast<size_t>(ende - p) : std::strlen(p);
    if (besuch(nummer, p, laenge)) return nummer;
    if (!ende) break;
    p = WeissraumUeberspringen(ende);
  }
  return -1;
}

}  // namespace

// Digits stop counting once n passes INT32_MAX, so n stays well inside int64 however long the text
// is. "-3000000000" gives INT32_MIN, "abc" gives 0 and "12x" gives 12.
int32_t FuehrendeZahl(const char* text) {
  const char* p = WeissraumUeberspringen(text);
  bool negativ = false;
  if (*p == '-' || *p == '+') negativ = *p++ == '-';
  int64_t n = 0;
  for (; std::isdigit(static_cast<unsigned char>(*p)); ++p)
    if (n <= INT32_MAX) n = n * 10 + (*p - '0');
  if (negativ) n = -n;
  if (n > INT32_MAX) return INT32_MAX;
  if (n < INT32_MIN) return INT32_MIN;
  return static_cast<int32_t>(n);
}

// Only a whole entry matches: with "var ab var a", the text "a" gives 1, not 0.
int AuswahlIndex(const char* auswahl, const char* text) {
  const size_t n = std::strlen(text);
  return AuswahlDurchlaufen(auswahl, [&](int, const char* anfang, size_t laenge) {
    return laenge == n && std::strncmp(anfang, text, n) == 0;
  });
}

// Rows are counted up to the null name. Each value starts from its default text: a check is true
// only for exactly "true", and buttons and strings start at 0.
Optionen_t::Optionen_t(const OptionDef_t* tabelle) : definitionen(tabelle), anzahl(0) {
  while (tabelle[anzahl].name) ++anzahl;
  werte = std::make_unique<OptionWert_t[]>(static_cast<size_t>(anzahl));
  for (int i = 0; i < anzahl; ++i) {
    const OptionDef_t& d = definitionen[i];
    OptionWert_t& w = werte[i];
    TextKopieren(w.text, d.standard, sizeof w.text - 1);
    switch (d.typ) {
      case TypCheck: w.wert = std::strcmp(d.standard, "true") == 0; break;
      case TypSpin: w.wert = FuehrendeZahl(d.standard); break;
      case TypCombo: w.wert = AuswahlIndex(d.auswahl, d.standard); break;
      default: w.wert = 0; break;
    }
  }
}

// The test and the reset happen under one lock, so each press stored by SetOption is reported true
// to one caller only.
bool Optionen_t::KnopfHolen(int index) {
  Sperre_t s(sperre);
  OptionWert_t& w = werte[index];
  if (w.wert == 0) return false;
  w.wert = 0;
  std::strcpy(w.text, "false");
  return true;
}

std::string Optionen_t::TextHolen(int index) const {
  Sperre_t s(sperre);
  return werte[index].text;
}

int Optionen_t::Index(const char* name) const {
  for (int i = 0; i < anzahl; ++i)
    if (std::strcmp(definitionen[i].name, name) == 0) return i;
  return -1;
}

bool Optionen_t::BoolHolen(const char* name, bool standard) const {
  const int i = Index(name);
  return i < 0 ? standard : BoolHolen(i);
}

int32_t Optionen_t::IntHolen(const char* name, int32_t standard) const {
  const int i = Index(name);
  return i < 0 ? standard : IntHolen(i);
}

void Optionen_t::BoolSetzen(int index, bool wert) {
  Sperre_t s(sperre);
  werte[index].wert = wert;
  std::strcpy(werte[index].text, wert ? "true" : "false");
}

// For example, Hash (a spin from 1 to 32000) given 50000 stores 32000 and the text "32000"; other
// types are only saturated to 32 bits.
void Optionen_t::IntSetzen(int index, int64_t wert) {
  const OptionDef_t& d = definitionen[index];
  if (d.typ == TypSpin) {
    if (wert < d.min) wert = d.min;
    if (wert > d.max) wert = d.max;
  }
  if (wert > INT32_MAX) wert = INT32_MAX;
  if (wert < INT32_MIN) wert = INT32_MIN;
  char text[sizeof OptionWert_t::text];
  if (d.typ == TypCombo) {
    // The text of a combo is its n-th choice without trailing blanks; a number with no choice changes nothing.
    const int nummer = AuswahlDurchlaufen(d.auswahl, [&](int n, const char* anfang, size_t laenge) {
      if (n != wert) return false;
      while (laenge > 0 && anfang[laenge - 1] == ' ') --laenge;
      TextKopieren(text, anfang, laenge);
      return true;
    });
    if (nummer < 0) return;
  } else {
    std::snprintf(text, sizeof text, "%" PRId64, wert);
  }
  // The text is built before the lock is taken, so the lock covers only the two stores that keep
  // number and text together.
  Sperre_t s(sperre);
  werte[index].wert = static_cast<int32_t>(wert);
  std::strcpy(werte[index].text, text);
}

void Optionen_t::TextSetzen(int index, const char* text) { TextSpeichern(index, text, sizeof werte[index].text - 1); }

// A combo's number is the index of the exact choice, and an unknown text returns -1 before the
// lock with nothing stored. Other types store the text and its leading number, so "12abc" gives
// 12.
int32_t Optionen_t::TextSpeichern(int index, const char* text, size_t hoechstens) {
  const OptionDef_t& d = definitionen[index];
  char neu[sizeof OptionWert_t::text];
  TextKopieren(neu, text, hoechstens);
  const int32_t zahl = d.typ == TypCombo ? AuswahlIndex(d.auswahl, neu) : FuehrendeZahl(neu);
  if (d.typ == TypCombo && zahl < 0) return zahl;
  Sperre_t s(sperre);
  werte[index].wert = zahl;
  std::strcpy(werte[index].text, neu);
  return zahl;
}

// The longest name that starts the text wins, so "MultiPV_Score value 5" picks MultiPV_Score, not
// MultiPV; no blank is needed after the name.
int Optionen_t::NameSuchen(const char* text) const {
  int bester = -1;
  size_t besteLaenge = 0;
  for (int i = 0; i < anzahl; ++i) {
    const size_t laenge = std::strlen(definitionen[i].name);
    if (laenge > besteLaenge && std::strncmp(text, definitionen[i].name, laenge) == 0) {
      bester = i;
      besteLaenge = laenge;
    }
  }
  return bester;
}

bool Optionen_t::SetOption(const char* zeile) {
  if (std::strncmp(zeile, "setoption ", 10) != 0) return false;
  const char* p = WeissraumUeberspringen(zeile + 10);
  if (std::strncmp(p, "name ", 5) != 0) return false;
  p = WeissraumUeberspringen(p + 5);
  const int index = NameSuchen(p);
  if (index < 0) return false;
  const OptionDef_t& d = definitionen[index];
  // A button takes no value: anything after its name is ignored, and the press waits for
  // KnopfHolen.
  if (d.typ == TypButton) {
    Sperre_t s(sperre);
    werte[index].wert = 1;
    std::strcpy(werte[index].text, "true");
    return true;
  }
  p = WeissraumUeberspringen(p + std::strlen(d.name));
  if (std::strncmp(p, "value ", 6) != 0) return false;
  const char* wert = WeissraumUeberspringen(p + 6);
  switch (d.typ) {
    case TypSpin:
      // Always true: "value abc" on Hash reads 0, which the clamp in IntSetzen raises to the
      // minimum of 1.
      IntSetzen(index, FuehrendeZahl(wert));
      return true;
    case TypCheck:
      // The values are compared by prefix, so whatever follows "true" or "false" is not checked.
      if (std::strncmp(wert, "true", 4) == 0) {
        BoolSetzen(index, true);
        return true;
      }
      if (std::strncmp(wert, "false", 5) == 0) {
        BoolSetzen(index, false);
        return true;
      }
      return false;
    case TypString: TextSpeichern(index, wert, 256); return true;
    // A combo reports false when the value names no choice, and the option keeps its old value.
    case TypCombo: return TextSpeichern(index, wert, 256) >= 0;
    default:
      return false;
  }
}
