// The selection puzzles on a small room. selection: the static entries are the answer, a wrong
// pick is refused (kept, it would block the round), a right one can be taken back; rounds grow by
// RoundScaling up to MaxScaling and the messages reach a message UI half a second apart.
// simonsays: the demonstration glows the sequence in its order numbers' order and takes no
// clicks, the ordered clicks win, a wrong click queues the wrong message and redraws (from the
// first round with ResetAllRounds). An empty sequence is logged with the minigame's name and
// still opens, so that it can be skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/string_util.h"
#include "hom/items/hom_item.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_fixture.h"
#include "minigames/puzzles/hom_minigame_selection.h"
#include "support/log_capture.h"

namespace {

using hom::HOMItemEvent;
using hom::HOMMinigame;
using hom::HOMRoom;
using hom::HOMSelectionMinigame;
using hom::HOMSimonSaysMinigame;

// Stands in for the on-screen UI: it accepts messages and keeps each text in arrival order, so a
// test can compare the whole history or just the latest one. Completions are only counted.
class MessageUI : public hom::HOMMinigameUI {
public:
    MessageUI() : HOMMinigameUI(nullptr, nullptr) {}
    bool TakesMessages() const override { return true; }
    // The text is turned from wide characters into UTF-8 so that tests can compare it with plain
    // literals. The second argument is dropped.
    void ShowMessage(const std::wstring& text, const std::wstring&) override {
        shown.push_back(util::WideToUtf8(text));
    }
    void OnComplete() override { ++completes; }
    std::vector<std::string> shown;
    int completes = 0;
};

class Selection : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        // No box is named "splice", although the item lists below refer to it: that gives the
        // tests their missing item. The three numbered flares serve the list entry that names only
        // "flare" with VariationC = 3.
        PutRoom("yard", Box("reef", 100, 100) + Box("bowline", 200, 100) + Box("hitch", 300, 100) +
                            Box("sheet", 400, 100) + Box("lamp_1", 100, 300) +
                            Box("lamp_2", 200, 300) + Box("lamp_3", 300, 300) +
                            Box("flare_001", 100, 500) + Box("flare_002", 200, 500) +
                            Box("flare_003", 300, 500));
        PutTables(R"({ Name = "yard", File = "yard/yard.lua" },)", "");
        // CustomData carries the sequence order: lamp_1 has 3, lamp_2 has 1 and lamp_3 has 2, so
        // the lamps play as lamp_2, lamp_3, lamp_1. The form "_on[2]" holds an image suffix and an
        // order together. "nothing" lists only the absent splice and so yields no entries.
        PutText("infos/itemlist.lua", R"(ItemList = {
   { Name = "knots", Item = "reef", IsStatic = true }, { Name = "knots", Item = "bowline", IsStatic = true },
   { Name = "knots", Item = "hitch" }, { Name = "knots", Item = "sheet" }, { Name = "knots", Item = "splice" },
   { Name = "lamps", Item = "lamp_1", CustomData = "3" }, { Name = "lamps", Item = "lamp_2", CustomData = "1" },
   { Name = "lamps", Item = "lamp_3", CustomData = "2" },
   { Name = "numbered", Item = "flare", VariationC = 3 },
   { Name = "sprites", Item = "reef", CustomData = "_on[2]" }, { Name = "sprites", Item = "hitch" },
   { Name = "nothing", Item = "splice" },
})");
        // Set sizes follow from ItemC, RoundScaling and MaxScaling: "grow" starts at 2 and adds 1
        // up to 3, giving 2, 3, 3 over its three rounds; "reset" gives 1, 2, 3. Records with
        // DisableMessage win without waiting for a text, the others must be run for some time
        // first.
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "statics", Type = "selection", ItemList = "knots", ItemC = 2, Param1 = "DisableMessage", Value1 = 1 },
   { Name = "grow", Type = "selection", ItemList = "knots", ItemC = 2, Rounds = 3, Param1 = "RoundScaling", Value1 = 1, Param2 = "MaxScaling", Value2 = 3 },
   { Name = "signal", Type = "simonsays", ItemList = "lamps", ItemC = 3, Param1 = "DisableMessage", Value1 = 1 },
   { Name = "signal_msgs", Type = "simonsays", ItemList = "lamps", ItemC = 3, Rounds = 2, Param1 = "DisableDemo", Value1 = 1 },
   { Name = "reset", Type = "simonsays", ItemList = "numbered", ItemC = 1, Rounds = 3, Param1 = "MaxScaling", Value1 = 3, Param2 = "ResetAllRounds", Value2 = 1, Param3 = "RoundScaling", Value3 = 1, Param4 = "DisableDemo", Value4 = 1 },
   { Name = "sprites", Type = "selection", ItemList = "sprites", ItemC = 2, Param1 = "CustomSprite", Value1 = 1, Param2 = "DisableMessage", Value2 = 1 },
   { Name = "empty", Type = "simonsays", ItemList = "nothing", ItemC = 2, UIType = "ui_simonsays" },
})");
        // Both tables have to be read again after their texts are written, since Play looks its
        // record up in them.
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
        room_ = LoadRoom("yard");
        ASSERT_NE(room_, nullptr);
        // A fixed seed makes the random draws repeat from run to run.
        std::srand(11);
    }
    void TearDown() override {
        // The minigames were created on room_, so they are destroyed before the base class takes
        // its own setup down.
        minigames_.clear();
        MinigameTest::TearDown();
    }
    // Builds the minigame from its record, as the record's Type demands, and keeps ownership in
    // minigames_; the caller gets a borrowed pointer, null if the made object is not a T. The
    // record must exist in the table, as its data is used at once. The UI is attached before
    // Setup, so it is already there for anything Setup announces.
    template <class T = HOMSelectionMinigame>
    T* Play(const char* record) {
        const hom::HOM_MINIGAME_DATA* data = hom::GetMinigameTable().Find(record);
        HOMMinigame* made = hom::HOMMinigameFactory::Get().Create(data->Type, data, room_);
        minigames_.emplace_back(made);
        made->SetUI(&ui_);
        made->Setup();
        return dynamic_cast<T*>(made);
    }
    // Hands the click straight to the minigame, without pointer input. The result tells whether
    // the click was handled, not whether it was right: a wrong pick also gives 1, while 0 means
    // the minigame is not taking clicks.
    int Click(HOMMinigame* m, const std::string& item) {
        HOMItemEvent event(room_->FindItem(item));
        return m->OnItemClick(event);
    }
    // Frames of the room and the minigame.
    void Run(HOMMinigame* m, float seconds, float step = 0.05f) {
        // Time advances in small steps, the room before the minigame in each, so delays and glows
        // run out as they would over frames. Run(m, 0.05f) is exactly one update.
        for (float t = 0.0f; t < seconds; t += step) {
            room_->Update(step);
            m->Update(step);
        }
    }
    static std::vector<std::string> Names(const std::vector<hom::HOMSelectionEntry*>& entries) {
        std::vector<std::string> names;
        for (const hom::HOMSelectionEntry* e : entries) names.push_back(e->item->GetName());
        return names;
    }

    HOMRoom* room_ = nullptr;
    MessageUI ui_;
    // Declared after ui_, so the minigames, which were given its address, are also destroyed
    // before it.
    std::vector<std::unique_ptr<HOMMinigame>> minigames_;
};

