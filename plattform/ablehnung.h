// plattform/ablehnung.h - the file names that the readers and writers refuse of their own accord, beyond what the
// system refuses: the process's own standard streams, and a pipe whose writer does not come. The reason travels
// in errno from the open that refused, and is worded here for the callers' error lines.
#pragma once
#include <cerrno>
#include <string>

struct stat;

// The name is one of this process's standard streams: read, it would eat the protocol's input or wait for ever on
// the engine's own output; written, it would go into the protocol or replace its log. Appended to, only standard
// input and output do harm: a log added to standard error goes where the error lines go.
constexpr int FehlerEigenerStrom = EDEADLK;
// Nobody opened the pipe for writing within SchreiberWarteMs.
constexpr int FehlerKeinSchreiber = ETIMEDOUT;
// How long an offline reader waits for a pipe's writer: time for a "zcat" started after the command, while the
// engine, whose command thread waits with it, answers nothing.
constexpr int SchreiberWarteMs = 10000;

// True when info (from stat or fstat) is the file behind one of the descriptors 0 to letzterStrom (the same device
// and inode): STDERR_FILENO for the readers and the replacing writer, STDOUT_FILENO for the appending writer. A
// closed descriptor is no stream, and neither is fd, a file just opened that took the number of a closed one.
bool IstEigenerStrom(const struct stat& info, int letzterStrom, int fd = -1);

// " (why)" for the errno values above, "" for any other: appended to a caller's usual error line.
std::string Ablehnungsgrund(int fehler);
