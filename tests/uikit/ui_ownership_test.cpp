// Who owns a widget and who may still point at it: refused children, deleting exactly the
// child asked for, scripts that delete their own widget, and the manager's and the game's
// pointers after RemovePanel, RefreshActive and a new tips panel.
#include <gtest/gtest.h>

#include <memory>

#include "support/widget_fixture.h"

using math::Vec2;
using ui::UIManager;
using ui::UIWidget;
using widgettest::WidgetTest;

namespace {

// Code above the toolkit that keeps a panel pointer (a game state, a popup).
struct Holder : ui::PanelWatcher {
    explicit Holder(UIWidget* p) : panel(p) { GetUIMan()->AddPanelWatcher(this); }
    ~Holder() override { GetUIMan()->RemovePanelWatcher(this); }
    void OnPanelReplaced(UIWidget* old_panel, UIWidget* replacement) override {
        if (panel == old_panel) panel = replacement;
        ++calls;
    }
    UIWidget* panel;
    int calls = 0;
};

// Counts destructions of its instances.
struct Counted : UIWidget {
    Counted(UIWidget* parent, const std::string& name, int* deaths)
        : UIWidget(parent, name), deaths_(deaths) {}
    ~Counted() override { ++*deaths_; }
    int* deaths_;
};

class OwnershipTest : public WidgetTest {
protected:
    static UIManager& M() { return *GetUIMan(); }
    static void Click(const Vec2& p) {
        input::MouseButton b;
        Vec2 at = p;
        M().OnMouseDown(&b, &at);
        M().OnMouseUp(&b, &at);
    }
};

}  // namespace

TEST_F(OwnershipTest, RefusedChildIsNotAdoptedAndDeleteChildTakesOnlyThatChild) {
    int deaths = 0;
    {
        UIWidget parent(nullptr, "parent");
        auto* first = new Counted(&parent, "Item", &deaths);
        ASSERT_TRUE(parent.AddChild(first));
        // Same name in another case: refused, and the refused widget is not the parent's.
        std::unique_ptr<Counted> twin(new Counted(&parent, "ITEM", &deaths));
        EXPECT_FALSE(parent.AddChild(twin.get()));
        EXPECT_EQ(twin->GetParent(), nullptr);
        EXPECT_EQ(parent.Count(), 1);
        EXPECT_FALSE(parent.AddChild(nullptr));
        UIWidget unnamed(nullptr, "");
        EXPECT_FALSE(parent.AddChild(&unnamed));

        // A widget of the same name that is not the child removes nothing.
        UIWidget stranger(nullptr, "item");
        EXPECT_FALSE(parent.DeleteChild(&stranger, true));
        EXPECT_EQ(parent.GetWidgetByName("Item"), first);
        EXPECT_EQ(deaths, 0);
        EXPECT_TRUE(parent.DeleteChild(first, true));
        EXPECT_EQ(deaths, 1);
        EXPECT_EQ(parent.Count(), 0);
        twin.reset();
        EXPECT_EQ(deaths, 2);

        // Renaming onto a sibling's name is refused; the widget stays the parent's child.
        auto* a = new UIWidget(&parent, "A");
        auto* b = new UIWidget(&parent, "B");
        parent.AddChild(a);
        parent.AddChild(b);
        EXPECT_FALSE(b->RenameWidget("a"));
        EXPECT_EQ(b->GetName(), "B");
        EXPECT_TRUE(b->RenameWidget("C"));
        EXPECT_EQ(parent.GetWidgetByName("C"), b);
        EXPECT_EQ(parent.Count(), 2);
    }
}

TEST_F(OwnershipTest, ScriptsMayDeleteTheirOwnWidgetAndPanel) {
    UIWidget* panel = LoadPanel("ui/s.ui", R"(Panel = { Name = 's', Size = { 1, 1 }, Children = {
        { Name = 'Bye', Pos = { 0.1, 0.1 }, Size = { 0.2, 0.1 },
          lmb_release = "local w = GetUIMan():GetWidget('Bye') w:GetParent():DeleteChild(w, true) gone = 1" },
        { Name = 'Reload', Pos = { 0.5, 0.1 }, Size = { 0.2, 0.1 },
          lmb_release = "GetUIMan():RefreshActive() reloaded = 1" } } })");
    ASSERT_NE(panel, nullptr);
    Click(Vec2(0.15f, 0.15f));
    EXPECT_EQ(Number("gone"), 1.0);
    EXPECT_EQ(panel->GetWidgetByName("Bye"), nullptr);
    EXPECT_EQ(M().GetFocus(), nullptr);  // the focus was the deleted widget
    EXPECT_EQ(M().PendingDeletions(), 0u);
    // A click whose script reloads the very panel it is on.
    Holder holder(panel);
    Click(Vec2(0.55f, 0.15f));
    EXPECT_EQ(Number("reloaded"), 1.0);
    ASSERT_NE(holder.panel, nullptr);
    EXPECT_NE(holder.panel, panel);
    EXPECT_EQ(M().GetPanel("s"), holder.panel);
    EXPECT_NE(holder.panel->GetWidgetByName("Bye"), nullptr);  // back from the file
    EXPECT_EQ(M().PendingDeletions(), 0u);
}

