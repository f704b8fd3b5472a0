// TrSprite: four free corners drawn as two triangles, the "###" language placeholder, images
// from the sprite set, perspective weights and the render states around a draw.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "render/image.h"
#include "support/uikit_fixture.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_context.h"
#include "uikit/ui_trsprite.h"

using math::Vec2;
using rendertest::LogCapture;
using ui::TrSprite;

namespace {

// Loads images into a TrSprite, draws it and reads the result back from its getters, from the
// vertices in Drawn() or from the calls that fake_ recorded. Corners and sizes are fractions of
// the screen, so pixel values are divided by this 1024 x 768 size. Where recorded calls matter,
// they are cleared after the set-up and just before Render, so that counts and positions in the
// list belong to that draw.
constexpr float kScreenW = 1024.0f, kScreenH = 768.0f;

class TrSpriteTest : public uikittest::UikitTest {};

TEST_F(TrSpriteTest, LanguagePlaceholderPicksTheFolderAndKeepsTheName) {
    PutSolid("ui_img/english/title.tga", 32, 16);
    PutSolid("ui_img/german/title.tga", 64, 16);
    ui::GetUIContext().language = "english";
    TrSprite q;
    q.LoadImage("ui_img/###/title.tga");
    ASSERT_NE(q.GetImage(), nullptr);
    EXPECT_EQ(q.GetImage()->GetWidth(), 32);
    EXPECT_EQ(q.GetImageName(), "ui_img/###/title.tga");
    EXPECT_TRUE(q.IsLocalized());
    // The size comes from the image's pixels: 32 / 1024 = 0.03125 of the width, 16 / 768 of the
    // height.
    EXPECT_FLOAT_EQ(q.GetSize().x, 32 / kScreenW);
    EXPECT_FLOAT_EQ(q.GetSize().y, 16 / kScreenH);

    ui::GetUIContext().language = "german";
    // GetImageName still holds the "###", so loading that same name again resolves to the new
    // language's folder.
    q.LoadImage(q.GetImageName());
    ASSERT_NE(q.GetImage(), nullptr);
    EXPECT_EQ(q.GetImage()->GetWidth(), 64);

    // Only the first placeholder is replaced.
    ui::GetUIContext().language = "english";
    q.LoadImage("ui_img/###/###.tga");
    EXPECT_EQ(q.GetImage(), nullptr);
    // The message carries the resolved path, which shows the folder replaced and the second "###"
    // left in the file name.
    EXPECT_TRUE(LogCapture::Has(
        "Unable to load image ui_img/english/###.tga into the TrSprite  [MSG_ERROR]"));
    EXPECT_EQ(q.GetImageName(), "ui_img/###/title.tga");  // a failed load keeps the old name
    // After a failed load the name and the image disagree: the old name stays but there is nothing
    // to draw.
    EXPECT_FALSE(q.Render());

    q.LoadImage("ui_img/english/title.tga");
    EXPECT_FALSE(q.IsLocalized());
    // An empty name clears the name as well as the image, unlike a failed load.
    q.LoadImage("");
    EXPECT_EQ(q.GetImageName(), "");
    EXPECT_EQ(q.GetImage(), nullptr);
}

TEST_F(TrSpriteTest, SpriteSetImagesAreBorrowed) {
    PutSolid("img/strip.tga", 64, 16);
    ui::SpriteInstance* coin = ui::SpriteSet::GetInstance()->Add("Coin", "img/strip.tga", 4, 10,
                                                                 false, false, 0, 0, false, -1);
    {
        TrSprite q;
        // The name is matched to the set's "Coin" whatever its case.
        q.LoadImage("COIN");
        EXPECT_EQ(q.GetSprite(), coin);
        EXPECT_EQ(q.GetImage(), coin->GetImage());
        EXPECT_FLOAT_EQ(q.GetSize().x, 16 / kScreenW);  // the frame, not the sheet
        q.ReleaseImage();
        EXPECT_EQ(q.GetImage(), nullptr);
        // Loaded again so that the sprite still holds the borrowed image when the scope ends; its
        // destructor must leave that image alone, as ReleaseImage did.
        q.LoadImage("Coin");
    }
    EXPECT_NE(coin->GetImage(), nullptr);  // still the set's
    EXPECT_EQ(coin->GetImage()->GetSurface()->GetUsers(), 1);
}

TEST_F(TrSpriteTest, CornersBecomeTwoTrianglesWithTheirOwnColoursAndUvs) {
    PutSolid("img/a.tga", 8, 8);
    TrSprite q;
    // The last two arguments are opposite UV corners: corner 0 gets (0.25, 0.5), corner 2 gets
    // (0.75, 1.0), and corners 1 and 3 mix the two.
    q.Setup("img/a.tga", false, false, true, false, 0xFFFFFFFFu, Vec2(0.25f, 0.5f),
            Vec2(0.75f, 1.0f));
    // A trapezoid, corners clockwise from the top-left.
    q.corners[0] = Vec2(100 / kScreenW, 100 / kScreenH);
    q.corners[1] = Vec2(300 / kScreenW, 120 / kScreenH);
    q.corners[2] = Vec2(300 / kScreenW, 280 / kScreenH);
    q.corners[3] = Vec2(100 / kScreenW, 400 / kScreenH);
    q.colors[0] = 0xFF000001u;
    q.colors[1] = 0xFF000002u;
    q.colors[2] = 0xFF000003u;
    q.colors[3] = 0xFF000004u;
    fake_->ClearCalls();
    ASSERT_TRUE(q.Render());
    EXPECT_EQ(Calls("DrawPrimitive(4,0,2)"), 1);
    // Taken once and read again after the later draws, so the checks rely on each draw writing its
    // vertices to the same place.
    const ScreenVertex* v = Drawn();
    // Corners 1 and 3 lie on the shared diagonal and appear twice. Positions are in pixels less
    // one half: 100 becomes 99.5.
    const struct {
        float x, y, u, vv;
        uint32_t color;
    } kWant[6] = {
        {99.5f, 399.5f, 0.25f, 1.0f, 0xFF000004u},   // 3
        {99.5f, 99.5f, 0.25f, 0.5f, 0xFF000001u},    // 0
        {299.5f, 119.5f, 0.75f, 0.5f, 0xFF000002u},  // 1
        {299.5f, 119.5f, 0.75f, 0.5f, 0xFF000002u},  // 1
        {299.5f, 279.5f, 0.75f, 1.0f, 0xFF000003u},  // 2
        {99.5f, 399.5f, 0.25f, 1.0f, 0xFF000004u},   // 3
    };
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(v[i].x, kWant[i].x, 1e-3f) << i;
        EXPECT_NEAR(v[i].y, kWant[i].y, 1e-3f) << i;
        EXPECT_FLOAT_EQ(v[i].u, kWant[i].u) << i;
        EXPECT_FLOAT_EQ(v[i].v, kWant[i].vv) << i;
        EXPECT_EQ(v[i].color, kWant[i].color) << i;
        EXPECT_FLOAT_EQ(v[i].rhw, 0.5f) << i;
    }

