// The particle editor in the real game, driven by injected keys and clicks: F3 in the shop's
// room opens it for the developer profile only; a group is made with Ctrl+click, its values are
// set with the value brushes and the colour ramp, F9 saves a .p2d through the file dialog (the
// test answers through the dialog hook) that loads back byte for byte and draws, and undo and
// redo walk back and forth over five edits to exactly the files saved after each.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "application/game_script.h"
#include "core/game_rms.h"
#include "e2e/editor/editor_fixture.h"
#include "editor/framework/editor_main.h"
#include "editor/framework/editor_panel.h"
#include "editor/particles/color_ramp.h"
#include "editor/particles/part_editor.h"
#include "editor/particles/value_brushes.h"
#include "game/data/oxr_save.h"
#include "game/room/oxr_room.h"
#include "game/states/oxr_shop_state.h"
#include "scene/particles/part2d_force.h"
#include "support/image_compare.h"
#include "support/test_files.h"

namespace {

namespace save = oxr::save;
using part2d::PartEditor;

class ParticleEditorTest : public harness::EditorGameFixture {
protected:
    static oxr::OXRRoom* ShopRoom() { return oxr::GetStateShop()->GetRoom(); }
    static PartEditor* Editor() { return dynamic_cast<PartEditor*>(ShopRoom()->GetEditor()); }
    // F9 answered with `path`; the bytes written.
    std::string SaveAs(const std::string& path) {
        script::GetScript()->SetDialogHook([path](const GameScript::Request&) { return path; });
        Key(SDL_SCANCODE_F9, SDLK_F9, 0);
        EXPECT_TRUE(RunFrames(2));
        return vt_test::ReadFile(path);
    }
    // F3, then U: the shop's buttons neither show nor take the editor's clicks.
    void OpenEditor() {
        Key(SDL_SCANCODE_F3, SDLK_F3, 0);
        ASSERT_TRUE(RunFrames(3));
        ASSERT_NE(Editor(), nullptr);
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_U, SDLK_u));
        ASSERT_FALSE(GetUIMan()->IsShown());
    }
    // A group made with the group brush at the centre of the screen.
    void MakeGroup() {
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_1, SDLK_1));
        ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, true));
        ASSERT_NO_FATAL_FAILURE(ClickAt(560, 400));
        ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, false));
        ASSERT_NE(Editor()->GetCurrentGroup(), nullptr);
    }

    vt_test::TempFolder files_{"particle_editor"};
};

TEST_F(ParticleEditorTest, F3OpensTheEditorOnlyForTheDeveloperProfile) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("Ann"));
    Key(SDL_SCANCODE_F3, SDLK_F3, 0);
    ASSERT_TRUE(RunFrames(3));
    EXPECT_EQ(ShopRoom()->GetEditor(), nullptr);
}

