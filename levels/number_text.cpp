// Reading a price from free text and writing prices back as text.
#include "morvath/levels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <optional>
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

bool IsBlank(char32_t c) {
    return c == ' ' || c == '\t' || c == '\n' || c == 0x3000; // U+3000: the ideographic space
}

// Walks the text as the number grammar sees it: blanks dropped wherever they
// stand, full-width forms turned into ASCII, and cut at the first other
// non-ASCII character, since the number ends there anyway. What is ASCII is
// left for the grammar to judge. `take(c, end)` gets each character the
// grammar sees and the offset just past it in the text; it returns false to
// stop the walk.
template <typename Take> void Condensed(std::string_view text, Take take) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c < 0x80) {
            if (!IsBlank(c) && !take(static_cast<char>(c), i + 1))
                return;
            continue;
        }
        const char32_t wide = ThreeByteCharacter(text, i);
        const char mapped = AsciiForm(wide);
        if (!IsBlank(wide) && mapped == 0)
            return;
        i += 2;
        if (mapped != 0 && !take(mapped, i + 1))
            return;
    }
}

std::string Condense(std::string_view text) {
    std::string out;
    Condensed(text, [&out](char c, std::size_t) {
        out.push_back(c);
        return true;
    });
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

// Where the parts of a decimal number lie in a condensed text: the digits
// before and after the period, the exponent's digits (its sign before
// them), and the end of the number.
struct DecimalForm {
    bool negative = false;
    std::size_t intBegin = 0, intEnd = 0, fracBegin = 0, fracEnd = 0, expBegin = 0, expEnd = 0,
                end = 0;
};

// The decimal number that begins s, if one does: a sign, digits, a period
// and digits (at least one digit in all), an exponent.
std::optional<DecimalForm> ScanDecimal(std::string_view s) {
    DecimalForm f;
    std::size_t i = 0;
    f.negative = i < s.size() && s[i] == '-';
    if (i < s.size() && (s[i] == '+' || s[i] == '-'))
        ++i;
    f.intBegin = i;
    while (i < s.size() && IsDigit(s[i]))
        ++i;
    f.intEnd = f.fracBegin = f.fracEnd = i;
    if (i < s.size() && s[i] == '.') {
        f.fracBegin = ++i;
        while (i < s.size() && IsDigit(s[i]))
            ++i;
        f.fracEnd = i;
    }
    if (f.intEnd == f.intBegin && f.fracEnd == f.fracBegin)
        return std::nullopt;
    f.end = f.expBegin = f.expEnd = i;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        std::size_t j = i + 1;
        if (j < s.size() && (s[j] == '+' || s[j] == '-'))
            ++j;
        if (j < s.size() && IsDigit(s[j])) {
            while (j < s.size() && IsDigit(s[j]))
                ++j;
            f.expBegin = i + 1;
            f.expEnd = f.end = j;
        }
    }
    return f;
}

// Decimal exponent of the number's leading nonzero digit, plus its written
// exponent saturated far outside the double range. Only its sign is used,
// so saturation is harmless.
std::int64_t Magnitude(std::string_view s, const DecimalForm& f) {
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    std::int64_t lead = 0;
    std::size_t i = f.intBegin;
    while (i < f.intEnd && s[i] == '0')
        ++i;
    if (i < f.intEnd) {
        lead = static_cast<std::int64_t>(f.intEnd - i) - 1;
    } else {
        i = f.fracBegin;
        while (i < f.fracEnd && s[i] == '0')
            ++i;
        lead = -static_cast<std::int64_t>(i - f.fracBegin) - 1;
    }
    std::int64_t exponent = 0;
    bool negative = false;
    std::size_t j = f.expBegin;
    if (j < f.expEnd && (s[j] == '+' || s[j] == '-'))
        negative = s[j++] == '-';
    for (; j < f.expEnd; ++j)
        exponent = std::min(kFar, exponent * 10 + (s[j] - '0'));
    return lead + (negative ? -exponent : exponent);
}

double ReadDecimal(std::string_view s) {
    const std::optional<DecimalForm> f = ScanDecimal(s);
    if (!f)
        return 0.0;
    // from_chars takes a minus but no plus; it sees only what was scanned.
    const char* first = s.data() + (f->negative ? f->intBegin - 1 : f->intBegin);
    double value = 0.0;
    const auto [ptr, ec] = std::from_chars(first, s.data() + f->end, value);
    if (ec == std::errc::result_out_of_range) {
        // Reported alike for too large and too small: tell them apart.
        if (Magnitude(s, *f) >= 0)
            throw Overflow("number beyond the double range");
        return f->negative ? -0.0 : 0.0;
    }
    return value;
}

// The base of an "&H" (16) or "&O" (8) integer that s begins with; 0 for
// any other text.
int RadixBase(std::string_view s) {
    if (s.size() < 2 || s[0] != '&')
        return 0;
    if (s[1] == 'H' || s[1] == 'h')
        return 16;
    if (s[1] == 'O' || s[1] == 'o')
        return 8;
    return 0;
}

// The length of the number that begins the condensed text s; 0 where none
// does. An "&H" or "&O" without a digit after it is no number.
std::size_t NumberLengthIn(std::string_view s) {
    if (const int base = RadixBase(s); base != 0) {
        // The digits from_chars takes in that base.
        const auto inBase = [base](char c) {
            return base == 16 ? IsDigit(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F')
                              : c >= '0' && c <= '7';
        };
        const auto digits = static_cast<std::size_t>(
            std::find_if_not(s.begin() + 2, s.end(), inBase) - s.begin() - 2);
        return digits == 0 ? 0 : 2 + digits;
    }
    const std::optional<DecimalForm> f = ScanDecimal(s);
    return f ? f->end : 0;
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
    if (const int base = RadixBase(s); base != 0)
        return ReadRadix(std::string_view(s).substr(2), base);
    return ReadDecimal(s);
}

NumberExtent LeadingNumber(std::string_view text) {
    // The number as the grammar sees it, then where its last character
    // stands in the text.
    const std::string s = Condense(text);
    const std::size_t length = NumberLengthIn(s);
    NumberExtent extent{0, length != 0};
    std::size_t seen = 0;
    if (length != 0) {
        Condensed(text, [&](char, std::size_t end) {
            extent.length = end;
            return ++seen < length;
        });
    }
    // And the blanks after it, which are no more read than those before.
    while (extent.length < text.size()) {
        const auto c = static_cast<unsigned char>(text[extent.length]);
        if (c < 0x80 ? IsBlank(c) : ThreeByteCharacter(text, extent.length) == 0x3000)
            extent.length += c < 0x80 ? 1 : 3;
        else
            break;
    }
    return extent;
}

std::string FormatDouble(double value, std::string_view decimalSeparator) {
    return FormatSignificant(value, 15, decimalSeparator);
}

std::string FormatSingle(float value, std::string_view decimalSeparator) {
    return FormatSignificant(value, 7, decimalSeparator);
}

} // namespace morvath
