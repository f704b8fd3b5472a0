// The menu's boxes while they open, with an opening animation that keeps each box in place for
// three seconds (a box looks ready while it still moves): a click on its buttons meanwhile is
// ignored, as the popups' own boxes ignore it, and a hide asked for meanwhile happens when the
// animation ends. Real clicks and keys on the running menu.
#include <gtest/gtest.h>

#include <string>

#include "core/game_rms.h"
#include "gameflow/ui_popup.h"
#include "support/archive_files.h"
#include "support/game/game_kit.h"
#include "support/program_frames.h"
#include "support/shell_harness.h"

namespace {

using gamekit::PopupShown;
using gamekit::PopupVisible;

const char kStill[] =
    "StartAnimations = { 'Still' }\n"
    "EndAnimations = { 'Rise' }\n"
    "Still = { { From = { 0, 0 }, To = { 0, 0 }, Duration = 3 } }\n"
    "Rise = { { From = { 0, 0 }, To = { 0, -1 }, Duration = 0.25 } }\n";

bool Moving(const char* popup) {
    const gameflow::UIPopup* p = gamekit::Popups()->FindPopup(popup, false);
    return p && p->IsVisible() && p->IsAnimating();
}

int Players() {
    GameRMS* rms = ::GetRMS();
    return rms ? rms->GetProfileC() : -1;
}

class MovingBox : public harness::ProgramFrames {
protected:
    void SetUp() override {
        ProgramFrames::SetUp();
        ASSERT_NO_FATAL_FAILURE(vt_test::PutInArchive(env_, {{"infos/popup_anim.lua", kStill}}));
        ASSERT_NO_FATAL_FAILURE(StartProgram());
    }
};

// The first start's New player box: OK while it opens does nothing (no player made, the box
// stays); once it stands, OK makes the player and the box goes, with no "Name taken".
TEST_F(MovingBox, OkOnTheNewPlayerBoxWhileItOpensIsIgnoredAndTakenOnceItStands) {
    ASSERT_TRUE(RunUntil([] { return PopupVisible("createprofile"); }));
    ASSERT_NO_FATAL_FAILURE(Type("Ann1"));
    ClickAt("createprofile_ok_btn");
    ASSERT_TRUE(Moving("createprofile"));  // the click came while it opened
    EXPECT_EQ(Players(), 0);
    ASSERT_TRUE(RunUntil([] { return PopupShown("createprofile"); }));
    EXPECT_EQ(Players(), 0);

    ClickAt("createprofile_ok_btn");
    ASSERT_TRUE(RunUntil([] { return PopupShown("createprofile", false); }));
    EXPECT_EQ(Players(), 1);
    EXPECT_EQ(::GetRMS()->GetNameFromID(0), "Ann1");
    ASSERT_TRUE(RunFrames(30));
    EXPECT_FALSE(PopupVisible("prompt"));
    EXPECT_FALSE(PopupVisible("createprofile"));
}

// The players' box opened and Esc pressed while it opens: it closes when its animation ends.
// Its New player button clicked while it opens does nothing.
TEST_F(MovingBox, AHideAskedForWhileABoxOpensHappensWhenItStands) {
    ASSERT_TRUE(RunUntil([] { return PopupShown("createprofile"); }));
    ASSERT_NO_FATAL_FAILURE(TypeFirstPlayer("Ann1"));
    ClickAt("PLAYERS");
    ASSERT_TRUE(Moving("profile"));
    ClickAt("NEW_PROFILE");
    EXPECT_TRUE(Moving("profile"));
    EXPECT_FALSE(PopupVisible("createprofile"));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_ESCAPE, SDLK_ESCAPE));
    ASSERT_TRUE(Moving("profile"));
    ASSERT_TRUE(RunUntil([] { return !Moving("profile"); }));
    ASSERT_TRUE(RunFrames(30));
    EXPECT_TRUE(PopupShown("profile", false));
    EXPECT_FALSE(PopupVisible("createprofile"));
    EXPECT_EQ(Players(), 1);
}

}  // namespace
