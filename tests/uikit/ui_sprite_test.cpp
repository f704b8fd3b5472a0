// UISprite on the fake device: loading by sprite name or file and who owns the image, the quads
// it draws (placement, colour, mirror, flip, rotation, clipping), frame animation and the alpha
// mask hit test.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "render/dx8_surface.h"
#include "render/image.h"
#include "support/uikit_fixture.h"
#include "uikit/sprite_set.h"
#include "uikit/ui_sprite.h"

using math::Vec2;
using rendertest::LogCapture;
using ui::SpriteSet;
using ui::UISprite;

static_assert(!std::is_copy_constructible_v<UISprite>, "an owned image has one owner");
static_assert(!std::is_copy_assignable_v<UISprite>, "an owned image has one owner");
static_assert(std::is_nothrow_move_constructible_v<UISprite>, "sprites live in vectors");

namespace {

constexpr float kSpriteW = 1024.0f, kSpriteH = 768.0f;

Vec2 Px(float x, float y) { return Vec2(x / kSpriteW, y / kSpriteH); }

class UISpriteTest : public uikittest::UikitTest {
protected:
    static void ExpectVertex(const ScreenVertex& v, float x, float y, float u, float vv,
                             uint32_t color) {
        EXPECT_NEAR(v.x, x, 1e-3f);
        EXPECT_NEAR(v.y, y, 1e-3f);
        EXPECT_NEAR(v.u, u, 1e-5f);
        EXPECT_NEAR(v.v, vv, 1e-5f);
        EXPECT_EQ(v.color, color);
    }
    // Pixels from a 16 x 16 picture description: '#' opaque, '.' clear.
    static std::vector<uint32_t> Pattern(const char* const rows[16]) {
        std::vector<uint32_t> px;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) px.push_back(rows[y][x] == '#' ? 0xFFFFFFFFu : 0);
        return px;
    }
    static int Users(Image* image) { return image->GetSurface()->GetUsers(); }
};

TEST_F(UISpriteTest, DrawsItsPlacedQuadWithMirrorFlipColourAndBlending) {
    PutSolid("img/face.tga", 32, 16);
    UISprite s;
    EXPECT_FALSE(s.Render());  // empty: nothing drawn
    EXPECT_EQ(Calls("DrawPrimitive"), 0);

    ASSERT_TRUE(s.Load("img/face.tga", Vec2(0, 0), Vec2(1, 1), false));
    EXPECT_TRUE(s.OwnsImage());
    EXPECT_FLOAT_EQ(s.GetSize().x, 32 / kSpriteW);
    EXPECT_FLOAT_EQ(s.GetSize().y, 16 / kSpriteH);
    EXPECT_FLOAT_EQ(s.GetSourceSize().x, 32 / kSpriteW);

    s.SetTransform(Px(256, 384), Px(128, 192), 0.0f, 3.0f, 0x80FF0000u);
    fake_->ClearCalls();
    ASSERT_TRUE(s.Render());
    EXPECT_EQ(Calls("SetTexture(0,texture)"), 1);
    EXPECT_EQ(Calls("DrawPrimitive(4,0,2)"), 1);
    const ScreenVertex* v = Drawn();
    ExpectVertex(v[1], 255.5f, 383.5f, 0, 0, 0x80FF0000u);  // top-left
    ExpectVertex(v[2], 383.5f, 575.5f, 1, 1, 0x80FF0000u);  // bottom-right: the scale is ignored

    s.SetMirror(true);
    s.Render();
    ExpectVertex(v[1], 255.5f, 383.5f, 1, 0, 0x80FF0000u);
    ExpectVertex(v[2], 383.5f, 575.5f, 0, 1, 0x80FF0000u);
    s.SetMirror(false);
    s.SetFlipMode(2);  // both corners swapped: upside down and mirrored
    s.Render();
    ExpectVertex(v[1], 255.5f, 383.5f, 1, 1, 0x80FF0000u);

    // Additive sprites switch to adding and back to normal blending around their draw.
    s.SetFlipMode(0);
    s.SetAdditive(true);
    fake_->ClearCalls();
    s.Render();
    const std::vector<std::string> calls = fake_->calls();
    auto at = [&](const std::string& c) {
        for (size_t i = 0; i < calls.size(); ++i)
            if (calls[i] == c) return int(i);
        return -1;
    };
    const int add = at("SetRenderState(20,2)"), draw = at("DrawPrimitive(4,0,2)"),
              back = at("SetRenderState(20,6)");
    ASSERT_GE(add, 0);
    EXPECT_LT(add, draw);
    EXPECT_LT(draw, back);
}

