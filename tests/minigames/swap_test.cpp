// The swap minigames on a small room of 20 x 20 boxes: the shuffle exchanges only pieces that
// may be exchanged, two clicks exchange two pieces, the last right piece starts the win delay
// (a click beside the puzzle cuts it short), input is refused meanwhile, Skip puts every piece
// home, LockCorrect and EnableRotate, group slots, the sprite exchange and the load warnings.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "core/input_manager.h"
#include "hom/data/hom_list_data.h"
#include "hom/items/hom_item.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_fixture.h"
#include "minigames/puzzles/hom_minigame_swap.h"
#include "support/log_capture.h"

namespace {

using hom::HOMItem;
using hom::HOMRoom;
using hom::HOMSwapMinigame;
using hom::HOMSwapPiece;

class CountingSwapUI : public hom::HOMMinigameUI {
public:
    CountingSwapUI() : HOMMinigameUI(nullptr, nullptr) {}
    void OnComplete() override { ++completes; }
    int completes = 0;
};

class Swap : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        std::srand(7);
        PutRoom("yard", Box("a", 100, 100) + Box("b", 200, 100) + Box("c", 300, 100) +
                            Box("d", 400, 100) + Box("s_red", 100, 300) + Box("s_blue", 200, 300));
        PutTables(R"({ Name = "yard", File = "yard/yard.lua" },)",
                  R"({ Name = "a", IsVisible = true, IsActive = true },
   { Name = "b", IsVisible = true, IsActive = true },
   { Name = "c", IsVisible = true, IsActive = true },
   { Name = "d", IsVisible = true, IsActive = true },)");
        PutText("infos/itemlist.lua", R"(ItemList = {
   { Name = "two", Item = "a" }, { Name = "two", Item = "b" },
   { Name = "parts", Item = "a", CustomData = "x" }, { Name = "parts", Item = "b", CustomData = "X" },
   { Name = "parts", Item = "c", CustomData = "y" }, { Name = "parts", Item = "d" },
   { Name = "parts", Item = "ghost", CustomData = "x" },
   { Name = "four", Item = "a" }, { Name = "four", Item = "b" }, { Name = "four", Item = "c" },
   { Name = "four", Item = "d" },
   { Name = "sprites", Item = "s_", CustomData = "red" }, { Name = "sprites", Item = "s_", CustomData = "blue" },
   { Name = "sprites", Item = "s_", CustomData = "red" }, { Name = "sprites", Item = "s_" },
   { Name = "marks", Item = "a", CustomData = "_ok" }, { Name = "marks", Item = "b", CustomData = "_ok" },
})");
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "two", Type = "pictureswap", ItemList = "two", WinDelay = 0.5 },
   { Name = "two_now", Type = "pictureswap", ItemList = "two", WinDelay = 0 },
   { Name = "two_default", Type = "pictureswap", ItemList = "two", WinDelay = -3 },
   { Name = "parts", Type = "partswap", ItemList = "parts" },
   { Name = "groups", Type = "groupswap", ItemList = "parts", Param1 = "EnableRotate", Value1 = 1 },
   { Name = "locked", Type = "pictureswap", ItemList = "four", Param1 = "LockCorrect", Value1 = 1 },
   { Name = "turned", Type = "pictureswap", ItemList = "two", Param1 = "EnableRotate", Value1 = 1, Param2 = "DarkenIncorrect", Value2 = 1 },
   { Name = "sprites", Type = "spriteswap", ItemList = "sprites" },
   { Name = "nolist", Type = "pictureswap", ItemList = "missing", WinDelay = 0 },
   { Name = "marked", Type = "pictureswap", ItemList = "marks", WinDelay = 0, Param1 = "CustomCorrectSprite", Value1 = 1 },
})");
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
        room_ = LoadRoom("yard");
        ASSERT_NE(room_, nullptr);
    }
    void TearDown() override {
        minigames_.clear();
        MinigameTest::TearDown();
    }
    HOMSwapMinigame* Play(const char* record) {
        const hom::HOM_MINIGAME_DATA* data = hom::GetMinigameTable().Find(record);
        hom::HOMMinigame* made = hom::HOMMinigameFactory::Get().Create(data->Type, data, room_);
        minigames_.emplace_back(made);
        made->SetUI(&ui_);
        made->Start();
        return dynamic_cast<HOMSwapMinigame*>(made);
    }
    int Click(HOMSwapMinigame* m, const char* item) {
        hom::HOMItemEvent event(room_->FindItem(item));
        return m->OnItemClick(event);
    }
    static bool Same(const math::Vec2& a, const math::Vec2& b) { return a.x == b.x && a.y == b.y; }
    math::Vec2 At(const char* item) const { return room_->FindItem(item)->GetPosition(); }
    // The home slot each piece's item is in, in home order.
    static std::vector<int> Slots(const HOMSwapMinigame* m) {
        std::vector<int> slots;
        for (const auto& p : m->GetPieces()) slots.push_back(p->slot);
        return slots;
    }

    HOMRoom* room_ = nullptr;
    CountingSwapUI ui_;
    std::vector<std::unique_ptr<hom::HOMMinigame>> minigames_;
};

