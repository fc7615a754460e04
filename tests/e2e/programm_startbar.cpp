// tests/e2e/programm_startbar.cpp - before the first session: the engine under test must be a program that can
// be started. When it is not, the run ends with one failure that names it, and no session starts.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "e2e/engine_prozess.h"

namespace {

class ProgrammStartbar_t : public ::testing::Environment {
  void SetUp() override {
    const std::string programm = EngineProzess::Programm();
    if (EngineProzess::IstStartbar(programm)) return;
    ADD_FAILURE() << "cannot start the engine under test, \"" << programm << "\": no executable file. "
                  << "QUENDRIX_PROGRAMM names it; without it, the quendrix of this build (build it first).";
    // Past a failed set-up, the test framework would still list every session, each as skipped.
    std::exit(1);
  }
};

::testing::Environment* const pruefung = ::testing::AddGlobalTestEnvironment(new ProgrammStartbar_t);

}  // namespace
