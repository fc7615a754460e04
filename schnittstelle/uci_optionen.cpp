// schnittstelle/uci_optionen.cpp - the engine's option table. Order = OptionNr.
#include "schnittstelle/optionen.h"

// Row i must be option OptionNr i. Rows with sichtbar 0 are not listed to the GUI, and min and max
// bound only spins, so "setoption" clamps Resign into 400..2000.
const OptionDef_t UciOptionen[] = {
    {TypSpin, 1, "Hash", "3", 1, 32000, nullptr},
    {TypCheck, 1, "Ponder", "true", 0, 0, nullptr},
    {TypCheck, 1, "OwnBook", "true", 0, 0, nullptr},
    {TypButton, 1, "Clear Hash", "false", 0, 0, nullptr},
    {TypSpin, 1, "MultiPV", "1", 1, 10, nullptr},
    {TypSpin, 1, "MultiPV_Score", "0", 0, 1000, nullptr},
    {TypCheck, 1, "UCI_Chess960", "false", 0, 0, nullptr},
    {TypString, 1, "BookFile", "Quendrix.opn", 0, 0, nullptr},
    {TypString, 1, "UCI_Opponent", "none none human none", 0, 0, nullptr},
    {TypSpin, 1, "BitbaseCache", "0", 0, 100, nullptr},
    {TypString, 1, "BitbasePath", ".", 0, 0, nullptr},
    {TypSpin, 1, "NumberOfProcessors", "1", 1, 16, nullptr},
    {TypString, 1, "TimeLogfile", "nul:", 0, 0, nullptr},
    {TypCheck, 0, "NoOutput", "false", 0, 0, nullptr},
    {TypSpin, 0, "Resign", "700", 400, 2000, nullptr},
    {0, 0, nullptr, nullptr, 0, 0, nullptr},
};

// With only the terminator, an Optionen_t over this table has no options, and every lookup by name
// returns its default.
const OptionDef_t ZufallOptionen[] = {
    {0, 0, nullptr, nullptr, 0, 0, nullptr},
};
