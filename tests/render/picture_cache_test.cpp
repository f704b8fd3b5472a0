// The resource manager's textures as a cache bounded in bytes: pictures not used in the last
// frames go, the least recently used first, until the rest fits; a released picture comes back
// when next drawn or read, and a damaged one still fails with its reason.
#include <memory>
#include <string>
#include <vector>

#include "core/frame_timer.h"
#include "core/res_man.h"
#include "render/dx8_surface.h"
#include "render/image.h"
#include "support/image_files.h"
#include "support/render_fixture.h"
#include "support/test_files.h"

using namespace rendertest;

namespace {

constexpr size_t kPicture = 64 * 64 * 4;  // the texture of one 64 x 64 picture

class PictureCache : public FakeRenderer {
protected:
    void SetUp() override {
        res::ResMan::GetInstance().GetResources().Clear();
        ASSERT_TRUE(Start());
    }
    void TearDown() override {
        res::ResMan::GetInstance().SetCacheLimit(res::ResMan::kDefaultCacheBytes);
        images_.clear();
        FakeRenderer::TearDown();
        res::ResMan::GetInstance().GetResources().Clear();
    }
    // A 64 x 64 picture of one colour, loaded and held (as a sprite set holds its pictures).
    Image* Hold(const std::string& name, uint32_t argb) {
        const std::string path = dir_ + "/" + name + ".tga";
        WriteFile(path, SolidTga(64, 64, argb, false));
        images_.emplace_back(g_->LoadImage(path));
        return images_.back().get();
    }
    static Dx8Surface* SurfaceOf(Image* image) {
        return static_cast<Dx8Surface*>(image->GetSurface());
    }
    static void PassFrames(int n) {
        for (int i = 0; i < n; ++i) FrameTimer::GetInstance().Update();
    }
    static uint32_t FirstPixel(Image* image) {
        std::unique_ptr<uint32_t[]> px(image->GetSurface()->GetPixels());
        return px ? px[0] : 0u;
    }

    vt_test::TempFolder temp_{"picture_cache"};
    std::string dir_ = temp_.Path();
    std::vector<std::unique_ptr<Image>> images_;
};

TEST_F(PictureCache, TheLeastRecentlyUsedGoFirstUntilTheRestFits) {
    res::ResMan& rm = res::ResMan::GetInstance();
    std::vector<Image*> held;
    for (int i = 0; i < 5; ++i)
        held.push_back(Hold("pic" + std::to_string(i), 0xFF000000u | (0x10u * uint32_t(i))));
    ASSERT_EQ(rm.GetHeldBytes(), 5 * kPicture);
    // Used last to first: pic4 is the least recently used, then pic3.
    for (int i = 4; i >= 0; --i) {
        ASSERT_TRUE(g_->BeginFrame());
        g_->SetTexture(0, held[size_t(i)]);
        g_->EndFrame();
        PassFrames(1);
    }
    rm.SetCacheLimit(3 * kPicture);
    EXPECT_EQ(rm.Trim(), 0);  // all of them used lately
    PassFrames(res::ResMan::kKeepFrames + 1);
    LogCapture::Lines().clear();
    EXPECT_EQ(rm.Trim(), 2);
    EXPECT_TRUE(LogCapture::Has("Released 2 resources not used lately (32 KiB)"));
    EXPECT_EQ(rm.GetHeldBytes(), 3 * kPicture);
    for (int i = 0; i < 5; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(SurfaceOf(held[size_t(i)])->GetTexture() == nullptr, i >= 3);
        // Still filed and still held by its image: nothing a caller sees went away.
        EXPECT_EQ(rm.Find(held[size_t(i)]->GetName()), held[size_t(i)]->GetSurface());
    }
    EXPECT_EQ(rm.Trim(), 0);  // it fits now

    // Drawn again: made again from its file, as it was.
    ASSERT_TRUE(g_->BeginFrame());
    fake_->ClearCalls();
    g_->SetTexture(0, held[4]);
    EXPECT_EQ(Calls("SetTexture(0,texture)"), 1);
    g_->EndFrame();
    EXPECT_NE(SurfaceOf(held[4])->GetTexture(), nullptr);
    EXPECT_EQ(FirstPixel(held[3]), 0xFF000030u);  // a read brings one back too
    EXPECT_EQ(FirstPixel(held[4]), 0xFF000040u);
}

TEST_F(PictureCache, RecentKeptAndUnfiledPicturesAreNeverReleased) {
    res::ResMan& rm = res::ResMan::GetInstance();
    Image* old = Hold("old", 0xFF112233u);
    Image* kept = Hold("kept", 0xFF445566u);
    SurfaceOf(kept)->keepLoaded = true;
    // A picture made from bytes in memory has no file to come back from.
    const std::vector<uint8_t> bytes = SolidTga(64, 64, 0xFF778899u, false);
    std::unique_ptr<Image> memory(g_->CreateImage(bytes.data(), unsigned(bytes.size())));
    ASSERT_NE(memory, nullptr);
    PassFrames(res::ResMan::kKeepFrames + 1);
    // Loaded in this frame (a screen's load-ahead): as recent as one drawn.
    Image* fresh = Hold("fresh", 0xFF000001u);
    rm.SetCacheLimit(0);
    EXPECT_EQ(rm.Trim(), 1);
    EXPECT_EQ(SurfaceOf(old)->GetTexture(), nullptr);
    EXPECT_NE(SurfaceOf(kept)->GetTexture(), nullptr);
    EXPECT_NE(SurfaceOf(fresh)->GetTexture(), nullptr);
    EXPECT_NE(SurfaceOf(memory.get())->GetTexture(), nullptr);
    // Another image taking an old picture counts as a use.
    PassFrames(res::ResMan::kKeepFrames + 1);
    std::unique_ptr<Image> again(g_->LoadImage(fresh->GetName()));
    EXPECT_EQ(rm.Trim(), 0);
    EXPECT_NE(SurfaceOf(fresh)->GetTexture(), nullptr);
}

TEST_F(PictureCache, AReleasedPictureDamagedSinceFailsWithItsReason) {
    res::ResMan& rm = res::ResMan::GetInstance();
    Image* picture = Hold("damaged", 0xFF336699u);
    PassFrames(res::ResMan::kKeepFrames + 1);
    rm.SetCacheLimit(0);
    ASSERT_EQ(rm.Trim(), 1);
    WriteFile(picture->GetName(), std::vector<uint8_t>{0x89, 'P', 'N', 'G', 1, 2, 3});
    LogCapture::Lines().clear();
    ASSERT_TRUE(g_->BeginFrame());
    fake_->ClearCalls();
    g_->SetTexture(0, picture);
    EXPECT_EQ(Calls("SetTexture(0,null)"), 1);
    g_->EndFrame();
    EXPECT_EQ(picture->GetSurface()->GetState(), res::ResourceFile::STATE_FAILED);
    EXPECT_TRUE(LogCapture::Has("Failed to loaded texture"));
    EXPECT_EQ(rm.GetHeldBytes(), 0u);
    EXPECT_EQ(rm.Trim(), 0);
}

}  // namespace
