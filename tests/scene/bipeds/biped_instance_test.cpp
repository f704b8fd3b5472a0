// Biped instances on the recording fake device: choosing and queueing animations, frame
// stepping and the cycle callback, the 5-frame cross-fade at fixed steps, bone binding across
// animations, draw order and flipping, the drawn band of a bone, bounds and hit tests in drawn
// units (quad and pixel-accurate), and the width factor.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "scene/bipeds/biped_anim.h"
#include "scene/bipeds/biped_instance.h"
#include "support/uikit_fixture.h"

using bones::BipedInstance;
using bones::BipedManager;
using math::Vec2;

namespace {

constexpr float W = 1024.0f, H = 768.0f;
constexpr float kFrame = 1.0f / 30.0f;

// One frame of a key table.
std::string Frame(float x, float y, float rot, bool visible = true) {
    return "{Pos={" + std::to_string(x) + "," + std::to_string(y) +
           "}, Rot=" + std::to_string(rot) + (visible ? "" : ", Visible=false") + "}";
}
// `n` copies of a frame.
std::string Frames(int n, const std::string& frame) {
    std::string s;
    for (int i = 0; i < n; ++i) s += (i ? ", " : "") + frame;
    return s;
}

class BipedInstanceTest : public uikittest::UikitTest {
protected:
    void SetUp() override {
        uikittest::UikitTest::SetUp();
        BipedManager::DestroyInstance();
        PutSolid("img/body.tga", 20, 40);
        PutSolid("img/limb.tga", 10, 30);
        // Left half transparent, right half opaque.
        std::vector<uint32_t> half(20 * 40);
        for (int y = 0; y < 40; ++y)
            for (int x = 0; x < 20; ++x) half[size_t(y * 20 + x)] = x < 10 ? 0u : 0xFFFFFFFFu;
        PutImage("img/half.tga", 20, 40, half);
        // One bone 100 px right of the origin and 50 px up, pointing up.
        Anim("one", "{ Name='body', DefaultImg='img/body.tga', Frames={" +
                        Frames(10, Frame(100, -50, 0)) + "} }");
        Anim("half", "{ Name='body', DefaultImg='img/half.tga', Frames={" +
                         Frames(10, Frame(100, -50, 0)) + "} }");
        // The same bone name, elsewhere and turned left.
        Anim("moved", "{ Name='body', DefaultImg='img/body.tga', Frames={" +
                          Frames(10, Frame(200, -50, 90)) + "} }");
        // Two bones whose order differs facing left and right.
        Anim("pair",
             "{ Name='back', DefaultImg='img/limb.tga', DefaultsortL=1, DefaultsortR=4, "
             "Frames={" +
                 Frames(4, Frame(0, 0, 0)) +
                 "} },"
                 "{ Name='front', DefaultImg='img/limb.tga', DefaultsortL=3, DefaultsortR=2, "
                 "Frames={" +
                 Frames(4, Frame(0, 0, 0)) + "} }");
        Anim("others", "{ Name='p', DefaultImg='img/limb.tga', Frames={" + Frame(0, 0, 0) +
                           "} }, { Name='q', DefaultImg='img/limb.tga', Frames={" + Frame(0, 0, 0) +
                           "} }");
        Anim("blink", "{ Name='body', DefaultImg='img/body.tga', Frames={" +
                          Frame(100, -50, 0, false) + "," + Frame(100, -50, 0) + "} }");
        Anim("nokeys", "{ Name='body', DefaultImg='img/body.tga' }");
        Anim("missing", "{ Name='a', DefaultImg='img/body.tga', Frames={" + Frame(0, 0, 0) +
                            "} }, { Name='b', DefaultImg='img/none.tga', Frames={" +
                            Frame(0, 0, 0) + "} }");
        Anim("tall", "{ Name='up', DefaultImg='img/body.tga', Frames={" + Frame(0, -307.2f, 0) +
                         "} }, { Name='down', DefaultImg='img/body.tga', Frames={" +
                         Frame(0, 307.2f, 0) +
                         "} }, { Name='far', DefaultImg='img/body.tga', "
                         "Frames={" +
                         Frame(0, -1600, 0) + "} }");
        ASSERT_EQ(BipedManager::GetInstance()->Count(), 9);
    }
    void TearDown() override {
        biped_.Clear();
        BipedManager::DestroyInstance();
        uikittest::UikitTest::TearDown();
    }

