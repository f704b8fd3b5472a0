// monkey: the real program (SDL window, OpenGL renderer, the data beside this tool) driven by
// random input from a seed: clicks, drags, keys, typed text with non-ASCII letters, close
// requests, focus changes, console lines that visit every screen, and the popups. A program
// that quits is started again. A watchdog ends the run when no frame finished for a while.
// On a clean run it prints one summary line on stdout; a hang is one line on stderr naming the
// seed and the action, and exit status 3. Sanitizer reports come from the runtime itself.
#include <SDL.h>
#include <pthread.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "app/program.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "platform/win32/win32_message_box.h"
#include "shell/console.h"
#include "tool_args.h"

namespace {

const char* const kName = "monkey";
const char* const kUsage =
    "Usage: monkey [--seed N] [--actions N] [--seconds N] [--hang-seconds N] [--keep]\n"
    "Runs the game on the data beside this program, headless, on random input from a seed.\n"
    "\n"
    "  --seed N          the seed of the input (default 1)\n"
    "  --actions N       stop after N actions (default 2000)\n"
    "  --seconds N       stop after N seconds, whichever comes first (default: no limit)\n"
    "  --hang-seconds N  a frame taking longer than this is a hang (default 30)\n"
    "  --keep            keep the save folder (its log) after a clean run\n"
    "  -h, --help        show this help and exit\n"
    "\n"
    "Prints one summary line on stdout. A hang prints one line on stderr and exits 3.\n";

// The screens of the demo game, reached as a content maker does: from the console. They are
// visited in turns (a shuffled round), so that a short run sees each of them.
const char* const kVisits[] = {"SetTransitionEffect('fade', 'MainMenu', '')",
                               "SetTransitionEffect('fade', 'start', '')",
                               "SetTransitionEffect('fade', 'market', '')",
                               "SetTransitionEffect('fade', 'workshop', '')",
                               "SetTransitionEffect('fade', 'credits', '')",
                               "SetTransitionEffect('fade', 'story', '')",
                               "SetTransitionEffect('fade', 'cinema', '')",
                               "SetTransitionEffect('fade', 'gallery', '')",
                               "SetTransitionEffect('fade', 'garden', '')",
                               "PlayStage('harbour')",
                               "PlayRoom('keeper_kitchen')"};
const char* const kConsoleLines[] = {
    "PlayRoom('keeper_kitchen')",
    "PlayRoom('keeper_study')",
    "PlayRoom('keeper_cellar')",
    "PlayRoom('no_such_room')",
    "PlayStage('harbour')",
    "PlayStage('')",
    "GoState('gallery')",
    "GoState('nowhere')",
    "print(GetCurrentState())",
    "ForceRedraw()",
    "ReloadImages()",
    "LoadLanguage('German')",
    "LoadLanguage('English')",
    "SetTransitionEffect('nothing', 'MainMenu', '')",
    "print(('x'):rep(100000))",
    "local t = {} t[t] = t print(t)",
    "error('monkey')",
    "for i = 1, 10 do GoState('market') end",
    "ForceSave()",
};
// Text typed into fields and the console, some of it beyond ASCII.
const char* const kTexts[] = {
    "Pip",     "Grüße aus Veltrassa",
    "ÆØÅ æøå", "日本語のテキスト",
    "😀🐙",      "ß",
    "a\tb",    "%s%s%n",
    "\\",      "'\"",
    "]]--",    "Ω≈ç√∫",
    "𝔘𝔫𝔦𝔠𝔬𝔡𝔢", "\xc3\x28",
    "x",
};
struct Key {
    SDL_Scancode scancode;
    SDL_Keycode sym;
};
const Key kKeys[] = {
    {SDL_SCANCODE_ESCAPE, SDLK_ESCAPE},
    {SDL_SCANCODE_RETURN, SDLK_RETURN},
    {SDL_SCANCODE_SPACE, SDLK_SPACE},
    {SDL_SCANCODE_TAB, SDLK_TAB},
    {SDL_SCANCODE_BACKSPACE, SDLK_BACKSPACE},
    {SDL_SCANCODE_DELETE, SDLK_DELETE},
    {SDL_SCANCODE_LEFT, SDLK_LEFT},
    {SDL_SCANCODE_RIGHT, SDLK_RIGHT},
    {SDL_SCANCODE_UP, SDLK_UP},
    {SDL_SCANCODE_DOWN, SDLK_DOWN},
    {SDL_SCANCODE_HOME, SDLK_HOME},
    {SDL_SCANCODE_END, SDLK_END},
    {SDL_SCANCODE_PAGEUP, SDLK_PAGEUP},
    {SDL_SCANCODE_PAGEDOWN, SDLK_PAGEDOWN},
    {SDL_SCANCODE_F1, SDLK_F1},
    {SDL_SCANCODE_F2, SDLK_F2},
    {SDL_SCANCODE_F3, SDLK_F3},
    {SDL_SCANCODE_F4, SDLK_F4},
    {SDL_SCANCODE_F5, SDLK_F5},
    {SDL_SCANCODE_F11, SDLK_F11},
    {SDL_SCANCODE_F12, SDLK_F12},
    {SDL_SCANCODE_A, SDLK_a},
    {SDL_SCANCODE_Z, SDLK_z},
    {SDL_SCANCODE_1, SDLK_1},
    {SDL_SCANCODE_LALT, SDLK_LALT},
    {SDL_SCANCODE_LSHIFT, SDLK_LSHIFT},
};

// A whole decimal number in 0..INT_MAX.
bool ParseNumber(const std::string& text, long& out) {
    if (text.empty() || text[0] < '0' || text[0] > '9') return false;
    char* end = nullptr;
    errno = 0;
    out = std::strtol(text.c_str(), &end, 10);
    return errno == 0 && *end == '\0' && out >= 0 && out <= INT_MAX;
}

// What the watchdog reads: when the last frame ended and the action under way.
std::atomic<double> g_last_beat{0.0};
std::atomic<long> g_action{0};
std::atomic<bool> g_done{false};
char g_doing[128] = "starting";  // written by the main thread only between beats

// The game's clock: it moves only when the game sleeps and by one display frame per frame, so
// that a seed plays the same game whatever the speed of the machine.
double g_clock = 1000.0;
constexpr double kFrameStep = 1.0 / 60.0;

double Seconds() {
    using namespace std::chrono;
    return duration<double>(steady_clock::now().time_since_epoch()).count();
}

class Monkey {
public:
    Monkey(unsigned seed, long actions, long seconds)
        : seed_(seed), max_actions_(actions), max_seconds_(seconds), random_(seed) {}

