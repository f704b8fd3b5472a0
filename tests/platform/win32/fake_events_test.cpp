// Event translation and key state through the fake backend (the same translation the SDL
// backend runs on its events).
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "platform/win32/win32_fake_window.h"
#include "platform/win32/win32_keys.h"

using namespace win32;

namespace {

// Takes messages with removal until none is left, keeping queue order. Several tests call it for
// its side effect alone: GetKeyState advances only as messages are taken, so draining brings it up
// to the injected events.
std::vector<Message> Drain(WindowSystem& system) {
    std::vector<Message> out;
    Message m;
    while (system.PeekMessage(m, true)) out.push_back(m);
    return out;
}

// Drains the whole queue before checking, so a surplus message fails here and cannot slip into the
// next step. EXPECT_EQ does not stop the test, hence the blank Message for an empty queue instead
// of indexing all[0].
Message Only(WindowSystem& system) {
    auto all = Drain(system);
    EXPECT_EQ(all.size(), 1u);
    return all.empty() ? Message{} : all[0];
}

// The pressed flag is the top bit of the 16-bit state, so a held key reads as negative. The toggle
// flag is the low bit: a state of 1 means toggled on but not held.
bool Down(std::int16_t state) { return state < 0; }

}  // namespace

// Walks one key through press, auto-repeat and release, taking the message after each step, so
// that every step is checked on its own.
TEST(FakeEvents, KeyPressAndReleaseCarryCodeAndFlags) {
    FakeWindowSystem fake;
    fake.InjectKey(SDL_SCANCODE_F11, true);
    Message m = Only(fake);
    EXPECT_EQ(m.id, msg::KeyDown);
    // 122 (0x7A) is the Windows virtual key code of F11, not its SDL scancode.
    EXPECT_EQ(m.wparam, 122u);
    EXPECT_EQ(static_cast<std::uint32_t>(m.lparam), 1u);  // repeat count 1, no other flag

    // The final argument marks the press as an auto-repeat. It gives another KeyDown, told apart
    // from the first press by the WasDown bit.
    fake.InjectKey(SDL_SCANCODE_F11, true, SDLK_UNKNOWN, KMOD_NUM, true);
    m = Only(fake);
    EXPECT_EQ(m.id, msg::KeyDown);
    EXPECT_TRUE(static_cast<std::uint32_t>(m.lparam) & key_flag::WasDown) << "auto-repeat";

    fake.InjectKey(SDL_SCANCODE_F11, false);
    m = Only(fake);
    EXPECT_EQ(m.id, msg::KeyUp);
    EXPECT_EQ(m.wparam, 122u);
    // A released key was down before, so both bits must be set. The mask leaves the repeat count
    // and the other flags out of the comparison.
    EXPECT_EQ(static_cast<std::uint32_t>(m.lparam) & (key_flag::WasDown | key_flag::Released),
              key_flag::WasDown | key_flag::Released);
}

