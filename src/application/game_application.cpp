#include "application/game_application.h"

#include <malloc.h>

#include <algorithm>
#include <cstdlib>
#include <ctime>

#include "application/boot_loader.h"
#include "application/game_script.h"
#include "core/data_run.h"
#include "core/file_io.h"
#include "core/frame_timer.h"
#include "core/game_rms.h"
#include "core/input_manager.h"
#include "core/log.h"
#include "core/profiler.h"
#include "core/random.h"
#include "core/res_man.h"
#include "core/scripthelper.h"
#include "core/str_man.h"
#include "core/system_error.h"
#include "core/vfs.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "platform/luaplus/frame_share.h"
#include "platform/luaplus/run_guard.h"
#include "platform/win32/win32_message_box.h"
#include "render/abstract_camera.h"
#include "render/audio/audio.h"
#include "render/audio/audio_set.h"
#include "render/debug_draw.h"
#include "render/graphics.h"
#include "render/text/font_manager.h"
#include "render/text/line_rules.h"
#include "render/text/swear.h"
#include "scene/scene_register.h"
#include "shell/console.h"
#include "shell/window_handler.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_progress.h"

namespace {

GameApp* g_app = nullptr;

// Colour, depth and stencil.
constexpr uint32_t kFrameClearAll = 1 | 2 | 4;

const char* const kDeviceFailedTitle = "Unable to init DX8";
const char* const kDeviceFailedText =
    "We had a problem initializing the window. It looks like we won't be able to start the game. ";

const char* const kLoadingSprites = "ui_img/loadingsprites.lua";
const char* const kLoadingScreen = "ui/loading.ui";
const char* const kLoadingProgress = "LoadingProgress";

}  // namespace

GameApp* GameApp::GetInstance() { return g_app; }

bool GameApp::IsSafeSaveName(const std::string& name) {
    if (name.empty() || name.size() > kMaxSaveNameLength) return false;
    for (unsigned char c : name) {
        const bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                        (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) return false;
    }
    return true;
}

bool GameApp::IsSafeLanguageName(const std::string& name) {
    if (name.empty() || name.size() > 32) return false;
    for (unsigned char c : name)
        if (!((c >= 'a' && c <= 'z') || c == '_')) return false;
    return true;
}

GameApp::GameApp(std::unique_ptr<WindowHandler> window, const std::string& /*script_path*/,
                 const std::string& log_path)
    : window_(std::move(window)) {
    g_app = this;
    if (window_) window_->SetApplication(this);
    gameflow::GameFlowManager::GetInstance()->SetHost(&flow_host_);
    SelectLanguage(window_ ? window_->GetSystemLanguage() : GetDefaultLanguage());
    Log& log = Log::GetInstance();
    log.Open(log_path);
    log.SetVerbose(true);
    log.SetFlushAtEnd(true);
    VT_LOG(MSG_INIT, "Logfile created");
    VT_LOG(MSG_INIT, "Log written to " << log_path);
}

GameApp::~GameApp() {
    // A renderer that outlives the application no longer reports to it.
    if (Graphics* g = Graphics::GetInstance()) g->SetPresentListener(nullptr);
    script_.reset();
    camera_.reset();
    DeleteRMS();
    window_.reset();
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    if (flow->GetHost() == &flow_host_) flow->SetHost(nullptr);
    if (g_app == this) g_app = nullptr;
}

// --- language -------------------------------------------------------------------------------

void GameApp::SelectLanguage(const std::string& wanted) {
    std::string language = wanted;
    if (!IsSafeLanguageName(language)) {
        if (!language.empty())
            VT_LOG(MSG_WARNING, "Invalid language name; using " << GetDefaultLanguage());
        language = GetDefaultLanguage();
    }
    // Before the archives are mounted this finds loose files only; afterwards packed files too.
    vfs::FileSystem& fs = vfs::FileSystem::GetInstance();
    std::string path = GetLanguageFilePath(language);
    if (!fs.FileExists(path)) {
        language = "english";
        path = GetLanguageFilePath(language);
    }
    language_ = language;
    language_file_ = path;
    lang::StrMan& strings = lang::StrMan::GetInstance();
    if (fs.FileExists(path)) {
        if (strings.LoadLanguageFile(path))
            VT_LOG(MSG_LOAD, "Language " << language << " loaded from " << path << ", "
                                         << strings.GetCount() << " texts");
    } else
        strings.Clear();  // no "english" file either: the tables stay empty
}

