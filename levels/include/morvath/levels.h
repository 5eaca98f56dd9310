// Retracement levels and the number texts behind them. No toolkit here:
// texts cross this interface as UTF-8.
#pragma once

#include <array>
#include <stdexcept>
#include <string>
#include <string_view>

namespace morvath {

// A number that does not fit its type: a reading beyond the double range,
// or a low price beyond the single-precision range. Nothing has been held or
// written when it is thrown; the caller reports it and carries on.
class Overflow : public std::overflow_error {
public:
    using std::overflow_error::overflow_error;
};

// The leading number of a text, read with the period (or the Chinese full
// stop) as the only separator; 0 where no number begins the text. Throws
// Overflow beyond the double range, and for an "&H" or "&O" integer of more
// than 32 bits.
double ReadNumber(std::string_view text);

// How much of a text ReadNumber reads: `length` bytes, its leading number
// with the blanks before, inside and after it; what follows is not read.
// `found` tells whether a number begins the text at all (else it reads 0).
struct NumberExtent {
    std::size_t length = 0;
    bool found = false;
};
NumberExtent LeadingNumber(std::string_view text);

// The shortest text showing the value to 15 (double) or 7 (single)
// significant digits, with `decimalSeparator` between the whole and the
// fractional digits. Throws Overflow for an infinity or a NaN.
std::string FormatDouble(double value, std::string_view decimalSeparator = ".");
std::string FormatSingle(float value, std::string_view decimalSeparator = ".");

// What a number is written with besides its digits: signs, the period, the
// exponent's letter.
inline constexpr std::string_view kNumberMarks = "+-.Ee";

// The ASCII character that a Chinese input method's form of it stands for:
// a full-width form ('１' for '1', '．' for '.', 'Ｅ' for 'E', "＆Ｈ" for "&H"
// with its digits), and the Chinese full stop '。' (or its half-width '｡')
// for the decimal point; 0 for any other character.
char AsciiForm(char32_t c);

// The golden-section ratios, in the order both columns compute them.
inline constexpr std::array<double, 5> kRetracementRatios{0.191, 0.382, 0.5, 0.618, 0.809};

// The two prices of the last calculation, as the window holds them.
struct HeldPrices {
    double HighPrice = 0.0;
    float LowPrice = 0.0f;
};

// The five levels between the held prices, in double, top row first: for
// support 0.191 .. 0.809 of the swing below the high, for resistance 0.809 ..
// 0.191 of it above the low.
std::array<double, 5> SupportValues(const HeldPrices& prices);
std::array<double, 5> ResistanceValues(const HeldPrices& prices);

// Seven texts, top row first.
using LevelColumn = std::array<std::string, 7>;

// Read both texts into `held` (the low rounded to single precision), then
// return the support column (from the high falling back) or the resistance
// column (from the low climbing back). On Overflow `held` is left as it was.
LevelColumn SupportLevels(std::string_view high, std::string_view low, HeldPrices& held,
                          std::string_view decimalSeparator = ".");
LevelColumn ResistanceLevels(std::string_view high, std::string_view low, HeldPrices& held,
                             std::string_view decimalSeparator = ".");

} // namespace morvath
