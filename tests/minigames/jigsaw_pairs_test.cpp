// The jigsaw and the pair games on a small yard room: scatter, the 10-pixel snap, turns and
// their rounding, a half-solved jigsaw kept by the room, the texts for a layout without places;
// dealing of the three pair games, matching, the tray, the matched picture with no tray place
// left, the pick-up block held once per opening, and the pair game that cannot be won by play.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "hom/data/hom_list_data.h"
#include "hom/items/hom_item.h"
#include "hom/layout/hom_layout.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/state/hom_item_state.h"
#include "hom/state/hom_profiles.h"
#include "hom/transitions/hom_transition.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/minigame_fixture.h"
#include "minigames/puzzles/hom_minigame_jigsaw.h"
#include "minigames/puzzles/hom_minigame_pairs.h"
#include "support/image_compare.h"
#include "support/log_capture.h"

namespace {

using hom::HOMCursor;
using vt_test::LogCapture;

// Waypoints in pixels: {x, y, type}.
struct Place {
    // Pixels on a 1024 by 768 screen, while type is passed through as it stands. In the pair games
    // below, pictures are dealt on places of type 0, and places of type 1 form the tray for
    // matched ones; the jigsaw scatters on both.
    int x, y, type;
};
// Builds a layout script from pixel places by dividing by the screen size: {496, 504} becomes
// 0.484375, 0.656250. std::to_string keeps six decimals, so a coordinate such as 300 / 1024 is
// rounded, by less than a thousandth of a pixel.
std::string Layout(const std::vector<Place>& places) {
    std::string text = "Waypoints = {\n";
    for (const Place& p : places)
        text += "  { Pos = { " + std::to_string(p.x / 1024.0) + ", " + std::to_string(p.y / 768.0) +
                " }, Type = " + std::to_string(p.type) + ", Layer = 3 },\n";
    return text + "}\n";
}

// Fixture for both kinds of puzzle. It writes a small game's worth of tables, pictures and
// layouts, opens a minigame through the room's own action, and plays it with simulated pointer
// moves, button releases and fixed time steps.
class Puzzles : public minigametest::MinigameTest {
protected:
    // Order matters here: rooms, pictures and tables are written first, then the tables are
    // reloaded, and the room is loaded last.
    void SetUp() override {
        MinigameTest::SetUp();
        // Restarts std::rand from a fixed seed, so whatever draws from it gives the same scatter
        // and deal on each run with the same C library.
        std::srand(1u);
        hom::RegisterMinigameActions();
        // The ground covers the play area but not the whole screen: a click beside it is outside.
        PutRoom("yard",
                "{ Name = \"ground\", Image = \"box.tga\", X = 0, Y = 0, Width = 800, "
                "Height = 600, LayerID = 50 },\n" +
                    Box("p1", 96, 96) + Box("p2", 144, 96) + Box("p3", 192, 96));
        PutRoom("cloth", "");
        // One opaque white 20 by 20 picture, hence 400 pixels, serves for all five names; the
        // tests tell the pictures apart by item name and value, not by looks.
        vt_test::Picture white;
        white.width = white.height = 20;
        white.argb.assign(400, 0xFFFFFFFFu);
        const std::vector<uint8_t> png = vt_test::EncodePng(white);
        for (const char* name : {"shell", "lens", "glass", "star", "key"})
            PutText(std::string("yard/") + name + ".png", std::string(png.begin(), png.end()));
        // The sounds are tied to exact item names. Of the jigsaw pieces only p1 has any, and
        // shella and shellb are the names that the two dealt copies of shell receive, so a sound
        // count in a test points to these items.
        PutTables(
            R"({ Name = "yard", File = "yard/yard.lua" }, { Name = "cloth", File = "yard/cloth.lua" },)",
            R"({ Name = "key", IsVisible = true, IsActive = true },)",
            R"({ Name = "p1", Type = "item", OnCorrect = "snap.wav", OnWrong = "loose.wav" },
   { Name = "shella", Type = "item", OnCorrect = "pair.wav", OnWrong = "nopair.wav" },
   { Name = "shellb", Type = "item", OnCorrect = "pair.wav", OnWrong = "nopair.wav" },)");
        // The entry nosuch matches no box in the yard and must yield no piece. In the second list
        // shell is static, which puts it in each deal and lets a test rely on shella and shellb
        // being there.
        PutText("infos/itemlist.lua", R"(ItemList = {
   { Name = "pieces", Item = "p1" }, { Name = "pieces", Item = "p2" }, { Name = "pieces", Item = "p3" },
   { Name = "pieces", Item = "nosuch" },
   { Name = "finds", Item = "shell", IsStatic = true }, { Name = "finds", Item = "lens" },
   { Name = "finds", Item = "glass" }, { Name = "finds", Item = "star" },
   { Name = "finds", Item = "tools", IsGroup = true },
})");
        // Two places for three pieces, so a scatter leaves exactly one piece at home.
        PutText("layouts/far.lua", Layout({{496, 504, 0}, {704, 504, 1}}));
        PutText("layouts/one.lua", Layout({{496, 504, 0}}));
        PutText("layouts/empty.lua", "Waypoints = {}\n");
        // Five dealing places hold two pairs and the odd picture (2 * 2 + 1 = 5). The single tray
        // place takes the first match and leaves none for the second.
        PutText("layouts/five.lua", Layout({{300, 300, 0},
                                            {350, 300, 0},
                                            {400, 300, 0},
                                            {450, 300, 0},
                                            {500, 300, 0},
                                            {800, 100, 1}}));
        // One dealing place fewer than above: two pairs fill all four, and the odd picture is left
        // without a place.
        PutText(
            "layouts/four.lua",
            Layout({{300, 300, 0}, {350, 300, 0}, {400, 300, 0}, {450, 300, 0}, {800, 100, 1}}));
        PutText("layouts/row.lua", Layout({{300, 300, 0},
                                           {350, 300, 0},
                                           {400, 300, 0},
                                           {450, 300, 0},
                                           {500, 300, 0},
                                           {800, 100, 1},
                                           {800, 200, 1},
                                           {800, 300, 1}}));
        // ItemC counts differently by type, as the tests show: 2 in col_allpair means two pairs,
        // while 4 in col_oddone and col_onlypair means four pictures on the table. The WinDelay of
        // 0.5 s is ten frames of the 0.05 s step used here.
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "jig", Type = "jigsaw", ItemList = "pieces", Layout = "far", WinDelay = 0.5 },
   { Name = "jig_turn", Type = "jigsaw", ItemList = "pieces", Layout = "far", Param1 = "RotateAngles", Value1 = 4 },
   { Name = "jig_nolayout", Type = "jigsaw", ItemList = "pieces" },
   { Name = "jig_noplaces", Type = "jigsaw", ItemList = "pieces", Layout = "empty" },
   { Name = "jig_one", Type = "jigsaw", ItemList = "pieces", Layout = "one" },
   { Name = "jig_reshuffle", Type = "jigsaw", ItemList = "pieces", Layout = "far", Param1 = "AlwaysReshuffle", Value1 = 1 },
   { Name = "pairs5", Type = "col_allpair", Room = "cloth", ItemList = "finds", Layout = "five", ItemC = 2 },
   { Name = "pairs5_icon", Type = "col_allpair", Room = "cloth", ItemList = "finds", Layout = "five", ItemC = 2, Param1 = "UseFoundIcon", Value1 = 1 },
   { Name = "pairs4", Type = "col_allpair", Room = "cloth", ItemList = "finds", Layout = "four", ItemC = 2, OnComplete = "DONE" },
   { Name = "pairs_anim", Type = "col_allpair", Room = "cloth", ItemList = "finds", Layout = "five", ItemC = 2, Param1 = "EnableAnimation", Value1 = 1, Rounds = 2 },
   { Name = "odd", Type = "col_oddone", Room = "cloth", ItemList = "finds", Layout = "row", ItemC = 4, Rounds = 2, RewardItem = "key" },
   { Name = "only", Type = "col_onlypair", Room = "cloth", ItemList = "finds", Layout = "row", ItemC = 4, Rounds = 1 },
})");
        // Both tables come from the files written just above, so they have to be read again before
        // a room action looks up a minigame by name.
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
        room_ = LoadRoom("yard");
        pointer_ = Px(0, 0);
    }
    // The popup manager and the transition list are reached through Get() and outlive a test. A
    // popup left open by a failed assertion would still hold a pointer source that captures this
    // fixture, so both are emptied before the base class tears down.
    void TearDown() override {
        hom::HOMPopupManager::Get().Clear();
        hom::HOMTransitionList::Get().Clear();
        MinigameTest::TearDown();
    }

    // START_MINIGAME from the yard, then frames until its popup runs.
    hom::HOMMinigame* Open(const std::string& name) {
        // The minigame is started by the action a room script would use, not by building the popup
        // directly, so the lookup by name is tested too.
        room_->RunActions("START_MINIGAME[" + name + "]", false);
        Frames(3);
        auto* popup =
            dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
        // Null covers both no popup and a different one, so a test needs a single ASSERT_NE before
        // it uses the game.
        if (!popup || popup->GetName() != name) return nullptr;
        hom::HOMRoom* room = popup->GetHolder()->GetRoom();
        // The lambda reads pointer_ at the moment it is asked, so a test moves the cursor just by
        // assigning the member. It has to be set after each opening, on the room that this popup
        // holds.
        room->SetPointerSource([this] { return pointer_; });
        return popup->GetHolder()->GetMinigame();
    }
    // Plays the main loop in steps of 0.05 s. The active popup is looked up afresh in each step
    // because the one before may have opened or closed it, and the room below stands still while a
    // popup that pauses it is up.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            hom::HOMPopupState* open = hom::HOMPopupManager::Get().GetActiveState();
            if (!open || !open->PausesRoom()) room_->Update(0.05f);
            hom::HOMPopupManager::Get().Update(0.05f);
        }
    }
    // A click at a pixel, as the popup gets it from the window.
    void ClickAt(float x, float y) {
        // The pointer is moved a frame before the release, so the room has seen it at the new spot
        // when the button event arrives. The frame after lets the game act on the click.
        pointer_ = Px(x, y);
        Frames(1);
        hom::HOMPopupManager::Get().OnMouseUp(pointer_, 0);
        Frames(1);
    }
    // The overload without a name only asks whether some popup is active; after a close or a win
    // it is expected to be false.
    static bool Open() { return hom::HOMPopupManager::Get().GetActiveState() != nullptr; }
    // Drags the piece to (dx, dy) pixels from home, grabbed at its top-left corner + (5, 5).
    void Drag(hom::HOMJigsawMinigame* game, hom::HOMJigsawPiece& piece, int dx, int dy) {
        // The grab point is taken from where the piece lies now, so the same piece can be dragged
        // again after a failed drop.
        const math::Vec2 at = piece.item->GetPosition();
        ClickAt(at.x * 1024.0f + 5.0f, at.y * 768.0f + 5.0f);
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_EQ(game->GetDragged(), &piece);
        // The 5 pixels of the grab are added again, since the piece keeps its offset to the
        // pointer. For dx = 9, dy = -9 the pointer goes to home + (14, -4) and the piece's corner
        // to home + (9, -9).
        pointer_ = piece.home + Px(5.0f + float(dx), 5.0f + float(dy));
        Frames(1);
        hom::HOMPopupManager::Get().OnMouseUp(pointer_, 0);
        Frames(1);
    }
    // GetPosition is the top-left corner in fractions of the screen, so half the size is added.
    // Callers multiply by 1024 and 768 because ClickAt takes pixels.
    static math::Vec2 Centre(const hom::HOMItem* item) {
        return item->GetPosition() + item->GetSize() * 0.5f;
    }

    hom::HOMRoom* room_ = nullptr;
    // The simulated cursor in screen fractions, shared by the helpers and the open room's pointer
    // source.
    math::Vec2 pointer_;
};

