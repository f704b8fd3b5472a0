// shopart, the tool that draws the player's shop and the game's UI pieces: two runs write the
// same bytes, and data/ holds exactly what it draws; in data/, every item of a furniture
// category lies on one place and the shop room loads with a picture on every item, the shop
// and trophy tables name what the room and the shelf hold, and every picture the game asks
// for by name is in its sprite sets.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/named_set.h"
#include "core/scripthelper.h"
#include "hom/items/hom_item_sprite.h"
#include "support/child_process.h"
#include "support/image_compare.h"
#include "support/room_fixture.h"
#include "support/test_files.h"
#include "support/uikit_fixture.h"
#include "uikit/sprite_set.h"

namespace fs = std::filesystem;

namespace {

const std::string kData = VT_SOURCE_DIR "/data";

// The game's furniture categories in the order of its enumeration, and which kind each is.
const char* const kCategories[25] = {
    "cabinet",     "ceiling",     "centercase", "clock",  "counter",  "door",     "flags",
    "floor",       "foreground",  "hanger",     "lamps",  "mat",      "outside1", "outside2",
    "parrotstand", "parrot",      "phone",      "plant",  "register", "rug",      "sconces",
    "sidecases",   "wallcabinet", "wall",       "windows"};
const std::set<std::string> kFixed = {"flags",    "foreground", "hanger", "mat",
                                      "outside1", "outside2",   "parrot", "register"};
const std::set<std::string> kAutomatic = {"ceiling",     "counter", "door",   "floor",
                                          "parrotstand", "wall",    "windows"};

// The tool's output, drawn by two runs side by side. The other tests read data/, which the
// first test finds to be exactly this output.
struct Runs {
    vt_test::TempFolder a{"shopart_a"}, b{"shopart_b"};
    bool ok = false;
    std::string log;
};

const Runs& ToolRuns() {
    static const std::unique_ptr<Runs> runs = [] {
        auto r = std::make_unique<Runs>();
        harness::ChildProcess one({VT_BINARY_DIR "/shopart", r->a.Path() + "/data"});
        harness::ChildProcess two({VT_BINARY_DIR "/shopart", r->b.Path() + "/data"});
        const bool done = one.Wait(600) && two.Wait(600);
        r->ok = done && one.Exited() && one.ExitCode() == 0 && two.Exited() && two.ExitCode() == 0;
        r->log = one.Err() + two.Err();
        return r;
    }();
    return *runs;
}

std::string Out() { return ToolRuns().a.Path() + "/data"; }

std::vector<std::string> FilesUnder(const std::string& root) {
    std::vector<std::string> files;
    for (const auto& e : fs::recursive_directory_iterator(root))
        if (e.is_regular_file()) files.push_back(fs::relative(e.path(), root).string());
    std::sort(files.begin(), files.end());
    return files;
}

// The side a picture of n pixels is stored with (the engine wants powers of two).
int Pow2(int n) {
    int p = 1;
    while (p < n) p <<= 1;
    return p;
}

// Width and height from a PNG's header; (0, 0) when the file is no PNG.
std::pair<int, int> PngSize(const std::string& path) {
    const std::string bytes = vt_test::ReadFile(path);
    if (bytes.size() < 24 || bytes.compare(1, 3, "PNG") != 0) return {0, 0};
    auto be = [&](size_t at) {
        return int((uint8_t(bytes[at]) << 24) | (uint8_t(bytes[at + 1]) << 16) |
                   (uint8_t(bytes[at + 2]) << 8) | uint8_t(bytes[at + 3]));
    };
    return {be(16), be(20)};
}

// The rows of a Lua table file run in `folder` (dofile finds files there too).
struct Row {
    std::map<std::string, std::string> text;
    std::map<std::string, int> number;
    std::string S(const std::string& k) const { return text.count(k) ? text.at(k) : ""; }
    int N(const std::string& k) const { return number.count(k) ? number.at(k) : -1; }
};

std::vector<Row> Rows(const std::string& folder, const std::string& file, const std::string& table,
                      const std::vector<std::string>& texts,
                      const std::vector<std::string>& numbers) {
    vt_test::WorkingFolder in(folder);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    EXPECT_TRUE(in.Entered() && state && script::LoadScript(state.get(), file)) << file;
    std::vector<Row> rows;
    const script::LuaObject t = script::GetGlobal(state.get(), table);
    for (size_t i = 1; t.IsTable() && i <= t.CountEntries(); ++i) {
        const script::LuaObject e = t.GetIndex((long long)i);
        Row row;
        for (const std::string& k : texts) row.text[k] = script::GetString(e, k, "");
        for (const std::string& k : numbers) row.number[k] = script::GetInt(e, k, -1);
        rows.push_back(row);
    }
    return rows;
}

std::vector<Row> RoomLayers(const std::string& folder) {
    return Rows(folder, "rooms/shop.lua", "Layers", {"Name", "Image"},
                {"X", "Y", "Width", "Height", "LayerID"});
}

// "rm000_<category>_<item>" split; false for another name.
bool SplitItem(const std::string& name, std::string& category, int& item) {
    if (name.compare(0, 6, "rm000_") != 0 || name.size() < 10) return false;
    category = name.substr(6, name.size() - 10);
    item = std::stoi(name.substr(name.size() - 3));
    return name[name.size() - 4] == '_';
}

}  // namespace

