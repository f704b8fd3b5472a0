// Animated cursors chosen by name over the fake window system.
#include "core/log.h"
#include "platform/win32/cursor_fixtures.h"
#include "platform/win32/win32_fake_window.h"
#include "shell/window_cursor.h"
#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Each test writes cursor files into a fresh temporary folder, builds a WindowCursor over it and
// reads the result back from the fake window: the shown handle, its frame, and how often a cursor
// was applied. WindowCursor gets only the folder, yet its effects appear in the fixture's window.
struct CursorTest : ::testing::Test {
    void SetUp() override { std::filesystem::create_directories(folder); }
    // A two-frame animated cursor whose frames have the given colours.
    void WriteAni(const std::string& name, uint32_t a, uint32_t b) {
        fixtures::AniLayout ani;
        ani.frames = {fixtures::SolidCursor(8, 8, a), fixtures::SolidCursor(8, 8, b)};
        // The rate counts jiffies of 1/60 second, so a frame lasts 6/60 = 0.1 s. A tick of 0.11 s
        // therefore passes the first frame but not the second, which ends at 0.2 s.
        ani.default_rate = 6;
        // A failed ASSERT returns from this helper only; the calling test still runs on.
        ASSERT_TRUE(fixtures::WriteFile(folder + "/" + name, fixtures::AniFile(ani)));
    }
    // One pixel is enough because the frames are solid. With no image the result is 0, which no
    // test colour equals, since all have alpha FF.
    uint32_t ShownColour() const {
        const win32::CursorImage* image = window.GetCursorImage(window.shown_cursor);
        return image ? image->frames[size_t(window.shown_frame)].argb[0] : 0;
    }
    vt_test::TempFolder temp_{"cursor"};
    vt_test::QuietLog quiet_;
    // Members initialise in declaration order, so temp_ must stay above dir, and dir above folder.
    std::string dir = temp_.Path();
    std::string folder = dir + "/cursors";
    win32::FakeWindowSystem window;
};

}  // namespace

TEST_F(CursorTest, FirstFileInNameOrderBecomesCurrentAndIsShown) {
    // Written before arrow.ani, so creation order cannot pass for name order.
    WriteAni("wait.ani", 0xFF00FF00, 0xFF0000FF);
    WriteAni("arrow.ani", 0xFFFF0000, 0xFF00FF00);
    fixtures::WriteFile(folder + "/notes.txt", fixtures::Bytes{1, 2, 3});
    WindowCursor cursors(folder);
    EXPECT_EQ(cursors.Count(), 2);
    ASSERT_NE(cursors.GetCurrent(), nullptr);
    EXPECT_EQ(cursors.GetCurrent()->name, "arrow");
    EXPECT_EQ(window.shown_cursor, cursors.GetCurrent()->cursor);
    EXPECT_EQ(ShownColour(), 0xFFFF0000u);
    // The loop animates it: six jiffies later the second frame shows.
    window.TickCursor(0.11);
    EXPECT_EQ(ShownColour(), 0xFF00FF00u);
}

TEST_F(CursorTest, NamesIgnoreCaseAndCurrentIsOnlyReappliedWhenForced) {
    // Both frames share a colour, so the check holds whichever frame is showing.
    WriteAni("Hand.ANI", 0xFF112233, 0xFF112233);
    WriteAni("arrow.ani", 0xFF445566, 0xFF445566);
    WindowCursor cursors(folder);
    cursors.SetCursor("HAND", false);
    EXPECT_EQ(cursors.GetCurrent()->name, "Hand");
    EXPECT_EQ(ShownColour(), 0xFF112233u);
    const int applied = window.cursor_applications;
    cursors.SetCursor("hand", false);
    EXPECT_EQ(window.cursor_applications, applied);
    cursors.SetCursor("hand", true);
    EXPECT_EQ(window.cursor_applications, applied + 1);
    // An unknown name changes nothing, even when forced: the current entry and the count stay.
    cursors.SetCursor("nothing", true);
    EXPECT_EQ(cursors.GetCurrent()->name, "Hand");
    EXPECT_EQ(window.cursor_applications, applied + 1);
}

TEST_F(CursorTest, DamagedFileKeepsAnEntryThatHidesThePointer) {
    WriteAni("good.ani", 0xFF010203, 0xFF010203);
    fixtures::AniLayout ani;
    ani.frames = {fixtures::SolidCursor(8, 8, 0xFFFFFFFF)};
    fixtures::Bytes damaged = fixtures::AniFile(ani);
    // Half the bytes are cut off, so the file exists but cannot load as a cursor.
    damaged.resize(damaged.size() / 2);
    fixtures::WriteFile(folder + "/broken.ani", damaged);
    WindowCursor cursors(folder);
    ASSERT_EQ(cursors.Count(), 2);
    const WindowCursor::CursorData* broken = cursors.Find("broken");
    ASSERT_NE(broken, nullptr);
    EXPECT_EQ(broken->cursor, win32::kNoCursor);
    // "broken" sorts first, so it is current and the pointer is hidden.
    EXPECT_EQ(window.shown_cursor, win32::kNoCursor);
    cursors.SetCursor("good", false);
    EXPECT_EQ(ShownColour(), 0xFF010203u);
    cursors.SetCursor("broken", false);
    EXPECT_EQ(window.shown_cursor, win32::kNoCursor);
}

TEST_F(CursorTest, EmptyOrMissingFolderGivesNoCursor) {
    {
        WindowCursor cursors(folder);
        EXPECT_EQ(cursors.GetCurrent(), nullptr);
        cursors.SetCursor("arrow", true);
        // Zero covers both the construction and the forced call.
        EXPECT_EQ(window.cursor_applications, 0);
    }
    WindowCursor missing(dir + "/nowhere");
    EXPECT_EQ(missing.Count(), 0);
}

TEST_F(CursorTest, DestroyingTheSetDestroysItsCursors) {
    WriteAni("a.ani", 0xFF000001, 0xFF000001);
    // Kept outside the block, because the entry holding it dies with the set.
    uint32_t handle = 0;
    {
        WindowCursor cursors(folder);
        handle = cursors.GetCurrent()->cursor;
        ASSERT_NE(window.GetCursorImage(handle), nullptr);
    }
    EXPECT_EQ(window.GetCursorImage(handle), nullptr);
    EXPECT_EQ(window.shown_cursor, win32::kNoCursor);
}
