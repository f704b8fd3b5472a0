// The colour drop puzzle on a small room: every target starts wrong, a click on a pot picks its
// colour up and a click on a target paints it; the last correct target finishes and the win
// follows the win delay (a click outside cuts it short). LockCorrect keeps a correct target,
// a right click drops the pot unless KeepCursor, UseCursor asks for the "cursor_<key>" pointer,
// ColorCorrectOnly leaves a wrong target white, and damaged entries are logged and left out.
// When every pot has the target's own colour no draw can make it start wrong: the draws stop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "hom/cursor/hom_cursor.h"
#include "hom/items/hom_item.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_fixture.h"
#include "minigames/puzzles/hom_minigame_drop.h"
#include "support/log_capture.h"

namespace {

using hom::HOMColorDropMinigame;
using hom::HOMDropMinigame;
using hom::HOMItemEvent;
using hom::HOMMinigame;
using hom::HOMRoom;

// Counts the completion calls; both base pointers are null, so the tests here need no real
// widgets.
class CountingDropUI : public hom::HOMMinigameUI {
public:
    CountingDropUI() : HOMMinigameUI(nullptr, nullptr) {}
    void OnComplete() override { ++completes; }
    // Not reset by Play, so it adds up over the minigames a test plays with this UI.
    int completes = 0;
};

const math::Vec4 kRed(1, 0, 0, 1), kBlue(0, 0, 1, 1), kWhite(1, 1, 1, 1);

// Exact float comparison is enough here: the compared channels are 0, 0.5 or 1, which a float
// holds without rounding.
bool Same(const math::Vec4& a, const math::Vec4& b) {
    return a.x == b.x && a.y == b.y && a.z == b.z && a.w == b.w;
}

class ColourDrop : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        // An item's name is the list entry's Item text followed by its key: "pot_" with key "red"
        // is pot_red. No list below names the sail, so it serves as a thing in the room but
        // outside the puzzle.
        PutRoom("yard", Box("pot_red", 100, 100) + Box("pot_blue", 200, 100) +
                            Box("jar_red", 300, 100) + Box("flag_red", 100, 300) +
                            Box("sail_blue", 200, 300) + Box("kite_teal", 300, 300));
        PutTables(R"({ Name = "yard", File = "yard/yard.lua" },)",
                  R"({ Name = "pot_red", IsVisible = true, IsActive = true },)");
        // CustomData decides the role. A word before a bracket makes a source with the bracketed
        // key, and the word's spelling varies on purpose: source, S, src and s are all taken.
        // Plain text makes a target whose key is that text.
        PutText("infos/itemlist.lua", R"(ItemList = {
   { Name = "two", Item = "pot_", CustomData = "source[red]" },
   { Name = "two", Item = "pot_", CustomData = "S[blue]" },
   { Name = "two", Item = "flag_", CustomData = "red" },
   { Name = "same", Item = "pot_", CustomData = "src[red]" },
   { Name = "same", Item = "jar_", CustomData = "s[red]" },
   { Name = "same", Item = "flag_", CustomData = "red" },
   { Name = "bad", Item = "pot_" },
   { Name = "bad", Item = "box_", CustomData = "src[green]" },
   { Name = "bad", Item = "kite_", CustomData = "teal" },
   { Name = "bad", Item = "flag_", CustomData = "[red]" },
   { Name = "nosource", Item = "flag_", CustomData = "red" },
})");
        // Records without ColorOnly show the colour through the image name instead of a tint. The
        // ones that leave out WinDelay still wait before the win, see the "same" record's test.
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "plain", Type = "colordrop", ItemList = "two", WinDelay = 1, Param1 = "ColorOnly", Value1 = 1 },
   { Name = "locked", Type = "colordrop", ItemList = "two", WinDelay = 0, Param1 = "ColorOnly", Value1 = 1, Param2 = "LockCorrect", Value2 = 1, Param3 = "KeepCursor", Value3 = 1 },
   { Name = "cursor", Type = "colordrop", ItemList = "two", Param1 = "ColorOnly", Value1 = 1, Param2 = "UseCursor", Value2 = 1 },
   { Name = "strict", Type = "colordrop", ItemList = "two", Param1 = "ColorOnly", Value1 = 1, Param2 = "ColorCorrectOnly", Value2 = 1 },
   { Name = "images", Type = "colordrop", ItemList = "two", Param1 = "ColorCorrectOnly", Value1 = 1 },
   { Name = "same", Type = "colordrop", ItemList = "same", Param1 = "ColorOnly", Value1 = 1 },
   { Name = "bad", Type = "colordrop", ItemList = "bad" },
   { Name = "nosource", Type = "colordrop", ItemList = "nosource" },
})");
        // The tables have to be read again after the texts above are written and before Play looks
        // a record up.
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
        room_ = LoadRoom("yard");
        ASSERT_NE(room_, nullptr);
        // A fixed seed makes the starting draws repeat from run to run.
        std::srand(7);
    }
    // The minigames were made with room_, so they are destroyed before the base fixture tears
    // down.
    void TearDown() override {
        minigames_.clear();
        MinigameTest::TearDown();
    }
    // Makes and sets up a minigame for a record, which must exist because its Type is read
    // unchecked. The fixture owns the result; the returned pointer is good until minigames_ is
    // cleared, and null if the record is of another type.
    HOMColorDropMinigame* Play(const char* record) {
        const hom::HOM_MINIGAME_DATA* data = hom::GetMinigameTable().Find(record);
        HOMMinigame* made = hom::HOMMinigameFactory::Get().Create(data->Type, data, room_);
        minigames_.emplace_back(made);
        made->SetUI(&ui_);
        made->Setup();
        return dynamic_cast<HOMColorDropMinigame*>(made);
    }
    // Hands the click straight to the minigame without any hit test. The result is 1 when the
    // click belongs to the puzzle, even if no colour changes, and 0 for other items.
    int Click(HOMMinigame* m, const char* item) {
        HOMItemEvent event(room_->FindItem(item));
        return m->OnItemClick(event);
    }
    const math::Vec4& Colour(const char* item) { return room_->FindItem(item)->GetColour(); }

    HOMRoom* room_ = nullptr;
    CountingDropUI ui_;
    std::vector<std::unique_ptr<HOMMinigame>> minigames_;
};

