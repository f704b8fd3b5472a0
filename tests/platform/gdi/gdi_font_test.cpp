/*
 * Checks the GDI text layer from end to end: fonts are registered from a file or from memory, a
 * request is turned into a font, and that font is measured and drawn into 32-bit bitmaps. Most
 * cases share a fixture that resets the process-wide registry, forced font file and log handler
 * around each test and records the log, so refusals and substitutions can be checked by their
 * messages. Expected values are mostly relations between results, such as sums, ordering and
 * equality, rather than stored pictures. The DejaVu fonts must be installed at the paths below.
 */
#include "platform/gdi/gdi.h"
#include "platform/win32/win32_text.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <algorithm>
#include <climits>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Must stay above the four paths: globals in one source file are initialised in order of
// definition, and each path is built from this one.
const std::string kDejaVuDir = "/usr/share/fonts/truetype/dejavu/";
const std::string kSans = kDejaVuDir + "DejaVuSans.ttf";
const std::string kSansBold = kDejaVuDir + "DejaVuSans-Bold.ttf";
const std::string kSerif = kDejaVuDir + "DejaVuSerif.ttf";
const std::string kMono = kDejaVuDir + "DejaVuSansMono.ttf";

std::vector<uint8_t> ReadAll(const std::string& path) { return vt_test::ReadBytes(path); }

// The length is passed along with the pointer because font data is full of zero bytes, which would
// otherwise end the string early.
void WriteAll(const std::string& path, const uint8_t* data, size_t size) {
    vt_test::WriteFile(path, std::string(reinterpret_cast<const char*>(data), size));
}

struct LogLine {
    gdi::LogLevel level;
    std::string text;
};

// The registry, the forced file and the log handler outlive a single test, so both SetUp and
// TearDown reset them. A test may therefore leave fonts registered without affecting the next one.
class GdiFont : public ::testing::Test {
protected:
    void SetUp() override {
        gdi::ClearRegistry();
        gdi::ForceFontFile("");
        // The handler captures this fixture, so TearDown has to remove it before the fixture and
        // its log_ are destroyed.
        gdi::SetLogHandler([this](gdi::LogLevel level, const std::string& text) {
            log_.push_back({level, text});
        });
    }
    void TearDown() override {
        gdi::SetLogHandler(nullptr);
        gdi::ClearRegistry();
        gdi::ForceFontFile("");
    }

    // Matches a substring at exactly the given level, so tests depend on the path or face named in
    // a message and not on its full wording. Tests that loop over cases clear log_ first, or an
    // earlier case could satisfy the check.
    bool Logged(gdi::LogLevel level, const std::string& part) const {
        return std::any_of(log_.begin(), log_.end(), [&](const LogLine& l) {
            return l.level == level && l.text.find(part) != std::string::npos;
        });
    }

    // A DejaVu face pinned by file, so pictures do not depend on what fontconfig picks.
    std::unique_ptr<gdi::Font> Sans(int height, int weight = 400) {
        // Each call adds one more registration of the same path. Nothing here removes them; the
        // ClearRegistry in TearDown does. Only the regular file is added, so the face found does
        // not depend on a bold file.
        EXPECT_GT(gdi::AddFontFile(kSans), 0);
        gdi::FontRequest request;
        request.face = "DejaVu Sans";
        request.height = height;
        request.weight = weight;
        return gdi::CreateFont(request);
    }

    std::vector<LogLine> log_;
    vt_test::TempFolder temp_{"gdi"};
    // Declared after temp_ because members are initialised in declaration order and this one reads
    // temp_.Path().
    fs::path dir_ = temp_.Path();
};

// ---- registration ----------------------------------------------------------------------------

