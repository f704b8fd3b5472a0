// The effects screen's heart, clicked in the running program (fake window, fixed frame step):
// it bursts in its own shape, the sparks born on the heart's picture, not along the edges of
// its square.
#include <gtest/gtest.h>

#include <SDL.h>

#include "scene/particles/part2d.h"
#include "scene/ui_part_movers.h"
#include "shell/console.h"
#include "support/shell_harness.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

TEST(HeartBurst, TheSparksAreBornOnTheHeartItself) {
    harness::ShowcaseEnvironment env;
    env.CopyBuiltData();
    harness::GameRun run(env);
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.Frame());
    ASSERT_EQ(GetConsole().Command("GetUIMan():AddPanel('ui/effects.ui')"), 1);
    ui::UIWidget* panel = GetUIMan()->GetPanel("effects");
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(run.Frame());
    ui::UIWidget* heart = panel->GetWidgetByName("BurstHeart");
    ASSERT_NE(heart, nullptr);
    ASSERT_TRUE(run.ClickWidget(heart));
    ASSERT_TRUE(run.Frame());
    auto* fade = dynamic_cast<ui::UIPartFade*>(heart->GetFirstMover());
    ASSERT_NE(fade, nullptr);
    ASSERT_NE(fade->GetPartsys(), nullptr);
    ASSERT_TRUE(run.FramesUntil([&] { return fade->HasSpawned(); }, 30));

    // The heart's own picture tells where it is drawn.
    ui::UISprite& picture = heart->GetStateSprite(0);
    ASSERT_TRUE(picture.GetMask() || picture.BuildMask());
    picture.SetTransform(heart->GetPosition(), heart->GetSize(), 0.0f, 1.0f, picture.GetColor());
    part2d::PartGroup* sparks = fade->GetPartsys()->GetGroup(0);
    ASSERT_NE(sparks, nullptr);
    int alive = 0, on_heart = 0;
    for (int i = 0; i < sparks->GetMaxC(); ++i) {
        const part2d::Particle p = sparks->GetParticle(i);
        if (!p.IsAlive()) continue;
        ++alive;
        on_heart += picture.HitTest(p.GetPosition(), false);
    }
    EXPECT_GT(alive, 40);
    EXPECT_GT(on_heart, alive * 9 / 10);
    EXPECT_EQ(run.Finish(), 0);
}
