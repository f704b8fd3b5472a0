// Background scenes: the file (load, save, the same bytes again, failures), tiles and the
// camera, the two layers, paths and waypoints, prefabs, reset, the editor hosting and the Lua
// class.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/write_lua.h"
#include "editor/framework/editor_brush.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "uikit/ui_manager.h"

namespace {

using background::BGElement;
using background::BGScene;
using math::Vec2;

// Puts the images and the particle file that the scene files name into the data folder; the scenes
// are local to each test. Much of what is tested is that a scene read from a file equals one built
// by calls, and that saving what was loaded gives the same bytes.
class BGSceneTest : public scenetest::SceneTest {
protected:
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        PutSolid("img/boat.tga", 64, 32);
        PutSolid("img/cloud.tga", 32, 16);
        PutSolid("img/glow.tga", 16, 16);
        PutSolid("img/water.tga", 32, 32);
        for (const char* t : {"00", "10", "01", "11"})
            PutSolid(std::string("img/tile") + t + ".tga", 8, 8);
        PutText("effects/dots.p2d",
                "Part2D = { { Image = 'img/glow.tga', MaxC = 20, GenRate = 0.01, "
                "Lifespan = { 1, 1 } } }");
    }
    // Reads from the fixtures directory, not from the data folder, so a test has to store the text
    // with PutText before a scene can load it.
    static std::string Fixture(const std::string& name) {
        return vt_test::ReadFile(std::string(VT_FIXTURES_DIR) + "/scene/" + name);
    }
    // Names of a layer's elements' kinds, in order.
    static std::vector<std::string> Kinds(const std::vector<std::unique_ptr<BGElement>>& layer) {
        // Names instead of pointers let one comparison check which elements a layer got and in
        // which order.
        std::vector<std::string> out;
        for (const auto& e : layer) out.push_back(e->GetTypeName());
        return out;
    }
    // The element is not in the scene yet: the caller owns it until AddElement takes it, and has
    // to keep a raw pointer beforehand to look at it later.
    static std::unique_ptr<BGElement> Decal(BGScene& scene, Vec2 pos, Vec2 size, float sort) {
        auto e = background::CreateElement(&scene, "decal");
        e->Pos = pos;
        e->Size = size;
        e->Sort = sort;
        return e;
    }
};

TEST_F(BGSceneTest, LoadThenSaveGivesTheSameFile) {
    // The comparison is byte for byte, so the fixture has to be in exactly the form Save writes,
    // with its order, spaces and decimals.
    const std::string original = Fixture("roundtrip_scene.lua");
    PutText("scene.lua", original);
    BGScene scene;
    ASSERT_TRUE(scene.Load("scene.lua"));
    // The file's one Background list is split over two layers, each in ascending Sort.
    EXPECT_EQ(Kinds(scene.GetFrontLayer()),
              (std::vector<std::string>{"decal", "pandecal", "bobdecal", "partsys"}));
    EXPECT_EQ(Kinds(scene.GetBackLayer()),
              (std::vector<std::string>{"glowdecal", "uvdecal", "rotdecal"}));
    ASSERT_EQ(scene.GetPaths().size(), 2u);
    EXPECT_EQ(scene.GetPaths()[1]->spline.GetNumControlPoints(), 2);
    // The highest id in the file, from which the next path without an id goes on.
    EXPECT_EQ(scene.GetLastPathId(), 7);
    ASSERT_EQ(scene.GetWaypoints().size(), 3u);
    EXPECT_EQ(scene.GetTile(1, 1)->image, "img/tile11.tga");
    EXPECT_EQ(scene.GetTile(1, 0)->rot, 1);
    auto* ps = dynamic_cast<background::BGPartSys*>(scene.GetFrontLayer()[3].get());
    ASSERT_NE(ps, nullptr);
    EXPECT_NE(ps->GetSystem(), nullptr);

    ASSERT_TRUE(scene.Save("again.lua"));
    EXPECT_EQ(ReadData("again.lua"), original);
    // And once more through a scene that only ever saw the written file.
    BGScene second;
    ASSERT_TRUE(second.Load("again.lua"));
    ASSERT_TRUE(second.Save("third.lua"));
    EXPECT_EQ(ReadData("third.lua"), original);
}

TEST_F(BGSceneTest, TiledSceneAtTheDefaultTileSizeSavesTheSameFileAfterALoad) {
    // 512-pixel tiles are 2/3 of the height: written with six decimals, three of them no
    // longer add up to the Max written beside them.
    BGScene made;
    // The tile height 512 / 768 is written as 0.666667, and three of those make 2.000001, while
    // Max is written as 2.000000. A load that kept the product would write another Max the next
    // time.
    made.SetTileGrid(2, 3, made.GetTileSize());
    made.SetTile(1, 2, "img/tile11.tga", 1);
    ASSERT_TRUE(made.Save("first.lua"));
    const std::string first = ReadData("first.lua");
    // Makes sure that the file holds the rounded Max, without which the comparisons below would
    // prove little.
    ASSERT_NE(first.find("2.000000"), std::string::npos);
    BGScene loaded;
    ASSERT_TRUE(loaded.Load("first.lua"));
    EXPECT_FLOAT_EQ(loaded.GetMax().y, 2.0f);
    ASSERT_TRUE(loaded.Save("second.lua"));
    EXPECT_EQ(ReadData("second.lua"), first);
    // A second round shows that the values have settled and do not drift by one digit per save.
    BGScene again;
    ASSERT_TRUE(again.Load("second.lua"));
    ASSERT_TRUE(again.Save("third.lua"));
    EXPECT_EQ(ReadData("third.lua"), first);
}

TEST_F(BGSceneTest, SaveLeavesOutTheTablesOfWhatTheSceneHasNot) {
    BGScene scene;
    // A new scene has a grid of its own, which has to go before the tile table can be left out.
    scene.ClearTiles();
    ASSERT_TRUE(scene.Save("empty.lua"));
    const std::string text = ReadData("empty.lua");
    EXPECT_EQ(text.find("Waypoints"), std::string::npos);
    EXPECT_EQ(text.find("BackgroundTiles"), std::string::npos);
    // Paths is the exception: its table is written even when empty, and its exact spacing belongs
    // to the format.
    EXPECT_NE(text.find("   Paths = \n   { \n   }, \n"), std::string::npos);
}

