// The chapter's rooms met one at a time in the real program, by clicks on the fixed frame step:
// the torn map opened from its object in the study takes its clicks (won by its solver, or
// given up with its close button); the gain-item prompt shown from a click's handler in a new
// run, and modal while it shows; the lit great lamp says so when hovered, also after the room
// was left and entered again.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "gameflow/ui_popup.h"
#include "hom/popups/hom_gain_item_prompt.h"
#include "hom/state/hom_inventory.h"
#include "minigames/puzzles/hom_minigame_jigsaw.h"
#include "render/audio/audio_manager.h"
#include "showcase/chapter/chapter_walk.h"
#include "support/puzzles/jigsaw_play.h"
#include "support/puzzles/swap_play.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

namespace {

using hom::ScreenRoom;

class ChapterRooms : public chaptertest::ChapterWalk {
protected:
    // The program, then the room opened from the console as the developer's PlayRoom does.
    void Enter(const std::string& room) {
        StartProgram();
        OpenRoom(room);
        ASSERT_TRUE(ArriveIn(room));
        Move(1000, 20);
        ASSERT_TRUE(RunFrames(5));
    }
    static const std::string& Message() {
        static const std::string none;
        auto* room = dynamic_cast<hom::ScreenRoom*>(Room());
        return room ? room->GetMessage() : none;
    }
    static ui::UIWidget* PromptPanel() { return hom::HOMGainItemPrompt::Get().GetPanel(); }
    static bool PromptShows() { return PromptPanel() && PromptPanel()->GetIsVisible(); }
};

TEST_F(ChapterRooms, TheTornMapOpenedInTheStudyIsWonByItsSolver) {
    Enter("keeper_study");
    EXPECT_FALSE(Room()->FindItem("brass_key")->IsVisible());
    SolvePuzzle("torn_map", "torn_map", &puzzleplay::SolveJigsaw);
    EXPECT_EQ(solved_, std::vector<std::string>{"torn_map"});
    EXPECT_TRUE(skipped_.empty());
    ASSERT_TRUE(RunUntil([] { return !Busy(); }, 300));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_MAP_DONE"));
    EXPECT_TRUE(Room()->FindItem("brass_key")->IsVisible());
    Take("brass_key");
}

// The charts sorted first, as the chapter has it: the lens they give comes with the gain-item
// prompt, which covers the screen. The map cannot be opened under it (it would take no clicks
// there); once the prompt is read, the map is played to its win.
TEST_F(ChapterRooms, TheTornMapIsWonAfterTheChartsWereSorted) {
    Enter("keeper_study");
    SolvePuzzle("sea_chart", "chart_shelf", &puzzleplay::SolveSwap);
    ASSERT_TRUE(Room()->FindItem("tower_way")->IsVisible());
    ASSERT_TRUE(RunUntil([] { return PromptShows(); }, 200));
    ASSERT_TRUE(RunFrames(40));
    ClickItem("torn_map");
    ASSERT_TRUE(RunFrames(30));
    EXPECT_EQ(Minigame(), nullptr);
    EXPECT_TRUE(PromptShows());
    ClickAt("PromptOK", 0);
    ASSERT_TRUE(RunUntil([] { return !PromptShows(); }, 200));
    EXPECT_EQ(Quantity("lens"), 1);
    SolvePuzzle("torn_map", "torn_map", &puzzleplay::SolveJigsaw);
    EXPECT_EQ(solved_, (std::vector<std::string>{"chart_shelf", "torn_map"}));
    EXPECT_TRUE(skipped_.empty());
    ASSERT_TRUE(RunUntil([] { return !Busy(); }, 300));
    EXPECT_TRUE(Room()->FindItem("brass_key")->IsVisible());
}

TEST_F(ChapterRooms, TheTornMapOpenedInTheStudyPicksAPieceAndClosesWithItsButton) {
    Enter("keeper_study");
    std::srand(7);
    ClickItem("torn_map");
    ASSERT_TRUE(RunUntil([] { return Minigame() && Minigame()->GetName() == "torn_map"; }, 60));
    Move(1000, 20);
    ASSERT_TRUE(RunFrames(30));
    // A piece lifted at its middle hangs on the pointer; put back with another click.
    hom::HOMJigsawMinigame* jigsaw = puzzleplay::OpenJigsaw("torn_map");
    ASSERT_NE(jigsaw, nullptr);
    const hom::HOMJigsawPiece& piece = *jigsaw->GetPieces()[0];
    const math::Vec2 at = piece.item->GetPosition() + piece.item->GetSize() * 0.5f;
    ClickAt(int(at.x * 1024.0f), int(at.y * 768.0f), 3);
    EXPECT_NE(jigsaw->GetDragged(), nullptr);
    ClickAt(int(at.x * 1024.0f), int(at.y * 768.0f), 3);
    EXPECT_EQ(jigsaw->GetDragged(), nullptr);
    ClickAt("minigame_close", 0);
    ASSERT_TRUE(RunUntil([] { return !Popups().HasActiveState(); }, 300));
    EXPECT_TRUE(Room()->FindItem("torn_map")->IsActive());
    EXPECT_FALSE(Room()->FindItem("brass_key")->IsVisible());
}

// A new run has no gain-item prompt yet: the first one is built inside the click's handler that
// asks for it, and the frames go on.
TEST_F(ChapterRooms, TheGainItemPromptBuiltFromAClickShowsAndTheFramesGoOn) {
    Enter("keeper_kitchen");
    ASSERT_EQ(
        gameflow::UIPopupManager::GetInstance()->FindPopup(hom::HOMGainItemPrompt::kPopup, false),
        nullptr);
    // The bar's first slot (empty) gives the thing when it is clicked.
    ui::UIWidget* slot = GetUIMan()->GetWidget("inv_slot1");
    ASSERT_NE(slot, nullptr);
    int given = 0;
    slot->SetEventCallback(ui::EVENT_LMB_RELEASE, [&given](int, ui::UIWidget*) {
        ++given;
        hom::HOMGainItemPrompt::Get().Show("key_shaft", Room());
    });
    ClickAt("inv_slot1", 3);
    EXPECT_EQ(given, 1);
    ASSERT_TRUE(RunUntil([] { return PromptShows(); }, 100));
    EXPECT_EQ(Quantity("key_shaft"), 1);
    ASSERT_TRUE(RunFrames(40));
    ClickAt("PromptOK", 0);
    EXPECT_TRUE(RunUntil([] { return !PromptShows(); }, 200));
}

TEST_F(ChapterRooms, AClickBesideTheGainItemPromptReachesNothingBelow) {
    Enter("keeper_kitchen");
    int x = 0, y = 0;
    ASSERT_TRUE(PointOn(Room()->FindItem("pantry_key"), x, y));
    GetConsole().Command("GainItem('key_shaft')");
    ASSERT_TRUE(RunUntil([] { return PromptShows(); }, 100));
    ASSERT_TRUE(RunFrames(40));
    ui::UIWidget* box = PromptPanel()->GetWidgetByName("GainItemBox");
    ASSERT_NE(box, nullptr);
    const math::Vec2 point((float(x) + 0.5f) / 1024.0f, (float(y) + 0.5f) / 768.0f);
    ASSERT_FALSE(box->HitTest(point)) << "the key lies under the prompt's box";
    Move(x, y);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Room()->GetHoveredItem(), nullptr);
    ClickAt(x, y, 60);
    EXPECT_EQ(Quantity("pantry_key"), 0);
    EXPECT_TRUE(Room()->FindItem("pantry_key")->IsVisible());
    EXPECT_TRUE(PromptShows());
    ClickAt("PromptOK", 0);
    ASSERT_TRUE(RunUntil([] { return !PromptShows(); }, 200));
    Take("pantry_key");
}

