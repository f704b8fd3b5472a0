// Render-to-texture caches: creation, rendering, loss and recreation, saved pixels, blur.
#include "platform/d3d8/formats.h"
#include "render/dx8_image_cache.h"
#include "support/render_fixture.h"

using namespace rendertest;

namespace {

// Tests caches that draw into a texture, keep a copy of its pixels and blur it, with a fresh fake
// renderer for each test. Create makes the target, a BeginRender and EndRender pair fills it and
// marks it as holding a picture, SaveContents copies that picture and RestoreContents puts it back
// after a device loss has taken the target. Results are read back through Pixels(), which turns
// the target's format into ARGB.
class ImageCacheTest : public FakeRenderer {
protected:
    void SetUp() override { ASSERT_TRUE(Start()); }

    // The target's pixels as ARGB words.
    std::vector<uint32_t> Pixels(DX8ImageCache& c) {
        // GetSurfaceLevel adds a reference, which the Release below gives back. A surface still
        // held would block a later device reset. The cache must have a target, as the texture
        // pointer is not checked.
        d3d8::Surface* s = nullptr;
        c.GetTexture()->GetSurfaceLevel(0, &s);
        d3d8::SurfaceDesc d;
        s->GetDesc(&d);
        std::vector<uint32_t> out(size_t(d.width) * d.height);
        d3d8::LockedRect lr;
        s->LockRect(&lr, nullptr, d3d8::lock::ReadOnly);
        d3d8::ToArgb(d.format, static_cast<const uint8_t*>(lr.bits), uint32_t(lr.pitch), d.width,
                     d.height, out.data());
        s->UnlockRect();
        s->Release();
        return out;
    }
};

TEST_F(ImageCacheTest, RenderingZeroesTheLetterboxAndPutsItBack) {
    DX8ImageCache cache;
    cache.Create(256, 128, 32);
    ASSERT_TRUE(cache.HasTarget());
    EXPECT_FALSE(cache.SaveContents());  // nothing rendered yet
    // The quad builders add these globals to each position, so inside a texture they must be zero
    // or the picture would be shifted.
    LetterboxX = 40;
    LetterboxY = 12;
    ASSERT_TRUE(cache.BeginRender());
    EXPECT_EQ(LetterboxX, 0);
    EXPECT_EQ(LetterboxY, 0);
    cache.Clear(0xFF204060);
    cache.EndRender();
    EXPECT_EQ(LetterboxX, 40);
    EXPECT_EQ(LetterboxY, 12);
    EXPECT_TRUE(cache.HasContents());
    EXPECT_EQ(Pixels(cache)[0], 0xFF204060u);
    LetterboxX = LetterboxY = 0;
}

TEST_F(ImageCacheTest, ACacheIsListedOnceAndLeavesTheListWhenDestroyed) {
    {
        DX8ImageCache cache;
        g_->RegisterImageCache(&cache);
        g_->RegisterImageCache(&cache);
        EXPECT_EQ(std::count(g_->GetImageCaches().begin(), g_->GetImageCaches().end(), &cache), 1);
        EXPECT_EQ(g_->GetImageCaches().back(), &cache);
    }
    // The destructor has to take the cache off the list, or the renderer would keep a pointer to a
    // dead object.
    EXPECT_TRUE(g_->GetImageCaches().empty());
}

TEST_F(ImageCacheTest, LostTargetIsRecreatedByTheNextRender) {
    // Users see the cache through the interface: whether it holds a finished picture too.
    std::unique_ptr<ImageCache> base(g_->CreateImageCache(256, 128, 32));
    auto& cache = static_cast<DX8ImageCache&>(*base);
    EXPECT_FALSE(base->HasContents());
    ASSERT_TRUE(base->BeginRender());
    base->EndRender();
    EXPECT_TRUE(base->HasContents());
    ASSERT_TRUE(base->SaveContents());
    g_->OnDeviceLost();
    EXPECT_FALSE(cache.HasTarget());
    EXPECT_FALSE(base->HasContents());
    // OnDeviceRestored is left out on purpose, so BeginRender itself has to recreate the target.
    ASSERT_TRUE(g_->ResetDevice(1024, 768, false));
    ASSERT_TRUE(base->BeginRender());
    EXPECT_TRUE(LogCapture::Has("recreating render target 256x128"));
    base->EndRender();
    // Creating again drops the picture but not the saved copy, which still fits because the size
    // is the same.
    base->Create(256, 128, 32);
    EXPECT_FALSE(base->HasContents());
    ASSERT_TRUE(base->RestoreContents());
    EXPECT_TRUE(base->HasContents());
}

TEST_F(ImageCacheTest, NoRenderWhileTheDeviceIsLost) {
    DX8ImageCache cache;
    cache.Create(64, 64, 32);
    g_->ReleaseDevice();
    EXPECT_FALSE(cache.BeginRender());
    EXPECT_FALSE(cache.RestoreContents());
}

TEST_F(ImageCacheTest, SavedPixelsSurviveALostDeviceForEveryDepth) {
    for (int bits : {32, 16, 8}) {
        DX8ImageCache cache;
        cache.Create(16, 8, bits);
        ASSERT_TRUE(cache.HasTarget()) << bits;
        ASSERT_TRUE(cache.BeginRender());
        cache.Clear(0xFF00FF00);
        cache.EndRender();
        // A shallow format may not hold the clear colour exactly, so the comparison is with the
        // pixels as stored, not with 0xFF00FF00.
        const std::vector<uint32_t> before = Pixels(cache);
        ASSERT_TRUE(cache.SaveContents()) << bits;
        g_->OnDeviceLost();
        ASSERT_TRUE(g_->ResetDevice(1024, 768, false));
        g_->OnDeviceRestored();
        // The restored device gives the cache an empty target; the picture returns only with
        // RestoreContents.
        EXPECT_FALSE(cache.HasContents());
        ASSERT_TRUE(cache.RestoreContents()) << bits;
        EXPECT_TRUE(cache.HasContents());
        EXPECT_EQ(Pixels(cache), before) << bits;
    }
}

TEST_F(ImageCacheTest, RestoreRefusesASizeChange) {
    DX8ImageCache cache;
    cache.Create(16, 16, 32);
    ASSERT_TRUE(cache.BeginRender());
    cache.EndRender();
    ASSERT_TRUE(cache.SaveContents());
    cache.Create(32, 16, 32);
    EXPECT_FALSE(cache.RestoreContents());
}

TEST_F(ImageCacheTest, ConvolveAveragesOverTheKernelAndDarkensEdges) {
    DX8ImageCache cache;
    cache.Create(4, 4, 32);
    ASSERT_TRUE(cache.BeginRender());
    cache.Clear(0xFF909090);  // 144 in every colour channel
    cache.EndRender();
    const int ones[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    // With 0 as the last argument the divisor is the kernel's sum, here 9.
    cache.Convolve(ones, 3, 3, 0);
    const std::vector<uint32_t> px = Pixels(cache);
    EXPECT_EQ(px[5], 0xFF909090u);                   // interior: 9 samples / 9
    // Samples outside the picture count as zero while the divisor stays 9: 144 * 4 / 9 = 64 =
    // 0x40. Alpha is blurred too: 255 * 4 / 9 = 113 = 0x71.
    EXPECT_EQ(px[0], 0x71404040u);                   // corner: 4 samples / 9
    EXPECT_EQ(px[1] & 0xFF, uint32_t(144 * 6 / 9));  // edge: 6 samples / 9

    // A 2 x 2 kernel samples rows y-1..y and columns x-1..x: the top-left pixel sees one.
    cache.BeginRender();
    cache.Clear(0xFF909090);
    cache.EndRender();
    const int two[4] = {1, 1, 1, 1};
    cache.Convolve(two, 2, 2, 4);
    const std::vector<uint32_t> p2 = Pixels(cache);
    // One sample of 144 over the divisor 4 gives 36. Pixel 5, at column 1 and row 1, has all four
    // samples and keeps 144.
    EXPECT_EQ(p2[0] & 0xFF, 144u / 4);
    EXPECT_EQ(p2[5] & 0xFF, 144u);
}

TEST_F(ImageCacheTest, ConvolveWorksOnSixteenBitTargetsWithoutOverrun) {
    DX8ImageCache cache;
    cache.Create(8, 4, 16);
    ASSERT_TRUE(cache.HasTarget());
    ASSERT_TRUE(cache.BeginRender());
    cache.Clear(0xFF909090);
    cache.EndRender();
    const std::vector<uint32_t> before = Pixels(cache);
    const int ones[9] = {1, 1, 1, 1, 1, 1, 1, 1, 1};
    cache.Convolve(ones, 3, 3, 0);
    const std::vector<uint32_t> after = Pixels(cache);
    ASSERT_EQ(after.size(), 32u);
    // Pixel 9 is column 1, row 1 of a picture 8 wide, the first with all nine samples inside.
    EXPECT_EQ(after[9], before[9]);                // interior: the average of equal pixels
    EXPECT_LT(after[0] & 0xFF, before[0] & 0xFF);  // corner darkens
}

TEST_F(ImageCacheTest, FailedCreationLeavesAnUnusableCache) {
    DX8ImageCache cache;
    cache.Create(0, 0, 32);
    EXPECT_FALSE(cache.HasTarget());
    EXPECT_TRUE(LogCapture::Has("unable to check texture requirements for render to texture 0, 0"));
    // Without a target these calls must do nothing; the test passes here by not crashing.
    cache.Clear(0);
    cache.BindTexture(0);
    EXPECT_FALSE(cache.SaveContents());
}

TEST_F(ImageCacheTest, FailedStepsAreLoggedAndCopiesFailCleanly) {
    // Only one creation fails. The cache keeps the requested size and depth, so BeginRender can
    // try again without another Create.
    fake_->FailNext("CreateTexture", d3d8::kOutOfVideoMemory, 1);
    DX8ImageCache cache;
    cache.Create(64, 32, 32);
    EXPECT_FALSE(cache.HasTarget());
    EXPECT_TRUE(LogCapture::Has("unable to create render to texture 64, 32"));
    // The next render makes it again.
    ASSERT_TRUE(cache.BeginRender());
    cache.EndRender();
    fake_->FailNext("CopyRects", d3d8::kInvalidCall, 1);
    EXPECT_FALSE(cache.SaveContents());
    // A failed copy leaves the rendered picture in place, so saving again works without rendering
    // first.
    EXPECT_TRUE(cache.SaveContents());
}

}  // namespace
