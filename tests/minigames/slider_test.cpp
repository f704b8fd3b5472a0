// The sliding minigames on a small room of 20 x 20 pixel boxes: the grid comes from the home
// positions; a drag keeps the axis it starts on, is refused where it would overlap, and snaps
// to the nearer cell; the fifteen-puzzle shuffle leaves one hole and a solvable arrangement;
// the end clock holds the win back; a forced push chain stops at the grid edge; rows of the
// vertical match slide as one and a lined-up column vanishes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/input_manager.h"
#include "hom/items/hom_item.h"
#include "hom/room/hom_room.h"
#include "minigames/base/hom_minigame_ui.h"
#include "minigames/minigame_fixture.h"
#include "minigames/puzzles/hom_minigame_slider.h"
#include "support/log_capture.h"

namespace {

using hom::HOMItem;
using hom::HOMMinigame;
using hom::HOMPictureSlideMinigame;
using hom::HOMRoom;
using hom::HOMSliderMinigame;
using hom::HOMVertMatchSlideMinigame;
using hom::SliderPiece;

class CompletionUI : public hom::HOMMinigameUI {
public:
    CompletionUI() : HOMMinigameUI(nullptr, nullptr) {}
    void OnComplete() override { ++completes; }
    int completes = 0;
};

class Slider : public minigametest::MinigameTest {
protected:
    void SetUp() override {
        MinigameTest::SetUp();
        // A 3 x 3 grid at (100, 100) with its bottom right cell empty, the same with all nine,
        // a 3 x 1 strip, two overlapping boxes, one lone box, and two rows of three for the
        // vertical match.
        std::string eight, nine;
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c) {
                const std::string box = Box(Tile(c, r), 100 + 20 * c, 100 + 20 * r);
                nine += box;
                if (r < 2 || c < 2) eight += box;
            }
        PutRoom("eight", eight);
        PutRoom("nine", nine);
        PutRoom("strip", Box("s0", 100, 100) + Box("s1", 120, 100) + Box("s2", 140, 100));
        PutRoom("overlap", Box("o0", 100, 100) + Box("o1", 110, 110));
        PutRoom("lone", Box("o0", 100, 100));
        // Two pieces two billion pixels apart: a grid of about 10^8 x 10^8 cells.
        PutRoom("far", Box("o0", 100, 100) + Box("o1", 2000000000, 2000000000));
        // The vertical match moves within the minigame's area: a backdrop spans the screen.
        PutRoom("rows",
                "{ Name = \"bg\", Image = \"box.tga\", X = 0, Y = 0, Width = 1024, "
                "Height = 768, LayerID = 1 },\n" +
                    Box("a0", 100, 100) + Box("a1", 120, 100) + Box("a2", 140, 100) +
                    Box("b0", 100, 120) + Box("b1", 120, 120) + Box("b2", 140, 120));
        PutTables(
            R"({ Name = "eight", File = "yard/eight.lua" }, { Name = "nine", File = "yard/nine.lua" },
   { Name = "strip", File = "yard/strip.lua" }, { Name = "overlap", File = "yard/overlap.lua" },
   { Name = "lone", File = "yard/lone.lua" }, { Name = "rows", File = "yard/rows.lua" },
   { Name = "far", File = "yard/far.lua" },)",
            "");
        PutText("infos/itemlist.lua", R"(ItemList = {
   { Name = "grid", Item = "t_0_0" }, { Name = "grid", Item = "t_1_0" }, { Name = "grid", Item = "t_2_0" },
   { Name = "grid", Item = "t_0_1" }, { Name = "grid", Item = "t_1_1" }, { Name = "grid", Item = "t_2_1" },
   { Name = "grid", Item = "t_0_2" }, { Name = "grid", Item = "t_1_2" }, { Name = "grid", Item = "t_2_2" },
   { Name = "strip", Item = "s0" }, { Name = "strip", Item = "s1" }, { Name = "strip", Item = "s2" },
   { Name = "overlap", Item = "o0" }, { Name = "overlap", Item = "o1" },
   { Name = "rows", Item = "a0" }, { Name = "rows", Item = "a1" }, { Name = "rows", Item = "a2" },
   { Name = "rows", Item = "b0" }, { Name = "rows", Item = "b1" }, { Name = "rows", Item = "b2" },
})");
        PutText("infos/minigames.lua", R"(Minigames = {
   { Name = "fifteen", Type = "pictureslide", ItemList = "grid", WinDelay = 0.5 },
   { Name = "locked", Type = "pictureslide", ItemList = "grid", Param1 = "LockCorrect", Value1 = 1 },
   { Name = "hole", Type = "pictureslide", ItemList = "grid", Param1 = "RandomHole", Value1 = 1, WinDelay = 0 },
   { Name = "strip", Type = "pictureslide", ItemList = "strip" },
   { Name = "overlap", Type = "pictureslide", ItemList = "overlap" },
   { Name = "rows", Type = "vertmatchslide", ItemList = "rows", WinDelay = 0 },
})");
        hom::GetItemListTable().Reload();
        hom::GetMinigameTable().Reload();
        input::MouseManager::GetInstance().ResetState();
    }
    void TearDown() override {
        minigames_.clear();
        input::MouseManager::GetInstance().ResetState();
        MinigameTest::TearDown();
    }
    static std::string Tile(int c, int r) {
        return "t_" + std::to_string(c) + "_" + std::to_string(r);
    }
    template <class T>
    T* Make(const char* record, HOMRoom* room, bool setup = true) {
        const hom::HOM_MINIGAME_DATA* data = hom::GetMinigameTable().Find(record);
        HOMMinigame* made = hom::HOMMinigameFactory::Get().Create(data->Type, data, room);
        minigames_.emplace_back(made);
        made->SetUI(&ui_);
        if (setup && !made->HasSetupFailed()) made->Setup();
        return dynamic_cast<T*>(made);
    }
    // Every piece back at home, the pointer released.
    static void AllHome(HOMSliderMinigame* m) {
        for (const auto& p : m->GetPieces()) {
            p->item->SetPosition(p->item->GetStartPosition());
            m->PosToCell(p->item->GetPosition(), p->column, p->row);
            p->correct = true;
        }
    }
    static SliderPiece* PieceOf(HOMSliderMinigame* m, const std::string& name) {
        for (const auto& p : m->GetPieces())
            if (p->item && p->item->GetName() == name) return p.get();
        return nullptr;
    }
    // One frame with the pointer at a pixel, the left button down or up.
    static void Frame(HOMMinigame* m, float x, float y, bool down) {
        input::MouseManager& mouse = input::MouseManager::GetInstance();
        mouse.HandleMove(Px(x, y));
        if (down != mouse.GetButton(0).down) {
            if (down)
                mouse.HandleButtonDown(0);
            else
                mouse.HandleButtonUp(0);
        }
        m->Update(0.02f);
    }
    // Hover, press, the pointer through the points, release.
    static void Drag(HOMMinigame* m, std::vector<std::pair<float, float>> path) {
        Frame(m, path.front().first, path.front().second, false);
        Frame(m, path.front().first, path.front().second, true);
        for (const auto& p : path) Frame(m, p.first, p.second, true);
        Frame(m, path.back().first, path.back().second, false);
    }
    static math::Vec2 At(HOMSliderMinigame* m, const std::string& name) {
        return PieceOf(m, name)->item->GetPosition();
    }
    static void ExpectAt(HOMSliderMinigame* m, const std::string& name, float x, float y) {
        const math::Vec2 p = At(m, name), want = Px(x, y);
        EXPECT_NEAR(p.x, want.x, 1e-5f) << name;
        EXPECT_NEAR(p.y, want.y, 1e-5f) << name;
    }

    CompletionUI ui_;
    std::vector<std::unique_ptr<HOMMinigame>> minigames_;
};

