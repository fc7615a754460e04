// xboard sessions against the built program, driven as xboard/WinBoard drive an engine.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "brett/legale_zuege.h"
#include "brett/partiestellung.h"
#include "e2e/engine_prozess.h"
#include "e2e/xboard_sitzung.h"

namespace {

const std::vector<std::string> FeatureZeilen = {
    "feature done=0",      "feature myname=\"Quendrix 2014-01-18\"",
    "feature ping=1",      "feature setboard=1",
    "feature playother=1", "feature usermove=1",
    "feature sigint=0",    "feature variants=\"normal,fischerandom\"",
    "feature colors=0",    "feature ics=0",
    "feature name=1",      "feature memory=1",
    "feature smp=1",
};

using Sitzung = XboardSitzung;

}  // namespace

TEST(XboardSitzung, HandshakeMitDenFeatureZeilenInIhrerOrdnung) {
  Sitzung s;
  std::vector<std::string> erwartet = FeatureZeilen;  // the protocol word "xboard" itself gets no reply
  erwartet.push_back("Error (file 'Quendrix.ini' not found): protover");
  erwartet.push_back("feature done=1");
  EXPECT_EQ(s.handshake, erwartet);

  // "xboard" is still answered, and a "protover" without a number keeps version 2 and repeats the lines.
  s.Senden("xboard");
  EXPECT_EQ(s.engine.Zeile(), "");
  s.Senden("protover");
  const auto wieder = s.engine.ZeilenBis("feature done=1");
  EXPECT_EQ(wieder, erwartet);
  s.Beenden();
}

TEST(XboardSitzung, OhneHandshakeEndetDieEngine) {
  for (const char* zeile : {"new", "protover 1"}) {
    EngineProzess engine;
    engine.Senden("xboard");
    engine.Senden("xboard");  // answered before the handshake too
    EXPECT_EQ(engine.Zeile(), "");
    engine.Senden(zeile);
    const std::string detail = std::string(zeile) == "new" ? "new" : " 1";
    EXPECT_EQ(engine.Zeile(), "Error (protocol version 2 required): " + detail);
    EXPECT_EQ(engine.Ende(5000), 0) << zeile;  // without a further line or the end of input
  }
}

// The file in the current directory: only lines that begin "setoption " apply, the last one also without a
// line end, the first one also after a UTF-8 mark. NoOutput from the file silences "feature done=1" and what
// follows, until the silent stop of "new" clears it again.
TEST(XboardSitzung, EinstellungsdateiAusDemAktuellenVerzeichnis) {
  namespace fs = std::filesystem;
  const char* const dateien[] = {
      "; settings for the tests\nsetoption name NoOutput value true",                // the last line has no line end
      "setoption name NoOutput value true\n setoption name NoOutput value false\n",  // a blank-led line is no command
      "\xEF\xBB\xBFsetoption name NoOutput value true\r\n",  // saved by a Windows editor: a UTF-8 mark first
  };
  const fs::path alt = fs::current_path();
  const fs::path ordner = fs::temp_directory_path() / ("quendrix_ini_" + std::to_string(getpid()));
  fs::create_directories(ordner);
  for (const char* inhalt : dateien) {
    std::ofstream(ordner / "Quendrix.ini", std::ios::binary) << inhalt;
    fs::current_path(ordner);
    EngineProzess engine;
    fs::current_path(alt);
    engine.Senden("xboard");
    engine.Senden("protover 2");
    engine.Senden("ping 1");
    engine.Senden("new");
    engine.Senden("ping 2");
    std::vector<std::string> erwartet = FeatureZeilen;
    erwartet.push_back("pong 2");
    EXPECT_EQ(engine.ZeilenBis("pong 2"), erwartet) << inhalt;
    engine.Senden("quit");
    EXPECT_EQ(engine.Ende(), 0);
  }
  fs::remove_all(ordner);
}

