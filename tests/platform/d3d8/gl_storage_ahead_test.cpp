// Texture storage made ahead on the OpenGL device's own thread: the next texture of the asked
// size and format takes it, shows what is written into it and zeros elsewhere; small textures,
// sizes whose released storage is kept and render targets are not made ahead; storage never
// taken joins the released storage after a while; VT_GL_STORAGE_AHEAD=0 makes none ahead.
#include <chrono>
#include <thread>

#include "gl_test_fixture.h"
#include "platform/d3d8/device_base.h"
#include "platform/d3d8/gl_internal.h"
#include "platform/switches.h"

namespace {

class GlStorageAheadTest : public GlDeviceTest {
protected:
    void SetUp() override {
        GlDeviceTest::SetUp();
        gl_ = dynamic_cast<gl::GlDevice*>(dev_);
        ASSERT_NE(gl_, nullptr);
    }

    // Waits (at most 20 s) until storage of that size and format is no longer being made.
    bool Made(uint32_t w, uint32_t h, Format f) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        while (gl_->IsPreparingTexture(w, h, f)) {
            if (std::chrono::steady_clock::now() > until) return false;
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return true;
    }

    Texture* Make(uint32_t w, uint32_t h, Format f, uint32_t use = 0, Pool pool = Pool::Managed) {
        Texture* t = nullptr;
        EXPECT_EQ(dev_->CreateTexture(w, h, 1, use, f, pool, &t), kOk);
        return t;
    }

    // The back buffer after a 512 x 512 texture is drawn 1:1 at its top left corner.
    std::vector<uint32_t> Drawn(Texture* t) { return GlDeviceTest::Drawn(t, 512, 512); }

    gl::GlDevice* gl_ = nullptr;
};

TEST_F(GlStorageAheadTest, TheNextTextureOfTheAskedSizeAndFormatTakesTheStorageMadeAhead) {
    // 512 x 512 x 4 bytes: large enough to be made ahead.
    struct Case {
        Format format;
        uint32_t written, shown;  // a texel written, as drawn (no alpha: opaque)
    } cases[] = {
        {Format::A8R8G8B8, 0xFF00FF00, 0x00FF00},
        {Format::X8R8G8B8, 0x0000FF00, 0x00FF00},
    };
    uint32_t made = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.format));
        ASSERT_TRUE(gl_->PrepareTexture(512, 512, c.format));
        ASSERT_TRUE(Made(512, 512, c.format));
        EXPECT_EQ(gl_->GetTexturesMadeAhead(), ++made);
        Texture* t = Make(512, 512, c.format);
        ASSERT_NE(t, nullptr);
        EXPECT_NE(dynamic_cast<detail::TextureImpl*>(t)->glTexture, 0u);
        // Rows written straight in show as written, the rest of the storage as zeros.
        const std::vector<uint32_t> rows(512 * 8, c.written);
        ASSERT_EQ(t->WriteRows(0, 8, rows.data(), 512 * 4, RowsAlpha::Unknown), kOk);
        const auto px = Drawn(t);
        EXPECT_PIXEL(At(px, 0, 0) & 0xFFFFFF, c.shown);
        EXPECT_PIXEL(At(px, kW - 1, 7) & 0xFFFFFF, c.shown);
        EXPECT_PIXEL(At(px, 0, 8) & 0xFFFFFF, 0u);
        // The next texture of that size makes storage of its own: none is left.
        Texture* next = Make(512, 512, c.format);
        EXPECT_NE(dynamic_cast<detail::TextureImpl*>(next)->glTexture,
                  dynamic_cast<detail::TextureImpl*>(t)->glTexture);
        EXPECT_EQ(gl_->GetTexturesMadeAhead(), made);
        t->Release();
        next->Release();
    }
}

TEST_F(GlStorageAheadTest, SmallTexturesAndSizesWhoseReleasedStorageIsKeptAreNotMadeAhead) {
    EXPECT_FALSE(gl_->PrepareTexture(64, 64, Format::A8R8G8B8));  // 16 KiB
    EXPECT_FALSE(gl_->IsPreparingTexture(64, 64, Format::A8R8G8B8));
    Texture* t = Make(512, 512, Format::A8R8G8B8);
    t->Release();  // its storage is kept for the next of its size
    EXPECT_FALSE(gl_->PrepareTexture(512, 512, Format::A8R8G8B8));
    EXPECT_TRUE(gl_->PrepareTexture(512, 256, Format::A8R8G8B8));
    ASSERT_TRUE(Made(512, 256, Format::A8R8G8B8));
    // A render target of the size asked for makes its own (and is cleared as ever).
    Texture* target = Make(512, 256, Format::A8R8G8B8, usage::RenderTarget, Pool::Default);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(gl_->GetTexturesMadeAhead(), 1u);
    Texture* picture = Make(512, 256, Format::A8R8G8B8);
    EXPECT_NE(dynamic_cast<detail::TextureImpl*>(picture)->glTexture, 0u);
    target->Release();
    picture->Release();
}

TEST_F(GlStorageAheadTest, StorageNeverTakenJoinsTheReleasedStorageAfterAWhile) {
    ASSERT_TRUE(gl_->PrepareTexture(512, 512, Format::A8R8G8B8));
    ASSERT_TRUE(Made(512, 512, Format::A8R8G8B8));
    const size_t bytes = 512 * 512 * 4;
    for (int frame = 1; frame < gl::StorageMaker::kKeptFrames; ++frame)
        gl_->TrimKeptTextures(size_t(64) << 20);
    EXPECT_EQ(gl_->PooledTextureBytes(), 0u);
    gl_->TrimKeptTextures(size_t(64) << 20);
    EXPECT_EQ(gl_->PooledTextureBytes(), bytes);
    // Bounded as released storage is; what is left serves the next texture of its size.
    Texture* t = Make(512, 512, Format::A8R8G8B8);
    EXPECT_EQ(gl_->PooledTextureBytes(), 0u);
    t->Release();
    gl_->TrimKeptTextures(0);
    EXPECT_EQ(gl_->PooledTextureBytes(), 0u);
}

TEST_F(GlStorageAheadTest, ADeviceGoingWithStorageAskedForAndMadeLeavesCleanly) {
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(gl_->PrepareTexture(1024, 512 + i, Format::X8R8G8B8));
    ASSERT_TRUE(Made(1024, 512, Format::X8R8G8B8));
    dev_->Release();  // one made, others maybe under way or asked for
    dev_ = MakeDevice(nullptr);
    ASSERT_NE(dev_, nullptr);
    gl_ = dynamic_cast<gl::GlDevice*>(dev_);
    EXPECT_EQ(gl_->GetTexturesMadeAhead(), 0u);
    EXPECT_TRUE(gl_->PrepareTexture(1024, 512, Format::X8R8G8B8));
}

TEST_F(GlStorageAheadTest, TheSwitchTurnsItOff) {
    dev_->Release();
    setenv(platform::switches::name::kGlStorageAhead, "0", 1);
    dev_ = MakeDevice(nullptr);
    unsetenv(platform::switches::name::kGlStorageAhead);
    ASSERT_NE(dev_, nullptr);
    gl_ = dynamic_cast<gl::GlDevice*>(dev_);
    EXPECT_FALSE(gl_->PrepareTexture(1024, 768, Format::X8R8G8B8));
    EXPECT_FALSE(gl_->IsPreparingTexture(1024, 768, Format::X8R8G8B8));
    Texture* t = Make(1024, 768, Format::X8R8G8B8);
    EXPECT_NE(t, nullptr);
    t->Release();
}

}  // namespace