TEST_F(BGSceneTest, FailingSaveReturnsFalseAndKeepsTheOldFile) {
    PutText("kept.lua", "BGScene = {}");
    BGScene scene;
    // A folder that does not exist, and a target that is a folder.
    EXPECT_FALSE(scene.Save("no/such/folder/scene.lua"));
    // Writing a file into it is what makes the folder; "adir" then exists but cannot be replaced
    // by a scene file.
    ASSERT_TRUE(vt_test::WriteFile(dir_ + "/adir/x.txt", "x"));
    EXPECT_FALSE(scene.Save("adir"));
    // The same scene saves where the target can be written, so the two failures come from their
    // targets and not from its contents.
    EXPECT_TRUE(scene.Save("kept.lua"));
    EXPECT_NE(ReadData("kept.lua"), "BGScene = {}");
}

TEST_F(BGSceneTest, BackgroundImageReplacesTheGridByOneTileOfItsSize) {
    PutSolid("img/sky.tga", 256, 128);
    // Width and Height are there to be overruled: with a BackgroundImg the grid becomes 1 x 1.
    PutText("bg.lua",
            "BGScene = { Info = { BackgroundImg = 'img/sky.tga', Width = 3, Height = 2 } }");
    BGScene scene;
    ASSERT_TRUE(scene.Load("bg.lua"));
    EXPECT_EQ(scene.GetGridWidth(), 1);
    EXPECT_EQ(scene.GetGridHeight(), 1);
    // The tile takes the image's size in screen units, 256 / 1024 = 0.25 by 128 / 768 = 0.1667,
    // and the camera bounds follow from it.
    EXPECT_NEAR(scene.GetTileSize().x, 256.0f / 1024.0f, 1e-6f);
    EXPECT_NEAR(scene.GetTileSize().y, 128.0f / 768.0f, 1e-6f);
    EXPECT_NEAR(scene.GetMax().x, 0.25f, 1e-6f);
    EXPECT_EQ(scene.GetTile(0, 0)->image, "img/sky.tga");
    // One texel in from every side.
    EXPECT_NEAR(scene.GetTile(0, 0)->sprite.GetUV0().x, 1.0f / 256.0f, 1e-6f);
    EXPECT_NEAR(scene.GetTile(0, 0)->sprite.GetUV1().y, 1.0f - 1.0f / 128.0f, 1e-6f);
    // The image is not changed into the scene's BackgroundImg by SetBackground itself.
    BGScene other;
    other.SetBackground("img/sky.tga");
    EXPECT_TRUE(other.HasTiles());
    EXPECT_EQ(other.GetBackgroundImage(), "");
    // A missing image does not keep the sky shown before: the scene is left without tiles.
    other.SetBackground("img/missing.tga");
    EXPECT_FALSE(other.HasTiles());
}

TEST_F(BGSceneTest, TileGridSetsTheCameraBoundsWhateverTheFileSays) {
    PutText("grid.lua",
            "BGScene = { Info = { Width = 4, Height = 3, TileSize = { 0.5, 0.6666667 }, "
            "Min = { -5, -5 }, Max = { 9, 9 } }, "
            "BackgroundTiles = { { Img = 'img/tile00.tga' }, { Img = 'img/tile10.tga' }, "
            "{ Img = 'img/tile01.tga', x = 3, y = 2, Rot = 2 } } }");
    BGScene scene;
    ASSERT_TRUE(scene.Load("grid.lua"));
    // The file's Min and Max are overruled by the grid: 4 tiles of 0.5 and 3 of 0.6666667 both
    // make 2.0, counted from 0.
    EXPECT_FLOAT_EQ(scene.GetMin().x, 0.0f);
    EXPECT_FLOAT_EQ(scene.GetMax().x, 2.0f);
    EXPECT_NEAR(scene.GetMax().y, 2.0f, 1e-5f);
    // Entries without x and y fill the grid in reading order.
    EXPECT_EQ(scene.GetTile(1, 0)->image, "img/tile10.tga");
    EXPECT_EQ(scene.GetTile(3, 2)->image, "img/tile01.tga");
    // The file's Rot goes on to the sprite as its flip mode.
    EXPECT_EQ(scene.GetTile(3, 2)->sprite.GetFlipMode(), 2);
    // A cell that no entry names is still there, with an empty image name.
    EXPECT_EQ(scene.GetTile(2, 0)->image, "");
    // Out of the grid: ignored.
    scene.SetTile(4, 0, "img/tile00.tga", 0);
    // A negative column must not reach a neighbouring cell through the index arithmetic either;
    // the first cell is checked for that.
    scene.SetTile(-1, 0, "img/tile00.tga", 0);
    EXPECT_EQ(scene.GetTile(0, 0)->image, "img/tile00.tga");
}

TEST_F(BGSceneTest, TilesTooSmallToDrawAreRefusedWithALine) {
    // Each would walk 1/tile tiles a side every frame (10^7 x 10^7 for the first).
    for (const char* size : {"{ 1e-7, 1e-7 }", "{ 0.5, 0.001 }", "{ 0, 0 }", "{ -1, 0.5 }"}) {
        SCOPED_TRACE(size);
        // A capture for each size, so that the count of one line starts from zero every time.
        vt_test::LogCapture log;
        PutText("tiny.lua", std::string("BGScene = { Info = { Width = 2, Height = 2, TileSize = ") +
                                size + " }, BackgroundTiles = { { Img = 'img/tile00.tga' } } }");
        BGScene scene;
        // A refused tile size is no failure of the file: Load still returns true, and only the
        // tiles are missing. One side is enough to refuse both: in { 0.5, 0.001 } only the height
        // is under 1/256 = 0.0039.
        ASSERT_TRUE(scene.Load("tiny.lua"));
        EXPECT_EQ(log.Count("Background tiny.lua: TileSize "), 1) << log.All();
        EXPECT_TRUE(log.Has("refused (at least 1/256 of the screen)!"));
        EXPECT_FALSE(scene.HasTiles());
        scene.RenderBackground(1.0f);
        EXPECT_EQ(scene.GetTilesDrawn(), 0);
    }
    // Made in code rather than read: not drawn, told once.
    vt_test::LogCapture log;
    BGScene scene;
    // SetTileGrid takes the size as it is, so the drawing has a check of its own. It runs every
    // frame, which is why the line must come once and not three times.
    scene.SetTileGrid(2, 2, Vec2(1e-6f, 1e-6f));
    scene.SetTile(0, 0, "img/tile00.tga", 0);
    for (int frame = 0; frame < 3; ++frame) scene.RenderBackground(1.0f);
    EXPECT_EQ(scene.GetTilesDrawn(), 0);
    EXPECT_EQ(log.Count("are not drawn"), 1);
    // The smallest tile allowed draws.
    scene.SetTileGrid(2, 2, Vec2(1.0f / 256.0f, 1.0f / 256.0f));
    scene.SetTile(0, 0, "img/tile00.tga", 0);
    scene.RenderBackground(1.0f);
    EXPECT_GT(scene.GetTilesDrawn(), 0);
}

