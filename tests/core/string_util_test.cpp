/*
 * Checks the text helpers by comparing their results with fixed values: conversion between UTF-8,
 * UTF-16 and wide strings, number and time formats, key making, splitting and range parsing. Those
 * tests share no state. The parameter tests at the end do: they go through the process-wide StrMan
 * instance, so ParamTest loads it before each test and clears it afterwards.
 */
#include "core/string_util.h"
#include "core/str_man.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

struct Utf8Case {
    const char* label;
    std::string utf8;
    std::wstring wide;
};

TEST(StringUtil, Utf8ToWideDecodesAllPlanesAndReplacesBadBytes) {
    // Bytes that begin a valid sequence are replaced together, so E2 82 cut short gives one
    // U+FFFD, while ED A0 80 gives three because A0 can't follow ED. Literals such as "a\x80" "b"
    // are split, since the hex escape would otherwise take the b as another digit.
    const Utf8Case cases[] = {
        {"empty", "", L""},
        {"ascii", "OK", L"OK"},
        {"two bytes", "\xC3\xA9t\xC3\xA9", L"\u00E9t\u00E9"},
        {"three bytes", "\xE2\x82\xAC", L"\u20AC"},
        {"beyond the BMP", "\xF0\x9F\x98\x80!", std::wstring(1, wchar_t(0x1F600)) + L"!"},
        {"highest code point", "\xF4\x8F\xBF\xBF", std::wstring(1, wchar_t(0x10FFFF))},
        {"lone continuation",
         "a\x80"
         "b",
         L"a\uFFFDb"},
        {"overlong", "\xC0\xAF", L"\uFFFD\uFFFD"},
        {"truncated at end", "a\xE2\x82", L"a\uFFFD"},
        {"broken by ascii",
         "\xE2\x82"
         "a",
         L"\uFFFDa"},
        {"encoded surrogate", "\xED\xA0\x80", L"\uFFFD\uFFFD\uFFFD"},
        {"above U+10FFFF", "\xF4\x90\x80\x80", L"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead", "\xFF", L"\uFFFD"},
    };
    for (const Utf8Case& c : cases) EXPECT_EQ(util::Utf8ToWide(c.utf8), c.wide) << c.label;
}

TEST(StringUtil, WideToUtf8RoundTripsAndReplacesInvalidValues) {
    // The five characters take 1, 2, 3, 4 and 4 bytes in UTF-8, so the round trip passes through
    // every sequence length.
    std::wstring all = L"a\u00E9\u20AC";
    all += wchar_t(0x1F600);
    all += wchar_t(0x10FFFF);
    EXPECT_EQ(util::Utf8ToWide(util::WideToUtf8(all)), all);
    EXPECT_EQ(util::WideToUtf8(std::wstring(1, wchar_t(0xD800))), "\xEF\xBF\xBD");
    EXPECT_EQ(util::WideToUtf8(std::wstring(1, wchar_t(0x110000))), "\xEF\xBF\xBD");
    // No fixed buffer: long texts convert whole, and no character is cut.
    std::string long_text;
    for (int i = 0; i < 3000; ++i) long_text += "\xE2\x82\xAC";
    EXPECT_EQ(util::Utf8ToWide(long_text).size(), 3000u);
    EXPECT_EQ(util::WideToUtf8(util::Utf8ToWide(long_text)), long_text);
}

TEST(StringUtil, Utf16EdgesUseSurrogatePairs) {
    std::wstring smile(1, wchar_t(0x1F600));
    // 0x1F600 less 0x10000 is 0xF600: its top ten bits, 0x3D, are added to 0xD800 and its low ten,
    // 0x200, to 0xDC00.
    EXPECT_EQ(util::WideToUtf16(smile), (std::u16string{0xD83D, 0xDE00}));
    EXPECT_EQ(util::Utf16ToWide(std::u16string{0xD83D, 0xDE00, u'x'}), smile + L"x");
    // Unpaired surrogates become U+FFFD.
    EXPECT_EQ(util::Utf16ToWide(std::u16string{0xDE00, u'a'}), L"\uFFFDa");
    EXPECT_EQ(util::Utf16ToWide(std::u16string{0xD83D}), L"\uFFFD");
    // Just the unpaired unit is replaced; the b after it must not be swallowed as its second half.
    EXPECT_EQ(util::Utf16ToWide(std::u16string{0xD83D, u'b'}), L"\uFFFDb");
    std::wstring mixed = L"k\u00E9y" + smile + std::wstring(1, wchar_t(0x10FFFF));
    EXPECT_EQ(util::Utf16ToWide(util::WideToUtf16(mixed)), mixed);
}

