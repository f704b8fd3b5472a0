/*
 * Runs the built fontbake program through the shell and checks the two files it writes against
 * each other and against the font itself. The fixture supplies a scratch folder, a runner that
 * returns the exit code, and a loader that turns the Lua table into a map from character code to
 * rectangle. The first test bakes one font, claims each rectangle's pixels in an ownership grid,
 * and then uses that grid to place every inked pixel of the PNG. The second test feeds the tool
 * bad arguments and fonts and expects an exit code and no files.
 */
#include "platform/gdi/gdi.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <lua.hpp>

#include <sys/wait.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kSans = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

struct Rect {
    int x, y, w, h, advance_after, pre_offset;
};

class FontBake : public ::testing::Test {
protected:
    void SetUp() override {
        tool_ = std::string(VT_BINARY_DIR) + "/fontbake";
        ASSERT_TRUE(fs::exists(tool_)) << tool_;
    }

    // The arguments reach a shell as they stand, so callers quote their own paths. Returns the
    // exit code, or -1 when the shell did not exit normally, which matches none of the codes the
    // tests expect. Each run overwrites out.txt.
    int Run(const std::string& args) {
        const std::string command =
            "'" + tool_ + "' " + args + " >'" + (dir_ / "out.txt").string() + "' 2>&1";
        const int status = std::system(command.c_str());
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    }

    // Reads the glyph table the way the bitmap-font loader does: first byte of Glyph, else GlyphID.
    bool LoadTable(const std::string& path, std::string* img, int* offset,
                   std::map<int, Rect>* glyphs) {
        std::unique_ptr<lua_State, void (*)(lua_State*)> L(luaL_newstate(), lua_close);
        if (luaL_dofile(L.get(), path.c_str()) != LUA_OK) {
            ADD_FAILURE() << lua_tostring(L.get(), -1);
            return false;
        }
        lua_getglobal(L.get(), "Img");
        *img = lua_isstring(L.get(), -1) ? lua_tostring(L.get(), -1) : "";
        lua_pop(L.get(), 1);
        lua_getglobal(L.get(), "Offset");
        *offset = int(lua_tointeger(L.get(), -1));
        lua_pop(L.get(), 1);
        lua_getglobal(L.get(), "Font");
        if (!lua_istable(L.get(), -1)) return false;
        const int n = int(lua_rawlen(L.get(), -1));
        // Font stays on the Lua stack through the loop; each pass pushes one row and must pop it
        // again, or the next lua_rawgeti would index the wrong value.
        for (int i = 1; i <= n; ++i) {
            lua_rawgeti(L.get(), -1, i);
            auto field = [&](const char* key) {
                lua_getfield(L.get(), -1, key);
                const int v = int(lua_tointeger(L.get(), -1));
                lua_pop(L.get(), 1);
                return v;
            };
            lua_getfield(L.get(), -1, "Glyph");
            int code = 0;
            // The cast through int8_t keeps the sign: "A" gives 65, but a first byte of 0xE9 gives
            // -23, not 233. A code above 127 is therefore found under its own number only if it
            // comes from GlyphID.
            if (lua_isstring(L.get(), -1) && lua_rawlen(L.get(), -1) > 0)
                code = int(int16_t(int8_t(lua_tostring(L.get(), -1)[0])));
            // The Glyph value has to go before field() is called again, because field() reads from
            // whatever is on top of the stack, and that must be the row.
            lua_pop(L.get(), 1);
            if (code == 0) code = field("GlyphID");
            Rect r{field("x"), field("y"),      field("w"),
                   field("h"), field("Offset"), field("PreOffset")};
            EXPECT_EQ(field("u1"), r.x);
            EXPECT_EQ(field("v2") - field("v1"), r.h);
            // emplace refuses a key already present, so a character listed twice fails here
            // instead of silently replacing the first entry.
            EXPECT_TRUE(glyphs->emplace(code, r).second) << "code twice: " << code;
            lua_pop(L.get(), 1);
        }
        return true;
    }

    // Declared before dir_, whose initializer calls temp_.Path(); members are initialized in
    // declaration order.
    vt_test::TempFolder temp_{"fontbake"};
    fs::path dir_ = temp_.Path();
    std::string tool_;
};

