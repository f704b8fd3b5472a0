// A room's thing looks like what it is: drawn in its own colours (those of its icon) in every
// room, at a fair share of its size and in its shape, showing the colours its clues name and the
// thin parts they name (a spout, a handle, a string) where a player can see them.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "datacheck/game_checks.h"
#include "datacheck/room_view.h"
#include "datacheck/screen_pictures.h"
#include "look/clue_words.h"
#include "look/colour.h"
#include "look/own_picture.h"
#include "look/stand_out.h"
#include "look/thin_parts.h"

namespace datacheck::game {

namespace {

// The value of the enum is the index, so the names must stand in the order of `tool::Named`, and a
// colour added there needs its name here.
const char* ColourName(tool::Named n) {
    static const char* const kNames[] = {"red",  "pink",   "orange", "yellow", "golden", "green",
                                         "blue", "purple", "brown",  "black",  "white",  "grey"};
    return kNames[int(n)];
}

// Rounds to the nearest whole number, 0.126 to "13"; the callers add the sign.
std::string Percent(float share) { return std::to_string(int(std::lround(100.0f * share))); }

// What a drawing shows of its size: its seen pixels and their box.
struct Extent {
    int pixels = 0, w = 0, h = 0;
};

// The box starts inside out, so the first seen pixel sets all four sides. Pixels fainter than
// kSeenAlpha count neither for the number nor for the box.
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
    // Both ends belong to the box: columns 3 to 7 are 5 wide. A picture with no seen pixel keeps a
    // size of 0 instead of one computed from the untouched start values.
    if (e.pixels) e.w = x1 - x0 + 1, e.h = y1 - y0 + 1;
    return e;
}

}  // namespace

// A `return` inside the function given to ForEachDrawing only ends the work on that drawing. One
// without an own picture to compare with is passed over.
void ThingColoursCheck::Run(GameContext& game) {
    game.ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        const OwnPicture* own = game.OwnApart(l.name, l.pic);
        if (!own) return;
        // The drawing comes first and its own picture second: what is measured is how far the
        // drawing leaves the picture, not the reverse.
        const float stray = tool::StrayShare(tool::SpreadOf(l.View()), tool::SpreadOf(own->View()));
        if (stray > tool::kStrayShare)
            game.Add(view.file, l.name, "-",
                     "its colours stray from those of its own picture (" + own->file + ") by " +
                         Percent(stray) + "%: a thing keeps the colours of its kind in every room");
    });
}

// Judges the edge alone, so a foreign rim is told even where ThingColoursCheck finds the colours
// as a whole close enough.
void ThingOutlinesCheck::Run(GameContext& game) {
    game.ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        const OwnPicture* own = game.OwnApart(l.name, l.pic);
        if (!own) return;
        const float foreign = tool::ForeignEdgeShare(l.View(), own->View());
        if (foreign > tool::kForeignEdge)
            game.Add(view.file, l.name, "-",
                     Percent(foreign) + "% of its outline is drawn in hues its own picture (" +
                         own->file +
                         ") does not show: a thing's edge is its own colours, darker or lighter");
    });
}

void ThingSizesCheck::Run(GameContext& game) {
    // what each thing shows in each room, against its icon and its drawings in other rooms
    std::map<std::string, std::map<std::string, Extent>> extents;  // item -> room file -> it
    // A full pass of its own, because the second one compares a drawing with rooms that may come
    // later in the order.
    game.ForEachDrawing([&](const RoomView& view, size_t t) {
        extents[Lower(view.layers[t].name)][view.file] = ExtentOf(view.layers[t].View());
    });
    game.ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        // the middle of its drawings elsewhere, or its icon where that shows more
        std::vector<Extent> others;
        // The drawing's own room is left out, or it would be measured partly against itself.
        for (const auto& [room, extent] : extents[Lower(l.name)])
            if (room != view.file) others.push_back(extent);
        Extent ref;
        if (!others.empty()) {
            // Takes the middle value of one measure at a time, so the three may come from
            // different rooms. Of 100, 400 and 900 it gives 400; of an even number it takes the
            // upper middle, 400 of 100 and 400.
            auto middle = [&](int Extent::*m) {
                std::vector<int> v;
                for (const Extent& e : others) v.push_back(e.*m);
                std::sort(v.begin(), v.end());
                return v[v.size() / 2];
            };
            ref = {middle(&Extent::pixels), middle(&Extent::w), middle(&Extent::h)};
        }
        // The icon replaces all three measures together, never just one, and wins a tie. With no
        // other room `ref` is still 0 and the icon alone decides.
        if (const OwnPicture* own = game.Own(l.name)) {
            const Extent icon = ExtentOf(own->View());
            if (icon.pixels >= ref.pixels) ref = icon;
        }
        const Extent here = extents[Lower(l.name)][view.file];
        // An extent has no width or height exactly when it has no pixels, so the middle values are
        // 0 together. Past this line the divisions by `ref` are by 1 or more.
        if (ref.pixels == 0) return;
        const std::string elsewhere = " it shows elsewhere (its icon, its drawings in other rooms)";
        // Told alone: the return keeps a speck from being told a second time for its shape.
        if (float(here.pixels) < tool::kFairSize * float(ref.pixels)) {
            game.Add(view.file, l.name, "-",
                     "it shows " + std::to_string(here.pixels) + " pixels, " +
                         Percent(float(here.pixels) / float(ref.pixels)) + "% of the " +
                         std::to_string(ref.pixels) + elsewhere +
                         ": a speck a player does not find");
            return;
        }
        // Each side is a share of the reference. 40 x 30 against 80 x 60 gives 0.5 and 0.5, the
        // same shape at half size, so only kFairSide can object. 40 x 60 gives 0.5 and 1.0, and
        // the ratio of 2 is held against kFairShape.
        const float across = float(here.w) / float(ref.w), high = float(here.h) / float(ref.h);
        if (std::min(across, high) < tool::kFairSide ||
            std::max(across, high) > tool::kFairShape * std::min(across, high))
            game.Add(view.file, l.name, "-",
                     "it shows " + std::to_string(here.w) + " x " + std::to_string(here.h) +
                         " pixels of the " + std::to_string(ref.w) + " x " + std::to_string(ref.h) +
                         elsewhere + ": a part or another shape of it is another thing");
    });
}

