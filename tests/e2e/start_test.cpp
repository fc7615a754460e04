// Start-up, protocol choice, command line and teardown of the built program.
#include <gtest/gtest.h>

#include "e2e/engine_prozess.h"

namespace {

// The exact answer to "uci", in order: two id lines, thirteen options and uciok, sixteen lines in
// all. Other tests reuse elements 0 and 1 alone, or compare only against this size.
const std::vector<std::string> UciAntwort = {
    "id name Quendrix 2014-01-18",
    "id author Tarvelo",
    "option name Hash type spin default 3 min 1 max 32000",
    "option name Ponder type check default true",
    "option name OwnBook type check default true",
    "option name Clear Hash type button",
    "option name MultiPV type spin default 1 min 1 max 10",
    "option name MultiPV_Score type spin default 0 min 0 max 1000",
    "option name UCI_Chess960 type check default false",
    "option name BookFile type string default Quendrix.opn",
    "option name UCI_Opponent type string default none none human none",
    "option name BitbaseCache type spin default 0 min 0 max 100",
    "option name BitbasePath type string default .",
    "option name NumberOfProcessors type spin default 1 min 1 max 16",
    "option name TimeLogfile type string default nul:",
    "uciok",
};

}  // namespace

TEST(Start, UciNenntNameAutorUndDieDreizehnOptionen) {
  EngineProzess engine;
  engine.Senden("uci");
  EXPECT_EQ(engine.ZeilenBis("uciok"), UciAntwort);
  engine.Senden("quit");
  EXPECT_EQ(engine.Ende(), 0);
  // After "quit" and a zero exit code, no further line may come within the 100 ms wait.
  EXPECT_EQ(engine.ZeileFallsDa(100), std::nullopt);
}

TEST(Start, ZufallszuegeHabenKeineOptionen) {
  EngineProzess engine({"--Rnd"});
  // Spaces around the first word, and words after it, do not stop "uci" from being taken. With
  // "--Rnd" the answer holds only the id lines and uciok.
  engine.Senden("  uci  and more words");
  const std::vector<std::string> erwartet = {UciAntwort[0], UciAntwort[1], "uciok"};
  EXPECT_EQ(engine.ZeilenBis("uciok"), erwartet);
  // Setting an option the random mover does not list must not stop it reading: the next "isready"
  // is still answered.
  engine.Senden("setoption name Hash value 5");
  engine.Senden("isready");
  EXPECT_EQ(engine.Zeile(), "readyok");
}

TEST(Start, FremdeArgumenteWerdenGemeldetUndUebersprungen) {
  EngineProzess engine({"x", "--Rnd", "y"});
  engine.Senden("uci");
  // Three lines show "--Rnd" took effect between the unknown words. Each unknown word is reported
  // with its own argv index, 1 and 3.
  EXPECT_EQ(engine.ZeilenBis("uciok").size(), 3u);
  engine.Senden("quit");
  EXPECT_EQ(engine.Ende(), 0);
  const std::string fehler = engine.Fehlerausgabe();
  EXPECT_NE(fehler.find("illegal command line argument argv[1] = \"x\"\n"), std::string::npos) << fehler;
  EXPECT_NE(fehler.find("illegal command line argument argv[3] = \"y\"\n"), std::string::npos) << fehler;
}

TEST(Start, EinzelnerWerkzeugschalterIstKeinWerkzeugaufruf) {
  EngineProzess engine({"--CreateBitbase"});
  engine.Senden("uci");
  // The full sixteen lines: the switch alone starts no tool, and it is reported as an unknown
  // argument.
  EXPECT_EQ(engine.ZeilenBis("uciok").size(), UciAntwort.size());
  EXPECT_NE(engine.Fehlerausgabe().find("argv[1] = \"--CreateBitbase\""), std::string::npos);
}

TEST(Start, FalschesErstesWortWirdGemeldetUndDannUciAngenommen) {
  EngineProzess engine;
  // Uppercase "UCI" and an empty line are both wrong first words. The report is expected, and the
  // later "uci" still gets the full answer.
  engine.Senden("UCI");
  engine.Senden("");
  engine.Senden("uci");
  EXPECT_EQ(engine.ZeilenBis("uciok").size(), UciAntwort.size());
  EXPECT_NE(engine.Fehlerausgabe().find("'uci' or 'xboard' expected\n"), std::string::npos);
}

TEST(Start, EndeDerEingabeOhneQuitBeendetPromptMitNull) {
  // Closing input with nothing sent, after "uci", or after "uci" and "isready" must each end the
  // process with code 0 within 3000 ms.
  for (const char* vorher : {"", "uci\n", "uci\nisready\n"}) {
    EngineProzess engine;
    engine.SendenRoh(vorher);
    engine.EingabeSchliessen();
    EXPECT_EQ(engine.Ende(3000), 0) << vorher;
  }
}

TEST(Start, UcitestSchreibtNurReadyok) {
  EngineProzess engine;
  engine.Senden("ucitest");
  engine.Senden("isready");
  EXPECT_EQ(engine.Zeile(), "readyok");
}

TEST(Eingabe, UeberlangeZeilenWerdenGanzVerworfenOderGanzGelesen) {
  EngineProzess engine;
  engine.Senden("uci");
  engine.ZeilenBis("uciok");
  // 100,000 characters of junk: read whole as one line that is no command, never split.
  engine.Senden(std::string(99990, 'x') + " isready");
  // A line beyond the limit is dropped whole, with one message on standard error.
  engine.Senden(std::string(2 << 20, 'y') + " isready");
  // Spaces around a command are ignored. Only one readyok may follow: a second would mean the tail
  // of a long line was run as a command.
  engine.Senden("   isready   ");
  EXPECT_EQ(engine.Zeile(), "readyok");
  EXPECT_EQ(engine.ZeileFallsDa(300), std::nullopt);
  EXPECT_NE(engine.Fehlerausgabe().find("dropped"), std::string::npos);
}

TEST(Eingabe, QuitUnterdruecktJedeWeitereAusgabe) {
  EngineProzess engine;
  engine.Senden("uci");
  engine.ZeilenBis("uciok");
  engine.Senden("quit");
  engine.Senden("isready");
  EXPECT_EQ(engine.Ende(), 0);
  EXPECT_EQ(engine.ZeileFallsDa(100), std::nullopt);
}
