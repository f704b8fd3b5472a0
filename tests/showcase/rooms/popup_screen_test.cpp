// Popup states over a room in the program: the crab in the keeper's cellar starts a dialog
// (speakers slide in from the nearer edges, "_end" sends them off and closes it), whose end
// actions queue the story, paged with keys, whose end actions hide the crab; a note opens with
// a zoom-fade over each backdrop and closes at a click; GainItem shows the gain-item prompt.
// Pictures are kept under VT_TEST_OUTPUT_DIR.
#include <gtest/gtest.h>

#include <string>

#include "gameflow/cutscene.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_gain_item_prompt.h"
#include "hom/popups/hom_popup_effects.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_scene_popups.h"
#include "hom/room/hom_room.h"
#include "scene/cutscene/cutscene.h"
#include "scene/cutscene/dialog.h"
#include "shell/console.h"
#include "showcase/demo_note.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "uikit/ui_widget.h"

namespace {

using hom::HOMPopupManager;

using vt_test::Brightness;
using vt_test::Channel;

class PopupScreen : public roomtest::RoomProgram {
protected:
    void Keep(const std::string& name) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, Shot());
    }
    static HOMPopupManager& Popups() { return HOMPopupManager::Get(); }
    template <class T>
    static T* Open() {
        return dynamic_cast<T*>(Popups().GetActiveState());
    }
};

TEST_F(PopupScreen, CrabDialogThenTheStoryPagedWithKeys) {
    StartProgram();
    hom::RoomState* screen = OpenRoom("keeper_cellar");
    ASSERT_NE(screen, nullptr);
    hom::HOMRoom* room = screen->GetRoom();
    ASSERT_NE(room, nullptr);
    ASSERT_TRUE(RunFrames(2));
    ClickAt(745, 645, 0);  // the crab
    ASSERT_TRUE(RunUntil([] { return Open<hom::HOMDialogPopup>() != nullptr; }, 10));
    hom::HOMDialogPopup* dialog = Open<hom::HOMDialogPopup>();
    EXPECT_EQ(dialog->GetName(), "cellar_crab");
    DialogScenePlayer* player = dialog->GetPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->GetSlots().size(), 2u);
    const DialogSlot& mira = *player->GetSlots()[0];
    const DialogSlot& tobin = *player->GetSlots()[1];
    // Half-way (0.25 s): each speaker between the nearer edge and its slot.
    ASSERT_TRUE(RunFrames(14));
    ASSERT_NE(mira.animation, nullptr);
    EXPECT_LT(mira.animation->GetFrom().x, 0.0f);
    EXPECT_GT(tobin.animation->GetFrom().x, 0.8f);
    EXPECT_GT(mira.position.x, mira.animation->GetFrom().x);
    EXPECT_LT(mira.position.x, mira.animation->GetTo().x);
    EXPECT_GT(tobin.position.x, tobin.animation->GetTo().x);
    EXPECT_FALSE(player->GetPanel()->GetIsVisible());
    Keep("popup_dialog_halfway.png");
    // After 0.5 s they stand; the panel shows the text and the options, the bar is hidden.
    ASSERT_TRUE(RunFrames(20));
    EXPECT_TRUE(player->GetPanel()->GetIsVisible());
    EXPECT_FALSE(screen->GetInventoryPanel()->GetIsVisible());
    Keep("popup_dialog.png");
    // The room gets no clicks while the dialog is open.
    ClickAt(745, 645, 2);
    EXPECT_EQ(Popups().GetQueuedCount(), 0);

    ClickAt("DialogOption2", 0);  // "Let it be": _end
    ASSERT_TRUE(RunFrames(2));
    EXPECT_EQ(Open<hom::HOMDialogPopup>(), dialog);
    ASSERT_TRUE(RunUntil([] { return Open<hom::HOMStoryPopup>() != nullptr; }, 60));
    // The dialog's end actions queued the story; it opened once the dialog was gone.
    gameflow::Cutscene* story = hom::HOMStoryPopup::GetCutscene();
    ASSERT_NE(story, nullptr);
    ASSERT_TRUE(RunUntil([&] { return story->GetCurrentScene() && !story->HasEffect(); }));
    // The crab's own tale, the storm night, one page.
    EXPECT_EQ(story->GetCurrentScene()->name, "storm_night");
    ASSERT_TRUE(RunFrames(30));
    Keep("popup_story.png");
    EXPECT_TRUE(room->FindItem("crab")->IsVisible());
    ASSERT_TRUE(harness::PressKey(sdl_, SDL_SCANCODE_RETURN, SDLK_RETURN));
    ASSERT_TRUE(RunUntil([] { return !Popups().HasActiveState(); }, 200));
    // The story's end actions: the crab goes.
    ASSERT_TRUE(RunUntil([&] { return !room->FindItem("crab")->IsVisible(); }, 200));
    EXPECT_TRUE(screen->GetInventoryPanel()->GetIsVisible());
}

