// The own-stream check: a file is a standard stream only by device and inode together (inode numbers repeat
// across file systems), and only among the descriptors the caller names.
#include "plattform/ablehnung.h"

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <iterator>
#include <string>

#include "netz/test_dateien.h"

TEST(Ablehnung, EigenerStromNurBeiGleichemGeraetUndInode) {
  const std::string pfad = TestDatei("fehler.txt");
  DateiSchreiben(pfad, "");
  const int datei = open(pfad.c_str(), O_WRONLY);
  ASSERT_GE(datei, 0);
  struct stat strom;
  ASSERT_EQ(fstat(datei, &strom), 0);
  // The file as standard error for the time of the checks; gtest reports on standard output.
  const int fehler = dup(STDERR_FILENO);
  ASSERT_GE(fehler, 0);
  ASSERT_EQ(dup2(datei, STDERR_FILENO), STDERR_FILENO);

  struct stat anderesGeraet = strom, andererInode = strom;
  anderesGeraet.st_dev += 1;
  andererInode.st_ino += 1;
  const struct {
    const char* name;
    const struct stat& info;
    int letzterStrom, fd;
    bool eigen;
  } faelle[] = {
      {"the stream itself", strom, STDERR_FILENO, -1, true},
      {"its inode on another device", anderesGeraet, STDERR_FILENO, -1, false},
      {"another inode on its device", andererInode, STDERR_FILENO, -1, false},
      {"beyond the last stream compared", strom, STDOUT_FILENO, -1, false},
      {"the file just opened under its number", strom, STDERR_FILENO, STDERR_FILENO, false},
  };
  bool ergebnis[std::size(faelle)];
  for (size_t i = 0; i < std::size(faelle); ++i)
    ergebnis[i] = IstEigenerStrom(faelle[i].info, faelle[i].letzterStrom, faelle[i].fd);

  dup2(fehler, STDERR_FILENO);
  close(fehler);
  close(datei);
  for (size_t i = 0; i < std::size(faelle); ++i) EXPECT_EQ(ergebnis[i], faelle[i].eigen) << faelle[i].name;
}
