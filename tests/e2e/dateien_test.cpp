// Bad files fed to every reader of the built program, as users, GUIs and damaged disks hand them over: a
// folder, a device that never ends, a named pipe, a link to itself, a file whose every read fails, an empty
// file, a truncated one and one with Windows line ends. Each reader says what went wrong in its own line, keeps
// what it learnt before, and the engine goes on answering; the tools exit non-zero. The offline readers (games
// for the book and the test positions, time samples) read a pipe to its end, waiting a bounded time for its
// writer; the search and the settings never wait for one. No reader or writer takes the engine's own standard
// streams. Writes under a file-size limit fail with an error line and leave every existing file as it was.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"
#include "netz/test_dateien.h"
#include "netz/zeitnetz.h"
#include "plattform/ablehnung.h"
#include "plattform/zeit.h"
#include "tests/werkzeuge/testpos_hilfe.h"

namespace {

namespace fs = std::filesystem;

enum class Art { Ordner, Pipe, Geraet, Schleife, Lesefehler, Leer, Abgeschnitten, Crlf, Lf };

struct ArtName_t {
  Art art;
  const char* name;
};
const ArtName_t Arten[] = {
    {Art::Ordner, "ordner"},               {Art::Pipe, "pipe"},             {Art::Geraet, "geraet"},
    {Art::Schleife, "schleife"},           {Art::Lesefehler, "lesefehler"}, {Art::Leer, "leer"},
    {Art::Abgeschnitten, "abgeschnitten"}, {Art::Crlf, "crlf"},             {Art::Lf, "lf"},
};

// Something other than a file a reader takes: never opened. The offline readers take a pipe.
bool IstFalscheArt(Art art, bool pipe = false) {
  return art == Art::Ordner || art == Art::Geraet || (art == Art::Pipe && !pipe);
}
// Cannot be opened: the wrong kind, or a name that leads nowhere.
bool IstUnlesbar(Art art, bool pipe = false) { return IstFalscheArt(art, pipe) || art == Art::Schleife; }
bool IstGut(Art art, bool pipe = false) { return art == Art::Crlf || art == Art::Lf || (art == Art::Pipe && pipe); }

fs::path Ordner() { return TestOrdner(); }

std::string Inhalt(const fs::path& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

void Schreiben(const fs::path& datei, const std::string& inhalt) { std::ofstream(datei, std::ios::binary) << inhalt; }

// Makes pfad a file of the given kind; gut is the sound contents, with line ends "\n".
void Anlegen(const fs::path& pfad, Art art, const std::string& gut) {
  fs::remove_all(pfad);
  switch (art) {
    case Art::Ordner: fs::create_directories(pfad); break;
    case Art::Pipe: ASSERT_EQ(mkfifo(pfad.c_str(), 0600), 0); break;
    case Art::Geraet: fs::create_symlink("/dev/zero", pfad); break;
    case Art::Schleife: fs::create_symlink(pfad.filename(), pfad); break;
    // A regular file to every test, whose reads all fail (the reading process's own memory at address 0).
    case Art::Lesefehler: fs::create_symlink("/proc/self/mem", pfad); break;
    case Art::Leer: Schreiben(pfad, ""); break;
    case Art::Abgeschnitten: Schreiben(pfad, gut.substr(0, gut.size() / 2)); break;
    case Art::Crlf: Schreiben(pfad, std::regex_replace(gut, std::regex("\n"), "\r\n")); break;
    case Art::Lf: Schreiben(pfad, gut); break;
  }
}

// A writer for the named pipe fifo that waits for its reader, writes inhalt and ends; killed when it goes.
std::unique_ptr<Kindprozess_t> Fuettern(const fs::path& fifo, const std::string& inhalt) {
  auto schreiber = std::make_unique<Kindprozess_t>();
  EXPECT_TRUE(schreiber->Starten({"/bin/sh", {"-c", "printf %s \"$1\" >\"$0\"", fifo.string(), inhalt}}));
  return schreiber;
}

struct Lauf_t {
  std::vector<std::string> zeilen;
  std::string fehler;
  std::optional<int> ende;
};

// A shell that runs the program as "$0" "$@" under a file-size limit of 0 (the program must survive the limit by
// itself).
constexpr char Dateigrenze[] = "ulimit -f 0; exec \"$0\" \"$@\"";

// Starts the program in ordner with the given arguments, through the bash script huelle when one is given.
EngineProzess* Starten(const fs::path& ordner, const std::vector<std::string>& argumente, const char* huelle = nullptr,
                       const std::string& programm = EngineProzess::Programm()) {
  const fs::path vorher = fs::current_path();
  fs::current_path(ordner);
  EngineProzess* p;
  if (huelle) {
    std::vector<std::string> shell{"-c", huelle, programm};
    shell.insert(shell.end(), argumente.begin(), argumente.end());
    p = new EngineProzess("/bin/bash", shell);
  } else {
    p = new EngineProzess(programm, argumente);
  }
  fs::current_path(vorher);
  return p;
}

// Runs the program to its end.
Lauf_t Werkzeug(const fs::path& ordner, const std::vector<std::string>& argumente, const char* huelle = nullptr,
                const std::string& name = EngineProzess::Programm()) {
  std::unique_ptr<EngineProzess> programm(Starten(ordner, argumente, huelle, name));
  programm->EingabeSchliessen();
  Lauf_t lauf;
  while (auto zeile = programm->Zeile(SuchMs)) lauf.zeilen.push_back(*zeile);
  lauf.ende = programm->Ende(SuchMs);
  lauf.fehler = programm->Fehlerausgabe();
  return lauf;
}

// The engine still answers, and "quit" ends it with 0.
void Beenden(EngineProzess& engine) {
  engine.Senden("isready");
  EXPECT_FALSE(engine.ZeilenBis("readyok", SuchMs).empty());
  engine.Senden("quit");
  EXPECT_EQ(engine.Ende(10000), 0);
}

size_t Eintraege(const fs::path& ordner) { return size_t(std::distance(fs::directory_iterator(ordner), {})); }

// What a folder holds, one level deep: every name with its contents, a link's target, or "folder".
std::map<std::string, std::string> Bestand(const fs::path& ordner) {
  std::map<std::string, std::string> bestand;
  for (const fs::directory_entry& e : fs::directory_iterator(ordner)) {
    const fs::file_status art = e.symlink_status();
    bestand[e.path().filename().string()] = fs::is_symlink(art)     ? "-> " + fs::read_symlink(e.path()).string()
                                            : fs::is_directory(art) ? "folder"
                                                                    : Inhalt(e.path());
  }
  return bestand;
}

// 33 plies, so that one game already reaches the book.
std::string BuchPgn(const std::string& letzterZug, const std::string& ergebnis) {
  return "[White \"w\"]\n[Black \"b\"]\n[Result \"" + ergebnis + "\"]\n\n"
         "1. a3 a6 2. b3 b6 3. c3 c6 4. d3 d6 5. e3 e6 6. f3 f6 7. g3 g6 8. h3 h6 9. a4 a5 10. b4 b5\n"
         "11. c4 c5 12. d4 d5 13. e4 e5 14. f4 f5 15. g4 g5 16. h4 h5 17. " + letzterZug + " " + ergebnis + "\n\n";
}

// One sample line of the time log: 16 features, the net's value, the target.
const char Probe[] = "0 1 0 0 0 0 0 0 1 0.75 1 0.3 0.4 0.35 0.1 -1 0.3176 1\n";
// What the time log of one search appends: one to three sample lines.
const std::regex Proben("((\\S+ ){17}[01]\n){1,3}");
// 20 plies, too short for test positions; half of it ends after a whole move.
const char KurzePartie[] =
    "[White \"w\"]\n[Black \"b\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 3. Bb5 a6 4. Ba4 Nf6 5. O-O Be7 6. Re1 b5 "
    "7. Bb3 d6 8. c3 O-O 9. h3 Nb8 10. d4 Nbd7 1-0\n\n\n\n\n\n\n";
// A book of the single move a2a3, one token a line, so that half of it breaks the format.
const char Buch[] = "a2a3\n99\n*\n*\n-1\n";

std::string NetzText() {
  const fs::path datei = Ordner() / "netz_vorlage.net";
  Zeitnetz_t(Zeitnetz_t::MerkmalAnzahl, 3).DateiSpeichern(datei.c_str());
  return Inhalt(datei);
}

}  // namespace

// The book in play, "book add", "time add" and "time read" in one session per kind of file, against a session
// that never saw the file: a file that cannot be read adds nothing and keeps what was learnt before. The games
// and the samples come through a pipe as well as from a file; the book in play and the net do not.
TEST(Dateien, UciLeserMeldenUndBehaltenDasGelernte) {
  const fs::path ordner = Ordner() / "uci";
  fs::create_directories(ordner);
  Schreiben(ordner / "gut.pgn", BuchPgn("Nd2", "1-0"));
  const std::string netz = NetzText();

  // The session; art null: without the files under test.
  auto sitzung = [&](const char* name, const Art* art) {
    SCOPED_TRACE(name);
    const std::string n = name, buch = n + ".opn", pgn = n + ".pgn", proben = n + ".txt", netzDatei = n + ".net";
    std::unique_ptr<Kindprozess_t> schreiber[2];
    if (art) {
      Anlegen(ordner / buch, *art, Buch);
      Anlegen(ordner / pgn, *art, BuchPgn("Nf3", "0-1"));
      Anlegen(ordner / proben, *art, Probe);
      Anlegen(ordner / netzDatei, *art, netz);
      if (*art == Art::Pipe) {
        schreiber[0] = Fuettern(ordner / pgn, BuchPgn("Nf3", "0-1"));
        schreiber[1] = Fuettern(ordner / proben, Probe);
      }
    }
    std::unique_ptr<EngineProzess> engine(Starten(ordner, {}));
    engine->Senden("uci");
    EXPECT_FALSE(engine->ZeilenBis("uciok").empty());
    engine->Senden("setoption name BookFile value " + buch);
    engine->Senden("position startpos");
    engine->Senden("go depth 3");
    const auto suche = engine->ZeilenBis("bestmove", SuchMs);
    if (art && IstGut(*art)) {
      EXPECT_EQ(suche, std::vector<std::string>{"bestmove a2a3"});  // from the book: no info line
    } else {
      EXPECT_GT(suche.size(), 1u);
    }
    engine->Senden("book add gut.pgn");
    engine->Senden("book add " + pgn);
    engine->Senden("book write " + n + "_gelernt.opn threshold 0");
    engine->Senden("time init 2");
    engine->Senden("time add " + proben);
    engine->Senden("time learn 1");
    engine->Senden("time read " + netzDatei);
    engine->Senden("time write " + n + "_gelernt.net");
    Beenden(*engine);
    return engine->Fehlerausgabe();
  };

  sitzung("ohne", nullptr);
  const std::string buchOhne = Inhalt(ordner / "ohne_gelernt.opn"), netzOhne = Inhalt(ordner / "ohne_gelernt.net");
  ASSERT_NE(buchOhne.find("b1d2"), std::string::npos) << buchOhne;
  for (const ArtName_t& a : Arten) {
    SCOPED_TRACE(a.name);
    const std::string n = a.name;
    std::string erwartet;
    if (IstUnlesbar(a.art, true))
      erwartet += "info string PGN-Parser: file " + n + ".pgn line 1 char 1: Cannot open file\n";
    if (a.art == Art::Lesefehler) erwartet += "info string PGN-Parser: file " + n + ".pgn line 1 char 1: Cannot read file\n";
    if (IstFalscheArt(a.art, true)) erwartet += "info string not a regular file: " + n + ".txt\n";
    if (a.art == Art::Schleife) erwartet += "info string file not found: " + n + ".txt\n";
    if (a.art == Art::Lesefehler) erwartet += "info string error reading file: " + n + ".txt\n";
    erwartet += IstGut(a.art, true) ? "info string Mittlerer Fehler [0-9.e+-]+\n" : "info string nothing to learn\n";
    if (!IstGut(a.art)) erwartet += "info string error reading file: " + n + ".net\n";
    const std::string fehler = sitzung(a.name, &a.art);
    EXPECT_TRUE(std::regex_match(fehler, std::regex(erwartet))) << fehler;
    const std::string buch = Inhalt(ordner / (n + "_gelernt.opn")), gelernt = Inhalt(ordner / (n + "_gelernt.net"));
    if (IstGut(a.art, true)) {
      EXPECT_NE(buch.find("g1f3"), std::string::npos) << buch;
    } else {
      EXPECT_EQ(buch, buchOhne);
    }
    if (IstGut(a.art)) {
      EXPECT_EQ(gelernt, netz);
    } else if (IstGut(a.art, true)) {
      EXPECT_NE(gelernt, netzOhne);  // learnt from the samples of the pipe
    } else {
      EXPECT_EQ(gelernt, netzOhne);
    }
  }
  EXPECT_EQ(Inhalt(ordner / "crlf_gelernt.opn"), Inhalt(ordner / "lf_gelernt.opn"));
}

// The search probes bitbases of every kind under BitbasePath and always comes back.
TEST(Dateien, BitbasenJederArtHaltenDieSucheNichtAuf) {
  const fs::path ordner = Ordner() / "bitbasen";
  fs::create_directories(ordner);
  ASSERT_EQ(Werkzeug(ordner, {"--CreateBitbase", "KDK"}).ende, 0);
  const std::string kdk = Inhalt(ordner / "KDK.abb");
  for (const ArtName_t& a : Arten) {
    if (a.art == Art::Crlf || a.art == Art::Lf) continue;  // binary files
    SCOPED_TRACE(a.name);
    const fs::path pfad = ordner / a.name;
    fs::create_directories(pfad);
    Anlegen(pfad / "KDK.abb", a.art, kdk);
    Anlegen(pfad / "KKD.abb", a.art, kdk);
    EngineProzess engine;
    engine.Senden("uci");
    engine.Senden("setoption name BitbaseCache value 16");
    engine.Senden("setoption name BitbasePath value " + pfad.string());
    engine.Senden("position fen 8/8/8/4k3/8/8/8/1Q2K3 w - - 0 1");
    engine.Senden("go depth 8");
    EXPECT_FALSE(engine.ZeilenBis("bestmove", SuchMs).empty());
    engine.Senden("position fen 8/8/8/4k3/8/8/8/1q2K3 w - - 0 1");
    engine.Senden("go infinite");
    engine.Senden("stop");
    EXPECT_FALSE(engine.ZeilenBis("bestmove", SuchMs).empty());
    Beenden(engine);
    EXPECT_EQ(engine.Fehlerausgabe(), "");
  }
}

// The generator beside smaller bitbases that cannot be read, and with a target it cannot create; the explainer
// on inputs of every kind and with an output it cannot create.
TEST(Dateien, BitbasenWerkzeugeMeldenFehlerImExitcode) {
  const fs::path ordner = Ordner() / "werkzeuge";
  fs::create_directories(ordner);
  ASSERT_EQ(Werkzeug(ordner, {"--CreateBitbase", "KDK"}).ende, 0);
  const std::string kdk = Inhalt(ordner / "KDK.abb");
  for (const ArtName_t& a : Arten) {
    if (a.art == Art::Crlf || a.art == Art::Lf) continue;
    SCOPED_TRACE(a.name);
    const fs::path pfad = ordner / a.name;
    fs::create_directories(pfad);
    Anlegen(pfad / "KDK.abb", a.art, kdk);
    const Lauf_t erklaert = Werkzeug(pfad, {"--ExplainBitbase", "KDK"});
    const bool lesbar = !IstUnlesbar(a.art) && a.art != Art::Lesefehler;
    EXPECT_EQ(erklaert.ende, lesbar ? 0 : 1);
    EXPECT_EQ(erklaert.fehler, lesbar ? "" : "Fehler beim Lesen von KDK.abb\n");
    EXPECT_EQ(fs::exists(pfad / "KDK.txt"), lesbar);
    if (a.art == Art::Abgeschnitten) continue;  // what is left of it may answer the first lookups
    // KDKT needs KDK for the captures of the rook.
    const Lauf_t erzeugt = Werkzeug(pfad, {"--CreateBitbase", "KDKT"});
    EXPECT_EQ(erzeugt.ende, 1);
    EXPECT_EQ(erzeugt.fehler, "Fehler in BitPruefen\n");
    EXPECT_EQ(erzeugt.zeilen, std::vector<std::string>{"KDKT: Iteration 0 fertig"});
    EXPECT_FALSE(fs::exists(pfad / "KDKT.abb"));
    EXPECT_FALSE(fs::exists(pfad / "KDKT.abb.tmp"));
  }
  const Lauf_t fehlt = Werkzeug(Ordner(), {"--ExplainBitbase", "KTKT"});
  EXPECT_EQ(fehlt.ende, 1);
  EXPECT_EQ(fehlt.fehler, "Fehler beim Lesen von KTKT.abb\n");

  // A target in the way (a folder, a link to itself) is known before the analysis, which takes hours for five
  // men, and stays as it was.
  for (const Art art : {Art::Ordner, Art::Schleife}) {
    Anlegen(ordner / "KDKT.abb", art, "");
    Anlegen(ordner / "KDK.txt", art, "");
    const Lauf_t erzeugt = Werkzeug(ordner, {"--CreateBitbase", "KDKT"});
    EXPECT_EQ(erzeugt.ende, 1);
    EXPECT_EQ(erzeugt.fehler, "Fehler beim Schreiben von KDKT.abb\n");
    EXPECT_TRUE(erzeugt.zeilen.empty());
    const Lauf_t erklaert = Werkzeug(ordner, {"--ExplainBitbase", "KDK"});
    EXPECT_EQ(erklaert.ende, 1);
    EXPECT_EQ(erklaert.fehler, "Fehler beim Schreiben von KDK.txt\n");
    EXPECT_EQ(fs::is_directory(fs::symlink_status(ordner / "KDK.txt")), art == Art::Ordner);
  }
}

// --Testpos with a state file and a PGN file of every kind: one line, and a non-zero exit for each failure. The
// games may come through a pipe.
TEST(Dateien, TestposMeldetUnbrauchbareDateienImExitcode) {
  const fs::path ordner = Ordner() / "testpos";
  fs::create_directories(ordner);
  Schreiben(ordner / "leer.pgn", "");
  for (const ArtName_t& a : Arten) {
    SCOPED_TRACE(a.name);
    const std::string n = a.name;
    Anlegen(ordner / "zustand.txt", a.art, "aus.txt\n-1\nleer.pgn\n");
    Lauf_t lauf = Werkzeug(ordner, {"--Testpos", "zustand.txt"});
    std::string meldung = "info string Testpos: cannot open the state file zustand.txt\n";
    if (a.art == Art::Lesefehler) meldung = "info string Testpos: cannot read the state file zustand.txt\n";
    if (a.art == Art::Leer || a.art == Art::Abgeschnitten)
      meldung = "info string Testpos: the state file needs three lines of at most 998 characters: zustand.txt\n";
    if (IstGut(a.art)) meldung = "";
    EXPECT_EQ(lauf.fehler, meldung);
    EXPECT_EQ(lauf.ende, IstGut(a.art) ? 0 : 1);
    EXPECT_TRUE(lauf.zeilen.empty());

    Anlegen(ordner / (n + ".pgn"), a.art, KurzePartie);
    const auto schreiber = a.art == Art::Pipe ? Fuettern(ordner / (n + ".pgn"), KurzePartie) : nullptr;
    Anlegen(ordner / "zustand.txt", Art::Lf, "aus.txt\n-1\n" + n + ".pgn\n");
    lauf = Werkzeug(ordner, {"--Testpos", "zustand.txt"});
    meldung = "";
    if (IstUnlesbar(a.art, true))
      meldung = "info string PGN-Parser: file " + n + ".pgn line 1 char 1: Cannot open file\n";
    if (a.art == Art::Lesefehler) meldung = "info string PGN-Parser: file " + n + ".pgn line 1 char 1: Cannot read file\n";
    EXPECT_EQ(lauf.fehler, meldung);
    EXPECT_EQ(lauf.ende, meldung.empty() ? 0 : 1);
    EXPECT_TRUE(lauf.zeilen.empty());
    // The one whole game, too short for positions, is done.
    EXPECT_EQ(Inhalt(ordner / "zustand.txt"),
              "aus.txt\n" + std::string(IstGut(a.art, true) ? "0" : "-1") + "\n" + n + ".pgn\n");
  }
  // Its output file: one that cannot be read for the positions it holds, a pipe that nobody reads, a link to
  // itself.
  for (const Art art : {Art::Lesefehler, Art::Pipe, Art::Schleife}) {
    Anlegen(ordner / "aus.txt", art, "");
    const Lauf_t lauf = Werkzeug(ordner, {"--Testpos", "zustand.txt"});
    EXPECT_EQ(lauf.fehler, std::string("info string Testpos: cannot ") + (art == Art::Lesefehler ? "read" : "open") +
                               " the output file aus.txt\n");
    EXPECT_EQ(lauf.ende, 1);
  }
}

// --Testpos whose files are one file under two names (the same text, another spelling, a link, a hard link): the
// positions appended to a state file would be lost when it is rewritten, and appended to the PGN file they would
// change the user's games. Refused with a line, nothing written. A UTF-8 mark before the state's first name is
// no part of it.
TEST(Dateien, TestposDateienSindVerschieden) {
  const fs::path ordner = Ordner() / "testpos_gleich";
  fs::create_directories(ordner);
  const std::string zustand = "zustand.txt", absolut = (ordner / zustand).string();
  Schreiben(ordner / "spiel.pgn", KurzePartie);
  fs::create_symlink(zustand, ordner / "link.txt");
  struct Fall_t {
    std::string ausgabe, pgn, meldung;
  };
  const std::string alsAusgabe = "the output file is the state file ", alsPgn = "the output file is the PGN file ";
  const Fall_t faelle[] = {
      {zustand, "spiel.pgn", alsAusgabe + zustand},
      {"./" + zustand, "spiel.pgn", alsAusgabe + "./" + zustand},
      {absolut, "spiel.pgn", alsAusgabe + absolut},
      {"link.txt", "spiel.pgn", alsAusgabe + "link.txt"},
      {"hart.txt", "spiel.pgn", alsAusgabe + "hart.txt"},
      {"spiel.pgn", "spiel.pgn", alsPgn + "spiel.pgn"},
      {"./spiel.pgn", "spiel.pgn", alsPgn + "./spiel.pgn"},
      {"aus.txt", zustand, "the PGN file is the state file " + zustand},
  };
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.ausgabe + " " + f.pgn);
    const std::string inhalt = f.ausgabe + "\n-1\n" + f.pgn + "\n";
    Schreiben(ordner / zustand, inhalt);
    fs::remove(ordner / "hart.txt");
    fs::create_hard_link(ordner / zustand, ordner / "hart.txt");
    const Lauf_t lauf = Werkzeug(ordner, {"--Testpos", zustand});
    EXPECT_EQ(lauf.fehler, "info string Testpos: " + f.meldung + "\n");
    EXPECT_EQ(lauf.ende, 1);
    EXPECT_EQ(Inhalt(ordner / zustand), inhalt);
    EXPECT_EQ(Inhalt(ordner / "spiel.pgn"), KurzePartie);
    EXPECT_FALSE(fs::exists(ordner / "aus.txt"));
  }

  Schreiben(ordner / zustand, std::string("\xEF\xBB\xBF") + "aus.txt\n-1\nspiel.pgn\n");
  const Lauf_t lauf = Werkzeug(ordner, {"--Testpos", zustand});
  EXPECT_EQ(lauf.fehler, "");
  EXPECT_EQ(lauf.ende, 0);
  EXPECT_TRUE(fs::is_regular_file(ordner / "aus.txt"));
  EXPECT_EQ(Inhalt(ordner / zustand), "aus.txt\n0\nspiel.pgn\n");
}

