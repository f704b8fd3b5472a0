// The torn map jigsaw and the lens pair game in the program: opened from the kitchen the way a
// room object's click does (START_MINIGAME), played with window events on the frame loop, the
// generator seeded. A piece dropped 9 pixels from home snaps, 10 pixels off stays loose; the
// solver puts the rest home and the win runs TORN_MAP_DONE. The pair game deals three pairs and
// an odd picture onto the cloth, a match flies to the tray, clicks wait for the flight, and the
// odd picture wins; the room takes nothing into the inventory while the game is open.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "hom/cursor/hom_cursor.h"
#include "hom/items/hom_item.h"
#include "hom/layout/hom_layout.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/puzzles/hom_minigame_jigsaw.h"
#include "minigames/puzzles/hom_minigame_pairs.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/puzzles/jigsaw_play.h"
#include "support/puzzles/pairs_play.h"

namespace {

using hom::RoomState;

class PuzzleProgram : public roomtest::RoomProgram {
protected:
    // The kitchen open, then the minigame started as a room object's OnClick starts it.
    hom::HOMRoom* Open(const std::string& record, unsigned seed) {
        StartProgram();
        OpenRoom("keeper_kitchen");
        Move(1000, 20);
        EXPECT_TRUE(RunFrames(3));
        auto* screen = dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName));
        hom::HOMRoom* room = screen ? screen->GetRoom() : nullptr;
        if (!room) return nullptr;
        std::srand(seed);
        room->RunActions("START_MINIGAME[" + record + "]", false);
        EXPECT_TRUE(RunUntil([&] { return ActiveName() == record; }, 60));
        EXPECT_TRUE(RunFrames(3));
        return room;
    }
    static hom::HOMMinigamePopup* Active() {
        return dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    }
    static std::string ActiveName() {
        hom::HOMMinigamePopup* popup = Active();
        return popup ? popup->GetName() : std::string();
    }
    void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
    // The screen pixel of a point in screen units.
    static int Px(float x) { return int(std::lround(x * 1024.0f)); }
    static int Py(float y) { return int(std::lround(y * 768.0f)); }
};

TEST_F(PuzzleProgram, TheTornMapSnapsNinePixelsOffNotTenAndIsWonPieceByPiece) {
    ASSERT_NE(Open("torn_map", 7u), nullptr);
    hom::HOMJigsawMinigame* jigsaw = puzzleplay::OpenJigsaw("torn_map");
    ASSERT_NE(jigsaw, nullptr);
    ASSERT_EQ(jigsaw->GetPieces().size(), 6u);
    // Scattered: every piece away from home, none placed.
    for (const auto& piece : jigsaw->GetPieces()) {
        EXPECT_FALSE(piece->placed);
        EXPECT_FALSE(jigsaw->IsPieceCorrect(*piece)) << piece->item->GetName();
    }
    const vt_test::Picture scattered = Shot();
    Keep("jigsaw_torn_map_scattered.png", scattered);

    const hom::HOMJigsawPiece& first = *jigsaw->GetPieces()[0];
    struct Drop {
        int dx, dy;
        bool snaps;
    };
    // Exact along x (whole pixels are powers of two there); y checked clear of the edge.
    const Drop drops[] = {{10, 0, false}, {0, -12, false}, {-9, 9, true}};
    for (const Drop& d : drops) {
        ASSERT_TRUE(puzzleplay::DragPiece(*this, "torn_map", 0, d.dx, d.dy)) << d.dx << "," << d.dy;
        EXPECT_EQ(first.placed, d.snaps) << d.dx << "," << d.dy;
        EXPECT_EQ(jigsaw->GetDragged(), nullptr);
    }
    // Snapped exactly home, drawn under the loose pieces, and locked.
    EXPECT_FLOAT_EQ(first.item->GetPosition().x, first.home.x);
    EXPECT_FLOAT_EQ(first.item->GetPosition().y, first.home.y);
    const vt_test::Picture one_home = Shot();
    EXPECT_NE(one_home.At(Px(first.home.x) + 80, Py(first.home.y) + 90),
              scattered.At(Px(first.home.x) + 80, Py(first.home.y) + 90));
    ClickAt(Px(first.home.x) + 80, Py(first.home.y) + 90, 2);
    EXPECT_EQ(jigsaw->GetDragged(), nullptr);

    ASSERT_TRUE(puzzleplay::SolveJigsaw(*this, "torn_map"));
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 200));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_MAP_DONE"));
    EXPECT_FALSE(env_.LogHas("randomize jigsaw pieces"));
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

TEST_F(PuzzleProgram, TheWholeMapShowsBeforeTheWinCloses) {
    ASSERT_NE(Open("torn_map", 11u), nullptr);
    hom::HOMJigsawMinigame* jigsaw = puzzleplay::OpenJigsaw("torn_map");
    ASSERT_NE(jigsaw, nullptr);
    for (int i = 0; i < 6; ++i) ASSERT_TRUE(puzzleplay::DragPiece(*this, "torn_map", i, 3, -4));
    ASSERT_TRUE(RunFrames(2));
    ASSERT_EQ(puzzleplay::OpenJigsaw("torn_map"), jigsaw);
    EXPECT_TRUE(jigsaw->IsFinishing());
    const vt_test::Picture whole = Shot();
    Keep("jigsaw_torn_map_whole.png", whole);
    // The lighthouse's lamp on the map: honey where the pieces meet at home.
    const uint32_t lamp = whole.At(272 + 380, 150 + 165);
    EXPECT_GT((lamp >> 16) & 0xFF, 200u);
    EXPECT_GT((lamp >> 8) & 0xFF, 120u);
    EXPECT_LT(lamp & 0xFF, 100u);
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 200));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_MAP_DONE"));
}

