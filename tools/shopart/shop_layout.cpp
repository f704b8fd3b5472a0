#include "shop_layout.h"

#include <cstdio>

namespace shopart {

namespace {

constexpr Kind A = Kind::kAutomatic;
constexpr Kind P = Kind::kPurchasable;
constexpr Kind F = Kind::kFixed;

}  // namespace

const std::vector<Category>& Categories() {
    // The room from the back: the view out of the window, the wall, the floor, the window and
    // the ceiling; then what hangs on the wall, what stands against it, the counter at the
    // left with the parrot and the till, and the clutter in front.
    static const std::vector<Category> categories = {
        {"cabinet", {596, 404, 204, 254}, 60, 3, P, -78, 0},
        {"ceiling", {0, 0, 1024, 112}, 86, 3, A},
        {"centercase", {400, 436, 236, 270}, 56, 3, P, -40, 0},
        {"clock", {360, 82, 116, 108}, 74, 4, P},
        {"counter", {0, 430, 374, 294}, 44, 3, A},
        {"door", {348, 136, 142, 434}, 84, 3, A},
        {"flags", {480, 84, 340, 84}, 76, 1, F},
        {"floor", {0, 548, 1024, 220}, 92, 3, A},
        {"foreground", {0, 632, 1024, 136}, 10, 1, F},
        {"hanger", {786, 270, 96, 200}, 68, 1, F, 0, -30},
        {"lamps", {516, 50, 282, 212}, 30, 3, P},
        {"mat", {340, 550, 154, 46}, 82, 1, F},
        {"outside1", {512, 110, 272, 350}, 100, 1, F},
        {"outside2", {512, 110, 272, 350}, 98, 1, F},
        {"parrotstand", {132, 356, 118, 106}, 38, 3, A},
        {"parrot", {146, 292, 84, 150}, 36, 1, F},
        {"phone", {22, 384, 100, 80}, 40, 3, P},
        {"plant", {102, 456, 158, 264}, 42, 4, P, -764, 60},
        {"register", {244, 352, 116, 110}, 40, 1, F},
        {"rug", {226, 578, 610, 184}, 80, 3, P},
        {"sconces", {290, 180, 590, 130}, 72, 3, P},
        {"sidecases", {0, 90, 1024, 512}, 66, 3, P},
        {"wallcabinet", {150, 96, 160, 206}, 70, 3, P},
        {"wall", {0, 0, 1024, 572}, 95, 3, A},
        {"windows", {474, 88, 352, 394}, 88, 3, A},
    };
    return categories;
}

const Category* FindCategory(const std::string& name) {
    for (const Category& c : Categories())
        if (name == c.name) return &c;
    return nullptr;
}

std::string ItemName(const std::string& category, int item) {
    char digits[8];
    std::snprintf(digits, sizeof digits, "%03d", item);
    return "rm000_" + category + "_" + digits;
}

std::string ClockFxName(int item) { return ItemName("clock_fx", item); }

const std::vector<int>& SideShelfLines() {
    static const std::vector<int> lines = {176, 244, 312, 380};
    return lines;
}

const std::vector<int>& CentreShelfLines() {
    static const std::vector<int> lines = {528, 606};
    return lines;
}

const std::vector<TrophySlot>& TrophySlots() {
    static const std::vector<TrophySlot> slots = [] {
        std::vector<TrophySlot> s;
        // Row by row from the top, the left case's three places, then the right case's.
        for (int line : SideShelfLines()) {
            for (int x : {35, 78, 121}) s.push_back({x, line, false});
            for (int x : {903, 946, 989}) s.push_back({x, line, false});
        }
        // The grand ones on the centre case: two on the upper tier, three below.
        const int shift = FindCategory("centercase")->dx;
        for (int x : {528, 590}) s.push_back({x + shift, CentreShelfLines()[0], true});
        for (int x : {498, 559, 620}) s.push_back({x + shift, CentreShelfLines()[1], true});
        return s;
    }();
    return slots;
}

}  // namespace shopart
