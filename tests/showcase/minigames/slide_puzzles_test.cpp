// The sliding puzzles in the program: the lamp room runs START_MINIGAME for the painted window
// (a fifteen-puzzle) and for the fishing net (rows of floats), the generator seeded. Each opens
// over the room in its own puzzle room, shuffled; the walkthrough's player solves it with drags
// pushed as window events; the solved picture is on the screen; the win runs the puzzle's
// OnComplete list once and the popup closes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>

#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_base.h"
#include "minigames/base/hom_minigame_holder.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/puzzles/hom_minigame_slider.h"
#include "minigames/room_screen.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/puzzles/slider_play.h"

namespace {

using hom::RoomState;

class SlidePuzzles : public roomtest::RoomProgram {
protected:
    static hom::HOMMinigamePopup* Active() {
        return dynamic_cast<hom::HOMMinigamePopup*>(hom::HOMPopupManager::Get().GetActiveState());
    }
    static hom::HOMSliderMinigame* Game() {
        hom::HOMMinigamePopup* popup = Active();
        return popup && popup->GetHolder()
                   ? dynamic_cast<hom::HOMSliderMinigame*>(popup->GetHolder()->GetMinigame())
                   : nullptr;
    }
    // The lamp room open, the puzzle started from it with the generator seeded, running.
    hom::HOMSliderMinigame* Start(const std::string& record, unsigned seed) {
        RoomState* screen = OpenRoom("lamp_room");
        if (!screen || !screen->GetRoom()) return nullptr;
        EXPECT_TRUE(RunFrames(3));
        std::srand(seed);
        screen->GetRoom()->RunActions("START_MINIGAME[" + record + "]", false);
        if (!RunUntil(
                [&] { return Active() && Active()->GetName() == record && Active()->IsRunning(); },
                200))
            return nullptr;
        EXPECT_TRUE(RunFrames(2));
        return Game();
    }
    bool LogHas(const std::string& text) const { return LogCount(text) > 0; }
    int LogCount(const std::string& text) const {
        int n = 0;
        for (const std::string& line : env_.LogLines()) n += line.find(text) != std::string::npos;
        return n;
    }
    static void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
    // Pixels of the frame's square at (x, y) that differ from the picture by more than a little.
    static int Differing(const vt_test::Picture& frame, int x, int y,
                         const vt_test::Picture& tile) {
        int differing = 0;
        for (int j = 4; j < tile.height - 4; ++j)
            for (int i = 4; i < tile.width - 4; ++i) {
                const uint32_t a = frame.At(x + i, y + j), b = tile.At(i, j);
                for (int shift : {0, 8, 16}) {
                    const int d = int((a >> shift) & 0xFF) - int((b >> shift) & 0xFF);
                    if (d > 24 || d < -24) {
                        ++differing;
                        break;
                    }
                }
            }
        return differing;
    }
};

TEST_F(SlidePuzzles, ThePaintedWindowIsSlidBackTogetherAndWins) {
    StartProgram();
    hom::HOMSliderMinigame* game = Start("window_slide", 2026);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetColumns(), 4);
    EXPECT_EQ(game->GetRows(), 4);
    ASSERT_EQ(game->GetPieces().size(), 15u);
    int misplaced = 0;
    for (const auto& p : game->GetPieces()) misplaced += !p->correct;
    EXPECT_GT(misplaced, 0);
    const vt_test::Picture shuffled = Shot();
    Keep("slide_window_shuffled.png", shuffled);

    ASSERT_TRUE(puzzleplay::PlaySlide(*this, "window_slide"));
    EXPECT_TRUE(game->IsEndPending());
    EXPECT_FALSE(LogHas("MSG_WINDOW_DONE"));  // not before the end delay
    const vt_test::Picture solved = Shot();
    Keep("slide_window_solved.png", solved);
    // Every tile of the window is back in its place on the screen.
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) {
            if (r == 3 && c == 3) continue;
            vt_test::Picture tile;
            const std::string name = "tile_" + std::to_string(c) + "_" + std::to_string(r);
            ASSERT_TRUE(vt_test::ReadPicture(
                VT_SOURCE_DIR "/examples/showcase/data/keeper/puzzles/window_slide/" + name +
                    ".png",
                tile));
            EXPECT_LT(Differing(solved, 292 + 110 * c, 164 + 110 * r, tile), 200) << name;
        }
    ASSERT_TRUE(puzzleplay::SolveSlide(*this, "window_slide"));  // the win is paid
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 300));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(LogCount("Room message: MSG_WINDOW_DONE"), 1);
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