    // In perspective each side weighs its height (screen units) over the depth.
    ASSERT_TRUE(q.RenderPerspective(0.5f));
    // The left side runs from y 100 to 400: 300 / 768 / 0.5 = 0.78125. The right runs from 120 to
    // 280: 160 / 768 / 0.5 = 0.4167.
    EXPECT_FLOAT_EQ(v[0].rhw, 300 / kScreenH / 0.5f);  // corner 3: the left side, 300 pixels
    EXPECT_FLOAT_EQ(v[1].rhw, 300 / kScreenH / 0.5f);  // corner 0
    EXPECT_FLOAT_EQ(v[2].rhw, 160 / kScreenH / 0.5f);  // corner 1: the right side, 160 pixels
    EXPECT_FLOAT_EQ(v[4].rhw, 160 / kScreenH / 0.5f);  // corner 2
    // A rectangle weighs both sides alike.
    q.SetRect(Vec2(0.1f, 0.1f), Vec2(0.2f, 0.3f));
    q.RenderPerspective(2.0f);
    EXPECT_FLOAT_EQ(v[0].rhw, v[2].rhw);
    EXPECT_NEAR(v[2].x, (0.3f * kScreenW) - 0.5f, 1e-3f);

    q.visible = false;
    fake_->ClearCalls();
    EXPECT_FALSE(q.Render());
    EXPECT_EQ(Calls("DrawPrimitive"), 0);
}

TEST_F(TrSpriteTest, StatesAroundADrawAreRestored) {
    PutSolid("img/a.tga", 8, 8);
    TrSprite q;
    q.Setup("img/a.tga", true, true, true, true, 0x80FFFFFFu, Vec2(0, 0), Vec2(1, 1));
    q.SetCentered(Vec2(0.5f, 0.5f), Vec2(0.1f, 0.1f));
    // The single colour given to Setup reaches the corners, and SetCentered leaves it as it was.
    EXPECT_EQ(q.colors[2], 0x80FFFFFFu);
    fake_->ClearCalls();
    ASSERT_TRUE(q.Render());
    const std::vector<std::string> calls = fake_->calls();
    // Gives the index of the first call with exactly this text, or -1. A missing restore therefore
    // fails its EXPECT_GT, and so does one already issued before the draw.
    auto at = [&](const std::string& c) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == c) return int(i);
        return -1;
    };
    const int draw = at("DrawPrimitive(4,0,2)");
    ASSERT_GE(draw, 0);
    EXPECT_LT(at("SetRenderState(20,2)"), draw);          // additive on
    EXPECT_LT(at("SetTextureStageState(0,18,2)"), draw);  // linear mip filter
    EXPECT_GT(at("SetRenderState(20,6)"), draw);          // normal blending back
    EXPECT_GT(at("SetTextureStageState(0,18,0)"), draw);  // no mip filter back
}

}  // namespace
