// SpriteBatch: one draw per run of one texture surface, sorting by surface, what each queued
// kind writes, the offset, and a full batch refusing more instead of writing past its end.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "render/image.h"
#include "support/uikit_fixture.h"
#include "uikit/sprite_batch.h"
#include "uikit/ui_sprite.h"

using math::Vec2;
using rendertest::LogCapture;
using ui::SpriteBatch;
using ui::UISprite;

namespace {

constexpr float W = 1024.0f, H = 768.0f;

class SpriteBatchTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        uikittest::UikitTest::SetUp();
        PutSolid("img/a.tga", 8, 8, 0xFFFF0000u);
        PutSolid("img/b.tga", 8, 8, 0xFF0000FFu);
    }
    // A sprite of the file at pixel (x, y), 10 x 10 pixels.
    std::unique_ptr<UISprite> Make(const std::string& file, float x, float y) {
        auto s = std::make_unique<UISprite>();
        if (!file.empty()) s->Load(file, Vec2(0, 0), Vec2(1, 1), false);
        s->SetTransform(Vec2(x / W, y / H), Vec2(10 / W, 10 / H), 0, 1, 0xFFFFFFFFu);
        return s;
    }
    // Triangles of each recorded draw, in order.
    std::vector<int> Draws() const {
        std::vector<int> out;
        for (const std::string& c : fake_->calls())
            if (c.rfind("Draw", 0) == 0) out.push_back(std::stoi(c.substr(c.rfind(',') + 1)));
        return out;
    }
    // The i-th corner of the last draw's triangles (the batch writes quads in place in the
    // device's stream and draws them through its quad indices).
    const ScreenVertex& Corner(int i) const {
        const auto* v = reinterpret_cast<const ScreenVertex*>(fake_->LastDrawVertices());
        return v[fake_->LastDrawIndices()[i]];
    }
};

TEST_F(SpriteBatchTest, OneDrawPerRunOfATextureAndSortingJoinsTheRuns) {
    std::vector<std::unique_ptr<UISprite>> s;
    for (int i = 0; i < 4; ++i) s.push_back(Make(i % 2 ? "img/b.tga" : "img/a.tga", 10.0f * i, 0));
    SpriteBatch batch;
    for (auto& p : s) batch.Add(p.get());
    fake_->ClearCalls();
    batch.Flush(Vec2(0, 0), false);
    EXPECT_EQ(Draws(), std::vector<int>(4, 2));  // A B A B: one quad each
    EXPECT_EQ(Calls("SetTexture(0,texture)"), 4);
    EXPECT_EQ(batch.GetCount(), 0);

    for (auto& p : s) batch.Add(p.get());
    fake_->ClearCalls();
    batch.Flush(Vec2(0, 0), true);
    EXPECT_EQ(Draws(), std::vector<int>(2, 4));  // AA BB
    EXPECT_EQ(Calls("SetTexture(0,texture)"), 2);

    // Two images of one file share the surface: one run.
    auto other = Make("img/a.tga", 50, 0);
    EXPECT_NE(other->GetImage(), s[0]->GetImage());
    batch.Add(s[0].get());
    batch.Add(other.get());
    fake_->ClearCalls();
    batch.Flush(Vec2(0, 0), false);
    EXPECT_EQ(Draws(), std::vector<int>{4});

    // A sprite without image writes nothing and does not break the run.
    auto empty = Make("", 0, 0);
    batch.Add(s[0].get());
    batch.Add(empty.get());
    batch.Add(s[2].get());
    fake_->ClearCalls();
    batch.Flush(Vec2(0, 0), false);
    EXPECT_EQ(Draws(), std::vector<int>{4});

    // An empty batch does nothing, not even a bind.
    fake_->ClearCalls();
    batch.Flush(Vec2(0, 0), true);
    EXPECT_TRUE(fake_->calls().empty());
    EXPECT_FALSE(batch.Add(nullptr));
}

