// tests/netz/test_dateien.h - scratch files of the tests: every test gets a folder of its own, named after the
// test and this process, made on first use and removed when the test ends. Under ctest each test runs in a
// process of its own, side by side with the others; run directly, one process runs them all, repeated and
// shuffled too, and a name shared between tests would meet what an earlier test left there.
#pragma once
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <system_error>
#include <vector>

// The folder of a test; it need not exist.
inline std::filesystem::path TestOrdnerVon(const ::testing::TestInfo& test) {
  std::string name = "quendrix_" + std::to_string(getpid()) + "_" + test.test_suite_name() + "." + test.name();
  std::replace(name.begin(), name.end(), '/', '_');  // parameterised tests have it in their names
  return std::filesystem::temp_directory_path() / name;
}

// The running test's folder, made on first use; threads of the test share it.
inline std::filesystem::path TestOrdner() {
  struct Aufraeumen_t : ::testing::EmptyTestEventListener {
    void OnTestEnd(const ::testing::TestInfo& test) override {
      std::error_code fehler;
      std::filesystem::remove_all(TestOrdnerVon(test), fehler);
    }
  };
  [[maybe_unused]] static const bool angemeldet =
      (::testing::UnitTest::GetInstance()->listeners().Append(new Aufraeumen_t), true);
  const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
  if (!test) throw std::logic_error("scratch files belong to a test, and none is running");
  std::filesystem::path ordner = TestOrdnerVon(*test);
  std::filesystem::create_directories(ordner);
  return ordner;
}

inline std::string TestDatei(const std::string& name) { return (TestOrdner() / name).string(); }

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
