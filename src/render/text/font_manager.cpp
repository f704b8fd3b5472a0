/*
 * Turns printf-style calls into text entries that wait until Render draws them, and looks after
 * the fonts they use. The Print calls format into a stack buffer and pass it to Queue, which
 * stores a copy with its position and the colour current at that moment. An entry without a font
 * gets the default font only when Render runs. Init registers the font files before it makes the
 * default font; Shutdown drops the queue before the fonts its entries point to, and the files
 * last.
 */
#include "render/text/font_manager.h"

#include <cstdarg>
#include <cstdio>

#include "core/file_list.h"
#include "core/log.h"
#include "core/scripthelper.h"
#include "platform/gdi/gdi.h"
#include "render/graphics.h"
#include "render/text/bitmap_font.h"
#include "render/text/font.h"

namespace {

// Taking the buffer by reference to an array keeps its full size for sizeof; a plain pointer would
// give the pointer's size. vsnprintf returns the length the whole text would have had, so 1023
// characters fit, while 1024 are cut to 1023 plus the terminator.
void FormatInto(char (&buffer)[FontManager::kPrintBufferSize], const char* format, va_list args) {
    const int n = std::vsnprintf(buffer, sizeof buffer, format, args);
    // Without the cast a negative error result would be compared as a huge unsigned number and
    // reported as cut text.
    if (n >= int(sizeof buffer))
        VT_LOG(MSG_WARNING,
               "Printed text of " << n << " characters cut to " << int(sizeof buffer) - 1);
}

// The font layer's messages (refused font files above all) go to the engine log; one said
// again and again while a font table is read (a fallback face missing for each font) is told
// once and counted.
void LogFontLayer(gdi::LogLevel level, const std::string& text) {
    // This mapping must agree with the switch below, so that Tells judges a message under the same
    // level it is then logged with.
    const int at = level == gdi::LogLevel::Error     ? MSG_ERROR
                   : level == gdi::LogLevel::Warning ? MSG_WARNING
                                                     : MSG_LOAD;
    if (!script::DataFileScope::Tells(text, at)) return;
    switch (level) {
        case gdi::LogLevel::Error:
            VT_LOG(MSG_ERROR, text);
            break;
        case gdi::LogLevel::Warning:
            VT_LOG(MSG_WARNING, text);
            break;
        default:
            VT_LOG(MSG_LOAD, text);
            break;
    }
}

}  // namespace

FontManager& FontManager::GetInstance() {
    static FontManager instance;
    return instance;
}

// The handler is set here, before Init can run, so that messages about the files Init registers
// already reach the log. It is a free function without state and does not depend on this instance.
FontManager::FontManager() : num::OwningNamedSet<Font>(true) { gdi::SetLogHandler(&LogFontLayer); }

FontManager::~FontManager() { Shutdown(); }

// Returns true on every path, even without a default font; Render then looks for a substitute. A
// font already named "Default" is reused as it is, so face and size have no effect on it.
bool FontManager::Init(const std::string& face, int width, int height) {
    script::FileList files;
    files.Build("fonts/*.ttf");
    for (int i = 0; i < files.GetFileC(); ++i) {
        const std::string path = files.GetFileName(i);
        // Only files that gdi accepted are remembered, because Shutdown unregisters exactly this
        // list.
        if (gdi::AddFontFile(path) > 0) registered_.push_back(path);
    }
    if (face.empty()) {
        default_font_ = nullptr;
        return true;
    }
    Font* font = Find("Default");
    if (!font) {
        Graphics* gfx = Graphics::GetInstance();
        font = gfx ? gfx->CreateFont("Default") : nullptr;
        if (font) {
            font->Create(face, width, height, 0, 0, false);
            Add("Default", std::unique_ptr<Font>(font));
        }
    }
    default_font_ = font;
    return true;
}

void FontManager::Shutdown() {
    default_font_ = nullptr;
    // Queued texts may name the fonts about to go.
    queue_.clear();
    // Fonts go before the font files they may have been made from.
    DeleteAll();
    for (const std::string& path : registered_) gdi::RemoveFontFile(path);
    registered_.clear();
}

std::vector<Font*> FontManager::GetFonts() const {
    std::vector<Font*> all;
    ForEachEntry([&all](uint32_t, Font* f) {
        if (f) all.push_back(f);
    });
    return all;
}

