// The window handler over the fake window system: messages into the input managers, focus,
// pointer mapping, modes, language, save folder, single instance and cursor files.
#include "core/input_manager.h"
#include "core/log.h"
#include "platform/d3d8/fake.h"
#include "platform/win32/cursor_fixtures.h"
#include "platform/win32/win32_fake_window.h"
#include "platform/win32/win32_keys.h"
#include "render/dx8_graphics.h"
#include "shell/window_handler_win32.h"
#include "support/log_capture.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>

namespace {

using vt_test::ScopedEnv;

struct Recorder : input::MouseListener, input::KeyboardListener {
    std::vector<std::string> events;
    void OnMouseEnter(math::Vec2*) override { events.push_back("enter"); }
    void OnMouseLeave(math::Vec2*) override { events.push_back("leave"); }
    void OnMouseWheel(int d, math::Vec2*) override {
        events.push_back("wheel " + std::to_string(d));
    }
    void OnMouseDown(input::MouseButton* b, math::Vec2*) override {
        events.push_back("down " + std::to_string(b->id));
    }
    void OnKeyDown(input::KeyState* k) override {
        events.push_back("key " + std::to_string(k->code));
    }
    void OnKeyUp(input::KeyState* k) override {
        events.push_back("release " + std::to_string(k->code));
    }
    void OnKeyHeld(input::KeyState* k) override {
        events.push_back("held " + std::to_string(k->code));
    }
    void OnChar(int c) override { events.push_back("char " + std::to_string(c)); }
};

struct WindowHandlerTest : ::testing::Test {
    void SetUp() override {
        input::MouseManager::GetInstance().ResetState();
        input::KeyboardManager::GetInstance().ResetState();
    }
    void TearDown() override {
        handler.reset();
        input::MouseManager::GetInstance().ResetState();
        input::KeyboardManager::GetInstance().ResetState();
    }
    // A handler with a created window; `desktop` is the fake's desktop size.
    void Make(int desktop_w = 1920, int desktop_h = 1080) {
        auto system = std::make_unique<win32::FakeWindowSystem>();
        fake = system.get();
        fake->desktop = {desktop_w, desktop_h, 32};
        handler = harness::MakeFakeWindowHandler(std::move(system));
        handler->SetSleepFunction([this](unsigned ms) { sleeps.push_back(ms); });
        ASSERT_TRUE(handler->Create("Veltrassa", "Veltrassa", 0, 0, 1024, 768));
    }
    void Pump() { handler->PumpMessages(0.016f); }
    void Focus(bool on) {
        fake->InjectWindowEvent(on ? SDL_WINDOWEVENT_FOCUS_GAINED : SDL_WINDOWEVENT_FOCUS_LOST);
        Pump();
    }

    vt_test::TempFolder temp_{"window"};
    std::string dir = temp_.Path();
    ScopedEnv xdg{"XDG_DATA_HOME", dir};
    vt_test::QuietLog quiet_;
    win32::FakeWindowSystem* fake = nullptr;
    std::unique_ptr<WindowHandlerWin32> handler;
    std::vector<unsigned> sleeps;
};

}  // namespace

TEST_F(WindowHandlerTest, CreatesTheHiddenGameWindowAndShowsItOnRequest) {
    Make();
    EXPECT_TRUE(fake->created);
    EXPECT_EQ(fake->title, "Veltrassa");
    EXPECT_EQ(fake->client_width, 1024);
    EXPECT_EQ(fake->client_height, 768);
    EXPECT_FALSE(fake->visible);
    EXPECT_EQ(handler->GetGameWidth(), 1024u);
    EXPECT_EQ(fake->shown_cursor, win32::kArrowCursor);
    handler->Show();
    EXPECT_TRUE(fake->visible);
    EXPECT_EQ(WindowHandler::GetInstance(), handler.get());
}

