// plattform/speicher.h - how much memory the machine has.
#pragma once
#include <cstdint>

// Bytes of physical memory, or 0 when unknown. Tables are kept below it: with overcommit an
// allocation far beyond it succeeds and only the first touch of its pages fails.
int64_t PhysischerSpeicher();
