// The card-table board: half-tile anchors, layer growth, covering, picking, visiting orders,
// the tile bag, and TableTop files read and written in the Lua writer's format.
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/data_limits.h"
#include "minigames/cards/table_base.h"
#include "render/graphics.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using hom::TableBase;
using hom::TableTile;
using vt_test::LogCapture;

int g_live = 0;  // tiles alive

class CountedTile : public TableTile {
public:
    CountedTile(const std::string& name, int value) {
        name_ = name;
        value_ = value;
        ++g_live;
    }
    ~CountedTile() override { --g_live; }
};

class Board : public TableBase {
public:
    Board() { tile_size_ = math::Vec2(0.1f, 0.2f); }
    TableTile* CreateTile(const std::string& name, int value) override {
        return new CountedTile(name, value);
    }
    CountedTile* Put(int layer, int column, int row) {
        auto* t = new CountedTile("card", 0);
        if (AddTile(t, layer, column, row)) return t;
        delete t;
        return nullptr;
    }
};

class CardBoard : public ::testing::Test {
protected:
    void SetUp() override {
        UpdateScreenGlobals(1024, 768);
        g_live = 0;
    }
    void TearDown() override { EXPECT_EQ(g_live, 0) << "tiles leaked or deleted twice"; }
    std::string Write(const std::string& name, const std::string& text) {
        vt_test::WriteFile(dir_ / name, text);
        return dir_ / name;
    }
    vt_test::TempFolder dir_{"card_board"};
    LogCapture log_{LogCapture::Form::MessageOnly};
};

TEST_F(CardBoard, TilesOfOneLayerKeepTheirThreeByThreeBlocksFree) {
    Board board;
    ASSERT_NE(board.Put(0, 2, 2), nullptr);
    struct Case {
        int column, row;
        bool placed;
    } cases[] = {{3, 2, false}, {3, 3, false},  {1, 1, false},  {4, 2, true},
                 {2, 4, true},  {-1, 0, false}, {10, 0, false}, {9, 9, true}};
    for (const Case& c : cases)
        EXPECT_EQ(board.Put(0, c.column, c.row) != nullptr, c.placed) << c.column << "," << c.row;
    EXPECT_EQ(board.GetLayer(0)->CountTiles(), 4);
    // Placing a tile that already lies in the layer is refused.
    TableTile* t = board.GetTileAt(2, 2);
    EXPECT_FALSE(board.GetLayer(0)->Place(t, 6, 6));
}

TEST_F(CardBoard, AddTileGrowsByOneLayerOnlyOverAFilledTop) {
    Board board;
    EXPECT_NE(board.Put(-3, 0, 0), nullptr);  // a negative index is layer 0
    EXPECT_EQ(board.GetLayerCount(), 1);
    CountedTile* up = board.Put(7, 0, 0);  // above the top: one new layer
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(board.GetLayerCount(), 2);
    EXPECT_EQ(up->GetLayerIndex(), 1);
    // Taken off, the tile belongs to the test; the top layer is empty again, so a tile aimed at
    // layer 7 lands in it and no layer is added.
    ASSERT_TRUE(board.RemoveTile(up));
    EXPECT_EQ(up->GetLayer(), nullptr);
    delete up;
    CountedTile* lone = board.Put(7, 4, 4);
    ASSERT_NE(lone, nullptr);
    EXPECT_EQ(lone->GetLayerIndex(), 1);
    EXPECT_EQ(board.GetLayerCount(), 2);
}