// A game's own handler that gives the window its icon file, as the game's handler does.
class IconHandler : public WindowHandlerWin32 {
public:
    IconHandler(std::unique_ptr<win32::FakeWindowSystem> system, std::string icon)
        : WindowHandlerWin32(std::move(system), harness::FakeGraphics()), icon_(std::move(icon)) {}
    win32::IconHandle GetIcon() override { return GetWindowSystem()->LoadIconFromFile(icon_); }
    win32::IconHandle GetSmallIcon() override {
        return GetWindowSystem()->LoadStockIcon(win32::kApplicationIcon);
    }

private:
    std::string icon_;
};

TEST_F(WindowHandlerTest, WindowIconsComeFromTheOverridableHooks) {
    Make();
    EXPECT_EQ(fake->icon, win32::kApplicationIcon);
    EXPECT_EQ(fake->small_icon, win32::kWinLogoIcon);
    EXPECT_EQ(fake->GetIconImage(fake->icon), nullptr);  // the desktop's own picture
    handler.reset();

    const std::string file = dir + "/game.ico";
    ASSERT_TRUE(fixtures::WriteFile(file, fixtures::SolidCursor(16, 16, 0xFF2080C0)));
    auto system = std::make_unique<win32::FakeWindowSystem>();
    win32::FakeWindowSystem* window = system.get();
    handler = std::make_unique<IconHandler>(std::move(system), file);
    ASSERT_TRUE(handler->Create("Veltrassa", "Veltrassa", 0, 0, 1024, 768));
    const win32::CursorFrame* image = window->GetIconImage(window->icon);
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, 16);
    EXPECT_EQ(image->argb.at(0), 0xFF2080C0u);
    EXPECT_EQ(window->small_icon, win32::kApplicationIcon);
    EXPECT_EQ(window->LoadIconFromFile(dir + "/missing.ico"), win32::kNoIcon);
    EXPECT_EQ(window->LoadStockIcon(12345), win32::kNoIcon);
}

TEST_F(WindowHandlerTest, KeysReachTheKeyboardOnlyWithFocus) {
    Make();
    Recorder rec;
    fake->InjectKey(SDL_SCANCODE_A, true);
    fake->InjectText("a");
    fake->InjectKey(SDL_SCANCODE_A, false);
    Pump();
    EXPECT_TRUE(rec.events.empty());
    Focus(true);
    fake->InjectKey(SDL_SCANCODE_A, true);
    fake->InjectKey(SDL_SCANCODE_A, true, SDLK_UNKNOWN, KMOD_NUM, true);  // auto-repeat
    fake->InjectText("a");
    fake->InjectKey(SDL_SCANCODE_A, false);
    Pump();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"key 65", "char 97", "release 65"}));
}

TEST_F(WindowHandlerTest, AltAndF10) {
    Make();
    Focus(true);
    Recorder rec;
    // Alt alone with the context bit: handled, nothing reaches the keyboard.
    EXPECT_EQ(handler->HandleMessage({win32::msg::SysKeyDown, win32::WParam(win32::vk::Menu),
                                      win32::LParam(win32::key_flag::AltContext | 1)}),
              0);
    // F10 arrives as a system key and reaches the keyboard as a press and a release.
    fake->InjectKey(SDL_SCANCODE_F10, true);
    fake->InjectKey(SDL_SCANCODE_F10, false);
    Pump();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"key 121", "release 121"}));
    // A key released while Alt is held does not stay down.
    rec.events.clear();
    fake->InjectKey(SDL_SCANCODE_B, true);
    fake->InjectKey(SDL_SCANCODE_LALT, true, SDLK_LALT, KMOD_NUM | KMOD_LALT);
    fake->InjectKey(SDL_SCANCODE_B, false, SDLK_b, KMOD_NUM | KMOD_LALT);
    Pump();
    EXPECT_FALSE(input::KeyboardManager::GetInstance().IsKeyDown('B'));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"key 66", "release 66"}));
    EXPECT_TRUE(input::IsAltDown());
    EXPECT_FALSE(input::IsCtrlDown());
}

TEST_F(WindowHandlerTest, CloseRequestQuitsAndLaterNotificationsTakeTheDefaultPath) {
    Make();
    fake->InjectWindowEvent(SDL_WINDOWEVENT_CLOSE);
    Pump();
    EXPECT_TRUE(handler->IsQuitRequested());
    EXPECT_TRUE(handler->IsInactive());
    fake->InjectWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    Pump();
    EXPECT_FALSE(handler->HasFocus());
}

