/*
 * Pixel work on straight-alpha RGBA buffers, and the PNG and JPEG encoding that ends it. Composite
 * holds the blending rule, and CompositeRotated feeds it one resampled pixel at a time, so both
 * treat transparency and the target's borders alike. Scaled and CompositeRotated sum colours
 * weighted by alpha and divide by the alpha sum afterwards, which keeps the colour of transparent
 * pixels out of the result. Both file writers encode to a temporary name and let Finish move it
 * into place, while AsJpg makes the same round trip in memory. stb's encoder is compiled into this
 * unit, with zlib plugged in through a macro.
 */
#include "image.h"

#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

// stb's PNG writer with zlib's best compression instead of its own deflate.
unsigned char* ZlibCompress(unsigned char* data, int size, int* out_size, int /*quality*/) {
    // The worst-case size for this input, so compress2 cannot run out of room; the call then
    // overwrites it with the size really used.
    uLongf bound = compressBound(uLong(size));
    // stb releases the returned block with free(), so it has to come from malloc, not new.
    auto* out = static_cast<unsigned char*>(std::malloc(bound));
    if (!out) return nullptr;
    if (compress2(out, &bound, data, uLong(size), 9) != Z_OK) {
        std::free(out);
        return nullptr;
    }
    *out_size = int(bound);
    return out;
}

}  // namespace

// These macros must stand before the stb_image_write.h include, which reads them. STATIC gives its
// functions internal linkage, so they cannot clash with another copy in the program.
#define STBIW_ZLIB_COMPRESS ZlibCompress
#define STB_IMAGE_WRITE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wunused-function"
#include <stb/stb_image_write.h>
#pragma GCC diagnostic pop
#include <stb/stb_image.h>

namespace demoart {

// The canvas header saves through this; the demo art tool has its own.
bool WritePng(const std::string& path, int width, int height, const uint8_t* rgba) {
    // `rgba` must hold width * height * 4 bytes with no padding between rows, since the copy's
    // length comes from the new image alone.
    placeart::Image img(width, height);
    std::memcpy(img.px.data(), rgba, img.px.size());
    return placeart::WritePng(path, img);
}

}  // namespace demoart