TEST(StringUtil, NumberAndTimeFormats) {
    // The smallest int has no positive counterpart, so negating it as an int would overflow.
    // Padding counts the minus sign and puts its zeros before it, and a width of 1000 is held to
    // 256 characters. 3725 seconds are 1 hour, 2 minutes and 5 seconds.
    const std::pair<std::string, std::string> cases[] = {
        {util::FormatGroupedInt(1000, ',', 3), "1,000"},
        {util::FormatGroupedInt(100000, ',', 3), "100,000"},
        {util::FormatGroupedInt(100, ',', 3), "100"},
        {util::FormatGroupedInt(-1234567, ',', 3), "-1,234,567"},
        {util::FormatGroupedInt(-2147483647 - 1, '.', 3), "-2.147.483.648"},
        {util::FormatGroupedInt(123456, ' ', 2), "12 34 56"},
        {util::FormatNumber(1234567, true), "1,234,567"},
        {util::FormatNumber(1234567, false), "1234567"},
        {util::FormatZeroPadded(42, 5), "00042"},
        {util::FormatZeroPadded(12345, 3), "12345"},
        {util::FormatZeroPadded(-5, 3), "0-5"},
        {util::FormatZeroPadded(1, 1000), std::string(255, '0') + "1"},
        {util::FormatTimeHMS(59), "0:00:59"},
        {util::FormatTimeHMS(3725), "1:02:05"},
        {util::FormatTimeHMS(36000), "10:00:00"},
    };
    for (const auto& c : cases) EXPECT_EQ(c.first, c.second);
}