TEST_F(CardBoard, AHigherTileOverAnyHalfCellCoversAndPicksFirst) {
    Board board;
    CountedTile* low = board.Put(0, 4, 4);
    CountedTile* high = board.Put(1, 5, 5);  // diagonally next to it: overlaps one half-cell
    ASSERT_TRUE(low && high);
    EXPECT_EQ(board.IsUncovered(low), nullptr);
    EXPECT_EQ(board.IsUncovered(high), board.GetLayer(1));
    CountedTile* far = board.Put(0, 8, 4);
    CountedTile* beside = board.Put(1, 6, 2);  // two columns away from `far`: no overlap
    ASSERT_TRUE(far && beside);
    EXPECT_NE(board.IsUncovered(far), nullptr);

    // Points in screen units (a tile is 0.1 x 0.2, anchors 0.05 x 0.1 apart).
    struct Case {
        float x, y;
        const TableTile* picked;
    } cases[] = {{0.21f, 0.41f, low},   // its top-left half-cell
                 {0.27f, 0.55f, high},  // the half-cell both share: the higher layer wins
                 {0.47f, 0.41f, far},   // the right half: found one anchor to the left
                 {0.47f, 0.55f, far},   // the bottom right half-cell: one anchor up and left
                 {0.02f, 0.02f, nullptr}};
    for (const Case& c : cases) EXPECT_EQ(board.PickTile(math::Vec2(c.x, c.y)), c.picked) << c.x;

    // A board without a tile size has no anchors and picks nothing.
    Board flat;
    flat.SetTileSize(math::Vec2(0.0f, 0.0f));
    int column = -7, row = -7;
    EXPECT_FALSE(flat.PosToAnchor(math::Vec2(0.5f, 0.5f), column, row));
    EXPECT_EQ(flat.PickTile(math::Vec2(0.5f, 0.5f)), nullptr);
}

TEST_F(CardBoard, VisitingOrders) {
    Board board;
    board.Put(0, 0, 0);
    board.Put(0, 4, 0);
    board.Put(0, 0, 4);
    board.Put(1, 2, 2);
    using Seq = std::vector<std::pair<int, int>>;
    struct Case {
        int order;
        Seq anchors;
    } cases[] = {
        {0, {{0, 0}, {4, 0}, {0, 4}, {2, 2}}},  // layers bottom up, rows top down
        {1, {{2, 2}, {0, 0}, {4, 0}, {0, 4}}},  // layers top down
        {2, {{4, 0}, {0, 0}, {0, 4}, {2, 2}}},  // columns right to left
        {4, {{0, 4}, {0, 0}, {4, 0}, {2, 2}}},  // rows bottom up
        {8, {{0, 0}, {0, 4}, {4, 0}, {2, 2}}},  // column by column
    };
    for (const Case& c : cases) {
        Seq seen;
        board.ForEachTile(
            [](TableTile** cell, TableBase*, void* user) {
                static_cast<Seq*>(user)->emplace_back((*cell)->GetColumn(), (*cell)->GetRow());
            },
            &seen, c.order);
        EXPECT_EQ(seen, c.anchors) << "order " << c.order;
    }
}

TEST_F(CardBoard, ResizeKeepsWhatFitsAndDeletesTheRest) {
    Board board;
    board.Put(0, 1, 1);
    board.Put(0, 8, 8);
    board.Put(1, 8, 1);
    board.SetSize(6, 12);
    EXPECT_EQ(board.CountTiles(), 1);
    EXPECT_EQ(g_live, 1);
    EXPECT_EQ(board.GetLayer(1)->GetWidth(), 6);
    EXPECT_NE(board.GetTileAt(1, 1), nullptr);
    EXPECT_NE(board.Put(0, 4, 10), nullptr);  // the new rows take tiles
}

TEST_F(CardBoard, TheBagGivesEveryValueItsUsesBeforeStartingOver) {
    std::srand(3);
    hom::TileBag bag(52, 1);
    std::set<int> seen;
    for (int i = 0; i < 52; ++i) seen.insert(bag.Draw());
    EXPECT_EQ(seen.size(), 52u);
    EXPECT_EQ(*seen.begin(), 1);
    EXPECT_EQ(*seen.rbegin(), 52);
    EXPECT_EQ(bag.Remaining(), 0);
    const int again = bag.Draw();  // the 53rd starts over
    EXPECT_EQ(bag.Remaining(), 51);
    EXPECT_EQ(bag.GetUses(again), 1);
    bag.PutBack(again);
    EXPECT_EQ(bag.Remaining(), 52);
    bag.PutBack(again);  // nothing more to give back
    EXPECT_EQ(bag.Remaining(), 52);

    hom::TileBag twice(52, 2);
    std::vector<int> uses(53, 0);
    for (int i = 0; i < 104; ++i) ++uses[size_t(twice.Draw())];
    for (int v = 1; v <= 52; ++v) EXPECT_EQ(uses[size_t(v)], 2) << v;
}

