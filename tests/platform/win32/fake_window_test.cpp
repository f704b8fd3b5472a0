// What the program asks of the window, read back through the fake backend.
#include <gtest/gtest.h>

#include "cursor_fixtures.h"
#include "platform/win32/win32_fake_window.h"
#include "platform/win32/win32_message_box.h"
#include "test_support.h"

using namespace win32;

// Follows one window from creation through show, minimize and full screen, reading the state back
// after each request.
TEST(FakeWindow, CreatesHiddenWindowAndRecordsModeChanges) {
    auto system = std::make_unique<FakeWindowSystem>();
    ASSERT_EQ(system->GetBackend(), Backend::Fake);
    auto& fake = static_cast<FakeWindowSystem&>(*system);
    // Set to a size other than the window's 1024 x 768, so that the size checks below can tell
    // full screen from windowed mode.
    fake.desktop = DisplayMode{1280, 800, 32};

    EXPECT_FALSE(fake.HasWindow());
    ASSERT_TRUE(fake.CreateMainWindow(WindowDesc{}));
    EXPECT_EQ(fake.title, "Veltrassa");
    EXPECT_FALSE(fake.IsVisible()) << "hidden until shown";
    int w = 0, h = 0;
    fake.GetClientSize(w, h);
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);
    // The refused second call must leave the first window in place, as the rest of the test goes
    // on using it.
    EXPECT_FALSE(fake.CreateMainWindow(WindowDesc{})) << "one window only";

    fake.Show();
    EXPECT_TRUE(fake.IsVisible());
    fake.Minimize();
    EXPECT_TRUE(fake.IsMinimized());
    fake.Restore();
    EXPECT_FALSE(fake.IsMinimized());

    ASSERT_TRUE(fake.SetFullscreen(true));
    EXPECT_TRUE(fake.IsFullscreen());
    fake.GetClientSize(w, h);
    EXPECT_EQ(w, 1280) << "full screen covers the desktop";
    EXPECT_EQ(h, 800);
    ASSERT_TRUE(fake.SetFullscreen(false));
    fake.GetClientSize(w, h);
    // The windowed size has to be kept while full screen is on; otherwise the window would come
    // back at 1280 x 800.
    EXPECT_EQ(w, 1024);
    EXPECT_EQ(h, 768);

    // Makes the next switch fail on request. The failure must leave the window in its former mode
    // and set an error text.
    fake.fail_fullscreen = true;
    EXPECT_FALSE(fake.SetFullscreen(true));
    EXPECT_FALSE(fake.IsFullscreen());
    EXPECT_FALSE(fake.LastError().empty());
}

// A mode is accepted only when it equals the desktop's. Even a smaller one is refused, and the
// error names the size that was asked for.
TEST(FakeWindow, OnlyTheDesktopModeIsAccepted) {
    FakeWindowSystem fake;
    fake.desktop = DisplayMode{1280, 1024, 32};
    EXPECT_TRUE(fake.ChangeDisplayMode(DisplayMode{1280, 1024, 32}));
    EXPECT_FALSE(fake.ChangeDisplayMode(DisplayMode{1024, 768, 32}));
    EXPECT_NE(fake.LastError().find("1024 x 768"), std::string::npos);
}

// A failed creation must leave no window behind, only an error text.
TEST(FakeWindow, FailedCreationIsReported) {
    FakeWindowSystem fake;
    fake.fail_create = true;
    EXPECT_FALSE(fake.CreateMainWindow(WindowDesc{}));
    EXPECT_FALSE(fake.HasWindow());
    EXPECT_FALSE(fake.LastError().empty());
}

// The clipboard holds UTF-8. UTF-16 text is converted on the way in, and the sample needs both
// two-byte characters and a surrogate pair.
TEST(FakeWindow, ClipboardTextRoundTripsThroughUtf16) {
    FakeWindowSystem fake;
    std::string text;
    EXPECT_FALSE(fake.GetClipboardText(text)) << "empty clipboard";
    ASSERT_TRUE(fake.SetClipboardText(std::u16string(u"Gr\u00FC\u00DFe \U0001F600")));
    // The literal is split before the letter e because e is a hex digit: written together, the
    // escape for the byte 9F would swallow it.
    EXPECT_EQ(fake.clipboard,
              "Gr\xC3\xBC\xC3\x9F"
              "e \xF0\x9F\x98\x80");
    ASSERT_TRUE(fake.GetClipboardText(text));
    EXPECT_EQ(text, fake.clipboard);
    fake.fail_clipboard = true;
    EXPECT_FALSE(fake.SetClipboardText(std::string("x")));
    EXPECT_FALSE(fake.GetClipboardText(text));
    // The failed read also clears the output, which still held the text of the earlier successful
    // call.
    EXPECT_TRUE(text.empty());
}