TEST_F(Slider, TheGridComesFromTheHomePositionsAndTheShuffleLeavesOneHole) {
    for (unsigned seed : {1u, 7u, 42u}) {
        std::srand(seed);
        HOMRoom* room = LoadRoom("eight");
        auto* m = Make<HOMPictureSlideMinigame>("fifteen", room);
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->GetColumns(), 3);
        EXPECT_EQ(m->GetRows(), 3);
        EXPECT_NEAR(m->GetOrigin().x, Px(100, 100).x, 1e-6f);
        EXPECT_NEAR(m->GetCellSize().y, Px(0, 20).y, 1e-6f);
        ASSERT_EQ(m->GetPieces().size(), 8u);
        std::set<std::pair<int, int>> cells;
        int misplaced = 0;
        for (const auto& p : m->GetPieces()) {
            cells.insert({p->column, p->row});
            EXPECT_GE(p->column, 0);
            EXPECT_LT(p->column, 3);
            EXPECT_GE(p->row, 0);
            EXPECT_LT(p->row, 3);
            const math::Vec2 at = m->CellToPos(p->column, p->row);
            EXPECT_NEAR(p->item->GetPosition().x, at.x, 1e-6f);
            EXPECT_NEAR(p->item->GetPosition().y, at.y, 1e-6f);
            EXPECT_EQ(p->correct, m->IsPieceCorrect(*p));
            misplaced += !p->correct;
        }
        EXPECT_EQ(cells.size(), 8u) << "two pieces share a cell";
        EXPECT_GT(misplaced, 0) << "seed " << seed;
        minigames_.clear();
    }
}

