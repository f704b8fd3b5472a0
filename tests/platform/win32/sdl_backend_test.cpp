// The SDL backend under the headless video driver: a real window, events pushed into SDL's
// queue and read back as messages, clipboard, cursors and message boxes.
#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "cursor_fixtures.h"
#include "platform/win32/win32_keys.h"
#include "platform/win32/win32_message_box.h"
#include "platform/win32/win32_window.h"
#include "test_support.h"

using namespace win32;

namespace {

// Gives each test a real SDL window, hidden and with an empty message queue, plus helpers that
// push raw SDL events in and drain the messages that come out.
class SdlBackend : public ::testing::Test {
protected:
    void SetUp() override {
        ::setenv("SDL_VIDEODRIVER", "offscreen", 0);
        // The video driver is picked through the environment, which therefore has to be set before
        // SDL starts up here.
        system_ = CreateWindowSystem();
        // A fatal failure in SetUp skips the test body, so the tests can use system_ without
        // checking it. TearDown still runs.
        ASSERT_EQ(system_->GetBackend(), Backend::Sdl);
        WindowDesc desc;
        desc.opengl = false;  // the renderer's GL window is not under test here
        ASSERT_TRUE(system_->CreateMainWindow(desc)) << system_->LastError();
        Message m;
        // Creating the window may queue messages of its own. They are thrown away so that the
        // counts in the tests include only what the tests caused.
        while (system_->PeekMessage(m, true)) {
        }
    }
    // The message box test installs a logger that refers to one of its local variables. It has to
    // be removed here, or a box in a later test would write to a variable that is gone.
    void TearDown() override {
        system_.reset();
        SetMessageBoxLogger(nullptr);
    }

    // The pushed events carry this id to address them to the window under test.
    Uint32 WindowId() const { return SDL_GetWindowID(system_->GetSdlWindow()); }

    // Works on its own copy, so the caller's event keeps its timestamp. SDL_PushEvent returns 1 on
    // success, 0 when a filter drops the event and a negative value on error, and only 1 is
    // accepted.
    void Push(SDL_Event e) {
        e.common.timestamp = SDL_GetTicks();
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
    }

    void PushKey(SDL_Scancode sc, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.windowID = WindowId();
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = sc;
        // The keycode comes from SDL's current layout, as it would for a real key press.
        e.key.keysym.sym = SDL_GetKeyFromScancode(sc);
        e.key.keysym.mod = KMOD_NUM;
        Push(e);
    }

    // Reads until PeekMessage reports an empty queue. It also brings GetKeyState up to the events
    // pushed before.
    std::vector<Message> Drain() {
        std::vector<Message> out;
        Message m;
        while (system_->PeekMessage(m, true)) out.push_back(m);
        return out;
    }

    // Created anew for each test and released in TearDown, so no window or key state carries over.
    std::unique_ptr<WindowSystem> system_;
};

}  // namespace

// Reads the results back through SDL itself where it can, so the title is checked on the real
// window and not on a stored copy.
TEST_F(SdlBackend, WindowIsCreatedHiddenWithCaptionAndClientSize) {
    SDL_Window* window = system_->GetSdlWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Veltrassa");
    int w = 0, h = 0;
    system_->GetClientSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    EXPECT_FALSE(system_->IsVisible());
    system_->Show();
    EXPECT_TRUE(system_->IsVisible());
    system_->Hide();
    EXPECT_FALSE(system_->IsVisible());
    system_->SetTitle("Other");
    EXPECT_STREQ(SDL_GetWindowTitle(window), "Other");

    DisplayMode desktop;
    ASSERT_TRUE(system_->GetDesktopMode(desktop));
    EXPECT_GT(desktop.width, 0);
    EXPECT_GT(desktop.height, 0);
    // The desktop's own mode must be accepted, whatever size the driver reports.
    EXPECT_TRUE(system_->ChangeDisplayMode(desktop));
    int fw = 0, fh = 0;
    system_->GetFrameSize(fw, fh);
    // The side borders may have no width, but a height of zero is not accepted.
    EXPECT_GE(fw, 0);
    EXPECT_GT(fh, 0);
}

