// UI states: their panels and background scene, the enter and exit order (panels, hooks,
// scripts), input heard only by the current state and passed to its background, the UI's
// input while the background is edited, no clicks for the state while the flow is paused,
// widget lookups, and the layer order of a frame.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/input_manager.h"
#include "gameflow/game_state.h"
#include "scene/background/bg_scene.h"
#include "support/gameflow_fixture.h"
#include "uikit/ui_widget.h"

using flowtest::GameFlowTest;
using gameflow::UIState;

namespace {

TEST(UIStateNames, BackgroundScriptIsTheUiNameWithLuaInPlaceOfItsExtension) {
    struct Case {
        const char* ui;
        const char* script;
    };
    for (const Case& c :
         {Case{"ui/credits.ui", "ui/credits.lua"}, Case{"UI/Menu.UI", "ui/menu.lua"},
          Case{"ui/a.b.ui", "ui/a.b.lua"}, Case{"ui/noext", "ui/noext.lua"},
          Case{"noext", "noext.lua"}, Case{"my.dir/screen", "my.dir/screen.lua"},
          Case{"my.dir\\Screen", "my.dir\\screen.lua"}})
        EXPECT_EQ(UIState::BackgroundScriptFor(c.ui), c.script) << c.ui;
}

// Records its input and how it is updated.
class RecordingEditor : public editor::HostedEditor {
public:
    explicit RecordingEditor(std::vector<std::string>* log) : log_(log) {}
    void OnKeyDown(int key) override { log_->push_back("key " + std::to_string(key)); }
    void OnMousePressed(int button, const math::Vec2&) override {
        log_->push_back("press " + std::to_string(button));
    }

private:
    std::vector<std::string>* log_;
};

// A state whose hooks write what they see into the log.
class HookState : public UIState {
public:
    using UIState::UIState;
    bool OnEnter() override {
        seen.push_back(std::string("OnEnter panel ") +
                       (GetPanels().front()->GetIsVisible() ? "shown" : "hidden"));
        return true;
    }
    bool RenderBeforeUI() override {
        seen.push_back("before UI");
        return true;
    }
    bool RenderAfterUI() override {
        seen.push_back("after UI");
        return true;
    }
    std::vector<std::string> seen;
};

class UIStateTest : public GameFlowTest {
protected:
    void SetUp() override {
        GameFlowTest::SetUp();
        CloseFixtureFrame();  // the states draw whole frames
        PutSolid("img/bg.tga", 8, 8, 0xFF102030u);
        PutSolid("img/button.tga", 4, 4, 0xFFC08040u);
        PutText("ui/shop.ui",
                "Panel = { Name = 'Shop', Size = { 1, 1 }, Children = { "
                "{ Name = 'Buy', Pos = { 0.4, 0.4 }, Size = { 0.2, 0.1 }, "
                "MouseOff = 'img/button.tga', lmb_release = 'bought = (bought or 0) + 1' } } }");
        PutText("ui/shop.lua",
                "BGScene = { Info = { Width = 1, Height = 1, TileSize = { 1, 1 } }, "
                "BackgroundTiles = { { Img = 'img/bg.tga' } } }");
        background::BGScene::SetEditorFactory([this](background::BGScene*) {
            return std::make_unique<RecordingEditor>(&editor_log_);
        });
    }
    void TearDown() override {
        background::BGScene::SetEditorFactory(nullptr);
        GameFlowTest::TearDown();
    }

    HookState* AddShop(const std::string& name, const std::string& enter = "",
                       const std::string& exit = "") {
        return static_cast<HookState*>(
            Flow()->AddState(name, new HookState(camera_.get(), "ui/shop.ui", enter, exit)));
    }

