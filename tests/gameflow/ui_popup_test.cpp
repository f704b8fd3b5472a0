// Popups: the dim panel kept under the lowest visible popup with its fades, showing and hiding
// by name or file, hides that wait for an animation's end and clicks ignored while a popup
// animates, the yes/no and prompt boxes (their errors, and answers taken once), popup buttons and
// close buttons, and the animation steps of infos/popup_anim.lua.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "gameflow/ui_popup.h"
#include "support/gameflow_fixture.h"
#include "uikit/ui_mover.h"
#include "uikit/ui_widget.h"

using flowtest::GameFlowTest;
using gameflow::UIPopup;
using gameflow::UIPopupAnimations;
using gameflow::UIPopupManager;

namespace {

const char* const kAnimations = R"(
StartAnimations = { "Drop" }
EndAnimations = { "Rise" }
Drop = { { From = { 0, -1 }, To = { 0, 0 }, Duration = 0.25 } }
Rise = { { From = { 0, 0 }, To = { 0, -1 }, Duration = 0.25 } }
NotATable = 3
Steps = {
   { From = { 0.1, 0.2 }, To = { 0.3, 0.2 }, Duration = 0.5, XFade = { 0, 1 } },
   { Duration = 0.25, Anim = "img/a.tga" },
   { To = { 0.5, 0.5 } },
}
)";

std::string PopupUi(const std::string& name, const std::string& children = "") {
    return "Panel = { Name = '" + name + "', Pos = { 0, 0 }, Size = { 1, 1 }, Children = { " +
           children + " } }";
}

class PopupTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        PutText("infos/popup_anim.lua", kAnimations);
        ASSERT_TRUE(Animations()->LoadFile("infos/popup_anim.lua"));
        PutText("ui/dim.ui", "Panel = { Name = 'Dim', Size = { 1, 1 } }");
        PutText("ui/a.ui", PopupUi("PopA",
                                   "{ Name = 'CloseA', Pos = { 0.1, 0.1 }, "
                                   "Size = { 0.1, 0.1 } }"));
        PutText("ui/b.ui", PopupUi("PopB"));
        PutText("ui/yesno.ui",
                PopupUi("YesNo",
                        "{ Name = 'YesNoText', Size = { 0.5, 0.1 } }, "
                        "{ Name = 'YesWidget', Pos = { 0.2, 0.5 }, Size = { 0.1, 0.1 } }, "
                        "{ Name = 'NoWidget', Pos = { 0.6, 0.5 }, Size = { 0.1, 0.1 } }"));
        PutText("ui/prompt.ui",
                PopupUi("Prompt",
                        "{ Name = 'namebox', Size = { 0.5, 0.1 } }, "
                        "{ Name = 'messagebox', Pos = { 0, 0.2 }, Size = { 0.5, 0.1 } }, "
                        "{ Name = 'btn_ok', Pos = { 0.4, 0.6 }, Size = { 0.2, 0.1 } }"));
        PutSolid("img/a.tga", 4, 4);
        Popups()->SetDimPanel("ui/dim.ui");
        dim_ = Popups()->GetDimPanel();
        ASSERT_NE(dim_, nullptr);
    }

    static UIPopupManager* Popups() { return UIPopupManager::GetInstance(); }
    static UIPopupAnimations* Animations() { return UIPopupAnimations::GetInstance(); }

    // One frame of what the game flow does for popups: the dim panel's upkeep, then the UI.
    static void Frame(float dt = kStep) {
        Popups()->Update();
        GetUIMan()->Update(dt);
    }
    static void Frames(float seconds) {
        for (float t = 0.0f; t < seconds; t += kStep) Frame();
    }
    // Frames until the condition holds; false when it still does not after `seconds`. The
    // seconds taken are left in `taken`.
    template <class F>
    static bool FramesUntil(F done, float seconds, float* taken = nullptr) {
        float t = 0.0f;
        while (!done() && t < seconds) {
            Frame();
            t += kStep;
        }
        if (taken) *taken = t;
        return done();
    }
    static std::vector<std::string> PanelOrder() {
        std::vector<std::string> names;
        for (ui::UIWidget* p : GetUIMan()->GetPanels())
            if (p->GetIsVisible()) names.push_back(p->GetName());
        return names;
    }
    float DimAlpha() const { return dim_->GetColorVec().w; }

    ui::UIWidget* dim_ = nullptr;
};

