/*
 * Searches for a clickable pixel by trying candidates and asking the game's own hit tests about
 * each. Both searches turn a candidate into whole pixels first and test the view point of that
 * pixel, so rounding cannot separate the tested point from the clicked one. A room item is sampled
 * on a grid, a picture on rings around its centre.
 */
#include "support/mode_points.h"

#include <cmath>
#include <cstdlib>

namespace modepoints {

namespace {

using math::Vec2;

int Px(float x) { return int(std::lround(x * 1024.0f)); }
int Py(float y) { return int(std::lround(y * 768.0f)); }

}  // namespace

bool ThingPoint(hom::HOMRoom* room, hom::HOMItem* item, int& px, int& py, bool column) {
    if (!room || !item) return false;
    const Vec2 p = item->GetPosition(), s = item->GetSize();
    float best = 1e9f;
    bool found = false;
    for (int j = 1; j < 12; ++j)
        for (int i = 1; i < 12; ++i) {
            // Samples the inner twelfths, 11 by 11, with (6, 6) the middle; on equal distance the
            // earlier sample stays.
            const int x = int((p.x + s.x * float(i) / 12.0f) * 1024.0f);
            const int y = int((p.y + s.y * float(j) / 12.0f) * 768.0f);
            if (x < 0 || x >= 1024 || y < 76 || y >= 768 || (column && x < 300 && y < 430))
                continue;
            if (room->GetItems().PickItem(ViewPoint(x, y), hom::PICK_ITEM, -1) != item) continue;
            const float d = std::abs(float(i) - 6.0f) + std::abs(float(j) - 6.0f);
            if (d < best) best = d, px = x, py = y, found = true;
        }
    return found;
}

bool PicturePoint(const oxr::OXRMinigameCFState* mode, const oxr::OXRMinigameCFState::Item& item,
                  int& x, int& y) {
    const Vec2 c = oxr::OXRMinigameCFState::CentreOf(item);
    const Vec2 size = item.sprite->GetSize();
    for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 8; ++k) {
            // Eight directions about 45 degrees apart, out to 0.32 of the size; ring 0 is the
            // centre itself.
            const float a = float(k) * 0.785f, d = float(r) * 0.08f;
            const Vec2 p = c + Vec2(std::cos(a) * size.x * d, std::sin(a) * size.y * d);
            x = Px(p.x), y = Py(p.y);
            const Vec2 at = ViewPoint(x, y);
            const oxr::OXRMinigameCFState::Item* top = nullptr;
            // Walks from the last item back, so the first hit is the topmost; `item` must be the
            // mode's own object, as addresses are compared.
            for (auto it = mode->GetItems().rbegin(); it != mode->GetItems().rend() && !top; ++it)
                if (oxr::OXRMinigameCFState::HitItem(**it, at)) top = it->get();
            if (top == &item) return true;
        }
    return false;
}

}  // namespace modepoints
