// The application object: it owns the window handler and the save store, reads config.ini,
// settles the language, runs the start-up sequence (boot splash, loading screen), the frame loop
// and the shut-down. A game derives from it and fills its hooks. Each frame it pumps the
// window's messages, updates the frame timer and runs the game flow's update, which updates and
// draws the current state; it installs itself in the game flow for the window's state and the
// device reset. It also supplies the screens every game shares: the settings, language, profile,
// profile creation, prompt, yes/no and pause popups, the in-game panel, the main menu and the
// credits (CreateBuiltInScreens).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/game_rms.h"
#include "core/state_holder.h"
#include "gameflow/game_flow_manager.h"
#include "shell/window_handler.h"
#include "uikit/ui_context.h"

namespace audio {
class Audio;
}
namespace camera {
class FbCamera;
}
namespace gameflow {
class UIPopup;
}
namespace ui {
class UIWidget;
class UIProgress;
}  // namespace ui
class BootLoader;
class GameScript;

// Values of the table "Config" of config.ini.
struct GameConfig {
    std::string save_file = "quellfar";            // "SaveFile"
    bool force_lang = false;                       // "ForceLang"
    std::string language = "auto";                 // "Language" (read, not used)
    std::string cheat_profile = "q_go_to_wobble";  // "CheatProfile"
    bool vsync = true;                             // "VSync": false presents at once
};

class GameApp : public WindowApplication {
public:
    static constexpr const char* kDefaultSaveName = "quellfar";
    static constexpr const char* kDefaultCheatProfile = GameRMS::kDefaultCheatProfile;
    static constexpr unsigned kMaxSaveNameLength = 64;

    // Owns the window handler and installs itself in it. Picks the start-up language, then
    // opens the log.
    GameApp(std::unique_ptr<WindowHandler> window, const std::string& script_path,
            const std::string& log_path);
    virtual ~GameApp();
    GameApp(const GameApp&) = delete;
    GameApp& operator=(const GameApp&) = delete;

    // The application of the run; null while there is none.
    static GameApp* GetInstance();

    virtual bool Init();
    virtual bool Shutdown();
    virtual bool Tick();
    virtual void UpdateLoadingScreen();
    virtual bool Quit();
    virtual bool ResetDevice();
    virtual bool ShouldSaveOnExit();
    virtual void InitFonts() = 0;
    virtual void InitAudioAndSplash() = 0;
    virtual void BindKeys() = 0;
    virtual void SetUpGame() = 0;
    virtual std::string GetSaveFileName() = 0;
    virtual void MountArchives() = 0;
    virtual bool IsFullscreenAllowed();
    virtual bool IsFullscreenForced();
    // The profile name that turns cheat mode on (config.ini "CheatProfile"; empty: none).
    virtual std::string GetCheatProfileName();
    virtual bool IsCheatMode();
    std::string GetLanguageFilePath(const std::string& language) override;
    // The UI's device resources around a device reset.
    void OnDeviceLost() override;
    void OnDeviceRestored() override;
    // The window's focus: the game flow's current state hears of it, and the pause after the
    // focus returned starts.
    void OnWindowFocusGained() override;
    void OnWindowFocusLost() override;
    void SetFocusTime(double seconds) override;
    std::string GetDefaultLanguage() override;
    virtual bool HasMainMenu();
    virtual bool IsQuitting();
    // The popup of the built-in screens: refreshed from the save store, and with `bind` wired
    // to their handlers. A null popup, or one without a panel, is ignored.
    virtual void SetUpSettingsPopup(gameflow::UIPopup* popup, bool bind);
    // The profile creation popup when there is room for a profile, else the "too many" prompt.
    virtual void ShowCreateProfilePopup();
    // The settings popup, refreshed from the save store.
    void OpenSettings();
    // The players popup, or the profile creation popup while there is no player.
    void ChangeUser();
    virtual bool OnStartUp();
    virtual void CreateGameScript();
    // The save store of the file at `path` (the save folder + GetSaveFileName()).
    virtual std::unique_ptr<GameRMS> CreateGameRMS(const std::string& path);
    virtual void ReadConfig(const std::string& file);
    // The popups, the in-game panel, and with a main menu the "MainMenu" and "credits" states.
    // The game calls it from SetUpGame.
    virtual void CreateBuiltInScreens();
    // The .ui file a built-in popup is loaded from: a game may give its own layout of a popup
    // (same popup name, its own widget names). By default the engine's file.
    virtual std::string BuiltInPopupFile(const std::string& file) { return file; }
    // The panel files SetUpGame reads (the built-in screens here; a game adds its own), counted
    // up front so that the loading bar fills once for the whole start-up.
    virtual std::vector<std::string> StartUpPanels();
    virtual void SetUpProfilePopup(gameflow::UIPopup* popup, bool bind);
    virtual void SetUpCreateProfilePopup(gameflow::UIPopup* popup, bool bind);

    bool StartWindowAndGraphics();
    // A player asked to close the window: the "QUIT_YESNO" question; false when it cannot show.
    bool AskToQuit() override;

