#include "chart_lock_art.h"
#include "tones.h"

#include <cmath>

#include "canvas.h"
#include "palette.h"
#include "tool_args.h"

namespace demoart {

namespace {

// The sea chart: old paper, the harbour's coast, the lighthouse, soundings, a compass rose and
// the keeper's dashed route, 480 x 320, cut later into six squares. The left column is land
// only, its pattern repeating every 160 pixels down: its two squares are the same picture, so
// either fits either place (the puzzle groups them). The board frames the chart.
Canvas SeaChart() {
    Canvas c(480, 320);
    c.Paint([](float x, float y, Color& col, float& a) {
        a = 1.0f;
        // paper, darker towards the edges
        const float edge = std::min(std::min(x, 480.0f - x), std::min(y, 320.0f - y));
        col = Mix(kButter, kCream, Smooth(0.0f, 60.0f, edge));
        // the coast runs from the top left down to the bottom middle
        const float coast =
            190.0f + 60.0f * std::sin(y * 0.025f) + 0.55f * y - 25.0f * std::sin(y * 0.09f + 1.0f);
        if (x < coast) {
            col = Mix(kApricot, kHoney,
                      0.5f + 0.5f * std::sin(x * 0.05f + y * (2.0f * kPi / 160.0f)));
            if (x > coast - 6.0f) col = kCocoa;
        } else {
            // the sea, lighter near the shore, with depth lines
            const float off = x - coast;
            col = Mix(Mix(kTeal, kCream, 0.55f), Mix(kSea, kTeal, 0.4f), Smooth(0.0f, 260.0f, off));
            if (std::fabs(std::fmod(off, 46.0f) - 23.0f) < 0.9f) col = Mix(col, kCream, 0.6f);
        }
        // the dashed route from the harbour out to sea
        const float ry = 250.0f - 0.45f * (x - 200.0f) - 18.0f * std::sin(x * 0.03f);
        if (x > 200.0f && x < 440.0f && std::fabs(y - ry) < 2.2f && std::fmod(x, 16.0f) < 9.0f)
            col = kRose;
        // the lighthouse on its point: tower, band, light rays
        if (RoundRect(x, y, 178.0f, 150.0f, 7.0f, 22.0f, 2.0f) < 0.0f)
            col = (int(y) / 8) % 2 ? kWhite : kRose;
        if (Circle(x, y, 178.0f, 124.0f, 6.0f) < 0.0f) col = kHoney;
        const float ang = std::atan2(y - 124.0f, x - 178.0f);
        const float r = std::hypot(x - 178.0f, y - 124.0f);
        if (std::cos(ang) > -0.3f && r > 12.0f && r < 40.0f &&
            std::fabs(std::fmod(ang + 2 * kPi, kPi / 4) - kPi / 8) < 0.06f)
            col = Mix(col, kHoney, 0.8f);
        // the compass rose in the open sea
        const float cx = 390.0f, cy = 90.0f;
        const float cr = std::hypot(x - cx, y - cy);
        const float ca = std::atan2(y - cy, x - cx);
        const float star = 40.0f * (0.35f + 0.65f * std::pow(std::fabs(std::cos(2.0f * ca)), 8.0f));
        if (cr < star) col = (std::fmod(ca + 2 * kPi, kPi / 2) < kPi / 4) ? kPlum : kCream;
        if (std::fabs(cr - 44.0f) < 1.5f) col = kPlum;
        if (y < cy - 46.0f && y > cy - 60.0f && std::fabs(x - cx) < 5.0f - (cy - 46.0f - y) * 0.3f)
            col = kRose;  // north
        // soundings: small plum dots in the sea
        const float sx = std::fmod(x + 7.0f * std::floor(y / 38.0f), 38.0f) - 19.0f;
        const float sy = std::fmod(y, 38.0f) - 19.0f;
        if (x > coast + 30.0f && sx * sx + sy * sy < 2.5f && cr > 52.0f) col = kPlum;
    });
    return c;
}

// A piece of the chart: the square at (px, py) with a thin plum rim so the cuts show.
Canvas Piece(const Canvas& chart, int px, int py, int size) {
    Canvas c(size, size);
    c.Blit(chart, px, py, size, size, 0, 0);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, size * 0.5f, size * 0.5f, size * 0.5f, size * 0.5f, 4.0f);
        if (d < -2.0f) return;
        col = kPlum;
        a = 0.85f;
    });
    return c;
}

