/*
 * Carries out what scripts ask of the running engine: file dialogs, font tables, text languages,
 * window mode, screenshots, saving and quitting. The dialog calls funnel into one routine that
 * leaves full screen, records the request, asks for a path and restores the mode. The font
 * language lives in one string that SetLocale writes and ResizeFont reads, so the locale has to be
 * set before fonts are made for it. LoadLanguage is separate: it swaps the string table and
 * refreshes the shown text without touching the font language.
 */
#include "application/game_script.h"

#include <strings.h>

#include <vector>

#include "application/game_application.h"
#include "core/data_limits.h"
#include "core/frame_timer.h"
#include "core/game_rms.h"
#include "core/log.h"
#include "core/named_rows.h"
#include "core/script_rows.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "core/vfs.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "platform/luaplus/run_guard.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"
#include "shell/console.h"
#include "shell/window_handler.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_context.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_text.h"

// --- file dialogs ---------------------------------------------------------------------------

namespace {

// The dialog's text fields hold 256 bytes (the extension 32), terminator included.
std::string Field(const std::string& given, const char* fallback, size_t capacity) {
    // One byte of the capacity is left for the terminator: a 40-byte extension with capacity 32
    // keeps its first 31 bytes. The fallback is not cut.
    return given.empty() ? std::string(fallback) : given.substr(0, capacity - 1);
}

}  // namespace

std::string GameScript::GetSaveFileEx(const std::string& extension, const std::string& title,
                                      const std::string& folder, const std::string&) {
    return Dialog(true, extension, title, folder);
}

std::string GameScript::GetOpenFileEx(const std::string& extension, const std::string& title,
                                      const std::string& folder, const std::string&) {
    return Dialog(false, extension, title, folder);
}

std::string GameScript::GetSaveFile(const std::string& extension, const std::string& title) {
    return Dialog(true, extension, title, "");
}

std::string GameScript::GetOpenFile(const std::string& extension, const std::string& title) {
    return Dialog(false, extension, title, "");
}

// The request is stored in last_ before the dialog runs, so GetLastRequest describes it even after
// a cancel. Empty arguments take their defaults here, which is how the two-argument calls, passing
// an empty folder, end up at kInitialFolder.
std::string GameScript::Dialog(bool save, const std::string& extension, const std::string& title,
                               const std::string& folder) {
    // A dialog cannot show over a full-screen game: it leaves full screen while it is open.
    const bool was_fullscreen = script::IsFullscreenMode();
    // On success this also stores full screen as off in the save store; the FullScreenMode call
    // after the dialog puts both the window and the stored setting back.
    if (was_fullscreen) script::WindowedMode();
    last_.save = save;
    last_.extension = Field(extension, kDefaultExtension, 32);
    last_.title = Field(title, save ? kSaveTitle : kLoadTitle, 256);
    last_.folder = Field(folder, kInitialFolder, 256);
    const std::string path = RunDialog(last_);
    if (was_fullscreen) script::FullScreenMode();
    return path;
}

std::string GameScript::RunDialog(const Request& request) {
    if (hook_) return hook_(request);
    bool shown = false;
    const std::string path = filedialog::RunDesktopDialog(request, shown);
    // An empty path has two meanings, and the flag tells them apart: with shown set the player
    // cancelled, and asking again in the game would be wrong; without it no desktop dialog
    // appeared, so the in-game prompt takes over.
    if (shown) return path;
    return filedialog::PromptFileName(request);
}

