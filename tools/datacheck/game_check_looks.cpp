// A room's thing looks like what it is: drawn in its own colours (those of its icon) in every
// room, at a fair share of its size and in its shape, showing the colours its clues name and the
// thin parts they name (a spout, a handle, a string) where a player can see them.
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

std::string Percent(float share) { return std::to_string(int(std::lround(100.0f * share))); }

// What a drawing shows of its size: its seen pixels and their box.
struct Extent {
    int pixels = 0, w = 0, h = 0;
};

Extent ExtentOf(const tool::RgbaView& pic) {
    int x0 = pic.w, y0 = pic.h, x1 = -1, y1 = -1;
    Extent e;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            if (pic.At(x, y)[3] >= tool::kSeenAlpha) {
                ++e.pixels;
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
            }
    if (e.pixels) e.w = x1 - x0 + 1, e.h = y1 - y0 + 1;
    return e;
}

}  // namespace

const GameChecker::OwnPicture* GameChecker::Own(const std::string& item) {
    auto known = own_.find(Lower(item));
    if (known != own_.end()) return known->second.get();
    std::unique_ptr<OwnPicture>& own = own_[Lower(item)];
    auto sprite = sprite_files_.find("icon_" + Lower(item) + "_lg");
    if (sprite == sprite_files_.end()) return nullptr;
    auto picture = std::make_unique<OwnPicture>();
    picture->file = sprite->second;
    if (LoadAlpha(Path(picture->file), picture->pic, true)) own = std::move(picture);
    return own.get();
}

void GameChecker::ForEachDrawing(const std::function<void(const RoomView&, size_t)>& drawing) {
    for (const auto& [key, view] : room_views_)
        for (size_t t = 0; t < view->layers.size(); ++t) {
            const RoomView::Layer& l = view->layers[t];
            if (l.record && !l.pic.rgba.empty() && Contains(l.name, "item")) drawing(*view, t);
        }
}

const GameChecker::ClueNames& GameChecker::NamedByClues() {
    if (clue_names_) return *clue_names_;
    clue_names_ = std::make_unique<ClueNames>();
    for (const auto& [item, clue] : clues_)
        for (const char* field : {"Clue_1", "Clue_2", "Clue_3"}) {
            const std::string key = Get(clue, field);
            for (const auto& [language, values] : text_values_) {
                auto text = values.find(Lower(key));
                if (text == values.end()) continue;
                for (const auto& [colour, word] : tool::NamedColours(text->second))
                    clue_names_->colours[item].push_back({word, language, key, colour});
                const std::string part = tool::NamedThinPart(text->second);
                if (!part.empty())
                    clue_names_->parts[item].push_back({part, language, key, tool::Named::kRed});
            }
        }
    return *clue_names_;
}

void GameChecker::CheckThingColours() {
    ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        const OwnPicture* own = OwnApart(l.name, l.pic);
        if (!own) return;
        const float stray = tool::StrayShare(tool::SpreadOf(l.View()), tool::SpreadOf(own->View()));
        if (stray > tool::kStrayShare)
            Add(view.file, l.name, "-",
                "its colours stray from those of its own picture (" + own->file + ") by " +
                    Percent(stray) + "%: a thing keeps the colours of its kind in every room");
    });
}

void GameChecker::CheckThingOutlines() {
    ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        const OwnPicture* own = OwnApart(l.name, l.pic);
        if (!own) return;
        const float foreign = tool::ForeignEdgeShare(l.View(), own->View());
        if (foreign > tool::kForeignEdge)
            Add(view.file, l.name, "-",
                Percent(foreign) + "% of its outline is drawn in hues its own picture (" +
                    own->file +
                    ") does not show: a thing's edge is its own colours, darker or lighter");
    });
}

