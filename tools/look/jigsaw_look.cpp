/*
 * Marks the pieces of a jigsaw that can be mistaken for one another. Each picture is first reduced
 * to a grid of mean block colours, then each pair of grids is slid over one another to give a
 * single distance, and a close pair has both its pieces marked. The comparison works on the grids
 * alone, so a picture is reduced once however many pieces it is held against.
 */
#include "look/jigsaw_look.h"

#include <algorithm>
#include <cstddef>

namespace tool {

PieceGlance GlanceOfPiece(const RgbaView& pic) {
    PieceGlance g;
    // Whole blocks only: a picture 50 pixels wide gives 6 blocks of 8, and its last 2 columns are
    // not looked at.
    g.w = pic.w / kPieceBlock, g.h = pic.h / kPieceBlock;
    g.colour.resize(size_t(g.w) * size_t(g.h));
    g.covered.assign(g.colour.size(), 0);
    for (int by = 0; by < g.h; ++by)
        for (int bx = 0; bx < g.w; ++bx) {
            float sum[3] = {0, 0, 0};
            bool all = true;
            for (int y = by * kPieceBlock; y < (by + 1) * kPieceBlock; ++y)
                for (int x = bx * kPieceBlock; x < (bx + 1) * kPieceBlock; ++x) {
                    const uint8_t* p = pic.At(x, y);
                    // One unseen pixel leaves the whole block uncovered. Its colour is still
                    // averaged and stored, but PiecesApart skips it.
                    all = all && p[3] >= kSeenAlpha;
                    for (int c = 0; c < 3; ++c) sum[c] += float(p[c]);
                }
            const size_t i = size_t(by) * size_t(g.w) + size_t(bx);
            constexpr float n = float(kPieceBlock * kPieceBlock);
            g.covered[i] = all;
            g.colour[i] = ToLab(sum[0] / n, sum[1] / n, sum[2] / n);
        }
    return g;
}

// How far apart two pieces' pictures look: over the shifts within kPieceShift where they share at
// least half the blocks either covers, the least Delta E that kPieceTold of those blocks reach;

float PiecesApart(const PieceGlance& a, const PieceGlance& b) {
    int covered_a = 0, covered_b = 0;
    for (uint8_t v : a.covered) covered_a += v;
    for (uint8_t v : b.covered) covered_b += v;
    const int need = std::max(covered_a, covered_b) / 2;
    float best = 1e9f;
    std::vector<float> apart;
    for (int sy = -kPieceShift; sy <= kPieceShift; ++sy)
        for (int sx = -kPieceShift; sx <= kPieceShift; ++sx) {
            apart.clear();
            for (int y = 0; y < a.h; ++y)
                for (int x = 0; x < a.w; ++x) {
                    const int xx = x + sx, yy = y + sy;
                    if (xx < 0 || yy < 0 || xx >= b.w || yy >= b.h) continue;
                    const size_t i = size_t(y) * size_t(a.w) + size_t(x);
                    const size_t j = size_t(yy) * size_t(b.w) + size_t(xx);
                    if (a.covered[i] && b.covered[j])
                        apart.push_back(DeltaE(a.colour[i], b.colour[j]));
                }
            // The empty check matters when need is 0 (pieces covering a block or none): size() - 1
            // below would wrap round.
            if (int(apart.size()) < need || apart.empty()) continue;
            // With 10 shared blocks k is 8, the ninth smallest distance, so two blocks differ by
            // that much or more.
            const size_t k =
                std::min(apart.size() - 1, size_t(float(apart.size()) * (1.0f - kPieceTold)));
            std::nth_element(apart.begin(), apart.begin() + long(k), apart.end());
            best = std::min(best, apart[k]);
        }
    return best;
}

std::vector<bool> LookAlikes(const std::vector<PieceGlance>& pieces) {
    std::vector<bool> alike(pieces.size(), false);
    // Distance is the same both ways, so each pair is measured once and marks both.
    for (size_t i = 0; i < pieces.size(); ++i)
        for (size_t j = i + 1; j < pieces.size(); ++j)
            if (PiecesApart(pieces[i], pieces[j]) <= kPiecesAlike) alike[i] = alike[j] = true;
    return alike;
}

}  // namespace tool