TEST_F(PuzzleProgram, TheLensPairsDealMatchFlyToTheTrayAndTheOddOneWins) {
    hom::HOMRoom* kitchen = Open("lens_polish", 3u);
    ASSERT_NE(kitchen, nullptr);
    hom::HOMPairMinigame* game = puzzleplay::OpenPairs("lens_polish");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(hom::HOMCursor::Get().GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 1);
    // Three pairs and the odd picture on seven of the eight places.
    ASSERT_EQ(game->GetEntries().size(), 7u);
    EXPECT_EQ(game->GetNeededCount(), 3);
    int odd = 0;
    for (const auto& e : game->GetEntries()) {
        odd += e->value == -1;
        const math::Vec2 centre = e->item->GetPosition() + e->item->GetSize() * 0.5f;
        EXPECT_NEAR(centre.x, e->waypoint->Pos.x, 1e-4f);
        EXPECT_NEAR(centre.y, e->waypoint->Pos.y, 1e-4f);
    }
    EXPECT_EQ(odd, 1);
    const vt_test::Picture dealt = Shot();
    Keep("pairs_lens_polish_dealt.png", dealt);

    // A pair: the first click selects, the second matches and the picture flies to the tray.
    const hom::HOMPairEntry* a = nullptr;
    const hom::HOMPairEntry* b = nullptr;
    for (const auto& e : game->GetEntries())
        if (e->value == 1) (a ? b : a) = e.get();
    ASSERT_TRUE(a && b);
    hom::HOMItem* flying = a->item;
    const hom::HOMWaypoint* tray = game->GetFoundPlaces()[0];
    puzzleplay::ClickPicture(*this, *a);
    EXPECT_EQ(game->GetSelected(), a);
    puzzleplay::ClickPicture(*this, *b);
    EXPECT_EQ(game->GetFoundCount(), 1);
    ASSERT_NE(game->GetAnimation(), nullptr);
    // Clicks wait for the flight.
    const hom::HOMPairEntry* other = nullptr;
    for (const auto& e : game->GetEntries())
        if (!e->found && e->value == 2) other = e.get();
    ASSERT_NE(other, nullptr);
    puzzleplay::ClickPicture(*this, *other);
    EXPECT_EQ(game->GetSelected(), nullptr);
    ASSERT_TRUE(RunFrames(12));
    Keep("pairs_lens_polish_flight.png", Shot());
    ASSERT_TRUE(RunUntil([&] { return game->GetAnimation() == nullptr; }, 120));
    ASSERT_TRUE(RunFrames(2));
    const math::Vec2 centre = flying->GetPosition() + flying->GetSize() * 0.5f;
    EXPECT_NEAR(centre.x, tray->Pos.x, 1e-4f);
    EXPECT_NEAR(centre.y, tray->Pos.y, 1e-4f);
    EXPECT_EQ(game->GetItemOnWaypoint(tray), flying);
    const vt_test::Picture one_found = Shot();
    Keep("pairs_lens_polish_one_found.png", one_found);
    EXPECT_NE(one_found.At(Px(tray->Pos.x), Py(tray->Pos.y)),
              dealt.At(Px(tray->Pos.x), Py(tray->Pos.y)));

    ASSERT_TRUE(puzzleplay::SolvePairs(*this, "lens_polish"));
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 200));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_LENSES_DONE"));
    EXPECT_EQ(hom::HOMCursor::Get().GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 0);
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

TEST_F(PuzzleProgram, GivingThePairsUpLeavesNoPictureAndFreesTheInventory) {
    hom::HOMRoom* kitchen = Open("lens_polish", 5u);
    ASSERT_NE(kitchen, nullptr);
    hom::HOMPairMinigame* game = puzzleplay::OpenPairs("lens_polish");
    ASSERT_NE(game, nullptr);
    hom::HOMRoom* cloth = Active()->GetHolder()->GetRoom();
    ASSERT_NE(cloth, kitchen);
    EXPECT_EQ(cloth->GetItems().Count(), 8);  // the cloth and seven pictures
    ClickAt("minigame_close", 0);
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 100));
    EXPECT_EQ(hom::HOMCursor::Get().GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 0);
    EXPECT_FALSE(env_.LogHas("MSG_LENSES_DONE"));
    // Opened again: dealt afresh, the counter held once.
    std::srand(5u);
    kitchen->RunActions("START_MINIGAME[lens_polish]", false);
    ASSERT_TRUE(RunUntil([] { return ActiveName() == "lens_polish"; }, 60));
    ASSERT_TRUE(RunFrames(3));
    game = puzzleplay::OpenPairs("lens_polish");
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(Active()->GetHolder()->GetRoom()->GetItems().Count(), 8);
    EXPECT_EQ(hom::HOMCursor::Get().GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 1);
    ClickAt("minigame_skip", 0);
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 100));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_LENSES_DONE"));
    EXPECT_EQ(hom::HOMCursor::Get().GetCounter(hom::HOMCursor::COUNTER_BLOCK_PICKUP), 0);
}

}  // namespace