TEST_F(UISpriteTest, RotatedQuadTurnsAboutItsCentre) {
    PutSolid("img/a.tga", 16, 16);
    UISprite s;
    s.Load("img/a.tga", Vec2(0, 0), Vec2(1, 1), false);
    s.SetTransform(Px(200, 300), Px(40, 20), 90.0f, 1.0f, 0xFFFFFFFFu);
    s.SetMirror(true);  // not applied to rotated quads
    ASSERT_TRUE(s.RenderRotated());
    const ScreenVertex* v = Drawn();
    float cx = 0, cy = 0;
    for (int i = 0; i < 6; ++i) {
        cx += v[i].x / 6;
        cy += v[i].y / 6;
    }
    // Two triangles P Q R and P R S: their average is the centre.
    EXPECT_NEAR((v[0].x + v[2].x) / 2, 200.0f, 0.01f);
    EXPECT_NEAR((v[0].y + v[2].y) / 2, 300.0f, 0.01f);
    // A quarter turn: the 40-pixel side stands up, the 20-pixel side lies down.
    EXPECT_NEAR(std::fabs(v[1].y - v[0].y), 40.0f, 0.05f);
    EXPECT_NEAR(std::fabs(v[5].x - v[0].x), 20.0f, 0.05f);
    EXPECT_FLOAT_EQ(v[0].u, 0.0f);
    EXPECT_FLOAT_EQ(v[1].u, 1.0f);
}

TEST_F(UISpriteTest, ClippedQuadCutsGeometryAndUvTogether) {
    PutSolid("img/a.tga", 32, 32);
    UISprite s;
    s.Load("img/a.tga", Vec2(0, 0), Vec2(1, 1), false);
    s.SetTransform(Px(100.3f, 100), Px(32, 32), 0, 1, 0xFFFFFFFFu);
    PixelSnap = true;
    ASSERT_TRUE(s.RenderClipped(Px(108.3f, 90), Px(200, 124)));
    EXPECT_TRUE(PixelSnap);  // switched off only while the cut quad is built
    PixelSnap = false;
    const ScreenVertex* v = Drawn();
    // Left: 8 of 32 pixels cut; bottom: 8 of 32. The cut left edge is not snapped.
    ExpectVertex(v[1], 107.8f, 99.5f, 0.25f, 0.0f, 0xFFFFFFFFu);
    ExpectVertex(v[2], 131.8f, 123.5f, 1.0f, 0.75f, 0xFFFFFFFFu);

    s.SetMirror(true);
    s.RenderClipped(Px(108.3f, 90), Px(200, 124));
    EXPECT_NEAR(v[1].u, 1.0f, 1e-5f);
    EXPECT_NEAR(v[2].u, 0.25f, 1e-5f);

    fake_->ClearCalls();
    EXPECT_FALSE(s.RenderClipped(Px(0, 0), Px(90, 90)));        // beyond the right edge
    EXPECT_FALSE(s.RenderClipped(Px(200, 200), Px(300, 300)));  // wholly left of and above
    EXPECT_EQ(Calls("DrawPrimitive"), 0);

    // A tall, thin sprite left of the clip passes the quick test; it becomes an empty quad
    // instead of a mirrored sliver outside the rectangle.
    s.SetMirror(false);
    s.SetTransform(Px(100, 100), Px(4, 64), 0, 1, 0xFFFFFFFFu);
    ASSERT_TRUE(s.RenderClipped(Px(120, 0), Px(400, 400)));
    EXPECT_FLOAT_EQ(v[1].x, v[2].x);
}