// Names that lead nowhere, as users type them, given to every command, option and tool that takes a file name:
// a link to itself, a name longer than any file system takes, a file used as a folder, a folder the user may
// not enter. Each gives its reader's or writer's own line, the options the sound result (no book, no log, no
// bitbases); the engine goes on answering, the tools exit 1, and no file is made or changed.
TEST(Dateien, NamenDieNirgendwohinFuehren) {
  const fs::path ordner = Ordner() / "irrwege";
  fs::create_directories(ordner / "zu");
  // Root enters every folder: then the engine runs as nobody, from a copy in a folder nobody may reach.
  const bool root = geteuid() == 0;
  const char* huelle = root ? "exec setpriv --reuid=65534 --regid=65534 --clear-groups \"$0\" \"$@\"" : nullptr;
  if (root) {
    ASSERT_FALSE(EngineProzess::Finden("setpriv").empty()) << "setpriv (util-linux) runs the engine as nobody";
  }
  const fs::path programm = Ordner() / "programm_fuer_alle" / fs::path(EngineProzess::Programm()).filename();
  fs::create_directories(programm.parent_path());
  fs::copy_file(EngineProzess::Programm(), programm);
  fs::permissions(programm.parent_path(), fs::perms(0755));
  Schreiben(ordner / "gut.pgn", BuchPgn("Nd2", "1-0"));
  Schreiben(ordner / "datei.txt", "");
  fs::create_symlink("schleife", ordner / "schleife");
  for (const char* datei : {"gut.pgn", "datei.txt"}) fs::permissions(ordner / datei, fs::perms(0644));
  fs::permissions(programm, fs::perms(0755));
  fs::permissions(Ordner(), fs::perms(0755));
  fs::permissions(ordner, fs::perms(0777));
  fs::permissions(ordner / "zu", fs::perms::none);
  const auto vorher = Bestand(ordner);

  const std::pair<const char*, std::string> irrwege[] = {
      {"link to itself", "schleife"},
      {"name too long", std::string(300, 'n')},
      {"file as a folder", "datei.txt/x"},
      {"folder not to be entered", "zu/x"},
  };
  for (const auto& [art, name] : irrwege) {
    SCOPED_TRACE(art);
    std::unique_ptr<EngineProzess> engine(Starten(ordner, {}, huelle, programm.string()));
    engine->Senden("uci");
    engine->Senden("book add " + name);
    engine->Senden("book add " + name + " CalcELO");
    engine->Senden("book add gut.pgn");
    engine->Senden("book write " + name + " threshold 0");
    engine->Senden("time init 2");
    engine->Senden("time add " + name);
    engine->Senden("time read " + name);
    engine->Senden("time write " + name);
    for (const char* option : {"BookFile", "TimeLogfile", "BitbasePath"})
      engine->Senden("setoption name " + std::string(option) + " value " + name);
    engine->Senden("setoption name BitbaseCache value 1");
    engine->Senden("position startpos");
    engine->Senden("go nodes 400000");  // not from the book, and long enough for the time log
    EXPECT_GT(engine->ZeilenBis("bestmove", SuchMs).size(), 1u);
    engine->Senden("position fen 8/8/8/4k3/8/8/8/1Q2K3 w - - 0 1");
    engine->Senden("go depth 6");
    EXPECT_FALSE(engine->ZeilenBis("bestmove", SuchMs).empty());
    engine->Senden("book write gelernt.opn threshold 0");  // the failed write kept what was learnt
    Beenden(*engine);
    const std::string pgnFehler = "info string PGN-Parser: file " + name + " line 1 char 1: Cannot open file\n";
    EXPECT_EQ(engine->Fehlerausgabe(), pgnFehler + pgnFehler + "info string error opening the output file " + name +
                                           "\ninfo string file not found: " + name +
                                           "\ninfo string error reading file: " + name +
                                           "\ninfo string error writing file: " + name + "\n");
    EXPECT_NE(Inhalt(ordner / "gelernt.opn").find("b1d2"), std::string::npos);
    fs::remove(ordner / "gelernt.opn");

    Lauf_t lauf = Werkzeug(ordner, {"--Testpos", name}, huelle, programm.string());
    EXPECT_EQ(lauf.fehler, "info string Testpos: cannot open the state file " + name + "\n");
    EXPECT_EQ(lauf.ende, 1);
    EXPECT_TRUE(lauf.zeilen.empty());
    const std::pair<std::string, std::string> zustaende[] = {
        {name + "\n-1\ngut.pgn\n", "info string Testpos: cannot open the output file " + name + "\n"},
        {"aus.txt\n-1\n" + name + "\n", pgnFehler},
    };
    for (const auto& [zustand, meldung] : zustaende) {
      Schreiben(ordner / "zustand.txt", zustand);
      fs::permissions(ordner / "zustand.txt", fs::perms(0644));
      lauf = Werkzeug(ordner, {"--Testpos", "zustand.txt"}, huelle, programm.string());
      EXPECT_EQ(lauf.fehler, meldung);
      EXPECT_EQ(lauf.ende, 1);
      EXPECT_TRUE(lauf.zeilen.empty());
      EXPECT_EQ(Inhalt(ordner / "zustand.txt"), zustand);
    }
    fs::remove(ordner / "zustand.txt");
    fs::remove(ordner / "aus.txt");  // the output file, opened before the games are read
    EXPECT_EQ(Bestand(ordner), vorher);
  }
  fs::permissions(ordner / "zu", fs::perms(0755));
}

