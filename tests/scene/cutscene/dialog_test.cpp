// Dialog scenes: the layout and scene files, speakers entering, sliding and leaving, the panel
// shown only while they stand still, and the option buttons' branching.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "scene/cutscene/cutscene_character.h"
#include "scene/cutscene/dialog.h"
#include "support/scene_fixture.h"
#include "uikit/widget_types.h"

namespace {

using math::Vec2;

// Plays dialog scenes read from Lua text and checks where the speakers stand and what the panel
// shows. SetUp writes the characters, panel, layout and scenes and has the shared DialogManager
// read them; Start then makes a player, Run advances it in fixed steps and Click fires a button's
// event. Starting a scene gives its speakers slots that slide into place, and the panel waits for
// them to stand. A clicked option then leads to another scene, to the end of the dialog, or to the
// callback that fills actions_.
constexpr float kW = 100.0f / 1024.0f;  // a speaker's width and height
constexpr float kH = 200.0f / 768.0f;

class DialogTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        for (const char* who : {"ann", "bob", "cid"}) {
            PutSolid(std::string("chars/") + who + ".tga", 100, 200);
            PutText(std::string("character/") + who + ".lua",
                    std::string("Character = { Idle = { 'talk' }, Animations = { 'talk' } }\n"
                                "talk = { Layers = { { Frames = 'chars/") +
                        who + ".tga' } } }\n");
        }
        CharacterManager::GetInstance().LoadAll();
        // Option texts appear in the labels inside the buttons; Opt3 has none, and no scene here
        // fills a third option.
        PutText("ui/dialog.ui",
                "Panel = { Name = 'dialog', Size = { 1, 1 }, Children = {\n"
                "  { Name = 'Text', Pos = { 0.2, 0.05 }, Size = { 0.6, 0.2 } },\n"
                "  { Name = 'Opt1', Pos = { 0.3, 0.3 }, Size = { 0.4, 0.05 },\n"
                "    Children = { { Name = 'Label1', Size = { 0.4, 0.05 } } } },\n"
                "  { Name = 'Opt2', Pos = { 0.3, 0.4 }, Size = { 0.4, 0.05 },\n"
                "    Children = { { Name = 'Label2', Size = { 0.4, 0.05 } } } },\n"
                "  { Name = 'Opt3', Pos = { 0.3, 0.5 }, Size = { 0.4, 0.05 } } } }\n");
        // SlotC is 2 though Layout writes three slot positions, so Slot3 must read as the origin
        // until the count is raised.
        Layout("OptionC = 3, SlotC = 2");
        // Six rows make four scenes: the second hello, differing in case, and the row without a
        // Name are dropped.
        PutText(
            "dialog/dialog_scene.lua",
            "DialogScene = {\n"
            "  { Name = 'hello', TextBubble = 'Hello!', Slot1 = 'ann', Animation1 = 'talk',\n"
            "    Slot2 = 'bob', Animation2 = 'talk', Priority2 = -1,\n"
            "    OptionText1 = 'Go on', OptionAction1 = 'next',\n"
            "    OptionText2 = 'Bye', OptionAction2 = '_END' },\n"
            "  { Name = 'next', TextBubble = 'Look!', Slot1 = 'bob', Animation1 = 'talk',\n"
            "    Slot2 = 'cid', Animation2 = 'talk', OptionText1 = 'Buy',\n"
            "    OptionAction1 = 'GIVE_ITEM[coin]', OptionText2 = 'Leave', OptionAction2 = '' },\n"
            "  { Name = 'silent', Slot1 = 'ann', Animation1 = 'talk' },\n"
            "  { Name = 'HELLO', TextBubble = 'second' },\n"
            "  { TextBubble = 'nameless' },\n"
            "  { Name = 'gap', Slot1 = 'ann', OptionText1 = 'a', OptionText3 = 'c' },\n"
            "}\n");
        DialogManager::GetInstance().Reload();
    }
    // The player goes first: its destructor hides the panel and takes the handlers off its
    // buttons, so the widgets must still exist.
    void TearDown() override {
        player_.reset();
        scenetest::SceneTest::TearDown();
    }
    void Layout(const std::string& counts) {
        PutText("dialog/dialog_data.lua",
                "DialogData = { Panel = 'dialog', TextBubble = 'Text', OptionWidget = 'Opt',\n"
                "  Slot1 = { 0.25, 0.9 }, Slot2 = { 0.75, 0.9 }, Slot3 = { 0.5, 0.5 },\n"
                "  HideOptions = true, " +
                    counts + " }\n");
    }
    // A former player is destroyed in the assignment, before the new one starts its scene, so its
    // clean-up cannot hide the new panel. That also ends the life of any reference an earlier
    // Start returned.
    DialogScenePlayer& Start(const std::string& scene) {
        player_ = std::make_unique<DialogScenePlayer>();
        player_->SetOptionCallback(&DialogTest::Record, this);
        player_->StartScene(scene, false);
        return *player_;
    }
    static bool Record(const std::string& action, void* user) {
        static_cast<DialogTest*>(user)->actions_.push_back(action);
        return true;
    }
    // Adding 0.5 rounds to the nearest step count; a plain cast could turn 5.9999 into 5 and lose
    // a step.
    void Run(float seconds) {
        for (int i = 0; i < int(seconds / kStep + 0.5f); ++i) player_->Update(kStep);
    }
    // Skips slots with no scene or with a negative index, which would read outside speakers. The
    // pointer belongs to the player's slot list and dies with the slot.
    DialogSlot* SlotOf(const std::string& speaker) {
        for (const auto& s : player_->GetSlots())
            if (s->scene && s->index >= 0 && s->scene->speakers[s->index].name == speaker)
                return s.get();
        return nullptr;
    }
    // Options count from 0 here, so Click(0) is Opt1. The event is fired at the widget directly,
    // even when it is hidden, which lets tests check that a hidden button does nothing.
    void Click(int option) { player_->GetOptionWidget(option)->FireEvent(ui::EVENT_LMB_RELEASE); }
    bool PanelShown() const { return player_->GetPanel()->GetIsVisible(); }

    std::unique_ptr<DialogScenePlayer> player_;
    std::vector<std::string> actions_;
};

