// monkey: the real program (SDL window, OpenGL renderer, the data beside this tool) driven by
// random input from a seed: clicks, drags, keys, typed text with non-ASCII letters, close
// requests, focus changes, console lines that visit every screen, and the popups. A program
// that quits is started again. A watchdog ends the run when no frame finished for a while.
// On a clean run it prints one summary line on stdout; a hang is one line on stderr naming the
// seed and the action, and exit status 3. Sanitizer reports come from the runtime itself.
#include <SDL.h>
#include <dlfcn.h>
#include <link.h>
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
#include <cstring>
#include <filesystem>
#include <memory>
#include <mutex>
#include <random>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "application/game_application.h"
#include "application/game_script.h"
#include "application/program.h"
#include "core/frame_timer.h"
#include "core/log.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "hom/data/hom_room_data.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/room_screen.h"
#include "platform/win32/win32_message_box.h"
#include "shell/console.h"
#include "showcase/showcase_app.h"
#include "tool_args.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

const char* const kName = "monkey";
const char* const kUsage =
    "Usage: monkey [--seed N] [--actions N] [--seconds N] [--hang-seconds N] [--keep]\n"
    "Runs the engine showcase (its chapter, screens and rooms) on its data in showcase_data/\n"
    "beside this program, headless, on random input from a seed.\n"
    "\n"
    "  --seed N          the seed of the input (default 1)\n"
    "  --actions N       stop after N actions (default 2000)\n"
    "  --seconds N       stop after N seconds, whichever comes first (default: no limit)\n"
    "  --hang-seconds N  a frame taking longer than this is a hang (default 30)\n"
    "  --keep            keep the save folder (its log) after a clean run\n"
    "  -h, --help        show this help and exit\n"
    "\n"
    "Prints one summary line on stdout. A hang prints one line on stderr and exits 3.\n";

// PLAY on the main menu: the chapter as a player enters it.
const char* const kPlay = "PLAY";
// The screens of the demo game, reached as a content maker does: from the console (and the
// chapter by PLAY). They are visited in turns (a shuffled round), so that a short run sees each.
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
                               "PlayRoom('keeper_kitchen')",
                               "PlayRoom('keeper_study')",
                               "PlayRoom('keeper_cellar')",
                               "PlayRoom('lamp_room')",
                               kPlay};