// --- jigsaw -------------------------------------------------------------------------------

TEST_F(Puzzles, TheJigsawSnapsWithinTenPixelsOnlyAndWinsAfterTheDelay) {
    auto* game = dynamic_cast<hom::HOMJigsawMinigame*>(Open("jig"));
    ASSERT_NE(game, nullptr);
    ASSERT_EQ(game->GetPieces().size(), 3u);  // the entry without a room item gives none
    // Two places: two pieces scattered there, the third stays home (correct, not placed).
    int at_home = 0;
    // Adds up bools, so the sum is the number of pieces lying correctly right after the scatter.
    for (const auto& p : game->GetPieces()) at_home += game->IsPieceCorrect(*p);
    EXPECT_EQ(at_home, 1);
    hom::HOMJigsawPiece* loose = nullptr;
    for (const auto& p : game->GetPieces())
        if (!game->IsPieceCorrect(*p)) loose = p.get();
    ASSERT_NE(loose, nullptr);
    struct Case {
        int dx, dy;
        bool snaps;
    };
    // Exact along x (pixels are powers of two there); y checked well clear of the edge.
    const Case cases[] = {{10, 0, false}, {-10, -3, false}, {0, 12, false}, {9, -9, true}};
    // The failing drops come first because each leaves the piece loose for the next one. The
    // snapping case must be last, as a placed piece can no longer be grabbed. The limit is strict:
    // 10 pixels off fails and 9 succeeds.
    for (const Case& c : cases) {
        Drag(game, *loose, c.dx, c.dy);
        EXPECT_EQ(loose->placed, c.snaps) << c.dx << "," << c.dy;
    }
    // Compared exactly: the snap puts the piece on its home position and does not leave it 9
    // pixels off.
    EXPECT_EQ(loose->item->GetPosition().x, loose->home.x);
    EXPECT_EQ(loose->item->GetPosition().y, loose->home.y);
    // A placed piece is not picked up again.
    ClickAt(loose->home.x * 1024.0f + 5.0f, loose->home.y * 768.0f + 5.0f);
    EXPECT_EQ(game->GetDragged(), nullptr);
    // This takes in the piece that never left home. It was correct from the start but is not
    // placed until it has been dropped once, and the win needs each piece placed.
    for (const auto& p : game->GetPieces())
        if (!p->placed) Drag(game, *p, 2, 2);
    Frames(1);
    // Solved but not yet won: the game waits out WinDelay in this state.
    EXPECT_TRUE(game->IsFinishing());
    EXPECT_FALSE(game->IsWon());
    ClickAt(900, 700);  // outside the yard's items: the delay (ten frames) is cut short
    // From the last drop to here only six frames pass, 0.3 s of the 0.5 s delay, so a closed popup
    // shows that the click ended the wait early.
    Frames(2);
    EXPECT_FALSE(Open());
}