    // --- boot splash --------------------------------------------------------------------------
    // Plays the pages of the file until they end or the window is asked to quit (the game's
    // InitAudioAndSplash calls it).
    void PlayBootSplash(const std::string& file);
    // Reads the pages and shows the first one at once; PlayBootSplash of the same file goes on
    // from there (a game starts the splash before loading its sounds and pointer).
    void BeginBootSplash(const std::string& file);
    // The splash while it plays, else null.
    BootLoader* GetBootLoader() const { return boot_loader_; }
    // Off: PlayBootSplash plays nothing (the command line's --no-splash).
    void SetSplashEnabled(bool on) { splash_enabled_ = on; }

    // --- loading screen -----------------------------------------------------------------------
    // One step of the loading screen (the UI manager's loading host).
    void LoadingStep();
    // False (nothing drawn) unless the window has the focus; else the frame is begun.
    bool BeginLoadingFrame();
    // Draws the loading screen into a frame begun; false when none could be begun.
    bool DrawLoadingFrame();
    // Shows the loading screen now, for data that took its frame's time while the engine loads
    // (luaplus::FrameShare::SetPresenter).
    void PresentLoadingFrame();
    // Ends and presents the frame, then lets the window breathe; false once it is quitting.
    bool EndLoadingFrame();
    // Steps announced by the loaders from their data (the loading total grows by them; a step
    // nobody announced grows it by one).
    void ExpectLoading(int steps);
    int GetLoadingTotal() const { return loading_total_; }
    // A game that knows how many steps its start-up takes fixes the total: the loaders'
    // announcements no longer grow it (only steps past it do).
    void FixLoadingTotal(int total) {
        loading_total_ = total;
        loading_total_fixed_ = true;
    }
    // Loading steps that came closer together than this draw one frame.
    static constexpr double kLoadingFrameSeconds = 1.0 / 60.0;
    int GetLoadingFramesDrawn() const { return loading_frames_; }
    int GetLoadingSteps() const { return loading_steps_; }
    // Times the bar started again from where it stood: announced after all before was loaded.
    int GetLoadingRounds() const { return loading_rounds_; }
    ui::UIWidget* GetLoadingWidget() const { return loading_widget_; }
    ui::UIProgress* GetLoadingProgress() const { return loading_progress_; }

    // --- built-in screens ---------------------------------------------------------------------
    // The first profile shown by the profile list (kept between openings).
    int GetProfileFirstRow() const { return profile_first_row_; }

    camera::FbCamera* GetCamera() const { return camera_.get(); }

    // The sound back end the game started (null while there is none); paused while the window
    // has no focus and stopped at shut-down.
    void SetSoundBackEnd(audio::Audio* sound) { sound_ = sound; }
    audio::Audio* GetSoundBackEnd() const override { return sound_; }

    WindowHandler* GetWindow() const { return window_.get(); }
    GameScript* GetGameScript() const { return script_.get(); }
    // True while Tick runs: a frame is never started inside another.
    bool IsInFrame() const { return in_frame_; }
    GameRMS* GetRMS() const { return rms_.get(); }
    // Writes the save store when it differs from the file (atomic); false when that failed. The
    // store is written when a profile is made, picked or deleted, whenever a popup closes or the
    // state changes, and at exit.
    bool SaveIfChanged();
    const std::string& GetSaveName() const { return save_name_; }
    const GameConfig& GetConfig() const { return config_; }
    bool IsFullscreen() const { return fullscreen_; }
    // Full screen (true) or windowed (false) for this run, whatever the save store says; the
    // stored setting is left as it is. Unset: the stored setting decides.
    void SetDisplayModeOverride(std::optional<bool> fullscreen) { display_override_ = fullscreen; }
    // Frames of the game drawn and presented since start-up (the splash and the loading screen
    // not counted).
    int GetPresentedFrames() const { return presented_frames_; }
    // Times the heap gave its free pages back after a screen change.
    int GetHeapTrims() const { return heap_trims_; }
    // Every picture presented since the device was made: the splash, the loading screen and the
    // game's frames.
    int GetPresentedPictures() const { return presented_pictures_; }
    // The most work counted between two pictures presented (units: luaplus::FrameShare::Work),
    // and the longest time the program's thread worked between two (CPU seconds: what bench/
    // measures beside it), since they were last reset.
    long long GetMostWorkBetweenPictures() const { return most_picture_work_; }
    double GetLongestPictureGap() const { return longest_picture_gap_; }
    void ResetLongestPictureGap() {
        longest_picture_gap_ = 0;
        most_picture_work_ = 0;
    }
    // Asks to quit, as QuitGame() does, once this many pictures were presented, wherever the
    // start-up is (the command line's --presents, for timing the start-up); 0: no limit. Set
    // before Init.
    void SetPresentLimit(int pictures) { present_limit_ = pictures; }
    // The generators' seed taken by Init; 0: the wall clock.
    void SetRandomSeed(unsigned seed) { random_seed_ = seed; }
    // Why Init failed, in one line (empty when it did not fail or did not say).
    const std::string& GetStartError() const { return start_error_; }
    // The language whose string file was chosen last, and that file.
    const std::string& GetLanguage() const { return language_; }
    const std::string& GetLanguageFile() const { return language_file_; }

