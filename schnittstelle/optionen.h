// schnittstelle/optionen.h - Optionen_t: the option store over a constant table of OptionDef_t.
// The search reads it by OptionNr, the protocol code by name; "setoption" writes it.
// Thread rule: the command thread writes while a search reads (GUIs may send "setoption" during "go infinite").
// Every write and every text read holds the store's lock; numbers are atomic and read without it, so that a
// reader under the output lock, the innermost, takes no other lock.
#pragma once
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "plattform/kritischer_abschnitt.h"

enum OptionTyp : int32_t { TypCheck = 0, TypSpin = 1, TypCombo = 2, TypButton = 3, TypString = 4 };

struct OptionDef_t {
  int32_t typ;
  int32_t sichtbar;       // non-zero: listed in the answer to "uci"
  const char* name;       // null ends the table
  const char* standard;
  int32_t min;
  int32_t max;
  const char* auswahl;    // combo only: entries each introduced by "var"
};

struct OptionWert_t {
  // 0/1 check and button, number of a spin, choice index of a combo (-1 none), leading number of a string.
  // Atomic, read without the store's lock: NoOutput by every thread that writes a line, the search's numbers
  // while "setoption" writes.
  std::atomic<int32_t> wert;
  char text[260];
};

// Index into UciOptionen.
enum OptionNr : int {
  OptionHash = 0,
  OptionPonder,
  OptionOwnBook,
  OptionClearHash,
  OptionMultiPV,
  OptionMultiPVScore,
  OptionUciChess960,
  OptionBookFile,
  OptionUciOpponent,
  OptionBitbaseCache,
  OptionBitbasePath,
  OptionNumberOfProcessors,
  OptionTimeLogfile,
  OptionNoOutput,
  OptionResign,
};

extern const OptionDef_t UciOptionen[];
extern const OptionDef_t ZufallOptionen[];  // only the terminator: the random mover has no options

class Optionen_t {
 public:
  explicit Optionen_t(const OptionDef_t* tabelle);

  // By index; the index must be below Anzahl(). A button reads true once, then resets.
  bool KnopfHolen(int index);
  bool BoolHolen(int index) const { return werte[index].wert != 0; }
  int32_t IntHolen(int index) const { return werte[index].wert; }
  // A copy: the stored text may change as soon as the lock is left.
  std::string TextHolen(int index) const;

  // -1 when no entry has exactly this name.
  int Index(const char* name) const;

  // By name; the default comes back when no entry has exactly this name.
  bool BoolHolen(const char* name, bool standard) const;
  int32_t IntHolen(const char* name, int32_t standard) const;

  void BoolSetzen(int index, bool wert);
  // A combo takes only a choice of its list, by number or by text; anything else leaves it as it was.
  void IntSetzen(int index, int64_t wert);
  void TextSetzen(int index, const char* text);

  // Parses a whole "setoption name <name> [value <value>]" line; true when a value was stored.
  bool SetOption(const char* zeile);

  int Anzahl() const { return anzahl; }

 private:
  int NameSuchen(const char* text) const;
  // Stores at most hoechstens characters of text and its number; returns the number. A combo's text that names
  // no choice is not stored: -1, and the option keeps its value. Takes the lock.
  int32_t TextSpeichern(int index, const char* text, size_t hoechstens);

  const OptionDef_t* definitionen;
  std::unique_ptr<OptionWert_t[]> werte;
  int anzahl;
  mutable KritischerAbschnitt_t sperre;
};

// Leading decimal number of a text (optional sign, 0 if none), saturated to 32 bits.
int32_t FuehrendeZahl(const char* text);

// Index of a text in a combo choice list, or -1.
int AuswahlIndex(const char* auswahl, const char* text);