TEST_F(ParticleEditorTest, AGroupIsMadeTunedSavedAndLoadedBackByteForByteAndDrawn) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    Key(SDL_SCANCODE_F3, SDLK_F3, 0);
    ASSERT_TRUE(RunFrames(3));
    ASSERT_NE(Editor(), nullptr);
    EXPECT_EQ(PartEditor::GetCurrent(), Editor());
    EXPECT_EQ(Editor()->GetHelpText(), PartEditor::kHelp);
    EXPECT_EQ(Editor()->GetFileExtension(), "p2d");
    KeepShot("particle_editor_help.png");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_U, SDLK_u));

    ASSERT_NO_FATAL_FAILURE(MakeGroup());
    part2d::PartGroup* group = Editor()->GetCurrentGroup();
    EXPECT_EQ(group->MaxC, 100);
    EXPECT_EQ(group->Image, PartEditor::kDefaultImage);
    EXPECT_NEAR(group->Offset.x, 560.0f / 1024.0f - 0.5f, 0.002f);
    EXPECT_NEAR(group->Offset.y, 400.0f / 768.0f - 0.5f, 0.002f);
    const math::Vec2 centre = Editor()->GroupCentre(*group);
    const int cx = int(centre.x * 1024.0f), cy = int(centre.y * 768.0f);

    // Gravity: one click, straight down 100 pixels.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_5, SDLK_5));
    ASSERT_NO_FATAL_FAILURE(ClickAt(cx, cy + 100));
    EXPECT_EQ(Editor()->GetBrush(), nullptr);
    ASSERT_FALSE(group->forces.empty());
    auto* gravity = dynamic_cast<part2d::P2DForceLinear*>(group->forces[0].get());
    ASSERT_NE(gravity, nullptr);
    EXPECT_NEAR(gravity->Force.x, 0.0f, 0.01f);
    EXPECT_NEAR(gravity->Force.y, 100.0f / 768.0f * 3.0f, 0.01f);

    // Lifespan: two nodes, 40 and 80 pixels right of the centre.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_6, SDLK_6));
    ASSERT_NO_FATAL_FAILURE(ClickAt(cx + 40, cy));
    ASSERT_NO_FATAL_FAILURE(ClickAt(cx + 80, cy));
    EXPECT_NEAR(group->Lifespan.x, 40.0f / 1024.0f * 50.0f, 0.1f);
    EXPECT_NEAR(group->Lifespan.y, 80.0f / 1024.0f * 50.0f, 0.1f);

    // Initial force: a box of speeds up and to the sides.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_3, SDLK_3));
    ASSERT_NO_FATAL_FAILURE(ClickAt(cx - 30, cy - 60));
    ASSERT_NO_FATAL_FAILURE(ClickAt(cx + 30, cy - 20));
    EXPECT_NEAR(group->MinSpeed.x, -30.0f / 1024.0f * 3.0f, 0.01f);
    EXPECT_NEAR(group->MaxSpeed.y, -20.0f / 768.0f * 3.0f, 0.01f);
    EXPECT_EQ(group->MinSpeedMag, 0.0f);

    // Sizes: four nodes measured from their anchors.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_4, SDLK_4));
    ASSERT_NO_FATAL_FAILURE(ClickAt(256 + 20, 192 + 20));
    ASSERT_NO_FATAL_FAILURE(ClickAt(256 + 30, 576 + 30));
    ASSERT_NO_FATAL_FAILURE(ClickAt(768 + 8, 192 + 8));
    ASSERT_NO_FATAL_FAILURE(ClickAt(768 + 12, 576 + 12));
    EXPECT_NEAR(group->SizeFromMin.x, 20.0f / 1024.0f, 0.002f);
    EXPECT_NEAR(group->SizeToMax.y, 12.0f / 768.0f, 0.002f);

    // Colour ramp: a hue on the wheel, the middle of the square, added twice, Space to end.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_0, SDLK_0));
    auto* ramp = dynamic_cast<editor::ColorRampBrush*>(Editor()->GetBrush());
    ASSERT_NE(ramp, nullptr);
    ramp->Layout();
    const ui::UISprite& wheel = ramp->GetSprite(editor::ColorPickerBrush::kWheel);
    const math::Vec2 w = wheel.GetPosition() + wheel.GetSize() * 0.5f;
    const int wx = int(w.x * 1024.0f), wy = int(w.y * 768.0f);
    ASSERT_NO_FATAL_FAILURE(ClickAt(wx + 87, wy));  // right of the centre: a quarter turn
    EXPECT_NEAR(ramp->GetHue(), 0.25f, 0.01f);
    // The square's right edge half way down: full saturation, half lightness.
    const ui::UISprite& square = ramp->GetSprite(editor::ColorPickerBrush::kSquare);
    ASSERT_NO_FATAL_FAILURE(
        ClickAt(int((square.GetPosition().x + square.GetSize().x) * 1024.0f) - 1,
                int((square.GetPosition().y + square.GetSize().y * 0.5f) * 768.0f)));
    EXPECT_NEAR(ramp->GetPick().x, 1.0f, 0.02f);
    EXPECT_NEAR(ramp->GetPick().y, 0.5f, 0.02f);
    EXPECT_NEAR(ramp->GetCurrentColor().y, 1.0f, 0.05f);  // hue 0.25: yellow-green
    EXPECT_LT(ramp->GetCurrentColor().z, 0.05f);
    const ui::UISprite& swatch = ramp->GetSprite(editor::ColorPickerBrush::kSwatch);
    const int sx = int((swatch.GetPosition().x + 0.05f) * 1024.0f);
    const int sy = int((swatch.GetPosition().y + swatch.GetSize().y * 0.5f) * 768.0f);
    ASSERT_NO_FATAL_FAILURE(ClickAt(sx, sy));
    ASSERT_NO_FATAL_FAILURE(ClickAt(wx, wy - 87));  // above: hue 0 (or just below 1)
    EXPECT_LT(std::min(ramp->GetHue(), 1.0f - ramp->GetHue()), 0.01f);
    ASSERT_NO_FATAL_FAILURE(ClickAt(sx, sy));
    ASSERT_EQ(ramp->GetColors().size(), 2u);
    // The group holds exactly the ramp.
    ASSERT_EQ(group->Color.size(), 2u);
    EXPECT_GT(group->Color[1].x, 0.95f);  // red at hue 0
    EXPECT_LT(group->Color[1].y, 0.05f);
    EXPECT_NEAR(ramp->PreviewAt(0.0f).y, group->Color[0].y, 0.02f);
    EXPECT_NEAR(ramp->PreviewAt(0.99f).x, group->Color[1].x, 0.02f);
    KeepShot("particle_editor_colour_ramp.png");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    EXPECT_EQ(Editor()->GetBrush(), nullptr);

    ASSERT_TRUE(RunFrames(30));
    EXPECT_GT(Editor()->GetSystem()->GetAliveCount(), 0);
    KeepShot("particle_editor_group.png");

    const std::string path = files_ / "fountain.p2d";
    const std::string bytes = SaveAs(path);
    ASSERT_FALSE(bytes.empty());
    EXPECT_NE(bytes.find("Part2D"), std::string::npos);

    // The particle system reads what was saved, and writes it again unchanged.
    part2d::Part2D loaded;
    ASSERT_TRUE(loaded.Load(path));
    ASSERT_EQ(loaded.GetGroupCount(), 1);
    ASSERT_TRUE(loaded.Save(files_ / "again.p2d"));
    EXPECT_EQ(vt_test::ReadFile(files_ / "again.p2d"), bytes);

    // A new editor loads it (F10) and draws it where the empty one drew nothing.
    Key(SDL_SCANCODE_F3, SDLK_F3, 0);
    ASSERT_TRUE(RunFrames(3));
    ASSERT_EQ(ShopRoom()->GetEditor(), nullptr);
    // The UI comes back with the editor gone.
    EXPECT_TRUE(GetUIMan()->IsShown());
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_H, SDLK_h));
    EXPECT_EQ(Editor()->GetSystem()->GetGroupCount(), 0);
    const vt_test::Picture empty = Shot();
    script::GetScript()->SetDialogHook([path](const GameScript::Request& r) {
        EXPECT_EQ(r.title, editor::EditorMain::kLoadTitle);
        EXPECT_EQ(r.extension, "p2d");
        return path;
    });
    Key(SDL_SCANCODE_F10, SDLK_F10, 0);
    ASSERT_TRUE(RunFrames(40));
    ASSERT_EQ(Editor()->GetSystem()->GetGroupCount(), 1);
    EXPECT_GT(Editor()->GetSystem()->GetAliveCount(), 0);
    const vt_test::Picture drawn = Shot();
    int changed = 0;
    for (int y = cy - 60; y < cy + 120; ++y)
        for (int x = cx - 60; x < cx + 60; ++x)
            if (drawn.At(x, y) != empty.At(x, y)) ++changed;
    EXPECT_GT(changed, 200);
    EXPECT_EQ(SaveAs(files_ / "reloaded.p2d"), bytes);
}

