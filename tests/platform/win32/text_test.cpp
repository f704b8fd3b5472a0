/*
 * Pins down how text is converted between UTF-8 and UTF-16 and how ASCII letters are folded and
 * compared. Damaged input does not stop a conversion: the bad part becomes U+FFFD and the rest is
 * still converted. Case rules leave non-ASCII characters as they are.
 */
#include <gtest/gtest.h>

#include "platform/win32/win32_text.h"

using namespace win32;

TEST(TextConversion, Utf8ToUtf16HandlesValidAndDamagedInput) {
    // A sequence that is valid so far but cut short gives one U+FFFD, as "E2 82" does. Where the
    // second byte is not allowed after the first, each byte gives its own: "E0 80 AF" becomes
    // three.
    struct Case {
        const char* name;
        // A std::string, not a pointer, so that the row with an embedded NUL keeps its length of
        // 3.
        std::string utf8;
        std::u16string utf16;
    };
    const Case cases[] = {
        {"ascii", "Abc", u"Abc"},
        {"two-byte", "\xC3\xA9", u"\u00E9"},
        {"three-byte", "\xE2\x82\xAC", u"\u20AC"},
        {"four-byte", "\xF0\x9F\x98\x80", u"\U0001F600"},
        {"lone continuation", "a\x80z", u"a\uFFFDz"},
        {"truncated at end", "a\xE2\x82", u"a\uFFFD"},
        {"truncated before ascii", "\xE2\x82z", u"\uFFFDz"},
        // Each byte that cannot continue a sequence starts the next one.
        {"overlong slash", "\xC0\xAF", u"\uFFFD\uFFFD"},
        {"overlong three-byte", "\xE0\x80\xAFz", u"\uFFFD\uFFFD\uFFFDz"},
        {"encoded surrogate", "\xED\xA0\x80", u"\uFFFD\uFFFD\uFFFD"},
        {"above the last code point", "\xF4\x90\x80\x80", u"\uFFFD\uFFFD\uFFFD\uFFFD"},
        {"invalid lead byte", "\xFF", u"\uFFFD"},
        {"embedded nul", std::string("a\0b", 3), std::u16string(u"a\0b", 3)},
    };
    for (const Case& c : cases) EXPECT_EQ(Utf8ToUtf16(c.utf8), c.utf16) << c.name;
}

TEST(TextConversion, Utf16ToUtf8PairsSurrogatesAndReplacesLoneOnes) {
    EXPECT_EQ(Utf16ToUtf8(u"caf\u00E9 \U0001F600"), "caf\xC3\xA9 \xF0\x9F\x98\x80");
    // The "x" after the unpaired surrogate must survive; it is not swallowed as the missing half.
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xD83D, u'x'}), "\xEF\xBF\xBDx");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{0xDE00}), "\xEF\xBF\xBD");
    EXPECT_EQ(Utf16ToUtf8(std::u16string{u'a', 0xD83D}), "a\xEF\xBF\xBD");
    // The literal is split because a hex escape takes every hex digit that follows: "\x9F"
    // directly before "e" would be read as one escape.
    const std::string round =
        "Gr\xC3\xBC\xC3\x9F"
        "e \xE4\xB8\xAD \xF0\x9F\x98\x80";
    EXPECT_EQ(Utf16ToUtf8(Utf8ToUtf16(round)), round);
}

TEST(TextConversion, AsciiCaseFoldingIgnoresEveryOtherByte) {
    EXPECT_EQ(AsciiLower("Data/IMAGES\\Ab.PNG"), "data/images\\ab.png");
    EXPECT_EQ(AsciiLower("\xC3\x89t\xC3\xA9"), "\xC3\x89t\xC3\xA9");  // UTF-8 bytes untouched
    EXPECT_EQ(AsciiToUpper(L'q'), L'Q');
    EXPECT_EQ(AsciiToLower(L'\u00C9'), L'\u00C9');
    struct Case {
        const char* a;
        const char* b;
        // The exact result is compared, not just its sign. "_" (95) sorts before "a" (97) because
        // letters are folded to lower case; folded to "A" (65), the order would be reversed.
        int order;
    };
    for (const Case& c :
         {Case{"Theme", "THEME", 0}, Case{"a", "B", -1}, Case{"b", "A", 1}, Case{"ab", "AB", 0},
          Case{"ab", "abc", -1}, Case{"_", "a", -1}, Case{"\xC3\x89", "\xC3\xA9", -1}}) {
        SCOPED_TRACE(std::string(c.a) + " / " + c.b);
        EXPECT_EQ(CompareNoCase(c.a, c.b), c.order);
        EXPECT_EQ(EqualsNoCase(c.a, c.b), c.order == 0);
    }
    EXPECT_TRUE(StartsWithNoCase("HTTPS://x", "https://"));
    EXPECT_FALSE(StartsWithNoCase("http", "https://"));
}