TEST_F(OwnershipTest, RemovePanelAndRefreshActiveLeaveNoPointerIntoFreedPanels) {
    LoadPanel("ui/tips.ui",
              "Panel = { Name = '_TipsPanel', Children = { { Name = 'Tip1', Text = 'x' } } }");
    UIWidget* shown =
        LoadPanel("ui/shown.ui", R"(Panel = { Name = 'shown', Size = { 1, 1 }, Children = {
        { Name = 'Field', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.05 }, CanEdit = true, Tip = 'Tip1' },
        { Name = 'Card', Pos = { 0.5, 0.5 }, Size = { 0.1, 0.1 }, CanDrag = 1, Next = 'Field' } } })");
    UIWidget* hidden = LoadPanel("ui/hidden.ui", "Panel = { Name = 'hidden' }");
    UIWidget* made = M().CreatePanel("made");
    ASSERT_TRUE(shown && hidden && made);
    hidden->SetIsVisible(false);
    Holder on_shown(shown), on_hidden(hidden), on_made(made);

    const auto point_into = [&](UIWidget* panel) {
        Vec2 a(0.9f, 0.9f), b(0.2f, 0.12f);
        M().OnMouseMove(&a, &b);
        ASSERT_NE(M().GetCurrentTip(), nullptr);
        UIWidget* field = panel->GetWidgetByName("Field");
        M().SetEditWidget(field);
        M().SetCapture(field);
        M().SetNavFocus(panel->GetWidgetByName("Card"));
        M().BeginDrag(panel->GetWidgetByName("Card"), Vec2());
    };
    const auto nothing_points_into = [&]() {
        EXPECT_EQ(M().GetFocus(), nullptr);
        EXPECT_EQ(M().GetEditField(), nullptr);
        EXPECT_EQ(M().GetCapture(), nullptr);
        EXPECT_EQ(M().GetNavFocus(), nullptr);
        EXPECT_EQ(M().GetDragTarget(), nullptr);
    };

    // A reload replaces every shown panel that came from a file; the holders follow.
    point_into(shown);
    M().RefreshActive();
    nothing_points_into();
    EXPECT_NE(on_shown.panel, shown);
    ASSERT_NE(on_shown.panel, nullptr);
    EXPECT_EQ(on_shown.panel->GetSource(), "ui/shown.ui");
    EXPECT_EQ(on_hidden.panel, hidden);
    EXPECT_EQ(on_made.panel, made);
    EXPECT_EQ(on_hidden.calls, 1);  // told of the one replacement, which was not its panel
    // Reloaded panels go on top of the ones that stayed, in their order.
    ASSERT_EQ(M().GetPanels().size(), 3u);
    EXPECT_EQ(M().GetPanels().back(), on_shown.panel);

    // A file that no longer loads keeps the panel on the screen.
    PutText("ui/shown.ui", "Panel = { Name = ");
    UIWidget* kept = on_shown.panel;
    M().RefreshActive();
    EXPECT_EQ(on_shown.panel, kept);
    EXPECT_TRUE(M().HasPanel(kept));
    EXPECT_TRUE(log_.Has("Unable to load UI panel ui/shown.ui!"));

    // RemovePanel with delete.
    point_into(kept);
    EXPECT_TRUE(M().RemovePanel(kept, true));
    nothing_points_into();
    EXPECT_EQ(on_shown.panel, nullptr);
    EXPECT_FALSE(M().RemovePanel(kept, true));

    // A new tips panel forgets the current tip of the old one.
    UIWidget* again = LoadPanel("ui/again.ui", R"(Panel = { Name = 'again', Size = { 1, 1 },
        Children = { { Name = 'Field', Pos = { 0.1, 0.1 }, Size = { 0.3, 0.05 }, Tip = 'Tip1' } } })");
    Vec2 a(0.9f, 0.9f), b(0.2f, 0.12f);
    M().OnMouseMove(&a, &b);
    ASSERT_NE(M().GetCurrentTip(), nullptr);
    LoadPanel("ui/tips2.ui", "Panel = { Name = '_TipsPanel', Children = { { Name = 'Tip1' } } }");
    EXPECT_EQ(M().GetCurrentTip(), nullptr);
    EXPECT_EQ(M().GetTipId(), "");
    M().Update(0.1f);
    ASSERT_NE(again, nullptr);
}

TEST_F(OwnershipTest, ClearTellsTheHoldersAndDeletesEverything) {
    int deaths = 0;
    UIWidget* panel = M().CreatePanel("p");
    panel->AddChild(new Counted(panel, "c", &deaths));
    Holder holder(panel);
    M().Clear();
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(holder.panel, nullptr);
    EXPECT_TRUE(M().GetPanels().empty());
    EXPECT_EQ(M().GetTipsPanel(), nullptr);
}
