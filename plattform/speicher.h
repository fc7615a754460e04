// plattform/speicher.h - the machine's memory: its size, and blocks for large tables.
#pragma once
#include <cstddef>
#include <cstdint>

// Bytes of physical memory, or 0 when unknown. Tables are kept below it: with overcommit an
// allocation far beyond it succeeds and only the first touch of its pages fails.
int64_t PhysischerSpeicher();

// A block for a large table that is read at random (the transposition table): fresh pages from the system,
// aligned to 2 MiB and asked for large pages, since with 4 KiB pages nearly every probe misses the address
// cache. Its pages are resident and zero when it is returned: whoever sizes the table pays for them, not the
// first search that touches them. Null when it cannot be had. Given back only with GrossenSpeicherFreigeben.
void* GrossenSpeicherHolen(size_t bytes);
void GrossenSpeicherFreigeben(void* block);