TEST_F(PopupTest, DimPanelGoesUnderTheLowestVisiblePopup) {
    UIPopup* a = Popups()->AddPopup("ui/a.ui", "");
    UIPopup* b = Popups()->AddPopup("ui/b.ui", "");
    ASSERT_NE(a->GetPanel(), nullptr);
    EXPECT_EQ(a->GetName(), "PopA");
    EXPECT_FALSE(a->IsVisible());

    Popups()->ShowPopup("PopA", true);
    EXPECT_EQ(PanelOrder(), (std::vector<std::string>{"Dim", "PopA"}));
    EXPECT_FLOAT_EQ(DimAlpha(), 1.0f);  // instant: no fade
    Popups()->ShowPopup("PopB", true);
    // Showing B pushes the dim panel and B to the front: A stays under the dim panel...
    EXPECT_EQ(PanelOrder(), (std::vector<std::string>{"PopA", "Dim", "PopB"}));
    // ...until the next frame moves the dim panel under the lowest popup.
    Frame();
    EXPECT_EQ(PanelOrder(), (std::vector<std::string>{"Dim", "PopA", "PopB"}));
    EXPECT_TRUE(b->GetPanel()->GetBlockAll());

    // Hiding B re-stacks dim, A, B: B stays on top while it animates out.
    Popups()->HidePopup("PopB");
    EXPECT_TRUE(b->IsAnimating());
    EXPECT_EQ(PanelOrder(), (std::vector<std::string>{"Dim", "PopA", "PopB"}));
    ASSERT_TRUE(FramesUntil([b] { return !b->IsVisible(); }, 0.6f));
    EXPECT_EQ(PanelOrder(), (std::vector<std::string>{"Dim", "PopA"}));

    // Hiding the last one fades the dim panel from 1 to 0 in 0.5 s, then hides it.
    Popups()->HidePopup("ui/A.UI");
    Frames(0.25f);
    EXPECT_TRUE(dim_->GetIsVisible());
    EXPECT_GT(DimAlpha(), 0.2f);
    EXPECT_LT(DimAlpha(), 0.9f);
    float taken = 0.0f;
    EXPECT_TRUE(FramesUntil([this] { return !dim_->GetIsVisible(); }, 0.6f, &taken));
    EXPECT_GE(taken, 0.25f);
    EXPECT_EQ(Popups()->GetVisibleCount(), 0);
}

TEST_F(PopupTest, HidingTheTopPopupPutsTheNextOneRightAboveTheDimPanelAtOnce) {
    Popups()->AddPopup("ui/a.ui", "");
    UIPopup* b = Popups()->AddPopup("ui/b.ui", "");
    Popups()->ShowPopup("PopA", true);
    Popups()->ShowPopup("PopB", true);
    ASSERT_EQ(PanelOrder(), (std::vector<std::string>{"PopA", "Dim", "PopB"}));
    // No frame in between: the hide itself re-stacks, so A is never left under the dim panel.
    Popups()->HidePopup("PopB");
    EXPECT_EQ(PanelOrder(), (std::vector<std::string>{"Dim", "PopA", "PopB"}));
    ASSERT_TRUE(FramesUntil([b] { return !b->IsVisible(); }, 0.6f));
    EXPECT_EQ(PanelOrder(), (std::vector<std::string>{"Dim", "PopA"}));
    // Hiding one that is not the top popup changes no order.
    Popups()->ShowPopup("PopB", true);
    Frame();
    ASSERT_EQ(PanelOrder(), (std::vector<std::string>{"Dim", "PopA", "PopB"}));
    Popups()->HidePopup("PopA");
    EXPECT_EQ(PanelOrder(), (std::vector<std::string>{"Dim", "PopA", "PopB"}));
}

