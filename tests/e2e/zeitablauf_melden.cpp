// tests/e2e/zeitablauf_melden.cpp - in the test programs, a wait of EngineProzess that runs out fails the test.
#include <gtest/gtest.h>

#include <string>

#include "e2e/engine_prozess.h"

namespace {

const bool gemeldet = [] {
  ZeitablaufMelden = [](const std::string& text) { ADD_FAILURE() << text; };
  return true;
}();

}  // namespace
