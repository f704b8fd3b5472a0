#include "render/text/dx8_font.h"

#include <algorithm>
#include <cstring>

#include "core/frame_timer.h"
#include "core/log.h"
#include "platform/d3d8/d3d8.h"
#include "platform/gdi/gdi.h"
#include "platform/luaplus/engine_work.h"
#include "platform/luaplus/run_guard.h"
#include "platform/luaplus/run_prices.h"
#include "render/dx8_graphics.h"

using namespace d3d8;

namespace {

std::string& FallbackFace() {
    static std::string face = "Verdana";
    return face;
}

Device* GetDevice() {
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    return g ? g->GetD3DDevice() : nullptr;
}

float Now() { return float(FrameTimer::GetInstance().GetTotalTime()); }

using luaplus::DataMade;
constexpr DataMade::Kind kFonts = DataMade::Kind::kFonts;

// What a font holds: a record for each cell, its scratch bitmap (four bytes a pixel), the rows of
// its texture in use (two bytes a texel) and its two faces.
constexpr long long kCellBytes = static_cast<long long>(sizeof(Font::GlyphData)) + 24;
constexpr long long kFaceBytes = 256 << 10;
long long FontBytes(long long cells, long long scratch, long long rows) {
    return cells * kCellBytes + scratch * scratch * 4 + rows * DX8Font::kTextureSize * 2 +
           2 * kFaceBytes;
}

// Tells a font or a part of it left out, once while the fonts held are at their bound.
void TellLeftOut(const std::string& what, const std::string& why) {
    if (DataMade::CountLeftOut(kFonts)) VT_LOG(MSG_ERROR, what << " left out: " << why);
}

std::string AtTheBound() {
    return "the fonts held are at their bound of " + std::to_string(DataMade::kFontsHeld >> 20) +
           " MB (the others left out are not told one by one)";
}

// The outline reaches this many pixels past the glyph's edge; the glyph's cell keeps one
// texel of room on each side for it.
constexpr float kOutlineRadius = 1.0f;

// The texel of an outlined glyph from the coverage (0..255) of a pixel and its eight
// neighbours, row by row with the pixel in the middle. A pixel's distance to the glyph's edge
// is estimated from the coverage around it (a pixel of coverage c lies about 0.5 - c inside
// the edge), the outline's opacity is how much of the pixel lies within kOutlineRadius of the
// edge, and the white ink is laid over the black outline.
uint16_t OutlinedTexel(const int (&around)[9]) {
    const float fill = float(around[4]) / 255.0f;
    float outline = around[4] > 0 ? 1.0f : 0.0f;
    for (int i = 0; i < 9 && outline < 1.0f; ++i) {
        if (i == 4 || around[i] == 0) continue;
        const float distance = (i % 2) ? 1.0f : 1.41421356f;  // odd: the four beside it
        outline = std::max(outline, kOutlineRadius - distance + float(around[i]) / 255.0f);
    }
    outline = std::min(outline, 1.0f);
    const float alpha = fill + outline * (1.0f - fill);
    if (alpha <= 0.0f) return 0;
    const int a = int(alpha * 15.0f + 0.5f);
    const int grey = int(fill / alpha * 15.0f + 0.5f);
    return uint16_t(a << 12 | grey << 8 | grey << 4 | grey);
}

}  // namespace

void DX8Font::SetFallbackFace(const std::string& face) { FallbackFace() = face; }

const std::string& DX8Font::GetFallbackFace() { return FallbackFace(); }

DX8Font::DX8Font(const std::string& name) : Font(name) {}

DX8Font::~DX8Font() { Release(); }

void DX8Font::Release() {
    dib_.reset();
    main_.reset();
    fallback_.reset();
    texture_.Reset();
    for (GlyphData* g : free_) delete g;
    free_.clear();
    pending_ = 0;
    held_ = DataMade();
}

void DX8Font::ForgetGlyphs() {
    std::vector<GlyphData*> gone;
    glyphs_.ForEachEntry([&gone](uint32_t, GlyphData* g) {
        if (!g->marker) gone.push_back(g);
    });
    for (GlyphData* g : gone) {
        glyphs_.RemoveKey(g->code);
        delete g;
    }
}

