#include "game/oxr.h"

#include "application/game_script.h"
#include "application/menu_app.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "core/vfs.h"
#include "game/data/oxr_game_rms.h"
#include "game/room/oxr_room.h"
#include "game/services/oxr_audio.h"
#include "game/services/oxr_cursor.h"
#include "game/services/oxr_tutorial.h"
#include "hom/data/hom_data_table.h"
#include "render/audio/bass_audio.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"
#include "shell/console.h"

namespace oxr {

namespace {

// The game's bitmap fonts: name and file.
const char* const kBitmapFonts[][2] = {
    {"bigfont", "fonts/bigfont.lua"},       {"bigfont2", "fonts/bigfont2.lua"},
    {"mediumfont", "fonts/mediumfont.lua"}, {"smallfont", "fonts/smallfont.lua"},
    {"storytext", "fonts/storytext.lua"},   {"storytext2", "fonts/storytext2.lua"},
    {"gamefont", "fonts/gamefont.lua"},
};
// The colour between two highlight characters: R 239, G 233, B 15, A 255.
constexpr uint32_t kHighlightColor = 0xFFEFE90Fu;

constexpr const char* kSplashFile = "distro/distro.lua";

// Virtual keys of the console bindings.
constexpr int kKeyEscape = 27;
constexpr int kKeyF3 = 114;
constexpr int kKeyF4 = 115;

}  // namespace

// --- window handler ---------------------------------------------------------------------------

win32::IconHandle OXRWin32Handler::GetIcon() {
    const win32::IconHandle icon = GetWindowSystem()->LoadIconFromFile(kIconFile);
    return icon != win32::kNoIcon ? icon : WindowHandlerWin32::GetIcon();
}

win32::IconHandle OXRWin32Handler::GetSmallIcon() { return GetIcon(); }

// --- application ------------------------------------------------------------------------------

OXRApp::OXRApp(std::unique_ptr<WindowHandler> window, const std::string& script_path,
               const std::string& log_path)
    : GameApp(std::move(window), script_path, log_path) {}

OXRApp::~OXRApp() {
    // The sound library is the process's: the next program made in it starts its own.
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    audio.SetHost(nullptr);
    audio.Shutdown();
}

bool OXRApp::Init() {
    const bool ok = GameApp::Init();
    OXRCursor::GetInstance().SetState(0);
    return ok;
}

bool OXRApp::Shutdown() {
    OXRCursor::DestroyInstance();
    OXRTutorial::DestroyInstance();
    const bool ok = GameApp::Shutdown();
    // A later program of this process reads its own rooms, items and lists.
    hom::ForgetDataTables();
    return ok;
}

bool OXRApp::Tick() {
    // The developer plays the data folder's loose files (what the editors saved) over the
    // archive's copies; a player's game reads the archive.
    vfs::FileSystem::GetInstance().SetLooseFilesFirst(DeveloperKeysAllowed());
    const bool running = GameApp::Tick();
    // A save that failed before the popups were made is told at the first frame that can.
    if (auto* rms = dynamic_cast<PromptingRMS*>(GetRMS())) rms->ShowPendingPrompt();
    if (!set_up_done_) return running;
    const float dt = FrameTimer::GetInstance().GetFrameTime();
    WindowHandler* window = GetWindow();
    // The pointer is left alone while it is over another window.
    if (window && (window->IsPointerInside() || window->IsFullscreen()))
        OXRCursor::GetInstance().Update(dt);
    if (window && window->HasFocus()) audio::AudioManager::GetInstance().Update(dt);
    return running;
}

std::string OXRApp::SystemFace(const std::string& face) {
    // A face of another vendor's font is drawn with the face we ship (fonts-dejavu-core).
    std::string lower = face;
    for (char& c : lower)
        if (c >= 'A' && c <= 'Z') c = char(c - 'A' + 'a');
    return lower == kSystemFontFace ? kShippedSystemFace : face;
}

void OXRApp::InitFonts() {
    FontManager& fonts = FontManager::GetInstance();
    fonts.Init(SystemFace(kSystemFontFace), 6, 12);
    for (const auto& font : kBitmapFonts) fonts.LoadBitmapFont(font[0], font[1]);
    for (const auto& font : kBitmapFonts)
        if (Font* loaded = fonts.Find(font[0])) loaded->SetHighlightColor(kHighlightColor);
    // The built-in screens (profiles, settings, prompts) draw with the fonts of the font table.
    Font* system_font = fonts.GetDefaultFont();
    script::ResetFonts(kMenuFontTable, GetLanguage());
    if (system_font) fonts.SetDefaultFont(system_font);
    VT_LOG(MSG_INIT, "Font manager initialized");
}

void OXRApp::InitAudioAndSplash() {
    GetConsole().SetEcho(false);
    // The splash's first page shows while the sounds and the pointer load.
    BeginBootSplash(kSplashFile);
    SetSoundBackEnd(&audio::BassAudio::GetInstance());
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    audio.SetHost(this);
    audio.Init(new OXRAudio, true);
    OXRCursor::GetInstance().SetState(0);
    PlayBootSplash(kSplashFile);
}

void OXRApp::BindKeys() {
    console::Console& console = GetConsole();
    console.Do("ReloadGame()", "the game's keys, the scripts read again");
    console.BindKey(kKeyEscape, "QuitGame()");
    console.BindKey(kKeyF3, "CaptureAutoScreenshot()");
    console.BindKey(kKeyF4, "CaptureMiniScreenshot()");
}

void OXRApp::MountArchives() { vfs::FileSystem::GetInstance().AddArchive(kArchiveName); }

std::string OXRApp::BuiltInPopupFile(const std::string& file) {
    for (const char* own :
         {"ui/createprofile.ui", "ui/profile.ui", "ui/settings.ui", "ui/language.ui"})
        if (file == own) return "ui/oxr_" + file.substr(3);
    return file;
}

void OXRApp::ReadConfigValues(const std::string& file) {
    GameApp::ReadConfigValues(file);
    // The game's own default when config.ini names none.
    config_.cheat_profile = config_holder_.HasState()
                                ? config_holder_.GetString(kCheatProfile, "Config", "CheatProfile")
                                : std::string(kCheatProfile);
}

std::string OXRApp::GetCheatProfileName() { return GetConfig().cheat_profile; }

std::unique_ptr<GameRMS> OXRApp::CreateGameRMS(const std::string& path) {
    return std::make_unique<OXRGameRMS>(path, this);
}

bool OXRApp::GetSavedVolumes(float& music, float& sfx) {
    if (!GetRMS()) return false;
    music = GetRMS()->GetMusicVolume();
    sfx = GetRMS()->GetSoundVolume();
    return true;
}

}  // namespace oxr
