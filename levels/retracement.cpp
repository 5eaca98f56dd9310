// The two columns of golden-section levels between a high and a low.
// Built with -ffp-contract=off: every product and sum below is rounded to
// double on its own, so the digits are the same on every machine.
#include "morvath/levels.h"

#include <cmath>

namespace morvath {
namespace {

// Half-way between the largest float and the next power of two: a double at
// or beyond it rounds to an infinite float.
constexpr double kSingleLimit = 0x1.ffffffp127;

float ToSingle(double value) {
    if (std::fabs(value) >= kSingleLimit)
        throw Overflow("low price beyond the single-precision range");
    return static_cast<float>(value); // to nearest, ties to even
}

// Both prices are read before either is held, so an overflow holds nothing.
void ReadPrices(std::string_view high, std::string_view low, HeldPrices& held) {
    const double highPrice = ReadNumber(high);
    const float lowPrice = ToSingle(ReadNumber(low));
    held = {highPrice, lowPrice};
}

// The column's texts: the high, the five levels top row first, the low.
LevelColumn WriteColumn(const HeldPrices& held, const std::array<double, 5>& levels,
                        std::string_view separator) {
    LevelColumn column;
    column.front() = FormatDouble(held.HighPrice, separator);
    for (std::size_t i = 0; i < levels.size(); ++i)
        column[i + 1] = FormatDouble(levels[i], separator);
    column.back() = FormatSingle(held.LowPrice, separator);
    return column;
}

} // namespace

std::array<double, 5> SupportValues(const HeldPrices& prices) {
    const double h = prices.HighPrice;
    const double l = prices.LowPrice;
    std::array<double, 5> levels{};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double d = h - l;
        const double p = d * kRetracementRatios[i];
        levels[i] = h - p;
    }
    return levels;
}

std::array<double, 5> ResistanceValues(const HeldPrices& prices) {
    const double h = prices.HighPrice;
    const double l = prices.LowPrice;
    std::array<double, 5> levels{};
    for (std::size_t i = 0; i < levels.size(); ++i) {
        const double d = h - l;
        const double p = d * kRetracementRatios[i];
        levels[levels.size() - 1 - i] = l + p; // 0.809 in the top level row
    }
    return levels;
}

LevelColumn SupportLevels(std::string_view high, std::string_view low, HeldPrices& held,
                          std::string_view decimalSeparator) {
    ReadPrices(high, low, held);
    return WriteColumn(held, SupportValues(held), decimalSeparator);
}

LevelColumn ResistanceLevels(std::string_view high, std::string_view low, HeldPrices& held,
                             std::string_view decimalSeparator) {
    ReadPrices(high, low, held);
    return WriteColumn(held, ResistanceValues(held), decimalSeparator);
}

} // namespace morvath
