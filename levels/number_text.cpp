// Reading a price from free text and writing prices back as text.
#include "morvath/levels.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <system_error>
#include <type_traits>

namespace morvath {
namespace {

constexpr char kOther = '\x7f'; // any character that cannot belong to a number

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Full-width forms that a Chinese input method types in full-width mode, as
// their UTF-8 bytes after the common lead EF BC / EF BD.
char FullWidth(unsigned char second, unsigned char third) {
    if (second == 0xBC) {
        if (third >= 0x90 && third <= 0x99)
            return static_cast<char>('0' + (third - 0x90)); // U+FF10..U+FF19
        switch (third) {
        case 0x8B:
            return '+'; // U+FF0B
        case 0x8D:
            return '-'; // U+FF0D
        case 0x8E:
            return '.'; // U+FF0E
        case 0xA5:
            return 'E'; // U+FF25
        default:
            return kOther;
        }
    }
    if (second == 0xBD && third == 0x85)
        return 'e'; // U+FF45
    return kOther;
}

// The text as the number grammar sees it: blanks dropped wherever they stand,
// full-width forms turned into ASCII, and everything else that cannot be part
// of a number cut off, since the number ends there anyway.
std::string Condense(std::string_view text) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c == ' ' || c == '\t' || c == '\n')
            continue;
        if (c < 0x80) {
            if (c == 0 || c == kOther)
                break;
            out.push_back(static_cast<char>(c));
            continue;
        }
        // Only exact three-byte sequences are recognised, so invalid UTF-8
        // can never be taken for part of a number.
        if (i + 2 >= text.size())
            break;
        const auto b1 = static_cast<unsigned char>(text[i + 1]);
        const auto b2 = static_cast<unsigned char>(text[i + 2]);
        if (c == 0xE3 && b1 == 0x80 && b2 == 0x80) { // U+3000 ideographic space
            i += 2;
            continue;
        }
        const char mapped = c == 0xEF ? FullWidth(b1, b2) : kOther;
        if (mapped == kOther)
            break;
        out.push_back(mapped);
        i += 2;
    }
    return out;
}

// "&H" and "&O" integers. Up to 16 bits of value read as a signed 16-bit
// integer and up to 32 bits as a signed 32-bit one, as the desktop tools
// traders know do it: "&HFFFF" is -1, "&H10000" is 65536, "&HFFFFFFFF" is -1.
// Leading zeros do not widen the number. More than 32 bits is an overflow.
double ReadRadix(std::string_view s, unsigned base) {
    std::uint64_t value = 0;
    for (const char c : s) {
        unsigned digit;
        if (IsDigit(c))
            digit = static_cast<unsigned>(c - '0');
        else if (c >= 'a' && c <= 'f')
            digit = static_cast<unsigned>(c - 'a' + 10);
        else if (c >= 'A' && c <= 'F')
            digit = static_cast<unsigned>(c - 'A' + 10);
        else
            break;
        if (digit >= base)
            break;
        value = value * base + digit;
        if (value > 0xFFFFFFFFu)
            throw Overflow("radix number beyond 32 bits");
    }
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

template <typename Float>
std::string FormatSignificant(Float value, int digits, std::string_view separator) {
    if (!std::isfinite(value))
        throw Overflow("number beyond the writable range");
    if (value == 0)
        return "0"; // minus zero too
    // to_chars rounds the exact binary value to `digits` digits; an exact tie
    // at the last digit goes to even.
    char buf[64];
    const auto result =
        std::to_chars(buf, buf + sizeof buf, value, std::chars_format::scientific, digits - 1);
    const std::string_view sci(buf, static_cast<std::size_t>(result.ptr - buf));

    // sci is "[-]d.ddde[+-]xx": take it apart into sign, digits and exponent.
    const bool negative = sci.front() == '-';
    const std::size_t e = sci.find('e');
    std::string mantissa;
    for (std::size_t i = negative ? 1 : 0; i < e; ++i)
        if (sci[i] != '.')
            mantissa.push_back(sci[i]);
    int exponent = 0;
    std::from_chars(sci.data() + e + (sci[e + 1] == '+' ? 2 : 1), sci.data() + sci.size(),
                    exponent);

    // The very largest doubles round up to 1.79769313486232E+308, past the
    // double range, so such a text would not read back; write them rounded
    // down instead.
    if constexpr (std::is_same_v<Float, double>) {
        constexpr std::string_view kLargest = "179769313486231";
        if (exponent == 308 && std::string_view(mantissa) > kLargest)
            mantissa = kLargest;
    }
    while (mantissa.size() > 1 && mantissa.back() == '0')
        mantissa.pop_back();

    std::string out = negative ? "-" : "";
    if (exponent < -4 || exponent >= digits) {
        out += mantissa.front();
        if (mantissa.size() > 1) {
            out += separator;
            out.append(mantissa, 1);
        }
        out += exponent < 0 ? "E-" : "E+";
        const int magnitude = exponent < 0 ? -exponent : exponent;
        if (magnitude < 10)
            out += '0';
        out += std::to_string(magnitude);
    } else if (exponent < 0) {
        out += '0';
        out += separator;
        out.append(static_cast<std::size_t>(-exponent - 1), '0');
        out += mantissa;
    } else {
        const auto whole = static_cast<std::size_t>(exponent) + 1;
        if (mantissa.size() <= whole) {
            out += mantissa;
            out.append(whole - mantissa.size(), '0');
        } else {
            out.append(mantissa, 0, whole);
            out += separator;
            out.append(mantissa, whole);
        }
    }
    return out;
}

} // namespace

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
