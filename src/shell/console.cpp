/*
 * Runs Lua text on one state held by the console and draws the log and a typed line over the game.
 * Log text comes in through a sink set in front of the log's earlier callback and ends in a
 * history of limited length. Keys and characters edit the line, and Return gives it to Command; Do
 * and RunData go through Run instead, which uses the data-script runner. Load has to come first,
 * as these calls return 0 without a state, and Shutdown brings the console back to that condition.
 */
#include "shell/console.h"

#include <csignal>

#include "core/log.h"
#include "platform/luaplus/live_objects.h"
#include "platform/luaplus/run_guard.h"
#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_text.h"
#include "render/graphics.h"
#include "render/image.h"
#include "render/text/font.h"
#include "render/text/font_manager.h"

namespace console {

namespace {

Log::OutputCallback g_nextCallback = nullptr;

// While one lives (the outermost of nested ones does the work), SIGINT and SIGTERM stop the
// running script and then reach the handler they had before (the program's orderly quit), if
// it is a function.
class InterruptOnQuitSignals {
public:
    InterruptOnQuitSignals() {
        // When a typed command's script calls Do, depth_ goes from 1 to 2 and the inner object
        // stops here. Otherwise previous_ would be filled with OnQuitSignal itself, and the
        // handler would call itself without end.
        if (depth_++ > 0) return;
        struct sigaction action {};
        action.sa_handler = &OnQuitSignal;
        sigemptyset(&action.sa_mask);
        for (int i = 0; i < 2; ++i) {
            // The handler reads the previous one: it is in place before the new one is.
            sigaction(kSignals[i], nullptr, &previous_[i]);
            // Remembered per signal, so the destructor puts back only what was really replaced.
            installed_[i] = sigaction(kSignals[i], &action, nullptr) == 0;
        }
    }
    ~InterruptOnQuitSignals() {
        if (--depth_ > 0) return;
        for (int i = 0; i < 2; ++i)
            if (installed_[i]) sigaction(kSignals[i], &previous_[i], nullptr);
    }
    InterruptOnQuitSignals(const InterruptOnQuitSignals&) = delete;
    InterruptOnQuitSignals& operator=(const InterruptOnQuitSignals&) = delete;

private:
    static constexpr int kSignals[2] = {SIGINT, SIGTERM};
    static void OnQuitSignal(int sig) {
        luaplus::InterruptRuns();
        const struct sigaction& previous = previous_[sig == SIGTERM ? 1 : 0];
        // SIG_DFL and SIG_IGN are marker values rather than functions, and a handler set with
        // SA_SIGINFO takes three arguments, so none of these can be called with the signal number
        // alone.
        if ((previous.sa_flags & SA_SIGINFO) == 0 && previous.sa_handler != SIG_DFL &&
            previous.sa_handler != SIG_IGN)
            previous.sa_handler(sig);
    }
    static inline int depth_ = 0;
    static inline struct sigaction previous_[2] = {};
    static inline bool installed_[2] = {};
};

void LogSink(const char* text) {
    Console::OnLogText(text);
    if (g_nextCallback) g_nextCallback(text);
}

}  // namespace

Console::Console() { HookLog(); }

Console::~Console() {
    Log& log = Log::GetInstance();
    // The earlier callback goes back only while the sink is still the installed one, so a callback
    // set since then is not overwritten.
    if (log.GetOutputCallback() == &LogSink) log.SetOutputCallback(g_nextCallback);
    Shutdown();
}

void Console::HookLog() {
    Log& log = Log::GetInstance();
    // Load hooks again after the constructor did. Without this test the sink would be stored as
    // its own next callback, and the first log text would recurse without end.
    if (log.GetOutputCallback() == &LogSink) return;
    g_nextCallback = log.GetOutputCallback();
    log.SetOutputCallback(&LogSink);
}

void Console::Load(const std::string& file) {
    HookLog();
    state_ = script::CreateLuaState(script::StateUse::kScripts);
    if (!state_) return;
    // A file that cannot be loaded is only logged: the state stays, and the background, the sizes
    // and the Lua bindings are still set up.
    if (!script::LoadScript(state_.get(), file))
        VT_LOG(MSG_WARNING, "Unable to open Console file " << file);
    background_.reset();
    if (Graphics* g = Graphics::GetInstance()) background_.reset(g->LoadImage("ui_img/blue.png"));
    text_height_ = script::GetGlobalFloat("Console", state_.get(), "TextHeight", text_height_);
    prompt_pos_ = script::GetGlobalFloat("Console", state_.get(), "PromptPos", prompt_pos_);
    background_height_ =
        script::GetGlobalFloat("Console", state_.get(), "BackgroundHeight", background_height_);
    RegisterLua(state_->GetCState());
}

void Console::Shutdown() {
    background_.reset();
    // Waiting scripts go before the state they would run on, and their holders are told to stop
    // waiting.
    kept_.Clear();
    state_.reset();
    // Nothing typed or bound can run any more.
    open_ = false;
    input_.clear();
    bindings_.clear();
}

int Console::Do(const std::string& text, const std::string& from) {
    return Run(text, from, nullptr, luaplus::FrameShare::Pot::kEngine);
}

int Console::RunData(const std::string& text, const std::string& from,
                     const std::shared_ptr<luaplus::RunAccount>& account) {
    return Run(text, from, account, luaplus::FrameShare::Pot::kData);
}

int Console::Run(const std::string& text, const std::string& from,
                 const std::shared_ptr<luaplus::RunAccount>& kept, luaplus::FrameShare::Pot pot) {
    if (!state_ || text.empty()) return 0;
    // The caller's strings may go with what the script deletes (a widget, a transition).
    const std::string lua = text;
    const std::string origin = from;
    // Sharing ownership here keeps the account alive through the run, even if the script deletes
    // whatever held it.
    const std::shared_ptr<luaplus::RunAccount> account = kept;
    bool ok;
    {
        InterruptOnQuitSignals signals;
        ok = script::RunDataScript(state_.get(), lua, origin, account, pot);
    }
    // The echo follows the run, whether it succeeded or failed, so it stands below what the script
    // itself logged.
    if (echo_) AddLine(lua);
    return ok ? 1 : -1;
}

int Console::Command(const std::string& lua) {
    if (!state_ || lua.empty()) return 0;
    // Typed commands have no budget (they may run long work), but SIGINT and SIGTERM stop them
    // and reach the program's own handler (an orderly quit, the save written).
    bool ok;
    {
        InterruptOnQuitSignals signals;
        luaplus::RunLimits limits;
        limits.interruptible = true;
        limits.call_gate = &luaplus::LiveObjectsGate;
        // The guard works by scope: it has to exist before RunString and still be alive when
        // WasInterrupted is asked.
        luaplus::RunGuard guard(state_->GetCState(), limits);
        // By Lua's convention for chunk names, a leading "=" has the rest shown as it stands, so
        // messages name (console) instead of quoting the source.
        ok = state_->RunString(lua, "=(console)");
        if (guard.WasInterrupted()) VT_LOG(MSG_WARNING, "Console command interrupted");
    }
    if (echo_) AddLine(lua);
    return ok ? 1 : -1;
}

void Console::AddLine(const std::string& line) {
    if (line.empty()) return;
    std::string text = line;
    if (text.back() == '\n') text.pop_back();
    history_.push_back(std::move(text));
    while (history_.size() > kMaxHistory) history_.erase(history_.begin());
}

int Console::OnLogText(const char* text) {
    if (text) GetConsole().AddLine(text);
    return 1;
}

// Keeps one entry per key code: binding a code again replaces its script in place. An empty script
// leaves the entry there but OnKeyDown skips it.
void Console::BindKey(int code, const std::string& lua) {
    for (KeyBinding& b : bindings_) {
        if (b.code == code) {
            b.lua = lua;
            return;
        }
    }
    bindings_.push_back(KeyBinding{code, lua});
}

void Console::OnKeyDown(input::KeyState* key) {
    if (!key) return;
    const int code = key->code;
    // A binding may bind keys itself: run copies.
    const std::vector<KeyBinding> bindings = bindings_;
    // Bindings come before the tests below, so they run with the console closed, open or disabled.
    for (const KeyBinding& b : bindings)
        if (b.code == code && state_ && !b.lua.empty())
            Do(b.lua, "the binding of key " + std::to_string(code));
    if (disabled_) return;
    if (!open_) {
        // The return after this keeps the press that opens the console from reaching the F11 case
        // below, which would close it at once.
        if (code == win32::vk::F11) open_ = true;
        return;
    }
    switch (code) {
        case win32::vk::Back:
            // A whole character: its UTF-8 continuation bytes, then its lead byte.
            while (!input_.empty() && (static_cast<unsigned char>(input_.back()) & 0xC0) == 0x80)
                input_.pop_back();
            // For "é", stored as C3 A9, the loop takes A9 and this takes C3; for an ASCII letter
            // the loop does nothing.
            if (!input_.empty()) input_.pop_back();
            break;
        case win32::vk::Return: {
            const std::string line = input_;
            AddLine(line);
            Command(line);
            commands_.push_back(line);
            // One past the newest entry, so the next Up brings back the line just entered.
            command_pos_ = int(commands_.size());
            input_.clear();
            break;
        }
        case win32::vk::Up:
            // With three commands the position is 3 after Return; Up moves it to 2, 1 and 0, where
            // it stays. With none it is 0 already, so the index is never out of range.
            if (command_pos_ > 0) {
                --command_pos_;
                input_ = commands_[size_t(command_pos_)];
            }
            break;
        case win32::vk::Down: {
            const int size = int(commands_.size());
            // With three commands Down goes from 0 to 1 to 2 and stays there. At 3, the place
            // after Return, it does nothing, so the typed line is left alone.
            if (command_pos_ != size && command_pos_ != size - 1) {
                ++command_pos_;
                input_ = commands_[size_t(command_pos_)];
            }
            break;
        }
        case win32::vk::Insert:
            if (input::IsShiftDown()) {
                std::string text;
                if (input::GetClipboardText(text)) input_ += text;
            }
            break;
        case win32::vk::F11:
            open_ = false;
            break;
        default:
            break;
    }
}

void Console::OnChar(int code) {
    if (!open_ || disabled_) return;
    // Characters arrive as UTF-16 units; the line holds UTF-8, as every Lua string does.
    const char32_t unit = char32_t(code & 0xFFFF);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        pending_high_surrogate_ = unit;
        return;
    }
    char32_t c = unit;
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (!pending_high_surrogate_) return;  // half a character: nothing to type
        // Each half carries 10 bits. D83D then DE00 gives 10000 + (3D << 10) + 200 = 1F600, all in
        // hexadecimal.
        c = 0x10000 + ((pending_high_surrogate_ - 0xD800) << 10) + (unit - 0xDC00);
    }
    // Also forgets a first half that an ordinary character followed, so it cannot pair with some
    // later second half.
    pending_high_surrogate_ = 0;
    if (c < 32 || c == 127) return;  // control characters come as keys
    win32::AppendUtf8(input_, c);
}