TEST_F(ParticleEditorTest, UndoAndRedoOverFiveEditsGiveBackTheFilesSavedAfterEach) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    ASSERT_NO_FATAL_FAILURE(MakeGroup());
    const math::Vec2 centre = Editor()->GroupCentre(*Editor()->GetCurrentGroup());
    const int cx = int(centre.x * 1024.0f), cy = int(centre.y * 768.0f);

    // Five edits, each ended by its brush (one snapshot each); the file after each.
    std::vector<std::string> after;
    for (int edit = 0; edit < 5; ++edit) {
        if (edit % 2 == 0) {
            ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_5, SDLK_5));  // gravity
            ASSERT_NO_FATAL_FAILURE(ClickAt(cx + 10 * edit, cy + 40 + 20 * edit));
        } else {
            ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_7, SDLK_7));  // stretching
            ASSERT_NO_FATAL_FAILURE(ClickAt(cx + 30 + 25 * edit, cy));
        }
        ASSERT_EQ(Editor()->GetBrush(), nullptr);
        after.push_back(SaveAs(files_ / ("edit" + std::to_string(edit) + ".p2d")));
        ASSERT_FALSE(after.back().empty());
        if (edit > 0) {
            EXPECT_NE(after[size_t(edit)], after[size_t(edit) - 1]);
        }
        // The snapshot just taken holds the same file.
        const int index = editor::EditorMain::Snapshots().next - 1;
        char name[32];
        std::snprintf(name, sizeof name, "p2d_%03i", index);
        EXPECT_EQ(vt_test::ReadFile(Env().SaveFolder() + "autosave/" + name), after.back());
    }

    // Ctrl+Z: back through the snapshots, newest first; Ctrl+X forward again.
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, true));
    for (int edit = 4; edit >= 0; --edit) {
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_Z, SDLK_z));
        EXPECT_EQ(SaveAs(files_ / "undone.p2d"), after[size_t(edit)]) << "undo to edit " << edit;
    }
    for (int edit = 1; edit < 5; ++edit) {
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_X, SDLK_x));
        EXPECT_EQ(SaveAs(files_ / "redone.p2d"), after[size_t(edit)]) << "redo to edit " << edit;
    }
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LCTRL, SDLK_LCTRL, false));
}

