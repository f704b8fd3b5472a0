/*
 * Feeds raw mouse and keyboard messages to the two process-wide input managers and checks which
 * listener calls come out, in which order. Handle calls report presses, releases, moves, wheel
 * turns and characters at once, while Update, called once per frame, produces the held, hover,
 * drag and drag end calls from the state it finds. Listeners join a manager when constructed and
 * leave it when destroyed, and the recording ones here write to one shared call list. The fixture
 * resets both managers around each test because their state outlives it.
 */
#include "core/input_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using input::KeyboardManager;
using input::MouseManager;

namespace {

// Points at the running fixture's list. Listeners write through it unchecked, so they may receive
// events only between SetUp and TearDown; those local to a test body are gone before TearDown
// clears it.
std::vector<std::string>* g_calls = nullptr;

// Logs each call as its name, a space and the event, so one list shows the order across several
// listeners. The changed suffix tells a real press or release from a repeated message.
struct Mouse : input::MouseListener {
    explicit Mouse(std::string n) : name(std::move(n)) {}
    void Log(const std::string& what) { g_calls->push_back(name + " " + what); }
    void OnMouseDown(input::MouseButton* b, math::Vec2*) override {
        Log("down " + std::to_string(b->id) + (b->changed ? " changed" : ""));
        // Switches another listener off in the middle of a dispatch. The pointer is borrowed, not
        // owned.
        if (disable_on_down) disable_on_down->SetEnabled(false);
    }
    void OnMouseUp(input::MouseButton* b, math::Vec2*) override {
        Log("up " + std::to_string(b->id) + (b->changed ? " changed" : ""));
    }
    void OnMouseHeld(input::MouseButton* b, math::Vec2*) override {
        Log("held " + std::to_string(b->id));
    }
    void OnMouseWheel(int d, math::Vec2*) override { Log("wheel " + std::to_string(d)); }
    // Counted and not logged, as are drags: they can come every frame and would swamp the exact
    // call lists.
    void OnMouseHover(math::Vec2*) override { ++hovers; }
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override {
        char s[64];
        // Two decimals keep the text stable against float rounding.
        std::snprintf(s, sizeof s, "move %.2f,%.2f>%.2f,%.2f", from->x, from->y, to->x, to->y);
        Log(s);
    }
    void OnMouseDrag(math::Vec2*, math::Vec2*) override { ++drags; }
    void OnMouseDragEnd(math::Vec2*, math::Vec2*) override { Log("dragend"); }
    void OnMouseEnter(math::Vec2*) override { Log("enter"); }
    void OnMouseLeave(math::Vec2*) override { Log("leave"); }
    // Settable at run time, so a test can refuse a press and then accept clicks while the same
    // button is still down.
    bool TakesClicks() const override { return takes_clicks; }
    std::string name;
    int hovers = 0;
    int drags = 0;
    input::MouseListener* disable_on_down = nullptr;
    bool takes_clicks = true;
};

struct Keys : input::KeyboardListener {
    void OnKeyDown(input::KeyState* k) override {
        g_calls->push_back("down " + std::to_string(k->code));
    }
    void OnKeyUp(input::KeyState* k) override {
        g_calls->push_back("up " + std::to_string(k->code));
    }
    void OnChar(int c) override { g_calls->push_back("char " + std::to_string(c)); }
    void OnKeyHeld(input::KeyState* k) override {
        g_calls->push_back("held " + std::to_string(k->code));
    }
};

struct InputTest : ::testing::Test {
    void SetUp() override {
        g_calls = &calls;
        MouseManager::GetInstance().ResetState();
        KeyboardManager::GetInstance().ResetState();
    }
    void TearDown() override {
        MouseManager::GetInstance().ResetState();
        KeyboardManager::GetInstance().ResetState();
        g_calls = nullptr;
    }
    std::vector<std::string> calls;
    MouseManager& mouse = MouseManager::GetInstance();
    KeyboardManager& keys = KeyboardManager::GetInstance();
};

}  // namespace

TEST_F(InputTest, ListenersAreCalledInRegistrationOrderAndDisabledOnesAreSkipped) {
    Mouse a("a"), b("b"), c("c");
    b.SetEnabled(false);
    // Listeners get only the direction of a turn: -240 arrives as -1, and a zero turn is still
    // delivered as 0.
    mouse.HandleWheel(-240);
    mouse.HandleWheel(0);
    // A listener switched off during a dispatch misses the rest of it.
    a.disable_on_down = &c;
    mouse.HandleButtonDown(0);
    EXPECT_EQ(calls, (std::vector<std::string>{"a wheel -1", "c wheel -1", "a wheel 0", "c wheel 0",
                                               "a down 0 changed"}));
}

TEST_F(InputTest, RemovedMouseListenerLeavesASlotTheNextOneTakes) {
    // Allocated with new so that it can be destroyed while the later listener lives on.
    auto* first = new Mouse("first");
    Mouse second("second");
    delete first;
    Mouse third("third");
    const auto& list = mouse.GetListeners();
    const auto at_second = std::find(list.begin(), list.end(), &second);
    const auto at_third = std::find(list.begin(), list.end(), &third);
    ASSERT_NE(at_third, list.end());
    // The newcomer takes the freed place ahead of the older listener, so after a removal the call
    // order is no longer plain registration order.
    EXPECT_LT(at_third, at_second);
    mouse.HandleWheel(1);
    EXPECT_EQ(calls, (std::vector<std::string>{"third wheel 1", "second wheel 1"}));
}