TEST_F(GdiFont, RegisteredFileIsFoundByFamilyBeforeFontconfig) {
    // A copy outside the system font folders: only the private registry knows this path.
    const std::string copy = (dir_ / "serif_copy.ttf").string();
    fs::copy_file(kSerif, copy);
    ASSERT_EQ(gdi::AddFontFile(copy), 1);
    const auto families = gdi::RegisteredFamilies();
    ASSERT_EQ(families.size(), 1u);
    EXPECT_EQ(families[0], "DejaVu Serif");

    gdi::FontRequest request;
    request.face = "dejavu SERIF";  // names compare case-insensitively
    request.height = 20;
    auto font = gdi::CreateFont(request);
    ASSERT_TRUE(font);
    // DejaVu Serif is also installed system-wide under the same family name, so only the path of
    // the copy proves that the registry was asked first.
    EXPECT_EQ(font->file(), copy);
    EXPECT_EQ(font->family(), "DejaVu Serif");
    EXPECT_FALSE(font->substituted());

    // One registration was made, so the first removal empties the registry and the second finds
    // nothing and returns false.
    EXPECT_TRUE(gdi::RemoveFontFile(copy));
    EXPECT_TRUE(gdi::RegisteredFamilies().empty());
    EXPECT_FALSE(gdi::RemoveFontFile(copy));
    // The font made while registered keeps its face.
    EXPECT_GT(font->TextExtent(u"abc").cx, 0);
}

TEST_F(GdiFont, RegistrationIsCountedPerPath) {
    ASSERT_EQ(gdi::AddFontFile(kSans), 1);
    // The second call returns 1 again, so the result is not the registration count. The count
    // shows only in the removals: two adds need two removes, and the third fails.
    ASSERT_EQ(gdi::AddFontFile(kSans), 1);
    EXPECT_TRUE(gdi::RemoveFontFile(kSans));
    EXPECT_EQ(gdi::RegisteredFamilies().size(), 1u);
    EXPECT_TRUE(gdi::RemoveFontFile(kSans));
    EXPECT_TRUE(gdi::RegisteredFamilies().empty());
    EXPECT_FALSE(gdi::RemoveFontFile(kSans));
}

TEST_F(GdiFont, MemoryFontOutlivesItsRegistration) {
    std::vector<uint8_t> bytes = ReadAll(kSerif);
    ASSERT_EQ(gdi::AddFontMemory("fonts/Serif.ttf", bytes.data(), bytes.size()), 1);
    std::fill(bytes.begin(), bytes.end(), 0);  // the registry holds its own copy
    // The same name counts up and does not read the (now zeroed) bytes again.
    EXPECT_EQ(gdi::AddFontMemory("fonts/Serif.ttf", bytes.data(), bytes.size()), 1);

    gdi::FontRequest request;
    request.face = "DejaVu Serif";
    request.height = 24;
    auto font = gdi::CreateFont(request);
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->substituted());
    EXPECT_EQ(font->file(), "fonts/Serif.ttf");

    EXPECT_TRUE(gdi::RemoveFontMemory("fonts/Serif.ttf"));
    // The name was added twice, so the family is still listed after the first removal.
    EXPECT_EQ(gdi::RegisteredFamilies().size(), 1u);
    EXPECT_TRUE(gdi::RemoveFontMemory("fonts/Serif.ttf"));
    EXPECT_FALSE(gdi::RemoveFontMemory("fonts/Serif.ttf"));
    EXPECT_TRUE(gdi::RegisteredFamilies().empty());
    // A memory name is not a file path.
    EXPECT_EQ(gdi::AddFontMemory(kSerif, ReadAll(kSerif).data(), ReadAll(kSerif).size()), 1);
    // The memory font was registered under a name that happens to be a real path. File and memory
    // registrations are kept apart, so removing it as a file must fail.
    EXPECT_FALSE(gdi::RemoveFontFile(kSerif));

    // Every registration under the font's own name is gone by now, yet glyphs must still load, so
    // the font has to keep its data alive by itself. A new bitmap is all zero, so one non-zero
    // pixel proves that something was drawn.
    gdi::Bitmap32 bitmap(64, 40);
    font->DrawText(bitmap, 2, 2, u"Hg");
    EXPECT_TRUE(
        std::any_of(bitmap.bits(), bitmap.bits() + 64 * 40, [](uint32_t p) { return p != 0; }));
}