std::string GameApp::GetLanguageFilePath(const std::string& language) {
    return "localization/" + language + ".bin";
}

std::string GameApp::GetDefaultLanguage() { return "english"; }

// --- configuration --------------------------------------------------------------------------

void GameApp::ReadConfigValues(const std::string& file) {
    config_ = GameConfig();
    if (!config_holder_.Load(file)) return;  // logged by the holder; every key keeps its default
    config_.save_file = config_holder_.GetString(config_.save_file, "Config", "SaveFile");
    config_.force_lang = config_holder_.GetBool(config_.force_lang, "Config", "ForceLang");
    config_.language = config_holder_.GetString(config_.language, "Config", "Language");
    config_.cheat_profile =
        config_holder_.GetString(config_.cheat_profile, "Config", "CheatProfile");
    config_.vsync = config_holder_.GetBool(config_.vsync, "Config", "VSync");
}

void GameApp::ReadConfig(const std::string& file) {
    ReadConfigValues(file);

    save_name_ = config_.save_file;
    if (!IsSafeSaveName(save_name_)) {
        VT_LOG(MSG_WARNING, "Invalid save name \"" << save_name_ << "\" in " << file << "; using "
                                                   << kDefaultSaveName);
        save_name_ = kDefaultSaveName;
    }

    ReplaceRMS();
    if (rms_) rms_->Load();

    std::string language = rms_ ? rms_->GetLanguage() : std::string();
    if (!language.empty() && !IsSafeLanguageName(language)) {
        // A saved language never names a file outside the string tables' folder.
        VT_LOG(MSG_WARNING, "Invalid saved language; using the system language");
        language.clear();
    }
    if (config_.force_lang || language.empty())
        language = window_ ? window_->GetSystemLanguage() : GetDefaultLanguage();
    if (rms_) rms_->SetLanguage(language);
    SelectLanguage(language);
}

std::unique_ptr<GameRMS> GameApp::CreateGameRMS(const std::string& path) {
    return std::make_unique<GameRMS>(path);
}

void GameApp::ReplaceRMS() {
    DeleteRMS();
    const std::string folder = window_ ? window_->GetSaveFolder() : std::string();
    rms_ = CreateGameRMS(folder + GetSaveFileName());
    if (!rms_) return;
    rms_->SetCheatProfileName(GetCheatProfileName());
    // Text layout breaks lines by the rules of the saved language.
    rms_->SetLanguageListener(
        [](const std::string& language) { lang::Rules::GetInstance().SetLanguage(language); });
    SetRMS(rms_.get());
}

void GameApp::DeleteRMS() {
    if (GetRMS() == rms_.get()) SetRMS(nullptr);
    rms_.reset();
}

// --- hooks ----------------------------------------------------------------------------------

// The engine shows no loading screen of its own; a game that has one refreshes it here.
void GameApp::UpdateLoadingScreen() { GetUIMan()->CallLoadCallback(); }

bool GameApp::Quit() {
    if (window_) window_->RequestQuit();
    return true;
}

bool GameApp::ResetDevice() {
    if (window_) window_->ResetDevice();
    return true;
}

bool GameApp::ShouldSaveOnExit() { return true; }
bool GameApp::IsFullscreenAllowed() { return true; }
bool GameApp::IsFullscreenForced() { return false; }
bool GameApp::HasMainMenu() { return true; }

std::string GameApp::GetCheatProfileName() { return config_.cheat_profile; }

bool GameApp::IsCheatMode() { return rms_ ? rms_->IsCheating() : true; }

bool GameApp::IsQuitting() { return window_ ? window_->IsQuitRequested() : true; }

void GameApp::CreateGameScript() { script_ = std::make_unique<GameScript>(); }

// --- start-up -------------------------------------------------------------------------------