    // True for names that may be pasted into a file name: 1..64 letters, digits, '_' or '-'.
    static bool IsSafeSaveName(const std::string& name);
    // True for language names that may name a string file: 1..32 lower-case letters or '_'.
    static bool IsSafeLanguageName(const std::string& name);

protected:
    // Chooses the string file of `language` when it exists on disk, else that of "english",
    // and loads it into the string tables.
    void SelectLanguage(const std::string& language);
    // Reads config.ini into `config_`; keys that are missing or of another type keep their
    // defaults.
    virtual void ReadConfigValues(const std::string& file);
    // Sleeps what is left of the display's frame period when presents do not wait for it.
    void PaceFrame();
    static constexpr double kFramePeriod = 1.0 / 60.0;

    // Writes the save store when a popup closed or the state changed since the last frame.
    void SaveAtMilestones();
    // Makes the save store anew and installs it as the run's (GetRMS).
    void ReplaceRMS();
    // Uninstalls and deletes the save store.
    void DeleteRMS();

    // Handlers of the built-in screens.
    void ReturnFromCredits();
    void AskQuitFromMenu();
    void ToggleFullscreen(ui::UIWidget* widget);
    void ToggleHints();
    void OnSoundSlider(ui::UIWidget* widget);
    void OnMusicSlider(ui::UIWidget* widget);
    // A volume's check box: unticked mutes, ticked brings back the volume it muted.
    void OnVolumeBox(bool music, ui::UIWidget* widget);
    // Sets a volume on the back end and in the save; the box shows whether it is audible.
    void ApplyVolume(bool music, float volume);
    void PickProfile(ui::UIWidget* widget);
    void CloseProfiles();
    void AskDeleteProfile();
    void DeleteCurrentProfile();
    void ScrollProfiles(int rows);
    void CreateProfile();
    void CancelCreateProfile();
    // Popups by name: show (and the set-up of the shown one), hide, find.
    static gameflow::UIPopup* FindPopup(const std::string& name);
    gameflow::UIPopup* ShowPopup(const std::string& name);
    static void HidePopup(const std::string& name);

    std::unique_ptr<WindowHandler> window_;
    audio::Audio* sound_ = nullptr;
    std::unique_ptr<camera::FbCamera> camera_;
    script::StateHolder config_holder_;  // the Lua state of config.ini
    std::unique_ptr<GameScript> script_;
    BootLoader* boot_loader_ = nullptr;
    std::unique_ptr<BootLoader> splash_;  // the splash begun and not yet played out
    std::string splash_file_;
    ui::UIWidget* loading_widget_ = nullptr;
    ui::UIProgress* loading_progress_ = nullptr;
    int loading_steps_ = 0;
    int loading_total_ = 0;
    bool loading_total_fixed_ = false;
    int loading_rounds_ = 0;
    int loading_frames_ = 0;
    double last_loading_frame_ = 0.0;
    int profile_first_row_ = 0;
    float unmuted_music_ = 100.0f;  // what a muted volume's check box brings back
    float unmuted_sound_ = 100.0f;
    bool in_frame_ = false;
    bool splash_enabled_ = true;
    std::unique_ptr<GameRMS> rms_;
    std::string save_name_;
    bool fullscreen_ = false;
    std::optional<bool> display_override_;
    int presented_frames_ = 0;
    int presented_pictures_ = 0;
    double last_picture_cpu_ = 0;
    double longest_picture_gap_ = 0;
    long long most_picture_work_ = 0;
    int present_limit_ = 0;
    unsigned random_seed_ = 0;
    double frame_started_ = 0.0;  // frame timer clock at the start of the last frame
    std::string start_error_;
    GameConfig config_;
    std::string language_;
    std::string language_file_;
    bool credits_from_settings_ = false;  // the credits' Back opens the settings again
    int saved_popups_ = 0;                // popups shown at the last frame
    std::string saved_state_;             // the state of the last frame
    bool save_after_switch_ = false;      // a state change not written yet
    bool trim_heap_ = false;              // a screen change not over yet
    int trim_wait_ = 0;                   // frames with nothing due before the heap is trimmed
    int heap_trims_ = 0;
    static constexpr int kTrimWaitFrames = 10;

private:
    // What the game flow asks of the application: the window's flags, sleeping, the reset.
    class FlowHost : public gameflow::FlowHost {
    public:
        explicit FlowHost(GameApp& app) : app_(app) {}
        bool IsWindowInactive() override;
        bool IsWindowFullscreen() override;
        bool WindowHasFocus() override;
        bool IsAltKeyDown() override;
        void Sleep(unsigned ms) override;
        bool ResetDevice() override;

    private:
        GameApp& app_;
    };
    FlowHost flow_host_{*this};
    // What the UI kit's long loaders report their steps to.
    class LoadingHost : public ui::LoadingHost {
    public:
        explicit LoadingHost(GameApp& app) : app_(app) {}
        void ExpectLoading(int steps) override { app_.ExpectLoading(steps); }
        void StepLoading() override { app_.LoadingStep(); }

    private:
        GameApp& app_;
    };
    LoadingHost loading_host_{*this};
};