TEST(Shopart, TwoRunsWriteTheSameBytesAndDataHoldsThem) {
    ASSERT_TRUE(ToolRuns().ok) << ToolRuns().log;
    EXPECT_EQ(ToolRuns().log, "");  // nothing drawn outside its place
    const std::vector<std::string> files = FilesUnder(Out());
    for (const char* table :
         {"rooms/shop.lua", "infos/shop.lua", "infos/trophies.lua", "trophies/trophies.lua",
          "ui_img/game_sprites.lua", "customers/sprites.lua", "anim/dog_active_idle.sbp"})
        EXPECT_TRUE(std::count(files.begin(), files.end(), table)) << table;
    EXPECT_EQ(FilesUnder(ToolRuns().b.Path() + "/data"), files);
    for (const std::string& f : files) {
        const std::string bytes = vt_test::ReadFile(Out() + "/" + f);
        EXPECT_EQ(vt_test::ReadFile(ToolRuns().b.Path() + "/data/" + f), bytes)
            << f << " differs between two runs";
        EXPECT_EQ(vt_test::ReadFile(kData + "/" + f), bytes)
            << "data/" << f << " is not what shopart draws: run shopart data";
    }
}

// The rug's menu pictures keep clear of the card they stand on (the icon is 128 pixels, its card
// 136, with a frame): the wide rug is not drawn edge to edge.
TEST(Shopart, TheRugsMenuPicturesKeepClearOfTheCardsEdges) {
    for (int k = 1; k <= 3; ++k) {
        const std::string file = kData + "/ui_img/shop/rm000_rug_00" + std::to_string(k) + ".png";
        vt_test::Picture icon;
        ASSERT_TRUE(vt_test::ReadPicture(file, icon)) << file;
        int x0 = icon.width, x1 = -1;
        for (int y = 0; y < icon.height; ++y)
            for (int x = 0; x < icon.width; ++x)
                if ((icon.At(x, y) >> 24) > 12) {
                    x0 = std::min(x0, x);
                    x1 = std::max(x1, x);
                }
        ASSERT_GE(x1, x0) << file << " is empty";
        EXPECT_GE(x0, 14) << file;
        EXPECT_LE(x1, icon.width - 1 - 14) << file;
    }
}

