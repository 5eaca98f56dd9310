// Every line of the public decimal-to-binary corpus must read to exactly its
// double, or to an overflow where that double is infinite.
#include "morvath/levels.h"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// Each parameter is a file name under MORVATH_CORPUS_DIR.
class Corpus : public testing::TestWithParam<const char*> {};

TEST_P(Corpus, EveryLineReadsToItsDouble) {
    const std::string path = std::string(MORVATH_CORPUS_DIR) + "/" + GetParam();
    std::ifstream in(path);
    ASSERT_TRUE(in) << "cannot open " << path;
    std::size_t lines = 0, mismatches = 0;
    std::string line;
    while (std::getline(in, line)) {
        // At least 65 characters, so the text from column 64 is never empty; columns 14 to 29 hold
        // the expected double as 16 hex digits.
        ASSERT_GE(line.size(), 65u) << "malformed line " << lines + 1;
        ++lines;
        const std::uint64_t want = std::stoull(line.substr(14, 16), nullptr, 16);
        const std::string text = line.substr(64);
        std::ostringstream got;
        try {
            const auto bits = std::bit_cast<std::uint64_t>(morvath::ReadNumber(text));
            if (bits == want)
                continue;
            got << std::hex << bits;
        } catch (const morvath::Overflow&) {
            // Only positive infinity's bit pattern makes an overflow the expected outcome.
            if (want == 0x7FF0000000000000u)
                continue;
            got << "overflow";
        }
        // Every mismatch is counted, but only the first ten are reported one by one.
        if (++mismatches <= 10)
            ADD_FAILURE() << text << ": got " << got.str() << ", want " << std::hex << want;
    }
    EXPECT_GT(lines, 0u);
    EXPECT_EQ(mismatches, 0u) << "of " << lines << " lines";
}

// Each instance is named for its file up to the first '-' or '.', plus its index: google0,
// lemire1, more2.
INSTANTIATE_TEST_SUITE_P(NumberCorpus, Corpus,
                         testing::Values("google-wuffs.txt", "lemire-fast-float.txt",
                                         "more-test-cases.txt"),
                         [](const auto& info) {
                             std::string name = info.param;
                             return name.substr(0, name.find_first_of("-.")) +
                                    std::to_string(info.index);
                         });

} // namespace
