// tests/bitbase/bitbase_ordner.h - bitbase files generated on demand into the test's scratch folder.
#pragma once
#include <filesystem>
#include <initializer_list>
#include <string>

#include "bitbase/bitbase_erzeugen.h"
#include "netz/test_dateien.h"

// Runs f with the scratch folder as the current directory, where the tools read and write.
template <typename F>
void ImTestOrdner(F f) {
  const std::filesystem::path vorher = std::filesystem::current_path();
  std::filesystem::current_path(TestOrdner());
  f();
  std::filesystem::current_path(vorher);
}

// Generates the signatures in the given order (smaller ones first) unless their file is there.
inline void BitbasesErzeugen(std::initializer_list<const char*> signaturen) {
  ImTestOrdner([&] {
    for (const char* s : signaturen)
      if (!std::filesystem::exists(std::string(s) + ".abb")) BitbaseErzeugen(s);
  });
}
