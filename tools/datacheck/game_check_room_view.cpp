// What a room level shows: every thing the level may ask for must be seen and clicked, so
// neither a layer drawn in front of it nor a widget of the mode's screen may lie over more than
// a small share of it (a click there takes the thing in front, or is lost under the widget);
// and how many things each room level shows, for the report of --rooms.
#include <cmath>
#include <cstdio>
#include <map>

#include "datacheck/game_checks.h"
#include "datacheck/room_view.h"
#include "datacheck/screen_pictures.h"
#include "look/glance.h"
#include "look/layer_names.h"
#include "look/stand_out.h"

namespace datacheck::game {

namespace name = tool::layer_name;

namespace {

constexpr float kHiddenShare = 0.1f;  // an edge tucked behind a neighbour, no more

// Whether two clickable things are of other kinds (look/layer_names.h; a name of no kind is its
// own).
bool OtherKind(const std::string& a, const std::string& b) {
    auto kind = [](const std::string& layer) {
        const std::string k = name::KindOf(layer);
        return k.empty() ? Lower(layer) : k;
    };
    return kind(a) != kind(b) && !name::IsPickUp(a) && !Contains(a, "money");
}

}  // namespace

bool RoomLevel::Drawn(const RoomView::Layer& l) const {
    // the pick-ups of hints are taken away by every room mode; the black list's things are not
    // loaded (the character's set is not a black list)
    if (name::IsHintPickUp(l.name)) return false;
    return type == "ho" || !Listed(l.name);
}

bool RoomLevel::Wanted(const RoomView::Layer& l) const {
    if (!l.record || !Drawn(l) || name::NeverAskedFor(l.name)) return false;
    if (type == "nh") return name::IsThingToFind(l.name);
    if (type == "ho") return Listed(l.name);
    if (type == "pc") return clues->count(Lower(l.name)) > 0;
    return true;  // the customers ask for any thing of the item table
}

void RoomReportCheck::Run(GameContext& game) {
    std::vector<std::string>* report = game.RoomReport();
    if (!report) return;
    for (const RoomLevel& level : game.RoomLevels()) {
        int shown = 0, asked = 0;
        for (const RoomView::Layer& l : level.view->layers) {
            if (!level.Drawn(l) || Contains(l.name, "pickup")) continue;
            ++shown;
            asked += level.Wanted(l);
        }
        char line[256];
        std::snprintf(line, sizeof line, "%s: %s (%s): %d things shown, %d of them to ask for",
                      level.file.c_str(), level.row.c_str(), level.type.c_str(), shown, asked);
        report->push_back(line);
    }
}

namespace {

// The level that hides most of a thing to find: how much, by what.
struct Worst {
    int percent = -1;
    std::string by, level;
};

// How much of thing `t` the layers in front and the widgets hide, kept when it is the worst.
void MeasureHidden(const RoomView& view, size_t t, const RoomLevel& level, Worst& worst) {
    const auto& layers = view.layers;
    const RoomView::Layer& thing = layers[t];
    // what is drawn after it: a lower LayerID, or the same one later in the file
    std::vector<const RoomView::Layer*> front;
    for (size_t k = 0; k < layers.size(); ++k)
        if (k != t && level.Drawn(layers[k]) &&
            (layers[k].id < thing.id || (layers[k].id == thing.id && k > t)) &&
            layers[k].Bounds().Meets(thing.Bounds()))
            front.push_back(&layers[k]);
    int hidden = 0;
    std::map<std::string, int> blame;
    const int seen = thing.ForSeenOnScreen([&](int sx, int sy) {
        const std::string* by = nullptr;
        for (const ScreenBox& w : level.widgets)
            if (!by && w.Contains(sx, sy)) by = &w.name;
        for (const RoomView::Layer* f : front) {
            if (by) break;
            const uint8_t a = f->pic.At(sx - f->x, sy - f->y);
            if (f->record ? a > kClickAlpha : a >= kSeenAlpha) by = &f->name;
        }
        if (by) ++hidden, ++blame[*by];
    });
    if (seen == 0) return;
    const int percent = int(std::lround(100.0f * float(hidden) / float(seen)));
    if (percent <= worst.percent) return;
    worst.percent = percent;
    worst.level = level.name;
    worst.by.clear();
    for (const auto& [by, count] : blame)
        if (worst.by.empty() || count > blame[worst.by]) worst.by = by;
}

}  // namespace

void HiddenThingsCheck::Run(GameContext& game) {
    // room -> thing to find -> its worst level
    std::map<const RoomView*, std::map<std::string, Worst>> worst;
    for (const RoomLevel& level : game.RoomLevels()) {
        const RoomView& view = *level.view;
        for (size_t t = 0; t < view.layers.size(); ++t) {
            const RoomView::Layer& l = view.layers[t];
            if (level.Drawn(l) && !Contains(l.name, "pickup") && level.Wanted(l))
                MeasureHidden(view, t, level, worst[&view][l.name]);
        }
    }
    for (const auto& [view, things] : worst)
        for (const auto& [thing, w] : things) {
            if (float(w.percent) <= 100.0f * kHiddenShare) continue;
            bool widget = true, clicks = false;
            for (const RoomView::Layer& l : view->layers)
                if (l.name == w.by) widget = false, clicks = l.record;
            std::string text = std::to_string(w.percent) + "% of it lies under " + w.by;
            text += widget   ? " of the mode's screen"
                    : clicks ? ", drawn in front: a click there takes " + w.by
                             : ", drawn in front";
            text += " (" + w.level + ", which may ask for it)";
            game.Add(view->file, thing, "-", text);
        }
}

// No thing and no scenery lies under a panel of the mode's screen (the top bar aside: it frames
// the room): the panels stand over a plain part of the room. A thing the level may ask for is
// told by HiddenThingsCheck, by its worst level.
void PanelsOverCheck::Run(GameContext& game) {
    for (const RoomLevel& level : game.RoomLevels())
        for (const RoomView::Layer& l : level.view->layers) {
            if (!level.Drawn(l) || level.Wanted(l)) continue;
            std::map<std::string, int> under;
            const int seen = l.ForSeenOnScreen([&](int sx, int sy) {
                for (const ScreenBox& w : level.widgets)
                    if (w.y > 0 && w.Contains(sx, sy)) {
                        ++under[w.name];
                        break;
                    }
            });
            for (const auto& [widget, count] : under)
                if (float(count) > kHiddenShare * float(seen))
                    game.Add(level.view->file, l.name, "-",
                             std::to_string(int(std::lround(100.0f * float(count) / float(seen)))) +
                                 "% of it lies under " + widget + " of the mode's screen (" +
                                 level.name + "): the panel covers the room's things");
        }
}

namespace {

// A thing known by the hollows of its outline (a crescent) whose hollows a drawing behind it fills
// reads as part of that drawing (look/stand_out.h): told with the drawing that fills most of them.
void HollowsCovered(GameContext& game, const RoomLevel& level, size_t t) {
    const RoomView& view = *level.view;
    const RoomView::Layer& thing = view.layers[t];
    std::map<size_t, int> by;  // layer -> the hollow pixels it covers
    const float covered = tool::HollowsCovered(thing.View(), thing.x, thing.y, [&](int sx, int sy) {
        for (size_t k = 0; k < view.layers.size(); ++k) {
            const RoomView::Layer& o = view.layers[k];
            if (k == t || !level.Drawn(o) || o.pic.rgba.empty() ||
                !(o.id > thing.id || (o.id == thing.id && k < t)) ||
                o.pic.At(sx - o.x, sy - o.y) < kSeenAlpha)
                continue;
            ++by[k];
            return true;
        }
        return false;
    });
    if (covered <= tool::kHollowsCovered) return;
    size_t most = by.begin()->first;
    for (const auto& [k, n] : by)
        if (n > by[most]) most = k;
    game.Add(view.file, thing.name, "-",
             std::to_string(int(std::lround(100.0f * covered))) +
                 "% of the hollows of its outline show " + view.layers[most].name +
                 " behind it: it reads as part of that (" + level.name + ", which may ask for it)");
}

}  // namespace

// A thing the level may ask for stands out from what lies under and around it, and nothing else
// the level draws looks like it: neither scenery, which ignores clicks, nor a thing of another
// kind, which takes them (the cheese drawn with the lemon's picture, at any turn).
void ThingsSeenCheck::Run(GameContext& game) {
    for (const RoomLevel& level : game.RoomLevels()) {
        RoomView& view = *level.view;
        auto drawn = [&](const RoomView::Layer& l) { return level.Drawn(l); };
        for (size_t t = 0; t < view.layers.size(); ++t) {
            const RoomView::Layer& thing = view.layers[t];
            if (!level.Wanted(thing) || thing.pic.rgba.empty()) continue;
            const float share =
                tool::StandOutShare(thing.View(), thing.x, thing.y, view.Under(t, drawn));
            if (share >= 0.0f && share < tool::kStandOutShare)
                game.Add(view.file, thing.name, "-",
                         "only " + std::to_string(int(std::lround(100.0f * share))) +
                             "% of it stands out from what is drawn under and around it (" +
                             level.name + ", which may ask for it)");
            HollowsCovered(game, level, t);
            for (size_t k = 0; k < view.layers.size(); ++k) {
                RoomView::Layer& l = view.layers[k];
                const bool scenery = !l.record && Contains(l.name, "deco");
                if (k == t || !level.Drawn(l) || l.pic.rgba.empty() ||
                    !(scenery || (l.record && OtherKind(l.name, thing.name))))
                    continue;
                l.Look();
                view.layers[t].Look();
                float colour = 0;
                if (scenery ? !tool::LooksAlike(l.look, thing.look, &colour)
                            : !tool::DrawnAlikeTurned(l.glance, view.layers[t].Turned(), &colour))
                    continue;
                const std::string delta = std::to_string(int(std::lround(colour)));
                game.Add(view.file, l.name, "-",
                         (scenery ? "looks like " + thing.name + " (shape alike, colours Delta E " +
                                        delta + ") and ignores clicks"
                                  : "is drawn like " + thing.name + " (colours Delta E " + delta +
                                        "): a click on it takes it, not " + thing.name) +
                             " (" + level.name + ", which may ask for " + thing.name + ")");
            }
        }
    }
}

}  // namespace datacheck::game
