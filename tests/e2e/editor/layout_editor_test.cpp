// The spawn layout editor in a running mode, driven by injected keys, clicks and the wheel: F1
// opens it for the developer profile only; left clicks add points turned by the wheel, a right
// click deletes the first point near it, P and the arrows show the collection's pictures, F9
// saves through the file dialog (answered by the test) a file that loads back byte for byte,
// and F10 reads it back into the mode's layout.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <string>

#include "application/game_script.h"
#include "core/game_rms.h"
#include "editor/framework/editor_main.h"
#include "editor/layout/oxr_layout_editor.h"
#include "game/data/oxr_save.h"
#include "game/modes/oxr_layout.h"
#include "game/modes/oxr_minigame_state.h"
#include "support/game_fixture.h"
#include "support/image_compare.h"
#include "support/test_files.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_sprite.h"

namespace {

namespace save = oxr::save;
using oxr::OXRLayout;
using oxr::OXRLayoutEditor;

class LayoutEditorTest : public harness::GameFixture {
protected:
    void TearDown() override {
        if (GameScript* script = script::GetScript()) script->SetDialogHook(nullptr);
        GameFixture::TearDown();
    }
    // Into the first location's first slot (a find-the-difference picture) as `name`.
    void EnterModeAs(const std::string& name) {
        GameRMS* rms = ::GetRMS();
        ASSERT_NE(rms, nullptr);
        ASSERT_TRUE(rms->AddProfile(name, "english", "here"));
        rms->SetProfile(rms->GetProfileC() - 1);
        oxr::SetInt(save::kOpeningStoryShown, 1);
        oxr::SetInt(save::kCurrentLocation, 0);
        oxr::SetInt(save::kCurrentSlot, 0);
        ASSERT_TRUE(RunLua("GoToState('minigame_df')"));
        ASSERT_TRUE(WaitForState("minigame_df"));
        ASSERT_TRUE(RunFrames(10));
    }
    // The mode being played.
    static oxr::OXRMinigameState* Mode() {
        return dynamic_cast<oxr::OXRMinigameState*>(Flow()->GetCurrentState());
    }
    static OXRLayoutEditor* Editor() {
        return dynamic_cast<OXRLayoutEditor*>(Mode()->GetLayoutEditor().Get());
    }
    void Key(SDL_Scancode code, SDL_Keycode sym) {
        Press(code, sym);
        ASSERT_TRUE(RunFrames(2));
    }
    void Wheel(int notches) {
        SDL_Event e{};
        e.type = SDL_MOUSEWHEEL;
        e.wheel.windowID = SDL_GetWindowID(sdl_);
        e.wheel.y = notches;
        e.wheel.direction = SDL_MOUSEWHEEL_NORMAL;
        ASSERT_EQ(SDL_PushEvent(&e), 1);
        ASSERT_TRUE(RunFrames(1));
    }
    void ClickAt(int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        Move(x, y);
        ASSERT_TRUE(RunFrames(1));
        ASSERT_TRUE(harness::PushPointer(sdl_, x, y, button));
        ASSERT_TRUE(RunFrames(2));
    }
    void Answer(const std::string& path) {
        script::GetScript()->SetDialogHook([path](const GameScript::Request&) { return path; });
    }
    void KeepShot(const std::string& name) {
        if (const std::string kept = vt_test::KeptOutputPath(name); !kept.empty())
            vt_test::WritePng(kept, Shot());
    }
    // Pictures of two collections (the game's own sprite data names them cfNNN_item_NNN).
    void CollectionPictures() {
        const std::string path = files_ / "collections.lua";
        ASSERT_TRUE(vt_test::WriteFile(path,
                                       "Sprites = {\n"
                                       "   { Name = \"cf001_item_001\", ImageFile = "
                                       "\"counterfeit/cf_market/apple.png\", SpriteC = 1 },\n"
                                       "   { Name = \"cf001_item_002\", ImageFile = "
                                       "\"counterfeit/cf_market/cheese.png\", SpriteC = 1 },\n"
                                       "   { Name = \"cf001_item_003\", ImageFile = "
                                       "\"counterfeit/cf_market/cupcake.png\", SpriteC = 1 },\n"
                                       "   { Name = \"cf002_item_001\", ImageFile = "
                                       "\"counterfeit/cf_wharf/anchor.png\", SpriteC = 1 },\n"
                                       "}\n"));
        ui::SpriteSet::GetInstance()->Load(path, false);
    }

