/*
 * Checks the loading of binary language files, lookup by key, and the encoder and command-line
 * tool that produce such files. Apart from the langbin test, the file bytes are built by hand with
 * Record behind the magic "bcol", so loader and encoder are held to the format and not to each
 * other. Load writes the bytes to a temporary file and reads them into the fixture's table, which
 * the lookups then query.
 */
#include "core/str_man.h"
#include "core/string_util.h"

#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

using vt_test::LogCapture;

// Lowest byte first whatever the host's byte order: shifts of 0, 8, 16 and 24 turn 6 into 06 00 00
// 00.
void PutLe32(std::string& s, uint32_t v) {
    for (int i = 0; i < 4; ++i) s += char(uint8_t(v >> (8 * i)));
}

// A record written by hand: lengths in UTF-16 units, little-endian units.
std::string Record(const std::u16string& key, const std::u16string& value) {
    std::string s;
    // The count is in units, not bytes, so OK_TXT is written as 6 although 12 bytes follow; a
    // character beyond the BMP counts as 2.
    PutLe32(s, uint32_t(key.size()));
    for (char16_t u : key) {
        s += char(uint8_t(u));
        s += char(uint8_t(u >> 8));
    }
    PutLe32(s, uint32_t(value.size()));
    for (char16_t u : value) {
        s += char(uint8_t(u));
        s += char(uint8_t(u >> 8));
    }
    return s;
}

struct StrManTest : ::testing::Test {
    bool Load(const std::string& bytes) {
        path = dir + "/test.bin";
        vt_test::WriteFile(path, bytes);
        return table.LoadLanguageFile(path);
    }
    vt_test::TempFolder temp_{"lang"};
    // Members are initialised in declaration order, so temp_ has to stay above dir, which takes
    // its path.
    std::string dir = temp_.Path();
    std::string path;
    lang::StrMan table;
};

TEST_F(StrManTest, ReadsRecordsAndLooksUpWithoutCase) {
    const std::u16string smile = u"\U0001F600";
    std::string bytes = "bcol";
    bytes += Record(u"OK_TXT", u"OK");
    // A skipped record still has to be consumed in full, value included, or NEXT_TXT would be read
    // from the wrong offset.
    bytes += Record(u"", u"skipped: empty key");
    bytes += Record(u"EMPTY_TXT", u"");
    bytes += Record(u"NEXT_TXT", u"after the skipped records");
    bytes += Record(u"OK_TXT", u"second value is dropped");
    // The explicit length of 8 carries the embedded null into the record; without it the literal
    // would end at "cut" and the loader's own cut would go untested.
    bytes += Record(u"NUL_TXT", std::u16string(u"cut\0here", 8));
    bytes += Record(u"EMOJI_TXT", u"smile " + smile);
    bytes += Record(u"CL\u00C9_TXT", u"accented key");
    LogCapture log;
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(log.All(), "");
    // Eight records leave five entries: the empty key, the empty value and the second OK_TXT are
    // not counted.
    EXPECT_EQ(table.GetCount(), 5);
    EXPECT_EQ(table.GetString("ok_txt"), L"OK");
    EXPECT_EQ(table.GetString("Ok_Txt"), L"OK");
    EXPECT_EQ(table.GetString("EMPTY_TXT"), L"");
    EXPECT_EQ(table.GetString("NEXT_TXT"), L"after the skipped records");
    EXPECT_EQ(table.GetString("NUL_TXT"), L"cut");
    // The file holds the emoji as two UTF-16 units and the table as one wchar_t, so this needs a
    // wchar_t wider than 16 bits.
    EXPECT_EQ(table.GetString("EMOJI_TXT"), L"smile " + std::wstring(1, wchar_t(0x1F600)));
    EXPECT_EQ(table.GetString("CL\xC3\x89_TXT"), L"accented key");
    EXPECT_EQ(table.GetStringW(L"next_txt"), L"after the skipped records");
    EXPECT_EQ(table.GetString(""), L"");
    EXPECT_EQ(table.GetStringW(L""), L"");
    EXPECT_EQ(table.GetString("MISSING_TXT"), L"");
}

