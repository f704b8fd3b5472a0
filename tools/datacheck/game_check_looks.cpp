// A room's thing looks like what it is: drawn in its own colours (those of its icon) in every
// room, showing the colours its clues name and the thin parts they name (a spout, a handle, a
// string) where a player can see them.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datacheck/game_checker.h"
#include "datacheck/room_view.h"
#include "datacheck/screen_pictures.h"
#include "look_measure.h"

namespace datacheck::game {

namespace {

const char* ColourName(tool::Named n) {
    static const char* const kNames[] = {"red",  "pink",   "orange", "yellow", "golden", "green",
                                         "blue", "purple", "brown",  "black",  "white",  "grey"};
    return kNames[int(n)];
}

}  // namespace

void GameChecker::CheckThingLooks() {
    // the pictures of the things: their icons (ICON_<item>_lg), each room's drawings
    struct Picture {
        std::string file;  // the picture's path as the data names it
        AlphaPicture pic;
        bool loaded = false;
    };
    std::map<std::string, Picture> icons;  // by item, lower case
    auto icon = [&](const std::string& item) -> const Picture* {
        auto it = icons.find(item);
        if (it == icons.end()) {
            Picture p;
            auto sprite = sprite_files_.find("icon_" + item + "_lg");
            if (sprite != sprite_files_.end()) {
                p.file = sprite->second;
                p.loaded = LoadAlpha(Path(p.file), p.pic, true);
            }
            it = icons.emplace(item, std::move(p)).first;
        }
        return it->second.loaded ? &it->second : nullptr;
    };
    // the colours and parts each clue names, by item: language and key with each
    struct Named {
        tool::Named colour;
        std::string word, language, key;
    };
    struct Part {
        std::string word, language, key;
    };
    std::map<std::string, std::vector<Named>> colours;
    std::map<std::string, std::vector<Part>> parts;
    for (const auto& [item, clue] : clues_)
        for (const char* field : {"Clue_1", "Clue_2", "Clue_3"}) {
            const std::string key = Get(clue, field);
            for (const auto& [language, values] : text_values_) {
                auto text = values.find(Lower(key));
                if (text == values.end()) continue;
                for (const auto& [colour, word] : tool::NamedColours(text->second))
                    colours[item].push_back({colour, word, language, key});
                const std::string part = tool::NamedThinPart(text->second);
                if (!part.empty()) parts[item].push_back({part, language, key});
            }
        }
    auto shows_colours = [&](const std::string& file, const std::string& row,
                             const tool::RgbaView& view, const std::string& item) {
        auto named = colours.find(item);
        if (named == colours.end()) return;
        for (const Named& n : named->second) {
            const float share = tool::NamedShare(view, n.colour);
            if (share >= 0.0f && share < tool::kNamedShown)
                Add(file, row, "-",
                    "its clue " + n.key + " (" + n.language + ") says \"" + n.word +
                        "\", but its picture shows no " + ColourName(n.colour) + " (" +
                        std::to_string(int(std::lround(100.0f * share))) + "% of it)");
        }
    };
    // the pixels each thing shows in each room, for its size against its icon and other rooms
    std::map<std::string, std::map<std::string, int>> sizes;  // item -> room file -> pixels
    for (const auto& [key, view] : room_views_)
        for (const RoomView::Layer& l : view->layers)
            if (l.record && !l.pic.rgba.empty() && Contains(l.name, "item"))
                sizes[Lower(l.name)][view->file] = tool::SeenPixels(l.View());
    std::set<std::string> icons_seen;
    for (const auto& [key, view] : room_views_) {
        for (size_t t = 0; t < view->layers.size(); ++t) {
            const RoomView::Layer& l = view->layers[t];
            const std::string item = Lower(l.name);
            if (!l.record || l.pic.rgba.empty() || !Contains(item, "item")) continue;
            // its own colours: those of its icon, when that is another picture
            const Picture* own = icon(item);
            const bool apart = own && !(own->pic.rgba == l.pic.rgba);
            if (apart) {
                const float stray = tool::StrayShare(
                    tool::SpreadOf(l.View()),
                    tool::SpreadOf({own->pic.w, own->pic.h, own->pic.rgba.data()}));
                if (stray > tool::kStrayShare)
                    Add(view->file, l.name, "-",
                        "its colours stray from those of its own picture (" + own->file + ") by " +
                            std::to_string(int(std::lround(100.0f * stray))) +
                            "%: a thing keeps the colours of its kind in every room");
            }
            // its outline in its own hues, darker or lighter (no cyan line round a rolling pin)
            if (apart) {
                const float foreign = tool::ForeignEdgeShare(
                    l.View(), {own->pic.w, own->pic.h, own->pic.rgba.data()});
                if (foreign > tool::kForeignEdge)
                    Add(view->file, l.name, "-",
                        std::to_string(int(std::lround(100.0f * foreign))) +
                            "% of its outline is drawn in hues its own picture (" + own->file +
                            ") does not show: a thing's edge is its own colours, darker or "
                            "lighter");
            }
            // seen at a fair share of its size elsewhere: its icon, its drawings in other rooms
            {
                std::vector<int> others;
                for (const auto& [room, pixels] : sizes[item])
                    if (room != view->file) others.push_back(pixels);
                int reference = 0;
                if (!others.empty()) {
                    std::sort(others.begin(), others.end());
                    reference = others[others.size() / 2];
                }
                if (own)
                    reference =
                        std::max(reference,
                                 tool::SeenPixels({own->pic.w, own->pic.h, own->pic.rgba.data()}));
                const int here = sizes[item][view->file];
                if (float(here) < tool::kFairSize * float(reference))
                    Add(view->file, l.name, "-",
                        "it shows " + std::to_string(here) + " pixels, " +
                            std::to_string(
                                int(std::lround(100.0f * float(here) / float(reference)))) +
                            "% of the " + std::to_string(reference) +
                            " it shows elsewhere (its icon, its drawings in other rooms): a "
                            "speck a player does not find");
            }
            if (apart && icons_seen.insert(item).second)
                shows_colours(own->file, l.name, {own->pic.w, own->pic.h, own->pic.rgba.data()},
                              item);
            shows_colours(view->file, l.name, l.View(), item);
            // its thin parts (those its clues name, and those it is known by: an axe's handle)
            // stand out from what lies round the thing
            auto named = parts.find(item);
            const std::vector<uint8_t> thin = tool::ThinParts(l.View());
            int count = 0;
            for (uint8_t v : thin) count += v;
            if (named == parts.end() && !tool::KnownByThinParts(l.View(), thin)) continue;
            const float share =
                count < tool::kThinPixels
                    ? 0.0f
                    : tool::StandOutShare(
                          l.View(), l.x, l.y,
                          view->Under(t, [](const RoomView::Layer&) { return true; }), &thin);
            // a spout the clue names is a tube, not a line
            if (named != parts.end() && !tool::SpoutShown(l.View()))
                for (const Part& p : named->second)
                    if (tool::IsSpout(p.word))
                        Add(view->file, l.name, "-",
                            "its clue " + p.key + " (" + p.language + ") names its " + p.word +
                                ", but its spout is narrower than " +
                                std::to_string(tool::kSpoutWidth) +
                                " pixels over most of its length: its body alone reads as "
                                "another thing");
            if (share >= tool::kThinShown) continue;
            const std::string shown =
                std::to_string(count) + " pixels in thin parts, " +
                std::to_string(int(std::lround(100.0f * std::max(0.0f, share)))) +
                "% of them standing out";
            if (named == parts.end())
                Add(view->file, l.name, "-",
                    "it is known by its thin parts (a handle, a grip, legs), but they do not stand "
                    "out from what lies round it (" +
                        shown + "): what shows of it reads as another thing");
            else
                for (const Part& p : named->second)
                    Add(view->file, l.name, "-",
                        "its clue " + p.key + " (" + p.language + ") names its " + p.word +
                            ", but no thin part of its picture stands out from what lies round "
                            "it (" +
                            shown + ")");
        }
    }
}

}  // namespace datacheck::game