TEST_F(PopupTest, AnimatedShowFadesTheDimPanelIn) {
    UIPopup* a = Popups()->AddPopup("ui/a.ui", "");
    Popups()->ShowPopup("popa", false);
    EXPECT_FLOAT_EQ(DimAlpha(), 0.0f);
    EXPECT_TRUE(a->IsAnimating());
    EXPECT_FLOAT_EQ(a->GetPanel()->GetPosition().y, -1.0f);  // the start step's From
    Frames(0.25f);
    EXPECT_GT(DimAlpha(), 0.25f);
    EXPECT_LT(DimAlpha(), 0.75f);
    ASSERT_TRUE(FramesUntil([&] { return !a->IsAnimating() && !dim_->HasMovers(); }, 0.6f));
    EXPECT_FLOAT_EQ(DimAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(a->GetPanel()->GetPosition().y, 0.0f);
    Popups()->HidePopup("PopA");
    EXPECT_TRUE(a->IsAnimating());
}

// A hide asked for while a popup slides in is not lost: it happens when the popup stands still,
// with its end animation and the dim panel's fade, unless the popup was shown again or hidden
// otherwise in between.
TEST_F(PopupTest, AHideAskedForWhileAPopupAnimatesHappensWhenItStands) {
    enum Between { kNothing, kShownAgain, kHiddenAtOnce, kAskedTwice };
    struct Case {
        const char* label;
        Between between;
        bool hidden;  // at the end
    };
    const Case cases[] = {
        {"hide while sliding in", kNothing, true},
        {"asked twice", kAskedTwice, true},
        {"shown again before it stands", kShownAgain, false},
        {"hidden at once meanwhile", kHiddenAtOnce, true},
    };
    UIPopup* a = Popups()->AddPopup("ui/a.ui", "");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        Popups()->ShowPopup("PopA", false);
        Frame();
        Popups()->HidePopup("PopA");
        // Nothing changes while it slides in.
        EXPECT_TRUE(a->IsVisible());
        EXPECT_LT(a->GetPanel()->GetPosition().y, 0.0f);
        EXPECT_TRUE(Popups()->HideWaits(a));
        if (c.between == kAskedTwice) Popups()->HidePopup("PopA");
        if (c.between == kShownAgain) Popups()->ShowPopup("PopA", false);
        if (c.between == kHiddenAtOnce) Popups()->HideAllPopups(false);
        ASSERT_TRUE(FramesUntil([a] { return !a->IsAnimating(); }, 0.6f));
        Frame();
        if (c.hidden) {
            EXPECT_FALSE(Popups()->HideWaits(a));
            EXPECT_TRUE(
                FramesUntil([&] { return !a->IsVisible() && !dim_->GetIsVisible(); }, 1.2f));
        } else {
            Frames(0.5f);
            EXPECT_TRUE(a->IsVisible());
            EXPECT_FALSE(a->IsAnimating());
            EXPECT_FLOAT_EQ(a->GetPanel()->GetPosition().y, 0.0f);
        }
        Popups()->HideAllPopups(false);
    }
}

// A button bound under the popups' rule answers only while its popup stands shown.
TEST_F(PopupTest, AButtonUnderThePopupsRuleIgnoresClicksWhileItsPopupMoves) {
    UIPopup* a = Popups()->AddPopup("ui/a.ui", "");
    int clicks = 0;
    EXPECT_TRUE(a->SetButtonCallback("CloseA", [&clicks](int, ui::UIWidget*) { ++clicks; }));
    EXPECT_FALSE(a->SetButtonCallback("Nothing", nullptr));
    ui::UIWidget* button = a->GetWidget("CloseA");
    Popups()->ShowPopup("PopA", false);
    Frames(0.1f);
    ASSERT_TRUE(a->IsAnimating());
    ClickAt(CentreOf(button));
    EXPECT_EQ(clicks, 0);
    ASSERT_TRUE(FramesUntil([a] { return !a->IsAnimating(); }, 0.6f));
    ClickAt(CentreOf(button));
    EXPECT_EQ(clicks, 1);
    Popups()->HidePopup("PopA");
    Frames(0.1f);
    ClickAt(CentreOf(button));  // leaving
    EXPECT_EQ(clicks, 1);
}

