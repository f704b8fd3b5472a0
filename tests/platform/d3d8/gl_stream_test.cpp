// The OpenGL device's vertex stream (quads written in place, a ring with either way of writing),
// the hints a caller gives, the cached OpenGL state, opaque textures drawn without blending and
// managed pictures kept on the GPU only.
#include "gl_test_fixture.h"
#include "platform/d3d8/device_base.h"
#include "platform/switches.h"

namespace {

// Quads as four corners: BuildQuad's first four vertices (0 1 2, 3 2 1 make its triangles).
void Corners(float x0, float y0, float x1, float y1, uint32_t color, ScreenVertex out[4]) {
    ScreenVertex six[6];
    Quad(x0, y0, x1, y1, color, six);
    std::copy(six, six + 4, out);
}

// Runs each test with the ring kept mapped (buffer storage) and with a mapping per room.
class GlStreamTest : public GlDeviceTest, public ::testing::WithParamInterface<const char*> {
protected:
    void SetUp() override {
        setenv(platform::switches::name::kGlStream, GetParam(), 1);
        GlDeviceTest::SetUp();
    }
    void TearDown() override {
        GlDeviceTest::TearDown();
        unsetenv(platform::switches::name::kGlStream);
    }

    // Streams `quads` quads laid out by `make` and draws them.
    template <class Make>
    Result StreamQuads(uint32_t quads, uint32_t hints, Make make) {
        void* room = nullptr;
        Result r = dev_->LockStream(quads * 4, sizeof(ScreenVertex), &room);
        if (Failed(r)) return r;
        auto* v = static_cast<ScreenVertex*>(room);
        for (uint32_t q = 0; q < quads; ++q) make(q, v + q * 4);
        return dev_->DrawStream(PrimitiveType::TriangleList, quads * 2, quads * 4, nullptr,
                                hints | hint::Quads);
    }
};

INSTANTIATE_TEST_SUITE_P(Ways, GlStreamTest, ::testing::Values("persistent", "map"));

TEST_P(GlStreamTest, QuadsDrawTheSamePictureAsTheirSixVertices) {
    // Sub-pixel places, linear filtering, varying colours and a translucent texture: every
    // pixel must match the same quads drawn from six vertices each.
    Texture* t =
        MakeTexture(2, 2, Format::A8R8G8B8, {0xFFFF0000, 0x8000FF00, 0x400000FF, 0xFFFFFFFF});
    auto place = [](uint32_t q, float* x, float* y) {
        *x = 3.3f + float(q % 5) * 11.7f;
        *y = 2.6f + float(q / 5) * 9.45f;
    };
    auto color = [](uint32_t q) { return 0xFF204080u + q * 0x00050B03u; };
    std::vector<uint32_t> pictures[2];
    for (int way = 0; way < 2; ++way) {
        EngineStates();
        dev_->SetTexture(0, t);
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Linear);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Linear);
        dev_->Clear(0, nullptr, clear::Target, 0xFF101010, 1.0f, 0);
        dev_->BeginScene();
        if (way == 0) {
            ASSERT_EQ(StreamQuads(20, 0,
                                  [&](uint32_t q, ScreenVertex* v) {
                                      float x, y;
                                      place(q, &x, &y);
                                      Corners(x, y, x + 13.2f, y + 7.9f, color(q), v);
                                      v[3].color = 0x80FFFFFF;  // one corner differs
                                  }),
                      kOk);
        } else {
            for (uint32_t q = 0; q < 20; ++q) {
                float x, y;
                place(q, &x, &y);
                ScreenVertex v[6];
                Quad(x, y, x + 13.2f, y + 7.9f, color(q), v);
                v[3].color = 0x80FFFFFF;
                ASSERT_EQ(
                    dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, 2, v, sizeof(ScreenVertex)),
                    kOk);
            }
        }
        dev_->EndScene();
        pictures[way] = BackBuffer();
    }
    ASSERT_EQ(pictures[0].size(), pictures[1].size());
    EXPECT_EQ(pictures[0], pictures[1]);
    EXPECT_NE(At(pictures[0], 8, 6), 0xFF101010u);  // something was drawn
    t->Release();
}

