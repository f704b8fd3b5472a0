// The campaign's places: the tool draws the same bytes from its seeds, and what it wrote into
// data/ holds together (every file a level names exists at the size it says; differences show;
// jigsaw pieces tile their picture; counterfeits differ from the genuine things, but slightly).
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <stb_image.h>
#include <lua.hpp>

#include <sys/wait.h>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

const std::string kData = std::string(VT_SOURCE_DIR) + "/data";

struct Pic {
    int w = 0, h = 0;
    std::vector<uint8_t> px;
    const uint8_t* At(int x, int y) const { return &px[(size_t(y) * size_t(w) + size_t(x)) * 4]; }
};

Pic Load(const std::string& path) {
    Pic p;
    int n = 0;
    if (uint8_t* data = stbi_load(path.c_str(), &p.w, &p.h, &n, 4)) {
        p.px.assign(data, data + size_t(p.w) * size_t(p.h) * 4);
        stbi_image_free(data);
    }
    return p;
}

using Record = std::map<std::string, std::string>;

// The array of tables under global `name` (or its field `field`), each as key -> text.
std::vector<Record> Records(const std::string& path, const char* name,
                            const char* field = nullptr) {
    std::vector<Record> out;
    std::unique_ptr<lua_State, void (*)(lua_State*)> L(luaL_newstate(), lua_close);
    if (luaL_dofile(L.get(), path.c_str()) != LUA_OK) {
        ADD_FAILURE() << path << ": " << lua_tostring(L.get(), -1);
        return out;
    }
    lua_getglobal(L.get(), name);
    if (field && lua_istable(L.get(), -1)) lua_getfield(L.get(), -1, field);
    if (!lua_istable(L.get(), -1)) {
        ADD_FAILURE() << path << " has no table " << name;
        return out;
    }
    const int n = int(lua_rawlen(L.get(), -1));
    for (int i = 1; i <= n; ++i) {
        lua_rawgeti(L.get(), -1, i);
        Record r;
        lua_pushnil(L.get());
        while (lua_next(L.get(), -2)) {
            lua_pushvalue(L.get(), -2);
            const std::string key = lua_tostring(L.get(), -1);
            lua_pop(L.get(), 1);
            r[key] = lua_tostring(L.get(), -1);
            lua_pop(L.get(), 1);
        }
        out.push_back(r);
        lua_pop(L.get(), 1);
    }
    return out;
}

int Int(const Record& r, const char* key) { return std::atoi(r.at(key).c_str()); }
double Num(const Record& r, const char* key) { return std::atof(r.at(key).c_str()); }

// The places whose rooms are in data/: the folders under data/rooms.
std::vector<std::string> Places() {
    std::vector<std::string> codes;
    for (const auto& e : fs::directory_iterator(kData + "/rooms"))
        if (e.is_directory() && fs::exists(e.path() / (e.path().filename().string() + ".lua")))
            codes.push_back(e.path().filename().string());
    std::sort(codes.begin(), codes.end());
    return codes;
}

struct ToolRun {
    int status;
    std::string out;
};

ToolRun Tool(const std::string& args, const std::string& dir) {
    const std::string log = dir + "/placeart_output.txt";
    const std::string command =
        "'" + std::string(VT_BINARY_DIR) + "/placeart' " + args + " >'" + log + "' 2>&1";
    const int status = std::system(command.c_str());
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, vt_test::ReadFile(log)};
}

std::map<std::string, std::string> Tree(const std::string& root) {
    std::map<std::string, std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file() && e.path().filename() != "placeart_output.txt")
            files[fs::relative(e.path(), root).string()] = vt_test::ReadFile(e.path().string());
    return files;
}

