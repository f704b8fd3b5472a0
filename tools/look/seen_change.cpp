/*
 * Marks the pixels whose colour is steady across their four direct neighbours, leaving out edges
 * and outlines.
 */
#include "look/seen_change.h"

#include <cstddef>

namespace tool {

std::vector<uint8_t> PlainPixels(const std::vector<Lab>& lab, int w, int h) {
    std::vector<uint8_t> plain(size_t(w) * size_t(h), 0);
    // Squared once, 12 x 12 = 144, to match the squared distances below.
    const float near = kSteadyColour * kSteadyColour;
    const size_t stride = size_t(w);
    // Skipping the border keeps all four neighbour indices inside the picture; one under 3 pixels
    // wide or high has no plain pixels.
    for (int y = 1; y + 1 < h; ++y)
        for (int x = 1; x + 1 < w; ++x) {
            const size_t i = size_t(y) * stride + size_t(x);
            const Lab& p = lab[i];
            plain[i] = DeltaESquared(p, lab[i - 1]) <= near &&
                       DeltaESquared(p, lab[i + 1]) <= near &&
                       DeltaESquared(p, lab[i - stride]) <= near &&
                       DeltaESquared(p, lab[i + stride]) <= near;
        }
    return plain;
}

}  // namespace tool