TEST(Shopart, EveryItemOfACategoryLiesOnItsCategorysPlace) {
    std::map<std::string, std::vector<Row>> items;
    std::map<int, Row> clock_fx;
    for (const Row& layer : RoomLayers(kData)) {
        const std::string name = layer.S("Name");
        std::string category;
        int item = 0;
        if (name.compare(0, 15, "rm000_clock_fx_") == 0) {
            item = std::stoi(name.substr(15, 3));
            EXPECT_EQ(name.substr(18), "[sprite:shop_clock_fx_" + name.substr(15, 3) + "]");
            clock_fx[item] = layer;
            continue;
        }
        ASSERT_TRUE(SplitItem(name, category, item)) << name;
        EXPECT_EQ(layer.S("Image"), name + ".png");
        EXPECT_EQ(int(items[category].size()) + 1, item)
            << name << ": the items of a category are numbered 1, 2, ...";
        items[category].push_back(layer);
        EXPECT_EQ(PngSize(kData + "/rooms/" + layer.S("Image")),
                  std::make_pair(Pow2(layer.N("Width")), Pow2(layer.N("Height"))))
            << name;
    }
    EXPECT_EQ(items.size(), 25u);
    for (const char* category : kCategories) {
        const std::vector<Row>& list = items[category];
        ASSERT_FALSE(list.empty()) << category;
        if (kFixed.count(category))
            EXPECT_EQ(list.size(), 1u) << category;
        else
            EXPECT_TRUE(list.size() >= 2 && list.size() <= 4)
                << category << " has " << list.size() << " items";
        for (const Row& r : list)
            for (const char* field : {"X", "Y", "Width", "Height", "LayerID"})
                EXPECT_EQ(r.N(field), list[0].N(field))
                    << r.S("Name") << " " << field << " differs from item 1's";
    }
    ASSERT_EQ(clock_fx.size(), items["clock"].size());
    for (const auto& [item, fx] : clock_fx) {
        for (const char* field : {"X", "Y", "Width", "Height"})
            EXPECT_EQ(fx.N(field), items["clock"][0].N(field)) << field;
        EXPECT_LT(fx.N("LayerID"), items["clock"][0].N("LayerID"));  // over its clock
        const auto sheet = PngSize(kData + "/rooms/" + fx.S("Image"));
        EXPECT_EQ(sheet, std::make_pair(Pow2(8 * fx.N("Width")), Pow2(fx.N("Height"))))
            << "eight frames side by side";
    }
}

class ShopRoom : public roomtest::RoomTest {};

TEST_F(ShopRoom, LoadsWithAPictureOnEveryItem) {
    fs::copy(kData + "/rooms", dir_ + "/rooms", fs::copy_options::recursive);
    fs::create_directories(dir_ + "/ui_img");
    fs::copy(kData + "/ui_img/game_sprites.lua", dir_ + "/ui_img/game_sprites.lua");
    ui::SpriteSet::GetInstance()->SetLazyLoading(true);
    ui::SpriteSet::GetInstance()->Load("ui_img/game_sprites.lua", false);
    PutTables("{ Name = \"shop\", File = \"rooms/shop.lua\" }", "");
    hom::HOMRoom* room = LoadRoom("shop");
    ASSERT_NE(room, nullptr);
    const std::vector<Row> layers = RoomLayers(kData);
    ASSERT_EQ(room->GetItems().Count(), int(layers.size()));
    for (const Row& layer : layers) {
        const std::string name = layer.S("Name").substr(0, layer.S("Name").find('['));
        auto* item = dynamic_cast<hom::HOMItemSprite*>(room->FindItem(name));
        ASSERT_NE(item, nullptr) << name;
        EXPECT_TRUE(item->GetSprite().HasImage()) << name;
        EXPECT_NEAR(item->GetPosition().x * 1024.0f, float(layer.N("X")), 0.01f) << name;
        EXPECT_NEAR(item->GetSize().y * 768.0f, float(layer.N("Height")), 0.01f) << name;
    }
    // The clock's second hand shows one frame of its sheet, the clock's size.
    auto* fx = dynamic_cast<hom::HOMItemSprite*>(room->FindItem("rm000_clock_fx_001"));
    ASSERT_NE(fx, nullptr);
    math::Vec2 frame(0, 0);
    fx->GetSprite().GetImageSize(frame, 1.0f);
    EXPECT_NEAR(frame.x, fx->GetSize().x, 1e-5f);
    EXPECT_NEAR(frame.y, fx->GetSize().y, 1e-5f);
}

