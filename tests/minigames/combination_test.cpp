// The combination locks on a small room of 20 x 20 boxes: clicks step switches (backwards,
// alternating, locked when right), the last right switch starts the win delay, a turning dial
// refuses clicks until it stops, triggers set whole groups, and a lock with nothing to set is
// logged with its name and stays open until it is skipped.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "hom/data/hom_list_data.h"
#include "hom/items/hom_item.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_fixture.h"
#include "minigames/puzzles/hom_minigame_combination.h"
#include "support/log_capture.h"

namespace {

using hom::HOMCombiMinigame;
using hom::HOMRoom;

// Stands in for the minigame window. It has no real parents, hence the two null arguments, and its
// OnComplete only counts, without calling the base, so a test can tell that a lock reported its
// completion exactly once.
class CountingUI : public hom::HOMMinigameUI {
public:
    CountingUI() : HOMMinigameUI(nullptr, nullptr) {}
    void OnComplete() override { ++completes; }
    int completes = 0;
};

// Each test plays one or more records in the same room. The fixture owns the locks through
// minigames_, and the pointers Play returns are valid only until that vector is cleared.
class Combination : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        // A fixed seed makes draws from the C generator repeat from run to run.
        std::srand(11);
        PutRoom("yard", Box("lever_a_001", 100, 100) + Box("lever_b_001", 200, 100) +
                            Box("lever_c_001", 300, 100) + Box("knob_001", 100, 300));
        PutTables(R"({ Name = "yard", File = "yard/yard.lua" },)", "");
        // Rows with the same Name form one list. InitialVariation counts from 1 while a switch's
        // current counts from 0, so 2 starts a switch at 1, and 0 is the right position. Item
        // names lack the _001 suffix that the room's boxes carry.
        PutText("infos/itemlist.lua", R"(ItemList = {
   { Name = "three", Item = "lever_a", VariationC = 2, InitialVariation = 2 },
   { Name = "three", Item = "lever_b", VariationC = 2, InitialVariation = 2 },
   { Name = "three", Item = "lever_c", VariationC = 2, InitialVariation = 2 },
   { Name = "four", Item = "lever_a", VariationC = 4, InitialVariation = 1 },
   { Name = "four", Item = "lever_b", VariationC = 4, InitialVariation = 1 },
   { Name = "eight", Item = "lever_a", VariationC = 8, InitialVariation = 4 },
   { Name = "random", Item = "lever_a", VariationC = 5 }, { Name = "random", Item = "lever_b", VariationC = 3 },
   { Name = "none", Item = "lever_a", VariationC = 1 }, { Name = "none", Item = "nowhere", VariationC = 0 },
   { Name = "lost", Item = "lever_a", VariationC = 2, InitialVariation = 2 }, { Name = "lost", Item = "gone", VariationC = 2 },
   { Name = "groups", Item = "knob", VariationC = 3, CustomData = "x[bank]" },
   { Name = "groups", Item = "lever_a", VariationC = 2, CustomData = "bank" },
   { Name = "groups", Item = "lever_b", VariationC = 3, CustomData = "BANK" },
   { Name = "groups", Item = "lever_c", VariationC = 2 },
})");
        // WinDelay = 0 lets a test finish a lock with one tiny Update; records without it need a
        // longer step.
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "three", Type = "combi", ItemList = "three", WinDelay = 0 },
   { Name = "reverse", Type = "combi", ItemList = "four", Param1 = "ReverseDirection", Value1 = 1 },
   { Name = "alternate", Type = "combi", ItemList = "four", Param1 = "AlternateDirection", Value1 = 1 },
   { Name = "locked", Type = "combi", ItemList = "four", Param1 = "LockCorrect", Value1 = 1 },
   { Name = "started", Type = "combi", ItemList = "random", Param1 = "InitialVariation", Value1 = 1, WinDelay = 0 },
   { Name = "random", Type = "combi", ItemList = "random" },
   { Name = "dial", Type = "combi_rot", ItemList = "eight", Param1 = "RotateSpeed", Value1 = 5 },
   { Name = "none", Type = "combi", ItemList = "none", WinDelay = 0 },
   { Name = "nolist", Type = "combi", ItemList = "missing" },
   { Name = "lost", Type = "combi", ItemList = "lost" },
   { Name = "groups", Type = "combi_switch", ItemList = "groups", Param1 = "InitialVariation", Value1 = 2, WinDelay = 0 },
})");
        // Both tables are reached through global accessors, so they are reloaded once the texts
        // above are in place and before Play looks up a record.
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
        room_ = LoadRoom("yard");
        ASSERT_NE(room_, nullptr);
    }
    void TearDown() override {
        // The locks were created with the room pointer, so they go before the base fixture is torn
        // down. Left to the member destructors, they would outlive TearDown.
        minigames_.clear();
        MinigameTest::TearDown();
    }
    // The record must exist, since data is used unchecked. The result is null when the factory
    // made a lock of another class than T, which is why callers that ask for a special class
    // assert on it.
    template <class T = HOMCombiMinigame>
    T* Play(const char* record) {
        const hom::HOM_MINIGAME_DATA* data = hom::GetMinigameTable().Find(record);
        hom::HOMMinigame* made = hom::HOMMinigameFactory::Get().Create(data->Type, data, room_);
        minigames_.emplace_back(made);
        made->SetUI(&ui_);
        made->Start();
        return dynamic_cast<T*>(made);
    }
    // Hands the event straight to the lock, bypassing any mouse handling. The result is 1 when a
    // switch took the click and 0 when it was refused or the item is no switch.
    int Click(hom::HOMMinigame* m, const char* item) {
        hom::HOMItemEvent event(room_->FindItem(item));
        return m->OnItemClick(event);
    }
    // Zero-based positions in switch order. Triggers are kept in a separate list and do not appear
    // here.
    static std::vector<int> Current(const HOMCombiMinigame* m) {
        std::vector<int> v;
        for (const auto& s : m->GetSwitches()) v.push_back(s->current);
        return v;
    }
    std::string Image(const char* item) const { return room_->FindItem(item)->GetImage(); }

    HOMRoom* room_ = nullptr;
    CountingUI ui_;
    // Declared after ui_, so it is destroyed first: the locks hold the address of ui_.
    std::vector<std::unique_ptr<hom::HOMMinigame>> minigames_;
};