TEST_F(DialogTest, LayoutAndScenesAreReadWithTheirCountsBoundedToThree) {
    const DialogManager& m = DialogManager::GetInstance();
    EXPECT_EQ(m.GetSceneCount(), 4);
    // Names differing only in case: the first is kept and either spelling finds it.
    ASSERT_NE(m.FindScene("Hello"), nullptr);
    EXPECT_EQ(m.FindScene("HELLO")->text, "Hello!");
    // The scene file gives no type; character is the default.
    EXPECT_EQ(m.FindScene("hello")->speakers[0].type, "character");
    EXPECT_EQ(m.FindScene("hello")->speakers[1].priority, -1);
    // Options are read until the first one without a text.
    EXPECT_EQ(m.FindScene("gap")->options[2].text, "");
    EXPECT_EQ(m.GetSlotPosition(1).x, 0.75f);
    EXPECT_EQ(m.GetSlotPosition(2).x, 0.0f);  // beyond SlotC
    EXPECT_EQ(m.GetSlotPosition(-1).x, 0.0f);

    // m refers to the singleton and so sees the reload. Out-of-range counts move to the nearer
    // bound, 0 to 1 and 7 to 3, and Slot3 now counts, so its y reads 0.5.
    Layout("OptionC = 0, SlotC = 7");
    DialogManager::GetInstance().Reload();
    EXPECT_EQ(m.GetLayout().slot_count, 3);
    EXPECT_EQ(m.GetLayout().option_count, 1);
    EXPECT_TRUE(log_.Has("Dialog data dialog/dialog_data.lua: SlotC 7 is outside 1..3, 3 is used"));
    EXPECT_TRUE(log_.Has("OptionC 0 is outside 1..3, 1 is used"));
    EXPECT_FLOAT_EQ(m.GetSlotPosition(2).y, 0.5f);

    // A file that fails to load puts the layout back to one slot and no panel rather than keeping
    // the values of the former load.
    PutText("dialog/dialog_data.lua", "broken = ");
    DialogManager::GetInstance().Reload();
    EXPECT_TRUE(log_.Has("Unable to load dialog data dialog/dialog_data.lua!  [MSG_ERROR]"));
    EXPECT_EQ(m.GetLayout().slot_count, 1);
    EXPECT_EQ(m.GetLayout().panel, "");
}

