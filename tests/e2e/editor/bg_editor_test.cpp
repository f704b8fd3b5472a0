// The background editor over the map screen's scene, driven by injected keys and clicks: F2
// opens it for the developer profile only; tiles are painted, a spline path drawn, decals, a
// particle system and waypoints placed, F9 saves through the file dialog (answered by the test)
// and F10 loads the file back, which then saves again byte for byte. A biped and a soft body of
// small files the test writes into the data folder are placed (flipped, additive), and F7 cuts
// them out as a prefab whose file gives the same elements again.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "application/game_script.h"
#include "core/game_rms.h"
#include "e2e/editor/editor_fixture.h"
#include "editor/background/bg_editor.h"
#include "editor/background/element_brushes.h"
#include "editor/framework/editor_main.h"
#include "editor/framework/editor_panel.h"
#include "game/data/oxr_save.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "gameflow/ui_popup.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "scene/bipeds/biped_anim.h"
#include "scene/bipeds/biped_instance.h"
#include "support/image_compare.h"
#include "support/test_files.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

namespace save = oxr::save;
using background::BGEditor;
using background::BGScene;

class BGEditorTest : public harness::EditorGameFixture {
protected:
    void EnterMapAs(const std::string& name) {
        ASSERT_NO_FATAL_FAILURE(AddPlayer(name));
        ASSERT_TRUE(RunLua("GoToState('map')"));
        ASSERT_TRUE(WaitForState("map"));
        ASSERT_TRUE(RunFrames(5));
    }
    static BGScene& Scene() {
        return dynamic_cast<gameflow::UIState*>(Flow()->GetCurrentState())->GetBackground();
    }
    static BGEditor* Editor() { return dynamic_cast<BGEditor*>(Scene().GetEditor()); }
    // A brush key pressed as a content maker does, in the game's data folder: the panels list
    // the files found there on disk.
    void BrushKey(SDL_Scancode code, SDL_Keycode sym) {
        const std::filesystem::path here = std::filesystem::current_path();
        std::filesystem::current_path(std::string(VT_SOURCE_DIR) + "/data");
        Key(code, sym, 0);
        const bool ran = RunFrames(2);
        std::filesystem::current_path(here);
        ASSERT_TRUE(ran);
    }
    // A click on entry `i` of the open panel; the UI shows for the pick (U) and is hidden
    // again after, so the map's buttons take none of the editor's clicks.
    void PickEntry(int i) {
        editor::EditorPanel* panel = Editor()->GetPanel();
        ASSERT_NE(panel, nullptr);
        ui::UIWidget* w = panel->GetEntryWidget(i);
        ASSERT_NE(w, nullptr);
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_U, SDLK_u));
        ASSERT_TRUE(GetUIMan()->IsShown());
        ClickAt(math::Vec2(w->GetPosition().x + w->GetSize().x * 0.5f,
                           w->GetPosition().y + w->GetSize().y * 0.5f),
                3);
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_U, SDLK_u));
        ASSERT_FALSE(GetUIMan()->IsShown());
    }
    // F9 or F10 answered with `path`. The test's full-screen window cannot leave full screen
    // for a dialog and says so with a prompt, which blocks the map's input: it is closed.
    void Dialog(SDL_Scancode code, SDL_Keycode sym, const std::string& path) {
        Answer(path);
        ASSERT_NO_FATAL_FAILURE(Key(code, sym));
        gameflow::UIPopupManager* popups = gameflow::UIPopupManager::GetInstance();
        popups->HideAllPopups(false);
        ASSERT_TRUE(RunUntil([popups] {
            return popups->GetVisibleCount() == 0 && popups->GetAnimatingCount() == 0;
        }));
    }
    void OpenEditor() {
        editor::EditorMain::SetSnapshotFolder(files_ / "autosave");
        Key(SDL_SCANCODE_F2, SDLK_F2, 0);
        ASSERT_TRUE(RunFrames(3));
        ASSERT_NE(Editor(), nullptr);
    }
    static int ElementCount() {
        return int(Scene().GetFrontLayer().size() + Scene().GetBackLayer().size());
    }

    // The world point under a pixel of the view.
    static math::Vec2 World(int x, int y) {
        return Scene().GetCameraPos() + math::Vec2(x / 1024.0f, y / 768.0f) / Scene().GetZoom();
    }
    template <class E>
    static E* Find(const std::string& resource) {
        for (const auto* layer : {&Scene().GetFrontLayer(), &Scene().GetBackLayer()})
            for (const auto& e : *layer)
                if (auto* found = dynamic_cast<E*>(e.get());
                    found && found->GetResource() == resource)
                    return found;
        return nullptr;
    }

    vt_test::TempFolder files_{"bg_editor"};
};

