/*
 * Checks a filter that swaps listed words for a replacement text. Entries added by hand go first:
 * each word is searched from left to right, the scan goes on behind the inserted text, and the
 * next word or entry works on the result of the one before. The file tests then let Load run a Lua
 * script and turn its Swear table into the same kind of entries, looking at what is kept, what is
 * dropped and what is logged. FilterUtf8 puts UTF-8 text through the loaded entries.
 */
#include "render/text/swear.h"

#include "core/data_limits.h"
#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The output starts with a marker text, so a Filter that returns without writing, for instance
// because there are no entries or the input is empty, shows up as "(not written)" and not as a
// lucky empty string.
std::wstring Filtered(const SwearFilter& filter, const std::wstring& text) {
    std::wstring out = L"(not written)";
    filter.Filter(text, out);
    return out;
}

struct FilterCase {
    const wchar_t* input;
    const wchar_t* expected;
};

TEST(SwearFilter, ReplacesEveryOccurrenceInAnyCase) {
    SwearFilter filter;
    filter.AddEntry({L"snarf"}, L"-");
    // "snarfsnarf" gives "--" because the second match begins exactly where the first ended.
    // "xsnarfy" gives "x-y": word boundaries play no part, so a listed word is also replaced
    // inside a longer one.
    const FilterCase cases[] = {
        {L"snarf", L"-"},
        {L"SNARF and Snarf and sNaRf", L"- and - and -"},
        {L"snarfsnarf", L"--"},
        {L"xsnarfy", L"x-y"},
        {L"snar", L"snar"},
        {L"", L""},
        {L"no match here", L"no match here"},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(Filtered(filter, c.input), c.expected)
            << "input: " << testing::PrintToString(c.input);
    }
}

TEST(SwearFilter, QuestionMarkInAWordMatchesAnyCharacter) {
    SwearFilter filter;
    filter.AddEntry({L"fl?bber"}, L"*");
    // The wildcard stands for exactly one character, so "flbber" is one short and stays. It takes
    // a space or a real question mark as readily as a letter. The literal with 0x00FC is split
    // because the b that follows is a hex digit and would be drawn into the escape.
    const FilterCase cases[] = {
        {L"flubber", L"*"},
        {L"FLABBER", L"*"},
        {L"fl\x00FC"
         L"bber",
         L"*"},
        {L"fl bber", L"*"},
        {L"fl?bber", L"*"},
        {L"flbber", L"flbber"},
        {L"flubbe", L"flubbe"},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(Filtered(filter, c.input), c.expected)
            << "input: " << testing::PrintToString(c.input);
    }
    // A '?' in the text is no wildcard.
    SwearFilter literal;
    // The wildcard counts on the word's side only; otherwise a player's "fl?b" would be taken for
    // the listed "flub".
    literal.AddEntry({L"flub"}, L"*");
    EXPECT_EQ(Filtered(literal, L"fl?b"), L"fl?b");
}

TEST(SwearFilter, ListOfWordsSharesTheReplacement) {
    SwearFilter filter;
    filter.AddEntry({L"snarf", L"grumbleweed", L"blorp"}, L"###");
    // The input names the words in the reverse of their listed order. All three are still found,
    // since each word gets its own scan over the whole text.
    EXPECT_EQ(Filtered(filter, L"blorp, GrumbleWeed, snarf!"), L"###, ###, ###!");
}

TEST(SwearFilter, EntriesApplyInOrder) {
    // An earlier replacement can make a match for a later word...
    SwearFilter creates;
    // "snweed" becomes "snarf" through the first entry, and the second entry sees that result, not
    // the original input.
    creates.AddEntry({L"weed"}, L"arf");
    creates.AddEntry({L"snarf"}, L"-");
    EXPECT_EQ(Filtered(creates, L"snweed"), L"-");

    // ...or destroy one.
    SwearFilter destroys;
    // Here "snarf" has already become "snx" when its own entry is reached, so the order of entries
    // in a word list changes what players see.
    destroys.AddEntry({L"arf"}, L"x");
    destroys.AddEntry({L"snarf"}, L"-");
    EXPECT_EQ(Filtered(destroys, L"snarf"), L"snx");

    // Words of one entry also go in order.
    SwearFilter words;
    words.AddEntry({L"ab", L"bc"}, L"b");
    EXPECT_EQ(Filtered(words, L"abc"), L"b");  // "abc" -> "bc" -> "b"
}

