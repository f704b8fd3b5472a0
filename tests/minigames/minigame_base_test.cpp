// The minigame base: bounds and full screen from the room's items, parameters, rounds, the
// open-minigame stack with its activate event, and the type registry.
#include <gtest/gtest.h>

#include <memory>

#include "minigames/base/hom_minigame_base.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/minigame_fixture.h"

namespace {

using hom::HOMMinigame;
using hom::HOMMinigameStack;
using minigametest::PlainMinigame;

// Supplies rooms whose items give known bounds, and two minigame records: "under" with three
// rounds and parameters, "over" with neither.
class MinigameBase : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        PutRoom("yard", Box("a", 100, 200) + Box("b", 300, 400));
        PutRoom("full",
                "{ Name = \"bg\", Image = \"box.tga\", X = 0, Y = 0, Width = 1024, Height = 768, "
                "LayerID = 9 },\n");
        // The picture still ends at x = 1024 but starts at 1, so a single column of pixels is
        // uncovered. That is enough not to count as full screen.
        PutRoom("edge",
                "{ Name = \"bg\", Image = \"box.tga\", X = 1, Y = 0, Width = 1023, Height = 768, "
                "LayerID = 9 },\n");
        // The last table holds an item named like the minigame record "under". Its OnActivate
        // sound is how the stack test notices an activation.
        PutTables(R"({ Name = "yard", File = "yard/yard.lua" },
   { Name = "full", File = "yard/full.lua" },
   { Name = "edge", File = "yard/edge.lua" },
   { Name = "empty", File = "yard/none.lua" },)",
                  "", R"({ Name = "under", Type = "minigame", OnActivate = "up.wav" },)");
        // "Speed" and "speed" differ only in case and carry 2 and 5, so a lookup shows which pair
        // wins.
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "under", Type = "closeup", Rounds = 3, Param1 = "Speed", Value1 = 2, Param2 = "speed", Value2 = 5, Param3 = "Other", Value3 = 7 },
   { Name = "over", Type = "closeup" },
})");
        hom::GetMinigameTable().Reload();
    }
    // Returns the table's own record. Tests compare these pointers, so the table must not be
    // reloaded between two calls.
    const hom::HOM_MINIGAME_DATA* Record(const char* name) {
        return hom::GetMinigameTable().Find(name);
    }
};

TEST_F(MinigameBase, BoundsComeFromTheItemsAndOnlyAWholeScreenIsFullScreen) {
    PlainMinigame yard(LoadRoom("yard"));
    EXPECT_FALSE(yard.IsFullScreen());
    // Bounds are fractions of a 1024 x 768 screen. The boxes start at x = 100 and y = 200, and the
    // lower one ends at y = 400 + 20 = 420.
    EXPECT_FLOAT_EQ(yard.GetBoundsMin().x, 100.0f / 1024.0f);
    EXPECT_FLOAT_EQ(yard.GetBoundsMax().y, 420.0f / 768.0f);
    EXPECT_TRUE(yard.Contains(yard.GetBoundsMin()));  // the edges are inside
    EXPECT_TRUE(yard.Contains(yard.GetBoundsMax()));
    // Both points lie one pixel outside: 99 is left of 100, and 421 is below 420.
    EXPECT_FALSE(yard.Contains(Px(99, 300)));
    EXPECT_FALSE(yard.Contains(Px(200, 421)));

    PlainMinigame full(LoadRoom("full"));
    EXPECT_TRUE(full.IsFullScreen());
    PlainMinigame edge(LoadRoom("edge"));
    EXPECT_FALSE(edge.IsFullScreen());
    // A room without items gives no bounds, so the minigame counts as full screen and contains
    // even points off the screen. The room is declared first because it has to outlive the
    // minigame that uses it.
    hom::HOMRoom bare;
    PlainMinigame none(&bare);
    EXPECT_TRUE(none.IsFullScreen());
    EXPECT_TRUE(none.Contains(Px(5000, -3)));
}

TEST_F(MinigameBase, ParametersIgnoreCaseTheFirstPairWinsAndMissingIsMinusOne) {
    PlainMinigame m(LoadRoom("yard"));
    // A missing parameter also reads as -1, so a caller can't tell it from one that was set to -1.
    EXPECT_FLOAT_EQ(m.GetParam("Speed"), -1.0f);  // no record yet
    m.SetData(Record("under"));
    EXPECT_FLOAT_EQ(m.GetParam("SPEED"), 2.0f);
    EXPECT_FLOAT_EQ(m.GetParam("other"), 7.0f);
    EXPECT_FLOAT_EQ(m.GetParam("Missing"), -1.0f);
}

