// What a room level shows: every thing the level may ask for must be seen and clicked, so
// neither a layer drawn in front of it nor a widget of the mode's screen may lie over more than
// a small share of it (a click there takes the thing in front, or is lost under the widget);
// and how many things each room level shows, for the report of --rooms.
#include <stb/stb_image.h>

#include <cmath>
#include <cstdio>

#include "datacheck/game_checker.h"
#include "datacheck/room_view.h"
#include "datacheck/screen_pictures.h"
#include "game/data/oxr_modes.h"
#include "layer_names.h"
#include "look_measure.h"

namespace datacheck::game {

namespace {

constexpr float kHiddenShare = 0.1f;  // an edge tucked behind a neighbour, no more

// Whether two clickable things are of other kinds (layer_names.h; a name of no kind is its own).
bool OtherKind(const std::string& a, const std::string& b) {
    auto kind = [](const std::string& name) {
        const std::string k = tool::layer_name::KindOf(name);
        return k.empty() ? Lower(name) : k;
    };
    return kind(a) != kind(b) && !tool::layer_name::IsPickUp(a) && !Contains(a, "money");
}

}  // namespace

// The size a sprite shows at when a widget is sized to it: its picture less its clip.
bool GameChecker::SpriteSize(const std::string& sprite, int& w, int& h) {
    for (const std::string& f : files_) {
        if (f.size() < 11 || f.compare(f.size() - 11, 11, "sprites.lua") != 0) continue;
        for (const Row& r : Read(f, "Sprites", false)) {
            if (Lower(Get(r, "Name")) != Lower(sprite)) continue;
            int n = 0;
            if (!stbi_info(Path(Get(r, "ImageFile")).c_str(), &w, &h, &n)) return false;
            w -= Int(r, "ClipX");
            h -= Int(r, "ClipY");
            return w > 0 && h > 0;
        }
    }
    return false;
}

GameChecker::RoomView& GameChecker::LoadRoomView(const std::string& file) {
    auto& view = room_views_[Lower(file)];
    if (view) return *view;
    view = std::make_shared<RoomView>();
    view->file = file;
    for (const Row& l : Read(file, "Layers", false)) {
        RoomView::Layer layer;
        layer.name = Get(l, "Name");
        const std::string image = Get(l, "Image");
        const std::string path = Path(Exists("rooms/" + image) ? "rooms/" + image : image);
        if (Lower(layer.name) == "background") {
            LoadAlpha(path, view->background, true);
            continue;
        }
        layer.x = Int(l, "X");
        layer.y = Int(l, "Y");
        layer.id = Int(l, "LayerID");
        layer.record = items_.count(Lower(layer.name)) > 0;
        if (!LoadAlpha(path, layer.pic, true)) continue;  // a missing picture is its own finding
        view->layers.push_back(std::move(layer));
    }
    CheckFooting(*view);
    return *view;
}

bool GameChecker::RoomLevel::Drawn(const RoomView::Layer& l) const {
    // the pick-ups of hints are taken away by every room mode; the black list's things are not
    // loaded (the character's set is not a black list)
    if (Lower(l.name).find("hint", 1) != std::string::npos) return false;
    return type == "ho" || !Listed(l.name);
}

bool GameChecker::RoomLevel::Wanted(const RoomView::Layer& l) const {
    if (!l.record || !Drawn(l) || Contains(l.name, "money") || Contains(l.name, "hintbutton"))
        return false;
    if (type == "nh") return Contains(l.name, "item");
    if (type == "ho") return Listed(l.name);
    if (type == "pc") return clues->count(Lower(l.name)) > 0;
    return true;  // the customers ask for any thing of the item table
}

std::vector<ScreenBox> GameChecker::ModeWidgets(const std::string& type, int location) {
    std::vector<ScreenBox> widgets;
    const oxr::OXRModeInfo* mode = oxr::FindMode(type);
    for (auto [box, image] : ScreenWidgets(mode ? Path(mode->ui_file) : std::string())) {
        // the character's portrait takes the size of its picture
        char portrait[32];
        std::snprintf(portrait, sizeof portrait, "ui_findxport_%03d", location + 1);
        if (type == "ho" && box.name == "minigame_char" && !SpriteSize(portrait, box.w, box.h))
            continue;
        if (box.w > 0 && box.h > 0 && !(box.w >= kScreenW && box.h >= kScreenH))
            widgets.push_back(box);
    }
    return widgets;
}

void GameChecker::CheckRoomView(const std::string& file, const std::string& row,
                                const std::string& type, int location,
                                const std::vector<std::string>& listed) {
    RoomView& view = LoadRoomView(file);
    const RoomLevel level{row + " (" + type + ")", type, listed, &clues_};
    const std::vector<ScreenBox> widgets = ModeWidgets(type, location);
    int shown = 0, asked = 0;
    for (size_t t = 0; t < view.layers.size(); ++t) {
        if (!level.Drawn(view.layers[t]) || Contains(view.layers[t].name, "pickup")) continue;
        ++shown;
        if (!level.Wanted(view.layers[t])) continue;
        ++asked;
        MeasureHidden(view, t, level, widgets);
    }
    CheckPanelsOver(view, level, widgets);
    CheckThingsSeen(view, level);
    CheckKinds(
        file, level.name, type, view,
        [&](const RoomView& v, size_t k) { return level.Drawn(v.layers[k]); },
        [&](const RoomView& v, size_t k) { return level.Wanted(v.layers[k]); });
    if (room_report_) {
        char line[256];
        std::snprintf(line, sizeof line, "%s: %s (%s): %d things shown, %d of them to ask for",
                      file.c_str(), row.c_str(), type.c_str(), shown, asked);
        room_report_->push_back(line);
    }
}

void GameChecker::MeasureHidden(RoomView& view, size_t t, const RoomLevel& level,
                                const std::vector<ScreenBox>& widgets) {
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
        for (const ScreenBox& w : widgets)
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
    RoomView::Worst& worst = view.worst[thing.name];
    if (percent <= worst.percent) return;
    worst.percent = percent;
    worst.level = level.name;
    worst.by.clear();
    for (const auto& [name, count] : blame)
        if (worst.by.empty() || count > blame[worst.by]) worst.by = name;
}

// No thing and no scenery lies under a panel of the mode's screen (the top bar aside: it frames
// the room): the panels stand over a plain part of the room. A thing the level may ask for is
// told by MeasureHidden, by its worst level.
void GameChecker::CheckPanelsOver(const RoomView& view, const RoomLevel& level,
                                  const std::vector<ScreenBox>& widgets) {
    for (const RoomView::Layer& l : view.layers) {
        if (!level.Drawn(l) || level.Wanted(l)) continue;
        std::map<std::string, int> under;
        const int seen = l.ForSeenOnScreen([&](int sx, int sy) {
            for (const ScreenBox& w : widgets)
                if (w.y > 0 && w.Contains(sx, sy)) {
                    ++under[w.name];
                    break;
                }
        });
        for (const auto& [name, count] : under)
            if (float(count) > kHiddenShare * float(seen))
                Add(view.file, l.name, "-",
                    std::to_string(int(std::lround(100.0f * float(count) / float(seen)))) +
                        "% of it lies under " + name + " of the mode's screen (" + level.name +
                        "): the panel covers the room's things");
    }
}

// A thing the level may ask for stands out from what lies under and around it, and nothing else
// the level draws looks like it: neither scenery, which ignores clicks, nor a thing of another
// kind, which takes them (the cheese drawn with the lemon's picture).
void GameChecker::CheckThingsSeen(RoomView& view, const RoomLevel& level) {
    auto drawn = [&](const RoomView::Layer& l) { return level.Drawn(l); };
    for (size_t t = 0; t < view.layers.size(); ++t) {
        const RoomView::Layer& thing = view.layers[t];
        if (!level.Wanted(thing) || thing.pic.rgba.empty()) continue;
        const float share =
            tool::StandOutShare(thing.View(), thing.x, thing.y, view.Under(t, drawn));
        if (share >= 0.0f && share < tool::kStandOutShare)
            Add(view.file, thing.name, "-",
                "only " + std::to_string(int(std::lround(100.0f * share))) +
                    "% of it stands out from what is drawn under and around it (" + level.name +
                    ", which may ask for it)");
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
                        : !tool::DrawnAlike(l.glance, thing.glance, &colour))
                continue;
            const std::string delta = std::to_string(int(std::lround(colour)));
            Add(view.file, l.name, "-",
                (scenery ? "looks like " + thing.name + " (shape alike, colours Delta E " + delta +
                               ") and ignores clicks"
                         : "is drawn like " + thing.name + " (colours Delta E " + delta +
                               "): a click on it takes it, not " + thing.name) +
                    " (" + level.name + ", which may ask for " + thing.name + ")");
        }
    }
}

void GameChecker::ReportRoomViews() {
    for (const auto& [key, view] : room_views_)
        for (const auto& [name, worst] : view->worst) {
            if (float(worst.percent) <= 100.0f * kHiddenShare) continue;
            bool widget = true, clicks = false;
            for (const RoomView::Layer& l : view->layers)
                if (l.name == worst.by) widget = false, clicks = l.record;
            std::string text = std::to_string(worst.percent) + "% of it lies under " + worst.by;
            text += widget   ? " of the mode's screen"
                    : clicks ? ", drawn in front: a click there takes " + worst.by
                             : ", drawn in front";
            text += " (" + worst.level + ", which may ask for it)";
            Add(view->file, name, "-", text);
        }
}

}  // namespace datacheck::game