TEST_F(Puzzles, ClickingAnotherPieceWhileDraggingDropsTheCarriedOneFirst) {
    auto* game = dynamic_cast<hom::HOMJigsawMinigame*>(Open("jig"));
    ASSERT_NE(game, nullptr);
    // The carried piece has to be the first one, since the sound checked at the end belongs to p1.
    hom::HOMJigsawPiece& first = *game->GetPieces()[0];
    hom::HOMJigsawPiece& second = *game->GetPieces()[1];
    ClickAt(first.item->GetPosition().x * 1024.0f + 5.0f,
            first.item->GetPosition().y * 768.0f + 5.0f);
    ASSERT_EQ(game->GetDragged(), &first);
    const math::Vec2 target = second.item->GetPosition() + Px(5, 5);
    ClickAt(target.x * 1024.0f, target.y * 768.0f);  // over the second piece
    // The click is used up by the drop: it does not also pick up the second piece lying under the
    // pointer.
    EXPECT_EQ(game->GetDragged(), nullptr);
    // Exactly one wrong-drop sound: the release was judged once, as a miss.
    EXPECT_EQ(sounds_.Count("sound:loose.wav"), 1);
}

TEST_F(Puzzles, TurnsRoundToTheNearestStepAndTheRightButtonTurnsBack) {
    auto* game = dynamic_cast<hom::HOMJigsawMinigame*>(Open("jig_turn"));
    ASSERT_NE(game, nullptr);
    hom::HOMJigsawPiece& piece = *game->GetPieces()[0];
    struct Case {
        float degrees;
        int index;
    };
    const Case cases[] = {{44.0f, 0}, {46.0f, 1}, {45.0f, 0}, {-90.0f, 3}, {359.0f, 0}};
    // The nearest quarter turn wins and an exact half goes down: 45 / 90 = 0.5 gives 0, while 46
    // gives 1. The index wraps both ways: 359 rounds to step 4, which is 0, and -90 is step -1,
    // which is 3.
    for (const Case& c : cases) {
        piece.item->SetRotation(c.degrees);
        // SnapRotation returns the index and also turns the item to the exact angle, which the
        // next check reads.
        EXPECT_EQ(game->SnapRotation(piece), c.index) << c.degrees;
        EXPECT_FLOAT_EQ(piece.item->GetRotation(), 90.0f * float(c.index)) << c.degrees;
    }
    // Sets the stored index to match the item, which the last case left at 0 degrees, so that the
    // turn below has a known start.
    piece.rotation = 0;
    ClickAt(piece.item->GetPosition().x * 1024.0f + 10.0f,
            piece.item->GetPosition().y * 768.0f + 10.0f);
    ASSERT_EQ(game->GetDragged(), &piece);
    // Sent directly because ClickAt releases button 0, which would drop the piece. One step back
    // from 0 wraps to 3, or 270 degrees, and the piece stays in hand.
    hom::HOMPopupManager::Get().OnMouseUp(pointer_, 1);
    EXPECT_EQ(piece.rotation, 3);
    EXPECT_FLOAT_EQ(piece.item->GetRotation(), 270.0f);
    // Home but turned: not correct.
    pointer_ = piece.home + Px(10, 10);
    Frames(1);
    hom::HOMPopupManager::Get().OnMouseUp(pointer_, 0);
    EXPECT_FALSE(piece.placed);
}

