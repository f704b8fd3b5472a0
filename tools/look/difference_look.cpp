#include "look/difference_look.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "look/pixel_area.h"

namespace tool {

namespace {

// The pixels of `in` within `r` pixels (a square reach) of a marked one.
std::vector<uint8_t> Grown(const std::vector<uint8_t>& in, int w, int h, int r) {
    const std::vector<int> d = DistanceTo(in, w, h);
    std::vector<uint8_t> out(in.size());
    for (size_t i = 0; i < in.size(); ++i) out[i] = d[i] <= 3 * r;
    return out;
}

// The marked pixels with the unmarked ones they enclose (those no path of unmarked pixels
// joins to the picture's border).
std::vector<uint8_t> Filled(const std::vector<uint8_t>& in, int w, int h) {
    std::vector<uint8_t> out(in.size(), 1);
    std::vector<size_t> stack;
    auto reach = [&](int x, int y) {
        const size_t i = size_t(y) * size_t(w) + size_t(x);
        if (in[i] || !out[i]) return;
        out[i] = 0;
        stack.push_back(i);
    };
    for (int x = 0; x < w; ++x) reach(x, 0), reach(x, h - 1);
    for (int y = 0; y < h; ++y) reach(0, y), reach(w - 1, y);
    while (!stack.empty()) {
        const size_t i = stack.back();
        stack.pop_back();
        const int x = int(i % size_t(w)), y = int(i / size_t(w));
        if (x > 0) reach(x - 1, y);
        if (x + 1 < w) reach(x + 1, y);
        if (y > 0) reach(x, y - 1);
        if (y + 1 < h) reach(x, y + 1);
    }
    return out;
}

// Connected regions of the marked pixels (4 neighbours, or 8 when `diagonal`): each pixel's
// region number from 0, -1 for unmarked ones; `count` the number of regions.
std::vector<int> Regions(const std::vector<uint8_t>& in, int w, int h, bool diagonal, int* count) {
    std::vector<int> label(in.size(), -1);
    std::vector<size_t> stack;
    int n = 0;
    for (size_t start = 0; start < in.size(); ++start) {
        if (!in[start] || label[start] >= 0) continue;
        label[start] = n;
        stack.push_back(start);
        while (!stack.empty()) {
            const size_t i = stack.back();
            stack.pop_back();
            const int x = int(i % size_t(w)), y = int(i / size_t(w));
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
                    const int xx = x + dx, yy = y + dy;
                    if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
                    const size_t j = size_t(yy) * size_t(w) + size_t(xx);
                    if (in[j] && label[j] < 0) label[j] = n, stack.push_back(j);
                }
        }
        ++n;
    }
    *count = n;
    return label;
}

// One half of the region: its colours, and which pixels show a part's colour (no rim, no edge).
struct Half {
    std::vector<Lab> lab;
    std::vector<uint8_t> plain;
};

Half HalfOf(const RgbaView& pic) {
    Half h;
    const size_t n = size_t(pic.w) * size_t(pic.h);
    h.lab.resize(n);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const uint8_t* p = pic.At(x, y);
            h.lab[size_t(y) * size_t(pic.w) + size_t(x)] = QuickLab(p[0], p[1], p[2]);
        }
    h.plain = PlainPixels(h.lab, pic.w, pic.h);
    return h;
}

// The offsets within `reach` pixels, nearest first, every second row and column beyond
// kUnseenMove (a part's colour is never that thin): where a pixel's colour is looked for.
std::vector<std::pair<int, int>> ReachOf(int reach) {
    std::vector<std::pair<int, int>> o;
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const int d2 = dx * dx + dy * dy;
            if (d2 > reach * reach) continue;
            if (d2 > kUnseenMove * kUnseenMove && ((dx & 1) || (dy & 1))) continue;
            o.push_back({dx, dy});
        }
    std::stable_sort(o.begin(), o.end(), [](const auto& a, const auto& b) {
        return a.first * a.first + a.second * a.second < b.first * b.first + b.second * b.second;
    });
    return o;
}

// What one half shows that the other does not: its pixels of a part's colour, where the halves
// differ, whose colour the other half shows neither beside them (within kUnseenMove: a shade's
// shift, the ground round them) nor within the changed thing's size where it was or is, with their
// rim and edge, kept where a disc kDifferenceAcross wide fits in them. Their area and the sum of
// their contrast.
std::pair<int, double> Shown(const Half& from, const Half& in, int w, int h,
                             const std::vector<uint8_t>& differ,
                             const std::vector<uint8_t>& changed, const std::vector<int>& thing,
                             const std::vector<int>& thing_size) {
    const size_t n = size_t(w) * size_t(h);
    const float same = kSameColour * kSameColour;
    std::vector<std::vector<std::pair<int, int>>> reaches(thing_size.size());
    std::vector<uint8_t> part(n, 0);
    for (size_t i = 0; i < n; ++i) {
        if (!differ[i] || !from.plain[i] || thing[i] < 0) continue;
        std::vector<std::pair<int, int>>& reach = reaches[size_t(thing[i])];
        if (reach.empty())
            reach = ReachOf(std::max(
                kUnseenMove, int(std::lround(kSeenMove * float(thing_size[size_t(thing[i])])))));
        const int x = int(i % size_t(w)), y = int(i / size_t(w));
        bool found = false;
        for (const auto& [dx, dy] : reach) {
            const int xx = x + dx, yy = y + dy;
            if (xx < 0 || yy < 0 || xx >= w || yy >= h) continue;
            const size_t j = size_t(yy) * size_t(w) + size_t(xx);
            // beyond a small shift, only where the changed thing was or is
            if (in.plain[j] && DeltaESquared(from.lab[i], in.lab[j]) <= same &&
                (changed[j] || dx * dx + dy * dy <= kUnseenMove * kUnseenMove)) {
                found = true;
                break;
            }
        }
        part[i] = !found;
    }
    // a changed part's rim and edge, where the halves differ plainly, belong to it
    const std::vector<uint8_t> near = Grown(part, w, h, kRimWidth);
    std::vector<uint8_t> kept(n, 1);
    for (size_t i = 0; i < n; ++i)
        kept[i] = !(part[i] ||
                    (near[i] && !from.plain[i] && DeltaESquared(from.lab[i], in.lab[i]) > same));
    // only what a disc kDifferenceAcross wide fits in
    const int half = 3 * kDifferenceAcross / 2;  // in thirds of a pixel
    const std::vector<int> to_kept = DistanceTo(kept, w, h);
    std::vector<uint8_t> centres(n, 0);
    for (size_t i = 0; i < n; ++i) centres[i] = !kept[i] && to_kept[i] >= half;
    const std::vector<int> to_centre = DistanceTo(centres, w, h);
    int area = 0;
    double contrast = 0;
    for (size_t i = 0; i < n; ++i) {
        if (kept[i] || to_centre[i] > half) continue;
        ++area;
        contrast += std::sqrt(DeltaESquared(from.lab[i], in.lab[i]));
    }
    return {area, contrast};
}

}  // namespace