TEST_F(MinigameBase, RoundRangesApplyOnlyToSeveralRoundsWithAHolder) {
    PlainMinigame m(LoadRoom("yard"));
    m.SetData(Record("under"));
    // The record has three rounds, but without a holder there is no current round to compare, so
    // every range passes.
    EXPECT_TRUE(m.IsRoundInRange(2, 3));  // no holder
    hom::HOMMinigameHolder holder(nullptr);
    m.SetHolder(&holder);
    EXPECT_FALSE(m.IsRoundInRange(2, 3));  // round 1 is played
    EXPECT_TRUE(m.IsRoundInRange(1, 1));
    EXPECT_TRUE(m.IsRoundInRange(0, 5));
    // A range from 3 to 2 contains no round at all, yet it passes: a reversed range is treated as
    // no limit.
    EXPECT_TRUE(m.IsRoundInRange(3, 2));
    m.SetData(Record("over"));  // one round
    EXPECT_TRUE(m.IsRoundInRange(2, 3));
    // The base class neither stores nor restores anything and reports this with false.
    EXPECT_FALSE(m.RestoreState(Record("over")));
    EXPECT_FALSE(m.StoreState(Record("over")));
}

TEST_F(MinigameBase, RemovingTheTopActivatesTheOneBelowAndFindByKindSkipsTheExcluded) {
    hom::HOMRoom* room = LoadRoom("yard");
    // Constructing a minigame already puts it on the stack, so the order of these lines is the
    // stack order. "middle" gets no record on purpose and is found by its kind alone.
    auto under = std::make_unique<PlainMinigame>(room, 1);
    under->SetData(Record("under"));
    auto middle = std::make_unique<PlainMinigame>(room, 1);
    auto top = std::make_unique<PlainMinigame>(room, 2);
    top->SetData(Record("over"));
    EXPECT_EQ(HOMMinigameStack::Top(), top.get());
    EXPECT_TRUE(HOMMinigameStack::ContainsRecord(Record("over")));
    // The search starts at the top. Of the two minigames of kind 1, "middle" is met before "under"
    // unless it is excluded.
    EXPECT_EQ(HOMMinigameStack::FindByKind(1, -1, nullptr), middle.get());
    EXPECT_EQ(HOMMinigameStack::FindByKind(1, 1, nullptr), under.get());
    EXPECT_EQ(HOMMinigameStack::FindByKind(1, -1, middle.get()), under.get());
    EXPECT_EQ(HOMMinigameStack::FindByKind(3, -1, nullptr), nullptr);

    middle.reset();  // not the top: nothing plays
    EXPECT_EQ(sounds_.Count("sound:up.wav"), 0);
    // With "middle" already gone, "under" lies directly below. Destroying the top makes it the
    // active one and plays its sound exactly once.
    top.reset();  // the top: the one below is activated
    EXPECT_EQ(sounds_.Count("sound:up.wav"), 1);
    EXPECT_FALSE(HOMMinigameStack::ContainsRecord(Record("over")));
    // Empties the stack, which the fixture's TearDown checks as well.
    under.reset();
    EXPECT_EQ(HOMMinigameStack::Top(), nullptr);
}

TEST_F(MinigameBase, TheRegistryKnowsItsTypesIgnoringCaseAndGivesTheRecord) {
    hom::HOMMinigameFactory& factory = hom::HOMMinigameFactory::Get();
    hom::HOMRoom* room = LoadRoom("yard");
    EXPECT_EQ(factory.Create("no_such_type", Record("over"), room), nullptr);
    std::unique_ptr<HOMMinigame> made(factory.Create("CloseUp", Record("over"), room));
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->GetRecord(), Record("over"));
    EXPECT_EQ(made->GetKind(), hom::KIND_CLOSEUP);
    for (const char* type : {"ho_normal", "ho_slave", "ho_extgroups", "closeup"})
        EXPECT_TRUE(factory.Has(type)) << type;
    // A registration of a known name keeps the first unless replacing.
    int made_by_test = 0;
    // The lambda refers to a local counter, while the factory lives on after the test. As
    // "closeup" is already registered and replacing is off, the lambda is not taken up.
    factory.Register(
        "closeup",
        [&](hom::HOMRoom* r) -> HOMMinigame* {
            ++made_by_test;
            return new PlainMinigame(r);
        },
        false);
    // The second minigame is created before reset destroys the first. A counter still at 0 proves
    // that the original maker was used.
    made.reset(factory.Create("closeup", Record("over"), room));
    EXPECT_EQ(made_by_test, 0);
}

}  // namespace
