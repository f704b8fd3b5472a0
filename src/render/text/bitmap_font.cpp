#include "render/text/bitmap_font.h"

#include "core/log.h"
#include "core/scripthelper.h"
#include "render/graphics.h"
#include "render/image.h"

namespace {

// The code of the first UTF-8 character of `s` (0 when empty or not a BMP character).
int FirstCharacter(const std::string& s) {
    if (s.empty()) return 0;
    const unsigned char c0 = static_cast<unsigned char>(s[0]);
    if (c0 < 0x80) return c0;
    int extra = 0;
    int code = 0;
    if ((c0 & 0xE0) == 0xC0) {
        extra = 1;
        code = c0 & 0x1F;
    } else if ((c0 & 0xF0) == 0xE0) {
        extra = 2;
        code = c0 & 0x0F;
    } else {
        return 0;
    }
    if (s.size() < size_t(extra) + 1) return 0;
    for (int k = 1; k <= extra; ++k) {
        const unsigned char c = static_cast<unsigned char>(s[size_t(k)]);
        if ((c & 0xC0) != 0x80) return 0;
        code = code << 6 | (c & 0x3F);
    }
    return code;
}

}  // namespace

BitmapFont::BitmapFont(const std::string& name) : Font(name) {}

BitmapFont::~BitmapFont() {
    delete image_;
    image_ = nullptr;
}

bool BitmapFont::Setup(const std::string& face, int, int, bool, uint8_t, int) {
    face_ = face;
    return Load(face);
}

bool BitmapFont::Load(const std::string& file) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), file)) {
        VT_LOG(MSG_ERROR, "Unable to load font file " << file << "!");
        return false;
    }
    const script::LuaObject offset = script::GetGlobal(state.get(), "Offset");
    line_offset_ = offset.IsNumber() ? script::ToInt(offset, 0) : 0;
    image_name_ = script::ToString(script::GetGlobal(state.get(), "Img"), "");
    delete image_;
    image_ = nullptr;
    Graphics* gfx = Graphics::GetInstance();
    if (!image_name_.empty() && gfx) image_ = gfx->LoadImage(image_name_);
    if (!image_) return false;
    texture_width_ = image_->GetWidth() > 0 ? image_->GetWidth() : 1;
    texture_height_ = image_->GetHeight() > 0 ? image_->GetHeight() : 1;

    const script::LuaObject table = script::GetGlobal(state.get(), "Font");
    if (table.IsTable()) {
        const size_t n = table.Length();
        bool first = true;
        for (size_t i = 1; i <= n; ++i) {
            const script::LuaObject entry = table.GetIndex(static_cast<long long>(i));
            if (!entry.IsTable()) continue;
            GlyphData* g = new GlyphData();
            g->x = script::GetInt(entry, "x", 0);
            g->y = script::GetInt(entry, "y", 0);
            g->width = script::GetInt(entry, "w", 0);
            g->height = script::GetInt(entry, "h", 0);
            g->advanceAfter = script::GetInt(entry, "Offset", 0);
            g->offsetBefore = script::GetInt(entry, "PreOffset", 0);
            // Glyphs of negative size would draw mirrored and break measuring.
            if (g->width < 0) g->width = 0;
            if (g->height < 0) g->height = 0;
            if (first || g->height > height_) height_ = g->height;
            first = false;
            int code = FirstCharacter(script::GetString(entry, "Glyph", ""));
            if (code == 0) code = script::GetInt(entry, "GlyphID", 0);
            if (code <= 0 || code > 0xFFFF) {
                delete g;
                continue;
            }
            g->code = uint16_t(code);
            const int u1 = script::GetInt(entry, "u1", 0), v1 = script::GetInt(entry, "v1", 0);
            g->cellX = u1;
            g->cellY = v1;
            g->cellWidth = script::GetInt(entry, "u2", 0) - u1;
            g->cellHeight = script::GetInt(entry, "v2", 0) - v1;
            g->u = float(g->x) / float(texture_width_);
            g->v = float(g->y) / float(texture_height_);
            g->du = float(g->width) / float(texture_width_);
            g->dv = float(g->height) / float(texture_height_);
            g->lastUsed = 0.0f;
            g->dirty = false;
            if (!AddGlyph(g)) delete g;
        }
    }
    return true;
}

void BitmapFont::DrawText(const std::wstring& full, const math::Vec2& pos, const math::Vec2& box,
                          uint32_t flags, uint32_t color) {
    if (box.x <= 0.00001f || full.empty()) return;
    const std::wstring text = CutText(full);
    LineData lines[kMaxLines];
    std::vector<GlyphData*> glyphs(text.size(), nullptr);
    int count = 0, chars = 0;
    BreakLines(text, float(ScreenWidth) * box.x, float(ScreenHeight) * box.y, lines, glyphs.data(),
               count, chars);
    DrawLines(pos, box, color, lines, glyphs.data(), count, chars, flags, true);
}

void BitmapFont::BindTexture() {
    if (image_ && image_->GetSurface()) image_->Bind(0);
}
