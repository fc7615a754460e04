// Files past 2 GiB and past 4 GiB, as game collections, sample logs and the engine's own logs grow, given to every
// command, option and tool of the built program that takes a file name. The files are sparse: their contents
// at the start (a bitbase's blocks past 2 GiB), zeros up to the size, which takes no room on the disk. The engine
// under test treats each as quendrix does: the same lines, the same files written. A build with 32-bit file
// offsets took a file past 2 GiB for a missing one; one with 32-bit sizes would take a file past 4 GiB for a
// small one.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "bitbase/bitbase_datei.h"
#include "bitbase/bitbase_stellung.h"
#include "e2e/engine_prozess.h"
#include "netz/test_dateien.h"
#include "netz/zeitnetz.h"

namespace {

namespace fs = std::filesystem;

constexpr uint64_t Kib = 1 << 10, Gib = uint64_t(1) << 30;
// Just past 2 GiB and just past 4 GiB: the second taken modulo 2^32 is a file of 64 KiB.
const uint64_t Groessen[] = {2 * Gib + 64 * Kib, 4 * Gib + 64 * Kib};

// Bytes at a place of a file.
struct Stueck_t {
  uint64_t ort;
  std::string text;
};

// Makes pfad a file of groesse bytes holding the pieces, the rest a hole. False when the file system cannot hold
// it so: no file of that size, or one whose hole takes room on the disk.
bool Anlegen(const fs::path& pfad, uint64_t groesse, const std::vector<Stueck_t>& stuecke) {
  fs::remove(pfad);
  const int fd = open(pfad.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool gut = ftruncate(fd, off_t(groesse)) == 0;
  for (const Stueck_t& s : stuecke)
    gut = gut && pwrite(fd, s.text.data(), s.text.size(), off_t(s.ort)) == ssize_t(s.text.size());
  struct stat info;
  gut = gut && fstat(fd, &info) == 0 && uint64_t(info.st_blocks) * 512 < 16 * 1024 * Kib;
  close(fd);
  return gut;
}

// Whether the scratch folder's file system holds the largest of the files; the tests skip where it does not.
bool DuenneDateienMoeglich() {
  const fs::path probe = TestOrdner() / "probe";
  const bool gut = Anlegen(probe, Groessen[1], {{0, "x"}});
  fs::remove(probe);
  return gut;
}
const char OhneDuenneDateien[] = "the file system of the scratch folder (TMPDIR) holds no sparse file past 4 GiB";

// A large file, one that was to be replaced by a small one, is named by its size: whole, it would not fit.
std::string Inhalt(const fs::path& datei) {
  std::error_code fehler;
  const uint64_t groesse = fs::file_size(datei, fehler);
  if (!fehler && groesse > 1024 * Kib) return std::to_string(groesse).append(" bytes");
  std::ifstream ein(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

// The last n bytes of a file.
std::string Letzte(const fs::path& datei, uint64_t n) {
  std::ifstream ein(datei, std::ios::binary);
  ein.seekg(-std::streamoff(n), std::ios::end);
  std::string text(n, '\0');
  ein.read(text.data(), std::streamsize(n));
  return text.substr(0, size_t(ein.gcount()));
}

// A game of 33 plies, so that one game already reaches the book, and a too short one for the test positions.
const char Partie[] =
    "[White \"w\"]\n[Black \"b\"]\n[Result \"0-1\"]\n\n"
    "1. a3 a6 2. b3 b6 3. c3 c6 4. d3 d6 5. e3 e6 6. f3 f6 7. g3 g6 8. h3 h6 9. a4 a5 10. b4 b5\n"
    "11. c4 c5 12. d4 d5 13. e4 e5 14. f4 f5 15. g4 g5 16. h4 h5 17. Nf3 0-1\n\n";
const char KurzePartie[] = "[White \"w\"]\n[Black \"b\"]\n[Result \"1-0\"]\n\n1. e4 e5 2. Nf3 Nc6 1-0\n\n";
// A sample line of the time log, and a book of the single move a2a3.
const char Probe[] = "0 1 0 0 0 0 0 0 1 0.75 1 0.3 0.4 0.35 0.1 -1 0.3176 1\n";
const char Buch[] = "a2a3\n99\n*\n*\n-1\n";

struct Lauf_t {
  std::vector<std::string> zeilen;  // standard output without the "info" lines, whose times vary
  std::string fehler;
  std::optional<int> ende;
};

// Runs programm in ordner with the arguments (through "bash -c huelle" when given), sends the lines, waiting for
// the answer to each "go" ("bestmove", or in xboard mode "move"), then ends its input and reads it to its end.
// Each wait is bounded by grenzeMs: a search or a tool over a few files, or more for a run that reads a large
// file through.
Lauf_t Laufen(const std::string& programm, const fs::path& ordner, const std::vector<std::string>& argumente,
              const std::vector<std::string>& eingabe = {}, const char* huelle = nullptr, int grenzeMs = SuchMs) {
  const fs::path vorher = fs::current_path();
  fs::current_path(ordner);
  std::vector<std::string> aufruf = argumente;
  if (huelle) aufruf.insert(aufruf.begin(), {"-c", huelle, programm});
  EngineProzess engine(huelle ? "/bin/bash" : programm, aufruf);
  fs::current_path(vorher);
  Lauf_t lauf;
  auto behalten = [&lauf](const std::string& zeile) {
    if (zeile.rfind("info ", 0) != 0) lauf.zeilen.push_back(zeile);
  };
  for (const std::string& zeile : eingabe) {
    engine.Senden(zeile);
    if (zeile == "go" || zeile.rfind("go ", 0) == 0)
      for (const std::string& z : engine.ZeilenBis(zeile == "go" ? "move " : "bestmove", grenzeMs)) behalten(z);
  }
  engine.EingabeSchliessen();
  while (auto zeile = engine.Zeile(grenzeMs)) behalten(*zeile);
  lauf.ende = engine.Ende(grenzeMs);
  lauf.fehler = engine.Fehlerausgabe();
  return lauf;
}

// A run that reads a file past 2 or 4 GiB through, byte by byte: 5 to 17 s in a release build here, under ctest.
constexpr int DurchlesenMs = 6 * SuchMs;

void LaeufeVergleichen(const Lauf_t& lauf, const Lauf_t& quendrix) {
  EXPECT_EQ(lauf.zeilen, quendrix.zeilen);
  EXPECT_EQ(lauf.fehler, quendrix.fehler);
  EXPECT_EQ(lauf.ende, quendrix.ende);
}

// The engine under test and quendrix, each in a folder of its own below ordner.
struct Programm_t {
  const char* ordner;
  std::string pfad;
};
std::vector<Programm_t> Programme() { return {{"quendrix", QUENDRIX_PFAD}, {"pruefling", EngineProzess::Programm()}}; }

}  // namespace

// "book add" with and without CalcELO, "time read", "time add" and the book in play, over large games, samples, a
// net and a book; "book write" over a large book keeps its permissions, and the time log grows past its size.
TEST(GrosseDateien, UciLeserWieQuendrix) {
  if (!DuenneDateienMoeglich()) GTEST_SKIP() << OhneDuenneDateien;
  const fs::path vorlage = TestOrdner() / "netz_vorlage.net";
  Zeitnetz_t(Zeitnetz_t::MerkmalAnzahl, 3).DateiSpeichern(vorlage.c_str());
  const std::string netz = Inhalt(vorlage);
  for (const uint64_t groesse : Groessen) {
    SCOPED_TRACE(groesse);
    const fs::path ordner = TestOrdner() / std::to_string(groesse);
    fs::create_directories(ordner);
    ASSERT_TRUE(Anlegen(ordner / "spiele.pgn", groesse, {{0, Partie}}));
    ASSERT_TRUE(Anlegen(ordner / "proben.txt", groesse, {{0, std::string(Probe) + Probe + Probe}}));
    ASSERT_TRUE(Anlegen(ordner / "netz.net", groesse, {{0, netz}}));
    ASSERT_TRUE(Anlegen(ordner / "buch.opn", groesse, {{0, Buch}}));
    Lauf_t quendrix;
    for (const Programm_t& p : Programme()) {
      SCOPED_TRACE(p.ordner);
      const fs::path arbeit = ordner / p.ordner;
      fs::create_directories(arbeit);
      ASSERT_TRUE(Anlegen(arbeit / "gelernt.opn", groesse, {{0, Buch}}));
      fs::permissions(arbeit / "gelernt.opn", fs::perms(0640));
      ASSERT_TRUE(Anlegen(arbeit / "zeit.log", groesse, {}));
      Lauf_t lauf = Laufen(p.pfad, arbeit, {},
                           {"uci", "setoption name BookFile value ../buch.opn", "position startpos", "go depth 3",
                            "book add ../spiele.pgn", "book add ../spiele.pgn CalcELO",
                            "book write gelernt.opn threshold 0", "time read ../netz.net", "time write gelesen.net",
                            "time add ../proben.txt", "time learn 1", "setoption name OwnBook value false",
                            "setoption name TimeLogfile value zeit.log", "position startpos", "go nodes 400000"});
      // The book move, as a search at depth 3 would never choose it; the search after it varies with the clock.
      ASSERT_GE(lauf.zeilen.size(), 2u);
      EXPECT_EQ(lauf.zeilen[lauf.zeilen.size() - 2], "bestmove a2a3");
      lauf.zeilen.pop_back();
      EXPECT_EQ(lauf.ende, 0);
      // Learnt from the samples: the error it reports varies with the net's random start.
      const std::regex lernfehler("Mittlerer Fehler [0-9.e+-]+\n");
      EXPECT_TRUE(std::regex_search(lauf.fehler, lernfehler)) << lauf.fehler;
      lauf.fehler = std::regex_replace(lauf.fehler, lernfehler, "Mittlerer Fehler\n");
      EXPECT_NE(Inhalt(arbeit / "gelernt.opn").find("g1f3"), std::string::npos);
      EXPECT_EQ(fs::status(arbeit / "gelernt.opn").permissions(), fs::perms(0640));
      EXPECT_EQ(Inhalt(arbeit / "gelesen.net"), netz);
      const uint64_t log = fs::file_size(arbeit / "zeit.log");
      EXPECT_GT(log, groesse);
      const std::string neu = Letzte(arbeit / "zeit.log", log - groesse);
      EXPECT_EQ(std::count(neu.begin(), neu.end(), '\n'), 3) << neu;
      if (p.pfad == QUENDRIX_PFAD) {
        quendrix = lauf;
      } else {
        LaeufeVergleichen(lauf, quendrix);
        EXPECT_EQ(Inhalt(arbeit / "gelernt.opn"), Inhalt(ordner / "quendrix" / "gelernt.opn"));
      }
    }
  }
}

// "--Testpos" with a large state file and a large games file.
TEST(GrosseDateien, TestposWieQuendrix) {
  if (!DuenneDateienMoeglich()) GTEST_SKIP() << OhneDuenneDateien;
  for (const uint64_t groesse : Groessen) {
    SCOPED_TRACE(groesse);
    Lauf_t quendrix;
    for (const Programm_t& p : Programme()) {
      SCOPED_TRACE(p.ordner);
      const fs::path ordner = TestOrdner() / std::to_string(groesse) / p.ordner;
      fs::create_directories(ordner);
      ASSERT_TRUE(Anlegen(ordner / "zustand.txt", groesse, {{0, "aus.txt\n-1\nspiele.pgn\n"}}));
      ASSERT_TRUE(Anlegen(ordner / "spiele.pgn", groesse, {{0, KurzePartie}}));
      const Lauf_t lauf = Laufen(p.pfad, ordner, {"--Testpos", "zustand.txt"});
      // The one game, too short for positions, is done.
      EXPECT_EQ(Inhalt(ordner / "zustand.txt"), "aus.txt\n0\nspiele.pgn\n");
      if (p.pfad == QUENDRIX_PFAD)
        quendrix = lauf;
      else
        LaeufeVergleichen(lauf, quendrix);
    }
  }
}

// A bitbase whose stored blocks lie past 2 GiB, in a file past 2 GiB and past 4 GiB: the generator reads it for
// the promotions of a smaller one, and the explainer reads its blocks, as they do the compact file.
TEST(GrosseDateien, BitbasenWieQuendrix) {
  if (!DuenneDateienMoeglich()) GTEST_SKIP() << OhneDuenneDateien;
  const fs::path klein = TestOrdner() / "klein";
  fs::create_directories(klein);
  const std::vector<std::string> umwandlungen = {"KDK", "KTK", "KLK", "KSK"};
  for (const std::string& s : umwandlungen) ASSERT_EQ(Laufen(QUENDRIX_PFAD, klein, {"--CreateBitbase", s}).ende, 0);
  ASSERT_EQ(Laufen(QUENDRIX_PFAD, klein, {"--CreateBitbase", "KBK"}).ende, 0);
  ASSERT_EQ(Laufen(QUENDRIX_PFAD, klein, {"--ExplainBitbase", "KDK"}).ende, 0);
  const std::string kbk = Inhalt(klein / "KBK.abb"), erklaert = Inhalt(klein / "KDK.txt");
  // The blocks' part of the explanation, which names no offset.
  auto bloecke = [](const std::string& text) { return text.substr(std::min(text.size(), text.find("###   Block"))); };
  ASSERT_NE(bloecke(erklaert), "");
  BitbaseStellung_t stellung;
  ASSERT_TRUE(stellung.AusNameAufbauen("KDK"));
  const size_t indexGroesse = stellung.AnzahlStellungen() / 4096 * BitbaseEintragGroesse;

  // The index with every stored block's offset moved by 2 GiB, the blocks there.
  const std::string kdk = Inhalt(klein / "KDK.abb");
  ASSERT_GT(kdk.size(), indexGroesse);
  constexpr uint32_t Verschiebung = uint32_t(1) << 31;
  std::string index = kdk.substr(0, indexGroesse);
  for (size_t e = 0; e < indexGroesse; e += BitbaseEintragGroesse) {
    uint32_t ort = 0;
    for (int i = 0; i < 4; ++i) ort |= uint32_t(uint8_t(index[e + i])) << (8 * i);
    if ((ort >> 8) == 0xFFFFFF) continue;  // a uniform block
    ort += Verschiebung;
    for (int i = 0; i < 4; ++i) index[e + i] = char(ort >> (8 * i));
  }
  const std::vector<Stueck_t> verschoben = {{0, index}, {Verschiebung + indexGroesse, kdk.substr(indexGroesse)}};

  for (const uint64_t groesse : Groessen) {
    SCOPED_TRACE(groesse);
    std::string quendrix;
    for (const Programm_t& p : Programme()) {
      SCOPED_TRACE(p.ordner);
      const fs::path ordner = TestOrdner() / std::to_string(groesse) / p.ordner;
      fs::create_directories(ordner);
      for (const std::string& s : umwandlungen)
        if (s != "KDK") fs::copy_file(klein / (s + ".abb"), ordner / (s + ".abb"));
      ASSERT_TRUE(Anlegen(ordner / "KDK.abb", groesse, verschoben));
      const Lauf_t erzeugt = Laufen(p.pfad, ordner, {"--CreateBitbase", "KBK"});
      EXPECT_EQ(erzeugt.fehler, "");
      EXPECT_EQ(erzeugt.ende, 0);
      EXPECT_EQ(Inhalt(ordner / "KBK.abb"), kbk);
      const Lauf_t erklaerung = Laufen(p.pfad, ordner, {"--ExplainBitbase", "KDK"});
      EXPECT_EQ(erklaerung.fehler, "");
      EXPECT_EQ(erklaerung.ende, 0);
      const std::string text = Inhalt(ordner / "KDK.txt");
      EXPECT_EQ(bloecke(text), bloecke(erklaert));
      if (p.pfad == QUENDRIX_PFAD)
        quendrix = text;
      else
        EXPECT_EQ(text, quendrix);
    }
  }
}

// Standard output and error appended to large files, as a long tournament's logs grow: a command that names one
// of them is refused with its line, and the log is not replaced by a book or a net.
TEST(GrosseDateien, EigeneStroemeAlsGrosseDateien) {
  if (!DuenneDateienMoeglich()) GTEST_SKIP() << OhneDuenneDateien;
  const std::string grund = " (one of the engine's own standard streams)";
  for (const uint64_t groesse : Groessen) {
    SCOPED_TRACE(groesse);
    const fs::path ordner = TestOrdner() / std::to_string(groesse);
    fs::create_directories(ordner);
    DateiSchreiben((ordner / "spiel.pgn").string(), Partie);
    std::string erwartet;
    std::vector<std::string> eingabe = {"uci", "book add spiel.pgn", "time init 2"};
    for (const std::string n : {"ausgabe.log", "fehler.log"}) {
      ASSERT_TRUE(Anlegen(ordner / n, groesse, {}));
      for (const std::string b : {"book add ", "time add ", "time read ", "book write ", "time write "})
        eingabe.push_back(b + n + (b == "book write " ? " threshold 0" : ""));
      erwartet += "info string PGN-Parser: file " + n + " line 1 char 1: Cannot open file" + grund +
                  "\ninfo string error reading file: " + n + grund + "\ninfo string error reading file: " + n + grund +
                  "\ninfo string error opening the output file " + n + grund +
                  "\ninfo string error writing file: " + n + grund + "\n";
    }
    const Lauf_t lauf =
        Laufen(EngineProzess::Programm(), ordner, {}, eingabe, "exec \"$0\" \"$@\" >>ausgabe.log 2>>fehler.log");
    EXPECT_EQ(lauf.ende, 0);
    EXPECT_EQ(fs::file_size(ordner / "fehler.log"), groesse + erwartet.size());
    EXPECT_EQ(Letzte(ordner / "fehler.log", erwartet.size()), erwartet);
    EXPECT_EQ(Letzte(ordner / "ausgabe.log", 6), "uciok\n");
  }
}

// "--Testpos" over an output file whose last line lacks its end, after a line past 4 GiB (zeros, as a crash can
// leave them where lines were being appended): only the incomplete line goes. The tool reads every byte of the
// file for the positions it holds, about 10 s here.
TEST(GrosseDateien, TestposAusgabeMitZeileUeber4GiB) {
  if (!DuenneDateienMoeglich()) GTEST_SKIP() << OhneDuenneDateien;
  const fs::path ordner = TestOrdner();
  DateiSchreiben((ordner / "zustand.txt").string(), "aus.txt\n-1\nspiele.pgn\n");
  DateiSchreiben((ordner / "spiele.pgn").string(), KurzePartie);
  const uint64_t ganz = 6 + Groessen[1] + 8;  // "erste\n", the long line, "dritte\n"
  ASSERT_TRUE(Anlegen(ordner / "aus.txt", ganz, {{0, "erste\n"}, {ganz - 8, "\ndritte\nhalb"}}));
  const Lauf_t lauf = Laufen(EngineProzess::Programm(), ordner, {"--Testpos", "zustand.txt"}, {}, nullptr, DurchlesenMs);
  EXPECT_EQ(lauf.fehler, "info string Testpos: removed the incomplete last line of aus.txt\n");
  EXPECT_EQ(lauf.ende, 0);
  EXPECT_EQ(fs::file_size(ordner / "aus.txt"), ganz);
  EXPECT_EQ(Letzte(ordner / "aus.txt", 8), "\ndritte\n");
  EXPECT_EQ(Inhalt(ordner / "zustand.txt"), "aus.txt\n0\nspiele.pgn\n");
}

// The settings file of xboard mode past 2 GiB, its last line after a line of zeros that long: applied, as every
// line of it that begins with "setoption ". The handshake reads every byte, a few seconds here.
TEST(GrosseDateien, EinstellungsdateiBisZumEnde) {
  if (!DuenneDateienMoeglich()) GTEST_SKIP() << OhneDuenneDateien;
  const fs::path ordner = TestOrdner();
  DateiSchreiben((ordner / "buch.opn").string(), Buch);
  const std::string letzte = "\nsetoption name BookFile value buch.opn\n";
  const uint64_t groesse = Groessen[0];
  ASSERT_TRUE(Anlegen(ordner / "Quendrix.ini", groesse,
                      {{0, "setoption name BookFile value fehlt.opn\n"}, {groesse - letzte.size(), letzte}}));
  const Lauf_t lauf =
      Laufen(EngineProzess::Programm(), ordner, {}, {"xboard", "protover 2", "new", "sd 1", "go"}, nullptr, DurchlesenMs);
  EXPECT_EQ(std::count(lauf.zeilen.begin(), lauf.zeilen.end(), "feature done=1"), 1);
  for (const std::string& zeile : lauf.zeilen) EXPECT_NE(zeile.rfind("Error", 0), 0u) << zeile;
  EXPECT_FALSE(lauf.zeilen.empty());
  EXPECT_EQ(lauf.zeilen.back(), "move a2a3");  // from the book the last line names
  EXPECT_EQ(lauf.ende, 0);
}