TEST_F(Combination, ThreeClicksOpenTheLockAndItWinsOnce) {
    HOMCombiMinigame* m = Play("three");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetKind(), 3);
    EXPECT_EQ(Current(m), (std::vector<int>{1, 1, 1}));
    // The image number is the position plus one: position 1 shows _002, and the click that wraps 1
    // to 0 shows _001.
    EXPECT_EQ(Image("lever_a_001"), "lever_a_002");
    EXPECT_EQ(Click(m, "lever_a_001"), 1);
    EXPECT_EQ(Image("lever_a_001"), "lever_a_001");
    EXPECT_EQ(Click(m, "lever_b_001"), 1);
    EXPECT_FALSE(m->IsSolved());
    EXPECT_EQ(Click(m, "knob_001"), 0);  // no switch
    EXPECT_EQ(Click(m, "lever_c_001"), 1);
    EXPECT_FALSE(m->IsSolved());  // finishing now
    EXPECT_EQ(ui_.completes, 1);
    EXPECT_EQ(Click(m, "lever_a_001"), 0);  // refused while finishing
    m->Update(0.01f);
    EXPECT_TRUE(m->IsSolved());
    EXPECT_TRUE(m->IsWon());
    // A win is reported by IsSolved once; the call two lines up used it up, while IsWon does not
    // reset it.
    EXPECT_FALSE(m->IsSolved());
}

