// A room's drawing is of a kind (its layer's name: look/layer_names.h, with the kinds' sets and
// what a player takes each for in infos/thing_kinds.lua): asked for a thing, a player clicks what
// he takes for it, so nothing else the level draws may be of its kind or of one he takes for it (a
// spyglass beside the telescope, the quill where a feather is asked for); asked for a set, he
// clicks every thing he would put in it, so the set takes each such thing the room draws.
#include <set>
#include <string>
#include <vector>

#include "datacheck/game_checks.h"
#include "datacheck/room_view.h"
#include "look/layer_names.h"

namespace datacheck::game {

namespace {

bool Has(const std::vector<std::string>& words, const std::string& w) {
    for (const std::string& x : words)
        if (x == w) return true;
    return false;
}

}  // namespace

void KindsCheck::Run(GameContext& game) {
    // the findings made, each told once a room
    std::map<const RoomView*, std::set<std::string>> told;
    for (const RoomLevel& level : game.RoomLevels()) CheckLevel(game, level, told[level.view]);
}

void KindsCheck::CheckLevel(GameContext& game, const RoomLevel& room_level,
                            std::set<std::string>& told) {
    const RoomView& view = *room_level.view;
    const std::string &file = room_level.file, &level = room_level.name, &type = room_level.type;
    const auto& layers = view.layers;
    auto drawn = [&](size_t k) { return room_level.Drawn(layers[k]); };
    auto wanted = [&](size_t k) { return room_level.Wanted(layers[k]); };
    // Asked for a thing: nothing else drawn is of its kind or of one a player takes for it.
    for (size_t t = 0; t < layers.size(); ++t) {
        if (!wanted(t) || !game.KindAt(view, t)) continue;
        const std::string asked = tool::layer_name::KindOf(layers[t].name);
        for (size_t k = 0; k < layers.size(); ++k) {
            const Kind* kind = game.KindAt(view, k);
            if (k == t || !drawn(k) || !kind || (type == "ho" && wanted(k))) continue;
            const std::string other = tool::layer_name::KindOf(layers[k].name);
            const bool same = other == asked;
            if (!same && !Has(kind->taken_for, asked)) continue;
            if (!told.insert(layers[k].name + " for " + layers[t].name).second) continue;
            game.Add(
                file, layers[k].name, "-",
                "its kind (" + other + ") " +
                    (same ? std::string("is that of ") : "is taken for a " + asked + " like ") +
                    layers[t].name + ", which " + level + " may ask for: " +
                    (layers[k].record ? "a click on it takes another thing than the one asked for"
                                      : "it ignores clicks"));
        }
    }
    if (type != "ho") return;
    // Asked for a set: the sets every listed thing shares are what the character asks for.
    std::vector<std::string> common;
    bool first = true;
    for (size_t t = 0; t < layers.size(); ++t) {
        if (!wanted(t) || !game.KindAt(view, t)) continue;
        std::vector<std::string> keep;
        for (const std::string& s : game.KindAt(view, t)->sets)
            if (first || Has(common, s)) keep.push_back(s);
        common = keep;
        first = false;
    }
    if (common.empty()) return;
    std::string sets;
    for (const std::string& s : common) sets += (sets.empty() ? "" : " and ") + s;
    for (size_t k = 0; k < layers.size(); ++k) {
        const Kind* kind = game.KindAt(view, k);
        if (wanted(k) || !drawn(k) || !kind || tool::layer_name::IsPickUp(layers[k].name)) continue;
        bool of_set = true;
        for (const std::string& s : common) of_set = of_set && Has(kind->sets, s);
        if (!of_set || !told.insert(layers[k].name + " of " + level).second) continue;
        game.Add(file, layers[k].name, "-",
                 "its kind (" + tool::layer_name::KindOf(layers[k].name) + ") belongs to " + sets +
                     ", the set the character of " + level +
                     " asks for, but is not in it: a player puts it in and his click is refused");
    }
}

}  // namespace datacheck::game
