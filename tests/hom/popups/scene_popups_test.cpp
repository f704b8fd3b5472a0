// Dialog and story popups through the popup service and the commands that queue them:
// speakers entering and leaving, "_end" closing the popup, an unknown scene running the end
// actions on the first update, END_DIALOG, the story paged with keys and buttons, its end
// actions, and the missing-argument messages.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameflow/cutscene.h"
#include "hom/actions/hom_action.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/popups/hom_scene_popups.h"
#include "hom/room/hom_room.h"
#include "scene/cutscene/cutscene_character.h"
#include "scene/cutscene/dialog.h"
#include "support/gameflow_fixture.h"
#include "uikit/ui_widget.h"
#include "uikit/widget_types.h"

using hom::HOMDialogPopup;
using hom::HOMPopupManager;
using hom::HOMStoryPopup;

namespace {

// The tests reach the buttons by these names, so a renamed button breaks the lookups in the paging
// test.
constexpr const char* kStoryPanel =
    "Panel = { Name = 'story', Size = { 1, 1 }, Children = {\n"
    "  { Name = 'story_controls', Size = { 1, 1 }, Children = {\n"
    "    { Name = 'btn_left', Pos = { 0, 0.9 }, Size = { 0.1, 0.1 } },\n"
    "    { Name = 'btn_skip', Pos = { 0.45, 0.9 }, Size = { 0.1, 0.1 } },\n"
    "    { Name = 'btn_right', Pos = { 0.9, 0.9 }, Size = { 0.1, 0.1 } } } } } }\n";

// Tests queue popups with Command, advance time with Serve and read `ran_` to see which actions
// reached the room.
class ScenePopupTest : public flowtest::GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        for (const char* who : {"ann", "bob"}) {
            PutSolid(std::string("chars/") + who + ".tga", 100, 200);
            // Each speaker gets a single one-frame animation, 'talk', which the dialog scene below
            // names for both slots.
            PutText(std::string("character/") + who + ".lua",
                    std::string("Character = { Idle = { 'talk' }, Animations = { 'talk' } }\n"
                                "talk = { Layers = { { Frames = 'chars/") +
                        who + ".tga' } } }\n");
        }
        // Has to follow the loop above, since it loads the character scripts written there.
        CharacterManager::GetInstance().LoadAll();
        // The option widgets are named 'Opt' plus a number from 1, matching OptionWidget and
        // OptionC in the dialog data.
        PutText("ui/dialog.ui",
                "Panel = { Name = 'dialog', Size = { 1, 1 }, Children = {\n"
                "  { Name = 'Text', Pos = { 0.2, 0.05 }, Size = { 0.6, 0.2 } },\n"
                "  { Name = 'Opt1', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.05 } },\n"
                "  { Name = 'Opt2', Pos = { 0.3, 0.4 }, Size = { 0.4, 0.05 } } } }\n");
        PutText("dialog/dialog_data.lua",
                "DialogData = { Panel = 'dialog', TextBubble = 'Text', OptionWidget = 'Opt',\n"
                "  Slot1 = { 0.25, 0.9 }, Slot2 = { 0.75, 0.9 }, OptionC = 2, SlotC = 2 }\n");
        // The two options cover both paths: 'PAY_UP' names no scene and goes to the room as an
        // action, while '_end' ends the dialog.
        PutText("dialog/dialog_scene.lua",
                "DialogScene = {\n"
                "  { Name = 'hello', TextBubble = 'Hello!', Slot1 = 'ann', Animation1 = 'talk',\n"
                "    Slot2 = 'bob', Animation2 = 'talk',\n"
                "    OptionText1 = 'Pay', OptionAction1 = 'PAY_UP',\n"
                "    OptionText2 = 'Bye', OptionAction2 = '_end' },\n"
                "}\n");
        // Reads the dialog files again, so it must come after they are written.
        DialogManager::GetInstance().Reload();
        PutText("ui/story.ui", kStoryPanel);
        // The pages form a chain, one, two, three; going on from 'three' reaches 'END', which
        // finishes the story.
        PutText("infos/cutscene.lua",
                "cutscene = {\n"
                "  { Name = 'one', Text = 'T1', Next = 'two' },\n"
                "  { Name = 'two', Text = 'T2', Prev = 'one', Next = 'three' },\n"
                "  { Name = 'three', Text = 'T3', Prev = 'two', Next = 'END' },\n"
                "}\n");
        PutSolid("ui_img/blank_cutscene.jpg", 4, 4);
        hom::HOMActionRegistry::Get().SetMaker(
            [this](const std::string& name, hom::HOMRoom*, hom::HOMItem*, hom::HOMActionList&) {
                // Only the name is noted and nothing is added to the action list, so `ran_` shows
                // the order of the actions without running them.
                ran_.push_back(name);
            });
    }
    void TearDown() override {
        // Popups go first, while the player and `room_` they may use still exist.
        HOMPopupManager::Get().Clear();
        // The story player is shared by all story popups and is not tied to one of them, so it has
        // to be released separately.
        HOMStoryPopup::ReleasePlayer();
        // The maker captured `this` and must not outlive the fixture.
        hom::HOMActionRegistry::Get().SetMaker(nullptr);
        GameFlowTest::TearDown();
    }
    // Runs an inline command the way a room does, through the registry's own creator.
    void Command(const std::string& text) {
        // Goes through parsing, lookup, creation and execution. The command only queues a popup,
        // which opens on the next Serve. A failed ASSERT here leaves this helper, not the calling
        // test.
        std::unique_ptr<hom::HOM_ACTION_DATA> record =
            hom::HOMActionRegistry::ParseInlineAction(text);
        hom::HOMActionCreator creator = hom::HOMActionRegistry::Get().Find(record->Action);
        ASSERT_NE(creator, nullptr) << text;
        std::unique_ptr<hom::HOMAction> action(creator(nullptr, record.get(), &room_));
        action->Execute();
        EXPECT_TRUE(action->IsFinished()) << text;
    }
    static void Serve(float seconds) {
        // Adding 0.5 rounds to the nearest whole number of steps, so 0.25 s at 1/16 s gives four.
        // Popups are updated before the widgets in each step.
        for (int i = 0; i < int(seconds / kStep + 0.5f); ++i) {
            HOMPopupManager::Get().Update(kStep);
            GetUIMan()->Update(kStep);
        }
    }
    static HOMDialogPopup* OpenDialog() {
        // Null when nothing is open or when the open state is of another type, such as a story.
        return dynamic_cast<HOMDialogPopup*>(HOMPopupManager::Get().GetActiveState());
    }

    hom::HOMRoom room_;
    std::vector<std::string> ran_;
};