TEST_F(ParticleEditorTest, TheSpriteBrushPicksAnImageFromThePaletteAndTheGroupBrushDeletes) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    Key(SDL_SCANCODE_F3, SDLK_F3, 0);
    ASSERT_TRUE(RunFrames(3));
    ASSERT_NO_FATAL_FAILURE(MakeGroup());  // over the room: no button there
    part2d::PartGroup* group = Editor()->GetCurrentGroup();

    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_2, SDLK_2));
    editor::EditorPanel* panel = Editor()->GetPanel();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(panel->IsVisible());
    ASSERT_FALSE(panel->GetEntries().empty());
    EXPECT_EQ(panel->GetEntries()[0], "fx_star");
    KeepShot("particle_editor_sprites.png");
    ui::UIWidget* entry = panel->GetEntryWidget(0);
    ASSERT_NE(entry, nullptr);
    ClickAt(math::Vec2(entry->GetPosition().x + entry->GetSize().x * 0.5f,
                       entry->GetPosition().y + entry->GetSize().y * 0.5f),
            3);
    EXPECT_EQ(group->Image, "fx_star");
    EXPECT_FALSE(panel->IsVisible());
    // V shows the hidden palette again; Space drops it with the brush.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_V, SDLK_v));
    EXPECT_TRUE(panel->IsVisible());
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_SPACE, SDLK_SPACE));
    EXPECT_EQ(Editor()->GetPanel(), nullptr);

    // A right click inside the group's box deletes it; the status text goes with it.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_1, SDLK_1));
    const math::Vec2 centre = Editor()->GroupCentre(*group);
    ASSERT_NO_FATAL_FAILURE(RightClickAt(int(centre.x * 1024.0f), int(centre.y * 768.0f), 2));
    EXPECT_EQ(Editor()->GetSystem()->GetGroupCount(), 0);
    EXPECT_EQ(Editor()->GetCurrentGroup(), nullptr);
    EXPECT_TRUE(Editor()->StatusText().empty());
}

