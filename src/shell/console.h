// The drop-down Lua console, and the owner of the engine's one long-lived Lua state: every Lua
// string the engine runs (start-up strings, key bindings, UI and state scripts) runs on it
// through Do, in the data files' environment and budget; only typed commands (Command) have
// every library. F11 opens and closes it; it keeps the last 50 log lines, the commands entered
// (Up/Down walk them, Shift+Insert pastes) and key bindings that run Lua strings.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/input_manager.h"
#include "core/scripthelper.h"
#include "platform/luaplus/frame_share.h"
#include "shell/kept_line.h"

class Image;
struct lua_State;

namespace console {

class Console : public input::KeyboardListener {
public:
    static constexpr size_t kMaxHistory = 50;

    struct KeyBinding {
        int code = 0;
        std::string lua;
    };

    Console();
    ~Console() override;

    // Makes the Lua state, runs the console file on it, loads the background and registers
    // the class "Console" and the global "GetConsole".
    void Load(const std::string& file);
    // Runs a Lua string of the engine's own (a button or key of the game's, a step of the
    // start-up, a kept script of the engine's) on the console's state, as a data file runs: in
    // the data environment, under the data-file budget (script::RunDataScript), named by `origin`
    // in the log. It draws on the engine's own share of the frame (luaplus::FrameShare), so it
    // starts whatever data spent. SIGINT and SIGTERM stop it and still reach the program's own
    // handlers. 0 without a state or for an empty string, else 1 when it ran and -1 when it
    // failed or was refused (logged).
    int Do(const std::string& lua, const std::string& origin = std::string());
    // Runs a script of the data's (a widget's event, a state's enter or exit script) the same
    // way, on data's share of the frame: it does not start once too little of it is left (told,
    // folded by its origin). With `account` (a kept script's), on what is left of it. Returns as
    // Do.
    int RunData(const std::string& lua, const std::string& origin = std::string(),
                const std::shared_ptr<luaplus::RunAccount>& account = nullptr);
    // The line of scripts kept for a later frame (delayed scripts, the data's kept scripts): they
    // run on this state, as Do runs them.
    KeptLine& Kept() { return kept_; }
    // Runs a command typed at the console: every library and binding, no budget; a function data
    // defined runs as data whoever calls it. SIGINT and SIGTERM stop it and reach the program's
    // own handler (the program quits, its save written). Returns as Do.
    int Command(const std::string& lua);
    void BindKey(int code, const std::string& lua);
    void AddLine(const std::string& text);
    void SetDisabled(bool disabled) { disabled_ = disabled; }
    void Render();
    static int OnLogText(const char* text);
    static void RegisterLua(lua_State* L);
    // Deletes the background and the Lua state (application shut-down): Do then does nothing.
    // The console closes; the typed line, the key bindings and the kept scripts go.
    void Shutdown();

    void OnKeyDown(input::KeyState* key) override;
    // A typed character as a UTF-16 unit (a pair for characters beyond U+FFFF); it joins the
    // input line as UTF-8.
    void OnChar(int code) override;

    bool IsOpen() const { return open_; }
    void SetOpen(bool open) { open_ = open; }
    void SetEcho(bool on) { echo_ = on; }
    const std::vector<std::string>& GetHistory() const { return history_; }
    const std::string& GetInputLine() const { return input_; }
    const std::vector<KeyBinding>& GetBindings() const { return bindings_; }
    script::LuaState* GetState() const { return state_.get(); }
    float GetTextHeight() const { return text_height_; }
    float GetPromptPos() const { return prompt_pos_; }
    float GetBackgroundHeight() const { return background_height_; }

private:
    // Puts the console's log sink in front of whatever callback the log has.
    void HookLog();
    int Run(const std::string& lua, const std::string& origin,
            const std::shared_ptr<luaplus::RunAccount>& account, luaplus::FrameShare::Pot pot);

    bool open_ = false;
    bool disabled_ = false;
    bool echo_ = true;
    std::unique_ptr<Image> background_;
    std::vector<std::string> history_;
    std::string input_;
    std::unique_ptr<script::LuaState> state_;
    float prompt_pos_ = 0.4f;
    float background_height_ = 0.45f;
    float text_height_ = 0.35f;
    char32_t pending_high_surrogate_ = 0;  // first half of a character typed in two units
    int command_pos_ = 0;
    std::vector<std::string> commands_;
    std::vector<KeyBinding> bindings_;
    KeptLine kept_{[this](const script::KeptScript& kept, KeptLine::Source source) {
        return source == KeptLine::Source::kEngine ? Do(kept.code, kept.origin)
                                                   : RunData(kept.code, kept.origin, kept.account);
    }};
};

}  // namespace console

console::Console& GetConsole();
