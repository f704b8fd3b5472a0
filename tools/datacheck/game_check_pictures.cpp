// Checks that look at the pictures themselves: the shop's furniture must show beside the shop's
// card, and a room's thing must have an area a player can hit.
#include <cmath>
#include <cstdio>

#include "datacheck/game_checks.h"
#include "datacheck/screen_pictures.h"
#include "look/layer_names.h"

namespace datacheck::game {

namespace {

// The share of a furniture item's seen pixels that must stay uncovered.
constexpr float kShownShare = 0.5f;

// The shop's categories the others stand on or in front of.
const char* const kUnderlays[] = {"outside1", "outside2", "wall", "floor", "rug", "mat"};

// A thing is hard to hit when no disc of this radius (pixels) fits into its clickable area.
constexpr float kThinRadius = 5.0f;

}  // namespace

// The radius of the largest disc that fits into the pixels whose alpha is above `threshold`
// (0 when there are none).
static float InnerRadius(const std::vector<uint8_t>& alpha, int w, int h, uint8_t threshold) {
    // two-pass chamfer distance (3-4 weights) to the nearest pixel outside
    const int big = 1 << 28;
    std::vector<int> d(alpha.size());
    auto at = [&](int x, int y) -> int {
        return x < 0 || y < 0 || x >= w || y >= h ? 0 : d[size_t(y) * size_t(w) + size_t(x)];
    };
    for (size_t i = 0; i < d.size(); ++i) d[i] = alpha[i] > threshold ? big : 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            int& v = d[size_t(y) * size_t(w) + size_t(x)];
            if (!v) continue;
            v = std::min({v, at(x - 1, y) + 3, at(x, y - 1) + 3, at(x - 1, y - 1) + 4,
                          at(x + 1, y - 1) + 4});
        }
    int best = 0;
    for (int y = h - 1; y >= 0; --y)
        for (int x = w - 1; x >= 0; --x) {
            int& v = d[size_t(y) * size_t(w) + size_t(x)];
            if (!v) continue;
            v = std::min({v, at(x + 1, y) + 3, at(x, y + 1) + 3, at(x + 1, y + 1) + 4,
                          at(x - 1, y + 1) + 4});
            best = std::max(best, v);
        }
    return float(best) / 3.0f;
}

void ShopViewCheck::Run(GameContext& game) {
    const std::string room = "rooms/shop.lua", panel = "ui/oxr_shop.ui";
    if (!game.Exists(room) || game.Path(panel).empty()) return;
    const std::vector<ScreenWidget> panels = game.Widgets(panel);
    struct Item {
        std::string name, category;
        ScreenBox rect;
        int layer = 0;
        AlphaPicture alpha;
    };
    std::vector<Item> items;
    for (const Row& r : game.Read(room, "Layers")) {
        Item it;
        it.name = Get(r, "Name");
        const std::string lower = Lower(it.name);
        // rm000_<category>_<nnn>; the clock's ticking hand is part of its clock
        const size_t last = lower.rfind('_');
        if (lower.rfind("rm000_", 0) != 0 || last == std::string::npos || last <= 6) continue;
        it.category = lower.substr(6, last - 6);
        if (!std::count(std::begin(kCategories), std::end(kCategories), it.category)) continue;
        it.rect = {it.name, Int(r, "X"), Int(r, "Y"), Int(r, "Width"), Int(r, "Height")};
        it.layer = Int(r, "LayerID");
        const std::string image = "rooms/" + Get(r, "Image");
        if (!LoadAlpha(game.Path(image), it.alpha))
            continue;  // a missing picture is found elsewhere
        items.push_back(std::move(it));
    }
    for (const Item& it : items) {
        const bool underlay = std::count(std::begin(kUnderlays), std::end(kUnderlays), it.category);
        int seen = 0, covered = 0;
        std::string by;
        std::map<std::string, int> blame;
        for (int y = 0; y < it.rect.h && y < it.alpha.h; ++y)
            for (int x = 0; x < it.rect.w && x < it.alpha.w; ++x) {
                if (it.alpha.At(x, y) < kSeenAlpha) continue;
                const int sx = it.rect.x + x, sy = it.rect.y + y;
                if (sx < 0 || sy < 0 || sx >= kScreenW || sy >= kScreenH) continue;
                ++seen;
                const std::string* hit = nullptr;
                for (const ScreenWidget& panel : panels)
                    if (panel.box.Contains(sx, sy)) {
                        hit = &panel.box.name;
                        break;
                    }
                // any item of another category drawn in front (a lower LayerID); the room's
                // backdrop and floor coverings lie under the rest by design
                for (size_t k = 0; !hit && !underlay && k < items.size(); ++k) {
                    const Item& o = items[k];
                    if (o.category == it.category || o.layer >= it.layer) continue;
                    const int ox = sx - o.rect.x, oy = sy - o.rect.y;
                    if (ox < o.rect.w && oy < o.rect.h && o.alpha.At(ox, oy) >= kSeenAlpha)
                        hit = &o.category;
                }
                if (hit) ++covered, ++blame[*hit];
            }
        if (seen == 0 || float(seen - covered) >= kShownShare * float(seen)) continue;
        for (const auto& [name, count] : blame)
            if (by.empty() || count > blame[by]) by = name;
        char text[160];
        std::snprintf(text, sizeof text, "%d%% of its picture is covered (most by %s)",
                      int(std::lround(100.0f * float(covered) / float(seen))), by.c_str());
        game.Add(room, it.name, "-", text);
    }
}

void ThingAreaCheck::Run(GameContext& game) {
    const RoomTables& tables = game.Rooms();
    for (const auto& [key, view] : game.RoomViews())
        for (const Row& l : game.Read(view->file, "Layers")) {
            const std::string name = Get(l, "Name"), image = Get(l, "Image");
            if (tables.items.count(Lower(name)) && tool::layer_name::IsThingToFind(name))
                CheckThing(game, view->file, name,
                           game.Exists("rooms/" + image) ? "rooms/" + image : image);
        }
}

void ThingAreaCheck::CheckThing(GameContext& game, const std::string& file, const std::string& row,
                                const std::string& image) {
    AlphaPicture a;
    if (!LoadAlpha(game.Path(image), a)) return;
    const float r = InnerRadius(a.alpha, a.w, a.h, kClickAlpha);
    if (r >= kThinRadius) return;
    char text[160];
    std::snprintf(text, sizeof text,
                  "clickable area at most %.0f pixels across: too thin to hit (give the "
                  "picture a margin)",
                  std::floor(2.0f * r));
    game.Add(file, row, "Image", text, true);
}

}  // namespace datacheck::game