bool DX8Font::Create(const std::string& face, int width, int height, int weight, int charset,
                     bool shadow) {
    Release();
    // Glyphs of an earlier creation would point at cells of the old texture.
    ForgetGlyphs();
    left_out_ = false;
    // Held and charged before anything is made (a loading picture may come first).
    const int cell = height >= 1 && height <= kTextureSize ? int(float(height) * 1.8f) : 0;
    if (cell >= 1 && cell <= kTextureSize) {
        const long long cells = (kTextureSize / cell) * (kTextureSize / cell);
        const int scratch = std::min(kTextureSize, std::max(256, 4 * cell));
        held_ = DataMade::Holding(kFonts, FontBytes(cells, scratch, cell));
        std::string why;
        if (!held_.Held())
            why = AtTheBound();
        else if (!luaplus::TakeWork(luaplus::FontUnits(cell, scratch)))
            why = luaplus::RunsInterrupted() ? "the program is quitting"
                                             : "the work of its load is spent";
        if (!why.empty()) {
            TellLeftOut("Font " + Log::Quote(name_) + " of height " + std::to_string(height), why);
            held_ = DataMade();
            left_out_ = true;
            cell_size_ = 0;
            return false;
        }
    }
    face_ = face;
    width_ = width;
    height_ = height;
    weight_ = weight;
    shadow_ = shadow;
    texture_width_ = kTextureSize;
    texture_height_ = 1;

    // Checked before scaling: a height near the int range would scale past it.
    cell_size_ = height >= 1 && height <= kTextureSize ? int(float(height) * 1.8f) : 0;
    if (cell_size_ < 1 || cell_size_ > kTextureSize) {
        VT_LOG(MSG_ERROR, "Unable to create Font " << Log::Quote(name_) << " of height " << height);
        cell_size_ = 0;
        return false;
    }
    // Cells are handed out from the back: row by row from the top, so the texture holds only
    // the rows of cells in use and grows (doubling its height) as they fill.
    const int n = kTextureSize / cell_size_;  // cells a side
    free_.reserve(size_t(n) * size_t(n));
    for (int j = n - 1; j >= 0; --j) {
        for (int i = n - 1; i >= 0; --i) {
            GlyphData* g = new GlyphData();
            g->cellX = cell_size_ * i;
            g->cellY = cell_size_ * j;
            g->cellWidth = width;
            g->cellHeight = height;
            g->u = float(g->cellX) / float(kTextureSize);
            g->v = float(g->cellY);  // over the texture's height once it is made
            g->du = float(width) / float(kTextureSize);
            g->dv = float(height);
            g->lastUsed = -1.0f;
            g->code = 0;
            g->dirty = true;
            free_.push_back(g);
        }
    }
    if (!Grow(cell_size_)) return false;

    // Glyphs are rasterised a batch at a time through a small scratch, room for a few cells.
    scratch_size_ = std::min(kTextureSize, std::max(256, 4 * cell_size_));
    dib_ = std::make_unique<gdi::Bitmap32>(scratch_size_, scratch_size_, true);

    gdi::FontRequest request;
    request.face = face;
    request.height = height;
    request.width = width;
    request.weight = weight;
    request.charset = uint8_t(charset);
    main_ = gdi::CreateFont(request);
    if (!main_) {
        VT_LOG(MSG_ERROR, "Unable to create Font Object for " << Log::Quote(face));
        return false;
    }
    request.face = FallbackFace();
    fallback_ = gdi::CreateFont(request);
    return true;
}

bool DX8Font::Grow(int rows) {
    int height = texture_height_;
    while (height < rows && height < kTextureSize) height *= 2;
    height = std::min(height, kTextureSize);
    Device* device = GetDevice();
    if (height == texture_height_ && (texture_ || !device)) return true;
    // The rows past those held when the font was made.
    if (height > texture_height_ && height > cell_size_ &&
        !held_.Hold(static_cast<long long>(height - std::max(texture_height_, cell_size_)) *
                    kTextureSize * 2)) {
        TellLeftOut("Glyphs of font " + Log::Quote(name_), AtTheBound());
        return false;
    }
    if (device) {
        Ref<Texture> bigger;
        const Result r = device->CreateTexture(kTextureSize, uint32_t(height), 0, 0,
                                               Format::A4R4G4B4, Pool::Managed, bigger.Put());
        if (Failed(r) || !bigger) {
            VT_LOG(MSG_ERROR, "Unable to create Font texture for "
                                  << Log::Quote(face_) << " : " << Dx8Graphics::GetDXErrorText(r));
            return false;
        }
        // A new texture starts cleared; its copy takes memory only where glyphs are written.
        LockedRect from, to;
        if (texture_ && Succeeded(texture_->LockRect(0, &from, nullptr, lock::ReadOnly))) {
            if (Succeeded(bigger->LockRect(0, &to, nullptr, 0))) {
                for (int y = 0; y < texture_height_; ++y)
                    std::memcpy(
                        static_cast<uint8_t*>(to.bits) + size_t(y) * size_t(to.pitch),
                        static_cast<const uint8_t*>(from.bits) + size_t(y) * size_t(from.pitch),
                        size_t(kTextureSize) * 2);
                bigger->UnlockRect(0);
            }
            texture_->UnlockRect(0);
        }
        texture_ = std::move(bigger);
    }
    // Texture coordinates over the new height (a power of two over another: exact).
    const float scale = float(texture_height_) / float(height);
    const auto rescale = [scale](GlyphData* g) {
        g->v *= scale;
        g->dv *= scale;
    };
    for (GlyphData* g : free_) rescale(g);
    glyphs_.ForEachEntry([&rescale](uint32_t, GlyphData* g) {
        if (!g->marker) rescale(g);
    });
    texture_height_ = height;
    return true;
}