// The offline readers wait for a named pipe's writer (the engine answers again when it came) and read pipes passed
// as /dev/fd/N, as "<(zcat games.pgn.gz)" does; ratings over the games need two passes and take no pipe.
TEST(Dateien, OfflineLeserLesenPipes) {
  const fs::path ordner = Ordner() / "pipes";
  fs::create_directories(ordner);
  ASSERT_EQ(mkfifo((ordner / "spiele.pgn").c_str(), 0600), 0);
  ASSERT_EQ(mkfifo((ordner / "proben.txt").c_str(), 0600), 0);
  std::unique_ptr<EngineProzess> engine(Starten(ordner, {}));
  engine->Senden("uci");
  engine->Senden("book add spiele.pgn CalcELO");  // refused at once: nobody writes the pipe yet
  engine->Senden("book add spiele.pgn");
  engine->Senden("time add proben.txt");
  engine->Senden("book write benannt.opn threshold 0");
  engine->Senden("time learn 1");
  engine->Senden("isready");
  EXPECT_FALSE(engine->ZeilenBis("uciok").empty());
  EXPECT_FALSE(engine->ZeileFallsDa(300)) << "answered before the games came";
  const auto spiele = Fuettern(ordner / "spiele.pgn", BuchPgn("Nf3", "0-1"));
  const auto proben = Fuettern(ordner / "proben.txt", Probe);
  EXPECT_EQ(engine->ZeilenBis("readyok", SuchMs), std::vector<std::string>{"readyok"});
  Beenden(*engine);
  EXPECT_TRUE(std::regex_match(engine->Fehlerausgabe(),
                               std::regex("info string PGN-Parser: file spiele.pgn line 1 char 1: Cannot open file\n"
                                          "info string CalcELO reads the games twice and needs a regular "
                                          "file: spiele.pgn\n"
                                          "info string Mittlerer Fehler [0-9.e+-]+\n")));
  EXPECT_NE(Inhalt(ordner / "benannt.opn").find("g1f3"), std::string::npos);

  Schreiben(ordner / "spiele.txt", BuchPgn("Nf3", "0-1"));
  Schreiben(ordner / "proben.txt.inhalt", Probe);
  Schreiben(ordner / "kurz.txt", KurzePartie);
  const char* dateien = "exec \"$0\" \"$@\" 3< <(cat spiele.txt) 4< <(cat proben.txt.inhalt)";
  engine.reset(Starten(ordner, {}, dateien));
  engine->Senden("uci");
  engine->Senden("book add /dev/fd/3");
  engine->Senden("time add /dev/fd/4");
  engine->Senden("book write dev.opn threshold 0");
  engine->Senden("time learn 1");
  Beenden(*engine);
  EXPECT_TRUE(std::regex_match(engine->Fehlerausgabe(), std::regex("info string Mittlerer Fehler [0-9.e+-]+\n")));
  EXPECT_NE(Inhalt(ordner / "dev.opn").find("g1f3"), std::string::npos);

  Schreiben(ordner / "zustand.txt", "aus.txt\n-1\n/dev/fd/3\n");
  const Lauf_t lauf = Werkzeug(ordner, {"--Testpos", "zustand.txt"}, "exec \"$0\" \"$@\" 3< <(cat kurz.txt)");
  EXPECT_EQ(lauf.fehler, "");
  EXPECT_EQ(lauf.ende, 0);
  EXPECT_EQ(Inhalt(ordner / "zustand.txt"), "aus.txt\n0\n/dev/fd/3\n");  // its one game was read
}