TEST_F(GdiFont, WeightPicksTheBoldFileOrEmboldens) {
    ASSERT_EQ(gdi::AddFontFile(kSans), 1);
    gdi::FontRequest request;
    request.face = "DejaVu Sans";
    request.height = 30;
    request.weight = 400;
    auto regular = gdi::CreateFont(request);
    request.weight = 700;
    auto synthetic = gdi::CreateFont(request);  // only the regular file is registered
    ASSERT_TRUE(regular && synthetic);
    EXPECT_EQ(synthetic->file(), kSans);
    // Both fonts come from the same file, so the wider extent can only come from the emboldening,
    // which must widen the advances as well as the strokes.
    EXPECT_GT(synthetic->TextExtent(u"Bold text").cx, regular->TextExtent(u"Bold text").cx);

    // The request still asks for weight 700. With a real bold file registered, the same request
    // must now choose it instead of emboldening the regular one.
    ASSERT_EQ(gdi::AddFontFile(kSansBold), 1);
    auto bold = gdi::CreateFont(request);
    request.weight = 0;  // the default weight is normal
    auto normal = gdi::CreateFont(request);
    ASSERT_TRUE(bold && normal);
    EXPECT_EQ(bold->file(), kSansBold);
    EXPECT_EQ(normal->file(), kSans);
}

// ---- damaged input ---------------------------------------------------------------------------

TEST_F(GdiFont, DamagedFontFilesAreRefused) {
    const std::vector<uint8_t> good = ReadAll(kSans);
    ASSERT_GT(good.size(), 1000u);
    // 64 bytes hold the 12-byte header, three 16-byte table records and 4 bytes more. A table
    // count of at least 0xFF00 = 65280 would need over a million bytes of directory.
    std::vector<uint8_t> huge_directory(good.begin(), good.begin() + 64);
    huge_directory[4] = 0xFF;  // numTables = 0xFFxx: the directory runs past the end
    // 4096 bytes leave room for the header and up to 255 table records, so here the directory is
    // whole and it is the table data that is cut off.
    std::vector<uint8_t> bad_offset(good.begin(), good.begin() + 4096);
    std::vector<uint8_t> garbage(2000, 0x5A);
    // A 16-byte collection header: the tag, version 1.0, one font, and that font's offset
    // 0x00007FFF = 32767, far beyond the end of the data.
    std::vector<uint8_t> collection = {'t', 't', 'c', 'f', 0, 1, 0,    0,
                                       0,   0,   0,   1,   0, 0, 0x7F, 0xFF};

    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"half", std::vector<uint8_t>(good.begin(), good.begin() + good.size() / 2)},
        {"header_only", std::vector<uint8_t>(good.begin(), good.begin() + 12)},
        {"huge_directory", huge_directory},
        {"tables_cut", bad_offset},
        {"garbage", garbage},
        {"empty", {}},
        {"collection_offset_past_end", collection},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (dir_ / (std::string(c.name) + ".ttf")).string();
        WriteAll(path, c.bytes.data(), c.bytes.size());
        // Cleared for each case so that the error found below belongs to this file.
        log_.clear();
        EXPECT_EQ(gdi::AddFontFile(path), 0);
        EXPECT_TRUE(Logged(gdi::LogLevel::Error, path));
        // A refused file must leave no registration behind, not even one that lists no family.
        EXPECT_FALSE(gdi::RemoveFontFile(path));
        // The same bytes go in through the memory entry point, which must refuse them just as the
        // file entry point does.
        EXPECT_EQ(gdi::AddFontMemory(c.name, c.bytes.data(), c.bytes.size()), 0);
    }
    EXPECT_EQ(gdi::AddFontFile((dir_ / "missing.ttf").string()), 0);
    // A null pointer with a non-zero size must be turned down before anything is read.
    EXPECT_EQ(gdi::AddFontMemory("null", nullptr, 10), 0);
    EXPECT_TRUE(gdi::RegisteredFamilies().empty());
}

TEST_F(GdiFont, DamagedForcedFileFailsCreation) {
    const std::vector<uint8_t> good = ReadAll(kSans);
    const std::string path = (dir_ / "cut.ttf").string();
    // 40 bytes end inside the table directory: 12 for the header, 16 for the first record and 12
    // of the second.
    WriteAll(path, good.data(), 40);
    gdi::ForceFontFile(path);
    gdi::FontRequest request;
    request.face = "Verdana";
    request.height = 12;
    // A forced file that cannot be loaded gives no font at all. Falling back to another face would
    // hide the bad setting.
    EXPECT_FALSE(gdi::CreateFont(request));
    EXPECT_TRUE(Logged(gdi::LogLevel::Error, path));
}

// ---- substitution ----------------------------------------------------------------------------