TEST(SwearFilter, ReplacementsMayChangeTheLength) {
    SwearFilter filter;
    // An empty replacement is valid and removes the word; the spaces on both sides stay, which
    // leaves two in a row.
    filter.AddEntry({L"snarf"}, L"");
    filter.AddEntry({L"x"}, L"[censored]");
    EXPECT_EQ(Filtered(filter, L"a snarf b"), L"a  b");
    EXPECT_EQ(Filtered(filter, L"x-x"), L"[censored]-[censored]");
}

// These inputs used to make the search start over forever.
TEST(SwearFilter, ReplacementContainingItsWordTerminates) {
    struct Case {
        std::wstring word;
        std::wstring replacement;
        std::wstring input;
        std::wstring expected;
    };
    const Case cases[] = {
        {L"snarf", L"big snarf", L"a snarf!", L"a big snarf!"},
        {L"snarf", L"SNARF", L"snarf snarf", L"SNARF SNARF"},
        {L"a", L"aa", L"aaa", L"aaaaaa"},
        {L"??", L"-", L"abcde", L"--e"},  // only wildcards: also matches the replacement
        {L"?", L"-", L"abc", L"---"},
        {L"-", L"-", L"a-b", L"a-b"},
        {L"ab", L"b", L"aab", L"ab"},  // the scan goes on after the inserted text
    };
    for (const Case& c : cases) {
        SwearFilter filter;
        // A fresh filter for each row keeps the entries of earlier rows from working on the later
        // ones.
        filter.AddEntry({c.word}, c.replacement);
        EXPECT_EQ(Filtered(filter, c.input), c.expected)
            << testing::PrintToString(c.word) << " -> " << testing::PrintToString(c.replacement);
    }
}

TEST(SwearFilter, ComparesWholeCharactersNotTheirLowByte) {
    SwearFilter filter;
    filter.AddEntry({L"snarf"}, L"-");
    // The single-letter entry makes the test sharper: one character cut down to its low byte 0x61
    // would be enough to turn into "@". In the last row only the real "a" is replaced, and the
    // 0x0161 beside it stays.
    filter.AddEntry({L"a"}, L"@");
    // Each of these shares its low byte with an ASCII letter of the words.
    const FilterCase cases[] = {
        {L"\x0161", L"\x0161"},  // low byte 0x61 'a'
        {L"\x0173\x016E\x0161\x0172\x0166",
         L"\x0173\x016E\x0161\x0172\x0166"},  // "snarf" in 0x01xx
        {L"\x3073\x306E\x3061\x3072\x3066",
         L"\x3073\x306E\x3061\x3072\x3066"},  // kana with the same low bytes
        {L"\xFF41", L"\xFF41"},               // full-width a
        {L"\x1F161", L"\x1F161"},             // beyond 16 bits
        {L"sn\x0161rf", L"sn\x0161rf"},
        {L"\x0161"
         L"a",
         L"\x0161@"},
    };
    for (const FilterCase& c : cases) {
        EXPECT_EQ(Filtered(filter, c.input), c.expected)
            << "input: " << testing::PrintToString(c.input);
    }
}

TEST(SwearFilter, LettersBeyondAsciiFoldCase) {
    SwearFilter filter;
    filter.AddEntry({L"\x00E9t\x00E9"}, L"-");  // "été"
    // The capital 0x00C9 has to fold to 0x00E9 for the first word to match; folding A to Z alone
    // would handle only the T in the middle.
    EXPECT_EQ(Filtered(filter, L"\x00C9T\x00C9 \x00E9t\x00E9"), L"- -");
}

