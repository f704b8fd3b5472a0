/*
 * Runs numbered jobs on several threads and moves finished pixels between canvases: laying one
 * over another, cropping, padding, cutting holes, shrinking and tiling. The functions that examine
 * pixels take a Bytes() array, four values per pixel in row order with alpha last, and write
 * through Over with alpha scaled to 0..1. Compose alone changes a canvas it is given; the others
 * return a new one, and Sheet builds its result by calling Compose per cell. No state is kept
 * between calls.
 */
#include "shop_paint.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <thread>

namespace shopart {

void ParallelFor(int n, const std::function<void(int)>& job) {
    // hardware_concurrency may return 0 when the count is unknown; the outer max still leaves one
    // worker, the calling thread. With n = 0 that worker finds no index and returns.
    const int workers = std::max(1, std::min(n, int(std::thread::hardware_concurrency())));
    std::atomic<int> next{0};
    auto work = [&] {
        // The atomic increment hands each index to exactly one thread, so uneven jobs balance
        // themselves, but their order is not fixed.
        for (int i = next++; i < n; i = next++) job(i);
    };
    std::vector<std::thread> threads;
    for (int t = 1; t < workers; ++t) threads.emplace_back(work);
    work();
    // The threads hold references to next, n and job, so all must finish before this function
    // returns.
    for (std::thread& t : threads) t.join();
}

void Compose(Canvas& into, const Canvas& from, int x, int y) {
    const std::vector<uint8_t> px = from.Bytes();
    for (int j = 0; j < from.Height(); ++j)
        for (int i = 0; i < from.Width(); ++i) {
            const uint8_t* p = &px[(size_t(j) * size_t(from.Width()) + size_t(i)) * 4];
            if (p[3] == 0) continue;
            into.Over(x + i, y + j, Color{float(p[0]), float(p[1]), float(p[2])},
                      float(p[3]) / 255.0f);
        }
}

Canvas Crop(const Canvas& screen, const Rect& r, const std::string& name) {
    const std::vector<uint8_t> px = screen.Bytes();
    int outside = 0, x0 = screen.Width(), y0 = screen.Height(), x1 = -1, y1 = -1;
    for (int y = 0; y < screen.Height(); ++y)
        for (int x = 0; x < screen.Width(); ++x) {
            const bool in = x >= r.x && y >= r.y && x < r.x + r.w && y < r.y + r.h;
            // Alpha of 8 or less is ignored, so a faint soft edge spilling over the rectangle is
            // not reported.
            if (in || px[(size_t(y) * size_t(screen.Width()) + size_t(x)) * 4 + 3] <= 8) continue;
            ++outside;
            x0 = std::min(x0, x);
            y0 = std::min(y0, y);
            x1 = std::max(x1, x);
            y1 = std::max(y1, y);
        }
    // This only warns; the crop is still returned, without the pixels outside.
    if (outside > 0)
        std::fprintf(stderr, "shopart: %s: %d pixels in (%d, %d)-(%d, %d) lie outside its place\n",
                     name.c_str(), outside, x0, y0, x1, y1);
    Canvas out(r.w, r.h);
    out.Blit(screen, r.x, r.y, r.w, r.h, 0, 0);
    return out;
}

Canvas PadToPow2(const Canvas& c, bool bottom_centre) {
    const int w = NextPow2(c.Width()), h = NextPow2(c.Height());
    if (w == c.Width() && h == c.Height()) return c;
    Canvas out(w, h);
    if (bottom_centre) {
        // A 300 x 200 picture goes onto 512 x 256 at (106, 56), so its bottom edge stays on the
        // canvas's bottom edge.
        out.Blit(c, 0, 0, c.Width(), c.Height(), (w - c.Width()) / 2, h - c.Height());
        return out;
    }
    out.Blit(c, 0, 0, c.Width(), c.Height(), 0, 0);
    // The last column and row once more past the drawing, so that filtering at the edge of
    // the part that shows does not take in the empty padding.
    if (w > c.Width()) out.Blit(c, c.Width() - 1, 0, 1, c.Height(), c.Width(), 0);
    // The row is copied from out, after the column, so that the new corner pixel is filled too.
    // For 300 x 200, column 299 is repeated at 300, then 301 pixels of row 199 at row 200.
    if (h > c.Height())
        out.Blit(out, 0, c.Height() - 1, std::min(w, c.Width() + 1), 1, 0, c.Height());
    return out;
}

Canvas CutOut(const Canvas& c, const Sdf& hole) {
    const std::vector<uint8_t> px = c.Bytes();
    Canvas out(c.Width(), c.Height());
    for (int y = 0; y < c.Height(); ++y)
        for (int x = 0; x < c.Width(); ++x) {
            const uint8_t* p = &px[(size_t(y) * size_t(c.Width()) + size_t(x)) * 4];
            if (p[3] == 0) continue;
            // Sampled at the pixel's centre; partial cover at the rim lowers alpha only in part,
            // which keeps the cut edge smooth.
            const float keep = 1.0f - Cover(hole(float(x) + 0.5f, float(y) + 0.5f));
            out.Over(x, y, Color{float(p[0]), float(p[1]), float(p[2])},
                     float(p[3]) / 255.0f * keep);
        }
    return out;
}

Canvas FitSquare(const Canvas& from, int size, int margin) {
    const std::vector<uint8_t> px = from.Bytes();
    const int fw = from.Width(), fh = from.Height();
    // The visible part's bounds, so empty borders do not shrink the thing.
    int x0 = fw, y0 = fh, x1 = -1, y1 = -1;
    for (int y = 0; y < fh; ++y)
        for (int x = 0; x < fw; ++x)
            if (px[(size_t(y) * size_t(fw) + size_t(x)) * 4 + 3] > 12) {
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x);
                y1 = std::max(y1, y);
            }
    Canvas out(size, size);
    // Nothing visible was found, so the bounds are still inverted and the result stays empty.
    if (x1 < x0) return out;
    const float bw = float(x1 - x0 + 1), bh = float(y1 - y0 + 1);
    const float inner = float(size - 2 * margin);
    // The margin must be less than half of size, or k is not positive and the divisions below
    // fail. A visible part of 200 x 100 with size 64 and margin 4 gives k = 0.28, ox = 4 and oy =
    // 18.
    const float k = std::min(1.0f, inner / std::max(bw, bh));  // never enlarged
    const float ox = (float(size) - bw * k) * 0.5f, oy = (float(size) - bh * k) * 0.5f;
    // Each output pixel averages the source pixels under it (premultiplied colour).
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const float sx0 = float(x0) + (float(x) - ox) / k,
                        sy0 = float(y0) + (float(y) - oy) / k;
            const float sx1 = sx0 + 1.0f / k, sy1 = sy0 + 1.0f / k;
            float sum[4] = {0, 0, 0, 0}, weight = 0;
            for (int sy = int(std::floor(sy0)); sy < int(std::ceil(sy1)); ++sy)
                for (int sx = int(std::floor(sx0)); sx < int(std::ceil(sx1)); ++sx) {
                    const float wx = std::min(float(sx + 1), sx1) - std::max(float(sx), sx0);
                    const float wy = std::min(float(sy + 1), sy1) - std::max(float(sy), sy0);
                    if (wx <= 0 || wy <= 0) continue;
                    const float w = wx * wy;
                    // Area is counted before the bounds test, so places beyond the source act as
                    // transparent and soften the border.
                    weight += w;
                    if (sx < 0 || sy < 0 || sx >= fw || sy >= fh) continue;
                    const uint8_t* p = &px[(size_t(sy) * size_t(fw) + size_t(sx)) * 4];
                    const float a = float(p[3]) / 255.0f;
                    for (int c = 0; c < 3; ++c) sum[c] += float(p[c]) * a * w;
                    sum[3] += a * w;
                }
            if (weight <= 0 || sum[3] <= 0) continue;
            // Colour is divided by the summed alpha, so transparent pixels do not darken it; alpha
            // is divided by the whole area.
            out.Over(x, y, Color{sum[0] / sum[3], sum[1] / sum[3], sum[2] / sum[3]},
                     sum[3] / weight);
        }
    out.BleedEdges();
    return out;
}

Canvas Sheet(const std::vector<Canvas>& cells, int columns, const Color& background) {
    int cw = 1, ch = 1;
    for (const Canvas& c : cells) {
        cw = std::max(cw, c.Width());
        ch = std::max(ch, c.Height());
    }
    // Rounds up, so 7 cells in 3 columns take 3 rows; columns must be at least 1. An empty list
    // still gives one row of background.
    const int rows = (int(cells.size()) + columns - 1) / columns;
    Canvas out(cw * columns, ch * std::max(rows, 1));
    out.Paint([&](float, float, Color& col, float& a) {
        col = background;
        a = 1.0f;
    });
    for (size_t i = 0; i < cells.size(); ++i)
        Compose(out, cells[i], int(i % size_t(columns)) * cw + (cw - cells[i].Width()) / 2,
                int(i / size_t(columns)) * ch + (ch - cells[i].Height()) / 2);
    return out;
}

}  // namespace shopart