TEST_F(SdlBackend, AShownWindowWithoutAScreenHasTheFocus) {
    // The headless driver never reports focus: showing the window gives it, once.
    EXPECT_FALSE(system_->HasFocus());
    system_->Show();
    EXPECT_TRUE(system_->HasFocus());
    // Counts the activations and empties the queue on the way, so a second call sees only messages
    // that came after the first.
    auto activations = [this] {
        int n = 0;
        for (Message m; system_->PeekMessage(m, true);)
            if (m.id == msg::Activate && LowWord(m.wparam) == activate::Active) ++n;
        return n;
    };
    EXPECT_EQ(activations(), 1);
    system_->Hide();
    system_->Show();
    // Hiding does not take the focus away under this driver, so showing the window again must not
    // announce it a second time.
    EXPECT_EQ(activations(), 0);  // it still has the focus
}

// SDL's X11 backend drops a press that comes within moments of a focus change, and then the
// release it did not see pressed, unless told to let it through: the click that brings the
// window back would be lost (the Paused popup's Resume needed a second click).
TEST_F(SdlBackend, TheClickThatGivesTheWindowTheFocusIsLetThrough) {
    // The second argument is the answer for an unset hint. As it is false, the check passes only
    // if the hint was really turned on.
    EXPECT_TRUE(SDL_GetHintBoolean(SDL_HINT_MOUSE_FOCUS_CLICKTHROUGH, SDL_FALSE));
}

// Pushes seven raw events and reads them back in one go, which checks that events of different
// kinds keep their order on the way through SDL.
TEST_F(SdlBackend, PushedEventsComeOutAsMessages) {
    system_->Show();  // with the focus: a press would take it first
    Drain();
    PushKey(SDL_SCANCODE_F2, true);
    PushKey(SDL_SCANCODE_F2, false);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    text.text.windowID = WindowId();
    // The text field of the event is a fixed array, and the two UTF-8 bytes with their terminator
    // fit into it. They decode to the single unit 0xE4 expected below.
    std::strcpy(text.text.text, "\xC3\xA4");
    Push(text);
    SDL_Event motion{};
    motion.type = SDL_MOUSEMOTION;
    motion.motion.windowID = WindowId();
    motion.motion.x = 300;
    motion.motion.y = 200;
    Push(motion);
    SDL_Event button{};
    button.type = SDL_MOUSEBUTTONDOWN;
    button.button.windowID = WindowId();
    button.button.button = SDL_BUTTON_RIGHT;
    button.button.state = SDL_PRESSED;
    button.button.x = 301;
    button.button.y = 202;
    Push(button);
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.windowID = WindowId();
    wheel.wheel.y = -1;
    Push(wheel);
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.windowID = WindowId();
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    Push(close);

    auto all = Drain();
    ASSERT_EQ(all.size(), 7u);
    EXPECT_EQ(all[0].id, msg::KeyDown);
    // F2 is 113, one above F1 at 112.
    EXPECT_EQ(all[0].wparam, 113u);
    EXPECT_EQ(all[1].id, msg::KeyUp);
    EXPECT_EQ(all[2].id, msg::Char);
    EXPECT_EQ(all[2].wparam, 0xE4u);
    EXPECT_EQ(all[3].id, msg::MouseMove);
    EXPECT_EQ(PointerX(all[3].lparam), 300);
    EXPECT_EQ(all[4].id, msg::RButtonDown);
    EXPECT_EQ(PointerY(all[4].lparam), 202);
    EXPECT_EQ(all[5].id, msg::MouseWheel);
    // A step of -1 is one notch, which is 120 units with the sign kept.
    EXPECT_EQ(WheelDelta(all[5].wparam), -120);
    EXPECT_EQ(all[6].id, msg::Close);
}