// "book add ... CalcELO" reads the games twice: a pipe, named or passed as /dev/fd/N, is refused with the reason
// after the reader's line; anything else it cannot open (a folder, a device, a name that leads nowhere) gets the
// reader's line alone.
TEST(Dateien, CalcEloNenntDiePipeAlsGrund) {
  const fs::path ordner = Ordner() / "calcelo";
  fs::create_directories(ordner / "ordner");
  ASSERT_EQ(mkfifo((ordner / "benannt.pgn").c_str(), 0600), 0);
  Schreiben(ordner / "gut.pgn", BuchPgn("Nd2", "1-0"));
  std::unique_ptr<EngineProzess> engine(Starten(ordner, {}, "exec \"$0\" \"$@\" 3< <(cat gut.pgn)"));
  engine->Senden("uci");
  std::string erwartet;
  for (const char* name : {"ordner", "/dev/null", "fehlt.pgn", "benannt.pgn", "/dev/fd/3"}) {
    const std::string n = name;
    engine->Senden("book add " + n + " CalcELO");
    erwartet += "info string PGN-Parser: file " + n + " line 1 char 1: Cannot open file\n";
    if (n == "benannt.pgn" || n == "/dev/fd/3")
      erwartet += "info string CalcELO reads the games twice and needs a regular file: " + n + "\n";
  }
  Beenden(*engine);
  EXPECT_EQ(engine->Fehlerausgabe(), erwartet);
}

