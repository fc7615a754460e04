// Blocks for large tables: aligned, fully usable, and refused rather than wrapped for absurd sizes.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "plattform/speicher.h"

TEST(Speicher, GrosserBlockIstAusgerichtetUndGanzBeschreibbar) {
  // The sizes fall below, inside and just past a multiple of 2 MiB. Each block must start on a 2
  // << 20 boundary and be writable up to its last byte.
  for (const size_t bytes : {size_t(16), size_t(3) << 20, (size_t(4) << 20) + 16}) {
    auto* p = static_cast<unsigned char*>(GrossenSpeicherHolen(bytes));
    ASSERT_NE(p, nullptr) << bytes;
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % (size_t(2) << 20), 0u) << bytes;
    std::memset(p, 0xa5, bytes);
    EXPECT_EQ(p[bytes - 1], 0xa5);
    GrossenSpeicherFreigeben(p);
  }
}

TEST(Speicher, UnmoeglicheGroessenGebenNichts) {
  // Zero and sizes near SIZE_MAX give nullptr rather than a wrapped, too small block; freeing
  // nullptr must be accepted.
  EXPECT_EQ(GrossenSpeicherHolen(0), nullptr);
  EXPECT_EQ(GrossenSpeicherHolen(SIZE_MAX), nullptr);
  EXPECT_EQ(GrossenSpeicherHolen(SIZE_MAX - 100), nullptr);
  GrossenSpeicherFreigeben(nullptr);
}