Font::GlyphData* DX8Font::FindGlyph(wchar_t ch) {
    if (ch < 0 || ch > 0xFFFF) return nullptr;
    if (GlyphData* g = glyphs_.FindKey(uint32_t(ch))) {
        if (!g->marker) g->lastUsed = Now();
        return g;
    }
    const float now = Now();
    GlyphData* g = nullptr;
    if (!free_.empty()) {
        if (!Grow(free_.back()->cellY + cell_size_)) return nullptr;
        g = free_.back();
        free_.pop_back();
    } else {
        // The least recently used cell, unless every cell was used within the last 0.01 s.
        glyphs_.ForEachEntry([&g, now](uint32_t, GlyphData* candidate) {
            if (candidate->marker || now - candidate->lastUsed <= 0.01f) return;
            if (!g || candidate->lastUsed < g->lastUsed) g = candidate;
        });
        if (!g) return nullptr;
        glyphs_.RemoveKey(g->code);
    }
    g->lastUsed = now;
    g->code = uint16_t(ch);
    g->advanceAfter = 0;
    g->offsetBefore = 0;
    g->dirty = true;
    glyphs_.AddKey(g->code, g);
    ++pending_;
    return g;
}

bool DX8Font::RenderGlyph(GlyphData* g) {
    const gdi::Font* font = main_.get();
    if (!main_->HasChar(g->code)) {
        if (!fallback_ || !fallback_->HasChar(g->code))
            VT_LOG(MSG_ERROR,
                   "Unable to find support for glyph " << int(g->code) << " in either font!");
        if (fallback_) font = fallback_.get();
    }
    const std::u16string one(1, char16_t(g->code));
    const gdi::Size size = font->TextExtent(one);
    const int cx = size.cx, cy = size.cy;
    if (cursor_x_ + cx + 1 > scratch_size_) {
        cursor_x_ = border_ ? 1 : 0;
        cursor_y_ += cell_size_ + (border_ ? 3 : 2);
    }
    if (cursor_x_ + cx + 1 > scratch_size_ || cursor_y_ + cy + 2 > scratch_size_) return false;
    if (border_)
        dib_->Fill(cursor_x_ - 1, cursor_y_ - 1, cursor_x_ + cx + 3, cursor_y_ + cy + 2, 0);
    else
        dib_->Fill(cursor_x_, cursor_y_, cursor_x_ + cx + 2, cursor_y_ + cy + 1, 0);
    g->x = border_ ? cursor_x_ - 1 : cursor_x_;
    g->y = border_ ? cursor_y_ - 1 : cursor_y_;
    g->width = border_ ? cx + 3 : cx;
    g->height = border_ ? cy + 2 : cy;
    // A glyph keeps to its own cell.
    const int room = cell_size_ - (border_ ? 1 : 0);
    g->width = std::max(0, std::min(g->width, std::min(room, kTextureSize - g->cellX)));
    g->height = std::max(0, std::min(g->height, std::min(cell_size_, texture_height_ - g->cellY)));
    g->du = float(g->width) / float(texture_width_);
    g->dv = float(g->height) / float(texture_height_);
    if (drawing_) font->DrawText(*dib_, cursor_x_, cursor_y_, one, 0x00FFFFFF, 0, true);
    cursor_x_ += cell_size_ + (border_ ? 4 : 0);
    return true;
}

void DX8Font::CopyGlyph(GlyphData* g, uint16_t* texels, int pitch) {
    const int shift = border_ ? 1 : 0;
    // The whole cell first, so nothing of an earlier glyph shows.
    for (int r = 0; r < cell_size_ && g->cellY + r < texture_height_; ++r) {
        uint16_t* row = texels + size_t(g->cellY + r) * size_t(pitch);
        const int w = std::min(cell_size_, kTextureSize - g->cellX);
        std::fill(row + g->cellX, row + g->cellX + w, uint16_t(0));
    }
    const auto coverage = [this](int x, int y) { return int(dib_->pixel(x, y) & 0xFFu); };
    for (int r = 0; r < g->height; ++r) {
        const int ty = g->cellY + r;
        if (ty >= texture_height_ || r >= cell_size_) break;
        uint16_t* row = texels + size_t(ty) * size_t(pitch);
        for (int k = 0; k < g->width; ++k) {
            const int tx = g->cellX + k + shift;
            if (tx >= kTextureSize || k + shift >= cell_size_) break;
            const int sx = g->x + k, sy = g->y + r;
            const int c = coverage(sx, sy);
            if (!border_) {
                row[tx] = c >= 16 ? uint16_t((c / 16) << 12 | 0x0FFF) : uint16_t(0);
                continue;
            }
            int around[9];
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx)
                    around[(dy + 1) * 3 + dx + 1] = coverage(sx + dx, sy + dy);
            row[tx] = OutlinedTexel(around);
        }
    }
    Rect dirty;
    dirty.left = g->cellX;
    dirty.top = g->cellY;
    dirty.right = std::min(kTextureSize, g->cellX + g->width + shift);
    dirty.bottom = std::min(texture_height_, g->cellY + g->height);
    if (texture_) texture_->AddDirtyRect(&dirty);
    g->dirty = false;
}

