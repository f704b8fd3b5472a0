// The font table: fonts built for a language from FONTS, language mapping, bad tables.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>

#include "application/game_script.h"
#include "platform/gdi/gdi.h"
#include "render/text/bitmap_font.h"
#include "render/text/dx8_font.h"
#include "render/text/font_manager.h"
#include "support/font_test_util.h"
#include "support/test_files.h"

namespace {

// Writes a small font table into a temporary folder, lets the script functions build fonts from it
// and then looks them up in FontManager. The table covers a bitmap entry, system fonts, a language
// mapped to another and one mapped to an entry that does not exist. Other tests resize fonts by
// name or have FontManager register TrueType files from the same folder. Paths are relative, so
// the working folder must be entered before a file is written or read. The manager and the locale
// are global and are reset after each test.
class FontTable : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cwd_.Entered());
        std::filesystem::create_directories("fonts");
        // The stream is a temporary, closed at the end of this statement, so the table is complete
        // on disk before a test loads it.
        std::ofstream("fonts/fonts.lua") << R"(
FONTS = {
    default = {
        { Name = "Small", Bitmap = "fonts/small.lua", Face = "DejaVu Sans", Height = 40 },
        { Name = "Body", Face = "DejaVu Sans", Height = 18, Weight = 400, Border = true,
          Color = { 1, 0.5, 0.25, 1 } },
    },
    japanese = {
        { Name = "Body", Face = "DejaVu Sans", HasDropShadow = true },
    },
    taiwanese = { MapTo = "japanese" },
    english = { MapTo = "nowhere" },
}
)";
    }
    void TearDown() override {
        // Runs before the fixture's members are destroyed, so the fonts are released while
        // renderer_ still exists.
        FontManager::GetInstance().Shutdown();
        script::SetLocale("");
    }

    fonttest::Log log_;
    fonttest::FakeRenderer renderer_;
    // The order of these three members matters: dir_ needs temp_, and cwd_ needs dir_. Destruction
    // runs in reverse, so cwd_ goes before the folder it uses.
    vt_test::TempFolder temp_{"fonttable"};
    std::string dir_ = temp_.Path();
    vt_test::WorkingFolder cwd_{dir_};
};

}  // namespace

TEST_F(FontTable, BuildsTheFontsOfTheDefaultEntry) {
    script::ResetFonts("fonts/fonts.lua", "");
    FontManager& fonts = FontManager::GetInstance();
    // A bitmap entry reads nothing but its file; its failed load keeps the font.
    EXPECT_NE(dynamic_cast<BitmapFont*>(fonts.Find("Small")), nullptr);
    // The entry asks for a height of 40, but its Bitmap key means that Height and Face are not
    // used.
    EXPECT_EQ(fonts.Find("Small")->GetHeight(), 0);
    auto* body = dynamic_cast<DX8Font*>(fonts.Find("Body"));
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->GetHeight(), 18);
    EXPECT_EQ(body->GetWeight(), 400);
    EXPECT_TRUE(body->GetBorder());
    EXPECT_FALSE(body->GetShadow());
    EXPECT_EQ(body->GetLineOffset(), 0);
    EXPECT_FLOAT_EQ(body->GetColorMask().y, 0.5f);
    EXPECT_FLOAT_EQ(body->GetColorMask().z, 0.25f);
    // Building fonts from a table does not choose a default font.
    EXPECT_EQ(fonts.GetDefaultFont(), nullptr);
}

TEST_F(FontTable, MappedLanguagesUseTheOtherEntryWithTheirOwnSettings) {
    script::ResetFonts("fonts/fonts.lua", "default");
    script::ResetFonts("fonts/fonts.lua", "taiwanese");
    // The language asked for is kept, not "japanese", whose entry supplied the fonts.
    EXPECT_EQ(script::GetFontLanguage(), "taiwanese");
    EXPECT_EQ(script::GetFontCharset("taiwanese"), 134);
    EXPECT_EQ(script::GetFontCharset("Chinese"), 136);
    Font* body = FontManager::GetInstance().Find("Body");
    ASSERT_NE(body, nullptr);
    // Deleted and made again: a font re-created in place would have lost its shadow.
    EXPECT_EQ(body->GetHeight(), 20);
    EXPECT_EQ(body->GetWeight(), 500);
    EXPECT_TRUE(body->GetShadow());
    EXPECT_EQ(body->GetLineOffset(), 2);
    EXPECT_NE(FontManager::GetInstance().Find("Small"), nullptr);  // untouched
}