namespace placeart {

Image Image::From(const demoart::Canvas& c) {
    Image img;
    img.w = c.Width();
    img.h = c.Height();
    // At() indexes px through w and h without a bounds check, so the three have to agree.
    img.px = c.Bytes();
    return img;
}

void Composite(Image& dst, const Image& src, int x, int y) {
    for (int j = 0; j < src.h; ++j) {
        const int dy = y + j;
        if (dy < 0 || dy >= dst.h) continue;
        for (int i = 0; i < src.w; ++i) {
            const int dx = x + i;
            if (dx < 0 || dx >= dst.w) continue;
            const uint8_t* s = src.At(i, j);
            // Besides saving work, this keeps `oa` above zero for the division below.
            if (s[3] == 0) continue;
            uint8_t* d = dst.At(dx, dy);
            const float sa = float(s[3]) / 255.0f, da = float(d[3]) / 255.0f;
            // Source alpha 128 over an opaque pixel: sa is about 0.502 and oa is 1, so 200 over
            // 100 gives 150. Over a fully transparent pixel da is 0 and the source colour comes
            // through unchanged.
            const float oa = sa + da * (1.0f - sa);
            for (int k = 0; k < 3; ++k) {
                const float v = (float(s[k]) * sa + float(d[k]) * da * (1.0f - sa)) / oa;
                d[k] = uint8_t(std::clamp(v + 0.5f, 0.0f, 255.0f));
            }
            d[3] = uint8_t(std::clamp(oa * 255.0f + 0.5f, 0.0f, 255.0f));
        }
    }
}

Image Crop(const Image& src, int x, int y, int w, int h) {
    Image out(w, h);
    for (int j = 0; j < h; ++j)
        for (int i = 0; i < w; ++i) {
            const int sx = x + i, sy = y + j;
            // Skipped pixels keep the zeros the constructor filled in.
            if (sx < 0 || sy < 0 || sx >= src.w || sy >= src.h) continue;
            std::memcpy(out.At(i, j), src.At(sx, sy), 4);
        }
    return out;
}

Image Scaled(const Image& src, int w, int h) {
    Image out(w, h);
    if (src.w <= 0 || src.h <= 0) return out;
    const float kx = float(src.w) / float(w), ky = float(src.h) / float(h);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            float acc[4] = {0, 0, 0, 0}, weight = 0.0f;
            // One shrinking axis is enough to choose the box filter for both.
            if (kx > 1.0f || ky > 1.0f) {
                // box filter over the source footprint, colours weighted by alpha
                const float x0 = float(x) * kx, x1 = x0 + kx, y0 = float(y) * ky, y1 = y0 + ky;
                // Partly covered pixels count by the area covered: going from 3 pixels to 2, kx is
                // 1.5, so output 0 takes all of pixel 0 and half of pixel 1.
                for (int sy = int(y0); sy < int(std::ceil(y1)) && sy < src.h; ++sy)
                    for (int sx = int(x0); sx < int(std::ceil(x1)) && sx < src.w; ++sx) {
                        const float wx = std::min(x1, float(sx + 1)) - std::max(x0, float(sx));
                        const float wy = std::min(y1, float(sy + 1)) - std::max(y0, float(sy));
                        const float wgt = std::max(0.0f, wx) * std::max(0.0f, wy);
                        const uint8_t* p = src.At(sx, sy);
                        const float a = float(p[3]) * wgt;
                        for (int k = 0; k < 3; ++k) acc[k] += float(p[k]) * a;
                        acc[3] += a;
                        weight += wgt;
                    }
            } else {
                // Maps pixel centres to pixel centres. Growing 2 pixels to 4, x = 1 lands at 0.25,
                // three parts pixel 0 to one part pixel 1; x = 0 lands at -0.25 and is clamped to
                // the edge.
                const float fx = std::clamp((float(x) + 0.5f) * kx - 0.5f, 0.0f, float(src.w - 1));
                const float fy = std::clamp((float(y) + 0.5f) * ky - 0.5f, 0.0f, float(src.h - 1));
                const int ix = int(fx), iy = int(fy);
                const int jx = std::min(ix + 1, src.w - 1), jy = std::min(iy + 1, src.h - 1);
                const float tx = fx - float(ix), ty = fy - float(iy);
                const int xs[2] = {ix, jx}, ys[2] = {iy, jy};
                const float wxs[2] = {1 - tx, tx}, wys[2] = {1 - ty, ty};
                for (int b = 0; b < 2; ++b)
                    for (int a2 = 0; a2 < 2; ++a2) {
                        const float wgt = wxs[a2] * wys[b];
                        const uint8_t* p = src.At(xs[a2], ys[b]);
                        const float a = float(p[3]) * wgt;
                        for (int k = 0; k < 3; ++k) acc[k] += float(p[k]) * a;
                        acc[3] += a;
                        weight += wgt;
                    }
            }
            uint8_t* d = out.At(x, y);
            // No visible source here: the pixel stays transparent black, and the division by the
            // alpha sum is avoided.
            if (acc[3] <= 0.0f || weight <= 0.0f) continue;
            for (int k = 0; k < 3; ++k)
                d[k] = uint8_t(std::clamp(acc[k] / acc[3] + 0.5f, 0.0f, 255.0f));
            // Alpha is a plain area average, so it divides by the weight and not by the alpha sum
            // as the colours do.
            d[3] = uint8_t(std::clamp(acc[3] / weight + 0.5f, 0.0f, 255.0f));
        }
    return out;
}

