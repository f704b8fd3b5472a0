#include "showcase/gallery_screen.h"

#include <memory>
#include <string>

#include "core/log.h"
#include "core/script_rows.h"
#include "gameflow/game_flow_manager.h"
#include "gameflow/game_state.h"
#include "uikit/widgets/ui_graph.h"
#include "uikit/widgets/ui_list_widget.h"

namespace showcase {

namespace {

using ui::ListRow;
using ui::UIListWidget;

// Highest score first; equal scores keep the order of the file.
int ByScore(const ListRow* place, const ListRow* other, UIListWidget*, void*) {
    // Compared, not subtracted: scores of the file may be as far apart as the int range.
    const long long a = place->cell.user_value, b = other->cell.user_value;
    return (b > a) - (b < a);
}

// The marks the list leaves to its owner: the selected rows and the row under the pointer.
struct RowMarks {
    ui::UISprite selected;
    ui::UISprite hovered;

    void Draw(ListRow* row, const math::Vec2& top_left, const math::Vec2& bottom_right,
              UIListWidget* list) {
        ui::UISprite* mark = row->IsSelected()              ? &selected
                             : row == list->GetHoveredRow() ? &hovered
                                                            : nullptr;
        if (row->header || !mark || !mark->HasImage()) return;
        mark->SetTransform(top_left, bottom_right - top_left, 0.0f, 1.0f, 0xFFFFFFFFu);
        mark->Render();
    }
};

}  // namespace

void FillHighScores(ui::UIListWidget& list) {
    std::unique_ptr<script::LuaState> state = script::CreateLuaState();
    const script::LuaObject scores = state && script::LoadScript(state.get(), kHighScoresFile)
                                         ? script::GetGlobal(state.get(), "HighScores")
                                         : script::LuaObject();
    if (!scores.IsTable()) {
        VT_LOG(MSG_ERROR, "Unable to load high scores from " << kHighScoresFile << "!");
        return;
    }
    list.DeleteAllItems();
    for (const script::Row& row_entry : script::TakeRows(scores, "HighScores")) {
        const script::LuaObject& entry = row_entry.value;
        const std::string name = script::GetString(entry, "Name", "");
        const int score = script::GetInt(entry, "Score", 0);
        if (name.empty()) continue;
        const int row = list.InsertItem("", list.GetItemC());
        list.SetItemText(name, row, 1);
        list.SetItemText(std::to_string(score), row, 2);
        list.SetItemData(score, row, 0);
    }
    list.SetCompareFunction(&ByScore, nullptr);
    list.ReSortList(true);
    for (int row = 0; row < list.GetItemC(); ++row)
        list.SetItemText(std::to_string(row + 1), row, 0);
}

namespace {

class GalleryState : public gameflow::UIState {
public:
    explicit GalleryState(camera::FbCamera* camera)
        : UIState(camera, "ui/gallery.ui", "", ""), marks_(std::make_shared<RowMarks>()) {
        marks_->selected.Load("ui_img/row_select.png", math::Vec2(0.0f, 0.0f),
                              math::Vec2(1.0f, 1.0f), false);
        marks_->hovered.Load("ui_img/row_hover.png", math::Vec2(0.0f, 0.0f), math::Vec2(1.0f, 1.0f),
                             false);
        SetUpList();
    }

    // The graph grows each time the gallery is shown.
    bool OnEnter() override {
        if (auto* graph = dynamic_cast<ui::UIGraph*>(GetWidget("ScoreGraph"))) graph->RiseGraph();
        return true;
    }

    // A panel loaded again (RefreshActive) brings a new, empty list.
    void OnPanelReplaced(ui::UIWidget* old_panel, ui::UIWidget* replacement) override {
        UIState::OnPanelReplaced(old_panel, replacement);
        if (replacement) SetUpList();
    }

private:
    void SetUpList() {
        auto* list = dynamic_cast<UIListWidget*>(GetWidget("Scores"));
        if (!list) return;
        // The marks are shared with the hook: the panel may outlive this state.
        std::shared_ptr<RowMarks> marks = marks_;
        list->SetBeforeRowCallback([marks](ListRow* row, const math::Vec2& a, const math::Vec2& b,
                                           UIListWidget* l) { marks->Draw(row, a, b, l); });
        FillHighScores(*list);
    }

    std::shared_ptr<RowMarks> marks_;
};

}  // namespace

void AddGalleryScreen(gameflow::GameFlowManager* flow) {
    flow->AddState(kGalleryState, new GalleryState(flow->GetCamera()));
}

}  // namespace showcase