bool GameApp::Init() {
    // Large blocks (a picture's pixels, a file's bytes) get pages of their own, given back when
    // freed. Left to the allocator, the first such block freed raises its threshold, later ones
    // come from the heap, and the heap keeps what each screen loaded.
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
    // The rasterizer frees blocks of a few hundred KiB each frame and takes them again the
    // next: the free top of the heap is kept up to 4 MiB instead of being handed back (a system
    // call that flushes every core's address cache) and faulted in again several times a frame.
    mallopt(M_TRIM_THRESHOLD, 4 << 20);
    // Both generators seeded before anything loads: what start-up draws (a wind's first gust,
    // an idle pick) comes from this seed too.
    const unsigned seed = random_seed_ ? random_seed_ : unsigned(std::time(nullptr));
    std::srand(seed);
    util::MersenneTwister::GetInstance().Seed(seed);
    CreateGameScript();
    MountArchives();
    // The data the start-up runs (the console's file, the screens, the tables) shares one budget.
    const script::LoadingScope startup;
    if (!OnStartUp()) return false;
    GetConsole().Do("ReloadGame()", "the start-up, the scripts read");
    BindKeys();
    GetUIMan()->SetLoadingHost(&loading_host_);
    audio::AudioSet::SetProgressCallback([this] { UpdateLoadingScreen(); });
    GetUIMan()->ExpectPanels(StartUpPanels());
    SetUpGame();
    for (const std::string& file : GetUIMan()->GetExpectedPanels())
        VT_LOG(MSG_WARNING, "Start-up panel " << file << " was counted but not loaded");
    GetUIMan()->ExpectPanels({});
    if (loading_widget_) {
        // Drawn by loading steps only (forced), never by the frames of the game.
        loading_widget_->SetIsActive(false);
        loading_widget_->SetIsVisible(false);
    }
    VT_LOG(MSG_INIT, "Loading steps: " << loading_steps_ << " of " << loading_total_);
    return true;
}

bool GameApp::OnStartUp() {
    // A run of the program starts uninterrupted (an earlier run in this process may have been).
    luaplus::ClearInterrupt();
    ReadConfig("config.ini");
    if (rms_) fullscreen_ = rms_->IsUseFullscreenEnabled();
    if (display_override_) fullscreen_ = *display_override_;
    if (!window_) return false;
    if (!Graphics::GetInstance() && !window_->InitGraphics()) {
        start_error_ = "cannot start the renderer: OpenGL 3.3 (core profile) is not available";
        return false;
    }
    if (!StartWindowAndGraphics()) {
        start_error_ = "cannot create the OpenGL 3.3 drawing device";
        return false;
    }
    if (Graphics* g = Graphics::GetInstance()) {
        // Data's time is shared a frame: each picture starts the next share.
        luaplus::FrameShare::SetClock([] { return FrameTimer::GetInstance().Now(); });
        luaplus::FrameShare::NewFrame();
        luaplus::FrameShare::SetPresenter([this] { PresentLoadingFrame(); });
        last_picture_cpu_ = luaplus::ThreadCpuSeconds();
        g->SetPresentListener([this] {
            most_picture_work_ = std::max(most_picture_work_, luaplus::FrameShare::Work());
            luaplus::FrameShare::NewFrame();
            const double cpu = luaplus::ThreadCpuSeconds();
            longest_picture_gap_ = std::max(longest_picture_gap_, cpu - last_picture_cpu_);
            last_picture_cpu_ = cpu;
            ++presented_pictures_;
            if (present_limit_ > 0 && presented_pictures_ >= present_limit_ && !IsQuitting())
                Quit();
        });
    }
    SystemError::GetInstance().CheckPending();
    VT_LOG(MSG_INIT, "Input initializes");
    // The UI manager hears input before any other listener: it registers first.
    GetUIMan();
    InitAudioAndSplash();
    if (window_->IsQuitRequested()) {
        VT_LOG(MSG_INIT, "Quit during the start-up splash");
        return false;
    }
    InitFonts();
    scene::RegisterSceneKinds();
    console::Console& console = GetConsole();
    console.Load("scripts/console.lua");
    if (script::LuaState* state = console.GetState()) RegisterEngineLua(state->GetCState());
    VT_LOG(MSG_INIT, "Console initialized");
    SwearFilter::GetInstance().Load("scripts/swear.lua");
    ui::SpriteSet::GetInstance()->Load(kLoadingSprites, true);
    loading_widget_ = GetUIMan()->AddPanel(kLoadingScreen);
    loading_progress_ =
        loading_widget_ ? loading_widget_->GetProgressByName(kLoadingProgress) : nullptr;

    camera_ = std::make_unique<camera::FbCamera>(
        math::Vec3(0.0f, 20.0f, -20.0f), math::Vec3(0.0f, 0.0f, 0.0f), math::Vec3(0.0f, 1.0f, 0.0f),
        30.0f, 4.0f / 3.0f, math::Vec2(5.0f, 4000.0f));
    camera_->SetClearColor(0xFF000000u);
    camera_->LookAt(math::Vec3(0.0f, 20.0f, -20.0f), math::Vec3(0.0f, 0.0f, 0.0f),
                    math::Vec3(0.0f, 1.0f, 0.0f));
    camera_->SetProjection(math::Vec2(5.0f, 4000.0f), 30.0f, 4.0f / 3.0f);
    gameflow::GameFlowManager::GetInstance()->SetCamera(camera_.get());
    if (Graphics* g = Graphics::GetInstance())
        g->Clear(camera_->GetClearColor(), 1.0f, 0, kFrameClearAll);
    return true;
}