void GameChecker::CheckThingSizes() {
    // what each thing shows in each room, against its icon and its drawings in other rooms
    std::map<std::string, std::map<std::string, Extent>> extents;  // item -> room file -> it
    ForEachDrawing([&](const RoomView& view, size_t t) {
        extents[Lower(view.layers[t].name)][view.file] = ExtentOf(view.layers[t].View());
    });
    ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        // the middle of its drawings elsewhere, or its icon where that shows more
        std::vector<Extent> others;
        for (const auto& [room, extent] : extents[Lower(l.name)])
            if (room != view.file) others.push_back(extent);
        Extent ref;
        if (!others.empty()) {
            auto middle = [&](int Extent::*m) {
                std::vector<int> v;
                for (const Extent& e : others) v.push_back(e.*m);
                std::sort(v.begin(), v.end());
                return v[v.size() / 2];
            };
            ref = {middle(&Extent::pixels), middle(&Extent::w), middle(&Extent::h)};
        }
        if (const OwnPicture* own = Own(l.name)) {
            const Extent icon = ExtentOf(own->View());
            if (icon.pixels >= ref.pixels) ref = icon;
        }
        const Extent here = extents[Lower(l.name)][view.file];
        if (ref.pixels == 0) return;
        const std::string elsewhere = " it shows elsewhere (its icon, its drawings in other rooms)";
        if (float(here.pixels) < tool::kFairSize * float(ref.pixels)) {
            Add(view.file, l.name, "-",
                "it shows " + std::to_string(here.pixels) + " pixels, " +
                    Percent(float(here.pixels) / float(ref.pixels)) + "% of the " +
                    std::to_string(ref.pixels) + elsewhere + ": a speck a player does not find");
            return;
        }
        const float across = float(here.w) / float(ref.w), high = float(here.h) / float(ref.h);
        if (std::min(across, high) < tool::kFairSide ||
            std::max(across, high) > tool::kFairShape * std::min(across, high))
            Add(view.file, l.name, "-",
                "it shows " + std::to_string(here.w) + " x " + std::to_string(here.h) +
                    " pixels of the " + std::to_string(ref.w) + " x " + std::to_string(ref.h) +
                    elsewhere + ": a part or another shape of it is another thing");
    });
}

void GameChecker::CheckClueColours() {
    const ClueNames& named = NamedByClues();
    auto shows = [&](const std::string& file, const std::string& row, const tool::RgbaView& view,
                     const std::string& item) {
        auto colours = named.colours.find(item);
        if (colours == named.colours.end()) return;
        for (const ClueName& n : colours->second) {
            const float share = tool::NamedShare(view, n.colour);
            if (share >= 0.0f && share < tool::kNamedShown)
                Add(file, row, "-",
                    "its clue " + n.key + " (" + n.language + ") says \"" + n.word +
                        "\", but its picture shows no " + ColourName(n.colour) + " (" +
                        Percent(share) + "% of it)");
        }
    };
    std::set<std::string> icons_seen;
    ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        const std::string item = Lower(l.name);
        const OwnPicture* own = OwnApart(item, l.pic);
        if (own && icons_seen.insert(item).second) shows(own->file, l.name, own->View(), item);
        shows(view.file, l.name, l.View(), item);
    });
}

void GameChecker::CheckClueSpouts() {
    const ClueNames& named = NamedByClues();
    ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        auto parts = named.parts.find(Lower(l.name));
        if (parts == named.parts.end() || tool::SpoutShown(l.View())) return;
        for (const ClueName& p : parts->second)
            if (tool::IsSpout(p.word))
                Add(view.file, l.name, "-",
                    "its clue " + p.key + " (" + p.language + ") names its " + p.word +
                        ", but its spout is narrower than " + std::to_string(tool::kSpoutWidth) +
                        " pixels over most of its length: its body alone reads as another thing");
    });
}

void GameChecker::CheckThinParts() {
    const ClueNames& named = NamedByClues();
    ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        auto parts = named.parts.find(Lower(l.name));
        const std::vector<uint8_t> thin = tool::ThinParts(l.View());
        int count = 0;
        for (uint8_t v : thin) count += v;
        if (parts == named.parts.end() && !tool::KnownByThinParts(l.View(), thin)) return;
        const float share =
            count < tool::kThinPixels
                ? 0.0f
                : tool::StandOutShare(l.View(), l.x, l.y,
                                      view.Under(t, [](const RoomView::Layer&) { return true; }),
                                      &thin);
        if (share >= tool::kThinShown) return;
        const std::string shown = std::to_string(count) + " pixels in thin parts, " +
                                  Percent(std::max(0.0f, share)) + "% of them standing out";
        if (parts == named.parts.end()) {
            Add(view.file, l.name, "-",
                "it is known by its thin parts (a handle, a grip, legs), but they do not stand "
                "out from what lies round it (" +
                    shown + "): what shows of it reads as another thing");
            return;
        }
        for (const ClueName& p : parts->second)
            Add(view.file, l.name, "-",
                "its clue " + p.key + " (" + p.language + ") names its " + p.word +
                    ", but no thin part of its picture stands out from what lies round it (" +
                    shown + ")");
    });
}

}  // namespace datacheck::game