TEST_F(BGSceneTest, CameraStaysInItsBoundsAndScrollsAtTheScreenEdges) {
    BGScene scene;
    scene.SetMax(Vec2(2.0f, 1.0f));
    // At zoom 2 the screen shows half a unit, so the furthest camera position is Max - 0.5: 1.5
    // across and 0.5 down.
    scene.RenderBackground(2.0f);  // the zoom of the last drawing clamps the camera
    scene.SetCameraPos(Vec2(5.0f, 5.0f));
    EXPECT_FLOAT_EQ(scene.GetCameraPos().x, 1.5f);
    EXPECT_FLOAT_EQ(scene.GetCameraPos().y, 0.5f);
    // Goes back to zoom 1 for what follows; until the next drawing the old zoom would still clamp
    // the camera.
    scene.RenderBackground(1.0f);
    scene.SetMax(Vec2(0.8f, 1.0f));
    scene.SetCameraPos(Vec2(0.3f, 0.0f));
    // The right bound wins when the scene is narrower than the view: 0.8 - 1 = -0.2, although that
    // is left of Min.
    EXPECT_NEAR(scene.GetCameraPos().x, -0.2f, 1e-6f);  // narrower than a screen

    scene.SetMax(Vec2(2.0f, 2.0f));
    scene.SetCameraPos(Vec2(0.5f, 0.5f));
    // Half a second of scrolling moves the camera by 0.4, so y goes from 0.5 to 0.1.
    ASSERT_TRUE(scene.ScrollAtEdges(Vec2(0.01f, 0.01f), 0.5f));
    // In a corner the second step starts again from the old x: only the vertical one stays.
    EXPECT_FLOAT_EQ(scene.GetCameraPos().x, 0.5f);
    EXPECT_FLOAT_EQ(scene.GetCameraPos().y, 0.1f);
    scene.ScrollAtEdges(Vec2(0.99f, 0.5f), 0.5f);
    // 0.5 + 0.4 = 0.9, still short of the limit of 1.0, so the clamp has no part in this value.
    EXPECT_FLOAT_EQ(scene.GetCameraPos().x, 0.9f);
    // 0.98 and 0.02 are the edges themselves; scrolling starts beyond them.
    scene.ScrollAtEdges(Vec2(0.98f, 0.02f), 0.5f);  // the comparisons are strict
    EXPECT_FLOAT_EQ(scene.GetCameraPos().x, 0.9f);
    EXPECT_FLOAT_EQ(scene.GetCameraPos().y, 0.1f);
}

TEST_F(BGSceneTest, TilesLeftOfTheOriginMirrorTheColumnsToTheRight) {
    BGScene scene;
    scene.SetTileGrid(3, 1, Vec2(0.5f, 512.0f / 768.0f));
    scene.SetTile(0, 0, "img/tile00.tga", 0);
    scene.SetTile(1, 0, "img/tile10.tga", 0);
    scene.SetTile(2, 0, "img/tile01.tga", 0);
    // Without a negative Min the camera would be clamped at 0 and the mirrored columns would never
    // come into view.
    scene.SetMin(Vec2(-1.0f, 0.0f));
    scene.SetCameraPos(Vec2(-0.6f, 0.0f));
    scene.RenderBackground(1.0f);
    // Index -1 (x -0.5) shows column 1, index -2 (x -1.0) column 2, index 0 column 0.
    EXPECT_NEAR(scene.GetTile(1, 0)->sprite.GetPosition().x, 0.1f, 1e-5f);
    EXPECT_NEAR(scene.GetTile(2, 0)->sprite.GetPosition().x, -0.4f, 1e-5f);
    EXPECT_NEAR(scene.GetTile(0, 0)->sprite.GetPosition().x, 0.6f, 1e-5f);
    EXPECT_GT(scene.GetTilesDrawn(), 2);
}

TEST_F(BGSceneTest, FileThatDoesNotRunIsLoggedAndLeavesTheSceneAsItWas) {
    PutText("scene.lua", Fixture("roundtrip_scene.lua"));
    PutText("broken.lua", "BGScene = {");
    BGScene scene;
    ASSERT_TRUE(scene.Load("scene.lua"));
    EXPECT_FALSE(scene.Load("missing.lua"));
    EXPECT_TRUE(log_.Has("Unable to load Background missing.lua!  [MSG_ERROR]"));
    EXPECT_FALSE(scene.Load("broken.lua"));
    // The path is taken over even by a load that fails, so a following look at it gives the broken
    // file, while the contents are still those of scene.lua.
    EXPECT_EQ(scene.GetFilePath(), "broken.lua");
    EXPECT_EQ(scene.GetFrontLayer().size(), 4u);
    EXPECT_EQ(scene.GetPaths().size(), 2u);
    EXPECT_EQ(scene.GetWaypoints().size(), 3u);
    // A file without a BGScene table empties the scene; the grid's names stay.
    PutText("none.lua", "Other = {}");
    // Running without an error is enough for success; the missing table is read as a scene with
    // nothing in it.
    EXPECT_TRUE(scene.Load("none.lua"));
    EXPECT_TRUE(scene.GetFrontLayer().empty());
    EXPECT_TRUE(scene.GetPaths().empty());
    // The tile's image is released but its name kept, so a name alone does not mean that the tile
    // can be drawn.
    EXPECT_FALSE(scene.GetTile(0, 0)->sprite.HasImage());
    EXPECT_EQ(scene.GetTile(0, 0)->image, "img/tile00.tga");
}