bool GameApp::StartWindowAndGraphics() {
    if (!fullscreen_) {
        unsigned dw = 0, dh = 0, bpp = 0, fw = 0, fh = 0;
        window_->GetDesktopMode(dw, dh, bpp);
        window_->GetFrameSize(fw, fh);
        if (dw < window_->GetWindowWidth() + fw || dh < window_->GetWindowHeight() + fh) {
            VT_LOG(MSG_WARNING,
                   "Computer unable to support windowed mode, resolution too low! Changing to "
                   "fullscreen");
            fullscreen_ = true;
        }
    }
    if (IsFullscreenForced()) fullscreen_ = true;
    if (!IsFullscreenAllowed()) fullscreen_ = false;

    Graphics* g = Graphics::GetInstance();
    if (!g) return false;
    g->SetVsync(config_.vsync);
    if (fullscreen_ && window_->IsWideScreenDesktop()) {
        uint32_t w = window_->GetWindowWidth(), h = window_->GetWindowHeight();
        g->FindDisplayMode(w, h, true);
        window_->SetWindowSize(w, h);
    }
    const unsigned ww = window_->GetWindowWidth(), wh = window_->GetWindowHeight();
    const unsigned gw = window_->GetGameWidth(), gh = window_->GetGameHeight();
    window_->SetLetterbox(ww > gw ? (ww - gw) / 2 : 0, wh > gh ? (wh - gh) / 2 : 0);

    if (!g->CreateDevice(int(ww), int(wh), fullscreen_, false)) {
        if (!fullscreen_) {
            win32::ShowMessageBox(kDeviceFailedTitle, kDeviceFailedText, win32::box::Ok);
            return false;
        }
        VT_LOG(MSG_ERROR, "**** UNABLE TO START FULLSCREEN ****");
        VT_LOG(MSG_ERROR, "**** Forcing windowed mode ****");
        fullscreen_ = false;
        if (window_->DesktopModeChanged()) window_->RestoreDesktopMode();
        window_->SetLetterbox(0, 0);
        window_->SetWindowSize(gw, gh);
        if (!g->CreateDevice(int(gw), int(gh), false, false)) {
            win32::ShowMessageBox(kDeviceFailedTitle, kDeviceFailedText, win32::box::Ok);
            return false;
        }
    }

    g->RegisterImageFormats();
    if (g->GetCardClass() >= 1) g->SetFiltering(true);
    window_->SetFullscreenFlag(fullscreen_);
    window_->Show();
    return true;
}

void GameApp::PlayBootSplash(const std::string& file) {
    if (!splash_enabled_) {
        VT_LOG(MSG_INIT, "Start-up splash skipped");
        return;
    }
    if (!splash_ || splash_file_ != file) BeginBootSplash(file);
    BootLoader& loader = *splash_;
    while (!loader.IsFinished()) {
        // Paced as the frame loop is: without a present that waits for the display, the
        // pages would be drawn as fast as the machine can for their whole length.
        PaceFrame();
        loader.Update();
        if (window_ && window_->IsQuitRequested()) break;
        loader.Render();
    }
    boot_loader_ = nullptr;
    splash_.reset();
    splash_file_.clear();
}

