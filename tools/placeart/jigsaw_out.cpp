#include "jigsaw_out.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "kit.h"
#include "output.h"
#include "rng.h"
#include "shapes.h"

namespace placeart {

namespace {

using namespace pal;

// A carried piece's picture stays below this (the game's top panel, 0.085 of the screen); the
// jigsaw screen's top band and its widgets (ui/minigame_js.ui) reach down to this pixel row.
constexpr float kCarryTop = 0.085f * 768.0f;
constexpr float kBandBottom = 70.0f;

// The cut: every inner edge carries one knob, bulging into one of its two cells.
class Cutting {
public:
    Cutting(int cols, int rows, int cell, Rng& rng) : cols_(cols), rows_(rows), cell_(float(cell)) {
        // vertical edges right of (i, j), horizontal edges below (i, j): +1 bulges right/down
        v_.resize(size_t(cols * rows));
        h_.resize(size_t(cols * rows));
        for (auto* e : {&v_, &h_})
            for (Edge& k : *e) {
                k.dir = rng.Below(2) ? 1 : -1;
                k.shift = rng.Range(-0.08f, 0.08f);
            }
    }

    // The cell that owns the picture point (x, y).
    std::pair<int, int> Owner(float x, float y) const {
        int i = std::clamp(int(std::floor(x / cell_)), 0, cols_ - 1);
        int j = std::clamp(int(std::floor(y / cell_)), 0, rows_ - 1);
        const float u = x - float(i) * cell_, v = y - float(j) * cell_;
        // a knob from a neighbour reaching into this cell takes the point
        if (i + 1 < cols_ && V(i, j).dir < 0 && InKnob(cell_ - u, v, V(i, j).shift))
            return {i + 1, j};
        if (i > 0 && V(i - 1, j).dir > 0 && InKnob(u, v, V(i - 1, j).shift)) return {i - 1, j};
        if (j + 1 < rows_ && H(i, j).dir < 0 && InKnob(cell_ - v, u, H(i, j).shift))
            return {i, j + 1};
        if (j > 0 && H(i, j - 1).dir > 0 && InKnob(v, u, H(i, j - 1).shift)) return {i, j - 1};
        return {i, j};
    }

private:
    struct Edge {
        int dir = 1;
        float shift = 0.0f;  // the knob's place along the edge, off the middle
    };
    const Edge& V(int i, int j) const { return v_[size_t(j * cols_ + i)]; }
    const Edge& H(int i, int j) const { return h_[size_t(j * cols_ + i)]; }

    // Inside a knob that reaches `depth` into a cell from its edge, `along` measured on the edge.
    bool InKnob(float depth, float along, float shift) const {
        const float c = cell_ * (0.5f + shift);
        const float head = std::hypot(depth - cell_ * 0.2f, along - c) - cell_ * 0.135f;
        const float neck = std::max(std::fabs(along - c) - cell_ * 0.075f, depth - cell_ * 0.2f);
        return std::min(head, neck) < 0.0f && depth >= 0.0f;
    }

    int cols_, rows_;
    float cell_;
    std::vector<Edge> v_, h_;
};

// The table the tray stands on, in the place's colours, and the empty tray.
Image Board(const Place& p, int x0, int y0, int w, int h, const Image& picture) {
    demoart::Canvas c(1024, 768);
    const Color wood = Mix(kWood, p.tint, 0.18f);
    kit::PlankWall(c, 0, 0, 1024, 768, wood, 96);
    // a cloth under the tray
    kit::Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0) - 40, float(y0) - 34, float(x0 + w) + 40, float(y0 + h) + 34,
                       14);
        },
        Mix(p.tint2, kCream, 0.35f), x0 - 44, y0 - 38, x0 + w + 44, y0 + h + 38, 8, 0.2f);
    kit::Solid(
        c,
        [=](float x, float y) {
            return Box(x, y, float(x0) - 14, float(y0) - 14, float(x0 + w) + 14, float(y0 + h) + 14,
                       8);
        },
        Mix(kCocoa, p.tint, 0.2f), x0 - 16, y0 - 16, x0 + w + 16, y0 + h + 16, 6, 0.3f);
    Image board = Image::From(c);
    // the tray's floor: the picture as a faint, pale ghost, so the player sees where things go
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* d = board.At(x0 + x, y0 + y);
            const uint8_t* s = picture.At(x, y);
            const float grey = (float(s[0]) + float(s[1]) + float(s[2])) / 3.0f;
            for (int k = 0; k < 3; ++k) {
                const float tray = k == 0 ? 226.0f : k == 1 ? 214.0f : 196.0f;
                d[k] = uint8_t(std::clamp(tray * 0.82f + grey * 0.18f, 0.0f, 255.0f));
            }
            d[3] = 255;
        }
    return Opaque(board);
}

// The grid of a place's jigsaw: it grows along the campaign.
int Cols(const Place& p) { return 4 + p.jigsaw_size; }

std::string TileFile(int i) {
    char file[32];
    std::snprintf(file, sizeof file, "tile_%02d.png", i + 1);
    return file;
}