void CompositeRotated(Image& dst, const Image& src, float cx, float cy, float degrees) {
    const float a = degrees * 3.14159265f / 180.0f, ca = std::cos(a), sa = std::sin(a);
    // Half the diagonal reaches the corners at whatever angle; the extra 2 pixels leave room for
    // the soft border.
    const float r = std::hypot(float(src.w), float(src.h)) * 0.5f + 2.0f;
    Image one(1, 1);
    for (int y = int(cy - r); y <= int(cy + r); ++y)
        for (int x = int(cx - r); x <= int(cx + r); ++x) {
            // back into the picture: turn the offset the other way
            const float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            // The inverse rotation, then a shift from the centre to pixel indices. At 90 degrees u
            // follows dy and v follows -dx, so the source's right side ends up pointing down.
            const float u = ca * dx + sa * dy + float(src.w) * 0.5f - 0.5f;
            const float v = -sa * dx + ca * dy + float(src.h) * 0.5f - 0.5f;
            if (u < -1.0f || v < -1.0f || u > float(src.w) || v > float(src.h)) continue;
            const int iu = int(std::floor(u)), iv = int(std::floor(v));
            const float tu = u - float(iu), tv = v - float(iv);
            float acc[4] = {0, 0, 0, 0};
            for (int j = 0; j < 2; ++j)
                for (int i = 0; i < 2; ++i) {
                    const int su = iu + i, sv = iv + j;
                    // A neighbour outside the picture adds nothing, and the alpha sum is not
                    // rescaled for it, so the turned picture's border fades out smoothly.
                    if (su < 0 || sv < 0 || su >= src.w || sv >= src.h) continue;
                    const float w = (i ? tu : 1 - tu) * (j ? tv : 1 - tv);
                    const uint8_t* p = src.At(su, sv);
                    const float pa = float(p[3]) * w;
                    for (int k = 0; k < 3; ++k) acc[k] += float(p[k]) * pa;
                    acc[3] += pa;
                }
            if (acc[3] <= 0.0f) continue;
            uint8_t* o = one.At(0, 0);
            for (int k = 0; k < 3; ++k)
                o[k] = uint8_t(std::clamp(acc[k] / acc[3] + 0.5f, 0.0f, 255.0f));
            o[3] = uint8_t(std::clamp(acc[3] + 0.5f, 0.0f, 255.0f));
            // Pixels of the square that fall outside `dst` are dropped by Composite's own bounds
            // test.
            Composite(dst, one, x, y);
        }
}

Image Flipped(const Image& src) {
    Image out(src.w, src.h);
    for (int y = 0; y < src.h; ++y)
        for (int x = 0; x < src.w; ++x) std::memcpy(out.At(src.w - 1 - x, y), src.At(x, y), 4);
    return out;
}

// Works on its own copy, so the caller's picture keeps its alpha. Colours stay as stored: an
// untouched pixel of a new Image turns solid black.
Image Opaque(Image src) {
    for (size_t i = 3; i < src.px.size(); i += 4) src.px[i] = 255;
    return src;
}

namespace {

// `ok` is stb's result, zero on failure. The temporary file sits beside its target, so the rename
// stays on one filesystem and replaces an old file in one step; when encoding or renaming fails,
// the old file is left as it was.
bool Finish(const std::string& temp, const std::string& path, int ok) {
    if (!ok || std::rename(temp.c_str(), path.c_str()) != 0) {
        std::remove(temp.c_str());
        std::fprintf(stderr, "placeart: cannot write %s\n", path.c_str());
        return false;
    }
    return true;
}

}  // namespace

bool WritePng(const std::string& path, const Image& img) {
    const std::string temp =
        path + "." + std::to_string(getpid()) + ".tmp";  // two runs never share one
    // The encoding happens while the arguments are evaluated, so the temporary file is complete
    // before Finish renames it.
    return Finish(temp, path,
                  stbi_write_png(temp.c_str(), img.w, img.h, 4, img.px.data(), img.w * 4));
}

bool WriteJpg(const std::string& path, const Image& img, int quality) {
    const std::string temp =
        path + "." + std::to_string(getpid()) + ".tmp";  // two runs never share one
    return Finish(temp, path,
                  stbi_write_jpg(temp.c_str(), img.w, img.h, 4, img.px.data(), quality));
}

Image AsJpg(const Image& img, int quality) {
    std::vector<unsigned char> bytes;
    // stb hands over the JPEG in many small chunks, so the callback appends. It captures nothing,
    // as it must to convert to a plain function pointer, and reaches the vector through the
    // context argument.
    stbi_write_jpg_to_func(
        [](void* to, void* data, int size) {
            auto* out = static_cast<std::vector<unsigned char>*>(to);
            const auto* from = static_cast<const unsigned char*>(data);
            out->insert(out->end(), from, from + size);
        },
        &bytes, img.w, img.h, 4, img.px.data(), quality);
    Image out;
    int n = 0;
    unsigned char* px =
        stbi_load_from_memory(bytes.data(), int(bytes.size()), &out.w, &out.h, &n, 4);
    // Ends the whole tool instead of returning an empty picture that callers would have to test
    // for.
    if (!px) {
        std::fprintf(stderr, "placeart: a JPEG made here does not read back\n");
        std::exit(2);
    }
    // The decoded buffer belongs to stb's allocator, so it is copied out and then released with
    // stb's own call.
    out.px.assign(px, px + size_t(out.w) * size_t(out.h) * 4);
    stbi_image_free(px);
    return out;
}

}  // namespace placeart
