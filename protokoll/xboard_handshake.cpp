// protokoll/xboard_handshake.cpp - "protover": the feature lines and the settings file Quendrix.ini.
#include <memory>
#include <string>

#include "plattform/lesedatei.h"
#include "plattform/programmverzeichnis.h"
#include "protokoll/xboard_interface.h"
#include "protokoll/zeilen_leser.h"

namespace {

const char* const Features[] = {
    "feature done=0",       "feature myname=\"Quendrix 2014-01-18\"",
    "feature ping=1",       "feature setboard=1",
    "feature playother=1",  "feature usermove=1",
    "feature sigint=0",     "feature variants=\"normal,fischerandom\"",
    "feature colors=0",     "feature ics=0",
    "feature name=1",       "feature memory=1",
    "feature smp=1",
};

const char* const EinstellungsDatei = "Quendrix.ini";

}  // namespace

void XBoardInterface_t::Protover(char* zeile) {
  const char* zahl = Argumente(zeile, 8);
  int32_t version;
  if (GanzzahlLesen(zahl, version)) protokollVersion = version;
  if (protokollVersion < 2) {
    FehlerSenden("protocol version 2 required", Argumente(zeile, 8));
    Beenden();
    return;
  }
  UciSenden("debug on");
  for (const char* feature : Features) ZeileSenden(feature);
  EinstellungenAnwenden();
  ZeileSenden("feature done=1");
}

// Every posted item runs in order, so the settings are in force before "feature done=1" reaches the GUI.
void XBoardInterface_t::EinstellungenAnwenden() {
  // Only a regular file counts: a folder of that name in the current directory leaves the file beside the
  // program in force.
  auto datei = std::make_unique<Lesedatei_t>(EinstellungsDatei);
  if (!datei->IstOffen()) datei = std::make_unique<Lesedatei_t>((ProgrammVerzeichnis() + EinstellungsDatei).c_str());
  if (!datei->IstOffen()) {
    FehlerSenden("file 'Quendrix.ini' not found", "protover");
    return;
  }
  datei->BomUeberspringen();
  Textzeile_t zeile;
  while (TextzeileLesen(*datei, zeile, MaxZeilenLaenge + 1)) {
    // A file saved on Windows ends its lines in CR LF; the CR would end up in a file name or path option.
    std::string& text = zeile.text;
    if (!text.empty() && text.back() == '\r') text.pop_back();
    // A line longer than the protocol takes is no command, and kept whole it could fill the memory.
    if (zeile.zuLang || text.size() > MaxZeilenLaenge) continue;
    if (text.compare(0, 10, "setoption ") == 0) UciSenden(text.c_str());
  }
  if (datei->HatFehler()) FehlerSenden("error reading file 'Quendrix.ini'", "protover");
  // The game is rebuilt from its description (the start position for a fresh adapter), so that a second
  // handshake in the middle of a game keeps the game and its move list together.
  StellungNachspielen();
}