// The sprite-set name of a piece's picture: the game takes the layers whose Name holds "piece"
// for pieces.
std::string PieceSprite(const std::string& data, int i) {
    char name[64];
    std::snprintf(name, sizeof name, "%s_piece_%02d", data.c_str(), i + 1);
    return name;
}

// The start points: around the tray, never on it. The game hands the points out to the pieces
// at random, so each point must suit every piece: its whole picture on the screen and below the
// top a carried piece keeps below (taking it never makes it jump), what shows of it below the
// screen's top band and its widgets, and off the picture's cells, where the pale picture shows
// where pieces go. Within that room the points lie as far apart as they can: each the one
// farthest from those taken, on a two-pixel grid.
std::vector<std::pair<float, float>> StartPoints(const Jigsaw& js, Rng& rng) {
    // The pieces' pictures are one size; what shows of any of them, from its centre.
    const int size = js.pieces.empty() ? 0 : js.pieces.front().img.w;
    const float half = float(size) * 0.5f;
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    for (const JigsawPiece& piece : js.pieces)
        for (int y = 0; y < piece.img.h; ++y)
            for (int x = 0; x < piece.img.w; ++x) {
                if (piece.img.At(x, y)[3] == 0) continue;
                left = std::max(left, half - float(x));
                right = std::max(right, float(x + 1) - half);
                top = std::max(top, half - float(y));
                bottom = std::max(bottom, float(y + 1) - half);
            }
    const float x0 = float(js.px), x1 = float(js.px + js.cols * js.cell);
    const float y1 = float(js.py + js.rows * js.cell);
    // a pixel inside each bound, so the points' six decimals cannot put a piece past one
    const float lo_x = half + 1.0f, hi_x = 1024.0f - half - 1.0f;
    const float lo_y = std::max(kCarryTop + half, kBandBottom + top) + 1.0f;
    const float hi_y = 768.0f - half - 1.0f;
    std::vector<std::pair<float, float>> room;
    for (float y = std::ceil(lo_y); y <= hi_y; y += 2.0f)
        for (float x = std::ceil(lo_x); x <= hi_x; x += 2.0f)
            if (x + right < x0 || x - left > x1 || y - top > y1) room.push_back({x, y});
    std::vector<std::pair<float, float>> taken;
    std::vector<float> nearest(room.size(), 1e9f);
    size_t next = 0;  // the first of the room: its top-left corner
    while (taken.size() < js.pieces.size() && !room.empty()) {
        taken.push_back(room[next]);
        size_t far = 0;
        for (size_t i = 0; i < room.size(); ++i) {
            nearest[i] = std::min(nearest[i], std::hypot(room[i].first - room[next].first,
                                                         room[i].second - room[next].second));
            if (nearest[i] > nearest[far]) far = i;
        }
        next = far;
    }
    for (size_t i = taken.size(); i > 1; --i)
        std::swap(taken[i - 1], taken[size_t(rng.Below(int(i)))]);
    for (auto& q : taken) q = {q.first / 1024.0f, q.second / 768.0f};
    return taken;
}

}  // namespace

std::string JigsawData(const Place& place) { return std::string("js_") + place.code; }

Jigsaw MakeJigsaw(const Room& room) {
    const Place& p = *room.place;
    Jigsaw js;
    js.cols = Cols(p);
    js.rows = js.cols - 1;
    js.cell = p.jigsaw_size == 0 ? 130 : p.jigsaw_size == 1 ? 110 : 96;
    const int w = js.cols * js.cell, h = js.rows * js.cell;
    js.px = (1024 - w) / 2;
    // the tray sits low enough that the top pieces, knobs and all, fit below the game's top
    // panel (0.085 of the screen): the game keeps a carried piece below it
    const int knobs = int(std::ceil(float(js.cell) * 0.36f));
    js.py = std::max(96, int(std::ceil(kCarryTop)) + knobs);
    // the picture: as much of the room as its shape allows, centred
    const Image flat = Flatten(room.backdrop, room.layers);
    const int crop_w = std::min(1024, int(std::lround(768.0f * float(w) / float(h))));
    js.picture = Opaque(Scaled(Crop(flat, (1024 - crop_w) / 2, 0, crop_w, 768), w, h));
    js.board = Board(p, js.px, js.py, w, h, js.picture);
    js.complete = js.board;
    Composite(js.complete, js.picture, js.px, js.py);

    Rng rng(uint64_t(p.seed) * 4099u + 5u);
    const Cutting cut(js.cols, js.rows, js.cell, rng);
    const int m = knobs;  // room for the knobs
    const int ss = 4;     // samples per pixel side
    for (int j = 0; j < js.rows; ++j)
        for (int i = 0; i < js.cols; ++i) {
            const int ox = i * js.cell - m, oy = j * js.cell - m, size = js.cell + 2 * m;
            Image img(size, size);
            auto owned = [&](float x, float y) {
                return cut.Owner(x, y) == std::pair<int, int>{i, j};
            };
            for (int y = 0; y < size; ++y)
                for (int x = 0; x < size; ++x) {
                    const int gx = ox + x, gy = oy + y;
                    if (gx < 0 || gy < 0 || gx >= w || gy >= h) continue;
                    int n = 0;
                    for (int sy = 0; sy < ss; ++sy)
                        for (int sx = 0; sx < ss; ++sx)
                            n += owned(float(gx) + (float(sx) + 0.5f) / ss,
                                       float(gy) + (float(sy) + 0.5f) / ss);
                    if (n == 0) continue;
                    uint8_t* d = img.At(x, y);
                    const uint8_t* s = js.picture.At(gx, gy);
                    // a bevel: lit where the piece ends up and left, shaded down and right
                    float k = 0.0f;
                    if (!owned(float(gx) - 2.0f, float(gy) - 2.0f) || gx < 2 || gy < 2) k = 0.16f;
                    if (!owned(float(gx) + 3.0f, float(gy) + 3.0f) || gx >= w - 3 || gy >= h - 3)
                        k = -0.16f;
                    for (int c = 0; c < 3; ++c) {
                        const float v = float(s[c]);
                        d[c] = uint8_t(std::clamp(k > 0 ? v + (255.0f - v) * k : v * (1.0f + k),
                                                  0.0f, 255.0f));
                    }
                    d[3] = uint8_t((n * 255 + ss * ss / 2) / (ss * ss));
                }
            js.pieces.push_back({std::move(img), js.px + ox, js.py + oy});
        }

    js.scatter = StartPoints(js, rng);
    return js;
}