TEST_F(Slider, ANineItemGridWithoutRandomHoleWarnsAndMovesNothing) {
    vt_test::LogCapture log;
    HOMRoom* room = LoadRoom("nine");
    auto* m = Make<HOMPictureSlideMinigame>("fifteen", room);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(log.Has("Warning! Could not get a proper hole slot for minigame fifteen !!!"));
    for (const auto& p : m->GetPieces()) {
        EXPECT_TRUE(p->correct);
        EXPECT_NEAR(p->item->GetPosition().x, p->item->GetStartPosition().x, 1e-6f);
        EXPECT_NEAR(p->item->GetPosition().y, p->item->GetStartPosition().y, 1e-6f);
    }
}

TEST_F(Slider, GridErrorsAreLoggedAndFailTheSetup) {
    struct Case {
        const char* room;
        const char* record;
        const char* line;
    };
    for (const Case& c :
         {Case{"overlap", "overlap",
               "Error, some items are larger than the grid for minigame overlap !!!"},
          Case{"lone", "overlap", "Error setting up grid for minigame overlap !!!"},
          Case{"strip", "strip", "Error setting up grid for minigame strip !!!"},
          Case{"far", "overlap", "more than 4096 cells; the puzzle is refused"}}) {
        vt_test::LogCapture log;
        HOMRoom* room = LoadRoom(c.room);
        auto* m = Make<HOMPictureSlideMinigame>(c.record, room);
        ASSERT_NE(m, nullptr);
        EXPECT_TRUE(log.Has(c.line)) << c.room;
        EXPECT_TRUE(m->HasSetupFailed()) << c.room;
        EXPECT_EQ(m->GetColumns(), 0);
        minigames_.clear();
    }
}

TEST_F(Slider, ADragKeepsItsAxisIsRefusedWhereItOverlapsAndSnapsToTheNearerCell) {
    HOMRoom* room = LoadRoom("eight");
    auto* m = Make<HOMPictureSlideMinigame>("fifteen", room);
    ASSERT_NE(m, nullptr);
    AllHome(m);  // the hole at (2, 2)
    // t_1_2 (at 120, 140) to the right into the hole: it starts mostly horizontal, so the later
    // vertical pull does nothing; dropped 0.4 cells on, it goes back to its own cell.
    Frame(m, 130, 150, false);
    EXPECT_EQ(m->GetHovered(), PieceOf(m, "t_1_2"));
    Frame(m, 130, 150, true);
    EXPECT_EQ(m->GetDragged(), PieceOf(m, "t_1_2"));
    Frame(m, 136, 151, true);
    EXPECT_TRUE(m->IsHorizontalLock());
    ExpectAt(m, "t_1_2", 126, 140);
    Frame(m, 138, 120, true);  // straight up: only x follows
    ExpectAt(m, "t_1_2", 128, 140);
    Frame(m, 138, 120, false);
    EXPECT_EQ(m->GetDragged(), nullptr);
    EXPECT_FALSE(m->IsHorizontalLock());
    ExpectAt(m, "t_1_2", 120, 140);
    EXPECT_TRUE(PieceOf(m, "t_1_2")->correct);
    // 0.6 cells on: it snaps into the hole and is no longer home.
    Drag(m, {{130, 150}, {142, 150}});
    ExpectAt(m, "t_1_2", 140, 140);
    EXPECT_EQ(PieceOf(m, "t_1_2")->column, 2);
    EXPECT_FALSE(PieceOf(m, "t_1_2")->correct);
    // t_1_1 cannot go right (t_2_1 is there): the move is refused and it stays home.
    Drag(m, {{130, 130}, {135, 130}, {145, 130}});
    ExpectAt(m, "t_1_1", 120, 120);
    // Downwards into the hole the vertical axis is taken; the grid's edge stops it there.
    Drag(m, {{130, 130}, {130, 136}, {130, 175}});
    ExpectAt(m, "t_1_1", 120, 140);
    EXPECT_EQ(PieceOf(m, "t_1_1")->row, 2);
}