TEST_F(Puzzles, AJigsawWithoutPlacesSaysSoAndStillOpens) {
    // The capture must exist before the minigame opens, since the message is written during the
    // opening.
    LogCapture log(LogCapture::Form::MessageOnly);
    struct Case {
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {"jig_nolayout", "Can't randomize jigsaw pieces if there is no valid layout!"},
        {"jig_noplaces", "No valid waypoints found to randomize jigsaw pieces!"},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so the text of the first cannot satisfy the check of the second.
        LogCapture::Clear();
        auto* game = dynamic_cast<hom::HOMJigsawMinigame*>(Open(c.name));
        ASSERT_NE(game, nullptr) << c.name;
        EXPECT_TRUE(log.Has(c.text)) << c.name;
        // Nothing moved: every piece at home, found correct at the first drop.
        for (const auto& p : game->GetPieces()) EXPECT_TRUE(game->IsPieceCorrect(*p)) << c.name;
        game->RequestClose();
        // 1.5 s for the popup to go away; the next case has to start with none open.
        Frames(30);
        EXPECT_FALSE(Open()) << c.name;
    }
}

TEST_F(Puzzles, TheRoomKeepsAHalfSolvedJigsawUnlessItReshuffles) {
    auto* game = dynamic_cast<hom::HOMJigsawMinigame*>(Open("jig_one"));
    ASSERT_NE(game, nullptr);
    hom::HOMJigsawPiece* moved = nullptr;
    for (const auto& p : game->GetPieces())
        if (!game->IsPieceCorrect(*p)) moved = p.get();
    ASSERT_NE(moved, nullptr);
    // Name and position are copied because the game and its pieces belong to the popup that is
    // about to close. After reopening, the piece is found again by name.
    const std::string moved_name = moved->item->GetName();
    const math::Vec2 left_at = moved->item->GetPosition();
    game->RequestClose();
    Frames(30);
    ASSERT_FALSE(Open());
    // Reopened: the pieces at home are locked, the loose one is where it was left.
    game = dynamic_cast<hom::HOMJigsawMinigame*>(Open("jig_one"));
    ASSERT_NE(game, nullptr);
    for (const auto& p : game->GetPieces()) {
        const bool is_moved = p->item->GetName() == moved_name;
        // Reopening turns correct into placed: a piece found at home is locked at once, without
        // the drop it needs after a fresh scatter.
        EXPECT_EQ(p->placed, !is_moved) << p->item->GetName();
        if (is_moved) {
            EXPECT_EQ(p->item->GetPosition().x, left_at.x);
        }
    }
    game->RequestClose();
    Frames(30);
    // With AlwaysReshuffle the jigsaw scatters again: one piece leaves home.
    game = dynamic_cast<hom::HOMJigsawMinigame*>(Open("jig_reshuffle"));
    ASSERT_NE(game, nullptr);
    int placed = 0;
    for (const auto& p : game->GetPieces()) placed += p->placed;
    // Not even the piece left without a place counts as placed: after a scatter it too must be
    // dropped once.
    EXPECT_EQ(placed, 0);
    game->RequestClose();
    Frames(30);
}

