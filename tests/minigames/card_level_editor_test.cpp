// The card level editor on a plain board: the red preview tile, commit (a refused one keeps the
// carried tile), the status lines that never count the carried tile, layer stepping by keys and
// wheel, erasing one thing per right press (decoration, then tile, then backdrop element), the
// brush keys and the help text printed verbatim.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "minigames/cards/card_level_editor.h"
#include "minigames/cards/table_base.h"
#include "minigames/cards/transient_backdrop.h"
#include "platform/win32/win32_keys.h"
#include "render/text/font_manager.h"
#include "support/uikit_fixture.h"

namespace {

using hom::CardLevelEditor;
using hom::TableEditor;
using hom::TableTile;
using hom::TileBrush;

class TestBoard : public hom::TableBase {
public:
    explicit TestBoard(int backdrop = 0) : TableBase(backdrop) {
        SetTileSize(math::Vec2(0.1f, 0.1f));
    }
    TableTile* CreateTile(const std::string& name, int value) override {
        auto* tile = new TableTile();
        tile->SetName(name);
        tile->SetRawValue(value);
        ++made;
        return tile;
    }
    int made = 0;
};

// Anchor (6, 9) with tiles of 0.1 x 0.1 (half-tile steps of 0.05).
const math::Vec2 kSpot(0.32f, 0.47f);
const math::Vec2 kOtherSpot(0.42f, 0.47f);  // (8, 9)

class CardEditor : public uikittest::UikitTest {
protected:
    void SetUp() override {
        UikitTest::SetUp();
        Attach(board_);
    }
    void Attach(TestBoard& board) {
        auto editor = std::make_unique<CardLevelEditor>(&board);
        editor_ = editor.get();
        board.SetEditor(std::move(editor));
    }
    TileBrush* Brush() const { return dynamic_cast<TileBrush*>(editor_->GetBrush()); }
    // The lines printed since the last call.
    std::vector<std::string> Printed() {
        std::vector<std::string> lines;
        const auto& queue = FontManager::GetInstance().GetQueue();
        for (size_t i = seen_; i < queue.size(); ++i) lines.push_back(queue[i].text);
        seen_ = queue.size();
        return lines;
    }
    void Press(int button, const math::Vec2& at) { editor_->OnMousePressed(button, at); }