TEST_F(Slider, WithLockCorrectAPieceInItsHomeCellCannotBePickedUp) {
    HOMRoom* room = LoadRoom("eight");
    auto* m = Make<HOMPictureSlideMinigame>("locked", room);
    ASSERT_NE(m, nullptr);
    EXPECT_TRUE(m->GetLockCorrect());
    AllHome(m);
    SliderPiece* p = PieceOf(m, "t_1_2");
    p->item->SetPosition(m->CellToPos(2, 2));  // out of its home cell
    p->column = 2;
    p->correct = false;
    Frame(m, 110, 150, false);  // t_0_2, home
    Frame(m, 110, 150, true);
    EXPECT_EQ(m->GetDragged(), nullptr);
    Frame(m, 150, 150, false);
    Frame(m, 150, 150, true);
    EXPECT_EQ(m->GetDragged(), p);
}

TEST_F(Slider, TheEndClockHoldsTheWinBackAndAClickOutsideCutsItShort) {
    HOMRoom* room = LoadRoom("eight");
    auto* m = Make<HOMPictureSlideMinigame>("fifteen", room);
    ASSERT_NE(m, nullptr);
    AllHome(m);
    SliderPiece* p = PieceOf(m, "t_1_2");
    p->item->SetPosition(m->CellToPos(2, 2));
    p->column = 2;
    p->correct = false;
    EXPECT_FALSE(m->IsSolved());
    Drag(m, {{150, 150}, {131, 150}});  // back home
    EXPECT_TRUE(p->correct);
    EXPECT_FALSE(m->IsSolved());  // the end starts
    EXPECT_TRUE(m->IsEndPending());
    EXPECT_EQ(ui_.completes, 1);
    for (int i = 0; i < 20; ++i) m->Update(0.02f);  // 0.4 s of 0.5
    EXPECT_FALSE(m->IsSolved());
    Drag(m, {{110, 110}, {110, 130}});  // no drags while the end runs
    ExpectAt(m, "t_0_0", 100, 100);
    for (int i = 0; i < 6; ++i) m->Update(0.02f);
    EXPECT_TRUE(m->IsSolved());
    EXPECT_TRUE(m->IsWon());

    // A second game: the skip puts everything home, a click outside ends the wait.
    HOMRoom* other = LoadRoom("eight");
    std::srand(3);
    auto* skipped = Make<HOMPictureSlideMinigame>("fifteen", other);
    skipped->Skip();
    for (const auto& piece : skipped->GetPieces()) EXPECT_TRUE(skipped->IsPieceCorrect(*piece));
    EXPECT_FALSE(skipped->IsSolved());
    skipped->OnClickOutside();
    EXPECT_TRUE(skipped->IsSolved());
}

TEST_F(Slider, WithRandomHoleTheTakenPieceShowsAgainWhenThePictureIsWhole) {
    std::srand(5);
    HOMRoom* room = LoadRoom("nine");
    auto* m = Make<HOMPictureSlideMinigame>("hole", room);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetPieces().size(), 8u);
    HOMItem* hidden = m->GetHiddenItem();
    ASSERT_NE(hidden, nullptr);
    EXPECT_FALSE(hidden->IsVisible());
    m->Skip();
    EXPECT_FALSE(m->IsSolved());
    EXPECT_FALSE(m->IsSolved());  // WinDelay 0: remaining 0 is not yet below 0
    m->Update(0.02f);
    EXPECT_TRUE(m->IsSolved());
    // An unsolved start, solved by hand: the hidden piece's SHOW_ITEM runs.
    HOMRoom* again = LoadRoom("nine");
    std::srand(5);
    auto* g = Make<HOMPictureSlideMinigame>("hole", again);
    HOMItem* taken = g->GetHiddenItem();
    ASSERT_NE(taken, nullptr);
    AllHome(g);
    EXPECT_FALSE(g->IsSolved());
    EXPECT_TRUE(g->IsEndPending());
    for (int i = 0; i < 100 && !taken->IsVisible(); ++i) again->Update(0.05f);
    EXPECT_TRUE(taken->IsVisible());
}

