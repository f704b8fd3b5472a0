// A thing a player takes leaves nothing of itself in the room's background: no cord or pole
// drawn there stays hanging in the air above the place where it stood.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace taken_thing {

const std::string kData = std::string(VT_SOURCE_DIR) + "/data";

struct Rect {
    int x = 0, y = 0, w = 0, h = 0;
};

// The layer's rectangle in the room file, and its picture's path.
bool FindLayer(const std::string& room, const std::string& name, Rect& r, std::string& image) {
    std::ifstream in(kData + "/rooms/" + room + "/" + room + ".lua");
    std::stringstream s;
    s << in.rdbuf();
    const std::string text = s.str();
    const std::regex re("Name = \"" + name +
                        "\", Image = \"([^\"]+)\", X = (-?\\d+), Y = (-?\\d+), Width = (\\d+), "
                        "Height = (\\d+)");
    std::smatch m;
    if (!std::regex_search(text, m, re)) return false;
    image = m[1];
    r = {std::atoi(m[2].str().c_str()), std::atoi(m[3].str().c_str()),
         std::atoi(m[4].str().c_str()), std::atoi(m[5].str().c_str())};
    return true;
}

// The longest run of rows in which one column of the band is a thin dark line (darker than the
// pixels four to either side by a clear step) that comes down to row `reach` or below: a cord
// reaches the thing it held, an edge of the scenery above it does not.
int LongestThinLine(const uint8_t* px, int width, int x0, int x1, int y0, int y1, int reach) {
    auto brightness = [&](int x, int y) {
        const uint8_t* p = px + (size_t(y) * size_t(width) + size_t(x)) * 3;
        return int(p[0]) + int(p[1]) + int(p[2]);
    };
    int longest = 0;
    for (int x = x0; x < x1; ++x) {
        int run = 0;
        for (int y = y0; y < y1; ++y) {
            const int b = brightness(x, y);
            const bool line = brightness(x - 4, y) - b > 60 && brightness(x + 4, y) - b > 60;
            run = line ? run + 1 : 0;
            if (y >= reach) longest = std::max(longest, run);
        }
    }
    return longest;
}

TEST(TakenThing, NothingHangsWhereItStood) {
    const struct {
        const char* room;
        const char* item;
    } cases[] = {{"market", "item_umbrella"}, {"market", "item_lantern"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.room) + " " + c.item);
        Rect thing, bg;
        std::string thing_image, bg_image;
        ASSERT_TRUE(FindLayer(c.room, c.item, thing, thing_image));
        ASSERT_TRUE(FindLayer(c.room, "background", bg, bg_image));
        int w = 0, h = 0, n = 0;
        uint8_t* px = stbi_load((kData + "/rooms/" + bg_image).c_str(), &w, &h, &n, 3);
        ASSERT_NE(px, nullptr) << bg_image;
        // The band from well above the thing down into its top, across its middle half.
        const int x0 = std::max(4, thing.x + thing.w / 4);
        const int x1 = std::min(w - 4, thing.x + thing.w * 3 / 4);
        const int y0 = std::max(0, thing.y - 60), y1 = std::min(h, thing.y + 12);
        EXPECT_LT(LongestThinLine(px, w, x0, x1, y0, y1, thing.y - 6), 12);
        stbi_image_free(px);
    }
}

}  // namespace taken_thing
