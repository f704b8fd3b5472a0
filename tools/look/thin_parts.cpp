/*
 * Splits a drawing into a thick body and the thin parts that reach out from it, using distance
 * maps in thirds of a pixel. ThinParts makes the mask, ThinReach measures how far a mask extends,
 * and SpoutShown compares the reach of a wide mask with that of the full one. KnownByThinParts
 * only counts a mask the caller has made.
 */
#include "look/thin_parts.h"

#include <algorithm>
#include <cstddef>

#include "look/pixel_area.h"

namespace tool {

std::vector<uint8_t> ThinParts(const RgbaView& pic, int min_width, uint8_t seen_alpha) {
    const size_t n = size_t(pic.w) * size_t(pic.h);
    std::vector<uint8_t> seen(n), unseen(n);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const size_t i = size_t(y) * size_t(pic.w) + size_t(x);
            seen[i] = pic.At(x, y)[3] >= seen_alpha;
            unseen[i] = !seen[i];
        }
    // depth in thirds of a pixel: how far inside the drawing a pixel lies (the border counts
    // as outside)
    std::vector<uint8_t> padded_out(size_t(pic.w + 2) * size_t(pic.h + 2), 1);
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x)
            padded_out[size_t(y + 1) * size_t(pic.w + 2) + size_t(x + 1)] =
                unseen[size_t(y) * size_t(pic.w) + size_t(x)];
    const std::vector<int> padded = DistanceTo(padded_out, pic.w + 2, pic.h + 2);
    std::vector<int> depth(n);
    int deepest = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const int d = padded[size_t(y + 1) * size_t(pic.w + 2) + size_t(x + 1)];
            depth[size_t(y) * size_t(pic.w) + size_t(x)] = d;
            deepest = std::max(deepest, d);
        }
    // discs of radius r: their centres lie deeper than r; what they cover lies within r of one
    const int r = std::max(6, deepest / 3);
    std::vector<uint8_t> centres(n);
    // A centre deeper than r has no unseen pixel within r, so its whole disc fits in the drawing.
    // With a deepest pixel of 45 (15 pixels), r is 15, a disc reaching 5 pixels.
    for (size_t i = 0; i < n; ++i) centres[i] = seen[i] && depth[i] > r;
    const std::vector<int> to_centre = DistanceTo(centres, pic.w, pic.h);
    std::vector<uint8_t> body(n);
    for (size_t i = 0; i < n; ++i) body[i] = seen[i] && to_centre[i] <= r;
    const std::vector<int> to_body = DistanceTo(body, pic.w, pic.h);
    // what is kThinWidth across: within a pixel of the pixels that lie as deep as its middle
    std::vector<uint8_t> core(n);
    // The middle of a strip k pixels wide lies (k + 1) / 2 pixels deep: min_width 3 asks for a
    // depth of 6, which a strip two wide (depth 3) misses. At min_width 1 each seen pixel passes.
    for (size_t i = 0; i < n; ++i) core[i] = depth[i] >= 3 * ((min_width + 1) / 2);
    const std::vector<int> to_core = DistanceTo(core, pic.w, pic.h);
    std::vector<uint8_t> thin(n);
    for (size_t i = 0; i < n; ++i)
        thin[i] = seen[i] && !body[i] && to_body[i] >= 3 * kThinReach && to_core[i] <= 4;
    return thin;
}

int ThinReach(const RgbaView& pic, const std::vector<uint8_t>& thin) {
    // The body is what the widest mask (min_width 1) leaves over, whatever `thin` is, so reaches
    // of masks of different widths start from the same place.
    const std::vector<uint8_t> all = ThinParts(pic, 1);
    std::vector<uint8_t> body(all.size());
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            const size_t i = size_t(y) * size_t(pic.w) + size_t(x);
            body[i] = pic.At(x, y)[3] >= kSeenAlpha && !all[i];
        }
    const std::vector<int> to_body = DistanceTo(body, pic.w, pic.h);
    int reach = 0;
    for (size_t i = 0; i < thin.size(); ++i)
        if (thin[i]) reach = std::max(reach, to_body[i]);
    return reach / 3;
}

bool SpoutShown(const RgbaView& pic) {
    // Thin parts of every kind count here, not spouts alone. If they reach 10 pixels, the part
    // kSpoutWidth across passes at 7 and fails at 5.
    const int all = ThinReach(pic, ThinParts(pic, 1));
    return all == 0 ||
           float(ThinReach(pic, ThinParts(pic, kSpoutWidth))) >= kSpoutReach * float(all);
}

bool KnownByThinParts(const RgbaView& pic, const std::vector<uint8_t>& thin) {
    int seen = 0, count = 0;
    for (int y = 0; y < pic.h; ++y)
        for (int x = 0; x < pic.w; ++x) {
            seen += pic.At(x, y)[3] >= kSeenAlpha;
            count += thin[size_t(y) * size_t(pic.w) + size_t(x)];
        }
    // The mask's values are summed, so they must be 0 or 1. Of 200 seen pixels 40 thin ones are
    // enough and 20 are not; 10 of 40 fail on kThinPixels.
    return count >= kThinPixels && float(count) >= kThinDefining * float(seen);
}

}  // namespace tool
