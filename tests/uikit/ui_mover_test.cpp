// Movers on a fixed frame step of 1/16 s (exact in binary): timing of delays and durations,
// chains that run one after the other, ClearMovers, hiding, counting, scripts, the progress
// mover, the sine, and movers made or deleted by a mover's own end script.
#include <gtest/gtest.h>

#include "core/data_limits.h"
#include "core/data_run.h"
#include "platform/luaplus/frame_share.h"
#include "shell/console.h"
#include "support/widget_fixture.h"
#include "uikit/ui_mover.h"
#include "uikit/widgets/ui_progress.h"

using math::Vec2;
using ui::UIWidget;
using widgettest::WidgetTest;

namespace {

constexpr float kStep = 0.0625f;

class MoverTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        panel_ =
            LoadPanel("ui/m.ui", R"(Panel = { Name = 'p', Pos = { 0.1, 0.1 }, Size = { 0.8, 0.8 },
            Children = { { Name = 'W', Pos = { 0, 0 }, Size = { 0.1, 0.1 } },
                         { Name = 'Bar', Type = 'progress', Size = { 0.3, 0.05 } } } })");
        ASSERT_NE(panel_, nullptr);
        w_ = panel_->GetWidgetByName("W");
        Lua("w = GetUIMan():GetWidget('W')");
    }
    // Ticks the UI until `done` holds; the number of ticks, or -1 after `max`.
    template <class F>
    int TicksUntil(F done, int max = 200) {
        for (int i = 1; i <= max; ++i) {
            GetUIMan()->Update(kStep);
            if (done()) return i;
        }
        return -1;
    }
    void Tick(int n) {
        for (int i = 0; i < n; ++i) GetUIMan()->Update(kStep);
    }
    Vec2 Local() const { return w_->GetLocalPosition(); }

    UIWidget* panel_ = nullptr;
    UIWidget* w_ = nullptr;
};

}  // namespace

TEST_F(MoverTest, MoveReachesItsTargetAfterOneTickOfDelayAndItsDuration) {
    // Delay 0 still takes a tick; a 1 s move then steps 16 times and finishes on the 17th tick.
    ASSERT_TRUE(Lua("AddUIMove(w, 0, 1, Vec4(0, 0, 0.4, 0.2), 'moved = 1')"));
    Tick(9);
    EXPECT_NEAR(Local().x, 0.4f * 7.0f / 16.0f, 1e-6f);  // stepped with the progress before it
    const int ticks = TicksUntil([] { return Number("moved") == 1.0; });
    EXPECT_EQ(9 + ticks, 18);
    EXPECT_FLOAT_EQ(Local().x, 0.4f);
    EXPECT_FLOAT_EQ(Local().y, 0.2f);
    EXPECT_FLOAT_EQ(w_->GetPosition().x, 0.5f);  // relative to the panel
    // The finished mover is gone on the next tick.
    EXPECT_TRUE(w_->HasMovers());
    Tick(1);
    EXPECT_FALSE(w_->HasMovers());
}

TEST_F(MoverTest, ChainedMovesRunOneAfterTheOther) {
    ASSERT_TRUE(
        Lua("AddUIMove(w, 0, 0.5, Vec4(0, 0, 0.2, 0), 'first = 1') "
            "AddUIMove(w, 0, 0.5, Vec4(0.2, 0, 0.2, 0.3), 'second = 1')"));
    const int first = TicksUntil([] { return Number("first") == 1.0; });
    EXPECT_EQ(first, 10);  // 1 tick of delay, 9 of duration
    EXPECT_NE(Number("second"), 1.0);
    EXPECT_FLOAT_EQ(Local().y, 0.0f);  // the second waited
    // The second starts on the tick after the first is deleted, with its own tick of delay.
    const int second = TicksUntil([] { return Number("second") == 1.0; });
    EXPECT_EQ(second, 10);
    EXPECT_FLOAT_EQ(Local().y, 0.3f);
}