TEST_F(UISpriteTest, SpriteNamesAnimateAndReportTheCycleEndOnce) {
    PutSolid("img/strip.tga", 64, 16);
    SpriteSet::GetInstance()->Add("Coin", "img/strip.tga", 4, 10, false, false, 0, 0, false, -1);
    UISprite s;
    ASSERT_TRUE(s.Load("coin", Vec2(0, 0), Vec2(1, 1), false));
    EXPECT_FALSE(s.OwnsImage());
    EXPECT_NE(s.GetEntry(), nullptr);
    EXPECT_FLOAT_EQ(s.GetSize().x, 16 / kSpriteW);  // one frame's size
    EXPECT_FLOAT_EQ(s.GetUV1().x, 0.25f);           // the first frame
    Vec2 size(0, 0);
    s.GetImageSize(size, 5.0f);  // a sprite-set frame ignores the scale
    EXPECT_FLOAT_EQ(size.x, 16 / kSpriteW);
    EXPECT_FLOAT_EQ(s.GetAnimDuration(), 0.4f);

    s.SetAnimTime(0.25f);
    EXPECT_EQ(s.GetAnimFrame(), 2);
    EXPECT_TRUE(s.UpdateAnimation(0.0f));
    EXPECT_FLOAT_EQ(s.GetUV0().x, 0.5f);
    EXPECT_FLOAT_EQ(s.GetUV1().x, 0.75f);

    // 1/16 s steps over a 0.4 s cycle: the 7th update crosses the end, then the 14th.
    s.SetAnimTime(0.0f);
    std::vector<int> ends;
    for (int i = 1; i <= 20; ++i)
        if (!s.UpdateAnimation(0.0625f)) ends.push_back(i);
    EXPECT_EQ(ends, (std::vector<int>{7, 14}));
    EXPECT_EQ(s.GetCompletedCycles(), 2);

    UISprite once;
    once.Load("Coin", Vec2(0, 0), Vec2(1, 1), false);
    once.SetLooping(false);
    ends.clear();
    for (int i = 1; i <= 20; ++i)
        if (!once.UpdateAnimation(0.0625f)) ends.push_back(i);
    EXPECT_EQ(ends, std::vector<int>{7});
    EXPECT_FLOAT_EQ(once.GetAnimTime(), 0.4f);
    EXPECT_FLOAT_EQ(once.GetAnimProgress(), 1.0f);

    once.SetPaused(true);
    once.SetAnimTime(0.1f);
    once.UpdateAnimation(1.0f);
    EXPECT_FLOAT_EQ(once.GetAnimTime(), 0.1f);

    UISprite plain;
    EXPECT_FALSE(plain.UpdateAnimation(0.1f));  // no entry, no animation
    EXPECT_FLOAT_EQ(plain.GetAnimDuration(), 1.0f);
}

// A released sprite-set texture is taken up again; the sprite never keeps a stale pointer.
TEST_F(UISpriteTest, ReleasedSpriteTextureReloadsAtTheNextUpdate) {
    PutSolid("img/strip.tga", 64, 16);
    SpriteSet::GetInstance()->Add("Coin", "img/strip.tga", 4, 10, false, false, 0, 0, false, -1);
    UISprite a, b;
    a.Load("Coin", Vec2(0, 0), Vec2(1, 1), false);
    b.Load("Coin", Vec2(0, 0), Vec2(1, 1), false);
    a.SetTransform(Px(10, 10), Px(16, 16), 0, 1, 0xFFFFFFFFu);
    a.ReleaseTexture();
    EXPECT_EQ(a.GetImage(), nullptr);
    EXPECT_EQ(b.GetImage(), nullptr);
    EXPECT_TRUE(a.HasImage());
    fake_->ClearCalls();
    EXPECT_TRUE(a.Render());  // the quad is drawn with no texture until the entry reloads
    EXPECT_EQ(Calls("SetTexture(0,null)"), 1);
    b.UpdateAnimation(0.0f);
    EXPECT_NE(a.GetImage(), nullptr);
    EXPECT_EQ(a.GetImage(), b.GetImage());
}

