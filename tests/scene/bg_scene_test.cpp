// The background scene as the game states use it: its file (a background image or a tile
// grid), the camera clamp and edge scrolling, the tiles drawn around the camera, loading
// failures, and the editor key with input passed to the attached editor.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "scene/bg_scene.h"
#include "support/uikit_fixture.h"
#include "uikit/ui_manager.h"

using background::BGScene;
using math::Vec2;

namespace {

// Runs each scene test on the UI fixture and undoes the global state a test may leave: the editor
// factory, which is static in BGScene, and the panels of the shared UI manager.
class BGSceneTest : public uikittest::UikitTest {
protected:
    void TearDown() override {
        // The factory outlives the test that installs it, and the editor test's lambda holds a
        // reference to a local log, so leaving it set would let a later editor key press use a
        // dead object.
        BGScene::SetEditorFactory(nullptr);
        GetUIMan()->Clear();
        uikittest::UikitTest::TearDown();
    }
};

TEST_F(BGSceneTest, BackgroundImageReplacesTheGridByOneTileOfItsSize) {
    PutSolid("img/sky.tga", 256, 128);
    // Width and Height are deliberately at odds with the image: the expected grid is 1 x 1, not 3
    // x 2, because BackgroundImg takes precedence.
    PutText("a.lua",
            "BGScene = { Info = { BackgroundImg = 'img/sky.tga', Width = 3, Height = 2 } }");
    BGScene scene;
    ASSERT_TRUE(scene.Load("a.lua"));
    EXPECT_EQ(scene.GetFilePath(), "a.lua");
    EXPECT_EQ(scene.GetGridWidth(), 1);
    EXPECT_EQ(scene.GetGridHeight(), 1);
    // Sizes are in screen units, with 1024 x 768 pixels as one screen, so the image is 0.25 wide
    // and 1/6 high.
    EXPECT_FLOAT_EQ(scene.GetTileSize().x, 256.0f / 1024.0f);
    EXPECT_FLOAT_EQ(scene.GetTileSize().y, 128.0f / 768.0f);
    EXPECT_FLOAT_EQ(scene.GetMax().x, 0.25f);
    ASSERT_NE(scene.GetTile(0, 0), nullptr);
    EXPECT_EQ(scene.GetTile(0, 0)->image, "img/sky.tga");
    // Drawn from the camera's corner: one screen of 0.25 x (1/6) tiles repeats 4 x 6 times.
    scene.RenderBackground(1.0f);
    EXPECT_EQ(scene.GetTilesDrawn(), 24);
}

TEST_F(BGSceneTest, TileGridSetsTheCameraBoundsWhateverTheFileSays) {
    PutSolid("img/t.tga", 8, 8);
    // The tile size equals 512 x 512 pixels. Min and Max contradict the grid on purpose, and the
    // first tile gives no x or y, so it must land in cell (0, 0).
    PutText("b.lua",
            "BGScene = { Info = { Width = 4, Height = 3, TileSize = { 0.5, 0.6666667 }, "
            "Min = { 0.3, 0.3 }, Max = { 9, 9 } }, "
            "BackgroundTiles = { { Img = 'img/t.tga' }, { Img = 'img/t.tga', x = 3, y = 2, Rot = 2 "
            "} } }");
    BGScene scene;
    ASSERT_TRUE(scene.Load("b.lua"));
    EXPECT_FLOAT_EQ(scene.GetMin().x, 0.0f);
    EXPECT_FLOAT_EQ(scene.GetMax().x, 2.0f);     // 4 x 512 / 1024
    EXPECT_NEAR(scene.GetMax().y, 2.0f, 1e-5f);  // 3 x 512 / 768
    EXPECT_EQ(scene.GetTile(0, 0)->image, "img/t.tga");
    EXPECT_EQ(scene.GetTile(3, 2)->rot, 2);
    EXPECT_EQ(scene.GetTile(3, 2)->sprite.GetFlipMode(), 2);
    // A cell inside the grid that the file doesn't mention still exists, with an empty image name.
    // Column 4 is past the last column, 3, so the lookup yields null.
    EXPECT_EQ(scene.GetTile(1, 0)->image, "");
    EXPECT_EQ(scene.GetTile(4, 0), nullptr);
}

TEST_F(BGSceneTest, CameraStaysInItsBoundsAndScrollsAtTheScreenEdges) {
    BGScene scene;
    // One clamp example: the camera's upper limit is max minus the visible part, 1 / zoom, and its
    // lower limit here is 0.
    struct Case {
        Vec2 max;
        float zoom;
        Vec2 asked, expected;
    };
    // Zoom 2 shows half a screen, so (5, 5) stops at 2 - 0.5 and 1 - 0.5. In the second case the
    // scene is narrower than the screen: the upper limit 0.8 - 1 = -0.2 wins over the minimum of
    // 0. The third stops at 0 on the left and keeps y = 1, below its limit of 2.
    for (const Case& c : {Case{Vec2(2, 1), 2.0f, Vec2(5, 5), Vec2(1.5f, 0.5f)},
                          Case{Vec2(0.8f, 1), 1.0f, Vec2(0.5f, 0), Vec2(-0.2f, 0)},
                          Case{Vec2(3, 3), 1.0f, Vec2(-1, 1), Vec2(0, 1)}}) {
        scene.SetTileGrid(1, 1, c.max);
        // Must come before SetCameraPos, whose clamp depends on the zoom.
        scene.RenderBackground(c.zoom);  // stores the zoom
        scene.SetCameraPos(c.asked);
        EXPECT_FLOAT_EQ(scene.GetCameraPos().x, c.expected.x);
        EXPECT_FLOAT_EQ(scene.GetCameraPos().y, c.expected.y);
    }
    // Min (0, 0), Max (2, 2): in a corner only the vertical step remains.
    scene.SetTileGrid(1, 1, Vec2(2, 2));
    scene.RenderBackground(1.0f);
    scene.SetCameraPos(Vec2(0.5f, 0.5f));
    // With 0.5 as the second argument the step is 0.4, so y goes from 0.5 to 0.1 while x stays.
    scene.ScrollAtEdges(Vec2(0.01f, 0.01f), 0.5f);
    EXPECT_FLOAT_EQ(scene.GetCameraPos().x, 0.5f);
    EXPECT_FLOAT_EQ(scene.GetCameraPos().y, 0.1f);
    // At the right edge x gains the same 0.4. The limit is 2 - 1 = 1, so 0.9 is the plain step and
    // not a clamped value.
    scene.ScrollAtEdges(Vec2(0.99f, 0.5f), 0.5f);
    EXPECT_FLOAT_EQ(scene.GetCameraPos().x, 0.9f);
    scene.ScrollAtEdges(Vec2(0.5f, 0.5f), 0.5f);  // away from the edges: no scroll
    EXPECT_FLOAT_EQ(scene.GetCameraPos().x, 0.9f);
}

TEST_F(BGSceneTest, FileThatDoesNotRunIsLoggedAndLeavesTheSceneAsItWas) {
    PutSolid("img/sky.tga", 64, 64);
    PutText("a.lua", "BGScene = { Info = { BackgroundImg = 'img/sky.tga' } }");
    PutText("broken.lua", "BGScene = {");
    BGScene scene;
    ASSERT_TRUE(scene.Load("a.lua"));
    EXPECT_FALSE(scene.Load("missing.lua"));
    EXPECT_TRUE(log_.Has("Unable to load Background missing.lua!  [MSG_ERROR]"));
    EXPECT_FALSE(scene.Load("broken.lua"));
    // Checked after both failures, a missing file and an unclosed table: the tiles and image of
    // a.lua must survive them.
    EXPECT_TRUE(scene.HasTiles());
    EXPECT_EQ(scene.GetBackgroundImage(), "img/sky.tga");
    // A file without a BGScene table empties the scene's tiles.
    PutText("none.lua", "Other = {}");
    // A script that runs but defines no BGScene counts as loaded. Cell (0, 0) remains, without an
    // image.
    EXPECT_TRUE(scene.Load("none.lua"));
    EXPECT_FALSE(scene.GetTile(0, 0)->sprite.HasImage());
}

// Records each call as a word in the caller's log, so a test can compare which inputs arrived and
// in what order. Mouse buttons, positions and the update time are dropped.
class CountingEditor : public background::SceneEditor {
public:
    explicit CountingEditor(std::vector<std::string>* log) : log_(log) {}
    // Makes the moment of destruction visible in the log.
    ~CountingEditor() override { log_->push_back("gone"); }
    void OnKeyDown(int key) override { log_->push_back("key " + std::to_string(key)); }
    void OnKeyHeld(int key) override { log_->push_back("held " + std::to_string(key)); }
    void OnMousePressed(int, const Vec2&) override { log_->push_back("press"); }
    void OnMouseReleased(int, const Vec2&) override { log_->push_back("release"); }
    void OnMouseMove(const Vec2&, const Vec2&) override { log_->push_back("move"); }
    void OnMouseWheel(int step, const Vec2&) override {
        log_->push_back("wheel " + std::to_string(step));
    }
    void Update(float) override { log_->push_back("update"); }

private:
    // Not owned; it must outlive the editor, whose destructor still writes to it.
    std::vector<std::string>* log_;
};

TEST_F(BGSceneTest, EditorKeyAttachesAndDetachesTheEditorThatThenHearsTheInput) {
    // Declared before the scene so that it is destroyed after it, and after an editor the scene
    // may still hold.
    std::vector<std::string> log;
    BGScene scene;
    scene.OnKeyDown(BGScene::kEditorKey);  // no editor kind installed: nothing
    EXPECT_EQ(scene.GetEditor(), nullptr);
    BGScene::SetEditorFactory([&log](BGScene*) { return std::make_unique<CountingEditor>(&log); });
    // Installing a factory creates no editor by itself; only the key does. Had this press been
    // delivered, "press" would show up in the log checked below.
    scene.OnMousePressed(0, Vec2(0.5f, 0.5f));  // nothing attached: ignored
    scene.OnKeyDown(BGScene::kEditorKey);
    ASSERT_NE(scene.GetEditor(), nullptr);
    // The key press that attaches the editor is also passed on to it, unlike the one that detaches
    // it.
    EXPECT_EQ(log, std::vector<std::string>{"key 113"});
    scene.OnKeyDown(65);
    scene.OnKeyHeld(65);
    scene.OnMouseMove(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.2f));
    scene.OnMouseWheel(-1, Vec2(0.2f, 0.2f));
    scene.Update(0.1f);
    // A press over the UI stays with the UI.
    PutSolid("img/p.tga", 4, 4);
    // The panel covers the top left quarter of the screen, so the press at (0.25, 0.25) hits it
    // and the release at (0.75, 0.75) doesn't.
    PutText("p.ui",
            "Panel = { Name = 'P', Pos = { 0, 0 }, Size = { 0.5, 0.5 }, "
            "MouseOff = 'img/p.tga', BlockAll = true }");
    ASSERT_NE(GetUIMan()->AddPanel("p.ui"), nullptr);
    scene.OnMousePressed(0, Vec2(0.25f, 0.25f));
    // Reaches the editor even though the matching press was kept by the UI, so an editor can see a
    // release without a press.
    scene.OnMouseReleased(0, Vec2(0.75f, 0.75f));
    scene.OnKeyDown(BGScene::kEditorKey);  // the closing press does not reach it
    EXPECT_EQ(scene.GetEditor(), nullptr);
    // No "press" and no second "key 113" appear, and "gone" shows that detaching destroys the
    // editor at once, while the scene is still alive.
    EXPECT_EQ(log, (std::vector<std::string>{"key 113", "key 65", "held 65", "move", "wheel -1",
                                             "update", "release", "gone"}));
}

}  // namespace
