// The keeper's signal puzzles in the program, opened from the study as START_MINIGAME does,
// played by clicks on the frame loop with a seeded generator. The flags start in wrong colours;
// a pot follows the pointer and paints the flag clicked, a right flag keeps its paint, and the
// solver wins the rest (FLAG_COLOURS_DONE runs). With UseCursor the held pot asks for the
// "cursor_<colour>" pointer. The knot board takes a wrong knot, wants it back, and is won with
// the book's two knots. The lamps show their signal one by one; a wrong lamp brings the wrong
// message's prompt and a new signal, and the solver repeats both rounds to the win.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "gameflow/ui_popup.h"
#include "hom/cursor/hom_cursor.h"
#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/puzzles/hom_minigame_drop.h"
#include "minigames/puzzles/hom_minigame_selection.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/puzzles/drop_play.h"
#include "support/puzzles/puzzle_input.h"
#include "support/puzzles/selection_play.h"

namespace {

using hom::RoomState;

class SignalPuzzles : public roomtest::RoomProgram {
protected:
    void TearDown() override {
        hom::HOMCursor::Get().SetEnabled(false);
        hom::HOMCursor::Get().Reset();
        RoomProgram::TearDown();
    }
    // The study open, the puzzle started from it and running.
    void Open(const std::string& record) {
        std::srand(5);
        StartProgram();
        if (HasFatalFailure()) return;
        ASSERT_NE(OpenRoom("keeper_study"), nullptr);
        ASSERT_TRUE(RunFrames(3));
        auto* screen = dynamic_cast<RoomState*>(Flow()->GetState(RoomState::kName));
        ASSERT_NE(screen, nullptr);
        ASSERT_NE(screen->GetRoom(), nullptr);
        screen->GetRoom()->RunActions("START_MINIGAME[" + record + "]", false);
        ASSERT_TRUE(RunUntil(
            [&] {
                auto* popup = dynamic_cast<hom::HOMMinigamePopup*>(
                    hom::HOMPopupManager::Get().GetActiveState());
                return popup && popup->GetName() == record && popup->IsRunning();
            },
            120));
        ASSERT_TRUE(RunFrames(3));
    }
    static hom::HOMRoom* PuzzleRoom(const std::string& record) {
        hom::HOMMinigame* m = puzzleplay::OpenMinigame(record);
        return m ? m->GetRoom() : nullptr;
    }
    static hom::HOMItem* Item(const std::string& record, const std::string& name) {
        hom::HOMRoom* room = PuzzleRoom(record);
        return room ? room->FindItem(name) : nullptr;
    }
    void ClickItem(const std::string& record, const std::string& name, int frames = 3) {
        hom::HOMItem* item = Item(record, name);
        ASSERT_NE(item, nullptr) << name;
        puzzleplay::ClickItem(*this, item, frames);
    }
    // The pixel at the centre of an item.
    static uint32_t Centre(const vt_test::Picture& frame, const hom::HOMItem* item) {
        const math::Vec2 c = item->GetPosition() + item->GetSize() * 0.5f;
        return frame.At(int(c.x * 1024.0f), int(c.y * 768.0f));
    }
    void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
    static std::string PromptText() {
        gameflow::UIPopup* prompt =
            gameflow::UIPopupManager::GetInstance()->FindPopup("Prompt", false);
        if (!prompt || !prompt->IsVisible()) return std::string();
        ui::UIWidget* text = prompt->GetWidget("messagebox");
        return text ? text->GetText() : std::string();
    }
};

int Channel(uint32_t argb, int shift) { return int((argb >> shift) & 0xFFu); }

bool Reddish(uint32_t p) {
    return Channel(p, 16) > 170 && Channel(p, 8) < 90 && Channel(p, 0) < 90;
}

// The largest difference of the colour channels.
int Delta(uint32_t a, uint32_t b) {
    int most = 0;
    for (int shift : {0, 8, 16})
        most = std::max(most, std::abs(Channel(a, shift) - Channel(b, shift)));
    return most;
}

TEST_F(SignalPuzzles, TheFlagsArePaintedARightFlagKeepsItsPaintAndTheSolverWins) {
    Open("flag_colours");
    if (HasFatalFailure()) return;
    auto* drop = dynamic_cast<hom::HOMDropMinigame*>(puzzleplay::OpenMinigame("flag_colours"));
    ASSERT_NE(drop, nullptr);
    for (const auto& d : drop->GetDropItems()) {
        if (!d->source) {
            EXPECT_FALSE(d->correct) << d->item->GetName();  // all start wrong
        }
    }
    hom::HOMItem* top = Item("flag_colours", "flag_top_red");
    const vt_test::Picture start = Shot();
    Keep("signal_flags_start.png", start);
    EXPECT_FALSE(Reddish(Centre(start, top)));

    ClickItem("flag_colours", "pot_red");
    Move(700, 600);  // the pot follows the pointer
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture held = Shot();
    EXPECT_GT(Delta(held.At(700, 600), start.At(700, 600)), 40);
    ClickItem("flag_colours", "flag_top_red");
    Move(700, 600);
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture painted = Shot();
    Keep("signal_flags_painted.png", painted);
    EXPECT_TRUE(Reddish(Centre(painted, top)));
    // LockCorrect: another colour on the right flag changes nothing.
    ClickItem("flag_colours", "pot_blue");
    ClickItem("flag_colours", "flag_top_red");
    Move(700, 600);
    ASSERT_TRUE(RunFrames(2));
    EXPECT_TRUE(Reddish(Centre(Shot(), top)));

    ASSERT_TRUE(puzzleplay::SolveDrop(*this, "flag_colours"));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_FLAGS_DONE"));
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

TEST_F(SignalPuzzles, UseCursorShowsTheHeldColourAsThePointer) {
    hom::HOMCursor& cursor = hom::HOMCursor::Get();
    cursor.SetEnabled(true);
    cursor.AddCursor("cursor_red", "hand", 3);
    cursor.AddCursor("cursor_yellow", "arrow", 4);
    Open("flag_colours_cursor");
    if (HasFatalFailure()) return;
    const vt_test::Picture start = Shot();
    ClickItem("flag_colours_cursor", "pot_red");
    Move(700, 600);
    ASSERT_TRUE(RunFrames(2));
    cursor.Request(0, false, true);
    EXPECT_EQ(cursor.GetActive(), 3);
    // No pot picture on the pointer: the cursor shows the colour.
    EXPECT_LE(Delta(Shot().At(700, 600), start.At(700, 600)), 8);
    ClickItem("flag_colours_cursor", "pot_yellow");
    cursor.Request(0, false, true);
    EXPECT_EQ(cursor.GetActive(), 4);
    ASSERT_TRUE(puzzleplay::SolveDrop(*this, "flag_colours_cursor"));
}

TEST_F(SignalPuzzles, AWrongKnotIsRefusedAndTheBooksKnotsWin) {
    Open("knot_board");
    if (HasFatalFailure()) return;
    auto* m = dynamic_cast<hom::HOMSelectionMinigame*>(puzzleplay::OpenMinigame("knot_board"));
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetCorrectSet().size(), 2u);
    EXPECT_EQ(m->GetCorrectSet()[0]->item->GetName(), "knot_reef");
    EXPECT_EQ(m->GetCorrectSet()[1]->item->GetName(), "knot_eight");
    const vt_test::Picture start = Shot();
    Keep("signal_knots_start.png", start);

    ClickItem("knot_board", "knot_turn");  // wrong: refused, it does not glow
    ASSERT_TRUE(RunFrames(5));
    EXPECT_TRUE(m->GetSelected().empty());
    const vt_test::Picture refused = Shot();
    hom::HOMItem* turn = Item("knot_board", "knot_turn");
    EXPECT_LE(Delta(Centre(refused, turn), Centre(start, turn)), 8);
    ClickItem("knot_board", "knot_reef");
    EXPECT_EQ(m->GetSelected().size(), 1u);
    Keep("signal_knots_picked.png", Shot());
    // The second of the book's knots wins: the wrong one blocks nothing.
    ClickItem("knot_board", "knot_eight", 10);
    ASSERT_TRUE(RunUntil([] { return puzzleplay::OpenMinigame("knot_board") == nullptr; }, 300));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_KNOTS_DONE"));
}

TEST_F(SignalPuzzles, TheLampsShowTheirSignalAWrongLampPromptsAndTheSolverRepeatsIt) {
    Open("signal_lamps");
    if (HasFatalFailure()) return;
    auto* m = dynamic_cast<hom::HOMSimonSaysMinigame*>(puzzleplay::OpenMinigame("signal_lamps"));
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(PromptText(), "Watch the lamps, then repeat their signal.");
    // The prompt has its title, and nothing glows behind it: the signal waits to be seen.
    EXPECT_EQ(gameflow::UIPopupManager::GetInstance()
                  ->FindPopup("Prompt", false)
                  ->GetWidget("namebox")
                  ->GetText(),
              "Signal lamps");
    ASSERT_TRUE(RunFrames(90));
    for (const auto& e : m->GetEntries())
        EXPECT_FALSE(e->item->GetForceGlow()) << e->item->GetName();
    EXPECT_FALSE(m->IsDemoRunning());
    ASSERT_TRUE(puzzleplay::DismissPrompt(*this));
    // The demonstration: the lamps glow one by one in the order of their numbers.
    ASSERT_EQ(m->GetCorrectSet().size(), 3u);
    std::vector<std::string> sequence;
    for (const hom::HOMSelectionEntry* e : m->GetCorrectSet())
        sequence.push_back(e->item->GetName());
    std::vector<std::string> glowed;
    bool shot = false;
    ASSERT_TRUE(RunUntil(
        [&] {
            for (const std::string& lamp : sequence)
                if (Item("signal_lamps", lamp)->GetForceGlow() &&
                    (glowed.empty() || glowed.back() != lamp)) {
                    glowed.push_back(lamp);
                    if (!shot) {
                        EXPECT_TRUE(RunFrames(10));
                        Keep("signal_lamps_demo.png", Shot());
                        shot = true;
                    }
                }
            return glowed.size() == sequence.size() && !m->IsDemoRunning();
        },
        600));
    EXPECT_EQ(glowed, sequence);

    // A wrong first lamp: the prompt, then a new signal is shown.
    std::string wrong;
    for (const auto& e : m->GetEntries())
        if (e.get() != m->GetCorrectSet()[0]) wrong = e->item->GetName();
    ASSERT_TRUE(RunUntil([&] { return !m->IsDemoRunning() && m->GetGlowCount() == 0; }, 300));
    ASSERT_TRUE(RunFrames(40));
    const vt_test::Picture before = Shot();
    ClickItem("signal_lamps", wrong, 2);
    EXPECT_TRUE(m->IsResetPending());
    ASSERT_TRUE(RunUntil([] { return !PromptText().empty(); }, 120));
    EXPECT_EQ(PromptText(), "That was not the signal. Watch again.");
    gameflow::UIPopup* prompt = gameflow::UIPopupManager::GetInstance()->FindPopup("Prompt", false);
    ASSERT_TRUE(RunUntil([&] { return !prompt->IsAnimating(); }, 120));
    ASSERT_TRUE(RunFrames(2));
    const vt_test::Picture prompted = Shot();
    Keep("signal_lamps_wrong.png", prompted);
    int px = 0, py = 0;
    CentreOf("messagebox", px, py);
    EXPECT_GT(Delta(prompted.At(px, py), before.At(px, py)), 20);  // the prompt shows
    EXPECT_EQ(m->GetRoundCount(), 0);

    ASSERT_TRUE(puzzleplay::SolveSimonSays(*this, "signal_lamps"));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_SIGNALS_DONE"));
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

}  // namespace