// A key pressed while Alt is held arrives as a system key message, and F10 does so even without
// Alt. Ctrl held together with Alt turns this off again. The events are injected in one run
// because each message depends on the modifiers held when its event came.
TEST(FakeEvents, AltAndF10MakeSystemKeyMessages) {
    FakeWindowSystem fake;
    fake.InjectKey(SDL_SCANCODE_LALT, true);
    fake.InjectKey(SDL_SCANCODE_F4, true);
    fake.InjectKey(SDL_SCANCODE_F4, false);
    // Alt is already up when its own release is translated, so the message is still SysKeyUp but
    // lacks the AltContext bit.
    fake.InjectKey(SDL_SCANCODE_LALT, false);
    fake.InjectKey(SDL_SCANCODE_F10, true);
    fake.InjectKey(SDL_SCANCODE_F10, false);
    // AltGr typing (Ctrl and Alt held) stays ordinary.
    fake.InjectKey(SDL_SCANCODE_LCTRL, true);
    // Ctrl is down already, so even this Alt press is an ordinary KeyDown. It keeps the AltContext
    // bit all the same: message kind and bit are decided separately.
    fake.InjectKey(SDL_SCANCODE_RALT, true);
    fake.InjectKey(SDL_SCANCODE_Q, true);
    auto all = Drain(fake);
    ASSERT_EQ(all.size(), 9u);
    // One row per message in queue order. The codes are side-less: left and right Alt both appear
    // as vk::Menu, and both Ctrl keys would as vk::Control.
    struct {
        std::uint32_t id;
        WParam vk;
        bool alt;
    } expected[] = {
        {msg::SysKeyDown, vk::Menu, true},  {msg::SysKeyDown, vk::F4, true},
        {msg::SysKeyUp, vk::F4, true},      {msg::SysKeyUp, vk::Menu, false},
        {msg::SysKeyDown, vk::F10, false},  {msg::SysKeyUp, vk::F10, false},
        {msg::KeyDown, vk::Control, false}, {msg::KeyDown, vk::Menu, true},
        {msg::KeyDown, 'Q', true},
    };
    // The index printed with each failure is the row of the table. The size was asserted above, so
    // expected[i] stays within its nine rows.
    for (size_t i = 0; i < all.size(); ++i) {
        EXPECT_EQ(all[i].id, expected[i].id) << i;
        EXPECT_EQ(all[i].wparam, expected[i].vk) << i;
        EXPECT_EQ((static_cast<std::uint32_t>(all[i].lparam) & key_flag::AltContext) != 0,
                  expected[i].alt)
            << i;
    }
}

// The two state queries run on different clocks. GetAsyncKeyState changes as soon as the event is
// injected, GetKeyState only when the matching message is removed from the queue, so code handling
// a message sees the keys as they were at that message.
TEST(FakeEvents, KeyStateFollowsTakenMessagesAsyncStateFollowsEvents) {
    FakeWindowSystem fake;
    fake.InjectKey(SDL_SCANCODE_LSHIFT, true);
    EXPECT_TRUE(Down(fake.GetAsyncKeyState(vk::LShift)));
    // One press of the left key sets two codes, its own and the side-less vk::Shift.
    EXPECT_TRUE(Down(fake.GetAsyncKeyState(vk::Shift)));
    EXPECT_FALSE(Down(fake.GetKeyState(vk::LShift))) << "message not taken yet";

    Message m;
    ASSERT_TRUE(fake.PeekMessage(m, false));
    EXPECT_FALSE(Down(fake.GetKeyState(vk::LShift))) << "peeking leaves the message queued";
    ASSERT_TRUE(fake.PeekMessage(m, true));
    EXPECT_TRUE(Down(fake.GetKeyState(vk::LShift)));
    EXPECT_TRUE(Down(fake.GetKeyState(vk::Shift)));
    EXPECT_FALSE(Down(fake.GetKeyState(vk::RShift)));

    // The side-less code stays down while the other side is held.
    fake.InjectKey(SDL_SCANCODE_RSHIFT, true);
    // The right key went down before the left one came up, so at no moment were both up. A
    // side-less state that simply copied the last event would wrongly read as up here.
    fake.InjectKey(SDL_SCANCODE_LSHIFT, false);
    Drain(fake);
    EXPECT_FALSE(Down(fake.GetKeyState(vk::LShift)));
    EXPECT_TRUE(Down(fake.GetKeyState(vk::RShift)));
    EXPECT_TRUE(Down(fake.GetKeyState(vk::Shift)));
    fake.InjectKey(SDL_SCANCODE_RSHIFT, false);
    Drain(fake);
    EXPECT_FALSE(Down(fake.GetKeyState(vk::Shift)));
    EXPECT_FALSE(Down(fake.GetAsyncKeyState(vk::Shift)));

    // Out-of-range codes read as up.
    EXPECT_EQ(fake.GetKeyState(-1), 0);
    // 256 is the first value that does not fit a byte-sized key code. Like -1 and 100000 it must
    // give 0 and not index outside the key table.
    EXPECT_EQ(fake.GetKeyState(256), 0);
    EXPECT_EQ(fake.GetAsyncKeyState(100000), 0);
}

