// A screen built from the UI drawables on the OpenGL renderer, from the packed demo data: the
// sprite set and skins files, a nine-slice panel clamped to whole tiles, skinned buttons in
// their three states, animated coins through the sprite batch, additive sparkles, a rotated and
// a clipped heart, localised ribbons flat and in perspective; compared with a reference picture.
// The heart's alpha mask, read back from the GL texture, answers hit tests.
#include <gtest/gtest.h>

#include <SDL.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/archive.h"
#include "core/vfs.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "render/image.h"
#include "support/image_compare.h"
#include "support/shell_harness.h"
#include "uikit/sprite_batch.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_context.h"
#include "uikit/ui_skin.h"
#include "uikit/ui_sprite.h"
#include "uikit/ui_trsprite.h"

using math::Vec2;

namespace {

constexpr float W = 1024.0f, H = 768.0f;
Vec2 Px(float x, float y) { return Vec2(x / W, y / H); }

class UiDrawablesFrame : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_NE(vfs::FileSystem::GetInstance().AddArchive(VT_BINARY_DIR "/oxrdata.arc"), nullptr);
        g_ = harness::StartOffscreenRenderer(&window_);
        ASSERT_NE(g_, nullptr);
    }
    void TearDown() override {
        sprites_.clear();
        ui::UISkinSet::GetInstance()->DeleteAll();
        ui::SpriteSet::GetInstance()->DeleteAll();
        ui::GetUIContext() = ui::UIContext();
        harness::StopRenderer(g_);
    }

    ui::UISprite& Sprite(const std::string& name, Vec2 pos, Vec2 size) {
        sprites_.push_back(std::make_unique<ui::UISprite>());
        ui::UISprite& s = *sprites_.back();
        s.Load(name, Vec2(0, 0), Vec2(1, 1), false);
        s.SetTransform(pos, size, 0.0f, 1.0f, 0xFFFFFFFFu);
        return s;
    }

    harness::ShellEnvironment env_;
    HeadlessGraphicsWindow window_;
    Dx8Graphics* g_ = nullptr;
    std::vector<std::unique_ptr<ui::UISprite>> sprites_;
};

int CountPixels(const vt_test::Picture& p, int x0, int y0, int x1, int y1, bool (*test)(uint32_t)) {
    int n = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) n += test(p.At(x, y));
    return n;
}
int R(uint32_t c) { return int((c >> 16) & 0xFF); }
int G(uint32_t c) { return int((c >> 8) & 0xFF); }
int B(uint32_t c) { return int(c & 0xFF); }
bool CreamPixel(uint32_t c) { return R(c) > 240 && G(c) > 220 && B(c) > 180; }
bool Teal(uint32_t c) { return G(c) > R(c) + 40 && B(c) > R(c) + 40; }
bool Rose(uint32_t c) { return R(c) > 180 && G(c) < 130 && B(c) > 70 && B(c) < 160; }
bool Plum(uint32_t c) { return R(c) < 150 && G(c) < 80 && B(c) < 120; }

