// The movie render back end on the fake device: buffers, the format probe, bitmaps and what
// its drawing operations send to the device.
#include <memory>

#include "platform/swf/swf.h"
#include "render/media/flash_driver.h"
#include "render/media/render_handler_d3d.h"
#include "support/media_fixture.h"

using namespace mediatest;
using gameswf::bitmap_info_d3d;
using gameswf::render_handler_d3d;

namespace {

// Reads one texel of level 0 as 0xAARRGGBB, whatever the texture's format. The whole level is
// converted through its own pitch, and the index uses the texture's width, which can be larger
// than the bitmap's: 4 for an image 3 wide.
uint32_t Argb(d3d8::Texture* texture, int x, int y) {
    d3d8::SurfaceDesc desc;
    texture->GetLevelDesc(0, &desc);
    std::vector<uint32_t> px(size_t(desc.width) * desc.height);
    d3d8::LockedRect lr;
    texture->LockRect(0, &lr, nullptr, d3d8::lock::ReadOnly);
    d3d8::ToArgb(desc.format, static_cast<const uint8_t*>(lr.bits), uint32_t(lr.pitch), desc.width,
                 desc.height, px.data());
    texture->UnlockRect(0);
    return px[size_t(y) * desc.width + size_t(x)];
}

class RenderHandlerTest : public FakeDeviceTest {
protected:
    void SetUp() override {
        FakeDeviceTest::SetUp();
        // The player's error lines reach the engine log through the host's handler.
        swf::RegisterLogHandler(&FlashDriver::OnLog);
        // Clears the log just before construction, so the first test counts only the calls made by
        // the handler's constructor.
        fake_->ClearCalls();
        handler_.reset(static_cast<render_handler_d3d*>(g_->CreateFlashRenderHandler()));
        ASSERT_NE(handler_, nullptr);
    }
    // The handler goes before the device whose buffers it holds. Resetting it again is harmless
    // when a test has already done so.
    void TearDown() override {
        handler_.reset();
        FakeDeviceTest::TearDown();
    }
    bitmap_info_d3d* Info(swf::BitmapInfo* b) { return dynamic_cast<bitmap_info_d3d*>(b); }
    // A bitmap holds only an index into the table shared by all handlers. at() throws on a bad
    // index instead of reading past the end. The lookup works only while the handler lives,
    // because its destruction empties the table.
    d3d8::Texture* TextureOf(swf::BitmapInfo* b) {
        return render_handler_d3d::Textures().at(size_t(Info(b)->index));
    }