// The low bit of the key state is a toggle that changes once for each real press, as Caps Lock
// needs.
TEST(FakeEvents, ToggleBitFlipsOnEachPressNotOnRepeat) {
    FakeWindowSystem fake;
    fake.InjectKey(SDL_SCANCODE_CAPSLOCK, true);
    // Press, repeat and release must flip the bit once, from 0 to 1. If the repeat counted as a
    // press, two flips would bring it back to 0.
    fake.InjectKey(SDL_SCANCODE_CAPSLOCK, true, SDLK_UNKNOWN, KMOD_NUM, true);
    fake.InjectKey(SDL_SCANCODE_CAPSLOCK, false);
    Drain(fake);
    // Comparing the whole value with 1 checks two things: the toggle is on and the pressed bit is
    // clear.
    EXPECT_EQ(fake.GetKeyState(vk::Capital), 1);
    fake.InjectKey(SDL_SCANCODE_CAPSLOCK, true);
    Drain(fake);
    EXPECT_TRUE(Down(fake.GetKeyState(vk::Capital)));
    // The second press flips the toggle from 1 back to 0 while the key is held, so the state is
    // negative with an even value.
    EXPECT_EQ(fake.GetKeyState(vk::Capital) & 1, 0);
}

// UTF-8 text is split into UTF-16 units, and each unit gets its own Char message. The seven input
// bytes hold three characters, but four messages come out because the emoji needs a surrogate
// pair.
TEST(FakeEvents, TextBecomesUtf16Characters) {
    FakeWindowSystem fake;
    fake.InjectText("a\xC3\xA9\xF0\x9F\x98\x80");  // a, e acute, an emoji outside the BMP
    auto all = Drain(fake);
    ASSERT_EQ(all.size(), 4u);
    // The emoji is U+1F600. Less 0x10000 that leaves 0xF600: its upper ten bits, 0x3D, give 0xD83D
    // and its lower ten, 0x200, give 0xDE00. The high surrogate must come first.
    const WParam units[] = {'a', 0xE9, 0xD83D, 0xDE00};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(all[i].id, msg::Char);
        EXPECT_EQ(all[i].wparam, units[i]);
    }
}