TEST_F(MoverTest, ClearMoversSnapsToTheTargetWithoutScripts) {
    int callbacks = 0;
    ASSERT_TRUE(
        Lua("AddUIMove(w, 0, 1, Vec4(0, 0, 0.4, 0.4), 'ended = 1') AddUIXFade(w, 0, 1, "
            "Vec2(1, 0), 'faded = 1')"));
    w_->GetFirstMover()->SetCallback([&](ui::UIMover*) { ++callbacks; });
    Tick(5);
    ASSERT_TRUE(Lua("w:ClearMovers()"));
    Tick(4);
    EXPECT_FLOAT_EQ(Local().x, 0.4f);
    EXPECT_FLOAT_EQ(Local().y, 0.4f);
    EXPECT_EQ(String("ended"), "<none>");
    EXPECT_EQ(String("faded"), "<none>");
    EXPECT_EQ(callbacks, 0);
    EXPECT_FALSE(w_->HasMovers());
    // The cancelled fade took one last step: it ends at its target too.
    EXPECT_EQ(w_->GetColor(), 0x00FFFFFFu);
}

TEST_F(MoverTest, FadeThenHideAndInvisibleWidgetsStillAnimate) {
    ASSERT_TRUE(Lua("AddUIXFade(w, 0, 0.5, Vec2(1, 0), '') AddUIHide(w)"));
    Tick(5);
    EXPECT_EQ(w_->GetColor() >> 24, uint32_t(std::lround(255.0f * (1.0f - 3.0f / 8.0f))));
    const int ticks = TicksUntil([&] { return !w_->GetIsVisible(); });
    EXPECT_EQ(5 + ticks, 10 + 1 + 1);  // the fade's 10 ticks, its deletion, then the hide
    EXPECT_EQ(w_->GetColor() >> 24, 0u);
    // A hidden widget's movers keep running.
    ASSERT_TRUE(Lua("AddUIXFade(w, 0, 0.25, Vec2(0, 1), 'shown = 1')"));
    EXPECT_GT(TicksUntil([] { return Number("shown") == 1.0; }), 0);
    EXPECT_EQ(w_->GetColor() >> 24, 255u);
    EXPECT_FALSE(w_->GetIsVisible());
}

TEST_F(MoverTest, CountersScriptsImagesAndProgress) {
    ASSERT_TRUE(Lua("AddNumCounter(w, Vec2(0, 1), 0, 1500, 'counted = 1')"));
    EXPECT_EQ(w_->GetRawText(), "0");
    Tick(9);
    EXPECT_EQ(w_->GetRawText(), "656");  // floor(7/16 * 1500 + 0.5)
    EXPECT_GT(TicksUntil([] { return Number("counted") == 1.0; }), 0);
    EXPECT_EQ(w_->GetRawText(), "1,500");
    Tick(1);

    // A script mover runs on the second tick after it became first.
    ASSERT_TRUE(Lua("AddUIScript(w, 'scripted = (scripted or 0) + 1')"));
    EXPECT_EQ(TicksUntil([] { return Number("scripted") == 1.0; }), 2);
    Tick(1);
    ASSERT_TRUE(Lua("AddUIDelayScript(w, 0.5, 'delayed = 1')"));
    EXPECT_EQ(TicksUntil([] { return Number("delayed") == 1.0; }), 10);

    PutSolid("img/later.tga", 8, 8);
    Tick(1);
    ASSERT_TRUE(Lua("UISetImage(w, 0.25, 'img/later.tga', 'imaged = 1')"));
    EXPECT_EQ(TicksUntil([&] { return w_->GetStateSprite(0).HasImage(); }), 6);
    EXPECT_EQ(Number("imaged"), 1.0);
    EXPECT_EQ(w_->GetStateSprite(0).GetImageName(), "img/later.tga");

    // The progress mover runs only on a progress widget.
    Tick(1);
    ASSERT_TRUE(
        Lua("UIMoveProgress(w, 1, 0, 1, 'nope = 1') bar = GetUIMan():GetWidget('Bar') "
            "UIMoveProgress(bar, 0.5, 0.2, 0.8, 'filled = 1') AddUIMove(nil, 0, 1, "
            "Vec4(0, 0, 1, 1), '')"));
    EXPECT_FALSE(w_->HasMovers());
    auto* bar = panel_->GetProgressByName("Bar");
    Tick(3);
    EXPECT_NEAR(bar->GetProgress(), 0.2f + 0.6f * 1.0f / 8.0f, 1e-6f);
    EXPECT_GT(TicksUntil([] { return Number("filled") == 1.0; }), 0);
    EXPECT_FLOAT_EQ(bar->GetProgress(), 0.8f);
}