TEST_P(GlStreamTest, TheRingWrapsAroundWithoutDisturbingEarlierDraws) {
    // 16,384 quads a draw (1.8 MB): a few draws per lap of the ring, each into a target of its
    // own, so a room written over too early would show in an earlier target.
    EngineStates();
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev_->SetRenderState(RenderState::AlphaTestEnable, 0);
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg2);
    dev_->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg2);
    constexpr int kDraws = 12;
    std::vector<Texture*> targets(kDraws, nullptr);
    Surface* old = nullptr;
    dev_->GetRenderTarget(&old);
    for (int d = 0; d < kDraws; ++d) {
        ASSERT_EQ(dev_->CreateTexture(8, 8, 1, usage::RenderTarget, Format::X8R8G8B8, Pool::Default,
                                      &targets[d]),
                  kOk);
        Surface* s = nullptr;
        targets[d]->GetSurfaceLevel(0, &s);
        dev_->SetRenderTarget(s, nullptr);
        s->Release();
        dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
        dev_->BeginScene();
        const uint32_t c = 0xFF000000u | static_cast<uint32_t>(d * 20 + 10) << 8;
        // Every quad covers the target: the last one decides each pixel.
        ASSERT_EQ(StreamQuads(16384, hint::ColorKnown,
                              [&](uint32_t, ScreenVertex* v) { Corners(0, 0, 8, 8, c, v); }),
                  kOk);
        dev_->EndScene();
    }
    dev_->SetRenderTarget(old, nullptr);
    old->Release();
    for (int d = 0; d < kDraws; ++d) {
        Surface* s = nullptr;
        targets[d]->GetSurfaceLevel(0, &s);
        const auto px = d3d8test::ReadPixels(s);
        s->Release();
        EXPECT_PIXEL(px.at(3 * 8 + 5), 0xFF000000u | static_cast<uint32_t>(d * 20 + 10) << 8);
        targets[d]->Release();
    }
}

TEST_P(GlStreamTest, DrawsLargerThanTheRingAndRoomsGivenUp) {
    EngineStates();
    dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
    dev_->SetTextureStageState(0, StageState::ColorOp, top::SelectArg2);
    dev_->SetTextureStageState(0, StageState::AlphaOp, top::SelectArg2);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    // 9 MB of one draw: more than the ring holds.
    std::vector<ScreenVertex> big(56000 * 6);
    for (size_t q = 0; q < big.size() / 6; ++q)
        Quad(1, 1, 3, 3, q + 1 == big.size() / 6 ? 0xFFFF0000 : 0xFF00FF00, &big[q * 6]);
    ASSERT_EQ(dev_->DrawPrimitiveUP(PrimitiveType::TriangleList, uint32_t(big.size() / 3),
                                    big.data(), sizeof(ScreenVertex)),
              kOk);
    // A room given up for another draw is not drawn from; the next room is.
    void* room = nullptr;
    ASSERT_EQ(dev_->LockStream(4, sizeof(ScreenVertex), &room), kOk);
    DrawQuad(10, 10, 12, 12, 0xFF0000FF);
    EXPECT_EQ(dev_->DrawStream(PrimitiveType::TriangleList, 2, 4, nullptr, hint::Quads),
              kInvalidCall);
    ASSERT_EQ(StreamQuads(
                  1, 0, [](uint32_t, ScreenVertex* v) { Corners(20, 20, 22, 22, 0xFFFFFF00, v); }),
              kOk);
    dev_->EndScene();
    const auto px = BackBuffer();
    EXPECT_PIXEL(At(px, 2, 2), 0xFFFF0000);
    EXPECT_PIXEL(At(px, 11, 11), 0xFF0000FF);
    EXPECT_PIXEL(At(px, 21, 21), 0xFFFFFF00);
    EXPECT_PIXEL(At(px, 30, 30), 0xFF000000);
}