const char* const kConsoleLines[] = {
    "PlayRoom('keeper_kitchen')",
    "PlayRoom('keeper_study')",
    "PlayRoom('keeper_cellar')",
    "PlayRoom('lamp_room')",
    "PlayRoom('keeper_shore')",
    "PlayRoom('chest_view')",
    "PlayRoom('window_slide')",
    "PlayRoom('harbour_cards_table')",
    "PlayRoom('no_such_room')",
    "CardEditor()",
    "CardEditor()",
    "GainItem('lens')",
    "GainItem('key_shaft')",
    "GainItem('no_such_item')",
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
// The puzzles and searches of infos/minigames.lua, opened over the room on screen.
const char* const kPuzzles[] = {
    "chart_shelf",         "lens_polish",    "kitchen_search", "kitchen_tools",  "chest_closeup",
    "study_slave",         "kitchen_groups", "keeper_clutter", "window_slide",   "net_rows",
    "lamp_lock",           "combi_check",    "torn_map",       "harbour_cards",  "flag_colours",
    "flag_colours_cursor", "knot_board",     "signal_lamps",   "no_such_puzzle",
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
    {SDL_SCANCODE_F9, SDLK_F9},
    {SDL_SCANCODE_F10, SDLK_F10},
    {SDL_SCANCODE_H, SDLK_h},
    {SDL_SCANCODE_C, SDLK_c},
    {SDL_SCANCODE_S, SDLK_s},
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

void PinGraphicsDrivers();

// What the watchdog reads: when the last frame ended and the action under way.
std::atomic<double> g_last_beat{0.0};
std::atomic<long> g_action{0};
std::atomic<bool> g_done{false};
std::mutex g_doing_mutex;  // the watchdog reads the action's name while the main thread writes it
char g_doing[128] = "starting";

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
    Monkey(unsigned seed, long actions, long seconds, std::string home)
        : seed_(seed),
          max_actions_(actions),
          max_seconds_(seconds),
          random_(seed),
          home_(std::move(home)) {}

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
        std::string rooms;
        for (const std::string& r : rooms_seen_) rooms += " " + r;
        std::string puzzles;
        for (const std::string& p : puzzles_seen_) puzzles += " " + p;
        std::printf(
            "monkey: seed %u: %ld actions, %ld frames, %d starts, %d file dialogs; states:%s; "
            "popups:%s; rooms:%s; puzzles:%s\n",
            seed_, actions_, frames_, starts_, dialogs_, states.c_str(), popups.c_str(),
            rooms.c_str(), puzzles.c_str());
    }

private:
    bool StartProgram() {
        auto handler = CreateWindowHandler();
        window_ = handler.get();
        // A sleep moves the clock (at least 10 ms: the splash pages and the loading screen
        // idle in 1 ms steps).
        handler->SetSleepFunction([](unsigned ms) { g_clock += std::max(ms, 10u) / 1000.0; });
        ProgramOptions options;
        options.no_splash = starts_ > 0 && random_() % 2 == 0;
        program_ = std::make_unique<EngineProgram>(showcase::ShowcaseProgramInfo(),
                                                   std::move(handler), options);
        ++starts_;
        Doing("start");
        if (!program_->Start()) {
            std::fprintf(stderr, "monkey: seed %u: the program did not start: %s\n", seed_,
                         program_->StartError().c_str());
            program_.reset();
            return false;
        }
        sdl_ = window_->GetWindowSystem()->GetSdlWindow();
        PinGraphicsDrivers();
        if (GameApp* app = GameApp::GetInstance())
            if (GameScript* script = app->GetGameScript())
                script->SetDialogHook(
                    [this](const GameScript::Request& request) { return AnswerDialog(request); });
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
        if (hom::HOMRoom* room = Room()) rooms_seen_.insert(room->GetName());
        for (hom::HOMMinigame* game : hom::HOMMinigameStack::Get())
            if (game->GetRecord()) puzzles_seen_.insert(game->GetRecord()->Name);
        for (const auto& popup : gameflow::UIPopupManager::GetInstance()->GetPopups())
            if (popup->IsVisible()) popups_seen_.insert(popup->GetName());
    }

    void Beat() {
        g_action = actions_;
        g_last_beat = Seconds();
    }
    void Doing(const std::string& what) {
        std::lock_guard<std::mutex> lock(g_doing_mutex);
        std::snprintf(g_doing, sizeof g_doing, "%s", what.c_str());
    }

    int Pick(int n) { return int(random_() % unsigned(n)); }
    int X() { return Pick(1024 + 40) - 20; }  // a little outside the view too
    int Y() { return Pick(768 + 40) - 20; }

    void Act() {
        ++actions_;
        const int roll = Pick(100);
        if (roll < 17) {
            Click();
        } else if (roll < 31) {
            Aim();
        } else if (roll < 39) {
            Drag();
        } else if (roll < 49) {
            PressKey();
        } else if (roll < 55) {
            TypeText();
        } else if (roll < 58) {
            Doing("close request");
            PushWindow(SDL_WINDOWEVENT_CLOSE);
        } else if (roll < 60) {
            const bool lose = Pick(2) == 0;
            Doing(lose ? "focus lost" : "focus gained");
            PushWindow(lose ? SDL_WINDOWEVENT_FOCUS_LOST : SDL_WINDOWEVENT_FOCUS_GAINED);
        } else if (roll < 76) {
            Visit();
        } else if (roll < 85) {
            ConsoleLine();
        } else if (roll < 92) {
            OpenPuzzle();
        } else if (roll < 98) {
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
        if (std::strcmp(line, kPlay) == 0) return Play();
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

    // A click on something that takes clicks: a visible widget of a shown panel (buttons, the
    // inventory's slots, PLAY) or an object of the room on screen.
    void Aim() {
        std::vector<std::pair<std::string, math::Vec2>> targets;
        if (ui::UIManager* ui = GetUIMan()) {
            std::vector<ui::UIWidget*> open;
            for (ui::UIWidget* panel : ui->GetPanels())
                if (panel->GetIsVisible()) open.push_back(panel);
            while (!open.empty()) {
                ui::UIWidget* w = open.back();
                open.pop_back();
                const math::Vec2 size = w->GetSize();
                if (size.x > 0.0f && size.y > 0.0f)
                    targets.emplace_back(w->GetName(), w->GetPosition() + size * 0.5f);
                std::vector<ui::UIWidget*> children;
                w->GetChildren(children);
                for (ui::UIWidget* c : children)
                    if (c->GetIsVisible()) open.push_back(c);
            }
        }
        if (hom::HOMRoom* room = Room()) {
            for (hom::HOMItem* item : room->GetItems().Items())
                if (item->IsVisible() && !item->IsKilled() && item->GetSize().x > 0.0f)
                    for (int twice = 0; twice < 2; ++twice)  // as likely as the widgets
                        targets.emplace_back(item->GetName(),
                                             item->GetPosition() + item->GetSize() * 0.5f);
        }
        if (targets.empty()) return Click();
        const auto& target = targets[size_t(Pick(int(targets.size())))];
        const int x = int(target.second.x * 1024.0f), y = int(target.second.y * 768.0f);
        Doing("aim at " + target.first + " " + std::to_string(x) + "," + std::to_string(y));
        const Uint8 button = Pick(8) == 0 ? SDL_BUTTON_RIGHT : SDL_BUTTON_LEFT;
        Motion(x, y);
        Frame();
        if (!program_) return;
        Button(x, y, button, true);
        Button(x, y, button, false);
    }

    // The room on screen, null on other screens.
    static hom::HOMRoom* Room() {
        gameflow::GameFlowManager* flow = gameflow::GameFlowManager::GetInstance();
        if (flow->GetCurrentStateName() != hom::RoomState::kName) return nullptr;
        auto* screen = dynamic_cast<hom::RoomState*>(flow->GetCurrentState());
        return screen ? screen->GetRoom() : nullptr;
    }

    // A puzzle or search of the chapter over the room on screen, as its object's click opens it.
    void OpenPuzzle() {
        hom::HOMRoom* room = Room();
        if (!room) return Visit();
        const std::string name = kPuzzles[Pick(int(sizeof kPuzzles / sizeof kPuzzles[0]))];
        Doing("puzzle " + name);
        room->RunActions("START_MINIGAME[" + name + "]", false);
        SettleTransitions();
        // The card table's editor, as its maker opens it.
        if (program_ && name == "harbour_cards" && Pick(2) == 0) {
            for (int i = 0; i < 120 && program_; ++i) Frame();
            if (program_) TypeOnConsole("CardEditor()");
        }
    }

    // PLAY on the main menu (a profile made first when the game asks for one).
    void Play() {
        TypeOnConsole("SetTransitionEffect('fade', 'MainMenu', '')");
        SettleTransitions();
        if (!program_) return;
        const auto* create =
            gameflow::UIPopupManager::GetInstance()->FindPopup("CreateProfile", false);
        if (create && create->IsVisible()) {
            Text("Pip");
            const ::Key enter{SDL_SCANCODE_RETURN, SDLK_RETURN};
            Key(enter, true);
            Key(enter, false);
            for (int i = 0; i < 30 && program_; ++i) Frame();
            if (!program_) return;
        }
        ui::UIManager* ui = GetUIMan();
        ui::UIWidget* play = ui ? ui->GetWidget(kPlay) : nullptr;
        if (!play || !play->GetIsVisible()) return;
        const math::Vec2 at = play->GetPosition() + play->GetSize() * 0.5f;
        const int x = int(at.x * 1024.0f), y = int(at.y * 768.0f);
        Motion(x, y);
        Button(x, y, SDL_BUTTON_LEFT, true);
        Button(x, y, SDL_BUTTON_LEFT, false);
        SettleTransitions();
    }

    // The editors' file dialogs answer at random: cancelled, a new file, a damaged one, a
    // missing one or a folder.
    std::string AnswerDialog(const GameScript::Request& request) {
        const std::string answers[] = {"", home_ + "/monkey." + request.extension,
                                       home_ + "/damaged." + request.extension,
                                       home_ + "/missing/none." + request.extension, home_};
        const std::string& answer = answers[size_t(Pick(5))];
        if (answer == answers[2]) {
            std::FILE* f = std::fopen(answer.c_str(), "wb");
            const char damaged[] = "return { Tiles = { {1, 2, 'x'}, {nil, 1e400, -1} ";
            if (f) {
                std::fwrite(damaged, 1, size_t(Pick(int(sizeof damaged))), f);
                std::fclose(f);
            }
        }
        ++dialogs_;
        return answer;
    }

    unsigned seed_;
    long max_actions_;
    long max_seconds_;
    std::mt19937 random_;
    std::string home_;
    std::unique_ptr<EngineProgram> program_;
    WindowHandlerWin32* window_ = nullptr;
    SDL_Window* sdl_ = nullptr;
    long actions_ = 0;
    long frames_ = 0;
    int starts_ = 0;
    std::set<std::string> states_seen_;
    std::set<std::string> popups_seen_;
    std::set<std::string> rooms_seen_;
    std::set<std::string> puzzles_seen_;
    std::vector<int> visits_;
    std::vector<int> popups_;
    int dialogs_ = 0;
};

// Mesa's DRI driver (swrast_dri.so and its kin) allocates two 56-byte blocks that only its own
// globals point to, and the GL library unloads it when the window goes. Unloaded, the blocks
// read as a leak at exit with frames of no module. Kept loaded, they stay reachable.
void PinGraphicsDrivers() {
    std::vector<std::string> drivers;
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* data) {
            const std::string name = info->dlpi_name ? info->dlpi_name : "";
            if (name.size() > 7 && name.compare(name.size() - 7, 7, "_dri.so") == 0)
                static_cast<std::vector<std::string>*>(data)->push_back(name);
            return 0;
        },
        &drivers);
    for (const std::string& driver : drivers)
        ::dlopen(driver.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);  // never closed
}