TEST_F(StrManTest, LongStringsAreReadWholeAndTheFileStaysInStep) {
    // 1500 units take 3000 bytes in the file. AFTER_TXT is found behind them only if the loader
    // consumed exactly that many.
    const std::u16string long_value(1500, u'x');
    std::string bytes = "bcol" + Record(u"LONG_TXT", long_value) + Record(u"AFTER_TXT", u"ok");
    LogCapture log;
    ASSERT_TRUE(Load(bytes));
    EXPECT_EQ(table.GetString("LONG_TXT").size(), 1500u);
    EXPECT_EQ(table.GetString("AFTER_TXT"), L"ok");
    EXPECT_EQ(log.All(), "");
}

TEST_F(StrManTest, DamagedFilesKeepWhatWasReadAndSayWhy) {
    const std::string good = Record(u"A_TXT", u"alpha");
    const std::string next = Record(u"B_TXT", u"beta");
    std::string huge_len = "bcol" + good;
    // A key length of 0xFFFFFFFF with two bytes behind it: the loader must notice that the length
    // exceeds the data and still keep A_TXT.
    PutLe32(huge_len, 0xFFFFFFFFu);
    huge_len += "xx";
    struct Case {
        const char* label;
        std::string bytes;
        bool result;
        const char* message;  // "" = no message
        int kept;
    };
    // The cuts are offsets into next, 26 bytes long: key length at 0 to 3, key at 4 to 13, value
    // length at 14 to 17, value at 18 to 25. A cut at 4 ends the load without a message, while
    // cuts at 2, 7, 14 and 25 are reported. All of these still return true and keep A_TXT; false
    // is expected just where the magic is wrong or incomplete.
    const Case cases[] = {
        {"wrong magic", "lcob" + good, false, "Unable to load Language file ", 0},
        {"shorter than the magic", "bc", false, "Unable to load Language file ", 0},
        {"magic only", "bcol", true, "Error in reading Loc file!", 0},
        {"cut inside a key length", "bcol" + good + next.substr(0, 2), true,
         "Error in reading Loc file!", 1},
        {"ends right after a key length", "bcol" + good + next.substr(0, 4), true, "", 1},
        {"cut inside a key", "bcol" + good + next.substr(0, 7), true, "Error in reading Loc file!",
         1},
        {"cut before the value length", "bcol" + good + next.substr(0, 14), true,
         "Error in reading Loc file!", 1},
        {"cut inside a value", "bcol" + good + next.substr(0, next.size() - 1), true,
         "Error in reading Loc file!", 1},
        {"length beyond the file", huge_len, true, "Error in reading Loc file!", 1},
        {"complete", "bcol" + good + next, true, "", 2},
    };
    for (const Case& c : cases) {
        LogCapture log;
        EXPECT_EQ(Load(c.bytes), c.result) << c.label;
        EXPECT_EQ(table.GetCount(), c.kept) << c.label;
        if (*c.message) {
            EXPECT_EQ(log.Count(c.message), 1) << c.label << "\n" << log.All();
        } else {
            EXPECT_EQ(log.All(), "") << c.label;
        }
        if (c.kept > 0) {
            EXPECT_EQ(table.GetString("A_TXT"), L"alpha") << c.label;
        }
    }
}

TEST_F(StrManTest, FailedLoadsEmptyTheTable) {
    // The table is filled first, so that the zero count after the failed load shows the old
    // entries were dropped.
    ASSERT_TRUE(Load("bcol" + Record(u"A_TXT", u"alpha")));
    ASSERT_EQ(table.GetCount(), 1);
    LogCapture log;
    EXPECT_FALSE(table.LoadLanguageFile(dir + "/missing.bin"));
    EXPECT_TRUE(log.Has("Unable to load Language file " + dir + "/missing.bin!  [MSG_ERROR]"));
    EXPECT_EQ(table.GetCount(), 0);
    EXPECT_EQ(table.GetString("A_TXT"), L"");
}

TEST_F(StrManTest, LoadingAnotherLanguageReplacesTheTable) {
    ASSERT_TRUE(Load("bcol" + Record(u"A_TXT", u"alpha") + Record(u"B_TXT", u"beta")));
    // B_TXT is absent from the second file, so finding it afterwards would mean the two loads were
    // merged.
    ASSERT_TRUE(Load("bcol" + Record(u"A_TXT", u"alfa")));
    EXPECT_EQ(table.GetString("A_TXT"), L"alfa");
    EXPECT_EQ(table.GetString("B_TXT"), L"");
}

