// The gallery screen's art: row marks of the high-score list, the drop-down's button and list,
// the sticky note and its grip tape, the graph's fill, dot and column, a plain line, and the
// calendar's cells. Each image is painted at the pixel size the screen shows it at and stored in
// a power-of-two texture.
#include <cmath>
#include <string>

#include "canvas.h"
#include "palette.h"
#include "ui_art.h"

namespace demoart {

namespace {

// A translucent rounded bar with a firmer rim: the list's selected and hovered rows.
Canvas RowMark(const Color& fill, float fill_alpha, const Color& rim, float rim_alpha) {
    Canvas c(400, 32);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, 200.0f, 16.0f, 199.0f, 15.0f, 10.0f);
        const float edge = Cover(std::fabs(d + 1.0f) - 0.75f);
        const float inside = Cover(d + 1.5f);
        col = Mix(fill, rim, edge);
        a = std::max(inside * fill_alpha * (1.0f - edge), edge * rim_alpha);
    });
    return c;
}

// The drop-down's button: a honey key with a plum chevron, 4:3 like the square of the field's
// height on the 1024 x 768 screen.
Canvas DropButton() {
    Canvas c(56, 42);
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kCocoa;
        a = Cover(RoundRect(x, y, 28.0f, 21.0f, 25.0f, 18.0f, 9.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(kButter, kHoney, (y - 4.0f) / 34.0f);
        a = Cover(RoundRect(x, y, 28.0f, 21.0f, 23.0f, 16.0f, 7.5f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kWhite;
        a = 0.45f * (1.0f - Smooth(6.0f, 20.0f, y)) *
            Cover(RoundRect(x, y, 28.0f, 13.0f, 20.0f, 7.0f, 6.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        // A "v" of two strokes meeting below the middle.
        const auto stroke = [&](float ax, float ay, float bx, float by) {
            const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
            const float t = std::clamp((px * dx + py * dy) / (dx * dx + dy * dy), 0.0f, 1.0f);
            return std::hypot(px - dx * t, py - dy * t);
        };
        const float d =
            std::min(stroke(20.0f, 17.0f, 28.0f, 26.0f), stroke(28.0f, 26.0f, 36.0f, 17.0f));
        col = kPlum;
        a = Cover(d - 2.2f);
    });
    return c;
}

// The open list: a cream sheet with a cocoa rim, lighter at the top.
Canvas DropList() {
    Canvas c(260, 210);
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kCocoa;
        a = Cover(RoundRect(x, y, 130.0f, 105.0f, 129.0f, 104.0f, 10.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(Mix(kCream, kWhite, 0.5f), Mix(kCream, kButter, 0.35f), y / 210.0f);
        a = Cover(RoundRect(x, y, 130.0f, 105.0f, 127.0f, 102.0f, 8.5f));
    });
    return c;
}

// A sticky note of butter paper: a soft shadow and a turned-up corner.
Canvas Note() {
    Canvas c(280, 220);
    const auto paper = [](float x, float y) {
        // The bottom-right corner is cut off where it is turned up.
        const float body = RoundRect(x, y, 138.0f, 106.0f, 134.0f, 102.0f, 4.0f);
        const float cut = (x + y - (272.0f + 208.0f - 30.0f)) / std::sqrt(2.0f);
        return std::max(body, cut);
    };
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kPlum;
        a = 0.3f * (1.0f - Smooth(-4.0f, 6.0f, paper(x - 3.0f, y - 5.0f)));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(Mix(kButter, kCream, 0.55f), kButter, y / 220.0f);
        a = Cover(paper(x, y));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        // The turned-up corner: a triangle lying on the paper, darker at its fold.
        const float fold = (x + y - (272.0f + 208.0f - 30.0f)) / std::sqrt(2.0f);
        const float inside = std::max({fold, 242.0f - x, 178.0f - y});
        const float t = std::clamp(-fold / 21.0f, 0.0f, 1.0f);
        col = Mix(Mix(kButter, kHoney, 0.45f), kButter, t);
        a = Cover(inside);
    });
    return c;
}

// Tape across the note's top: apricot with stitched edges and grip dots at both ends.
Canvas NoteGrip() {
    Canvas c(280, 36);
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(Mix(kHoney, kButter, 0.3f), kApricot, y / 36.0f);
        const bool stitch = (std::fabs(y - 5.0f) < 0.7f || std::fabs(y - 31.0f) < 0.7f) &&
                            int(x / 6.0f) % 2 == 0 && x > 8.0f && x < 272.0f;
        if (stitch) col = Mix(kCream, col, 0.2f);
        a = Cover(RoundRect(x, y, 140.0f, 18.0f, 139.0f, 17.0f, 5.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        float d = 1e9f;
        for (float cx : {16.0f, 24.0f, 256.0f, 264.0f})
            for (float cy : {13.0f, 23.0f}) d = std::min(d, Circle(x, y, cx, cy, 2.0f));
        col = Mix(kCocoa, kPlum, 0.4f);
        a = 0.8f * Cover(d);
    });
    return c;
}

Canvas GraphFill() {
    Canvas c(16, 128);
    c.Paint([&](float, float y, Color& col, float& a) {
        const float t = y / 128.0f;
        col = Mix(Mix(kTeal, kWhite, 0.25f), kTeal, t);
        a = 0.75f - 0.6f * t;
    });
    return c;
}

Canvas GraphDot() {
    Canvas c(16, 16);
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kPlum;
        a = 1.0f - Smooth(-1.5f, 1.0f, Circle(x, y, 8.0f, 8.0f, 6.0f));
    });
    return c;
}