void GameApp::BeginBootSplash(const std::string& file) {
    if (!splash_enabled_) return;
    splash_ = std::make_unique<BootLoader>(true);
    splash_file_ = file;
    boot_loader_ = splash_.get();
    splash_->Load(file);
    // The first page is the window's first picture, before the slower start-up runs.
    splash_->Update();
    if (window_ && window_->IsQuitRequested()) return;
    splash_->Render();
}

// --- loading screen -------------------------------------------------------------------------

void GameApp::ExpectLoading(int steps) {
    if (steps <= 0 || loading_total_fixed_) return;
    // Announced after everything announced before was loaded: the bar starts a new round.
    const bool new_round = loading_steps_ >= loading_total_;
    loading_total_ += steps;
    if (new_round) ++loading_rounds_;
    if (new_round && loading_progress_)
        loading_progress_->SetProgress(float(loading_steps_) / float(loading_total_));
}

void GameApp::LoadingStep() {
    if (!Graphics::GetInstance() || !window_ || !window_->HasFocus()) {
        // Nothing is drawn and the step is not counted, but the window is still heard: it
        // may get the focus back (or be closed) in the middle of loading.
        if (window_) window_->PumpMessages(0.1f);
        return;
    }
    ++loading_steps_;
    if (loading_steps_ > loading_total_) loading_total_ = loading_steps_;
    // The bar never goes back when a later loader announces more steps.
    const float progress = float(loading_steps_) / float(loading_total_);
    if (loading_progress_ && progress > loading_progress_->GetProgress())
        loading_progress_->SetProgress(progress);
    // At most one loading frame per display frame: steps in between only count.
    const double now = FrameTimer::GetInstance().Now();
    if (loading_frames_ > 0 && now - last_loading_frame_ < kLoadingFrameSeconds - 1e-6) return;
    if (DrawLoadingFrame()) EndLoadingFrame();
}

void GameApp::PresentLoadingFrame() {
    // Called inside a run of data: nothing here runs a script or hears the window, and the
    // loading steps' own frames are left to them. Inside a frame the engine draws to load what
    // it shows (never presented), that frame ends first and begins again after; while a render
    // target is drawn into, nothing is shown. A lost device is left to the frame loop, which
    // releases what the device holds before it resets it.
    Graphics* drawing = Graphics::GetInstance();
    const bool in_frame = drawing && drawing->IsInFrame();
    if (drawing && drawing->IsDrawingToTarget()) return;
    if (in_frame) drawing->EndFrame();
    struct Again {
        Graphics* g;
        ~Again() {
            if (g && !g->IsDeviceLost()) g->BeginFrame();
        }
    } again{in_frame ? drawing : nullptr};
    if (BeginLoadingFrame()) {
        if (loading_widget_) {
            loading_widget_->SetIsActive(false);
            loading_widget_->Render(true);
        }
        if (Graphics* g = Graphics::GetInstance()) {
            g->EndFrame();
            g->Present();
        }
    } else {
        // Nothing can be shown (no window, or it has not the focus): the next load has a frame
        // of its own all the same.
        luaplus::FrameShare::NewFrame();
    }
}

bool GameApp::DrawLoadingFrame() {
    if (!BeginLoadingFrame()) return false;
    ++loading_frames_;
    last_loading_frame_ = FrameTimer::GetInstance().Now();
    if (loading_widget_) {
        loading_widget_->SetIsActive(false);
        loading_widget_->Render(true);
    }
    return true;
}

bool GameApp::BeginLoadingFrame() {
    Graphics* g = Graphics::GetInstance();
    if (!g || !window_ || !window_->HasFocus() || g->IsDeviceLost()) return false;
    g->SetFiltering(true);
    g->ResetRenderStates();
    g->Clear(0xFFFFFFFFu, 1.0f, 0, kFrameClearAll);
    return g->BeginFrame();
}