void Console::Render() {
    FontManager& fonts = FontManager::GetInstance();
    Font* font = fonts.GetDefaultFont();
    Graphics* g = Graphics::GetInstance();
    if (disabled_ || !open_ || !font || !g) return;
    if (background_) {
        g->SetTexture(0, background_.get());
        ScreenVertex quad[6];
        BuildQuad(math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, background_height_),
                  math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f), 0xFFFFFFFFu, quad);
        g->SetRenderState(RS_SRCBLEND, BLEND_SRCALPHA);
        g->SetRenderState(RS_DESTBLEND, BLEND_INVSRCALPHA);
        g->DrawVertices(quad, 6, PRIM_TRIANGLELIST);
    }
    const float lineHeight = font->GetLineHeight();
    float budget = text_height_;
    for (auto it = history_.rbegin(); it != history_.rend(); ++it) {
        math::Vec2 at, size;
        font->MeasureText(*it, math::Vec2(1.0f, 1.0f), at, size, 64);
        budget -= size.y;  // a whole line each: lines never overlap
        font->DrawText(*it, math::Vec2(0.02f, budget), math::Vec2(1.0f, 1.0f), 64, 0xFFFFFFFFu);
        // Tested after drawing, so the line that crosses the top edge is still shown in part.
        if (budget <= 0.0f) break;
    }
    // The typed line is an argument and not the format, so a percent sign in it is printed as it
    // is.
    fonts.Print(math::Vec2(0.01f, background_height_ - lineHeight), "%s", input_.c_str());
    fonts.Render();
}

}  // namespace console

console::Console& GetConsole() {
    static console::Console instance;
    return instance;
}