// --- pairs --------------------------------------------------------------------------------

TEST_F(Puzzles, AllPairsDealsPairsAndAnOddPictureAndWinsOnTheOddOne) {
    // Taken before the opening, so the comparison below shows what the deal itself added to the
    // store.
    const int stored_before = hom::GetItemStateStore()->Count();
    auto* game = dynamic_cast<hom::HOMPairMinigame*>(Open("pairs5"));
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_PICKUP), 1);
    ASSERT_EQ(game->GetEntries().size(), 5u);
    // Dealt pictures are the layout's, made anew each deal: the profile keeps none of them.
    EXPECT_EQ(hom::GetItemStateStore()->Count(), stored_before);
    ASSERT_NE(game->GetLayout(), nullptr);
    EXPECT_EQ(game->GetLayout()->GetPlacementCount(), 5);
    // Entry and place must agree both ways: the entry knows its waypoint, and asking for that
    // waypoint gives back the entry's item.
    for (const auto& e : game->GetEntries()) {
        EXPECT_FALSE(e->item->SavesState()) << e->item->GetName();
        EXPECT_EQ(game->GetItemOnWaypoint(e->waypoint), e->item);
    }
    // Two pairs to find; the odd picture, whose value is -1, is not counted among them.
    EXPECT_EQ(game->GetNeededCount(), 2);
    std::vector<int> values;
    for (const auto& e : game->GetEntries()) values.push_back(e->value);
    EXPECT_EQ(std::count(values.begin(), values.end(), -1), 1);
    // The static entry is always dealt, its copies named with a letter.
    EXPECT_EQ(game->GetEntries()[0]->item->GetName(), "shella");
    EXPECT_EQ(game->GetEntries()[1]->item->GetName(), "shellb");
    const hom::HOMPairEntry* a = game->GetEntries()[0].get();
    const hom::HOMPairEntry* b = game->GetEntries()[1].get();
    const hom::HOMPairEntry* c = game->GetEntries()[2].get();
    // A wrong second click moves the selection, silently.
    const math::Vec2 ca = Centre(a->item), cc = Centre(c->item), cb = Centre(b->item);
    // The three centres were read beforehand because a match removes one picture of the pair and
    // moves the other.
    ClickAt(ca.x * 1024.0f, ca.y * 768.0f);
    EXPECT_EQ(game->GetSelected(), a);
    ClickAt(cc.x * 1024.0f, cc.y * 768.0f);
    EXPECT_EQ(game->GetSelected(), c);
    EXPECT_EQ(sounds_.Count("sound:nopair.wav"), 0);
    // The shells: the second goes, the first to the tray.
    ClickAt(ca.x * 1024.0f, ca.y * 768.0f);
    // The item is remembered before the match so that the tray can be checked for this very
    // object, not for a new copy.
    hom::HOMItem* kept = a->item;
    ClickAt(cb.x * 1024.0f, cb.y * 768.0f);
    EXPECT_EQ(game->GetFoundCount(), 1);
    EXPECT_EQ(sounds_.Count("sound:pair.wav"), 1);
    EXPECT_EQ(kept->GetRoom()->FindItem("shellb"), nullptr);
    EXPECT_EQ(game->GetItemOnWaypoint(game->GetFoundPlaces()[0]), kept);
    // Tray places give the centre of the picture, so its centre is compared and not its corner.
    EXPECT_NEAR(Centre(kept).x, game->GetFoundPlaces()[0]->Pos.x, 1e-5f);
    // Skip selects the odd picture; the next poll wins.
    game->Skip();
    ASSERT_NE(game->GetSelected(), nullptr);
    EXPECT_EQ(game->GetSelected()->value, -1);
    Frames(30);
    EXPECT_FALSE(Open());
    // The pick-up block taken at the opening is released when the popup closes; a count left above
    // 0 would last beyond the minigame.
    EXPECT_EQ(HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_PICKUP), 0);
}

