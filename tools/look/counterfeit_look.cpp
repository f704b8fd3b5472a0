#include "look/counterfeit_look.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

#include "look/pixel_area.h"

namespace tool {

namespace {

// A picture on a canvas large enough to turn it, composited over the board's colour.
struct Canvas {
    int w = 0, h = 0;
    std::vector<Lab> lab;
    std::vector<float> rgb;  // 3 a pixel, for the quick comparison of turns
    std::vector<uint8_t> seen;
    std::vector<uint8_t> plain;  // the pixel's colour is its neighbours' (no rim, no edge)
};

// A picture's colours weighted by their alpha, with a transparent border a pixel wide, for
// sampling it turned.
struct Weighted {
    int w = 0, h = 0;       // the picture's size
    std::vector<float> px;  // (w + 2) x (h + 2) pixels of r, g, b, a
    explicit Weighted(const RgbaView& pic) : w(pic.w), h(pic.h) {
        px.assign(size_t(w + 2) * size_t(h + 2) * 4, 0.0f);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                const uint8_t* p = pic.At(x, y);
                float* o = &px[(size_t(y + 1) * size_t(w + 2) + size_t(x + 1)) * 4];
                const float a = float(p[3]) / 255.0f;
                o[0] = float(p[0]) * a, o[1] = float(p[1]) * a, o[2] = float(p[2]) * a, o[3] = a;
            }
    }
};

// `pic` turned by `degrees` about its middle onto a canvas of cw x ch whose middle is the
// picture's (bilinear), over `board`; with `step` n every n-th pixel of it only, on a canvas
// n times smaller (and no L*a*b* colours).
Canvas Turned(const Weighted& pic, int cw, int ch, float degrees, const float board[3],
              int step = 1) {
    const bool lab = step == 1;
    Canvas c;
    const float mx = float(cw) / 2, my = float(ch) / 2;
    cw /= step, ch /= step;
    c.w = cw, c.h = ch;
    const size_t n = size_t(cw) * size_t(ch);
    if (lab) c.lab.resize(n);
    c.rgb.resize(n * 3);
    c.seen.resize(n);
    const float rad = degrees * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
    const Lab board_lab = ToLab(board[0], board[1], board[2]);
    const size_t stride = size_t(pic.w + 2);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            // the canvas pixel's centre, turned back into the picture (padded by a pixel)
            const float dx = float(x * step) + 0.5f - mx, dy = float(y * step) + 0.5f - my;
            const float sx = cs * dx + sn * dy + float(pic.w) / 2 + 0.5f,
                        sy = -sn * dx + cs * dy + float(pic.h) / 2 + 0.5f;
            float acc[4] = {0, 0, 0, 0};
            const int x0 = int(std::floor(sx)), y0 = int(std::floor(sy));
            if (x0 >= 0 && y0 >= 0 && x0 <= pic.w && y0 <= pic.h) {
                const float fx = sx - float(x0), fy = sy - float(y0);
                const float* p = &pic.px[(size_t(y0) * stride + size_t(x0)) * 4];
                const float w00 = (1 - fx) * (1 - fy), w10 = fx * (1 - fy), w01 = (1 - fx) * fy,
                            w11 = fx * fy;
                for (int k = 0; k < 4; ++k)
                    acc[k] = p[k] * w00 + p[4 + k] * w10 + p[stride * 4 + k] * w01 +
                             p[stride * 4 + 4 + k] * w11;
            }
            const size_t i = size_t(y) * size_t(cw) + size_t(x);
            float* o = &c.rgb[i * 3];
            for (int k = 0; k < 3; ++k) o[k] = acc[k] + board[k] * (1.0f - acc[3]);
            c.seen[i] = acc[3] * 255.0f >= float(kSeenAlpha);
            if (lab) c.lab[i] = acc[3] < 1e-4f ? board_lab : QuickLab(o[0], o[1], o[2]);
        }
    if (!lab) return c;
    // a pixel of a rim, an outline or an edge is unlike its neighbours: what only such pixels
    // show is no part of its own
    c.plain = PlainPixels(c.lab, cw, ch);
    return c;
}

// The offsets within kUnseenMove pixels, nearest first.
const std::vector<std::pair<int, int>>& Reach() {
    static const std::vector<std::pair<int, int>> offsets = [] {
        std::vector<std::pair<int, int>> o;
        for (int dy = -kUnseenMove; dy <= kUnseenMove; ++dy)
            for (int dx = -kUnseenMove; dx <= kUnseenMove; ++dx)
                if (dx * dx + dy * dy <= kUnseenMove * kUnseenMove) o.push_back({dx, dy});
        std::stable_sort(o.begin(), o.end(), [](const auto& a, const auto& b) {
            return a.first * a.first + a.second * a.second <
                   b.first * b.first + b.second * b.second;
        });
        return o;
    }();
    return offsets;
}