TEST(XboardSitzung, PartieMitUhrPingUndZuegen) {
  Sitzung s;
  s.Senden("new");
  s.Senden("level 40 0:30 0");
  s.Senden("post");
  s.Senden("time 3000");
  s.Senden("otim 3000");
  s.Senden("usermove e2e4");
  const auto zeilen = s.engine.ZeilenBis("move ", SuchMs);
  ASSERT_FALSE(zeilen.empty());
  EXPECT_TRUE(std::regex_match(zeilen.back(), ZugZeile())) << zeilen.back();
  for (size_t i = 0; i + 1 < zeilen.size(); ++i)  // thinking lines: ply score time nodes moves
    EXPECT_TRUE(std::regex_match(zeilen[i], std::regex("\\d+ -?\\d+ \\d+ \\d+( \\S+)+"))) << zeilen[i];
  const auto nachZug = s.BisPong();
  EXPECT_FALSE(EnthaeltAnfang(nachZug, "Error")) << nachZug.front();
  s.Senden("nopost");
  s.Senden("usermove d2d4");
  EXPECT_FALSE(s.Zug().empty());
  s.Beenden();
}

// Pings while the engine thinks on its move are answered after the move, each with its own reply, in order;
// "?" makes it move now.
TEST(XboardSitzung, PingsWaehrendDesDenkensFolgenDemZug) {
  Sitzung s;
  s.Senden("new");
  s.Senden("st 100");
  s.Senden("go");
  s.Senden("ping 42");
  s.Senden("ping 43");
  s.Senden("?");
  const auto zeilen = s.engine.ZeilenBis("pong 43", SuchMs);
  ASSERT_GE(zeilen.size(), 3u);
  EXPECT_TRUE(std::regex_match(zeilen[zeilen.size() - 3], ZugZeile())) << zeilen[zeilen.size() - 3];
  EXPECT_EQ(zeilen[zeilen.size() - 2], "pong 42");
  s.Beenden();
}

TEST(XboardSitzung, FalscheZuegeAendernDiePartieNicht) {
  Sitzung s;
  s.Senden("new");
  s.Senden("force");
  // Text after a move, a check mark included, refuses it; so does text past the six characters echoed back.
  for (const char* zug :
       {"usermove e2e5", "usermove e7e5", "usermove", "usermove zz9zz9zz9", "usermove e1g1", "usermove e2e4x",
        "usermove e2e4+x", "usermove e2e4+#", "usermove e2e4+++", "usermove e2e4++x"}) {
    s.Senden(zug);
    const auto zeilen = s.engine.ZeilenBis("Illegal move: ");
    ASSERT_FALSE(zeilen.empty()) << zug;
    EXPECT_EQ(zeilen.back().size(), std::string("Illegal move: ").size() + 6) << zeilen.back();
  }
  s.Senden("usermove e2e4");
  s.Senden("analyze");
  EXPECT_EQ(s.ZugAnzahlInAnalyse(), 20);  // Black to move after 1.e4: the bad moves left no trace
  s.Senden("exit");
  EXPECT_FALSE(EnthaeltAnfang(s.BisPong(), "Illegal"));
  s.Beenden();
}