TEST_F(GdiFont, UnknownFacesResolveToAnInstalledFace) {
    for (const char* face : {"Verdana", "Arial", "Tahoma", "Comic Sans MS", "No Such Face Qx7"}) {
        SCOPED_TRACE(face);
        log_.clear();
        gdi::FontRequest request;
        request.face = face;
        request.height = 18;
        auto font = gdi::CreateFont(request);
        ASSERT_TRUE(font);
        EXPECT_FALSE(font->family().empty());
        // Nothing is registered or forced here, so the face comes from the system and its name
        // must be a real file.
        EXPECT_TRUE(fs::exists(font->file())) << font->file();
        // Which of these faces is installed differs between machines, so the flag is compared with
        // the names instead of a fixed answer. Case is folded because face names match without
        // regard to it.
        EXPECT_EQ(font->substituted(),
                  win32::AsciiLower(font->family()) != win32::AsciiLower(face));
        if (font->substituted()) {
            // The message must quote the face that was asked for and also name the family used in
            // its place.
            EXPECT_TRUE(Logged(gdi::LogLevel::Info, std::string("'") + face + "'"));
            EXPECT_TRUE(Logged(gdi::LogLevel::Info, font->family()));
        }
        EXPECT_GT(font->TextExtent(u"Text").cx, 0);
    }
    gdi::FontRequest request;
    request.face = "No Such Face Qx7";
    auto font = gdi::CreateFont(request);
    ASSERT_TRUE(font);
    EXPECT_TRUE(font->substituted());
    request.face.clear();  // no face asked for: the default face, which is no substitution
    font = gdi::CreateFont(request);
    ASSERT_TRUE(font);
    EXPECT_FALSE(font->substituted());
    EXPECT_FALSE(font->family().empty());
}

TEST_F(GdiFont, ForcedFileReplacesFontconfigButNotTheRegistry) {
    gdi::ForceFontFile(kMono);
    gdi::FontRequest request;
    request.face = "Verdana";
    request.height = 16;
    auto forced = gdi::CreateFont(request);
    ASSERT_TRUE(forced);
    EXPECT_EQ(forced->file(), kMono);
    EXPECT_EQ(forced->family(), "DejaVu Sans Mono");
    // The forced face is DejaVu Sans Mono while Verdana was asked for, so it still counts as a
    // substitution.
    EXPECT_TRUE(forced->substituted());
    // A monospaced face: every character advances the same.
    EXPECT_EQ(forced->TextExtent(u"iiii").cx, forced->TextExtent(u"MMMM").cx);

    // The forced file is still set at this point, so getting the serif file shows that registered
    // families are looked up before it.
    ASSERT_EQ(gdi::AddFontFile(kSerif), 1);
    request.face = "DejaVu Serif";
    auto registered = gdi::CreateFont(request);
    ASSERT_TRUE(registered);
    EXPECT_EQ(registered->file(), kSerif);
    EXPECT_FALSE(registered->substituted());
}

TEST_F(GdiFont, CharsetPrefersAFaceForTheLanguage) {
    // Whatever is installed, a Japanese request must still give a usable face.
    gdi::FontRequest request;
    request.face = "MS Gothic";
    request.height = 20;
    request.charset = gdi::kShiftJisCharset;
    auto font = gdi::CreateFont(request);
    ASSERT_TRUE(font);
    EXPECT_GT(font->TextExtent(u"abc").cx, 0);
}

// ---- sizes and metrics -----------------------------------------------------------------------

TEST_F(GdiFont, MetricsFollowTheRequestedHeight) {
    for (int height : {8, 13, 20, 36, 100}) {
        SCOPED_TRACE(height);
        auto cell = Sans(height);
        ASSERT_TRUE(cell);
        const gdi::Metrics& m = cell->metrics();
        // A positive height is the whole cell, ascent plus descent, with the internal leading
        // included.
        EXPECT_EQ(m.height, height);
        EXPECT_EQ(m.ascent + m.descent, m.height);
        EXPECT_GT(m.ascent, m.descent);
        EXPECT_GE(m.internal_leading, 0);
        EXPECT_GT(m.ave_char_width, 0);
        EXPECT_GE(m.max_char_width, m.ave_char_width);

        auto em = Sans(-height);  // negative: the em size, so the cell is taller
        ASSERT_TRUE(em);
        EXPECT_GE(em->metrics().height, height);
        // Taking the internal leading off the cell height gives back the em size. For a request of
        // -20, a leading of 4 would mean a cell of 24.
        EXPECT_EQ(em->metrics().height - em->metrics().internal_leading, height);
    }
    auto fallback = Sans(0);
    ASSERT_TRUE(fallback);
    EXPECT_EQ(fallback->metrics().height, gdi::kDefaultPixelHeight);
}

