/*
 * Builds the menu side of a game on top of GameApp: fonts, sound, splash, screens, button wiring
 * and the prompts for failed saves. Set-up loads sprites and skins, creates the screens, wires
 * their buttons and then enters the menu state. After that each Tick runs the base frame first,
 * then shows a waiting save prompt, updates the sound and refreshes the greeting. Playing goes
 * through a check for a valid profile, and the save store is tested for null where it is read.
 */
#include "application/menu_app.h"

#include <cerrno>

#include "application/common_sounds.h"
#include "application/game_script.h"
#include "core/frame_timer.h"
#include "core/string_util.h"
#include "core/vfs.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "render/audio/bass_audio.h"
#include "render/text/font_manager.h"
#include "scene/bipeds/biped_anim.h"
#include "shell/console.h"
#include "shell/window_cursor.h"
#include "shell/window_handler.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace {

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;

constexpr const char* kDimFile = "ui/dim.ui";

// A null popup is passed over, so the wiring below can hand on the result of a lookup unchecked.
void OnRelease(gameflow::UIPopup* popup, const char* widget, ui::EventCallback callback) {
    if (popup) popup->SetWidgetCallback(widget, ui::EVENT_LMB_RELEASE, std::move(callback));
}

}  // namespace

// Name errors pick a text and share the prompt at the end. Write errors return from their own
// branch, because they have another title and may have to wait for the popups to exist.
void PromptingRMS::OnError(int code) {
    const char* text = nullptr;
    switch (code) {
        case ERR_NAME_EMPTY:
            text = "NAME_EMPTY_TXT";
            break;
        case ERR_NAME_TOO_LONG:
            text = "NAME_TOO_LONG_TXT";
            break;
        case ERR_NAME_BLANK:
            text = "NAME_BLANK_TXT";
            break;
        case ERR_NAME_USED:
            text = "NAME_USED_TXT";
            break;
        case ERR_OPEN_FOR_WRITE:
        case ERR_WRITE: {
            // Once: a game that cannot save would otherwise ask at every save.
            if (told_save_failed_ || (app_ && app_->IsQuitting())) return;
            // Set before the prompt is tried, so a message that is still waiting also counts as
            // told and later failures do not replace it.
            told_save_failed_ = true;
            const int error = GetLastSaveError();
            // A full disk or quota is tested first, so it is named even when opening the file
            // failed. Otherwise a failed open reads as read-only whatever the error, while a
            // failed write does so for the listed errors alone: an EIO on write gives
            // SAVE_FAILED_TXT.
            text = error == ENOSPC || error == EDQUOT ? "SAVE_DISK_FULL_TXT"
                   : error == EROFS || error == EACCES || error == EPERM || error == ENOENT ||
                           code == ERR_OPEN_FOR_WRITE
                       ? "SAVE_READ_ONLY_TXT"
                       : "SAVE_FAILED_TXT";
            // The first save may come before the popups are made: told at the first frame
            // that can show it.
            if (!ShowSaveFailed(text)) pending_text_ = text;
            return;
        }
        default:
            return;
    }
    UIPopupManager::GetInstance()->ShowPrompt("PROFILE_NAME_TITLE", text, "OK_TXT", nullptr);
}

// Returns false while the prompt popup or its panel does not exist yet; the caller then keeps the
// text for a later try.
bool PromptingRMS::ShowSaveFailed(const std::string& text) {
    UIPopupManager* popups = UIPopupManager::GetInstance();
    gameflow::UIPopup* prompt = popups ? popups->FindPopup("Prompt", false) : nullptr;
    if (!prompt || !prompt->GetPanel()) return false;
    return popups->ShowPrompt("SAVE_FAILED_TITLE", text, "OK_TXT", nullptr);
}

void PromptingRMS::ShowPendingPrompt() {
    if (pending_text_.empty() || (app_ && app_->IsQuitting())) return;
    // The text is cleared once the prompt was shown; until then every Tick tries again.
    if (ShowSaveFailed(pending_text_)) pending_text_.clear();
}

MenuApp::MenuApp(std::unique_ptr<WindowHandler> window, const std::string& script_path,
                 const std::string& log_path, const std::string& archive)
    : GameApp(std::move(window), script_path, log_path), archive_(archive) {}

MenuApp::~MenuApp() {
    // The sound library is the process's: the next program made in it starts its own.
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    // The host is this object, so it is taken away before the shutdown and before the object is
    // gone.
    audio.SetHost(nullptr);
    audio.Shutdown();
}

void MenuApp::InitFonts() {
    FontManager& fonts = FontManager::GetInstance();
    fonts.Init("", 0, 0);
    script::ResetFonts(kMenuFontTable, GetLanguage());
    // This has to follow ResetFonts, which clears the default font and rebuilds the fonts of the
    // table.
    fonts.SetDefaultFont(fonts.Find("SmallFont"));
}

void MenuApp::InitAudioAndSplash() {
    // The splash's first page shows while the sounds and the pointer load.
    BeginBootSplash(kMenuSplashFile);
    // Back end and host are in place before Init, so Init can already use them.
    SetSoundBackEnd(&audio::BassAudio::GetInstance());
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    audio.SetHost(this);
    audio.Init(new audio::CommonAudioData, true);
    WindowCursor::GetInstance();
    PlayBootSplash(kMenuSplashFile);
}