TEST_F(Selection, TheStaticsAreTheAnswerAndAWrongPickIsNeverKept) {
    // The capture starts before Play because the missing item is reported while the minigame is
    // being made.
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    HOMSelectionMinigame* m = Play("statics");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(log.Has("Could not find item splice in room!!!"));
    // The list has five knots; splice is dropped and the other four stay clickable, with the two
    // static ones as the answer.
    EXPECT_EQ(m->GetEntries().size(), 4u);
    EXPECT_EQ(Names(m->GetCorrectSet()), (std::vector<std::string>{"reef", "bowline"}));
    EXPECT_EQ(Click(m, "hitch"), 1);  // wrong: refused, never kept selected
    EXPECT_FALSE(room_->FindItem("hitch")->GetForceGlow());
    EXPECT_TRUE(m->GetSelected().empty());
    EXPECT_EQ(Click(m, "reef"), 1);
    EXPECT_EQ(Click(m, "reef"), 1);  // a right one taken back
    EXPECT_FALSE(room_->FindItem("reef")->GetForceGlow());
    EXPECT_EQ(Click(m, "reef"), 1);
    EXPECT_EQ(Click(m, "bowline"), 1);  // the round is complete
    EXPECT_TRUE(m->IsSolved());         // without messages: won at once
    EXPECT_TRUE(m->IsWon());
    EXPECT_EQ(ui_.completes, 1);
    EXPECT_TRUE(ui_.shown.empty());
    EXPECT_EQ(Click(m, "reef"), 0);  // over
}