TEST_F(Puzzles, APairGameWithNoPlaceForTheOddPictureIsLoggedAndOpensForSkip) {
    LogCapture log(LogCapture::Form::MessageOnly);
    auto* game = dynamic_cast<hom::HOMPairMinigame*>(Open("pairs4"));
    ASSERT_NE(game, nullptr);
    EXPECT_TRUE(log.Has("Minigame pairs4 has no place left for the odd picture"));
    // The message concerns only the game being opened, not others in the table.
    EXPECT_FALSE(log.Has("Minigame pairs5"));
    ASSERT_EQ(game->GetEntries().size(), 4u);
    for (const auto& e : game->GetEntries()) EXPECT_NE(e->value, -1);
    // No odd picture exists to click, so Skip has to end the game without one.
    game->Skip();
    Frames(30);
    EXPECT_FALSE(Open());
}

TEST_F(Puzzles, AMatchWithNoTrayPlaceLeftKeepsThePictureOutOfPlay) {
    auto* game = dynamic_cast<hom::HOMPairMinigame*>(Open("pairs5"));
    ASSERT_NE(game, nullptr);
    // Finds both entries of one value and clicks them in dealt order, which fixes the roles: the
    // first clicked is the one that stays, the second is removed.
    auto match = [&](int value) {
        std::vector<const hom::HOMPairEntry*> two;
        for (const auto& e : game->GetEntries())
            if (e->value == value) two.push_back(e.get());
        ASSERT_EQ(two.size(), 2u);
        const math::Vec2 p = Centre(two[0]->item), q = Centre(two[1]->item);
        ClickAt(p.x * 1024.0f, p.y * 768.0f);
        ClickAt(q.x * 1024.0f, q.y * 768.0f);
    };
    match(1);  // to the only tray place
    hom::HOMItem* second = nullptr;
    for (const auto& e : game->GetEntries())
        if (e->value == 2 && !second) second = e->item;  // the first clicked: it stays
    ASSERT_NE(second, nullptr);
    // Position and room are noted before the match, to be compared with the state after it.
    const math::Vec2 was = second->GetPosition();
    hom::HOMRoom* cloth = second->GetRoom();
    match(2);  // no tray place left
    EXPECT_EQ(game->GetFoundCount(), 2);
    // Still in the room where it was, inactive; the next click on it finds nothing.
    int listed = 0;
    // Counted by address, so both a removed item (0) and one listed twice (2) would fail.
    for (const hom::HOMItem* item : cloth->GetItems().Items()) listed += item == second;
    EXPECT_EQ(listed, 1);
    EXPECT_FALSE(second->IsActive());
    EXPECT_EQ(second->GetPosition().x, was.x);
    const hom::HOMItem* under = cloth->GetItems().FindItemAt(Centre(second), -1);
    // The lookup by point must pass over the inactive picture, although it still lies exactly
    // there.
    EXPECT_NE(under, second);
    game->RequestClose();
    Frames(30);
    EXPECT_FALSE(Open());
}