// A content maker's new files in the game's data folder: Pip swaying from foot to foot on the
// rig of the game's own animations, and a small flag of the lighthouse's pennant cloth.
void WriteBipedAndSoftbody() {
    std::filesystem::create_directories("bganim");
    std::filesystem::create_directories("effects");
    std::ofstream("bganim/pip_sway.sbp") << R"(dofile("anim/rig.lua")
local poses = {}
for n = 1, 24 do
   local s = math.sin((n - 1) / 24 * 2 * math.pi)
   poses[n] = {
      hip = { 6 * s, -60 }, torso = 4 * s, head = -3 * s,
      arm_back = { 174 - 6 * s, 10 }, arm_front = { 186 + 6 * s, 10 },
      leg_back = { 184, -3 }, leg_front = { 176, 3 },
   }
end
AnimationData = Rig.Build(poses)
)";
    std::ofstream("effects/flag.sbd") << R"(Softbody = {
   Image = "scene/pennant.png", Type = "cloth", Clamping = "left", Width = 5, Height = 3,
   SpringStrength = 1.4, SpringTension = { 0.9, 1.05 }, Mass = 0.5, Gravity = 0.2,
   Friction = 0.5, CanOverlap = true, StartTime = { 0, 0.5 },
   Forces = {
      { Type = "wind", Duration = { 0.6, 1.4 }, Delay = { 0.05, 0.2 }, Acceleration = { 1.4, 2.4 },
        Smoothening = 0.3 },
      { Type = "wave", Amplitude = 0.003, HorzScale = 4, TimeScale = 1.2 },
   },
}
)";
}

TEST_F(BGEditorTest, F2OpensTheEditorOnlyForTheDeveloperProfile) {
    ASSERT_NO_FATAL_FAILURE(EnterMapAs("Ann"));
    Key(SDL_SCANCODE_F2, SDLK_F2, 0);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(Scene().GetEditor(), nullptr);
}

