// The outline of the title font in the program on the OpenGL renderer: the main menu's welcome
// line, drawn by its label, has a smooth black outline (the outline's edge fades over the
// background) instead of a hard one-pixel ring whose diagonal edges step. The title font's
// drop shadow is switched off first, so that every dark pixel around the text is outline.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "shell/console.h"
#include "support/image_compare.h"
#include "support/program_frames.h"
#include "support/showcase_harness.h"
#include "uikit/ui_manager.h"
#include "uikit/ui_widget.h"

namespace {

using vt_test::Channel;

class TitleOutline : public harness::ShowcaseFrames {};

TEST_F(TitleOutline, WelcomeLineHasASmoothOutline) {
    StartProgram();
    Move(4, 760);
    ASSERT_EQ(GetConsole().Command("ResizeFont('TitleFont', 'DejaVu Sans', 0, 28, 700, false)"), 1);
    ui::UIWidget* welcome = GetUIMan()->GetWidget("WelcomeText");
    ASSERT_NE(welcome, nullptr);
    ASSERT_EQ(welcome->GetFont(), "TitleFont");
    ASSERT_FALSE(welcome->GetText().empty());

    // The same frame without and with the line: the first is the background of the second.
    welcome->SetIsVisible(false);
    ASSERT_TRUE(RunFrames(1));
    const vt_test::Picture background = Shot();
    welcome->SetIsVisible(true);
    ASSERT_TRUE(RunFrames(1));
    const vt_test::Picture text = Shot();
    if (const std::string kept = vt_test::KeptOutputPath("title_outline.png"); !kept.empty())
        vt_test::WritePng(kept, text);

    const int x0 = int(welcome->GetPosition().x * 1024.0f);
    const int y0 = int(welcome->GetPosition().y * 768.0f);
    const int x1 = std::min(1024, x0 + int(welcome->GetSize().x * 1024.0f));
    const int y1 = std::min(768, y0 + int(welcome->GetSize().y * 768.0f));
    // A pixel of black laid over the background with opacity a keeps (1 - a) of every channel.
    int solid = 0, partial = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const uint32_t b = background.At(x, y), p = text.At(x, y);
            float lo = 2.0f, hi = -1.0f;
            bool usable = true;
            for (int i = 0; i < 3; ++i) {
                if (Channel(b, i) < 40) usable = false;
                const float kept = float(Channel(p, i)) / float(std::max(1, Channel(b, i)));
                lo = std::min(lo, kept);
                hi = std::max(hi, kept);
            }
            if (!usable || hi - lo > 0.08f) continue;
            if (hi < 0.1f)
                ++solid;
            else if (lo > 0.2f && hi < 0.8f)
                ++partial;
        }
    // Thirty-odd letters: hundreds of outline pixels, and a hard ring has no partial ones.
    EXPECT_GT(solid, 300);
    EXPECT_GT(partial, 300);
    EXPECT_GT(partial * 3, solid) << solid << " solid, " << partial << " partial";
}

}  // namespace