TEST_F(Puzzles, TheFlightFreezesClicksAndThePickUpBlockIsHeldOncePerOpening) {
    auto* game = dynamic_cast<hom::HOMPairMinigame*>(Open("pairs_anim"));
    ASSERT_NE(game, nullptr);
    // Gives the k-th entry of a value that is not found yet: pick(1, 1) steps past the first
    // match, where seen is 0, and returns the second. It gives null when there are too few.
    auto pick = [&](int value, int k) {
        int seen = 0;
        for (const auto& e : game->GetEntries())
            if (e->value == value && !e->found && seen++ == k) return e.get();
        // The cast gives this return the same type as e.get() above; a lambda without a stated
        // return type needs both to agree.
        return static_cast<hom::HOMPairEntry*>(nullptr);
    };
    for (int value = 1; value <= 2; ++value) {
        const math::Vec2 p = Centre(pick(value, 0)->item), q = Centre(pick(value, 1)->item);
        ClickAt(p.x * 1024.0f, p.y * 768.0f);
        ClickAt(q.x * 1024.0f, q.y * 768.0f);
        ASSERT_NE(game->GetAnimation(), nullptr);
        EXPECT_FALSE(game->GetAnimation()->GetItem()->IsVisible());  // drawn by the flight
        // While it runs: clicks refused, the game not solved.
        const math::Vec2 r = Centre(pick(-1, 0)->item);
        // The odd picture is the one to try, because accepting this click would show as a
        // selection.
        ClickAt(r.x * 1024.0f, r.y * 768.0f);
        EXPECT_EQ(game->GetSelected(), nullptr);
        Frames(40);  // 2 s: meeting, pause and flight are over
        EXPECT_EQ(game->GetAnimation(), nullptr);
    }
    // The first pair reached the tray; the second had no place and went with its flight.
    EXPECT_NE(game->GetItemOnWaypoint(game->GetFoundPlaces()[0]), nullptr);
    const hom::HOMRoom* cloth = game->GetItemOnWaypoint(game->GetFoundPlaces()[0])->GetRoom();
    // Five were dealt: one went with the first match and both of the second pair are gone, which
    // leaves 5 - 3 = 2.
    EXPECT_EQ(cloth->GetItems().Count(), 2);  // the tray's picture and the odd one
    const math::Vec2 r = Centre(pick(-1, 0)->item);
    // With both pairs found, the odd picture ends the first of two rounds, and the popup stays
    // open for the next deal.
    ClickAt(r.x * 1024.0f, r.y * 768.0f);
    Frames(2);
    // Round two dealt afresh; the block still held once.
    ASSERT_TRUE(Open());
    EXPECT_EQ(HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_PICKUP), 1);
    EXPECT_EQ(game->GetEntries().size(), 5u);
    game->Skip();
    Frames(30);
    EXPECT_FALSE(Open());
    EXPECT_EQ(HOMCursor::Get().GetCounter(HOMCursor::COUNTER_BLOCK_PICKUP), 0);
}

