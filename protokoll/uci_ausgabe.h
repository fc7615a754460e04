// protokoll/uci_ausgabe.h - UciAusgabe_t: the UCI "info" and "bestmove" lines.
#pragma once
#include "schnittstelle/ausgabe.h"
#include "schnittstelle/optionen.h"

class UciAusgabe_t : public Ausgabe_t {
 public:
  // Writes the identification, the listed options and "uciok".
  explicit UciAusgabe_t(const OptionDef_t* tabelle);

  void Fehler(const char* text, const char* detail) override;
  void Meldung(const char* text, const char* detail) override;
  void TiefeFertig(int32_t tiefe, int32_t selTiefe, int64_t ms, int64_t knoten, int32_t hashfull) override;
  void BestMove(const Stellung_t& stellung, Zug_t zug, Zug_t ponder) override;
  void CurrMove(const Stellung_t& stellung, Zug_t zug, int32_t nummer, int32_t hashfull) override;
  void Pv(const Stellung_t& stellung, const PvBericht_t& pv) override;
  void MultiPv(const Stellung_t& stellung, const Zug_t* zuege, int32_t anzahl, int32_t zeile, int32_t wert,
               int32_t tiefe) override;

  void OptionenZeigen(const OptionDef_t* tabelle);
};

// " score cp N" or " score mate N" for a score in millipawns; puffer holds at least 32 characters.
char* UciWertText(int32_t wert, char* puffer);

// In place: every run of blanks (0x20 only) becomes one blank.
void LeerzeichenVerdichten(char* text);