// An application that answers a close request with a question (or cannot).
struct AskingApplication : WindowApplication {
    audio::Audio* GetSoundBackEnd() const override { return nullptr; }
    std::string GetDefaultLanguage() override { return "english"; }
    std::string GetLanguageFilePath(const std::string& l) override { return l + ".bin"; }
    bool AskToQuit() override {
        ++asked;
        return can_ask;
    }
    bool can_ask = true;
    int asked = 0;
};

TEST_F(WindowHandlerTest, CloseRequestsAreAskedAboutAndQuitSignalsAreNot) {
    struct Case {
        const char* what;
        bool can_ask;
        bool signal;
        int asked;
        bool quits;
    };
    const Case cases[] = {
        {"the question shows", true, false, 1, false},
        {"no question can show", false, false, 1, true},
        {"a quit signal", true, true, 0, true},
    };
    for (const Case& c : cases) {
        Make();
        AskingApplication app;
        app.can_ask = c.can_ask;
        handler->SetApplication(&app);
        if (c.signal)
            fake->InjectQuitSignal();
        else
            fake->InjectWindowEvent(SDL_WINDOWEVENT_CLOSE);
        Pump();
        EXPECT_EQ(app.asked, c.asked) << c.what;
        EXPECT_EQ(handler->IsQuitRequested(), c.quits) << c.what;
        handler->SetApplication(nullptr);
        handler.reset();
    }
}

TEST_F(WindowHandlerTest, TheSplashTakesOneMessageAtATimeAndAltF4StaysACloseRequest) {
    Make();
    AskingApplication app;
    handler->SetApplication(&app);
    fake->InjectKey(SDL_SCANCODE_A, true);
    fake->InjectKey(SDL_SCANCODE_A, false);
    win32::Message m;
    ASSERT_TRUE(handler->TakeMessage(m));
    EXPECT_EQ(m.id, win32::msg::KeyDown);
    ASSERT_TRUE(handler->TakeMessage(m));
    EXPECT_EQ(m.id, win32::msg::KeyUp);
    EXPECT_FALSE(handler->TakeMessage(m));
    // Nothing reached the keyboard manager; Alt+F4 handed to the default handling still asks.
    EXPECT_FALSE(input::KeyboardManager::GetInstance().IsKeyDown('A'));
    fake->InjectKey(SDL_SCANCODE_LALT, true);
    fake->InjectKey(SDL_SCANCODE_F4, true);
    while (handler->TakeMessage(m)) handler->DefaultMessage(m);
    EXPECT_EQ(app.asked, 1);
    handler->SetApplication(nullptr);
}

TEST_F(WindowHandlerTest, FocusDecidesTheIdleSleepAndKeysHeldAcrossAFocusLossAreForgotten) {
    Make();
    Recorder rec;
    Focus(true);
    handler->Idle();
    EXPECT_FALSE(handler->IsInactive());
    fake->InjectKey(SDL_SCANCODE_C, true);
    Pump();
    input::KeyboardManager::GetInstance().Update();
    Focus(false);
    handler->Idle();
    EXPECT_TRUE(handler->IsInactive());
    EXPECT_FALSE(input::KeyboardManager::GetInstance().Update());
    EXPECT_FALSE(input::KeyboardManager::GetInstance().IsKeyDown('C'));
    Focus(true);
    handler->Idle();
    fake->InjectKey(SDL_SCANCODE_C, true);
    Pump();
    EXPECT_EQ(sleeps, (std::vector<unsigned>{1, 100, 1}));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"key 67", "held 67", "key 67"}));
}

// An application that counts the focus it is told about.
struct FocusApplication : WindowApplication {
    audio::Audio* GetSoundBackEnd() const override { return nullptr; }
    std::string GetDefaultLanguage() override { return "english"; }
    std::string GetLanguageFilePath(const std::string& l) override { return l + ".bin"; }
    void OnWindowFocusGained() override { events.push_back("gained"); }
    void OnWindowFocusLost() override { events.push_back("lost"); }
    void SetFocusTime(double) override { events.push_back("focus time"); }
    std::vector<std::string> events;
};