    std::vector<std::string> editor_log_;
};

TEST_F(UIStateTest, StateLoadsItsPanelHiddenAndItsBackgroundFromTheScriptBeside) {
    HookState* shop = AddShop("shop");
    ASSERT_EQ(shop->GetPanels().size(), 1u);
    EXPECT_FALSE(shop->GetPanels()[0]->GetIsVisible());
    EXPECT_TRUE(shop->GetBackground().HasTiles());
    EXPECT_EQ(shop->GetBackground().GetFilePath(), "ui/shop.lua");
    EXPECT_EQ(shop->GetTypeName(), "ui_state");
    // No ui file: no panel and no background script; a ui file without its script is fine.
    UIState* bare = static_cast<UIState*>(
        Flow()->AddState("bare", new UIState(camera_.get(), "", "e = 1", "x = 1")));
    EXPECT_TRUE(bare->GetPanels().empty());
    EXPECT_FALSE(bare->GetBackground().HasTiles());
    PutText("ui/plain.ui", "Panel = { Name = 'Plain' }");
    UIState* plain = static_cast<UIState*>(
        Flow()->AddState("plain", new UIState(camera_.get(), "ui/plain.ui", "", "")));
    EXPECT_EQ(plain->GetPanels().size(), 1u);
    EXPECT_FALSE(plain->GetBackground().HasTiles());
    EXPECT_FALSE(log_.Has("Unable to load Background"));
    // The bare state still runs its scripts.
    Flow()->GoState("bare", 0.0f);
    Step();
    EXPECT_EQ(Number("e"), 1.0);
    Flow()->GoState("plain", 0.0f);
    Step();
    EXPECT_EQ(Number("x"), 1.0);
}

TEST_F(UIStateTest, EnterShowsThePanelsBeforeTheHookAndTheScriptExitHidesThemBefore) {
    HookState* shop = AddShop("shop", "entered = GetUIMan():GetPanel('Shop'):GetIsVisible()",
                              "left = GetUIMan():GetPanel('Shop'):GetIsVisible()");
    Flow()->AddState("other", new UIState(camera_.get(), "", "", ""));
    Flow()->GoState("shop", 0.0f);
    Step();
    EXPECT_EQ(shop->seen.front(), "OnEnter panel shown");
    ASSERT_TRUE(Lua("entered = tostring(entered)"));
    EXPECT_EQ(String("entered"), "true");
    EXPECT_TRUE(shop->IsActive());
    Flow()->GoState("other", 0.0f);
    Step();
    ASSERT_TRUE(Lua("left = tostring(left)"));
    EXPECT_EQ(String("left"), "false");
    EXPECT_FALSE(shop->GetPanels()[0]->GetIsVisible());
    EXPECT_FALSE(shop->IsActive());
    EXPECT_EQ(sounds_.Count("screen_transition"), 1);
}

TEST_F(UIStateTest, EnterLoadsTheFadePictureOverTheScreenAndPutsTheCameraBack) {
    PutSolid(UIState::kFadeImage, 4, 4, 0xFF000000u);
    HookState* shop = AddShop("shop");
    // Something moved the camera away before the state is entered.
    camera_->LookAt(math::Vec3(3.0f, 2.0f, -5.0f), math::Vec3(3.0f, 2.0f, 0.0f),
                    math::Vec3(1.0f, 0.0f, 0.0f));
    EXPECT_FALSE(shop->GetFadeSprite().HasImage());
    Flow()->GoState("shop", 0.0f);
    Step();
    ui::UISprite& fade = shop->GetFadeSprite();
    EXPECT_TRUE(fade.HasImage());
    EXPECT_EQ(fade.GetImageName(), UIState::kFadeImage);
    EXPECT_FLOAT_EQ(fade.GetPosition().x, 0.0f);
    EXPECT_FLOAT_EQ(fade.GetSize().x, 1.0f);
    EXPECT_FLOAT_EQ(fade.GetSize().y, 1.0f);
    EXPECT_EQ(fade.GetColor(), 0xFFFFFFFFu);
    EXPECT_FLOAT_EQ(camera_->GetEye().x, 0.0f);
    EXPECT_FLOAT_EQ(camera_->GetEye().z, -20.0f);
    EXPECT_FLOAT_EQ(camera_->GetForward().z, 1.0f);
    EXPECT_FLOAT_EQ(camera_->GetUp().y, 1.0f);
}

TEST_F(UIStateTest, OnlyTheCurrentStateHearsInputAndPassesItToItsBackground) {
    HookState* first = AddShop("first");
    PutText("ui/two.ui", "Panel = { Name = 'Two' }");
    UIState* second = static_cast<UIState*>(
        Flow()->AddState("second", new UIState(camera_.get(), "ui/two.ui", "", "")));
    Flow()->GoState("first", 0.0f);
    Step();
    EXPECT_TRUE(first->input::KeyboardListener::IsEnabled());
    EXPECT_FALSE(second->input::KeyboardListener::IsEnabled());

    input::KeyboardManager& keys = input::KeyboardManager::GetInstance();
    keys.HandleKeyDown(background::BGScene::kEditorKey);  // F2 attaches the editor...
    keys.HandleKeyUp(background::BGScene::kEditorKey);
    ASSERT_NE(first->GetBackground().GetEditor(), nullptr);
    EXPECT_EQ(second->GetBackground().GetEditor(), nullptr);
    EXPECT_EQ(editor_log_, std::vector<std::string>{"key 113"});  // ...which hears that F2

    // While the background is edited the first panel takes no input and the scene scrolls at
    // the screen's edges.
    Step();
    EXPECT_FALSE(first->GetPanels()[0]->GetIsActiveFlag());
    ui::UIWidget* buy = first->GetWidget("Buy");
    ClickAt(CentreOf(buy));
    EXPECT_EQ(Number("bought"), -12345.0);
    // A press over nothing of the UI reaches the editor.
    input::MouseManager& mouse = input::MouseManager::GetInstance();
    mouse.HandleMove(math::Vec2(0.05f, 0.9f));
    mouse.HandleButtonDown(0);
    mouse.HandleButtonUp(0);
    EXPECT_EQ(editor_log_.back(), "press 0");

    keys.HandleKeyDown(background::BGScene::kEditorKey);  // detaches it
    keys.HandleKeyUp(background::BGScene::kEditorKey);
    EXPECT_EQ(first->GetBackground().GetEditor(), nullptr);
    Step();
    EXPECT_TRUE(first->GetPanels()[0]->GetIsActiveFlag());
    ClickAt(CentreOf(buy));
    EXPECT_EQ(Number("bought"), 1.0);

    // After a switch the other state hears the keys.
    Flow()->GoState("second", 0.0f);
    Step();
    EXPECT_FALSE(first->input::MouseListener::IsEnabled());
    keys.HandleKeyDown(background::BGScene::kEditorKey);
    keys.HandleKeyUp(background::BGScene::kEditorKey);
    EXPECT_EQ(first->GetBackground().GetEditor(), nullptr);
    EXPECT_NE(second->GetBackground().GetEditor(), nullptr);
}

// A state that writes down the pointer input it hears.
class PointerState : public UIState {
public:
    using UIState::UIState;
    void OnMouseDown(input::MouseButton* button, math::Vec2* position) override {
        heard.push_back("down");
        UIState::OnMouseDown(button, position);
    }
    void OnMouseUp(input::MouseButton* button, math::Vec2* position) override {
        heard.push_back("up");
        UIState::OnMouseUp(button, position);
    }
    void OnMouseHeld(input::MouseButton*, math::Vec2*) override { heard.push_back("held"); }
    void OnMouseWheel(int, math::Vec2*) override { heard.push_back("wheel"); }
    void OnMouseDrag(math::Vec2*, math::Vec2*) override { heard.push_back("drag"); }
    void OnMouseDragEnd(math::Vec2*, math::Vec2*) override { heard.push_back("drag end"); }
    void OnMouseMove(math::Vec2* from, math::Vec2* to) override {
        heard.push_back("move");
        UIState::OnMouseMove(from, to);
    }
    std::vector<std::string> heard;
};

// While the flow is paused (the window inactive, or within the pause after the focus returned)
// the current state hears no buttons, wheel or drags, only the pointer's moves: nothing on its
// board changes while nothing moves. The UI's widgets keep taking clicks.
TEST_F(UIStateTest, WhileTheFlowIsPausedTheStateTakesNoClicksAndTheWidgetsKeepTheirs) {
    auto* state = static_cast<PointerState*>(
        Flow()->AddState("pointer", new PointerState(camera_.get(), "ui/shop.ui", "", "")));
    Flow()->GoState("pointer", 0.0f);
    Step();
    ui::UIWidget* buy = state->GetWidget("Buy");
    ASSERT_NE(buy, nullptr);
    const math::Vec2 at = CentreOf(buy);
    struct Case {
        const char* what;
        double since_focus;
        bool inactive;
        bool clicks;
    };
    const Case cases[] = {
        {"running", 10.0, false, true},
        {"just after the focus returned", 0.2, false, false},
        {"inactive window", 10.0, true, false},
        {"running again", 10.0, false, true},
    };
    input::MouseManager& mouse = input::MouseManager::GetInstance();
    double bought = 0.0;
    for (const Case& c : cases) {
        Flow()->SetFocusTime(FrameTimer::GetInstance().GetTotalTime() - c.since_focus);
        host_.inactive = c.inactive;
        ASSERT_EQ(Flow()->IsActive(), c.clicks) << c.what;
        state->heard.clear();
        mouse.HandleMove(at);
        mouse.HandleButtonDown(0);
        mouse.Update(kStep);  // held, the press noted
        mouse.HandleMove(at + math::Vec2(0.01f, 0.0f));
        mouse.Update(kStep);  // held, the drag begins
        mouse.HandleWheel(1);
        mouse.HandleMove(at);
        mouse.HandleButtonUp(0);
        mouse.Update(kStep);  // the last move of the drag, and its end
        const std::vector<std::string> clicks = {"move",  "down", "held", "move", "held",
                                                 "wheel", "move", "up",   "drag", "drag end"};
        const std::vector<std::string> moves = {"move", "move", "move"};
        EXPECT_EQ(state->heard, c.clicks ? clicks : moves) << c.what;
        EXPECT_EQ(Number("bought"), ++bought) << c.what;
    }
}

TEST_F(UIStateTest, WidgetLookupsNameTheStateWhenTheyFail) {
    HookState* shop = AddShop("shop");
    EXPECT_NE(shop->GetWidget("BUY"), nullptr);
    EXPECT_EQ(shop->GetWidget("Sell"), nullptr);
    EXPECT_TRUE(log_.Has("No ui Widget Sell exists in the panel/state shop  [MSG_ERROR]"));
    log_.Lines().clear();
    shop->RegisterTransitionButton("Sell", "x", "", nullptr, nullptr);
    EXPECT_TRUE(log_.Has("No ui Widget Sell exists in the panel/state shop"));
    int calls = 0;
    shop->SetWidgetCallback("Buy", ui::EVENT_LMB_RELEASE,
                            [&calls](int, ui::UIWidget*) { ++calls; });
    Flow()->GoState("shop", 0.0f);
    Step();
    ClickAt(CentreOf(shop->GetWidget("Buy")));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Number("bought"), 1.0);  // the callback, then the script
}