TEST(SwearFilter, EmptyWordsAndEntriesAreDropped) {
    SwearFilter filter;
    filter.AddEntry({L"", L"snarf", L""}, L"-");
    filter.AddEntry({L""}, L"never");
    filter.AddEntry({}, L"never");
    // An empty word would match at every position without using up any text, so it must not reach
    // the scan. An entry left without words is dropped whole, which is why one of the three calls
    // remains.
    ASSERT_EQ(filter.GetEntries().size(), 1u);
    EXPECT_EQ(filter.GetEntries()[0].words, std::vector<std::wstring>{L"snarf"});
    EXPECT_EQ(Filtered(filter, L"x snarf"), L"x -");
}

TEST(SwearFilter, EmptyFilterPassesTextThrough) {
    SwearFilter filter;
    EXPECT_EQ(Filtered(filter, L"anything at all"), L"anything at all");
}

TEST(SwearFilter, OutputMayBeTheInput) {
    SwearFilter filter;
    filter.AddEntry({L"snarf"}, L"-");
    std::wstring text = L"snarf it";
    // The same string is passed as input and output, so Filter must not clear or overwrite the
    // output before it has finished reading the input.
    filter.Filter(text, text);
    EXPECT_EQ(text, L"- it");
}

// ---- the word file ----------------------------------------------------------------------------

class SwearFileTest : public ::testing::Test {
protected:
    // Writes a script into the test's folder and returns its full path, ready for Load. Several
    // files can live side by side under different names.
    std::string File(const std::string& name, const std::string& text) {
        const std::string path = dir + "/" + name;
        vt_test::WriteFile(path, text);
        return path;
    }

    // Must be declared before dir: members are initialised in declaration order, and dir takes its
    // value from temp_.Path().
    vt_test::TempFolder temp_{"swear"};

    std::string dir = temp_.Path();
};

// The UTF-8 counterpart of Filtered, with the same marker to reveal an output that was not
// written.
std::string FilteredUtf8(const SwearFilter& filter, const std::string& text) {
    std::string out = "(not written)";
    filter.FilterUtf8(text, out);
    return out;
}

TEST_F(SwearFileTest, ReadsEveryFormOfEntry) {
    const std::string path =
        File("swear.lua",
             "Swear = {\n"
             "  { From = 'snarf' },\n"                                    // To defaults to "-"
             "  { From = { 'blorp', '', 7, 'quonk', {} }, To = '#' },\n"  // only non-empty strings
             "  { From = 'gr\xC3\xBC\xC3\x9F', To = '\xC3\xBC' },\n"      // UTF-8 on both sides
             "  { From = 'zap', To = 5 },\n"                              // a number is no text
             "  'not a table',\n"
             "  { From = { '', 3 }, To = 'dropped' },\n"  // no words left
             "  { From = '', To = 'dropped' },\n"
             "  { To = 'dropped' },\n"
             "}\n");
    SwearFilter filter;
    ASSERT_TRUE(filter.Load(path));
    const auto& entries = filter.GetEntries();
    // Of the eight rows four survive: the single word, the list, the UTF-8 row and "zap". The bare
    // string, the two rows without a usable word and the row without From vanish without making
    // Load fail.
    ASSERT_EQ(entries.size(), 4u);
    EXPECT_EQ(entries[0].words, std::vector<std::wstring>{L"snarf"});
    EXPECT_EQ(entries[0].replacement, L"-");
    EXPECT_EQ(entries[1].words, (std::vector<std::wstring>{L"blorp", L"quonk"}));
    EXPECT_EQ(entries[1].replacement, L"#");
    EXPECT_EQ(entries[2].words, std::vector<std::wstring>{L"gr\x00FC\x00DF"});
    EXPECT_EQ(entries[2].replacement, L"\x00FC");
    // A number in To is not converted to text: the row is kept and falls back to the default "-",
    // where "5" would be the result of a conversion.
    EXPECT_EQ(entries[3].replacement, L"-");

    EXPECT_EQ(FilteredUtf8(filter, "Snarf, BLORP, quonk, zap!"), "-, #, #, -!");
    // The capital 0x00DC in the text folds to the 0x00FC of the listed word, so both the file and
    // the text must be decoded from UTF-8 before they are compared.
    EXPECT_EQ(FilteredUtf8(filter, "GR\xC3\x9C\xC3\x9F dich"), "\xC3\xBC dich");
}

