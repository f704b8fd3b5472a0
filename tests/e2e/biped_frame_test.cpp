// A biped's bones as the OpenGL renderer draws them (headless through SDL's offscreen driver):
// a one-bone biped with a solid picture fills exactly the band its key puts it in, mirrored
// about its origin when flipped, and a bone's turn and its playing speed show in the pixels.
// The animation is read from the .bpp that ConvertAnimations made of its source.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>

#include "core/vfs.h"
#include "render/dx8_graphics.h"
#include "render/graphics_window.h"
#include "scene/bipeds/biped_anim.h"
#include "scene/bipeds/biped_instance.h"
#include "support/image_compare.h"
#include "support/image_files.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

using math::Vec2;

namespace {

class BipedFrame : public ::testing::Test {
protected:
    void SetUp() override {
        bones::BipedManager::DestroyInstance();
        // One bone 100 px right of the origin and 50 px above it: upright for three frames,
        // then lying towards the left (90 degrees) for three.
        Put("anim/post.sbp",
            "AnimationData = { { Name = 'post', DefaultImg = 'img/red.tga', Frames = {\n"
            "  {Pos={100,-50}}, {Pos={100,-50}}, {Pos={100,-50}},\n"
            "  {Pos={100,-50}, Rot=90}, {Pos={100,-50}, Rot=90}, {Pos={100,-50}, Rot=90} } } }\n");
        ASSERT_TRUE(vt_test::WriteFile(env_.DataFolder() + "/img/red.tga",
                                       rendertest::SolidTga(20, 40, 0xFFFF0000u, true)));
        // The binary form, as the build makes it; the source goes, so the registry holds only
        // what is read back from the .bpp.
        {
            bones::BipedManager converter;
            converter.ConvertAnimations();
        }
        ASSERT_TRUE(vt_test::FileExists(env_.DataFolder() + "/anim/post.bpp"));
        ASSERT_EQ(std::remove((env_.DataFolder() + "/anim/post.sbp").c_str()), 0);
        vfs::FileData data;
        ASSERT_TRUE(vfs::FileSystem::GetInstance().LoadFile("anim/post.bpp", data));
        ASSERT_TRUE(bones::BipedManager::GetInstance()->ReadBinary("anim/post.bpp", data));
        g_ = harness::StartOffscreenRenderer(&window_);
        ASSERT_NE(g_, nullptr);
    }
    void TearDown() override {
        biped_.Clear();
        bones::BipedManager::DestroyInstance();
        harness::StopRenderer(g_);
    }
    void Put(const std::string& name, const std::string& text) {
        ASSERT_TRUE(vt_test::WriteFile(env_.DataFolder() + "/" + name, text));
    }
    vt_test::Picture Draw() {
        vt_test::Picture out;
        EXPECT_TRUE(g_->BeginFrame());
        g_->Clear(0xFF000000u, 1.0f, 0, 1);
        g_->ResetRenderStates();
        biped_.Render(Vec2(0, 0));
        g_->EndFrame();
        EXPECT_TRUE(harness::ReadBackBuffer(out));
        return out;
    }
    // The box of the red pixels; false when there are none.
    static bool RedBox(const vt_test::Picture& p, int& x0, int& y0, int& x1, int& y1) {
        x0 = y0 = 1 << 20;
        x1 = y1 = -1;
        for (int y = 0; y < p.height; ++y)
            for (int x = 0; x < p.width; ++x) {
                const uint32_t c = p.At(x, y);
                if (((c >> 16) & 0xFF) < 128 || ((c >> 8) & 0xFF) > 64) continue;
                x0 = std::min(x0, x);
                y0 = std::min(y0, y);
                x1 = std::max(x1, x + 1);
                y1 = std::max(y1, y + 1);
            }
        return x1 >= 0;
    }

    harness::ShellEnvironment env_;
    HeadlessGraphicsWindow window_;
    Dx8Graphics* g_ = nullptr;
    bones::BipedInstance biped_;
};

TEST_F(BipedFrame, OneBoneFillsItsBandAndMirrorsWhenFlipped) {
    bones::BipedManager* registry = bones::BipedManager::GetInstance();
    ASSERT_NE(registry->Find("post"), nullptr);
    EXPECT_EQ(registry->Find("post")->source_path, "anim/post.bpp");
    ASSERT_TRUE(biped_.SetAnimation("post", false));
    biped_.LoadBoneImages();
    biped_.position = Vec2(0.5f, 0.5f);

    int x0, y0, x1, y1;
    ASSERT_TRUE(RedBox(Draw(), x0, y0, x1, y1));
    // Joint at (612, 334), the 20 x 40 picture upright above it.
    EXPECT_NEAR(x0, 602, 1);
    EXPECT_NEAR(x1, 622, 1);
    EXPECT_NEAR(y0, 294, 1);
    EXPECT_NEAR(y1, 334, 1);

    biped_.SetFlipped(true);
    ASSERT_TRUE(RedBox(Draw(), x0, y0, x1, y1));
    EXPECT_NEAR(x0, 402, 1);
    EXPECT_NEAR(x1, 422, 1);
    EXPECT_NEAR(y0, 294, 1);

    // Speed 30, a tenth of a second: three frames on, the bone lies to the left of its joint
    // (mirrored: to the right), 40 px long and 20 px across.
    biped_.SetFlipped(false);
    EXPECT_TRUE(biped_.Update(0.1f));
    EXPECT_EQ(biped_.GetFrame(), 3);
    ASSERT_TRUE(RedBox(Draw(), x0, y0, x1, y1));
    EXPECT_NEAR(x0, 612 - 40, 1);
    EXPECT_NEAR(x1, 612, 1);
    EXPECT_NEAR(y0, 324, 1);
    EXPECT_NEAR(y1, 344, 1);
}

}  // namespace
