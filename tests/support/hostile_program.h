// The real program on an archive changed as a content maker would change it, for the tests of
// hostile data: a fresh save folder and data folder, a folder outside both that nothing may
// write to, and a fake page opener first on the PATH (a page a script opened would show there
// as a file). StartToMenu runs the program to its menu; QuitCleanly quits as the player does
// and checks status 0, the save written and nothing outside but what the test put there.
#pragma once

#include <sys/stat.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "gameflow/game_flow_manager.h"
#include "platform/luaplus/frame_share.h"
#include "support/archive_files.h"
#include "support/child_process.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace vt_test {

// The most work counted between two pictures the program presents, whatever the data does: the
// frame's share of one kind of run, and what one check of a run or one piece of the engine's work
// may pass it by (luaplus::FrameShare: units no machine changes).
inline constexpr long long kMostWorkBetweenPictures = 2 * luaplus::FrameShare::kUnits;

// The game's states as a script of the data reaches them, by class: the listed getters.
inline const std::vector<std::pair<std::string, std::string>>& StateObjects() {
    static const std::vector<std::pair<std::string, std::string>> states = {
        {"OXRMenuState", "GetStateMenu()"},
        {"OXRShopState", "GetStateShop()"},
        {"OXRMapState", "GetStateMap()"},
        {"OXRCutSceneState", "GetCutSceneState()"},
        {"OXRMinigameCFState", "GetStateMinigameCF()"},
        {"OXRMinigameDFState", "GetStateMinigameDF()"},
        {"OXRMinigameHOState", "GetStateMinigameHO()"},
        {"OXRMinigameJSState", "GetStateMinigameJS()"},
        {"OXRMinigameNHState", "GetStateMinigameNH()"},
        {"OXRMinigamePCState", "GetStateMinigamePC()"},
        {"OXRMinigameRCState", "GetStateMinigameRC()"},
        {"OXRMinigameRMState", "GetStateMinigameRM()"},
    };
    return states;
}

inline std::string Source(const std::string& name) {
    return ReadFile(VT_SOURCE_DIR "/data/" + name);
}

struct OnLoad {
    const char* file;  // a .ui file of the data
    const char* widget;
    std::string script;
    const char* event = "on_load";

    // Where the log says the script came from.
    std::string Origin() const {
        return std::string(file) + ", widget " + widget + ", event " + event;
    }
};

// The .ui files with the scripts as their widgets' on_load, for PutInArchive.
inline std::vector<std::pair<std::string, std::string>> ScreensWith(
    const std::vector<OnLoad>& scripts) {
    std::vector<std::pair<std::string, std::string>> files;
    for (const OnLoad& s : scripts) {
        auto file = std::find_if(files.begin(), files.end(),
                                 [&](const auto& f) { return f.first == s.file; });
        if (file == files.end()) {
            files.emplace_back(s.file, Source(s.file));
            file = files.end() - 1;
        }
        const std::string changed = WithOnLoad(file->second, s.widget, s.script, s.event);
        EXPECT_NE(changed, file->second) << s.file << " " << s.widget;
        file->second = changed;
    }
    return files;
}

// A panel (ui/hostile_graph.ui) whose graph's rising drops it and whose dropping raises it, each
// event then running `work` (the rising saying `said` first, when given): a chain of runs the
// engine starts for one widget. kRaiseHostileGraph, run as the menu loads, adds it and raises it.
inline std::string HostileGraphPanel(const std::string& work, const std::string& said = "") {
    const std::string print = said.empty() ? std::string() : "print('" + said + "') ";
    return "Panel = { Name = 'HostileGraph', Pos = { 0, 0 }, Size = { 0.3, 0.3 }, Children = {\n"
           "  { Name = 'HG', Type = 'graph', Pos = { 0, 0 }, Size = { 0.3, 0.3 },\n"
           "    Nodes = { 1, 2, 3 }, HeightSpeed = 20, HeightAxeleration = 20,\n"
           "    graph_risen = [==[" +
           print + "GetUIMan():GetWidget('HG'):DropGraph() " + work +
           "]==],\n"
           "    graph_dropped = [==[GetUIMan():GetWidget('HG'):RiseGraph() " +
           work + "]==] } } }\n";
}
inline const char* const kRaiseHostileGraph =
    "GetUIMan():AddPanel('ui/hostile_graph.ui') GetUIMan():GetWidget('HG'):RiseGraph()";

// Twenty panels of a thousand text widgets each (ui/texts1.ui ...) showing `text`, added as the
// start-up loads its screens, five by each of four (a widget's making is charged to its file's
// load: five thousand widgets are a quarter of its account), and hidden, when `hidden`.
inline std::vector<std::pair<std::string, std::string>> TwentyThousandTexts(
    const std::string& text = "", bool hidden = false) {
    std::vector<std::pair<std::string, std::string>> files;
    std::vector<OnLoad> adds = {{"ui/oxr_menu.ui", "MenuLogo", ""},
                                {"ui/metagame.ui", "metagameframe", ""},
                                {"ui/oxr_game.ui", "ModeCard", ""},
                                {"ui/completed.ui", "completed_banner", ""}};
    for (int p = 1; p <= 20; ++p) {
        std::string panel = "Panel = { Name = 'Texts" + std::to_string(p) +
                            "', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n";
        for (int i = 1; i <= 1000; ++i)
            panel += "  { Name = 'T" + std::to_string(i) +
                     "', Pos = { 0, 0 }, Size = { 0.1, 0.02 }, Font = 'TextFont', Text = '" + text +
                     "' },\n";
        files.emplace_back("ui/texts" + std::to_string(p) + ".ui", panel + "} }\n");
        adds[size_t(p - 1) / 5].script += "GetUIMan():AddPanel('ui/texts" + std::to_string(p) +
                                          ".ui')" + (hidden ? ":SetIsVisible(false) " : " ");
    }
    auto screens = ScreensWith(adds);
    files.insert(files.end(), screens.begin(), screens.end());
    return files;
}