    vt_test::TempFolder files_{"layout_editor"};
};

TEST_F(LayoutEditorTest, F1OpensTheEditorOnlyForTheDeveloperProfile) {
    ASSERT_NO_FATAL_FAILURE(EnterModeAs("Ann"));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F1, SDLK_F1));
    EXPECT_EQ(Mode()->GetLayoutEditor().Get(), nullptr);
}

TEST_F(LayoutEditorTest, PointsAreAddedTurnedDeletedSavedAndLoadedBack) {
    ASSERT_NO_FATAL_FAILURE(CollectionPictures());
    ASSERT_NO_FATAL_FAILURE(EnterModeAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F1, SDLK_F1));
    ASSERT_NE(Editor(), nullptr);
    OXRLayout* layout = Editor()->GetLayout();
    ASSERT_EQ(layout, Mode()->GetLayout());
    EXPECT_EQ(Editor()->GetHelpText(), OXRLayoutEditor::kHelp);
    EXPECT_EQ(Editor()->GetCollectionSet(), 0);
    KeepShot("layout_editor_help.png");

    // P: the pictures of collection 1, from its second item; Left the first, Left again stays.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_P, SDLK_p));
    EXPECT_TRUE(Editor()->IsShowingPreviews());
    EXPECT_EQ(Editor()->GetPreview()->GetImageName(), "cf001_item_002");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_LEFT, SDLK_LEFT));
    EXPECT_EQ(Editor()->GetPreview()->GetImageName(), "cf001_item_001");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_LEFT, SDLK_LEFT));
    EXPECT_EQ(Editor()->GetPreviewItem(), 0);
    EXPECT_EQ(Editor()->GetPreview()->GetImageName(), "cf001_item_001");
    // Right past the last item keeps the last; Down to the next collection, Down again stays.
    for (int i = 0; i < 4; ++i) ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_RIGHT, SDLK_RIGHT));
    EXPECT_EQ(Editor()->GetPreview()->GetImageName(), "cf001_item_003");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_DOWN, SDLK_DOWN));
    EXPECT_EQ(Editor()->GetPreview()->GetImageName(), "cf002_item_001");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_DOWN, SDLK_DOWN));
    EXPECT_EQ(Editor()->GetCollectionSet(), 1);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_UP, SDLK_UP));
    EXPECT_EQ(Editor()->GetCollectionSet(), 0);

    // Three notches turn the next point; a click places it and the rotation starts again.
    const int before = layout->GetCount();
    for (int i = 0; i < 3; ++i) ASSERT_NO_FATAL_FAILURE(Wheel(1));
    EXPECT_FLOAT_EQ(layout->GetCurrentRotation(), 3.0f);
    ASSERT_NO_FATAL_FAILURE(ClickAt(300, 400));
    ASSERT_EQ(layout->GetCount(), before + 1);
    const OXRLayout::Point* first = layout->GetPoint(before);
    EXPECT_NEAR(first->x, 300.0f / 1024.0f, 0.002f);
    EXPECT_NEAR(first->y, 400.0f / 768.0f, 0.002f);
    EXPECT_FLOAT_EQ(first->Rot, 3.0f);
    ASSERT_NE(first->sprite, nullptr);
    EXPECT_EQ(first->sprite->GetImageName(), "cf001_item_001");
    EXPECT_FLOAT_EQ(layout->GetCurrentRotation(), 0.0f);
    EXPECT_EQ(Editor()->GetPreviewItem(), 1);
    for (int i = 0; i < 2; ++i) ASSERT_NO_FATAL_FAILURE(Wheel(-1));
    ASSERT_NO_FATAL_FAILURE(ClickAt(351, 400));  // 0.05 right of the first
    ASSERT_NO_FATAL_FAILURE(ClickAt(700, 300));
    ASSERT_EQ(layout->GetCount(), before + 3);
    EXPECT_FLOAT_EQ(layout->GetPoint(before + 1)->Rot, -2.0f);
    Move(520, 420);
    ASSERT_TRUE(RunFrames(2));
    KeepShot("layout_editor_points.png");

    // A right click 0.08 from the second point and 0.03 from the first removes the first.
    ASSERT_NO_FATAL_FAILURE(ClickAt(331, 400, SDL_BUTTON_RIGHT));
    ASSERT_EQ(layout->GetCount(), before + 2);
    EXPECT_NEAR(layout->GetPoint(before)->x, 351.0f / 1024.0f, 0.002f);
    // Far from every point: nothing changes and no snapshot is written.
    const int snapshots = editor::EditorMain::Snapshots().index;
    ASSERT_NO_FATAL_FAILURE(ClickAt(100, 700, SDL_BUTTON_RIGHT));
    EXPECT_EQ(layout->GetCount(), before + 2);
    EXPECT_EQ(editor::EditorMain::Snapshots().index, snapshots);

    // F9: the layout file; it reads back to the same points and writes the same bytes.
    const std::string path = files_ / "spawns.lua";
    Answer(path);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    const std::string bytes = vt_test::ReadFile(path);
    ASSERT_NE(bytes.find("OXRLayout"), std::string::npos);
    OXRLayout copy;
    ASSERT_TRUE(copy.Load(path));
    ASSERT_EQ(copy.GetCount(), layout->GetCount());
    for (int i = 0; i < copy.GetCount(); ++i) {
        EXPECT_NEAR(copy.GetPoint(i)->x, layout->GetPoint(i)->x, 1e-5f);
        EXPECT_NEAR(copy.GetPoint(i)->y, layout->GetPoint(i)->y, 1e-5f);
        EXPECT_NEAR(copy.GetPoint(i)->Rot, layout->GetPoint(i)->Rot, 1e-5f);
    }
    ASSERT_TRUE(copy.Save(files_ / "again.lua"));
    EXPECT_EQ(vt_test::ReadFile(files_ / "again.lua"), bytes);

    // More points, then F10: the mode's layout is the saved one again.
    ASSERT_NO_FATAL_FAILURE(ClickAt(500, 600));
    ASSERT_EQ(layout->GetCount(), before + 3);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F10, SDLK_F10));
    ASSERT_EQ(Mode()->GetLayout()->GetCount(), before + 2);
    EXPECT_EQ(Mode()->GetLayout()->GetFileName(), path);
    Answer(files_ / "reloaded.lua");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    EXPECT_EQ(vt_test::ReadFile(files_ / "reloaded.lua"), bytes);

    // Saved among the data's layouts, the game's reader finds it by its data name.
    std::filesystem::create_directories(Env().DataFolder() + "/layouts");
    Answer(Env().DataFolder() + "/layouts/editor_spawns.lua");
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F9, SDLK_F9));
    OXRLayout played;
    ASSERT_TRUE(played.Load("layouts/editor_spawns.lua"));
    EXPECT_EQ(played.GetCount(), before + 2);

    // F1 again closes the editor; the layout stays with the mode.
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F1, SDLK_F1));
    EXPECT_EQ(Mode()->GetLayoutEditor().Get(), nullptr);
    EXPECT_EQ(Mode()->GetLayout()->GetCount(), before + 2);
}