// Without a window manager nothing gives the focus back to a window that lost it: a press in it
// does, as click-to-focus would. The window is activated before it sees the press, asks the
// display for the keyboard focus, and the display's report of that gain activates nothing twice.
TEST_F(WindowHandlerTest, APressInTheWindowWithoutFocusTakesItBackOnce) {
    Make();
    FocusApplication app;
    handler->SetApplication(&app);
    Recorder rec;
    Focus(true);
    Focus(false);
    handler->Idle();
    ASSERT_TRUE(handler->IsInactive());
    app.events.clear();

    // the wheel and a release take nothing
    fake->InjectWheel(1);
    fake->InjectButton(SDL_BUTTON_LEFT, false, 10, 10);
    Pump();
    EXPECT_FALSE(handler->HasFocus());
    EXPECT_EQ(fake->input_focus_requests, 0);

    fake->InjectButton(SDL_BUTTON_RIGHT, true, 10, 10);
    fake->InjectButton(SDL_BUTTON_RIGHT, false, 10, 10);
    Pump();
    EXPECT_TRUE(handler->HasFocus());
    EXPECT_EQ(app.events, (std::vector<std::string>{"gained", "focus time"}));
    EXPECT_EQ(rec.events, (std::vector<std::string>{"wheel 1", "down 1"}));
    EXPECT_EQ(fake->input_focus_requests, 1);
    handler->Idle();
    EXPECT_FALSE(handler->IsInactive());
    // keys reach the keyboard again
    fake->InjectKey(SDL_SCANCODE_A, true);
    Pump();
    EXPECT_EQ(rec.events.back(), "key 65");

    // the display confirms the focus the press took: no second activation; a press with the
    // focus asks for nothing
    Focus(true);
    fake->InjectButton(SDL_BUTTON_LEFT, true, 10, 10);
    Pump();
    EXPECT_EQ(app.events, (std::vector<std::string>{"gained", "focus time"}));
    EXPECT_EQ(fake->input_focus_requests, 1);

    // a focus lost and given back by the display is reported as ever
    Focus(false);
    Focus(true);
    EXPECT_EQ(app.events,
              (std::vector<std::string>{"gained", "focus time", "lost", "gained", "focus time"}));
    handler->SetApplication(nullptr);
}

TEST_F(WindowHandlerTest, PointerInTheLetterboxBarsIsClampedWithOneLeaveAndOneEnter) {
    Make(1280, 768);
    ASSERT_TRUE(handler->IsWideScreenDesktop());
    handler->ToFullscreen(1024, 768);
    EXPECT_TRUE(fake->fullscreen);
    EXPECT_EQ(handler->GetLetterboxX(), 128u);
    EXPECT_EQ(handler->GetLetterboxY(), 0u);
    EXPECT_FLOAT_EQ(handler->ToViewCoordinates(128, 0).x, 0.0f);
    EXPECT_FLOAT_EQ(handler->ToViewCoordinates(1152, 0).x, 1.0f);
    EXPECT_FLOAT_EQ(handler->ToViewCoordinates(640, 384).y, 0.5f);

    Recorder rec;
    fake->InjectMouseMove(640, 100);
    fake->InjectMouseMove(20, 100);  // into the left bar
    fake->InjectMouseMove(10, 100);
    fake->InjectMouseMove(700, 100);  // back
    Pump();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"leave", "enter"}));
    fake->InjectMouseMove(20, 100);
    Pump();
    EXPECT_FLOAT_EQ(input::MouseManager::GetInstance().GetPosition().x, 0.0f);
    EXPECT_FALSE(handler->IsPointerInside());

    handler->ToWindowed(1024, 768);
    EXPECT_FALSE(fake->fullscreen);
    EXPECT_EQ(handler->GetLetterboxX(), 0u);
    EXPECT_FLOAT_EQ(handler->ToViewCoordinates(512, 384).x, 0.5f);
}