TEST_F(UISpriteTest, LoadingOverAnOwnedImageReleasesItAndFailuresEmptyTheSprite) {
    PutSolid("img/a.tga", 8, 8);
    PutSolid("img/b.tga", 8, 8);
    UISprite s;
    s.LoadImage("img/a.tga");
    auto* first = static_cast<Dx8Surface*>(s.GetImage()->GetSurface());
    EXPECT_EQ(first->GetUsers(), 1);
    s.LoadImage("img/b.tga");
    EXPECT_EQ(first->GetUsers(), 0);
    EXPECT_EQ(first->GetTexture(), nullptr);  // the old texture went with its last image
    const int creates = Calls("CreateTexture");
    s.LoadImage("img/b.tga");  // the same file again keeps its texture
    EXPECT_EQ(Calls("CreateTexture"), creates);
    EXPECT_EQ(Users(s.GetImage()), 1);

    s.LoadImage("img/missing.tga");
    EXPECT_FALSE(s.HasImage());
    EXPECT_TRUE(
        LogCapture::Has("Unable to load image img/missing.tga into the UI sprite  [MSG_ERROR]"));
    EXPECT_TRUE(s.Load("img/missing.tga", Vec2(0, 0), Vec2(1, 1), false));  // still true
    LogCapture::Lines().clear();
    s.LoadImage("img/b.tga");
    s.LoadImage("notafile");  // neither a sprite nor a file name: emptied silently
    EXPECT_FALSE(s.HasImage());
    EXPECT_FALSE(LogCapture::Has("Unable to load image"));
    EXPECT_FALSE(s.Load("", Vec2(0, 0), Vec2(1, 1), false));

    // An image handed in from outside survives Unload and is never deleted by the sprite.
    std::unique_ptr<Image> outside(g_->LoadImage("img/a.tga"));
    s.SetImage(outside.get());
    s.Unload();
    EXPECT_EQ(s.GetImage(), outside.get());
    s.LoadImage("img/missing.tga");
    EXPECT_EQ(s.GetImage(), nullptr);
    EXPECT_EQ(Users(outside.get()), 1);
}

TEST_F(UISpriteTest, MovesAndCopiesNeverShareOneOwnedImage) {
    PutSolid("img/a.tga", 8, 8);
    UISprite a;
    a.Load("img/a.tga", Vec2(0, 0), Vec2(1, 1), false);
    Image* image = a.GetImage();
    Surface* surface = image->GetSurface();
    UISprite b(std::move(a));
    EXPECT_EQ(b.GetImage(), image);
    EXPECT_FALSE(a.HasImage());
    EXPECT_EQ(surface->GetUsers(), 1);

    std::vector<UISprite> many(3);
    many[1] = std::move(b);
    many.emplace_back();
    EXPECT_EQ(many[1].GetImage(), image);

    UISprite copy;
    copy.CopyFrom(many[1]);
    EXPECT_NE(copy.GetImage(), image);                  // its own image of the same file...
    EXPECT_EQ(copy.GetImage()->GetSurface(), surface);  // ...on the same texture
    EXPECT_EQ(surface->GetUsers(), 2);
    EXPECT_FLOAT_EQ(copy.GetSize().x, 8 / kSpriteW);
    many.clear();
    EXPECT_EQ(surface->GetUsers(), 1);
    EXPECT_NE(static_cast<Dx8Surface*>(surface)->GetTexture(), nullptr);
    EXPECT_TRUE(copy.Render());
}

TEST_F(UISpriteTest, MaskHitsAboveTheThresholdTwoPixelsIn) {
    std::vector<uint32_t> px(16 * 16, 0);
    px[2 * 16 + 2] = 11u << 24;  // (2, 2): just above the threshold
    px[2 * 16 + 3] = 10u << 24;  // (3, 2): at the threshold
    px[15 * 16 + 15] = 0xFF000000u;
    PutImage("img/mask.tga", 16, 16, px);
    UISprite s;
    s.Load("img/mask.tga", Vec2(0, 0), Vec2(1, 1), false);
    s.SetPosition(Px(512, 384));
    EXPECT_FALSE(s.HitTest(Px(512, 384), false));  // no mask yet
    ASSERT_TRUE(s.BuildMask());
    ASSERT_NE(s.GetMask(), nullptr);
    EXPECT_EQ(s.GetMask()->width, 16);

    const struct {
        float x, y;
        bool hit;
    } kPoints[] = {
        {512, 384, true},      // the top-left corner reads pixel (2, 2): alpha 11
        {513, 384, false},     // pixel (3, 2): alpha 10 does not hit
        {520, 390, false},     // clear
        {528, 400, true},      // the bottom-right corner, on the edge: clamped to (15, 15)
        {528.5f, 400, false},  // outside the bounds
        {511.9f, 384, false},
    };
    for (const auto& p : kPoints)
        EXPECT_EQ(s.HitTest(Px(p.x, p.y), false), p.hit) << p.x << "," << p.y;
    EXPECT_TRUE(s.HitTestBounds(Px(528, 400), false));  // edges belong to the sprite

    // Drawn at twice the size, the sprite reads the mask at half the distance.
    s.SetSize(Px(32, 32));
    EXPECT_TRUE(s.HitTest(Px(544, 416), false));
    EXPECT_TRUE(s.HitTest(Px(513, 384), false));   // half a mask pixel in: still (2, 2)
    EXPECT_FALSE(s.HitTest(Px(514, 384), false));  // a whole one: (3, 2)
    s.FreeMask();
    EXPECT_FALSE(s.HitTest(Px(544, 416), false));
}