TEST_F(SlidePuzzles, TheNetsRowsSlideUntilEveryFloatIsTakenOff) {
    StartProgram();
    hom::HOMSliderMinigame* game = Start("net_rows", 7);
    ASSERT_NE(game, nullptr);
    auto* rows = dynamic_cast<hom::HOMVertMatchSlideMinigame*>(game);
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetSliderRows().size(), 3u);
    for (const auto& row : rows->GetSliderRows()) {
        ASSERT_EQ(row.pieces.size(), 5u);
        for (const hom::SliderPiece* p : row.pieces) {
            int home = 0, r = 0;
            rows->HomeCell(*p, home, r);
            EXPECT_NE(home, p->column);  // no float part starts in its own column
        }
    }
    hom::HOMRoom* net = rows->GetRoom();
    ASSERT_NE(net, nullptr);
    const vt_test::Picture shuffled = Shot();
    Keep("slide_net_shuffled.png", shuffled);

    ASSERT_TRUE(puzzleplay::PlaySlide(*this, "net_rows"));
    EXPECT_TRUE(rows->GetPieces().empty());
    const vt_test::Picture solved = Shot();
    Keep("slide_net_solved.png", solved);
    // The net is empty: where the rows lay only the jetty shows, the same in every column.
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 5; ++c)
            EXPECT_NE(solved.At(312 + 100 * c, 284 + 100 * r),
                      shuffled.At(312 + 100 * c, 284 + 100 * r))
                << c << "," << r;
    ASSERT_TRUE(puzzleplay::SolveSlide(*this, "net_rows"));
    ASSERT_TRUE(RunUntil([] { return Active() == nullptr; }, 300));
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(LogCount("Room message: MSG_NETS_DONE"), 1);
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

// A float lined up by a drag of another piece of its row is seen at once: the match looks at
// every column of the row that moved, not only at the dragged piece's.
TEST_F(SlidePuzzles, AFloatLinedUpByAnotherPieceOfItsRowIsSeen) {
    StartProgram();
    auto* rows = dynamic_cast<hom::HOMVertMatchSlideMinigame*>(Start("net_rows", 7));
    ASSERT_NE(rows, nullptr);
    ASSERT_EQ(rows->GetSliderRows().size(), 3u);
    const auto at = [&](size_t r, int column) -> hom::SliderPiece* {
        for (hom::SliderPiece* p : rows->GetSliderRows()[r].pieces)
            if (p->column == column) return p;
        return nullptr;
    };
    const auto home = [&](const hom::SliderPiece* p) {
        int c = 0, r = 0;
        rows->HomeCell(*p, c, r);
        return c;
    };
    hom::SliderPiece* first = at(0, 0);
    ASSERT_NE(first, nullptr);
    const int h = home(first);
    // The other rows get that float's parts into column 0 by hand.
    for (size_t r = 1; r < 3; ++r) {
        hom::SliderPiece* part = nullptr;
        for (hom::SliderPiece* p : rows->GetSliderRows()[r].pieces)
            if (home(p) == h) part = p;
        hom::SliderPiece* there = at(r, 0);
        ASSERT_TRUE(part && there);
        if (part == there) continue;
        const math::Vec2 pos = there->item->GetPosition();
        there->item->SetPosition(part->item->GetPosition());
        part->item->SetPosition(pos);
        std::swap(part->column, there->column);
    }
    // The first row lets go after a drag of another of its pieces: column 0 lines up.
    hom::SliderPiece* dragged = at(0, 2);
    ASSERT_NE(dragged, nullptr);
    ASSERT_NE(home(dragged), h);
    rows->SnapPiece(dragged, true);
    EXPECT_EQ(rows->GetMatchedColumn(), 0);
}

}  // namespace