TEST_F(UIStateTest, FrameDrawsBackgroundHookUiHookAndTransitionInThatOrder) {
    HookState* shop = AddShop("shop");
    Flow()->AddState("other", new UIState(camera_.get(), "", "", ""));
    Flow()->GoState("shop", 0.0f);
    Step();
    Flow()->StartTransition("fade", "other", "", nullptr);
    Step(4);  // a quarter of the out-half
    fake_->ClearCalls();
    shop->seen.clear();
    ASSERT_TRUE(shop->Render());
    EXPECT_EQ(shop->seen, (std::vector<std::string>{"before UI", "after UI"}));
    // Begin and clear, the background tile, the button, the fade last, then present.
    std::vector<std::string> order;
    for (const std::string& c : fake_->calls())
        if (c.rfind("DrawPrimitive(", 0) == 0 || c.rfind("BeginScene", 0) == 0 ||
            c.rfind("Present", 0) == 0 || c.rfind("Clear(", 0) == 0)
            order.push_back(c);
    ASSERT_EQ(order.size(), 6u);
    EXPECT_EQ(order[0], "BeginScene()");
    EXPECT_EQ(order[1].rfind("Clear(0,0x1,", 0), 0u);
    EXPECT_EQ(order[5], "Present() = S_OK");
    // The last draw was the fade: black at the out-half's alpha over the screen.
    const uint32_t alpha =
        uint32_t(Flow()->GetTransitions().GetOutHalf()->GetDisplayProgress() * 255.0f);
    EXPECT_GT(alpha, 0u);
    EXPECT_EQ(Drawn()[0].color, alpha << 24);
    // A state that does not draw transitions leaves the fade out.
    shop->SetDrawTransition(false);
    fake_->ClearCalls();
    ASSERT_TRUE(shop->Render());
    EXPECT_EQ(Calls("DrawPrimitive("), 2);
    EXPECT_NE(Drawn()[0].color, alpha << 24);
}

TEST_F(UIStateTest, FrameThatCannotBeginDrawsNothing) {
    HookState* shop = AddShop("shop");
    Flow()->GoState("shop", 0.0f);
    Step();
    // A frame left open: a second begin is refused, as on a lost device.
    ASSERT_TRUE(g_->BeginFrame());
    fake_->ClearCalls();
    shop->seen.clear();
    EXPECT_FALSE(shop->Render());
    EXPECT_TRUE(shop->seen.empty());
    EXPECT_EQ(Calls("DrawPrimitive("), 0);
    g_->EndFrame();
}

}  // namespace