// The message names only vk::Control, while the key state also records the side: right and
// side-less down, left up.
TEST_F(SdlBackend, KeyStateFollowsPushedModifiers) {
    PushKey(SDL_SCANCODE_RCTRL, true);
    Message m;
    ASSERT_TRUE(system_->PeekMessage(m, true));
    EXPECT_EQ(m.wparam, static_cast<WParam>(vk::Control));
    EXPECT_LT(system_->GetKeyState(vk::RControl), 0);
    EXPECT_LT(system_->GetKeyState(vk::Control), 0);
    EXPECT_GE(system_->GetKeyState(vk::LControl), 0);
    PushKey(SDL_SCANCODE_RCTRL, false);
    Drain();
    // Only the sign is tested, because the low toggle bit may still be set after the release.
    EXPECT_GE(system_->GetKeyState(vk::Control), 0);
    EXPECT_GE(system_->GetAsyncKeyState(vk::RControl), 0);
}

// The text goes in as UTF-16 and has to come back from SDL's clipboard as UTF-8.
TEST_F(SdlBackend, ClipboardRoundTrips) {
    ASSERT_TRUE(system_->SetClipboardText(std::u16string(u"caf\u00E9")));
    std::string text;
    ASSERT_TRUE(system_->GetClipboardText(text));
    EXPECT_EQ(text, "caf\xC3\xA9");
}

TEST_F(SdlBackend, MessageBoxesAreLoggedUnderTheHeadlessDriver) {
    // Checked first, because under a driver with a screen the calls below would open real boxes
    // and wait for an answer.
    ASSERT_TRUE(MessageBoxesAreHeadless());
    std::vector<std::pair<std::string, std::string>> logged;
    SetMessageBoxLogger(
        [&](const std::string& t, const std::string& x) { logged.emplace_back(t, x); });
    EXPECT_EQ(system_->MessageBox("Failed to init graphics. Exiting",
                                  "Unable to initialize graphics.", box::Ok | box::IconError, true),
              answer::Ok);
    // The box without an owner reaches the same logger, and a YesNo box that nobody can answer
    // gives No.
    EXPECT_EQ(ShowMessageBox("Quit", "Sure?", box::YesNo), answer::No);
    ASSERT_EQ(logged.size(), 2u);
    EXPECT_EQ(logged[0].first, "Failed to init graphics. Exiting");
    EXPECT_EQ(logged[0].second, "Unable to initialize graphics.");
    EXPECT_EQ(logged[1].first, "Quit");
}

// The driver may have no cursor images, but loading, the chosen handle and the shown or hidden
// state must still work.
TEST_F(SdlBackend, CursorsLoadAndSwitchWithoutCursorSupport) {
    testenv::TempDir dir;
    ASSERT_TRUE(
        fixtures::WriteFile(dir / "hand.cur", fixtures::SolidCursor(32, 32, 0xFF00FF00, 4, 4)));
    const CursorHandle hand = system_->LoadCursorFromFile(dir / "hand.cur");
    ASSERT_NE(hand, kNoCursor) << system_->LastError();
    system_->SetCursor(hand);
    EXPECT_EQ(system_->GetCursor(), hand);
    system_->SetCursor(kNoCursor);
    // SDL_QUERY reads the visibility without changing it.
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_DISABLE);
    system_->SetCursor(kArrowCursor);
    EXPECT_EQ(SDL_ShowCursor(SDL_QUERY), SDL_ENABLE);
    // The arrow is current at this point, so only the image belonging to the handle should go.
    system_->DestroyCursor(hand);
    EXPECT_EQ(system_->GetCursorImage(hand), nullptr);
}

TEST_F(SdlBackend, FullScreenAndBackKeepsTheClientSize) {
    // Not every video driver can do full screen. A refusal skips the test, since it says nothing
    // about the way back.
    if (!system_->SetFullscreen(true))
        GTEST_SKIP() << "video driver refuses full screen: " << system_->LastError();
    EXPECT_TRUE(system_->IsFullscreen());
    ASSERT_TRUE(system_->SetFullscreen(false));
    EXPECT_FALSE(system_->IsFullscreen());
    int w = 0, h = 0;
    // The size must be the windowed one again, not the desktop size used in between.
    system_->GetClientSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
}