TEST_F(FontBake, ImageAndTableDescribeTheSameGlyphs) {
    // Nothing here creates the fonts folder, so the tool has to make it.
    const std::string out = (dir_ / "fonts" / "small").string();
    ASSERT_EQ(Run("--out '" + out + "' --font " + kSans +
                  " --size 18 --offset 3 --img fonts/small.png "
                  "--chars 32-126,233,8364,0x4E00"),
              0);

    std::string img;
    int offset = 0;
    std::map<int, Rect> glyphs;
    ASSERT_TRUE(LoadTable(out + ".lua", &img, &offset, &glyphs));
    EXPECT_EQ(img, "fonts/small.png");
    EXPECT_EQ(offset, 3);
    // Printable ASCII, é and € by number; the ideograph is not in the face and is left out.
    EXPECT_EQ(glyphs.size(), 95u + 2u);
    // The quote and the backslash need escaping inside a Lua string, so finding them shows that
    // the table was written and read back correctly.
    EXPECT_TRUE(glyphs.count('"') && glyphs.count('\\') && glyphs.count(' '));
    EXPECT_TRUE(glyphs.count(233) && glyphs.count(8364));
    EXPECT_FALSE(glyphs.count(0x4E00));

    int w = 0, h = 0, n = 0;
    std::unique_ptr<uint8_t, void (*)(void*)> pixels(
        stbi_load((out + ".png").c_str(), &w, &h, &n, 4), stbi_image_free);
    ASSERT_TRUE(pixels);
    // A power of two shares no bit with the number below it: 256 & 255 is 0, while 300 & 299 is
    // 296.
    EXPECT_EQ(w & (w - 1), 0);  // power-of-two sides
    EXPECT_EQ(h & (h - 1), 0);

    // One entry per pixel, holding the code of the glyph that claims it, or -1 for none. The
    // bounds are asserted before the grid is indexed.
    std::vector<int> owner(size_t(w) * size_t(h), -1);
    for (const auto& [code, r] : glyphs) {
        SCOPED_TRACE(code);
        EXPECT_EQ(r.h, 18);  // every rectangle spans the cell
        ASSERT_GE(r.x, 0);
        ASSERT_GE(r.y, 0);
        ASSERT_LE(r.x + r.w, w);
        ASSERT_LE(r.y + r.h, h);
        for (int y = r.y; y < r.y + r.h; ++y)
            for (int x = r.x; x < r.x + r.w; ++x) {
                ASSERT_EQ(owner[size_t(y) * size_t(w) + size_t(x)], -1) << "rectangles overlap";
                owner[size_t(y) * size_t(w) + size_t(x)] = code;
            }
    }
    // Ink only inside rectangles, white wherever it shows; the space has none.
    std::map<int, int> ink;
    for (int i = 0; i < w * h; ++i) {
        const uint8_t* p = pixels.get() + size_t(i) * 4;
        if (p[3] == 0) continue;
        ASSERT_NE(owner[size_t(i)], -1) << "stray ink at " << i % w << "," << i / w;
        EXPECT_TRUE(p[0] == 255 && p[1] == 255 && p[2] == 255);
        ++ink[owner[size_t(i)]];
    }
    EXPECT_EQ(ink[' '], 0);
    EXPECT_GT(ink['A'], 20);
    EXPECT_GT(ink[8364], 20);

    // Drawing the rectangles one after another advances the pen as the font itself does.
    ASSERT_GT(gdi::AddFontFile(kSans), 0);
    gdi::FontRequest request;
    request.face = "DejaVu Sans";
    request.height = 18;
    auto font = gdi::CreateFont(request);
    ASSERT_TRUE(font);
    const std::u16string text = u"Jump \"quick\" \\ j\u00E9\u20AC";
    // The pen moves by w plus advance_after for each character. at() throws if the text uses a
    // character that was not baked, so new text must stay within the --chars list above.
    int pen = 0;
    for (char16_t c : text) pen += glyphs.at(c).advance_after + glyphs.at(c).w;
    EXPECT_EQ(pen, font->TextExtent(text).cx);
    gdi::ClearRegistry();
}

TEST_F(FontBake, BadArgumentsAndFontsFailWithoutOutput) {
    const std::vector<uint8_t> cut(100, 0);
    const std::string damaged = (dir_ / "cut.ttf").string();
    std::ofstream(damaged, std::ios::binary).write(reinterpret_cast<const char*>(cut.data()), 100);
    const std::string out = (dir_ / "f").string();
    struct Case {
        std::string args;
        int code;
    };
    // Code 2 stands for a command line that is refused, such as a number with trailing letters or
    // a range that runs backwards. Code 1 stands for a well-formed command whose font cannot be
    // read or has none of the characters asked for.
    const Case cases[] = {
        {"", 2},
        {"--size 20", 2},
        {"--out '" + out + "' --size 0", 2},
        {"--out '" + out + "' --size 20x", 2},
        {"--out '" + out + "' --chars abc", 2},
        {"--out '" + out + "' --chars 90-65", 2},
        {"--out '" + out + "' --bogus 1", 2},
        {"--out '" + out + "' --font '" + damaged + "'", 1},
        {"--out '" + out + "' --font " + kSans + " --chars 0x4E00-0x4E10", 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        EXPECT_EQ(Run(c.args), c.code);
        EXPECT_FALSE(fs::exists(out + ".png"));
        EXPECT_FALSE(fs::exists(out + ".lua"));
    }
}

}  // namespace
