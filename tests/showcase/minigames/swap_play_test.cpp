// The sea chart puzzle in the program: a click on the study's sea charts opens the chart cut
// into six pieces over the dimmed study; two clicks exchange two pieces, the last exchange
// shows the whole chart and starts the win delay, which a click beside the board cuts short;
// the win pays the lens once and runs CHART_SHELF_DONE. The walkthrough's solver plays it the
// same way, by clicks on the frame loop.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "hom/items/hom_item.h"
#include "hom/popups/hom_popup_manager.h"
#include "hom/room/hom_room.h"
#include "hom/state/hom_inventory.h"
#include "minigames/base/hom_minigame_popup.h"
#include "minigames/puzzles/hom_minigame_swap.h"
#include "showcase/rooms/room_program.h"
#include "support/image_compare.h"
#include "support/puzzles/swap_combination_input.h"
#include "support/puzzles/swap_play.h"

namespace {

using hom::RoomState;

constexpr const char* kChart = "chart_shelf";

class SwapPlay : public roomtest::RoomProgram {
protected:
    // The study, then a click on its sea charts; the chart puzzle once it takes input.
    hom::HOMSwapMinigame* OpenChart() {
        std::srand(3);
        OpenRoom("keeper_study");
        Move(1000, 20);
        EXPECT_TRUE(RunFrames(3));
        ClickAt(280, 255, 0);  // the sea charts
        EXPECT_TRUE(
            RunUntil([] { return puzzleplay::clicks::RunningMinigame(kChart) != nullptr; }, 120));
        EXPECT_TRUE(RunFrames(2));
        return dynamic_cast<hom::HOMSwapMinigame*>(puzzleplay::clicks::RunningMinigame(kChart));
    }
    static int Lenses() {
        hom::HOMInventoryEntry* entry = hom::GetInventory()->Find("lens");
        return entry ? entry->quantity : 0;
    }
    static int Wrong(const hom::HOMSwapMinigame& m) {
        int n = 0;
        for (const auto& p : m.GetPieces()) n += !m.IsPieceCorrect(*p, -1);
        return n;
    }
    void ClickOn(const hom::HOMItem* item) {
        const math::Vec2 c = item->GetPosition() + item->GetSize() * 0.5f;
        ClickAt(int(c.x * 1024.0f), int(c.y * 768.0f), 4);
    }
    // Pixels of the 100 x 100 middle of piece `n` (1..6) on screen that differ from its picture.
    static int Differing(const vt_test::Picture& frame, int n) {
        vt_test::Picture piece;
        const std::string file =
            std::string(VT_SOURCE_DIR "/examples/showcase/data/keeper/puzzles/chart_shelf/") +
            "chart_tile_" + std::to_string(n) + ".png";
        EXPECT_TRUE(vt_test::ReadPicture(file, piece)) << file;
        if (piece.width != 160) return -1;
        const int x0 = 272 + ((n - 1) % 3) * 160, y0 = 216 + ((n - 1) / 3) * 160;
        int differing = 0;
        for (int y = 30; y < 130; ++y)
            for (int x = 30; x < 130; ++x) {
                const uint32_t a = frame.At(x0 + x, y0 + y), b = piece.At(x, y);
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
    void Keep(const std::string& name, const vt_test::Picture& frame) {
        const std::string kept = vt_test::KeptOutputPath(name);
        if (!kept.empty()) vt_test::WritePng(kept, frame);
    }
};

TEST_F(SwapPlay, TheLastTwoPiecesAreExchangedAndAClickBesideTheBoardEndsTheWinDelay) {
    StartProgram();
    hom::HOMSwapMinigame* m = OpenChart();
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetPieces().size(), 6u);
    ASSERT_GE(Wrong(*m), 2);
    const vt_test::Picture muddled = Shot();
    Keep("swap_chart_muddled.png", muddled);
    int wrong_pieces = 0;
    for (int n = 1; n <= 6; ++n) wrong_pieces += Differing(muddled, n) > 1000;
    EXPECT_GE(wrong_pieces, 1);

    // Put pieces home until two are left, as a player does: the piece, then its place.
    for (int guard = 0; Wrong(*m) > 2 && guard < 10; ++guard) {
        const auto& pieces = m->GetPieces();
        for (size_t i = 0; i < pieces.size(); ++i) {
            if (m->IsPieceCorrect(*pieces[i], int(i))) continue;
            const hom::HOMSwapPiece* there = nullptr;
            for (const auto& q : pieces)
                if (q->slot == int(i)) there = q.get();
            ClickOn(pieces[i]->item);
            ClickOn(there->item);
            break;
        }
    }
    ASSERT_EQ(Wrong(*m), 2);
    std::vector<const hom::HOMItem*> last;
    for (const auto& p : m->GetPieces())
        if (!m->IsPieceCorrect(*p, -1)) last.push_back(p->item);
    ClickOn(last[0]);
    EXPECT_TRUE(last[0]->GetForceGlow());  // selected
    ClickOn(last[1]);
    EXPECT_TRUE(m->IsFinishing());
    EXPECT_FALSE(m->IsWon());
    EXPECT_EQ(Lenses(), 0);

    // The whole chart, every piece in its place, once the last highlight has faded (0.5 s of
    // the 1.5 s delay).
    ASSERT_TRUE(RunFrames(40));
    EXPECT_FALSE(m->IsWon());
    const vt_test::Picture whole = Shot();
    Keep("swap_chart_whole.png", whole);
    for (int n = 1; n <= 6; ++n) EXPECT_LT(Differing(whole, n), 200) << "piece " << n;

    // Clicks on the pieces are refused now; a click beside the board wins at once.
    ClickOn(last[0]);
    EXPECT_FALSE(last[0]->GetForceGlow());
    EXPECT_FALSE(m->IsWon());
    ClickAt(100, 200, 0);  // beside the board
    ASSERT_TRUE(RunUntil([&] { return m->IsWon(); }, 3));
    ASSERT_TRUE(RunUntil([] { return !puzzleplay::clicks::IsOpen(kChart); }, 200));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_CHARTS_DONE"));
    EXPECT_EQ(Lenses(), 1);
    EXPECT_EQ(hom::HOMMinigameStack::Count(), 0);
}

// The chart's two plain land tiles are the same picture: the chart is whole, and won, with
// each of them in the other's place. The two places are never exchanged with each other, so
// the player gets there through a third piece, as here.
TEST_F(SwapPlay, TheTwoPlainTilesFitEitherPlace) {
    StartProgram();
    hom::HOMSwapMinigame* m = OpenChart();
    ASSERT_NE(m, nullptr);
    const auto& pieces = m->GetPieces();
    ASSERT_EQ(pieces.size(), 6u);
    ASSERT_GE(Wrong(*m), 2);
    // The piece lying in place `at` (a piece's slot is the home place it lies in now).
    auto at = [&](int place) -> hom::HOMSwapPiece* {
        for (const auto& p : pieces)
            if (p->slot == place) return p.get();
        return nullptr;
    };
    auto exchange = [&](int a, int b) {
        ClickOn(at(a)->item);
        ClickOn(at(b)->item);
    };
    // Wanted: chart_piece_4 in the first place, chart_piece_1 in the fourth, the rest home.
    const char* const wanted[6] = {"chart_piece_4", "chart_piece_2", "chart_piece_3",
                                   "chart_piece_1", "chart_piece_5", "chart_piece_6"};
    for (int place = 0; place < 6; ++place) {
        int from = -1;
        for (const auto& p : pieces)
            if (p->item->GetName() == wanted[place]) from = p->slot;
        ASSERT_GE(from, 0);
        if (from == place) continue;
        if (!m->CanSwap(*at(place), *at(from))) {
            // Both plain places: the piece goes round through the next place first.
            const int through = place + 1;
            ASSERT_TRUE(m->CanSwap(*at(from), *at(through)));
            exchange(from, through);
            from = through;
        }
        exchange(place, from);
    }
    EXPECT_EQ(at(0)->item->GetName(), "chart_piece_4");
    EXPECT_EQ(at(3)->item->GetName(), "chart_piece_1");
    EXPECT_EQ(Wrong(*m), 0);
    EXPECT_TRUE(m->IsFinishing());
    ASSERT_TRUE(RunFrames(40));
    const vt_test::Picture whole = Shot();
    for (int n = 1; n <= 6; ++n) EXPECT_LT(Differing(whole, n), 200) << "piece " << n;
    ClickAt(100, 200, 0);  // beside the board
    ASSERT_TRUE(RunUntil([] { return !puzzleplay::clicks::IsOpen(kChart); }, 200));
    EXPECT_EQ(Lenses(), 1);
}

TEST_F(SwapPlay, TheSolverPutsTheChartTogetherAndTheWinDelayRunsOutOnItsOwn) {
    StartProgram();
    hom::HOMSwapMinigame* m = OpenChart();
    ASSERT_NE(m, nullptr);
    EXPECT_GE(Wrong(*m), 2);
    ASSERT_TRUE(puzzleplay::SolveSwap(*this, kChart));
    EXPECT_FALSE(puzzleplay::clicks::IsOpen(kChart));
    EXPECT_TRUE(env_.LogHas("Room message: MSG_CHARTS_DONE"));
    EXPECT_EQ(Lenses(), 1);
    ASSERT_TRUE(RunFrames(3));
    Keep("swap_chart_after.png", Shot());
}

TEST_F(SwapPlay, TheCloseButtonGivesTheChartUpWithoutReward) {
    StartProgram();
    hom::HOMSwapMinigame* m = OpenChart();
    ASSERT_NE(m, nullptr);
    ClickAt(449, 592, 0);  // minigame_close
    ASSERT_TRUE(RunUntil([] { return !puzzleplay::clicks::IsOpen(kChart); }, 200));
    ASSERT_TRUE(RunFrames(5));
    EXPECT_FALSE(env_.LogHas("MSG_CHARTS_DONE"));
    EXPECT_EQ(Lenses(), 0);
    EXPECT_FALSE(puzzleplay::SolveSwap(*this, kChart));  // nothing open: nothing to play
}

}  // namespace