TEST(Shopart, TheShopTableOffersEveryItemTheRoomShows) {
    std::set<std::string> layers;
    for (const Row& layer : RoomLayers(kData))
        if (layer.S("Name").find('[') == std::string::npos) layers.insert(layer.S("Name"));
    const std::vector<Row> records =
        Rows(kData, "infos/shop.lua", "Shop", {"Name", "Type", "Icon", "Upgrade", "Desc"},
             {"Price", "UnlockLevel"});
    std::set<std::string> names;
    std::map<std::string, std::vector<Row>> by_category;
    for (const Row& r : records) {
        std::string category;
        int item = 0;
        ASSERT_TRUE(SplitItem(r.S("Name"), category, item)) << r.S("Name");
        EXPECT_EQ(r.S("Type"), category) << r.S("Name");
        EXPECT_TRUE(names.insert(r.S("Name")).second) << r.S("Name") << " twice";
        by_category[category].push_back(r);
    }
    EXPECT_EQ(names, layers);
    for (const auto& [category, items] : by_category) {
        for (size_t i = 0; i < items.size(); ++i) {
            const Row& r = items[i];
            if (kFixed.count(category)) {
                EXPECT_EQ(r.S("Icon"), "") << r.S("Name");
                continue;
            }
            EXPECT_EQ(PngSize(kData + "/" + r.S("Icon")), std::make_pair(128, 128)) << r.S("Name");
            EXPECT_TRUE(r.N("UnlockLevel") >= 0 && r.N("UnlockLevel") < 90) << r.S("Name");
            if (i == 0 && kAutomatic.count(category)) {
                EXPECT_EQ(r.N("Price"), 0) << r.S("Name") << " stands in every new shop";
            }
            if (i == 0) continue;
            EXPECT_GT(r.N("Price"), items[i - 1].N("Price"))
                << r.S("Name") << " must cost more than the item before";
            EXPECT_GE(r.N("UnlockLevel"), items[i - 1].N("UnlockLevel")) << r.S("Name");
            EXPECT_EQ(items[i - 1].S("Upgrade"), r.S("Name"));
        }
    }
    EXPECT_EQ(by_category.size(), 25u);
    // The shop's tutorial sends the player to buy a plant as soon as the money is above 100.
    ASSERT_FALSE(by_category["plant"].empty());
    EXPECT_EQ(by_category["plant"][0].N("UnlockLevel"), 0);
    EXPECT_LE(by_category["plant"][0].N("Price"), 100);
}

TEST(Shopart, TrophiesAreListedInTheOrderTheGameNumbersThemAndStandOnTheShelf) {
    const std::vector<Row> trophies =
        Rows(kData, "infos/trophies.lua", "Trophies", {"Name", "Image", "Icon", "Description"}, {});
    // The game awards trophy i at story level 3 (i + 1) up to level 89, the last before the end.
    ASSERT_EQ(trophies.size(), 29u);
    std::vector<std::string> names;
    for (const Row& t : trophies) names.push_back(t.S("Name"));
    num::NamedSet<std::string> set(false, true);
    for (std::string& n : names) set.Add(n, &n);
    for (int i = 0; i < set.Count(); ++i)
        EXPECT_EQ(*set.GetAt(i), names[size_t(i)]) << "trophy " << i;

    std::map<std::string, Row> shelf;
    for (const Row& l : Rows(kData, "trophies/trophies.lua", "Layers", {"Name", "Image"},
                             {"X", "Y", "ImageWidth", "ImageHeight"})) {
        EXPECT_TRUE(shelf.emplace(l.S("Name"), l).second) << l.S("Name");
        EXPECT_EQ(PngSize(kData + "/trophies/" + l.S("Image")),
                  std::make_pair(l.N("ImageWidth"), l.N("ImageHeight")))
            << l.S("Name");
        // placed as big as stored: sides of powers of two, transparent past the drawing
        EXPECT_EQ(Pow2(l.N("ImageWidth")), l.N("ImageWidth")) << l.S("Name");
        EXPECT_EQ(Pow2(l.N("ImageHeight")), l.N("ImageHeight")) << l.S("Name");
        EXPECT_TRUE(l.N("X") >= 0 && l.N("Y") >= 0 && l.N("X") < 1024 && l.N("Y") < 768)
            << l.S("Name") << " lies off the screen";
        const std::string n = l.S("Name");
        if (n.find("sidecase") != std::string::npos || n.find("centercase") != std::string::npos) {
            const std::string item = n.substr(n.size() - 3);
            EXPECT_TRUE(item == "000" || item == "002" || item == "003")
                << n;  // none bought, or a glass case
        }
    }
    for (const char* bare : {"sidecase_shelves_000", "centercase_stand_000"})
        EXPECT_TRUE(shelf.count(bare)) << bare;
    std::set<std::string> images;
    for (const Row& t : trophies) {
        EXPECT_NE(t.S("Image").find("trophy"), std::string::npos) << t.S("Name");
        EXPECT_TRUE(shelf.count(t.S("Image"))) << t.S("Name") << " has no layer on the shelf";
        EXPECT_TRUE(images.insert(t.S("Image")).second) << t.S("Image") << " twice";
        EXPECT_EQ(PngSize(kData + "/ui_img/" + t.S("Icon") + ".png"), std::make_pair(128, 128))
            << t.S("Name");
        EXPECT_FALSE(t.S("Description").empty());
    }
}

class GameSprites : public uikittest::UikitTest {};