TEST_F(BGSceneTest, ElementsGoToTheirLayerBySortAndUnknownKindsAreSkippedWithALogLine) {
    PutText("kinds.lua",
            "BGScene = { Background = { "
            "{ Type = 'DECAL', Sort = 2, SpriteImg = 'img/boat.tga' }, "
            "{ Type = 'PanDecal', Sort = -0.5, SpriteImg = 'img/cloud.tga' }, "
            "{ Type = 'teapot', Sort = 1 }, { Sort = 1 }, 42, "
            "{ Type = 'decal', Sort = 0, SpriteImg = 'img/glow.tga' }, "
            "{ Type = 'glowdecal', Sort = -3, SpriteImg = 'img/glow.tga' } } }");
    BGScene scene;
    ASSERT_TRUE(scene.Load("kinds.lua"));
    // Type names are matched without case, and Sort 0 belongs to the front layer: only negative
    // values go to the back.
    ASSERT_EQ(Kinds(scene.GetFrontLayer()), (std::vector<std::string>{"decal", "decal"}));
    EXPECT_FLOAT_EQ(scene.GetFrontLayer()[0]->Sort, 0.0f);
    // The file has -0.5 before -3; the layer has them in ascending order.
    EXPECT_EQ(Kinds(scene.GetBackLayer()), (std::vector<std::string>{"glowdecal", "pandecal"}));
    EXPECT_TRUE(log_.Has("Background element of unknown type teapot skipped in kinds.lua"));
    // Only the teapot gets a line. The entry without a Type and the number 42 are passed over
    // silently.
    EXPECT_EQ(log_.Count("Background element of unknown type"), 1);
}

// The loader sorts each layer once; the order is the one AddElement gives element by element
// (ascending Sort, equal Sorts in file order).
TEST_F(BGSceneTest, LoadedLayersHaveTheOrderOfAddingOneByOne) {
    // Repeated and negative values in mixed order: a sort that did not keep equal Sorts in file
    // order would show here. The position in this array is stored as the element's Rotation and
    // serves as its identity afterwards.
    const float sorts[] = {1, 0, 1, -1, 0, -1, 2, 0, -2, 1};
    std::string text = "BGScene = { Background = { ";
    BGScene added;
    for (size_t i = 0; i < sizeof sorts / sizeof sorts[0]; ++i) {
        text += "{ Type = 'decal', Sort = " + std::to_string(sorts[i]) +
                ", Rotation = " + std::to_string(i) + " }, ";
        auto e = Decal(added, Vec2(0, 0), Vec2(0.1f, 0.1f), sorts[i]);
        e->Rotation = float(i);
        added.AddElement(std::move(e));
    }
    PutText("order.lua", text + "} }");
    BGScene loaded;
    ASSERT_TRUE(loaded.Load("order.lua"));
    const auto ids = [](const std::vector<std::unique_ptr<BGElement>>& layer) {
        std::vector<int> out;
        for (const auto& e : layer) out.push_back(int(e->Rotation));
        return out;
    };
    // The three zeros come first as 1, 4, 7, then the ones as 0, 2, 9, then the single 2 at
    // position 6.
    EXPECT_EQ(ids(loaded.GetFrontLayer()), (std::vector<int>{1, 4, 7, 0, 2, 9, 6}));
    EXPECT_EQ(ids(loaded.GetBackLayer()), (std::vector<int>{8, 3, 5}));
    // Both results are also compared with each other, since the loader and AddElement reach the
    // order in different ways.
    EXPECT_EQ(ids(loaded.GetFrontLayer()), ids(added.GetFrontLayer()));
    EXPECT_EQ(ids(loaded.GetBackLayer()), ids(added.GetBackLayer()));
    // A Sort that is not a number is read as 0 (one warning naming the file, and one with the
    // count of such rows), so the order stays defined.
    PutText("nan.lua",
            "BGScene = { Background = { { Type = 'decal', Sort = 1, Rotation = 1 }, "
            "{ Type = 'decal', Sort = 0/0, Rotation = 2 }, "
            "{ Type = 'decal', Sort = 0/0, Rotation = 3 } } }");
    BGScene nan;
    ASSERT_TRUE(nan.Load("nan.lua"));
    // Every comparison with NaN is false, which breaks the ordering a sort relies on; read as 0,
    // both rows keep their file order in front of Sort 1.
    EXPECT_EQ(ids(nan.GetFrontLayer()), (std::vector<int>{2, 3, 1}));
    // Counts 2 because the closing line with the number of rows contains the text of the first
    // warning; the next check counts that closing line alone.
    EXPECT_EQ(log_.Count("nan.lua: Sort is not a finite number; the default is used"), 2);
    EXPECT_EQ(log_.Count("nan.lua: Sort is not a finite number; the default is used (2 times in "
                         "all)"),
              1);
}

