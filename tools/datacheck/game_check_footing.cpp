// A room that tells where its things rest (RestsOn: its boards, ledges and hooks, its floor and
// the upright fronts standing on it) has every thing, piece of scenery and pile of coins resting
// there: nothing hangs on a brick wall or a cabinet's door.
#include <cctype>
#include <string>

#include "datacheck/game_checker.h"
#include "datacheck/room_view.h"
#include "footing.h"

namespace datacheck::game {

void GameChecker::CheckFooting(const RoomView& view) {
    bool told = false;
    tool::Footing footing;
    for (const Row& r : Read(view.file, "RestsOn", false)) {
        told = true;
        if (!Get(r, "Floor").empty()) {
            footing.floor = Int(r, "Floor");
            continue;
        }
        const tool::FootBox b{Int(r, "X0"), Int(r, "X1"), Int(r, "Y0"), Int(r, "Y1")};
        (Get(r, "Front") == "true" ? footing.fronts : footing.surfaces).push_back(b);
    }
    if (!told) return;
    for (const RoomView::Layer& l : view.layers) {
        // things, scenery (deco_sNN_...) and coins; the room's own pieces stand where drawn
        const std::string name = Lower(l.name);
        const bool scenery = name.rfind("deco_s", 0) == 0 && name.size() > 6 &&
                             std::isdigit(static_cast<unsigned char>(name[6]));
        if (!scenery && name.rfind("item_", 0) != 0 && name.rfind("pickup_", 0) != 0) continue;
        int x = 0, y = 0;
        if (!tool::FootOf(l.View(), l.x, l.y, &x, &y) || footing.Holds(x, y)) continue;
        bool front = y >= footing.floor - tool::kFootAbove;
        Add(view.file, l.name, "-",
            "its foot (" + std::to_string(x) + ", " + std::to_string(y) + ") rests on nothing: " +
                (front ? "it hangs on an upright front standing on the floor"
                       : "it lies above the floor (y " + std::to_string(footing.floor) +
                             ") and on no board, ledge or hook of the room"));
    }
}

}  // namespace datacheck::game
