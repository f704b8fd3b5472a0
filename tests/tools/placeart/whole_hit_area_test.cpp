// The pictures a player clicks as a whole thing take a click anywhere on it: every
// find-the-differences picture (transparent where nothing changed, so a recoloured rim alone
// would leave a clock's face dead) and every counterfeit board picture (a necklace's open arms
// hold nothing). The modes hit a picture where its alpha is above 10. Checked over every place,
// the levels the campaign leaves out included.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

namespace whole_hit_area {

namespace fs = std::filesystem;

constexpr int kClickAlpha = 10;  // the mode's hit test: alpha above this
// A pixel inside the thing farther than this from every clickable pixel is dead.
constexpr float kReach = 4.0f;

struct Mask {
    int w = 0, h = 0;
    std::vector<uint8_t> hit;
    bool At(int x, int y) const { return hit[size_t(y) * size_t(w) + size_t(x)] != 0; }
};

Mask Load(const std::string& path) {
    Mask m;
    int n = 0;
    if (uint8_t* data = stbi_load(path.c_str(), &m.w, &m.h, &n, 4)) {
        for (size_t i = 0; i < size_t(m.w) * size_t(m.h); ++i)
            m.hit.push_back(data[i * 4 + 3] > kClickAlpha);
        stbi_image_free(data);
    }
    return m;
}

// Pixels between clickable ones: on a row or a column, a pixel with clickable pixels on both
// sides that is farther than kReach from every clickable pixel (a brute-force look around it).
int DeadInside(const Mask& m) {
    std::vector<int> first_x(size_t(m.h), m.w), last_x(size_t(m.h), -1);
    std::vector<int> first_y(size_t(m.w), m.h), last_y(size_t(m.w), -1);
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x)
            if (m.At(x, y)) {
                first_x[size_t(y)] = std::min(first_x[size_t(y)], x);
                last_x[size_t(y)] = std::max(last_x[size_t(y)], x);
                first_y[size_t(x)] = std::min(first_y[size_t(x)], y);
                last_y[size_t(x)] = std::max(last_y[size_t(x)], y);
            }
    const int r = int(kReach);
    int dead = 0;
    for (int y = 0; y < m.h; ++y)
        for (int x = 0; x < m.w; ++x) {
            const bool between = (x > first_x[size_t(y)] && x < last_x[size_t(y)]) ||
                                 (y > first_y[size_t(x)] && y < last_y[size_t(x)]);
            if (!between || m.At(x, y)) continue;
            bool near = false;
            for (int dy = -r; dy <= r && !near; ++dy)
                for (int dx = -r; dx <= r && !near; ++dx) {
                    const int px = x + dx, py = y + dy;
                    near = float(dx * dx + dy * dy) <= kReach * kReach && px >= 0 && py >= 0 &&
                           px < m.w && py < m.h && m.At(px, py);
                }
            dead += !near;
        }
    return dead;
}

TEST(WholeHitArea, DifferencesAndCounterfeitsTakeAClickAnywhereOnTheirThing) {
    struct Case {
        const char* folder;
        const char* prefix;  // of the pictures' file names
        size_t at_least;     // pictures there, about so many for each of the fifteen places
    };
    const Case cases[] = {{"findifference", "diff_", 150}, {"counterfeit", "", 150}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        std::vector<std::string> pictures;
        for (const auto& e :
             fs::recursive_directory_iterator(std::string(VT_SOURCE_DIR) + "/data/" + c.folder)) {
            const std::string name = e.path().filename().string();
            if (name.rfind(c.prefix, 0) == 0 && name.find("_bg") == std::string::npos &&
                e.path().extension() == ".png")
                pictures.push_back(e.path().string());
        }
        ASSERT_GE(pictures.size(), c.at_least);
        std::sort(pictures.begin(), pictures.end());
        for (const std::string& path : pictures) {
            const Mask m = Load(path);
            ASSERT_GT(m.w, 0) << path;
            EXPECT_EQ(DeadInside(m), 0) << path << ": pixels inside the thing take no click";
        }
    }
}

}  // namespace whole_hit_area