TEST_F(StrManTest, EncoderMatchesTheFormat) {
    const std::string bytes = lang::EncodeLanguageFile(
        {{"OK_TXT", L"OK"}, {"E_TXT", L"x" + std::wstring(1, wchar_t(0x1F600))}});
    // The value of E_TXT is two wide characters but three UTF-16 units, so its length field must
    // say 3.
    EXPECT_EQ(bytes, "bcol" + Record(u"OK_TXT", u"OK") + Record(u"E_TXT", u"x\U0001F600"));
}

// tools/langbin writes a .bin from text that the table then reads back.
TEST_F(StrManTest, LangbinRoundTrip) {
    const std::string tool = std::string(VT_BINARY_DIR) + "/langbin";
    if (!vt_test::FileExists(tool)) GTEST_SKIP() << "langbin not built";
    // One source covers the syntax: a byte order mark, a comment, CRLF and LF line ends, a blank
    // line and indentation. Blanks around '=' are trimmed, which is why the edge spaces of
    // SPACED_TXT are written as \s.
    vt_test::WriteFile(dir + "/en.txt",
                       "\xEF\xBB\xBF# menu texts\r\n"
                       "OK_TXT = OK\r\n"
                       "\n"
                       "  HELLO_TXT=Hello %PARAM%!\\nWelcome.\n"
                       "SPACED_TXT = \\sedge\\s\n"
                       "EMOJI_TXT = \xF0\x9F\x98\x80 \\\\ \xC3\xA9\n");
    const std::string out = dir + "/english.bin";
    ASSERT_EQ(std::system((tool + " '" + dir + "/en.txt' '" + out + "' > /dev/null").c_str()), 0);
    ASSERT_TRUE(table.LoadLanguageFile(out));
    EXPECT_EQ(table.GetCount(), 4);
    EXPECT_EQ(table.GetString("OK_TXT"), L"OK");
    EXPECT_EQ(table.GetString("hello_txt"), L"Hello %PARAM%!\nWelcome.");
    EXPECT_EQ(table.GetString("SPACED_TXT"), L" edge ");
    EXPECT_EQ(table.GetString("EMOJI_TXT"), std::wstring(1, wchar_t(0x1F600)) + L" \\ \u00E9");

    // Several sources make one file; a key in two of them is refused.
    vt_test::WriteFile(dir + "/more.txt", "MORE_TXT = More\n");
    const std::string both = dir + "/both.bin";
    ASSERT_EQ(std::system(
                  (tool + " '" + dir + "/en.txt' '" + dir + "/more.txt' '" + both + "' > /dev/null")
                      .c_str()),
              0);
    ASSERT_TRUE(table.LoadLanguageFile(both));
    EXPECT_EQ(table.GetCount(), 5);
    EXPECT_EQ(table.GetString("MORE_TXT"), L"More");
    EXPECT_EQ(table.GetString("OK_TXT"), L"OK");
    // This key differs from OK_TXT in case alone, and lookups ignore case, so the two would be one
    // entry.
    vt_test::WriteFile(dir + "/again.txt", "ok_txt = again\n");
    EXPECT_NE(std::system((tool + " '" + dir + "/en.txt' '" + dir + "/again.txt' '" + dir +
                           "/again.bin' 2> /dev/null")
                              .c_str()),
              0);
    EXPECT_FALSE(vt_test::FileExists(dir + "/again.bin"));

    // Source errors: nothing is written and the tool fails. The last: two keys of one hash,
    // which the game would take for one.
    const char* bad[] = {"NO_EQUALS\n",
                         "= value\n",
                         "K_TXT =\n",
                         "K_TXT = a\\q\n",
                         "K_TXT = a\nk_txt = b\n",
                         "K_TXT = \xC3\n",
                         "acorn_gull_dice = a\nacorn_magnet_fadein = b\n"};
    for (const char* text : bad) {
        vt_test::WriteFile(dir + "/bad.txt", text);
        EXPECT_NE(std::system(
                      (tool + " '" + dir + "/bad.txt' '" + dir + "/bad.bin' 2> /dev/null").c_str()),
                  0)
            << text;
        EXPECT_FALSE(vt_test::FileExists(dir + "/bad.bin")) << text;
    }
}

}  // namespace