TEST_F(Swap, TwoPiecesAreExchangedByTheShuffleAndTwoClicksWinAfterTheDelay) {
    const math::Vec2 home_a = At("a"), home_b = At("b");
    HOMSwapMinigame* m = Play("two");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->GetKind(), 5);
    EXPECT_EQ(Slots(m), (std::vector<int>{1, 0}));
    EXPECT_TRUE(Same(At("a"), home_b));
    EXPECT_TRUE(Same(At("b"), home_a));
    EXPECT_FALSE(m->IsSolved());

    EXPECT_EQ(Click(m, "a"), 1);
    EXPECT_EQ(m->GetSelected(), m->GetPieces()[0].get());
    EXPECT_TRUE(room_->FindItem("a")->GetForceGlow());
    EXPECT_EQ(Click(m, "a"), 0);  // the selection again: ignored
    EXPECT_EQ(Click(m, "b"), 1);
    EXPECT_TRUE(Same(At("a"), home_a));
    EXPECT_TRUE(Same(At("b"), home_b));
    EXPECT_EQ(m->GetSelected(), nullptr);
    EXPECT_FALSE(room_->FindItem("a")->GetForceGlow());

    // Solved: the delay runs and input is refused; a click beside the puzzle ends the delay.
    EXPECT_FALSE(m->IsSolved());
    EXPECT_TRUE(m->IsFinishing());
    EXPECT_EQ(ui_.completes, 1);
    EXPECT_EQ(Click(m, "a"), 0);
    m->Update(0.3f);
    EXPECT_FALSE(m->IsSolved());
    m->OnClickOutside();
    EXPECT_FALSE(m->HasCloseRequest());
    EXPECT_TRUE(m->IsSolved());
    EXPECT_TRUE(m->IsWon());
    EXPECT_FALSE(m->IsSolved());  // once
}

TEST_F(Swap, TheWinDelayRunsOutOnItsOwnAndAClickBesideAnOpenPuzzleClosesIt) {
    struct Case {
        const char* record;
        float wait;  // seconds until the win
    } cases[] = {{"two", 0.5f}, {"two_now", 0.0f}, {"two_default", 2.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.record);
        HOMSwapMinigame* m = Play(c.record);
        Click(m, "a");
        Click(m, "b");
        EXPECT_FALSE(m->IsSolved());
        if (c.wait > 0.0f) {
            m->Update(c.wait - 0.05f);
            EXPECT_FALSE(m->IsSolved());
        }
        m->Update(0.1f);
        EXPECT_TRUE(m->IsSolved());
        minigames_.clear();
    }
    HOMSwapMinigame* open = Play("two");
    open->OnClickOutside();
    EXPECT_TRUE(open->HasCloseRequest());
    EXPECT_FALSE(open->IsWon());
}

TEST_F(Swap, PartsExchangeOnlyWithinTheirCustomDataAndGroupsOnlyAcross) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    HOMSwapMinigame* parts = Play("parts");
    EXPECT_TRUE(
        log.Has("Warning: List item d does not contain CustomData; excluding from "
                "partswap game!"));
    EXPECT_TRUE(log.Has("Warning: Item ghost does not exist in room!"));
    ASSERT_EQ(parts->GetPieces().size(), 3u);
    EXPECT_EQ(Slots(parts), (std::vector<int>{1, 0, 2}));  // c has no partner
    // a is selected; c may not be exchanged with it, so the selection moves to c.
    Click(parts, "a");
    EXPECT_EQ(Click(parts, "c"), 1);
    EXPECT_EQ(parts->GetSelected(), parts->GetPieces()[2].get());
    EXPECT_EQ(Slots(parts), (std::vector<int>{1, 0, 2}));
    minigames_.clear();

    log.Clear();
    HOMSwapMinigame* groups = Play("groups");
    EXPECT_TRUE(log.Has("excluding from groupswap game!"));
    // Only a (x) and c (y) differ among the pieces at home when slot 0 looks for a partner.
    EXPECT_EQ(Slots(groups), (std::vector<int>{2, 1, 0}));
    for (const auto& p : groups->GetPieces()) p->rotation_step = 1;
    // b sits in its own slot; turned, it is still right: rotation does not count here.
    EXPECT_TRUE(groups->IsPieceCorrect(*groups->GetPieces()[1], -1));
    EXPECT_FALSE(groups->IsPieceCorrect(*groups->GetPieces()[0], -1));
    // b's and c's slots both belong to group x: no exchange, the selection moves.
    Click(groups, "b");
    EXPECT_EQ(Click(groups, "c"), 1);
    EXPECT_EQ(groups->GetSelected(), groups->GetPieces()[2].get());
    EXPECT_EQ(Slots(groups), (std::vector<int>{2, 1, 0}));
    Click(groups, "b");
    Click(groups, "a");  // across the groups: exchanged
    EXPECT_EQ(Slots(groups), (std::vector<int>{1, 2, 0}));
    // a now lies in b's slot, one of its own group's slots: right.
    EXPECT_TRUE(groups->IsPieceCorrect(*groups->GetPieces()[0], -1));
    EXPECT_FALSE(groups->IsPieceCorrect(*groups->GetPieces()[1], -1));
    Click(groups, "b");
    Click(groups, "c");
    EXPECT_EQ(Slots(groups), (std::vector<int>{1, 0, 2}));
    EXPECT_FALSE(groups->IsSolved());
    EXPECT_TRUE(groups->IsFinishing());
}