TEST_F(Puzzles, OddOneIgnoresTheCopiesAndDealsTheRewardLast) {
    auto* game = dynamic_cast<hom::HOMPairMinigame*>(Open("odd"));
    ASSERT_NE(game, nullptr);
    // One odd picture is wanted per round, so the number needed equals Rounds.
    EXPECT_EQ(game->GetNeededCount(), 2);
    ASSERT_EQ(game->GetEntries().size(), 4u);  // three copies of one picture and the odd one
    const hom::HOMPairEntry* copy = nullptr;
    const hom::HOMPairEntry* odd = nullptr;
    // The conditional picks which pointer to assign; copy ends up as the last of the three equal
    // pictures.
    for (const auto& e : game->GetEntries()) (e->value == -1 ? odd : copy) = e.get();
    ASSERT_TRUE(copy && odd);
    // The reward must not turn up before the last round.
    EXPECT_NE(odd->item->GetName(), "key");
    const math::Vec2 c = Centre(copy->item);
    ClickAt(c.x * 1024.0f, c.y * 768.0f);
    // Unlike in the all-pairs game, a wrong picture is not even selected.
    EXPECT_EQ(game->GetSelected(), nullptr);
    EXPECT_EQ(game->GetFoundCount(), 0);
    const math::Vec2 o = Centre(odd->item);
    ClickAt(o.x * 1024.0f, o.y * 768.0f);
    ASSERT_TRUE(Open());
    EXPECT_EQ(game->GetFoundCount(), 1);
    // The last round's odd picture is the reward.
    odd = nullptr;
    for (const auto& e : game->GetEntries())
        if (e->value == -1 && !e->found) odd = e.get();
    ASSERT_NE(odd, nullptr);
    EXPECT_EQ(odd->item->GetName(), "key");
    const math::Vec2 k = Centre(odd->item);
    ClickAt(k.x * 1024.0f, k.y * 768.0f);
    Frames(30);
    EXPECT_FALSE(Open());
}

TEST_F(Puzzles, OnlyPairDealsSinglePicturesAndOnePair) {
    auto* game = dynamic_cast<hom::HOMPairMinigame*>(Open("only"));
    ASSERT_NE(game, nullptr);
    std::vector<int> values;
    for (const auto& e : game->GetEntries()) values.push_back(e->value);
    // Here -1 marks the pair to find, not an odd picture. The single pictures get 0 and 1 and are
    // dealt first, so the pair is at indices 2 and 3.
    EXPECT_EQ(values, (std::vector<int>{0, 1, -1, -1}));
    const math::Vec2 p = Centre(game->GetEntries()[2]->item);
    const math::Vec2 q = Centre(game->GetEntries()[3]->item);
    ClickAt(p.x * 1024.0f, p.y * 768.0f);
    ClickAt(q.x * 1024.0f, q.y * 768.0f);
    Frames(30);
    EXPECT_FALSE(Open());
}

// UseFoundIcon: the picture of a matched pair that stays shows its inventory icon,
// ICON_<picture>_sm, the unmatched ones their pictures.
TEST_F(Puzzles, UseFoundIconShowsAMatchedPairsIcon) {
    auto* game = dynamic_cast<hom::HOMPairMinigame*>(Open("pairs5_icon"));
    ASSERT_NE(game, nullptr);
    std::vector<const hom::HOMPairEntry*> two;
    for (const auto& e : game->GetEntries())
        if (e->value == 1) two.push_back(e.get());
    ASSERT_EQ(two.size(), 2u);
    hom::HOMItem* kept = two[0]->item;
    // A copy of the name, taken before the match changes the item's image.
    std::string picture = kept->GetImage();
    // rfind with position 0 can match only at the very start, so this tests for a prefix.
    EXPECT_EQ(picture.rfind("ICON_", 0), std::string::npos);
    // Cuts the extension: lens.png becomes lens, and the icon expected below is ICON_lens_sm. The
    // name must contain a dot, or resize would throw.
    picture.resize(picture.find('.'));
    const math::Vec2 p = Centre(two[0]->item), q = Centre(two[1]->item);
    ClickAt(p.x * 1024.0f, p.y * 768.0f);
    ClickAt(q.x * 1024.0f, q.y * 768.0f);
    EXPECT_EQ(kept->GetImage(), "ICON_" + picture + "_sm");
    for (const auto& e : game->GetEntries())
        if (e->value != 1 && e->item) {
            EXPECT_EQ(e->item->GetImage().rfind("ICON_", 0), std::string::npos);
        }
    game->RequestClose();
    Frames(30);
    EXPECT_FALSE(Open());
}

}  // namespace
