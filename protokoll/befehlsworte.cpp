// protokoll/befehlsworte.cpp
#include "protokoll/befehlsworte.h"

#include <algorithm>
#include <cassert>
#include <cctype>
#include <charconv>
#include <iostream>

namespace {

// Casts to unsigned char first, because passing a negative char to isspace is undefined.
bool IstWeissraum(char c) { return std::isspace(static_cast<unsigned char>(c)) != 0; }

// Stops at the terminating zero as well, since isspace of zero is false.
const char* WortAnfang(const char* p) {
  while (IstWeissraum(*p)) ++p;
  return p;
}

// An exact comparison, so case matters: "Add" is not "add".
bool Enthaelt(std::span<const std::string_view> woerter, std::string_view wort) {
  return std::find(woerter.begin(), woerter.end(), wort) != woerter.end();
}

}  // namespace

// Returns text itself when it starts at white space or at the terminating zero.
const char* WortEnde(const char* text) {
  while (*text && !IstWeissraum(*text)) ++text;
  return text;
}

const char* GanzesWortFinden(const char* text, std::span<const std::string_view> woerter) {
  // Moves word by word, so only whole words match: with woerter {"width"}, "a widths 5" gives
  // nullptr and "a width 5" gives a pointer to "width".
  for (const char* p = WortAnfang(text); *p; p = WortAnfang(WortEnde(p)))
    if (Enthaelt(woerter, std::string_view(p, size_t(WortEnde(p) - p)))) return p;
  return nullptr;
}

const char* SchluesselwortFinden(const char* text, std::span<const std::string_view> woerter,
                                 const Befehlsform_t& form) {
  // A keyword missing from the table would be read as a refused number after another keyword.
  assert(std::ranges::all_of(woerter, [&form](std::string_view w) { return Enthaelt(form.schluesselwoerter, w); }));
  // Each pass skips the word just read and, for a keyword that takes a name, the name too. In "add
  // value value 5" with value looked for, "add" skips the first "value" as its file name, and the
  // second "value" is returned.
  for (const char* p = WortAnfang(text); *p; p = WortAnfang(p)) {
    const char* ende = WortEnde(p);
    const std::string_view gelesen(p, size_t(ende - p));
    if (Enthaelt(woerter, gelesen)) return p;
    if (Enthaelt(form.einWort, gelesen)) {
      // The name is exactly one word, so a blank-free file name named after a keyword is passed
      // over.
      ende = WortEnde(WortAnfang(ende));
    } else if (Enthaelt(form.bisWort, gelesen)) {
      // The name runs to the next whole word of namensEnde. When none follows, the rest of the
      // line is the name and no keyword can come after it.
      ende = GanzesWortFinden(ende, form.namensEnde);
      if (!ende) return nullptr;
    }
    p = ende;
  }
  return nullptr;
}

const char* NachSchluesselwort(const char* text, std::string_view wort, const Befehlsform_t& form) {
  const char* p = SchluesselwortFinden(text, wort, form);
  // Adding wort.size() lands just past the keyword, because the match was an exact whole word that
  // starts at p.
  return p ? WortAnfang(p + wort.size()) : nullptr;
}

std::optional<int64_t> WortAlsZahl(std::string_view wort, int64_t min, int64_t max) {
  // One sign at most: the conversion takes a minus after the plus, and "+-0" would pass as 0.
  if (wort.size() > 1 && wort[0] == '+' && wort[1] != '-') wort.remove_prefix(1);
  int64_t n = 0;
  const auto [ende, fehler] = std::from_chars(wort.data(), wort.data() + wort.size(), n);
  // A trailing character is refused: "12x" parses as 12, but ende points at the x. Overflow gives
  // result_out_of_range, which is refused as well.
  if (wort.empty() || fehler != std::errc{} || ende != wort.data() + wort.size() || n < min || n > max)
    return std::nullopt;
  return n;
}

bool BefehlMelden(std::string_view text) {
  // std::endl flushes, so the line appears at once even when standard error is redirected.
  std::cerr << "info string " << text << std::endl;
  return false;
}

bool DateinameLesen(std::string_view befehl, const char* anfang, const char* ende, std::string& name) {
  while (anfang < ende && IstWeissraum(*anfang)) ++anfang;
  while (ende > anfang && IstWeissraum(ende[-1])) --ende;
  if (anfang == ende) return BefehlMelden(std::string(befehl) + ": no file name");
  // The length is measured after the blanks around the name are trimmed.
  if (size_t(ende - anfang) > MaxDateiname)
    return BefehlMelden(std::string(befehl) + ": file name longer than " + std::to_string(MaxDateiname) +
                        " characters");
  name.assign(anfang, ende);
  return true;
}

std::optional<int64_t> ZahlNachSchluesselwort(const char* text, std::string_view wort, const Befehlsform_t& form,
                                              std::string_view name, int64_t standard, int64_t max) {
  const char* p = NachSchluesselwort(text, wort, form);
  const std::string_view gelesen = p ? std::string_view(p, size_t(WortEnde(p) - p)) : std::string_view();
  // In "threshold width 5", the word after threshold is the keyword "width", so threshold gets its
  // standard value.
  if (gelesen.empty() || Enthaelt(form.schluesselwoerter, gelesen)) return standard;
  if (const std::optional<int64_t> n = WortAlsZahl(gelesen, 0, max)) return n;
  // BefehlMelden's false is dropped here, and nullopt alone tells the caller to stop.
  BefehlMelden(std::string(name) + " must be 0 to " + std::to_string(max) + ": " + std::string(gelesen));
  return std::nullopt;
}