const char* const kBoardFile = R"(TableTop = {
   Height = 8,
   Layers = {
      { Tiles = { { X = 2, Y = 2, Name = "card", Value = 3 }, { X = 3, Y = 2, Name = "card" },
                  { X = 30, Y = 1, Name = "card" }, { X = 4, Y = 2 } } },
      { LayerID = 1, Tiles = { { X = 3, Y = 3, Name = "deck" } } },
   },
   Decos = { { Pos = { 0.5, 0.25 }, Image = "wall.png", Layer = 2, Rotation = 1 }, { Image = "top.png" },
             { Image = "low.png", Layer = 0 } },
}
)";

TEST_F(CardBoard, BoardFilesLoadWithTheirDefaultsAndSaveInTheWritersFormat) {
    Board board;
    ASSERT_TRUE(board.Load(Write("board.lua", kBoardFile)));
    EXPECT_EQ(board.GetWidth(), 10);
    EXPECT_EQ(board.GetHeight(), 8);
    ASSERT_EQ(board.GetLayerCount(), 2);
    // The overlapping tile and the one outside the grid were deleted.
    EXPECT_EQ(board.GetLayer(0)->CountTiles(), 2);
    EXPECT_EQ(g_live, 3);
    EXPECT_EQ(board.GetTileAt(2, 2)->GetValue(), 3);
    EXPECT_EQ(board.GetTileAt(4, 2)->GetName(), "");
    EXPECT_EQ(board.GetTileAt(3, 3)->GetName(), "deck");
    ASSERT_EQ(board.GetDecos().size(), 3u);
    EXPECT_EQ(board.GetDecos()[0]->GetImage(), "low.png");  // sorted by layer
    EXPECT_EQ(board.GetDecos()[1]->GetRotation(), 1);
    EXPECT_EQ(board.GetDecos()[2]->GetLayer(), 5);

    const std::string first = dir_ / "first.lua";
    ASSERT_TRUE(board.Save(first));
    EXPECT_EQ(vt_test::ReadFile(first),
              "TableTop = \n{ \n   Width = 10,\n   Height = 8,\n   Background = \"\",\n"
              "   Layers = \n   { \n      { \n         LayerID = 0,\n         Tiles = \n"
              "         { \n            { \n               X = 2,\n               Y = 2,\n"
              "               Name = \"card\",\n               Value = 3,\n            }, \n"
              "            { \n               X = 4,\n               Y = 2,\n"
              "               Name = \"\",\n               Value = 0,\n            }, \n"
              "         }, \n      }, \n      { \n         LayerID = 1,\n         Tiles = \n"
              "         { \n            { \n               X = 3,\n               Y = 3,\n"
              "               Name = \"deck\",\n               Value = 0,\n            }, \n"
              "         }, \n      }, \n   }, \n   Decos = \n   { \n      { \n"
              "         Pos = { 0.000000, 0.000000 },\n         Image = \"low.png\",\n"
              "         Layer = 0,\n         Rotation = 0,\n      }, \n      { \n"
              "         Pos = { 0.500000, 0.250000 },\n         Image = \"wall.png\",\n"
              "         Layer = 2,\n         Rotation = 1,\n      }, \n      { \n"
              "         Pos = { 0.000000, 0.000000 },\n         Image = \"top.png\",\n"
              "         Layer = 5,\n         Rotation = 0,\n      }, \n   }, \n}\n\n");
    Board again;
    ASSERT_TRUE(again.Load(first));
    const std::string second = dir_ / "second.lua";
    ASSERT_TRUE(again.Save(second));
    EXPECT_EQ(vt_test::ReadFile(second), vt_test::ReadFile(first));

    // A file that cannot be run leaves the board cleared.
    EXPECT_FALSE(board.Load(dir_ / "missing.lua"));
    EXPECT_EQ(log_.Count("Unable to load board from " + (dir_ / "missing.lua") + "!"), 1);
    EXPECT_EQ(board.GetLayerCount(), 0);
    EXPECT_TRUE(board.GetDecos().empty());
    EXPECT_FALSE(board.Save(dir_ / "no_folder/x.lua"));
}

