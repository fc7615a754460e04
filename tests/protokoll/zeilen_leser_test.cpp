// The input line reader on odd bytes: NUL bytes, CR, lines at and beyond the length limit, no final line feed.
#include "protokoll/zeilen_leser.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

namespace {

// Everything ZeileLesen makes of the text, one entry per call: the line, "<zu lang>", and "<ende>" last.
std::vector<std::string> AlleZeilen(const std::string& text) {
  std::FILE* datei = std::tmpfile();
  EXPECT_NE(datei, nullptr);
  if (!datei) return {};
  std::fwrite(text.data(), 1, text.size(), datei);
  std::rewind(datei);
  std::vector<std::string> zeilen;
  std::string zeile;
  for (Gelesen g; (g = ZeileLesen(datei, zeile)) != Gelesen::Ende;) zeilen.push_back(g == Gelesen::Zeile ? zeile : "<zu lang>");
  zeilen.push_back("<ende>");
  std::fclose(datei);
  return zeilen;
}

using Zeilen = std::vector<std::string>;

}  // namespace

TEST(ZeilenLeser, JedesZeilenendeZaehlt) {
  using namespace std::string_literals;
  struct Fall_t {
    std::string text;
    Zeilen erwartet;
  };
  const Fall_t faelle[] = {
      {"", {"<ende>"}},
      {"uci\nisready\n", {"uci", "isready", "<ende>"}},
      {"quit", {"quit", "<ende>"}},  // no final line feed
      {"\n\n", {"", "", "<ende>"}},
      // A NUL byte ends the text of its line, never the line: the line feed after it still counts.
      {"x\0y\nstop\n"s, {"x", "stop", "<ende>"}},
      {"\0isready\nisready\0\n"s, {"", "isready", "<ende>"}},
      {"go \0 infinite\n\0\0\0\n"s, {"go", "", "<ende>"}},
      {"stop\0"s, {"stop", "<ende>"}},
      // CR LF line ends and white space around the text; a lone CR ends no line.
      {"uci\r\nisready\r\n", {"uci", "isready", "<ende>"}},
      {"  \tposition startpos \r\n", {"position startpos", "<ende>"}},
      {"a\rb\n", {"a\rb", "<ende>"}},
      // Bytes beyond 7-bit ASCII pass unchanged.
      {"setoption name BookFile value b\xfc\x63h.opn\n", {"setoption name BookFile value b\xfc\x63h.opn", "<ende>"}},
  };
  for (const Fall_t& f : faelle) EXPECT_EQ(AlleZeilen(f.text), f.erwartet) << f.text;
}

TEST(ZeilenLeser, LaengengrenzeOhneZeilenende) {
  const std::string grenze(MaxZeilenLaenge, 'a');
  struct Fall_t {
    const char* name;
    std::string text;
    Zeilen erwartet;
  };
  const Fall_t faelle[] = {
      {"exactly the limit", grenze + "\nuci\n", {grenze, "uci", "<ende>"}},
      {"the limit and CR LF", grenze + "\r\nuci\n", {grenze, "uci", "<ende>"}},
      {"the limit at the end of input", grenze, {grenze, "<ende>"}},
      {"one over", grenze + "b\nuci\n", {"<zu lang>", "uci", "<ende>"}},
      {"one over and CR LF", grenze + "b\r\nuci\n", {"<zu lang>", "uci", "<ende>"}},
      {"one over at the end of input", grenze + "b", {"<zu lang>", "<ende>"}},
      {"three times the limit", grenze + grenze + grenze + "\nuci\n", {"<zu lang>", "uci", "<ende>"}},
      {"NUL bytes count", std::string(MaxZeilenLaenge + 1, '\0') + "\nuci\n", {"<zu lang>", "uci", "<ende>"}},
      {"white space counts", "uci" + std::string(MaxZeilenLaenge, ' ') + "\nuci\n", {"<zu lang>", "uci", "<ende>"}},
  };
  for (const Fall_t& f : faelle) EXPECT_EQ(AlleZeilen(f.text), f.erwartet) << f.name;
}
