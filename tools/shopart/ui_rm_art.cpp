// The customer mode's pieces: the customer's card, the ring round the face that turns from
// teal to rose as patience runs out, the coins a customer will pay, the money bags left on the
// counter and the hearts of patience.
#include <cmath>

#include "ui_parts.h"
#include "ui_shapes.h"

namespace shopart {

namespace {

UiPiece Piece(const std::string& sprite, Canvas canvas) {
    return {sprite, "ui_img/rm/" + sprite + ".png", std::move(canvas)};
}

void Coin(Canvas& c, float cx, float cy, float r) {
    auto rim = [=](float x, float y) { return Ellipse(x, y, cx, cy + r * 0.18f, r, r * 0.5f); };
    Draw(c, rim, Mix(kHoney, kCocoa, 0.3f), cx - r - 1, cy - r, cx + r + 1, cy + r, 2, 0.3f);
    Draw(
        c, [=](float x, float y) { return Ellipse(x, y, cx, cy, r, r * 0.5f); }, kHoney, cx - r - 1,
        cy - r, cx + r + 1, cy + r, r * 0.25f, 0.6f);
    Fill(
        c,
        [=](float x, float y) {
            return std::fabs(Ellipse(x, y, cx, cy, r * 0.6f, r * 0.3f)) - 0.8f;
        },
        Mix(kHoney, kCocoa, 0.4f), 0.7f, cx - r, cy - r, cx + r, cy + r);
}

void Bag(Canvas& c, float cx, float base, float s) {
    SoftPatch(c, cx, base, 26 * s, 5 * s, 0.4f);
    auto body = [=](float x, float y) {
        return std::min(RoundRect(x, y, cx, base - 22 * s, 24 * s, 22 * s, 20 * s),
                        TriShape(x, y, cx - 10 * s, base - 40 * s, cx + 10 * s, base - 40 * s, cx,
                                 base - 30 * s));
    };
    Draw(c, body, Mix(kPaleWood, kButter, 0.25f), cx - 26 * s, base - 46 * s, cx + 26 * s, base,
         10 * s, 0.35f);
    // the gathered neck, its tie and the flared top
    Draw(
        c,
        [=](float x, float y) {
            return std::max(Ellipse(x, y, cx, base - 49 * s, 13 * s, 7 * s), y - base + 45 * s);
        },
        Mix(kPaleWood, kButter, 0.15f), cx - 14 * s, base - 57 * s, cx + 14 * s, base - 44 * s,
        3 * s, 0.3f);
    Draw(
        c,
        [=](float x, float y) { return RoundRect(x, y, cx, base - 42 * s, 12 * s, 3 * s, 3 * s); },
        kCoral, cx - 13 * s, base - 46 * s, cx + 13 * s, base - 38 * s, 2, 0.4f);
    // a coin sign on the cloth
    Fill(
        c,
        [=](float x, float y) {
            return std::fabs(Circle(x, y, cx, base - 20 * s, 9 * s)) - 1.6f * s;
        },
        kCocoa, 0.6f, cx - 11 * s, base - 31 * s, cx + 11 * s, base - 9 * s);
    Fill(
        c,
        [=](float x, float y) {
            return Box(x, y, cx - 1.2f * s, base - 26 * s, cx + 1.2f * s, base - 14 * s, 0.5f);
        },
        kCocoa, 0.6f, cx - 3 * s, base - 28 * s, cx + 3 * s, base - 12 * s);
}

}  // namespace

std::vector<UiPiece> DrawCustomerPieces() {
    std::vector<UiPiece> out;
    {
        // The card, at the size the customers' screen shows it (288 x 72): the face and its
        // ring sit in the round socket at the left (centre 36, 36), the wish and the hearts to
        // the right of it.
        Canvas c(288, 72);
        Panel(c, 30, 6, 282, 66, 14, kHoney, kCream);
        Badge(c, 36, 36, 33, kCocoa, Mix(kSky, kCream, 0.45f), false);
        out.push_back(Piece("ui_customerbar_001", std::move(c)));
    }
    const Color rings[4] = {kTeal, kHoney, kCoral, kRose};
    for (int i = 0; i < 4; ++i) {
        Canvas c(96, 96);
        if (i == 3) Glow(c, 48, 48, 48, kRose, 0.55f);
        auto ring = [](float x, float y) { return std::fabs(Circle(x, y, 48, 48, 40)) - 5.0f; };
        DropShadow(c, ring, 0, 0, 96, 96, 1.5f, 2.5f, 2, 0.35f);
        Draw(c, ring, rings[i], 2, 2, 94, 94, 3, 0.55f);
        char name[32];
        std::snprintf(name, sizeof name, "ui_customercircle_%03d", i + 1);
        out.push_back(Piece(name, std::move(c)));
    }
    // What the customer will pay: three coins while patient, then two, then one.
    for (int i = 1; i <= 3; ++i) {
        Canvas c(64, 56);
        const int coins = 4 - i;
        for (int k = 0; k < coins; ++k)
            Coin(c, 32 + (k == 1 ? -8.0f : k == 2 ? 8.0f : 0.0f), 40 - float(k) * 9, 16);
        char name[32];
        std::snprintf(name, sizeof name, "ui_fsmoney_%03d", i);
        out.push_back(Piece(name, std::move(c)));
    }
    // The bag left behind: the more patience was left, the fuller.
    for (int i = 1; i <= 3; ++i) {
        Canvas c(84, 88);
        const float s = 0.78f + 0.16f * float(i - 1);
        if (i == 3) Glow(c, 42, 52, 44, kButter, 0.45f);
        Bag(c, 42, 82, s);
        if (i >= 2) Coin(c, 66, 76, 8);
        if (i == 3) Coin(c, 18, 78, 8);
        char name[32];
        std::snprintf(name, sizeof name, "ui_money_%03d", i);
        out.push_back(Piece(name, std::move(c)));
    }
    {
        Canvas c(28, 26);
        auto heart = [](float x, float y) { return HeartShape(x, y, 14, 14, 11); };
        DropShadow(c, heart, 0, 0, 28, 26, 1, 1.5f, 1.5f, 0.35f);
        Draw(c, heart, kRose, 1, 1, 27, 25, 3, 0.6f);
        out.push_back(Piece("ui_rmheart_001", std::move(c)));
    }
    return out;
}

}  // namespace shopart