// A board of as many decorations as its bound, over eleven layers: all read, sorted by layer,
// those of one layer in file order (the order of adding them one by one), each sorted once.
TEST_F(CardBoard, DecorationsAtTheirBoundAreReadSortedByLayer) {
    const long long n = limits::kDriftingElements;
    Board board;
    ASSERT_TRUE(board.Load(Write("decos.lua",
                                 "TableTop = { Decos = {} }\n"
                                 "for i = 1, " +
                                     std::to_string(n) +
                                     " do TableTop.Decos[i] = { Image = 'd.png', "
                                     "Layer = (i * 7919) % 11, Rotation = i } end\n")));
    const auto& decos = board.GetDecos();
    ASSERT_EQ(decos.size(), size_t(n));
    for (size_t i = 1; i < decos.size(); ++i) {
        ASSERT_LE(decos[i - 1]->GetLayer(), decos[i]->GetLayer()) << i;
        if (decos[i - 1]->GetLayer() == decos[i]->GetLayer()) {
            ASSERT_LT(decos[i - 1]->GetRotation(), decos[i]->GetRotation()) << i;
        }
    }
}

TEST_F(CardBoard, AHeaderOnlyLoadResizesTheLayersItKeeps) {
    Board board;
    board.Put(0, 1, 1);
    board.Put(0, 8, 8);
    ASSERT_TRUE(
        board.Load(Write("small.lua", "TableTop = { Width = 5, Height = 4 }"), hom::TABLE_HEADER));
    EXPECT_EQ(board.GetWidth(), 5);
    ASSERT_EQ(board.GetLayerCount(), 1);
    EXPECT_EQ(board.GetLayer(0)->GetWidth(), 5);
    EXPECT_EQ(board.GetLayer(0)->GetHeight(), 4);
    EXPECT_EQ(board.CountTiles(), 1);  // the tile past the new edge is gone (deleted)
    EXPECT_EQ(board.GetTileAt(4, 3), nullptr);
    CountedTile* inside = board.Put(0, 3, 3);
    ASSERT_NE(inside, nullptr);
    EXPECT_EQ(board.GetTileAt(3, 3), inside);
}

// A LayerID off its place (here the largest int) once overflowed the look above the layer and
// left the covered tile below counted as uncovered.
TEST_F(CardBoard, LayersKeepTheirPlaceWhateverTheirLayerId) {
    Board board;
    ASSERT_TRUE(board.Load(Write("ids.lua", R"(TableTop = { Layers = {
        { LayerID = 2147483647, Tiles = { { X = 3, Y = 3, Name = "low" } } },
        { LayerID = -4, Tiles = { { X = 4, Y = 3, Name = "high" } } },
    } })")));
    ASSERT_EQ(board.GetLayerCount(), 2);
    EXPECT_EQ(board.GetLayer(0)->GetIndex(), 0);
    EXPECT_EQ(board.GetLayer(1)->GetIndex(), 1);
    EXPECT_TRUE(log_.Has("Table layer 0 has LayerID 2147483647; its place on the board is kept"));
    EXPECT_TRUE(log_.Has("Table layer 1 has LayerID -4"));
    const TableTile* low = board.GetLayer(0)->GetTile(3, 3);
    const TableTile* high = board.GetLayer(1)->GetTile(4, 3);
    ASSERT_TRUE(low && high);
    EXPECT_EQ(board.IsUncovered(low), nullptr);
    EXPECT_EQ(board.IsUncovered(high), board.GetLayer(1));
    EXPECT_TRUE(board.GetLayer(0)->IsOccupiedAbove(4, 3));
    board.GetLayer(1)->SetIndex(2147483647);
    EXPECT_FALSE(board.GetLayer(1)->IsOccupiedAbove(4, 3));
}

}  // namespace