TEST_F(PopupTest, PopupsAreFoundByPanelNameOrFileInAnyCaseAndAddedOnce) {
    UIPopup* a = Popups()->AddPopup("ui/a.ui", "");
    EXPECT_EQ(Popups()->FindPopup("POPA", false), a);
    EXPECT_EQ(Popups()->FindPopup("UI/A.ui", false), a);
    EXPECT_EQ(Popups()->FindPopup("ui/c.ui", false), nullptr);
    EXPECT_EQ(Popups()->ShowPopup("nothing", false), nullptr);
    EXPECT_EQ(Popups()->AddPopup("popa", ""), a);
    EXPECT_TRUE(log_.Has("unable to double-add popup popa"));
    EXPECT_EQ(Popups()->GetPopups().size(), 1u);
}

TEST_F(PopupTest, DimPanelLeftVisibleWithoutPopupsFadesOutByItself) {
    dim_->SetIsVisible(true);
    Frame();
    EXPECT_TRUE(dim_->HasMovers());
    EXPECT_TRUE(FramesUntil([this] { return !dim_->GetIsVisible(); }, 1.0f));
}

TEST_F(PopupTest, PopupShownWhileTheDimPanelFadesOutKeepsItsDim) {
    Popups()->AddPopup("ui/a.ui", "");
    Popups()->AddPopup("ui/b.ui", "");
    Popups()->ShowPopup("PopA", true);
    Popups()->HidePopup("PopA");
    Frames(0.1f);
    Popups()->ShowPopup("PopB", false);
    Frames(1.0f);
    EXPECT_TRUE(dim_->GetIsVisible());
    EXPECT_FLOAT_EQ(DimAlpha(), 1.0f);
    EXPECT_EQ(PanelOrder(), (std::vector<std::string>{"Dim", "PopB"}));
}

TEST_F(PopupTest, HideAllPopupsAtOnceOrAnimated) {
    Popups()->AddPopup("ui/a.ui", "");
    Popups()->AddPopup("ui/b.ui", "");
    Popups()->ShowPopup("PopA", true);
    Popups()->ShowPopup("PopB", true);
    Popups()->HideAllPopups(true);
    EXPECT_EQ(Popups()->GetAnimatingCount(), 2);
    EXPECT_TRUE(FramesUntil(
        [this] { return Popups()->GetVisibleCount() == 0 && !dim_->GetIsVisible(); }, 1.0f));
    Popups()->ShowPopup("PopA", true);
    Popups()->HideAllPopups(false);
    EXPECT_EQ(Popups()->GetVisibleCount(), 0);
    EXPECT_FALSE(dim_->GetIsVisible());
    // Only what shows animates out: a popup never shown does not appear for its end animation.
    Popups()->ShowPopup("PopB", true);
    Popups()->HideAllPopups(true);
    EXPECT_EQ(Popups()->GetAnimatingCount(), 1);
    EXPECT_FALSE(Popups()->FindPopup("PopA", false)->IsVisible());
    EXPECT_TRUE(FramesUntil([this] { return Popups()->GetVisibleCount() == 0; }, 1.0f));
}

TEST_F(PopupTest, YesNoBoxReportsWhatIsMissing) {
    EXPECT_FALSE(Popups()->ShowYesNo("Q", nullptr, nullptr, true, "YES", "NO"));
    EXPECT_TRUE(log_.Has("No valid yes/no box created!  [MSG_ERROR]"));
    PutText("ui/broken.ui", PopupUi("YesNo", "{ Name = 'YesWidget' }"));
    Popups()->AddPopup("ui/broken.ui", "");
    EXPECT_FALSE(Popups()->ShowYesNo("Q", nullptr, nullptr, true, "YES", "NO"));
    EXPECT_TRUE(log_.Has("The Yes/No box is missing required widgets!  [MSG_ERROR]"));
    EXPECT_FALSE(Popups()->FindPopup("YesNo", false)->IsVisible());
}

