// Popups over popups: while two or more are shown the dim panel is drawn once more right under
// the top one (the ones below look inactive); the panel order the dim panel keeps is unchanged.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "gameflow/ui_popup.h"
#include "support/gameflow_fixture.h"
#include "uikit/ui_widget.h"

using flowtest::GameFlowTest;
using gameflow::UIPopup;
using gameflow::UIPopupManager;

namespace {

std::string PopupFile(const std::string& name) {
    return "Panel = { Name = '" + name + "', Pos = { 0, 0 }, Size = { 1, 1 } }";
}

class PopupShadeTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PutText("infos/popup_anim.lua",
                "StartAnimations = { }\nEndAnimations = { \"Rise\" }\n"
                "Rise = { { From = { 0, 0 }, To = { 0, -1 }, Duration = 0.25 } }\n");
        ASSERT_TRUE(gameflow::UIPopupAnimations::GetInstance()->LoadFile("infos/popup_anim.lua"));
        PutText("ui/dim.ui", "Panel = { Name = 'Dim', Size = { 1, 1 } }");
        for (const char* name : {"PopA", "PopB", "PopC"}) PutText(File(name), PopupFile(name));
        Popups()->SetDimPanel("ui/dim.ui");
        dim_ = Popups()->GetDimPanel();
        ASSERT_NE(dim_, nullptr);
        for (const char* name : {"PopA", "PopB", "PopC"})
            panels_.push_back(Popups()->AddPopup(File(name), "")->GetPanel());
    }
    void TearDown() override {
        Popups()->Clear();
        GameFlowTest::TearDown();
    }

    static std::string File(const std::string& name) {
        std::string lower = name;
        for (char& c : lower) c = char(std::tolower(static_cast<unsigned char>(c)));
        return "ui/" + lower + ".ui";
    }
    static UIPopupManager* Popups() { return UIPopupManager::GetInstance(); }
    static void Frame() {
        Popups()->Update();
        GetUIMan()->Update(kStep);
    }
    static ui::UIWidget* Shaded() { return GetUIMan()->GetShadeBelow(); }
    // The highest visible panel in drawing order other than `except` and the dim panel.
    ui::UIWidget* TopPanelBut(const ui::UIWidget* except) const {
        const auto& panels = GetUIMan()->GetPanels();
        for (auto it = panels.rbegin(); it != panels.rend(); ++it)
            if ((*it)->GetIsVisible() && *it != except && *it != dim_) return *it;
        return nullptr;
    }

    ui::UIWidget* dim_ = nullptr;
    std::vector<ui::UIWidget*> panels_;
};

}  // namespace

TEST_F(PopupShadeTest, TheTopOfTwoOrMorePopupsHasTheDimPanelDrawnUnderIt) {
    Popups()->ShowPopup("PopA", true);
    Frame();
    EXPECT_EQ(Shaded(), nullptr);  // one popup: the dim panel under it is enough

    Popups()->ShowPopup("PopB", true);
    Frame();
    EXPECT_EQ(Shaded(), panels_[1]);
    Popups()->ShowPopup("PopC", true);
    Frame();
    EXPECT_EQ(Shaded(), panels_[2]);

    // The top one closing: the highest one that stays looks active at once, while the closing
    // one animates out on top.
    Popups()->HidePopup("PopC");
    Frame();
    EXPECT_TRUE(Popups()->FindPopup("PopC", false)->IsVisible());
    ui::UIWidget* staying = TopPanelBut(panels_[2]);
    ASSERT_TRUE(staying == panels_[0] || staying == panels_[1]);
    EXPECT_EQ(Shaded(), staying);
    for (int i = 0; i < 30 && Popups()->FindPopup("PopC", false)->IsVisible(); ++i) Frame();
    EXPECT_FALSE(Popups()->FindPopup("PopC", false)->IsVisible());
    EXPECT_EQ(Shaded(), TopPanelBut(nullptr));
    EXPECT_EQ(Shaded(), staying);

    // Hiding one of the two left leaves one popup: no shade. Shown again while it was closing,
    // it is the top again.
    ui::UIWidget* other_panel = staying == panels_[0] ? panels_[1] : panels_[0];
    Popups()->HidePopup(staying->GetName());
    Frame();
    EXPECT_EQ(Shaded(), nullptr);
    Popups()->ShowPopup(staying->GetName(), true);
    Frame();
    EXPECT_EQ(Shaded(), staying);
    EXPECT_NE(Shaded(), other_panel);

    Popups()->HideAllPopups(false);
    Frame();
    EXPECT_EQ(Shaded(), nullptr);
}

TEST_F(PopupShadeTest, ClearingThePopupsOrTheScreensForgetsTheShade) {
    Popups()->ShowPopup("PopA", true);
    Popups()->ShowPopup("PopB", true);
    Frame();
    ASSERT_EQ(Shaded(), panels_[1]);
    Popups()->Clear();
    EXPECT_EQ(Shaded(), nullptr);

    GetUIMan()->SetShade(dim_, panels_[0]);
    GetUIMan()->Clear();
    EXPECT_EQ(Shaded(), nullptr);
}