TEST_F(ColourDrop, TheTargetStartsWrongAndTheRightPotWinsAfterTheDelay) {
    // With a red and a blue pot and a red flag, blue is the one wrong start there is, so the
    // result must not depend on the seed.
    for (unsigned seed = 1; seed <= 5; ++seed) {  // every draw makes the flag start blue
        std::srand(seed);
        HOMColorDropMinigame* m = Play("plain");
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(Same(Colour("flag_red"), kBlue)) << seed;
        // Closed and deleted before the next draw, so that one minigame at a time paints the
        // shared flag.
        m->Close();
        minigames_.clear();
    }
    HOMColorDropMinigame* m = Play("plain");
    // Two pots and one target; the entries keep the order of the item list.
    ASSERT_EQ(m->GetDropItems().size(), 3u);
    EXPECT_EQ(Click(m, "flag_red"), 1);  // nothing held: only the list
    EXPECT_TRUE(Same(Colour("flag_red"), kBlue));
    EXPECT_EQ(Click(m, "pot_red"), 1);
    ASSERT_NE(m->GetHeld(), nullptr);
    EXPECT_EQ(m->GetHeld()->key, "red");
    EXPECT_EQ(Click(m, "flag_red"), 1);
    EXPECT_TRUE(Same(Colour("flag_red"), kRed));
    EXPECT_EQ(Click(m, "sail_blue"), 0);  // not part of the puzzle

    EXPECT_FALSE(m->IsSolved());  // finishing: the delay runs
    EXPECT_TRUE(m->IsFinishing());
    // The UI hears of the completion when the delay starts, not when the win is reported.
    EXPECT_EQ(ui_.completes, 1);
    m->Update(0.6f);
    EXPECT_EQ(m->GetHeld(), nullptr);  // the pot leaves the pointer
    EXPECT_FALSE(m->IsSolved());
    // A drop during the delay still paints, but the win comes anyway.
    EXPECT_EQ(Click(m, "pot_blue"), 1);
    EXPECT_EQ(Click(m, "flag_red"), 1);
    EXPECT_TRUE(Same(Colour("flag_red"), kBlue));
    // WinDelay is 1: the first 0.6 was too short, and 0.6 + 0.5 = 1.1 passes it. The flag is blue
    // again by now, so the win does not check the colours a second time.
    m->Update(0.5f);
    EXPECT_TRUE(m->IsSolved());
    EXPECT_TRUE(m->IsWon());
}

TEST_F(ColourDrop, AClickOutsideCutsTheDelayShortOtherwiseItAsksToClose) {
    HOMColorDropMinigame* m = Play("plain");
    // Nothing has been painted right yet, so no delay is running and the click turns into a close
    // request.
    m->OnClickOutside();
    EXPECT_TRUE(m->HasCloseRequest());
    HOMColorDropMinigame* n = Play("locked");
    Click(n, "pot_red");
    Click(n, "flag_red");
    EXPECT_FALSE(n->IsSolved());
    // The same call while finishing ends the delay: the puzzle is solved and no close is asked
    // for.
    n->OnClickOutside();
    EXPECT_FALSE(n->HasCloseRequest());
    EXPECT_TRUE(n->IsSolved());
}

TEST_F(ColourDrop, LockCorrectKeepsACorrectTargetAndKeepCursorTheHeldPot) {
    HOMColorDropMinigame* m = Play("locked");
    Click(m, "pot_red");
    Click(m, "flag_red");
    Click(m, "pot_blue");
    m->OnRightClick(Px(0, 0));
    EXPECT_NE(m->GetHeld(), nullptr);  // KeepCursor
    // The click still counts as the puzzle's own, hence 1, though the locked flag keeps its red
    // against the held blue.
    EXPECT_EQ(Click(m, "flag_red"), 1);
    EXPECT_TRUE(Same(Colour("flag_red"), kRed));

    // A second minigame on the same room; its set-up draws the flag's start anew, so the red left
    // by the first one does not matter.
    HOMColorDropMinigame* free = Play("plain");
    Click(free, "pot_red");
    Click(free, "flag_red");
    Click(free, "pot_blue");
    Click(free, "flag_red");
    EXPECT_TRUE(Same(Colour("flag_red"), kBlue));  // without LockCorrect it repaints
    free->OnRightClick(Px(0, 0));
    EXPECT_EQ(free->GetHeld(), nullptr);
}

