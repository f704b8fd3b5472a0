#include "jigsaw_out.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include <stb/stb_image.h>
#include "kit.h"

#include "look/jigsaw_look.h"
#include "output.h"
#include "rng.h"
#include "shapes.h"

namespace placeart {

namespace {

using namespace pal;

// A carried piece's picture stays below this (the game's top panel, 0.085 of the screen); the
// jigsaw screen's top band and its widgets (ui/minigame_js.ui) reach down to this pixel row.
constexpr float kCarryTop = 0.085f * 768.0f;
constexpr int kBandBottom = 70;

// A knob's measures, in parts of the cell's shorter side: its head's centre lies this far past
// the edge, with this radius, on a neck this wide each side of its middle. Small knobs keep a
// piece's middle easy to judge and leave room for every piece to start apart from the others.
constexpr float kHeadDepth = 0.125f, kHeadRadius = 0.105f, kNeck = 0.065f;
// Between two pieces' start boxes, and between a box and the picture or the screen's edge.
constexpr int kGap = 8;
// The tray at a side of the table keeps this far from the screen's edge.
constexpr int kSideMargin = 32;

// The cut: every inner edge carries one knob, bulging into one of its two cells.
class Cutting {
public:
    Cutting(int cols, int rows, int cell_w, int cell_h, Rng& rng)
        : cols_(cols),
          rows_(rows),
          cw_(float(cell_w)),
          ch_(float(cell_h)),
          s_(float(std::min(cell_w, cell_h))) {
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
        int i = std::clamp(int(std::floor(x / cw_)), 0, cols_ - 1);
        int j = std::clamp(int(std::floor(y / ch_)), 0, rows_ - 1);
        const float u = x - float(i) * cw_, v = y - float(j) * ch_;
        // a knob from a neighbour reaching into this cell takes the point
        if (i + 1 < cols_ && V(i, j).dir < 0 && InKnob(cw_ - u, v, ch_, V(i, j).shift))
            return {i + 1, j};
        if (i > 0 && V(i - 1, j).dir > 0 && InKnob(u, v, ch_, V(i - 1, j).shift)) return {i - 1, j};
        if (j + 1 < rows_ && H(i, j).dir < 0 && InKnob(ch_ - v, u, cw_, H(i, j).shift))
            return {i, j + 1};
        if (j > 0 && H(i, j - 1).dir > 0 && InKnob(v, u, cw_, H(i, j - 1).shift)) return {i, j - 1};
        return {i, j};
    }

private:
    struct Edge {
        int dir = 1;
        float shift = 0.0f;  // the knob's place along the edge, off the middle
    };
    const Edge& V(int i, int j) const { return v_[size_t(j * cols_ + i)]; }
    const Edge& H(int i, int j) const { return h_[size_t(j * cols_ + i)]; }

    // Inside a knob that reaches `depth` into a cell from its edge of length `edge`, `along`
    // measured on the edge.
    bool InKnob(float depth, float along, float edge, float shift) const {
        const float c = edge * (0.5f + shift);
        const float head = std::hypot(depth - s_ * kHeadDepth, along - c) - s_ * kHeadRadius;
        const float neck = std::max(std::fabs(along - c) - s_ * kNeck, depth - s_ * kHeadDepth);
        return std::min(head, neck) < 0.0f && depth >= 0.0f;
    }