TEST_F(UISpriteTest, MaskOfAnAnimatedSheetFollowsTheFrame) {
    // Two 16 x 16 frames: the first clear, the second opaque.
    std::vector<uint32_t> px(32 * 16, 0);
    for (int y = 0; y < 16; ++y)
        for (int x = 16; x < 32; ++x) px[size_t(y) * 32 + size_t(x)] = 0xFFFFFFFFu;
    PutImage("img/blink.tga", 32, 16, px);
    SpriteSet::GetInstance()->Add("Blink", "img/blink.tga", 2, 10, false, false, 0, 0, false, -1);
    UISprite s;
    s.Load("Blink", Vec2(0, 0), Vec2(1, 1), false);
    s.SetPosition(Px(100, 100));
    ASSERT_TRUE(s.BuildMask());
    EXPECT_FALSE(s.HitTest(Px(108, 108), false));
    s.SetAnimTime(0.15f);
    EXPECT_TRUE(s.HitTest(Px(108, 108), false));

    // The same name set again keeps its mask as it is (no texture read back); another sprite
    // name rebuilds it for its picture.
    const AlphaMask* kept = s.GetMask();
    s.LoadImage("blink");
    EXPECT_EQ(s.GetMask(), kept);
    PutSolid("img/dot.tga", 4, 4);
    SpriteSet::GetInstance()->Add("Dot", "img/dot.tga", 1, 10, false, false, 0, 0, false, -1);
    s.LoadImage("Dot");
    ASSERT_NE(s.GetMask(), nullptr);
    EXPECT_EQ(s.GetMask()->width, 4);
    s.LoadImage("Blink");
    ASSERT_NE(s.GetMask(), nullptr);
    EXPECT_EQ(s.GetMask()->width, 32);             // the sheet's
    EXPECT_FALSE(s.HitTest(Px(108, 108), false));  // back at the clear first frame
    s.SetAnimTime(0.15f);
    EXPECT_TRUE(s.HitTest(Px(108, 108), false));

    // Loading another name keeps a mask, rebuilt for the new picture.
    PutSolid("img/full.tga", 8, 8);
    s.Load("img/full.tga", Vec2(0, 0), Vec2(1, 1), false);
    ASSERT_NE(s.GetMask(), nullptr);
    EXPECT_EQ(s.GetMask()->width, 8);
    EXPECT_TRUE(s.HitTest(Px(104, 104), false));
}

// The rotated hit test agrees with the rotated quad: a point over the opaque quarter of the
// picture as drawn hits, points over the clear quarters miss, at every angle.
TEST_F(UISpriteTest, RotatedHitTestFollowsTheDrawnPicture) {
    static const char* const kRows[16] = {
        "########........", "########........", "########........", "########........",
        "########........", "########........", "########........", "########........",
        "................", "................", "................", "................",
        "................", "................", "................", "................"};
    PutImage("img/corner.tga", 16, 16, Pattern(kRows));
    UISprite s;
    s.Load("img/corner.tga", Vec2(0, 0), Vec2(1, 1), false);
    s.SetSize(Px(64, 64));
    s.SetPosition(Px(400, 300));
    ASSERT_TRUE(s.BuildMask());
    for (float angle : {0.0f, 30.0f, 90.0f, 180.0f, 270.0f}) {
        s.SetRotation(angle);
        ScreenVertex v[6];
        s.BuildRotatedQuadVertices(v, angle);
        // P carries uv0, Q (u1, v0), S (u0, v1): the picture's own axes on screen.
        auto at = [&](float fu, float fv) {
            const float x = v[0].x + fu * (v[1].x - v[0].x) + fv * (v[5].x - v[0].x);
            const float y = v[0].y + fu * (v[1].y - v[0].y) + fv * (v[5].y - v[0].y);
            return Px(x, y);
        };
        EXPECT_TRUE(s.HitTest(at(0.25f, 0.25f), true)) << angle;
        EXPECT_FALSE(s.HitTest(at(0.75f, 0.25f), true)) << angle;
        EXPECT_FALSE(s.HitTest(at(0.25f, 0.75f), true)) << angle;
        EXPECT_FALSE(s.HitTest(at(0.75f, 0.75f), true)) << angle;
    }
}

}  // namespace
