// The application object: it owns the window handler and the save store, reads config.ini,
// settles the language, runs the start-up sequence, the frame loop and the shut-down. A game
// derives from it and fills its hooks. Each frame it pumps the window's messages, updates the
// frame timer and runs the game flow's update, which updates and draws the current state; it
// installs itself in the game flow for the window's state and the device reset.
#pragma once

#include <memory>
#include <optional>
#include <string>

#include "core/game_rms.h"
#include "core/shell/window_handler.h"
#include "core/state_holder.h"
#include "gameflow/game_flow_manager.h"

namespace audio {
class Audio;
}
namespace camera {
class FbCamera;
}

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
    virtual bool OnStartUp();
    virtual void CreateGameScript();
    // The save store of the file at `path` (the save folder + GetSaveFileName()).
    virtual std::unique_ptr<GameRMS> CreateGameRMS(const std::string& path);
    virtual void ReadConfig(const std::string& file);

    bool StartWindowAndGraphics();

    camera::FbCamera* GetCamera() const { return camera_.get(); }

    // The sound back end the game started (null while there is none); paused while the window
    // has no focus and stopped at shut-down.
    void SetSoundBackEnd(audio::Audio* sound) { sound_ = sound; }
    audio::Audio* GetSoundBackEnd() const override { return sound_; }

    WindowHandler* GetWindow() const { return window_.get(); }
    GameRMS* GetRMS() const { return rms_.get(); }
    const std::string& GetSaveName() const { return save_name_; }
    const GameConfig& GetConfig() const { return config_; }
    bool IsFullscreen() const { return fullscreen_; }
    // Full screen (true) or windowed (false) for this run, whatever the save store says; the
    // stored setting is left as it is. Unset: the stored setting decides.
    void SetDisplayModeOverride(std::optional<bool> fullscreen) { display_override_ = fullscreen; }
    // Frames drawn and presented since start-up.
    int GetPresentedFrames() const { return presented_frames_; }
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

    // Makes the save store anew and installs it as the run's (GetRMS).
    void ReplaceRMS();
    // Uninstalls and deletes the save store.
    void DeleteRMS();

    std::unique_ptr<WindowHandler> window_;
    audio::Audio* sound_ = nullptr;
    std::unique_ptr<camera::FbCamera> camera_;
    script::StateHolder config_holder_;  // the Lua state of config.ini
    int loading_steps_ = 0;
    int loading_total_ = 1000;
    std::unique_ptr<GameRMS> rms_;
    std::string save_name_;
    bool fullscreen_ = false;
    std::optional<bool> display_override_;
    int presented_frames_ = 0;
    double frame_started_ = 0.0;  // frame timer clock at the start of the last frame
    std::string start_error_;
    GameConfig config_;
    std::string language_;
    std::string language_file_;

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
};
