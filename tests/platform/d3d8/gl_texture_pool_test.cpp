// The OpenGL device's texture pool: a released texture's storage serves the next texture of the
// same size and format (its old texels never show), the pool holds at most its byte limit
// (oldest let go first), gives storage back down to a bound it is given, and is emptied when
// the device is reset; render targets are kept apart, within a limit of their own, and come
// back cleared. A managed picture starts without a CPU copy: a lock makes it (zeros where
// nothing was written, never the old texels).
#include "gl_test_fixture.h"
#include "platform/d3d8/device_base.h"
#include "platform/d3d8/gl_internal.h"
#include "platform/switches.h"

namespace {

constexpr size_t kLimit = 2 * 16 * 16 * 4;  // two 16 x 16 A8R8G8B8 textures

class GlTexturePoolTest : public GlDeviceTest {
protected:
    void SetUp() override {
        setenv(platform::switches::name::kGlTexturePoolBytes, std::to_string(kLimit).c_str(), 1);
        setenv(platform::switches::name::kGlTargetPoolBytes, std::to_string(kLimit).c_str(), 1);
        GlDeviceTest::SetUp();
        gl_ = dynamic_cast<gl::GlDevice*>(dev_);
        ASSERT_NE(gl_, nullptr);
    }
    void TearDown() override {
        GlDeviceTest::TearDown();
        unsetenv(platform::switches::name::kGlTexturePoolBytes);
        unsetenv(platform::switches::name::kGlTargetPoolBytes);
    }

    static GLuint Name(Texture* t) { return dynamic_cast<detail::TextureImpl*>(t)->glTexture; }

    // The texels of the texture's level 0, read back through its surface.
    static std::vector<uint32_t> Read(Texture* t) {
        Surface* s = nullptr;
        t->GetSurfaceLevel(0, &s);
        std::vector<uint32_t> px = d3d8test::ReadPixels(s);
        s->Release();
        return px;
    }

    Texture* Make(uint32_t w, uint32_t h, Format f = Format::A8R8G8B8, uint32_t use = 0,
                  Pool pool = Pool::Managed) {
        Texture* t = nullptr;
        EXPECT_EQ(dev_->CreateTexture(w, h, 1, use, f, pool, &t), kOk);
        return t;
    }