bool WriteJigsaw(const Jigsaw& js, const Place& p, const std::string& data) {
    const std::string name = JigsawData(p);
    if (!SavePng(data + "/jigsaw/" + name + "_bg.png", js.board) ||
        !SaveJpg(data + "/jigsaw/" + name + "_complete.jpg", js.complete))
        return false;
    std::ostringstream lua;
    lua << "-- " << p.en << ", the jigsaw (" << js.pieces.size()
        << " pieces): drawn by tools/placeart. Name is the piece's\n"
        << "-- picture (an entry of jigsaw/sprites.lua), Image the same file under findifference/, "
           "X and Y\n-- its place in screen pixels.\nLayers = {\n";
    for (size_t i = 0; i < js.pieces.size(); ++i) {
        const JigsawPiece& piece = js.pieces[i];
        if (!SavePng(data + "/findifference/" + name + "/" + TileFile(int(i)), piece.img))
            return false;
        lua << "   { Name = \"" << PieceSprite(name, int(i)) << "\", Image = \"" << name << "/"
            << TileFile(int(i)) << "\", X = " << piece.x << ", Y = " << piece.y
            << ", Width = " << piece.img.w << ", Height = " << piece.img.h << ", LayerID = " << i
            << " },\n";
    }
    lua << "}\n";
    std::vector<SpawnPoint> pts;
    for (const auto& s : js.scatter) pts.push_back({s.first, s.second, 0.0f});
    return WriteText(data + "/levels/" + name + ".lua", lua.str()) &&
           WriteText(data + "/layouts/" + name + ".lua",
                     LayoutLua(p.en + std::string(", the jigsaw: where its pieces start."), pts));
}

bool WriteJigsawTables(const std::string& data) {
    std::ostringstream sprites;
    sprites << "-- The jigsaws' pictures by name (loaded when first drawn): each place's board, on "
               "which the\n-- pieces are laid, its finished picture, shown once the last piece is "
               "in, and its pieces\n-- (drawn by tools/placeart).\nSprites = {\n";
    std::vector<const Place*> places;
    for (const Place& p : Places()) places.push_back(&p);
    std::sort(places.begin(), places.end(), [](const Place* a, const Place* b) {
        return std::string(a->code) < std::string(b->code);
    });
    for (const Place* place : places) {
        const Place& p = *place;
        const std::string name = JigsawData(p);
        sprites << "   { Name = \"" << name << "_bg\", ImageFile = \"jigsaw/" << name
                << "_bg.png\", SpriteC = 1 },\n"
                << "   { Name = \"" << name << "_complete\", ImageFile = \"jigsaw/" << name
                << "_complete.jpg\", SpriteC = 1 },\n";
        const int pieces = Cols(p) * (Cols(p) - 1);
        for (int i = 0; i < pieces; ++i)
            sprites << "   { Name = \"" << PieceSprite(name, i)
                    << "\", ImageFile = \"findifference/" << name << "/" << TileFile(i)
                    << "\", SpriteC = 1 },\n";
    }
    sprites << "}\n";
    return WriteText(data + "/jigsaw/sprites.lua", sprites.str());
}

Image JigsawScreen(const Jigsaw& js) {
    Image out = js.board;
    for (size_t i = 0; i < js.pieces.size() && i < js.scatter.size(); ++i) {
        const JigsawPiece& piece = js.pieces[i];
        Composite(out, piece.img, int(js.scatter[i].first * 1024.0f) - piece.img.w / 2,
                  int(js.scatter[i].second * 768.0f) - piece.img.h / 2);
    }
    return out;
}

}  // namespace placeart