TEST_F(WindowHandlerTest, LeaveMessageAndWheelAndButtons) {
    Make();
    Recorder rec;
    fake->InjectMouseMove(10, 10);
    fake->InjectWindowEvent(SDL_WINDOWEVENT_LEAVE);
    fake->InjectWindowEvent(SDL_WINDOWEVENT_LEAVE);
    fake->InjectWheel(-2);
    fake->InjectButton(SDL_BUTTON_MIDDLE, true, 10, 10);
    Pump();
    EXPECT_EQ(rec.events, (std::vector<std::string>{"leave", "wheel -1", "down 2"}));
}

TEST_F(WindowHandlerTest, CursorPositionComesFromTheWindowWithFocus) {
    Make();
    fake->cursor_x = 256;
    fake->cursor_y = 2000;
    input::MouseManager::GetInstance().HandleMove(math::Vec2(0.1f, 0.2f));
    EXPECT_FLOAT_EQ(input::MouseManager::GetInstance().GetCursorPosition().x, 0.1f);
    Focus(true);
    const math::Vec2 p = input::MouseManager::GetInstance().GetCursorPosition();
    EXPECT_FLOAT_EQ(p.x, 0.25f);
    EXPECT_FLOAT_EQ(p.y, 1.0f);
}

TEST_F(WindowHandlerTest, WideScreenDetection) {
    struct Case {
        int w, h;
        bool wide;
    };
    for (const Case& c : {Case{1280, 800, true}, Case{1280, 1024, false}, Case{800, 480, false},
                          Case{1920, 1080, true}, Case{0, 0, false}}) {
        SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
        auto system = std::make_unique<win32::FakeWindowSystem>();
        system->desktop = {c.w, c.h, 32};
        auto h = harness::MakeFakeWindowHandler(std::move(system));
        EXPECT_EQ(h->IsWideScreenDesktop(), c.wide);
    }
}

TEST_F(WindowHandlerTest, SystemLanguageWithoutAnApplication) {
    Make();
    {
        ScopedEnv lc("LC_ALL", "de_DE.UTF-8");
        EXPECT_EQ(handler->GetSystemLanguage(), "german");
    }
    {
        ScopedEnv lc("LC_ALL", "xx_YY");
        EXPECT_EQ(handler->GetSystemLanguage(), "english");
    }
}

TEST_F(WindowHandlerTest, SaveFolderAndSingleInstance) {
    Make();
    EXPECT_EQ(handler->GetSaveFolder(), dir + "/Quellfar/");
    EXPECT_TRUE(std::filesystem::is_directory(dir + "/Quellfar"));
    EXPECT_TRUE(handler->HoldsInstanceLock());
    auto other = harness::MakeFakeWindowHandler();
    EXPECT_FALSE(other->AcquireSingleInstance("Veltrassa"));
    EXPECT_FALSE(other->Create("Veltrassa", "Veltrassa", 0, 0, 1024, 768));
    other.reset();
    handler.reset();
    auto next = harness::MakeFakeWindowHandler();
    EXPECT_TRUE(next->AcquireSingleInstance("Veltrassa"));
}

TEST_F(WindowHandlerTest, CursorFilesAreLoadedOnceAndAFailureHidesThePointer) {
    Make();
    const std::string good = dir + "/hand.cur";
    ASSERT_TRUE(fixtures::WriteFile(good, fixtures::SolidCursor(4, 4, 0xFF123456)));
    EXPECT_TRUE(handler->SetCursorFromFile(good));
    const win32::CursorHandle first = fake->shown_cursor;
    ASSERT_NE(first, win32::kNoCursor);
    EXPECT_EQ(fake->GetCursorFile(first), good);
    std::filesystem::remove(good);  // cached: the file is not read again
    EXPECT_TRUE(handler->SetCursorFromFile(good));
    EXPECT_EQ(fake->shown_cursor, first);
    EXPECT_TRUE(handler->SetCursorFromFile(dir + "/missing.ani"));
    EXPECT_EQ(fake->shown_cursor, win32::kNoCursor);
}

