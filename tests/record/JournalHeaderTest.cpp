// The data checksums of a journal's header: CRC-32 as every other tool computes it, so that a
// checksum written by one build is read alike by another.
#include "record/JournalHeader.h"

#include "support/TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace {

// The published check values of CRC-32 (the reflected polynomial 0xEDB88320, start and final
// value 0xFFFFFFFF).
TEST(JournalHeaderTest, DataChecksumsAreTheStandardCrc32)
{
    TempDir dir;
    dir.Write("Def/Check.def", "123456789");
    dir.Write("Fig/Fox.fig", "The quick brown fox jumps over the lazy dog");
    const std::vector<std::pair<std::string, uint32_t>> expected = {
        {"Def/Check.def", 0xCBF43926u},
        {"Fig/Fox.fig", 0x414FA339u},
    };
    EXPECT_EQ(plat::JournalHeader::DataChecksums(dir.Path().string()), expected);
}

} // namespace