// A forced move of a piece lying over another at the grid's right edge: both are clamped
// there, each still overlapping the other. Each pushes the other once; the chain ends.
TEST_F(Slider, AForcedPushClampedAtTheGridEdgeEnds) {
    HOMRoom* room = LoadRoom("eight");
    auto* m = Make<HOMPictureSlideMinigame>("fifteen", room);
    ASSERT_NE(m, nullptr);
    AllHome(m);
    SliderPiece* a = PieceOf(m, "t_2_0");
    SliderPiece* b = PieceOf(m, "t_2_1");
    b->item->SetPosition(Px(140, 110));  // half over a
    m->MovePiece(a, Px(30, 0), true, false);
    EXPECT_LE(m->GetLastPushDepth(), int(m->GetPieces().size()));
    EXPECT_GE(m->GetLastPushDepth(), 2);
    ExpectAt(m, "t_2_0", 140, 100);  // clamped at the right edge
    // The same chain round the whole grid: every piece moved at most once.
    for (const auto& p : m->GetPieces()) p->item->SetPosition(Px(140, 140));
    m->MovePiece(a, Px(0, 40), true, false);
    EXPECT_LE(m->GetLastPushDepth(), int(m->GetPieces().size()));
    for (const auto& p : m->GetPieces()) EXPECT_NEAR(p->item->GetPosition().x, Px(140, 0).x, 1e-6f);
}

TEST_F(Slider, RowsSlideAsOneAndALinedUpColumnVanishes) {
    std::srand(11);
    HOMRoom* room = LoadRoom("rows");
    auto* m = Make<HOMVertMatchSlideMinigame>("rows", room);
    ASSERT_NE(m, nullptr);
    ASSERT_EQ(m->GetSliderRows().size(), 2u);
    // The shuffle leaves no piece in its home column.
    for (const auto& row : m->GetSliderRows()) {
        ASSERT_EQ(row.pieces.size(), 3u);
        for (size_t i = 0; i < row.pieces.size(); ++i) {
            int home = 0, r = 0;
            m->HomeCell(*row.pieces[i], home, r);
            EXPECT_NE(home, row.pieces[i]->column);
            EXPECT_EQ(row.pieces[i]->column, int(i));
        }
    }
    // Lay the rows out by hand: a = a0 a1 a2, b = b1 b2 b0 (columns 0..2).
    auto place = [&](const char* name, int column) {
        SliderPiece* p = PieceOf(m, name);
        p->item->SetPosition(m->CellToPos(column, p->row));
        p->column = column;
    };
    place("a0", 0), place("a1", 1), place("a2", 2), place("b1", 0), place("b2", 1), place("b0", 2);
    auto& rows = const_cast<std::vector<HOMVertMatchSlideMinigame::SliderRow>&>(m->GetSliderRows());
    for (auto& row : rows)
        std::sort(row.pieces.begin(), row.pieces.end(),
                  [](const SliderPiece* x, const SliderPiece* y) { return x->column < y->column; });
    // No vertical moves: a downward pull does nothing.
    Drag(m, {{130, 130}, {130, 136}, {130, 150}});
    ExpectAt(m, "b2", 120, 120);
    // Row b one cell right: b1 b2 under a1 a2, b0 beyond the grid; the whole row moved.
    Drag(m, {{110, 130}, {115, 130}, {131, 130}});
    ExpectAt(m, "b1", 120, 120);
    ExpectAt(m, "b2", 140, 120);
    ExpectAt(m, "b0", 160, 120);
    EXPECT_EQ(PieceOf(m, "b0")->column, 3);
    EXPECT_EQ(m->GetMatchedColumn(), 1);  // a1 over b1
    EXPECT_FALSE(m->IsSolved());
    m->Update(0.02f);  // the column goes; a2 and b2 match at once in its place
    EXPECT_EQ(PieceOf(m, "a1"), nullptr);
    EXPECT_EQ(PieceOf(m, "b1"), nullptr);
    EXPECT_FALSE(room->FindItem("a1")->IsVisible());
    ExpectAt(m, "a2", 120, 100);
    ExpectAt(m, "b2", 120, 120);
    EXPECT_EQ(m->GetMatchedColumn(), 1);
    m->Update(0.02f);
    EXPECT_EQ(PieceOf(m, "a2"), nullptr);
    ExpectAt(m, "b0", 120, 120);
    EXPECT_FALSE(m->IsSolved());  // each row still has one piece
    // Row b left by one: b0 under a0, the last column goes and both rows are empty.
    Drag(m, {{130, 130}, {125, 130}, {110, 130}});
    ExpectAt(m, "b0", 100, 120);
    m->Update(0.02f);
    EXPECT_TRUE(m->GetPieces().empty());
    EXPECT_FALSE(m->IsSolved());
    m->Update(0.02f);
    EXPECT_TRUE(m->IsSolved());
}

}  // namespace