TEST_F(PopupTest, YesNoAnswerIsTakenOnceAndNeverDuringAnAnimation) {
    UIPopup* box = Popups()->AddPopup("ui/yesno.ui", "");
    int yes = 0, no = 0;
    ASSERT_TRUE(Popups()->ShowYesNo(
        "Sell the compass?", [&yes](int event, ui::UIWidget*) { yes += event == 14; },
        [&no](int, ui::UIWidget*) { ++no; }, false, "Sell", "Keep"));
    ui::UIWidget* yesWidget = box->GetWidget("YesWidget");
    EXPECT_EQ(yesWidget->GetText(), "Sell");
    EXPECT_EQ(box->GetWidget("NoWidget")->GetText(), "Keep");
    EXPECT_EQ(box->GetWidget("YesNoText")->GetText(), "Sell the compass?");

    // While the box drops in, clicks do nothing.
    Frames(0.1f);
    ASSERT_TRUE(box->IsAnimating());
    ClickAt(CentreOf(yesWidget));
    EXPECT_EQ(yes, 0);
    EXPECT_TRUE(box->IsVisible());
    ASSERT_TRUE(FramesUntil([box] { return !box->IsAnimating(); }, 0.6f));
    ClickAt(CentreOf(yesWidget));
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(box->IsAnimating());  // rising out
    Frames(0.1f);
    ClickAt(CentreOf(yesWidget));  // a second click while it leaves: ignored
    EXPECT_EQ(yes, 1);
    EXPECT_TRUE(FramesUntil([box] { return !box->IsVisible(); }, 0.6f));
    EXPECT_EQ(no, 0);

    // No answers through the other callback.
    ASSERT_TRUE(Popups()->ShowYesNo(
        "Again?", nullptr, [&no](int, ui::UIWidget*) { ++no; }, true, "YES", "NO"));
    Frame();
    ClickAt(CentreOf(box->GetWidget("NoWidget")));
    EXPECT_EQ(no, 1);
    EXPECT_EQ(yes, 1);
}

TEST_F(PopupTest, PromptShowsItsTextsAndItsButtonCallsBackOnce) {
    EXPECT_FALSE(Popups()->ShowPrompt("T", "M", "OK", nullptr));
    EXPECT_TRUE(log_.Has("No valid prompt box created!  [MSG_ERROR]"));
    UIPopup* prompt = Popups()->AddPopup("ui/prompt.ui", "");
    int ok = 0;
    ASSERT_TRUE(Popups()->ShowPrompt("Notice", "Closed on Sundays.", "Fine",
                                     [&ok](int, ui::UIWidget*) { ++ok; }));
    EXPECT_EQ(prompt->GetWidget("namebox")->GetText(), "Notice");
    EXPECT_EQ(prompt->GetWidget("messagebox")->GetText(), "Closed on Sundays.");
    ui::UIWidget* button = prompt->GetWidget("btn_ok");
    EXPECT_EQ(button->GetText(), "Fine");
    EXPECT_TRUE(prompt->IsAnimating());  // a prompt always animates in
    ClickAt(CentreOf(button));
    EXPECT_EQ(ok, 0);
    ASSERT_TRUE(FramesUntil([prompt] { return !prompt->IsAnimating(); }, 0.6f));
    ClickAt(CentreOf(button));
    EXPECT_EQ(ok, 1);
    EXPECT_TRUE(FramesUntil([prompt] { return !prompt->IsVisible(); }, 0.6f));
}

TEST_F(PopupTest, PopupButtonsAndCloseButtons) {
    UIPopup* a = Popups()->AddPopup("ui/a.ui", "CloseA");
    ui::UIWidget* screen = LoadPanel("ui/screen.ui", PopupUi("Screen",
                                                             "{ Name = 'Open', "
                                                             "Pos = { 0.8, 0.8 }, "
                                                             "Size = { 0.1, 0.1 } }"));
    ui::UIWidget* open = screen->GetWidgetByName("Open");
    int clicked = -1;
    Popups()->RegisterPopupButton(open, "PopA", [&clicked](int v) { clicked = v; });
    Popups()->RegisterPopupButton(open, "PopB", nullptr);
    EXPECT_TRUE(log_.Has("There's already a popup registered for Open  [MSG_ERROR]"));
    Popups()->RegisterPopupButton(nullptr, "PopA", nullptr);  // ignored

    ClickAt(CentreOf(open));
    EXPECT_EQ(clicked, 0);
    EXPECT_TRUE(a->IsVisible());
    ASSERT_TRUE(FramesUntil([a] { return !a->IsAnimating(); }, 0.6f));
    // The popup's close button hides it through the manager (the dim panel fades out too).
    ClickAt(CentreOf(a->GetWidget("CloseA")));
    EXPECT_TRUE(a->IsAnimating());
    EXPECT_TRUE(FramesUntil([&] { return !a->IsVisible() && !dim_->GetIsVisible(); }, 1.2f));
}

