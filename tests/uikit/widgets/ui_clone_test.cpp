// Clones of the widget base and of the widget kinds: a clone is of the same kind, writes the same
// .ui keys as its original (apart from its fresh name), and carries what the file does not hold.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <typeinfo>

#include "support/widget_fixture.h"
#include "uikit/widgets/ui_check_box.h"
#include "uikit/widgets/ui_drag_widget.h"
#include "uikit/widgets/ui_dropdown.h"
#include "uikit/widgets/ui_list_widget.h"
#include "uikit/widgets/ui_multiline.h"
#include "uikit/widgets/ui_progress.h"
#include "uikit/widgets/ui_slider.h"

using ui::UIWidget;
using widgettest::WidgetTest;

namespace {

// Builds one widget of each listed kind from a .ui fragment, clones it and compares the two as
// saved text, so a saved key that Clone loses or changes shows up without a check of its own. Each
// table entry holds the keys, a step that prepares the original and a step that checks the clone.
// The order matters: the original is prepared before it is cloned, and the entry's own check runs
// last, after the general comparisons.
class CloneTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        // Two different images, so that a clone which swaps a pair such as CheckedImg and
        // UncheckedImg saves different text.
        PutSolid("img/a.tga", 8, 8);
        PutSolid("img/b.tga", 8, 8);
    }
    // The widget's keys as SavePanel writes them, without the line of its name.
    std::string Keys(UIWidget* w, const std::string& file) {
        // EXPECT rather than ASSERT, because a fatal assertion needs a function that returns void.
        EXPECT_TRUE(GetUIMan()->SavePanel(w, file));
        std::string text = ReadData(file);
        const size_t at = text.find("Name = ");
        // Cuts up to the line break and keeps the break itself. Only the first match goes, so a
        // later "Name = " would still be compared. Without a line break the rest of the text is
        // erased.
        if (at != std::string::npos) text.erase(at, text.find('\n', at) - at);
        return text;
    }
};

}  // namespace