TEST_F(ScenePopupTest, DialogSpeakersSlideInAndEndClosesThePopup) {
    // The part before the bar is the scene's name, the part after it the end actions.
    Command("START_DIALOG[hello|AFTER_TALK]");
    ASSERT_EQ(HOMPopupManager::Get().GetQueuedCount(), 1);
    Serve(kStep);
    HOMDialogPopup* dialog = OpenDialog();
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->GetName(), "hello");
    EXPECT_EQ(dialog->kind, 2);
    DialogScenePlayer* player = dialog->GetPlayer();
    ASSERT_NE(player, nullptr);
    ASSERT_EQ(player->GetSlots().size(), 2u);
    // Each speaker comes from the nearer edge: ann (left slot) from the left, bob from the right.
    const DialogSlot& ann = *player->GetSlots()[0];
    const DialogSlot& bob = *player->GetSlots()[1];
    ASSERT_NE(ann.animation, nullptr);
    // Positions are fractions of the screen width, so a negative x starts beyond the left edge.
    EXPECT_LT(ann.animation->GetFrom().x, 0.0f);
    EXPECT_GT(bob.animation->GetFrom().x, 0.9f);
    // The panel stays hidden while the speakers are still moving.
    EXPECT_FALSE(player->GetPanel()->GetIsVisible());
    // With the opening step at most 0.3125 s of the 0.5 s slide has passed, so ann must stand
    // strictly between start and goal.
    Serve(0.25f);
    EXPECT_GT(ann.position.x, ann.animation->GetFrom().x);
    EXPECT_LT(ann.position.x, ann.animation->GetTo().x);
    Serve(0.375f);  // past 0.5 s: standing, the panel shows the text and the options
    EXPECT_TRUE(player->GetPanel()->GetIsVisible());
    EXPECT_EQ(dialog->GetEndActions(), "AFTER_TALK");

    // An option that names no scene goes to the room as an action list.
    player->GetOptionWidget(0)->FireEvent(ui::EVENT_LMB_RELEASE);
    EXPECT_EQ(ran_, std::vector<std::string>({"PAY_UP"}));
    // "_end": every speaker leaves, then the end actions run and the popup closes.
    player->GetOptionWidget(1)->FireEvent(ui::EVENT_LMB_RELEASE);
    Serve(0.25f);
    EXPECT_EQ(OpenDialog(), dialog);
    // Together with the wait before it this makes 0.75 s, longer than the speakers need to leave.
    // The popup is deleted by then, so `dialog` is not read again.
    Serve(0.5f);
    EXPECT_EQ(HOMPopupManager::Get().GetOpenCount(), 0);
    EXPECT_EQ(ran_, std::vector<std::string>({"PAY_UP", "AFTER_TALK"}));
}

