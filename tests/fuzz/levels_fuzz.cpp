// libFuzzer target: arbitrary bytes, split at the first '|' into a high and a
// low text, through the reader and both columns. Besides crashes and
// sanitizer reports it checks what must hold for every input.
#include "morvath/levels.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace {

[[noreturn]] void Broken(const char* what, std::string_view detail = {}) {
    std::fprintf(stderr, "property broken: %s %.*s\n", what, static_cast<int>(detail.size()),
                 detail.data());
    std::abort();
}

// Reads a column's texts back: every one must be a finite number.
void CheckReadsBack(const morvath::LevelColumn& column) {
    for (const std::string& text : column) {
        try {
            if (!std::isfinite(morvath::ReadNumber(text)))
                Broken("text reads back as non-finite:", text);
        } catch (const morvath::Overflow&) {
            Broken("text does not read back:", text);
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const std::size_t cut = std::min(input.find('|'), input.size());
    const std::string_view high = input.substr(0, cut);
    const std::string_view low = cut < input.size() ? input.substr(cut + 1) : std::string_view{};

    morvath::HeldPrices supportHeld{1.0, 2.0f}, resistanceHeld{1.0, 2.0f};
    morvath::LevelColumn support, resistance;
    bool supportOverflow = false, resistanceOverflow = false;
    try {
        support = morvath::SupportLevels(high, low, supportHeld);
    } catch (const morvath::Overflow&) {
        supportOverflow = true;
    }
    try {
        resistance = morvath::ResistanceLevels(high, low, resistanceHeld);
    } catch (const morvath::Overflow&) {
        resistanceOverflow = true;
    }
    if (supportOverflow != resistanceOverflow)
        Broken("one column overflows and the other does not");
    if (supportOverflow) {
        if (supportHeld.HighPrice != 1.0 || supportHeld.LowPrice != 2.0f)
            Broken("an overflow changed the held prices");
        return 0;
    }

    CheckReadsBack(support);
    CheckReadsBack(resistance);
    // What a box says it read is all that is read: the rest changes nothing.
    for (const std::string_view text : {high, low}) {
        const morvath::NumberExtent extent = morvath::LeadingNumber(text);
        if (extent.length > text.size())
            Broken("the number is said to reach past the text");
        const double whole = morvath::ReadNumber(text);
        if (std::bit_cast<std::uint64_t>(morvath::ReadNumber(text.substr(0, extent.length))) !=
                std::bit_cast<std::uint64_t>(whole) ||
            (!extent.found && whole != 0))
            Broken("the text reads otherwise than the part said to be read:", text);
    }
    const double h = morvath::ReadNumber(high);
    const float l = static_cast<float>(morvath::ReadNumber(low));
    if (supportHeld.HighPrice != h || supportHeld.LowPrice != l)
        Broken("held prices are not the texts' numbers");
    for (const auto* column : {&support, &resistance}) {
        if (column->front() != morvath::FormatDouble(h))
            Broken("first row is not the high:", column->front());
        if (column->back() != morvath::FormatSingle(l))
            Broken("last row is not the low:", column->back());
    }

    // The two formulas agree in exact arithmetic; rounding alone separates them.
    const auto s = morvath::SupportValues(supportHeld);
    const auto r = morvath::ResistanceValues(supportHeld);
    const double largest = std::max(std::fabs(h), std::fabs(static_cast<double>(l)));
    const double ulp = std::nextafter(largest, INFINITY) - largest;
    for (std::size_t k = 0; k < s.size(); ++k)
        if (!(std::fabs(s[k] - r[k]) <= 4 * ulp))
            Broken("support and resistance rows part by more than 4 ulp");
    return 0;
}