// The engine's own standard streams, under every name they have, as the file of each command that reads or
// writes one: read, they would eat the protocol or wait for ever on the engine's own output; written, the book or
// the net would go into the protocol or replace its log. Each is refused with the command's line and the reason,
// the engine goes on answering and keeps what it learnt, and "quit" ends it with 0. The streams as pipes (under a
// GUI), as regular files (a protocol replayed from a file into a log) and as a device. What is appended (the time
// log, the positions of --Testpos) stays out of standard input and output, but goes to standard error, where it
// harms nothing, unless standard error is standard output.
TEST(Dateien, EigeneStroemeWederGelesenNochGeschrieben) {
  const fs::path ordner = Ordner() / "stroeme";
  fs::create_directories(ordner);
  Schreiben(ordner / "gut.pgn", BuchPgn("Nd2", "1-0"));
  Schreiben(ordner / "kurz.pgn", KurzePartie);
  const std::string grund = " (one of the engine's own standard streams)";
  // The commands with each name, and the lines they give: a write or a read as the stream.
  auto befehle = [](const std::string& n, bool lesen) {
    std::vector<std::string> zeilen{"book write " + n + " threshold 0", "time write " + n};
    if (lesen) zeilen.insert(zeilen.end(), {"book add " + n, "time add " + n});
    return zeilen;
  };
  auto meldungen = [&grund](const std::string& n, bool lesen) {
    std::string m = "info string error opening the output file " + n + grund +
                    "\ninfo string error writing file: " + n + grund + "\n";
    if (lesen)
      m += "info string PGN-Parser: file " + n + " line 1 char 1: Cannot open file" + grund +
           "\ninfo string error reading file: " + n + grund + "\n";
    return m;
  };
  const std::vector<std::string> namen{"/dev/stdin", "/dev/fd/0",   "/proc/self/fd/0", "/dev/stdout",
                                       "/dev/fd/1",  "/dev/stderr", "/proc/self/fd/2"};

  // Pipes, as a GUI starts the engine: the time log on standard output stays out of the protocol, the one on
  // standard error receives the samples of its search, one to three lines of 18 numbers.
  {
    std::unique_ptr<EngineProzess> engine(Starten(ordner, {}));
    engine->Senden("uci");
    EXPECT_FALSE(engine->ZeilenBis("uciok").empty());
    engine->Senden("book add gut.pgn");
    engine->Senden("time init 2");
    std::string erwartet;
    for (const std::string& n : namen) {
      for (const std::string& b : befehle(n, true)) engine->Senden(b);
      erwartet += meldungen(n, true);
    }
    engine->Senden("isready");
    EXPECT_FALSE(engine->ZeilenBis("readyok").empty());
    EXPECT_EQ(engine->Fehlerausgabe(), erwartet);
    engine->Senden("setoption name OwnBook value false");
    for (const std::string log : {"/dev/stdout", "/proc/self/fd/1", "/dev/stderr", "/dev/fd/2"}) {
      SCOPED_TRACE(log);
      const size_t vorher = engine->Fehlerausgabe().size();
      engine->Senden("setoption name TimeLogfile value " + log);
      engine->Senden("position startpos");
      engine->Senden("go nodes 400000");  // enough iterations for the lines of a search
      for (const std::string& zeile : engine->ZeilenBis("bestmove", SuchMs))
        EXPECT_TRUE(zeile.rfind("info ", 0) == 0 || zeile.rfind("bestmove ", 0) == 0) << zeile;
      const std::string neu = engine->Fehlerausgabe().substr(vorher);
      if (log.back() == '2' || log == "/dev/stderr") {
        EXPECT_TRUE(std::regex_match(neu, Proben)) << neu;
      } else {
        EXPECT_EQ(neu, "");
      }
    }
    engine->Senden("book write gelernt.opn threshold 0");  // the refused writes kept what was learnt
    Beenden(*engine);
    EXPECT_NE(Inhalt(ordner / "gelernt.opn").find("b1d2"), std::string::npos);
  }

  // Standard error as standard output (2>&1): a log or positions appended to it would go into the protocol.
  {
    std::unique_ptr<EngineProzess> engine(Starten(ordner, {}, "exec \"$0\" \"$@\" 2>&1"));
    engine->Senden("uci");
    EXPECT_FALSE(engine->ZeilenBis("uciok").empty());
    engine->Senden("setoption name OwnBook value false");
    engine->Senden("setoption name TimeLogfile value /dev/stderr");
    engine->Senden("position startpos");
    engine->Senden("go nodes 400000");
    for (const std::string& zeile : engine->ZeilenBis("bestmove", SuchMs))
      EXPECT_TRUE(zeile.rfind("info ", 0) == 0 || zeile.rfind("bestmove ", 0) == 0) << zeile;
    Beenden(*engine);
    Schreiben(ordner / "zustand.txt", "/dev/stderr\n-1\nkurz.pgn\n");
    const Lauf_t lauf = Werkzeug(ordner, {"--Testpos", "zustand.txt"}, "exec \"$0\" \"$@\" 2>&1");
    EXPECT_EQ(lauf.zeilen, std::vector<std::string>{"info string Testpos: cannot open the output file /dev/stderr" + grund});
    EXPECT_EQ(lauf.ende, 1);
  }

  // Regular files, under their own names too: the protocol and its log stay as they were, but for the time log
  // appended to the log, in turn with the error lines after it.
  {
    std::string eingabe = "uci\nbook add gut.pgn\ntime init 2\n", erwartet;
    const char* datei[] = {"eingabe.txt", "ausgabe.txt", "fehler.txt"};
    for (const std::string& n : {std::string("/dev/stdin"), std::string("/dev/fd/1"), std::string("/dev/stderr"),
                                 std::string(datei[0]), std::string(datei[1]), std::string(datei[2])}) {
      for (const std::string& b : befehle(n, true)) eingabe += b + "\n";
      eingabe += "time read " + n + "\n";
      erwartet += meldungen(n, true) + "info string error reading file: " + n + grund + "\n";
    }
    // "position" waits for the search before it, whose log is then due; a Debug build takes up to half a minute.
    for (const char* log : {datei[1], datei[2]})
      eingabe += "setoption name OwnBook value false\nsetoption name TimeLogfile value " + std::string(log) +
                 "\nposition startpos\ngo nodes 400000\nposition startpos\n";
    eingabe += "time read fehlt.net\nbook write gelernt_datei.opn threshold 0\nisready\nquit\n";
    Schreiben(ordner / datei[0], eingabe);
    const Lauf_t lauf = Werkzeug(ordner, {}, "exec \"$0\" \"$@\" <eingabe.txt >ausgabe.txt 2>fehler.txt");
    EXPECT_EQ(lauf.ende, 0);
    EXPECT_EQ(Inhalt(ordner / datei[0]), eingabe);
    const std::string fehler = Inhalt(ordner / datei[2]), danach = "info string error reading file: fehlt.net\n";
    ASSERT_GT(fehler.size(), erwartet.size() + danach.size()) << fehler;
    EXPECT_EQ(fehler.substr(0, erwartet.size()), erwartet);
    const std::string proben = fehler.substr(erwartet.size(), fehler.size() - erwartet.size() - danach.size());
    EXPECT_TRUE(std::regex_match(proben, Proben)) << proben;
    EXPECT_EQ(fehler.substr(fehler.size() - danach.size()), danach);
    const std::string ausgabe = Inhalt(ordner / datei[1]);
    std::istringstream zeilen(ausgabe);
    int bestmove = 0;
    for (std::string z; std::getline(zeilen, z);) {
      bestmove += z.rfind("bestmove ", 0) == 0;
      EXPECT_TRUE(std::regex_match(z, std::regex("(id|option|info|bestmove) .*|uciok|readyok"))) << z;
    }
    EXPECT_EQ(bestmove, 2) << ausgabe;
    EXPECT_NE(ausgabe.find("\nreadyok\n"), std::string::npos) << ausgabe;
    EXPECT_NE(Inhalt(ordner / "gelernt_datei.opn").find("b1d2"), std::string::npos);
  }

  // A device as standard output: written in place, it would take the book and the net.
  {
    std::unique_ptr<EngineProzess> engine(Starten(ordner, {}, "exec \"$0\" \"$@\" >/dev/null"));
    engine->Senden("uci");
    engine->Senden("book add gut.pgn");
    engine->Senden("time init 2");
    std::string erwartet;
    for (const std::string n : {"/dev/stdout", "/dev/null"}) {
      for (const std::string& b : befehle(n, false)) engine->Senden(b);
      erwartet += meldungen(n, false);
    }
    engine->Senden("quit");
    EXPECT_EQ(engine->Ende(10000), 0);
    EXPECT_EQ(engine->Fehlerausgabe(), erwartet);
  }

  // --Testpos with its output or its games on an output stream ends with its line instead of waiting for ever.
  const std::pair<std::string, std::string> zustaende[] = {
      {"aus.txt\n-1\n/dev/stdout\n", "info string PGN-Parser: file /dev/stdout line 1 char 1: Cannot open file"},
      {"aus.txt\n-1\n/dev/fd/2\n", "info string PGN-Parser: file /dev/fd/2 line 1 char 1: Cannot open file"},
      {"/dev/stdout\n-1\nkurz.pgn\n", "info string Testpos: cannot open the output file /dev/stdout"},
      {"/proc/self/fd/0\n-1\nkurz.pgn\n", "info string Testpos: cannot open the output file /proc/self/fd/0"},
  };
  for (const auto& [zustand, meldung] : zustaende) {
    SCOPED_TRACE(zustand);
    Schreiben(ordner / "zustand.txt", zustand);
    const Lauf_t lauf = Werkzeug(ordner, {"--Testpos", "zustand.txt"});
    EXPECT_EQ(lauf.fehler, meldung + grund + "\n");
    EXPECT_EQ(lauf.ende, 1);
    EXPECT_TRUE(lauf.zeilen.empty());
    EXPECT_EQ(Inhalt(ordner / "zustand.txt"), zustand);
  }
  // Its positions on standard error, each agreeing with its game.
  const TestposPartien_t partien = TestposPartien();
  Schreiben(ordner / "spiele.pgn", partien.pgn);
  Schreiben(ordner / "zustand.txt", "/dev/stderr\n-1\nspiele.pgn\n");
  const Lauf_t lauf = Werkzeug(ordner, {"--Testpos", "zustand.txt"});
  EXPECT_EQ(lauf.ende, 0);
  EXPECT_EQ(lauf.zeilen.size(), partien.taugliche.size());
  const std::vector<std::string> stellungen = TestposZeilen(lauf.fehler);
  EXPECT_FALSE(stellungen.empty());
  Suche_t suche;
  for (const std::string& zeile : stellungen) TestposErgebnisPruefen(partien, TestposZeilePruefen(zeile, suche));
  EXPECT_EQ(Inhalt(ordner / "zustand.txt"), "/dev/stderr\n" + std::to_string(partien.anzahl - 1) + "\nspiele.pgn\n");
}

