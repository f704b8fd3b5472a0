// A held draw that the next draw wholly covers (one filled rectangle written whatever lies under
// it, into the same target, through the same channels) is left out: the picture is the one
// drawn with it, in the back buffer and in a render target; a draw not covered is still drawn.
#include "gl_test_fixture.h"
#include "platform/d3d8/gl_internal.h"
#include "platform/switches.h"

namespace {

TEST(FilledRectangleTest, TwoTrianglesSplitAlongOneDiagonalFillTheirBounds) {
    using d3d8::gl::FilledRectangle;
    struct Case {
        const char* what;
        std::vector<ScreenVertex> v;
        bool quads;
        bool filled;
    };
    const float l = 1.5f, t = 2.5f, r = 9.5f, b = 7.5f;
    auto at = [](float x, float y, float rhw = 1.0f) {
        return ScreenVertex{x, y, 0, rhw, 0xFFFFFFFFu, 0, 0};
    };
    const Case cases[] = {
        {"the stream's quad", {at(l, b), at(l, t), at(r, b), at(r, t)}, true, true},
        {"a quad with the other diagonal", {at(l, t), at(r, t), at(l, b), at(r, b)}, true, true},
        {"a quad whose shared edge is a side",
         {at(l, t), at(r, t), at(r, b), at(l, b)},
         true,
         false},
        {"six vertices", {at(l, b), at(l, t), at(r, b), at(r, t), at(r, b), at(l, t)}, false, true},
        {"one half twice",
         {at(l, t), at(r, t), at(l, b), at(l, t), at(r, t), at(l, b)},
         false,
         false},
        {"halves along crossing diagonals",
         {at(l, t), at(r, t), at(r, b), at(l, t), at(l, b), at(r, b)},
         false,
         true},
        {"halves leaving out neighbouring corners",
         {at(r, t), at(r, b), at(l, b), at(l, t), at(r, b), at(l, b)},
         false,
         false},
        {"a corner pulled in", {at(l, b), at(l + 1, t), at(r, b), at(r, t)}, true, false},
        {"a vertex behind", {at(l, b), at(l, t, 0.0f), at(r, b), at(r, t)}, true, false},
        {"no width", {at(l, b), at(l, t), at(l, b), at(l, t)}, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        d3d8::detail::DrawCall call;
        call.type = PrimitiveType::TriangleList;
        call.primitives = 2;
        call.elementCount = 6;
        call.vertices = reinterpret_cast<const uint8_t*>(c.v.data());
        call.vertexCount = uint32_t(c.v.size());
        call.stride = sizeof(ScreenVertex);
        call.layout.rhw = true;
        call.hints = c.quads ? hint::Quads : 0u;
        float rect[4] = {};
        EXPECT_EQ(FilledRectangle(call, uint32_t(c.v.size()), rect), c.filled);
        if (c.filled) {
            EXPECT_EQ(rect[0], l);
            EXPECT_EQ(rect[1], t);
            EXPECT_EQ(rect[2], r);
            EXPECT_EQ(rect[3], b);
        }
    }
}

// The second draw of each case: where it lies and how it is drawn.
struct Cover {
    const char* what;
    float x0, y0, x1, y1;  // pixels, as the engine lays a sprite
    uint32_t color = 0xFFFFFFFFu;
    bool blend = false;
    bool hole = false;  // its texture has a transparent texel, and the alpha test is on
    uint32_t colorWrite = 0xF;
    uint32_t cull = cull::None;
    bool halfOnly = false;         // one triangle twice: half the rectangle
    uint32_t viewportX = 0;        // the viewport's left edge
    bool skipped = false;          // the first draw is left out
    int shownX = -1, shownY = -1;  // a pixel where the first draw shows (not covered)
};

class GlCoveredTest : public GlDeviceTest, public ::testing::WithParamInterface<bool> {
protected:
    void TearDown() override {
        ReleaseTextures();
        GlDeviceTest::TearDown();
        unsetenv(platform::switches::name::kGlSkipCovered);
    }

    void ReleaseTextures() {
        for (Texture*& t : textures_)
            if (t) t->Release(), t = nullptr;
    }

    // A device of its own, with its textures: red, blue, and blue with a transparent texel.
    void Restart(bool skip) {
        ReleaseTextures();
        if (dev_) dev_->Release();
        setenv(platform::switches::name::kGlSkipCovered, skip ? "1" : "0", 1);
        dev_ = MakeDevice(nullptr);
        ASSERT_NE(dev_, nullptr);
        textures_[0] = MakeTexture(1, 1, Format::A8R8G8B8, {0xFFFF0000});
        const uint32_t b = 0xFF0000FF;
        textures_[1] = MakeTexture(2, 2, Format::A8R8G8B8, {b, b, b, b});
        textures_[2] = MakeTexture(2, 2, Format::A8R8G8B8, {b, 0, b, b});
    }

    void Stream(const ScreenVertex* v, uint32_t n, bool quads) {
        void* room = nullptr;
        ASSERT_EQ(dev_->LockStream(n, sizeof(ScreenVertex), &room), kOk);
        std::copy(v, v + n, static_cast<ScreenVertex*>(room));
        ASSERT_EQ(dev_->DrawStream(PrimitiveType::TriangleList, 2, n, nullptr,
                                   hint::ColorKnown | hint::OneColor | (quads ? hint::Quads : 0u)),
                  kOk);
    }

    // A red square (8..24 x 8..24, blended as the engine draws) and then the case's draw of the
    // blue texture, into the back buffer or (`intoTarget`) a render target of the back
    // buffer's size; the picture and the driver's draws.
    std::vector<uint32_t> Scene(const Cover& c, bool intoTarget, uint32_t* draws) {
        Texture* red = textures_[0];
        Texture* blue = textures_[c.hole ? 2 : 1];
        Texture* target = nullptr;
        Surface *old = nullptr, *into = nullptr;
        if (intoTarget) {
            EXPECT_EQ(dev_->CreateTexture(kW, kH, 1, usage::RenderTarget, Format::R5G6B5,
                                          Pool::Default, &target),
                      kOk);
            if (!target) return {};
            dev_->GetRenderTarget(&old);
            target->GetSurfaceLevel(0, &into);
            dev_->SetRenderTarget(into, nullptr);
        }
        EngineStates();
        dev_->SetRenderState(RenderState::ColorWriteEnable, 0xF);
        Viewport whole{0, 0, kW, kH, 0.0f, 1.0f};
        dev_->SetViewport(&whole);
        dev_->Clear(0, nullptr, clear::Target, 0xFF102030, 1.0f, 0);
        dev_->BeginScene();
        const uint32_t before = dev_->GetSubmittedDraws();
        ScreenVertex v[6];
        Quad(8, 8, 24, 24, 0xFFFFFFFF, v);
        dev_->SetTexture(0, red);
        Stream(v, 4, true);
        dev_->SetTexture(0, blue);
        dev_->SetRenderState(RenderState::AlphaBlendEnable, c.blend ? 1 : 0);
        dev_->SetRenderState(RenderState::AlphaTestEnable, c.hole ? 1 : 0);
        dev_->SetRenderState(RenderState::ColorWriteEnable, c.colorWrite);
        dev_->SetRenderState(RenderState::CullMode, c.cull);
        if (c.viewportX) {
            Viewport vp{c.viewportX, 0, kW - c.viewportX, kH, 0.0f, 1.0f};
            dev_->SetViewport(&vp);
        }
        Quad(c.x0, c.y0, c.x1, c.y1, c.color, v);
        if (c.halfOnly) std::copy(v, v + 3, v + 3);
        Stream(v, 6, false);
        dev_->EndScene();
        std::vector<uint32_t> picture;
        if (intoTarget) {
            picture = d3d8test::ReadPixels(into);
            dev_->SetRenderTarget(old, nullptr);
            into->Release();
            old->Release();
            target->Release();
        } else {
            picture = BackBuffer();
        }
        *draws = dev_->GetSubmittedDraws() - before;
        dev_->SetTexture(0, nullptr);
        return picture;
    }

    Texture* textures_[3] = {};
};

INSTANTIATE_TEST_SUITE_P(Targets, GlCoveredTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& p) {
                             return p.param ? "RenderTarget" : "BackBuffer";
                         });

TEST_P(GlCoveredTest, ACoveredDrawIsLeftOutAndTheRestDrawnWithTheSamePicture) {
    const Cover cases[] = {
        {"the same square, blending off", 8, 8, 24, 24, 0xFFFFFFFFu, false, false, 0xF, cull::None,
         false, 0, true},
        {"the whole target, opaque under blending", 0, 0, kW, kH, 0xFFFFFFFFu, true, false, 0xF,
         cull::None, false, 0, true},
        {"a pixel short on the right", 8, 8, 23, 24, 0xFFFFFFFFu, false, false, 0xF, cull::None,
         false, 0, false, 23, 12},
        {"a pixel short at the top", 0, 9, kW, kH, 0xFFFFFFFFu, false, false, 0xF, cull::None,
         false, 0, false, 12, 8},
        {"translucent, blended", 0, 0, kW, kH, 0x80FFFFFFu, true, false, 0xF, cull::None, false, 0,
         false},
        {"a texel failing the alpha test", 0, 0, kW, kH, 0xFFFFFFFFu, false, true, 0xF, cull::None,
         false, 0, false},
        {"red not written", 0, 0, kW, kH, 0xFFFFFFFFu, false, false, 0xE, cull::None, false, 0,
         false, 12, 12},
        {"culled", 0, 0, kW, kH, 0xFFFFFFFFu, false, false, 0xF, cull::CW, false, 0, false, 12, 12},
        {"half the rectangle", 0, 0, kW, kH, 0xFFFFFFFFu, false, false, 0xF, cull::None, true, 0,
         false},
        {"a viewport leaving the left out", 0, 0, kW, kH, 0xFFFFFFFFu, false, false, 0xF,
         cull::None, false, 12, false, 9, 12},
    };
    for (const Cover& c : cases) {
        SCOPED_TRACE(c.what);
        uint32_t drawnOff = 0, drawnOn = 0;
        // Each device draws the scene twice: its programs are made the first time.
        Restart(false);
        Scene(c, GetParam(), &drawnOff);
        const std::vector<uint32_t> reference = Scene(c, GetParam(), &drawnOff);
        Restart(true);
        Scene(c, GetParam(), &drawnOn);
        const std::vector<uint32_t> picture = Scene(c, GetParam(), &drawnOn);
        ASSERT_FALSE(reference.empty());
        EXPECT_EQ(picture, reference);
        EXPECT_EQ(drawnOff, 2u);
        EXPECT_EQ(drawnOn, c.skipped ? 1u : 2u);
        // The blue draw landed (unless culled), and where the red square is not covered it
        // shows.
        const uint32_t blue =
            At(picture, uint32_t(std::max(c.x0, float(c.viewportX)) + 1), uint32_t(c.y1 - 2));
        if (c.cull == cull::None) {
            EXPECT_GE(blue & 255, 0x80u) << std::hex << blue;
        }
        if (c.shownX >= 0) {
            const uint32_t p = At(picture, uint32_t(c.shownX), uint32_t(c.shownY));
            EXPECT_GE((p >> 16) & 255, 0xF0u) << std::hex << p;
        }
    }
}

}  // namespace
