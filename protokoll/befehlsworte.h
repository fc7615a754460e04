// protokoll/befehlsworte.h - the keywords of the "book" and "time" commands: whole words in keyword place,
// never found inside a file name or as one; the file names and numbers that follow them, and the lines that
// say why a command does nothing.
#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

// Longest file name the commands take; a longer one is refused, never cut to another name.
constexpr size_t MaxDateiname = 1023;

// The keywords of a command, and which of them take a file name after them.
struct Befehlsform_t {
  std::span<const std::string_view> schluesselwoerter;  // every keyword: no other is ever looked for
  std::span<const std::string_view> einWort;            // a name of one word follows
  std::span<const std::string_view> bisWort;            // a name of any words follows, up to one of namensEnde
  std::span<const std::string_view> namensEnde;
};

// The first keyword of woerter in text: a whole word (white space or the text's ends around it) that is no
// part of a file name another keyword before it takes. Returns its first character, or nullptr when none is there.
// Every word of woerter is one of the form's keywords.
const char* SchluesselwortFinden(const char* text, std::span<const std::string_view> woerter,
                                 const Befehlsform_t& form);
inline const char* SchluesselwortFinden(const char* text, std::string_view wort, const Befehlsform_t& form) {
  return SchluesselwortFinden(text, {&wort, 1}, form);
}
// The text after the keyword wort and the white space behind it; nullptr when wort is not there.
const char* NachSchluesselwort(const char* text, std::string_view wort, const Befehlsform_t& form);
// The first whole word of text that is one of woerter, or nullptr.
const char* GanzesWortFinden(const char* text, std::span<const std::string_view> woerter);
// The end of the word that starts at text.
const char* WortEnde(const char* text);

// Writes "info string " and text to standard error, where the offline tools report; returns false for the
// caller to pass on.
bool BefehlMelden(std::string_view text);

// The name [anfang, ende) without the white space around it. False, with the line "BEFEHL: no file name" or
// "BEFEHL: file name longer than 1023 characters", when it is empty or too long.
bool DateinameLesen(std::string_view befehl, const char* anfang, const char* ende, std::string& name);

// The word as a decimal number (an optional sign, then digits only) from min to max; nullopt for any other word,
// so that a negative, over-long or misspelt count is refused rather than turned into another.
std::optional<int64_t> WortAlsZahl(std::string_view wort, int64_t min, int64_t max);

// The number in the word after the keyword wort of text: standard when wort is not there, or when no word or
// only another of the form's keywords follows it (the number was left out). Any other word that is no decimal
// number from 0 to max gives nullopt, after the line "NAME must be 0 to MAX: WORD": a negative weight must not
// wrap into a huge one, nor a misspelt count become the default.
std::optional<int64_t> ZahlNachSchluesselwort(const char* text, std::string_view wort, const Befehlsform_t& form,
                                              std::string_view name, int64_t standard, int64_t max);
