// The widget test screen of the demo data in the running program, loaded from the console as a
// player of the developer build would: typed on the console line of the real window and drawn
// by the OpenGL renderer (compared with a reference picture), and driven with pointer and keys
// injected as window events (clicks, hover tips, the edit box, paste, sliders, the check box).
#include <gtest/gtest.h>

#include <SDL.h>

#include <string>

#include "gameflow/game_flow_manager.h"
#include "platform/gdi/gdi.h"
#include "render/dx8_graphics.h"
#include "shell/console.h"
#include "support/image_compare.h"
#include "support/recording_audio.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_sound.h"
#include "uikit/ui_widget.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_progress.h"
#include "uikit/widgets/ui_slider.h"

using harness::GameRun;
using ShellEnvironment = harness::ShowcaseEnvironment;

namespace {

// Over the empty state, away from the main menu (whose buttons would hear the pointer too).
constexpr const char* kLoadWidgets = "JumpState('start') GetUIMan():AddPanel('ui/widgets.ui')";
constexpr const char* kWidgetsFont = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

}  // namespace

TEST(WidgetsScreen, TypedOnTheConsoleItDrawsAsTheReferenceShows) {
    gdi::ForceFontFile(kWidgetsFont);
    ShellEnvironment env;
    env.CopyBuiltData();
    harness::WindowRun program(env);  // the SDL back end: OpenGL
    ASSERT_TRUE(program.Start());
    SDL_Window* sdl = program.Sdl();
    ASSERT_TRUE(program.TypeOnConsole(kLoadWidgets));
    ASSERT_TRUE(program.Tick());
    EXPECT_FALSE(GetConsole().IsOpen());
    EXPECT_TRUE(env.LogHas("UI panel widgets loaded from file ui/widgets.ui"));
    EXPECT_TRUE(env.LogHas("TIPS panel loaded from file ui/tips.ui"));
    EXPECT_FALSE(env.LogHas("Unable to load image"));
    EXPECT_FALSE(env.LogHas("Unable to create child!"));
    ui::UIWidget* panel = GetUIMan()->GetPanel("widgets");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetWidgetByName("Title")->GetText(), "Widgets");

    // A name typed into the edit box, and the frames that follow (the coin turns).
    GetUIMan()->SetEditWidget(panel->GetWidgetByName("NameBox"));
    ASSERT_TRUE(harness::PushText(sdl, "Ann"));
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(program.Tick());
    EXPECT_EQ(panel->GetWidgetByName("NameBox")->GetText(), "Ann");

    vt_test::Picture frame;
    ASSERT_TRUE(harness::ReadBackBuffer(frame));
    ASSERT_EQ(frame.width, 1024);
    ASSERT_EQ(frame.height, 768);
    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/widgets_screen.png", 40, 3000));
    program.Finish();
    gdi::ForceFontFile("");
}

