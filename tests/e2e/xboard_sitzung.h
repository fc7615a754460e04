// tests/e2e/xboard_sitzung.h - an xboard session with the built program, driven as xboard/WinBoard drive an
// engine, for the end-to-end tests of xboard mode.
#pragma once
#include <gtest/gtest.h>

#include <chrono>
#include <regex>
#include <string>
#include <vector>

#include "e2e/engine_prozess.h"

inline const std::regex& ZugZeile() {
  static const std::regex muster("move ([a-h][1-8][a-h][1-8][qrbn]?|O-O|O-O-O)");
  return muster;
}

inline bool Enthaelt(const std::vector<std::string>& zeilen, const std::string& zeile) {
  for (const auto& z : zeilen)
    if (z == zeile) return true;
  return false;
}

inline bool EnthaeltAnfang(const std::vector<std::string>& zeilen, const std::string& anfang) {
  for (const auto& z : zeilen)
    if (z.rfind(anfang, 0) == 0) return true;
  return false;
}

// An engine after the handshake; the settings file is missing in the test's directory.
struct XboardSitzung {
  explicit XboardSitzung(const std::vector<std::string>& argumente = {}) : engine(argumente) {
    engine.Senden("xboard");
    engine.Senden("protover 2");
    handshake = engine.ZeilenBis("feature done=1");
    EXPECT_FALSE(handshake.empty());
  }

  void Senden(const std::string& zeile) { engine.Senden(zeile); }

  // Lines up to the reply to a fresh ping: everything the engine wrote for the commands before it.
  std::vector<std::string> BisPong(int timeoutMs = AntwortMs) {
    const std::string ping = "ping " + std::to_string(++pings);
    engine.Senden(ping);
    auto zeilen = engine.ZeilenBis("pong " + std::to_string(pings), timeoutMs);
    EXPECT_FALSE(zeilen.empty()) << "no reply to " << ping;
    return zeilen;
  }

  // The engine's next move text, or "" when none came.
  std::string Zug(int timeoutMs = SuchMs) {
    const auto zeilen = engine.ZeilenBis("move ", timeoutMs);
    if (zeilen.empty()) return "";
    EXPECT_TRUE(std::regex_match(zeilen.back(), ZugZeile())) << zeilen.back();
    return zeilen.back().substr(5);
  }

  // The first sub-match of the next line that matches the pattern, or "" when none came.
  std::string ZeileMit(const std::regex& muster, int timeoutMs = SuchMs) {
    const auto bis = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    std::smatch m;
    for (;;) {
      const auto rest = std::chrono::duration_cast<std::chrono::milliseconds>(bis - std::chrono::steady_clock::now());
      if (rest.count() <= 0) return "";
      const auto zeile = engine.Zeile(static_cast<int>(rest.count()));
      if (!zeile) return "";
      if (std::regex_search(*zeile, m, muster)) return m[1];
    }
  }

  // The root-move count of the analysed position from a "stat01:" line. The ping lets a silent stop finish
  // first: while it runs, NoOutput silences the line.
  int ZugAnzahlInAnalyse() {
    BisPong();
    Senden(".");
    const auto zeilen = engine.ZeilenBis("stat01:");
    std::smatch m;
    if (zeilen.empty() ||
        !std::regex_search(zeilen.back(), m, std::regex("^stat01:\\s*\\d+\\s+\\d+\\s+-?\\d+\\s+-?\\d+\\s+(\\d+)")))
      return -1;
    return std::stoi(m[1]);
  }

  // Quits and expects the process to end by itself, promptly.
  void Beenden(int timeoutMs = AntwortMs) {
    engine.Senden("quit");
    EXPECT_EQ(engine.Ende(timeoutMs), 0);
  }

  EngineProzess engine;
  std::vector<std::string> handshake;
  int pings = 0;
};