// Whether the colour of `from` at a pixel is a part's colour that `in` shows nowhere within
// reach (only a part's colour counts there too: a dark hole is not found in a dark outline).
bool Unmatched(const Canvas& from, const Canvas& in, int x, int y) {
    const size_t at = size_t(y) * size_t(from.w) + size_t(x);
    if (!from.plain[at]) return false;
    const Lab& c = from.lab[at];
    const float same = kSameColour * kSameColour;
    for (const auto& [dx, dy] : Reach()) {
        const int xx = x + dx, yy = y + dy;
        if (xx < 0 || yy < 0 || xx >= in.w || yy >= in.h) continue;
        const size_t i = size_t(yy) * size_t(in.w) + size_t(xx);
        if (in.plain[i] && DeltaESquared(c, in.lab[i]) <= same) return false;
    }
    return true;
}

// A picture mirrored left to right.
struct Mirrored {
    std::vector<uint8_t> px;
    RgbaView view;
    explicit Mirrored(const RgbaView& pic) : px(size_t(pic.w) * size_t(pic.h) * 4) {
        for (int y = 0; y < pic.h; ++y)
            for (int x = 0; x < pic.w; ++x)
                std::copy(pic.At(pic.w - 1 - x, y), pic.At(pic.w - 1 - x, y) + 4,
                          &px[(size_t(y) * size_t(pic.w) + size_t(x)) * 4]);
        view = {pic.w, pic.h, px.data()};
    }
};

// A counterfeit beside its genuine thing, as drawn and mirrored, on a canvas large enough to
// turn either.
struct Pair {
    Weighted genuine, mirror, other;
    int cw = 0, ch = 0;
    const float* board;
    Pair(const RgbaView& g, const RgbaView& o, const float board_rgb[3])
        : genuine(g), mirror(Mirrored(g).view), other(o), board(board_rgb) {
        const int reach = int(std::ceil(std::hypot(float(g.w), float(g.h))));
        const int margin = (reach - std::min(g.w, g.h)) / 2 + 2;
        cw = g.w + 2 * margin, ch = g.h + 2 * margin;
    }
};

// What one picture shows that the other does not (`from` against `in`, two canvases of one
// size): its pixels of a part's colour that `in` shows nowhere within reach, with their rim and
// edge where the pictures differ, kept where a disc kSeenAcross wide fits in them. The area of
// those pixels, and the sum of their contrast against `in`.
std::pair<int, double> Shown(const Canvas& from, const Canvas& in) {
    const int cw = from.w, ch = from.h;
    const size_t n = size_t(cw) * size_t(ch);
    std::vector<uint8_t> changed(n, 0);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const size_t i = size_t(y) * size_t(cw) + size_t(x);
            if (from.seen[i] || in.seen[i] || DeltaESquared(from.lab[i], in.lab[i]) > 1.0f)
                changed[i] = Unmatched(from, in, x, y);
        }
    // a changed part's rim and edge, where the pictures differ, belong to it
    const float same = kSameColour * kSameColour;
    std::vector<uint8_t> kept(n, 1);
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x) {
            const size_t i = size_t(y) * size_t(cw) + size_t(x);
            bool part = changed[i];
            if (!part && !from.plain[i] && DeltaESquared(from.lab[i], in.lab[i]) > same)
                for (int dy = -kRimWidth; dy <= kRimWidth && !part; ++dy)
                    for (int dx = -kRimWidth; dx <= kRimWidth && !part; ++dx) {
                        const int xx = x + dx, yy = y + dy;
                        part = xx >= 0 && yy >= 0 && xx < cw && yy < ch &&
                               changed[size_t(yy) * size_t(cw) + size_t(xx)];
                    }
            kept[i] = !part;
        }
    // only what a disc kSeenAcross wide fits in: a thin rod or line is not seen (measured in
    // the box round what changed and a pixel more, all kept beyond it)
    int x0 = cw, y0 = ch, x1 = -1, y1 = -1;
    for (int y = 0; y < ch; ++y)
        for (int x = 0; x < cw; ++x)
            if (!kept[size_t(y) * size_t(cw) + size_t(x)])
                x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x),
                y1 = std::max(y1, y);
    if (x1 < 0) return {0, 0.0};
    const int bw = x1 - x0 + 3, bh = y1 - y0 + 3;
    std::vector<uint8_t> box(size_t(bw) * size_t(bh), 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            box[size_t(y - y0 + 1) * size_t(bw) + size_t(x - x0 + 1)] =
                kept[size_t(y) * size_t(cw) + size_t(x)];
    const int half = 3 * kSeenAcross / 2;  // in thirds of a pixel
    const std::vector<int> to_kept = DistanceTo(box, bw, bh);
    std::vector<uint8_t> centres(box.size(), 0);
    for (size_t i = 0; i < box.size(); ++i) centres[i] = !box[i] && to_kept[i] >= half;
    const std::vector<int> to_centre = DistanceTo(centres, bw, bh);
    int area = 0;
    double contrast = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            const size_t b = size_t(y - y0 + 1) * size_t(bw) + size_t(x - x0 + 1);
            if (box[b] || to_centre[b] > half) continue;
            const size_t i = size_t(y) * size_t(cw) + size_t(x);
            ++area;
            contrast += std::sqrt(DeltaESquared(from.lab[i], in.lab[i]));
        }
    return {area, contrast};
}