// Paths and waypoints of a file come in the order and with the ids that adding them one by one
// gives: by id, equal ids in file order; a waypoint without an id takes the least free one of
// 1..254 (254 once all are taken), a path without one the next after the last given. A file of
// 100,000 of each loads whole: each list is sorted once, and each free id found without a walk
// of the waypoints read before.
TEST_F(BGSceneTest, LoadedPathsAndWaypointsHaveTheOrderAndIdsOfAddingOneByOne) {
    // -1 asks for an id and 5 comes twice. For the waypoints the first -1 takes 1, the second 3
    // (1, 2 and 5 are in use) and the last 4. The given 1 and 3 that come later are kept as
    // duplicates.
    const int ids[] = {5, -1, 2, 5, -1, 1, 3, -1};
    std::string text = "BGScene = { Paths = {";
    BGScene added;
    for (size_t i = 0; i < std::size(ids); ++i) {
        // The index goes into the first x coordinate, so entries with equal ids can still be told
        // apart when the order is compared.
        text += " { ID = " + std::to_string(ids[i]) + ", Nodes = { { " + std::to_string(i) +
                ", 0 }, { 0, 0 } } },";
        added.AddPath({Vec2(float(i), 0.0f), Vec2(0.0f, 0.0f)}, ids[i]);
    }
    text += " }, Waypoints = {";
    for (size_t i = 0; i < std::size(ids); ++i) {
        text += " { ID = " + std::to_string(ids[i]) + ", Pos = { " + std::to_string(i) + ", 0 } },";
        added.AddWaypoint(Vec2(float(i), 0.0f), ids[i]);
    }
    PutText("ids.lua", text + " } }");
    BGScene loaded;
    ASSERT_TRUE(loaded.Load("ids.lua"));
    using Pair = std::pair<int, float>;  // id, first x
    const auto paths = [](const BGScene& s) {
        std::vector<Pair> out;
        for (const auto& p : s.GetPaths())
            out.emplace_back(p->id, p->spline.GetControlPoint(0)->position.x);
        return out;
    };
    const auto waypoints = [](const BGScene& s) {
        std::vector<Pair> out;
        for (const auto& w : s.GetWaypoints()) out.emplace_back(w->id, w->position.x);
        return out;
    };
    EXPECT_EQ(paths(loaded), paths(added));
    EXPECT_EQ(waypoints(loaded), waypoints(added));
    std::vector<int> waypoint_ids;
    for (const Pair& w : waypoints(loaded)) waypoint_ids.push_back(w.first);
    EXPECT_EQ(waypoint_ids, (std::vector<int>{1, 1, 2, 3, 3, 4, 5, 5}));

    constexpr int kMany = 100000;
    // The data file is a script, so a loop in it makes the large tables; the text itself stays
    // short.
    PutText("many.lua",
            "BGScene = { Paths = {}, Waypoints = {} }\n"
            "for i = 1, " +
                std::to_string(kMany) +
                " do\n"
                "  BGScene.Paths[i] = { Nodes = { { i % 1024, 0 }, { 0, 0 } } }\n"
                "  BGScene.Waypoints[i] = { Pos = { i % 1024, 0 } }\n"
                "end\n");
    BGScene many;
    ASSERT_TRUE(many.Load("many.lua"));
    ASSERT_EQ(many.GetPaths().size(), size_t(kMany));
    ASSERT_EQ(many.GetWaypoints().size(), size_t(kMany));
    // Without ids the paths are numbered upwards from 1 and have no upper limit, unlike the
    // waypoints.
    EXPECT_EQ(many.GetPaths().back()->id, kMany);
    EXPECT_EQ(many.GetLastPathId(), kMany);
    // The index is one less than the id until 254 is reached; the remaining 99,747 waypoints share
    // that last id.
    EXPECT_EQ(many.GetWaypoints()[252]->id, 253);
    EXPECT_EQ(many.GetWaypoints()[253]->id, 254);
    EXPECT_EQ(many.GetWaypoints().back()->id, 254);
}

// A tile grid larger than the engine draws is refused with one line; the rest of the file loads.
TEST_F(BGSceneTest, HugeTileGridIsRefusedAndTheSceneStillLoads) {
    // Three ways to be too large: cell counts whose product does not fit 32 bits, one side that is
    // too long although there are only 4096 cells, and a million cells with moderate sides.
    for (const char* size : {"Width = 2000000000, Height = 2000000000", "Width = 4096, Height = 1",
                             "Width = 1000, Height = 1000"}) {
        // The fixture's capture lives through the whole test, so the lines of the size before have
        // to go before counting.
        log_.Lines().clear();
        PutText("huge.lua", std::string("BGScene = { Info = { ") + size +
                                " }, Background = { { Type = 'decal', Sort = 1 } } }");
        BGScene scene;
        ASSERT_TRUE(scene.Load("huge.lua")) << size;
        EXPECT_EQ(log_.Count("Background huge.lua: tile grid "), 1) << size;
        EXPECT_EQ(scene.GetFrontLayer().size(), 1u);
    }
    log_.Lines().clear();
    // The 65,536 cells of a 256 x 256 grid are accepted, and the last cell is asked for to show
    // that all of it was made.
    PutText("fits.lua", "BGScene = { Info = { Width = 256, Height = 256 } }");
    BGScene scene;
    ASSERT_TRUE(scene.Load("fits.lua"));
    EXPECT_NE(scene.GetTile(255, 255), nullptr);
    EXPECT_EQ(log_.Count("tile grid"), 0);
}

TEST_F(BGSceneTest, ElementsAreTakenOutAndDeletedFromTheTopDown) {
    BGScene scene;
    BGElement* low = nullptr;
    {
        auto a = Decal(scene, Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f), 0.0f);
        // The raw pointer is taken before the move, since afterwards the unique_ptr is empty and
        // the scene owns the element.
        low = a.get();
        scene.AddElement(std::move(a));
    }
    auto b = Decal(scene, Vec2(0.2f, 0.2f), Vec2(0.2f, 0.2f), 1.0f);
    BGElement* high = b.get();
    scene.AddElement(std::move(b));
    // Covers the whole screen, so each miss below shows that an unpickable element is passed over
    // and not that nothing lies there.
    auto c = Decal(scene, Vec2(0.0f, 0.0f), Vec2(1.0f, 1.0f), -1.0f);
    c->Pickable = false;
    scene.AddElement(std::move(c));

    // The higher Sort is found first; the unpickable one never.
    ASSERT_TRUE(scene.DeleteElementAt(Vec2(0.25f, 0.25f)));
    ASSERT_EQ(scene.GetFrontLayer().size(), 1u);
    EXPECT_EQ(scene.GetFrontLayer()[0].get(), low);
    EXPECT_FALSE(scene.DeleteElementAt(Vec2(0.9f, 0.9f)));
    EXPECT_TRUE(scene.DeleteElementAt(Vec2(0.3f, 0.3f)));  // the far corner counts
    // Nothing pickable is left at this point; the large decal is still there, as the back layer
    // shows.
    EXPECT_FALSE(scene.DeleteElementAt(Vec2(0.3f, 0.3f)));
    EXPECT_EQ(scene.GetBackLayer().size(), 1u);

    // RemoveElement hands the element to the caller instead of deleting it, so it can still be
    // used, or put back.
    std::unique_ptr<BGElement> taken = scene.RemoveElement(scene.GetBackLayer()[0].get());
    ASSERT_NE(taken, nullptr);
    EXPECT_TRUE(scene.GetBackLayer().empty());
    // An element that is in neither layer gives null and changes nothing.
    EXPECT_EQ(scene.RemoveElement(taken.get()), nullptr);
    // The pointer dangles by now, so it can only be compared with the addresses in the layers and
    // not followed.
    EXPECT_EQ(scene.RemoveElement(high), nullptr);  // deleted before
}

