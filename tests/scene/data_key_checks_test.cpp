// Numbers given wrongly in hand-edited data files (NaN, infinities, text where a number goes,
// tables of the wrong size) in screens, sprite sets, skins, particle files, soft bodies and
// scene paths: each is logged once, naming the file and the key, and the default is used.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "scene/background/bg_scene.h"
#include "scene/particles/part2d.h"
#include "scene/vfx/vfx_softbody.h"
#include "support/log_capture.h"
#include "support/scene_fixture.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_widget.h"

namespace {

// Test fixture that gives each test a 16 by 8 image to name in its data files and a log with
// nothing in it yet.
class DataKeyChecks : public scenetest::SceneTest {
protected:
    void SetUp() override {
        scenetest::SceneTest::SetUp();
        PutSolid("img/a.tga", 16, 8);
        // Cleared last, after the base setup and the image, so that messages logged by either
        // cannot count in a test. The second test relies on this, as it never clears the log
        // itself.
        vt_test::LogCapture::Clear();
    }
};

// One row of the table below. The loader is called twice on the same file: the first result is
// checked, the second call is made only for its effect on the log.
struct Case {
    const char* file;
    const char* text;
    const char* line;  // the one warning expected
    // Loads the file and says whether the default was used.
    std::function<bool(const std::string& file)> load;
};

// The comparison is exact, so wanted values should be ones a float holds exactly, such as 0.25 or
// 0.5. The panel is removed before returning, whatever the result, so a second call does not find
// the first one still on screen. A load that gives null counts as a failure.
bool PanelPosition(const std::string& file, math::Vec2 want) {
    ui::UIWidget* panel = GetUIMan()->AddPanel(file);
    const bool ok = panel && panel->GetPosition().x == want.x && panel->GetPosition().y == want.y;
    if (panel) GetUIMan()->RemovePanel(panel, true);
    return ok;
}

bool PanelRotationIsZero(const std::string& file) {
    ui::UIWidget* panel = GetUIMan()->AddPanel(file);
    const bool ok = panel && panel->GetRotation() == 0.0f;
    if (panel) GetUIMan()->RemovePanel(panel, true);
    return ok;
}

// Requires the group to exist as well as to have the default rate of 1/60: a bad GenRate must not
// cost the whole row. It serves for absent keys too.
bool GenRateIsDefault(const std::string& file) {
    part2d::Part2D p;
    return p.Load(file) && p.GetGroupCount() == 1 && p.GetGroup(0)->GenRate == 1.0f / 60.0f;
}

// A NaN mass would spread through any arithmetic it entered, so a point is checked besides the
// mass. The points are read only once Load has succeeded.
bool SoftbodyMassIsDefault(const std::string& file) {
    vfx::SFXSoftbody body;
    return body.Load(file) && body.mass == 1.0f && std::isfinite(body.GetPoints()[0].position.x);
}

// The file for this check lists four nodes, of which { 0/0, 0.5 } and { 'x' } are unusable, so two
// control points must remain and the path itself must survive.
bool SceneKeepsTheGoodNodes(const std::string& file) {
    background::BGScene scene;
    if (!scene.Load(file) || scene.GetPaths().size() != 1) return false;
    return scene.GetPaths()[0]->spline.GetNumControlPoints() == 2;
}

// Shows only that the sprite with the bad key can still be found; the frame time it ended up with
// is not looked at.
bool SpriteSetLoads(const std::string& file) {
    ui::SpriteSet::GetInstance()->Load(file, false);
    return ui::SpriteSet::GetInstance()->FindAndLoad("walk") != nullptr;
}

// Like the sprite check, this asks only whether the skin survived its bad state.
bool SkinLoads(const std::string& file) {
    ui::UISkinSet::GetInstance()->Load(file);
    return ui::UISkinSet::GetInstance()->Find("plain") != nullptr;
}

TEST_F(DataKeyChecks, EachWrongKeyIsLoggedOnceNamingTheFileAndReadsAsTheDefault) {
    // In Lua 0/0 gives NaN and 1/0 infinity, so the files can spell both without special syntax.
    // Each row has its own file name, so a warning already given for one file cannot silence
    // another row.
    const Case cases[] = {
        {"ui/nan_pos.ui", "Panel = { Name = 'A', Pos = { 0/0, 0.25 }, Size = { 1, 1 } }",
         "ui/nan_pos.ui: Pos is not a finite number; the default is used",
         [](const std::string& f) { return PanelPosition(f, math::Vec2(0.0f, 0.25f)); }},
        {"ui/text_rotation.ui", "Panel = { Name = 'B', Rotation = 'fast', Size = { 1, 1 } }",
         "ui/text_rotation.ui: Rotation is not a number; the default is used", PanelRotationIsZero},
        {"ui/short_pos.ui", "Panel = { Name = 'C', Pos = { 0.5 }, Size = { 1, 1 } }",
         "ui/short_pos.ui: Pos is not a table of 2 numbers; the default is used",
         [](const std::string& f) { return PanelPosition(f, math::Vec2(0.0f, 0.0f)); }},
        {"fx/inf_rate.p2d", "Part2D = { { MaxC = 4, GenRate = 1/0 } }",
         "fx/inf_rate.p2d: row 1: GenRate is not a finite number; the default is used",
         GenRateIsDefault},
        {"fx/text_rate.p2d", "Part2D = { { MaxC = 4, GenRate = {} } }",
         "fx/text_rate.p2d: row 1: GenRate is not a number; the default is used", GenRateIsDefault},
        {"softbody/nan_mass.sbd",
         "Softbody = { Image = 'img/a.tga', Width = 3, Height = 3, Mass = 0/0 }",
         "softbody/nan_mass.sbd: Mass is not a finite number; the default is used",
         SoftbodyMassIsDefault},
        {"scene/nan_path.lua",
         "BGScene = { Paths = { { ID = 3, Nodes = { { 0.1, 0.1 }, { 0/0, 0.5 }, { 'x' }, "
         "{ 0.9, 0.9 } } } } }",
         "scene/nan_path.lua: path 3 has nodes that are not 2 finite numbers; they are skipped",
         SceneKeepsTheGoodNodes},
        {"scene/nan_waypoint.lua", "BGScene = { Waypoints = { { Pos = { -1/0, 0 }, ID = 1 } } }",
         "scene/nan_waypoint.lua: Pos is not a finite number; the default is used",
         [](const std::string& f) {
             background::BGScene scene;
             // Only finiteness is asked of x here, not a particular default, since -1/0 would have
             // made it infinite.
             return scene.Load(f) && scene.GetWaypoints().size() == 1 &&
                    std::isfinite(scene.GetWaypoints()[0]->position.x);
         }},
        {"ui/nan_frames.lua",
         "Sprites = { { Name = 'walk', ImageFile = 'img/a.tga', SpriteC = 2, FrameTime = 0/0 } }",
         "ui/nan_frames.lua: row 1: FrameTime is not a finite number; the default is used",
         SpriteSetLoads},
        {"ui/number_state.skin", "Skin = { { Name = 'plain', MouseOff = 7 } }",
         "ui/number_state.skin: MouseOff of skin plain is neither an image name nor a table of "
         "cells; the state is left empty",
         SkinLoads},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        PutText(c.file, c.text);
        // Limits the count to what this load logs, leaving out earlier rows and the writing of the
        // file.
        vt_test::LogCapture::Clear();
        EXPECT_TRUE(c.load(c.file));
        EXPECT_EQ(vt_test::LogCapture::Count(c.line), 1) << vt_test::LogCapture::All();
        // Read again (a screen shown twice): nothing more is said.
        vt_test::LogCapture::Clear();
        // The result is dropped because the default was checked above; this pass is about the log
        // alone.
        c.load(c.file);
        EXPECT_EQ(vt_test::LogCapture::Count(c.line), 0) << vt_test::LogCapture::All();
    }
}

// Good files and absent keys say nothing; numbers outside a checked file are read as before.
TEST_F(DataKeyChecks, GoodAndAbsentKeysAreSilentAndUncheckedReadsAreUnchanged) {
    PutText("ui/good.ui", "Panel = { Name = 'G', Pos = { 0.5, 0.5 }, Size = { 1, 1 } }");
    EXPECT_TRUE(PanelPosition("ui/good.ui", math::Vec2(0.5f, 0.5f)));
    PutText("fx/good.p2d", "Part2D = { { MaxC = 4 } }");
    // GenRate is absent here, so the same 1/60 is expected as for a wrong value, but without a
    // warning.
    EXPECT_TRUE(GenRateIsDefault("fx/good.p2d"));
    EXPECT_FALSE(vt_test::LogCapture::Has("the default is used")) << vt_test::LogCapture::All();

    // This table comes from a string run in a bare state, not from a data file loaded by one of
    // the loaders above.
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    ASSERT_TRUE(state->RunString("T = { A = 0/0, B = 'x' }"));
    const script::LuaObject t = script::GetGlobal(state.get(), "T");
    // The NaN comes through in place of the fallback 1.0. It needs isnan because NaN compares
    // unequal even to itself.
    EXPECT_TRUE(std::isnan(script::GetFloat(t, "A", 1.0f)));
    // Text that is not a number gives the caller's fallback, 2.0, and the check after it shows
    // that this is silent as well.
    EXPECT_EQ(script::GetFloat(t, "B", 2.0f), 2.0f);
    EXPECT_FALSE(vt_test::LogCapture::Has("the default is used"));
}

}  // namespace