// A real list is read whole: 100,000 entries, an entry of 1,000 words, and the rows past a
// hole (a maker deleted row 4; Lua gives the list a length of 3).
TEST_F(SwearFileTest, LongListsAndRowsPastAHoleAreRead) {
    SwearFilter filter;
    ASSERT_TRUE(filter.Load(
        File("long.lua",
             "Swear = {} for i = 1, 100000 do Swear[i] = { From = 'w' .. i .. 'x' } end\n"
             "local many = {} for i = 1, 1000 do many[i] = 'm' .. i .. 'z' end\n"
             "Swear[3] = { From = many, To = '#' }\n")));
    // Row 3 is overwritten, not added, so the count stays at 100,000 entries while the words come
    // to 99,999 + 1,000 = 100,999. The closing x or z in the generated words keeps a short one
    // such as w1x from matching inside w100000x.
    ASSERT_EQ(filter.GetEntries().size(), 100000u);
    EXPECT_EQ(filter.GetEntries()[2].words.size(), 1000u);
    EXPECT_EQ(FilteredUtf8(filter, "w2049x and w100000x and m1000z!"), "- and - and #!");

    SwearFilter holes;
    ASSERT_TRUE(holes.Load(File("holes.lua",
                                "Swear = {}\n"
                                "Swear[1] = { From = 'aa' }\n"
                                "Swear[2] = { From = 'bb' }\n"
                                "Swear[3] = { From = 'cc' }\n"
                                "Swear[5] = { From = 'snarf' }\n"
                                "Swear[6] = { From = 'blorp' }\n")));
    // Both words come from rows behind the gap, so a reader that stopped at row 3 would return the
    // text unchanged.
    EXPECT_EQ(FilteredUtf8(holes, "snarf blorp"), "- -");
}

// Past the filter's bound on words (every text typed is searched for each), the words within
// it are kept, and the rest told in one line.
TEST_F(SwearFileTest, WordsPastTheFiltersBoundAreToldAndTheOthersKept) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    SwearFilter filter;
    // The first entry takes all but two places of the bound. Its words are all the same 'x', so
    // repeated words count towards it as well.
    const std::string first = std::to_string(limits::kFilterWords - 2);
    ASSERT_TRUE(filter.Load(File("bound.lua", "local big = {} for i = 1, " + first +
                                                  " do big[i] = 'x' end\n"
                                                  "Swear = { { From = big }, { From = { 'snarf', "
                                                  "'blorp', 'quonk', 'zap', 'zing' } },\n"
                                                  "  { From = 'gone' }, { From = big } }\n")));
    ASSERT_EQ(filter.GetEntries().size(), 2u);
    // The second entry has five words for the two places left: the first two are kept in order and
    // three are left out. Nothing of the next two rows is read.
    EXPECT_EQ(filter.GetEntries()[1].words, (std::vector<std::wstring>{L"snarf", L"blorp"}));
    EXPECT_EQ(vt_test::LogCapture::Count("From has 5 rows, more than 2: 3 left out, past row 2"), 1)
        << vt_test::LogCapture::All();
    // The 2 in brackets counts rows, not words: row 3 holds one word and row 4 nearly as many as
    // the whole bound, yet both are told in the same single line.
    EXPECT_EQ(vt_test::LogCapture::Count("bound.lua: the filter holds " +
                                         std::to_string(limits::kFilterWords) +
                                         " words; the entries past row 2 are not read (2)"),
              1)
        << vt_test::LogCapture::All();
}

