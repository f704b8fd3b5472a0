// The engine's script API in the running program (fake window, recording device, fixed frame
// step), reached from the console's Lua state as console lines, key bindings and button scripts
// reach it: every name the start-up registers, the file dialogs (answered through the hook here),
// saving, screenshots into the save folder (also by F3), the window modes and the languages.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>
#include <vector>

#include "application/game_application.h"
#include "application/game_script.h"
#include "core/game_rms.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/ui_popup.h"
#include "platform/d3d8/fake.h"
#include "render/dx8_graphics.h"
#include "render/graphics.h"
#include "shell/console.h"
#include "support/data_allowance.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_context.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace fs = std::filesystem;

namespace {

using harness::GameRun;

class ScriptGlue : public ::testing::Test {
protected:
    void SetUp() override {
        env_.CopyBuiltData();
        ASSERT_TRUE(run_.Start());
        for (int i = 0; i < 30; ++i) ASSERT_TRUE(run_.Frame());  // the menu takes input
    }
    // Runs Lua on the console's state and gives `tostring(expression)`.
    static std::string Eval(const std::string& expression) {
        GetConsole().Command("glue_result = tostring(" + expression + ")");
        return GetConsole().GetState()->GetGlobal("glue_result").GetString("<none>");
    }
    static std::string Text(const char* panel, const char* widget) {
        ui::UIWidget* w = GameRun::FindWidget(panel, widget);
        return w ? w->GetText() : "<missing>";
    }

    harness::ShowcaseEnvironment env_;  // the engine's built-in main menu is the showcase's
    GameRun run_{env_};
};

TEST_F(ScriptGlue, EveryRegisteredNameIsReachable) {
    struct Case {
        const char* expression;
        const char* result;
    };
    const Case cases[] = {
        // The script object and its dialogs.
        {"type(GetScript())", "userdata"},
        {"type(GetScript().GetOpenFileEx)", "function"},
        // Math values and the value curve (which scripts cannot make).
        {"(Vec2(1, 2) + Vec2(3, 4)).x + (Vec2(1, 2) + Vec2(3, 4)).y", "10"},
        {"(Vec2(2, 4) / 2).y", "2"},
        {"Vec3(0, 3, 4):Magnitude()", "5"},
        {"type(Vec4(1, 2, 3, 4))", "userdata"},
        {"pcall(FloatRamp)", "false"},
        // The glue's functions.
        {"FormatCommaNumber(1234567)", "1,234,567"},
        {"IsFullscreenMode()", "true"},
        {"type(ForceSave) .. type(ForceRedraw) .. type(TakeScreenshot) .. type(ToggleFilter)",
         "functionfunctionfunctionfunction"},
        {"type(ResetFonts) .. type(SetLocale) .. type(CreateFont) .. type(ResizeFont)",
         "functionfunctionfunctionfunction"},
        {"type(SetFontBorder) .. type(SetFontColorMask) .. type(StartPlayTestSound)",
         "functionfunctionfunction"},
        {"type(WindowedMode) .. type(FullScreenMode) .. type(HardQuitGame) .. type(ReloadImages)",
         "functionfunctionfunctionfunction"},
        {"LoadDefaultLanguage()", "english"},
        // The save store, file lists, the UI, the sound back end, the game flow and archives.
        {"GetRMS():GetMaxProfileC()", "7"},
        {"GetRMS():GetProfileC()", "0"},
        {"SearchDir('*.arc'):GetFileC()", "1"},
        {"SearchDir('*.arc'):GetFileName(0)", "showcase.arc"},
        {"SearchDir('localization/*.bin'):GetBaseFileName(0)", "english"},
        {"type(CreateArchive())", "userdata"},
        {"CreateArchive():FileExists('nothing')", "false"},
        {"GetUIMan():GetPanel('MainMenu'):GetName()", "MainMenu"},
        {"type(Audio)", "userdata"},
        {"GetCurrentState()", "MainMenu"},
        {"type(GetAudioMan())", "userdata"},
        {"type(GetConsole())", "userdata"},
    };
    for (const Case& c : cases) EXPECT_EQ(Eval(c.expression), c.result) << c.expression;
}

TEST_F(ScriptGlue, FileDialogsShowOutOfFullScreenAndTheGameReturnsToIt) {
    ASSERT_TRUE(run_.App()->GetWindow()->IsFullscreen());
    // The dialog answers cancelled through the hook; it shows while the game is windowed.
    std::vector<bool> fullscreen_while_shown;
    run_.App()->GetGameScript()->SetDialogHook([&](const GameScript::Request&) {
        fullscreen_while_shown.push_back(run_.App()->GetWindow()->IsFullscreen());
        return std::string();
    });
    EXPECT_EQ(Eval("GetScript():GetSaveFile('lvl', 'Save the level')"), "");
    EXPECT_EQ(fullscreen_while_shown, std::vector<bool>{false});
    const GameScript::Request& asked = run_.App()->GetGameScript()->GetLastRequest();
    EXPECT_TRUE(asked.save);
    EXPECT_EQ(asked.extension, "lvl");
    EXPECT_EQ(asked.folder, ".");
    // Defaults for empty arguments; over-long ones are cut to the dialog's fields.
    EXPECT_EQ(Eval("GetScript():GetOpenFileEx('', '', string.rep('f', 300), 'x')"), "");
    EXPECT_FALSE(asked.save);
    EXPECT_EQ(asked.extension, "Title");
    EXPECT_EQ(asked.title, "Load Level");
    EXPECT_EQ(asked.folder, std::string(255, 'f'));
    EXPECT_TRUE(run_.App()->GetWindow()->IsFullscreen());
    EXPECT_TRUE(GetRMS()->IsUseFullscreenEnabled());
}

TEST_F(ScriptGlue, ForceSaveAndScreenshotsWriteIntoTheSaveFolder) {
    env_.ClearLog();
    GetConsole().Command("ForceSave()");
    EXPECT_TRUE(env_.LogHas("Savegame written to " + env_.SavePath()));
    // A path in the name is dropped: the picture goes into the save folder.
    GetConsole().Command("TakeScreenshot('../../outside', false)");
    ASSERT_TRUE(run_.Frame());
    const std::string shot = env_.SaveFolder() + "outside.bmp";
    ASSERT_TRUE(fs::exists(shot));
    EXPECT_EQ(vt_test::ReadFile(shot).substr(0, 2), "BM");
    EXPECT_FALSE(fs::exists(env_.DataHome() + "/../outside.bmp"));
    // F3 takes one through the game's key binding.
    run_.Key(SDL_SCANCODE_F3, true);
    run_.Key(SDL_SCANCODE_F3, false);
    ASSERT_TRUE(run_.Frame());
    ASSERT_TRUE(run_.Frame());
    int shots = 0;
    for (const auto& entry : fs::directory_iterator(env_.SaveFolder()))
        shots += entry.path().filename().string().rfind("veltrassa_", 0) == 0 &&
                 entry.path().extension() == ".bmp";
    EXPECT_EQ(shots, 1);
}

TEST_F(ScriptGlue, WindowModesFollowTheDesktopAndTheSave) {
    win32::FakeWindowSystem& window = run_.Window();
    EXPECT_EQ(Eval("WindowedMode()"), "true");  // 1920 x 1080 holds the window and its frame
    EXPECT_FALSE(window.fullscreen);
    EXPECT_FALSE(GetRMS()->IsUseFullscreenEnabled());
    EXPECT_EQ(Eval("IsFullscreenMode()"), "false");
    EXPECT_EQ(Eval("FullScreenMode()"), "true");
    EXPECT_TRUE(window.fullscreen);
    EXPECT_TRUE(GetRMS()->IsUseFullscreenEnabled());
    // A desktop one pixel too small for the window: the prompt says so, the mode stays.
    unsigned fw = 0, fh = 0;
    run_.App()->GetWindow()->GetFrameSize(fw, fh);
    window.desktop.width = int(1024 + fw - 1);
    run_.App()->GetWindow()->DetectWideScreen();
    EXPECT_EQ(Eval("WindowedMode()"), "false");
    ASSERT_TRUE(run_.Frame());
    gameflow::UIPopup* prompt = gameflow::UIPopupManager::GetInstance()->FindPopup("Prompt", false);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsVisible());
    EXPECT_EQ(Text("Prompt", "namebox"), "Screen too small");
    EXPECT_TRUE(window.fullscreen);
    EXPECT_TRUE(GetRMS()->IsUseFullscreenEnabled());
}

