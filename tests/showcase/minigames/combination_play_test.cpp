// The brass dial locks in the program, opened from a room's actions over the dimmed room:
// the developer's lock of three half-turn dials is won in three clicks, its three rounds start
// again with every dial off by one, and only the third win pays the compass and runs
// OnComplete (OnClose runs at every close); its close button pays nothing and runs only
// OnClose. The lamp-room door's lock is opened by the walkthrough's solver and by the skip
// button. A dial's arrow points at its mark when it is right.
#include <gtest/gtest.h>

#include <string>

#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_inventory.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/puzzles/hom_minigame_combination.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/puzzles/combination_play.h"
#include "support/puzzles/swap_combination_input.h"

namespace {

using hom::RoomState;

constexpr const char* kCheck = "combi_check";
constexpr const char* kLock = "lamp_lock";
// The dials' centres on screen and the point 20 pixels below each dial's top edge, where an
// upright arrow's head is.
constexpr int kDialX[3] = {352, 512, 672};
constexpr int kDialY = 350;
constexpr int kHeadY = 286 + 20;

class CombinationPlay : public roomtest::RoomProgram {
protected:
    hom::HOMCombiRotMinigame* Open(const char* record) {
        OpenRoom("keeper_study");
        Move(1000, 20);
        EXPECT_TRUE(RunFrames(3));
        auto* screen = dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName));
        EXPECT_NE(screen, nullptr);
        if (!screen || !screen->GetRoom()) return nullptr;
        screen->GetRoom()->RunActions(std::string("START_MINIGAME[") + record + "]", false);
        EXPECT_TRUE(
            RunUntil([&] { return puzzleplay::clicks::RunningMinigame(record) != nullptr; }, 120));
        EXPECT_TRUE(RunFrames(2));
        return dynamic_cast<hom::HOMCombiRotMinigame*>(puzzleplay::clicks::RunningMinigame(record));
    }
    static int Compasses() {
        hom::HOMInventoryEntry* entry = hom::GetInventory()->Find("compass");
        return entry ? entry->quantity : 0;
    }
    // Plum (the arrow) rather than brass under the dial's top edge.
    static bool ArrowUp(const vt_test::Picture& frame, int dial) {
        const uint32_t c = frame.At(kDialX[dial], kHeadY);
        return ((c >> 16) & 0xFF) < 170;
    }
    // A click on the dial, then frames until it stopped turning.
    void Turn(hom::HOMCombiRotMinigame* m, int dial) {
        ClickAt(kDialX[dial], kDialY, 2);
        ASSERT_TRUE(RunUntil([&] { return !m->GetTurningItem(); }, 120));
    }
    void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
};

TEST_F(CombinationPlay, ThreeClicksWinARoundAndOnlyTheThirdRoundPays) {
    StartProgram();
    hom::HOMCombiRotMinigame* m = Open(kCheck);
    ASSERT_NE(m, nullptr);
    for (int round = 0; round < 3; ++round) {
        SCOPED_TRACE(round);
        // Every round starts with each dial half a turn off.
        ASSERT_EQ(m->GetSwitches().size(), 3u);
        for (const auto& s : m->GetSwitches()) EXPECT_EQ(s->current, 1);
        const vt_test::Picture off = Shot();
        if (round == 0) Keep("combi_check_off.png", off);
        for (int dial = 0; dial < 3; ++dial) EXPECT_FALSE(ArrowUp(off, dial)) << dial;
        Turn(m, 0);
        Turn(m, 1);
        EXPECT_EQ(m->GetHolder()->GetRound(), round);
        const vt_test::Picture two = Shot();
        EXPECT_TRUE(ArrowUp(two, 0));
        EXPECT_TRUE(ArrowUp(two, 1));
        EXPECT_FALSE(ArrowUp(two, 2));
        EXPECT_EQ(Compasses(), 0);
        ClickAt(kDialX[2], kDialY, 0);  // the third click
        if (round < 2) {
            ASSERT_TRUE(RunUntil([&] { return m->GetHolder()->GetRound() == round + 1; }, 120));
            ASSERT_TRUE(RunFrames(2));
            EXPECT_FALSE(env_.LogHas("MARK_COMBI_CHECK_DONE"));
            EXPECT_EQ(Compasses(), 0);
        }
    }
    ASSERT_TRUE(RunUntil([] { return !puzzleplay::clicks::IsOpen(kCheck); }, 200));
    EXPECT_TRUE(env_.LogHas("Room message: MARK_COMBI_CHECK_DONE"));
    EXPECT_EQ(Compasses(), 1);
    ASSERT_TRUE(RunFrames(60));
    EXPECT_EQ(Compasses(), 1);
}

TEST_F(CombinationPlay, TheCloseButtonGivesTheLockUpWithoutReward) {
    StartProgram();
    hom::HOMCombiRotMinigame* m = Open(kCheck);
    ASSERT_NE(m, nullptr);
    Turn(m, 0);
    ClickAt(449, 592, 0);  // minigame_close
    ASSERT_TRUE(RunUntil([] { return !puzzleplay::clicks::IsOpen(kCheck); }, 200));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_TRUE(env_.LogHas("Room message: MARK_COMBI_CHECK_CLOSED"));
    EXPECT_FALSE(env_.LogHas("MARK_COMBI_CHECK_DONE"));
    EXPECT_EQ(Compasses(), 0);
}

TEST_F(CombinationPlay, TheSolverOpensTheLampRoomLock) {
    StartProgram();
    hom::HOMCombiRotMinigame* m = Open(kLock);
    ASSERT_NE(m, nullptr);
    const vt_test::Picture closed = Shot();
    Keep("lamp_lock_closed.png", closed);
    int up = 0;
    for (int dial = 0; dial < 3; ++dial) up += ArrowUp(closed, dial);
    EXPECT_EQ(up, 0);
    // The plate's brass fills the space between the dials.
    const uint32_t plate = closed.At(432, 480);
    EXPECT_GT((plate >> 16) & 0xFF, 200u);
    ASSERT_TRUE(puzzleplay::SolveCombination(*this, kLock));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_LOCK_DONE"));
    EXPECT_FALSE(puzzleplay::clicks::IsOpen(kLock));
}

TEST_F(CombinationPlay, TheSkipButtonSetsEveryDialAndOpensTheLock) {
    StartProgram();
    hom::HOMCombiRotMinigame* m = Open(kLock);
    ASSERT_NE(m, nullptr);
    ClickAt(574, 592, 0);  // minigame_skip: on the plate, so no click beside the lock
    ASSERT_TRUE(RunFrames(3));
    for (const auto& s : m->GetSwitches()) EXPECT_EQ(s->current, 0);
    const vt_test::Picture set = Shot();
    for (int dial = 0; dial < 3; ++dial) EXPECT_TRUE(ArrowUp(set, dial)) << dial;
    Keep("lamp_lock_open.png", set);
    ASSERT_TRUE(RunUntil([] { return !puzzleplay::clicks::IsOpen(kLock); }, 200));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_LOCK_DONE"));
}

}  // namespace