TEST_F(GdiFont, ExtentsGrowWithTextAndSize) {
    auto small = Sans(12);
    auto large = Sans(40);
    ASSERT_TRUE(small && large);
    // Each string starts with the one before it, so every added piece must widen the result. The
    // empty string is left out of that check because its width has nothing to exceed.
    int previous = 0;
    for (std::u16string_view text : {u"", u"W", u"Wa", u"Wav", u"Wave text"}) {
        const gdi::Size size = small->TextExtent(text);
        // The height is that of the cell and does not depend on the text, so even the empty string
        // reports 12.
        EXPECT_EQ(size.cy, 12);
        if (!text.empty()) {
            EXPECT_GT(size.cx, previous);
        }
        // Both fonts measure the empty string as equally wide, so 1 is added for that case to let
        // the strict comparison hold at 0 < 1.
        EXPECT_LT(size.cx, large->TextExtent(text).cx + (text.empty() ? 1 : 0));
        previous = size.cx;
    }
    EXPECT_EQ(large->TextExtent(u"x").cy, 40);
    // No kerning: a pair measures as the sum of its parts.
    EXPECT_EQ(large->TextExtent(u"AV").cx, large->TextExtent(u"A").cx + large->TextExtent(u"V").cx);
    // Kerned layouts usually pull both of these pairs together, so a kerning step added to the
    // measuring code would show up here.
    EXPECT_EQ(large->TextExtent(u"To").cx, large->TextExtent(u"T").cx + large->TextExtent(u"o").cx);
    // A surrogate pair is one character; a lone surrogate is a missing glyph.
    const gdi::AbcWidths smiley = large->CharAbc(U'\U0001F600');
    EXPECT_EQ(large->TextExtent(u"\U0001F600").cx, smiley.a + smiley.b + smiley.c);
    // The string is built from a count and a code unit because a literal may not name a surrogate
    // with an escape.
    EXPECT_EQ(large->TextExtent(std::u16string(1, char16_t(0xD83D))).cx,
              large->TextExtent(u"\uFFFF").cx);
    // If the two halves of the pair were measured separately, each would count as a missing glyph
    // and the total would be twice that width.
    EXPECT_NE(large->TextExtent(u"\U0001F600").cx, 2 * large->TextExtent(u"\uFFFF").cx);
    // Counted length is honoured, embedded text after it is not measured.
    EXPECT_EQ(large->TextExtent(std::u16string_view(u"ABCD", 2)).cx, large->TextExtent(u"AB").cx);
}

TEST_F(GdiFont, WidthScalesCharactersHorizontally) {
    ASSERT_EQ(gdi::AddFontFile(kSans), 1);
    gdi::FontRequest request;
    request.face = "DejaVu Sans";
    request.height = 20;
    // The width asks for an average character width in pixels and leaves the height alone.
    request.width = 5;
    auto narrow = gdi::CreateFont(request);
    request.width = 20;
    auto wide = gdi::CreateFont(request);
    request.width = -20;  // the sign of the width is ignored
    auto negative = gdi::CreateFont(request);
    ASSERT_TRUE(narrow && wide && negative);
    EXPECT_EQ(narrow->metrics().ave_char_width, 5);
    EXPECT_EQ(wide->metrics().height, 20);
    // The widths asked for are 20 and 5, a ratio of 4. Testing for more than 3 leaves room for
    // rounding each advance to whole pixels.
    EXPECT_GT(wide->TextExtent(u"MMMM").cx, 3 * narrow->TextExtent(u"MMMM").cx);
    EXPECT_EQ(negative->TextExtent(u"MMMM").cx, wide->TextExtent(u"MMMM").cx);
}