// The shelf board the chart is laid out on: planks in a cocoa frame.
Canvas Board(int w, int h) {
    Canvas c(w, h);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f, h * 0.5f, 14.0f);
        a = Cover(d);
        const int plank = int(y / 40.0f);
        col = Mix(kWood, kCocoa, 0.2f * float(plank % 3));
        if (std::fmod(y, 40.0f) < 2.0f) col = Mix(col, kPlum, 0.5f);
        if (d > -16.0f) col = Mix(kCocoa, kPlum, 0.3f);
        if (d > -4.0f) col = kPlum;
    });
    return c;
}

// The lamp-room door's lock plate: brass with a rim, rivets, and a teal mark above each of the
// three dial seats that shows where the dial's arrow must point.
Canvas LockPlate(int w, int h, const float* seats, int seat_count, float seat_y) {
    Canvas c(w, h);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d =
            RoundRect(x, y, w * 0.5f, h * 0.5f, w * 0.5f - 2.0f, h * 0.5f - 2.0f, 18.0f);
        a = Cover(d);
        col = Mix(kButter, kHoney, y / float(h));
        if (y < h * 0.35f) col = Mix(col, kWhite, 0.25f * (1.0f - y / (h * 0.35f)));
        if (d > -12.0f) col = Mix(kHoney, kCocoa, 0.6f);
        if (d > -3.0f) col = kPlum;
        for (float rx : {22.0f, w - 22.0f})
            for (float ry : {22.0f, h - 22.0f})
                if (Circle(x, y, rx, ry, 6.0f) < 0.0f) col = Mix(kCocoa, kPlum, 0.4f);
        for (int i = 0; i < seat_count; ++i) {
            const float sd = Circle(x, y, seats[i], seat_y, 70.0f);
            if (sd < 0.0f && sd > -5.0f) col = Mix(kCocoa, kHoney, 0.3f);
            // the mark: a teal triangle above the seat
            const float ty = seat_y - 84.0f;
            if (y > ty - 12.0f && y < ty + 2.0f &&
                std::fabs(x - seats[i]) < (y - (ty - 12.0f)) * 0.6f)
                col = kTeal;
        }
        // the keyhole below the dials
        if (Circle(x, y, w * 0.5f, seat_y + 112.0f, 9.0f) < 0.0f ||
            RoundRect(x, y, w * 0.5f, seat_y + 126.0f, 4.0f, 12.0f, 2.0f) < 0.0f)
            col = kPlum;
    });
    return c;
}

// A brass dial seen from the front, its arrow pointing up.
Canvas Dial(int size) {
    Canvas c(size, size);
    const float m = size * 0.5f;
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = Circle(x, y, m, m, m - 3.0f);
        a = Cover(d);
        const float r = std::hypot(x - m, y - m);
        col = Mix(kButter, kHoney, r / m);
        col = Mix(col, kCocoa, 0.35f * Smooth(-m, m, x - m + y - m));
        // knurled rim
        const float ang = std::atan2(y - m, x - m);
        if (r > m - 12.0f && std::fmod(ang + 2 * kPi, kPi / 12) < kPi / 24)
            col = Mix(col, kCocoa, 0.5f);
        if (d > -3.0f) col = kPlum;
        // the arrow: a shaft and a head pointing up
        const float shaft = RoundRect(x, y, m, m - 4.0f, 5.0f, m * 0.42f, 2.0f);
        const float head_y = m - m * 0.62f;
        const bool head = y > head_y - 14.0f && y < head_y + 12.0f &&
                          std::fabs(x - m) < (y - (head_y - 14.0f)) * 0.55f;
        if (shaft < 0.0f || head) col = kPlum;
        if (Circle(x, y, m, m, 9.0f) < 0.0f) col = kCocoa;
    });
    return c;
}

}  // namespace

bool DrawChartLockArt(const std::string& data) {
    const std::string chart_dir = data + "/keeper/puzzles/chart_shelf";
    const std::string lock_dir = data + "/keeper/puzzles/lamp_lock";
    if (!tool::MakeFolder("demoart", data + "/keeper/puzzles") ||
        !tool::MakeFolder("demoart", chart_dir) || !tool::MakeFolder("demoart", lock_dir))
        return false;
    const Canvas chart = SeaChart();
    bool ok = Board(560, 450).Save(chart_dir + "/board.png");
    for (int i = 0; i < 6 && ok; ++i) {
        const int col = i % 3, row = i / 3;
        ok = Piece(chart, col * 160, row * 160, 160)
                 .Save(chart_dir + "/chart_tile_" + std::to_string(i + 1) + ".png");
    }
    const float seats[3] = {110.0f, 270.0f, 430.0f};
    ok = ok && LockPlate(540, 430, seats, 3, 150.0f).Save(lock_dir + "/plate.png");
    ok = ok && Dial(128).Save(lock_dir + "/dial.png");
    return ok;
}

}  // namespace demoart