TEST_F(BGEditorTest, TilesPathDecalsParticlesAndWaypointsAreSavedAndLoadedBackByteForByte) {
    ASSERT_NO_FATAL_FAILURE(EnterMapAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    EXPECT_EQ(Editor()->GetHelpText(), BGEditor::kHelp);
    EXPECT_EQ(Editor()->GetSnapshotBaseName(), "background");
    KeepShot("bg_editor_help.png");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_U, SDLK_u));

    // Tiles: a picked image becomes the one background; Left turns the brush to orientation 3,
    // a click paints the tile under the pointer.
    ASSERT_NO_FATAL_FAILURE(BrushKey(SDL_SCANCODE_2, SDLK_2));
    auto* tiles = dynamic_cast<background::BackgroundBrush*>(Editor()->GetBrush());
    ASSERT_NE(tiles, nullptr);
    ASSERT_FALSE(Editor()->GetPanel()->GetEntries().empty());
    const std::string image = Editor()->GetPanel()->GetEntries()[0];
    ASSERT_NO_FATAL_FAILURE(PickEntry(0));
    ASSERT_EQ(Scene().GetGridWidth(), 1);
    ASSERT_EQ(Scene().GetGridHeight(), 1);
    EXPECT_EQ(Scene().GetTile(0, 0)->image, image);
    EXPECT_EQ(tiles->GetName(), image);
    ASSERT_NO_FATAL_FAILURE(Wheel(-1));
    EXPECT_EQ(tiles->GetOrientation(), 3);
    // The middle of the one tile on screen (the camera keeps within the scene's extent).
    const math::Vec2 middle =
        (Scene().GetTileSize() * 0.5f - Scene().GetCameraPos()) * Scene().GetZoom();
    ASSERT_NO_FATAL_FAILURE(ClickAt(int(middle.x * 1024.0f), int(middle.y * 768.0f)));
    ASSERT_NE(Scene().GetTile(0, 0), nullptr);
    EXPECT_EQ(Scene().GetTile(0, 0)->image, image);
    EXPECT_EQ(Scene().GetTile(0, 0)->rot, 3);

    // A spline path through three clicks; Space hands it to the scene.
    const size_t paths = Scene().GetPaths().size();
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_5, SDLK_5));
    ASSERT_NO_FATAL_FAILURE(ClickAt(200, 500));
    ASSERT_NO_FATAL_FAILURE(ClickAt(400, 600));
    ASSERT_NO_FATAL_FAILURE(ClickAt(600, 520));
    KeepShot("bg_editor_spline.png");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    ASSERT_EQ(Scene().GetPaths().size(), paths + 1);
    EXPECT_EQ(Scene().GetPaths().back()->spline.GetNumControlPoints(), 3);

    // Two decals of the palette's first image, Down held twice puts them at layer 3.
    const int before = ElementCount();
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_1, SDLK_1));
    ASSERT_NE(dynamic_cast<background::DecalBrush*>(Editor()->GetBrush()), nullptr);
    ASSERT_FALSE(Editor()->GetPanel()->GetEntries().empty());
    ASSERT_NO_FATAL_FAILURE(PickEntry(0));
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_DOWN, SDLK_DOWN, true));
    ASSERT_TRUE(RunFrames(30));
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_DOWN, SDLK_DOWN, false));
    auto* decals = dynamic_cast<background::DecalBrush*>(Editor()->GetBrush());
    ASSERT_NE(decals, nullptr);
    EXPECT_GT(decals->GetLayer(), 1.0f);
    ASSERT_NO_FATAL_FAILURE(ClickAt(300, 300));
    ASSERT_NO_FATAL_FAILURE(ClickAt(500, 300));
    KeepShot("bg_editor_decals.png");
    // The carried one is not counted once the brush ends.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    EXPECT_EQ(ElementCount(), before + 2);

    // A particle system.
    ASSERT_NO_FATAL_FAILURE(BrushKey(SDL_SCANCODE_3, SDLK_3));
    ASSERT_NE(dynamic_cast<background::PartBrush*>(Editor()->GetBrush()), nullptr);
    ASSERT_FALSE(Editor()->GetPanel()->GetEntries().empty());
    ASSERT_NO_FATAL_FAILURE(PickEntry(0));
    ASSERT_NO_FATAL_FAILURE(ClickAt(700, 650));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    EXPECT_EQ(ElementCount(), before + 3);

    // Two waypoints.
    const size_t waypoints = Scene().GetWaypoints().size();
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_W, SDLK_w));
    ASSERT_NO_FATAL_FAILURE(ClickAt(150, 400));
    ASSERT_NO_FATAL_FAILURE(ClickAt(850, 400));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    EXPECT_EQ(Scene().GetWaypoints().size(), waypoints + 2);

    // F9, then a right click deletes a waypoint, F10 brings it back, F9 again: the same bytes.
    const std::string first = files_ / "edited.lua";
    ASSERT_NO_FATAL_FAILURE(Dialog(SDL_SCANCODE_F9, SDLK_F9, first));
    const std::string saved = vt_test::ReadFile(first);
    ASSERT_FALSE(saved.empty());
    ASSERT_NO_FATAL_FAILURE(RightClickAt(150, 400));
    EXPECT_EQ(Scene().GetWaypoints().size(), waypoints + 1);
    EXPECT_EQ(ElementCount(), before + 3);
    ASSERT_NO_FATAL_FAILURE(Dialog(SDL_SCANCODE_F10, SDLK_F10, first));
    EXPECT_EQ(Scene().GetWaypoints().size(), waypoints + 2);
    EXPECT_EQ(ElementCount(), before + 3);
    const std::string second = files_ / "again.lua";
    ASSERT_NO_FATAL_FAILURE(Dialog(SDL_SCANCODE_F9, SDLK_F9, second));
    EXPECT_EQ(vt_test::ReadFile(second), saved);

    // A scene of its own reads the file to the same bytes.
    BGScene other;
    ASSERT_TRUE(other.Load(first));
    const std::string third = files_ / "other.lua";
    ASSERT_TRUE(other.Save(third));
    EXPECT_EQ(vt_test::ReadFile(third), saved);
}