TEST_P(GlStreamTest, HintsAreTakenAtTheCallersWord) {
    // Two texels stretched over 8 pixels with linear filtering: blended in between, unless the
    // caller says its texels lie on pixels (then sampled as nearest, without a look).
    Texture* t = MakeTexture(2, 1, Format::X8R8G8B8, {0xFF000000, 0xFFFFFFFF});
    EngineStates();
    dev_->SetTexture(0, t);
    dev_->SetTextureStageState(0, StageState::MinFilter, texf::Linear);
    dev_->SetTextureStageState(0, StageState::MagFilter, texf::Linear);
    dev_->Clear(0, nullptr, clear::Target, 0xFF000000, 1.0f, 0);
    dev_->BeginScene();
    auto stretched = [](float y) {
        return [y](uint32_t, ScreenVertex* v) { Corners(0, y, 8, y + 1, 0xFFFFFFFF, v); };
    };
    ASSERT_EQ(StreamQuads(1, hint::TexelsKnown, stretched(0)), kOk);
    ASSERT_EQ(StreamQuads(1, hint::TexelsKnown | hint::TexelsOnPixels, stretched(1)), kOk);
    // One colour for the draw, at the caller's word: the first corner's.
    dev_->SetTexture(0, nullptr);
    ASSERT_EQ(StreamQuads(1, hint::ColorKnown | hint::OneColor,
                          [](uint32_t, ScreenVertex* v) {
                              Corners(0, 4, 8, 6, 0xFF00FF00, v);
                              v[3].color = 0xFFFF0000;
                          }),
              kOk);
    ASSERT_EQ(StreamQuads(1, hint::ColorKnown,
                          [](uint32_t, ScreenVertex* v) {
                              Corners(0, 6, 8, 8, 0xFF00FF00, v);
                              v[3].color = 0xFFFF0000;
                          }),
              kOk);
    dev_->EndScene();
    const auto px = BackBuffer();
    const uint32_t mid = At(px, 3, 0) & 0xFF;
    EXPECT_GT(mid, 0x10u);
    EXPECT_LT(mid, 0xF0u);
    EXPECT_PIXEL(At(px, 3, 1), 0xFF000000);
    EXPECT_PIXEL(At(px, 4, 1), 0xFFFFFFFF);
    EXPECT_PIXEL(At(px, 7, 4), 0xFF00FF00);
    EXPECT_NE(At(px, 7, 6), At(px, 0, 7));  // varying: the red corner shows
    t->Release();
}

TEST_P(GlStreamTest, OpaqueTexturesDrawWithoutBlendingAndTheSamePicture) {
    // Known at upload: every texel of alpha 255 (or a format without alpha) leaves blending off
    // where the draw's alpha is exactly 1; the picture is the blended one.
    Texture* opaque = MakeTexture(2, 1, Format::A8R8G8B8, {0xFF336699, 0xFFCC8800});
    Texture* rgb = MakeTexture(2, 1, Format::R5G6B5, {0xFFFF0000, 0xFF00FF00});
    Texture* seeThrough = MakeTexture(2, 1, Format::A8R8G8B8, {0xFF336699, 0x80CC8800});
    const uint32_t back = 0xFF102030;
    // Source over the background by alpha `a`.
    auto over = [back](uint32_t src, uint32_t a) {
        uint32_t out = 0xFF000000;
        for (int sh = 0; sh < 24; sh += 8) {
            const uint32_t s = (src >> sh) & 255, d = (back >> sh) & 255;
            out |= ((s * a + d * (255 - a) + 127) / 255) << sh;
        }
        return out;
    };
    struct Case {
        Texture* t;
        uint32_t diffuse;
        bool blended;
        uint32_t left, right;
    } cases[] = {
        {opaque, 0xFFFFFFFF, false, 0xFF336699, 0xFFCC8800},
        {rgb, 0xFFFFFFFF, false, 0xFFFF0000, 0xFF00FF00},
        {opaque, 0x80FFFFFF, true, over(0x336699, 0x80), over(0xCC8800, 0x80)},
        {seeThrough, 0xFFFFFFFF, true, 0xFF336699, over(0xCC8800, 0x80)},
    };
    for (const Case& c : cases) {
        EngineStates();
        dev_->SetTexture(0, c.t);
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
        dev_->Clear(0, nullptr, clear::Target, back, 1.0f, 0);
        dev_->BeginScene();
        DrawQuad(0, 0, 2, 1, c.diffuse);
        EXPECT_EQ(glIsEnabled(GL_BLEND) == GL_TRUE, c.blended) << std::hex << c.diffuse;
        dev_->EndScene();
        const auto px = BackBuffer();
        EXPECT_PIXEL(At(px, 0, 0), c.left);
        EXPECT_PIXEL(At(px, 1, 0), c.right);
    }
    // A texel made translucent later brings blending back.
    LockedRect lr;
    Rect cell{1, 0, 2, 1};
    ASSERT_EQ(opaque->LockRect(0, &lr, &cell, 0), kOk);
    *static_cast<uint32_t*>(lr.bits) = 0x80CC8800;
    opaque->UnlockRect(0);
    dev_->SetTexture(0, opaque);
    dev_->BeginScene();
    DrawQuad(0, 0, 2, 1, 0xFFFFFFFF);
    EXPECT_TRUE(glIsEnabled(GL_BLEND));
    dev_->EndScene();
    opaque->Release();
    rgb->Release();
    seeThrough->Release();
}