TEST_F(ColourDrop, UseCursorAsksForTheCursorOfTheHeldColour) {
    hom::HOMCursor& cursor = hom::HOMCursor::Get();
    cursor.SetEnabled(true);
    cursor.AddCursor("cursor_red", "brush_red", 3);
    cursor.AddCursor("cursor_blue", "brush_blue", 4);
    HOMColorDropMinigame* m = Play("cursor");
    Click(m, "pot_red");
    // RenderOver is what asks for the held colour's pointer. The plain request for cursor 0 that
    // follows must not replace it.
    m->RenderOver(math::Vec2(0, 0), 0);
    cursor.Request(0, false, true);
    EXPECT_EQ(cursor.GetActive(), 3);
    Click(m, "pot_blue");
    m->RenderOver(math::Vec2(0, 0), 0);
    cursor.Request(0, false, true);
    EXPECT_EQ(cursor.GetActive(), 4);
    // The cursor is shared by the whole program, so it is switched off again for the tests that
    // follow.
    cursor.SetEnabled(false);
}

TEST_F(ColourDrop, ColorCorrectOnlyShowsAWrongColourPlain) {
    // Key names are matched without regard to a capital letter, and a key with no known colour
    // gives white.
    EXPECT_TRUE(Same(HOMColorDropMinigame::KeyColour("Orange"), math::Vec4(1, 0.5f, 0, 1)));
    EXPECT_TRUE(Same(HOMColorDropMinigame::KeyColour("teal"), kWhite));
    HOMColorDropMinigame* m = Play("strict");
    EXPECT_TRUE(Same(Colour("flag_red"), kWhite));  // starts with blue: shown plain
    Click(m, "pot_red");
    Click(m, "flag_red");
    EXPECT_TRUE(Same(Colour("flag_red"), kRed));
    m->Close();
    minigames_.clear();

    HOMColorDropMinigame* images = Play("images");  // images instead of tints
    // A wrong target shows the bare Item text as its image, "flag_"; once correct the key is
    // added, "flag_red".
    EXPECT_EQ(room_->FindItem("flag_red")->GetImage(), "flag_");
    Click(images, "pot_red");
    Click(images, "flag_red");
    EXPECT_EQ(room_->FindItem("flag_red")->GetImage(), "flag_red");
}

TEST_F(ColourDrop, WhenEveryPotHasTheTargetsColourTheDrawsStop) {
    HOMColorDropMinigame* m = Play("same");  // returns: the draws are bounded
    ASSERT_EQ(m->GetDropItems().size(), 3u);
    // Index 2 is the flag, after the pot and the jar. Both sources are red, so it is correct from
    // the start, yet the win still waits for the delay.
    EXPECT_TRUE(m->GetDropItems()[2]->correct);
    EXPECT_TRUE(Same(Colour("flag_red"), kRed));
    EXPECT_FALSE(m->IsSolved());
    m->Update(2.5f);
    EXPECT_TRUE(m->IsSolved());
}

TEST_F(ColourDrop, DamagedEntriesAreLoggedAndLeftOut) {
    // The capture has to exist before Play, since the entries are checked during set-up.
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    HOMColorDropMinigame* m = Play("bad");
    EXPECT_TRUE(log.Has("Item pot_ from ItemList does not have valid CustomData property!"));
    EXPECT_TRUE(log.Has("Could not find item box_green in room!"));
    EXPECT_TRUE(log.Has("Unable to initialize CustomData for item box_ !"));
    EXPECT_TRUE(log.Has("No valid source items found!"));
    // "[red]": a bracket at the start does not split, so the target's key is the whole text.
    ASSERT_EQ(m->GetDropItems().size(), 1u);
    // The kite is all that is left of four entries: one has no CustomData, and box_green and
    // flag_[red] are not in the room.
    EXPECT_FALSE(m->GetDropItems()[0]->source);
    EXPECT_EQ(m->GetDropItems()[0]->key, "teal");
    EXPECT_TRUE(log.Has("Could not find item flag_[red] in room!"));

    HOMColorDropMinigame* lone = Play("nosource");
    EXPECT_EQ(lone->GetDropItems().size(), 1u);
    EXPECT_TRUE(log.Has("No valid source items found!"));
}

TEST_F(ColourDrop, SkipPaintsEveryTargetRight) {
    HOMColorDropMinigame* m = Play("plain");
    m->Skip();
    EXPECT_TRUE(Same(Colour("flag_red"), kRed));
    // Skip paints but does not win at once: the record's delay of 1 still runs, and 1.5 gets past
    // it.
    EXPECT_FALSE(m->IsSolved());
    m->Update(1.5f);
    EXPECT_TRUE(m->IsSolved());
}

}  // namespace
