// tests/bitbase/bitbase_ordner.h - a scratch folder per test process, removed at exit (ctest runs every test in
// a process of its own, side by side), and bitbase files generated into it on demand.
#pragma once
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <iterator>
#include <random>
#include <string>

#include "bitbase/bitbase_erzeugen.h"

inline const std::filesystem::path& TestOrdner() {
  struct Ordner_t {
    std::filesystem::path pfad;
    Ordner_t() {
      pfad = std::filesystem::temp_directory_path() / ("quendrix_bitbase_" + std::to_string(std::random_device{}()));
      std::filesystem::create_directories(pfad);
    }
    ~Ordner_t() { std::filesystem::remove_all(pfad); }
  };
  static Ordner_t ordner;
  return ordner.pfad;
}

inline std::string TestDatei(const std::string& name) { return (TestOrdner() / name).string(); }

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

inline std::string DateiInhalt(const std::string& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

inline void DateiSchreiben(const std::string& datei, const std::string& inhalt) {
  std::ofstream(datei, std::ios::binary) << inhalt;
}