TEST_F(InputTest, ButtonMessagesAlwaysReachTheListeners) {
    Mouse m("m");
    mouse.HandleButtonDown(1);
    mouse.HandleButtonDown(1);  // already down
    mouse.HandleButtonUp(1);
    mouse.HandleButtonUp(1);    // already up
    mouse.HandleButtonDown(7);  // no such button
    mouse.HandleButtonUp(-1);
    // Repeats are delivered too, only without the changed mark. Button numbers outside the table,
    // 7 and -1, are dropped without a call.
    EXPECT_EQ(calls, (std::vector<std::string>{"m down 1 changed", "m down 1", "m up 1 changed",
                                               "m up 1"}));
}

TEST_F(InputTest, PressAndReleaseWithinOneFrameGiveNoHeldAndNoDrag) {
    Mouse m("m");
    mouse.HandleButtonDown(0);
    mouse.HandleMove(math::Vec2(0.5f, 0.5f));
    mouse.HandleButtonUp(0);
    calls.clear();
    // Update looks at the button's state when it runs, and by now the button is up again. The
    // second call checks that nothing was left pending for a later frame.
    mouse.Update(1.0f / 60);
    mouse.Update(1.0f / 60);
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(m.drags, 0);
    EXPECT_FALSE(mouse.IsDragging());
}

TEST_F(InputTest, DragStartsTheFrameAfterThePressAndEndsOnRelease) {
    Mouse m("m");
    mouse.HandleMove(math::Vec2(0.2f, 0.2f));
    mouse.Update(0.016f);
    mouse.HandleButtonDown(0);
    mouse.Update(0.016f);  // press seen: drag start noted
    EXPECT_FALSE(mouse.IsDragging());
    mouse.HandleMove(math::Vec2(0.2005f, 0.2f));
    mouse.Update(0.016f);  // moved less than the threshold
    EXPECT_FALSE(mouse.IsDragging());
    mouse.HandleMove(math::Vec2(0.3f, 0.2f));
    mouse.Update(0.016f);  // far enough: dragging from now on
    EXPECT_TRUE(mouse.IsDragging());
    // The frame that crosses the threshold only switches dragging on; the first drag event needs a
    // further movement.
    EXPECT_EQ(m.drags, 0);
    mouse.HandleMove(math::Vec2(0.4f, 0.2f));
    mouse.Update(0.016f);
    mouse.Update(0.016f);  // no movement: no drag event
    EXPECT_EQ(m.drags, 1);
    // The start is the point of the press, not the 0.3 where the threshold was crossed.
    EXPECT_FLOAT_EQ(mouse.GetDragStart().x, 0.2f);
    calls.clear();
    mouse.HandleButtonUp(0);
    mouse.Update(0.016f);
    // The release is reported at once by HandleButtonUp, the drag end only by the Update after it.
    EXPECT_EQ(calls, (std::vector<std::string>{"m up 0 changed", "m dragend"}));
    EXPECT_FALSE(mouse.IsDragging());
}

// A listener that took no clicks when a button went down hears nothing more of that click (held,
// drag, release, drag end) even once it takes clicks again; the next press it takes is its own.
// Another listener hears the whole click.
TEST_F(InputTest, AClickWhosePressWasRefusedIsIgnoredWhole) {
    Mouse paused("paused"), ui("ui");
    paused.takes_clicks = false;
    mouse.HandleMove(math::Vec2(0.2f, 0.2f));
    mouse.HandleButtonDown(0);
    // The refusal was recorded at the press. This frame notes the drag start, and the listener's
    // change of mind below comes too late for this click.
    mouse.Update(0.016f);
    paused.takes_clicks = true;
    mouse.HandleMove(math::Vec2(0.4f, 0.2f));
    mouse.Update(0.016f);  // dragging from here
    mouse.HandleMove(math::Vec2(0.5f, 0.2f));
    mouse.Update(0.016f);  // a drag step
    mouse.HandleButtonUp(0);
    mouse.Update(0.016f);
    mouse.HandleWheel(1);  // the wheel is no part of a click
    const std::vector<std::string> heard = calls;
    // Picks one listener's events and strips the name. Moves are left out because they are no part
    // of the click and the comparison is about the click alone.
    auto of = [&heard](const std::string& name) {
        std::vector<std::string> out;
        for (const std::string& c : heard)
            if (c.rfind(name + " ", 0) == 0 && c.find(" move ") == std::string::npos)
                out.push_back(c.substr(name.size() + 1));
        return out;
    };
    EXPECT_EQ(of("paused"), (std::vector<std::string>{"wheel 1"}));
    EXPECT_EQ(paused.drags, 0);
    // Three held calls for the three updates with the button down; the fourth update comes after
    // the release and gives the drag end instead.
    EXPECT_EQ(of("ui"), (std::vector<std::string>{"down 0 changed", "held 0", "held 0", "held 0",
                                                  "up 0 changed", "dragend", "wheel 1"}));
    EXPECT_EQ(ui.drags, 1);

    calls.clear();
    mouse.HandleButtonDown(0);
    mouse.HandleButtonUp(0);
    // No Update runs between press and release, so the accepted click consists of these two calls
    // per listener.
    EXPECT_EQ(calls, (std::vector<std::string>{"paused down 0 changed", "ui down 0 changed",
                                               "paused up 0 changed", "ui up 0 changed"}));
}