TEST_F(BGEditorTest, ABipedAndASoftBodyArePlacedAndAPrefabCutGivesTheSameElementsAgain) {
    ASSERT_NO_FATAL_FAILURE(EnterMapAs("moonwheel"));
    WriteBipedAndSoftbody();
    // The game reads its animations at start; the new one is read as those are.
    bones::BipedManager::GetInstance()->ReadScript("bganim/pip_sway.sbp");
    ASSERT_NE(bones::BipedManager::GetInstance()->Find("pip_sway"), nullptr);
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_U, SDLK_u));

    // 4: the panel lists the animations by title; Ctrl mirrors the carried biped.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_4, SDLK_4));
    auto* bipeds = dynamic_cast<background::BipedBrush*>(Editor()->GetBrush());
    ASSERT_NE(bipeds, nullptr);
    EXPECT_EQ(bipeds->GetHelpText(), background::BipedBrush::kHelp);
    ASSERT_EQ(Editor()->GetPanel()->GetEntries(), std::vector<std::string>{"pip_sway"});
    ASSERT_NO_FATAL_FAILURE(PickEntry(0));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_LCTRL, SDLK_LCTRL));
    ASSERT_NO_FATAL_FAILURE(ClickAt(320, 420));
    KeepShot("bg_editor_biped.png");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    background::BGBiped* biped = Find<background::BGBiped>("pip_sway");
    ASSERT_NE(biped, nullptr);
    ASSERT_NE(biped->GetInstance(), nullptr);
    EXPECT_NE(biped->GetInstance()->GetAnimation(), nullptr);
    EXPECT_TRUE(biped->GetInstance()->IsFlipped());
    EXPECT_GT(biped->Size.x, 0.0f);

    // 6: the soft bodies by path; Shift makes the carried one additive.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_6, SDLK_6));
    auto* bodies = dynamic_cast<background::SoftbodyBrush*>(Editor()->GetBrush());
    ASSERT_NE(bodies, nullptr);
    ASSERT_EQ(Editor()->GetPanel()->GetEntries(), std::vector<std::string>{"effects/flag.sbd"});
    ASSERT_NO_FATAL_FAILURE(PickEntry(0));
    EXPECT_EQ(bodies->GetHelpText(), "[SHIFT] Toggle Additive");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT));
    EXPECT_EQ(bodies->GetHelpText(), "[SHIFT] Toggle Non-Additive");
    ASSERT_NO_FATAL_FAILURE(ClickAt(560, 300));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    background::BGSoftbody* body = Find<background::BGSoftbody>("effects/flag.sbd");
    ASSERT_NE(body, nullptr);
    ASSERT_NE(body->GetBody(), nullptr);
    EXPECT_TRUE(body->Additive);
    EXPECT_GT(body->Size.x, 0.0f);
    // Seen with the map's picture (the UI) back for a moment.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_U, SDLK_u));
    ASSERT_TRUE(RunFrames(60));
    KeepShot("bg_editor_softbody.png");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_U, SDLK_u));

    // F7: two clicks span the rectangle, the second asks where the prefab goes.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F7, SDLK_F7));
    auto* cut = dynamic_cast<background::PrefabSaveBrush*>(Editor()->GetBrush());
    ASSERT_NE(cut, nullptr);
    const math::Vec2 lo = World(200, 200), hi = World(700, 560);
    ASSERT_NO_FATAL_FAILURE(ClickAt(200, 200));
    EXPECT_TRUE(cut->IsFirstCornerSet());
    const std::string prefab = files_ / "prefab.lua";
    Answer(prefab);
    ASSERT_NO_FATAL_FAILURE(ClickAt(700, 560));
    gameflow::UIPopupManager::GetInstance()->HideAllPopups(false);
    ASSERT_TRUE(RunFrames(5));
    EXPECT_EQ(Editor()->GetBrush(), nullptr);
    ASSERT_TRUE(std::filesystem::exists(prefab));

    // The prefab placed again in a scene of its own: every element the rectangle held, moved by
    // its corner, with its resource, size, layer, turn, mirroring and blending.
    BGScene again;
    ASSERT_TRUE(again.Load(prefab));
    int held = 0;
    for (const auto* layer : {&Scene().GetFrontLayer(), &Scene().GetBackLayer()})
        for (const auto& e : *layer) held += e->Overlaps(lo, hi);
    int copies = 0;
    bool has_biped = false, has_body = false;
    for (const auto* layer : {&again.GetFrontLayer(), &again.GetBackLayer()})
        for (const auto& copy : *layer) {
            ++copies;
            const background::BGElement* original = nullptr;
            for (const auto* mine : {&Scene().GetFrontLayer(), &Scene().GetBackLayer()})
                for (const auto& e : *mine)
                    if (e->GetTypeName() == copy->GetTypeName() &&
                        e->GetResource() == copy->GetResource() &&
                        std::fabs(e->Pos.x - lo.x - copy->Pos.x) < 1e-4f &&
                        std::fabs(e->Pos.y - lo.y - copy->Pos.y) < 1e-4f)
                        original = e.get();
            ASSERT_NE(original, nullptr) << copy->GetTypeName() << " " << copy->GetResource();
            EXPECT_NEAR(copy->Size.x, original->Size.x, 1e-4f) << copy->GetResource();
            EXPECT_NEAR(copy->Size.y, original->Size.y, 1e-4f) << copy->GetResource();
            EXPECT_FLOAT_EQ(copy->Sort, original->Sort);
            EXPECT_FLOAT_EQ(copy->Rotation, original->Rotation);
            if (auto* b = dynamic_cast<background::BGBiped*>(copy.get())) {
                has_biped = true;
                ASSERT_NE(b->GetInstance(), nullptr);
                EXPECT_TRUE(b->GetInstance()->IsFlipped());
            }
            if (auto* sb = dynamic_cast<background::BGSoftbody*>(copy.get())) {
                has_body = true;
                EXPECT_TRUE(sb->Additive);
            }
        }
    EXPECT_EQ(copies, held);
    EXPECT_TRUE(has_biped);
    EXPECT_TRUE(has_body);
}

}  // namespace
