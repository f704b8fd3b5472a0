// shopart: draws the player's shop, its furniture, the trophies and the game's UI pieces into
// the data folder (see kUsage).
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "shop_data.h"
#include "shop_room.h"
#include "tool_args.h"
#include "trophy_art.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop

namespace demoart {

bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    const std::string temp = path + ".tmp";
    if (!stbi_write_png(temp.c_str(), width, height, 4, rgba, width * 4) ||
        std::rename(temp.c_str(), path.c_str()) != 0) {
        std::fprintf(stderr, "shopart: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace demoart

namespace {

const char kUsage[] =
    "usage: shopart [--preview <folder>] <data folder>\n"
    "Draws the shop and the game's pieces into the data folder (folders made when missing):\n"
    "  rooms/shop.lua and rooms/rm000_*.png   the shop room: every furniture item's picture\n"
    "  infos/Shop.lua, ui_img/shop/*.png      the furniture records and their menu icons\n"
    "  trophies/, infos/trophies.lua, ui_img/trophies/   the trophies, their shelf and icons\n"
    "  --preview <folder>  also writes pictures of the shop as the player sees it at several\n"
    "               stages (shop_*.png) into the folder\n"
    "  --help       this text\n";

// The shop at one stage of the campaign: the item chosen per category, the cases and the
// trophies won.
struct Stage {
    const char* name;
    std::map<std::string, int> chosen;
    int won;
};

std::vector<Stage> Stages() {
    using M = std::map<std::string, int>;
    const M first = {{"ceiling", 1},     {"counter", 1}, {"door", 1},   {"floor", 1},
                     {"parrotstand", 1}, {"wall", 1},    {"windows", 1}};
    M early = first;
    for (const char* c : {"plant", "wallcabinet", "rug", "clock", "lamps"}) early[c] = 1;
    M middle = early;
    for (const char* c :
         {"wall", "floor", "windows", "door", "plant", "wallcabinet", "rug", "clock", "lamps"})
        middle[c] = 2;
    for (const char* c : {"phone", "sconces", "cabinet", "sidecases", "centercase"}) middle[c] = 1;
    M late = middle;
    for (const char* c : {"ceiling", "counter", "parrotstand", "sidecases", "centercase", "phone",
                          "sconces", "cabinet"})
        late[c] = 2;
    late["plant"] = 3;
    late["wall"] = 3;
    M full;
    for (const shopart::Category& c : shopart::Categories()) full[c.name] = c.variants;
    M mixed = {{"ceiling", 3},     {"counter", 2}, {"door", 3},    {"floor", 1},
               {"parrotstand", 3}, {"wall", 2},    {"windows", 1}, {"plant", 4},
               {"wallcabinet", 3}, {"rug", 1},     {"clock", 4},   {"lamps", 3},
               {"phone", 2},       {"sconces", 2}, {"cabinet", 3}, {"sidecases", 3},
               {"centercase", 0}};
    return {{"new", first, 0},  {"early", early, 4}, {"middle", middle, 12},
            {"late", late, 24}, {"full", full, 29},  {"mixed", mixed, 17}};
}

bool WritePreviews(const std::string& dir, const std::vector<shopart::RoomPiece>& pieces) {
    bool ok = true;
    for (const Stage& s : Stages()) {
        shopart::Canvas room = shopart::ComposeRoom(pieces, s.chosen);
        auto at = [&](const char* c) {
            auto it = s.chosen.find(c);
            return it == s.chosen.end() ? 0 : it->second;
        };
        for (const shopart::ShelfLayer& l :
             shopart::DrawShelfLayers(at("sidecases"), at("centercase"), s.won))
            shopart::Compose(room, l.canvas, l.x, l.y);
        ok = room.Save(dir + "/shop_" + s.name + ".png") && ok;
    }
    std::vector<shopart::Canvas> icons, trophies;
    for (const shopart::RoomPiece& p : pieces)
        if (p.category->kind != shopart::Kind::kFixed) icons.push_back(shopart::DrawIcon(p));
    for (size_t i = 0; i < shopart::Trophies().size(); ++i)
        trophies.push_back(shopart::DrawTrophy(int(i), 1.85f, shopart::kTrophyIconSize,
                                               shopart::kTrophyIconSize, 118));
    ok = shopart::Sheet(icons, 10, shopart::kCream).Save(dir + "/sheet_icons.png") && ok;
    ok = shopart::Sheet(trophies, 8, shopart::Mix(shopart::kCream, shopart::kButter, 0.5f))
             .Save(dir + "/sheet_trophies.png") &&
         ok;
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    std::string data, preview;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--preview") {
            if (i + 1 >= argc)
                return tool::UsageError("shopart", "--preview needs a folder", kUsage);
            preview = argv[++i];
        } else if (tool::IsOption(a)) {
            return tool::UnknownOption("shopart", a, kUsage);
        } else if (data.empty()) {
            data = a;
        } else {
            return tool::UsageError("shopart", "unexpected argument '" + a + "'", kUsage);
        }
    }
    if (data.empty()) return tool::UsageError("shopart", "no data folder", kUsage);
    for (const char* sub :
         {"", "/rooms", "/infos", "/trophies", "/ui_img/shop", "/ui_img/trophies"})
        if (!tool::MakeFolder("shopart", data + sub)) return 1;
    if (!preview.empty() && !tool::MakeFolder("shopart", preview)) return 1;

    const std::vector<shopart::RoomPiece> pieces = shopart::DrawRoomPieces();
    bool ok = shopart::WriteRoom(data, pieces);
    ok = shopart::WriteShop(data, pieces) && ok;
    ok = shopart::WriteTrophies(data) && ok;
    if (!preview.empty()) ok = WritePreviews(preview, pieces) && ok;
    return ok ? 0 : 1;
}