// A named pipe that nobody opens for writing, given to each offline reader at once: each waits about ten seconds
// for the writer, then gives its line; the engine answers again and "quit" ends it with 0, the tool exits 1.
TEST(Dateien, PipeOhneSchreiberHaeltNichtAufDauer) {
  const fs::path ordner = Ordner() / "ohne_schreiber";
  fs::create_directories(ordner);
  for (const char* fifo : {"spiele.pgn", "proben.txt", "testpos.pgn"})
    ASSERT_EQ(mkfifo((ordner / fifo).c_str(), 0600), 0);
  Schreiben(ordner / "zustand.txt", "aus.txt\n-1\ntestpos.pgn\n");
  const std::string grund = " (nobody opened the pipe for writing within 10 s)";
  const std::pair<std::string, std::string> befehle[] = {
      {"book add spiele.pgn", "info string PGN-Parser: file spiele.pgn line 1 char 1: Cannot open file" + grund},
      {"time add proben.txt", "info string error reading file: proben.txt" + grund},
  };
  // Side by side, so that the waits overlap: each answers after the wait for the writer.
  const int64_t start = ZeitMs(), bis = start + SchreiberWarteMs + AntwortMs;
  auto rest = [bis] { return int(std::max<int64_t>(bis - ZeitMs(), 0)); };
  std::vector<std::unique_ptr<EngineProzess>> engines;
  for (const auto& [befehl, meldung] : befehle) {
    engines.emplace_back(Starten(ordner, {}));
    engines.back()->Senden("uci");
    engines.back()->Senden(befehl);
    engines.back()->Senden("isready");
  }
  std::unique_ptr<EngineProzess> testpos(Starten(ordner, {"--Testpos", "zustand.txt"}));
  testpos->EingabeSchliessen();
  for (size_t i = 0; i < engines.size(); ++i) {
    SCOPED_TRACE(befehle[i].first);
    EXPECT_FALSE(engines[i]->ZeilenBis("readyok", rest()).empty());
    EXPECT_GE(ZeitMs() - start, 5000) << "refused at once: a writer that starts later would find no reader";
    engines[i]->Senden("quit");
    EXPECT_EQ(engines[i]->Ende(10000), 0);
    EXPECT_EQ(engines[i]->Fehlerausgabe(), befehle[i].second + "\n");
  }
  EXPECT_EQ(testpos->Ende(rest()), 1);
  EXPECT_EQ(testpos->Fehlerausgabe(),
            "info string PGN-Parser: file testpos.pgn line 1 char 1: Cannot open file" + grund + "\n");
}

