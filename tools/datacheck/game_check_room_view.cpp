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
#include "look_measure.h"

namespace datacheck::game {

namespace {

constexpr float kHiddenShare = 0.1f;  // an edge tucked behind a neighbour, no more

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

void GameChecker::CheckRoomView(const std::string& file, const std::string& row,
                                const std::string& type, int location,
                                const std::vector<std::string>& listed) {
    auto& view = room_views_[Lower(file)];
    if (!view) {
        view = std::make_shared<RoomView>();
        view->file = file;
        for (const Row& l : Read(file, "Layers", false)) {
            RoomView::Layer layer;
            layer.name = Get(l, "Name");
            if (Lower(layer.name) == "background") {
                const std::string image = Get(l, "Image");
                LoadAlpha(Path(Exists("rooms/" + image) ? "rooms/" + image : image),
                          view->background, true);
                continue;
            }
            layer.x = Int(l, "X");
            layer.y = Int(l, "Y");
            layer.id = Int(l, "LayerID");
            layer.record = items_.count(Lower(layer.name)) > 0;
            const std::string image = Get(l, "Image");
            if (!LoadAlpha(Path(Exists("rooms/" + image) ? "rooms/" + image : image), layer.pic,
                           true))
                continue;  // a missing picture is its own finding
            view->layers.push_back(std::move(layer));
        }
        CheckFooting(*view);
    }
    auto in_list = [&](const std::string& name) {
        return std::find(listed.begin(), listed.end(), Lower(name)) != listed.end();
    };
    // The pick-ups of hints are taken away by every room mode; the black list's things are not
    // loaded (the character's set is not a black list).
    auto drawn = [&](const RoomView::Layer& l) {
        const std::string lower = Lower(l.name);
        if (lower.find("hint", 1) != std::string::npos) return false;
        return type == "ho" || !in_list(l.name);
    };
    auto wanted = [&](const RoomView::Layer& l) {
        if (!l.record || !drawn(l) || Contains(l.name, "money") || Contains(l.name, "hintbutton"))
            return false;
        if (type == "nh") return Contains(l.name, "item");
        if (type == "ho") return in_list(l.name);
        if (type == "pc") return clues_.count(Lower(l.name)) > 0;
        return true;  // the customers ask for any thing of the item table
    };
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
    int shown = 0, asked = 0;
    const auto& layers = view->layers;
    for (size_t t = 0; t < layers.size(); ++t) {
        const RoomView::Layer& thing = layers[t];
        if (!drawn(thing) || Contains(thing.name, "pickup")) continue;
        ++shown;
        if (!wanted(thing)) continue;
        ++asked;
        // what is drawn after it: a lower LayerID, or the same one later in the file
        std::vector<const RoomView::Layer*> front;
        for (size_t k = 0; k < layers.size(); ++k)
            if (k != t && drawn(layers[k]) &&
                (layers[k].id < thing.id || (layers[k].id == thing.id && k > t)) &&
                layers[k].Bounds().Meets(thing.Bounds()))
                front.push_back(&layers[k]);
        int seen = 0, hidden = 0;
        std::map<std::string, int> blame;
        for (int y = 0; y < thing.pic.h; ++y)
            for (int x = 0; x < thing.pic.w; ++x) {
                const int sx = thing.x + x, sy = thing.y + y;
                if (thing.pic.At(x, y) < kSeenAlpha || sx < 0 || sy < 0 || sx >= kScreenW ||
                    sy >= kScreenH)
                    continue;
                ++seen;
                const std::string* by = nullptr;
                for (const ScreenBox& w : widgets)
                    if (!by && w.Contains(sx, sy)) by = &w.name;
                for (const RoomView::Layer* f : front) {
                    if (by) break;
                    const uint8_t a = f->pic.At(sx - f->x, sy - f->y);
                    if (f->record ? a > kClickAlpha : a >= kSeenAlpha) by = &f->name;
                }
                if (by) ++hidden, ++blame[*by];
            }
        if (seen == 0) continue;
        const int percent = int(std::lround(100.0f * float(hidden) / float(seen)));
        RoomView::Worst& worst = view->worst[thing.name];
        if (percent <= worst.percent) continue;
        worst.percent = percent;
        worst.level = row + " (" + type + ")";
        worst.by.clear();
        for (const auto& [name, count] : blame)
            if (worst.by.empty() || count > blame[worst.by]) worst.by = name;
    }
    const std::string level = row + " (" + type + ")";
    // No thing and no scenery lies under a panel of the mode's screen (the top bar aside: it
    // frames the room): the panels stand over a plain part of the room. A thing the level may
    // ask for is told above, by its worst level.
    for (const RoomView::Layer& l : layers) {
        if (!drawn(l) || wanted(l)) continue;
        int seen = 0;
        std::map<std::string, int> under;
        for (int y = 0; y < l.pic.h; ++y)
            for (int x = 0; x < l.pic.w; ++x) {
                const int sx = l.x + x, sy = l.y + y;
                if (l.pic.At(x, y) < kSeenAlpha || sx < 0 || sy < 0 || sx >= kScreenW ||
                    sy >= kScreenH)
                    continue;
                ++seen;
                for (const ScreenBox& w : widgets)
                    if (w.y > 0 && w.Contains(sx, sy)) {
                        ++under[w.name];
                        break;
                    }
            }
        for (const auto& [name, count] : under)
            if (float(count) > kHiddenShare * float(seen))
                Add(file, l.name, "-",
                    std::to_string(int(std::lround(100.0f * float(count) / float(seen)))) +
                        "% of it lies under " + name + " of the mode's screen (" + level +
                        "): the panel covers the room's things");
    }
    for (size_t t = 0; t < layers.size(); ++t) {
        const RoomView::Layer& thing = layers[t];
        if (!wanted(thing) || thing.pic.rgba.empty()) continue;
        // A thing the level may ask for stands out from what lies under and around it.
        const float share =
            tool::StandOutShare(thing.View(), thing.x, thing.y, view->Under(t, drawn));
        if (share >= 0.0f && share < tool::kStandOutShare)
            Add(file, thing.name, "-",
                "only " + std::to_string(int(std::lround(100.0f * share))) +
                    "% of it stands out from what is drawn under and around it (" + level +
                    ", which may ask for it)");
        // No scenery that ignores clicks looks like it.
        for (RoomView::Layer& l : view->layers) {
            if (l.record || !drawn(l) || !Contains(l.name, "deco") || l.pic.rgba.empty()) continue;
            l.Look();
            view->layers[t].Look();
            float colour = 0;
            if (tool::LooksAlike(l.look, view->layers[t].look, &colour))
                Add(file, l.name, "-",
                    "looks like " + thing.name + " (shape alike, colours Delta E " +
                        std::to_string(int(std::lround(colour))) + ") and ignores clicks (" +
                        level + ", which may ask for " + thing.name + ")");
        }
    }
    CheckKinds(
        file, level, type, *view, [&](const RoomView& v, size_t k) { return drawn(v.layers[k]); },
        [&](const RoomView& v, size_t k) { return wanted(v.layers[k]); });
    if (room_report_) {
        char line[256];
        std::snprintf(line, sizeof line, "%s: %s (%s): %d things shown, %d of them to ask for",
                      file.c_str(), row.c_str(), type.c_str(), shown, asked);
        room_report_->push_back(line);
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
