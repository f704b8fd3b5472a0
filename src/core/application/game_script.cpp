/*
 * Builds the fonts of a language from a Lua table and keeps the language that later font calls
 * depend on. ResetFonts reads the table, hands the language to SetLocale, then makes each listed
 * font through the same functions that resize and style a single one. Charset and line offset come
 * from the stored language, so the locale has to be set before system fonts are made. HardQuitGame
 * stands apart: it saves and leaves full screen before quitting.
 */
#include "core/application/game_script.h"

#include <strings.h>

#include "core/application/game_application.h"
#include "core/game_rms.h"
#include "core/log.h"
#include "core/scripthelper.h"
#include "core/shell/window_handler.h"
#include "platform/win32/win32_text.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_context.h"
#include "uikit/ui_manager.h"

namespace script {

namespace {

std::string& FontLanguage() {
    static std::string language;
    return language;
}

bool Is(const std::string& a, const char* b) { return win32::EqualsNoCase(a, b); }

}  // namespace

const std::string& GetFontLanguage() { return FontLanguage(); }

// Both copies of the language are written before the localized sprites are reset, so anything
// looked up afterwards finds the new one. Fonts already made keep their charset until ResizeFont
// or ResetFonts runs.
void SetLocale(const std::string& language) {
    FontLanguage() = language;
    ui::GetUIContext().language = language;
    ui::SpriteSet::GetInstance()->ResetLocalized();
}

// Case is ignored; other names, the empty one included, give 1, which GetFontLineOffset takes as
// "no shift". So "Korean" gives 129 and an offset of 2, "english" gives 1 and 0.
int GetFontCharset(const std::string& language) {
    if (Is(language, "korean")) return 129;
    if (Is(language, "chinese")) return 136;
    if (Is(language, "taiwanese")) return 134;
    if (Is(language, "japanese")) return 128;
    return 1;
}

int GetFontLineOffset(const std::string& language) { return GetFontCharset(language) == 1 ? 0 : 2; }

// Every early return comes before SetLocale, so a missing file, table or entry leaves the language
// and the present fonts as they were.
void ResetFonts(const std::string& file, const std::string& language) {
    std::unique_ptr<LuaState> state = CreateLuaState();
    if (!state || !LoadScript(state.get(), file)) {
        VT_LOG(MSG_ERROR, "Unable to load font data " << file << "!");
        return;
    }
    std::string lang = language.empty() ? "default" : language;
    const LuaObject fonts = GetGlobal(state.get(), "FONTS");
    if (!fonts.IsTable()) {
        VT_LOG(MSG_ERROR, "Unable to load font data " << file << ". No active FONTS object!");
        return;
    }
    LuaObject entry = fonts.GetField(lang);
    // MapTo is followed one step only: a MapTo in the entry it leads to is not read.
    const std::string mapTo = GetString(entry, "MapTo", "");
    if (!mapTo.empty()) {
        lang = mapTo;
        entry = fonts.GetField(lang);
    }
    if (!entry.IsTable()) {
        VT_LOG(MSG_ERROR,
               "Unable to load font data " << file << ". No active language " << lang << "!");
        return;
    }
    // The requested language is stored, not the entry's name in `lang`: one mapped to another
    // entry still gets its own charset. It must precede the loop, where ResizeFont reads it.
    SetLocale(language);
    FontManager& manager = FontManager::GetInstance();
    // Cleared before the loop deletes fonts by name, since the default may be among them.
    manager.SetDefaultFont(nullptr);
    const size_t n = entry.Length();
    for (size_t i = 1; i <= n; ++i) {
        const LuaObject font = entry.GetIndex(static_cast<long long>(i));
        const std::string name = GetString(font, "Name", "");
        // With the old font gone, ResizeFont takes its creating branch, the one that uses
        // `shadow`.
        manager.DeleteFont(name);
        const std::string bitmap = GetString(font, "Bitmap", "");
        if (!bitmap.empty()) {
            manager.LoadBitmapFont(name, bitmap);
            continue;
        }
        const std::string face = GetString(font, "Face", "");
        const bool border = GetBool(font, "Border", false);
        const bool shadow = GetBool(font, "HasDropShadow", false);
        const int width = GetInt(font, "Width", 0);
        const int height = GetInt(font, "Height", 20);
        const int weight = GetInt(font, "Weight", 500);
        const math::Vec4 color = GetVec4(font, "Color", math::Vec4(1.0f, 1.0f, 1.0f, 1.0f));
        ResizeFont(name, face, width, height, weight, shadow);
        SetFontBorder(name, border);
        SetFontColorMask(name, color.x, color.y, color.z, color.w);
    }
    // The text fields of the screens take their fonts again by name.
    GetUIMan()->ResetFonts();
}

// Independent of the language: charset 0, weight 700, no shadow, and no line offset set.
void CreateFont(const std::string& name, const std::string& face, int width, int height) {
    FontManager::GetInstance().CreateSystemFont(name, face, width, height, false, 700, 0);
}

void ResizeFont(const std::string& name, const std::string& face, int width, int height, int weight,
                bool shadow) {
    const int charset = GetFontCharset(FontLanguage());
    FontManager& manager = FontManager::GetInstance();
    Font* font = manager.Find(name);
    if (font)
        font->Create(face, width, height, weight, charset, false);
    else
        font = manager.CreateSystemFont(name, face, width, height, shadow, weight, charset);
    if (font) font->SetLineOffset(GetFontLineOffset(FontLanguage()));
}

void SetFontBorder(const std::string& name, bool on) {
    if (Font* font = FontManager::GetInstance().Find(name)) font->SetBorder(on);
}

void SetFontColorMask(const std::string& name, float r, float g, float b, float a) {
    if (Font* font = FontManager::GetInstance().Find(name))
        font->SetColorMask(math::Vec4(r, g, b, a));
}

void HardQuitGame() {
    GameApp* app = GameApp::GetInstance();
    if (!app) return;
    if (GameRMS* rms = app->GetRMS()) rms->Save();
    if (WindowHandler* window = app->GetWindow()) {
        if (window->IsFullscreen())
            window->ToWindowed(window->GetWindowWidth(), window->GetWindowHeight());
    }
    app->Quit();
}

}  // namespace script
