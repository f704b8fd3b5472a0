// The editors' list panels in the running game: the image palette and the file list load their
// .ui files, fill from a sprite-set script or a file search, scroll by a row (six) or a line
// with clamping, hand a click to the brush and hide on the next update; an empty line of the
// file list closes it and ends the brush.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "editor/framework/editor_brush.h"
#include "editor/framework/editor_main.h"
#include "editor/framework/editor_panel.h"
#include "support/game_fixture.h"
#include "support/test_files.h"
#include "uikit/ui_widget.h"

namespace {

using editor::EditorImagePanel;
using editor::EditorSelectionPanel;

class NoDocument : public editor::GameBase {
public:
    bool Save(const std::string&) override { return true; }
    bool Load(const std::string&) override { return true; }
    bool Clear() override { return true; }
};

class PickingBrush : public editor::EditorBrush {
public:
    using EditorBrush::EditorBrush;
    void Render(const math::Vec2&, float) override {}
    void OnItemChosen(const std::string& name) override { picked.push_back(name); }
    std::vector<std::string> picked;
};

class EditorPanelTest : public harness::GameFixture {
protected:
    void SetUp() override {
        GameFixture::SetUp();
        if (HasFatalFailure()) return;
        editor_ = std::make_unique<editor::EditorMain>(&doc_);
        auto brush = std::make_unique<PickingBrush>(editor_.get());
        brush_ = brush.get();
        editor_->SetBrush(std::move(brush));
    }
    void TearDown() override {
        editor_.reset();
        GameFixture::TearDown();
    }
    // A sprite-set script of `n` of the game's effect sprites, the fifth one fx_soft, all the
    // others fx_star.
    std::string SpriteSet(int n) {
        std::string text = "Sprites = {\n";
        for (int i = 0; i < n; ++i)
            text += std::string("   { Name = \"") + (i == 4 ? "fx_soft" : "fx_star") + "\" },\n";
        text += "   { ImageFile = \"no name\" },\n}\n";
        const std::string path = files_ / ("set" + std::to_string(n) + ".lua");
        EXPECT_TRUE(vt_test::WriteFile(path, text));
        return path;
    }
    void ClickEntry(editor::EditorPanel* panel, int i) {
        ui::UIWidget* w = panel->GetEntryWidget(i);
        ASSERT_NE(w, nullptr);
        ClickAt(math::Vec2(w->GetPosition().x + w->GetSize().x * 0.5f,
                           w->GetPosition().y + w->GetSize().y * 0.5f),
                2);
    }