// Covers moves, buttons and the wheel in one sequence, because each message also reports state
// left by the earlier ones: the buttons held and the last pointer position.
TEST(FakeEvents, PointerMessagesCarrySignedPositionsAndButtonFlags) {
    FakeWindowSystem fake;
    fake.InjectWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);  // a press would take it first
    Drain(fake);
    // A negative coordinate is possible when the pointer is outside the client area, so the packed
    // halves have to be read back with their sign.
    fake.InjectMouseMove(-5, 700);
    fake.InjectButton(SDL_BUTTON_LEFT, true, 10, 20);
    fake.InjectButton(SDL_BUTTON_RIGHT, true, 11, 21);
    fake.InjectButton(SDL_BUTTON_MIDDLE, true, 12, 22);
    fake.InjectButton(SDL_BUTTON_X1, true, 12, 22);  // no message
    fake.InjectButton(SDL_BUTTON_LEFT, false, 13, 23);
    fake.InjectButton(SDL_BUTTON_RIGHT, false, 13, 23);
    fake.InjectButton(SDL_BUTTON_MIDDLE, false, 13, 23);
    fake.InjectWheel(1);
    fake.InjectWheel(-2);
    fake.InjectWheel(0);  // horizontal only: no message
    auto all = Drain(fake);
    // One move, three presses, three releases and two wheel turns make nine. The X1 press and the
    // zero wheel step add nothing.
    ASSERT_EQ(all.size(), 9u);

    EXPECT_EQ(all[0].id, msg::MouseMove);
    EXPECT_EQ(PointerX(all[0].lparam), -5);
    EXPECT_EQ(PointerY(all[0].lparam), 700);

    const std::uint32_t ids[] = {msg::LButtonDown, msg::RButtonDown, msg::MButtonDown,
                                 msg::LButtonUp,   msg::RButtonUp,   msg::MButtonUp};
    for (int i = 0; i < 6; ++i) EXPECT_EQ(all[1 + i].id, ids[i]) << i;
    // The flags show the buttons held after the event: Left alone after the first press, all three
    // after the third, none after the last release. X1 is still held at that point but has no part
    // in them.
    EXPECT_EQ(all[1].wparam, mouse_flag::Left);
    EXPECT_EQ(all[3].wparam, mouse_flag::Left | mouse_flag::Right | mouse_flag::Middle);
    EXPECT_EQ(all[6].wparam, 0u);
    EXPECT_EQ(PointerX(all[2].lparam), 11);
    EXPECT_EQ(PointerY(all[2].lparam), 21);

    EXPECT_EQ(all[7].id, msg::MouseWheel);
    // One wheel notch is 120 units, so a step of 1 gives 120 and a step of -2 gives -240 in a
    // single message.
    EXPECT_EQ(WheelDelta(all[7].wparam), 120);
    EXPECT_EQ(WheelDelta(all[8].wparam), -240);
    EXPECT_EQ(PointerX(all[8].lparam), 13) << "wheel reports the last pointer position";

    // Buttons read as keys.
    fake.InjectButton(SDL_BUTTON_RIGHT, true, 0, 0);
    EXPECT_TRUE(Down(fake.GetAsyncKeyState(vk::RButton)));
    // Buttons follow the same rule as keys: the message of the press is still queued, so only the
    // async state shows it.
    EXPECT_FALSE(Down(fake.GetKeyState(vk::RButton)));
    Drain(fake);
    EXPECT_TRUE(Down(fake.GetKeyState(vk::RButton)));
}

// Window events are injected in one run and their messages checked in order afterwards. HasFocus,
// unlike the messages, changes at the moment of injection.
TEST(FakeEvents, WindowEventsBecomeActivateCloseSizeAndLeave) {
    FakeWindowSystem fake;
    ASSERT_TRUE(fake.CreateMainWindow(WindowDesc{}));
    EXPECT_FALSE(fake.HasFocus());
    fake.InjectWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    EXPECT_TRUE(fake.HasFocus());
    fake.InjectWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 1280, 800);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_MINIMIZED);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_RESTORED);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_LEAVE);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_CLOSE);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_MOVED, 3, 4);  // no message
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    // A quit event has no window of its own. It becomes the same Close message as the close
    // button, which is why two Close messages follow each other below.
    fake.InjectEvent(quit);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    EXPECT_FALSE(fake.HasFocus());

    auto all = Drain(fake);
    // Nine events went in, and the move gives no message, which leaves eight.
    ASSERT_EQ(all.size(), 8u);
    EXPECT_EQ(all[0].id, msg::Activate);
    EXPECT_EQ(LowWord(all[0].wparam), activate::Active);
    EXPECT_EQ(HighWord(all[0].wparam), 0);
    EXPECT_EQ(all[1].id, msg::Size);
    EXPECT_EQ(all[1].wparam, size_type::Restored);
    // Size packs the width into the low half of lparam and the height into the high half.
    EXPECT_EQ(LowWord(all[1].lparam), 1280);
    EXPECT_EQ(HighWord(all[1].lparam), 800);
    EXPECT_EQ(all[2].id, msg::Size);
    EXPECT_EQ(all[2].wparam, size_type::Minimized);
    EXPECT_EQ(all[3].wparam, size_type::Restored);
    EXPECT_EQ(LowWord(all[3].lparam), 1280) << "restoring reports the last size";
    EXPECT_EQ(all[4].id, msg::MouseLeave);
    EXPECT_EQ(all[5].id, msg::Close);
    EXPECT_EQ(all[6].id, msg::Close);
    EXPECT_EQ(all[7].id, msg::Activate);
    EXPECT_EQ(LowWord(all[7].wparam), activate::Inactive);
}