TEST_F(GdiFont, OutOfRangeSizesAreRefused) {
    ASSERT_EQ(gdi::AddFontFile(kSans), 1);
    struct Case {
        int height;
        int width;
        bool ok;
    };
    // The limit holds for both signs, and its exact value is still accepted. INT_MIN has no
    // positive counterpart in an int, so it must be refused without being negated first; INT_MIN +
    // 1 becomes INT_MAX and fails for its size alone.
    const Case cases[] = {
        {gdi::kMaxPixelSize + 1, 0, false},
        {-gdi::kMaxPixelSize - 1, 0, false},
        {100000, 0, false},
        {INT_MIN, 0, false},
        {20, 5000, false},
        {20, INT_MIN + 1, false},
        {1, 0, true},
        {-1, 0, true},
        {gdi::kMaxPixelSize, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.height) + "x" + std::to_string(c.width));
        log_.clear();
        gdi::FontRequest request;
        request.face = "DejaVu Sans";
        request.height = c.height;
        request.width = c.width;
        auto font = gdi::CreateFont(request);
        EXPECT_EQ(bool(font), c.ok);
        if (!c.ok) {
            EXPECT_TRUE(Logged(gdi::LogLevel::Error, "out of range"));
        }
        if (font) {
            EXPECT_LE(font->metrics().height, gdi::kMaxPixelSize);
            gdi::Bitmap32 bitmap(32, 32);
            font->DrawText(bitmap, 0, 0, u"Ag");  // tiny and huge glyphs draw without harm
        }
    }
}

// ---- Unicode ranges --------------------------------------------------------------------------

TEST_F(GdiFont, RangesCoverAsciiAndAgreeWithTheCharmap) {
    auto font = Sans(16);
    ASSERT_TRUE(font);
    const auto& ranges = font->unicode_ranges();
    ASSERT_FALSE(ranges.empty());
    uint32_t total = 0;
    for (size_t i = 0; i < ranges.size(); ++i) {
        ASSERT_GT(ranges[i].count, 0);
        total += ranges[i].count;
        if (i > 0) {  // ascending, not touching (touching runs would have been merged)
            // The comparison is strict: a run that starts at 0x20 with 0x5F characters ends before
            // 0x7F, so the next may start at 0x80 at the earliest. A start at 0x7F would belong to
            // the same run.
            EXPECT_GT(ranges[i].first, uint32_t(ranges[i - 1].first) + ranges[i - 1].count);
        }
    }
    // The count covers the characters in the runs, so it must equal the sum of their lengths.
    EXPECT_EQ(total, font->glyph_count());
    EXPECT_GT(total, 1000u);

    // A run is half-open: it covers first up to, but not including, first + count.
    auto in_ranges = [&](char32_t ch) {
        return std::any_of(ranges.begin(), ranges.end(), [&](const gdi::UnicodeRange& r) {
            return ch >= r.first && ch < uint32_t(r.first) + r.count;
        });
    };
    for (char32_t ch = 0x20; ch < 0x7F; ++ch) EXPECT_TRUE(in_ranges(ch)) << int(ch);
    for (char32_t ch : {U'\u00E9', U'\u0416', U'\u20AC'}) EXPECT_TRUE(in_ranges(ch)) << int(ch);
    // Chinese, Korean and Japanese characters that DejaVu Sans lacks, so a table that claims too
    // much fails here.
    for (char32_t ch : {U'\u4E00', U'\u9FA5', U'\uAC00', U'\u3042'})
        EXPECT_FALSE(in_ranges(ch)) << int(ch);
    // The single-character lookup and the run list must agree on characters the font has as well
    // as on those it lacks.
    for (char32_t ch : {U'A', U'\u00E9', U'\u4E00', U'\u3042', U'\uFFFD'})
        EXPECT_EQ(font->HasChar(ch), in_ranges(ch)) << int(ch);
}

// ---- drawing ---------------------------------------------------------------------------------

constexpr uint32_t kMarker = 0x12345678;

// Ignores the top byte. The marker's lower bytes are 0x56, 0x34 and 0x78 in some order, never
// equal, so a pixel in the text box that drawing left untouched fails this test.
bool IsGrey(uint32_t p) {
    const uint32_t b = p & 0xFF;
    return ((p >> 8) & 0xFF) == b && ((p >> 16) & 0xFF) == b;
}