    gl::GlDevice* gl_ = nullptr;
};

TEST_F(GlTexturePoolTest, AReleasedTexturesStorageServesTheNextOfItsSizeAndFormat) {
    Texture* red = MakeTexture(16, 16, Format::A8R8G8B8, std::vector<uint32_t>(256, 0xFFFF0000));
    ASSERT_NE(red, nullptr);
    EXPECT_PIXEL(Drawn(red, 16, 16)[0] & 0xFFFFFF, 0xFF0000u);
    const GLuint storage = Name(red);
    red->Release();
    EXPECT_EQ(gl_->PooledTextureBytes(), 16u * 16 * 4);

    // Another size or format makes its own storage; the kept one waits.
    Texture* other = Make(16, 8);
    Texture* opaque = Make(16, 16, Format::X8R8G8B8);
    EXPECT_NE(Name(other), storage);
    EXPECT_NE(Name(opaque), storage);
    EXPECT_EQ(gl_->PooledTextureBytes(), 16u * 16 * 4);

    // The same size and format takes it, and shows as a new texture: zeroed, not the red.
    Texture* again = Make(16, 16);
    EXPECT_EQ(Name(again), storage);
    EXPECT_EQ(gl_->PooledTextureBytes(), 0u);
    auto px = Drawn(again, 16, 16);
    EXPECT_PIXEL(At(px, 0, 0) & 0xFFFFFF, 0u);
    EXPECT_PIXEL(At(px, 15, 15) & 0xFFFFFF, 0u);
    EXPECT_PIXEL(At(px, 16, 0) & 0xFFFFFF, 0x0000FFu);
    // Rows written straight in show as written.
    const std::vector<uint32_t> green(256, 0xFF00FF00);
    ASSERT_EQ(again->WriteRows(0, 16, green.data(), 64, RowsAlpha::Opaque), kOk);
    px = Drawn(again, 16, 16);
    EXPECT_PIXEL(At(px, 0, 0) & 0xFFFFFF, 0x00FF00u);
    EXPECT_PIXEL(At(px, 15, 15) & 0xFFFFFF, 0x00FF00u);
    for (Texture* t : {other, opaque, again}) t->Release();
}

TEST_F(GlTexturePoolTest, OnlyTexturesWhoseTexelsTheDeviceKeepsStartWithoutACpuCopy) {
    struct Case {
        Format format;
        Pool pool;
        uint32_t usage;
        bool copy;
    } cases[] = {
        {Format::A8R8G8B8, Pool::Managed, 0, false},
        {Format::A4R4G4B4, Pool::Managed, 0, false},
        {Format::R5G6B5, Pool::Managed, 0, true},  // converted on the way up
        {Format::A8R8G8B8, Pool::Default, usage::Dynamic, true},
        {Format::A8R8G8B8, Pool::SystemMem, 0, true},
        {Format::A8R8G8B8, Pool::Default, usage::RenderTarget, true},
    };
    for (const Case& c : cases) {
        Texture* t = Make(8, 8, c.format, c.usage, c.pool);
        ASSERT_NE(t, nullptr);
        auto* impl = dynamic_cast<detail::TextureImpl*>(t);
        EXPECT_EQ(impl->cpu.size(), c.copy ? 8u * impl->pitch : 0u) << int(c.format);
        t->Release();
    }
}

// The CPU copy made by a lock holds zeros where nothing was written, and what was written;
// drawn, the picture shows the same, not the texels its kept storage held before.
TEST_F(GlTexturePoolTest, ALockOnAPictureWithoutACpuCopyReadsWhatWasWrittenAndZerosElsewhere) {
    auto onRedStorage = [&] {
        Texture* red =
            MakeTexture(16, 16, Format::A8R8G8B8, std::vector<uint32_t>(256, 0xFFFF0000));
        EXPECT_PIXEL(Drawn(red, 16, 16)[0] & 0xFFFFFF, 0xFF0000u);
        const GLuint storage = Name(red);
        red->Release();
        Texture* t = Make(16, 16);
        EXPECT_EQ(Name(t), storage);
        EXPECT_TRUE(dynamic_cast<detail::TextureImpl*>(t)->cpu.empty());
        return t;
    };

    // Nothing written: reads and draws as zeros; a copy made only to be read goes again.
    Texture* empty = onRedStorage();
    EXPECT_EQ(Read(empty), std::vector<uint32_t>(256, 0u));
    EXPECT_TRUE(dynamic_cast<detail::TextureImpl*>(empty)->cpu.empty());
    auto px = Drawn(empty, 16, 16);
    for (uint32_t i = 0; i < 256; ++i)
        EXPECT_TRUE(Near(At(px, i % 16, i / 16) & 0xFFFFFF, 0u)) << i;
    empty->Release();

    // A part written through a lock: read back before and after the upload, and drawn.
    Texture* part = onRedStorage();
    LockedRect lr;
    const Rect cell{2, 3, 5, 6};
    ASSERT_EQ(part->LockRect(0, &lr, &cell, 0), kOk);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 3; ++x)
            reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(lr.bits) + y * lr.pitch)[x] =
                0xFF00FF00u;
    ASSERT_EQ(part->UnlockRect(0), kOk);
    std::vector<uint32_t> expected(256, 0u);
    for (int y = 3; y < 6; ++y)
        for (int x = 2; x < 5; ++x) expected[y * 16 + x] = 0xFF00FF00u;
    EXPECT_EQ(Read(part), expected);
    px = Drawn(part, 16, 16);
    for (uint32_t i = 0; i < 256; ++i)
        EXPECT_TRUE(Near(At(px, i % 16, i / 16) & 0xFFFFFF, expected[i] & 0xFFFFFF)) << i;
    EXPECT_TRUE(dynamic_cast<detail::TextureImpl*>(part)->cpu.empty());  // the device's copy
    EXPECT_EQ(Read(part), expected);
    part->Release();
}

TEST_F(GlTexturePoolTest, ARenderTargetsStorageServesTheNextTargetClearedAndPicturesLeaveIt) {
    auto target = [&] {
        return Make(16, 16, Format::A8R8G8B8, usage::RenderTarget, Pool::Default);
    };
    auto fill = [&](Texture* t, uint32_t color) {
        Surface *s = nullptr, *back = nullptr;
        t->GetSurfaceLevel(0, &s);
        dev_->GetRenderTarget(&back);
        ASSERT_EQ(dev_->SetRenderTarget(s, nullptr), kOk);
        dev_->Clear(0, nullptr, clear::Target, color, 1.0f, 0);
        dev_->SetRenderTarget(back, nullptr);
        back->Release();
        s->Release();
    };
    Texture* red = target();
    fill(red, 0xFFFF0000);
    EXPECT_EQ(Read(red), std::vector<uint32_t>(256, 0xFFFF0000u));
    const GLuint storage = Name(red);
    const GLuint framebuffer = dynamic_cast<detail::TextureImpl*>(red)->glFramebuffer;
    red->Release();
    EXPECT_EQ(gl_->PooledTargetBytes(), 16u * 16 * 4);
    EXPECT_EQ(gl_->PooledTextureBytes(), 0u);
    // A picture of the same size and format does not take a target's storage.
    Texture* picture = Make(16, 16);
    EXPECT_NE(Name(picture), storage);

    // The next target takes it, with its framebuffer, and starts as a new one: zeros.
    Texture* again = target();
    EXPECT_EQ(Name(again), storage);
    EXPECT_EQ(dynamic_cast<detail::TextureImpl*>(again)->glFramebuffer, framebuffer);
    EXPECT_EQ(gl_->PooledTargetBytes(), 0u);
    EXPECT_EQ(Read(again), std::vector<uint32_t>(256, 0u));
    auto px = Drawn(again, 16, 16);
    EXPECT_PIXEL(At(px, 0, 0) & 0xFFFFFF, 0u);
    EXPECT_PIXEL(At(px, 15, 15) & 0xFFFFFF, 0u);
    // Rendered into, it shows what was rendered.
    fill(again, 0xFF00FF00);
    px = Drawn(again, 16, 16);
    EXPECT_PIXEL(At(px, 7, 7), 0xFF00FF00);
    again->Release();

    // Targets within their own limit: pictures going through do not push them out.
    Texture* targets[3] = {target(), target(), target()};
    for (Texture* t : targets) t->Release();
    EXPECT_EQ(gl_->PooledTargetBytes(), kLimit);
    for (Texture* t : {picture, Make(16, 16), Make(16, 16)}) t->Release();
    EXPECT_EQ(gl_->PooledTargetBytes(), kLimit);
    EXPECT_EQ(gl_->PooledTextureBytes(), kLimit);
}