namespace script {

namespace {

// A function-local static, made at first use and empty until the first SetLocale. Until then
// system fonts get charset 1 and line offset 0.
std::string& FontLanguage() {
    static std::string language;
    return language;
}

bool Is(const std::string& a, const char* b) { return win32::EqualsNoCase(a, b); }

}  // namespace

const std::string& GetFontLanguage() { return FontLanguage(); }

void SetLocale(const std::string& language) {
    // Both copies of the language are set before anything reloads, so images read below already
    // see the new one.
    FontLanguage() = language;
    ui::GetUIContext().language = language;
    if (ui::UIManager* manager = GetUIMan()) {
        // The list is copied, so the loop does not depend on the manager's own list staying
        // unchanged while panels reload.
        const std::vector<ui::UIWidget*> panels = manager->GetPanels();
        for (auto it = panels.rbegin(); it != panels.rend(); ++it) (*it)->ReloadImages();
        if (ui::UIWidget* tips = manager->GetTipsPanel()) tips->ReloadImages();
    }
    ui::SpriteSet::GetInstance()->ResetLocalized();
}

// Names are compared without regard to case, and a name not listed, the empty one included, gives
// 1. GetFontLineOffset treats 1 as the plain case, so a language added here with another number
// also gets the line offset 2.
int GetFontCharset(const std::string& language) {
    if (Is(language, "korean")) return 129;
    if (Is(language, "chinese")) return 136;
    if (Is(language, "taiwanese")) return 134;
    if (Is(language, "japanese")) return 128;
    return 1;
}

int GetFontLineOffset(const std::string& language) { return GetFontCharset(language) == 1 ? 0 : 2; }

// Rebuilds the fonts named in one language's entry of the table. Every failure that returns early
// does so before SetLocale, so a bad file or an unknown language leaves the locale and the fonts
// as they were. Fonts that the entry does not name are not deleted here.
void ResetFonts(const std::string& file, const std::string& language) {
    DataFileScope checked(file);
    std::unique_ptr<LuaState> state = CreateLuaState();
    if (!state || !LoadScript(state.get(), file)) {
        VT_LOG(MSG_ERROR, "Unable to load font data " << Log::Quote(file) << "!");
        return;
    }
    std::string lang = language.empty() ? "default" : language;
    const LuaObject fonts = GetGlobal(state.get(), "FONTS");
    if (!fonts.IsTable()) {
        VT_LOG(MSG_ERROR,
               "Unable to load font data " << Log::Quote(file) << ". No active FONTS object!");
        return;
    }
    LuaObject entry = fonts.GetField(lang);
    const std::string mapTo = GetString(entry, "MapTo", "");
    // MapTo is followed once: a MapTo inside the entry it leads to is not read. From here on lang
    // names the entry really used, for the messages and the row path.
    if (!mapTo.empty()) {
        lang = mapTo;
        entry = fonts.GetField(lang);
    }
    if (!entry.IsTable()) {
        VT_LOG(MSG_ERROR, "Unable to load font data " << Log::Quote(file) << ". No active language "
                                                      << Log::Quote(lang) << "!");
        return;
    }
    const std::vector<Row> rows = TakeRows(entry, "FONTS." + Log::Quote(lang), limits::kFonts);
    // This comes before the rows because ResizeFont takes charset and line offset from the locale.
    // It is given the language as asked for, not the entry that MapTo or "default" led to.
    SetLocale(language);
    FontManager& manager = FontManager::GetInstance();
    // The rows below delete fonts by name, and the default could be one of them, so it is let go
    // first. MenuApp::InitFonts names its default again after this call returns.
    manager.SetDefaultFont(nullptr);
    script::NamedRows names(true);
    for (const Row& row : rows) {
        checked.SetRow(row.index);
        const LuaObject& font = row.value;
        if (!font.IsTable()) {
            DataFileScope::Report("", "is not a table; skipped");
            continue;
        }
        const std::string name = GetString(font, "Name", "");
        // A row of a name made before is made again; one of another name of the same key
        // (in the file, or a font the program made) is told and left out.
        if (!names.Take(name, "Name", "") && names.OtherHolder(name)) continue;
        // The lookup can return a font whose own name differs from the one asked for. Names that
        // differ just in case count as the same font and are rebuilt; with any other difference
        // the row would replace somebody else's font, so it is skipped.
        if (const Font* held = manager.Find(name);
            held && !win32::EqualsNoCase(held->GetName(), name)) {
            DataFileScope::Report(
                "Name", script::NamedRows::SharedKeyText(name, "the font " + held->GetName()));
            continue;
        }
        // With the old font gone, ResizeFont below finds nothing under this name and takes its
        // creating branch, the one that passes the shadow flag on.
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
        // The border and the colour mask are set after this, by name, since they need the font to
        // exist. If ResizeFont dropped the font as left out, both calls find nothing and do
        // nothing.
        ResizeFont(name, face, width, height, weight, shadow);
        SetFontBorder(name, border);
        SetFontColorMask(name, color.x, color.y, color.z, color.w);
    }
    // The text fields of the screens take their fonts again by name.
    GetUIMan()->ResetFonts();
}

// Makes a font of fixed weight 700 without shadow and with charset 0, whatever the locale;
// ResizeFont is the one that follows the language.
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
    // A font the engine left out goes: the default font stands in for it.
    if (font && font->IsLeftOut()) {
        manager.DeleteFont(name);
        font = nullptr;
    }
    // Set after either branch, so a font rebuilt in place also follows a locale that changed since
    // it was made.
    if (font) font->SetLineOffset(GetFontLineOffset(FontLanguage()));
}