TEST_F(ScenePopupTest, UnknownSceneRunsTheEndActionsOnTheFirstUpdate) {
    Command("START_DIALOG[nowhere|AFTER_TALK]");
    EXPECT_TRUE(ran_.empty());
    // A single update opens the popup, finds no scene, runs the end actions and removes the popup.
    HOMPopupManager::Get().Update(kStep);
    EXPECT_TRUE(log_.Has("Unable to start dialog scene nowhere !!!"));
    EXPECT_EQ(ran_, std::vector<std::string>({"AFTER_TALK"}));
    EXPECT_EQ(HOMPopupManager::Get().GetOpenCount(), 0);
}

TEST_F(ScenePopupTest, MissingArgumentsAreLoggedAndQueueNothing) {
    // Command also checks that the action finished, so a missing argument must end the action and
    // not leave it waiting.
    Command("START_DIALOG");
    Command("START_STORY");
    EXPECT_TRUE(log_.Has("Start dialog need at least Var1 to be set!"));
    EXPECT_TRUE(log_.Has("Start story needs at least Var1 to be set!"));
    EXPECT_EQ(HOMPopupManager::Get().GetQueuedCount(), 0);
}

TEST_F(ScenePopupTest, EndDialogSendsTheSpeakersOffBeforeClosing) {
    Command("START_DIALOG[hello|AFTER_TALK]");
    // Long enough for the slide-in to end. A standing speaker has no animation, which is what the
    // check after the wrong name relies on.
    Serve(0.75f);
    ASSERT_NE(OpenDialog(), nullptr);
    Command("END_DIALOG[other]");  // another name: nothing
    Serve(kStep);
    EXPECT_FALSE(OpenDialog()->GetPlayer()->GetSlots()[0]->animation);
    // The name matches whatever its case. The command only starts the speakers' exit; the popup
    // closes once they are gone.
    Command("END_DIALOG[HELLO]");
    EXPECT_FALSE(OpenDialog()->closed);
    Serve(0.75f);
    EXPECT_EQ(HOMPopupManager::Get().GetOpenCount(), 0);
    EXPECT_EQ(ran_, std::vector<std::string>({"AFTER_TALK"}));
}