// The showcase's data folder beside this program.
void EnterDataFolder() {
    char buffer[PATH_MAX];
    const ssize_t n = ::readlink("/proc/self/exe", buffer, sizeof buffer - 1);
    if (n <= 0) return;
    const std::string path(buffer, size_t(n));
    const size_t slash = path.find_last_of('/');
    if (slash == std::string::npos) return;
    const std::string folder = path.substr(0, slash + 1) + showcase::kDataFolder;
    if (::chdir(folder.c_str()) != 0)
        std::fprintf(stderr, "monkey: cannot enter the data folder %s\n", folder.c_str());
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
    EnterDataFolder();

    FrameTimer::GetInstance().SetTimeSource([] { return g_clock; });
    const pthread_t main_thread = pthread_self();
    g_last_beat = Seconds();
    std::thread watchdog([&] {
        while (!g_done) {
            std::this_thread::sleep_for(std::chrono::milliseconds(200));
            if (g_done || Seconds() - g_last_beat < double(hang)) continue;
            char doing[sizeof g_doing];
            {
                std::lock_guard<std::mutex> lock(g_doing_mutex);
                std::memcpy(doing, g_doing, sizeof doing);
            }
            std::fprintf(stderr,
                         "monkey: hang: seed %ld, action %ld (%s): no frame for %ld s; the log "
                         "is in %s\n",
                         seed, g_action.load(), doing, hang, home);
            std::fflush(stderr);
            // The main thread's stack from the sanitizer's or the system's abort handler.
            pthread_kill(main_thread, SIGABRT);
            std::this_thread::sleep_for(std::chrono::seconds(10));
            std::_Exit(3);
        }
    });

    Monkey monkey(unsigned(seed), actions, seconds, home);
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
