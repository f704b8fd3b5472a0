// Engine services scripts call to change the running game as a whole: building the fonts from
// a font table for a language, switching the display language, windowed and full-screen mode,
// quitting at once, saving, screenshots, and the file dialogs of the in-game editors (the
// GameScript object). All of them are bound to Lua on the console's state (RegisterEngineLua).
//
// Font table file: a Lua data file defining FONTS, keyed by language; an entry lists fonts and
// may name another language's entry with MapTo. Keys of a font: Name, Bitmap (a bitmap font
// file; nothing else is read then), Face, Border, HasDropShadow, Width, Height (20), Weight
// (500), Color ({1, 1, 1, 1}: the colour mask).
#pragma once

#include <functional>
#include <string>
#include <utility>

#include "application/file_dialog.h"

struct lua_State;

// The file dialogs of the editors: the desktop's dialog (zenity, else kdialog) where one is
// installed, else an in-game prompt for a file name in the asked folder; a full-screen game
// leaves full screen while the dialog shows. A hook set by SetDialogHook answers instead.
class GameScript {
public:
    static constexpr const char* kDefaultExtension = "Title";
    static constexpr const char* kSaveTitle = "Save Level";
    static constexpr const char* kLoadTitle = "Load Level";
    static constexpr const char* kInitialFolder = ".";

    // What a dialog was asked with (defaults filled in, arguments cut to the dialog's fields).
    using Request = filedialog::Request;
    // Answers the dialogs in place of the desktop's (a path, "" for cancelled).
    using DialogHook = std::function<std::string(const Request&)>;

    virtual ~GameScript() = default;

    // The fourth argument is not read.
    std::string GetSaveFileEx(const std::string& extension, const std::string& title,
                              const std::string& folder, const std::string& unused);
    std::string GetOpenFileEx(const std::string& extension, const std::string& title,
                              const std::string& folder, const std::string& unused);
    std::string GetSaveFile(const std::string& extension, const std::string& title);
    std::string GetOpenFile(const std::string& extension, const std::string& title);

    const Request& GetLastRequest() const { return last_; }
    // An empty hook brings the desktop dialog back.
    void SetDialogHook(DialogHook hook) { hook_ = std::move(hook); }

protected:
    // Shows the dialog; the chosen path, "" when cancelled.
    virtual std::string RunDialog(const Request& request);

private:
    std::string Dialog(bool save, const std::string& extension, const std::string& title,
                       const std::string& folder);

    Request last_;
    DialogHook hook_;
};

namespace script {

// The language of the last SetLocale: it picks the character set of system fonts.
const std::string& GetFontLanguage();
void SetLocale(const std::string& language);

void ResetFonts(const std::string& file, const std::string& language);
void CreateFont(const std::string& name, const std::string& face, int width, int height);
void ResizeFont(const std::string& name, const std::string& face, int width, int height, int weight,
                bool shadow);
void SetFontBorder(const std::string& name, bool on);
void SetFontColorMask(const std::string& name, float r, float g, float b, float a);
// Character set and line offset of system fonts for a language.
int GetFontCharset(const std::string& language);
int GetFontLineOffset(const std::string& language);

// The application's script object (null without an application).
GameScript* GetScript();
// A bare language name loads its string file; a name with '/', '\' or '.' is a file path.
// A language that cannot be loaded keeps the texts in use, is logged and told in the prompt.
bool LoadLanguage(const std::string& name);
// Loads the application's default language and returns its name.
std::string LoadDefaultLanguage();

bool IsFullscreenMode();
// Windowed when the desktop is large enough for the window and its frame; otherwise the
// "RESOLUTION_TOO_SMALL" prompt and false.
bool WindowedMode();
bool FullScreenMode();
// Saves the save store, leaves full screen and ends the frame loop.
void HardQuitGame();
void ForceSave();
// One whole frame of the application. Asked from inside a frame (a button's script), the
// current state is drawn and presented once instead: a frame never runs inside another.
void ForceRedraw();
// A BMP of the next frame in the save folder: name (its directory part dropped) + ".bmp", at
// half size when asked.
void TakeScreenshot(const std::string& name, bool half);
void ToggleFilter();
// Decimal text with ',' between groups of three digits.
std::string FormatCommaNumber(int value);
void StartPlayTestSound();
void ReloadImages();

}  // namespace script

// The engine's script API on a state (the console's, at start-up).
void RegisterEngineLua(lua_State* L);