TEST(XboardSitzung, UndoRemoveUndSetboard) {
  Sitzung s;
  s.Senden("new");
  s.Senden("force");
  for (const char* zug : {"e2e4", "e7e5", "d1h5", "b8c6"}) s.Senden(std::string("usermove ") + zug);
  s.Senden("analyze");
  EXPECT_EQ(s.ZugAnzahlInAnalyse(), 39);
  s.Senden("undo");
  EXPECT_EQ(s.ZugAnzahlInAnalyse(), 26);
  s.Senden("exit");
  s.Senden("remove");
  s.Senden("analyze");
  EXPECT_EQ(s.ZugAnzahlInAnalyse(), 20);  // after 1.e4 only
  s.Senden("setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  EXPECT_EQ(s.ZugAnzahlInAnalyse(), 17);
  s.Senden("setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0");  // still a FEN with its clocks cut
  s.Senden("setboard kein FEN");
  const auto zeilen = s.engine.ZeilenBis("Error (Illegal position): kein FEN");
  EXPECT_FALSE(zeilen.empty());
  EXPECT_EQ(s.ZugAnzahlInAnalyse(), 17);  // the refused FEN left the game as it was
  s.Senden("exit");
  s.Beenden();
}

// "setboard" takes the FEN's fields, with or without its clocks, and nothing after them: text there would
// have reached the UCI "position" line. A refused line leaves the game as it was (here the start position),
// and the engine plays the side to move of the game it holds.
TEST(XboardSitzung, SetboardNimmtNurDieFelderDerFen) {
  const std::string fen = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq e3";  // Black to move
  const std::string zweite = "rnbqkbnr/pppp1ppp/8/4p3/4P3/8/PPPP1PPP/RNBQKBNR w KQkq e6 0 2";
  struct Fall {
    std::string text;
    bool angenommen;
  };
  const Fall faelle[] = {
      {fen + " 0 1", true},
      {fen + " 0", true},
      {fen, true},
      {fen + " 0 1 \t ", true},
      {fen + " 0 1 moves e7e5", false},
      {fen + " moves e7e5", false},
      {fen + " 0 moves e7e5", false},
      {fen + " 0 1 7", false},
      {fen + " 0 1 junk", false},
      {fen + " 0 1 " + zweite, false},
  };
  for (const Fall& f : faelle) {
    Sitzung s;
    s.Senden("new");
    s.Senden("force");
    s.Senden("sd 2");
    s.Senden("setboard " + f.text);
    s.Senden("go");
    const auto zeilen = s.engine.ZeilenBis("move ", SuchMs);
    ASSERT_FALSE(zeilen.empty()) << f.text << ": no move";
    const std::string zug = zeilen.back().substr(5);
    EXPECT_TRUE(std::regex_match(zug, std::regex(f.angenommen ? "[a-h][78][a-h][1-8]" : "[a-h][12][a-h][1-8]")))
        << f.text << ": " << zug;
    EXPECT_EQ(Enthaelt(zeilen, "Error (Illegal position): " + f.text), !f.angenommen) << f.text;
    s.Beenden();
  }
}

namespace {

std::set<std::string> LegaleZuegeText(const char* fen) {
  Partiestellung_t st;
  Halbzugdaten_t hz;
  EXPECT_TRUE(st.FenSetzen(hz, fen)) << (fen ? fen : "startpos");
  std::set<std::string> texte;
  char text[8];
  for (const Zug_t zug : LegaleZuege(st)) texte.insert(st.ZugSchreiben(zug, text));
  return texte;
}

}  // namespace

// A check or mate mark after the move, as tournament managers send it (castling in SAN above all), in
// standard chess and in Chess960: the move is made, and the engine then plays a move of the board after it,
// or announces the mate.
TEST(XboardSitzung, ZugMitSchachzeichen) {
  const char* const kurz = "4k2r/8/8/8/8/5K2/8/8 b k - 0 1";
  const char* const nachKurz = "5rk1/8/8/8/8/5K2/8/8 w - - 1 2";
  const char* const lang = "r3k3/8/8/8/8/8/8/3K4 b q - 0 1";
  const char* const turmF = "5rk1/8/8/8/8/8/8/3K4 b f - 0 1";  // Chess960: the king on g8, its rook on f8
  const char* const nachLang = "2kr4/8/8/8/8/8/8/3K4 w - - 1 2";
  const char* const matt = "4k2r/8/8/8/8/4q2p/8/5K2 b k - 0 1";
  const char* const umw = "6k1/4P3/8/8/8/8/8/K7 w - - 0 1";
  struct Fall {
    const char* variante;
    const char* fen;
    const char* zug;
    const char* fenNach;  // nullptr: the move mates
  };
  const Fall faelle[] = {
      {"normal", kurz, "O-O+", nachKurz},
      {"fischerandom", kurz, "O-O+", nachKurz},
      {"normal", kurz, "0-0+", nachKurz},
      {"normal", kurz, "e8g8+", nachKurz},
      {"fischerandom", kurz, "e8g8+", nachKurz},
      {"fischerandom", kurz, "e8h8+", nachKurz},
      {"normal", lang, "O-O-O+", nachLang},
      {"fischerandom", lang, "O-O-O+", nachLang},
      {"fischerandom", lang, "O-O-O++", nachLang},  // longer than the six characters echoed back
      {"fischerandom", lang, "e8a8++", nachLang},
      {"fischerandom", turmF, "O-O-O+", nachLang},
      {"fischerandom", turmF, "g8f8+", nachLang},
      {"normal", matt, "O-O#", nullptr},
      {"fischerandom", matt, "O-O#", nullptr},
      {"fischerandom", matt, "e8h8++", nullptr},
      {"normal", umw, "e7e8q+", "4Q1k1/8/8/8/8/8/8/K7 b - - 0 1"},
      {"normal", umw, "e7e8q++", "4Q1k1/8/8/8/8/8/8/K7 b - - 0 1"},
  };
  for (const Fall& f : faelle) {
    const std::string fall = std::string(f.variante) + " " + f.fen + " " + f.zug;
    Sitzung s;
    s.Senden("new");
    s.Senden(std::string("variant ") + f.variante);
    s.Senden("force");
    s.Senden("sd 2");
    s.Senden(std::string("setboard ") + f.fen);
    s.Senden(std::string("usermove ") + f.zug);
    const auto zeilen = s.BisPong();
    EXPECT_FALSE(EnthaeltAnfang(zeilen, "Illegal move")) << fall;
    if (!f.fenNach) {
      EXPECT_TRUE(Enthaelt(zeilen, "0-1 {Black mates}")) << fall;
    } else {
      s.Senden("go");
      EXPECT_EQ(LegaleZuegeText(f.fenNach).count(s.Zug()), 1u) << fall;
    }
    s.Beenden();
  }
}

// Any other text after the move refuses it and leaves the board: the engine then plays the side that was to
// move. Seven characters and more are read whole, not cut to a move.
TEST(XboardSitzung, ZugMitAnhangWirdAbgelehnt) {
  struct Fall {
    const char* fen;
    std::vector<std::string> zuege;
  };
  const Fall faelle[] = {
      {"4k2r/8/8/8/8/5K2/8/8 b k - 0 1",
       {"O-Ox", "O-O+x", "O-O+#", "O-O#+", "0-0++x", "e8g8x", "e8g8+#", "e8g8++x", "e8h8++x", "e8h8#x"}},
      {"r3k3/8/8/8/8/8/8/3K4 b q - 0 1", {"O-O-O-O", "O-O-O+x", "O-O-O++x", "O-O-O#+", "o-o-o-"}},
  };
  for (const char* variante : {"normal", "fischerandom"}) {
    for (const Fall& f : faelle) {
      Sitzung s;
      s.Senden("new");
      s.Senden(std::string("variant ") + variante);
      s.Senden("force");
      s.Senden("sd 2");
      s.Senden(std::string("setboard ") + f.fen);
      for (const std::string& zug : f.zuege) s.Senden("usermove " + zug);
      const auto zeilen = s.BisPong();
      for (const std::string& zug : f.zuege) {
        std::string echo = zug.substr(0, 6);
        echo.resize(6, ' ');
        EXPECT_TRUE(Enthaelt(zeilen, "Illegal move: " + echo)) << variante << " " << f.fen << " " << zug;
      }
      s.Senden("go");
      EXPECT_EQ(LegaleZuegeText(f.fen).count(s.Zug()), 1u) << variante << " " << f.fen;
      s.Beenden();
    }
  }
}

// Every change of the board in analyze mode moves the analysis to the new board: the root-move count of "."
// and the hint belong to it, not to the board before.
TEST(XboardSitzung, AnalyseFolgtDemBrett) {
  const char* const nach1e4 = "rnbqkbnr/pppppppp/8/8/4P3/8/PPPP1PPP/RNBQKBNR b KQkq - 0 1";
  // Not a position the search settles at once: its thinking lines must go on after the change.
  const char* const nachSf3 = "rnbqkbnr/pppp1ppp/8/4p3/4P3/5N2/PPPP1PPP/RNBQKB1R b KQkq - 1 2";
  struct Fall {
    std::vector<std::string> zuege;  // played in analyze mode before the change
    std::string aenderung;
    const char* fen;  // the board after the change; nullptr the start position
  };
  const Fall faelle[] = {
      {{"e2e4", "e7e5"}, "remove", nullptr},
      {{"e2e4"}, "remove", nullptr},
      {{"e2e4", "e7e5"}, "undo", nach1e4},
      {{"e2e4", "e7e5"}, "new", nullptr},
      {{"e2e4", "e7e5"}, std::string("setboard ") + nachSf3, nachSf3},
  };
  const std::regex denkZeile("^\\d+ -?\\d+ \\d+ \\d+ (\\S+)");
  for (const Fall& f : faelle) {
    const std::set<std::string> legal = LegaleZuegeText(f.fen);
    Sitzung s;
    s.Senden("new");
    s.Senden("post");
    s.Senden("analyze");
    for (const std::string& zug : f.zuege) s.Senden("usermove " + zug);
    ASSERT_FALSE(s.ZeileMit(denkZeile).empty()) << f.aenderung << ": no analysis before the change";
    s.Senden(f.aenderung);
    EXPECT_EQ(s.ZugAnzahlInAnalyse(), static_cast<int>(legal.size())) << f.aenderung;
    const std::string erster = s.ZeileMit(denkZeile);  // after the ping: the analysis of the new board
    EXPECT_EQ(legal.count(erster), 1u) << f.aenderung << ": thinking line with " << erster;
    s.Senden("hint");
    const std::string hint = s.ZeileMit(std::regex("^Hint: (\\S+)"));
    EXPECT_EQ(legal.count(hint), 1u) << f.aenderung << ": hint " << hint;
    s.Senden("exit");
    s.Beenden();
  }
}

// The end of the game after the opponent's move, for every result line, and after the engine's own move.
TEST(XboardSitzung, SpielendeMeldungen) {
  struct Fall {
    const char* fen;
    std::vector<const char*> zuege;
    const char* ergebnis;
  };
  const Fall faelle[] = {
      {"6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1", {"a1a8"}, "1-0 {White mates}"},
      {"r5k1/8/8/8/8/8/5PPP/6K1 b - - 0 1", {"a8a1"}, "0-1 {Black mates}"},
      {"7k/8/6K1/8/8/8/8/5Q2 w - - 0 1", {"f1f7"}, "1/2-1/2 {Stalemate}"},
      {"8/8/8/4k3/8/8/3n4/4K3 w - - 0 1", {"e1d2"}, "1/2-1/2 {Insufficient material}"},
      {"8/8/8/4k3/8/8/8/R3K3 w - - 99 80", {"a1a2"}, "1/2-1/2 {Draw by 50 move rule}"},
      {nullptr, {"g1f3", "g8f6", "f3g1", "f6g8", "g1f3", "g8f6", "f3g1", "f6g8"}, "1/2-1/2 {Draw by repetition}"},
  };
  for (const Fall& f : faelle) {
    Sitzung s;
    s.Senden("new");
    if (f.fen) s.Senden(std::string("setboard ") + f.fen);
    if (!f.fen) s.Senden("force");
    for (const char* zug : f.zuege) s.Senden(std::string("usermove ") + zug);
    const auto zeilen = s.BisPong();
    EXPECT_TRUE(Enthaelt(zeilen, f.ergebnis)) << f.ergebnis;
    EXPECT_FALSE(EnthaeltAnfang(zeilen, "move ")) << f.ergebnis << ": no search after the end";
    s.Beenden();
  }
  Sitzung s;
  s.Senden("new");
  s.Senden("setboard 6k1/5ppp/8/8/8/8/8/R5K1 w - - 0 1");
  s.Senden("sd 3");
  s.Senden("go");
  EXPECT_EQ(s.Zug(), "a1a8");
  EXPECT_EQ(s.engine.Zeile(), "1-0 {White mates}");
  s.Beenden();
}

// A result line that is due while a silent stop is still on its way (here the stop of a running analysis)
// is not swallowed by that stop's NoOutput.
TEST(XboardSitzung, ErgebnisNachLeisemStoppGehtNichtVerloren) {
  Sitzung s;
  s.Senden("new");
  s.Senden("analyze");
  s.BisPong();
  s.Senden("setboard 7k/8/6K1/8/8/8/8/5Q2 w - - 0 1");
  s.Senden("usermove f1f7");
  EXPECT_TRUE(Enthaelt(s.BisPong(), "1/2-1/2 {Stalemate}"));
  s.Beenden();
}

TEST(XboardSitzung, AnalyseMitDenkzeilenStatUndHint) {
  Sitzung s;
  s.Senden("new");
  s.Senden("post");
  s.Senden("analyze");
  const auto zeilen = s.engine.ZeilenBis("4 ", SuchMs);  // a thinking line of ply 4
  ASSERT_FALSE(zeilen.empty());
  EXPECT_EQ(s.ZugAnzahlInAnalyse(), 20);
  s.Senden("hint");
  EXPECT_FALSE(s.engine.ZeilenBis("Hint: ").empty());
  s.Senden("usermove e2e4");
  EXPECT_EQ(s.ZugAnzahlInAnalyse(), 20);
  s.Senden("exit");
  const auto rest = s.BisPong();
  EXPECT_FALSE(EnthaeltAnfang(rest, "move ")) << "analysis never plays";
  s.Senden(".");  // outside analyze mode: nothing
  EXPECT_FALSE(EnthaeltAnfang(s.BisPong(), "stat01"));
  s.Beenden();
}

TEST(XboardSitzung, UnbekannteUndUebergrosseZeilen) {
  Sitzung s;
  s.Senden("foo bar");
  s.Senden("abcdefghijklmnopqrstuvwxyz");
  const std::string lang = "usermove " + std::string(100000, 'e');
  s.Senden(lang);
  s.Senden("name " + std::string(80000, 'n'));
  s.Senden("level 40");
  s.Senden("memory 100");
  s.Senden("cores 0");
  s.Senden("rating 2000 2100");
  s.Senden("computer");
  s.Senden("random");
  s.Senden("accepted usermove");
  s.Senden("bk");
  const auto zeilen = s.BisPong();
  EXPECT_TRUE(Enthaelt(zeilen, "Error (unknown command): foo bar"));
  EXPECT_TRUE(Enthaelt(zeilen, "Error (unknown command): abcdefghijklmnopqrstuvwxyz"));
  EXPECT_TRUE(Enthaelt(zeilen, "Illegal move: eeeeee"));
  EXPECT_TRUE(Enthaelt(zeilen, "Error (bad parameters): level 40"));
  EXPECT_TRUE(Enthaelt(zeilen, ""));  // "bk"
  s.Senden("new");
  s.Senden("sd 2");
  s.Senden("usermove e2e4");
  EXPECT_FALSE(s.Zug().empty());  // "level 40" was refused and left the clock alone
  s.Beenden();
}

// A number that a command cannot read whole is refused with the error line, as a bad "level" is, and changes
// nothing: the depth limit set before still bounds the search (a refused "sd" would have replaced it, a
// refused "st" or "time" taken as 0 would end the search before it). A number that reads whole works as before;
// a short clock may end the search before the depth limit (tiefe -1: at most 4).
TEST(XboardSitzung, FalscheZahlenAendernNichts) {
  struct Fall {
    const char* zeile;
    bool abgelehnt;
    int tiefe;  // the deepest thinking line's depth (shown from 0): 4 under the "sd 5" set before
  };
  const Fall faelle[] = {
      {"st abc", true, 4},     {"st -1", true, 4},      {"st", true, 4},       {"st 5x", true, 4},
      {"st nan", true, 4},     {"sd abc", true, 4},     {"sd -1", true, 4},    {"sd", true, 4},
      {"sd 4.5", true, 4},     {"sd 3 4", true, 4},     {"time abc", true, 4}, {"time", true, 4},
      {"time 12abc", true, 4}, {"memory abc", true, 4}, {"memory", true, 4},   {"memory 64 MB", true, 4},
      {"cores x", true, 4},    {"cores", true, 4},      {"sd 3", false, 2},    {"time -500", false, -1},
      {"time 1.5", false, -1}, {"memory 64", false, 4}, {"cores 2", false, 4},
      {"st 0x10", true, 4},         {"time 0x10", true, 4},      {"st 1e3", true, 4},
      {"level 40 abc 0", true, 4},  {"level 40 5x 0", true, 4},  {"level 40 5 0x1", true, 4},
      {"level 40 5 0 7", true, 4},  {"level 40 0:30 0.5", false, -1},
  };
  const std::regex denkZeile("^(\\d+) -?\\d+ \\d+ \\d+ ");
  for (const Fall& f : faelle) {
    Sitzung s;
    for (const char* zeile : {"new", "post", "force", "sd 5", f.zeile, "go"}) s.Senden(zeile);
    const auto zeilen = s.engine.ZeilenBis("move ", SuchMs);
    ASSERT_FALSE(zeilen.empty()) << f.zeile << ": no move";
    EXPECT_EQ(Enthaelt(zeilen, std::string("Error (bad parameters): ") + f.zeile), f.abgelehnt) << f.zeile;
    int tiefste = -1;
    for (const auto& z : zeilen) {
      std::smatch m;
      if (std::regex_search(z, m, denkZeile)) tiefste = std::max(tiefste, std::stoi(m[1]));
    }
    if (f.tiefe >= 0) {
      EXPECT_EQ(tiefste, f.tiefe) << f.zeile;
    } else {
      EXPECT_LE(tiefste, 4) << f.zeile;
    }
    s.Beenden();
  }
}

// "quit" ends the engine promptly while a long search runs.
TEST(XboardSitzung, QuitWaehrendLangerSuche) {
  Sitzung s;
  s.Senden("new");
  s.Senden("st 1000");
  s.Senden("go");
  s.Senden("go");  // the engine already thinks on its move: no second search
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  const auto start = std::chrono::steady_clock::now();
  s.engine.Senden("quit");
  EXPECT_EQ(s.engine.Ende(10000), 0);
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

// More commands in one burst than the queue has slots, while a search runs: nothing is lost, nothing hangs.
// (The queue's own test holds its worker while the sender waits for slots.)
TEST(XboardSitzung, VolleQueueOhneVerlust) {
  Sitzung s;
  s.Senden("new");
  s.Senden("st 1");
  s.Senden("go");
  for (int i = 0; i < 200; ++i) s.Senden("name Gegner " + std::to_string(i));
  s.Senden("ping 9");
  const auto zeilen = s.engine.ZeilenBis("pong 9", SuchMs);
  ASSERT_FALSE(zeilen.empty());
  EXPECT_TRUE(EnthaeltAnfang(zeilen, "move "));
  s.Beenden();
}

TEST(XboardSitzung, ZufallszieherSpieltUndQuittiert) {
  Sitzung s({"--Rnd"});
  s.Senden("new");
  s.Senden("usermove e2e4");
  EXPECT_FALSE(s.Zug().empty());
  s.Senden("force");
  s.Senden("go");
  EXPECT_FALSE(s.Zug().empty());
  s.Beenden();
}