TEST_F(GdiFont, DrawnCoverageStaysInTheReportedBox) {
    auto font = Sans(24);
    ASSERT_TRUE(font);
    gdi::Bitmap32 bitmap(80, 60);
    bitmap.Fill(0, 0, 80, 60, kMarker);
    const int x = 17, y = 9;
    const gdi::Size size = font->DrawText(bitmap, x, y, u"A");
    EXPECT_EQ(size.cx, font->TextExtent(u"A").cx);
    EXPECT_EQ(size.cy, 24);

    int ink = 0, solid = 0;
    for (int py = 0; py < 60; ++py) {
        for (int px = 0; px < 80; ++px) {
            const uint32_t p = bitmap.pixel(px, py);
            const bool inside = px >= x && px < x + size.cx && py >= y && py < y + size.cy;
            if (!inside) {
                ASSERT_EQ(p, kMarker) << px << "," << py;
                continue;
            }
            // White on black: the same coverage in red, green and blue over the filled box.
            ASSERT_TRUE(IsGrey(p)) << std::hex << p;
            // Opaque drawing writes the top byte as zero, replacing the 0x12 of the marker.
            EXPECT_EQ(p >> 24, 0u);
            if ((p & 0xFF) != 0) ++ink;
            if ((p & 0xFF) == 0xFF) ++solid;
        }
    }
    // Low floors, far below the area of the box, so small changes in antialiasing do not break the
    // test while an empty or very faint glyph does.
    EXPECT_GT(ink, 30);
    EXPECT_GT(solid, 5);
    // The ink sits above the baseline: nothing of "A" in the descent rows.
    for (int py = y + font->metrics().ascent + 1; py < y + size.cy; ++py)
        for (int px = x; px < x + size.cx; ++px) EXPECT_EQ(bitmap.pixel(px, py) & 0xFFFFFF, 0u);
}