// acorn_gull_dice and acorn_magnet_fadein share their key once a-z are folded: the second is
// told with the first, and finds no scene rather than the first's.
TEST_F(DialogTest, ASceneWhoseNameSharesAKeyIsToldAndNotFoundAsTheFirst) {
    PutText("dialog/dialog_scene.lua",
            "DialogScene = {\n"
            "  { Name = 'acorn_gull_dice', TextBubble = 'gull' },\n"
            "  { Name = 'acorn_magnet_fadein', TextBubble = 'magnet' },\n"
            "}\n");
    DialogManager::GetInstance().Reload();
    const DialogManager& m = DialogManager::GetInstance();
    EXPECT_EQ(m.GetSceneCount(), 1);
    ASSERT_NE(m.FindScene("Acorn_Gull_Dice"), nullptr);
    EXPECT_EQ(m.FindScene("acorn_gull_dice")->text, "gull");
    // The key is the same, so finding nothing here shows that a shared key alone is not taken for
    // a match.
    EXPECT_EQ(m.FindScene("acorn_magnet_fadein"), nullptr);
    EXPECT_TRUE(
        log_.Has("dialog/dialog_scene.lua: row 2: Name acorn_magnet_fadein shares its key "
                 "with acorn_gull_dice (row 1); the first counts"))
        << log_.All();
}

TEST_F(DialogTest, SpeakersSlideInFromTheNearerEdgeAndThePanelShowsWhenTheyStand) {
    DialogScenePlayer& player = Start("hello");
    DialogSlot* ann = SlotOf("ann");
    DialogSlot* bob = SlotOf("bob");
    ASSERT_NE(ann, nullptr);
    ASSERT_NE(bob, nullptr);
    // Lower priority first (drawn behind).
    EXPECT_EQ(player.GetSlots().front().get(), bob);
    EXPECT_FLOAT_EQ(ann->position.x, -kW);  // just off the left edge
    EXPECT_FLOAT_EQ(bob->position.x, 1.0f);
    EXPECT_FALSE(ann->flipped);
    EXPECT_TRUE(bob->flipped);  // entering from the right it faces left
    EXPECT_FALSE(PanelShown());
    // The slide takes half a second. After 0.25 the speaker is midway from -0.0977 to 0.25 -
    // 0.0488 = 0.2012, at about 0.052.
    Run(0.25f);
    EXPECT_NEAR(ann->position.x, -kW + (0.25f - kW / 2 + kW) * 0.5f, 0.01f);
    EXPECT_FALSE(PanelShown());
    Run(0.3f);
    EXPECT_FLOAT_EQ(ann->position.x, 0.25f - kW / 2);  // the anchor is the bottom centre
    EXPECT_FLOAT_EQ(ann->position.y, 0.9f - kH);
    EXPECT_FLOAT_EQ(bob->position.x, 0.75f - kW / 2);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(GetUIMan()->GetPanel("dialog")->GetWidgetByName("Text")->GetText(), "Hello!");
    EXPECT_EQ(GetUIMan()->GetPanel("dialog")->GetWidgetByName("Label1")->GetText(), "Go on");
    EXPECT_TRUE(player.GetOptionWidget(1)->GetIsVisible());
    EXPECT_FALSE(player.GetOptionWidget(2)->GetIsVisible());  // no third option
    // The speakers draw where their slots stand.
    player.Render();
    EXPECT_FLOAT_EQ(ann->actor->GetPosition().x, ann->position.x);
    EXPECT_TRUE(bob->actor->IsFlipped());
}

TEST_F(DialogTest, NextSceneSlidesTheStayingSpeakerAndSwapsTheOthers) {
    DialogScenePlayer& player = Start("hello");
    Run(0.6f);
    // Kept as an address to show that bob's actor is carried into the next scene, not made again.
    CutsceneActor* bob_actor = SlotOf("bob")->actor.get();
    DialogSlot* ann = SlotOf("ann");
    Click(0);  // "Go on" plays the scene "next"
    EXPECT_EQ(player.GetCurrentScene()->name, "next");
    ASSERT_NE(SlotOf("cid"), nullptr);
    DialogSlot* bob = SlotOf("bob");
    EXPECT_EQ(bob->index, 0);
    EXPECT_EQ(bob->actor.get(), bob_actor);  // the same kind of speaker is kept
    EXPECT_FALSE(bob->flipped);              // now on the left, facing right
    EXPECT_TRUE(SlotOf("cid")->flipped);
    // Ann on her way out, bob and cid: a leaving speaker keeps its slot until it is off the
    // screen.
    EXPECT_EQ(player.GetSlots().size(), 3u);
    // Clicking while they move does nothing.
    Run(0.1f);
    EXPECT_FALSE(PanelShown());
    Click(0);
    EXPECT_TRUE(actions_.empty());
    // ann was looked up before the click and is still in the list at 0.2 seconds. Once her slot is
    // gone the pointer must not be used, so the later checks leave it alone.
    Run(0.1f);
    EXPECT_LT(ann->position.x, 0.25f - kW / 2);  // leaving by the left edge
    Run(0.4f);
    EXPECT_EQ(player.GetSlots().size(), 2u);  // Ann is gone
    EXPECT_FLOAT_EQ(bob->position.x, 0.25f - kW / 2);
    EXPECT_FLOAT_EQ(SlotOf("cid")->position.x, 0.75f - kW / 2);
    EXPECT_TRUE(PanelShown());
    EXPECT_EQ(GetUIMan()->GetPanel("dialog")->GetWidgetByName("Text")->GetText(), "Look!");
    // An action that names no scene goes to the owner.
    Click(0);
    EXPECT_EQ(actions_, std::vector<std::string>{"GIVE_ITEM[coin]"});
    EXPECT_EQ(player.GetCurrentScene()->name, "next");
    // An empty action ends the dialog: everyone leaves, then the player is idle and empty.
    Click(1);
    Run(0.6f);
    EXPECT_TRUE(player.IsEmpty());
    EXPECT_TRUE(player.IsIdle());
    EXPECT_FALSE(PanelShown());
}