void ClueColoursCheck::Run(GameContext& game) {
    const ClueNames& named = game.NamedByClues();
    // Serves both the icon and the drawings in rooms; `file` and `row` say where the finding goes.
    // `item` must be in lower case, as it is looked up as given.
    auto shows = [&](const std::string& file, const std::string& row, const tool::RgbaView& view,
                     const std::string& item) {
        auto colours = named.colours.find(item);
        if (colours == named.colours.end()) return;
        for (const ClueName& n : colours->second) {
            const float share = tool::NamedShare(view, n.colour);
            // A share below 0 is no measure of the colour and makes no finding.
            if (share >= 0.0f && share < tool::kNamedShown)
                game.Add(file, row, "-",
                         "its clue " + n.key + " (" + n.language + ") says \"" + n.word +
                             "\", but its picture shows no " + ColourName(n.colour) + " (" +
                             Percent(share) + "% of it)");
        }
    };
    // A thing drawn in several rooms has one icon, which is judged once.
    std::set<std::string> icons_seen;
    game.ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        const std::string item = Lower(l.name);
        const OwnPicture* own = game.OwnApart(item, l.pic);
        // The insert runs only when there is an own picture, so a drawing without one does not use
        // up the icon's turn.
        if (own && icons_seen.insert(item).second) shows(own->file, l.name, own->View(), item);
        shows(view.file, l.name, l.View(), item);
    });
}

void ClueSpoutsCheck::Run(GameContext& game) {
    const ClueNames& named = game.NamedByClues();
    game.ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        auto parts = named.parts.find(Lower(l.name));
        // A drawing whose spout shows has nothing to answer for, whichever clues name it.
        if (parts == named.parts.end() || tool::SpoutShown(l.View())) return;
        // Other parts than spouts are left to ThinPartsCheck. Each clue that names the spout gets
        // its own finding.
        for (const ClueName& p : parts->second)
            if (tool::IsSpout(p.word))
                game.Add(
                    view.file, l.name, "-",
                    "its clue " + p.key + " (" + p.language + ") names its " + p.word +
                        ", but its spout is narrower than " + std::to_string(tool::kSpoutWidth) +
                        " pixels over most of its length: its body alone reads as another thing");
    });
}

// A thing is judged for either of two reasons: a clue names one of its parts, or its shape is
// known by thin parts even without a clue. The measuring is the same, only the finding differs.
void ThinPartsCheck::Run(GameContext& game) {
    const ClueNames& named = game.NamedByClues();
    game.ForEachDrawing([&](const RoomView& view, size_t t) {
        const RoomView::Layer& l = view.layers[t];
        auto parts = named.parts.find(Lower(l.name));
        const std::vector<uint8_t> thin = tool::ThinParts(l.View());
        int count = 0;
        // The sum is a number of pixels as long as the mask holds only 0 and 1.
        for (uint8_t v : thin) count += v;
        if (parts == named.parts.end() && !tool::KnownByThinParts(l.View(), thin)) return;
        // Too few thin pixels count as none standing out, without measuring. Otherwise only the
        // pixels of the mask are compared with what lies under them. The filter lets through every
        // layer, since this check looks at the room and not at one level's choice of things.
        const float share =
            count < tool::kThinPixels
                ? 0.0f
                : tool::StandOutShare(l.View(), l.x, l.y,
                                      view.Under(t, [](const RoomView::Layer&) { return true; }),
                                      &thin);
        if (share >= tool::kThinShown) return;
        // A share below 0 also gets this far, and `max` shows it as 0%.
        const std::string shown = std::to_string(count) + " pixels in thin parts, " +
                                  Percent(std::max(0.0f, share)) + "% of them standing out";
        // Has to return, as the loop below reads through `parts`, which points at nothing here.
        if (parts == named.parts.end()) {
            game.Add(
                view.file, l.name, "-",
                "it is known by its thin parts (a handle, a grip, legs), but they do not stand "
                "out from what lies round it (" +
                    shown + "): what shows of it reads as another thing");
            return;
        }
        for (const ClueName& p : parts->second)
            game.Add(view.file, l.name, "-",
                     "its clue " + p.key + " (" + p.language + ") names its " + p.word +
                         ", but no thin part of its picture stands out from what lies round it (" +
                         shown + ")");
    });
}

}  // namespace datacheck::game