TEST_F(PopupTest, ButtonsStillWorkAfterThePanelsAreReloaded) {
    UIPopup* a = Popups()->AddPopup("ui/a.ui", "CloseA");
    LoadPanel("ui/screen.ui",
              PopupUi("Screen", "{ Name = 'Open', Pos = { 0.8, 0.8 }, Size = { 0.1, 0.1 } }"));
    int clicked = 0;
    Popups()->RegisterPopupButton(GetUIMan()->GetWidget("Open"), "PopA",
                                  [&clicked](int) { ++clicked; });
    Popups()->ShowPopup("PopA", true);
    ui::UIWidget* old_panel = a->GetPanel();
    GetUIMan()->RefreshActive();  // the screen, the dim panel and the popup come back anew
    ASSERT_NE(a->GetPanel(), nullptr);
    EXPECT_NE(a->GetPanel(), old_panel);
    ui::UIWidget* dim = Popups()->GetDimPanel();
    ASSERT_NE(dim, dim_);
    Frame();
    ClickAt(CentreOf(a->GetWidget("CloseA")));
    EXPECT_TRUE(FramesUntil([&] { return !a->IsVisible() && !dim->GetIsVisible(); }, 1.2f));
    // The reloaded screen's button still opens the popup.
    ClickAt(CentreOf(GetUIMan()->GetWidget("Open")));
    EXPECT_EQ(clicked, 1);
    EXPECT_TRUE(a->IsVisible());
}

TEST_F(PopupTest, DeletedPanelsAreForgotten) {
    UIPopup* a = Popups()->AddPopup("ui/a.ui", "");
    Popups()->ShowPopup("PopA", true);
    GetUIMan()->RemovePanel(a->GetPanel(), true);
    EXPECT_EQ(a->GetPanel(), nullptr);
    EXPECT_FALSE(a->IsVisible());
    Popups()->ShowPopup("ui/a.ui", false);  // no panel: nothing to show
    Popups()->HidePopup("ui/a.ui");
    GetUIMan()->RemovePanel(dim_, true);
    EXPECT_EQ(Popups()->GetDimPanel(), nullptr);
    Frame();
}

TEST_F(PopupTest, AnimationStepsChainWithTheirDefaults) {
    ui::UIWidget* panel = LoadPanel("ui/p.ui", PopupUi("P"));
    int ended = 0;
    Animations()->Play(panel, "Steps", 0.0f, true, [&ended](ui::UIMover*) { ++ended; });
    // Step 1: a fade and a move; step 2: an image and a move that stays; step 3: a move;
    // then the hide.
    EXPECT_EQ(panel->GetMoverCount(), 6u);
    EXPECT_FLOAT_EQ(panel->GetPosition().x, 0.1f);  // the first step's From at once
    EXPECT_FLOAT_EQ(panel->GetColorVec().w, 1.0f);
    GetUIMan()->Update(0.25f);
    GetUIMan()->Update(0.25f);
    EXPECT_LT(panel->GetColorVec().w, 0.9f);  // fading in from 0
    for (int i = 0; i < 40; ++i) GetUIMan()->Update(0.1f);
    EXPECT_FALSE(panel->GetIsVisible());
    EXPECT_EQ(ended, 3);  // every step's move calls back
    EXPECT_FLOAT_EQ(panel->GetPosition().x, 0.5f);
    EXPECT_FLOAT_EQ(panel->GetPosition().y, 0.5f);
    // A name that is no table plays nothing.
    panel->SetIsVisible(true);
    GetUIMan()->Update(0.1f);  // the finished movers go
    ASSERT_FALSE(panel->HasMovers());
    Animations()->Play(panel, "NotATable", 0.0f, true, nullptr);
    Animations()->Play(panel, "Nothing", 0.0f, true, nullptr);
    EXPECT_FALSE(panel->HasMovers());
}