// When the focus goes, the releases of held keys may never arrive, so the loss itself has to clear
// them. Neither Alt nor the button is released here.
TEST(FakeEvents, LosingFocusForgetsHeldKeysAndButtons) {
    FakeWindowSystem fake;
    fake.InjectKey(SDL_SCANCODE_LALT, true);
    fake.InjectButton(SDL_BUTTON_LEFT, true, 0, 0);
    Drain(fake);
    ASSERT_TRUE(Down(fake.GetKeyState(vk::LMenu)));
    fake.InjectWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    // The async state is cleared by the event at once. The message-side state follows after the
    // next Drain.
    EXPECT_FALSE(Down(fake.GetAsyncKeyState(vk::LMenu)));
    EXPECT_FALSE(Down(fake.GetAsyncKeyState(vk::LButton)));
    Drain(fake);
    EXPECT_FALSE(Down(fake.GetKeyState(vk::LMenu)));
    EXPECT_FALSE(Down(fake.GetKeyState(vk::Menu)));
    // Keys after the focus came back are ordinary again (no stuck Alt).
    fake.InjectWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    fake.InjectKey(SDL_SCANCODE_A, true);
    auto all = Drain(fake);
    ASSERT_EQ(all.size(), 2u);
    // The first message belongs to the focus gain. KeyDown, and not SysKeyDown, shows that the
    // translation has forgotten Alt as well as the state queries.
    EXPECT_EQ(all[1].id, msg::KeyDown);
}

// Translated events and messages posted by the program share one queue, first in, first out.
TEST(FakeEvents, MessagesKeepTheirOrderWithPostedOnes) {
    FakeWindowSystem fake;
    fake.InjectKey(SDL_SCANCODE_ESCAPE, true);
    fake.PostMessage(Message{msg::Close, 0, 0});
    fake.InjectText("x");
    Message m;
    ASSERT_TRUE(fake.PeekMessage(m, false));
    EXPECT_EQ(m.id, msg::KeyDown);
    ASSERT_TRUE(fake.PeekMessage(m, false));
    EXPECT_EQ(m.id, msg::KeyDown) << "peek without removal returns the same message";
    auto all = Drain(fake);
    // The two peeks above removed nothing, so the Escape press is still first and all three
    // messages are left.
    ASSERT_EQ(all.size(), 3u);
    EXPECT_EQ(all[0].wparam, 27u);
    EXPECT_EQ(all[1].id, msg::Close);
    EXPECT_EQ(all[2].id, msg::Char);
    EXPECT_FALSE(fake.PeekMessage(m, true));
}

// Two signed 16-bit values are packed into one parameter. The low half must be masked first: the
// sign bits of -1 would otherwise fill the high half and turn -32768 into -1.
TEST(MessagePacking, HalvesRoundTripWithSign) {
    const LParam lp = MakeLParam(-1, -32768);
    EXPECT_EQ(PointerX(lp), -1);
    EXPECT_EQ(PointerY(lp), -32768);
    // LowWord gives the bare 16 bits, so -1 reads as 0xFFFF, while PointerX extends the sign of
    // the same bits.
    EXPECT_EQ(LowWord(lp), 0xFFFF);
    EXPECT_EQ(WheelDelta(MakeWParam(0x10, -120)), -120);
    EXPECT_EQ(LowWord(MakeWParam(0x10, -120)), 0x10);
}