TEST_F(UiDrawablesFrame, ScreenOfDrawablesLooksAsTheReferenceShows) {
    ui::SpriteSet& set = *ui::SpriteSet::GetInstance();
    set.Load("ui_img/sprites.lua", true);
    ASSERT_EQ(set.Count(), 7);
    EXPECT_FALSE(env_.LogHas("Missing Sprite"));
    ui::UISkinSet::GetInstance()->Load("ui/skins.skin");
    ASSERT_EQ(ui::UISkinSet::GetInstance()->Count(), 4);
    // The headings' skin carries their text style.
    ASSERT_NE(ui::UISkinSet::GetInstance()->Find("Heading"), nullptr);
    EXPECT_EQ(ui::UISkinSet::GetInstance()->Find("Heading")->font, "TitleFont");
    ui::GetUIContext().language = "english";

    // The panel: 0.5 x 0.62 of the screen snaps to 32 x 30 tiles of 16 pixels.
    std::unique_ptr<ui::UISkinElement> panel = ui::UISkinElement::Create("Panel");
    const Vec2 panelSize = panel->ClampSize(Vec2(0.5f, 0.62f));
    EXPECT_NEAR(panelSize.x * W, 512.0f, 0.01f);
    EXPECT_NEAR(panelSize.y * H, 480.0f, 0.01f);
    std::unique_ptr<ui::UISkinElement> button = ui::UISkinElement::Create("Button");
    std::unique_ptr<ui::UISkinElement> wide = ui::UISkinElement::Create("WideButton");

    ui::UISprite& backdrop = Sprite("Backdrop", Vec2(0, 0), Vec2(1, 1));
    ui::UISprite& heart = Sprite("Heart", Px(850, 300), Px(128, 128));
    heart.SetRotation(12.0f);
    ui::UISprite& cut = Sprite("Heart", Px(60, 470), Px(128, 128));
    std::vector<ui::UISprite*> coins, sparkles;
    for (int i = 0; i < 6; ++i) {
        ui::UISprite& c = Sprite("Coin", Px(330.0f + 64.0f * float(i), 470), Px(64, 64));
        c.SetAnimTime(0.1f * float(i));  // the four frames of the turn, then again
        c.UpdateAnimation(0.0f);
        coins.push_back(&c);
    }
    const Vec2 sparkleAt[3] = {Px(780, 200), Px(900, 230), Px(880, 360)};
    for (int i = 0; i < 3; ++i) {
        ui::UISprite& s = Sprite("Sparkle", sparkleAt[i], Px(48, 48));
        s.SetAdditive(true);
        s.SetAnimTime(0.1f * float(i + 2));
        s.UpdateAnimation(0.0f);
        sparkles.push_back(&s);
    }
    ui::TrSprite ribbon, leaflet;
    ribbon.Setup("ui_img/###/ribbon.png", false, false, true, false, 0xFFFFFFFFu, Vec2(0, 0),
                 Vec2(1, 1));
    ribbon.SetCorners(Px(352, 112), Px(672, 192));
    ui::GetUIContext().language = "german";
    leaflet.Setup("ui_img/###/ribbon.png", false, false, true, false, 0xFFFFFFFFu, Vec2(0, 0),
                  Vec2(1, 1));
    leaflet.corners[0] = Px(30, 180);
    leaflet.corners[1] = Px(220, 215);
    leaflet.corners[2] = Px(220, 265);
    leaflet.corners[3] = Px(30, 320);
    ASSERT_NE(ribbon.GetImage(), nullptr);
    ASSERT_NE(leaflet.GetImage(), nullptr);
    EXPECT_NE(ribbon.GetImage()->GetSurface(), leaflet.GetImage()->GetSurface());

    ASSERT_TRUE(g_->BeginFrame());
    g_->Clear(0xFF000000u, 1.0f, 0, 1);
    g_->ResetRenderStates();
    ASSERT_TRUE(backdrop.Render());
    panel->Render(0, Px(256, 150), panelSize, 0xFFFFFFFFu);
    ASSERT_TRUE(ribbon.Render());
    button->Render(0, Px(352, 250), Px(320, 48), 0xFFFFFFFFu);
    button->Render(1, Px(352, 315), Px(320, 48), 0xFFFFFFFFu);
    button->Render(2, Px(352, 380), Px(200, 48), 0xFFFFFFFFu);
    wide->Render(0, Px(568, 372), Px(128, 32), 0xFFFFFFFFu);
    ui::SpriteBatch batch;
    for (ui::UISprite* c : coins) batch.Add(c);
    batch.Flush(Vec2(0, 0), true);
    ASSERT_TRUE(heart.RenderRotated());
    ASSERT_TRUE(cut.RenderClipped(Px(40, 470), Px(200, 534)));
    for (ui::UISprite* s : sparkles) ASSERT_TRUE(s->Render());
    ASSERT_TRUE(leaflet.RenderPerspective(0.2f));
    g_->EndFrame();

    vt_test::Picture frame;
    ASSERT_TRUE(harness::ReadBackBuffer(frame));
    ASSERT_EQ(frame.width, 1024);
    // What the picture must show whatever the reference: a cream panel, the English ribbon in
    // teal over its top, the German one in rose on the left, and the clipped heart's plum
    // outline above its clip edge but not below.
    EXPECT_GT(CountPixels(frame, 400, 430, 620, 460, CreamPixel), 5000);
    EXPECT_GT(CountPixels(frame, 380, 125, 640, 175, Teal), 8000);
    EXPECT_GT(CountPixels(frame, 60, 200, 200, 280, Rose), 4000);
    EXPECT_GT(CountPixels(frame, 60, 480, 190, 534, Plum), 100);
    EXPECT_EQ(CountPixels(frame, 60, 536, 190, 600, Plum), 0);
    EXPECT_TRUE(vt_test::MatchesReference(
        frame, std::string(VT_FIXTURES_DIR) + "/e2e/ui_drawables.png", 40, 1500));

    // The heart's mask, read from its texture: its middle hits, the notch between the lobes
    // and the corners of the picture do not.
    ui::UISprite flat;
    flat.Load("Heart", Vec2(0, 0), Vec2(1, 1), false);
    flat.SetPosition(Px(100, 100));
    ASSERT_TRUE(flat.BuildMask());
    EXPECT_TRUE(flat.HitTest(Px(162, 170), false));
    EXPECT_FALSE(flat.HitTest(Px(162, 112), false));
    EXPECT_FALSE(flat.HitTest(Px(100, 100), false));
    EXPECT_FALSE(flat.HitTest(Px(225, 225), false));
    EXPECT_TRUE(heart.BuildMask());
    EXPECT_TRUE(heart.HitTest(Px(850, 310), true));
    EXPECT_FALSE(heart.HitTest(Px(850 - 62, 300 - 62), true));
}

}  // namespace

// The program's shut-down lets go of sprite and skin images while its renderer still exists.
TEST(UiDrawablesProgram, ShutdownFreesSpritesAndSkinsBeforeTheRenderer) {
    harness::ShellEnvironment env;
    std::filesystem::copy(VT_BINARY_DIR "/oxrdata.arc", env.DataFolder() + "/oxrdata.arc");
    harness::GameRun run(env);
    ASSERT_TRUE(run.Start());
    ui::SpriteSet::GetInstance()->Load("ui_img/sprites.lua", true);
    ui::UISkinSet::GetInstance()->Load("ui/skins.skin");
    // The UI's, the loading screen's and the game's own (its UI pieces among them) are in; the
    // game loads sprite images when first drawn.
    ASSERT_NE(ui::SpriteSet::GetInstance()->FindAndLoad("Heart")->GetImage(), nullptr);
    ASSERT_NE(ui::SpriteSet::GetInstance()->Find("LoadingBackdrop"), nullptr);
    ASSERT_NE(ui::SpriteSet::GetInstance()->Find("ui_clocknum_000"), nullptr);
    EXPECT_TRUE(run.Frame());
    EXPECT_EQ(run.Finish(), 0);
    EXPECT_EQ(ui::SpriteSet::GetInstance()->Count(), 0);
    EXPECT_EQ(ui::UISkinSet::GetInstance()->Count(), 0);
}
