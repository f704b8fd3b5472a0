/*
 * Tells in two ways whether two pictures could be taken for each other, counting only pixels of at
 * least kSeenAlpha. AppearanceOf sums a picture up in a few numbers, which ShapesAlike and
 * LooksAlike hold against limits. GlanceOf keeps the layout instead, as a coarse grid of cells
 * over the seen box, and DrawnAlike compares two grids cell by cell. For things lying at an angle,
 * TurnedGlances makes the grids of one picture turned in steps, and DrawnAlikeTurned tries each of
 * them against the other picture's grid.
 */
#include "look/glance.h"

#include <algorithm>
#include <cmath>

namespace tool {

Appearance AppearanceOf(const RgbaView& pic) {
    Appearance out;
    double n = 0, sx = 0, sy = 0, sxx = 0, syy = 0, sxy = 0;
    int x0 = pic.w, y0 = pic.h, x1 = -1, y1 = -1;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const uint8_t* p = pic.At(x, y);
            if (p[3] < kSeenAlpha) continue;
            const double u = x;
            n += 1, sx += u, sy += y, sxx += u * u, syy += double(y) * y, sxy += u * y;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
            const Lab c = ToLab(p[0], p[1], p[2]);
            out.mean.l += c.l, out.mean.a += c.a, out.mean.b += c.b;
        }
    if (n == 0) return out;
    out.empty = false;
    out.mean = {out.mean.l / float(n), out.mean.a / float(n), out.mean.b / float(n)};
    const double mx = sx / n, my = sy / n;
    const double cxx = sxx / n - mx * mx, cyy = syy / n - my * my, cxy = sxy / n - mx * my;
    // The larger and smaller eigenvalues of the pixels' covariance are mid + half and mid - half,
    // the variances along the shape's long and short axes, so stretch hardly changes when the
    // shape is turned. A solid 10 x 2 bar has variances 8.25 and 0.25: stretch is sqrt(33), about
    // 5.7. The floor of 1e-6 keeps a line one pixel thick from dividing by zero.
    const double mid = (cxx + cyy) / 2, half = std::sqrt((cxx - cyy) * (cxx - cyy) / 4 + cxy * cxy);
    out.stretch = float(std::sqrt((mid + half) / std::max(1e-6, mid - half)));
    out.fill = float(n / (double(x1 - x0 + 1) * double(y1 - y0 + 1)));
    out.area = float(n);
    return out;
}

bool ShapesAlike(const Appearance& p, const Appearance& q) {
    if (p.empty || q.empty) return false;
    const float r = std::max(p.stretch, q.stretch) / std::min(p.stretch, q.stretch);
    const float size = std::max(p.area, q.area) / std::max(1.0f, std::min(p.area, q.area));
    return r <= kAlikeStretch && std::fabs(p.fill - q.fill) <= kAlikeFill && size <= kAlikeSize;
}

// The colour distance is handed back even when the shapes fail; an empty side gives 100, and
// ShapesAlike then refuses the pair.
bool LooksAlike(const Appearance& scenery, const Appearance& thing, float* colour) {
    const float c = scenery.empty || thing.empty ? 100.0f : DeltaE(scenery.mean, thing.mean);
    if (colour) *colour = c;
    return c <= kAlikeColour && ShapesAlike(scenery, thing);
}

Glance GlanceOf(const RgbaView& pic) {
    Glance g;
    int x0 = pic.w, y0 = pic.h, x1 = -1, y1 = -1, pixels = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            if (pic.At(x, y)[3] >= kSeenAlpha) {
                x0 = std::min(x0, x), x1 = std::max(x1, x);
                y0 = std::min(y0, y), y1 = std::max(y1, y);
                ++pixels;
            }
    // Fewer seen pixels than a quarter of the cells are too few for a grid: the glance stays empty
    // and DrawnAlike refuses it.
    if (pixels * 4 < kGlanceCells * kGlanceCells) return g;
    const int w = x1 - x0 + 1, h = y1 - y0 + 1, n = kGlanceCells;
    std::vector<int> all(size_t(n * n)), seen(size_t(n * n));
    std::vector<Lab> sum(size_t(n * n));
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // The division comes before the second * n, giving a whole row of cells. With 4 cells
            // across a box 10 wide, column 7 falls in cell 7 * 4 / 10 = 2.
            const size_t cell = size_t((y - y0) * n / h * n + (x - x0) * n / w);
            ++all[cell];
            const uint8_t* p = pic.At(x, y);
            if (p[3] < kSeenAlpha) continue;
            ++seen[cell];
            const Lab c = ToLab(p[0], p[1], p[2]);
            sum[cell].l += c.l, sum[cell].a += c.a, sum[cell].b += c.b;
        }
    g.seen.resize(size_t(n * n));
    g.colour.resize(size_t(n * n));
    for (size_t i = 0; i < g.seen.size(); ++i) {
        // A box narrower than the grid leaves some cells without pixels; these count as unseen.
        g.seen[i] = all[i] > 0 && 2 * seen[i] >= all[i];
        if (seen[i])
            g.colour[i] = {sum[i].l / float(seen[i]), sum[i].a / float(seen[i]),
                           sum[i].b / float(seen[i])};
    }
    g.aspect = float(h) / float(w);
    g.empty = false;
    return g;
}