TEST_F(SwearFileTest, ASecondLoadAppends) {
    SwearFilter filter;
    ASSERT_TRUE(filter.Load(File("a.lua", "Swear = { { From = 'snarf' } }")));
    ASSERT_TRUE(filter.Load(File("b.lua", "Swear = { { From = 'blorp', To = '*' } }")));
    ASSERT_EQ(filter.GetEntries().size(), 2u);
    // The first file's entry keeps its own default replacement after the second load, so lists can
    // be combined; calling Load twice on one file would likewise add to what is there.
    EXPECT_EQ(FilteredUtf8(filter, "snarf blorp"), "- *");
}

TEST_F(SwearFileTest, FileWithoutTheTableLoadsNothing) {
    SwearFilter filter;
    // A script that runs but has no usable Swear table counts as a success without entries. False
    // is kept for scripts that cannot be read or run.
    EXPECT_TRUE(filter.Load(File("none.lua", "Swear = 'snarf'\nOther = { { From = 'x' } }")));
    EXPECT_TRUE(filter.GetEntries().empty());
}

TEST_F(SwearFileTest, UnreadableFilesAreLoggedAndLeaveTheFilterEmpty) {
    const std::string broken = File("broken.lua", "Swear = { { From = 'snarf' }\n");
    // The table is already complete when error() is raised. The entries must still not be taken
    // over: a script that fails at any point contributes nothing.
    const std::string failing =
        File("failing.lua", "Swear = { { From = 'snarf' } }\nerror('late')\n");
    for (const std::string& path : {dir + "/missing.lua", broken, failing}) {
        SwearFilter filter;
        vt_test::LogCapture log;
        EXPECT_FALSE(filter.Load(path)) << path;
        EXPECT_EQ(log.Count("Unable to load swear words " + path + "!"), 1) << log.All();
        // The level is looked up on the very line that carries the message, so an unrelated error
        // line in the log cannot satisfy the check.
        bool at_error = false;
        for (const std::string& line : log.Lines()) {
            if (line.find("Unable to load swear words") != std::string::npos) {
                at_error = line.find("[MSG_ERROR]") != std::string::npos;
            }
        }
        EXPECT_TRUE(at_error) << log.All();
        EXPECT_TRUE(filter.GetEntries().empty()) << path;
        EXPECT_EQ(FilteredUtf8(filter, "snarf"), "snarf");
    }
}

TEST_F(SwearFileTest, SelfContainingReplacementInTheFileDoesNotHangTheLoad) {
    SwearFilter filter;
    ASSERT_TRUE(filter.Load(
        File("loop.lua",
             "Swear = { { From = 'the', To = 'THE THE' }, { From = '?', To = '?' .. '?' } }")));
    // "the" -> "THE THE", then each of its seven characters -> "??".
    EXPECT_EQ(FilteredUtf8(filter, "the"), std::string(14, '?'));
}

TEST(SwearDemoData, TheGamesWordListLoads) {
    SwearFilter filter;
    // Reads the word list shipped with the game from the source tree, so changing that script can
    // break the expectations below. It proves that the real file loads and that its wildcard and
    // replacement settings work together.
    ASSERT_TRUE(filter.Load(std::string(VT_SOURCE_DIR) + "/data/scripts/swear.lua"));
    EXPECT_EQ(FilteredUtf8(filter, "Grumbleweed ate my snarf"), "- ate my ***");
    EXPECT_EQ(FilteredUtf8(filter, "flabber, FLUBBER, quonk"), "-, -, -");
    EXPECT_EQ(FilteredUtf8(filter, "Mira"), "Mira");
}

}  // namespace