TEST_F(PopupScreen, NoteZoomsInOverEachBackdropAndZoomsOutAtAClick) {
    StartProgram();
    hom::RoomState* screen = OpenRoom("keeper_kitchen");
    ASSERT_NE(screen, nullptr);
    hom::HOMRoom* room = screen->GetRoom();
    ASSERT_NE(room, nullptr);
    Move(1000, 20);
    ASSERT_TRUE(RunFrames(3));
    const vt_test::Picture plain = Shot();

    for (const char* backdrop : {"shadow", "blur", "blur_less", "blur_more"}) {
        SCOPED_TRACE(backdrop);
        room->RunActions(std::string("SHOW_NOTE[NOTE_sea_chart|") + backdrop + "]", false);
        ASSERT_TRUE(RunUntil([] { return Open<showcase::NotePopup>() != nullptr; }, 5));
        showcase::NotePopup* note = Open<showcase::NotePopup>();
        EXPECT_TRUE(note->transitioning);
        if (std::string(backdrop) == "shadow") {
            // Half-way through the 0.5 s zoom: a half-size, half-faded note about the centre.
            ASSERT_TRUE(RunFrames(14));
            auto* zoom = dynamic_cast<hom::HOMZoomFadeTransition*>(note->GetTransition());
            ASSERT_NE(zoom, nullptr);
            EXPECT_NEAR(zoom->GetExtent(), 0.5f, 0.05f);
            const vt_test::Picture half = Shot();
            Keep("popup_zoom_halfway.png");
            // The room shows outside the shrunk note, the note's middle covers the room inside.
            EXPECT_EQ(half.At(150, 384), plain.At(150, 384));
            EXPECT_NE(half.At(512, 384), plain.At(512, 384));
        }
        ASSERT_TRUE(RunUntil([&] { return !note->transitioning; }, 60));
        ASSERT_TRUE(RunFrames(45));  // blurs fade in (0.67 / 2 s, 0.85 / 2 s)
        const vt_test::Picture shown = Shot();
        Keep(std::string("popup_backdrop_") + backdrop + ".png");
        if (std::string(backdrop) == "shadow") {
            // The shadow reaches 0.1 beyond the note's left and top edges: darker room there.
            EXPECT_LT(Brightness(shown.At(160, 90)), Brightness(plain.At(160, 90)));
            EXPECT_EQ(shown.At(60, 700), plain.At(60, 700));
        } else {
            auto* blur = dynamic_cast<hom::HOMBlurBackdrop*>(note->GetBackdrop());
            ASSERT_NE(blur, nullptr);
            EXPECT_FLOAT_EQ(blur->GetAlpha(), blur->GetMaxAlpha());
            // The room behind is the blurred capture: the corners differ from the sharp room.
            int changed = 0;
            for (int x = 20; x < 200; x += 10) changed += shown.At(x, 700) != plain.At(x, 700);
            EXPECT_GT(changed, 5);
        }
        ClickAt(512, 384, 2);
        EXPECT_TRUE(note->transitioning);  // zooming out
        ASSERT_TRUE(RunUntil([] { return !Popups().HasActiveState(); }, 60));
        ASSERT_TRUE(RunFrames(20));  // a blur fades out after its state is gone
    }
    EXPECT_EQ(hom::HOMBlurBackdrop::LiveList().Count(), 0);
}

TEST_F(PopupScreen, GainItemPromptShowsTheItemAndFillsTheInventory) {
    StartProgram();
    hom::RoomState* screen = OpenRoom("keeper_kitchen");
    ASSERT_NE(screen, nullptr);
    ASSERT_TRUE(RunFrames(2));
    GetConsole().Command("GainItem('compass')");
    ASSERT_TRUE(RunFrames(40));
    hom::HOMGainItemPrompt& prompt = hom::HOMGainItemPrompt::Get();
    ASSERT_NE(prompt.GetPanel(), nullptr);
    EXPECT_TRUE(prompt.GetPanel()->GetIsVisible());
    EXPECT_EQ(prompt.GetText()->GetText(), "A ship's compass, still true");
    ASSERT_NE(hom::GetInventory()->Find("compass"), nullptr);
    EXPECT_EQ(hom::GetInventory()->Find("compass")->quantity, 1);
    Keep("popup_gain_item.png");
    ClickAt("PromptOK", 0);
    ASSERT_TRUE(RunUntil([&] { return !prompt.GetPanel()->GetIsVisible(); }, 120));
}

}  // namespace
