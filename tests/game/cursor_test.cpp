// The game's pointer over the fake window system: the demo's animated cursor through the
// platform's .ani reader, and the stock cursors by state when the player chose them.
#include <gtest/gtest.h>

#include <SDL.h>

#include <memory>
#include <string>

#include "core/game_rms.h"
#include "game/data/oxr_game_rms.h"
#include "game/services/oxr_cursor.h"
#include "platform/win32/win32_fake_window.h"
#include "support/log_capture.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

namespace {

using oxr::OXRCursor;

class GameCursor : public ::testing::Test {
protected:
    void SetUp() override {
        auto system = std::make_unique<win32::FakeWindowSystem>();
        system_ = system.get();
        window_ = harness::MakeFakeWindowHandler(std::move(system));
        rms_.Load();
        SetRMS(&rms_);
    }
    void TearDown() override { SetRMS(nullptr); }
    win32::CursorHandle Shown() const { return system_->GetCursor(); }

    vt_test::LogCapture log_{vt_test::LogCapture::Form::MessageOnly};
    vt_test::TempFolder dir_{"oxr_cursor"};
    oxr::OXRGameRMS rms_{dir_ / "oxr_quellfar.rms", nullptr};
    win32::FakeWindowSystem* system_ = nullptr;
    std::unique_ptr<WindowHandlerWin32> window_;
};

TEST_F(GameCursor, StateZeroShowsTheDemosAnimatedCursorFromItsFile) {
    OXRCursor cursor;
    cursor.ApplyTo(window_.get());
    const win32::CursorHandle shown = Shown();
    ASSERT_NE(shown, win32::kNoCursor) << log_.All();
    EXPECT_EQ(system_->GetCursorFile(shown), "cursors/cursor_01.ani");
    const win32::CursorImage* image = system_->GetCursorImage(shown);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(image->IsAnimated());
    EXPECT_EQ(image->frames.front().width, 32);
    // Set again every frame: the same cursor, read once.
    cursor.ApplyTo(window_.get());
    EXPECT_EQ(Shown(), shown);
}

TEST_F(GameCursor, SystemCursorsByStateAndBackToTheFileWhenTurnedOff) {
    OXRCursor cursor;
    rms_.SetSystemCursorEnabled(true);
    struct Case {
        int state;
        int id;
    };
    const Case cases[] = {{0, win32::kIdcArrow},  {1, win32::kIdcHelp},   {11, win32::kIdcHelp},
                          {2, win32::kIdcSizeNS}, {3, win32::kIdcHand},   {4, win32::kIdcUpArrow},
                          {5, win32::kIdcSizeWE}, {6, win32::kIdcSizeWE}, {7, win32::kIdcWait},
                          {10, win32::kIdcWait}};
    for (const Case& c : cases) {
        cursor.SetState(c.state);
        cursor.ApplyTo(window_.get());
        EXPECT_EQ(Shown(), win32::kSystemCursorBase + win32::CursorHandle(c.id)) << c.state;
    }
    // Past the table the stock cursor stays as it was.
    cursor.SetState(12);
    cursor.ApplyTo(window_.get());
    EXPECT_EQ(Shown(), win32::kSystemCursorBase + win32::kIdcWait);
    // Off again: the animated cursor of the state's file, cursor_13.ani for state 12 (the demo
    // has none: logged, and the pointer hidden rather than wrong).
    rms_.SetSystemCursorEnabled(false);
    cursor.ApplyTo(window_.get());
    EXPECT_EQ(Shown(), win32::kNoCursor);
    EXPECT_TRUE(log_.Has("Unable to load cursor cursors/cursor_13.ani"));
    cursor.SetState(0);
    cursor.ApplyTo(window_.get());
    EXPECT_EQ(system_->GetCursorFile(Shown()), "cursors/cursor_01.ani");
}

TEST(GameCursorNames, FilesAndSdlShapesByState) {
    EXPECT_EQ(OXRCursor::CursorFile(0), "cursors/cursor_01.ani");
    EXPECT_EQ(OXRCursor::CursorFile(12), "cursors/cursor_13.ani");
    EXPECT_EQ(OXRCursor::SystemCursorOf(12), 0);
    EXPECT_EQ(OXRCursor::SystemCursorOf(-1), 0);
    // SDL has no help and no up-arrow cursor: the arrow stands in.
    EXPECT_EQ(win32::SdlSystemCursorOf(win32::kIdcHelp), SDL_SYSTEM_CURSOR_ARROW);
    EXPECT_EQ(win32::SdlSystemCursorOf(win32::kIdcUpArrow), SDL_SYSTEM_CURSOR_ARROW);
    EXPECT_EQ(win32::SdlSystemCursorOf(win32::kIdcHand), SDL_SYSTEM_CURSOR_HAND);
    EXPECT_EQ(win32::SdlSystemCursorOf(win32::kIdcWait), SDL_SYSTEM_CURSOR_WAIT);
    EXPECT_EQ(win32::SdlSystemCursorOf(win32::kIdcSizeNS), SDL_SYSTEM_CURSOR_SIZENS);
    EXPECT_EQ(win32::SdlSystemCursorOf(win32::kIdcSizeWE), SDL_SYSTEM_CURSOR_SIZEWE);
    EXPECT_EQ(win32::SdlSystemCursorOf(12345), SDL_SYSTEM_CURSOR_ARROW);
}

}  // namespace