TEST_F(BGSceneTest, PrefabHoldsCopiesOfTheOverlappingElementsMovedToItsOrigin) {
    PutText("scene.lua", Fixture("roundtrip_scene.lua"));
    BGScene scene;
    ASSERT_TRUE(scene.Load("scene.lua"));
    // The corners in either order: the rectangle (0.36, 0.33) - (0.7, 0.6).
    for (const auto& corners : {std::pair<Vec2, Vec2>{Vec2(0.36f, 0.33f), Vec2(0.7f, 0.6f)},
                                std::pair<Vec2, Vec2>{Vec2(0.7f, 0.6f), Vec2(0.36f, 0.33f)}}) {
        std::unique_ptr<BGScene> prefab = scene.ExtractPrefab(corners.first, corners.second);
        ASSERT_NE(prefab, nullptr);
        // The prefab's bounds are the rectangle's size, 0.7 - 0.36 = 0.34 by 0.6 - 0.33 = 0.27,
        // whichever corner is given first.
        EXPECT_NEAR(prefab->GetMax().x, 0.34f, 1e-6f);
        EXPECT_NEAR(prefab->GetMax().y, 0.27f, 1e-6f);
        // Only elements are copied; tiles, paths and waypoints stay behind even when they lie in
        // the rectangle.
        EXPECT_FALSE(prefab->HasTiles());
        EXPECT_TRUE(prefab->GetPaths().empty());
        EXPECT_TRUE(prefab->GetWaypoints().empty());
        // The bobbing boat (0.375, 0.5) and the particle system (0.625, 0.375) overlap it.
        ASSERT_EQ(Kinds(prefab->GetFrontLayer()),
                  (std::vector<std::string>{"bobdecal", "partsys"}));
        const BGElement& boat = *prefab->GetFrontLayer()[0];
        // The corner with the smaller coordinates becomes the origin: 0.375 - 0.36 = 0.015 and 0.5
        // - 0.33 = 0.17.
        EXPECT_NEAR(boat.Pos.x, 0.015f, 1e-6f);
        EXPECT_NEAR(boat.Pos.y, 0.17f, 1e-6f);
        // The start position has to move along with Pos, or a panning copy would re-enter on a
        // line of the old scene.
        EXPECT_NEAR(boat.StartPos.x, 0.015f, 1e-6f);
        EXPECT_FLOAT_EQ(boat.Rotation, 15.0f);
        // Inside the prefab's own bounds.
        EXPECT_TRUE(boat.Overlaps(Vec2(0.0f, 0.0f), prefab->GetMax()));
        EXPECT_EQ(prefab->GetFrontLayer()[1]->GetResource(), "effects/dots.p2d");
        EXPECT_TRUE(prefab->GetBackLayer().empty());
    }
    EXPECT_EQ(scene.GetFrontLayer().size(), 4u);  // the scene keeps its own
}

TEST_F(BGSceneTest, PathsKeepTheirIdsInOrderAndArePickedNearTheirCurve) {
    PutText("scene.lua", Fixture("roundtrip_scene.lua"));
    BGScene scene;
    ASSERT_TRUE(scene.Load("scene.lua"));  // paths 2 and 7
    // -1 asks for an id, which follows the highest one in the file: 7 + 1.
    ASSERT_TRUE(scene.AddPath({Vec2(0.1f, 0.9f), Vec2(0.9f, 0.9f)}, -1));
    EXPECT_EQ(scene.GetPaths().back()->id, 8);
    BGScene other;
    // Path n runs level at y = 0.1 * n, and the ids are given out of order to show that the list
    // is sorted by id.
    for (int id : {5, 1, 3})
        other.AddPath({Vec2(0.0f, 0.1f * float(id)), Vec2(1.0f, 0.1f * float(id))}, id);
    std::vector<int> ids;
    for (const auto& p : other.GetPaths()) ids.push_back(p->id);
    EXPECT_EQ(ids, (std::vector<int>{1, 3, 5}));
    // A path of more than 50 nodes keeps the first 50.
    std::vector<Vec2> many;
    for (int i = 0; i < 60; ++i) many.push_back(Vec2(0.01f * float(i), 0.5f));
    other.AddPath(many, 9);
    EXPECT_EQ(other.GetPaths().back()->spline.GetNumControlPoints(), 50);

    // 0.01 from path 3 is near enough to pick it; 0.25 lies 0.05 from it and further from the
    // others, so nothing is found.
    ASSERT_NE(other.FindPathAt(Vec2(0.5f, 0.31f)), nullptr);
    EXPECT_EQ(other.FindPathAt(Vec2(0.5f, 0.31f))->id, 3);
    EXPECT_EQ(other.FindPathAt(Vec2(0.5f, 0.25f)), nullptr);
    EXPECT_TRUE(other.DeletePathAt(Vec2(0.5f, 0.3f)));
    // A second delete at the same place finds no other path in reach; of the four, 1, 5 and 9
    // remain.
    EXPECT_FALSE(other.DeletePathAt(Vec2(0.5f, 0.3f)));
    EXPECT_EQ(other.GetPaths().size(), 3u);
}