TEST_F(MoverTest, SineSwaysUntilClearedAndThenReturns) {
    ASSERT_TRUE(Lua("AddUISine(w, Vec3(0.1, 1, 0), Vec3(0, 1, 0)) AddUIScript(w, 'after = 1')"));
    Tick(5);  // the sine's first tick is its delay; then 0.25 s of sway: a quarter period
    EXPECT_NEAR(Local().x, 0.1f, 1e-4f);
    Tick(40);
    EXPECT_EQ(String("after"), "<none>");  // it runs until cleared; the script waits
    ASSERT_TRUE(Lua("w:ClearMovers()"));
    Tick(1);
    EXPECT_FLOAT_EQ(Local().x, 0.0f);
    // The waiting script was cancelled with it; one added now runs after the cancelled one has
    // had its (empty) turn.
    ASSERT_TRUE(Lua("AddUIScript(w, 'again = 1')"));
    EXPECT_EQ(TicksUntil([] { return Number("again") == 1.0; }), 4);
    EXPECT_EQ(String("after"), "<none>");
}

TEST_F(MoverTest, EndScriptsMayAddAndDeleteMoversOfTheirWidget) {
    // A script that extends the chain.
    ASSERT_TRUE(
        Lua("AddUIMove(w, 0, 0.25, Vec4(0, 0, 0.1, 0), "
            "'AddUIMove(w, 0, 0.25, Vec4(0.1, 0, 0.1, 0.1), \"again = 1\")')"));
    EXPECT_GT(TicksUntil([] { return Number("again") == 1.0; }), 0);
    EXPECT_FLOAT_EQ(Local().y, 0.1f);
    Tick(1);

    // DeleteMovers from an end script ends the chain without destroying the running mover;
    // a mover added after it in the same script survives.
    int callbacks = 0;
    ASSERT_TRUE(
        Lua("AddUIMove(w, 0, 0.25, Vec4(0.1, 0.1, 0.2, 0.1), "
            "'w:DeleteMovers() AddUIScript(w, \"fresh = 1\")') "
            "AddUIMove(w, 0, 0.25, Vec4(0, 0, 0.9, 0.9), 'deleted = 1')"));
    w_->GetFirstMover()->SetCallback([&](ui::UIMover*) { ++callbacks; });
    EXPECT_GT(TicksUntil([] { return Number("fresh") == 1.0; }), 0);
    EXPECT_EQ(callbacks, 0);
    EXPECT_EQ(String("deleted"), "<none>");
    EXPECT_FLOAT_EQ(Local().x, 0.2f);
    Tick(2);
    EXPECT_FALSE(w_->HasMovers());
    // Outside a script they go at once.
    w_->AddMove(0, 1, Vec2(), Vec2(1, 1));
    w_->AddHide();
    w_->DeleteMovers();
    EXPECT_EQ(w_->GetMoverCount(), 0u);
}

