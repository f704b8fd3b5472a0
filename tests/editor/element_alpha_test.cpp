// Insert and Delete on the background editor's element brushes: the decal and soft-body brushes
// pass the brush's alpha to the element they carry, so a placed element keeps it and the scene
// file saves it; the particle brush changes only its own alpha.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "editor/background/bg_editor.h"
#include "editor/background/element_brushes.h"
#include "scene/background/bg_element.h"
#include "scene/background/bg_scene.h"
#include "support/log_capture.h"
#include "support/test_files.h"

namespace {

using background::BGScene;

class ElementAlphaTest : public ::testing::Test {
protected:
    void SetUp() override {
        editor::EditorMain::SetSnapshotFolder(folder_ / "autosave");
        scene_ = std::make_unique<BGScene>();
        editor_ = std::make_unique<background::BGEditor>(scene_.get());
    }
    void TearDown() override {
        editor_.reset();
        scene_.reset();
        editor::EditorMain::SetSnapshotFolder("");
    }
    // The scene's file after one element placed with the brush at half alpha.
    template <class B>
    std::string PlaceAtHalfAlpha(float& carried_alpha, bool& carried_known) {
        auto owned = std::make_unique<B>(editor_.get(), scene_.get());
        B* brush = owned.get();
        editor_->SetBrush(std::move(owned));
        brush->AdjustAlpha(-0.5f);
        carried_known = false;
        if (auto* decal = dynamic_cast<background::BGDecal*>(brush->GetElement())) {
            carried_alpha = decal->Alpha;
            carried_known = true;
        } else if (auto* body = dynamic_cast<background::BGSoftbody*>(brush->GetElement())) {
            carried_alpha = body->Alpha;
            carried_known = true;
        }
        editor_->OnMouseMove(math::Vec2(0.4f, 0.4f), math::Vec2());
        editor_->OnMouseReleased(editor::EditorMain::kLeftButton, math::Vec2(0.4f, 0.4f));
        // The next carried element goes with the brush.
        editor_->SetBrush(nullptr);
        const std::string path = folder_ / "scene.lua";
        EXPECT_TRUE(scene_->Save(path));
        return vt_test::ReadFile(path);
    }

    vt_test::TempFolder folder_{"element_alpha"};
    vt_test::QuietLog quiet_;
    std::unique_ptr<BGScene> scene_;
    std::unique_ptr<background::BGEditor> editor_;
};

TEST_F(ElementAlphaTest, TheDecalBrushGivesItsAlphaToTheDecalAndTheSceneSavesIt) {
    float alpha = 0.0f;
    bool known = false;
    const std::string file = PlaceAtHalfAlpha<background::DecalBrush>(alpha, known);
    ASSERT_TRUE(known);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
    EXPECT_NE(file.find("Alpha = 0.500000"), std::string::npos) << file;
    EXPECT_EQ(file.find("Alpha = 1.000000"), std::string::npos) << file;
}

TEST_F(ElementAlphaTest, TheSoftbodyBrushGivesItsAlphaToTheBody) {
    float alpha = 0.0f;
    bool known = false;
    PlaceAtHalfAlpha<background::SoftbodyBrush>(alpha, known);
    ASSERT_TRUE(known);
    EXPECT_FLOAT_EQ(alpha, 0.5f);
}

}  // namespace
