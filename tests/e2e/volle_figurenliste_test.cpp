// Positions whose promotions could overflow a piece list, fed to every reader of FEN text in the built
// program ("position fen", xboard "setboard", the FEN tag of a PGN game through "book add" and "--Testpos"):
// each refuses them with its own error, and accepts a position that fills a list only to its last slot.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "e2e/engine_prozess.h"
#include "netz/test_dateien.h"

namespace {

// Pieces of one type plus the pawns beyond what that type's list holds, for either colour.
const char* const Unmoeglich[] = {
    "7k/PPPP4/8/8/4Q3/pppppppp/RRRRRRRR/RR3K2 w - - 0 1",  // 10 rooks and 4 pawns
    "4k3/8/8/8/8/8/PPPPPPPP/NNN1K3 w - - 0 1",             // 3 knights and 8 pawns
    "bbb1k3/pppppppp/8/8/8/8/8/4K3 w - - 0 1",             // Black: 3 bishops and 8 pawns
    "4k3/8/8/8/8/8/PPPPPPPP/QQ2K3 w - - 0 1",              // 2 queens and 8 pawns
};
// Rooks and pawns exactly at the limit; the first move a8=R fills the list and mates.
const char Voll[] = "6k1/P5pp/8/8/8/8/RRRRRRR1/RR2K3 w - - 0 1";

std::filesystem::path Ordner() { return TestOrdner(); }

// A PGN file of one game from fen that begins with the promotion a8=R; returns its path.
std::string PgnSchreiben(const std::string& name, const std::string& fen) {
  const std::string pfad = (Ordner() / name).string();
  std::ofstream(pfad, std::ios::binary) << "[White \"w\"]\n[Black \"b\"]\n[Result \"1-0\"]\n[FEN \"" << fen
                                        << "\"]\n[SetUp \"1\"]\n\n1. a8=R+ 1-0\n\n";
  return pfad;
}

struct Uci_t {
  Uci_t() {
    engine.Senden("uci");
    EXPECT_FALSE(engine.ZeilenBis("uciok").empty());
  }
  // What the commands since the last call wrote to standard error.
  std::string Fehlerausgabe() {
    engine.Senden("isready");
    EXPECT_EQ(engine.ZeilenBis("readyok").size(), 1u);
    const std::string alles = engine.Fehlerausgabe();
    const std::string neu = alles.substr(gelesen);
    gelesen = alles.size();
    return neu;
  }
  uint64_t Perft(int tiefe) {
    engine.Senden("perft depth " + std::to_string(tiefe));
    const auto zeile = engine.Zeile(SuchMs);
    EXPECT_TRUE(zeile);
    return zeile ? std::stoull(zeile->substr(zeile->rfind(' ') + 1)) : 0;
  }
  EngineProzess engine;
  size_t gelesen = 0;
};

}  // namespace

TEST(VolleFigurenliste, PositionFen) {
  Uci_t s;
  for (const char* fen : Unmoeglich) {
    s.engine.Senden("position startpos moves e2e4");
    s.engine.Senden(std::string("position fen ") + fen);
    EXPECT_EQ(s.Perft(1), 20u) << fen;  // the refused FEN leaves the start position
    EXPECT_EQ(s.Fehlerausgabe(), std::string("info string position: Illegal FEN string: ") + fen + "\n");
  }
  s.engine.Senden(std::string("position fen ") + Voll);
  EXPECT_EQ(s.Perft(3), 13046u);  // the count stockfish gives
  s.engine.Senden(std::string("position fen ") + Voll + " moves a8a8");
  s.engine.Senden(std::string("position fen ") + Voll + " moves a7a8r");
  EXPECT_EQ(s.Perft(1), 0u);  // mate
  EXPECT_EQ(s.Fehlerausgabe(), "info string position: illegal move: a8a8\n");
}

TEST(VolleFigurenliste, XboardSetboard) {
  EngineProzess engine;
  engine.Senden("xboard");
  engine.Senden("protover 2");
  ASSERT_FALSE(engine.ZeilenBis("feature done=1").empty());
  for (const char* fen : Unmoeglich) {
    engine.Senden(std::string("setboard ") + fen);
    engine.Senden("ping 1");
    const auto zeilen = engine.ZeilenBis("pong 1");
    ASSERT_EQ(zeilen.size(), 2u) << fen;
    EXPECT_EQ(zeilen[0], std::string("Error (Illegal position): ") + fen);
  }
  engine.Senden(std::string("setboard ") + Voll);
  engine.Senden("force");
  engine.Senden("usermove a7a8r");
  engine.Senden("ping 2");
  const auto zeilen = engine.ZeilenBis("pong 2");
  ASSERT_GE(zeilen.size(), 2u);
  EXPECT_EQ(zeilen[0], "1-0 {White mates}");
  engine.Senden("quit");
  EXPECT_EQ(engine.Ende(), 0);
}

TEST(VolleFigurenliste, PgnFenImBuch) {
  Uci_t s;
  for (const char* fen : Unmoeglich) {
    const std::string pgn = PgnSchreiben("unmoeglich.pgn", fen);
    s.engine.Senden("book add " + pgn);
    const std::string fehler = s.Fehlerausgabe();
    EXPECT_EQ(fehler.rfind("info string PGN-Parser: file " + pgn + " line ", 0), 0u) << fehler;
    EXPECT_NE(fehler.find(std::string(": illegal FEN ") + fen + "\n"), std::string::npos) << fehler;
  }
  s.engine.Senden("book add " + PgnSchreiben("voll.pgn", Voll));
  EXPECT_EQ(s.Fehlerausgabe(), "");
}

TEST(VolleFigurenliste, PgnFenInTestpos) {
  const std::filesystem::path vorher = std::filesystem::current_path();
  for (const char* fen : Unmoeglich) {
    PgnSchreiben("spiel.pgn", fen);
    std::ofstream(Ordner() / "zustand.txt", std::ios::binary) << "aus.txt\n-1\nspiel.pgn\n";
    std::filesystem::current_path(Ordner());
    EngineProzess programm({"--Testpos", "zustand.txt"});
    std::filesystem::current_path(vorher);
    programm.EingabeSchliessen();
    EXPECT_FALSE(programm.Zeile(SuchMs)) << fen;
    EXPECT_TRUE(programm.Ende(SuchMs).has_value());
    EXPECT_NE(programm.Fehlerausgabe().find(std::string(": illegal FEN ") + fen + "\n"), std::string::npos) << fen;
  }
}