TEST(Placeart, OnePlaceDrawnTwiceIsTheSameAndIsWhatDataHolds) {
    vt_test::TempFolder a("placeart_a"), b("placeart_b");
    ASSERT_EQ(Tool("--place market '" + a.Path() + "'", a.Path()).status, 0);
    // a picture an earlier drawing left in the room's folder (scenery it no longer holds) goes
    const std::string stale = b.Path() + "/rooms/market/s99_gone.png";
    fs::create_directories(b.Path() + "/rooms/market");
    ASSERT_TRUE(vt_test::WriteFile(stale, "an old picture"));
    ASSERT_EQ(Tool("--place market '" + b.Path() + "'", b.Path()).status, 0);
    EXPECT_FALSE(fs::exists(stale));
    const auto first = Tree(a.Path()), second = Tree(b.Path());
    ASSERT_GT(first.size(), 80u);
    ASSERT_EQ(first.size(), second.size());
    for (const auto& [name, bytes] : first) {
        SCOPED_TRACE(name);
        ASSERT_TRUE(second.count(name));
        EXPECT_TRUE(bytes == second.at(name)) << "differs between two runs";
        // the committed data is this output: pictures compared by their pixels (a different
        // zlib may pack the same pixels differently), tables byte for byte
        const std::string committed = kData + "/" + name;
        ASSERT_TRUE(fs::exists(committed)) << "not in data/: regenerate with placeart";
        if (name.size() > 4 && name.substr(name.size() - 4) == ".lua") {
            EXPECT_EQ(bytes, vt_test::ReadFile(committed)) << "data/ is out of date";
        } else {
            EXPECT_TRUE(Load(a / name).px == Load(committed).px) << "data/ is out of date";
        }
    }
}