    int cols_, rows_;
    float cw_, ch_, s_;
    std::vector<Edge> v_, h_;
};

// How far a knob reaches past its cell, in whole pixels (its soft edge included).
int KnobReach(int cell_w, int cell_h) {
    return int(std::ceil(float(std::min(cell_w, cell_h)) * (kHeadDepth + kHeadRadius))) + 1;
}

// Where the picture lies and where the pieces start. A piece's start box is the box any piece
// shows (the cell and a knob's reach on every side), so the points suit every piece, as the
// game hands them out at random.
struct Arrangement {
    int cell_w = 0, cell_h = 0, px = 0, py = 0;
    std::vector<std::pair<float, float>> slots;  // start boxes' centres, screen pixels
};

// A block of the table beside the picture: as many start boxes as it holds, spread evenly.
struct Block {
    int x0, y0, x1, y1;
};

std::vector<std::pair<float, float>> Slots(const std::vector<Block>& blocks, int box_w, int box_h) {
    std::vector<std::pair<float, float>> slots;
    for (const Block& b : blocks) {
        const int w = b.x1 - b.x0, h = b.y1 - b.y0;
        const int k = w > 0 ? w / (box_w + kGap) : 0, l = h > 0 ? h / (box_h + kGap) : 0;
        for (int j = 0; j < l; ++j)
            for (int i = 0; i < k; ++i)
                slots.push_back({float(b.x0) + (float(i) + 0.5f) * float(w) / float(k),
                                 float(b.y0) + (float(j) + 0.5f) * float(h) / float(l)});
    }
    return slots;
}

// The largest cells, of the room's shape, whose picture leaves a start box for each of `n`
// pieces beside and below it: the picture in the middle, else at a side of the table. The
// picture's top row, knobs and all, lies below the game's top panel, where a carried piece may
// be put.
Arrangement Arrange(int cols, int rows, int n) {
    const float shape = (1024.0f / 768.0f) * float(rows) / float(cols);  // cell width : height
    for (int ch = 160; ch >= 24; --ch) {
        const int cw = int(std::lround(float(ch) * shape));
        const int w = cols * cw, h = rows * ch, reach = KnobReach(cw, ch);
        const int box_w = cw + 2 * reach, box_h = ch + 2 * reach;
        const int py = std::max(int(std::ceil(kCarryTop)) + reach + 2, kBandBottom + 16);
        if (w > 1024 - 2 * kSideMargin || py + h > 768) continue;
        const int bottom = py + h;
        for (int px : {(1024 - w) / 2, kSideMargin, 1024 - w - kSideMargin}) {
            const int right = px + w;
            // columns the screen's height beside it and rows under it, or rows the screen's
            // width under it and columns beside it
            for (const std::vector<Block>& blocks :
                 {std::vector<Block>{{0, kBandBottom, px, 768},
                                     {right, kBandBottom, 1024, 768},
                                     {px, bottom, right, 768}},
                  std::vector<Block>{{0, bottom, 1024, 768},
                                     {0, kBandBottom, px, bottom},
                                     {right, kBandBottom, 1024, bottom}}}) {
                std::vector<std::pair<float, float>> slots = Slots(blocks, box_w, box_h);
                if (int(slots.size()) >= n) return {cw, ch, px, py, std::move(slots)};
            }
        }
    }
    std::fprintf(stderr, "placeart: no cut of %d x %d pieces leaves them room to start apart\n",
                 cols, rows);
    std::exit(2);
}

// The table the tray stands on, in the place's colours, and the tray, on whose floor the
// picture shows washed out (plainly there, and plainly not a piece) with the cut drawn on it:
// the player matches a piece's colours and its outline, knobs and all, to its cell.
Image Board(const Place& p, int x0, int y0, int w, int h, const Image& picture,
            const Cutting& cut) {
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
    // who owns each pixel of the picture: the outlines run between owners
    std::vector<int> owner(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const auto [i, j] = cut.Owner(float(x) + 0.5f, float(y) + 0.5f);
            owner[size_t(y) * size_t(w) + size_t(x)] = j * 1000 + i;
        }
    const auto at = [&](int x, int y) {
        return owner[size_t(std::clamp(y, 0, h - 1)) * size_t(w) + size_t(std::clamp(x, 0, w - 1))];
    };
    const float tray[3] = {240.0f, 232.0f, 216.0f};
    const float line[3] = {kPlum.r, kPlum.g, kPlum.b};
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* d = board.At(x0 + x, y0 + y);
            const uint8_t* s = picture.At(x, y);
            // an outline pixel: its owner differs from a neighbour's
            const int o = at(x, y);
            const bool edge =
                at(x + 1, y) != o || at(x, y + 1) != o || at(x - 1, y) != o || at(x, y - 1) != o;
            for (int k = 0; k < 3; ++k) {
                float v = tray[k] * 0.34f + float(s[k]) * 0.66f;
                if (edge) v = v * 0.6f + line[k] * 0.4f;
                d[k] = uint8_t(std::clamp(v, 0.0f, 255.0f));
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

// The start points: one start box each, none over another, around the picture and never on
// it, each piece's whole picture on the screen below the top a carried piece keeps below
// (taking it never makes it jump) and what shows of it below the screen's top band. Of more
// boxes than pieces, those farthest from the ones taken; handed out in a shuffled order.
std::vector<std::pair<float, float>> StartPoints(const Jigsaw& js,
                                                 std::vector<std::pair<float, float>> slots,
                                                 Rng& rng) {
    const int reach = KnobReach(js.cell_w, js.cell_h);
    // what shows of any piece, from its picture's centre: the cut's knobs reach no farther
    const int iw = js.pieces.front().img.w, ih = js.pieces.front().img.h;
    float left = 0.0f, right = 0.0f, top = 0.0f, bottom = 0.0f;
    for (const JigsawPiece& piece : js.pieces)
        for (int y = 0; y < piece.img.h; ++y)
            for (int x = 0; x < piece.img.w; ++x) {
                if (piece.img.At(x, y)[3] == 0) continue;
                left = std::max(left, float(iw) * 0.5f - float(x));
                right = std::max(right, float(x + 1) - float(iw) * 0.5f);
                top = std::max(top, float(ih) * 0.5f - float(y));
                bottom = std::max(bottom, float(y + 1) - float(ih) * 0.5f);
            }
    const float half_w = float(js.cell_w) * 0.5f + float(reach);
    const float half_h = float(js.cell_h) * 0.5f + float(reach);
    if (left > half_w || right > half_w || top > half_h || bottom > half_h) {
        std::fprintf(stderr, "placeart: a jigsaw piece shows past its start box\n");
        std::exit(2);
    }
    std::vector<std::pair<float, float>> taken;
    std::vector<float> nearest(slots.size(), 1e9f);
    size_t next = 0;
    while (taken.size() < js.pieces.size() && taken.size() < slots.size()) {
        // each piece's picture on whole pixels
        const float x = std::round(slots[next].first - float(iw) * 0.5f) + float(iw) * 0.5f;
        const float y = std::round(slots[next].second - float(ih) * 0.5f) + float(ih) * 0.5f;
        taken.push_back({x, y});
        size_t far = 0;
        for (size_t i = 0; i < slots.size(); ++i) {
            nearest[i] = std::min(nearest[i], std::hypot(slots[i].first - slots[next].first,
                                                         slots[i].second - slots[next].second));
            if (nearest[i] > nearest[far]) far = i;
        }
        next = far;
    }
    for (const auto& [x, y] : taken)
        if (x - float(iw) * 0.5f < 0.0f || x + float(iw) * 0.5f > 1024.0f ||
            y - float(ih) * 0.5f < kCarryTop || y + float(ih) * 0.5f > 768.0f ||
            y - top < float(kBandBottom)) {
            std::fprintf(stderr, "placeart: a jigsaw start point at %.0f, %.0f is off the table\n",
                         double(x), double(y));
            std::exit(2);
        }
    for (size_t i = taken.size(); i > 1; --i)
        std::swap(taken[i - 1], taken[size_t(rng.Below(int(i)))]);
    for (auto& q : taken) q = {q.first / 1024.0f, q.second / 768.0f};
    return taken;
}

// The pieces of `picture` as the cut shapes them, each with its place on the screen.
std::vector<JigsawPiece> CutPieces(const Jigsaw& js, const Image& picture, const Cutting& cut) {
    std::vector<JigsawPiece> pieces;
    const int w = js.cols * js.cell_w, h = js.rows * js.cell_h;
    const int m = KnobReach(js.cell_w, js.cell_h) + 1;  // room for the knobs
    const int ss = 4;                                   // samples per pixel side
    for (int j = 0; j < js.rows; ++j)
        for (int i = 0; i < js.cols; ++i) {
            const int ox = i * js.cell_w - m, oy = j * js.cell_h - m;
            Image img(js.cell_w + 2 * m, js.cell_h + 2 * m);
            auto owned = [&](float x, float y) {
                return cut.Owner(x, y) == std::pair<int, int>{i, j};
            };
            for (int y = 0; y < img.h; ++y)
                for (int x = 0; x < img.w; ++x) {
                    const int gx = ox + x, gy = oy + y;
                    if (gx < 0 || gy < 0 || gx >= w || gy >= h) continue;
                    int n = 0;
                    for (int sy = 0; sy < ss; ++sy)
                        for (int sx = 0; sx < ss; ++sx)
                            n += owned(float(gx) + (float(sx) + 0.5f) / ss,
                                       float(gy) + (float(sy) + 0.5f) / ss);
                    if (n == 0) continue;
                    uint8_t* d = img.At(x, y);
                    const uint8_t* s = picture.At(gx, gy);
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
            pieces.push_back({std::move(img), js.px + ox, js.py + oy});
        }
    return pieces;
}

// The pieces a player takes for another on the table (look/jigsaw_look.h).
int LookAlikePieces(const std::vector<tool::PieceGlance>& looks) {
    int alike = 0;
    for (bool a : tool::LookAlikes(looks)) alike += a;
    return alike;
}

int LookAlikePieces(const std::vector<JigsawPiece>& pieces) {
    std::vector<tool::PieceGlance> looks;
    for (const JigsawPiece& piece : pieces)
        looks.push_back(tool::GlanceOfPiece({piece.img.w, piece.img.h, piece.img.At(0, 0)}));
    return LookAlikePieces(looks);
}

// The parts of the room a jigsaw's picture may show, in the order tried: the whole room, then
// less of it (a share of its width and height), from its middle towards its floor.
constexpr std::pair<float, float> kCrops[] = {{1.0f, 0.5f}, {0.9f, 1.0f}, {0.9f, 0.5f},
                                              {0.8f, 1.0f}, {0.8f, 0.5f}, {0.7f, 1.0f},
                                              {0.7f, 0.5f}, {0.6f, 1.0f}};

}  // namespace

std::string JigsawData(const Place& place) { return std::string("js_") + place.code; }

int LookAlikePieces(const Place& place, const std::string& data) {
    std::vector<tool::PieceGlance> looks;
    for (int i = 0;; ++i) {
        const std::string file = data + "/findifference/" + JigsawData(place) + "/" + TileFile(i);
        int w = 0, h = 0, n = 0;
        uint8_t* px = stbi_load(file.c_str(), &w, &h, &n, 4);
        if (!px) break;
        looks.push_back(tool::GlanceOfPiece({w, h, px}));
        stbi_image_free(px);
    }
    return LookAlikePieces(looks);
}

Jigsaw MakeJigsaw(const Room& room) {
    const Place& p = *room.place;
    Jigsaw js;
    js.cols = Cols(p);
    js.rows = js.cols - 1;
    Arrangement fit = Arrange(js.cols, js.rows, js.cols * js.rows);
    js.cell_w = fit.cell_w;
    js.cell_h = fit.cell_h;
    js.px = fit.px;
    js.py = fit.py;
    const int w = js.cols * js.cell_w, h = js.rows * js.cell_h;
    Rng rng(uint64_t(p.seed) * 4099u + 5u);
    const Cutting cut(js.cols, js.rows, js.cell_w, js.cell_h, rng);
    // the picture: the whole room, as the player saw it (the cells keep its shape, bar a pixel),
    // or, where some of its pieces would look alike (an even sky, a row of house fronts), the
    // part of it towards its floor, where things stand, whose pieces look apart the most
    const Image flat = Flatten(room.backdrop, room.layers);
    const int full_w = std::min(1024, int(std::lround(768.0f * float(w) / float(h))));
    const int full_h = std::min(768, int(std::lround(1024.0f * float(h) / float(w))));
    int fewest = -1;
    for (const auto& [zoom, down] : kCrops) {
        const int crop_w = int(std::lround(float(full_w) * zoom));
        const int crop_h = int(std::lround(float(full_h) * zoom));
        const int x0 = (1024 - crop_w) / 2;
        const int y0 = (768 - full_h) / 2 + int(std::lround(float(full_h - crop_h) * down));
        Image picture = Opaque(Scaled(Crop(flat, x0, y0, crop_w, crop_h), w, h));
        std::vector<JigsawPiece> pieces = CutPieces(js, picture, cut);
        const int alike = LookAlikePieces(pieces);
        if (fewest < 0 || alike < fewest) {
            fewest = alike;
            js.picture = std::move(picture);
            js.pieces = std::move(pieces);
        }
        if (alike == 0) break;
    }
    if (fewest > 0)
        std::fprintf(stderr,
                     "placeart: the jigsaw of %s keeps %d pieces that look like another: its "
                     "times give a new player %d s more\n",
                     p.code, fewest, fewest * tool::kLookAlikeSeconds);
    js.board = Board(p, js.px, js.py, w, h, js.picture, cut);
    js.complete = js.board;
    Composite(js.complete, js.picture, js.px, js.py);
    js.scatter = StartPoints(js, std::move(fit.slots), rng);
    return js;
}

bool WriteJigsaw(const Jigsaw& js, const Place& p, const std::string& data) {
    const std::string name = JigsawData(p);
    // the finished picture takes the placed pieces' place at the end: finely enough that the
    // small pieces' detail does not shift
    if (!SavePng(data + "/jigsaw/" + name + "_bg.png", js.board) ||
        !WriteJpg(data + "/jigsaw/" + name + "_complete.jpg", js.complete, 92))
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