TEST_F(GlTexturePoolTest, ThePoolHoldsAtMostItsLimitAndRenderTargetsApart) {
    Texture* made[3] = {Make(16, 16), Make(16, 16), Make(16, 16)};
    const GLuint names[3] = {Name(made[0]), Name(made[1]), Name(made[2])};
    for (Texture* t : made) t->Release();
    EXPECT_EQ(gl_->PooledTextureBytes(), kLimit);  // the first released was let go
    // Larger than the whole limit: never kept; a render target: kept apart.
    Make(32, 32)->Release();
    Make(16, 16, Format::A8R8G8B8, usage::RenderTarget, Pool::Default)->Release();
    EXPECT_EQ(gl_->PooledTextureBytes(), kLimit);
    EXPECT_EQ(gl_->PooledTargetBytes(), 16u * 16 * 4);
    // Newest first.
    Texture* a = Make(16, 16);
    Texture* b = Make(16, 16);
    EXPECT_EQ(Name(a), names[2]);
    EXPECT_EQ(Name(b), names[1]);
    EXPECT_EQ(gl_->PooledTextureBytes(), 0u);
    a->Release();
    b->Release();
}

TEST_F(GlTexturePoolTest, TrimmedToABoundTheOldestStorageGoesAndTargetsStay) {
    Texture* made[2] = {Make(16, 16), Make(16, 16)};
    const GLuint oldest = Name(made[0]), newest = Name(made[1]);
    for (Texture* t : made) t->Release();
    Make(16, 16, Format::A8R8G8B8, usage::RenderTarget, Pool::Default)->Release();
    ASSERT_EQ(gl_->PooledTextureBytes(), kLimit);
    gl_->TrimKeptTextures(kLimit);  // within the bound: all stays
    EXPECT_EQ(gl_->PooledTextureBytes(), kLimit);
    gl_->TrimKeptTextures(kLimit - 1);
    EXPECT_EQ(gl_->PooledTextureBytes(), 16u * 16 * 4);
    EXPECT_EQ(gl_->PooledTargetBytes(), 16u * 16 * 4);
    EXPECT_FALSE(glIsTexture(oldest));  // given back, not only left uncounted
    // What is left still serves the next texture, and draws as a new one.
    Texture* again = Make(16, 16);
    EXPECT_EQ(Name(again), newest);
    EXPECT_PIXEL(Drawn(again, 16, 16)[0] & 0xFFFFFF, 0u);
    again->Release();
    gl_->TrimKeptTextures(0);
    EXPECT_EQ(gl_->PooledTextureBytes(), 0u);
    EXPECT_FALSE(glIsTexture(newest));
    EXPECT_EQ(gl_->PooledTargetBytes(), 16u * 16 * 4);
    Texture* red = MakeTexture(16, 16, Format::A8R8G8B8, std::vector<uint32_t>(256, 0xFFFF0000));
    EXPECT_PIXEL(Drawn(red, 16, 16)[0] & 0xFFFFFF, 0xFF0000u);
    red->Release();
}

TEST_F(GlTexturePoolTest, AResetEmptiesThePool) {
    Make(16, 16)->Release();
    ASSERT_EQ(gl_->PooledTextureBytes(), 16u * 16 * 4);
    PresentParameters pp;
    pp.backBufferWidth = kW;
    pp.backBufferHeight = kH;
    pp.backBufferFormat = Format::X8R8G8B8;
    pp.swapEffect = swap::Discard;
    pp.windowed = true;
    ASSERT_EQ(dev_->Reset(&pp), kOk);
    EXPECT_EQ(gl_->PooledTextureBytes(), 0u);
    // Textures made after the reset still draw.
    Texture* t = MakeTexture(16, 16, Format::A8R8G8B8, std::vector<uint32_t>(256, 0xFF00FF00));
    EXPECT_PIXEL(Drawn(t, 16, 16)[0] & 0xFFFFFF, 0x00FF00u);
    t->Release();
}

}  // namespace
