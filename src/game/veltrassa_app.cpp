#include "game/veltrassa_app.h"

#include <cerrno>

#include "application/game_script.h"
#include "core/frame_timer.h"
#include "core/string_util.h"
#include "core/vfs.h"
#include "game/demo_chapter.h"
#include "game/demo_room.h"
#include "game/demo_screens.h"
#include "game/demo_stage.h"
#include "game/veltrassa_audio.h"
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

namespace veltrassa {

namespace {

using gameflow::GameFlowManager;
using gameflow::UIPopupManager;

void OnRelease(gameflow::UIPopup* popup, const char* widget, ui::EventCallback callback) {
    if (popup) popup->SetWidgetCallback(widget, ui::EVENT_LMB_RELEASE, std::move(callback));
}

}  // namespace

void VeltrassaRMS::OnError(int code) {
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
            told_save_failed_ = true;
            const int error = GetLastSaveError();
            text = error == ENOSPC || error == EDQUOT ? "SAVE_DISK_FULL_TXT"
                   : error == EROFS || error == EACCES || error == EPERM || error == ENOENT ||
                           code == ERR_OPEN_FOR_WRITE
                       ? "SAVE_READ_ONLY_TXT"
                       : "SAVE_FAILED_TXT";
            UIPopupManager::GetInstance()->ShowPrompt("SAVE_FAILED_TITLE", text, "OK_TXT", nullptr);
            return;
        }
        default:
            return;
    }
    UIPopupManager::GetInstance()->ShowPrompt("PROFILE_NAME_TITLE", text, "OK_TXT", nullptr);
}

VeltrassaApp::VeltrassaApp(std::unique_ptr<WindowHandler> window, const std::string& script_path,
                           const std::string& log_path)
    : GameApp(std::move(window), script_path, log_path) {}

VeltrassaApp::~VeltrassaApp() {
    // The sound library is the process's: the next program made in it starts its own.
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    audio.SetHost(nullptr);
    audio.Shutdown();
}

void VeltrassaApp::InitFonts() {
    FontManager& fonts = FontManager::GetInstance();
    fonts.Init("", 0, 0);
    script::ResetFonts(kFontTable, GetLanguage());
    fonts.SetDefaultFont(fonts.Find("SmallFont"));
}

void VeltrassaApp::InitAudioAndSplash() {
    SetSoundBackEnd(&audio::BassAudio::GetInstance());
    audio::AudioManager& audio = audio::AudioManager::GetInstance();
    audio.SetHost(this);
    audio.Init(new GameAudioData, true);
    WindowCursor::GetInstance();
    PlayBootSplash(kSplashFile);
}

bool VeltrassaApp::Tick() {
    const bool running = GameApp::Tick();
    audio::AudioManager::GetInstance().Update(FrameTimer::GetInstance().GetFrameTime());
    UpdateGreeting();
    return running;
}

void VeltrassaApp::BindKeys() {
    GetConsole().BindKey(kKeyF3, "CaptureAutoScreenshot()");
    GetConsole().BindKey(kKeyF4, "CaptureMiniScreenshot()");
}

void VeltrassaApp::SetUpGame() {
    if (script::LuaState* state = GetConsole().GetState())
        audio::AudioManager::BindLua(state->GetCState());
    ui::SpriteSet::GetInstance()->Load(kSpriteFile, true);
    ui::UISkinSet::GetInstance()->Load(kSkinFile);
    // The biped animations: anim/mega.pak on disk, else the archive's .bpp files.
    bones::BipedManager::GetInstance();
    SetUpDemoScreens();
    SetUpDemoStage();
    SetUpDemoRoom();
    CreateBuiltInScreens();
    WireScreens();
    GameFlowManager::GetInstance()->GoState(kFirstState, 0.0f);
    GetConsole().Do("dofile(\"scripts/settings.lua\")");
    GetConsole().Do("SelectCurrentLanguage()");
}

std::vector<std::string> VeltrassaApp::StartUpPanels() {
    std::vector<std::string> files = DemoScreenPanels();
    files.push_back(StageState::kScreen);
    for (std::string& file : GameApp::StartUpPanels()) files.push_back(std::move(file));
    return files;
}

void VeltrassaApp::MountArchives() { vfs::FileSystem::GetInstance().AddArchive(kArchiveName); }

bool VeltrassaApp::GetSavedVolumes(float& music, float& sfx) {
    if (!GetRMS()) return false;
    music = GetRMS()->GetMusicVolume();
    sfx = GetRMS()->GetSoundVolume();
    return true;
}

void VeltrassaApp::Play() {
    GameRMS* rms = GetRMS();
    if (!rms || !rms->ProfileValid()) {
        ShowCreateProfilePopup();
        return;
    }
    StartChapter();
}

void VeltrassaApp::WireScreens() {
    GameFlowManager* flow = GameFlowManager::GetInstance();
    if (auto* menu = dynamic_cast<gameflow::UIState*>(flow->GetState(kFirstState)))
        menu->SetWidgetCallback("PLAY", ui::EVENT_LMB_RELEASE,
                                [this](int, ui::UIWidget*) { Play(); });
    // The language buttons run their scripts; every button of the popup closes it.
    gameflow::UIPopup* language = FindPopup("Language");
    for (const char* name : {"LangEnglish", "LangGerman", "LanguageBack"})
        OnRelease(language, name, [](int, ui::UIWidget*) { HidePopup("Language"); });
    gameflow::UIPopup* pause = FindPopup("Pause");
    OnRelease(pause, "PauseResume", [](int, ui::UIWidget*) { HidePopup("Pause"); });
    OnRelease(pause, "PauseSettings", [this](int, ui::UIWidget*) {
        HidePopup("Pause");
        OpenSettings();
    });
    OnRelease(pause, "PauseMenu", [](int, ui::UIWidget*) {
        HidePopup("Pause");
        GameFlowManager::GetInstance()->StartTransition("fade", kFirstState, "", nullptr);
    });
    if (ui::UIWidget* game_ui = GetUIMan()->GetPanel("GameUI"))
        if (ui::UIWidget* button = game_ui->GetWidgetByName("MenuButton"))
            button->SetEventCallback(ui::EVENT_LMB_RELEASE, [](int, ui::UIWidget*) {
                UIPopupManager::GetInstance()->ShowPopup("Pause", false);
            });
}

void VeltrassaApp::UpdateGreeting() {
    GameFlowManager* flow = GameFlowManager::GetInstance();
    auto* menu = dynamic_cast<gameflow::UIState*>(flow->GetCurrentState());
    if (!menu || menu != flow->GetState(kFirstState) || menu->GetPanels().empty()) return;
    ui::UIWidget* greeting = menu->GetPanels().front()->GetWidgetByName("WelcomeText");
    if (!greeting) return;
    GameRMS* rms = GetRMS();
    const std::string text = rms && rms->ProfileValid()
                                 ? lang::GetTextWithParam("WELCOME_TXT", rms->GetName())
                                 : lang::GetTextWithParam("WELCOME_NEW_TXT", "");
    if (greeting->GetText() != text) greeting->SetText(text);
}

}  // namespace veltrassa