TEST_F(BGSceneTest, WaypointsTakeTheSmallestFreeIdAndArePickedWithinThreePixels) {
    BGScene scene;
    for (int id : {4, 1, 2}) scene.AddWaypoint(Vec2(0.1f * float(id), 0.5f), id);
    // The gap between 2 and 4 is filled first, and the new waypoint is put into its place by id,
    // not at the end.
    EXPECT_EQ(scene.AddWaypoint(Vec2(0.5f, 0.5f), -1)->id, 3);
    EXPECT_EQ(scene.GetWaypoints().front()->id, 1);
    EXPECT_EQ(scene.GetWaypoints()[2]->id, 3);
    EXPECT_EQ(scene.FindWaypointById(4)->position.x, 0.4f);
    EXPECT_EQ(scene.FindWaypointById(9), nullptr);

    // Exactly three pixels still counts and four do not.
    EXPECT_EQ(scene.FindWaypointAt(Vec2(0.5f + 3.0f / 1024.0f, 0.5f)), scene.FindWaypointById(3));
    EXPECT_EQ(scene.FindWaypointAt(Vec2(0.5f + 4.0f / 1024.0f, 0.5f)), nullptr);
    scene.SetCameraPos(Vec2(0.3f, 0.2f));  // world points: the camera does not matter
    // The waypoint leaves the scene and belongs to the caller; the list shrinks from four to
    // three.
    std::unique_ptr<background::BGWaypoint> taken = scene.TakeWaypointAt(Vec2(0.5f, 0.5f));
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->id, 3);
    EXPECT_EQ(scene.GetWaypoints().size(), 3u);

    BGScene full;
    for (int id = 1; id <= 254; ++id) full.AddWaypoint(Vec2(0.0f, 0.0f), id);
    // With 1 to 254 in use the last id is given again instead of refusing the waypoint, so ids are
    // not unique from here on.
    EXPECT_EQ(full.AddWaypoint(Vec2(0.0f, 0.0f), -1)->id, 254);
}

TEST_F(BGSceneTest, OnlyElementsInViewAreUpdatedAndDrawn) {
    BGScene scene;
    // Three screens wide, so that the camera can move to x = 2 without being clamped.
    scene.SetMax(Vec2(3.0f, 1.0f));
    auto near = background::CreateElement(&scene, "rotdecal");
    near->Pos = Vec2(0.4f, 0.4f);
    near->Dir = Vec2(1.0f, 0.0f);
    BGElement* near_ptr = near.get();
    auto far = background::CreateElement(&scene, "rotdecal");
    far->Pos = Vec2(2.5f, 0.4f);
    far->Dir = Vec2(1.0f, 0.0f);
    BGElement* far_ptr = far.get();
    scene.AddElement(std::move(near));
    scene.AddElement(std::move(far));
    scene.Update(0.1f);
    // Dir (1, 0) turns 30 degrees in 0.1 seconds. The decal at x = 2.5 is outside the view of 0 to
    // 1 and stands still.
    EXPECT_FLOAT_EQ(near_ptr->Rotation, 30.0f);
    EXPECT_FLOAT_EQ(far_ptr->Rotation, 0.0f);
    scene.RenderBackground(1.0f);
    scene.RenderForeground(1.0f);
    // The count covers the same test of the view in drawing: the far decal is left out there as
    // well.
    EXPECT_EQ(scene.GetElementsDrawn(), 1);
    scene.SetCameraPos(Vec2(2.0f, 0.0f));
    scene.Update(0.1f);
    // After the camera has moved, the roles change: the near one keeps its 30 degrees, and the far
    // one begins its turn without making up for the time out of view.
    EXPECT_FLOAT_EQ(near_ptr->Rotation, 30.0f);
    EXPECT_FLOAT_EQ(far_ptr->Rotation, 30.0f);
}

TEST_F(BGSceneTest, ResetReturnsEveryElementToItsLoadedStateAndClearKeepsTheGrid) {
    PutText("scene.lua", Fixture("roundtrip_scene.lua"));
    BGScene scene;
    ASSERT_TRUE(scene.Load("scene.lua"));
    // The panning decal of the front layer and, below, the rotating one of the back layer, by
    // their places in the fixture's order. Reset keeps the elements themselves, so these pointers
    // stay valid after it.
    BGElement* cloud = scene.GetFrontLayer()[1].get();
    BGElement* wheel = scene.GetBackLayer()[2].get();
    // Three seconds, enough to move both away from their loaded values before Reset is tried.
    for (int i = 0; i < 30; ++i) scene.Update(0.1f);
    EXPECT_GT(cloud->Pos.x, 0.5f);
    EXPECT_NE(wheel->Rotation, 90.0f);
    scene.Reset();
    EXPECT_FLOAT_EQ(cloud->Pos.x, 0.5f);
    EXPECT_FLOAT_EQ(wheel->Rotation, 90.0f);
    EXPECT_FLOAT_EQ(static_cast<background::BGDecal*>(cloud)->Alpha, 0.75f);
    EXPECT_EQ(scene.GetEditor(), nullptr);
    // The editors' Clear does nothing; ClearContents empties the scene but keeps the grid.
    EXPECT_TRUE(scene.Clear());
    EXPECT_EQ(scene.GetFrontLayer().size(), 4u);
    // Both layers and the waypoints go, and with them the elements behind cloud and wheel, so
    // those pointers must not be used any more.
    scene.ClearContents();
    EXPECT_TRUE(scene.GetFrontLayer().empty());
    EXPECT_TRUE(scene.GetBackLayer().empty());
    EXPECT_TRUE(scene.GetWaypoints().empty());
    EXPECT_TRUE(scene.HasTiles());
    EXPECT_EQ(scene.GetTile(1, 1)->image, "img/tile11.tga");
}

// Records its input and how it is updated and drawn.
class CountingEditor : public editor::HostedEditor {
public:
    // The log is borrowed and written to even by the destructor, so it has to outlive the editor;
    // the tests declare it before the scene that owns the editor.
    explicit CountingEditor(std::vector<std::string>* log) : log_(log) {}
    ~CountingEditor() override { log_->push_back("gone"); }
    void OnKeyDown(int key) override { log_->push_back("key " + std::to_string(key)); }
    void OnKeyHeld(int key) override { log_->push_back("held " + std::to_string(key)); }
    void OnMousePressed(int, const Vec2&) override { log_->push_back("press"); }
    void OnMouseReleased(int, const Vec2&) override { log_->push_back("release"); }
    void OnMouseMove(const Vec2& at, const Vec2& delta) override {
        // Tenths cut to whole numbers keep the text exact: a move to x = 0.3 by 0.2 is logged as
        // "move 3 2".
        log_->push_back("move " + std::to_string(int(at.x * 10)) + " " +
                        std::to_string(int(delta.x * 10)));
    }
    void OnMouseWheel(int step, const Vec2&) override {
        log_->push_back("wheel " + std::to_string(step));
    }
    void Update(float) override { log_->push_back("update"); }
    void SetBrush(std::nullptr_t) override { log_->push_back("drop brush"); }
    void RegisterBrush(const std::string& name, int key, editor::BrushCreator) override {
        log_->push_back("brush kind " + name + " " + std::to_string(key));
    }
    bool IsDebugDrawOn() const override { return debug; }
    bool IsSelectionPanelOpen() const override { return selecting; }