TEST_F(Combination, ClicksStepByTheDirectionParameters) {
    // Both vectors hold the whole lock, the second after both clicks. With four variations from 0,
    // a backward step wraps to 3 and a forward one gives 1. In "three" each switch has two
    // variations and starts at 1, so a click wraps it to 0.
    struct Case {
        const char* record;
        std::vector<int> after_a, after_b;  // after one click on the first, then the second
    } cases[] = {
        {"reverse", {3, 0}, {3, 3}},
        {"alternate", {1, 0}, {1, 3}},  // the second switch steps backwards
        {"locked", {0, 0}, {0, 0}},     // right switches ignore clicks
        {"three", {0, 1, 1}, {0, 0, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        HOMCombiMinigame* m = Play(c.record);
        Click(m, "lever_a_001");
        EXPECT_EQ(Current(m), c.after_a);
        Click(m, "lever_b_001");
        EXPECT_EQ(Current(m), c.after_b);
        minigames_.clear();
    }
}

TEST_F(Combination, StartVariationsComeFromTheParameterTheEntryOrTheGenerator) {
    HOMCombiMinigame* started = Play("started");
    // The entries give no start, so Value1 = 1 from the record decides: position 0 for both
    // switches.
    EXPECT_EQ(Current(started), (std::vector<int>{0, 0}));
    EXPECT_FALSE(started->IsSolved());
    EXPECT_TRUE(started->IsFinishing());  // right from the start: finishing at the first poll
    minigames_.clear();
    // With neither parameter nor entry the start is drawn, but never 0, so no switch begins right.
    // For three variations that leaves 1 or 2; repeated rounds make a stray 0 very likely to show.
    for (int round = 0; round < 20; ++round) {
        HOMCombiMinigame* m = Play("random");
        for (const auto& s : m->GetSwitches()) {
            EXPECT_GE(s->current, 1);
            EXPECT_LT(s->current, s->variations);
        }
        minigames_.clear();
    }
}

TEST_F(Combination, ADialTurnsToItsAngleAndRefusesClicksMeanwhile) {
    auto* m = Play<hom::HOMCombiRotMinigame>("dial");
    ASSERT_NE(m, nullptr);
    EXPECT_FLOAT_EQ(m->GetRotateSpeed(), 360.0f);  // below 15: 360
    hom::HOMItem* dial = room_->FindItem("lever_a_001");
    // Eight variations are 45 degrees apart. Start 4 is position 3, so 3 * 45 = 135, and the click
    // aims at 4 * 45 = 180.
    EXPECT_FLOAT_EQ(dial->GetRotation(), 135.0f);
    // A dial shows its position by rotation, so the image stays at the first one.
    EXPECT_EQ(dial->GetImage(), "lever_a_001");
    EXPECT_EQ(Click(m, "lever_a_001"), 1);
    EXPECT_EQ(m->GetTurningItem(), dial);
    EXPECT_FLOAT_EQ(m->GetTargetAngle(), 180.0f);
    EXPECT_EQ(Click(m, "lever_a_001"), 0);
    EXPECT_FALSE(m->IsSolved());
    float turned = 0.0f;
    // The one second limit ends the loop should the dial never stop.
    while (m->GetTurningItem() && turned < 1.0f) {
        m->Update(0.02f);
        turned += 0.02f;
    }
    EXPECT_NEAR(turned, 0.25f, 0.05f);
    // The turn ends on the target itself, without keeping any overshoot from the last step.
    EXPECT_FLOAT_EQ(dial->GetRotation(), 180.0f);
    EXPECT_EQ(Click(m, "lever_a_001"), 1);
}

TEST_F(Combination, TriggersSetTheirGroupAndMismatchedCountsAreReported) {
    // Created before Play, because the complaint about lever_c is expected as soon as the lock has
    // started.
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    auto* m = Play<hom::HOMCombiSwitchMinigame>("groups");
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(
        log.Has("Item lever_c does not have valid CustomData for switched combination "
                "minigame!!!"));
    // The knob is a trigger because its CustomData names a group in brackets. lever_a and lever_b
    // belong to that group, matched without regard to case, and lever_c has no CustomData and is
    // left out.
    ASSERT_EQ(m->GetTriggers().size(), 1u);
    EXPECT_EQ(m->GetTriggers()[0].current, 1);
    EXPECT_EQ(Current(m), (std::vector<int>{1, 1}));
    EXPECT_EQ(Click(m, "lever_a_001"), 0);  // plain switches are set through their trigger
    EXPECT_EQ(Click(m, "knob_001"), 1);     // to 2: lever_a has only two variations
    EXPECT_TRUE(
        log.Has("Warning! Number of Variations for trigger and switch group bank does not "
                "match!!!"));
    // The knob went from 1 to 2. lever_b has three variations and follows; lever_a has only 0 and
    // 1 and keeps its 1.
    EXPECT_EQ(Current(m), (std::vector<int>{1, 2}));
    EXPECT_EQ(Click(m, "knob_001"), 1);  // to 0: the whole group is right
    EXPECT_EQ(Current(m), (std::vector<int>{0, 0}));
    EXPECT_FALSE(m->IsSolved());
    m->Update(0.01f);
    EXPECT_TRUE(m->IsSolved());
}

TEST_F(Combination, ALockWithNothingToSetIsLoggedAndDoneAtOnceUnwon) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    // Both entries have fewer than two variations, so neither becomes a switch.
    HOMCombiMinigame* m = Play("none");
    EXPECT_TRUE(
        log.Has("Item lever_a does not have enough variations for combination minigame!!!"));
    EXPECT_TRUE(log.Has("Warning: No switches found for minigame none !!!"));
    EXPECT_TRUE(m->IsSolved());
    EXPECT_FALSE(m->IsWon());  // nothing to pay for
    m->Skip();
    // Skipping does not turn an empty lock into a won one, and it still reports solved on this
    // second call.
    EXPECT_TRUE(m->IsSolved());
    EXPECT_FALSE(m->IsWon());
    minigames_.clear();

    HOMCombiMinigame* nolist = Play("nolist");
    EXPECT_TRUE(log.Has("Warning: No valid list missing for minigame nolist !!!"));
    EXPECT_TRUE(nolist->IsSolved());  // no list, no switches: done, unwon
    EXPECT_FALSE(nolist->IsWon());
    minigames_.clear();

    // A switch whose item is missing keeps its place; only Skip sets it.
    HOMCombiMinigame* lost = Play("lost");
    EXPECT_TRUE(log.Has("Warning: Could not find switch gone_001 in room!!!"));
    ASSERT_EQ(lost->GetSwitches().size(), 2u);
    // This sets lever_a from 1 to 0. The missing item's switch has two variations and no given
    // start, so it was drawn as 1 and still holds the lock shut.
    Click(lost, "lever_a_001");
    EXPECT_FALSE(lost->IsSolved());
    lost->Skip();
    // The result is ignored on purpose: the poll is what notices that all switches are right and
    // starts the finish, which the next Update then runs out.
    lost->IsSolved();
    // The record sets no WinDelay, so the step is long enough to pass the default one.
    lost->Update(1.1f);
    EXPECT_TRUE(lost->IsSolved());
}

}  // namespace