TEST_F(WindowHandlerTest, ClipboardThroughTheWindowSystem) {
    Make();
    EXPECT_TRUE(input::SetClipboardText(u"h\u00e9llo \U0001F600"));
    EXPECT_EQ(fake->clipboard, "h\xC3\xA9llo \xF0\x9F\x98\x80");
    std::string text;
    EXPECT_TRUE(input::GetClipboardText(text));
    EXPECT_EQ(text, fake->clipboard);
    fake->clipboard.clear();
    EXPECT_FALSE(input::GetClipboardText(text));
    fake->fail_clipboard = true;
    EXPECT_FALSE(input::SetClipboardText(u"x"));
}

// What the window really got decides the letterbox, whatever was asked: a window manager may
// leave the window smaller than the desktop or give it a taller shape.
TEST_F(WindowHandlerTest, FullScreenLetterboxFollowsTheSizeTheWindowReallyGot) {
    struct Case {
        int desktop_w, desktop_h;  // what full screen asks for
        int got_w, got_h;          // what the window gets (0: the desktop)
        unsigned back_w, back_h, bar_x, bar_y;
    };
    const Case cases[] = {
        {1280, 1024, 0, 0, 1024, 816, 0, 24},      // 5:4 desktop: bars above and below
        {1920, 1080, 1024, 768, 1024, 768, 0, 0},  // no window manager: it stayed 4:3
        {1920, 1080, 1280, 1024, 1024, 816, 0, 24},
        {1440, 900, 0, 0, 1224, 768, 100, 0},  // 16:10: bars left and right
        {1024, 768, 0, 0, 1024, 768, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.got_w) + "x" + std::to_string(c.got_h) + " on " +
                     std::to_string(c.desktop_w) + "x" + std::to_string(c.desktop_h));
        Make(c.desktop_w, c.desktop_h);
        fake->fullscreen_client_width = c.got_w;
        fake->fullscreen_client_height = c.got_h;
        ASSERT_TRUE(handler->InitGraphics());
        Dx8Graphics* g = Dx8Graphics::GetInstance();
        ASSERT_TRUE(g->CreateDevice(1024, 768, false, false));
        handler->ToFullscreen(1024, 768);
        EXPECT_EQ(handler->GetWindowWidth(), c.back_w);
        EXPECT_EQ(handler->GetWindowHeight(), c.back_h);
        EXPECT_EQ(g->GetPresentParameters().backBufferWidth, c.back_w);
        EXPECT_EQ(g->GetPresentParameters().backBufferHeight, c.back_h);
        int x = 0, y = 0;
        g->GetLetterboxOffsets(x, y);
        EXPECT_EQ(unsigned(x), c.bar_x);
        EXPECT_EQ(unsigned(y), c.bar_y);
        // The game keeps its size: nothing is drawn beyond the back buffer.
        EXPECT_EQ(g->GetWidth(), 1024);
        EXPECT_EQ(g->GetHeight(), 768);
        EXPECT_EQ(ScreenWidth, 1024u);
        // A pointer at the middle of the window is the middle of the game.
        int cw = 0, ch = 0;
        fake->GetClientSize(cw, ch);
        const math::Vec2 p = handler->ToViewCoordinates(cw / 2, ch / 2);
        EXPECT_NEAR(p.x, 0.5f, 0.01f);
        EXPECT_NEAR(p.y, 0.5f, 0.01f);
        handler.reset();
        g->Shutdown();
        Graphics::DestroyInstance();
    }
}

TEST_F(WindowHandlerTest, ASizeChangeInFullScreenRefitsTheLetterboxAndKeepsTheGameSize) {
    Make(1920, 1080);
    fake->fullscreen_client_width = 1024;  // at first the window manager ignores the request
    fake->fullscreen_client_height = 768;
    ASSERT_TRUE(handler->InitGraphics());
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    ASSERT_TRUE(g->CreateDevice(1024, 768, false, false));
    handler->ToFullscreen(1024, 768);
    EXPECT_EQ(handler->GetWindowWidth(), 1024u);
    // Later it gives the window the whole desktop and says so.
    fake->client_width = 1920;
    fake->client_height = 1080;
    fake->InjectWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1920, 1080);
    Pump();
    EXPECT_EQ(handler->GetWindowWidth(), 1360u);
    EXPECT_EQ(handler->GetLetterboxX(), 168u);
    EXPECT_EQ(g->GetWidth(), 1024);
    EXPECT_EQ(ScreenWidth, 1024u);
    handler.reset();
    g->Shutdown();
    Graphics::DestroyInstance();
}

