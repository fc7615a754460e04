// protokoll/main.cpp - program entry: tools from the command line, else the protocol loop.
#include <csignal>
#include <cstdio>
#include <cstring>
#include <string>

#include "bitbase/bitbase_erklaeren.h"
#include "bitbase/bitbase_erzeugen.h"
#include "brett/tabellen.h"
#include "plattform/signale.h"
#include "protokoll/eingabe.h"
#include "protokoll/uci_ausgabe.h"
#include "protokoll/uci_interface.h"
#include "protokoll/uci_testausgabe.h"
#include "protokoll/xboard_ausgabe.h"
#include "protokoll/xboard_interface.h"
#include "protokoll/zeilen_leser.h"
#include "suche/suche.h"
#include "suche/suche_zufall.h"
#include "suche/zeitkontrolle.h"
#include "werkzeuge/testpos.h"

namespace {

// The offline tools that take the whole command line; true when argv named one, with *gelungen telling a
// script whether it did its job.
bool WerkzeugAusfuehren(int argc, char** argv, bool* gelungen) {
  if (argc != 3) return false;
  if (std::strcmp(argv[1], "--CreateBitbase") == 0) {
    *gelungen = BitbaseErzeugen(argv[2]);
    return true;
  }
  if (std::strcmp(argv[1], "--ExplainBitbase") == 0) {
    *gelungen = BitbaseErklaeren(argv[2]);
    return true;
  }
  if (std::strcmp(argv[1], "--Testpos") == 0) {
    *gelungen = Testpos(argv[2]);
    return true;
  }
  return false;
}

struct Protokoll_t {
  Zeitkontrolle_t* zeit = nullptr;
  Ausgabe_t* ausgabe = nullptr;
  Eingabe_t* eingabe = nullptr;
  UciInterface_t* innen = nullptr;  // xboard mode: the interpreter the adapter drives
};

// The adapter wraps a UCI interpreter of its own and shares its output with it.
void XboardWaehlen(Sucher_t* sucher, const OptionDef_t* tabelle, Protokoll_t& p) {
  p.zeit = new Zeitkontrolle_t;
  auto* ausgabe = new XBoardAusgabe_t(p.zeit);
  p.ausgabe = ausgabe;
  p.innen = new UciInterface_t(sucher, tabelle, p.zeit, ausgabe);
  auto* adapter = new XBoardInterface_t(p.innen, &p.innen->Optionen(), ausgabe);
  ausgabe->InterfaceSetzen(adapter);
  p.eingabe = adapter;
}

// Creates the protocol objects for the first protocol word; false for any other word.
bool ProtokollWaehlen(const char* wort, Sucher_t* sucher, const OptionDef_t* tabelle, Protokoll_t& p) {
  if (std::strcmp(wort, "xboard") == 0) {
    XboardWaehlen(sucher, tabelle, p);
    return true;
  }
  const bool uci = std::strcmp(wort, "uci") == 0;
  if (!uci && std::strcmp(wort, "ucitest") != 0) return false;
  p.zeit = new Zeitkontrolle_t;
  p.ausgabe = uci ? static_cast<Ausgabe_t*>(new UciAusgabe_t(tabelle)) : new UciTestausgabe_t(p.zeit);
  p.eingabe = new UciInterface_t(sucher, tabelle, p.zeit, p.ausgabe);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  SchreibfehlerAbfangen();
  TabellenAufbauen();
  bool gelungen = false;
  if (WerkzeugAusfuehren(argc, argv, &gelungen)) return gelungen ? 0 : 1;

  Sucher_t* sucher = nullptr;
  const OptionDef_t* tabelle = UciOptionen;
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--Rnd") == 0) {
      delete sucher;
      sucher = new SucheZufall_t;
      tabelle = ZufallOptionen;
    } else {
      std::fprintf(stderr, "illegal command line argument argv[%d] = \"%s\"\n", i, argv[i]);
    }
  }
  if (!sucher) sucher = new Suche_t;

  Protokoll_t protokoll;
  std::string zeile;
  while (!BeendenAngefordert) {
    const Gelesen gelesen = ZeileLesen(stdin, zeile);
    if (gelesen == Gelesen::Ende) break;
    if (gelesen == Gelesen::ZuLang) {
      std::fprintf(stderr, "input line longer than %zu characters dropped\n", MaxZeilenLaenge);
      continue;
    }
    char wort[16];
    if (std::sscanf(zeile.c_str(), "%15s", wort) != 1) continue;
    if (protokoll.eingabe) {
      protokoll.eingabe->Befehl(zeile.data());
    } else if (!ProtokollWaehlen(wort, sucher, tabelle, protokoll)) {
      std::fprintf(stderr, "'uci' or 'xboard' expected\n");
    }
  }

  if (protokoll.eingabe && !BeendenAngefordert) {
    char quit[] = "quit";
    protokoll.eingabe->Befehl(quit);
  }
  delete protokoll.eingabe;
  delete protokoll.innen;
  delete protokoll.ausgabe;
  delete sucher;
  delete protokoll.zeit;
  return 0;
}