void SetFontBorder(const std::string& name, bool on) {
    if (Font* font = FontManager::GetInstance().Find(name)) font->SetBorder(on);
}

void SetFontColorMask(const std::string& name, float r, float g, float b, float a) {
    if (Font* font = FontManager::GetInstance().Find(name))
        font->SetColorMask(math::Vec4(r, g, b, a));
}

GameScript* GetScript() {
    GameApp* app = GameApp::GetInstance();
    return app ? app->GetGameScript() : nullptr;
}

namespace {

// The language file the texts in use came from (empty: the one the application chose).
std::string& LoadedLanguageFile() {
    static std::string path;
    return path;
}

}  // namespace

// The order matters: the path is worked out, the work is charged, and then the table is replaced,
// because a load that fails has already emptied it. The result tells whether the asked language is
// in use.
bool LoadLanguage(const std::string& name) {
    GameApp* app = GameApp::GetInstance();
    std::string path = name;
    // Without an application, "german" becomes "localization/german.bin", while "german.bin" or
    // "mods/german" is taken as a path unchanged.
    if (name.find_first_of("/\\.") == std::string::npos)
        path = app ? app->GetLanguageFilePath(name) : "localization/" + name + ".bin";
    // Every text shown is looked up and laid out again: work charged, before the language is
    // read, to the run of the data that asks; one that cannot pay leaves the language as it was.
    const long long units = GetUIMan()->TextLayoutUnits();
    // A call made outside a data run has no account, so it is not charged and the scope below gets
    // 0.
    if (luaplus::CurrentRunAccount() && !luaplus::ChargeWork(units)) {
        VT_LOG(MSG_ERROR, "Language " << Log::Quote(name)
                                      << " not loaded: laying the texts shown out again is more "
                                         "work than the script has left");
        return false;
    }
    const ui::WidgetText::PaidScope paid(luaplus::CurrentRunAccount() ? units : 0);
    lang::StrMan& strings = lang::StrMan::GetInstance();
    if (strings.LoadLanguageFile(path)) {
        // Remembered after a successful load alone, so it stays the file to fall back to when a
        // later load fails.
        LoadedLanguageFile() = path;
        GetUIMan()->RefreshAllText();
        return true;
    }
    // The failed load emptied the table: the texts in use are read again, and the player is
    // told (in the language kept).
    std::string kept = LoadedLanguageFile();
    if (kept.empty() && app) kept = app->GetLanguageFile();
    // When the file that just failed is also the one to fall back to, reading it a second time is
    // skipped.
    if (!kept.empty() && kept != path) strings.LoadLanguageFile(kept);
    VT_LOG(MSG_ERROR, "Language " << Log::Quote(name) << " could not be loaded; the texts stay in "
                                  << (kept.empty() ? std::string("none") : Log::Quote(kept)));
    // One prompt tells it, however many loads failed while it shows.
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    const gameflow::UIPopup* prompt = popups ? popups->FindPopup("Prompt", false) : nullptr;
    if (popups && !(prompt && prompt->IsVisible()))
        popups->ShowPrompt("LANGUAGE_FAILED", "LANGUAGE_FAILED_TXT", "OK_TXT", nullptr);
    return false;
}

