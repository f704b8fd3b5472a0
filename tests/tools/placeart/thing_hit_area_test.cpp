// The things' pictures in data/ are fair to click: the modes take a click where a picture's
// alpha is above 10, and the ring-shaped and curved things (the doughnut, the banana, the
// horseshoe) take it in their middle, a little off their edge too, in the rooms and on the
// counterfeit boards alike.
#include <gtest/gtest.h>
#include <stb_image.h>

#include <filesystem>
#include <string>
#include <vector>

namespace thing_hit_area {

namespace fs = std::filesystem;

constexpr int kClickAlpha = 10;  // the modes' hit test: alpha above this

struct Alpha {
    int w = 0, h = 0;
    std::vector<uint8_t> a;
    int At(int x, int y) const { return a[size_t(y) * size_t(w) + size_t(x)]; }
    bool Hit(int x, int y) const { return At(x, y) > kClickAlpha; }
};

Alpha Load(const std::string& path) {
    Alpha p;
    int n = 0;
    if (uint8_t* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4)) {
        for (size_t i = 0; i < size_t(p.w) * size_t(p.h); ++i) p.a.push_back(data[i * 4 + 3]);
        stbi_image_free(data);
    }
    return p;
}

// Every picture of these things under data/rooms and data/counterfeit (fakes included).
std::vector<std::string> Pictures() {
    std::vector<std::string> out;
    const std::string data = std::string(VT_SOURCE_DIR) + "/data";
    for (const char* dir : {"/rooms", "/counterfeit"})
        for (const auto& e : fs::recursive_directory_iterator(data + dir)) {
            const std::string name = e.path().filename().string();
            for (const char* id : {"donut", "banana", "horseshoe"})
                if (name.rfind(id, 0) == 0 && e.path().extension() == ".png")
                    out.push_back(e.path().string());
        }
    return out;
}

TEST(ThingHitArea, RingsAndCurvesTakeAClickInTheirMiddleAndJustOffTheirEdge) {
    const std::vector<std::string> pictures = Pictures();
    ASSERT_GE(pictures.size(), 6u);  // in several rooms and on the boards
    for (const std::string& path : pictures) {
        SCOPED_TRACE(path);
        const Alpha p = Load(path);
        ASSERT_GT(p.w, 0);
        // the middle of what a player sees: the doughnut's hole, between the horseshoe's arms,
        // inside the banana's curve
        double sx = 0, sy = 0;
        int seen = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x)
                if (p.At(x, y) >= 128) sx += x, sy += y, ++seen;
        ASSERT_GT(seen, 0);
        EXPECT_TRUE(p.Hit(int(sx / seen), int(sy / seen)));

        // no pixel a miss that the thing encloses: a flood from the border over the misses
        // reaches every one of them
        std::vector<uint8_t> reached(p.a.size(), 0);
        std::vector<int> stack;
        auto seed = [&](int x, int y) {
            const size_t i = size_t(y) * size_t(p.w) + size_t(x);
            if (!p.Hit(x, y) && !reached[i]) reached[i] = 1, stack.push_back(int(i));
        };
        for (int x = 0; x < p.w; ++x) seed(x, 0), seed(x, p.h - 1);
        for (int y = 0; y < p.h; ++y) seed(0, y), seed(p.w - 1, y);
        while (!stack.empty()) {
            const int x = stack.back() % p.w, y = stack.back() / p.w;
            stack.pop_back();
            if (x > 0) seed(x - 1, y);
            if (x + 1 < p.w) seed(x + 1, y);
            if (y > 0) seed(x, y - 1);
            if (y + 1 < p.h) seed(x, y + 1);
        }
        int enclosed = 0, near_miss = 0;
        for (int y = 0; y < p.h; ++y)
            for (int x = 0; x < p.w; ++x) {
                if (p.Hit(x, y)) continue;
                enclosed += !reached[size_t(y) * size_t(p.w) + size_t(x)];
                // two pixels off a seen pixel is still a hit
                for (int dy = -2; dy <= 2; ++dy)
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int nx = x + dx, ny = y + dy;
                        if (nx >= 0 && ny >= 0 && nx < p.w && ny < p.h && p.At(nx, ny) >= 128 &&
                            dx * dx + dy * dy <= 4) {
                            ++near_miss;
                            dy = dx = 3;
                        }
                    }
            }
        EXPECT_EQ(enclosed, 0);
        EXPECT_EQ(near_miss, 0);
        // and the area is the thing's, not its rectangle's
        EXPECT_FALSE(p.Hit(0, 0));
    }
}

}  // namespace thing_hit_area