TEST(Placeart, CommandLineRefusesWhatItDoesNotKnow) {
    vt_test::TempFolder dir("placeart_cli");
    struct Case {
        std::string args;
        int status;
        std::string says;
    } cases[] = {
        {"--help", 0, "usage: placeart"},
        {"--place nowhere '" + dir.Path() + "'", 2, "no place with the code 'nowhere'"},
        {"--shiny '" + dir.Path() + "'", 2, "unrecognized option '--shiny'"},
        {"", 2, "no data folder"},
        {"--place", 2, "--place needs a value"},
        {"a b", 2, "unexpected argument 'b'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.args);
        const ToolRun r = Tool(c.args, dir.Path());
        EXPECT_EQ(r.status, c.status);
        EXPECT_NE(r.out.find(c.says), std::string::npos) << r.out;
    }
}

TEST(Placeart, EveryPlaceHasThirtyThingsToFindWithNamesSetsAndClues) {
    vt_test::TempFolder dir("placeart_cat");
    const ToolRun r = Tool("--catalogue", dir.Path());
    ASSERT_EQ(r.status, 0) << r.out;
    std::map<std::string, std::set<std::string>> layers;
    std::map<std::string, std::map<std::string, int>> sets;
    std::istringstream lines(r.out);
    std::string line;
    while (std::getline(lines, line)) {
        std::vector<std::string> f;
        std::istringstream cols(line);
        for (std::string s; std::getline(cols, s, '\t');) f.push_back(s);
        ASSERT_EQ(f.size(), 7u) << line;
        for (const std::string& s : f) EXPECT_FALSE(s.empty()) << line;
        EXPECT_EQ(f[1].rfind("item_", 0), 0u) << "the list mode finds only names with 'item'";
        EXPECT_TRUE(layers[f[0]].insert(f[1]).second) << f[1] << " twice in " << f[0];
        ++sets[f[0]][f[2]];
    }
    ASSERT_FALSE(layers.empty());
    for (const auto& [place, names] : layers) {
        SCOPED_TRACE(place);
        EXPECT_GE(names.size(), 30u);
        int big = 0;  // sets large enough for a character's request
        for (const auto& [set, count] : sets[place]) big += count >= 5;
        EXPECT_GE(big, 2);
    }
}

TEST(PlaceartData, RoomLayersNamePicturesOfTheirSizeOnTheScreen) {
    const auto places = Places();
    ASSERT_FALSE(places.empty());
    for (const std::string& code : places) {
        SCOPED_TRACE(code);
        const auto layers = Records(kData + "/rooms/" + code + "/" + code + ".lua", "Layers");
        std::set<std::string> names;
        int items = 0, coins = 0;
        for (const Record& l : layers) {
            SCOPED_TRACE(l.at("Name"));
            EXPECT_TRUE(names.insert(l.at("Name")).second) << "two layers of one name";
            const Pic pic = Load(kData + "/rooms/" + l.at("Image"));
            ASSERT_GT(pic.w, 0) << "missing picture";
            EXPECT_EQ(pic.w, Int(l, "Width"));
            EXPECT_EQ(pic.h, Int(l, "Height"));
            const int x = Int(l, "X"), y = Int(l, "Y");
            EXPECT_TRUE(x >= -4 && y >= -4 && x + pic.w <= 1028 && y + pic.h <= 772)
                << "off the screen";
            if (l.at("Name").rfind("item_", 0) == 0) {
                ++items;
                // big enough to see, and opaque enough to be clicked
                int solid = 0;
                for (size_t i = 3; i < pic.px.size(); i += 4) solid += pic.px[i] > 200;
                EXPECT_GE(pic.w * pic.h, 900);
                EXPECT_GE(solid, 300);
            }
            coins += l.at("Name").find("money", 1) != std::string::npos;
        }
        EXPECT_GE(items, 30);
        EXPECT_GE(coins, 3);
    }
}

TEST(PlaceartData, DifferencesShowInTheRightHalfAndOverlapNothing) {
    for (const std::string& code : Places()) {
        for (int level = 1; level <= 2; ++level) {
            SCOPED_TRACE(code + " level " + std::to_string(level));
            const auto layers = Records(
                kData + "/levels/df_" + code + "_" + std::to_string(level) + ".lua", "Layers");
            ASSERT_GE(layers.size(), 6u);
            ASSERT_LE(layers.size(), 8u);  // 5 to 7 differences and the picture
            const Pic base = Load(kData + "/findifference/" + layers.back().at("Image"));
            ASSERT_EQ(base.w, 1024);
            ASSERT_EQ(base.h, 768);
            std::vector<std::array<int, 4>> boxes;
            for (size_t i = 0; i + 1 < layers.size(); ++i) {
                const Record& l = layers[i];
                SCOPED_TRACE(l.at("Image"));
                const Pic d = Load(kData + "/findifference/" + l.at("Image"));
                ASSERT_GT(d.w, 0);
                EXPECT_EQ(d.w, Int(l, "Width"));
                EXPECT_EQ(d.h, Int(l, "Height"));
                const int x = Int(l, "X"), y = Int(l, "Y");
                ASSERT_TRUE(x >= 512 && y >= 0 && x + d.w <= 1024 && y + d.h <= 768);
                // where the patch is solid it must differ clearly from the picture under it
                int count = 0;
                double sum = 0.0;
                for (int py = 0; py < d.h; ++py)
                    for (int px = 0; px < d.w; ++px) {
                        const uint8_t* s = d.At(px, py);
                        if (s[3] < 250) continue;
                        const uint8_t* u = base.At(x + px, y + py);
                        const int m = std::max(
                            {std::abs(s[0] - u[0]), std::abs(s[1] - u[1]), std::abs(s[2] - u[2])});
                        if (m > 20) {
                            ++count;
                            sum += m;
                        }
                    }
                EXPECT_GE(count, 80) << "too small to see";
                EXPECT_GE(count ? sum / count : 0.0, 30.0) << "too faint to see";
                for (const auto& b : boxes)
                    EXPECT_FALSE(x < b[2] && b[0] < x + d.w && y < b[3] && b[1] < y + d.h)
                        << "overlaps another";
                boxes.push_back({x, y, x + d.w, y + d.h});
            }
        }
    }
}

TEST(PlaceartData, JigsawPiecesTileThePictureExactly) {
    for (const std::string& code : Places()) {
        SCOPED_TRACE(code);
        const std::string name = "js_" + code;
        const auto pieces = Records(kData + "/levels/" + name + ".lua", "Layers");
        const auto points = Records(kData + "/layouts/" + name + ".lua", "OXRLayout", "Layout");
        ASSERT_GE(pieces.size(), 12u);
        ASSERT_GE(points.size(), pieces.size()) << "a start point for every piece";
        const Pic complete = Load(kData + "/jigsaw/" + name + "_complete.jpg");
        const Pic board = Load(kData + "/jigsaw/" + name + "_bg.png");
        ASSERT_EQ(complete.w, 1024);
        ASSERT_EQ(board.w, 1024);
        // the pieces' pictures are sprites of jigsaw/sprites.lua
        std::map<std::string, std::string> sprites;
        for (const Record& s : Records(kData + "/jigsaw/sprites.lua", "Sprites"))
            sprites[s.at("Name")] = s.at("ImageFile");
        std::vector<int> cover(1024 * 768, 0);
        int max_w = 0;
        for (const Record& r : pieces) {
            SCOPED_TRACE(r.at("Name"));
            // the game takes only layers whose Name holds "piece" for pieces
            EXPECT_NE(r.at("Name").find("piece"), std::string::npos);
            ASSERT_TRUE(sprites.count(r.at("Name"))) << "no sprite of the piece's name";
            EXPECT_EQ(sprites.at(r.at("Name")), "findifference/" + r.at("Image"))
                << "one picture, named both ways";
            EXPECT_EQ(fs::path(r.at("Image")).filename().string().rfind("tile_", 0), 0u);
            const Pic p = Load(kData + "/findifference/" + r.at("Image"));
            ASSERT_GT(p.w, 0);
            EXPECT_EQ(p.w, Int(r, "Width"));
            max_w = std::max(max_w, p.w);
            const int x0 = Int(r, "X"), y0 = Int(r, "Y");
            // the game keeps a carried piece below its top panel: the place must be there too
            EXPECT_GE(y0, std::ceil(0.085 * 768)) << "a piece that cannot be put in its place";
            int off = 0, n = 0;
            double error = 0.0;
            for (int y = 0; y < p.h; ++y)
                for (int x = 0; x < p.w; ++x) {
                    const uint8_t* s = p.At(x, y);
                    if (!s[3]) continue;
                    const int gx = x0 + x, gy = y0 + y;
                    if (gx < 0 || gy < 0 || gx >= 1024 || gy >= 768) {
                        ++off;
                        continue;
                    }
                    cover[size_t(gy) * 1024 + size_t(gx)] += s[3];
                    // a solid piece pixel away from the cut shows the finished picture
                    const bool inside =
                        x >= 4 && y >= 4 && x + 4 < p.w && y + 4 < p.h &&
                        p.At(x - 4, y - 4)[3] == 255 && p.At(x + 4, y + 4)[3] == 255 &&
                        p.At(x - 4, y + 4)[3] == 255 && p.At(x + 4, y - 4)[3] == 255;
                    if (inside && x % 7 == 3 && y % 7 == 3) {
                        const uint8_t* c = complete.At(gx, gy);
                        error +=
                            std::abs(s[0] - c[0]) + std::abs(s[1] - c[1]) + std::abs(s[2] - c[2]);
                        ++n;
                    }
                }
            EXPECT_EQ(off, 0);
            ASSERT_GT(n, 0);
            EXPECT_LE(error / n, 20.0) << "the piece does not show the finished picture";
        }
        // every pixel is covered once: alphas add up to 255 inside the picture, 0 outside
        int x0 = 1024, y0 = 768, x1 = 0, y1 = 0;
        for (int y = 0; y < 768; ++y)
            for (int x = 0; x < 1024; ++x)
                if (cover[size_t(y) * 1024 + size_t(x)]) {
                    x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x + 1),
                    y1 = std::max(y1, y + 1);
                }
        int bad = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                bad += std::abs(cover[size_t(y) * 1024 + size_t(x)] - 255) > 3;
        EXPECT_EQ(bad, 0);
        // the whole room, framed as the player saw it, at the most the pieces' start boxes leave
        // room for (the room at 0.43 of its size for the twelve largest pieces)
        EXPECT_NEAR(double(x1 - x0) / double(y1 - y0), 1024.0 / 768.0, 0.015);
        EXPECT_GE((x1 - x0) * (y1 - y0), 440 * 330);
        // The tray shows the picture plainly, washed out: its brightness follows the finished
        // picture's at more than half its contrast.
        double mb = 0.0, mc = 0.0, cov = 0.0, var = 0.0;
        const double cells = double(x1 - x0) * double(y1 - y0);
        const auto grey = [](const uint8_t* p) { return (p[0] + p[1] + p[2]) / 3.0; };
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x)
                mb += grey(board.At(x, y)) / cells, mc += grey(complete.At(x, y)) / cells;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const double c = grey(complete.At(x, y)) - mc;
                cov += (grey(board.At(x, y)) - mb) * c;
                var += c * c;
            }
        ASSERT_GT(var, 0.0);
        EXPECT_GT(cov / var, 0.5) << "the tray's picture is too faint to match pieces to";
        for (const Record& pt : points) {
            const double x = Num(pt, "x") * 1024, y = Num(pt, "y") * 768;
            EXPECT_TRUE(x > 40 && x < 984 && y > 0.085 * 768 + 40 && y < 728) << x << ", " << y;
        }
    }
}

