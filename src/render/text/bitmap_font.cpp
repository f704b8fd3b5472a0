/*
 * Loads a font from a Lua script and draws text with it. Load runs the script, takes the line
 * offset and the image from its globals, then turns each row of the Font table into a glyph record
 * whose texture coordinates are fractions of the image size, so the image has to be loaded before
 * the rows are read. Drawing leaves line breaking and quad output to the base class, and
 * BindTexture supplies the image.
 */
#include "render/text/bitmap_font.h"

#include <algorithm>
#include <memory>

#include "core/log.h"
#include "core/script_rows.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "render/image.h"

namespace {

// The code of the first UTF-8 character of `s` (0 when empty, broken or not a BMP character).
int FirstCharacter(const std::string& s) {
    if (s.empty()) return 0;
    std::size_t end = 0;
    const char32_t code = win32::DecodeUtf8(s, end);
    if (code > 0xFFFF) return 0;
    // U+FFFD stands for a broken sequence unless the text spells it.
    if (code == win32::kReplacementCharacter && s.compare(0, end, "\xEF\xBF\xBD") != 0) return 0;
    return int(code);
}

// Glyph numbers are pixels of one texture (at most 16384 wide): anything beyond this is damage,
// and clamping keeps every sum and difference of them inside an int.
constexpr int kMaxGlyphNumber = 1 << 16;

// A number past the range is clamped to it, not taken as damage: only another type is told.
int GlyphNumber(const script::LuaObject& entry, const char* key) {
    const script::LuaObject value = script::GetField(entry, key);
    if (!value.IsNil() && !value.IsNumber())
        script::DataFileScope::Report(key, "is not a number; the default is used");
    // A value of 100000 becomes 65536, and a missing one becomes 0.
    return std::clamp(script::ToInt(value, 0), -kMaxGlyphNumber, kMaxGlyphNumber);
}

}  // namespace

BitmapFont::BitmapFont(const std::string& name) : Font(name) {}

BitmapFont::~BitmapFont() = default;

bool BitmapFont::Setup(const std::string& face, int, int, bool, uint8_t, int) {
    face_ = face;
    return Load(face);
}

bool BitmapFont::Load(const std::string& file) {
    const script::DataFileScope checked(file);
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    if (!state || !script::LoadScript(state.get(), file)) {
        VT_LOG(MSG_ERROR, "Unable to load font file " << Log::Quote(file) << "!");
        return false;
    }
    const script::LuaObject offset = script::GetGlobal(state.get(), "Offset");
    if (!offset.IsNil() && !offset.IsNumber())
        script::DataFileScope::Report("Offset", "is not a number; the default is used");
    line_offset_ = std::clamp(script::ToInt(offset, 0), -kMaxGlyphNumber, kMaxGlyphNumber);
    const script::LuaObject img = script::GetGlobal(state.get(), "Img");
    if (!img.IsNil() && !img.IsString()) script::DataFileScope::Report("Img", "is not a string");
    image_name_ = script::ToString(img, "");
    // The old image goes first, so a failed load leaves none behind and BindTexture then does
    // nothing.
    image_.reset();
    Graphics* gfx = Graphics::GetInstance();
    if (!image_name_.empty() && gfx) image_.reset(gfx->LoadImage(image_name_));
    if (!image_) return false;
    // At least 1, because the glyph coordinates below are divided by these sizes.
    texture_width_ = image_->GetWidth() > 0 ? image_->GetWidth() : 1;
    texture_height_ = image_->GetHeight() > 0 ? image_->GetHeight() : 1;

    bool first = true;
    script::ForEachTableRow(
        script::GetGlobal(state.get(), "Font"), "Font",
        [&](const script::LuaObject& entry, long long) {
            // The record belongs to this pointer until AddGlyph accepts it, so the early return
            // for a skipped row frees it.
            auto g = std::make_unique<GlyphData>();
            g->x = GlyphNumber(entry, "x");
            g->y = GlyphNumber(entry, "y");
            g->width = GlyphNumber(entry, "w");
            g->height = GlyphNumber(entry, "h");
            g->advanceAfter = GlyphNumber(entry, "Offset");
            g->offsetBefore = GlyphNumber(entry, "PreOffset");
            // Glyphs of negative size would draw mirrored and break measuring.
            if (g->width < 0) g->width = 0;
            if (g->height < 0) g->height = 0;
            // The first row overwrites the height of an earlier load, and later rows can only
            // raise it: heights 20, 24 and 18 give 24. This runs before the character is checked,
            // so a skipped row counts too.
            if (first || g->height > height_) height_ = g->height;
            first = false;
            int code = FirstCharacter(script::GetString(entry, "Glyph", ""));
            // GlyphID is also used when Glyph holds a broken sequence or a character above 0xFFFF,
            // since both give 0.
            if (code == 0) code = script::GetInt(entry, "GlyphID", 0);
            // The range guarantees that the cast to uint16_t below loses nothing.
            if (code <= 0 || code > 0xFFFF) {
                script::DataFileScope::Report("", "names no character of 1..65535; skipped");
                return;
            }
            g->code = uint16_t(code);
            const int u1 = GlyphNumber(entry, "u1"), v1 = GlyphNumber(entry, "v1");
            g->cellX = u1;
            g->cellY = v1;
            // The cell is given by two corners, so u1 = 14 and u2 = 25 make it 11 wide.
            g->cellWidth = GlyphNumber(entry, "u2") - u1;
            g->cellHeight = GlyphNumber(entry, "v2") - v1;
            // In an image 256 wide, x = 64 and w = 32 give u = 0.25 and du = 0.125.
            g->u = float(g->x) / float(texture_width_);
            g->v = float(g->y) / float(texture_height_);
            g->du = float(g->width) / float(texture_width_);
            g->dv = float(g->height) / float(texture_height_);
            g->lastUsed = 0.0f;
            g->dirty = false;
            // Ownership passes on only when the glyph is accepted; a refused one is deleted with
            // the pointer.
            if (AddGlyph(g.get())) g.release();
        },
        limits::kGlyphs);
    return true;
}

void BitmapFont::DrawText(const std::wstring& full, const math::Vec2& pos, const math::Vec2& box,
                          uint32_t flags, uint32_t color) {
    if (box.x <= 0.00001f || full.empty()) return;
    const std::wstring text = CutText(full);
    LineData lines[kMaxLines];
    // Sized from the cut text, one slot for each character that BreakLines may look up.
    std::vector<GlyphData*> glyphs(text.size(), nullptr);
    int count = 0, chars = 0;
    // The box is a fraction of the screen: a width of 0.5 on a screen 800 wide breaks lines at 400
    // pixels.
    BreakLines(text, float(ScreenWidth) * box.x, float(ScreenHeight) * box.y, lines, glyphs.data(),
               count, chars);
    DrawLines(pos, box, color, lines, glyphs.data(), count, chars, flags, true);
}

void BitmapFont::BindTexture() {
    if (image_ && image_->GetSurface()) image_->Bind(0);
}