    // Set by the test while the editor is attached; the scene asks for both through the functions
    // above when it draws.
    bool debug = false;
    bool selecting = false;

private:
    std::vector<std::string>* log_;
};

TEST_F(BGSceneTest, EditorKeyAttachesAndDetachesTheEditorThatThenHearsTheInput) {
    std::vector<std::string> log;
    BGScene scene;
    // Without a factory the key only leaves a line in the log; the scene goes on without an
    // editor.
    scene.OnKeyDown(BGScene::kEditorKey);  // no editor installed: said in the log
    EXPECT_EQ(scene.GetEditor(), nullptr);
    EXPECT_TRUE(log_.Has("No background editor is present"));
    // The factory is set on the class and not on one scene, and the scene calls it when the key is
    // pressed, so the log it captures by reference has to live until then.
    BGScene::SetEditorFactory([&log](BGScene*) { return std::make_unique<CountingEditor>(&log); });
    scene.OnMousePressed(0, Vec2(0.5f, 0.5f));  // nothing attached: ignored
    scene.OnKeyDown(BGScene::kEditorKey);
    ASSERT_NE(scene.GetEditor(), nullptr);
    // The press that attaches the editor is also its first input; 113 is kEditorKey. The mouse
    // press before it left no trace.
    EXPECT_EQ(log, std::vector<std::string>{"key 113"});
    scene.OnKeyDown(65);
    scene.OnKeyHeld(65);
    scene.OnMouseMove(Vec2(0.3f, 0.1f), Vec2(0.2f, 0.2f));
    scene.OnMouseWheel(-1, Vec2(0.2f, 0.2f));
    scene.Update(0.1f);
    // A press over the UI stays with the UI.
    PutSolid("img/p.tga", 4, 4);
    PutText("p.ui",
            "Panel = { Name = 'P', Pos = { 0, 0 }, Size = { 0.5, 0.5 }, "
            "MouseOff = 'img/p.tga', BlockAll = true }");
    ASSERT_NE(GetUIMan()->AddPanel("p.ui"), nullptr);
    // The panel covers 0 to 0.5 on both axes and blocks the press. The release at 0.75 is outside
    // it and goes through.
    scene.OnMousePressed(0, Vec2(0.25f, 0.25f));
    scene.OnMouseReleased(0, Vec2(0.75f, 0.75f));
    ASSERT_TRUE(scene.Save("edited.lua"));  // the brush is dropped first
    scene.OnKeyDown(BGScene::kEditorKey);   // the closing press does not reach it
    EXPECT_EQ(scene.GetEditor(), nullptr);
    // There is no "press", since the first came before the editor and the second hit the panel.
    // "gone" comes from the destructor: detaching deletes the editor.
    EXPECT_EQ(log, (std::vector<std::string>{"key 113", "key 65", "held 65", "move 3 2", "wheel -1",
                                             "update", "release", "drop brush", "gone"}));
}

TEST_F(BGSceneTest, AttachedEditorGetsTheCustomKindsBrushesAndControlsTheFrontLayer) {
    std::vector<std::string> log;
    CountingEditor* editor = nullptr;
    BGScene::SetEditorFactory([&log, &editor](BGScene*) {
        auto e = std::make_unique<CountingEditor>(&log);
        // The scene owns the editor; this pointer is kept so that the test can switch its flags,
        // and is valid only while it stays attached.
        editor = e.get();
        return e;
    });
    background::CustomComponentFactory::GetInstance().Register(
        "lamp", 76,
        [](BGScene* s) -> std::unique_ptr<BGElement> {
            return std::make_unique<background::BGDecal>(s);
        },
        [] { return std::unique_ptr<editor::EditorBrush>(); });
    // No function for a brush here, so the editor is told nothing of this kind. The lamp has one,
    // and that is enough although it returns an empty pointer.
    background::CustomComponentFactory::GetInstance().Register(
        "rock", 82,
        [](BGScene* s) -> std::unique_ptr<BGElement> {
            return std::make_unique<background::BGDecal>(s);
        },
        nullptr);
    BGScene scene;
    scene.AddElement(Decal(scene, Vec2(0.1f, 0.1f), Vec2(0.1f, 0.1f), 1.0f));
    scene.AddPath({Vec2(0.1f, 0.1f), Vec2(0.5f, 0.5f)}, 3);
    scene.AddWaypoint(Vec2(0.5f, 0.5f), 6);
    scene.OnKeyDown(BGScene::kEditorKey);
    ASSERT_NE(editor, nullptr);
    // The brushes are registered before the key is passed on, so the editor knows all custom kinds
    // when its first input arrives. The second of the two entries is that key.
    EXPECT_EQ(log.front(), "brush kind lamp 76");  // only kinds with a brush
    EXPECT_EQ(log.size(), 2u);

    dd::DebugDraw& dd = dd::DebugDraw::GetInstance();
    scene.RenderForeground(1.0f);
    EXPECT_EQ(scene.GetElementsDrawn(), 1);
    // An attached editor alone draws no outlines; its debug flag decides, as the same call with
    // the flag set shows below.
    EXPECT_EQ(dd.GetBoxCount(), 0);
    editor->debug = true;
    scene.RenderForeground(1.0f);
    EXPECT_EQ(dd.GetBoxCount(), 2);  // the element's outline and the waypoint's sign
    // The path is drawn as a spline and so is not among the boxes.
    EXPECT_EQ(dd.GetSplineCount(), 1);
    // While the selection panel is open, the scene leaves out its front layer; the one decal, with
    // Sort 1, is in that layer, so nothing is counted.
    editor->selecting = true;
    scene.RenderBackground(1.0f);
    scene.RenderForeground(1.0f);
    EXPECT_EQ(scene.GetElementsDrawn(), 0);
}

}  // namespace
