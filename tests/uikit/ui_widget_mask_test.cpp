// Widgets with UseMask: the pointer hits only the opaque pixels of the current state's image, a
// state without an image (or without a mask) falls back to state 0's mask, and clicks routed by
// the UI manager follow the same test.
#include <gtest/gtest.h>

#include <vector>

#include "support/widget_fixture.h"

using math::Vec2;
using ui::UIWidget;
using widgettest::ClickAt;
using widgettest::WidgetTest;

namespace {

class WidgetMaskTest : public WidgetTest {
protected:
    void SetUp() override {
        WidgetTest::SetUp();
        PutImage("img/left.tga", 16, 16, Half(true));
        PutImage("img/right.tga", 16, 16, Half(false));
        // 'M' covers (0.2, 0.2)-(0.4, 0.4); its off image is opaque on the left half only.
        panel_ = LoadPanel("ui/mask.ui", R"(Panel = { Name = 'P', Size = { 1, 1 }, Children = {
            { Name = 'M', Pos = { 0.2, 0.2 }, Size = { 0.2, 0.2 }, UseMask = 1,
              MouseOff = 'img/left.tga', MouseOver = 'img/right.tga',
              lmb_release = 'hits = (hits or 0) + 1' },
            { Name = 'Plain', Pos = { 0.6, 0.2 }, Size = { 0.2, 0.2 },
              MouseOff = 'img/left.tga', lmb_release = 'plain = (plain or 0) + 1' },
            { Name = 'Bare', Pos = { 0.6, 0.6 }, Size = { 0.2, 0.2 }, UseMask = 1 } } })");
        ASSERT_NE(panel_, nullptr);
        m_ = panel_->GetWidgetByName("M");
    }
    // 16 x 16 pixels, opaque on one half.
    static std::vector<uint32_t> Half(bool left) {
        std::vector<uint32_t> px(16 * 16, 0);
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x)
                if ((x < 8) == left) px[size_t(y * 16 + x)] = 0xFFFFFFFFu;
        return px;
    }

    UIWidget* panel_ = nullptr;
    UIWidget* m_ = nullptr;
};

}  // namespace

TEST_F(WidgetMaskTest, TheCurrentStatesMaskOrStateZerosDecidesTheHit) {
    const Vec2 left(0.24f, 0.3f), right(0.36f, 0.3f), outside(0.45f, 0.3f);
    struct Case {
        int state;
        bool left, right;
    } cases[] = {
        {0, true, false},  // the off image
        {1, false, true},  // the over image has its own mask
        {2, true, false},  // no click image: state 0's mask
    };
    for (const Case& c : cases) {
        m_->SetCurrentState(c.state);
        EXPECT_EQ(m_->HitTest(left), c.left) << c.state;
        EXPECT_EQ(m_->HitTest(right), c.right) << c.state;
        EXPECT_FALSE(m_->HitTest(outside)) << c.state;
    }
    m_->SetCurrentState(0);
    // Without UseMask the rectangle hits; with it but no image, too.
    UIWidget* plain = panel_->GetWidgetByName("Plain");
    EXPECT_TRUE(plain->HitTest(Vec2(0.76f, 0.3f)));
    plain->SetUseMask(true);
    EXPECT_FALSE(plain->HitTest(Vec2(0.76f, 0.3f)));
    EXPECT_TRUE(plain->HitTest(Vec2(0.64f, 0.3f)));
    EXPECT_TRUE(panel_->GetWidgetByName("Bare")->HitTest(Vec2(0.7f, 0.7f)));
}

TEST_F(WidgetMaskTest, ClicksOnClearPixelsPassThrough) {
    // Only an off image: whatever state the press puts it in, its mask decides.
    panel_->GetWidgetByName("Plain")->SetUseMask(true);
    ClickAt(Vec2(0.64f, 0.3f));
    EXPECT_EQ(Number("plain"), 1.0);
    ClickAt(Vec2(0.76f, 0.3f));
    EXPECT_EQ(Number("plain"), 1.0);
    EXPECT_EQ(panel_->FindWidgetAt(Vec2(0.64f, 0.3f)), panel_->GetWidgetByName("Plain"));
    EXPECT_NE(panel_->FindWidgetAt(Vec2(0.76f, 0.3f)), panel_->GetWidgetByName("Plain"));
}