TEST(PlaceartData, FindTheCounterfeitSetsAreNamedByTheMapsLocations) {
    // the game names the set of location n (infos/map.lua's order) "cf" + (n + 1)
    const auto map = Records(kData + "/infos/map.lua", "Map");
    ASSERT_FALSE(map.empty());
    std::map<std::string, std::string> boards;
    for (const Record& s : Records(kData + "/counterfeit/sprites.lua", "Sprites"))
        boards[s.at("Name")] = s.at("ImageFile");
    const auto rounds = Records(kData + "/infos/counterfeit_data.lua", "Counterfeit_data");
    for (size_t n = 0; n < map.size(); ++n) {
        char set[32];
        std::snprintf(set, sizeof set, "cf%03d", int(n + 1));
        SCOPED_TRACE(std::string(set) + " " + map[n].at("Code"));
        ASSERT_TRUE(boards.count(std::string(set) + "_bg"));
        EXPECT_EQ(boards.at(std::string(set) + "_bg"),
                  "counterfeit/cf_" + map[n].at("Code") + "/board.jpg");
        // the set's rounds show the location's own things
        for (const Record& r : rounds) {
            if (r.at("Name").rfind(std::string(set) + "_", 0) != 0) continue;
            EXPECT_EQ(r.at("cf_item_1").rfind("counterfeit/cf_" + map[n].at("Code") + "/", 0), 0u)
                << r.at("Name");
        }
    }
}