    NoDocument doc_;
    std::unique_ptr<editor::EditorMain> editor_;
    PickingBrush* brush_ = nullptr;
    vt_test::TempFolder files_{"editor_panel"};
};

TEST_F(EditorPanelTest, TheImagePaletteScrollsByRowsWithinItsEntries) {
    EditorImagePanel* panel = editor_->OpenImagePanel(brush_, "Sprites");
    ASSERT_NE(panel->GetWidget(), nullptr);
    EXPECT_TRUE(panel->IsVisible());
    EXPECT_EQ(panel->GetEntryCount(), EditorImagePanel::kEntries);
    for (int i = 0; i < EditorImagePanel::kEntries; ++i)
        EXPECT_NE(panel->GetEntryWidget(i), nullptr) << i;

    panel->LoadSpriteSet(SpriteSet(39), true);  // 39 names and one entry without a name
    ASSERT_EQ(panel->GetEntries().size(), 40u);
    EXPECT_EQ(panel->GetEntries().back(), "");
    panel->Scroll(1);
    EXPECT_EQ(panel->GetScroll(), 4);  // 6, held at 40 - 36
    EXPECT_EQ(panel->GetEntryWidget(0)->GetStateSprite(0).GetImageName(), "fx_soft");
    EXPECT_EQ(panel->GetEntryWidget(1)->GetStateSprite(0).GetImageName(), "fx_star");
    panel->Scroll(-1);
    EXPECT_EQ(panel->GetScroll(), 0);
    // The wheel goes to the open panel, turned towards the user it scrolls on.
    editor_->OnMouseWheel(-1, math::Vec2(0.5f, 0.5f));
    EXPECT_EQ(panel->GetScroll(), 4);

    panel->LoadSpriteSet(SpriteSet(10), true);
    panel->Scroll(1);
    EXPECT_EQ(panel->GetScroll(), 0);
    // An unreadable script keeps the entries.
    panel->LoadSpriteSet(files_ / "missing.lua", false);
    EXPECT_EQ(panel->GetEntries().size(), 11u);
    EXPECT_TRUE(LogHas("Unable to load Script from " + (files_ / "missing.lua") + "!"));
}

TEST_F(EditorPanelTest, AClickedImageGoesToTheBrushOnceAndThePaletteHidesUntilV) {
    EditorImagePanel* panel = editor_->OpenImagePanel(brush_, "Sprites");
    panel->LoadSpriteSet("effects/sprites.lua", true);
    ASSERT_FALSE(panel->GetEntries().empty());
    ASSERT_NO_FATAL_FAILURE(ClickEntry(panel, 0));
    // The test's editor is not the room's: it is updated here.
    editor_->Update(0.016f);
    EXPECT_EQ(brush_->picked, std::vector<std::string>{"fx_star"});
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_EQ(editor_->GetBrush(), brush_);
    editor_->OnKeyDown('V');
    EXPECT_TRUE(panel->IsVisible());
    // Exit hides the palette and keeps the brush.
    ui::UIWidget* exit = panel->GetWidget()->GetWidgetByName("Exit");
    ASSERT_NE(exit, nullptr);
    ClickAt(math::Vec2(exit->GetPosition().x + exit->GetSize().x * 0.5f,
                       exit->GetPosition().y + exit->GetSize().y * 0.5f),
            2);
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_FALSE(brush_->IsDone());
}

TEST_F(EditorPanelTest, TheFileListShowsTitlesScrollsByLinesAndAnEmptyLineEndsTheBrush) {
    for (const char* name : {"tree.p2d", "fountain.p2d", "smoke.p2d", "notes.txt"})
        ASSERT_TRUE(vt_test::WriteFile(files_ / name, "Part2D = {}\n"));
    EditorSelectionPanel* panel = editor_->OpenSelectionPanel(brush_, "Particles");
    ASSERT_NE(panel->GetWidget(), nullptr);
    EXPECT_EQ(panel->GetWidget()->GetRawText(), "Particles");
    panel->LoadFileList(files_ / "*.p2d", true);
    EXPECT_EQ(panel->GetEntries(), (std::vector<std::string>{"fountain", "smoke", "tree"}));
    EXPECT_EQ(panel->GetEntryWidget(2)->GetRawText(), "tree");
    panel->Scroll(1);  // three lines: nothing to scroll
    EXPECT_EQ(panel->GetScroll(), 0);
    panel->LoadFileList(files_ / "*.p2d", false);
    EXPECT_EQ(panel->GetEntries()[0], files_ / "fountain.p2d");

    ASSERT_NO_FATAL_FAILURE(ClickEntry(panel, 1));
    EXPECT_EQ(brush_->picked, std::vector<std::string>{files_ / "smoke.p2d"});
    ASSERT_NO_FATAL_FAILURE(ClickEntry(panel, 5));  // an empty line
    EXPECT_FALSE(panel->IsVisible());
    EXPECT_TRUE(brush_->IsDone());
    editor_->Update(0.016f);
    EXPECT_EQ(editor_->GetBrush(), nullptr);
}

TEST_F(EditorPanelTest, TheFileListScrollsOneLineAtATimeWithinItsEntries) {
    for (int i = 0; i < 21; ++i)
        ASSERT_TRUE(vt_test::WriteFile(files_ / ("f" + std::to_string(10 + i) + ".sbd"), ""));
    EditorSelectionPanel* panel = editor_->OpenSelectionPanel(brush_, "Softbody");
    panel->LoadFileList(files_ / "*.sbd", true);
    ASSERT_EQ(panel->GetEntries().size(), 21u);
    for (int i = 0; i < 3; ++i) panel->Scroll(1);
    EXPECT_EQ(panel->GetScroll(), 2);
    EXPECT_EQ(panel->GetEntryWidget(0)->GetRawText(), "f12");
    panel->Scroll(-1);
    EXPECT_EQ(panel->GetScroll(), 1);
    // A new panel replaces the open one; Space drops it with the brush.
    EditorImagePanel* image = editor_->OpenImagePanel(brush_, "Decals");
    EXPECT_EQ(editor_->GetPanel(), image);
    editor_->OnKeyDown(' ');
    EXPECT_EQ(editor_->GetPanel(), nullptr);
    EXPECT_EQ(editor_->GetBrush(), nullptr);
}

}  // namespace