TEST_F(FontTable, BadTablesAreLoggedAndChangeNothing) {
    // A good load first, so that the font count and language have values which the failed loads
    // could disturb.
    script::ResetFonts("fonts/fonts.lua", "default");
    const int count = FontManager::GetInstance().Count();
    script::ResetFonts("fonts/none.lua", "default");
    EXPECT_TRUE(fonttest::Log::Has("Unable to load font data fonts/none.lua!"));
    // "english" exists but maps to a missing entry, so the message names the target, "nowhere".
    script::ResetFonts("fonts/fonts.lua", "english");
    EXPECT_TRUE(fonttest::Log::Has(
        "Unable to load font data fonts/fonts.lua. No active language nowhere!"));
    script::ResetFonts("fonts/fonts.lua", "klingon");
    EXPECT_TRUE(fonttest::Log::Has("No active language klingon!"));
    // Lua names are case-sensitive, so this defines no FONTS. The table from the earlier loads
    // must not linger and be taken for it.
    std::ofstream("fonts/empty.lua") << "Fonts = {}";
    script::ResetFonts("fonts/empty.lua", "default");
    EXPECT_TRUE(
        fonttest::Log::Has("Unable to load font data fonts/empty.lua. No active FONTS object!"));
    EXPECT_EQ(FontManager::GetInstance().Count(), count);
    EXPECT_EQ(script::GetFontLanguage(), "default");
}

TEST_F(FontTable, ResizingAFontRecreatesItWithoutShadow) {
    script::ResizeFont("Title", "DejaVu Sans", 0, 24, 700, true);
    Font* title = FontManager::GetInstance().Find("Title");
    ASSERT_NE(title, nullptr);
    EXPECT_TRUE(title->GetShadow());
    // The name exists now, so the same object is re-created in place: pointers to it stay valid,
    // but the shadow goes although the arguments ask for the same as before.
    script::ResizeFont("Title", "DejaVu Sans", 0, 30, 700, true);
    EXPECT_EQ(FontManager::GetInstance().Find("Title"), title);
    EXPECT_EQ(title->GetHeight(), 30);
    EXPECT_FALSE(title->GetShadow());
    // Creating under a name in use leaves the font as it is, at 30 rather than 10.
    script::CreateFont("Title", "Other", 0, 10);
    EXPECT_EQ(title->GetHeight(), 30);
    script::SetFontBorder("Nobody", true);  // unknown names do nothing
    script::SetFontColorMask("Nobody", 0, 0, 0, 0);
}

TEST_F(FontTable, DamagedTrueTypeFilesAreRefusedWithALogLine) {
    // A font cut after its table directory, and one whose directory points past the end.
    std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf", std::ios::binary);
    std::string font((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Must stop here if the system font could not be read: substr hides a short file, and writing
    // far[20] needs the bytes to exist.
    ASSERT_GT(font.size(), 4096u);
    std::ofstream("fonts/cut.ttf", std::ios::binary) << font.substr(0, 4096);
    std::string far = font;
    // The header takes 12 bytes, and a table record holds a tag and a checksum of 4 bytes each
    // before its offset. Byte 20 is the high byte of that big-endian offset, so 0x7F moves the
    // table about 2 GB out.
    far[12 + 8] = char(0x7F);  // offset of the first table
    std::ofstream("fonts/far.ttf", std::ios::binary) << far;
    fonttest::Log::Lines().clear();
    FontManager& fonts = FontManager::GetInstance();
    // A file that cannot be registered is skipped with a log line; Init itself still succeeds.
    ASSERT_TRUE(fonts.Init("", 0, 16));
    EXPECT_TRUE(fonts.GetRegisteredFiles().empty());
    EXPECT_TRUE(fonttest::Log::Has("Unable to register font fonts/cut.ttf: "));
    EXPECT_TRUE(fonttest::Log::Has("Unable to register font fonts/far.ttf: "));
    fonts.Shutdown();
}

TEST_F(FontTable, InitRegistersTheDataFoldersTrueTypeFilesAndMakesTheDefaultFont) {
    // Copied before Init, which is what registers the files in the folder.
    std::filesystem::copy_file("/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf",
                               "fonts/serif.ttf");
    FontManager& fonts = FontManager::GetInstance();
    ASSERT_TRUE(fonts.Init("DejaVu Serif", 0, 16));
    ASSERT_EQ(fonts.GetRegisteredFiles().size(), 1u);
    const std::vector<std::string> families = gdi::RegisteredFamilies();
    EXPECT_NE(std::find(families.begin(), families.end(), "DejaVu Serif"), families.end());
    Font* def = fonts.GetDefaultFont();
    ASSERT_NE(def, nullptr);
    EXPECT_EQ(fonts.Find("default"), def);
    EXPECT_EQ(def->GetHeight(), 16);
    auto* system = dynamic_cast<DX8Font*>(def);
    ASSERT_NE(system, nullptr);
    ASSERT_NE(system->GetMainFont(), nullptr);
    // Checks the face that was really selected, not just the name passed to Init.
    EXPECT_EQ(system->GetMainFont()->family(), "DejaVu Serif");

    fonts.Shutdown();
    EXPECT_TRUE(fonts.GetRegisteredFiles().empty());
    // Shutdown has to take the family out of the GDI list as well as clear the manager's own list
    // of files.
    const std::vector<std::string> after = gdi::RegisteredFamilies();
    EXPECT_EQ(std::find(after.begin(), after.end(), "DejaVu Serif"), after.end());
}