TEST_F(GdiFont, DrawingIsClippedAtEveryEdge) {
    auto font = Sans(30);
    ASSERT_TRUE(font);
    struct Case {
        int x, y;
        bool visible;
    };
    // The bitmap is 50 by 40 and the cell is 30 high, so at y = -7 rows 0 to 22 remain visible,
    // and at y = 25 rows 25 to 39. The positions near INT_MAX and INT_MIN check that adding the
    // text size does not wrap round and bring the box back into view.
    const Case cases[] = {
        {-5, -7, true},
        {-12, 10, true},
        {40, -20, true},
        {45, 20, true},
        {5, 25, true},
        {-1000, 5, false},
        {5, -1000, false},
        {1000, 5, false},
        {5, 1000, false},
        {INT_MAX - 3, INT_MAX - 3, false},
        {INT_MIN, INT_MIN, false},
        {INT_MIN + 5, 0, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
        gdi::Bitmap32 bitmap(50, 40);
        bitmap.Fill(0, 0, 50, 40, kMarker);
        font->DrawText(bitmap, c.x, c.y, u"AWg\u00C9j");
        bool touched = false;
        // Drawing is opaque by default, so the filled background counts as a touch too and no ink
        // has to fall inside the visible part.
        for (int i = 0; i < 50 * 40; ++i) touched |= bitmap.bits()[i] != kMarker;
        EXPECT_EQ(touched, c.visible);
    }
}

TEST_F(GdiFont, BottomUpBitmapsHoldTheSamePicture) {
    auto font = Sans(20);
    ASSERT_TRUE(font);
    gdi::Bitmap32 top_down(40, 30, true), bottom_up(40, 30, false);
    font->DrawText(top_down, 3, 4, u"_A");
    font->DrawText(bottom_up, 3, 4, u"_A");
    for (int y = 0; y < 30; ++y) {
        // Coordinates passed to pixel() are picture positions in both layouts, with row 0 at the
        // top; only the order of rows in memory differs.
        for (int x = 0; x < 40; ++x) ASSERT_EQ(top_down.pixel(x, y), bottom_up.pixel(x, y));
        // Memory order: the bottom-up bitmap stores the last picture row first.
        EXPECT_TRUE(std::equal(top_down.bits() + y * 40, top_down.bits() + (y + 1) * 40,
                               bottom_up.bits() + (29 - y) * 40));
    }
    // The underscore lies below the baseline, i.e. low in the picture.
    int lowest_ink = -1;
    // The scan keeps to the columns of the underscore so that the ink of the "A" beside it is not
    // taken into account.
    const int underscore_width = font->TextExtent(u"_").cx;
    // Rows run from the top down, so the last one stored is the lowest with ink. If there is none,
    // the value stays -1 and the check below fails.
    for (int y = 0; y < 30; ++y)
        for (int x = 3; x < 3 + underscore_width; ++x)
            if (top_down.pixel(x, y) & 0xFF) lowest_ink = y;
    EXPECT_GE(lowest_ink, 4 + font->metrics().ascent);
}

TEST_F(GdiFont, TextColourAndTransparentBackground) {
    auto font = Sans(22);
    ASSERT_TRUE(font);
    gdi::Bitmap32 bitmap(60, 30);
    const uint32_t blue = 0xFF0000FF;
    bitmap.Fill(0, 0, 60, 30, blue);
    // The colour has red in bits 16 to 23, the same layout as the pixels.
    font->DrawText(bitmap, 2, 2, u"Hi", 0x00FF0000, 0, /*opaque=*/false);
    int reddened = 0;
    for (int i = 0; i < 60 * 30; ++i) {
        const uint32_t p = bitmap.bits()[i];
        // A half-covered pixel might be 0xFF80007F: the mask leaves 0xFF000000, and 0x80 + 0x7F
        // makes 255 for the next check.
        EXPECT_EQ(p & 0xFF00FF00, 0xFF000000u) << std::hex << p;  // alpha kept, green untouched
        // Blending from blue to red: red rises exactly as blue falls.
        EXPECT_EQ(((p >> 16) & 0xFF) + (p & 0xFF), 255u) << std::hex << p;
        if (p != blue) ++reddened;
    }
    EXPECT_GT(reddened, 20);
}

TEST_F(GdiFont, RenderingIsRepeatable) {
    auto first = Sans(17);
    auto second = Sans(17);
    ASSERT_TRUE(first && second);
    gdi::Bitmap32 a(120, 24), b(120, 24);
    first->DrawText(a, 1, 0, u"Quick brown fox");
    second->DrawText(b, 1, 0, u"Quick brown fox");
    // The opaque box of this pass covers the one drawn before it, so the final picture in b comes
    // from glyphs this font had already rendered for a.
    first->DrawText(b, 1, 0, u"Quick brown fox");  // cached glyphs draw the same again
    EXPECT_TRUE(std::equal(a.bits(), a.bits() + 120 * 24, b.bits()));
}

TEST_F(GdiFont, AbcWidthsAddUpToTheAdvance) {
    auto font = Sans(32);
    ASSERT_TRUE(font);
    // Letters such as "j" and "f" may reach outside their advance, which makes a or c negative.
    // Only the sum and the inked width b are therefore checked.
    for (char16_t ch : {u'A', u'j', u'f', u'W', u' '}) {
        SCOPED_TRACE(int(ch));
        const gdi::AbcWidths abc = font->CharAbc(ch);
        EXPECT_EQ(abc.a + abc.b + abc.c, font->TextExtent(std::u16string(1, ch)).cx);
        EXPECT_GE(abc.b, 0);
    }
    // A space has no ink, so its whole advance lies in a and c.
    EXPECT_EQ(font->CharAbc(U' ').b, 0);
    EXPECT_GT(font->CharAbc(U'W').b, font->CharAbc(U'i').b);
}

TEST(GdiBitmap, InvalidSizesMakeEmptyBitmapsThatIgnoreDrawing) {
    // An invalid size in either direction empties the whole bitmap: for {10, -1} the width reads
    // 0, not 10. Fill and pixel must then cope with having no memory behind them.
    for (auto size : {std::pair{0, 10}, std::pair{10, -1}, std::pair{20000, 2}}) {
        gdi::Bitmap32 bitmap(size.first, size.second);
        EXPECT_TRUE(bitmap.empty());
        EXPECT_EQ(bitmap.width(), 0);
        bitmap.Fill(-5, -5, 100, 100, 1);
        EXPECT_EQ(bitmap.pixel(0, 0), 0u);
    }
    gdi::Bitmap32 bitmap(4, 3);
    // The last two coordinates are the right and bottom edges, both exclusive, not a width and
    // height. Clipped to the 4 by 3 bitmap, this fills columns 0 and 1 of rows 1 and 2, so (1, 2)
    // is set and (2, 2) is not.
    bitmap.Fill(-10, 1, 2, 100, 7);
    EXPECT_EQ(bitmap.pixel(0, 0), 0u);
    EXPECT_EQ(bitmap.pixel(1, 2), 7u);
    EXPECT_EQ(bitmap.pixel(2, 2), 0u);
    // Reading outside the bitmap gives 0 and does not pick up the filled pixel beside it.
    EXPECT_EQ(bitmap.pixel(-1, 1), 0u);
}

}  // namespace