TEST_F(ScriptGlue, LanguagesSwitchTheTextsAndTheLanguagePopupKeepsTheChoice) {
    EXPECT_EQ(Text("MainMenu", "PLAY"), "Play");
    EXPECT_EQ(Eval("LoadLanguage('german')"), "true");
    EXPECT_EQ(Text("MainMenu", "PLAY"), "Spielen");
    auto settle = [&] {
        for (int i = 0; i < 120; ++i) ASSERT_TRUE(run_.Frame());
    };
    // A language that cannot be loaded keeps the texts in use and says so in the prompt.
    EXPECT_EQ(Eval("LoadLanguage('klingon')"), "false");
    EXPECT_EQ(Text("MainMenu", "PLAY"), "Spielen");
    settle();
    gameflow::UIPopup* prompt = gameflow::UIPopupManager::GetInstance()->FindPopup("Prompt", false);
    ASSERT_NE(prompt, nullptr);
    EXPECT_TRUE(prompt->IsVisible());
    EXPECT_EQ(Text("Prompt", "namebox"), "Sprache fehlt");
    ASSERT_TRUE(run_.ClickWidget(GameRun::FindWidget("Prompt", "btn_ok")));
    settle();
    EXPECT_FALSE(prompt->IsVisible());
    EXPECT_EQ(Eval("LoadLanguage('localization/english.bin')"), "true");
    EXPECT_EQ(Text("MainMenu", "PLAY"), "Play");
    // Through the settings: the language popup's German button, then the popup closes.
    ASSERT_TRUE(run_.ClickWidget(GameRun::FindWidget("MainMenu", "SETTINGS")));
    settle();
    ASSERT_TRUE(run_.ClickWidget(GameRun::FindWidget("Settings", "Language")));
    settle();
    ASSERT_TRUE(run_.ClickWidget(GameRun::FindWidget("Language", "LangGerman")));
    settle();
    EXPECT_EQ(Text("Settings", "Resume"), "Fertig");
    EXPECT_EQ(GetRMS()->GetLanguage(), "german");
    EXPECT_FALSE(
        gameflow::UIPopupManager::GetInstance()->FindPopup("Language", false)->IsVisible());
}

