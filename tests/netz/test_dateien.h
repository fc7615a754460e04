// A scratch folder per test process for the files the net tests write, removed at exit;
// ctest runs every test in a process of its own, side by side.
#pragma once
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sstream>
#include <string>
#include <vector>

inline std::string TestDatei(const std::string& name) {
  struct Ordner_t {
    std::filesystem::path pfad;
    Ordner_t() {
      pfad = std::filesystem::temp_directory_path() / ("quendrix_netz_" + std::to_string(std::random_device{}()));
      std::filesystem::create_directories(pfad);
    }
    ~Ordner_t() { std::filesystem::remove_all(pfad); }
  };
  static Ordner_t ordner;
  return (ordner.pfad / name).string();
}

inline std::string DateiInhalt(const std::string& datei) {
  std::ifstream ein(datei, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(ein), std::istreambuf_iterator<char>());
}

inline void DateiSchreiben(const std::string& datei, const std::string& inhalt) {
  std::ofstream(datei, std::ios::binary) << inhalt;
}

// Every line of a time log as its numbers.
inline std::vector<std::vector<double>> LogZeilen(const std::string& datei) {
  std::vector<std::vector<double>> zeilen;
  std::ifstream ein(datei);
  for (std::string zeile; std::getline(ein, zeile);) {
    std::istringstream zahlen(zeile);
    std::vector<double> z;
    for (double x; zahlen >> x;) z.push_back(x);
    zeilen.push_back(z);
  }
  return zeilen;
}