TEST(PlaceartData, CounterfeitsDifferSlightlyAndRoundsFitTheirLayouts) {
    const auto rounds = Records(kData + "/infos/counterfeit_data.lua", "Counterfeit_data");
    const auto sprites = Records(kData + "/counterfeit/sprites.lua", "Sprites");
    std::set<std::string> boards;
    for (const Record& s : sprites) {
        boards.insert(s.at("Name"));
        const Pic b = Load(kData + "/" + s.at("ImageFile"));
        EXPECT_EQ(b.w, 1024) << s.at("ImageFile");
        EXPECT_EQ(b.h, 1024) << s.at("ImageFile");
    }
    ASSERT_FALSE(rounds.empty());
    for (const Record& r : rounds) {
        const std::string name = r.at("Name");
        SCOPED_TRACE(name);
        const bool odd = name.rfind("cf_", 0) != 0;
        const std::string data = name.substr(0, name.rfind('_'));
        EXPECT_TRUE(boards.count(data + "_bg")) << "no board";
        const auto points = Records(kData + "/layouts/" + data + ".lua", "OXRLayout", "Layout");
        std::vector<std::string> items;
        for (int i = 1; r.count("cf_item_" + std::to_string(i)); ++i)
            items.push_back(r.at("cf_item_" + std::to_string(i)));
        // the pairs game puts its twin on the last point: it needs one point more than entries
        ASSERT_GE(points.size(), items.size() + (odd ? 0 : 1));
        ASSERT_GE(items.size(), 3u);
        for (const std::string& item : items) EXPECT_TRUE(fs::exists(kData + "/" + item)) << item;
        const std::set<std::string> distinct(items.begin(), items.end());
        if (!odd) {
            EXPECT_EQ(distinct.size(), items.size()) << "the game makes the only twin";
        } else {
            // the first repeat names the genuine picture; exactly one other picture is the fake
            ASSERT_EQ(distinct.size(), 2u);
            EXPECT_NE(items[0], items[1]);
            EXPECT_EQ(items[2], items[0]);
            EXPECT_EQ(std::count(items.begin(), items.end(), items[1]), 1);
        }
    }
    // each counterfeit against its genuine thing: the same size, a little different
    for (const std::string& code : Places())
        for (const auto& e : fs::directory_iterator(kData + "/counterfeit/cf_" + code)) {
            const std::string file = e.path().filename().string();
            // counterfeits are named <thing>_f<n>.png
            const size_t f = file.rfind("_f");
            if (f == std::string::npos || f + 2 >= file.size() ||
                !std::isdigit(static_cast<unsigned char>(file[f + 2])))
                continue;
            SCOPED_TRACE(code + "/" + file);
            const Pic fake = Load(e.path().string());
            const Pic real =
                Load(kData + "/counterfeit/cf_" + code + "/" + file.substr(0, f) + ".png");
            ASSERT_EQ(fake.w, real.w);
            ASSERT_EQ(fake.h, real.h);
            int differ = 0, solid = 0;
            for (size_t i = 0; i < real.px.size(); i += 4) {
                solid += real.px[i + 3] > 128;
                // colours weighted by their alpha: what shows on the board
                int m = std::abs(real.px[i + 3] - fake.px[i + 3]);
                for (int k = 0; k < 3; ++k)
                    m = std::max(m, std::abs(real.px[i + k] * real.px[i + 3] -
                                             fake.px[i + k] * fake.px[i + 3]) /
                                        255);
                differ += m > 40;
            }
            EXPECT_GE(differ, 20) << "a counterfeit must show";
            EXPECT_LE(differ, solid * 30 / 100) << "a counterfeit must look like the real one";
        }
}

}  // namespace