    std::unique_ptr<render_handler_d3d> handler_;
};

TEST_F(RenderHandlerTest, ConstructionMakesTheDynamicBuffersAndProbesFormats) {
    // 1536 bytes hold the starting capacity of 128 positions at 12 bytes each. The second buffer's
    // 80 bytes are the four 20-byte vertices of one textured quad.
    EXPECT_EQ(fake_->CountCalls("CreateVertexBuffer(1536,0x208,0x2,0)"), 1);
    EXPECT_EQ(fake_->CountCalls("CreateVertexBuffer(80,0x208,0x102,0)"), 1);
    EXPECT_EQ(handler_->PositionCapacity(), 128u);
    // The fake device can hold compressed textures, so the probe prefers them.
    EXPECT_EQ(render_handler_d3d::RgbFormat(), d3d8::Format::DXT1);
    EXPECT_EQ(render_handler_d3d::RgbaFormat(), d3d8::Format::DXT5);
    EXPECT_EQ(render_handler_d3d::AlphaFormat(), d3d8::Format::A8);
    EXPECT_EQ(handler_->CreateBitmapEmpty(), nullptr);
    EXPECT_EQ(handler_->CreateVideoHandler(), nullptr);
    EXPECT_FALSE(handler_->TestStencilBuffer(swf::RectF{}, 1));
    // Its buffers live in the default pool: they are gone once it is released.
    g_->OnDeviceLost();
    EXPECT_FALSE(DeviceResets());
    // Releasing frees only the device objects. The handler itself stays, and the reset call below
    // gives it new buffers of the starting size.
    gameswf::release_render_handler_d3d(handler_.get());
    EXPECT_TRUE(DeviceResets());
    gameswf::reset_render_handler_d3d(g_->GetD3DDevice(), handler_.get());
    EXPECT_EQ(handler_->PositionCapacity(), 128u);
}

TEST_F(RenderHandlerTest, BitmapsBecomePowerOfTwoTexturesHoldingTheImage) {
    const uint8_t alpha[3 * 5] = {0, 64, 255, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 200};
    std::unique_ptr<swf::BitmapInfo> a(handler_->CreateBitmapAlpha(3, 5, alpha));
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(Info(a.get())->width, 3);
    EXPECT_EQ(Info(a.get())->height, 5);
    d3d8::SurfaceDesc desc;
    TextureOf(a.get())->GetLevelDesc(0, &desc);
    // Each side grows to the next power of two: 3 becomes 4 and 5 becomes 8.
    EXPECT_EQ(desc.width, 4u);
    EXPECT_EQ(desc.height, 8u);
    // Managed textures do not block a device reset, unlike the handler's buffers in the default
    // pool.
    EXPECT_EQ(desc.pool, d3d8::Pool::Managed);
    EXPECT_EQ(desc.format, d3d8::Format::A8);
    EXPECT_EQ(Argb(TextureOf(a.get()), 1, 0) >> 24, 64u);
    // The source is packed at 3 bytes a row, so (2, 4) is byte 4 * 3 + 2 = 14, the last one, 200.
    EXPECT_EQ(Argb(TextureOf(a.get()), 2, 4) >> 24, 200u);

    // RGB: the compressed choice cannot be filled here, so the texture falls back to 32 bits.
    swf::ImageRgb rgb;
    rgb.width = 2;
    rgb.height = 2;
    rgb.pitch = 8;  // padded rows
    // Each row has 6 bytes of colour and two filler bytes of 9. The second row starts at byte 8
    // with blue. Ignoring the pitch would read the filler as a pixel.
    rgb.data = {255, 0, 0, 0, 255, 0, 9, 9, 0, 0, 255, 10, 20, 30, 9, 9};
    std::unique_ptr<swf::BitmapInfo> b(handler_->CreateBitmapRgb(&rgb));
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(Info(b.get())->index, Info(a.get())->index + 1);
    EXPECT_EQ(Argb(TextureOf(b.get()), 0, 0), 0xFFFF0000u);
    EXPECT_EQ(Argb(TextureOf(b.get()), 1, 0), 0xFF00FF00u);
    EXPECT_EQ(Argb(TextureOf(b.get()), 0, 1), 0xFF0000FFu);
    EXPECT_EQ(Argb(TextureOf(b.get()), 1, 1), 0xFF0A141Eu);

    // RGBA: the player's image is left as it was; a second bitmap of it is the same.
    swf::ImageRgba rgba;
    rgba.width = 1;
    rgba.height = 1;
    rgba.pitch = 4;
    rgba.data = {255, 16, 0, 128};
    std::unique_ptr<swf::BitmapInfo> c(handler_->CreateBitmapRgba(&rgba));
    // Made from the same image on purpose: if the first call had swapped red and blue in place,
    // this texture would show them exchanged.
    std::unique_ptr<swf::BitmapInfo> d(handler_->CreateBitmapRgba(&rgba));
    ASSERT_NE(c, nullptr);
    ASSERT_NE(d, nullptr);
    EXPECT_EQ(rgba.data, (std::vector<uint8_t>{255, 16, 0, 128}));
    EXPECT_EQ(Argb(TextureOf(c.get()), 0, 0), 0x80FF1000u);
    EXPECT_EQ(Argb(TextureOf(d.get()), 0, 0), 0x80FF1000u);
    EXPECT_EQ(render_handler_d3d::Textures().size(), 4u);

    // The handler's destruction releases every texture of the table.
    handler_.reset();
    EXPECT_TRUE(render_handler_d3d::Textures().empty());
}

TEST_F(RenderHandlerTest, ImagesThatDoNotHoldTheirPixelsAreRefused) {
    swf::ImageRgb shortRgb;
    shortRgb.width = 4;
    shortRgb.height = 4;
    shortRgb.pitch = 12;
    // Four rows of 12 bytes need 48, and 20 are there.
    shortRgb.data.assign(20, 0);
    swf::ImageRgb narrowPitch = shortRgb;
    // Here the data is ample but the pitch is wrong: a row of 4 RGB pixels takes 12 bytes, not 2.
    narrowPitch.pitch = 2;
    narrowPitch.data.assign(100, 0);
    swf::ImageRgba shortRgba;
    shortRgba.width = 2;
    shortRgba.height = 2;
    shortRgba.pitch = 8;
    // Two rows of 8 bytes need 16, so the last pixel is absent.
    shortRgba.data.assign(12, 0);
    EXPECT_EQ(handler_->CreateBitmapRgb(&shortRgb), nullptr);
    EXPECT_EQ(handler_->CreateBitmapRgb(&narrowPitch), nullptr);
    EXPECT_EQ(handler_->CreateBitmapRgb(nullptr), nullptr);
    EXPECT_EQ(handler_->CreateBitmapRgba(&shortRgba), nullptr);
    EXPECT_EQ(handler_->CreateBitmapAlpha(0, 4, shortRgb.data.data()), nullptr);
    EXPECT_EQ(handler_->CreateBitmapAlpha(4, 4, nullptr), nullptr);
    EXPECT_TRUE(Logged::Has("error: can't create texture"));
    // A refused image must not leave an empty entry behind in the table.
    EXPECT_TRUE(render_handler_d3d::Textures().empty());
}

TEST_F(RenderHandlerTest, DisplayAndShapesReachTheDevice) {
    ASSERT_TRUE(g_->BeginFrame());
    fake_->ClearCalls();
    handler_->BeginDisplay(swf::Rgba{10, 20, 30, 255}, 0, 0, 512, 384, 0, 11000, 0, 8000);
    // An opaque background is done with a device clear, 10, 20, 30 giving 0x0A141E, so no quad is
    // drawn for it.
    EXPECT_EQ(fake_->CountCalls("Clear(0,0x1,0xFF0A141E)"), 1);
    EXPECT_EQ(fake_->CountCalls("SetViewport(0,0,512,384)"), 1);
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive"), 0);

    // Without a fill style nothing is drawn.
    std::vector<int16_t> strip;
    // Builds a zigzag of x, y pairs with y alternating between 0 and 100. 300 points exceed the
    // starting capacity of 128, which forces the buffer to grow.
    for (int i = 0; i < 300; ++i) {
        strip.push_back(int16_t(i * 10));
        strip.push_back(int16_t(i % 2 ? 100 : 0));
    }
    handler_->DrawMeshStrip(strip.data(), 300);
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive"), 0);

    // A colour fill: one strip of 298 triangles, the buffer grown to take 300 positions.
    handler_->FillStyleColor(swf::kLeftFill, swf::Rgba{255, 0, 0, 255});
    handler_->DrawMeshStrip(strip.data(), 300);
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(5,0,298)"), 1);
    EXPECT_GE(handler_->PositionCapacity(), 300u);
    EXPECT_EQ(fake_->CountCalls("SetRenderState(60,4294901760)"), 1);  // factor 0xFFFF0000
    // A list takes three vertices for each triangle, so 9 give 3, where a strip of n gives n - 2.
    handler_->DrawTriangleList(strip.data(), 9);
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(4,0,3)"), 1);

    // A colour transform is applied to the style's colour; adders ask for a second pass.
    swf::ColorTransform half;
    half.mult_r = 0.5f;
    half.add_g = 0.5f;
    // The transform has to be set before the fill style, which stores its colour already
    // transformed. Red becomes 200 * 0.5 = 100, and green 0 + 0.5 * 255 = 127.5, cut to 127.
    handler_->SetColorTransform(half);
    handler_->FillStyleColor(swf::kLeftFill, swf::Rgba{200, 0, 0, 255});
    EXPECT_EQ(handler_->FillStyle(swf::kLeftFill).color.r, 100);
    EXPECT_EQ(handler_->FillStyle(swf::kLeftFill).color.g, 127);
    const uint8_t alpha[4] = {255, 255, 255, 255};
    std::unique_ptr<swf::BitmapInfo> bitmap(handler_->CreateBitmapAlpha(2, 2, alpha));
    handler_->FillStyleBitmap(swf::kLeftFill, bitmap.get(), swf::Matrix(), swf::BitmapWrap::kClamp);
    // The green adder is not zero, so the bitmap fill needs a second pass to add it.
    EXPECT_TRUE(handler_->FillStyle(swf::kLeftFill).additivePass);
    fake_->ClearCalls();
    handler_->DrawMeshStrip(strip.data(), 4);
    // Both passes draw the same 2 triangles, while the texture is set only once.
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(5,0,2)"), 2);
    EXPECT_EQ(fake_->CountCalls("SetTexture(0,texture)"), 1);

    // Lines: a band of two vertices a point.
    handler_->SetColorTransform(swf::ColorTransform());
    handler_->LineStyleColor(swf::Rgba{0, 0, 0, 255});
    handler_->LineStyleWidth(20.0f);
    fake_->ClearCalls();
    const int16_t line[6] = {0, 0, 100, 0, 100, 100};
    // Three points give six vertices, and a strip of six has 4 triangles.
    handler_->DrawLineStrip(line, 3);
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(5,0,4)"), 1);
    handler_->LineStyleDisable();
    handler_->DrawLineStrip(line, 3);
    // The calls were not cleared in between, so the count of 1 is still the first line: the
    // disabled style drew nothing.
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive"), 1);

    // A bitmap: four textured vertices of 20 bytes.
    fake_->ClearCalls();
    handler_->DrawBitmap(swf::Matrix(), bitmap.get(), swf::RectF{0, 100, 0, 100},
                         swf::RectF{0, 1, 0, 1}, swf::Rgba{255, 255, 255, 255});
    EXPECT_EQ(fake_->CountCalls("SetStreamSource(0,20)"), 1);
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(5,0,2)"), 1);
    // A null bitmap is ignored, and the count stays at the one draw from before.
    handler_->DrawBitmap(swf::Matrix(), nullptr, swf::RectF{}, swf::RectF{}, swf::Rgba{});
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive"), 1);

    // End: the viewport from before the display comes back.
    fake_->ClearCalls();
    handler_->EndDisplay();
    EXPECT_EQ(fake_->CountCalls("SetViewport(0,0,1024,768)"), 1);

    // A translucent background is drawn as a quad, a transparent one not at all.
    fake_->ClearCalls();
    handler_->BeginDisplay(swf::Rgba{0, 0, 0, 128}, 0, 0, 512, 384, 0, 100, 0, 100);
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive(5,0,2)"), 1);
    handler_->EndDisplay();
    fake_->ClearCalls();
    handler_->BeginDisplay(swf::Rgba{0, 0, 0, 0}, 0, 0, 512, 384, 0, 100, 0, 100);
    EXPECT_EQ(fake_->CountCalls("DrawPrimitive"), 0);
    EXPECT_EQ(fake_->CountCalls("Clear"), 0);
    handler_->EndDisplay();
    g_->EndFrame();
}

// No display has begun in this test, so the bounds are compared with the 1024 x 768 screen.
// Touching an edge counts as visible: an x_max of 0 passes and -1 does not, and a left side of
// 1025 or a top of 769 lies outside. The last bound has no corner on the screen but covers all of
// it, so testing corners alone would get it wrong.
TEST_F(RenderHandlerTest, VisibilityIsAnOverlapWithTheScreen) {
    struct Case {
        swf::RectF bound;
        bool visible;
    };
    const Case cases[] = {
        {{10, 20, 10, 20}, true},           {{-50, -1, 10, 20}, false},
        {{-50, 0, 10, 20}, true},           {{1000, 2000, 700, 800}, true},
        {{1025, 2000, 0, 10}, false},       {{0, 10, 769, 900}, false},
        {{-1000, 5000, -1000, 5000}, true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(handler_->IsVisible(c.bound), c.visible)
            << c.bound.x_min << "," << c.bound.x_max << "," << c.bound.y_min << ","
            << c.bound.y_max;
}

}  // namespace