Canvas Solid(int w, int h, const Color& color) {
    Canvas c(w, h);
    c.Paint([&](float, float, Color& col, float& a) {
        col = color;
        a = 1.0f;
    });
    return c;
}

// A calendar cell: a rounded tile with a gradient and a gloss, 2 pixels of gap around it.
Canvas Cell(const Color& body) {
    Canvas c(62, 52);
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(body, kPlum, 0.35f);
        a = Cover(RoundRect(x, y, 31.0f, 26.0f, 29.0f, 24.0f, 8.0f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = Mix(Mix(body, kWhite, 0.2f), body, (y - 3.0f) / 46.0f);
        a = Cover(RoundRect(x, y, 31.0f, 26.0f, 27.5f, 22.5f, 6.5f));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        col = kWhite;
        a = 0.25f * (1.0f - Smooth(6.0f, 24.0f, y)) *
            Cover(RoundRect(x, y, 31.0f, 15.0f, 24.0f, 10.0f, 6.0f));
    });
    return c;
}

// Today: a honey ring with a soft glow, open in the middle so the cell shows through.
Canvas TodayRing() {
    Canvas c(62, 52);
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, 31.0f, 26.0f, 28.0f, 23.0f, 8.0f);
        col = kButter;
        a = 0.55f * (1.0f - Smooth(0.0f, 3.0f, std::fabs(d + 1.5f)));
    });
    c.Paint([&](float x, float y, Color& col, float& a) {
        const float d = RoundRect(x, y, 31.0f, 26.0f, 28.0f, 23.0f, 8.0f);
        col = Mix(kHoney, kButter, 0.3f);
        a = Cover(std::fabs(d + 1.5f) - 1.6f);
    });
    return c;
}

}  // namespace

bool DrawGalleryArt(const std::string& folder) {
    bool ok = true;
    // Painted at the size the screen shows, stored in power-of-two textures.
    const auto save = [&](Canvas c, const char* file, int w, int h) {
        c.BleedEdges();
        ok = (c.Width() == w && c.Height() == h ? c : c.Resized(w, h)).Save(folder + "/" + file) &&
             ok;
    };
    save(RowMark(kTeal, 0.28f, kTeal, 0.75f), "row_select.png", 512, 32);
    save(RowMark(kButter, 0.45f, kHoney, 0.5f), "row_hover.png", 512, 32);
    save(DropButton(), "drop_button.png", 64, 64);
    save(DropList(), "drop_list.png", 256, 256);
    save(Note(), "note.png", 256, 256);
    save(NoteGrip(), "note_grip.png", 256, 32);
    save(GraphFill(), "graph_fill.png", 16, 128);
    save(GraphDot(), "graph_dot.png", 16, 16);
    save(Solid(4, 64, kHoney), "graph_column.png", 4, 64);
    save(Solid(4, 4, kWhite), "line.png", 4, 4);
    save(Cell(kTeal), "cal_even.png", 64, 64);
    save(Cell(kRose), "cal_odd.png", 64, 64);
    save(Cell(kPlum), "cal_head.png", 64, 64);
    save(TodayRing(), "cal_today.png", 64, 64);
    return ok;
}

}  // namespace demoart