void DX8Font::UpdateGlyphTexture(bool draw) {
    // A loading picture drawn while glyphs are charged leaves the glyphs it finds to a later
    // update.
    if (pending_ < 1 || updating_) return;
    pending_ = 0;
    if (!main_ || !dib_) return;
    updating_ = true;
    std::vector<GlyphData*> dirty;
    glyphs_.ForEachEntry([&dirty](uint32_t, GlyphData* g) {
        if (g->dirty && !g->marker) dirty.push_back(g);
    });
    // Each glyph is rasterised once its work is charged; from the first whose work must wait
    // (luaplus::TakeWorkOrWait) on, glyphs take their size now and are drawn by a later update.
    const long long units = luaplus::GlyphUnits(cell_size_, border_);
    bool waits = !draw;
    bool charged = false;  // the next glyph's work, charged before its batch had room for it
    std::vector<char> drawn;
    // The scratch bitmap holds a limited number of glyphs: render and copy in batches.
    size_t next = 0;
    while (next < dirty.size()) {
        cursor_x_ = border_ ? 1 : 0;
        cursor_y_ = border_ ? 1 : 0;
        const size_t first = next;
        drawn.clear();
        for (; next < dirty.size(); ++next) {
            if (!waits && !charged) waits = !luaplus::TakeWorkOrWait(units, false);
            charged = !waits;
            drawing_ = !waits;
            if (!RenderGlyph(dirty[next])) break;
            drawn.push_back(char(drawing_));
            charged = false;
        }
        if (next == first) break;  // a glyph larger than the scratch bitmap
        if (!draw) continue;
        if (std::find(drawn.begin(), drawn.end(), 1) == drawn.end()) continue;
        LockedRect lr;
        if (!texture_ || Failed(texture_->LockRect(0, &lr, nullptr, 0)) || !lr.bits) {
            VT_LOG(MSG_WARNING, "Unable to lock rect!");
            continue;
        }
        uint16_t* texels = static_cast<uint16_t*>(lr.bits);
        const int pitch = lr.pitch / 2;
        for (size_t i = first; i < next; ++i)
            if (drawn[i - first]) CopyGlyph(dirty[i], texels, pitch);
        texture_->UnlockRect(0);
    }
    // The glyphs that waited keep their marks and are drawn by the next update.
    if (draw && waits)
        for (GlyphData* g : dirty) pending_ += g->dirty ? 1 : 0;
    updating_ = false;
}

void DX8Font::DrawText(const std::wstring& full, const math::Vec2& pos, const math::Vec2& box,
                       uint32_t flags, uint32_t color) {
    if (box.x <= 0.00001f || full.empty()) return;
    if (Device* device = GetDevice()) {
        device->SetTextureStageState(0, StageState::MinFilter, texf::Linear);
        device->SetTextureStageState(0, StageState::MagFilter, texf::Linear);
        device->SetTextureStageState(0, StageState::MipFilter, texf::Linear);
    }
    const std::wstring text = CutText(full);
    LineData lines[kMaxLines];
    std::vector<GlyphData*> glyphs(text.size(), nullptr);
    int count = 0, chars = 0;
    const float W = float(ScreenWidth), H = float(ScreenHeight);
    BreakLines(text, W * box.x, H * box.y, lines, glyphs.data(), count, chars);
    if (shadow_)
        DrawLines(pos + math::Vec2(-3.0f / W, 3.0f / H), box, 0xFF000000u, lines, glyphs.data(),
                  count, chars, flags, true);
    DrawLines(pos, box, color, lines, glyphs.data(), count, chars, flags, true);
}

void DX8Font::BindTexture() {
    Device* device = GetDevice();
    if (!device) return;
    device->SetTexture(0, texture_.Get());
    device->SetTexture(1, nullptr);
    // Through the renderer's cache, so that it keeps knowing what is set.
    if (Graphics* g = Graphics::GetInstance()) {
        g->SetTextureStageState(1, TSS_COLOROP, TSV_DISABLE);
        g->SetTextureStageState(1, TSS_ALPHAOP, TSV_DISABLE);
        g->SetRenderState(RS_ALPHATEST, 0);
    }
}
