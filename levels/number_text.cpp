// Reading a price from free text and writing prices back as text.
#include "morvath/levels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <system_error>

namespace morvath {
namespace {

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// The character of a well-formed three-byte UTF-8 sequence at text[i], where
// the ideographic space and the full-width forms lie; 0 for anything else,
// so that invalid UTF-8 can never be taken for part of a number.
char32_t ThreeByteCharacter(std::string_view text, std::size_t i) {
    if (i + 2 >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[i]);
    const auto b1 = static_cast<unsigned char>(text[i + 1]);
    const auto b2 = static_cast<unsigned char>(text[i + 2]);
    if ((lead & 0xF0) != 0xE0 || (b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80)
        return 0;
    return (char32_t{lead & 0x0Fu} << 12) | (char32_t{b1 & 0x3Fu} << 6) | (b2 & 0x3Fu);
}

// The text as the number grammar sees it: blanks dropped wherever they stand,
// full-width forms turned into ASCII, and cut at the first other non-ASCII
// character, since the number ends there anyway. What is ASCII now is left
// for the grammar to judge.
std::string Condense(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        if (c < 0x80) {
            out.push_back(static_cast<char>(c));
            continue;
        }
        const char32_t wide = ThreeByteCharacter(text, i);
        const char mapped = AsciiForm(wide);
        if (wide != 0x3000 && mapped == 0) // U+3000 is the ideographic space
            break;
        if (mapped != 0)
            out.push_back(mapped);
        i += 2;
    }
    return out;
}

// "&H" and "&O" integers. Up to 16 bits of value read as a signed 16-bit
// integer and up to 32 bits as a signed 32-bit one, as the desktop tools
// traders know do it: "&HFFFF" is -1, "&H10000" is 65536, "&HFFFFFFFF" is -1.
// Leading zeros do not widen the number. More than 32 bits is an overflow.
double ReadRadix(std::string_view s, int base) {
    std::uint64_t value = 0; // stays 0 where no digit begins s
    const auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), value, base);
    if (ec == std::errc::result_out_of_range || value > 0xFFFFFFFFu)
        throw Overflow("radix number beyond 32 bits");
    if (value <= 0xFFFFu)
        return static_cast<std::int16_t>(static_cast<std::uint16_t>(value));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(value));
}

// Decimal exponent of the leading nonzero digit of digits[intBegin,intEnd) "."
// digits[fracBegin,fracEnd), plus the written exponent saturated far outside
// the double range. Only its sign is used, so saturation is harmless.
std::int64_t Magnitude(std::string_view s, std::size_t intBegin, std::size_t intEnd,
                       std::size_t fracBegin, std::size_t fracEnd, std::size_t expBegin,
                       std::size_t expEnd) {
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    std::int64_t lead = 0;
    std::size_t i = intBegin;
    while (i < intEnd && s[i] == '0')
        ++i;
    if (i < intEnd) {
        lead = static_cast<std::int64_t>(intEnd - i) - 1;
    } else {
        i = fracBegin;
        while (i < fracEnd && s[i] == '0')
            ++i;
        lead = -static_cast<std::int64_t>(i - fracBegin) - 1;
    }
    std::int64_t exponent = 0;
    bool negative = false;
    std::size_t j = expBegin;
    if (j < expEnd && (s[j] == '+' || s[j] == '-'))
        negative = s[j++] == '-';
    for (; j < expEnd; ++j)
        exponent = std::min(kFar, exponent * 10 + (s[j] - '0'));
    return lead + (negative ? -exponent : exponent);
}

double ReadDecimal(std::string_view s) {
    std::size_t i = 0;
    const bool negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    const std::size_t intBegin = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    const std::size_t intEnd = i;
    std::size_t fracBegin = i, fracEnd = i;
    if (i < s.size() && s[i] == '.') {
        fracBegin = ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
        fracEnd = i;
    }
    if (intEnd == intBegin && fracEnd == fracBegin)
        return 0.0;
    std::size_t end = i, expBegin = i, expEnd = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            expBegin = i + 1;
            expEnd = end = j;
        }
    }

    // from_chars takes a minus but no plus; it sees only what was scanned.
    const char* first = s.data() + (negative ? intBegin - 1 : intBegin);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, s.data() + end, value);
    if (ec == std::errc::result_out_of_range) {
        // Reported alike for too large and too small: tell them apart.
        if (Magnitude(s, intBegin, intEnd, fracBegin, fracEnd, expBegin, expEnd) >= 0)
            throw Overflow("number beyond the double range");
        return negative ? -0.0 : 0.0;
    }
    return value;
}

// to_chars in the general form is printf's %.Ng: rounded to `digits` digits
// from the exact binary value (a tie goes to even), trailing zeros dropped,
// exponent form below 1E-4 and from 1E+digits up, at least two exponent
// digits. Ours are the letter's case, the separator, and the largest values
// written rounded down so that they read back (below).
template <typename Float>
std::string FormatSignificant(Float value, int digits, std::string_view separator) {
    if (!std::isfinite(value))
        throw Overflow("number beyond the writable range");
    if (value == 0)
        return "0"; // minus zero too
    char buf[32];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::general, digits);
    std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));
    // The very largest doubles round up to 1.79769313486232E+308, past the
    // double range, so such a text would not read back: write them rounded
    // down instead.
    if (text.ends_with("1.79769313486232e+308"))
        text = value < 0 ? "-1.79769313486231e+308" : "1.79769313486231e+308";

    std::string out;
    for (const char c : text) {
        if (c == '.')
            out += separator;
        else
            out += c == 'e' ? 'E' : c;
    }
    return out;
}

} // namespace

char AsciiForm(char32_t c) {
    // In its Chinese punctuation mode an input method types the period as
    // the Chinese full stop wherever the key before it was no ASCII digit
    // (after Backspace, an arrow key, a full-width digit, at the start of a
    // box): "12。3" is 12.3 typed so. The other marks it types in that mode
    // ('、' for a backslash, '￥' for '$', '·', '：') are no part of a number
    // and end it.
    if (c == 0x3002 || c == 0xFF61)
        return '.';
    // U+FF01 .. U+FF5E are ASCII's printable characters, full width. A price
    // typed full width reads as typed in ASCII, "＆Ｈ１Ａ" as "&H1A"; what is
    // not part of a number ends it there as its ASCII form would.
    if (c < 0xFF01 || c > 0xFF5E)
        return 0;
    return static_cast<char>(c - 0xFEE0);
}

double ReadNumber(std::string_view text) {
    const std::string s = Condense(text);
    if (s.size() >= 2 && s[0] == '&') {
        if (s[1] == 'H' || s[1] == 'h')
            return ReadRadix(std::string_view(s).substr(2), 16);
        if (s[1] == 'O' || s[1] == 'o')
            return ReadRadix(std::string_view(s).substr(2), 8);
    }
    return ReadDecimal(s);
}

std::string FormatDouble(double value, std::string_view decimalSeparator) {
    return FormatSignificant(value, 15, decimalSeparator);
}

std::string FormatSingle(float value, std::string_view decimalSeparator) {
    return FormatSignificant(value, 7, decimalSeparator);
}

} // namespace morvath