// Returns before writing `colour` when a glance is empty or the aspects differ too much, so the
// caller must set it beforehand.
bool DrawnAlike(const Glance& a, const Glance& b, float* colour) {
    if (a.empty || b.empty ||
        std::max(a.aspect, b.aspect) > kDrawnAspect * std::min(a.aspect, b.aspect))
        return false;
    const int n = kGlanceCells;
    bool alike = false;
    float best = 1e9f;
    for (int mirror = 0; mirror < 2; ++mirror) {
        int either = 0, both = 0;
        float apart = 0;
        for (int y = 0; y < n; ++y)
            for (int x = 0; x < n; ++x) {
                const size_t i = size_t(y * n + x), j = size_t(y * n + (mirror ? n - 1 - x : x));
                either += a.seen[i] || b.seen[j];
                if (!a.seen[i] || !b.seen[j]) continue;
                ++both;
                apart += DeltaE(a.colour[i], b.colour[j]);
            }
        if (both == 0) continue;
        const float mean = apart / float(both);
        // The overlap is shared cells over cells seen in either: 40 of 50 is 0.8. The best colour
        // is kept whether or not the overlap suffices, so a low `colour` can come with false.
        if (float(both) >= kDrawnOverlap * float(either) && mean <= kDrawnColour) alike = true;
        best = std::min(best, mean);
    }
    if (colour) *colour = best;
    return alike;
}

std::vector<Glance> TurnedGlances(const RgbaView& pic) {
    std::vector<Glance> out;
    // The diagonal and a little more, so no corner is cut at any angle: 30 x 40 needs 50, and gets
    // 52.
    const int side = int(std::ceil(std::hypot(float(pic.w), float(pic.h)))) + 2;
    std::vector<uint8_t> px(size_t(side) * size_t(side) * 4);
    for (int deg = 0; deg < 360; deg += kGlanceTurn) {
        const float rad = float(deg) * 3.14159265f / 180.0f, cs = std::cos(rad), sn = std::sin(rad);
        // The buffer is reused, and pixels that fall outside the picture are skipped below, so the
        // last turn must be wiped.
        std::fill(px.begin(), px.end(), uint8_t(0));
        for (int y = 0; y < side; ++y)
            for (int x = 0; x < side; ++x) {
                const float dx = float(x) + 0.5f - float(side) / 2,
                            dy = float(y) + 0.5f - float(side) / 2;
                // Turns back from each target pixel's centre to its source, which leaves no holes.
                const int sx = int(std::floor(cs * dx + sn * dy + float(pic.w) / 2));
                const int sy = int(std::floor(-sn * dx + cs * dy + float(pic.h) / 2));
                if (sx < 0 || sy < 0 || sx >= pic.w || sy >= pic.h) continue;
                std::copy(pic.At(sx, sy), pic.At(sx, sy) + 4,
                          &px[(size_t(y) * size_t(side) + size_t(x)) * 4]);
            }
        out.push_back(GlanceOf({side, side, px.data()}));
    }
    return out;
}

bool DrawnAlikeTurned(const Glance& a, const std::vector<Glance>& b_turned, float* colour) {
    bool alike = false;
    float best = 1e9f;
    for (const Glance& b : b_turned) {
        float c = 1e9f;
        // DrawnAlike stands first so that it still runs after a match, and `best` covers every
        // turn.
        alike = DrawnAlike(a, b, &c) || alike;
        best = std::min(best, c);
    }
    if (colour) *colour = best;
    return alike;
}

}  // namespace tool