TEST_F(LayoutEditorTest, UndoTakesBackAnAddedAndADeletedPoint) {
    ASSERT_NO_FATAL_FAILURE(EnterModeAs("moonwheel"));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_F1, SDLK_F1));
    ASSERT_NE(Editor(), nullptr);
    OXRLayout* layout = Editor()->GetLayout();
    const int before = layout->GetCount();
    ASSERT_NO_FATAL_FAILURE(ClickAt(200, 200));
    ASSERT_NO_FATAL_FAILURE(ClickAt(600, 500));
    ASSERT_EQ(layout->GetCount(), before + 2);
    ASSERT_NO_FATAL_FAILURE(ClickAt(600, 500, SDL_BUTTON_RIGHT));
    ASSERT_EQ(layout->GetCount(), before + 1);

    ASSERT_TRUE(harness::PushKey(sdl_, SDL_SCANCODE_LCTRL, SDLK_LCTRL, true));
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_Z, SDLK_z));  // the delete taken back
    EXPECT_EQ(layout->GetCount(), before + 2);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_Z, SDLK_z));  // the second point
    EXPECT_EQ(layout->GetCount(), before + 1);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_Z, SDLK_z));  // the first
    EXPECT_EQ(layout->GetCount(), before);
    ASSERT_NO_FATAL_FAILURE(Key(SDL_SCANCODE_X, SDLK_x));
    EXPECT_EQ(layout->GetCount(), before + 1);
    ASSERT_TRUE(harness::PushKey(sdl_, SDL_SCANCODE_LCTRL, SDLK_LCTRL, false));
    ASSERT_TRUE(RunFrames(1));
}

}  // namespace