TEST_F(GameSprites, EveryPictureTheGameAsksForByNameIsInItsSpriteSets) {
    // Loaded from data/ as the game loads them: customers/sprites.lua brings the game's pieces.
    vt_test::WorkingFolder in(kData);
    ASSERT_TRUE(in.Entered());
    ui::SpriteSet* set = ui::SpriteSet::GetInstance();
    set->SetLazyLoading(true);
    set->Load("customers/sprites.lua", false);
    set->Load("ui_img/sprites.lua", false);
    auto numbered = [](const std::string& prefix, int from, int to, const std::string& tail = "") {
        std::vector<std::string> out;
        for (int i = from; i <= to; ++i) {
            char n[8];
            std::snprintf(n, sizeof n, "%03d", i);
            out.push_back(prefix + n + tail);
        }
        return out;
    };
    std::vector<std::string> wanted = {"ui_radiallock_001", "ui_quickfind_001",
                                       "spr_wrongclick_001", "ui_customerbar_001"};
    for (auto list :
         {numbered("ui_clocknum_", 0, 9), numbered("ui_jclocknum_", 0, 9),
          numbered("ui_rstar_", 1, 3), numbered("ui_dot_", 1, 2), numbered("ui_metasquare_", 1, 3),
          numbered("ui_radialtxt_", 1, 4), numbered("ui_customercircle_", 1, 4),
          numbered("ui_fsmoney_", 1, 3), numbered("ui_money_", 1, 3),
          numbered("ui_customer_", 1, 25), numbered("ui_customer_", 1, 25, "_sad"),
          numbered("ui_findxport_", 1, 15), numbered("ui_charport2_", 1, 15),
          numbered("ui_roundnumber_", 1, 9), numbered("shop_clock_fx_", 1, 4)})
        wanted.insert(wanted.end(), list.begin(), list.end());
    for (const char* type : {"df", "js", "ho", "nh", "pc", "rm", "cf", "rc"})
        for (const char* state : {"_002", "_003"})
            wanted.push_back(std::string("ui_") + type + state);
    for (const std::string& name : wanted) {
        ui::SpriteInstance* sprite = set->FindAndLoad(name);
        ASSERT_NE(sprite, nullptr) << name;
        EXPECT_NE(sprite->GetImage(), nullptr) << name;
    }
    EXPECT_EQ(set->Find("spr_wrongclick_001")->GetFrameCount(), 8);  // the mode plays it through
    EXPECT_FALSE(log_.Has("Missing Sprite")) << log_.All();
    EXPECT_FALSE(log_.Has("Only pow2 textures")) << log_.All();
    // A face is as large as the card shows it inside its ring (the game sizes the face to its
    // picture): the padding of its picture is cut off.
    math::Vec2 face(0, 0);
    set->Find("ui_customer_001")->GetFrameSize(face);
    EXPECT_NEAR(face.x * 1024.0f, 48.0f, 0.01f);
    EXPECT_NEAR(face.y * 768.0f, 48.0f, 0.01f);
    EXPECT_FALSE(log_.Has("Duplicate sprite")) << log_.All();
    EXPECT_TRUE(fs::is_regular_file("ui_img/ui_tutorial_arrow_001.png"));

    // The hint dog: every bone of an animation has the same number of frames (the binary
    // animation format keeps one count for all) and a picture.
    for (const char* anim : {"dog_active_idle", "dog_inactive_idle", "dog_active_bark"}) {
        std::unique_ptr<script::LuaState> state = script::CreateLuaState();
        ASSERT_TRUE(script::LoadScript(state.get(), std::string("anim/") + anim + ".sbp")) << anim;
        const script::LuaObject bones = script::GetGlobal(state.get(), "AnimationData");
        ASSERT_TRUE(bones.IsTable() && bones.CountEntries() >= 8) << anim;
        size_t frames = 0;
        for (size_t i = 1; i <= bones.CountEntries(); ++i) {
            const script::LuaObject bone = bones.GetIndex((long long)i);
            EXPECT_TRUE(fs::is_regular_file(script::GetString(bone, "DefaultImg", "")))
                << anim << " bone " << i;
            const size_t n = script::GetField(bone, "Frames").CountEntries();
            if (i == 1) frames = n;
            EXPECT_EQ(n, frames) << anim << " bone " << i;
        }
        EXPECT_GT(frames, 10u) << anim;
    }
}