// Once the frame's share of kept scripts is spent, a finished mover keeps its place until a frame
// lets its end script run: the script comes before its callback and before the next mover, as
// it does in a quiet frame. Instant movers wait alike.
TEST_F(MoverTest, AnEndScriptComesBeforeTheCallbackAndTheNextMoverWhenTheShareIsSpent) {
    console::KeptLine& line = GetConsole().Kept();
    // Frames share their time from here on, each picture presented starting the next share, and
    // the line of kept scripts runs what waits in it.
    auto present = [&line] {
        luaplus::FrameShare::NewFrame();
        line.RunDue(1.0f / 60.0f);
    };
    present();
    // Seven eighths of a frame's share (an empty loop's step is one instruction).
    const script::KeptScript spin = script::Keep(
        "for i = 1, " + std::to_string(luaplus::FrameShare::kUnits * 7 / 8) + " do end");
    ASSERT_TRUE(
        Lua("AddUIMove(w, 0, 0.25, Vec4(0, 0, 0.1, 0), 'order = (order or \"\") .. \"s\"') "
            "AddUIScript(w, 'order = order .. \"n\"')"));
    std::string at_callback = "<not called>";
    w_->GetFirstMover()->SetCallback([&](ui::UIMover*) { at_callback = String("order"); });
    Tick(4);                       // the delay and three steps: the move ends on the next tick
    ASSERT_EQ(line.Run(spin), 1);  // another kept script spends the frame's share
    ASSERT_FALSE(line.RunsNow());
    Tick(3);
    EXPECT_FLOAT_EQ(Local().x, 0.1f);
    EXPECT_EQ(at_callback, "<not called>");
    EXPECT_EQ(String("order"), "<none>");
    EXPECT_EQ(w_->GetMoverCount(), 2u);
    present();
    Tick(1);
    EXPECT_EQ(at_callback, "s");
    EXPECT_EQ(TicksUntil([] { return String("order") == "sn"; }), 2);
    // The script mover waits alike.
    ASSERT_TRUE(Lua("AddUIScript(w, 'order = order .. \"i\"')"));
    ASSERT_EQ(line.Run(spin), 1);
    Tick(3);
    EXPECT_EQ(String("order"), "sn");
    present();
    Tick(1);
    EXPECT_EQ(String("order"), "sni");
    luaplus::FrameShare::End();
}

TEST_F(MoverTest, NativeEndCallbackMayDeleteTheMoversOfItsWidget) {
    // The callback runs on the finishing mover: DeleteMovers from it ends the chain, but the
    // running mover stays alive until the next tick removes it.
    struct Tracked : ui::UIMover {
        Tracked(UIWidget* w, bool* gone) : UIMover(w, 0, 0.125f, "", true), gone_(gone) {}
        ~Tracked() override { *gone_ = true; }
        void Step(float) override {}
        bool* gone_;
    };
    bool gone = false;
    bool alive_after_delete = false;
    auto* first = new Tracked(w_, &gone);
    w_->AddMover(first);
    w_->AddMove(0, 0.25f, Vec2(), Vec2(0.5f, 0.5f));
    first->SetCallback([&](ui::UIMover* m) {
        m->GetWidget()->DeleteMovers();
        alive_after_delete = !gone;
    });
    EXPECT_GT(TicksUntil([&] { return gone; }), 0);
    EXPECT_TRUE(alive_after_delete);
    EXPECT_FALSE(w_->HasMovers());
    Tick(8);
    EXPECT_FLOAT_EQ(Local().x, 0.0f);  // the chained move never ran
}

TEST_F(MoverTest, DrawFlagsOfTheFirstMoverHideImageOrContent) {
    // A mover that draws nothing of its widget while it runs.
    struct Blank : ui::UIMover {
        Blank(UIWidget* w, bool image, bool content) : UIMover(w, 0, 10, "", true) {
            draw_image_ = image;
            draw_content_ = content;
        }
        void Step(float) override {}
    };
    PutSolid("img/bg.tga", 8, 8);
    panel_->SetImage(0, "img/bg.tga");
    panel_->SetText("label");
    const auto draws = [&]() {
        font_->draws.clear();
        fake_->ClearCalls();
        GetUIMan()->Render();
        return std::make_pair(int(font_->draws.size()), Calls("DrawPrimitive"));
    };
    const auto plain = draws();
    EXPECT_EQ(plain.first, 1);
    panel_->AddMover(new Blank(panel_, false, true));
    const auto no_image = draws();
    EXPECT_EQ(no_image.first, 1);
    EXPECT_LT(no_image.second, plain.second);
    panel_->DeleteMovers();
    panel_->AddMover(new Blank(panel_, true, false));
    EXPECT_EQ(draws().first, 0);
    EXPECT_TRUE(GetUIMan()->HasActiveAnimation());
}