TEST_P(GlStreamTest, ATextureMadeAfterAnotherWasDeletedIsBoundAfresh) {
    // OpenGL hands a deleted texture's name to the next one: the cached binding must not
    // take the new texture for the old.
    EngineStates();
    dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
    dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
    const uint32_t colors[3] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF};
    for (uint32_t c : colors) {
        Texture* t = MakeTexture(1, 1, Format::A8R8G8B8, {c});
        dev_->SetTexture(0, t);
        dev_->BeginScene();
        DrawQuad(0, 0, 4, 4, 0xFFFFFFFF);
        dev_->EndScene();
        EXPECT_PIXEL(At(BackBuffer(), 1, 1), c);
        dev_->SetTexture(0, nullptr);
        t->Release();
    }
}

TEST_F(GlDeviceTest, AManagedPictureUploadedWholeKeepsNoCpuCopyAndReadsBackExactly) {
    struct Case {
        Format format;
        std::vector<uint32_t> texels;
        bool dropped;
    } cases[] = {
        {Format::A8R8G8B8, {0xFF102030, 0x80FFEEDD, 0x00000000, 0x12345678}, true},
        {Format::X8R8G8B8, {0xFF102030, 0xFFFFEEDD, 0xFF000000, 0xFF345678}, true},
        {Format::A4R4G4B4, {0xFF112233, 0x88FFEEDD, 0x00000000, 0x11335577}, true},
        {Format::R5G6B5, {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF}, false},  // converted
    };
    for (const Case& c : cases) {
        Texture* t = MakeTexture(2, 2, c.format, c.texels);
        auto* impl = dynamic_cast<detail::TextureImpl*>(t);
        ASSERT_NE(impl, nullptr);
        EngineStates();
        dev_->SetTexture(0, t);
        dev_->BeginScene();
        DrawQuad(0, 0, 2, 2, 0xFFFFFFFF);  // the first use uploads it
        dev_->EndScene();
        EXPECT_EQ(impl->cpuDropped, c.dropped) << int(c.format);
        EXPECT_EQ(impl->cpu.empty(), c.dropped) << int(c.format);
        // A lock reads the texels back as they were written; a write then reaches the GPU.
        Surface* s = nullptr;
        t->GetSurfaceLevel(0, &s);
        std::vector<uint32_t> expected(4);
        std::vector<uint8_t> bits(64);
        FromArgb(c.format, c.texels.data(), 2, 2, bits.data(), 8);
        ToArgb(c.format, bits.data(), 8, 2, 2, expected.data());
        EXPECT_EQ(d3d8test::ReadPixels(s), expected) << int(c.format);
        s->Release();
        LockedRect lr;
        Rect cell{1, 1, 2, 2};
        ASSERT_EQ(t->LockRect(0, &lr, &cell, lock::Discard), kOk);
        FromArgb(c.format, std::vector<uint32_t>{0xFF00FF00}.data(), 1, 1,
                 static_cast<uint8_t*>(lr.bits), static_cast<uint32_t>(lr.pitch));
        t->UnlockRect(0);
        dev_->SetRenderState(RenderState::AlphaBlendEnable, 0);
        dev_->SetRenderState(RenderState::AlphaTestEnable, 0);
        dev_->SetTextureStageState(0, StageState::MinFilter, texf::Point);
        dev_->SetTextureStageState(0, StageState::MagFilter, texf::Point);
        dev_->BeginScene();
        DrawQuad(0, 0, 2, 2, 0xFFFFFFFF);
        dev_->EndScene();
        const auto px = BackBuffer();
        EXPECT_PIXEL(At(px, 1, 1), 0xFF00FF00);
        EXPECT_PIXEL(At(px, 0, 0) & 0xFFFFFF, expected[0] & 0xFFFFFF);
        dev_->SetTexture(0, nullptr);
        t->Release();
    }
}