namespace {

// How much a rectangle of a picture varies: the mean absolute step between neighbours.
double Detail(const Pic& p, int x0, int y0, int w, int h) {
    double sum = 0;
    for (int y = y0; y < y0 + h; ++y)
        for (int x = x0 + 1; x < x0 + w; ++x)
            for (int c = 0; c < 3; ++c)
                sum += std::abs(int(p.At(x, y)[c]) - int(p.At(x - 1, y)[c]));
    return sum / (double(w) * h * 3);
}

}  // namespace

// The contact sheet puts a place's screens together from the files in data/: every one of its
// six screens shows a picture (a missing file would leave it flat), and the campaign's tables
// are what the tool writes from the level files there.
TEST(PlaceartData, ContactSheetShowsEveryScreenOfAPlace) {
    vt_test::TempFolder out("placeart_contact");
    const ToolRun run =
        Tool("--contact '" + out.Path() + "' --place lighthouse '" + kData + "'", out.Path());
    ASSERT_EQ(run.status, 0) << run.out;
    const Pic sheet = Load(out.Path() + "/lighthouse_contact.png");
    ASSERT_EQ(sheet.w, 1024);
    ASSERT_EQ(sheet.h, 3 * 384 + 140);
    for (int i = 0; i < 6; ++i)
        EXPECT_GT(Detail(sheet, (i % 2) * 512, 140 + (i / 2) * 384, 512, 384), 2.0)
            << "screen " << i;
    EXPECT_GT(Detail(sheet, 0, 0, 300, 140), 1.0) << "the sign";
}