TEST_F(ParticleEditorTest, TabAndTheGroupKeysSwitchTheEmitterAndTheCurrentGroup) {
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    part2d::Part2DEmitter* emitter = Editor()->GetEmitter();
    ASSERT_NE(emitter, nullptr);
    // Tab from the start: mode 2, then 0 (same interval), 1 (bursts every 2 s), 2 again.
    EXPECT_EQ(emitter->mode, 2);
    const struct {
        int mode;
        float period;
    } cycle[] = {{0, 0.01f}, {1, 2.0f}, {2, 0.01f}};
    for (const auto& step : cycle) {
        ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_TAB, SDLK_TAB));
        EXPECT_EQ(emitter->mode, step.mode);
        EXPECT_FLOAT_EQ(emitter->period, step.period);
    }
    // Without a group A, R and S change nothing.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_A, SDLK_a));
    ASSERT_NO_FATAL_FAILURE(MakeGroup());
    part2d::PartGroup* group = Editor()->GetCurrentGroup();
    EXPECT_FALSE(group->Additive);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_A, SDLK_a));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_R, SDLK_r));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_S, SDLK_s));
    EXPECT_TRUE(group->Additive);
    EXPECT_FALSE(group->LockRect);
    EXPECT_TRUE(group->LockSize);
    EXPECT_NE(Editor()->StatusText().find("Lock Size"), std::string::npos);

    // Up held for a second with the group brush: about 100 more particles.
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_UP, SDLK_UP, true));
    ASSERT_TRUE(RunFrames(60));
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_UP, SDLK_UP, false));
    EXPECT_NEAR(group->MaxC, 200, 5);
    // Shift moves the group with the pointer; F pulls every group back to the centre.
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, true));
    Move(400, 300);
    ASSERT_TRUE(RunFrames(2));
    ASSERT_NO_FATAL_FAILURE(Hold(SDL_SCANCODE_LSHIFT, SDLK_LSHIFT, false));
    EXPECT_NEAR(group->Offset.x, 400.0f / 1024.0f - 0.5f, 0.002f);
    EXPECT_NEAR(group->Offset.y, 300.0f / 768.0f - 0.5f, 0.002f);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F, SDLK_f));
    EXPECT_TRUE(Editor()->IsForceSingleOffset());
    EXPECT_FLOAT_EQ(group->Offset.x, 0.0f);
    EXPECT_NE(Editor()->StatusText().find("Forcing groups centered"), std::string::npos);
}

TEST_F(ParticleEditorTest, ASnapshotThatCannotBeWrittenIsLoggedAndShown) {
    // The snapshot folder under a plain file: nothing can be written there.
    ASSERT_TRUE(vt_test::WriteFile(files_ / "plain", "a file"));
    editor::EditorMain::SetSnapshotFolder(files_ / "plain/autosave");
    ASSERT_NO_FATAL_FAILURE(EnterShopAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(OpenEditor());
    EXPECT_TRUE(LogHas("not written"));
    EXPECT_NE(Editor()->GetToldMessage().find("Undo snapshot not written"), std::string::npos);
    ASSERT_TRUE(RunFrames(2));
    KeepShot("particle_editor_snapshot_failed.png");
    // The message goes after a few seconds; the editor goes on.
    ASSERT_TRUE(RunFrames(int(editor::EditorMain::kFailureShown * 60.0f) + 10));
    EXPECT_TRUE(Editor()->GetToldMessage().empty());
    ASSERT_NO_FATAL_FAILURE(MakeGroup());
}

}  // namespace