bool GameApp::EndLoadingFrame() {
    FontManager::GetInstance().Render();
    dd::DebugDraw::GetInstance().Render();
    if (sound_) sound_->Update(0.1f);
    if (Graphics* g = Graphics::GetInstance()) {
        g->EndFrame();
        g->Present();
        g->SetFiltering(true);
    }
    if (!window_) return false;
    window_->Idle();
    window_->PumpMessages(0.1f);
    if (window_->IsQuitRequested()) {
        window_->OnShutdown();
        return false;
    }
    return true;
}

bool GameApp::AskToQuit() {
    // Before the question's popup is loaded (during loading) the window quits at once, as
    // intended: that is no error.
    gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
    const gameflow::UIPopup* question = popups->FindPopup("Yesno", false);
    if (!question || !question->GetPanel()) return false;
    // Yes quits; the window keeps running the frame loop until the quit flag ends it.
    return popups->ShowYesNo(
        "QUIT_YESNO",
        [this](int, ui::UIWidget*) {
            if (window_) window_->RequestQuit();
        },
        nullptr, false, "YES", "NO");
}

// --- frame loop -----------------------------------------------------------------------------

void GameApp::PaceFrame() {
    // With vsync asked for but presents that do not wait (no screen, or a driver without
    // vsync), frames start at most at the display rate: the rest of a frame's time is slept.
    FrameTimer& timer = FrameTimer::GetInstance();
    Graphics* g = Graphics::GetInstance();
    const bool pace = config_.vsync && g && window_ && !g->PresentWaitsForDisplay();
    double now = timer.Now();
    if (pace && frame_started_ > 0.0) {
        // A clock that went back (a new time source) waits at most one period, never longer.
        const double left = std::min(kFramePeriod, kFramePeriod - (now - frame_started_));
        if (left > 0.001) {
            window_->Sleep(unsigned(left * 1000.0));
            now = timer.Now();
        }
    }
    frame_started_ = now;
}

bool GameApp::Tick() {
    if (in_frame_) return !IsQuitting();
    struct InFrame {
        bool& flag;
        explicit InFrame(bool& f) : flag(f) { flag = true; }
        ~InFrame() { flag = false; }
    } in_frame(in_frame_);
    FrameTimer& timer = FrameTimer::GetInstance();
    PaceFrame();
    window_->PumpMessages(timer.GetFrameTime());
    if (!window_->IsQuitRequested()) {
        util::Profiler& profiler = util::Profiler::GetInstance();
        profiler.FrameStart();
        timer.Update();
        gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        flow->Update();
        if (flow->DrewLastFrame()) ++presented_frames_;
        // Pictures no screen drew lately go once their textures pass the cache's limit; the
        // storage the device keeps of released ones for new ones fits in what the limit leaves.
        res::ResMan& resources = res::ResMan::GetInstance();
        resources.Trim();
        if (Graphics* g = Graphics::GetInstance()) g->TrimKeptTextures(resources.GetCacheRoom());
        // Once a screen change is over (the screen left has freed what it made), the heap
        // gives its free pages back, or the holes those blocks leave stay resident. That takes
        // a few milliseconds: it waits for a frame with nothing else due, a few frames after
        // the fade-in and its save.
        if (flow->GetCurrentStateName() != saved_state_) {
            trim_heap_ = true;
            trim_wait_ = kTrimWaitFrames;
        }
        if (trim_heap_ && !flow->GetTransitions().IsRunning() && !save_after_switch_ &&
            --trim_wait_ <= 0) {
            malloc_trim(0);
            trim_heap_ = false;
            ++heap_trims_;
        }
        profiler.FrameEnd();
        SaveAtMilestones();
    }
    window_->Idle();
    return !IsQuitting();
}

void GameApp::SaveAtMilestones() {
    // A popup closed (the settings' Done, the players list) or the state changed (a level ended,
    // a screen left): what changed is written, so that a crash loses at most the step in play.
    // A state changed under a transition is written once the transition is over: the frame
    // that switched has loaded the new screen and is the way in's longest already.
    gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
    const int popups = gameflow::UIPopupManager::GetInstance()->GetVisibleCount();
    const std::string& state = flow->GetCurrentStateName();
    if (state != saved_state_) save_after_switch_ = true;
    const bool waits = save_after_switch_ && flow->GetTransitions().IsRunning();
    const bool milestone = !waits && (popups < saved_popups_ || save_after_switch_);
    saved_popups_ = popups;
    saved_state_ = state;
    if (!milestone) return;
    save_after_switch_ = false;
    SaveIfChanged();
}