TEST_F(ScenePopupTest, StoryPagesWithAnyKeyAndRunsItsEndActions) {
    // Starts on the middle page, which shows that the first argument picks the page.
    Command("START_STORY[two|AFTER_STORY]");
    Serve(kStep);
    auto* story = dynamic_cast<HOMStoryPopup*>(HOMPopupManager::Get().GetActiveState());
    ASSERT_NE(story, nullptr);
    EXPECT_TRUE(story->CoversScreen());
    EXPECT_FALSE(HOMPopupManager::Get().NeedsSceneBelow());
    ASSERT_NE(HOMStoryPopup::GetCutscene(), nullptr);
    // Gives the page time to become current before it is read; the same wait follows each page
    // turn.
    Serve(0.5f);
    ASSERT_NE(HOMStoryPopup::GetCutscene()->GetCurrentScene(), nullptr);
    EXPECT_EQ(HOMStoryPopup::GetCutscene()->GetCurrentScene()->name, "two");
    EXPECT_TRUE(HOMPopupManager::Get().OnKeyDown(' '));
    Serve(0.5f);
    EXPECT_EQ(HOMStoryPopup::GetCutscene()->GetCurrentScene()->name, "three");
    EXPECT_TRUE(ran_.empty());
    EXPECT_TRUE(HOMPopupManager::Get().OnKeyDown('A'));  // past END: the story ends
    Serve(0.5f);
    EXPECT_EQ(ran_, std::vector<std::string>({"AFTER_STORY"}));
    EXPECT_EQ(HOMPopupManager::Get().GetOpenCount(), 0);
    EXPECT_FALSE(HOMStoryPopup::IsPlayerActive());
}

TEST_F(ScenePopupTest, StoryButtonsTurnPagesAndGiveBackTheirCallbacksAfterwards) {
    ui::UIWidget* panel = GetUIMan()->AddPanel("ui/story.ui");
    ASSERT_NE(panel, nullptr);
    ui::UIWidget* left = panel->GetWidgetByName("btn_left");
    int screen_clicks = 0;
    // Stands for a screen that already uses this button; the story has to borrow the callback and
    // return it.
    left->SetEventCallback(ui::EVENT_LMB_RELEASE, [&](int, ui::UIWidget*) { ++screen_clicks; });

    Command("START_STORY[three|AFTER_STORY]");
    Serve(0.5f);
    // Left goes to the page's Prev, from 'three' to 'two', and the screen's own callback stays
    // silent meanwhile.
    left->FireEvent(ui::EVENT_LMB_RELEASE);
    Serve(0.5f);
    EXPECT_EQ(screen_clicks, 0);
    EXPECT_EQ(HOMStoryPopup::GetCutscene()->GetCurrentScene()->name, "two");
    panel->GetWidgetByName("btn_skip")->FireEvent(ui::EVENT_LMB_RELEASE);
    Serve(0.5f);
    // 'three' is both the Next of 'two' and the last page, and the story is still open on it.
    EXPECT_EQ(HOMStoryPopup::GetCutscene()->GetCurrentScene()->name, "three");
    // Closed early by END_DIALOG (kind 2, by name): the player stops at once.
    Command("END_DIALOG[story]");
    Serve(kStep);
    EXPECT_FALSE(HOMStoryPopup::IsPlayerActive());
    EXPECT_EQ(HOMPopupManager::Get().GetOpenCount(), 0);
    // The same button now reaches the screen's callback, so the count goes from 0 to 1.
    left->FireEvent(ui::EVENT_LMB_RELEASE);
    EXPECT_EQ(screen_clicks, 1);
}

TEST_F(ScenePopupTest, SecondStoryWhileThePlayerIsActiveDoesNotRestartIt) {
    // Both popups live on the stack and are opened directly, because the service deletes the
    // states queued with it.
    HOMStoryPopup first(&room_), second(&room_);
    first.SetStory("two", "");
    second.SetStory("one", "");
    first.Open("", "");
    gameflow::Cutscene* cutscene = HOMStoryPopup::GetCutscene();
    second.Open("", "");
    EXPECT_EQ(HOMStoryPopup::GetCutscene(), cutscene);
    // The second popup keeps its own start page, but the running player stays on the first one's.
    EXPECT_EQ(second.GetStartPage(), "one");
    first.Update(kStep);
    EXPECT_EQ(cutscene->GetCurrentScene()->name, "two");
}

}  // namespace