    void Anim(const std::string& name, const std::string& bones) {
        PutText("anim/" + name + ".sbp", "AnimationData = { " + bones + " }\n");
    }
    void Play(const std::string& name) {
        ASSERT_TRUE(biped_.SetAnimation(name, true));
        biped_.LoadBoneImages();
    }
    // Pixel box of the six vertices the last band left in the scratch array.
    static void DrawnBox(float& x0, float& y0, float& x1, float& y1) {
        const ScreenVertex* v = Drawn();
        x0 = y0 = 1e9f;
        x1 = y1 = -1e9f;
        for (int i = 0; i < 6; ++i) {
            x0 = std::min(x0, v[i].x);
            y0 = std::min(y0, v[i].y);
            x1 = std::max(x1, v[i].x);
            y1 = std::max(y1, v[i].y);
        }
    }
    int Draws() const { return Calls("DrawPrimitive("); }
    static Vec2 Px(float x, float y) { return Vec2(x / W, y / H); }

    BipedInstance biped_;
};

TEST_F(BipedInstanceTest, ChoosingAnAnimationByName) {
    EXPECT_FALSE(biped_.SetAnimation("nope", false));
    EXPECT_EQ(biped_.GetSlotCount(), 0);
    EXPECT_TRUE(biped_.Update(0.1f));                         // nothing to play
    EXPECT_TRUE(biped_.SetAnimation("anim/one.sbp", false));  // folder and extension ignored
    EXPECT_EQ(biped_.GetAnimationName(), "anim/one.sbp");
    ASSERT_EQ(biped_.GetSlotCount(), 1);
    EXPECT_EQ(biped_.GetSlot(0)->name, "body");
    EXPECT_TRUE(biped_.LoadBoneImages());
    biped_.Update(0.1f);
    EXPECT_FALSE(biped_.SetAnimation("ANIM/ONE.SBP", false));  // the same, whatever its case
    EXPECT_NEAR(biped_.GetTime(), 3.0f, 1e-4f);
    EXPECT_TRUE(biped_.SetAnimation("anim/one.sbp", true));  // forced: rewound
    EXPECT_EQ(biped_.GetTime(), 0.0f);
    EXPECT_FLOAT_EQ(biped_.GetDuration(), 10 * kFrame);
    EXPECT_FALSE(biped_.SetAnimation("nope", false));
    EXPECT_EQ(biped_.GetSlotCount(), 0);
    EXPECT_EQ(biped_.GetAnimation(), nullptr);
    EXPECT_FLOAT_EQ(biped_.GetDuration(), 1.0f);
}

TEST_F(BipedInstanceTest, UpdateStepsFramesAndReportsTheEndOfACycle) {
    Play("one");
    int cycles = 0;
    biped_.SetCycleCallback([](BipedInstance*, bones::BipedAnimation*, void* n) { ++*(int*)n; },
                            &cycles);
    EXPECT_TRUE(biped_.Update(0.25f));  // 7.5 frames
    EXPECT_TRUE(biped_.Update(kFrame));
    EXPECT_EQ(biped_.GetFrame(), 8);
    EXPECT_EQ(cycles, 0);
    EXPECT_FALSE(biped_.Update(0.1f));  // speed 30: three frames, to 11.5
    EXPECT_EQ(biped_.GetFrame(), 1);
    EXPECT_NEAR(biped_.GetTime(), 11.5f, 1e-4f);
    EXPECT_EQ(cycles, 1);
    biped_.speed = 10.0f;
    EXPECT_TRUE(biped_.Update(0.1f));
    EXPECT_EQ(biped_.GetFrame(), 2);
    biped_.Rewind();
    EXPECT_EQ(biped_.GetFrame(), 0);
    EXPECT_EQ(biped_.GetTime(), 0.0f);
}

TEST_F(BipedInstanceTest, QueuedAnimationFadesInOverFiveFrames) {
    Play("one");
    int switches = 0;
    biped_.SetSwitchCallback([](BipedInstance*, bones::BipedAnimation*, void* n) { ++*(int*)n; },
                             &switches);
    ASSERT_TRUE(biped_.QueueAnimation("moved"));
    EXPECT_FALSE(biped_.QueueAnimation("nope"));
    const float from = 100.0f * 0.75f / W, to = 200.0f * 0.75f / W;  // pose units
    for (int step = 1; step <= 4; ++step) {
        biped_.Update(kFrame);
        ASSERT_EQ(biped_.GetQueuedAnimation(), BipedManager::GetInstance()->Find("moved"));
        const float t = float(step) / 5.0f;
        EXPECT_NEAR(biped_.GetBlendTime(), float(step), 1e-4f);
        Vec2 p, d;
        biped_.PoseBone(*biped_.GetSlot(0), p, d);
        EXPECT_NEAR(p.x, from + (to - from) * t, 1e-6f) << step;
        // Up (0, -1) towards left (-1, 0), not normalised on the way.
        EXPECT_NEAR(d.x, -t, 1e-3f) << step;
        EXPECT_NEAR(d.y, -1.0f + t, 1e-3f) << step;
        EXPECT_EQ(switches, 0);
        EXPECT_FLOAT_EQ(biped_.GetDuration(), 10 * kFrame);
    }
    biped_.Update(kFrame);  // the fifth frame: the queued animation takes over
    EXPECT_EQ(biped_.GetAnimation(), BipedManager::GetInstance()->Find("moved"));
    EXPECT_EQ(biped_.GetAnimationName(), "moved");
    EXPECT_EQ(biped_.GetQueuedAnimation(), nullptr);
    EXPECT_NEAR(biped_.GetTime(), 5.0f, 1e-4f);
    EXPECT_EQ(biped_.GetBlendTime(), 0.0f);
    EXPECT_EQ(switches, 1);
    Vec2 p, d;
    biped_.PoseBone(*biped_.GetSlot(0), p, d);
    EXPECT_NEAR(p.x, to, 1e-6f);
    EXPECT_EQ(biped_.GetSlot(0)->bone, &biped_.GetAnimation()->bones[0]);
}

TEST_F(BipedInstanceTest, BonesOfAnotherAnimationAllGetSlots) {
    Play("pair");
    ASSERT_EQ(biped_.GetSlotCount(), 2);
    Play("others");
    int bound = 0;
    for (int i = 0; i < biped_.GetSlotCount(); ++i) bound += biped_.GetSlot(i)->bone != nullptr;
    EXPECT_EQ(bound, 2);
    fake_->ClearCalls();
    biped_.Render(Vec2(0, 0));
    EXPECT_EQ(Draws(), 2);  // p and q; the unbound back and front are not drawn
    Play("pair");           // back and front find their old slots again
    EXPECT_EQ(biped_.GetSlotCount(), 4);
}

TEST_F(BipedInstanceTest, DrawOrderFollowsTheKeysOfTheFacing) {
    Play("pair");
    EXPECT_EQ(biped_.GetSlot(0)->name, "back");
    EXPECT_EQ(biped_.GetSlot(1)->name, "front");
    biped_.SetFlipped(true);
    EXPECT_EQ(biped_.GetSlot(0)->name, "front");
    EXPECT_EQ(biped_.GetSlot(1)->name, "back");
    biped_.SetFlipped(false);
    EXPECT_EQ(biped_.GetSlot(0)->name, "back");
}

TEST_F(BipedInstanceTest, ABoneIsDrawnAsABandFromItsJoint) {
    Play("one");
    biped_.position = Vec2(0.5f, 0.5f);
    fake_->ClearCalls();
    biped_.Render(Vec2(0, 0));
    ASSERT_EQ(Draws(), 1);
    float x0, y0, x1, y1;
    DrawnBox(x0, y0, x1, y1);
    // Joint at 512 + 100, 384 - 50; the 20 x 40 picture upright above it.
    EXPECT_NEAR(x0, 602.0f, 0.01f);
    EXPECT_NEAR(x1, 622.0f, 0.01f);
    EXPECT_NEAR(y0, 294.0f, 0.01f);
    EXPECT_NEAR(y1, 334.0f, 0.01f);
    const float u_left = Drawn()[0].u;

    biped_.SetFlipped(true);  // mirrored about the origin, the picture too
    biped_.Render(Vec2(0, 0));
    DrawnBox(x0, y0, x1, y1);
    EXPECT_NEAR(x0, 402.0f, 0.01f);
    EXPECT_NEAR(x1, 422.0f, 0.01f);
    EXPECT_NE(Drawn()[0].u, u_left);

    biped_.SetFlipped(false);
    biped_.scale = 2.0f;
    biped_.Render(Vec2(0.1f, 0.0f));  // drawn at position - offset
    DrawnBox(x0, y0, x1, y1);
    EXPECT_NEAR(x0, 512.0f - 102.4f + 200.0f - 20.0f, 0.01f);
    EXPECT_NEAR(y0, 384.0f - 100.0f - 80.0f, 0.01f);
}

TEST_F(BipedInstanceTest, HiddenAndKeylessBonesAreNotDrawn) {
    Play("blink");
    biped_.position = Vec2(0.5f, 0.5f);
    fake_->ClearCalls();
    biped_.Render(Vec2(0, 0));
    EXPECT_EQ(Draws(), 0);  // frame 0 is hidden
    // ...but still measured and hit.
    Vec2 lo, hi;
    EXPECT_TRUE(biped_.GetBounds(lo, hi));
    EXPECT_TRUE(biped_.HitTest(Vec2(0.5f, 0.5f) + Px(105, -70)));
    biped_.Update(kFrame);
    biped_.Render(Vec2(0, 0));
    EXPECT_EQ(Draws(), 1);

    Play("nokeys");
    fake_->ClearCalls();
    biped_.Render(Vec2(0, 0));
    EXPECT_EQ(Draws(), 0);
    EXPECT_FALSE(biped_.GetBounds(lo, hi));
}

// Bounds and hit tests use the bands as drawn: a joint 100 px right of the origin is measured
// there, not at the 75 px its pose value holds on a 4:3 screen.
TEST_F(BipedInstanceTest, BoundsAndHitTestsUseTheDrawnBands) {
    Play("one");
    biped_.position = Vec2(0.5f, 0.5f);
    Vec2 lo, hi;
    ASSERT_TRUE(biped_.GetBounds(lo, hi));
    EXPECT_NEAR(lo.x * W, 90.0f, 0.01f);
    EXPECT_NEAR(hi.x * W, 110.0f, 0.01f);
    EXPECT_NEAR(lo.y * H, -90.0f, 0.01f);
    EXPECT_NEAR(hi.y * H, -50.0f, 0.01f);
    Vec2 dlo, dhi;
    biped_.GetDefaultBounds(dlo, dhi);
    EXPECT_NEAR(dlo.x * W, 100.0f, 0.01f);
    EXPECT_NEAR(dlo.y * H, -50.0f, 0.01f);

    const Vec2 origin(0.5f, 0.5f);
    EXPECT_TRUE(biped_.HitTest(origin + Px(105, -70)));
    EXPECT_TRUE(biped_.HitTest(origin + Px(91, -89)));
    EXPECT_FALSE(biped_.HitTest(origin + Px(80, -70)));  // where the squeezed quad would lie
    EXPECT_FALSE(biped_.HitTest(origin + Px(105, -95)));
    EXPECT_FALSE(biped_.HitTest(origin + Px(105, -45)));

    biped_.SetFlipped(true);
    EXPECT_TRUE(biped_.HitTest(origin + Px(-105, -70)));
    EXPECT_FALSE(biped_.HitTest(origin + Px(105, -70)));
    ASSERT_TRUE(biped_.GetBounds(lo, hi));
    EXPECT_NEAR(lo.x * W, -110.0f, 0.01f);

    // Turned left (90 degrees): the band lies along x from the joint.
    Play("moved");
    biped_.SetFlipped(false);
    ASSERT_TRUE(biped_.GetBounds(lo, hi));
    EXPECT_NEAR(lo.x * W, 160.0f, 0.05f);
    EXPECT_NEAR(hi.x * W, 200.0f, 0.05f);
    EXPECT_NEAR(lo.y * H, -60.0f, 0.05f);
    EXPECT_NEAR(hi.y * H, -40.0f, 0.05f);
    EXPECT_TRUE(biped_.HitTest(origin + Px(170, -55)));
    EXPECT_FALSE(biped_.HitTest(origin + Px(205, -55)));

    // Without pictures nothing is measured: the default bounds and false.
    biped_.Clear();
    ASSERT_TRUE(biped_.SetAnimation("one", true));
    EXPECT_FALSE(biped_.GetBounds(lo, hi));
    EXPECT_NEAR(lo.x * W, 100.0f, 0.01f);
    EXPECT_FALSE(biped_.HitTest(origin + Px(105, -70)));
}

TEST_F(BipedInstanceTest, PixelHitTestsAskThePicturesAlpha) {
    Play("half");
    biped_.position = Vec2(0.5f, 0.5f);
    biped_.scale = 2.0f;  // joint 200 px right, 100 up; band 40 x 80 px: 180..220 across
    const Vec2 origin(0.5f, 0.5f);
    const Vec2 size_before = biped_.GetSlot(0)->sprite.GetSize();
    EXPECT_TRUE(biped_.HitTest(origin + Px(185, -140)));  // quad test only
    biped_.SetPixelHitTest(true, false);
    ASSERT_TRUE(biped_.GetPixelHitTest());
    for (int i = 0; i < 3; ++i) {
        EXPECT_FALSE(biped_.HitTest(origin + Px(185, -140))) << i;  // transparent left half
        EXPECT_TRUE(biped_.HitTest(origin + Px(215, -140))) << i;
    }
    EXPECT_EQ(biped_.GetSlot(0)->sprite.GetSize().x, size_before.x);
    EXPECT_EQ(biped_.GetSlot(0)->sprite.GetSize().y, size_before.y);
    EXPECT_EQ(biped_.GetSlot(0)->sprite.GetPosition().x, 0.0f);
    // Flipped, the picture is mirrored: its opaque half is now on the left.
    biped_.SetFlipped(true);
    EXPECT_TRUE(biped_.HitTest(origin + Px(-215, -140)));
    EXPECT_FALSE(biped_.HitTest(origin + Px(-185, -140)));
    biped_.SetPixelHitTest(false, false);
    EXPECT_TRUE(biped_.HitTest(origin + Px(-185, -140)));
}

TEST_F(BipedInstanceTest, MissingPicturesAreReported) {
    biped_.SetAnimation("missing", false);
    EXPECT_FALSE(biped_.LoadBoneImages());  // one of two
    EXPECT_TRUE(log_.Has("img/none.tga"));
    Play("one");
    EXPECT_TRUE(biped_.LoadBoneImages());
}

TEST_F(BipedInstanceTest, WidthFactorNarrowsBonesAboveTheOrigin) {
    Play("tall");
    biped_.width_factor = 0.5f;
    biped_.position = Vec2(0.5f, 0.5f);
    float widths[3];
    for (int i = 0; i < 3; ++i) {
        const bones::BoneBand b = biped_.GetBoneBand(*biped_.GetSlot(i), Vec2(1, 1));
        widths[i] = 2.0f * std::sqrt(b.side.x * b.side.x + b.side.y * b.side.y);
    }
    EXPECT_NEAR(widths[0], 16.0f, 0.01f);  // pose y -0.4: 0.8 of 20 px
    EXPECT_NEAR(widths[1], 20.0f, 0.01f);  // pose y 0.4: held at 1
    EXPECT_NEAR(widths[2], 0.0f, 0.01f);   // far above: held at 0
    fake_->ClearCalls();
    biped_.Render(Vec2(0, 0));
    EXPECT_EQ(Draws(), 3);
}

}  // namespace
