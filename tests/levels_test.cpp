// Tables for the number texts and the two level columns.
#include "morvath/levels.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cfloat>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <optional>

namespace {

using morvath::FormatDouble;
using morvath::FormatSingle;
using morvath::HeldPrices;
using morvath::LeadingNumber;
using morvath::LevelColumn;
using morvath::Overflow;
using morvath::ReadNumber;

// Compares doubles by bit pattern, so -0.0 and 0.0 count as different, and so do two values that
// differ only in the last mantissa bit. A plain == would treat the first pair as equal.
std::uint64_t Bits(double d) {
    return std::bit_cast<std::uint64_t>(d);
}

// Joins `count` copies of `piece`, so a count of zero gives an empty string. Reserving space first
// keeps the 100000-digit rows below from regrowing the string on every append.
std::string Repeat(std::string_view piece, std::size_t count) {
    std::string out;
    out.reserve(piece.size() * count);
    for (std::size_t i = 0; i < count; ++i)
        out += piece;
    return out;
}

// A text alone in a buffer of its size, with no terminator after it: under
// AddressSanitizer, a read one byte too far fails the row.
class Exact {
public:
    // Allocates exactly text.size() bytes and copies the text into them. An empty text gives a
    // zero-length array, so view() is then empty and has no byte after it that could be read.
    explicit Exact(const std::string& text)
        : bytes_(std::make_unique<char[]>(text.size())), size_(text.size()) {
        std::copy(text.begin(), text.end(), bytes_.get());
    }
    // The view ends exactly at the last copied byte. A reader that looks for a terminator, or
    // peeks one byte ahead, goes past the allocation.
    std::string_view view() const { return {bytes_.get(), size_}; }

private:
    std::unique_ptr<char[]> bytes_;
    std::size_t size_;
};

// ---- ReadNumber -----------------------------------------------------------

struct ReadCase {
    // The name is what PrintTo shows, so a failing row is named by it rather than by its raw
    // bytes.
    std::string name;
    std::string text;
    std::optional<double> expected; // nullopt: an overflow
};

// gtest finds this overload through argument-dependent lookup in the same unnamed namespace. It
// stops gtest from dumping the case's fields, some of which are 100000 characters long.
void PrintTo(const ReadCase& c, std::ostream* os) {
    *os << c.name;
}

// No fixture state: every row comes from the INSTANTIATE_TEST_SUITE_P lists below.
class ReadNumberTable : public testing::TestWithParam<ReadCase> {};

// A row with no expected value only has to throw Overflow. Any other row must match bit for bit
// and must also agree with LeadingNumber. For example, "1.2.3" reads as 1.2, and reading only the
// prefix LeadingNumber reports must give 1.2 again.
TEST_P(ReadNumberTable, ReadsTheLeadingNumber) {
    const ReadCase& c = GetParam();
    // The text is copied into its own exact-size buffer, so an over-read runs past the allocation
    // instead of into a std::string's spare bytes or terminator.
    const Exact exact(c.text);
    const std::string_view text = exact.view();
    if (!c.expected) {
        EXPECT_THROW(ReadNumber(text), Overflow);
        return;
    }
    const double got = ReadNumber(text);
    // Bits, not values: -0 against 0 and the last bit of a long mantissa count.
    EXPECT_EQ(Bits(got), Bits(*c.expected)) << "got " << got << " want " << *c.expected;
    // What the reader is said to take is what it reads: the rest changes nothing.
    const morvath::NumberExtent extent = LeadingNumber(text);
    // An extent longer than the text would count bytes that are not there. ASSERT ends the row so
    // that the substr below never uses it.
    ASSERT_LE(extent.length, text.size());
    EXPECT_EQ(Bits(ReadNumber(text.substr(0, extent.length))), Bits(got));
    // When no number begins the text, the result must be positive zero. Because bits are compared,
    // "-" or "-." must not give -0.0.
    if (!extent.found) {
        EXPECT_EQ(Bits(got), Bits(0.0));
    }
}

// The smallest positive subnormal double, which "4.9e-324" must round to rather than to zero.
const double kMinSubnormal = std::numeric_limits<double>::denorm_min();
// An empty optional marks rows where ReadNumber must throw Overflow instead of returning a value.
const std::optional<double> kOverflow;

// Spaces, tabs and newlines are skipped even inside a number ("1 2.5" gives 12.5), but a carriage
// return is not, so "\r12" gives 0. A comma, a second period or a NUL ends the number. An exponent
// letter with no digits leaves the mantissa as it was. The length-taking std::string constructor
// keeps the NUL, which a plain literal would cut short.
INSTANTIATE_TEST_SUITE_P(
    Grammar, ReadNumberTable,
    testing::Values(
        ReadCase{"empty", "", 0.0}, ReadCase{"letters", "abc", 0.0},
        ReadCase{"blanks_around", "  12.5  ", 12.5}, ReadCase{"negative", "-3.25", -3.25},
        ReadCase{"plus", "+7", 7.0}, ReadCase{"leading_period", ".5", 0.5},
        ReadCase{"trailing_period", "5.", 5.0}, ReadCase{"second_period", "1.2.3", 1.2},
        ReadCase{"exponent", "1e3", 1000.0}, ReadCase{"exponent_capital_signed", "25E-2", 0.25},
        ReadCase{"comma_ends", "12,5", 12.0}, ReadCase{"grouping_comma_ends", "1,234", 1.0},
        ReadCase{"blank_inside", "1 2.5", 12.5}, ReadCase{"tab_and_newline", "1\t2\n3", 123.0},
        ReadCase{"currency_after", "12.5\xE5\x85\x83", 12.5}, // 12.5元
        ReadCase{"lone_sign", "-", 0.0}, ReadCase{"lone_period", ".", 0.0},
        ReadCase{"sign_period", "-.", 0.0}, ReadCase{"bare_exponent", "1e", 1.0},
        ReadCase{"exponent_sign_only", "1e+", 1.0},
        ReadCase{"exponent_without_mantissa", "e5", 0.0}, ReadCase{"minus_zero", "-0", -0.0},
        ReadCase{"double_sign", "+-1", 0.0}, ReadCase{"carriage_return_not_blank", "\r12", 0.0},
        ReadCase{"nul_ends",
                 std::string("7\0"
                             "8",
                             3),
                 7.0}));

// Words and prefixes that other parsers accept read here only as far as their leading digits go.
// "inf" and "nan" give 0, "0x10" stops at the x, and "1d3" stops at the d.
INSTANTIATE_TEST_SUITE_P(NotOurGrammar, ReadNumberTable,
                         testing::Values(ReadCase{"inf", "inf", 0.0},
                                         ReadCase{"minus_infinity", "-infinity", 0.0},
                                         ReadCase{"nan", "nan", 0.0},
                                         ReadCase{"hex_float", "0x10", 0.0},
                                         ReadCase{"hex_float_exponent", "0x1p3", 0.0},
                                         ReadCase{"d_exponent", "1d3", 1.0}));

// Full-width digits, signs, period, exponent letters and the &H / &O prefixes read like their
// ASCII forms, and can be mixed with ASCII. A truncated, invalid or overlong byte sequence ends
// the number just before it, keeping the digits read so far.
INSTANTIATE_TEST_SUITE_P(
    FullWidth, ReadNumberTable,
    testing::Values(
        ReadCase{"digits_and_period", "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBC\x8E\xEF\xBC\x95", 12.5},
        ReadCase{"minus", "\xEF\xBC\x8D\xEF\xBC\x93", -3.0},
        ReadCase{"plus_and_small_e", "\xEF\xBC\x8B\xEF\xBC\x91\xEF\xBD\x85\xEF\xBC\x92", 100.0},
        ReadCase{"capital_e", "\xEF\xBC\x91\xEF\xBC\xA5\xEF\xBC\x93", 1000.0},
        ReadCase{"ideographic_space",
                 "\xE3\x80\x80"
                 "12\xE3\x80\x80"
                 "5",
                 125.0},
        ReadCase{"mixed_widths", "1\xEF\xBC\x92.\xEF\xBC\x95", 12.5},
        ReadCase{"full_width_comma_ends",
                 "12\xEF\xBC\x8C"
                 "5",
                 12.0},
        ReadCase{"truncated_sequence", "1\xEF\xBC", 1.0},
        ReadCase{"bad_third_byte", "1\xEF\xBCQ", 1.0}, // not '１' (EF BC 91)
        // As a full-width input method types "&H10", "&hFF", "&O17" and a
        // letter after a number.
        ReadCase{"hex", "\xEF\xBC\x86\xEF\xBC\xA8\xEF\xBC\x91\xEF\xBC\x90", 16.0},
        ReadCase{"hex_letters", "\xEF\xBC\x86\xEF\xBD\x88\xEF\xBC\xA6\xEF\xBC\xA6", 255.0},
        ReadCase{"octal", "\xEF\xBC\x86\xEF\xBC\xAF\xEF\xBC\x91\xEF\xBC\x97", 15.0},
        ReadCase{"letter_ends", "\xEF\xBC\x91\xEF\xBC\x92\xEF\xBD\x98\xEF\xBC\x95", 12.0},
        ReadCase{"invalid_utf8_ends",
                 "1\xFF"
                 "2",
                 1.0},
        ReadCase{"overlong_digit_not_taken", "1\xC0\xB1", 1.0}));

// What a Chinese input method types in its Chinese punctuation mode: the full
// stop 。 (E3 80 82), or its half-width form ｡ (EF BD A1), for the period;
// the other marks it puts in for ASCII ones end a number.
INSTANTIATE_TEST_SUITE_P(
    ChinesePunctuation, ReadNumberTable,
    testing::Values(ReadCase{"full_stop",
                             "12\xE3\x80\x82"
                             "3",
                             12.3},
                    ReadCase{"full_stop_leading",
                             "\xE3\x80\x82"
                             "5",
                             0.5},
                    ReadCase{"full_stop_trailing", "12\xE3\x80\x82", 12.0},
                    ReadCase{"full_stop_with_full_width_digits",
                             "\xEF\xBC\x91\xEF\xBC\x92\xE3\x80\x82\xEF\xBC\x93", 12.3},
                    ReadCase{"half_width_full_stop",
                             "12\xEF\xBD\xA1"
                             "3",
                             12.3},
                    ReadCase{"full_stop_after_minus",
                             "-\xE3\x80\x82"
                             "25",
                             -0.25},
                    ReadCase{"full_stop_before_exponent",
                             "1\xE3\x80\x82"
                             "5e2",
                             150.0},
                    ReadCase{"second_full_stop_ends",
                             "1\xE3\x80\x82"
                             "2\xE3\x80\x82"
                             "3",
                             1.2},
                    ReadCase{"full_stop_after_period_ends",
                             "1.2\xE3\x80\x82"
                             "3",
                             1.2},
                    ReadCase{"period_after_full_stop_ends",
                             "1\xE3\x80\x82"
                             "2.3",
                             1.2},
                    ReadCase{"lone_full_stop", "\xE3\x80\x82", 0.0},
                    ReadCase{"enumeration_comma_ends",
                             "12\xE3\x80\x81"
                             "5",
                             12.0}, // 、
                    ReadCase{"middle_dot_ends",
                             "12\xC2\xB7"
                             "5",
                             12.0}, // ·
                    ReadCase{"full_width_colon_ends",
                             "12\xEF\xBC\x9A"
                             "30",
                             12.0},                                        // ：
                    ReadCase{"yuan_sign_after", "12.3\xEF\xBF\xA5", 12.3}, // ￥
                    ReadCase{"yuan_sign_before_is_no_number",
                             "\xEF\xBF\xA5"
                             "12.3",
                             0.0},
                    ReadCase{"ideographic_full_stop_in_hex",
                             "&H1\xE3\x80\x82"
                             "8",
                             1.0}));

// Hex and octal values that fit in 16 bits are read as signed 16-bit: FFFF is 65535, less 65536
// gives -1. Larger values are signed 32-bit, and anything beyond 32 bits throws. The width follows
// the value, not the digit count, so "&H0000FFFF" is still -1. Blanks may stand between the parts,
// but a sign before the & gives no number.
INSTANTIATE_TEST_SUITE_P(
    Radix, ReadNumberTable,
    testing::Values(ReadCase{"hex", "&H10", 16.0}, ReadCase{"hex_lower", "&hff", 255.0},
                    ReadCase{"hex_16_bit_minus_one", "&HFFFF", -1.0},
                    ReadCase{"hex_16_bit_lowest", "&H8000", -32768.0},
                    ReadCase{"hex_16_bit_highest", "&H7FFF", 32767.0},
                    ReadCase{"hex_widens_to_32_bit", "&H10000", 65536.0},
                    ReadCase{"hex_leading_zeros_do_not_widen", "&H0000FFFF", -1.0},
                    ReadCase{"hex_32_bit_minus_one", "&HFFFFFFFF", -1.0},
                    ReadCase{"hex_32_bit_lowest", "&H80000000", -2147483648.0},
                    ReadCase{"hex_beyond_32_bit", "&H100000000", kOverflow},
                    ReadCase{"hex_stops_at_non_digit", "&H1G", 1.0},
                    ReadCase{"hex_with_blanks", "& H 1 F", 31.0},
                    ReadCase{"hex_no_digits", "&H", 0.0}, ReadCase{"ampersand_alone", "&", 0.0},
                    ReadCase{"ampersand_digits", "&12", 0.0}, ReadCase{"octal", "&O17", 15.0},
                    ReadCase{"octal_16_bit", "&O177777", -1.0},
                    ReadCase{"octal_stops_at_eight", "&O78", 7.0},
                    ReadCase{"octal_beyond_32_bit", "&O40000000000", kOverflow},
                    ReadCase{"signed_radix_is_no_number", "-&H10", 0.0}));

// Underflow gives a zero that keeps its sign, and overflow throws. Exponents beyond 64 bits and
// mantissas of 100000 digits still round correctly: 100000 nines times 1e-99990 is just under 1e10
// and rounds to it. "1.79769313486232E+308" is DBL_MAX rounded up at 15 digits, which is why the
// writer rounds DBL_MAX down.
INSTANTIATE_TEST_SUITE_P(
    Range, ReadNumberTable,
    testing::Values(
        ReadCase{"smallest_subnormal", "4.9e-324", kMinSubnormal},
        ReadCase{"underflow", "1e-400", 0.0}, ReadCase{"negative_underflow", "-1e-400", -0.0},
        ReadCase{"underflow_by_zeros", "0." + std::string(400, '0') + "1", 0.0},
        ReadCase{"underflow_huge_exponent", "1e-9223372036854775808", 0.0},
        ReadCase{"underflow_beyond_int64", "1e-99999999999999999999", 0.0},
        ReadCase{"zero_huge_exponent", "0e99999999999999999999", 0.0},
        ReadCase{"largest", "1.7976931348623157e308", DBL_MAX},
        ReadCase{"overflow", "1e309", kOverflow},
        ReadCase{"negative_overflow", "-1e309", kOverflow},
        ReadCase{"overflow_by_digits", "1" + std::string(400, '0'), kOverflow},
        ReadCase{"overflow_huge_exponent", "1e99999999999999999999", kOverflow},
        ReadCase{"overflow_small_mantissa", "0.0001e313", kOverflow},
        ReadCase{"fifteen_digit_max_is_beyond", "1.79769313486232E+308", kOverflow},
        ReadCase{"long_mantissa", "1" + std::string(999, '0') + "e-999", 1.0},
        ReadCase{"long_mantissa_sticky_digit", "0.1" + std::string(800, '0') + "1", 0.1},
        ReadCase{"hundred_thousand_digits", Repeat("9", 100000) + "e-99990", 1e10},
        ReadCase{"many_leading_fraction_zeros_with_exponent",
                 "0." + std::string(100000, '0') + "1e100001", 1.0},
        ReadCase{"many_leading_integer_zeros", std::string(100000, '0') + "1e-100", 1e-100},
        ReadCase{"long_exponent_digits", "1e" + std::string(100000, '0') + "1", 10.0}));

// ---- How much of a text is read ------------------------------------------

// What a box says it did not read: the text after the number and its blanks.
struct ExtentCase {
    // The row name, shown by the PrintTo below.
    std::string name;
    // The input, copied into an exact-size buffer by the test.
    std::string text;
    // Compared with the text's bytes after extent.length, so blanks counted as read must not
    // appear here.
    std::string unread;
    bool found; // whether a number begins the text
};

// Names a failing row by its name field rather than by its bytes.
void PrintTo(const ExtentCase& c, std::ostream* os) {
    *os << c.name;
}

// No fixture state; the rows come from the Texts list.
class ExtentTable : public testing::TestWithParam<ExtentCase> {};

// Checks both what is left after the extent and whether a number was found. Together these pin
// down the extent exactly, including the blanks it swallows on either side of the number.
TEST_P(ExtentTable, LeavesUnreadWhatFollowsTheNumber) {
    const ExtentCase& c = GetParam();
    const Exact exact(c.text);
    const std::string_view text = exact.view();
    // The same exact-size buffer as in ReadNumberTable, so the extent is measured on a text with
    // nothing after it.
    const morvath::NumberExtent extent = LeadingNumber(text);
    // A length past the text would make the substr below compare the wrong tail, so the row stops
    // here.
    ASSERT_LE(extent.length, text.size());
    EXPECT_EQ(text.substr(extent.length), c.unread);
    EXPECT_EQ(extent.found, c.found);
}

// Leading blanks are counted as read even when no number follows (" . " leaves ". "). Blanks after
// a number are read too ("12.3 元 " leaves the unit and its blank). An exponent letter with no
// digits is left unread, and a number that overflows is still found and read in full.
INSTANTIATE_TEST_SUITE_P(
    Texts, ExtentTable,
    testing::Values(ExtentCase{"empty", "", "", false},
                    ExtentCase{"blanks_only", " \t\xE3\x80\x80 ", "", false},
                    ExtentCase{"letters", "abc", "abc", false},
                    ExtentCase{"blanks_then_letters", "  abc", "abc", false},
                    // 加15.5: a committed candidate before the price.
                    ExtentCase{"han_before",
                               "\xE5\x8A\xA0"
                               "15.5",
                               "\xE5\x8A\xA0"
                               "15.5",
                               false},
                    ExtentCase{"currency_before", "$12.3", "$12.3", false},
                    ExtentCase{"lone_sign", "-", "-", false},
                    ExtentCase{"lone_period", " . ", ". ", false},
                    ExtentCase{"in_full", "12.3", "", true},
                    ExtentCase{"blanks_around_and_inside", " 1 2.5\t\n", "", true},
                    ExtentCase{"ideographic_space_after", "12\xE3\x80\x80", "", true},
                    ExtentCase{"unit_after", "12.3\xE5\x85\x83", "\xE5\x85\x83", true}, // 12.3元
                    ExtentCase{"unit_after_a_blank", "12.3 \xE5\x85\x83 ", "\xE5\x85\x83 ", true},
                    ExtentCase{"thousands_comma", "1,234.5", ",234.5", true},
                    ExtentCase{"full_width_comma",
                               "12\xEF\xBC\x8C"
                               "3",
                               "\xEF\xBC\x8C"
                               "3",
                               true}, // 12，3
                    ExtentCase{"full_width_in_full",
                               "\xEF\xBC\x91\xEF\xBC\x92\xE3\x80\x82\xEF\xBC\x93", "",
                               true}, // １２。３
                    ExtentCase{"trailing_full_stop", "12\xE3\x80\x82", "", true},
                    ExtentCase{"second_period", "1.2.3", ".3", true},
                    ExtentCase{"bare_exponent", "1e", "e", true},
                    ExtentCase{"exponent_sign_only", "1e+", "e+", true},
                    ExtentCase{"exponent", "1 e 3x", "x", true},
                    ExtentCase{"overflow_is_all_read", "1e400", "", true},
                    ExtentCase{"hex", "&H1F", "", true}, ExtentCase{"hex_stops", "&H1G", "G", true},
                    ExtentCase{"hex_without_digits", "&Hxyz", "&Hxyz", false},
                    ExtentCase{"octal_stops_at_eight", "&O78", "8", true},
                    ExtentCase{"hex_float_not_ours", "0x10", "x10", true},
                    ExtentCase{"invalid_utf8",
                               "1\xFF"
                               "2",
                               "\xFF"
                               "2",
                               true}));

// ---- The writers ------------------------------------------------------------

struct DoubleCase {
    // The value to write.
    double value;
    // The exact text FormatDouble must return.
    std::string expected;
    // Passed through as the decimal separator and may span several bytes. It also replaces the
    // period inside exponent forms such as "1,5E+20".
    std::string separator = ".";
};

// Names a failing row by the text it expects.
void PrintTo(const DoubleCase& c, std::ostream* os) {
    *os << c.expected;
}

// No fixture state; the rows come from the Writing list.
class FormatDoubleTable : public testing::TestWithParam<DoubleCase> {};

// The rows show rounding to 15 significant digits, dropping trailing zeros and writing -0 as "0".
// Plain form holds from 0.0001 up to below 1E+15, with exponent form outside that range. Rounding
// comes first, so 999999999999999.9 becomes "1E+15". A tie on the 15th digit goes to even: ...0|5
// stays down and ...1|5 goes up to ...2.
TEST_P(FormatDoubleTable, WritesFifteenDigits) {
    EXPECT_EQ(FormatDouble(GetParam().value, GetParam().separator), GetParam().expected);
}

// The separator is given only where it differs from the "." default.
INSTANTIATE_TEST_SUITE_P(
    Writing, FormatDoubleTable,
    testing::Values(DoubleCase{0.0, "0"}, DoubleCase{-0.0, "0"}, DoubleCase{9.618, "9.618"},
                    DoubleCase{1.0 / 3.0, "0.333333333333333"}, DoubleCase{-0.5, "-0.5"},
                    DoubleCase{10.0, "10"}, DoubleCase{0.0001, "0.0001"},
                    DoubleCase{0.00001, "1E-05"}, DoubleCase{0.00012345, "0.00012345"},
                    DoubleCase{-0.00001, "-1E-05"},
                    DoubleCase{123456789012345.0, "123456789012345"}, DoubleCase{1e15, "1E+15"},
                    DoubleCase{999999999999999.9, "1E+15"}, DoubleCase{1.5e20, "1.5E+20"},
                    DoubleCase{1e-10, "1E-10"}, DoubleCase{1e100, "1E+100"},
                    DoubleCase{2.0 / 3.0, "0.666666666666667"},
                    DoubleCase{1000000000000005.0, "1E+15"},                // tie: to even
                    DoubleCase{1000000000000015.0, "1.00000000000002E+15"}, // tie: to even
                    DoubleCase{5e-324, "4.94065645841247E-324"},
                    // Rounded down so that the text reads back inside the double range.
                    DoubleCase{DBL_MAX, "1.79769313486231E+308"},
                    DoubleCase{-DBL_MAX, "-1.79769313486231E+308"},
                    DoubleCase{123.456, "123,456", ","}, DoubleCase{1.5e20, "1,5E+20", ","},
                    DoubleCase{0.5,
                               "0\xD9\xAB"
                               "5",
                               "\xD9\xAB"})); // Arabic decimal separator

// A float written at single precision.
struct SingleCase {
    // The float to write.
    float value;
    // The exact text FormatSingle must return.
    std::string expected;
};

// Names a failing row by the text it expects.
void PrintTo(const SingleCase& c, std::ostream* os) {
    *os << c.expected;
}

// No fixture state; the rows come from the Writing list.
class FormatSingleTable : public testing::TestWithParam<SingleCase> {};

// FormatSingle takes no separator argument in the calls shown here. Plain form holds up to seven
// integer digits, so 1234567 stays plain while 16777216 needs eight and becomes "1.677722E+07".
TEST_P(FormatSingleTable, WritesSevenDigits) {
    EXPECT_EQ(FormatSingle(GetParam().value), GetParam().expected);
}

// The float range at both ends: FLT_MAX, and the smallest subnormal written as "1.401298E-45".
INSTANTIATE_TEST_SUITE_P(
    Writing, FormatSingleTable,
    testing::Values(SingleCase{12.3f, "12.3"}, SingleCase{1.0f / 3.0f, "0.3333333"},
                    SingleCase{16777216.0f, "1.677722E+07"}, SingleCase{1234567.0f, "1234567"},
                    SingleCase{FLT_MAX, "3.402823E+38"}, SingleCase{1e-5f, "1E-05"},
                    SingleCase{0.0001f, "0.0001"}, SingleCase{-0.0f, "0"},
                    SingleCase{std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
                    SingleCase{-12.75f, "-12.75"}));

// Infinity and NaN have no decimal text, so both writers throw Overflow rather than returning one.
TEST(Writers, RefuseWhatCannotBeWritten) {
    EXPECT_THROW(FormatDouble(std::numeric_limits<double>::infinity()), Overflow);
    EXPECT_THROW(FormatDouble(std::nan("")), Overflow);
    EXPECT_THROW(FormatSingle(-std::numeric_limits<float>::infinity()), Overflow);
}

// Widening 12.3f to double keeps its binary error, which 15 digits reveal as 12.3000001907349.
// Seven digits round it back to "12.3".
TEST(Writers, SingleIsNotItsDoubleWidening) {
    EXPECT_EQ(FormatDouble(static_cast<double>(12.3f)), "12.3000001907349");
    EXPECT_EQ(FormatSingle(12.3f), "12.3");
}

// ---- The columns -----------------------------------------------------------

// The five ratios as the standard library reads their decimals, correctly
// rounded: the doubles nearest 0.191 .. 0.809, in the columns' order.
TEST(Ratios, AreTheDoublesNearestTheirDecimals) {
    // The five texts are read with std::from_chars, which rounds correctly. kRetracementRatios
    // must hold at least five entries, and each must match these to the bit.
    const std::string_view decimals[] = {"0.191", "0.382", "0.5", "0.618", "0.809"};
    for (std::size_t i = 0; i < 5; ++i) {
        double nearest = 0;
        std::from_chars(decimals[i].data(), decimals[i].data() + decimals[i].size(), nearest);
        EXPECT_EQ(Bits(morvath::kRetracementRatios[i]), Bits(nearest)) << decimals[i];
    }
}

// One row of the column tables: the two input texts and the seven texts each column must show.
struct ColumnCase {
    std::string high, low;
    LevelColumn support, resistance;
};

void PrintTo(const ColumnCase& c, std::ostream* os) {
    *os << c.high << " / " << c.low;
}

class ColumnTable : public testing::TestWithParam<ColumnCase> {};

// A fresh HeldPrices for each call, with the default separator, so the column depends only on the
// two texts.
TEST_P(ColumnTable, SupportDigitForDigit) {
    HeldPrices held;
    EXPECT_EQ(morvath::SupportLevels(GetParam().high, GetParam().low, held), GetParam().support);
}

// The same inputs through the other formula. Most rows give the same texts through SAME, and only
// the last row's columns differ.
TEST_P(ColumnTable, ResistanceDigitForDigit) {
    HeldPrices held;
    EXPECT_EQ(morvath::ResistanceLevels(GetParam().high, GetParam().low, held),
              GetParam().resistance);
}

// Expands to two identical LevelColumn initializers, one for support and one for resistance, so a
// row whose columns agree is written once.
#define SAME(...)                                                                                  \
    LevelColumn{__VA_ARGS__}, LevelColumn {                                                        \
        __VA_ARGS__                                                                                \
    }

INSTANTIATE_TEST_SUITE_P(
    Columns, ColumnTable,
    testing::Values(
        ColumnCase{"10", "8", SAME("10", "9.618", "9.236", "9", "8.764", "8.382", "8")},
        ColumnCase{"15", "12.3",
                   SAME("15", "14.4843000364304", "13.9686000728607", "13.6500000953674",
                        "13.3314001178741", "12.8157001543045", "12.3")},
        ColumnCase{"", "", SAME("0", "0", "0", "0", "0", "0", "0")},
        ColumnCase{"8", "10", SAME("8", "8.382", "8.764", "9", "9.236", "9.618", "10")},
        ColumnCase{"12.5", "12.5", SAME("12.5", "12.5", "12.5", "12.5", "12.5", "12.5", "12.5")},
        ColumnCase{"12.3", "12.3",
                   SAME("12.3", "12.3000000364304", "12.3000000728607", "12.3000000953674",
                        "12.3000001178741", "12.3000001543045", "12.3")},
        ColumnCase{"-5", "-12.75",
                   SAME("-5", "-6.48025", "-7.9605", "-8.875", "-9.7895", "-11.26975", "-12.75")},
        ColumnCase{"1e15", "0.1",
                   SAME("1E+15", "809000000000000", "618000000000000", "500000000000000",
                        "382000000000000", "191000000000000", "0.1")},
        // Each column by its own formula: here they part in the last digit.
        ColumnCase{"1",
                   "6.22",
                   {"1", "1.99701995992661", "2.99403991985321", "3.60999989509583",
                    "4.22595987033844", "5.22297983026505", "6.22"},
                   {"1", "1.9970199599266", "2.99403991985321", "3.60999989509583",
                    "4.22595987033844", "5.22297983026504", "6.22"}}));

// What a calculation holds: the high in double, the low in single precision,
// from both commands alike.
struct HeldCase {
    // The input texts, the same for both commands.
    std::string high, low;
    // The high as a double, compared by bit pattern.
    double heldHigh;
    // The low as a float, compared by its 32-bit pattern.
    float heldLow;
};

void PrintTo(const HeldCase& c, std::ostream* os) {
    *os << c.high << " / " << c.low;
}

class HeldTable : public testing::TestWithParam<HeldCase> {};

// Each command runs with HeldPrices set to -1 first, so a command that fails to store a price
// fails the row. The explicit "." separator is the fourth argument the other tests leave out.
TEST_P(HeldTable, HoldsTheHighAsDoubleAndTheLowAsSingle) {
    const HeldCase& c = GetParam();
    for (auto levels : {&morvath::SupportLevels, &morvath::ResistanceLevels}) {
        HeldPrices held{-1.0, -1.0f};
        levels(c.high, c.low, held, ".");
        EXPECT_EQ(Bits(held.HighPrice), Bits(c.heldHigh));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(held.LowPrice),
                  std::bit_cast<std::uint32_t>(c.heldLow));
    }
}

// 3.4e38 still fits in a float. "0.1" is held as the double 0.1 beside the float 0.1f, which has a
// different value.
INSTANTIATE_TEST_SUITE_P(
    Held, HeldTable,
    testing::Values(HeldCase{"15", "12.3", 15.0, 12.3f}, HeldCase{"1", "6.22", 1.0, 6.22f},
                    HeldCase{"", "", 0.0, 0.0f}, HeldCase{"-5", "-12.75", -5.0, -12.75f},
                    HeldCase{"0.1", "0.1", 0.1, 0.1f}, HeldCase{"1e15", "3.4e38", 1e15, 3.4e38f}));

#undef SAME

// "3.4028235E+38" rounds to FLT_MAX, and seven digits write it back as "3.402823E+38". The later
// text is the upper edge; the half-way value in the OverflowTable rows is the first that throws.
TEST(Columns, LowAtTheTopOfTheSingleRangeIsStillAPrice) {
    HeldPrices held;
    const LevelColumn support = morvath::SupportLevels("0", "3.4028235E+38", held);
    EXPECT_EQ(support.back(), "3.402823E+38");
    EXPECT_EQ(held.LowPrice, FLT_MAX);
    // The last double that still rounds down to the largest float.
    EXPECT_NO_THROW(morvath::ResistanceLevels("0", "3.4028235677973362e38", held));
    EXPECT_EQ(held.LowPrice, FLT_MAX);
}

// DBL_MAX less -3.4e38 rounds back to DBL_MAX in double. Every level must stay finite and read
// back without Overflow, which relies on DBL_MAX being written rounded down.
TEST(Columns, ExtremeHighsStayFinite) {
    HeldPrices held;
    const LevelColumn column = morvath::SupportLevels("1.7976931348623157e308", "-3.4e38", held);
    EXPECT_EQ(column.front(), "1.79769313486231E+308");
    for (const std::string& text : column)
        EXPECT_NO_THROW(ReadNumber(text)) << text;
}

// Each parameter is a high text and a low text for which both commands must throw.
class OverflowTable : public testing::TestWithParam<std::pair<std::string, std::string>> {};

// After both throws, HeldPrices must still hold its earlier values. 1.5 and 2.5f are exact in
// binary, so == compares them without rounding doubt.
TEST_P(OverflowTable, ReportsAndHoldsNothing) {
    const auto& [high, low] = GetParam();
    HeldPrices held{1.5, 2.5f};
    EXPECT_THROW(morvath::SupportLevels(high, low, held), Overflow);
    EXPECT_THROW(morvath::ResistanceLevels(high, low, held), Overflow);
    EXPECT_EQ(held.HighPrice, 1.5);
    EXPECT_EQ(held.LowPrice, 2.5f);
}

// A low beyond the float range of either sign, a high beyond the double range, and a hex value
// beyond 32 bits. In that last case the reader's own Overflow reaches the caller.
INSTANTIATE_TEST_SUITE_P(
    Columns, OverflowTable,
    testing::Values(std::pair<std::string, std::string>{"10", "3.5E+38"},
                    std::pair<std::string, std::string>{"10", "-3.5E+38"},
                    // Exactly half-way to the next power of two rounds to infinity.
                    std::pair<std::string, std::string>{"10", "3.4028235677973366e38"},
                    std::pair<std::string, std::string>{"10", "1e309"},
                    std::pair<std::string, std::string>{"1e309", "8"},
                    std::pair<std::string, std::string>{"10", "&H100000000"}));

} // namespace
