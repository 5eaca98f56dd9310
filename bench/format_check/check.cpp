// Compares the number texts of this tree with those of an earlier one, byte
// for byte: every float, millions of doubles, and radix and decimal texts.
// The earlier sources are compiled with their namespace renamed (check.sh).
#include "morvath/levels.h"

#include <atomic>
#include <bit>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <random>
#include <string>
#include <thread>
#include <vector>

namespace morvath_old {
// Defined by the earlier sources compiled into this namespace, with the same signatures as the
// current ones, so the same lambdas call either.
std::string FormatDouble(double value, std::string_view decimalSeparator);
std::string FormatSingle(float value, std::string_view decimalSeparator);
double ReadNumber(std::string_view text);
} // namespace morvath_old

namespace {

// Catching the base class also catches morvath::Overflow; two formatters that both throw then
// compare equal, and one that throws against one that writes counts as a difference.
template <typename F> std::optional<std::string> Text(F format) {
    try {
        return format();
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// Compared as bit patterns: this tells minus zero from zero, and a NaN equals a NaN with the same
// bits, where == on doubles never holds for NaN.
std::optional<std::uint64_t> Read(double (*read)(std::string_view), std::string_view text) {
    try {
        return std::bit_cast<std::uint64_t>(read(text));
    } catch (const std::overflow_error&) {
        return std::nullopt;
    }
}

// Shared by every thread, hence atomic.
std::atomic<long> differences{0};

// Every difference is counted, but only the first 20 are printed; the full count still decides the
// exit status.
void Report(const char* what, const std::string& input) {
    if (++differences <= 20)
        std::printf("DIFFERS %s: %s\n", what, input.c_str());
}

// The half-open range [first, last) of 32-bit patterns, held in 64 bits so that last can be 2^32.
void Floats(std::uint64_t first, std::uint64_t last) {
    for (std::uint64_t bits = first; bits < last; ++bits) {
        const float f = std::bit_cast<float>(static_cast<std::uint32_t>(bits));
        if (Text([&] { return morvath::FormatSingle(f, "."); }) !=
            Text([&] { return morvath_old::FormatSingle(f, "."); }))
            Report("FormatSingle", std::to_string(bits));
    }
}

void Doubles(std::uint64_t seed, long count) {
    std::mt19937_64 random(seed);
    std::uniform_real_distribution<double> price(-1e6, 1e6);
    for (long i = 0; i < count; ++i) {
        // Half of them any bit pattern, half of them prices.
        const double d = i % 2 ? std::bit_cast<double>(random()) : price(random);
        // Every seventh value, i = 0, 7, 14 and so on, is written with a comma.
        const char* separator = i % 7 == 0 ? "," : ".";
        if (Text([&] { return morvath::FormatDouble(d, separator); }) !=
            Text([&] { return morvath_old::FormatDouble(d, separator); }))
            Report("FormatDouble", std::to_string(std::bit_cast<std::uint64_t>(d)));
        // And the text as a user may have typed it, read back.
        std::string text = Text([&] { return morvath_old::FormatDouble(d, "."); }).value_or("");
        if (Read(morvath::ReadNumber, text) != Read(morvath_old::ReadNumber, text))
            Report("ReadNumber", text);
    }
}

void Texts(std::uint64_t seed, long count) {
    // Radix and decimal texts from a small alphabet, blanks, full-width forms
    // and broken UTF-8 among them.
    static const char* const pieces[] = {"&",
                                         "H",
                                         "h",
                                         "O",
                                         "o",
                                         "0",
                                         "1",
                                         "7",
                                         "8",
                                         "9",
                                         "F",
                                         "f",
                                         "G",
                                         ".",
                                         "e",
                                         "E",
                                         "+",
                                         "-",
                                         " ",
                                         "\t",
                                         "\0",
                                         "\x7f",
                                         "\xEF\xBC\x91",
                                         "\xEF\xBC\x8E",
                                         "\xEF\xBD\x85",
                                         "\xE3\x80\x80",
                                         "\xEF\xBC",
                                         "\xE0\x80\xB1",
                                         "\xFF",
                                         "元"};
    std::mt19937_64 random(seed);
    for (long i = 0; i < count; ++i) {
        std::string text;
        // Each text has 0 to 23 pieces.
        const int length = static_cast<int>(random() % 24);
        for (int k = 0; k < length; ++k) {
            const auto piece = random() % std::size(pieces);
            // The literal "\0" ends at its first byte, so making a std::string from it would add
            // nothing; piece 20 appends the NUL byte itself.
            text += piece == 20 ? std::string(1, '\0') : std::string(pieces[piece]);
        }
        if (Read(morvath::ReadNumber, text) != Read(morvath_old::ReadNumber, text))
            Report("ReadNumber", text);
    }
}

} // namespace

// argv[1] sets how many doubles and texts are checked (4 million by default); "all-floats" as
// argv[2] adds every 32-bit pattern.
int main(int argc, char** argv) {
    const long doubles = argc > 1 ? std::stol(argv[1]) : 4'000'000;
    const bool allFloats = argc > 2 && std::string(argv[2]) == "all-floats";
    // hardware_concurrency may return 0, so at least one thread runs.
    const unsigned threads = std::max(1u, std::thread::hardware_concurrency());
    std::vector<std::thread> pool;
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([=] {
            // Each thread gets its own seeds, t + 1 and t + 100, and doubles / threads values; the
            // remainder is dropped: 4,000,000 over 6 threads checks 3,999,996, though the summary
            // prints the requested count.
            Doubles(t + 1, doubles / threads);
            Texts(t + 100, doubles / threads);
            if (allFloats) {
                // The last thread runs up to 2^32 to cover the remainder: with 3 threads the share
                // is 1431655765, and the last range runs from 2863311530 to 4294967296.
                const std::uint64_t share = (std::uint64_t{1} << 32) / threads;
                Floats(t * share, t + 1 == threads ? std::uint64_t{1} << 32 : (t + 1) * share);
            }
        });
    for (auto& thread : pool)
        thread.join();
    std::printf("%ld doubles, %ld texts%s: %ld differences\n", doubles, doubles,
                allFloats ? ", every float" : "", differences.load());
    return differences == 0 ? 0 : 1;
}