SeenDifference DifferenceSeen(const RgbaView& before, const RgbaView& after) {
    SeenDifference out;
    const int w = before.w, h = before.h;
    if (w != after.w || h != after.h || w < 3 || h < 3) return out;
    const Half a = HalfOf(before), b = HalfOf(after);
    const size_t n = size_t(w) * size_t(h);
    std::vector<uint8_t> differ(n);
    const float apart = kHalvesDiffer * kHalvesDiffer;
    for (size_t i = 0; i < n; ++i) differ[i] = DeltaESquared(a.lab[i], b.lab[i]) > apart;
    // what changed: the differing pixels closed over small gaps, with what they enclose (a
    // thing's body of one colour where it lay over itself), each region a changed thing
    std::vector<uint8_t> gaps = Grown(differ, w, h, 2);
    for (uint8_t& v : gaps) v = !v;
    std::vector<uint8_t> closed = Grown(gaps, w, h, 2);
    for (uint8_t& v : closed) v = !v;
    const std::vector<uint8_t> changed = Filled(closed, w, h);
    int things = 0;
    const std::vector<int> thing = Regions(changed, w, h, true, &things);
    std::vector<int> x0(size_t(things), w), y0(size_t(things), h), x1(size_t(things), -1),
        y1(size_t(things), -1);
    for (size_t i = 0; i < n; ++i) {
        const int k = thing[i];
        if (k < 0) continue;
        const int x = int(i % size_t(w)), y = int(i / size_t(w));
        x0[size_t(k)] = std::min(x0[size_t(k)], x), x1[size_t(k)] = std::max(x1[size_t(k)], x);
        y0[size_t(k)] = std::min(y0[size_t(k)], y), y1[size_t(k)] = std::max(y1[size_t(k)], y);
    }
    std::vector<int> size(static_cast<size_t>(things));
    for (size_t k = 0; k < size.size(); ++k) size[k] = std::max(x1[k] - x0[k], y1[k] - y0[k]) + 1;
    for (int s : size) out.size = std::max(out.size, s);
    const auto gone = Shown(a, b, w, h, differ, changed, thing, size);
    const auto added = Shown(b, a, w, h, differ, changed, thing, size);
    const auto& more = added.first >= gone.first ? added : gone;
    out.area = more.first;
    if (more.first) out.contrast = float(more.second / double(more.first));
    return out;
}

bool DifferenceOnScreen(const RgbaView& screen, const RgbaView& patch, int x, int y,
                        SeenDifference* seen) {
    const int half = screen.w / 2;
    const int half0 = x >= half ? half : 0;
    const int x0 = std::max(half0, x - kDifferenceMargin), y0 = std::max(0, y - kDifferenceMargin);
    const int x1 = std::min(half0 + half, x + patch.w + kDifferenceMargin);
    const int y1 = std::min(screen.h, y + patch.h + kDifferenceMargin);
    if (x1 <= x0 || y1 <= y0) return false;
    const int w = x1 - x0, h = y1 - y0, other = x0 >= half ? x0 - half : x0 + half;
    std::vector<uint8_t> before(size_t(w) * size_t(h) * 4), after(before.size());
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const size_t o = (size_t(j) * size_t(w) + size_t(i)) * 4;
            const uint8_t* a = screen.At(other + i, y0 + j);
            const uint8_t* b = screen.At(x0 + i, y0 + j);
            const int px = x0 + i - x, py = y0 + j - y;
            const bool on = px >= 0 && py >= 0 && px < patch.w && py < patch.h;
            const uint8_t* d = on ? patch.At(px, py) : nullptr;
            const float k = d ? float(d[3]) / 255.0f : 0.0f;
            for (int c = 0; c < 3; ++c) {
                before[o + size_t(c)] = a[c];
                after[o + size_t(c)] =
                    uint8_t(std::lround(float(d ? d[c] : 0) * k + float(b[c]) * (1.0f - k)));
            }
            before[o + 3] = after[o + 3] = 255;
        }
    *seen = DifferenceSeen({w, h, before.data()}, {w, h, after.data()});
    return true;
}

}  // namespace tool