TEST_F(DialogTest, EndInCapitalsAndACloseButtonForASceneWithoutOptions) {
    DialogScenePlayer& player = Start("hello");
    Run(0.6f);
    Click(1);  // "_END"
    Run(0.6f);
    EXPECT_TRUE(player.IsIdle());
    EXPECT_TRUE(player.IsEmpty());

    // Start replaces the player, so the reference taken above is dead from here on and the test
    // goes on through player_.
    Start("silent");
    Run(0.6f);
    ui::UIWidget* panel = GetUIMan()->GetPanel("dialog");
    EXPECT_EQ(panel->GetWidgetByName("Label1")->GetText(), "CLOSE");
    EXPECT_TRUE(player_->GetOptionWidget(0)->GetIsVisible());
    EXPECT_FALSE(player_->GetOptionWidget(1)->GetIsVisible());
    // hello had put Bye here; the new scene must clear it.
    EXPECT_EQ(panel->GetWidgetByName("Label2")->GetText(), "");
    Click(1);  // no handler on a hidden option
    EXPECT_FALSE(player_->IsIdle());
    Click(0);
    Run(0.6f);
    EXPECT_TRUE(player_->IsIdle());
    EXPECT_TRUE(player_->IsEmpty());
}

TEST_F(DialogTest, StartWithoutForceQueuesTheSceneUntilTheSpeakersAreGone) {
    DialogScenePlayer& player = Start("silent");
    Run(0.6f);
    // ann still stands, so hello waits in the queue and silent stays current.
    player.StartScene("hello", false);
    EXPECT_EQ(player.GetCurrentScene()->name, "silent");
    EXPECT_EQ(player.GetQueuedScene()->name, "hello");
    // An unknown name is logged and leaves the queue as it was: hello still plays below.
    player.StartScene("nope", false);
    EXPECT_TRUE(log_.Has("Unable to start dialog scene nope !!!  [MSG_WARNING]"));
    // Sends the speakers off; when the last is gone, Update starts the queued scene and empties
    // the queue.
    player.ExitAll();
    Run(0.6f);
    EXPECT_EQ(player.GetCurrentScene()->name, "hello");
    EXPECT_EQ(player.GetQueuedScene(), nullptr);
    EXPECT_EQ(player.GetSlots().size(), 2u);
    // With force the scene plays at once and the queue is dropped.
    player.StartScene("silent", false);
    player.StartScene("next", true);
    EXPECT_EQ(player.GetCurrentScene()->name, "next");
    EXPECT_EQ(player.GetQueuedScene(), nullptr);
}

TEST_F(DialogTest, PlayerGoneLeavesThePanelHiddenAndItsButtonsSilent) {
    Start("hello");
    Run(0.6f);
    // Both widgets belong to the UI and not to the player, so these pointers outlast it.
    ui::UIWidget* option = player_->GetOptionWidget(0);
    ui::UIWidget* panel = player_->GetPanel();
    ASSERT_TRUE(panel->GetIsVisible());
    player_.reset();
    EXPECT_FALSE(panel->GetIsVisible());
    // A handler left behind would call into the destroyed player at the next click.
    EXPECT_FALSE(option->HasEventHandler(ui::EVENT_LMB_RELEASE));
    option->FireEvent(ui::EVENT_LMB_RELEASE);  // nothing to call any more
    EXPECT_TRUE(actions_.empty());
}

}  // namespace
