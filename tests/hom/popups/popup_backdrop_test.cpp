// Popup backdrops: the registry's names and parameters, the shadow's image and rectangle, and
// the blur stack (capture at the kind's scale with the owner hidden, fading, suppression of
// older blurs, Stop while several live).
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hom/popups/hom_popup_effects.h"
#include "hom/popups/hom_popup_state.h"
#include "scene/vfx/vfx_render_cache.h"
#include "support/uikit_fixture.h"

using hom::HOMBlurBackdrop;
using hom::HOMPopupBackdropRegistry;
using hom::HOMPopupState;

namespace {

// The empty Render leaves the backdrop as the only thing a test popup draws, so vertices read
// after RenderBackdrop belong to the backdrop.
class PlainPopup : public HOMPopupState {
public:
    PlainPopup() : HOMPopupState("plain", 0) {}
    void Render(const math::Vec2&, float) override {}
};

// Records the scale and the owner's visibility it was drawn with.
class RecordingSource : public hom::HOMCaptureSource {
public:
    // Copies both values at the moment of the call, because the blur puts the scale and the
    // owner's visibility back once the capture is over.
    void RenderForCapture() override {
        ++renders;
        seen_scale = render_scale;
        // With no owner set this reports true, so a test that forgets to set one fails its
        // "hidden" check instead of passing by accident.
        owner_visible = owner ? owner->visible : true;
    }
    const HOMPopupState* owner = nullptr;
    int renders = 0;
    float seen_scale = 0.0f;
    bool owner_visible = true;
};

class PopupBackdropTest : public uikittest::UikitTest {
protected:
    // The capture source is a shared pointer to an object on a test's stack, so it must be cleared
    // before the next test opens a blur.
    void TearDown() override {
        hom::SetPopupCaptureSource(nullptr);
        UikitTest::TearDown();
    }
    // Returns null for an unknown name or for a backdrop that is no blur. `made` keeps ownership
    // until the cast has succeeded and is released only then, so the object is deleted on the
    // failing path and has a single owner on the other.
    std::unique_ptr<HOMBlurBackdrop> MakeBlur(const std::string& name, PlainPopup& owner) {
        std::unique_ptr<hom::HOMPopupBackdrop> made =
            HOMPopupBackdropRegistry::Get().Create(name, &owner);
        auto* blur = dynamic_cast<HOMBlurBackdrop*>(made.get());
        if (!blur) return nullptr;
        made.release();
        return std::unique_ptr<HOMBlurBackdrop>(blur);
    }
    // One sixteenth of a second is exact in binary, so repeated steps add up without rounding:
    // four steps are exactly 0.25 s.
    static constexpr float kStep = 0.0625f;
};

TEST_F(PopupBackdropTest, RegistryMakesEachKindWithItsSettings) {
    PlainPopup owner;
    struct Case {
        // The names mix cases on purpose: "BLUR_LESS" here and "blur_less" in the suppression test
        // must find the same kind.
        const char* name;
        float scale;
        float max_alpha;
        int blur;
    } cases[] = {
        {"blur", 0.25f, 0.67f, 5}, {"BLUR_LESS", 0.25f, 0.67f, 3}, {"blur_more", 0.125f, 0.85f, 5}};
    for (const Case& c : cases) {
        std::unique_ptr<HOMBlurBackdrop> blur = MakeBlur(c.name, owner);
        ASSERT_NE(blur, nullptr) << c.name;
        EXPECT_FLOAT_EQ(blur->GetScale(), c.scale);
        EXPECT_FLOAT_EQ(blur->GetMaxAlpha(), c.max_alpha);
        EXPECT_EQ(blur->GetBlurSize(), c.blur);
        EXPECT_TRUE(blur->ReplacesScene());
        EXPECT_TRUE(blur->DrawsDuringTransition());
    }
    // An empty or unknown name gives no backdrop at all, not a default one.
    EXPECT_EQ(HOMPopupBackdropRegistry::Get().Create("", &owner), nullptr);
    EXPECT_EQ(HOMPopupBackdropRegistry::Get().Create("fog", &owner), nullptr);
    // The text between the brackets is handed over as the parameter, here the image path.
    auto shadow = HOMPopupBackdropRegistry::Get().Create("shadow[img/s.tga]", &owner);
    ASSERT_NE(dynamic_cast<hom::HOMShadowBackdrop*>(shadow.get()), nullptr);
    EXPECT_EQ(shadow->GetParameter(), "img/s.tga");
    EXPECT_FALSE(shadow->ReplacesScene());
    EXPECT_TRUE(shadow->IsTranslucent());
    EXPECT_FALSE(shadow->DrawsDuringTransition());
}

TEST_F(PopupBackdropTest, ShadowReachesBeyondTheOwnerLeftAndTop) {
    // The image must exist under the path given in the brackets, or RenderBackdrop answers false
    // as in the next test.
    PutSolid("img/s.tga", 8, 8, 0x805E2750u);
    PlainPopup owner;
    owner.position = math::Vec2(0.25f, 0.25f);
    owner.size = math::Vec2(0.5f, 0.5f);
    owner.Open("", "shadow[img/s.tga]");
    ASSERT_NE(owner.GetBackdrop(), nullptr);
    EXPECT_TRUE(owner.RenderBackdrop(math::Vec2(0.0f, 0.0f), 1.0f));
    // Six vertices are the two triangles of one quad; taking their bounds keeps the check free of
    // the vertex order.
    const ScreenVertex* v = Drawn();
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (int i = 0; i < 6; ++i) {
        x0 = std::min(x0, v[i].x);
        x1 = std::max(x1, v[i].x);
        y0 = std::min(y0, v[i].y);
        y1 = std::max(y1, v[i].y);
    }
    // The owner spans 0.25 to 0.75 on both axes. The shadow starts 0.1 earlier, at 0.15 (x 153.6,
    // y 115.2), and ends at the owner's own right and bottom edges (x 768, y 576).
    EXPECT_NEAR(x0, 0.15f * 1024.0f, 1.0f);
    EXPECT_NEAR(x1, 0.75f * 1024.0f, 1.0f);
    EXPECT_NEAR(y0, 0.15f * 768.0f, 1.0f);
    EXPECT_NEAR(y1, 0.75f * 768.0f, 1.0f);
    // Closing drops the shadow at once.
    owner.Close("");
    EXPECT_EQ(owner.GetBackdrop(), nullptr);
    EXPECT_TRUE(owner.closed);
}

TEST_F(PopupBackdropTest, ShadowWithoutItsImageDrawsNothing) {
    PlainPopup owner;
    // Without brackets the shadow falls back to its default image. The backdrop object is still
    // made; the missing file shows only as a false answer and a log line when it is drawn.
    owner.Open("", "shadow");
    ASSERT_NE(owner.GetBackdrop(), nullptr);
    EXPECT_FALSE(owner.RenderBackdrop(math::Vec2(0.0f, 0.0f), 1.0f));
    EXPECT_TRUE(log_.Has("ui_img/dropshadow.png"));
}

TEST_F(PopupBackdropTest, BlurCapturesTheSourceAtItsScaleWithTheOwnerHidden) {
    RecordingSource source;
    // Set to a value other than the blur's 0.125, so that the check for 1.0 further down proves
    // the scale was restored.
    source.render_scale = 1.0f;
    hom::SetPopupCaptureSource(&source);
    PlainPopup owner;
    source.owner = &owner;
    owner.Open("", "blur_more");
    auto* blur = dynamic_cast<HOMBlurBackdrop*>(owner.GetBackdrop());
    ASSERT_NE(blur, nullptr);
    // Open itself takes the capture, before any Update.
    EXPECT_EQ(source.renders, 1);
    EXPECT_FLOAT_EQ(source.seen_scale, 0.125f);
    EXPECT_FALSE(source.owner_visible);
    EXPECT_TRUE(owner.visible);
    EXPECT_FLOAT_EQ(source.render_scale, 1.0f);
    ASSERT_NE(blur->GetCache(), nullptr);
    EXPECT_FALSE(blur->GetCache()->IsCaptureNeeded());
    // It stands in for the scene: the room below is not drawn, while a transition runs it is.
    EXPECT_TRUE(owner.CoversScreen());
    EXPECT_FALSE(owner.NeedsSceneBelow());
    // Set by hand in place of a real transition, to test the flag's effect alone.
    owner.transitioning = true;
    EXPECT_TRUE(owner.NeedsSceneBelow());
    owner.transitioning = false;
    // 40 steps are 2.5 s, ample for the fade to reach its ceiling and stop there.
    for (int i = 0; i < 40; ++i) owner.Update(kStep);
    EXPECT_FLOAT_EQ(blur->GetAlpha(), 0.85f);
    EXPECT_FALSE(owner.NeedsSceneBelow());
    EXPECT_TRUE(owner.RenderBackdrop(math::Vec2(0.0f, 0.0f), 1.0f));
    EXPECT_EQ(source.renders, 1);  // captured once
}

TEST_F(PopupBackdropTest, BlurFadesInAndOutAtItsRates) {
    PlainPopup owner;
    owner.Open("", "blur");
    auto* blur = dynamic_cast<HOMBlurBackdrop*>(owner.GetBackdrop());
    ASSERT_NE(blur, nullptr);
    owner.Update(kStep);
    EXPECT_FLOAT_EQ(blur->GetAlpha(), 0.125f);  // 2 per second
    // Eleven steps at 0.125 would give 1.375, so the alpha is held at the kind's maximum.
    for (int i = 0; i < 10; ++i) owner.Update(kStep);
    EXPECT_FLOAT_EQ(blur->GetAlpha(), 0.67f);
    owner.Close("");
    ASSERT_EQ(owner.GetBackdrop(), blur);  // the only blur fades out
    EXPECT_TRUE(blur->IsFadingOut());
    EXPECT_TRUE(owner.closed);  // no transition: closed at once, the blur fades on
    // 0.67 / 3 = 0.223 s: three steps leave it, the fourth ends it.
    for (int i = 0; i < 3; ++i) owner.Update(kStep);
    ASSERT_NE(owner.GetBackdrop(), nullptr);
    // Each step takes off 0.1875: 0.67, 0.4825, 0.295, 0.1075, then below zero. The owner drops
    // the backdrop within this update, so the owner is asked and not `blur`.
    owner.Update(kStep);
    EXPECT_EQ(owner.GetBackdrop(), nullptr);
}

TEST_F(PopupBackdropTest, NewerBlurSuppressesTheOlderAndHandsBackWhenItGoes) {
    PlainPopup a_owner, b_owner;
    a_owner.Open("", "blur");
    auto* a = dynamic_cast<HOMBlurBackdrop*>(a_owner.GetBackdrop());
    ASSERT_NE(a, nullptr);
    for (int i = 0; i < 4; ++i) a_owner.Update(kStep);
    EXPECT_FLOAT_EQ(a->GetAlpha(), 0.5f);

    // The test holds this blur itself instead of opening b_owner, so stopping and destroying it
    // can be separate steps.
    std::unique_ptr<HOMBlurBackdrop> b = MakeBlur("blur_less", b_owner);
    ASSERT_NE(b, nullptr);
    b->Start();
    EXPECT_FLOAT_EQ(b->GetAlpha(), 0.5f);  // starts where the older one stood
    EXPECT_TRUE(a->IsSuppressed());
    EXPECT_FALSE(b->IsSuppressed());
    a_owner.Update(kStep);
    EXPECT_FLOAT_EQ(a->GetAlpha(), 0.5f);                  // suppressed: no fading
    EXPECT_TRUE(a->Render(math::Vec2(0.0f, 0.0f), 1.0f));  // draws nothing, answers true
    // Stop while both live: done at once.
    b->Stop();
    EXPECT_TRUE(b->IsDone());
    b.reset();
    EXPECT_FALSE(a->IsSuppressed());
    // The fade goes on from the frozen 0.5 and adds one step of 0.125.
    a_owner.Update(kStep);
    EXPECT_FLOAT_EQ(a->GetAlpha(), 0.625f);
    // The live list is shared by all blurs; a count of one shows that b took itself off when it
    // was destroyed.
    EXPECT_EQ(HOMBlurBackdrop::LiveList().Count(), 1);
}

}  // namespace