std::string LoadDefaultLanguage() {
    GameApp* app = GameApp::GetInstance();
    const std::string language = app ? app->GetDefaultLanguage() : std::string("english");
    LoadLanguage(language);
    return language;
}

bool IsFullscreenMode() {
    GameApp* app = GameApp::GetInstance();
    return app && app->GetWindow() && app->GetWindow()->IsFullscreen();
}

bool WindowedMode() {
    GameApp* app = GameApp::GetInstance();
    WindowHandler* window = app ? app->GetWindow() : nullptr;
    if (!window) return false;
    unsigned dw = 0, dh = 0, bpp = 0, fw = 0, fh = 0;
    window->GetDesktopMode(dw, dh, bpp);
    window->GetFrameSize(fw, fh);
    // The frame is added to the screen size, so a screen that exactly fills the desktop is
    // refused: 800 wide with a frame of 16 needs a desktop at least 816 wide. Height is tested the
    // same way.
    if (fw + ScreenWidth <= dw && fh + ScreenHeight <= dh) {
        window->ToWindowed(window->GetWindowWidth(), window->GetWindowHeight());
        // The stored setting changes after the switch was made; a refusal leaves it as it was.
        if (GameRMS* rms = app->GetRMS()) rms->SetUseFullscreenEnabled(false);
        return true;
    }
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    if (!popups->FindPopup("prompt", false))
        GetConsole().Do("CreatePrompt('RESOLUTION_TOO_SMALL_TXT', '')",
                        "the window, a screen too small for it");
    popups->ShowPrompt("RESOLUTION_TOO_SMALL", "RESOLUTION_TOO_SMALL_TXT", "OK_TXT", nullptr);
    return false;
}

// Stores the setting even when there is no window to switch, and returns true in that case too, so
// the result does not tell whether the mode changed.
bool FullScreenMode() {
    GameApp* app = GameApp::GetInstance();
    WindowHandler* window = app ? app->GetWindow() : nullptr;
    if (window) window->ToFullscreen(window->GetWindowWidth(), window->GetWindowHeight());
    if (GameRMS* rms = app ? app->GetRMS() : nullptr) rms->SetUseFullscreenEnabled(true);
    return true;
}

void ForceSave() {
    if (GameRMS* rms = GetRMS()) rms->Save();
}

void ForceRedraw() {
    GameApp* app = GameApp::GetInstance();
    if (!app) return;
    // Tick is a whole frame and must not be nested, so a call from inside one goes on to draw the
    // current state alone.
    if (!app->IsInFrame()) {
        app->Tick();
        return;
    }
    if (gameflow::GameState* state = gameflow::GameFlowManager::GetInstance()->GetCurrentState())
        state->Render();
}

