// Fonts: sizing, metrics, Unicode ranges, text extents and drawing into 32-bit bitmaps.
#include "platform/gdi/gdi_internal.h"

#include FT_SYNTHESIS_H
#include FT_TRUETYPE_TABLES_H

#include <algorithm>
#include <climits>
#include <cmath>
#include <unordered_map>

namespace gdi {

using namespace detail;

// ---- Bitmap32 ------------------------------------------------------------------------------

namespace {
// With both sides at this limit a bitmap holds 2^28 pixels of 4 bytes, or 1 GiB, so the pixel
// count and row offsets stay well inside size_t.
constexpr int kMaxBitmapSide = 16384;
}

Bitmap32::Bitmap32(int width, int height, bool top_down) : top_down_(top_down) {
    // A refused size returns before pixels_ gets any storage, so DrawText checks empty() before it
    // draws.
    if (width < 1 || height < 1 || width > kMaxBitmapSide || height > kMaxBitmapSide) return;
    width_ = width;
    height_ = height;
    pixels_.resize(size_t(width) * size_t(height));  // zero, and untouched until drawn
}

// y counts down from the picture's top whichever way the rows are stored: in a bottom-up bitmap 10
// rows high, y 0 is stored row 9. Nothing is range-checked here, so callers must clip y first, as
// pixel, Fill and DrawText do.
uint32_t* Bitmap32::row(int y) {
    const int stored = top_down_ ? y : height_ - 1 - y;
    return pixels_.data() + size_t(stored) * size_t(width_);
}

const uint32_t* Bitmap32::row(int y) const {
    const int stored = top_down_ ? y : height_ - 1 - y;
    return pixels_.data() + size_t(stored) * size_t(width_);
}

// A point outside the bitmap reads as 0, which a caller can't tell from a stored 0.
uint32_t Bitmap32::pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
    return row(y)[x];
}

// Right and bottom are exclusive. The box is clipped before row() is called, so corners may lie
// anywhere in int range, and an empty or inverted box draws nothing.
void Bitmap32::Fill(int left, int top, int right, int bottom, uint32_t colour) {
    left = std::max(left, 0);
    top = std::max(top, 0);
    right = std::min(right, width_);
    bottom = std::min(bottom, height_);
    if (left >= right || top >= bottom) return;
    for (int y = top; y < bottom; ++y) std::fill(row(y) + left, row(y) + right, colour);
}

// ---- Font ----------------------------------------------------------------------------------

namespace {

// Rendered glyphs kept per font; past this many coverage bytes the cache starts over.
constexpr size_t kGlyphCacheBytes = 8u * 1024u * 1024u;

// Mixes each of the three low bytes by coverage and keeps dst's top byte, so drawing text never
// alters it. Adding 127 rounds to the nearest value: d 100, c 200, cov 64 gives (19100 + 12800 +
// 127) / 255 = 125. Coverage 255 gives exactly c, and 0 gives exactly d.
uint32_t Blend(uint32_t dst, uint32_t colour, unsigned cov) {
    uint32_t out = dst & 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
        const unsigned d = (dst >> shift) & 0xFFu;
        const unsigned c = (colour >> shift) & 0xFFu;
        out |= ((d * (255u - cov) + c * cov + 127u) / 255u) << shift;
    }
    return out;
}

// Next code point of UTF-16 text; a lone surrogate stands for itself.
char32_t NextCodePoint(std::u16string_view text, size_t* i) {
    // The caller must make sure *i is inside the text. Each call moves it on by one or two units,
    // which is what ends the callers' loops.
    char32_t c = text[(*i)++];
    if (c >= 0xD800 && c <= 0xDBFF && *i < text.size()) {
        const char32_t lo = text[*i];
        if (lo >= 0xDC00 && lo <= 0xDFFF) {
            ++*i;
            // For example D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
            c = 0x10000 + ((c - 0xD800) << 10) + (lo - 0xDC00);
        }
    }
    return c;
}

}  // namespace

struct Font::Impl {
    struct Glyph {
        int advance = 0;  // whole pixels
        int left = 0;     // ink start right of the pen (negative: left of it)
        int top = 0;      // ink top above the baseline
        int width = 0;
        int height = 0;
        std::vector<uint8_t> coverage;  // width * height
    };
    FaceSource source;
    FT_Face face = nullptr;
    // CreateFont settles this flag and the face's size before any glyph is rendered. Cached glyphs
    // depend on both, so changing either later would mean emptying the cache.
    bool embolden = false;
    bool symbol_map = false;
    mutable std::unordered_map<FT_UInt, Glyph> glyphs;
    mutable size_t cached_bytes = 0;
    mutable std::vector<UnicodeRange> ranges;
    // Kept apart from ranges.empty(), since a face with no usable characters would otherwise be
    // scanned again on each call.
    mutable bool ranges_done = false;