// The change of the pair's counterfeit (unturned) against its genuine thing turned by
// `degrees`: what the counterfeit shows that the genuine thing does not (a part added, a
// colour), or what the genuine thing shows that the counterfeit does not (a part removed, the
// colour it replaced), whichever is more. A part moved away shows on both sides, half of it on
// each: a player sees it no more than the part itself.
SeenChange Change(const Pair& pair, const Canvas& f, float degrees, bool mirrored) {
    SeenChange out;
    out.rotation = degrees;
    out.mirrored = mirrored;
    const Canvas g =
        Turned(mirrored ? pair.mirror : pair.genuine, pair.cw, pair.ch, degrees, pair.board);
    const auto added = Shown(f, g), gone = Shown(g, f);
    const auto& more = added.first >= gone.first ? added : gone;
    out.area = more.first;
    if (more.first) out.contrast = float(more.second / double(more.first));
    return out;
}

}  // namespace

float DifferenceAcross(const RgbaView& a, const RgbaView& b, int* differ) {
    if (a.w != b.w || a.h != b.h) return 0.0f;
    std::vector<uint8_t> same(size_t(a.w) * size_t(a.h), 1);
    int count = 0;
    for (int y = 0; y < a.h; ++y)
        for (int x = 0; x < a.w; ++x) {
            const uint8_t *p = a.At(x, y), *q = b.At(x, y);
            int m = std::abs(int(p[3]) - int(q[3]));
            for (int c = 0; c < 3; ++c)
                m = std::max(m, std::abs(int(p[c]) * p[3] - int(q[c]) * q[3]) / 255);
            if (m > kDifferBy) same[size_t(y) * size_t(a.w) + size_t(x)] = 0, ++count;
        }
    if (differ) *differ = count;
    if (count == 0) return 0.0f;
    const std::vector<int> to_same = DistanceTo(same, a.w, a.h);
    int deepest = 0;
    for (size_t i = 0; i < same.size(); ++i)
        if (!same[i]) deepest = std::max(deepest, to_same[i]);
    // a line k pixels wide lies at most (k + 1) / 2 pixels from the pixels round it
    return std::max(1.0f, 2.0f * float(deepest) / 3.0f - 1.0f);
}

SeenChange LeastChange(const RgbaView& genuine, const RgbaView& other, const float board[3],
                       std::vector<float> turns) {
    if (genuine.w != other.w || genuine.h != other.h || genuine.w <= 0 || genuine.h <= 0)
        return SeenChange();
    for (float& t : turns) t = std::round(t);
    if (turns.empty()) turns.push_back(0.0f);
    std::sort(turns.begin(), turns.end());
    turns.erase(std::unique(turns.begin(), turns.end()), turns.end());
    const Pair pair(genuine, other, board);
    // the genuine thing as drawn and mirrored, at each turn
    std::vector<std::pair<float, bool>> looks;
    for (bool mirrored : {false, true})
        for (float t : turns) looks.push_back({t, mirrored});
    if (looks.size() > kCloseTurns) {
        // every third pixel is enough to rank them
        const Canvas f = Turned(pair.other, pair.cw, pair.ch, 0, board, 3);
        std::vector<std::pair<int, size_t>> ranked;
        for (size_t k = 0; k < looks.size(); ++k) {
            const Canvas g = Turned(looks[k].second ? pair.mirror : pair.genuine, pair.cw, pair.ch,
                                    looks[k].first, board, 3);
            int differ = 0;
            for (size_t i = 0; i < g.rgb.size(); i += 3) {
                float m = 0;
                for (size_t c = 0; c < 3; ++c)
                    m = std::max(m, std::fabs(g.rgb[i + c] - f.rgb[i + c]));
                differ += m > float(kDifferBy);
            }
            ranked.push_back({differ, k});
        }
        std::sort(ranked.begin(), ranked.end());
        std::vector<std::pair<float, bool>> closest;
        for (size_t i = 0; i < kCloseTurns; ++i) closest.push_back(looks[ranked[i].second]);
        looks = closest;
    }
    const Canvas f = Turned(pair.other, pair.cw, pair.ch, 0, board);
    SeenChange least;
    for (size_t i = 0; i < looks.size(); ++i) {
        const SeenChange c = Change(pair, f, looks[i].first, looks[i].second);
        if (i == 0 || c.area < least.area) least = c;
    }
    return least;
}

}  // namespace tool