TEST_F(CloneTest, EveryKindClonesItsKeysAndItsState) {
    struct Case {
        const char* keys;
        // Sets what the file does not hold on the original, then checks it on the clone.
        std::function<void(UIWidget*)> prepare;
        std::function<void(UIWidget*, UIWidget*)> check;
    };
    // For kinds whose state is wholly in their keys; with both steps empty, the general
    // comparisons in the loop do the work.
    const auto none = [](UIWidget*) {};
    const auto same = [](UIWidget*, UIWidget*) {};
    const Case cases[] = {
        {"MouseOff = 'img/a.tga', MouseOver = 'img/b.tga', Text = 'Hello', Tip = 'tip', "
         "Color = { 1, 0.5, 0.25, 0.75 }, Rotation = 0.5, lmb_release = 'clicked = 1', "
         "BlockAll = 1, UseMask = 1",
         [](UIWidget* w) { w->SetEventCallback(ui::EVENT_LMB_RELEASE, [](int, UIWidget*) {}); },
         [](UIWidget* from, UIWidget* clone) {
             EXPECT_EQ(clone->GetText(), "Hello");
             // The clone points to the same parent as its original, though the test owns it.
             EXPECT_EQ(clone->GetParent(), from->GetParent());
             EXPECT_TRUE(clone->GetBlockAll());
         }},
        {"Type = 'checkbox', IsChecked = 1, CheckedImg = 'img/a.tga', UncheckedImg = 'img/b.tga'",
         none,
         [](UIWidget*, UIWidget* clone) {
             // The cast gives null for a clone of another kind. The ASSERT after it leaves only
             // this lambda, and the loop goes on to the next case.
             auto* box = dynamic_cast<ui::UICheckBox*>(clone);
             ASSERT_NE(box, nullptr);
             EXPECT_TRUE(box->IsChecked());
         }},
        {"Type = 'slider', SliderValue = 0.25, SliderIcon = 'img/a.tga', "
         "SliderSize = { 0.02, 0.05 }",
         none, same},
        {"Type = 'verslider', SliderValue = 0.75, SliderIcon = 'img/b.tga'", none, same},
        {"Type = 'progress', Progress = 0.4, ProgressFull = 'img/a.tga', "
         "ProgressEmpty = 'img/b.tga', Flipped = 1",
         none,
         [](UIWidget*, UIWidget* clone) {
             auto* bar = dynamic_cast<ui::UIProgress*>(clone);
             ASSERT_NE(bar, nullptr);
             EXPECT_FLOAT_EQ(bar->GetProgress(), 0.4f);
             EXPECT_TRUE(bar->IsFlipped());
         }},
        {"Type = 'dropdown', DropButton = 'img/a.tga', DropBG = 'img/b.tga', "
         "Options = { 'One', 'Two', 'Three' }",
         [](UIWidget* w) { static_cast<ui::UIDropDown*>(w)->SelectOption(2, false); },
         [](UIWidget*, UIWidget* clone) {
             auto* d = dynamic_cast<ui::UIDropDown*>(clone);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->GetOptionCount(), 3);
             // The selection is an index from 0, so option 2 of the three is "Three".
             EXPECT_EQ(d->GetSelected(), 2);
             EXPECT_EQ(d->GetSelectedText(), "Three");
         }},
        {"Type = 'drag', StartDragScript = 'went = 1', EndDragScript = 'came = 1', "
         "DoNotPushToFront = 1",
         none,
         [](UIWidget*, UIWidget* clone) {
             auto* d = dynamic_cast<ui::UIDragWidget*>(clone);
             ASSERT_NE(d, nullptr);
             EXPECT_EQ(d->GetStartScript(), "went = 1");
         }},
        {"Type = 'multiline', Text = 'one two three four five six seven eight nine ten'", none,
         [](UIWidget* from, UIWidget* clone) {
             auto* m = dynamic_cast<ui::UIMultiLine*>(clone);
             ASSERT_NE(m, nullptr);
             EXPECT_EQ(m->GetText(), from->GetText());
             // Compared with the original instead of a fixed number, so the test does not depend
             // on where the text wraps.
             EXPECT_EQ(m->GetLineCount(), static_cast<ui::UIMultiLine*>(from)->GetLineCount());
         }},
        {"Type = 'list', ColumnC = 2, ColumnHeaders = 1, RowSpacing = 0.01, CanSort = 1",
         [](UIWidget* w) {
             auto* list = static_cast<ui::UIListWidget*>(w);
             // Index -1 appends, so "second" becomes row 1, the row that gets the extra text and
             // data.
             list->InsertItem("first", -1);
             list->InsertItem("second", -1);
             list->SetItemText("2nd", 1, 1);
             list->SetItemData(7, 1, 0);
         },
         [](UIWidget*, UIWidget* clone) {
             auto* list = dynamic_cast<ui::UIListWidget*>(clone);
             ASSERT_NE(list, nullptr);
             // Fatal, because the reads below need row 1 to exist.
             ASSERT_EQ(list->GetItemC(), 2);
             EXPECT_EQ(list->GetItemText(1, 0), "second");
             EXPECT_EQ(list->GetItemText(1, 1), "2nd");
             EXPECT_EQ(list->GetItemData(1, 0), 7);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.keys);
        // Each case loads the same file and widget names, so the manager is reset before every
        // load.
        ResetManager();
        UIWidget* panel =
            LoadPanel("ui/c.ui", std::string("Panel = { Name = 'P', Size = { 1, 1 }, Children = { "
                                             "{ Name = 'W', Pos = { 0.1, 0.2 }, "
                                             "Size = { 0.3, 0.1 }, ") +
                                     c.keys + " } } }");
        ASSERT_NE(panel, nullptr);
        UIWidget* w = panel->GetWidgetByName("W");
        ASSERT_NE(w, nullptr);
        c.prepare(w);
        // The caller owns what Clone returns. It is freed at the end of each turn, before the next
        // reset.
        std::unique_ptr<UIWidget> clone(w->Clone());
        ASSERT_NE(clone, nullptr);
        EXPECT_NE(clone->GetName(), w->GetName());
        EXPECT_EQ(clone->GetType(), w->GetType());
        // Compares the real C++ classes, which catches a clone built as the base class that merely
        // reports the right type.
        EXPECT_EQ(typeid(*clone), typeid(*w));
        // Each side is saved to a file of its own, so the order in which the two arguments are
        // evaluated does not matter.
        EXPECT_EQ(Keys(clone.get(), "clone.ui"), Keys(w, "original.ui"));
        c.check(w, clone.get());
    }
}