bool GameApp::SaveIfChanged() {
    if (!rms_ || !rms_->IsLoaded() || !rms_->HasUnsavedChanges()) return true;
    return rms_->Save();
}

bool GameApp::FlowHost::IsWindowInactive() { return app_.window_ && app_.window_->IsInactive(); }

bool GameApp::FlowHost::IsWindowFullscreen() {
    return app_.window_ && app_.window_->IsFullscreen();
}

bool GameApp::FlowHost::WindowHasFocus() { return app_.window_ && app_.window_->HasFocus(); }

bool GameApp::FlowHost::IsAltKeyDown() { return app_.window_ && app_.window_->IsAltKeyDown(); }

void GameApp::FlowHost::Sleep(unsigned ms) {
    if (app_.window_) app_.window_->Sleep(ms);
}

bool GameApp::FlowHost::ResetDevice() { return app_.ResetDevice(); }

void GameApp::OnWindowFocusGained() { gameflow::GameFlowManager::GetInstance()->OnFocusGained(); }

void GameApp::OnWindowFocusLost() { gameflow::GameFlowManager::GetInstance()->OnFocusLost(); }

void GameApp::SetFocusTime(double seconds) {
    gameflow::GameFlowManager::GetInstance()->SetFocusTime(seconds);
}

// --- shut-down ------------------------------------------------------------------------------

bool GameApp::Shutdown() {
    // What data runs on the way out (the state's exit) has one frame's share, and no loading
    // screen to show.
    luaplus::FrameShare::SetPresenter(nullptr);
    luaplus::FrameShare::SetClock(nullptr);
    if (luaplus::FrameShare::Framed()) luaplus::FrameShare::NewFrame();
    if (window_) window_->OnShutdown();
    if (sound_) sound_->StopAll();
    VT_LOG(MSG_INIT, "Server connection shutdown");
    // The current state exits; the states, delayed scripts and transitions go.
    gameflow::GameFlowManager::GetInstance()->Shutdown();
    luaplus::FrameShare::End();
    VT_LOG(MSG_INIT, "Gameflow manager shutdown");
    FontManager::GetInstance().Shutdown();
    VT_LOG(MSG_INIT, "Font manager shutdown");
    GetConsole().Shutdown();
    VT_LOG(MSG_INIT, "Console shutdown");
    SwearFilter::GetInstance().Clear();
    gameflow::GameFlowManager::GetInstance()->SetCamera(nullptr);
    camera_.reset();
    gameflow::UIPopupManager::GetInstance()->Shutdown();
    GetUIMan()->Clear();
    scene::ShutdownScene();
    // Skins and sprites hold images: they go while the renderer that made them is still there,
    // after everything that draws from them.
    ui::UISkinSet::GetInstance()->DeleteAll();
    ui::SpriteSet::GetInstance()->DeleteAll();
    VT_LOG(MSG_INIT, "UI shutdown");
    if (Graphics* g = Graphics::GetInstance()) {
        g->SetPresentListener(nullptr);
        g->Shutdown();
        Graphics::DestroyInstance();
    }
    VT_LOG(MSG_INIT, "Graphics shutdown");
    // A later start in this process reads its own files: the files loaded and refused are
    // forgotten (a loaded one stays with whoever still holds it).
    res::ResMan& resources = res::ResMan::GetInstance();
    resources.GetResources().Clear();
    resources.ForgetRefusals();
    script_.reset();
    loading_widget_ = nullptr;
    loading_progress_ = nullptr;
    GetUIMan()->SetLoadingHost(nullptr);
    audio::AudioSet::SetProgressCallback(nullptr);
    // The program's entry saved just before: the file is written again only when something
    // changed since.
    if (rms_ && rms_->IsLoaded() && ShouldSaveOnExit() && rms_->HasUnsavedChanges()) rms_->Save();
    DeleteRMS();
    return true;
}

void GameApp::OnDeviceLost() { GetUIMan()->OnDeviceLost(); }

void GameApp::OnDeviceRestored() { GetUIMan()->OnDeviceRestored(); }