// The base frame's answer is kept and returned at the end, so the work after it is also done on
// the last frame. The cast allows for a save store of another type, or none.
bool MenuApp::Tick() {
    const bool running = GameApp::Tick();
    if (auto* rms = dynamic_cast<PromptingRMS*>(GetRMS())) rms->ShowPendingPrompt();
    audio::AudioManager::GetInstance().Update(FrameTimer::GetInstance().GetFrameTime());
    UpdateGreeting();
    return running;
}

void MenuApp::BindKeys() {
    GetConsole().BindKey(kKeyF3, "CaptureAutoScreenshot()");
    GetConsole().BindKey(kKeyF4, "CaptureMiniScreenshot()");
}

// The order is needed: WireScreens looks up screens by name and skips those it does not find, so
// they must be created first, and the menu is entered once its buttons answer.
void MenuApp::SetUpGame() {
    if (script::LuaState* state = GetConsole().GetState())
        audio::AudioManager::BindLua(state->GetCState());
    ui::SpriteSet::GetInstance()->Load(kMenuSpriteFile, true);
    ui::UISkinSet::GetInstance()->Load(kMenuSkinFile);
    // The biped animations (Pip on the main menu): anim/mega.pak on disk, else the archive's
    // .bpp files.
    bones::BipedManager::GetInstance();
    // The dim panel behind the yes/no and prompt popups of the built-in screens.
    UIPopupManager::GetInstance()->SetDimPanel(kDimFile);
    AddScreens();
    CreateBuiltInScreens();
    WireScreens();
    GameFlowManager::GetInstance()->GoState(kMenuState, 0.0f);
    GetConsole().Do("dofile(\"scripts/settings.lua\")", "scripts/settings.lua");
    GetConsole().Do("SelectCurrentLanguage()", "the start-up, the player's language");
}

// The dim panel comes first, then the game's own screens, then the base class's list.
std::vector<std::string> MenuApp::StartUpPanels() {
    std::vector<std::string> files = {kDimFile};
    for (std::string& file : ScreenPanels()) files.push_back(std::move(file));
    for (std::string& file : GameApp::StartUpPanels()) files.push_back(std::move(file));
    return files;
}

void MenuApp::MountArchives() { vfs::FileSystem::GetInstance().AddArchive(archive_); }

// On false both volumes are left untouched, so the caller's values stand.
bool MenuApp::GetSavedVolumes(float& music, float& sfx) {
    if (!GetRMS()) return false;
    music = GetRMS()->GetMusicVolume();
    sfx = GetRMS()->GetSoundVolume();
    return true;
}

// Without a save store or a valid profile the player is asked to create one, and StartPlay is not
// called from here.
void MenuApp::Play() {
    GameRMS* rms = GetRMS();
    if (!rms || !rms->ProfileValid()) {
        ShowCreateProfilePopup();
        return;
    }
    StartPlay();
}

void MenuApp::WireScreens() {
    GameFlowManager* flow = GameFlowManager::GetInstance();
    // The callback holds this, so the application has to outlive the menu state's widgets.
    if (auto* menu = dynamic_cast<gameflow::UIState*>(flow->GetState(kMenuState)))
        menu->SetWidgetCallback("PLAY", ui::EVENT_LMB_RELEASE,
                                [this](int, ui::UIWidget*) { Play(); });
    // The language buttons run their scripts; every button of the popup closes it.
    gameflow::UIPopup* language = FindPopup("Language");
    for (const char* name : {"LangEnglish", "LangGerman", "LanguageBack"})
        OnRelease(language, name, [](int, ui::UIWidget*) { HidePopup("Language"); });
    gameflow::UIPopup* pause = FindPopup("Pause");
    OnRelease(pause, "PauseResume", [](int, ui::UIWidget*) { HidePopup("Pause"); });
    OnRelease(pause, "PauseSettings", [this](int, ui::UIWidget*) {
        // The pause popup is closed before the settings open, so the two do not overlap.
        HidePopup("Pause");
        OpenSettings();
    });
    OnRelease(pause, "PauseMenu", [](int, ui::UIWidget*) {
        HidePopup("Pause");
        GameFlowManager::GetInstance()->StartTransition("fade", kMenuState, "", nullptr);
    });
    if (ui::UIWidget* game_ui = GetUIMan()->GetPanel("GameUI"))
        if (ui::UIWidget* button = game_ui->GetWidgetByName("MenuButton"))
            button->SetEventCallback(ui::EVENT_LMB_RELEASE, [](int, ui::UIWidget*) {
                UIPopupManager::GetInstance()->ShowPopup("Pause", false);
            });
}

// Runs every Tick, so it picks up a new or renamed profile without being told. It leaves early
// unless the menu state is current and has a panel, and it searches the first panel alone.
void MenuApp::UpdateGreeting() {
    GameFlowManager* flow = GameFlowManager::GetInstance();
    auto* menu = dynamic_cast<gameflow::UIState*>(flow->GetCurrentState());
    if (!menu || menu != flow->GetState(kMenuState) || menu->GetPanels().empty()) return;
    ui::UIWidget* greeting = menu->GetPanels().front()->GetWidgetByName("WelcomeText");
    if (!greeting) return;
    GameRMS* rms = GetRMS();
    const std::string text = rms && rms->ProfileValid()
                                 ? lang::GetTextWithParam("WELCOME_TXT", rms->GetName())
                                 : lang::GetTextWithParam("WELCOME_NEW_TXT", "");
    // The text is set just when it differs, which spares setting the same text again in every
    // frame.
    if (greeting->GetText() != text) greeting->SetText(text);
}