// References to the font are cleared before Erase deletes it. Queued texts that named it stay in
// the queue and are drawn with the default font instead.
bool FontManager::DeleteFont(const std::string& name) {
    Font* font = Find(name);
    if (!font) return false;
    if (default_font_ == font) default_font_ = nullptr;
    for (TextEntry& e : queue_)
        if (e.font == font) e.font = nullptr;
    return Erase(name);
}

// A name already in use returns the existing font, whatever face, size or weight is asked for.
// Null means an empty name or face, no graphics, or a font that was left out.
Font* FontManager::CreateSystemFont(const std::string& name, const std::string& face, int width,
                                    int height, bool shadow, int weight, int charset) {
    if (name.empty() || face.empty()) return nullptr;
    if (Font* existing = Find(name)) return existing;
    Graphics* gfx = Graphics::GetInstance();
    std::unique_ptr<Font> font(gfx ? gfx->CreateFont(name) : nullptr);
    if (!font) return nullptr;
    font->Create(face, width, height, weight, charset, shadow);
    // One the engine left out is not kept: the default font stands in for it.
    if (font->IsLeftOut()) return nullptr;
    // Taken before the move, which leaves the unique_ptr empty.
    Font* made = font.get();
    Add(name, std::move(font));
    return made;
}

Font* FontManager::LoadBitmapFont(const std::string& name, const std::string& file) {
    if (Font* existing = Find(name)) return existing;
    BitmapFont* font = new BitmapFont(name);
    font->Setup(file, 0, 0, false, 0, 900);
    Add(name, std::unique_ptr<Font>(font));
    return font;
}

// A null font stands for the default one and is stored as null, so a default set before Render
// still applies to the drawing.
void FontManager::Queue(Font* font, const math::Vec2& pos, const char* text, bool centered) {
    TextEntry entry;
    entry.text = text;
    entry.font = font;
    entry.position = pos;
    entry.color = current_color_;
    if (centered) {
        Font* measure = font ? font : default_font_;
        if (measure) {
            math::Vec2 at, size;
            // Measured at scale 1, the same scale Render draws with. A text of size (100, 20)
            // centred on (400, 300) is stored at (350, 290). With no font to measure by, the
            // position stays as given.
            measure->MeasureText(entry.text, math::Vec2(1.0f, 1.0f), at, size, 0x40);
            entry.position = pos - size * 0.5f;
        }
    }
    queue_.push_back(std::move(entry));
}

void FontManager::Print(const math::Vec2& pos, const char* format, ...) {
    char buffer[kPrintBufferSize];
    va_list args;
    va_start(args, format);
    FormatInto(buffer, format, args);
    va_end(args);
    Queue(nullptr, pos, buffer, false);
}

void FontManager::PrintCentered(const math::Vec2& pos, const char* format, ...) {
    char buffer[kPrintBufferSize];
    va_list args;
    va_start(args, format);
    FormatInto(buffer, format, args);
    va_end(args);
    Queue(nullptr, pos, buffer, true);
}

void FontManager::PrintCenteredWithFont(Font* font, const math::Vec2& pos, const char* format,
                                        ...) {
    char buffer[kPrintBufferSize];
    va_list args;
    va_start(args, format);
    FormatInto(buffer, format, args);
    va_end(args);
    Queue(font, pos, buffer, true);
}

void FontManager::Render() {
    if (!default_font_) {
        VT_LOG(MSG_WARNING, "Invalid default font!");
        if (Count() == 0) {
            VT_LOG(MSG_WARNING, "No valid fonts!!");
            return;
        }
        // The substitute is stored as the default font, so later frames neither search nor warn
        // again.
        default_font_ = Find("SmallFont");
        if (!default_font_) default_font_ = GetAt(0);
    }
    for (const TextEntry& e : queue_) {
        Font* font = e.font ? e.font : default_font_;
        font->DrawText(e.text, e.position, math::Vec2(1.0f, 1.0f), 0, e.color);
    }
    queue_.clear();
    // A colour set with SetCurrentColor lasts only until the end of this Render; the next frame's
    // texts start from the initial colour.
    current_color_ = 0xFFFFFFFFu;
    default_font_->EndBatch();
}