// Rows written in bands go straight to the GPU's copy: no CPU copy is kept, a lock reads them
// back exactly, and what the writer knew of their alpha decides whether the picture is opaque.
TEST_F(GlDeviceTest, RowsWrittenInBandsReachTheGpusCopyAndTellItsAlpha) {
    constexpr uint32_t w = 6, h = 7;
    std::vector<uint32_t> solid(w * h), seeThrough;
    for (uint32_t i = 0; i < w * h; ++i) solid[i] = 0xFF000000u | (i * 0x030507u);
    seeThrough = solid;
    seeThrough[4 * w + 2] = 0x80123456;  // in the second band
    struct Case {
        const std::vector<uint32_t>* texels;
        RowsAlpha alpha;
        bool opaque;
    } cases[] = {
        {&solid, RowsAlpha::Unknown, true},     {&seeThrough, RowsAlpha::Unknown, false},
        {&solid, RowsAlpha::Opaque, true},      {&solid, RowsAlpha::Varies, false},
        {&seeThrough, RowsAlpha::Opaque, true},  // the writer's word is taken
    };
    for (const Case& c : cases) {
        Texture* t = nullptr;
        ASSERT_EQ(dev_->CreateTexture(w, h, 1, 0, Format::A8R8G8B8, Pool::Managed, &t), kOk);
        auto* impl = dynamic_cast<detail::TextureImpl*>(t);
        ASSERT_NE(impl, nullptr);
        const auto* bytes = reinterpret_cast<const uint8_t*>(c.texels->data());
        for (uint32_t top : {0u, 3u, 6u})
            ASSERT_EQ(t->WriteRows(top, std::min(3u, h - top), bytes + top * w * 4, w * 4, c.alpha),
                      kOk);
        EXPECT_TRUE(impl->cpuDropped);
        EXPECT_TRUE(impl->cpu.empty());
        EXPECT_FALSE(impl->cpuNewer);
        EXPECT_EQ(impl->opaque, c.opaque) << int(c.alpha);
        Surface* s = nullptr;
        t->GetSurfaceLevel(0, &s);
        EXPECT_EQ(d3d8test::ReadPixels(s), *c.texels);
        s->Release();
        t->Release();
    }
}

// A texture written by a lock first keeps those texels where the rows do not reach; a
// source wider than the texture, a row range outside it or a locked texture are refused or
// handled as the lock would.
TEST_F(GlDeviceTest, RowsWrittenOverALockedPictureKeepTheRestAndBadRangesAreRefused) {
    const std::vector<uint32_t> before(4 * 4, 0xFF0000FFu);
    Texture* t = MakeTexture(4, 4, Format::A8R8G8B8, before);
    ASSERT_NE(t, nullptr);
    const std::vector<uint32_t> band(8 * 2, 0xFF00FF00u);  // 8 texels a row: the pitch is wider
    ASSERT_EQ(t->WriteRows(1, 2, band.data(), 8 * 4, RowsAlpha::Unknown), kOk);
    Surface* s = nullptr;
    t->GetSurfaceLevel(0, &s);
    const std::vector<uint32_t> px = d3d8test::ReadPixels(s);
    s->Release();
    for (uint32_t y = 0; y < 4; ++y)
        EXPECT_EQ(px[y * 4 + 1], y == 1 || y == 2 ? 0xFF00FF00u : 0xFF0000FFu) << y;
    EXPECT_TRUE(dynamic_cast<detail::TextureImpl*>(t)->opaque);
    EXPECT_EQ(t->WriteRows(3, 2, band.data(), 32, RowsAlpha::Unknown), kInvalidCall);
    EXPECT_EQ(t->WriteRows(4, 1, band.data(), 32, RowsAlpha::Unknown), kInvalidCall);
    EXPECT_EQ(t->WriteRows(0, 0, band.data(), 32, RowsAlpha::Unknown), kInvalidCall);
    EXPECT_EQ(t->WriteRows(0, 1, nullptr, 32, RowsAlpha::Unknown), kInvalidCall);
    LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, 0), kOk);
    EXPECT_EQ(t->WriteRows(0, 1, band.data(), 32, RowsAlpha::Unknown), kInvalidCall);
    t->UnlockRect(0);
    t->Release();
}

}  // namespace