TEST_F(Selection, RoundsGrowUpToMaxScalingWithTheirMessages) {
    HOMSelectionMinigame* m = Play("grow");
    Run(m, 0.05f);
    EXPECT_EQ(ui_.shown, (std::vector<std::string>{"SELECTION_START_MSG"}));
    ASSERT_EQ(m->GetCorrectSet().size(), 2u);
    for (int round = 0; round < 3; ++round) {
        // The expected sizes are min(2, 3) = 2, min(3, 3) = 3 and min(4, 3) = 3.
        const size_t want = size_t(std::min(2 + round, 3));
        ASSERT_EQ(m->GetCorrectSet().size(), want) << round;
        // Names returns a copy, so the loop does not depend on the set staying unchanged while the
        // clicks complete the round.
        for (const std::string& name : Names(m->GetCorrectSet())) EXPECT_EQ(Click(m, name), 1);
        // The round is counted on its last click, before the message and the reset.
        EXPECT_EQ(m->GetRoundCount(), round + 1);
        if (round < 2) {
            EXPECT_TRUE(m->IsResetPending());
            EXPECT_EQ(Click(m, "sheet"), 0);  // waits for the reset
            EXPECT_FALSE(m->IsSolved());
            Run(m, 0.3f);
            EXPECT_TRUE(m->IsResetPending());  // the message first, half a second later
            Run(m, 0.3f);
            EXPECT_EQ(ui_.shown.back(), "SELECTION_CORRECT_MSG");
            // About 0.7 s after the last click the reset is done: the message came between 0.3 and
            // 0.6 s, and the next set is drawn only after it.
            Run(m, 0.1f);
            EXPECT_FALSE(m->IsResetPending());
            EXPECT_TRUE(m->GetSelected().empty());
        }
    }
    EXPECT_FALSE(m->IsSolved());  // the win message is on its way
    // The UI hears of the completion while IsSolved still says false; only the shown win message,
    // about 0.6 s later, makes the game solved.
    EXPECT_EQ(ui_.completes, 1);
    Run(m, 0.3f);
    EXPECT_FALSE(m->IsSolved());
    Run(m, 0.3f);
    EXPECT_EQ(ui_.shown.back(), "SELECTION_WIN_MSG");
    EXPECT_TRUE(m->IsSolved());
    EXPECT_FALSE(m->NextRound(1));  // the family counts its own rounds
}

TEST_F(Selection, SimonSaysShowsTheSequenceInOrderThenTakesTheOrderedClicks) {
    auto* m = Play<HOMSimonSaysMinigame>("signal");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Names(m->GetCorrectSet()), (std::vector<std::string>{"lamp_2", "lamp_3", "lamp_1"}));
    std::vector<std::string> glowed;
    // The frame limit, 200 steps of 0.05 s or ten seconds, keeps a demonstration that never ends
    // from hanging the test.
    for (int frame = 0; frame < 200 && (m->IsDemoRunning() || m->IsDemoRestartPending()); ++frame) {
        EXPECT_EQ(Click(m, "lamp_2"), 0);  // no clicks during the demonstration
        Run(m, 0.05f);
        // A lamp glows for several frames, so it is noted only when it differs from the last one
        // noted; the list then holds the order of the glows, not their length.
        for (const char* lamp : {"lamp_1", "lamp_2", "lamp_3"})
            if (room_->FindItem(lamp)->GetForceGlow() && (glowed.empty() || glowed.back() != lamp))
                glowed.push_back(lamp);
    }
    EXPECT_EQ(glowed, (std::vector<std::string>{"lamp_2", "lamp_3", "lamp_1"}));
    Run(m, 1.0f);
    EXPECT_EQ(Click(m, "lamp_2"), 1);
    EXPECT_EQ(m->GetGlowCount(), 1u);
    // Unlike in the selection puzzle, a second click on a selected item does not take it back.
    EXPECT_EQ(Click(m, "lamp_2"), 1);  // already selected: nothing more
    EXPECT_EQ(m->GetSelected().size(), 1u);
    EXPECT_EQ(Click(m, "lamp_3"), 1);
    EXPECT_FALSE(m->IsSolved());
    EXPECT_EQ(Click(m, "lamp_1"), 1);
    EXPECT_TRUE(m->IsSolved());
}