    // The whole run; false when the program could not start at all.
    bool Run() {
        const double start = Seconds();
        while (actions_ < max_actions_ && (max_seconds_ <= 0 || Seconds() - start < max_seconds_)) {
            if (!program_ && !StartProgram()) return false;
            Act();
            const int frames = 1 + int(random_() % 3);
            for (int i = 0; i < frames && program_; ++i) Frame();
        }
        StopProgram();
        return true;
    }

    void PrintSummary() const {
        std::string states, popups;
        for (const std::string& s : states_seen_) states += " " + s;
        for (const std::string& p : popups_seen_) popups += " " + p;
        std::printf("monkey: seed %u: %ld actions, %ld frames, %d starts; states:%s; popups:%s\n",
                    seed_, actions_, frames_, starts_, states.c_str(), popups.c_str());
    }

private:
    bool StartProgram() {
        auto handler = veltrassa::CreateWindowHandler();
        window_ = handler.get();
        // A sleep moves the clock (at least 10 ms: the splash pages and the loading screen
        // idle in 1 ms steps).
        handler->SetSleepFunction([](unsigned ms) { g_clock += std::max(ms, 10u) / 1000.0; });
        veltrassa::ProgramOptions options;
        options.no_splash = starts_ > 0 && random_() % 2 == 0;
        program_ = std::make_unique<veltrassa::Program>(std::move(handler), options);
        ++starts_;
        Doing("start");
        if (!program_->Start()) {
            std::fprintf(stderr, "monkey: seed %u: the program did not start: %s\n", seed_,
                         program_->StartError().c_str());
            program_.reset();
            return false;
        }
        sdl_ = window_->GetWindowSystem()->GetSdlWindow();
        PushWindow(SDL_WINDOWEVENT_FOCUS_GAINED);
        Beat();
        return true;
    }

    void StopProgram() {
        if (!program_) return;
        Doing("finish");
        program_->Finish();
        program_.reset();
        Beat();
    }

    void Frame() {
        const double start = g_clock;
        const bool running = program_->Tick();
        if (g_clock < start + kFrameStep) g_clock = start + kFrameStep;
        if (!running) {
            StopProgram();  // it quit (a close request answered yes): the next action restarts
            return;
        }
        ++frames_;
        Beat();
        gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        states_seen_.insert(flow->GetCurrentStateName());
        for (const auto& popup : gameflow::UIPopupManager::GetInstance()->GetPopups())
            if (popup->IsVisible()) popups_seen_.insert(popup->GetName());
    }

    void Beat() {
        g_action = actions_;
        g_last_beat = Seconds();
    }
    void Doing(const std::string& what) {
        std::snprintf(g_doing, sizeof g_doing, "%s", what.c_str());
    }

    int Pick(int n) { return int(random_() % unsigned(n)); }
    int X() { return Pick(1024 + 40) - 20; }  // a little outside the view too
    int Y() { return Pick(768 + 40) - 20; }

