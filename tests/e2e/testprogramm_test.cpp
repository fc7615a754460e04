// This test program run directly, as the README shows: without QUENDRIX_PROGRAMM (or with it empty) its sessions
// drive the quendrix of this build, a path relative to where it started holds for the sessions that start the
// engine from a folder of their own, and an engine under test that cannot be started is one failure that names
// it, before any session starts.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"

TEST(Testprogramm, OhneVariableDasEigeneQuendrixUndSonstEinFehlerMitNamen) {
  const std::string selbst = std::filesystem::read_symlink("/proc/self/exe").string();
  struct Fall_t {
    std::vector<std::string> umgebung;  // arguments of env before the program
    int ende;
    std::string erwartet;  // in the output
  };
  const std::string relativ = std::filesystem::relative(QUENDRIX_PFAD).string();
  const Fall_t faelle[] = {
      {{"-u", "QUENDRIX_PROGRAMM"}, 0, "[  PASSED  ] 2 tests."},
      {{"QUENDRIX_PROGRAMM="}, 0, "[  PASSED  ] 2 tests."},
      {{"QUENDRIX_PROGRAMM=" + relativ}, 0, "[  PASSED  ] 2 tests."},
      {{"QUENDRIX_PROGRAMM=/gibt/es/nicht"}, 1, "cannot start the engine under test, \"/gibt/es/nicht\""},
      {{"QUENDRIX_PROGRAMM=/"}, 1, "cannot start the engine under test, \"/\""},
  };
  for (const Fall_t& f : faelle) {
    SCOPED_TRACE(f.umgebung.back());
    std::vector<std::string> argumente = f.umgebung;
    // A session in the folder the program started in, and one that starts the engine from a folder of its own.
    argumente.insert(argumente.end(), {selbst,
                                       "--gtest_filter=Start.UciNenntNameAutorUndDieDreizehnOptionen:"
                                       "Bitbase.FalscheSignaturenBeruehrenKeineDatei"});
    EngineProzess lauf("env", argumente);
    std::string ausgabe;
    while (auto zeile = lauf.Zeile(SuchMs)) ausgabe += *zeile + "\n";
    EXPECT_EQ(lauf.Ende(), f.ende);
    EXPECT_NE(ausgabe.find(f.erwartet), std::string::npos) << ausgabe;
    if (f.ende != 0) {
      EXPECT_EQ(ausgabe.find("[ RUN"), std::string::npos) << ausgabe;  // no session started
    }
  }
}