TEST_F(Selection, AWrongClickQueuesTheWrongMessageAndRedraws) {
    auto* m = Play<HOMSimonSaysMinigame>("signal_msgs");
    Run(m, 0.05f);
    EXPECT_EQ(ui_.shown, (std::vector<std::string>{"SIMONSAYS_START_MSG"}));
    EXPECT_FALSE(m->IsDemoRunning());  // DisableDemo
    EXPECT_EQ(Click(m, "lamp_2"), 1);
    EXPECT_EQ(Click(m, "lamp_1"), 1);  // lamp_3 comes second
    EXPECT_TRUE(m->IsResetPending());
    // A failed round is not counted.
    EXPECT_EQ(m->GetRoundCount(), 0);
    Run(m, 2.0f);
    EXPECT_EQ(ui_.shown.back(), "SIMONSAYS_WRONG_MSG");
    EXPECT_FALSE(m->IsResetPending());
    EXPECT_TRUE(m->GetSelected().empty());
    // The set holds all three lamps, so a redraw sorted by order number gives the same sequence
    // again.
    for (const char* lamp : {"lamp_2", "lamp_3", "lamp_1"}) EXPECT_EQ(Click(m, lamp), 1);
    EXPECT_EQ(m->GetRoundCount(), 1);
    Run(m, 2.0f);
    EXPECT_EQ(ui_.shown.back(), "SIMONSAYS_CORRECT_MSG");
}

TEST_F(Selection, ResetAllRoundsSendsAFailureBackToTheFirstRound) {
    auto* m = Play<HOMSimonSaysMinigame>("reset");
    for (int round = 0; round < 2; ++round) {
        // One flare in the first round, two in the second.
        ASSERT_EQ(m->GetCorrectSet().size(), size_t(round + 1));
        for (const std::string& name : Names(m->GetCorrectSet())) Click(m, name);
        Run(m, 3.0f);  // the glows, then the message, then the reset
    }
    ASSERT_EQ(m->GetRoundCount(), 2);
    ASSERT_EQ(m->GetCorrectSet().size(), 3u);
    // Numbered entries without order numbers: the drawing order is the sequence.
    Click(m, Names(m->GetCorrectSet())[1]);
    // The count falls to 0 with the wrong click itself, but the set of three is replaced only by
    // the later reset, hence the run before its size is checked.
    EXPECT_EQ(m->GetRoundCount(), 0);
    Run(m, 3.0f);  // the glows, then the message, then the reset
    EXPECT_EQ(m->GetCorrectSet().size(), 1u);
}

TEST_F(Selection, CustomSpriteShowsTheSelectionByImage) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    HOMSelectionMinigame* m = Play("sprites");
    EXPECT_TRUE(log.Has("CustomSprite is ON, but item hitch does not have valid CustomData!!!"));
    // The entry without CustomData is reported but kept, and falls back to the highlight when
    // selected.
    ASSERT_EQ(m->GetEntries().size(), 2u);
    EXPECT_EQ(m->GetEntries()[0]->suffix, "_on");
    EXPECT_EQ(m->GetEntries()[0]->order, 2);
    Click(m, "reef");
    // The selected image is the item's name with the suffix added: "reef" and "_on".
    EXPECT_EQ(room_->FindItem("reef")->GetImage(), "reef_on");
    Click(m, "hitch");  // no suffix: the highlight
    EXPECT_TRUE(room_->FindItem("hitch")->GetForceGlow());
}

TEST_F(Selection, AnEmptySequenceIsLoggedByNameAndCanOnlyBeSkipped) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    auto* m = Play<HOMSimonSaysMinigame>("empty");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(log.Has("Minigame empty has no sequence to repeat; it can only be skipped!"));
    EXPECT_TRUE(log.Has("Correct set is empty!!!"));
    EXPECT_FALSE(m->HasSetupFailed());
    Run(m, 1.0f);
    // With an empty set there is nothing left to click, yet that must not count as a win.
    EXPECT_FALSE(m->IsSolved());
    m->Skip();
    // Skipping also goes through the win message, so the game is solved only after that has been
    // shown.
    EXPECT_FALSE(m->IsSolved());
    Run(m, 1.0f);
    EXPECT_TRUE(m->IsSolved());
    EXPECT_EQ(ui_.shown.back(), "SIMONSAYS_WIN_MSG");
}

}  // namespace