    TestBoard board_;
    CardLevelEditor* editor_ = nullptr;
    size_t seen_ = FontManager::GetInstance().GetQueue().size();
};

TEST_F(CardEditor, PreviewCommitAndLift) {
    // Without a brush a press does nothing, with either button.
    Press(0, kSpot);
    Press(1, kSpot);
    EXPECT_EQ(board_.CountTiles(), 0);

    editor_->SetBrush("card", 1);
    editor_->GetBrush()->SetPos(kSpot);
    TableTile* carried = Brush()->GetTile();
    ASSERT_NE(carried, nullptr);
    EXPECT_EQ(carried->GetName(), "card");

    // The drawing puts the carried tile on the board in red; the update takes it off again.
    editor_->Render();
    EXPECT_EQ(board_.GetTileAt(6, 9), carried);
    EXPECT_EQ(carried->GetColour(), TileBrush::kPreviewColor);
    Printed();
    editor_->Update(0.0f);
    EXPECT_EQ(board_.CountTiles(), 0);
    EXPECT_EQ(Printed(), (std::vector<std::string>{"Layer : 0", "Top : 0"}));

    // A click places it in white; the brush carries a new tile.
    Press(0, kSpot);
    EXPECT_EQ(board_.CountTiles(), 1);
    EXPECT_EQ(board_.GetTileAt(6, 9), carried);
    EXPECT_EQ(carried->GetColour(), TileBrush::kPlacedColor);
    TableTile* next = Brush()->GetTile();
    EXPECT_NE(next, carried);
    EXPECT_EQ(board_.made, 2);

    // Over the placed tile the commit is refused: the layer is unchanged and the brush keeps the
    // same tile for the next click.
    Press(0, kSpot);
    EXPECT_EQ(board_.CountTiles(), 1);
    EXPECT_EQ(Brush()->GetTile(), next);
    EXPECT_EQ(next->GetLayer(), nullptr);
    EXPECT_EQ(board_.made, 2);
    Press(0, kOtherSpot);
    EXPECT_EQ(board_.CountTiles(), 2);
    EXPECT_EQ(board_.GetTileAt(8, 9), next);

    // One layer up over the first tile: the preview opens layer 1, the status never sees it.
    editor_->OnKeyDown(win32::vk::Up);
    editor_->GetBrush()->SetPos(kSpot);
    editor_->Render();
    EXPECT_EQ(board_.GetLayerCount(), 2);
    EXPECT_EQ(board_.PickTile(kSpot)->GetLayerIndex(), 1);
    Printed();
    editor_->Update(0.0f);
    EXPECT_EQ(Printed(), (std::vector<std::string>{"Layer : 1", "Top : 0"}));
    Press(0, kSpot);
    editor_->Update(0.0f);
    EXPECT_EQ(Printed(), (std::vector<std::string>{"Layer : 1", "Top : 1"}));
    EXPECT_EQ(board_.CountTiles(), 3);
}

TEST_F(CardEditor, LayerStepsStayWithinTheBoard) {
    editor_->SetBrush("card", 1);
    TileBrush* brush = Brush();
    editor_->OnKeyDown(win32::vk::Down);
    EXPECT_EQ(brush->GetLayer(), 0);
    // Two layers, a tile on each.
    ASSERT_TRUE(board_.AddTile(board_.CreateTile("card", 1), 0, 2, 2));
    ASSERT_TRUE(board_.AddTile(board_.CreateTile("card", 1), 1, 2, 2));
    ASSERT_EQ(board_.GetLayerCount(), 2);
    for (int i = 0; i < 3; ++i) editor_->OnKeyDown(win32::vk::Up);
    EXPECT_EQ(brush->GetLayer(), 2);
    // One above the top layer: the next preview appends a third layer.
    brush->SetPos(kSpot);
    editor_->Render();
    EXPECT_EQ(board_.GetLayerCount(), 3);
    brush->Lift();
    // The wheel: 0 lowers like a downward turn.
    const struct {
        int direction;
        int layer;
    } turns[] = {{0, 1}, {-3, 0}, {-1, 0}, {1, 1}, {5, 2}};
    for (const auto& t : turns) {
        editor_->OnMouseWheel(t.direction, kSpot);
        EXPECT_EQ(brush->GetLayer(), t.layer) << t.direction;
    }
}

TEST_F(CardEditor, RightPressErasesOneThingAtATime) {
    TestBoard board(1);
    Attach(board);
    PutSolid("deco.tga", 64, 64);
    ASSERT_TRUE(board.AddTile(board.CreateTile("card", 3), 0, 6, 9));
    auto* deco = new hom::TableDeco();
    deco->SetImage("deco.tga");
    deco->SetPosition(math::Vec2(0.3f, 0.45f));
    board.AddDeco(deco);
    ASSERT_TRUE(deco->Contains(kSpot));
    hom::TransientBackdrop* backdrop = board.GetBackdrop();
    ASSERT_NE(backdrop, nullptr);
    backdrop->AddElement("deco.tga", math::Vec2(0.3f, 0.45f), math::Vec2(0.0f, 0.0f), 0);
    backdrop->RenderElements();
    ASSERT_NE(backdrop->ElementAt(kSpot), nullptr);

    editor_->SetBrush("card", 1);
    TableTile* carried = Brush()->GetTile();
    editor_->GetBrush()->SetPos(kSpot);
    editor_->Render();  // the red tile cannot go on the occupied spot
    EXPECT_EQ(carried->GetLayer(), nullptr);

    Press(1, kSpot);
    EXPECT_TRUE(board.GetDecos().empty());
    EXPECT_EQ(board.CountTiles(), 1);
    Press(1, kSpot);
    EXPECT_EQ(board.CountTiles(), 0);
    EXPECT_EQ(backdrop->GetElements().size(), 1u);
    Press(1, kSpot);
    EXPECT_TRUE(backdrop->GetElements().empty());
    Press(1, kSpot);  // nothing left
    EXPECT_EQ(Brush()->GetTile(), carried);
    board.SetEditor(nullptr);
    editor_ = nullptr;
}

TEST_F(CardEditor, BrushAndHelpKeys) {
    EXPECT_EQ(editor_->GetBrush(), nullptr);
    EXPECT_FALSE(editor_->IsBrushChosen());
    editor_->OnKeyDown('C');
    ASSERT_NE(Brush(), nullptr);
    EXPECT_EQ(Brush()->GetName(), "card");
    EXPECT_EQ(Brush()->GetValue(), 1);
    Brush()->SetPos(kSpot);
    editor_->Render();
    TableTile* first = Brush()->GetTile();
    EXPECT_EQ(board_.CountTiles(), 1);
    // Another C replaces the brush: its red tile leaves the board.
    editor_->OnKeyDown('C');
    EXPECT_NE(Brush()->GetTile(), first);
    EXPECT_EQ(board_.CountTiles(), 0);
    Brush()->SetPos(kSpot);
    editor_->Render();
    // Space drops the brush and its tile; the brush stays "chosen".
    editor_->OnKeyDown(win32::vk::Space);
    EXPECT_EQ(editor_->GetBrush(), nullptr);
    EXPECT_EQ(board_.CountTiles(), 0);
    EXPECT_TRUE(editor_->IsBrushChosen());

    EXPECT_TRUE(editor_->IsHelpShown());
    Printed();
    editor_->Render();
    EXPECT_EQ(Printed(), std::vector<std::string>{CardLevelEditor::kHelpText});
    EXPECT_EQ(std::string(CardLevelEditor::kHelpText).size(), 85u);
    editor_->OnKeyDown('H');
    editor_->Render();
    EXPECT_TRUE(Printed().empty());
    editor_->OnKeyDown('H');
    EXPECT_TRUE(editor_->IsHelpShown());
}

// A help text with format directives is printed as it is.
class PercentEditor : public TableEditor {
public:
    explicit PercentEditor(hom::TableBase* board) : TableEditor(board) {
        help_text_ = "100% %s %d %n";
    }
};

TEST_F(CardEditor, HelpTextIsNotAFormat) {
    PercentEditor editor(&board_);
    Printed();
    editor.Render();
    EXPECT_EQ(Printed(), std::vector<std::string>{"100% %s %d %n"});
}

TEST_F(CardEditor, SavingDropsTheBrushAndWritesOnlyPlacedTiles) {
    editor_->SetBrush("card", 1);
    Brush()->SetPos(kSpot);
    Press(0, kSpot);
    Brush()->SetPos(kOtherSpot);
    editor_->Render();  // red tile on the board
    ASSERT_EQ(board_.CountTiles(), 2);
    const std::string path = temp_ / "board.lua";
    ASSERT_TRUE(board_.Save(path));
    EXPECT_EQ(editor_->GetBrush(), nullptr);
    EXPECT_EQ(board_.CountTiles(), 1);
    TestBoard reread;
    ASSERT_TRUE(reread.Load(path));
    EXPECT_EQ(reread.CountTiles(), 1);
    ASSERT_NE(reread.GetTileAt(6, 9), nullptr);
    EXPECT_EQ(reread.GetTileAt(6, 9)->GetName(), "card");
}

}  // namespace