    ~Impl() {
        if (face) FT_Done_Face(face);
    }

    // Returns 0 when the face has no glyph for the character, which HasChar relies on. In a symbol
    // font, 0x41 is tried as it stands and then as 0xF041.
    FT_UInt GlyphIndex(char32_t ch) const {
        FT_UInt index = FT_Get_Char_Index(face, ch);
        // Symbol fonts map the single-byte codes at U+F000.
        if (index == 0 && symbol_map && ch < 0x100) index = FT_Get_Char_Index(face, 0xF000 + ch);
        return index;
    }

    // The reference lasts only until the next call, which may empty the cache, so use one glyph
    // before asking for another. Though const, this changes the cache and the face's glyph slot
    // without a lock, so calls on one Font must not overlap.
    const Glyph& GlyphFor(char32_t ch) const {
        const FT_UInt index = GlyphIndex(ch);
        // Keyed by glyph index, so characters that share a glyph share an entry, and all missing
        // characters share that of index 0.
        auto found = glyphs.find(index);
        if (found != glyphs.end()) return found->second;
        // Checked before the new entry is added, so the glyph about to be returned is never the
        // one thrown away. The total can pass the limit by the last glyph's size.
        if (cached_bytes > kGlyphCacheBytes) {
            glyphs.clear();
            cached_bytes = 0;
        }
        // The entry exists before loading starts, so a glyph that fails to load stays cached as
        // blank with advance 0 and is not tried again.
        Glyph& glyph = glyphs[index];
        if (FT_Load_Glyph(face, index, FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) return glyph;
        FT_GlyphSlot slot = face->glyph;
        // Must come before the advance is read and the outline rendered, because emboldening
        // changes both.
        if (embolden && slot->format == FT_GLYPH_FORMAT_OUTLINE) FT_GlyphSlot_Embolden(slot);
        // Advances are in 1/64 pixel and rounded to the nearest whole one: 480 (7.5 pixels) gives
        // 512 >> 6 = 8.
        glyph.advance = int((slot->advance.x + 32) >> 6);
        if (FT_Render_Glyph(slot, FT_RENDER_MODE_NORMAL) != 0) return glyph;
        const FT_Bitmap& bm = slot->bitmap;
        // A space ends here: it keeps the advance set above but has no ink.
        if (bm.pixel_mode != FT_PIXEL_MODE_GRAY || bm.width == 0 || bm.rows == 0) return glyph;
        glyph.left = slot->bitmap_left;
        glyph.top = slot->bitmap_top;
        glyph.width = int(bm.width);
        glyph.height = int(bm.rows);
        glyph.coverage.resize(size_t(glyph.width) * size_t(glyph.height));
        cached_bytes += glyph.coverage.size();
        const int pitch = bm.pitch;
        for (int y = 0; y < glyph.height; ++y) {
            // With a negative pitch the top row is last in memory, so rows are taken from the end.
            // Either way coverage starts at the top row and drops any padding beyond the width.
            const uint8_t* src = pitch >= 0
                                     ? bm.buffer + size_t(y) * size_t(pitch)
                                     : bm.buffer + size_t(glyph.height - 1 - y) * size_t(-pitch);
            std::copy(src, src + glyph.width,
                      glyph.coverage.begin() + size_t(y) * size_t(glyph.width));
        }
        return glyph;
    }
};

Font::Font() : impl_(new Impl) {}
Font::~Font() = default;

const std::vector<UnicodeRange>& Font::unicode_ranges() const {
    if (impl_->ranges_done) return impl_->ranges;
    impl_->ranges_done = true;
    FT_Face face = impl_->face;
    FT_UInt index = 0;
    FT_ULong code = FT_Get_First_Char(face, &index);
    std::vector<UnicodeRange>& out = impl_->ranges;
    while (index != 0 && code < 0x10000) {
        // Codes arrive in rising order, so comparing with the last range is enough: 0x41, 0x42,
        // 0x43 make one range of 3, and 0x61 then opens another.
        if (!out.empty() && out.back().first + uint32_t(out.back().count) == code)
            ++out.back().count;
        else
            out.push_back({uint16_t(code), 1});
        code = FT_Get_Next_Char(face, code, &index);
    }
    return out;
}

// Counts mapped characters below 0x10000, not distinct glyphs: two characters drawn with the same
// glyph count twice.
uint32_t Font::glyph_count() const {
    uint32_t total = 0;
    for (const UnicodeRange& range : unicode_ranges()) total += range.count;
    return total;
}

bool Font::HasChar(char32_t ch) const { return impl_->GlyphIndex(ch) != 0; }

// Sums the same whole-pixel advances that DrawText moves its pen by, so measured and drawn widths
// agree. There is no kerning or line breaking, and the height is one line even for empty text.
Size Font::TextExtent(std::u16string_view text) const {
    Size size;
    size.cy = metrics_.height;
    for (size_t i = 0; i < text.size();)
        size.cx += impl_->GlyphFor(NextCodePoint(text, &i)).advance;
    return size;
}

AbcWidths Font::CharAbc(char32_t ch) const {
    const Impl::Glyph& glyph = impl_->GlyphFor(ch);
    AbcWidths abc;
    abc.a = glyph.left;
    abc.b = glyph.width;
    // The three widths add up to the advance: left -1, width 9 and advance 10 give c = 2.
    abc.c = glyph.advance - glyph.left - glyph.width;
    return abc;
}

Size Font::DrawText(Bitmap32& target, int x, int y, std::u16string_view text, uint32_t text_colour,
                    uint32_t background, bool opaque) const {
    // Measured over the whole text, so the result is the same when drawing is clipped or stops
    // early.
    const Size extent = TextExtent(text);
    if (target.empty()) return extent;
    if (opaque) {
        // Box corners in 64 bits, pulled back into int range; Fill clips to the bitmap.
        auto clamp = [](int64_t v) { return int(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); };
        target.Fill(x, y, clamp(int64_t(x) + extent.cx), clamp(int64_t(y) + extent.cy), background);
    }
    const int64_t baseline = int64_t(y) + metrics_.ascent;
    int64_t pen = x;
    for (size_t i = 0; i < text.size();) {
        const Impl::Glyph& glyph = impl_->GlyphFor(NextCodePoint(text, &i));
        if (pen >= target.width()) break;
        const int64_t left = pen + glyph.left;
        const int64_t top = baseline - glyph.top;
        // Clips the glyph to the bitmap in glyph coordinates. With left -3, glyph width 10 and
        // target width 5, columns 3 to 7 are drawn at x 0 to 4. A glyph wholly outside gives an
        // empty range.
        const int64_t col0 = std::max<int64_t>(0, -left);
        const int64_t col1 = std::min<int64_t>(glyph.width, int64_t(target.width()) - left);
        const int64_t row0 = std::max<int64_t>(0, -top);
        const int64_t row1 = std::min<int64_t>(glyph.height, int64_t(target.height()) - top);
        for (int64_t r = row0; r < row1; ++r) {
            uint32_t* dst = target.row(int(top + r));
            const uint8_t* cov = glyph.coverage.data() + size_t(r) * size_t(glyph.width);
            for (int64_t k = col0; k < col1; ++k) {
                if (cov[k] == 0) continue;
                uint32_t& px = dst[left + k];
                px = Blend(px, text_colour, cov[k]);
            }
        }
        pen += glyph.advance;
    }
    return extent;
}

namespace {

// A face name as the messages quote it: whole when short, else its first 200 bytes (cut on a
// character) and its length, so a damaged name cannot fill the log.
std::string QuotedFace(const std::string& face) {
    constexpr size_t kQuoted = 200;
    if (face.size() <= kQuoted) return face;
    // Steps back over UTF-8 continuation bytes: if a three-byte character starts at byte 199, byte
    // 200 is a continuation and the cut moves to 199.
    size_t cut = kQuoted;
    while (cut > 0 && (static_cast<unsigned char>(face[cut]) & 0xC0) == 0x80) --cut;
    return face.substr(0, cut) + "... (" + std::to_string(face.size()) + " bytes)";
}

}  // namespace

std::unique_ptr<Font> CreateFont(const FontRequest& request) {
    const std::string label =
        "'" + QuotedFace(request.face) + "' height " + std::to_string(request.height);
    const int width = std::abs(request.width);
    if (request.height > kMaxPixelSize || request.height < -kMaxPixelSize ||
        width > kMaxPixelSize) {
        Log(LogLevel::Error,
            "Font size out of range for " + label + " width " + std::to_string(request.width));
        return nullptr;
    }

    FaceSource source;
    bool substituted = false;
    if (!Resolve(request, &source, &substituted)) {
        Log(LogLevel::Error, "No font face found for " + label);
        return nullptr;
    }
    FT_Face face = OpenFace(source);
    if (!face) return nullptr;

    std::unique_ptr<Font> font(new Font);
    // From here the Font owns the face, so each early return below closes it through ~Impl.
    font->impl_->face = face;
    font->impl_->source = source;
    font->request_ = request;
    font->family_ = source.family.empty() ? FamilyName(face) : source.family;
    font->file_ = source.path;
    font->substituted_ = substituted;
    if (substituted)
        Log(LogLevel::Info, "Font face '" + QuotedFace(request.face) + "' not available; using '" +
                                font->family_ + "' (" + source.path + ")");

    if (FT_Select_Charmap(face, FT_ENCODING_UNICODE) != 0 &&
        FT_Select_Charmap(face, FT_ENCODING_MS_SYMBOL) == 0)
        font->impl_->symbol_map = true;

    // Vertical design extents the way the system's font mapper reads them.
    const double upem = face->units_per_EM;
    const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
    const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
    double asc_u = 0, desc_u = 0;
    // FreeType marks an absent OS/2 table with version 0xFFFF. The fallbacks below exist because
    // the sum of ascent and descent is a divisor later and must be above zero.
    if (os2 && os2->version != 0xFFFFu && os2->usWinAscent + os2->usWinDescent > 0) {
        asc_u = os2->usWinAscent;
        desc_u = os2->usWinDescent;
    } else {
        asc_u = face->ascender;
        desc_u = -face->descender;
    }
    if (asc_u + desc_u <= 0) {
        asc_u = face->bbox.yMax;
        desc_u = -face->bbox.yMin;
    }
    if (asc_u + desc_u <= 0) {
        asc_u = upem * 0.8;
        desc_u = upem * 0.2;
    }

    Metrics& m = font->metrics_;
    double em_px = 0;
    // A height of zero or more is the whole cell, and a negative one is the em. With upem 2048,
    // ascent 1900 and descent 400, height 23 gives em 23 * 2048 / 2300 = 20.48, ascent 19 and
    // descent 4. Height -20 gives em 20, ascent 19, descent 4 and a cell of 23.
    if (request.height >= 0) {
        const int cell = request.height > 0 ? request.height : kDefaultPixelHeight;
        em_px = cell * upem / (asc_u + desc_u);
        m.height = cell;
        m.ascent = std::min(cell, int(std::lround(asc_u * em_px / upem)));
        // Taken by subtraction, so rounding cannot make the two parts differ from the requested
        // cell.
        m.descent = cell - m.ascent;
    } else {
        em_px = -request.height;
        m.ascent = int(std::lround(asc_u * em_px / upem));
        m.descent = int(std::lround(desc_u * em_px / upem));
        m.height = m.ascent + m.descent;
        if (m.height > kMaxPixelSize) {
            Log(LogLevel::Error, "Font size out of range for " + label);
            return nullptr;
        }
    }
    m.internal_leading = std::max(0, m.height - int(std::lround(em_px)));
    if (hhea) {
        // Only the part of the line gap that the cell doesn't already cover counts. With a cell of
        // 2300 units, ascender minus descender 2200 and gap 150, 50 units are left.
        const double gap = hhea->Line_Gap - ((asc_u + desc_u) - (hhea->Ascender - hhea->Descender));
        m.external_leading = std::max(0, int(std::lround(gap * em_px / upem)));
    }

    double avg_u = (os2 && os2->version != 0xFFFFu && os2->xAvgCharWidth > 0) ? os2->xAvgCharWidth
                                                                              : upem * 0.5;
    double x_px = em_px;
    // A requested width stretches glyphs sideways only: with upem 2048 and average 1024, width 10
    // gives a horizontal em of 20 pixels, while em_px still sets the height.
    if (width > 0) x_px = width * upem / avg_u;
    m.ave_char_width = width > 0 ? width : int(std::lround(avg_u * x_px / upem));
    m.max_char_width = int(std::lround(face->max_advance_width * x_px / upem));

    // A face whose design extents are tiny against its em would scale glyphs far past the cell.
    if (em_px > 4.0 * kMaxPixelSize || x_px > 4.0 * kMaxPixelSize) {
        Log(LogLevel::Error, "Font size out of range for " + label + " in " + source.path);
        return nullptr;
    }
    // At 72 dpi a point is a pixel, so sizes are pixels times 64. The minimum of 1 matters because
    // FreeType takes a zero side to mean the same as the other.
    if (FT_Set_Char_Size(face, FT_F26Dot6(std::max(1L, std::lround(x_px * 64))),
                         FT_F26Dot6(std::max(1L, std::lround(em_px * 64))), 72, 72) != 0) {
        Log(LogLevel::Error, "Unable to size font face " + source.path + " for " + label);
        return nullptr;
    }

    const int wanted_weight = request.weight > 0 ? request.weight : 400;
    // Bold is imitated only when the face found is lighter: weight 700 emboldens a 400 face but
    // leaves a 700 face as it is.
    font->impl_->embolden = wanted_weight >= 600 && WeightClass(face) < 600;
    return font;
}

}  // namespace gdi
