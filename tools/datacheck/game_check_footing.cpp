// A room that tells where its things rest (RestsOn: its boards, ledges and hooks, its floor and
// the upright fronts standing on it, its open water) has every thing, piece of scenery and pile of
// coins resting there (look/footing.h): nothing hangs on a brick wall, a cabinet's door or in the
// air, nothing leans out over a board's end or stands in the water, nothing sinks beside a
// tabletop, and nothing is cut by the picture's edge. So does every trophy on the boards of its
// case in the shop, whichever of the case's items is bought.
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "datacheck/game_checks.h"
#include "datacheck/room_view.h"
#include "look/footing.h"
#include "look/layer_names.h"

namespace datacheck::game {

namespace {

std::string Where(const tool::Foot& f, const tool::Footing& footing, bool floats) {
    const std::string at = "its foot (" + std::to_string(f.x) + ", " + std::to_string(f.y) + ")";
    switch (footing.Where(f, floats)) {
        case tool::Rest::kRests:
            break;
        case tool::Rest::kInAir:
            return at + " rests on nothing: it lies above the floor (y " +
                   std::to_string(footing.floor) + ") and on no board, ledge or hook of the room";
        case tool::Rest::kOnFront:
            return at + " rests on nothing: it hangs on an upright front standing on the floor";
        case tool::Rest::kBesideFront:
            return at +
                   " stands on the floor level with an upright front, against its side: it seems "
                   "to hang there, sunk below the front's top";
        case tool::Rest::kBeforeFront:
            return at +
                   " stands on the floor before an upright front, but less than half of it "
                   "lies below the front's foot: it seems to hang on the front";
        case tool::Rest::kThrough:
            return at + " rests on a board, but the drawing hangs on to y " +
                   std::to_string(f.bottom) + ", below its edge: it seems stuck through it";
        case tool::Rest::kPastEnd:
            return "its base (x " + std::to_string(f.base0) + " to " + std::to_string(f.base1) +
                   ", y " + std::to_string(f.y) +
                   ") lies partly past a board's end: what a thing stands on rests wholly on the "
                   "board, or it falls";
        case tool::Rest::kLeaning:
            return at + " stands on a board, but its weight bears down at x " +
                   std::to_string(f.weight) + ", past the board's end or, on a sill before open " +
                   "water, beside its base (x " + std::to_string(f.base0) + " to " +
                   std::to_string(f.base1) + "): it leans out on nothing and falls";
        case tool::Rest::kInWater:
            return "its base (x " + std::to_string(f.base0) + " to " + std::to_string(f.base1) +
                   ", y " + std::to_string(f.y) +
                   ") lies in open water, and it does not float: it stands in the water";
        case tool::Rest::kOffPicture:
            return "its drawing (x " + std::to_string(f.left) + " to " + std::to_string(f.right) +
                   ", y " + std::to_string(f.top) + " to " + std::to_string(f.bottom) +
                   ") is cut by the picture's edge: half a thing rests on nothing";
    }
    return std::string();
}

}  // namespace

void FootingCheck::Run(GameContext& game) {
    for (const auto& [key, view] : game.RoomViews()) CheckRoom(game, *view);
}

void FootingCheck::CheckRoom(GameContext& game, const RoomView& view) {
    bool told = false;
    tool::Footing footing;
    footing.width = kScreenW, footing.height = kScreenH;
    for (const Row& r : game.Read(view.file, "RestsOn", false)) {
        told = true;
        if (!Get(r, "Floor").empty()) {
            footing.floor = Int(r, "Floor");
            continue;
        }
        const tool::FootBox b{Int(r, "X0"), Int(r, "X1"),   Int(r, "Y0"),
                              Int(r, "Y1"), Int(r, "Open"), Get(r, "Sill") == "true"};
        (Get(r, "Front") == "true"   ? footing.fronts
         : Get(r, "Water") == "true" ? footing.waters
                                     : footing.surfaces)
            .push_back(b);
    }
    if (!told) return;
    for (size_t k = 0; k < view.layers.size(); ++k) {
        const RoomView::Layer& l = view.layers[k];
        // things, scenery and coins; the room's own pieces stand where drawn
        namespace name = tool::layer_name;
        if (!name::IsThing(l.name) && !name::IsScenery(l.name) && !name::IsPickUp(l.name)) continue;
        tool::Foot foot;
        if (!tool::FootOf(l.View(), l.x, l.y, &foot)) continue;
        const Kind* kind = game.KindAt(view, k);
        const std::string where = Where(foot, footing, kind && kind->floats);
        if (!where.empty()) game.Add(view.file, l.name, "-", where);
    }
}

void TrophyFootingCheck::Run(GameContext& game) {
    const std::string shelf = "trophies/trophies.lua";
    // the boards of each case, by its item
    std::map<std::string, std::map<int, std::vector<tool::FootBox>>> cases;
    for (const Row& r : game.Read(shelf, "RestsOn", false))
        cases[Get(r, "Case")][Int(r, "Item")].push_back(
            {Int(r, "X0"), Int(r, "X1"), Int(r, "Y0"), Int(r, "Y1")});
    if (cases.empty()) return;
    for (const Row& l : game.Read(shelf, "Layers", false)) {
        const std::string name = Get(l, "Name");
        if (!Contains(name, "trophy")) continue;
        AlphaPicture pic;
        tool::Foot foot;
        if (!LoadAlpha(game.Path("trophies/" + Get(l, "Image")), pic, true) ||
            !tool::FootOf({pic.w, pic.h, pic.rgba.data()}, Int(l, "X"), Int(l, "Y"), &foot))
            continue;
        // its case: the one a board of some item of which it stands on or leans from
        auto on = [&](const std::vector<tool::FootBox>& boards) {
            tool::Footing footing;
            footing.width = kScreenW, footing.height = kScreenH;
            footing.surfaces = boards;
            return footing;
        };
        const std::map<int, std::vector<tool::FootBox>>* its = nullptr;
        std::string category;
        for (const auto& [name_of_case, items] : cases)
            for (const auto& [item, boards] : items)
                if (!its && on(boards).Where(foot) != tool::Rest::kInAir)
                    its = &items, category = name_of_case;
        if (!its) {
            game.Add(shelf, name, "-",
                     "its foot (" + std::to_string(foot.x) + ", " + std::to_string(foot.y) +
                         ") rests on no board of a case: it stands in the air");
            continue;
        }
        for (const auto& [item, boards] : *its) {
            const std::string why = Where(foot, on(boards), false);
            if (!why.empty())
                game.Add(shelf, name, "-",
                         "with the " + category + " item " + std::to_string(item) + ": " + why);
        }
    }
}

}  // namespace datacheck::game