TEST_F(Swap, SkipPutsEveryPieceHomeAndLockedPiecesCannotBeTaken) {
    HOMSwapMinigame* m = Play("locked");
    ASSERT_EQ(m->GetPieces().size(), 4u);
    EXPECT_NE(Slots(m), (std::vector<int>{0, 1, 2, 3}));
    m->Skip();
    EXPECT_EQ(Slots(m), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(m->GetSelected(), nullptr);
    for (const char* name : {"a", "b", "c", "d"}) {
        EXPECT_TRUE(Same(At(name), room_->FindItem(name)->GetStartPosition())) << name;
        EXPECT_EQ(Click(m, name), 0) << name;  // right, so locked
    }
    EXPECT_FALSE(m->IsSolved());
    m->Update(2.1f);
    EXPECT_TRUE(m->IsSolved());
}

TEST_F(Swap, ATurnedPieceIsWrongUntilRightClicksTurnItUpright) {
    HOMSwapMinigame* m = Play("turned");
    Click(m, "a");
    Click(m, "b");
    HOMSwapPiece& a = *m->GetPieces()[0];
    a.rotation_step = 3;
    m->UpdatePiece(a);
    EXPECT_FLOAT_EQ(a.item->GetRotation(), 270.0f);
    EXPECT_EQ(a.item->GetColour().x, 0.5f);  // darkened while wrong
    m->GetPieces()[1]->rotation_step = 0;
    EXPECT_FALSE(m->IsSolved());
    // Turned by the pointer: it must rest on the piece.
    input::MouseManager::GetInstance().HandleMove(a.item->GetPosition() + a.item->GetSize() * 0.5f);
    m->Update(0.01f);
    ASSERT_EQ(m->GetHovered(), &a);
    m->OnRightClick(math::Vec2());
    EXPECT_EQ(a.rotation_step, 0);
    EXPECT_EQ(a.item->GetColour().x, 1.0f);
    EXPECT_EQ(m->GetHovered(), nullptr);
    EXPECT_FALSE(m->IsSolved());
    EXPECT_TRUE(m->IsFinishing());
}

TEST_F(Swap, SpritePiecesStayInPlaceAndExchangeTheirPictures) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    HOMSwapMinigame* m = Play("sprites");
    EXPECT_TRUE(
        log.Has("Warning! Duplicate item s_red found! Ignoring for spriteswap minigame..."));
    EXPECT_TRUE(
        log.Has("Warning! ItemList entry s_ does not have CustomData! Ignoring for "
                "spriteswap minigame..."));
    ASSERT_EQ(m->GetPieces().size(), 2u);
    EXPECT_EQ(Slots(m), (std::vector<int>{1, 0}));
    EXPECT_TRUE(Same(At("s_red"), room_->FindItem("s_red")->GetStartPosition()));
    EXPECT_EQ(room_->FindItem("s_red")->GetImage(), "s_blue");
    EXPECT_EQ(room_->FindItem("s_blue")->GetImage(), "s_red");
    Click(m, "s_red");
    Click(m, "s_blue");
    EXPECT_EQ(room_->FindItem("s_red")->GetImage(), "s_red");
    EXPECT_EQ(room_->FindItem("s_blue")->GetImage(), "s_blue");
    EXPECT_TRUE(Same(At("s_blue"), room_->FindItem("s_blue")->GetStartPosition()));
}

TEST_F(Swap, WithoutItsListTheMinigameIsSolvedAtOnce) {
    HOMSwapMinigame* m = Play("nolist");
    EXPECT_TRUE(m->GetPieces().empty());
    EXPECT_FALSE(m->IsSolved());
    m->Update(0.01f);
    EXPECT_TRUE(m->IsSolved());
}

// CustomCorrectSprite: a piece in its place shows its picture with the entry's CustomData
// appended, any other piece its plain picture.
TEST_F(Swap, CustomCorrectSpriteMarksThePiecesInTheirPlaces) {
    HOMSwapMinigame* m = Play("marked");
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(Slots(m), (std::vector<int>{1, 0}));
    EXPECT_EQ(room_->FindItem("a")->GetImage(), "a");
    EXPECT_EQ(room_->FindItem("b")->GetImage(), "b");
    Click(m, "a");
    Click(m, "b");
    EXPECT_EQ(Slots(m), (std::vector<int>{0, 1}));
    EXPECT_EQ(room_->FindItem("a")->GetImage(), "a_ok");
    EXPECT_EQ(room_->FindItem("b")->GetImage(), "b_ok");
}

}  // namespace
