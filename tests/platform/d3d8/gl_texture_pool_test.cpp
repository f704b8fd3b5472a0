// The OpenGL device's texture pool: a released texture's storage serves the next texture of the
// same size and format (its old texels never show), the pool holds at most its byte limit
// (oldest let go first), and it is emptied when the device is reset.
#include "gl_test_fixture.h"
#include "platform/d3d8/device_base.h"
#include "platform/d3d8/gl_internal.h"

namespace {

constexpr size_t kLimit = 2 * 16 * 16 * 4;  // two 16 x 16 A8R8G8B8 textures

class GlTexturePoolTest : public GlDeviceTest {
protected:
    void SetUp() override {
        setenv("VT_GL_TEXTURE_POOL_BYTES", std::to_string(kLimit).c_str(), 1);
        GlDeviceTest::SetUp();
        gl_ = dynamic_cast<gl::GlDevice*>(dev_);
        ASSERT_NE(gl_, nullptr);
    }
    void TearDown() override {
        GlDeviceTest::TearDown();
        unsetenv("VT_GL_TEXTURE_POOL_BYTES");
    }

    static GLuint Name(Texture* t) { return dynamic_cast<detail::TextureImpl*>(t)->glTexture; }

    Texture* Make(uint32_t w, uint32_t h, Format f = Format::A8R8G8B8, uint32_t use = 0,
                  Pool pool = Pool::Managed) {
        Texture* t = nullptr;
        EXPECT_EQ(dev_->CreateTexture(w, h, 1, use, f, pool, &t), kOk);
        return t;
    }

    // The texture drawn 1:1 at the top left corner, blending and alpha test off.
    std::vector<uint32_t> Drawn(Texture* t, uint32_t w, uint32_t h) {
        EngineStates();
        dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
        dev_->SetRenderState(RenderState::AlphaTestEnable, 0);
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
        dev_->Clear(0, nullptr, clear::Target, 0xFF0000FF, 1.0f, 0);
        dev_->SetTexture(0, t);
        dev_->BeginScene();
        DrawQuad(0, 0, float(w), float(h), 0xFFFFFFFF);
        dev_->EndScene();
        dev_->SetTexture(0, nullptr);
        return BackBuffer();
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

TEST_F(GlTexturePoolTest, ThePoolHoldsAtMostItsLimitAndNoRenderTargets) {
    Texture* made[3] = {Make(16, 16), Make(16, 16), Make(16, 16)};
    const GLuint names[3] = {Name(made[0]), Name(made[1]), Name(made[2])};
    for (Texture* t : made) t->Release();
    EXPECT_EQ(gl_->PooledTextureBytes(), kLimit);  // the first released was let go
    // Larger than the whole limit, or a render target: never kept.
    Make(32, 32)->Release();
    Make(16, 16, Format::A8R8G8B8, usage::RenderTarget, Pool::Default)->Release();
    EXPECT_EQ(gl_->PooledTextureBytes(), kLimit);
    // Newest first.
    Texture* a = Make(16, 16);
    Texture* b = Make(16, 16);
    EXPECT_EQ(Name(a), names[2]);
    EXPECT_EQ(Name(b), names[1]);
    EXPECT_EQ(gl_->PooledTextureBytes(), 0u);
    a->Release();
    b->Release();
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