// An animation bounded to 4 s of its steps' own time (a fading step counts twice) plays whole
// up to it, with the frames its movers take around their times; past it, or past those frames,
// it ends within the bound where its last step ends, told once with the time it would take.
TEST_F(PopupTest, AnimationsOfFourSecondsPlayWholeAndLongerOnesAreCutAndTold) {
    auto steps = [](const std::string& step, int n) {
        std::string s = "{ ";
        for (int i = 0; i < n; ++i) s += step + ", ";
        return s + "{ To = { 1, 0 }, Duration = 0 } }";
    };
    struct Case {
        const char* label;
        std::string animation;
        const char* told;  // after "infos/timed.lua (animation <label>): ", or null
    };
    const Case cases[] = {
        {"one step of 4 s", "{ { From = { 0, 0 }, To = { 1, 0 }, Duration = 4 } }", nullptr},
        {"two fading steps of 1 s",
         "{ { From = { 0, 0 }, To = { 0.5, 0 }, XFade = { 0, 1 }, Duration = 1 }, "
         "{ To = { 1, 0 }, XFade = { 1, 1 }, Duration = 1 } }",
         nullptr},
        {"three steps of 1.3 s", steps("{ From = { 0, 0 }, To = { 0.5, 0 }, Duration = 1.3 }", 3),
         nullptr},
        {"a fading step of 2.5 s",
         "{ { From = { 0, 0 }, To = { 1, 0 }, XFade = { 0, 1 }, "
         "Duration = 2.5 } }",
         "takes 5.1 s in all; it is cut to 4 s"},
        // 4 s of their own (and the last step's frame), but 3 frames around each: 4.6 s.
        {"ten steps of 0.4 s", steps("{ From = { 0, 0 }, To = { 0.5, 0 }, Duration = 0.4 }", 10),
         "takes 4.6 s in all; it is cut to 4 s"},
    };
    std::string file = "StartAnimations = {}\nEndAnimations = {}\n";
    for (const Case& c : cases)
        file += "Anim" + std::to_string(&c - cases) + " = " + c.animation + "\n";
    PutText("infos/timed.lua", file);
    ASSERT_TRUE(Animations()->LoadFile("infos/timed.lua"));
    ui::UIWidget* panel = LoadPanel("ui/p.ui", PopupUi("P"));
    const float step = 1.0f / 60.0f;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        const std::string name = "Anim" + std::to_string(&c - cases);
        panel->SetPosition(math::Vec2(0.0f, 0.0f));
        Animations()->Play(panel, name, 0.0f, false, nullptr);
        int frames = 0;
        while (panel->HasMovers() && frames < 1000) {
            panel->Tick(step);
            ++frames;
        }
        EXPECT_FLOAT_EQ(panel->GetPosition().x, 1.0f);
        const std::string line = "infos/timed.lua (animation " + name + "): ";
        if (c.told) {
            EXPECT_EQ(log_.Count(line + c.told), 1) << log_.All();
            EXPECT_LE(float(frames) * step, 4.5f);
        } else {
            EXPECT_FALSE(log_.Has(line)) << log_.All();
            EXPECT_GE(frames, 240);  // nothing shortened
        }
    }
}

TEST_F(PopupTest, WithoutEndAnimationsAHidePopupGoesAtOnce) {
    PutText("infos/popup_anim.lua", "StartAnimations = {} EndAnimations = {}");
    ASSERT_TRUE(Animations()->LoadFile("infos/popup_anim.lua"));
    EXPECT_EQ(Animations()->PickEndAnimation(), "");
    UIPopup* a = Popups()->AddPopup("ui/a.ui", "");
    Popups()->ShowPopup("PopA", false);  // no start animation either: shown where it is
    EXPECT_FALSE(a->IsAnimating());
    Popups()->HidePopup("PopA");
    EXPECT_FALSE(a->IsVisible());
}

}  // namespace
