// What the OpenGL device keeps in memory: a vertex ring that starts small and grows under a
// large draw (later draws still read the right buffer), and managed pictures moved into the
// device before their first use (no CPU copy left, the same texels drawn and read back).
#include "gl_test_fixture.h"
#include "platform/d3d8/device_base.h"
#include "platform/switches.h"

namespace {

// Each test with the ring kept mapped (buffer storage) and with a mapping per room.
class GlMemoryTest : public GlDeviceTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        setenv(platform::switches::name::kGlStream, GetParam(), 1);
        GlDeviceTest::SetUp();
    }
    void TearDown() override {
        GlDeviceTest::TearDown();
        unsetenv(platform::switches::name::kGlStream);
    }

    void FlatStates() {
        EngineStates();
        dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
        dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg2);
        dev_->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg2);
    }

    // `quads` quads through the stream, all at one place but the last.
    Result StreamQuads(uint32_t quads, uint32_t color, float x) {
        void* room = nullptr;
        Result r = dev_->LockStream(quads * 4, sizeof(ScreenVertex), &room);
        if (Failed(r)) return r;
        auto* v = static_cast<ScreenVertex*>(room);
        for (uint32_t q = 0; q < quads; ++q) {
            ScreenVertex six[6];
            const float at = q + 1 == quads ? x : 60.0f;
            Quad(at, 1, at + 2, 3, color, six);
            std::copy(six, six + 4, v + q * 4);
        }
        return dev_->DrawStream(PrimitiveType::TriangleList, quads * 2, quads * 4, nullptr,
                                hint::Quads);
    }
};

INSTANTIATE_TEST_SUITE_P(Ways, GlMemoryTest, ::testing::Values("persistent", "map"));

TEST_P(GlMemoryTest, TheRingGrowsUnderLargeDrawsAndLaterDrawsReadTheNewBuffer) {
    // Small draws first (the attribute pointers set on the first buffer), then draws of rising
    // size, each larger than a section of the ring before it; a small draw after each.
    FlatStates();
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    DrawQuad(0, 10, 2, 12, 0xFF0000FF);
    ASSERT_EQ(StreamQuads(2, 0xFF00FFFF, 0), kOk);
    const uint32_t sizes[] = {3000, 6000, 12000, 16000};  // 336 KB to 1.8 MB of vertices
    float x = 4;
    for (uint32_t quads : sizes) {
        ASSERT_EQ(StreamQuads(quads, 0xFFFF0000, x), kOk);
        DrawQuad(x, 10, x + 2, 12, 0xFF00FF00);
        x += 4;
    }
    // Indexed draws grow the index ring the same way: 16,384 quads (all 16-bit indices).
    const uint32_t quads = 16384;
    std::vector<ScreenVertex> corners(4 * quads);
    std::vector<uint16_t> indices;
    for (uint32_t q = 0; q < quads; ++q) {
        ScreenVertex six[6];
        Quad(60, 20, 62, 22, 0xFFFFFF00, six);
        std::copy(six, six + 4, &corners[q * 4]);
        for (uint32_t i : {0u, 1u, 2u, 3u, 2u, 1u}) indices.push_back(uint16_t(q * 4 + i));
    }
    ASSERT_EQ(dev_->DrawIndexedPrimitiveUP(PrimitiveType::TriangleList, 0, quads * 4, quads * 2,
                                           indices.data(), Format::Index16, corners.data(),
                                           sizeof(ScreenVertex)),
              kOk);
    DrawQuad(0, 30, 2, 32, 0xFFFF00FF);
    dev_->EndScene();
    const auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 1, 11), 0xFF0000FF);
    EXPECT_PIXEL(At(px, 1, 2), 0xFF00FFFF);
    for (uint32_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        EXPECT_PIXEL(At(px, 5 + 4 * i, 2), 0xFFFF0000);
        EXPECT_PIXEL(At(px, 5 + 4 * i, 11), 0xFF00FF00);
    }
    EXPECT_PIXEL(At(px, 61, 21), 0xFFFFFF00);
    EXPECT_PIXEL(At(px, 1, 31), 0xFFFF00FF);
    EXPECT_PIXEL(At(px, 30, 40), 0xFF000000);
}