// Each box is recorded instead of shown, so no test waits for a click. Without a scripted answer,
// Ok boxes give Ok and YesNo boxes give No.
TEST(FakeWindow, MessageBoxesAreRecordedWithDefaultOrScriptedAnswers) {
    FakeWindowSystem fake;
    // Boxes without an owner reach the current window system.
    EXPECT_EQ(ShowMessageBox(
                  std::u16string(u"Saved Game Corrupted"),
                  std::u16string(u"Your profile has been corrupted, and is being reset."), box::Ok),
              answer::Ok);
    EXPECT_EQ(fake.MessageBox("Quit?", "Really?", box::YesNo | box::IconQuestion, true),
              answer::No);
    // From here on the scripted answer replaces the default one.
    fake.message_box_answer = answer::Yes;
    EXPECT_EQ(fake.MessageBox("Quit?", "Really?", box::YesNo, true), answer::Yes);

    ASSERT_EQ(fake.message_boxes.size(), 3u);
    EXPECT_EQ(fake.message_boxes[0].title, "Saved Game Corrupted");
    EXPECT_EQ(fake.message_boxes[0].text, "Your profile has been corrupted, and is being reset.");
    // The free function passes no owner, while the direct calls give true as their last argument.
    // The record keeps this difference.
    EXPECT_FALSE(fake.message_boxes[0].owned);
    EXPECT_EQ(fake.message_boxes[1].type, box::YesNo | box::IconQuestion);
    EXPECT_TRUE(fake.message_boxes[1].owned);
}

// Construction makes a window system the current one, and destruction hands the role back to the
// one before it. Free functions such as ShowMessageBox depend on this.
TEST(FakeWindow, NewestWindowSystemIsCurrent) {
    auto first = std::make_unique<FakeWindowSystem>();
    EXPECT_EQ(CurrentWindowSystem(), first.get());
    {
        FakeWindowSystem second;
        EXPECT_EQ(CurrentWindowSystem(), &second);
    }
    EXPECT_EQ(CurrentWindowSystem(), first.get());
}

TEST(FakeWindow, CursorsLoadSwitchAnimateAndHide) {
    testenv::TempDir dir;
    fixtures::AniLayout layout;
    layout.frames = {fixtures::SolidCursor(32, 32, 0xFFFF0000),
                     fixtures::SolidCursor(32, 32, 0xFF0000FF)};
    layout.flags = 3;
    layout.rates = {6, 6};
    layout.sequence = {0, 1};
    ASSERT_TRUE(fixtures::WriteFile(dir / "busy.ani", fixtures::AniFile(layout)));
    ASSERT_TRUE(
        fixtures::WriteFile(dir / "point.cur", fixtures::SolidCursor(32, 32, 0xFFFFFFFF, 2, 3)));
    // Only six bytes long, so the file ends inside the size field of its RIFF header.
    ASSERT_TRUE(fixtures::WriteFile(dir / "broken.ani", fixtures::Bytes{'R', 'I', 'F', 'F', 1, 0}));

    FakeWindowSystem fake;
    const CursorHandle busy = fake.LoadCursorFromFile(dir / "busy.ani");
    const CursorHandle point = fake.LoadCursorFromFile(dir / "point.cur");
    ASSERT_NE(busy, kNoCursor);
    ASSERT_NE(point, kNoCursor);
    EXPECT_NE(busy, point);
    EXPECT_EQ(fake.GetCursorFile(busy), dir / "busy.ani");
    EXPECT_EQ(fake.GetCursorImage(point)->frames[0].hot_y, 3);

    EXPECT_EQ(fake.LoadCursorFromFile(dir / "broken.ani"), kNoCursor);
    EXPECT_NE(fake.LastError().find("broken.ani"), std::string::npos);
    EXPECT_EQ(fake.LoadCursorFromFile(dir / "absent.ani"), kNoCursor);

    fake.SetCursor(busy);
    EXPECT_EQ(fake.shown_cursor, busy);
    EXPECT_EQ(fake.shown_frame, 0);
    fake.TickCursor(0.05);  // 3 jiffies: same frame, nothing re-applied
    // The one application comes from SetCursor. A tick that stays on the same frame must not apply
    // the cursor again.
    EXPECT_EQ(fake.cursor_applications, 1);
    fake.TickCursor(0.06);  // 6.6 jiffies: second frame
    EXPECT_EQ(fake.shown_frame, 1);
    // The ticks add up to 0.21 s, or 12.6 jiffies. Less one loop of 12 that is 0.6, which lies in
    // the first frame.
    fake.TickCursor(0.1);  // 12.6 jiffies: looped to the first
    EXPECT_EQ(fake.shown_frame, 0);

    const int applied = fake.cursor_applications;
    fake.SetCursor(busy);  // same cursor: re-applied, animation kept
    EXPECT_EQ(fake.cursor_applications, applied + 1);
    EXPECT_EQ(fake.shown_frame, 0);

    fake.SetCursor(point);
    EXPECT_EQ(fake.GetCursor(), point);
    fake.TickCursor(1.0);  // static cursors never change
    EXPECT_EQ(fake.shown_frame, 0);

    fake.SetCursor(kArrowCursor);
    EXPECT_EQ(fake.shown_cursor, kArrowCursor);
    fake.SetCursor(kNoCursor);
    EXPECT_EQ(fake.shown_cursor, kNoCursor) << "no cursor hides the pointer";
    fake.SetCursor(9999);
    EXPECT_EQ(fake.shown_cursor, kNoCursor) << "an unknown handle hides the pointer";

    fake.SetCursor(point);
    fake.DestroyCursor(point);
    EXPECT_EQ(fake.shown_cursor, kNoCursor) << "destroying the current cursor hides it";
    EXPECT_EQ(fake.GetCursorImage(point), nullptr);
    // A destroyed handle is treated like an unknown one: it hides the pointer and does not bring
    // the old image back.
    fake.SetCursor(point);
    EXPECT_EQ(fake.shown_cursor, kNoCursor);
    fake.DestroyCursor(point);  // twice: nothing happens
    fake.DestroyCursor(kArrowCursor);
    fake.SetCursor(kArrowCursor);
    EXPECT_EQ(fake.shown_cursor, kArrowCursor) << "the arrow is never destroyed";
}