TEST_F(SpriteBatchTest, EachKindIsBuiltAtItsQueuedPlaceLessTheOffset) {
    auto plain = Make("img/a.tga", 100, 100);
    auto turned = Make("img/a.tga", 200, 200);
    auto clipped = Make("img/a.tga", 300, 300);
    SpriteBatch batch;
    batch.Add(plain.get());
    plain->SetPosition(Vec2(0.9f, 0.9f));  // moved after queueing: the queued place counts
    batch.Add(turned.get(), 90.0f);
    EXPECT_FLOAT_EQ(turned->GetRotation(), 90.0f);
    batch.AddClipped(clipped.get(), Vec2(285 / W, 0), Vec2(1, 1));  // the clip is not offset
    auto quarter = Make("img/a.tga", 400, 400);
    quarter->SetFlipMode(1);  // turned a quarter through its corner UVs
    batch.Add(quarter.get());
    batch.Flush(Vec2(20 / W, 10 / H), false);
    // The same two triangles per sprite as the sprite's own six-vertex quads; a rotated one's
    // corners may start each triangle elsewhere, keeping its turn.
    ScreenVertex six[6], turnedSix[6], quarterSix[6];
    plain->BuildQuadVertices(six, Vec2(80 / W, 90 / H));
    turned->BuildRotatedQuadVertices(turnedSix, Vec2(180 / W, 190 / H), 90.0f);
    quarter->BuildQuadVertices(quarterSix, Vec2(380 / W, 390 / H));
    for (int i = 0; i < 6; ++i) {
        EXPECT_NEAR(Corner(18 + i).x, quarterSix[i].x, 1e-3f) << i;
        EXPECT_NEAR(Corner(18 + i).y, quarterSix[i].y, 1e-3f) << i;
        EXPECT_FLOAT_EQ(Corner(18 + i).u, quarterSix[i].u) << i;
        EXPECT_FLOAT_EQ(Corner(18 + i).v, quarterSix[i].v) << i;
        EXPECT_NEAR(Corner(i).x, six[i].x, 1e-3f) << i;
        EXPECT_NEAR(Corner(i).y, six[i].y, 1e-3f) << i;
        EXPECT_FLOAT_EQ(Corner(i).u, six[i].u) << i;
        EXPECT_FLOAT_EQ(Corner(i).v, six[i].v) << i;
    }
    for (int tri = 0; tri < 2; ++tri) {
        // The batch's triangle as a turn of the sprite's: find where its first corner starts.
        int shift = -1;
        for (int k = 0; k < 3 && shift < 0; ++k)
            if (std::fabs(Corner(6 + tri * 3).x - turnedSix[tri * 3 + k].x) < 1e-3f &&
                std::fabs(Corner(6 + tri * 3).y - turnedSix[tri * 3 + k].y) < 1e-3f)
                shift = k;
        ASSERT_GE(shift, 0) << tri;
        for (int k = 0; k < 3; ++k) {
            const ScreenVertex& want = turnedSix[tri * 3 + (k + shift) % 3];
            const ScreenVertex& got = Corner(6 + tri * 3 + k);
            EXPECT_NEAR(got.x, want.x, 1e-3f) << tri << k;
            EXPECT_NEAR(got.y, want.y, 1e-3f) << tri << k;
            EXPECT_FLOAT_EQ(got.u, want.u) << tri << k;
            EXPECT_FLOAT_EQ(got.v, want.v) << tri << k;
        }
    }
    // Plain: top-left corner at (80, 90).
    EXPECT_NEAR(Corner(1).x, 79.5f, 1e-3f);
    EXPECT_NEAR(Corner(1).y, 89.5f, 1e-3f);
    // Rotated about its position (180, 190): a 10 x 10 square stays centred there (the shared
    // edge of its two triangles is a diagonal).
    EXPECT_NEAR((Corner(7).x + Corner(8).x) / 2, 180.0f, 1e-3f);
    EXPECT_NEAR((Corner(7).y + Corner(8).y) / 2, 190.0f, 1e-3f);
    // Drawn from x = 280, clipped at 285: five of ten pixels and half the texture remain.
    EXPECT_NEAR(Corner(12 + 1).x, 284.5f, 1e-3f);
    EXPECT_NEAR(Corner(12 + 2).x, 289.5f, 1e-3f);
    EXPECT_NEAR(Corner(12 + 1).u, 0.5f, 1e-5f);
    // The sprites keep their own positions: a sprite queued every frame does not creep.
    EXPECT_FLOAT_EQ(plain->GetPosition().x, 0.9f);
    EXPECT_FLOAT_EQ(turned->GetPosition().x, 200 / W);
}

// Plain sprites take the batch's own corner writer: the same vertices, bit for bit, as the
// sprite's six-vertex quad, for every flip and mirror, snapped or not, with a letterbox.
TEST_F(SpriteBatchTest, PlainSpritesGetTheSpritesOwnCornersExactly) {
    struct Case {
        int flip;
        bool mirror, snap;
        int letterbox;
    };
    const Case cases[] = {{0, false, false, 0}, {0, true, true, 0},  {2, false, true, 16},
                          {2, true, false, 16}, {4, false, true, 0}, {0, false, true, 37}};
    for (const Case& c : cases) {
        PixelSnap = c.snap;
        LetterboxX = c.letterbox;
        LetterboxY = c.letterbox / 2;
        auto s = Make("img/a.tga", 0, 0);
        s->SetTransform(Vec2(123.37f / W, 45.61f / H), Vec2(31.3f / W, 17.49f / H), 0, 1,
                        0x80FF8040u);
        s->SetUV(Vec2(0.125f, 0.25f), Vec2(0.875f, 0.625f));
        s->SetFlipMode(c.flip);
        s->SetMirror(c.mirror);
        SpriteBatch batch;
        batch.Add(s.get());
        batch.Flush(Vec2(3.3f / W, 1.7f / H), false);
        ScreenVertex six[6];
        s->BuildQuadVertices(six, s->GetPosition() - Vec2(3.3f / W, 1.7f / H));
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(std::memcmp(&Corner(i), &six[i], sizeof six[i]), 0)
                << "flip " << c.flip << " mirror " << c.mirror << " snap " << c.snap << " corner "
                << i;
    }
    PixelSnap = false;
    LetterboxX = LetterboxY = 0;
}

TEST_F(SpriteBatchTest, AFullBatchRefusesMoreWithOneMessagePerFlush) {
    auto s = Make("img/a.tga", 0, 0);
    SpriteBatch batch;
    for (int i = 0; i < SpriteBatch::kCapacity; ++i) ASSERT_TRUE(batch.Add(s.get()));
    EXPECT_TRUE(batch.IsFull());
    EXPECT_FALSE(batch.Add(s.get()));
    EXPECT_FALSE(batch.AddClipped(s.get(), Vec2(0, 0), Vec2(1, 1)));
    EXPECT_EQ(batch.GetCount(), SpriteBatch::kCapacity);
    EXPECT_EQ(LogCapture::Count("Sprite batch is full (1000 sprites)"), 1);
    fake_->ClearCalls();
    batch.Flush(Vec2(0, 0), true);
    EXPECT_EQ(Draws(), std::vector<int>{2000});
    EXPECT_TRUE(batch.Add(s.get()));
    for (int i = 0; i < SpriteBatch::kCapacity; ++i) batch.Add(s.get());
    EXPECT_EQ(LogCapture::Count("Sprite batch is full"), 2);
}

}  // namespace