    void Act() {
        ++actions_;
        const int roll = Pick(100);
        if (roll < 25) {
            Click();
        } else if (roll < 33) {
            Drag();
        } else if (roll < 45) {
            PressKey();
        } else if (roll < 52) {
            TypeText();
        } else if (roll < 55) {
            Doing("close request");
            PushWindow(SDL_WINDOWEVENT_CLOSE);
        } else if (roll < 58) {
            const bool lose = Pick(2) == 0;
            Doing(lose ? "focus lost" : "focus gained");
            PushWindow(lose ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (roll < 78) {
            Visit();
        } else if (roll < 86) {
            ConsoleLine();
        } else if (roll < 96) {
            ShowPopup();
        } else {
            Wheel();
        }
    }

    // The next of a shuffled round of `n` (a new shuffle when a round is over).
    int NextInRound(std::vector<int>& round, int n) {
        if (round.empty()) {
            for (int i = 0; i < n; ++i) round.push_back(i);
            std::shuffle(round.begin(), round.end(), random_);
        }
        const int next = round.back();
        round.pop_back();
        return next;
    }

    void Motion(int x, int y) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.windowID = SDL_GetWindowID(sdl_);
        e.motion.x = x;
        e.motion.y = y;
        SDL_PushEvent(&e);
    }
    void Button(int x, int y, Uint8 button, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.windowID = SDL_GetWindowID(sdl_);
        e.button.button = button;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = Uint8(1 + Pick(2));
        e.button.x = x;
        e.button.y = y;
        SDL_PushEvent(&e);
    }
    void Key(const ::Key& key, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = SDL_GetWindowID(sdl_);
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = key.scancode;
        e.key.keysym.sym = key.sym;
        SDL_PushEvent(&e);
    }
    void Text(const std::string& utf8) {
        for (size_t at = 0; at < utf8.size(); at += 31) {
            SDL_Event e{};
            e.type = SDL_TEXTINPUT;
            e.text.windowID = SDL_GetWindowID(sdl_);
            const std::string part = utf8.substr(at, 31);
            std::snprintf(e.text.text, sizeof e.text.text, "%s", part.c_str());
            SDL_PushEvent(&e);
        }
    }
    void PushWindow(SDL_WindowEventID id) {
        SDL_Event e{};
        e.type = SDL_WINDOWEVENT;
        e.window.event = Uint8(id);
        e.window.windowID = SDL_GetWindowID(sdl_);
        SDL_PushEvent(&e);
    }

    void Click() {
        const int x = X(), y = Y();
        const Uint8 button = Pick(5) == 0 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        Doing("click " + std::to_string(x) + "," + std::to_string(y));
        Motion(x, y);
        Button(x, y, button, true);
        if (Pick(4) == 0) Frame();  // held over a frame
        if (program_) Button(x, y, button, false);
    }

    void Drag() {
        int x = X(), y = Y();
        Doing("drag from " + std::to_string(x) + "," + std::to_string(y));
        Motion(x, y);
        Button(x, y, SDL_BUTTON_LEFT, true);
        for (int step = Pick(8) + 1; step > 0 && program_; --step) {
            x += Pick(121) - 60;
            y += Pick(121) - 60;
            Motion(x, y);
            Frame();
        }
        if (program_) Button(x, y, SDL_BUTTON_LEFT, false);
    }

    void PressKey() {
        const ::Key& key = kKeys[Pick(int(sizeof kKeys / sizeof kKeys[0]))];
        Doing(std::string("key ") + SDL_GetScancodeName(key.scancode));
        Key(key, true);
        Key(key, false);
    }

    void TypeText() {
        std::string text = kTexts[Pick(int(sizeof kTexts / sizeof kTexts[0]))];
        if (Pick(10) == 0) text = std::string(size_t(200 + Pick(400)), 'W');
        Doing("text " + std::to_string(text.size()) + " bytes");
        Text(text);
    }

    void Wheel() {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(sdl_);
        e.wheel.y = Pick(7) - 3;
        Doing("wheel");
        SDL_PushEvent(&e);
    }

    // A console line typed as a player does: F11, the text, Return, F11.
    void TypeOnConsole(const std::string& line) {
        const ::Key f11{SDL_SCANCODE_F11, SDLK_F11}, enter{SDL_SCANCODE_RETURN, SDLK_RETURN};
        Key(f11, true);
        Key(f11, false);
        Frame();
        if (!program_) return;
        Text(line);
        Key(enter, true);
        Key(enter, false);
        Key(f11, true);
        Key(f11, false);
    }

    // Frames until no transition runs (at most ten seconds of the game's clock).
    void SettleTransitions() {
        gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        for (int i = 0; i < 600 && program_; ++i) {
            Frame();
            if (program_ && !flow->GetTransitions().IsRunning() && !flow->GetPendingState()) break;
        }
    }

    void Visit() {
        const char* line = kVisits[NextInRound(visits_, int(sizeof kVisits / sizeof kVisits[0]))];
        Doing(std::string("visit ") + line);
        TypeOnConsole(line);
        SettleTransitions();
    }

    void ConsoleLine() {
        const char* line = kConsoleLines[Pick(int(sizeof kConsoleLines / sizeof kConsoleLines[0]))];
        Doing(std::string("console ") + line);
        TypeOnConsole(line);
        SettleTransitions();
    }

    void ShowPopup() {
        const auto& popups = gameflow::UIPopupManager::GetInstance()->GetPopups();
        if (popups.empty()) return;
        const std::string name =
            popups[size_t(NextInRound(popups_, int(popups.size())))]->GetName();
        Doing("popup " + name);
        gameflow::UIPopupManager::GetInstance()->ShowPopup(name, false);
    }

    unsigned seed_;
    long max_actions_;
    long max_seconds_;
    std::mt19937 random_;
    std::unique_ptr<veltrassa::Program> program_;
    WindowHandlerWin32* window_ = nullptr;
    SDL_Window* sdl_ = nullptr;
    long actions_ = 0;
    long frames_ = 0;
    int starts_ = 0;
    std::set<std::string> states_seen_;
    std::set<std::string> popups_seen_;
    std::vector<int> visits_;
    std::vector<int> popups_;
};

void EnterExecutableFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return;
    const std::string path(buffer, size_t(n));
    const size_t slash = path.find_last_of('/');
    if (slash != std::string::npos && ::chdir(path.substr(0, slash + 1).c_str()) != 0) return;
}

}  // namespace