TEST(WidgetsScreen, PointerAndKeysThroughTheWindow) {
    ShellEnvironment env;
    env.CopyBuiltData();
    testsupport::RecordingAudio sounds;
    ui::SetSoundBackEnd(&sounds);
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    // The UI is updated with the current game state, which waits 0.3 s after the focus came.
    for (int i = 0; i < 100 && !gameflow::GameFlowManager::GetInstance()->IsActive(); ++i)
        ASSERT_TRUE(run.Frame());
    ASSERT_EQ(GetConsole().Command(kLoadWidgets), 1);
    ui::UIWidget* panel = GetUIMan()->GetPanel("widgets");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(run.Frame());
    // Window pixels of a point given in screen units: the game view fills the window between
    // its letterbox bars, and the window fills the client area.
    const float gx = float(run.Handler().GetLetterboxX()) / float(run.Handler().GetWindowWidth());
    const float gy = float(run.Handler().GetLetterboxY()) / float(run.Handler().GetWindowHeight());
    const float cw = float(run.Window().client_width), ch = float(run.Window().client_height);
    const auto px = [&](float x) { return int((x * (1.0f - 2.0f * gx) + gx) * cw + 0.5f); };
    const auto py = [&](float y) { return int((y * (1.0f - 2.0f * gy) + gy) * ch + 0.5f); };
    const auto centre = [&](const char* name, int& x, int& y) {
        ui::UIWidget* w = panel->GetWidgetByName(name);
        ASSERT_NE(w, nullptr) << name;
        x = px(w->GetPosition().x + w->GetSize().x * 0.5f);
        y = py(w->GetPosition().y + w->GetSize().y * 0.5f);
    };
    int x = 0, y = 0;
    // A click as a hand makes it: the pointer goes there, the button stays down a few frames.
    const auto click = [&](int cx, int cy) {
        run.MoveMouse(cx, cy);
        run.Window().InjectButton(SDL_BUTTON_LEFT, true, cx, cy);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(run.Frame());
        run.Window().InjectButton(SDL_BUTTON_LEFT, false, cx, cy);
        ASSERT_TRUE(run.Frame());
    };

    // Over the Play button: the over sound at once, its tip a frame later beside the pointer.
    centre("PlayBtn", x, y);
    run.MoveMouse(x, y);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(sounds.Count("BUTTON_OVER"), 1);
    ui::UIWidget* tip = GetUIMan()->GetTipsPanel()->GetWidgetByName("TipPlay");
    ASSERT_TRUE(run.Frame());
    EXPECT_TRUE(tip->GetIsVisible());
    EXPECT_EQ(tip->GetText(), "Count the coins");
    EXPECT_GT(tip->GetPosition().x, GetUIMan()->GetPointerPosition().x);

    // A pressed button hides the tip; the click counts the score up to 1,500 with the release
    // sound.
    run.Window().InjectButton(SDL_BUTTON_LEFT, true, x, y);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(run.Frame());
    EXPECT_FALSE(tip->GetIsVisible());
    run.Window().InjectButton(SDL_BUTTON_LEFT, false, x, y);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(sounds.Count("button_press"), 1);
    for (int i = 0; i < 120; ++i) ASSERT_TRUE(run.Frame());
    EXPECT_EQ(panel->GetWidgetByName("Score")->GetText(), "1,500");

    // The check box toggles.
    auto* music = panel->GetCheckBoxByName("MusicBox");
    ASSERT_NE(music, nullptr);
    EXPECT_TRUE(music->IsChecked());
    centre("MusicBox", x, y);
    click(x, y);
    EXPECT_FALSE(music->IsChecked());
    EXPECT_EQ(sounds.Count("button_press"), 2);

    // The volume slider follows a held button, and the meter follows the slider.
    auto* volume = panel->GetSliderByName("Volume");
    auto* meter = panel->GetProgressByName("Meter");
    ASSERT_TRUE(volume && meter);
    const float left = volume->GetPosition().x, width = volume->GetSize().x;
    centre("Volume", x, y);
    x = px(left + 0.25f * width);
    run.MoveMouse(x, y);
    run.Window().InjectButton(SDL_BUTTON_LEFT, true, x, y);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(run.Frame());
    run.Window().InjectButton(SDL_BUTTON_LEFT, false, x, y);
    ASSERT_TRUE(run.Frame());
    EXPECT_NEAR(volume->GetSlider(), 0.25f, 0.01f);
    EXPECT_NEAR(meter->GetProgress(), volume->GetSlider(), 1e-6f);

    // The edit box: a click opens it, typing, Backspace, Home and Delete edit, a paste is cut
    // to the 16 characters the box takes.
    centre("NameBox", x, y);
    click(x, y);
    ui::UIWidget* name = panel->GetWidgetByName("NameBox");
    ASSERT_EQ(GetUIMan()->GetEditField(), &name->GetTextField());
    const auto press = [&](SDL_Scancode key) {
        run.Key(key, true);
        run.Key(key, false);
    };
    run.Type("Annx");
    press(SDL_SCANCODE_BACKSPACE);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(name->GetText(), "Ann");
    EXPECT_GE(sounds.Count("textbox_new_text"), 1);
    press(SDL_SCANCODE_HOME);
    press(SDL_SCANCODE_DELETE);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(name->GetText(), "nn");
    run.Window().clipboard = "Bob Marley of the Seven Seas";
    run.Key(SDL_SCANCODE_LSHIFT, true);
    press(SDL_SCANCODE_INSERT);
    run.Key(SDL_SCANCODE_LSHIFT, false);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(name->GetText(), "nnBob Marley of ");
    // Enter clicks the middle of the box; Tab has nowhere to go from it.
    press(SDL_SCANCODE_TAB);
    ASSERT_TRUE(run.Frame());
    EXPECT_EQ(GetUIMan()->GetEditField(), &name->GetTextField());

    // The Reset button: the meter fills from empty with a progress mover.
    centre("ResetBtn", x, y);
    click(x, y);
    ASSERT_TRUE(run.Frame());
    EXPECT_LT(meter->GetProgress(), 0.2f);
    for (int i = 0; i < 60; ++i) ASSERT_TRUE(run.Frame());
    EXPECT_FLOAT_EQ(meter->GetProgress(), 1.0f);
    EXPECT_EQ(panel->GetWidgetByName("Score")->GetText(), "0");

    // Close leaves the screen.
    centre("CloseBtn", x, y);
    click(x, y);
    EXPECT_FALSE(panel->GetIsVisible());

    run.Finish();
    EXPECT_TRUE(env.LogHas("UI shutdown"));
    EXPECT_TRUE(GetUIMan()->GetPanels().empty());
    ui::SetSoundBackEnd(nullptr);
}