// Writes through a link to a file that does not exist yet create that file and keep the link; a name of 255
// bytes is written whole.
TEST(Dateien, SchreibenDurchVerweiseUndLangeNamen) {
  const fs::path ordner = Ordner() / "verweise";
  fs::create_directories(ordner / "echt");
  Schreiben(ordner / "gut.pgn", BuchPgn("Nd2", "1-0"));
  fs::create_symlink("echt/t.net", ordner / "link.net");
  fs::create_symlink("echt/b.opn", ordner / "link.opn");
  const std::string lang(255, 'l');
  std::unique_ptr<EngineProzess> engine(Starten(ordner, {}));
  engine->Senden("uci");
  engine->Senden("time init 2");
  engine->Senden("time write link.net");
  engine->Senden("time write " + lang);
  engine->Senden("book add gut.pgn");
  engine->Senden("book write link.opn threshold 0");
  Beenden(*engine);
  EXPECT_EQ(engine->Fehlerausgabe(), "");
  const std::string netz = Inhalt(ordner / "echt" / "t.net");
  EXPECT_FALSE(netz.empty());
  EXPECT_EQ(Inhalt(ordner / lang), netz);
  EXPECT_NE(Inhalt(ordner / "echt" / "b.opn").find("b1d2"), std::string::npos);
  EXPECT_TRUE(fs::is_symlink(ordner / "link.net"));
  EXPECT_TRUE(fs::is_symlink(ordner / "link.opn"));
  EXPECT_EQ(Eintraege(ordner), 5u);
  EXPECT_EQ(Eintraege(ordner / "echt"), 2u);
}