TEST_F(InputTest, HeldButtonsFireEveryFrame) {
    Mouse m("m");
    mouse.HandleButtonDown(2);
    mouse.HandleButtonDown(1);
    calls.clear();
    mouse.Update(0.016f);
    // Held calls go by button number, not by order of pressing: 2 was pressed first but 1 is
    // reported first.
    EXPECT_EQ(calls, (std::vector<std::string>{"m held 1", "m held 2"}));
    // Update clears the mark, so it lasts no longer than the frame of the press.
    EXPECT_FALSE(mouse.GetButton(1).changed);
}

TEST_F(InputTest, RestingPointerHoversEveryFrameAfterTheDelay) {
    Mouse m("m");
    for (int frame = 0; frame < 30; ++frame)  // 0.5 s at 60 frames per second
        mouse.Update(1.0f / 60);
    // Eighteen hovers in 30 frames mean a delay of about 12 frames, or 0.2 s. One frame of leeway
    // either way absorbs the rounding of the summed frame times.
    EXPECT_GE(m.hovers, 17);
    EXPECT_LE(m.hovers, 19);
    mouse.HandleMove(math::Vec2(0.9f, 0.9f));
    const int before = m.hovers;
    mouse.Update(1.0f / 60);
    EXPECT_EQ(m.hovers, before);  // moving restarts the rest time
}

TEST_F(InputTest, MoveReportsOldAndNewPosition) {
    Mouse m("m");
    mouse.HandleMove(math::Vec2(0.25f, 0.5f));
    mouse.HandleMove(math::Vec2(1.0f, 0.0f));
    // The first move starts from 0,0 because the fixture's reset puts the pointer there, whatever
    // an earlier test did.
    EXPECT_EQ(calls, (std::vector<std::string>{"m move 0.00,0.00>0.25,0.50",
                                               "m move 0.25,0.50>1.00,0.00"}));
    EXPECT_FLOAT_EQ(mouse.GetPosition().x, 1.0f);
}

TEST_F(InputTest, KeyDownOnceThenHeldEveryFrameThenUp) {
    Keys k;
    keys.HandleKeyDown(65);
    keys.HandleKeyDown(65);  // auto-repeat
    EXPECT_TRUE(keys.GetKey(65)->down);
    // The repeat clears the mark before any Update has run, and unlike a repeated mouse press it
    // reaches no listener.
    EXPECT_FALSE(keys.GetKey(65)->changed);
    keys.Update();
    keys.Update();
    keys.HandleKeyUp(65);
    keys.HandleKeyUp(65);
    keys.Update();
    // The second release is swallowed as well, and the last Update finds the key up, so no further
    // held call follows.
    EXPECT_EQ(calls, (std::vector<std::string>{"down 65", "held 65", "held 65", "up 65"}));
}

TEST_F(InputTest, KeyCodesOutsideTheTableAreIgnored) {
    Keys k;
    // Valid codes run from 0 to 511. The values sit just outside both ends and far beyond them,
    // and each must be refused before it is used as an index.
    for (int code : {-1, -512, 512, 513, 1 << 30}) {
        SCOPED_TRACE(code);
        keys.HandleKeyDown(code);
        keys.HandleKeyUp(code);
        EXPECT_EQ(keys.GetKey(code), nullptr);
        EXPECT_FALSE(keys.IsKeyDown(code));
    }
    keys.HandleKeyDown(511);
    keys.HandleKeyDown(0);
    // Both ends of the table work, and the refused codes above left no call behind.
    EXPECT_EQ(calls, (std::vector<std::string>{"down 511", "down 0"}));
}

TEST_F(InputTest, CharactersBelowSpaceAreDropped) {
    Keys k;
    for (int c : {8, 9, 13, 31, 32, 0xE9, -5}) keys.HandleChar(c);
    // 32 is the first character let through and 0xE9 arrives as 233; the negative value is dropped
    // with the control characters.
    EXPECT_EQ(calls, (std::vector<std::string>{"char 32", "char 233"}));
}

TEST_F(InputTest, KeyboardListenerRemovedFromTheList) {
    auto* first = new Keys;
    Keys second;
    delete first;
    // Unlike the mouse list, which keeps a free slot, the keyboard list holds no null entry after
    // a removal.
    EXPECT_EQ(std::count(keys.GetListeners().begin(), keys.GetListeners().end(), nullptr), 0);
    keys.HandleKeyDown(20);
    EXPECT_EQ(calls, (std::vector<std::string>{"down 20"}));
}
