// plattform/dateibreite.h - the widths the file code relies on, checked when it is compiled: file sizes and
// offsets (off_t), inode numbers (compared to recognise the engine's own streams) and times of 64 bits. A 32-bit
// build has them only with _FILE_OFFSET_BITS=64 and _TIME_BITS=64 (CMakeLists.txt); without them stat fails on a
// file past 2 GiB and on every file of a file system whose inode numbers pass 2^32, and the engine would take
// such a file for a missing one.
#pragma once
#include <sys/stat.h>
#include <sys/types.h>

#include <ctime>

static_assert(sizeof(off_t) >= 8, "32-bit file offsets: build with _FILE_OFFSET_BITS=64");
static_assert(sizeof(ino_t) >= 8 && sizeof(static_cast<struct stat*>(nullptr)->st_ino) >= 8,
              "32-bit inode numbers: build with _FILE_OFFSET_BITS=64");
static_assert(sizeof(time_t) >= 8, "32-bit times: build with _TIME_BITS=64");