// A panel of 1,024 small text widgets (ui/counted.ui: panel Counted, widgets C1 ... C1024), added
// as the menu loads.
inline std::vector<std::pair<std::string, std::string>> CountedPanel() {
    std::string panel =
        "Panel = { Name = 'Counted', Pos = { 0, 0 }, Size = { 1, 1 }, Children = {\n";
    for (int i = 1; i <= 1024; ++i)
        panel += "  { Name = 'C" + std::to_string(i) + "', Pos = { " +
                 std::to_string((i % 32) / 32.0) + ", " + std::to_string((i / 32) / 33.0) +
                 " }, Size = { 0.03, 0.03 }, Font = 'TextFont', Text = '' },\n";
    auto files =
        ScreensWith({{"ui/oxr_menu.ui", "MenuLogo", "GetUIMan():AddPanel('ui/counted.ui')"}});
    files.emplace_back("ui/counted.ui", panel + "} }\n");
    return files;
}

// The program beside its data, as the build lays them out, started headless as a user starts it.
inline std::unique_ptr<harness::ChildProcess> StartGameChild(harness::ShellEnvironment& env) {
    for (const char* file : {"veltrassa", "vt_vfw_ffmpeg.so"})
        std::filesystem::copy_file(std::string(VT_BINARY_DIR) + "/" + file,
                                   env.DataFolder() + "/" + file);
    harness::ChildEnvironment headless;
    headless.set = {{"SDL_VIDEODRIVER", "offscreen"},
                    {"SDL_AUDIODRIVER", "dummy"},
                    {"XDG_DATA_HOME", env.DataHome()}};
    return std::make_unique<harness::ChildProcess>(
        std::vector<std::string>{env.DataFolder() + "/veltrassa", "--no-splash"}, headless);
}

class HostileProgram : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_NO_FATAL_FAILURE(Prepare()); }
    // A fresh environment: save and data folders, the folder outside both, the opener.
    void Prepare() {
        run_.reset();
        path_.reset();
        env_.reset();
        outside_ = std::make_unique<TempFolder>("hostile_outside");
        env_ = std::make_unique<harness::ShellEnvironment>();
        env_->CopyBuiltData();
        // A fake opener first on the PATH: a page a script opened would show as a file.
        const std::string opener = bin_.Path() + "/xdg-open";
        WriteFile(opener, "#!/bin/sh\necho \"$1\" >> \"" + Outside("opened") + "\"\n");
        ASSERT_EQ(chmod(opener.c_str(), 0755), 0);
        const char* path = std::getenv("PATH");
        path_ =
            std::make_unique<ScopedEnv>("PATH", bin_.Path() + ":" + std::string(path ? path : ""));
    }
    // Starts the program on the changed archive and runs it to its menu.
    void StartToMenu(const std::vector<std::pair<std::string, std::string>>& files) {
        ASSERT_NO_FATAL_FAILURE(RunToMenu(files, false));
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(run_->Frame());  // movers end, scripts run
    }
    // The same, its loading screen drawn (the window has the focus from the start).
    void StartShowingTheLoad(const std::vector<std::pair<std::string, std::string>>& files) {
        ASSERT_NO_FATAL_FAILURE(RunToMenu(files, true));
    }
    void RunToMenu(const std::vector<std::pair<std::string, std::string>>& files, bool focus) {
        ASSERT_NO_FATAL_FAILURE(PutInArchive(*env_, files));
        run_ = std::make_unique<harness::GameRun>(*env_);
        run_->SetFocusDuringStart(focus);
        ASSERT_TRUE(run_->Start());
        const std::string menu = env_->Program().first_state;
        ASSERT_TRUE(run_->FramesUntil([&menu] {
            return gameflow::GameFlowManager::GetInstance()->GetCurrentStateName() == menu;
        }));
    }
    // A clean quit: status 0, the save written, nothing outside the save folder but what the
    // test put there itself.
    void QuitCleanly(const std::vector<std::string>& outside_files = {}) {
        run_->Close();
        run_->RunUntilQuit();
        EXPECT_EQ(run_->Finish(), 0);
        run_.reset();
        EXPECT_TRUE(FileExists(env_->SavePath()));
        std::vector<std::string> found;
        for (const auto& entry : std::filesystem::directory_iterator(outside_->Path()))
            found.push_back(entry.path().filename().string());
        std::sort(found.begin(), found.end());
        EXPECT_EQ(found, outside_files);
    }
    std::string Outside(const std::string& name) const { return outside_->Path() + "/" + name; }
    std::string Touch(const std::string& name) const {
        return "os.execute('touch " + Outside(name) + "')";
    }
    const std::vector<std::string>& Log() const { return env_->LogLines(); }
    static std::string Refused(const std::string& origin, const std::string& why) {
        return "Script of " + origin + " refused: " + why + "  [MSG_ERROR]";
    }

    std::unique_ptr<TempFolder> outside_;
    std::unique_ptr<harness::ShellEnvironment> env_;
    TempFolder bin_{"hostile_bin"};
    std::unique_ptr<ScopedEnv> path_;
    std::unique_ptr<harness::GameRun> run_;
};

}  // namespace vt_test