TEST(FitBackBuffer, GrowsTheGameSizeAlongOneAxisToTheClientsShape) {
    const unsigned cases[][4] = {
        // client w, h -> back buffer w, h
        {1024, 768, 1024, 768},  {1920, 1080, 1360, 768}, {1280, 1024, 1024, 816},
        {2560, 1080, 1816, 768}, {768, 1024, 1024, 1360}, {0, 0, 1024, 768},
    };
    for (const auto& c : cases) {
        unsigned w = 0, h = 0;
        WindowHandlerWin32::FitBackBuffer(c[0], c[1], 1024, 768, w, h);
        EXPECT_EQ(w, c[2]) << c[0] << "x" << c[1];
        EXPECT_EQ(h, c[3]) << c[0] << "x" << c[1];
    }
}

TEST_F(WindowHandlerTest, RendererOnTheFakeWindowFollowsSizeMessagesAndModeSwitches) {
    Make();
    ASSERT_TRUE(handler->InitGraphics());
    Dx8Graphics* g = Dx8Graphics::GetInstance();
    ASSERT_NE(g, nullptr);
    auto* d3d = dynamic_cast<d3d8::FakeDirect3D*>(g->GetDirect3D());
    ASSERT_NE(d3d, nullptr);  // the fake window system gets the recording device
    ASSERT_TRUE(g->CreateDevice(1024, 768, false, false));
    EXPECT_EQ(g->GetWidth(), 1024);

    // Size messages: the restored size (every client-size change) and a maximise leave the
    // renderer's size alone; any other kind with a size resizes it.
    using win32::msg::Size;
    handler->HandleMessage({Size, win32::size_type::Restored, win32::MakeLParam(800, 600)});
    EXPECT_EQ(g->GetWidth(), 1024);
    EXPECT_EQ(
        handler->HandleMessage({Size, win32::size_type::Maximized, win32::MakeLParam(800, 600)}),
        0);
    EXPECT_EQ(g->GetWidth(), 1024);
    handler->HandleMessage({Size, win32::size_type::Minimized, 0});
    EXPECT_EQ(g->GetWidth(), 1024);
    handler->HandleMessage({Size, win32::size_type::Minimized, win32::MakeLParam(800, 600)});
    EXPECT_EQ(g->GetWidth(), 800);
    EXPECT_EQ(g->GetHeight(), 600);

    // Full screen on the wide desktop: the renderer's wide mode of the game's height (1280 x
    // 768 on the fake device) does not have the shape of the 1920 x 1080 window, so the back
    // buffer follows the window: 1360 x 768, the game view between bars; the game size stays.
    fake->window_x = 100;  // the player moved the window
    fake->window_y = 50;
    d3d->ClearCalls();
    handler->ToFullscreen(1024, 768);
    EXPECT_EQ(handler->GetWindowWidth(), 1360u);
    EXPECT_EQ(handler->GetWindowHeight(), 768u);
    int x = 0, y = 0;
    g->GetLetterboxOffsets(x, y);
    EXPECT_EQ(x, 168);
    EXPECT_EQ(y, 0);
    EXPECT_EQ(d3d->CountCalls("Reset(1360x768)"), 1);
    EXPECT_EQ(g->GetWidth(), 1024);
    EXPECT_FALSE(g->IsWindowed());
    // Back to windowed: the game size, where the window was before.
    handler->ToWindowed(1024, 768);
    EXPECT_EQ(d3d->CountCalls("Reset(1024x768)"), 1);
    EXPECT_TRUE(g->IsWindowed());
    g->GetLetterboxOffsets(x, y);
    EXPECT_EQ(x, 0);
    EXPECT_EQ(fake->client_width, 1024);
    EXPECT_EQ(fake->window_x, 100);
    EXPECT_EQ(fake->window_y, 50);

    handler.reset();  // the renderer no longer reaches the window
    EXPECT_EQ(g->GetWindow(), nullptr);
    g->Shutdown();
    Graphics::DestroyInstance();
}