int main(int argc, char** argv) {
    if (tool::WantsHelp(argc, argv)) return tool::Help(kUsage);
    long seed = 1, actions = 2000, seconds = 0, hang = 30;
    bool keep = false;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        long* target = arg == "--seed"           ? &seed
                       : arg == "--actions"      ? &actions
                       : arg == "--seconds"      ? &seconds
                       : arg == "--hang-seconds" ? &hang
                                                 : nullptr;
        if (arg == "--keep") {
            keep = true;
        } else if (target) {
            if (i + 1 >= argc) return tool::UsageError(kName, arg + " needs a number", kUsage);
            if (!ParseNumber(argv[++i], *target))
                return tool::UsageError(kName, "invalid number '" + std::string(argv[i]) + "'",
                                        kUsage);
        } else if (tool::IsOption(arg)) {
            return tool::UnknownOption(kName, arg, kUsage);
        } else {
            return tool::UsageError(kName, "unexpected argument '" + arg + "'", kUsage);
        }
    }

    // Headless and silent unless told otherwise; saves and the log in a folder of this run.
    setenv("SDL_VIDEODRIVER", "offscreen", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    char home[] = "/tmp/vt_monkey_XXXXXX";
    if (!::mkdtemp(home)) {
        std::fprintf(stderr, "monkey: cannot make a save folder in /tmp\n");
        return 1;
    }
    setenv("XDG_DATA_HOME", home, 1);
    Log& log = Log::GetInstance();
    for (int level = 0; level < Log::kLevelCount; ++level)
        log.SetOutputMask(level, log.GetOutputMask(level) & ~unsigned(Log::OUT_DEBUGGER));
    win32::SetMessageBoxLogger([](const std::string& title, const std::string& text) {
        VT_LOG(MSG_ERROR, "Message box " << title << " : " << text);
    });
    EnterExecutableFolder();

    FrameTimer::GetInstance().SetTimeSource([] { return g_clock; });
    const pthread_t main_thread = pthread_self();
    g_last_beat = Seconds();
    std::thread watchdog([&] {
        while (!g_done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (g_done || Seconds() - g_last_beat < double(hang)) continue;
            std::fprintf(stderr,
                         "monkey: hang: seed %ld, action %ld (%s): no frame for %ld s; the log "
                         "is in %s\n",
                         seed, g_action.load(), g_doing, hang, home);
            std::fflush(stderr);
            // The main thread's stack from the sanitizer's or the system's abort handler.
            pthread_kill(main_thread, SIGABRT);
            std::this_thread::sleep_for(std::chrono::seconds(10));
            std::_Exit(3);
        }
    });

    Monkey monkey(unsigned(seed), actions, seconds);
    const bool ran = monkey.Run();
    g_done = true;
    watchdog.join();
    if (ran) monkey.PrintSummary();
    if (ran && !keep) {
        std::error_code ec;
        std::filesystem::remove_all(home, ec);
    } else {
        std::printf("monkey: the save folder and the log are in %s\n", home);
    }
    return ran ? 0 : 1;
}