TEST(StringUtil, MakeTextKey) {
    struct Case {
        std::string text;
        bool suffix;
        std::string key;
    };
    // The suffix is added when no separator is left inside the text: ok becomes OK_TXT, but Main
    // Menu has a blank and stays bare. Separators at either end are dropped and don't count.
    // Seventy letters are cut to 63 before the suffix, and text with nothing usable gives
    // INVALID_LOC_STRING.
    const Case cases[] = {
        {"ok", true, "OK_TXT"},
        {"ok", false, "OK"},
        {"ok_txt", true, "OK_TXT"},
        {"ok_", true, "OK_TXT"},  // the trailing '_' goes and no longer counts
        {"Main Menu", true, "MAIN MENU"},
        {"Hello, World!", true, "HELLO, WORLD"},
        {"?!", true, "INVALID_LOC_STRING"},
        {"", true, "INVALID_LOC_STRING"},
        {"  lead", true, "LEAD_TXT"},
        {"a  b", true, "A  B"},  // only a '_' stops a second separator
        {"caf\xC3\xA9 2", true, "CAF 2"},
        {std::string(70, 'x'), true, std::string(63, 'X') + "_TXT"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(util::MakeTextKey(c.text, c.suffix), c.key) << "'" << c.text << "'";
}

TEST(StringUtil, TokenizeTrimAndSplit) {
    // The old content shows that Tokenize clears its output. Pieces that are empty after trimming
    // are dropped, so five fields give three tokens.
    std::vector<std::string> out{"stale"};
    util::Tokenize(out, " a, b ,,c\t,  ", ",", true);
    EXPECT_EQ(out, (std::vector<std::string>{"a", "b", "c"}));
    util::Tokenize(out, "x;;y", ";", false);
    EXPECT_EQ(out, (std::vector<std::string>{"x", "y"}));
    util::Tokenize(out, "", ",", true);
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(util::TrimLeft(" \t a b "), "a b ");
    EXPECT_EQ(util::TrimRight(" a b \t"), " a b");

    std::string head, inner;
    util::SplitEnclosed("name[3]", head, inner, '[', ']');
    EXPECT_EQ(head, "name");
    EXPECT_EQ(inner, "3");
    // An opener at the very start makes no split, and inner must be emptied of the 3 left by the
    // previous call.
    util::SplitEnclosed("[3]", head, inner, '[', ']');
    EXPECT_EQ(head, "[3]");
    EXPECT_EQ(inner, "");
    // The first opener pairs with the last closer, which keeps the nested pair whole.
    util::SplitEnclosed("f(a(b))", head, inner, '(', ')');
    EXPECT_EQ(head, "f");
    EXPECT_EQ(inner, "a(b)");
    util::SplitEnclosed("x]y[", head, inner, '[', ']');
    EXPECT_EQ(head, "x]y[");
    EXPECT_EQ(inner, "");
}

TEST(StringUtil, ParseIntRanges) {
    using R = std::vector<std::pair<int, int>>;
    // A dash at the start is a sign, one between two numbers makes a range, and reversed bounds
    // are swapped: 9-7 gives 7 to 9.
    EXPECT_EQ(util::ParseIntRanges("1,3,5-8;-2;9-7"),
              (R{{1, 1}, {3, 3}, {5, 8}, {-2, -2}, {7, 9}}));
    EXPECT_EQ(util::ParseIntRanges("1-2-3 | 4/ 5-"), (R{{4, 4}}));  // two dashes, empty part
    EXPECT_EQ(util::ParseIntRanges(""), R{});
    // A number too large for an int is held to the largest int instead of wrapping.
    EXPECT_EQ(util::ParseIntRanges("99999999999"), (R{{2147483647, 2147483647}}));
}

struct ParamTest : ::testing::Test {
    void SetUp() override {
        std::string bytes = lang::EncodeLanguageFile({
            {"ONE_TXT", L"Found %PARAM% items"},
            {"TWO_TXT", L"%PARAM% of %PARAM%"},
            {"PLAIN_TXT", L"No parameter"},
        });
        ASSERT_TRUE(lang::StrMan::GetInstance().LoadFromMemory(
            reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size(), "test"));
    }
    // The instance outlives the fixture, so its entries would otherwise leak into later tests.
    void TearDown() override { lang::StrMan::GetInstance().Clear(); }
};

TEST_F(ParamTest, GetTextWithParam) {
    EXPECT_EQ(lang::GetTextWithParam("ONE_TXT", "5"), "Found 5 items");
    // One call fills one marker, the first.
    EXPECT_EQ(lang::GetTextWithParam("two_txt", "a"), "a of %PARAM%");
    EXPECT_EQ(lang::GetTextWithParam("PLAIN_TXT", "x"), "No parameter");
    EXPECT_EQ(lang::GetTextWithParam("MISSING %PARAM%", "k"),
              "MISSING k");  // falls back to the key
}

TEST_F(ParamTest, GetTextWithParams) {
    EXPECT_EQ(lang::GetTextWithParams("TWO_TXT", 3, "1", "2", "3"), L"1 of 2");
    // An empty parameter ends the filling, so the 2 behind it isn't used either.
    EXPECT_EQ(lang::GetTextWithParams("TWO_TXT", 2, "", "2"), L"%PARAM% of %PARAM%");
    EXPECT_EQ(lang::GetTextWithParams("TWO_TXT", 1, "\xC3\xA9"), L"\u00E9 of %PARAM%");
    // Unlike GetTextWithParam, this returns a missing key with its marker unfilled.
    EXPECT_EQ(lang::GetTextWithParams("MISSING %PARAM%", 1, "x"), L"MISSING %PARAM%");
    // Each search starts at the beginning, so a replacement holding the marker is found again.
    EXPECT_EQ(lang::GetTextWithParams("TWO_TXT", 2, "%PARAM%", "z"), L"z of %PARAM%");
}

}  // namespace