// A widget that notes, in one shared list, when its images are asked to reload.
class ReloadProbe : public ui::UIWidget {
public:
    ReloadProbe(ui::UIWidget* parent, const std::string& name, std::vector<std::string>* seen)
        : UIWidget(parent, name), seen_(seen) {}
    void ReloadImages() override {
        seen_->push_back(GetParent() ? GetParent()->GetName() : GetName());
        UIWidget::ReloadImages();
    }

private:
    std::vector<std::string>* seen_;
};

TEST_F(ScriptGlue, SetLocaleSwitchesTheLanguagesAndReloadsThePanelsImagesLastFirst) {
    ui::UIManager* ui = GetUIMan();
    std::vector<std::string> seen;
    // A probe in the first and in the last panel, and in the tips panel.
    ui::UIWidget* first = ui->GetPanels().front();
    ui::UIWidget* last = ui->GetPanels().back();
    ASSERT_NE(first, last);
    ui->AddPanel("ui/tips.ui");  // the tips panel is kept apart from the panels
    ui::UIWidget* tips = ui->GetTipsPanel();
    ASSERT_NE(tips, nullptr);
    for (ui::UIWidget* panel : {first, last, tips})
        ASSERT_TRUE(panel->AddChild(new ReloadProbe(panel, "_probe", &seen)));
    GetConsole().Command("SetLocale('german')");
    EXPECT_EQ(script::GetFontLanguage(), "german");
    EXPECT_EQ(ui::GetUIContext().language, "german");
    EXPECT_EQ(seen, (std::vector<std::string>{last->GetName(), first->GetName(), tips->GetName()}));
    GetConsole().Command("SetLocale('english')");
    EXPECT_EQ(script::GetFontLanguage(), "english");
    EXPECT_EQ(seen.size(), 6u);
    for (ui::UIWidget* panel : {first, last, tips})
        panel->DeleteChild(panel->GetWidgetByName("_probe"), true);
}

TEST_F(ScriptGlue, ToggleFilterFlipsTheTextureFiltering) {
    Graphics* g = Graphics::GetInstance();
    const bool before = g->GetFiltering();
    GetConsole().Command("ToggleFilter()");
    EXPECT_EQ(g->GetFiltering(), !before);
    GetConsole().Command("ToggleFilter()");
    EXPECT_EQ(g->GetFiltering(), before);
    // The frame's render-state reset puts linear filtering back.
    GetConsole().Command("ToggleFilter()");
    ASSERT_TRUE(run_.Frame());
    EXPECT_TRUE(g->GetFiltering());
}

TEST_F(ScriptGlue, HardQuitGameSavesLeavesFullScreenAndEndsTheRun) {
    ASSERT_TRUE(run_.App()->GetWindow()->IsFullscreen());
    env_.ClearLog();
    GetConsole().Command("HardQuitGame()");
    EXPECT_TRUE(env_.LogHas("Savegame written to " + env_.SavePath()));
    EXPECT_FALSE(run_.Window().fullscreen);
    EXPECT_TRUE(run_.App()->IsQuitting());
    EXPECT_LE(run_.RunUntilQuit(5), 1);
}

TEST_F(ScriptGlue, ForceRedrawDrawsOnceFromInsideAFrameAndRunsAFrameOutsideOne) {
    auto* fake = dynamic_cast<d3d8::FakeDirect3D*>(Dx8Graphics::GetInstance()->GetDirect3D());
    ASSERT_NE(fake, nullptr);
    // Outside a frame (a console line typed between frames): one whole frame.
    fake->ClearCalls();
    const int presented = run_.App()->GetPresentedFrames();
    GetConsole().Command("ForceRedraw()");
    EXPECT_EQ(fake->CountCalls("Present()"), 1);
    EXPECT_EQ(run_.App()->GetPresentedFrames(), presented + 1);
    // From a script the frame runs (a delayed script, as data; the game's own data does not
    // call it): the state is drawn once more, and no frame starts inside the running one.
    const vt_test::EveryBindingForData allow(GetConsole().GetState()->RawState());
    GetConsole().Command("DelayScript('ForceRedraw()', 0)");
    fake->ClearCalls();
    ASSERT_TRUE(run_.Frame());
    EXPECT_EQ(fake->CountCalls("Present()"), 2);
    EXPECT_EQ(gameflow::GameFlowManager::GetInstance()->GetDelayedScriptCount(), 0u);
}

}  // namespace