TEST(PlaceartData, TheCampaignTablesAreWhatTheToolWrites) {
    vt_test::TempFolder copy("placeart_campaign");
    // the jigsaws' pieces too: a level's times give time for those that look alike
    for (const char* dir : {"infos", "levels", "localization", "backgrounds", "findifference"})
        fs::copy(kData + "/" + dir, copy.Path() + "/" + dir, fs::copy_options::recursive);
    // what the tool writes whole goes, and its block of the shared tables is cut off
    for (const char* file :
         {"infos/map.lua", "infos/minigames.lua", "infos/itemclues.lua", "infos/thing_kinds.lua",
          "localization/campaign/english.txt", "localization/campaign/german.txt"})
        fs::remove(copy.Path() + "/" + file);
    for (const char* file :
         {"infos/room.lua", "infos/items.lua", "infos/itemlist.lua", "infos/actions.lua"}) {
        const std::string text = vt_test::ReadFile(copy.Path() + "/" + file);
        const size_t block = text.find("-- >>> the campaign's rows");
        ASSERT_NE(block, std::string::npos) << file;
        ASSERT_TRUE(vt_test::WriteFile(copy.Path() + "/" + file, text.substr(0, block)));
    }
    ASSERT_EQ(Tool("--campaign '" + copy.Path() + "'", copy.Path()).status, 0);
    for (const char* file :
         {"infos/map.lua", "infos/minigames.lua", "infos/room.lua", "infos/items.lua",
          "infos/itemlist.lua", "infos/actions.lua", "infos/itemclues.lua", "infos/thing_kinds.lua",
          "localization/campaign/english.txt", "localization/campaign/german.txt"})
        EXPECT_EQ(vt_test::ReadFile(copy.Path() + "/" + file),
                  vt_test::ReadFile(kData + "/" + file))
            << file << ": data/ is out of date (placeart --campaign data)";
}

// Every thing to find shows nearly all of itself past the layers drawn in front of it (a lower
// LayerID, or the same one later in the file): scenery and pieces hide what they cover, and a
// thing or coin pile in front takes the clicks on its hit area too (a click on the mushroom's
// middle must not take the croissant standing before it).
TEST(PlaceartData, EveryThingToFindShowsNinetyPercentOfItself) {
    for (const std::string& code : Places()) {
        SCOPED_TRACE(code);
        struct Layer {
            std::string name;
            Pic pic;
            int x, y, id;
            bool clicked;  // a thing or a coin pile: its faint hit area takes clicks
        };
        std::vector<Layer> layers;
        for (const Record& l : Records(kData + "/rooms/" + code + "/" + code + ".lua", "Layers"))
            if (l.at("Name") != "background")
                layers.push_back(
                    {l.at("Name"), Load(kData + "/rooms/" + l.at("Image")), Int(l, "X"),
                     Int(l, "Y"), Int(l, "LayerID"),
                     l.at("Name").rfind("item_", 0) == 0 || l.at("Name").rfind("pickup_", 0) == 0});
        for (size_t t = 0; t < layers.size(); ++t) {
            if (layers[t].name.rfind("item_", 0) != 0) continue;
            const Layer& thing = layers[t];
            int solid = 0, seen = 0;
            for (int y = 0; y < thing.pic.h; ++y)
                for (int x = 0; x < thing.pic.w; ++x) {
                    if (thing.pic.At(x, y)[3] < 128) continue;
                    ++solid;
                    const int sx = thing.x + x, sy = thing.y + y;
                    bool covered = false;
                    for (size_t k = 0; k < layers.size() && !covered; ++k) {
                        const Layer& f = layers[k];
                        if (k == t || f.id > thing.id || (f.id == thing.id && k < t)) continue;
                        const int fx = sx - f.x, fy = sy - f.y;
                        if (fx < 0 || fy < 0 || fx >= f.pic.w || fy >= f.pic.h) continue;
                        const int a = f.pic.At(fx, fy)[3];
                        covered = f.clicked ? a > 10 : a >= 128;
                    }
                    seen += !covered;
                }
            EXPECT_GT(solid, 0) << thing.name;
            EXPECT_GE(seen * 10, solid * 9)
                << thing.name << ": " << seen << " of " << solid << " pixels show";
        }
    }
}