namespace {

// `name` as a file name: each byte that is no part of a whole UTF-8 character (and each control
// character) becomes '_', so the file's name is text every tool shows.
std::string FileNameText(const std::string& name) {
    std::string out;
    for (size_t i = 0; i < name.size();) {
        const auto c = static_cast<unsigned char>(name[i]);
        // The leading bits give the length: 110 starts two bytes, 1110 three, 11110 four. A
        // continuation byte, 0x80 to 0xBF, cannot start a character and gives 0.
        const int length = c < 0x80         ? 1
                           : (c >> 5) == 6  ? 2
                           : (c >> 4) == 14 ? 3
                           : (c >> 3) == 30 ? 4
                                            : 0;
        // The length is checked against the end of the name first; the reads of name[i + 1] and
        // beyond, here and below, rely on it.
        bool whole = length > 0 && i + size_t(length) <= name.size();
        for (int k = 1; whole && k < length; ++k)
            whole = (static_cast<unsigned char>(name[i + size_t(k)]) & 0xC0) == 0x80;
        // Overlong forms and what lies past U+10FFFF are no characters.
        if (whole && length == 2) whole = c >= 0xC2;
        // E0 followed by less than A0 would be an overlong form. ED followed by A0 or more would
        // be a surrogate, U+D800 to U+DFFF, which UTF-8 does not allow.
        if (whole && length == 3)
            whole = !(c == 0xE0 && static_cast<unsigned char>(name[i + 1]) < 0xA0) &&
                    !(c == 0xED && static_cast<unsigned char>(name[i + 1]) >= 0xA0);
        if (whole && length == 4)
            whole = c <= 0xF4 && !(c == 0xF0 && static_cast<unsigned char>(name[i + 1]) < 0x90) &&
                    !(c == 0xF4 && static_cast<unsigned char>(name[i + 1]) >= 0x90);
        if (!whole || c < 0x20 || c == 0x7F) {
            out += '_';
            // One byte is passed, not the whole claimed length, so a good character after a broken
            // one survives: E2 82 41 becomes "__A".
            ++i;
            continue;
        }
        out.append(name, i, size_t(length));
        i += size_t(length);
    }
    return out;
}

}  // namespace

void TakeScreenshot(const std::string& name, bool half) {
    Graphics* g = Graphics::GetInstance();
    if (!g) return;
    // Asked by the data (a key binding, a screen's script): at the rates of data_limits.h.
    if (vfs::DataPathsOnly::Active()) {
        using limits::kDataScreenshots;
        // These last across calls, so every data request shares one count and one interval. The
        // far-off start time lets the first request through.
        static double last = -1e9;
        static int taken = 0;
        const double now = FrameTimer::GetInstance().GetTotalTime();
        if (now < last) {  // the clock started again: a new run of the program
            last = -1e9;
            taken = 0;
        }
        if (taken >= kDataScreenshots || now - last < limits::kDataScreenshotSeconds) {
            // The counter moves past the limit on the first refusal, which keeps the warning to
            // one line: with a limit of 3, the fourth request logs and makes it 4, and later ones
            // are silent. A request refused for coming too soon is not counted.
            if (taken >= kDataScreenshots && taken++ == kDataScreenshots)
                VT_LOG(MSG_WARNING, "Screenshots asked by the data: "
                                        << kDataScreenshots << " taken, no more this run");
            return;
        }
        last = now;
        ++taken;
    }
    // Screenshots go to the save folder, never elsewhere: a directory in the name is dropped.
    const size_t slash = name.find_last_of("/\\");
    std::string base = FileNameText(slash == std::string::npos ? name : name.substr(slash + 1));
    // A name ending in a slash leaves nothing, and "." or ".." would name a directory, so these
    // get a fixed name.
    if (base.empty() || base == "." || base == "..") base = "screenshot";
    GameApp* app = GameApp::GetInstance();
    WindowHandler* window = app ? app->GetWindow() : nullptr;
    const std::string folder = window ? window->GetSaveFolder() : std::string();
    // Folder and name are joined as they are, so the folder text has to bring its own separator.
    // Without a window the folder is empty and the name stands alone.
    g->RequestScreenshot(folder + base, half);
}

void ToggleFilter() {
    if (Graphics* g = Graphics::GetInstance()) g->SetFiltering(!g->GetFiltering());
}

std::string FormatCommaNumber(int value) { return util::FormatNumber(value, true); }

void StartPlayTestSound() {}

void ReloadImages() {}

// Saves first, while the application is still whole. It calls ToWindowed directly, not
// WindowedMode, so the player's full-screen setting is kept and a small desktop cannot stop the
// switch.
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
