/*
 * Judges whether a drawing can be told from its surroundings, by its colour against a ring of
 * background and by how far drawings behind it fill the gaps in its outline. StandOutShare takes
 * its reference colour from RingMean, while HollowsCovered works alone on the convex hull. What
 * lies on the screen comes in through the callbacks, which get screen coordinates: ox and oy added
 * to the thing's own.
 */
#include "look/stand_out.h"

#include "look/pixel_area.h"

namespace tool {

bool RingMean(const RgbaView& thing, int ox, int oy,
              const std::function<bool(int, int, float*)>& under, Lab* out) {
    // The canvas has kRingWidth extra pixels on each side, so a thing that fills its picture still
    // has room for its ring: 20 x 10 becomes 36 x 26.
    const int W = thing.w + 2 * kRingWidth, H = thing.h + 2 * kRingWidth;
    std::vector<uint8_t> seen(size_t(W) * size_t(H), 0);
    for (int y = 0; y < thing.h; ++y)
        for (int x = 0; x < thing.w; ++x)
            seen[size_t(y + kRingWidth) * size_t(W) + size_t(x + kRingWidth)] =
                thing.At(x, y)[3] >= kSeenAlpha;
    // the ring: unseen pixels within kRingWidth of a seen one (a square reach)
    std::vector<uint8_t> near(seen.size(), 0);
    // The reach is spread along rows here and down columns below, which together make the square.
    // `last` starts so far off that a row with no seen pixel marks nothing.
    for (int y = 0; y < H; ++y) {
        int last = -1000000;
        for (int x = 0; x < W; ++x) {
            if (seen[size_t(y) * size_t(W) + size_t(x)]) last = x;
            near[size_t(y) * size_t(W) + size_t(x)] = x - last <= kRingWidth;
        }
        last = 1000000;
        for (int x = W - 1; x >= 0; --x) {
            if (seen[size_t(y) * size_t(W) + size_t(x)]) last = x;
            // This pass only sets marks, so those of the left-to-right pass stay.
            if (last - x <= kRingWidth) near[size_t(y) * size_t(W) + size_t(x)] = 1;
        }
    }
    std::vector<uint8_t> ring(seen.size(), 0);
    for (int x = 0; x < W; ++x)
        for (int y = 0; y < H; ++y) {
            bool any = false;
            for (int d = -kRingWidth; d <= kRingWidth && !any; ++d) {
                const int yy = y + d;
                any = yy >= 0 && yy < H && near[size_t(yy) * size_t(W) + size_t(x)];
            }
            ring[size_t(y) * size_t(W) + size_t(x)] =
                any && !seen[size_t(y) * size_t(W) + size_t(x)];
        }
    Lab mean;
    int n = 0;
    for (int y = 0; y < H; ++y)
        for (int x = 0; x < W; ++x) {
            float rgb[3];
            // Taking kRingWidth off again turns canvas positions into screen ones; ring pixels off
            // the screen stay out of the mean.
            if (!ring[size_t(y) * size_t(W) + size_t(x)] ||
                !under(ox + x - kRingWidth, oy + y - kRingWidth, rgb))
                continue;
            const Lab c = ToLab(rgb[0], rgb[1], rgb[2]);
            mean.l += c.l, mean.a += c.a, mean.b += c.b, ++n;
        }
    if (n) mean.l /= float(n), mean.a /= float(n), mean.b /= float(n);
    *out = mean;
    return n > 0;
}

// The share of the seen pixels of `thing` (drawn with its top-left at ox, oy) whose colour
// stands apart (by more than `apart_by`) from the mean colour of what lies round it (`under` as
// for RingMean); only the pixels `only` marks (thing.w x thing.h, none: all) are counted. -1
// when none is seen.
float StandOutShare(const RgbaView& thing, int ox, int oy,
                    const std::function<bool(int, int, float*)>& under,
                    const std::vector<uint8_t>* only, float apart_by) {
    Lab mean;
    const bool ring = RingMean(thing, ox, oy, under, &mean);
    int count = 0, apart = 0;
    for (int y = 0; y < thing.h; ++y)
        for (int x = 0; x < thing.w; ++x) {
            const uint8_t* p = thing.At(x, y);
            float rgb[3];
            if (p[3] < kSeenAlpha || (only && !(*only)[size_t(y) * size_t(thing.w) + size_t(x)]) ||
                !under(ox + x, oy + y, rgb))
                continue;
            const float a = float(p[3]) / 255.0f;
            ++count;
            // A half-transparent pixel is judged in the colour it shows, mixed with what is under
            // it: at alpha 128, about half of each.
            const Lab c =
                ToLab(float(p[0]) * a + rgb[0] * (1 - a), float(p[1]) * a + rgb[1] * (1 - a),
                      float(p[2]) * a + rgb[2] * (1 - a));
            // Without a ring pixel on the screen there is no mean to compare with, and each
            // counted pixel stands apart.
            if (!ring || DeltaE(c, mean) > apart_by) ++apart;
        }
    return count ? float(apart) / float(count) : -1.0f;
}

float HollowsCovered(const RgbaView& thing, int ox, int oy,
                     const std::function<bool(int, int)>& behind) {
    std::vector<uint8_t> seen(size_t(thing.w) * size_t(thing.h));
    for (int y = 0; y < thing.h; ++y)
        for (int x = 0; x < thing.w; ++x)
            seen[size_t(y) * size_t(thing.w) + size_t(x)] = thing.At(x, y)[3] >= kSeenAlpha;
    const std::vector<PixelPoint> hull = Hull(seen, thing.w, thing.h);
    int in_hull = 0, hollow = 0, covered = 0;
    for (int y = 0; y < thing.h; ++y)
        for (int x = 0; x < thing.w; ++x) {
            if (!InHull(hull, x, y)) continue;
            ++in_hull;
            if (seen[size_t(y) * size_t(thing.w) + size_t(x)]) continue;
            ++hollow;
            covered += behind(ox + x, oy + y);
        }
    // Testing for 0 first keeps an empty hull from dividing 0 by 0. Of 100 hull pixels, 20 hollow
    // give -1; 40 hollow with 10 covered give 0.25.
    if (hollow == 0 || float(hollow) < kHollowThing * float(in_hull)) return -1.0f;
    return float(covered) / float(hollow);
}

}  // namespace tool