// A tip is sized to its text once: it keeps its size while shown, the text fits its inner box on
// one line, and after a click and a new hover it comes back the same.
TEST(WidgetsScreen, TipKeepsItsSizeFrameAfterFrame) {
    ShellEnvironment env;
    env.CopyBuiltData();
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    for (int i = 0; i < 100 && !gameflow::GameFlowManager::GetInstance()->IsActive(); ++i)
        ASSERT_TRUE(run.Frame());
    ASSERT_EQ(GetConsole().Command(kLoadWidgets), 1);
    ui::UIWidget* panel = GetUIMan()->GetPanel("widgets");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(run.Frame());
    ui::UIWidget* play = panel->GetWidgetByName("PlayBtn");
    ui::UIWidget* tip = GetUIMan()->GetTipsPanel()->GetWidgetByName("TipPlay");
    ASSERT_TRUE(play && tip);
    int x = 0, y = 0;
    run.ToWindow(play->GetPosition().x + play->GetSize().x * 0.5f,
                 play->GetPosition().y + play->GetSize().y * 0.5f, x, y);
    const auto hover = [&] {
        run.MoveMouse(x + 1, y);
        run.MoveMouse(x, y);
        for (int i = 0; i < 3; ++i) ASSERT_TRUE(run.Frame());
        ASSERT_TRUE(tip->GetIsVisible());
    };
    hover();
    const math::Vec2 size = tip->GetSize();
    const ui::WidgetText& text = tip->GetTextField();
    const float one_line = text.GetTextSize().y;
    for (int i = 0; i < 30; ++i) {
        ASSERT_TRUE(run.Frame());
        ASSERT_TRUE(tip->GetIsVisible());
        EXPECT_FLOAT_EQ(tip->GetSize().x, size.x) << "frame " << i;
        EXPECT_FLOAT_EQ(tip->GetSize().y, size.y) << "frame " << i;
    }
    EXPECT_LE(text.GetTextSize().x, text.GetInnerSize().x);
    EXPECT_FLOAT_EQ(text.GetTextSize().y, one_line);
    EXPECT_GT(size.x, text.GetTextSize().x);
    run.Window().InjectButton(SDL_BUTTON_LEFT, true, x, y);
    for (int i = 0; i < 2; ++i) ASSERT_TRUE(run.Frame());
    run.Window().InjectButton(SDL_BUTTON_LEFT, false, x, y);
    ASSERT_TRUE(run.Frame());
    run.MoveMouse(0, 0);
    ASSERT_TRUE(run.Frame());
    hover();
    for (int i = 0; i < 10; ++i) ASSERT_TRUE(run.Frame());
    EXPECT_FLOAT_EQ(tip->GetSize().x, size.x);
    EXPECT_FLOAT_EQ(text.GetTextSize().y, one_line);
    run.Finish();
}