TEST_F(ChapterRooms, TheLitGreatLampSaysItBurnsAlsoAfterTheRoomWasLeft) {
    Enter("lamp_room");
    int x = 0, y = 0;
    ASSERT_TRUE(PointOn(Room()->FindItem("great_lamp"), x, y));
    Move(x, y);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Message(), "ITEM_GREAT_LAMP");
    // What the chapter gathers for it: the wick, the oil and all three boxes of matches.
    for (const char* thing : {"wick", "oil_can", "matches", "matches", "matches"})
        hom::GetInventory()->Add(thing, true);
    ASSERT_TRUE(RunFrames(5));
    // Without keywords the steps still hold: matches or oil on the dry lamp light nothing.
    UseOn("matches", "great_lamp");
    EXPECT_EQ(Message(), "NEEDS_WICK");
    UseOn("oil_can", "great_lamp");
    ASSERT_TRUE(RunFrames(10));
    EXPECT_FALSE(Room()->FindItem("great_lamp_lit")->IsVisible());
    EXPECT_FALSE(Room()->FindItem("signal_panel")->IsVisible());
    ASSERT_TRUE(RunUntil([] { return Message() != "NEEDS_WICK"; }, 600));  // it fades
    const char* const steps[][2] = {
        {"wick", "great_lamp"}, {"oil_can", "great_lamp_wicked"}, {"matches", "great_lamp_filled"}};
    for (const auto& step : steps) {
        UseOn(step[0], step[1]);
        ASSERT_TRUE(RunFrames(10));
    }
    ASSERT_TRUE(Room()->FindItem("signal_panel")->IsVisible());
    ASSERT_TRUE(Room()->FindItem("great_lamp_lit")->IsVisible());
    EXPECT_TRUE(RunUntil([] { return !Room()->FindItem("great_lamp")->IsVisible(); }, 120));
    Move(x, y);
    ASSERT_TRUE(RunFrames(3));
    Move(x + 1, y);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Message(), "ITEM_GREAT_LAMP_LIT");
    EXPECT_TRUE(audio::AudioManager::GetInstance().IsLoopActive("sounds/sfx/wind.ogg"));

    OpenRoom("keeper_kitchen");
    ASSERT_TRUE(ArriveIn("keeper_kitchen"));
    OpenRoom("lamp_room");
    ASSERT_TRUE(ArriveIn("lamp_room"));
    Move(1000, 20);
    ASSERT_TRUE(RunFrames(3));
    Move(x, y);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Message(), "ITEM_GREAT_LAMP_LIT");
    EXPECT_TRUE(audio::AudioManager::GetInstance().IsLoopActive("sounds/sfx/wind.ogg"));
}

}  // namespace