TEST_P(GlMemoryTest, FramesAfterTheRingGrewDrawLikeTheFirst) {
    // Many frames of many small draws, a large one in the middle: each frame's picture is the
    // same wherever in the ring (and in which buffer) its vertices were.
    FlatStates();
    std::vector<uint32_t> first;
    for (int frame = 0; frame < 12; ++frame) {
        dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
        dev_->BeginScene();
        if (frame == 5) {
            ASSERT_EQ(StreamQuads(16000, 0xFF808080, 62), kOk);
        }
        for (uint32_t i = 0; i < 300; ++i) {
            const float x = float(i % 30) * 2, y = float(i / 30) * 4;
            DrawQuad(x, y, x + 2, y + 3, 0xFF000000u | (i * 0x010305u));
        }
        dev_->EndScene();
        const auto px = BackBuffer();
        if (frame == 0) first = px;
        if (frame == 5) continue;  // its large draw adds a quad
        ASSERT_EQ(px.size(), first.size());
        EXPECT_TRUE(std::equal(px.begin(), px.end(), first.begin())) << frame;
    }
}

TEST_F(GlDeviceTest, APictureMovedIntoTheDeviceBeforeItsFirstUseKeepsNoCpuCopy) {
    struct Case {
        Format format;
        Pool pool;
        uint32_t usage;
        bool dropped;
    } cases[] = {
        {Format::A8R8G8B8, Pool::Managed, 0, true},
        {Format::A4R4G4B4, Pool::Managed, 0, true},
        {Format::R5G6B5, Pool::Managed, 0, false},  // converted on the way: kept
        {Format::A8R8G8B8, Pool::Default, usage::Dynamic, false},
    };
    const std::vector<uint32_t> texels = {0xFF102030, 0xFFFFEEDD, 0xFF000000, 0xFF345678};
    for (const Case& c : cases) {
        Texture* t = nullptr;
        ASSERT_EQ(dev_->CreateTexture(2, 2, 1, c.usage, c.format, c.pool, &t), kOk);
        LockedRect lr;
        ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
        FromArgb(c.format, texels.data(), 2, 2, static_cast<uint8_t*>(lr.bits),
                 static_cast<uint32_t>(lr.pitch));
        t->UnlockRect(0);
        t->PreLoad();
        auto* impl = dynamic_cast<detail::TextureImpl*>(t);
        ASSERT_NE(impl, nullptr);
        EXPECT_EQ(impl->cpuDropped, c.dropped) << int(c.format);
        EXPECT_EQ(impl->cpu.empty(), c.dropped) << int(c.format);
        // Drawn and read back as written.
        std::vector<uint32_t> expected(4);
        std::vector<uint8_t> bits(64);
        FromArgb(c.format, texels.data(), 2, 2, bits.data(), 8);
        ToArgb(c.format, bits.data(), 8, 2, 2, expected.data());
        EngineStates();
        dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
        dev_->SetRenderState(RenderState::AlphaTestEnable, 0);
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
        dev_->SetTexture(0, t);
        dev_->BeginScene();
        DrawQuad(0, 0, 2, 2, 0xFFFFFFFF);
        dev_->EndScene();
        const auto px = BackBuffer();
        for (uint32_t i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            EXPECT_PIXEL(At(px, i % 2, i / 2) & 0xFFFFFF, expected[i] & 0xFFFFFF);
        }
        Surface* s = nullptr;
        t->GetSurfaceLevel(0, &s);
        EXPECT_EQ(d3d8test::ReadPixels(s), expected) << int(c.format);
        // A copy made again only to be read is let go again after the read.
        EXPECT_EQ(impl->cpuDropped, c.dropped) << int(c.format);
        EXPECT_EQ(impl->cpu.empty(), c.dropped) << int(c.format);
        s->Release();
        dev_->SetTexture(0, nullptr);
        t->Release();
    }
}

}  // namespace