// With a procedure set, Activate, Close and Size are passed to it from inside PeekMessage, and
// only input is returned to the caller. They are not passed on early but keep their place among
// the input messages.
TEST(WindowProcedure, SentNotificationsGoToTheProcedureInputComesOutOfTheQueue) {
    FakeWindowSystem fake;
    std::vector<Message> sent;
    fake.SetWindowProcedure([&](const Message& m) {
        sent.push_back(m);
        return LResult(0);
    });
    fake.InjectKey(SDL_SCANCODE_A, true);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_CLOSE);
    fake.InjectMouseMove(1, 2);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED, 800, 600);

    Message m;
    ASSERT_TRUE(fake.PeekMessage(m, true));
    EXPECT_EQ(m.id, msg::KeyDown);
    EXPECT_TRUE(sent.empty()) << "notifications behind the key wait their turn";
    // This call meets Activate and Close first, hands both to the procedure and goes on until it
    // reaches the mouse move it can return.
    ASSERT_TRUE(fake.PeekMessage(m, true));
    EXPECT_EQ(m.id, msg::MouseMove);
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].id, msg::Activate);
    EXPECT_EQ(sent[1].id, msg::Close);
    // Only Size is left. It goes to the procedure, and as nothing remains for the caller the
    // result is false although a message was handled.
    EXPECT_FALSE(fake.PeekMessage(m, true));
    ASSERT_EQ(sent.size(), 3u);
    EXPECT_EQ(sent[2].id, msg::Size);

    // Without a procedure every message comes out of the queue.
    fake.SetWindowProcedure(nullptr);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_CLOSE);
    ASSERT_TRUE(fake.PeekMessage(m, true));
    EXPECT_EQ(m.id, msg::Close);
}

// Alt+F4 is not turned into Close by the event translation. The request arises only when the
// program passes the key message on to DefWindowProc.
TEST(WindowProcedure, DefaultHandlingTurnsAltF4IntoACloseRequest) {
    FakeWindowSystem fake;
    int closes = 0;
    fake.SetWindowProcedure([&](const Message& m) {
        if (m.id == msg::Close) ++closes;
        return LResult(0);
    });
    // A loop that hands every input message to the default handling (as the boot splash does).
    auto pump = [&] {
        Message m;
        while (fake.PeekMessage(m, true)) fake.DefWindowProc(m);
    };
    fake.InjectKey(SDL_SCANCODE_F4, true);
    fake.InjectKey(SDL_SCANCODE_F4, false);
    pump();
    EXPECT_EQ(closes, 0) << "F4 alone";
    fake.InjectKey(SDL_SCANCODE_LALT, true);
    // F4 now arrives as SysKeyDown with the Alt bit, which the default handling answers with one
    // Close. The Alt press before it passes through the same handling and adds none.
    fake.InjectKey(SDL_SCANCODE_F4, true);
    pump();
    EXPECT_EQ(closes, 1);
    fake.InjectWindowEvent(SDL_WINDOWEVENT_CLOSE);  // the close button reaches the procedure too
    pump();
    EXPECT_EQ(closes, 2);

    // Without a procedure the request is queued.
    fake.SetWindowProcedure(nullptr);
    // Built by hand to look like the injected key: repeat count 1 in the low bits plus the Alt
    // flag.
    Message altf4{msg::SysKeyDown, static_cast<WParam>(vk::F4),
                  static_cast<LParam>(1 | key_flag::AltContext)};
    EXPECT_EQ(fake.DefWindowProc(altf4), 0);
    Message m;
    ASSERT_TRUE(fake.PeekMessage(m, true));
    EXPECT_EQ(m.id, msg::Close);
}

// Messages given to the procedure must update the key state just like those returned to the
// caller.
TEST(WindowProcedure, FocusLossDeliveredToTheProcedureClearsKeyState) {
    FakeWindowSystem fake;
    fake.SetWindowProcedure([](const Message&) { return LResult(0); });
    fake.InjectKey(SDL_SCANCODE_LCTRL, true);
    Drain(fake);
    ASSERT_TRUE(Down(fake.GetKeyState(vk::Control)));
    fake.InjectWindowEvent(SDL_WINDOWEVENT_FOCUS_LOST);
    Message m;
    // The focus message was consumed by the procedure, so nothing comes out. That delivery counts
    // as taking it, and Ctrl reads as up right afterwards.
    EXPECT_FALSE(fake.PeekMessage(m, true));
    EXPECT_FALSE(Down(fake.GetKeyState(vk::Control)));
}
