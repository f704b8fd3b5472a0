// A room as its file lays it out, read once for the checks that look at it: its background
// and layers with their pictures, and what is drawn under any one of them; and a level of a
// room as its mode shows it.
#pragma once

#include <algorithm>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "datacheck/game_rows.h"
#include "datacheck/screen_pictures.h"
#include "look/colour.h"
#include "look/glance.h"
#include "look/stand_out.h"

namespace datacheck::game {

struct RoomView {
    struct Layer {
        std::string name;
        int x = 0, y = 0, id = 0;
        AlphaPicture pic;
        bool record = false;  // an item of infos/items.lua: it takes clicks
        ScreenBox Bounds() const { return ScreenBox{name, x, y, pic.w, pic.h}; }
        // Calls seen(sx, sy) for each of its seen pixels on the screen; how many there are.
        template <class Seen>
        int ForSeenOnScreen(Seen&& seen) const {
            int n = 0;
            for (int py = 0; py < pic.h; ++py)
                for (int px = 0; px < pic.w; ++px) {
                    const int sx = x + px, sy = y + py;
                    if (pic.At(px, py) < kSeenAlpha || sx < 0 || sy < 0 || sx >= kScreenW ||
                        sy >= kScreenH)
                        continue;
                    ++n;
                    seen(sx, sy);
                }
            return n;
        }
        tool::RgbaView View() const { return {pic.w, pic.h, pic.rgba.data()}; }
        // its look at a glance, made when first compared
        bool looked = false;
        tool::Appearance look;
        tool::Glance glance;
        std::vector<tool::Glance> turned;  // at every turn (TurnedGlances)
        void Look() {
            if (!looked) look = tool::AppearanceOf(View()), glance = tool::GlanceOf(View());
            looked = true;
        }
        const std::vector<tool::Glance>& Turned() {
            if (turned.empty()) turned = tool::TurnedGlances(View());
            return turned;
        }
    };
    AlphaPicture background;    // scaled over the screen when drawn
    std::string file;           // as the room table names it
    std::vector<Layer> layers;  // in the file's order

    // What is drawn at a screen pixel under layer `t`: the background and the layers behind
    // it that `drawn` keeps (a level's own leave out its black list).
    std::function<bool(int, int, float*)> Under(
        size_t t, const std::function<bool(const Layer&)>& drawn) const {
        const Layer& thing = layers[t];
        std::vector<const Layer*> behind;
        const ScreenBox reach{"", thing.x - tool::kRingWidth, thing.y - tool::kRingWidth,
                              thing.pic.w + 2 * tool::kRingWidth,
                              thing.pic.h + 2 * tool::kRingWidth};
        for (size_t k = 0; k < layers.size(); ++k)
            if (k != t && drawn(layers[k]) && !layers[k].pic.rgba.empty() &&
                (layers[k].id > thing.id || (layers[k].id == thing.id && k < t)) &&
                layers[k].Bounds().Meets(reach))
                behind.push_back(&layers[k]);
        // back to front: the highest LayerID first, the file's order within one
        std::stable_sort(behind.begin(), behind.end(),
                         [](const Layer* a, const Layer* b) { return a->id > b->id; });
        const AlphaPicture* bg = &background;
        return [behind, bg](int sx, int sy, float* rgb) {
            if (sx < 0 || sy < 0 || sx >= kScreenW || sy >= kScreenH) return false;
            rgb[0] = rgb[1] = rgb[2] = 0.0f;
            if (!bg->rgba.empty()) {
                const size_t i = (size_t(sy * bg->h / kScreenH) * size_t(bg->w) +
                                  size_t(sx * bg->w / kScreenW)) *
                                 4;
                for (int c = 0; c < 3; ++c) rgb[c] = float(bg->rgba[i + size_t(c)]);
            }
            for (const Layer* l : behind) {
                const int x = sx - l->x, y = sy - l->y;
                if (x < 0 || y < 0 || x >= l->pic.w || y >= l->pic.h) continue;
                const uint8_t* p =
                    l->pic.rgba.data() + (size_t(y) * size_t(l->pic.w) + size_t(x)) * 4;
                const float a = float(p[3]) / 255.0f;
                for (int c = 0; c < 3; ++c) rgb[c] = float(p[c]) * a + rgb[c] * (1.0f - a);
            }
            return true;
        };
    }
};

// A level of a room as its mode shows it: what it draws and what it may ask for.
struct RoomLevel {
    std::string name;  // "Place2/0 (nh)": the level's row and its mode
    std::string type;
    std::vector<std::string> listed;  // its item list (a black list but for "ho")
    const std::map<std::string, Row>* clues = nullptr;
    RoomView* view = nullptr;
    std::string file;                // the room's file as its record names it
    std::string row;                 // "Place2/0"
    std::vector<ScreenBox> widgets;  // those of the mode's screen over the room
    bool Listed(const std::string& layer) const {
        return std::find(listed.begin(), listed.end(), Lower(layer)) != listed.end();
    }
    bool Drawn(const RoomView::Layer& l) const;
    bool Wanted(const RoomView::Layer& l) const;
};

}  // namespace datacheck::game