// The settings file: only a regular file counts, so that a folder or a device of its name in the current folder
// leaves the file beside the program in force; a file that fails to read is reported; CR LF line ends work.
TEST(Dateien, EinstellungsdateiNurAlsRegulaereDatei) {
  const fs::path ordner = Ordner() / "einstellungen", programm = ordner / "programm", arbeit = ordner / "arbeit";
  fs::create_directories(programm);
  fs::create_directories(arbeit);
  const fs::path kopie = programm / fs::path(EngineProzess::Programm()).filename();
  fs::copy_file(EngineProzess::Programm(), kopie);
  Schreiben(programm / "buch.opn", Buch);
  Schreiben(programm / "Quendrix.ini", "setoption name BookFile value " + (programm / "buch.opn").string() + "\n");
  Schreiben(arbeit / "buch.opn", Buch);
  for (const ArtName_t& a : Arten) {
    SCOPED_TRACE(a.name);
    Anlegen(arbeit / "Quendrix.ini", a.art, "; from the tests\nsetoption name BookFile value buch.opn\n");
    std::unique_ptr<EngineProzess> engine(Starten(arbeit, {}, nullptr, kopie.string()));
    engine->Senden("xboard");
    engine->Senden("protover 2");
    std::vector<std::string> handshake = engine->ZeilenBis("feature done=1");
    ASSERT_FALSE(handshake.empty());
    handshake.pop_back();
    EXPECT_EQ(handshake.back().rfind("Error", 0) == 0, a.art == Art::Lesefehler) << handshake.back();
    if (a.art == Art::Lesefehler) {
      EXPECT_EQ(handshake.back(), "Error (error reading file 'Quendrix.ini'): protover");
    }
    engine->Senden("new");
    engine->Senden("sd 1");
    engine->Senden("go");
    const auto zug = engine->ZeilenBis("move ", SuchMs);
    ASSERT_FALSE(zug.empty());
    // The file here or the one beside the program: both name a book of the move a2a3.
    EXPECT_EQ(zug.back() == "move a2a3", a.art != Art::Lesefehler && a.art != Art::Leer && a.art != Art::Abgeschnitten)
        << zug.back();
    engine->Senden("quit");
    EXPECT_EQ(engine->Ende(10000), 0);
  }
}

// The time log of every search goes to a file that may be anything: the search always comes back, and only a
// regular file (or a device) receives the lines.
TEST(Dateien, ZeitlogHaeltDieSucheNichtAuf) {
  const fs::path ordner = Ordner() / "zeitlog";
  fs::create_directories(ordner);
  for (const ArtName_t& a : Arten) {
    if (a.art == Art::Lesefehler) continue;  // a log is never read
    SCOPED_TRACE(a.name);
    const fs::path log = ordner / (std::string(a.name) + ".log");
    Anlegen(log, a.art, "");
    EngineProzess engine;
    engine.Senden("uci");
    engine.Senden("setoption name OwnBook value false");
    engine.Senden("setoption name TimeLogfile value " + log.string());
    engine.Senden("position startpos");
    engine.Senden("go nodes 400000");  // enough iterations for the three lines of a search
    // A fraction of a second; a Debug build with its checks on a busy machine needs up to half a minute.
    EXPECT_FALSE(engine.ZeilenBis("bestmove", SuchMs).empty());
    Beenden(engine);
    std::error_code fehler;
    const bool datei = fs::is_regular_file(log, fehler);
    EXPECT_EQ(datei, !IstUnlesbar(a.art));
    if (datei) {
      const std::string zeilen = Inhalt(log);
      EXPECT_EQ(std::count(zeilen.begin(), zeilen.end(), '\n'), 3);
    }
  }
}

// Every write under a file-size limit: an error line, the engine goes on, the old files stay as they were and
// no temporary file is left.
TEST(Dateien, SchreibenUnterDateigrenzeLaesstAlteDateienStehen) {
#ifdef ENGINE_TSAN
  // ThreadSanitizer's runtime writes a file of its own at start-up, which the limit forbids before main runs.
  GTEST_SKIP() << "no file-size limit under ThreadSanitizer";
#endif
  const fs::path ordner = Ordner() / "grenze";
  fs::create_directories(ordner);
  Schreiben(ordner / "gut.pgn", BuchPgn("Nd2", "1-0"));
  for (const char* alt : {"netz.net", "buch.opn", "KDK.abb", "KDK.txt"}) Schreiben(ordner / alt, "alt");
  std::unique_ptr<EngineProzess> engine(Starten(ordner, {}, Dateigrenze));
  engine->Senden("uci");
  engine->Senden("time init 2");
  engine->Senden("time write netz.net");
  engine->Senden("book add gut.pgn");
  engine->Senden("book write buch.opn threshold 0");
  engine->Senden("book write buch.opn threshold 0");  // the statistics were kept
  Beenden(*engine);
  EXPECT_EQ(engine->Fehlerausgabe(), "info string error writing file: netz.net\n"
                                     "info string error writing the output file buch.opn\n"
                                     "info string error writing the output file buch.opn\n");
  Schreiben(ordner / "KDK.abb.tmp", "eigen");  // a file of the user's under the temporary name

  const Lauf_t erzeugt = Werkzeug(ordner, {"--CreateBitbase", "KDK"}, Dateigrenze);
  EXPECT_EQ(erzeugt.ende, 1);
  EXPECT_EQ(erzeugt.fehler, "Fehler beim Schreiben von KDK.abb\n");
  const Lauf_t erklaert = Werkzeug(ordner, {"--ExplainBitbase", "KDK"}, Dateigrenze);  // reads the old "KDK.abb"
  EXPECT_EQ(erklaert.ende, 1);
  EXPECT_EQ(erklaert.fehler, "Fehler beim Schreiben von KDK.txt\n");

  for (const char* alt : {"netz.net", "buch.opn", "KDK.abb", "KDK.txt"}) EXPECT_EQ(Inhalt(ordner / alt), "alt") << alt;
  EXPECT_EQ(Inhalt(ordner / "KDK.abb.tmp"), "eigen");
  EXPECT_EQ(Eintraege(ordner), 6u);
}
