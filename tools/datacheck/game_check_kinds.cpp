// A room's drawing is of a kind (its layer's name: layer_names.h, with the kinds' sets and what a
// player takes each for in infos/thing_kinds.lua): asked for a thing, a player clicks what he
// takes for it, so nothing else the level draws may be of its kind or of one he takes for it (a
// spyglass beside the telescope, the quill where a feather is asked for); asked for a set, he
// clicks every thing he would put in it, so the set takes each such thing the room draws.
#include <cctype>
#include <string>
#include <vector>

#include "datacheck/game_checker.h"
#include "datacheck/room_view.h"
#include "layer_names.h"

namespace datacheck::game {

namespace {

std::vector<std::string> Words(const std::string& text) {
    std::vector<std::string> out;
    std::string word;
    for (char c : text + " ") {
        if (std::isspace(static_cast<unsigned char>(c))) {
            if (!word.empty()) out.push_back(Lower(word));
            word.clear();
        } else {
            word += c;
        }
    }
    return out;
}

bool Has(const std::vector<std::string>& words, const std::string& w) {
    for (const std::string& x : words)
        if (x == w) return true;
    return false;
}

}  // namespace

const GameChecker::Kind* GameChecker::KindAt(const RoomView& view, size_t k) {
    if (!kinds_read_) {
        kinds_read_ = true;
        for (const Row& r : Read("infos/thing_kinds.lua", "ThingKinds", false)) {
            const std::string name = Lower(Get(r, "Name"));
            if (!name.empty())
                kinds_.emplace(name, Kind{Words(Get(r, "Sets")), Words(Get(r, "TakenFor"))});
        }
    }
    auto it = kinds_.find(tool::layer_name::KindOf(view.layers[k].name));
    return it == kinds_.end() ? nullptr : &it->second;
}

void GameChecker::CheckKinds(const std::string& file, const std::string& level,
                             const std::string& type, RoomView& view, const LayerTest& drawn,
                             const LayerTest& wanted) {
    const auto& layers = view.layers;
    // Asked for a thing: nothing else drawn is of its kind or of one a player takes for it.
    for (size_t t = 0; t < layers.size(); ++t) {
        if (!wanted(view, t) || !KindAt(view, t)) continue;
        const std::string asked = tool::layer_name::KindOf(layers[t].name);
        for (size_t k = 0; k < layers.size(); ++k) {
            const Kind* kind = KindAt(view, k);
            if (k == t || !drawn(view, k) || !kind || (type == "ho" && wanted(view, k))) continue;
            const std::string other = tool::layer_name::KindOf(layers[k].name);
            const bool same = other == asked;
            if (!same && !Has(kind->taken_for, asked)) continue;
            if (!view.told.insert(layers[k].name + " for " + layers[t].name).second) continue;
            Add(file, layers[k].name, "-",
                "its kind (" + other + ") " +
                    (same ? std::string("is that of ") : "is taken for a " + asked + " like ") +
                    layers[t].name + ", which " + level + " may ask for: " +
                    (layers[k].record ? "a click on it takes another thing than the one asked for"
                                      : "it ignores clicks"));
        }
    }
    if (type == "ho") CheckSetKinds(file, level, view, drawn, wanted);
}

void GameChecker::CheckSetKinds(const std::string& file, const std::string& level, RoomView& view,
                                const LayerTest& drawn, const LayerTest& wanted) {
    // the sets every listed thing shares are what the character asks for
    const auto& layers = view.layers;
    std::vector<std::string> common;
    bool first = true;
    for (size_t t = 0; t < layers.size(); ++t) {
        if (!wanted(view, t) || !KindAt(view, t)) continue;
        std::vector<std::string> keep;
        for (const std::string& s : KindAt(view, t)->sets)
            if (first || Has(common, s)) keep.push_back(s);
        common = keep;
        first = false;
    }
    if (common.empty()) return;
    std::string sets;
    for (const std::string& s : common) sets += (sets.empty() ? "" : " and ") + s;
    for (size_t k = 0; k < layers.size(); ++k) {
        const Kind* kind = KindAt(view, k);
        if (wanted(view, k) || !drawn(view, k) || !kind ||
            tool::layer_name::IsPickUp(layers[k].name))
            continue;
        bool of_set = true;
        for (const std::string& s : common) of_set = of_set && Has(kind->sets, s);
        if (!of_set || !view.told.insert(layers[k].name + " of " + level).second) continue;
        Add(file, layers[k].name, "-",
            "its kind (" + tool::layer_name::KindOf(layers[k].name) + ") belongs to " + sets +
                ", the set the character of " + level +
                " asks for, but is not in it: a player puts it in and his click is refused");
    }
}

}  // namespace datacheck::game
