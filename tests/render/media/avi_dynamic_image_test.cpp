// Dynamic images on the fake device: formats, uploads, device loss.
#include <memory>

#include "render/media/dx8_avi.h"
#include "support/media_fixture.h"

using namespace mediatest;

namespace {

class DynamicImageTest : public FakeDeviceTest {};

// 4 x 2 pixels as B, G, R, A bytes (0xAARRGGBB words on this little-endian target).
std::vector<uint32_t> Pixels() {
    // The first row is red, green, blue, white and the second is grey, black, yellow, cyan. Pixel
    // (x, y) sits at index y * 4 + x, so (2, 1) is index 6, yellow.
    return {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFFFF,
            0xFF808080, 0xFF000000, 0xFFFFFF00, 0xFF00FFFF};
}

// Each depth goes through the same round: create, check the format really made, upload, read back,
// bind. Depth 8 stands for a value with no format of its own and ends up in the 32-bit one.
TEST_F(DynamicImageTest, DepthPicksTheFormatAndUploadsArriveInEveryFormat) {
    struct Case {
        int depth;
        d3d8::Format expected;  // after the device's substitution
    };
    // The device has no 24-bit textures: the helpers substitute a 32-bit one.
    const Case cases[] = {{16, d3d8::Format::R5G6B5},
                          {24, d3d8::Format::X8R8G8B8},
                          {32, d3d8::Format::A8R8G8B8},
                          {8, d3d8::Format::A8R8G8B8}};
    for (const Case& c : cases) {
        std::unique_ptr<DynamicImage> image(g_->CreateDynamicImage(4, 2, c.depth));
        auto* dx = static_cast<Dx8DynamicImage*>(image.get());
        ASSERT_NE(dx->GetTexture(), nullptr) << c.depth;
        EXPECT_EQ(image->GetTypeTag(), 0x64796E78u);
        EXPECT_EQ(image->GetName(), "dynamic");
        EXPECT_EQ(image->GetSurface(), nullptr);
        EXPECT_FALSE(image->Update());
        d3d8::SurfaceDesc desc;
        dx->GetTexture()->GetLevelDesc(0, &desc);
        EXPECT_EQ(desc.format, c.expected) << c.depth;
        EXPECT_EQ(desc.pool, d3d8::Pool::Default);
        // Made cleared.
        EXPECT_EQ(TexturePixel(dx->GetTexture(), 2, 1), 0u) << c.depth;

        const std::vector<uint32_t> px = Pixels();
        EXPECT_TRUE(image->Upload(px.data()));
        // Pure colours survive every format, 16-bit included.
        EXPECT_EQ(TexturePixel(dx->GetTexture(), 0, 0), 0xFF0000u) << c.depth;
        // Full and zero channels come back exactly from 5 or 6 bits. The grey of pixel (0, 1)
        // would not: 0x80 keeps 16 of 31 steps, which has no exact way back to 128, so it is not
        // compared.
        EXPECT_EQ(TexturePixel(dx->GetTexture(), 2, 0), 0x0000FFu) << c.depth;
        EXPECT_EQ(TexturePixel(dx->GetTexture(), 2, 1), 0xFFFF00u) << c.depth;

        // Forgets the calls made by creation and upload, so the count below belongs to Bind alone.
        fake_->ClearCalls();
        EXPECT_TRUE(image->Bind(1));
        EXPECT_EQ(fake_->CountCalls("SetTexture(1"), 1);
    }
}

// The order matters: the image lets go of its texture, the device resets, and only then is the
// texture made again and filled.
TEST_F(DynamicImageTest, DeviceLossReleasesAndRestoreBringsBackTheLastUpload) {
    std::unique_ptr<DynamicImage> image(g_->CreateDynamicImage(4, 2, 32));
    auto* dx = static_cast<Dx8DynamicImage*>(image.get());
    const std::vector<uint32_t> px = Pixels();
    ASSERT_TRUE(image->Upload(px.data()));
    EXPECT_FALSE(DeviceResets());  // its texture holds the reset back

    g_->OnDeviceLost();
    EXPECT_EQ(dx->GetTexture(), nullptr);
    std::vector<uint32_t> later = px;
    later[0] = 0xFF123456;
    // Upload reports failure here, yet these pixels become the ones to restore: 0x123456 turns up
    // in the new texture below.
    EXPECT_FALSE(image->Upload(later.data()));  // nothing to write into yet
    ASSERT_TRUE(DeviceResets());
    g_->OnDeviceRestored();
    ASSERT_NE(dx->GetTexture(), nullptr);
    EXPECT_EQ(TexturePixel(dx->GetTexture(), 0, 0), 0x123456u);
    EXPECT_EQ(TexturePixel(dx->GetTexture(), 3, 1), 0x00FFFFu);

    // Destroying the image must also take it off the renderer's clip list.
    image.reset();
    EXPECT_TRUE(g_->GetClips().empty());
}

TEST_F(DynamicImageTest, AfterTheRenderersOwnResetTheNextUploadMakesTheTextureAgain) {
    std::unique_ptr<DynamicImage> image(g_->CreateDynamicImage(4, 2, 32));
    auto* dx = static_cast<Dx8DynamicImage*>(image.get());
    std::vector<uint32_t> px = Pixels();
    g_->OnDeviceLost();
    ASSERT_TRUE(g_->ResetDevice(1024, 768, false));  // nobody tells the image
    px[0] = 0xFF654321;
    // OnDeviceRestored is not called in this test, so Upload itself has to notice the absent
    // texture and create it before writing. The changed first pixel shows that the new data
    // arrived.
    ASSERT_TRUE(image->Upload(px.data()));
    ASSERT_NE(dx->GetTexture(), nullptr);
    EXPECT_EQ(TexturePixel(dx->GetTexture(), 0, 0), 0x654321u);
}

TEST_F(DynamicImageTest, SizesThatTruncateToZeroAreRefusedWithTheMessage) {
    // Sizes are 16-bit: 65536 becomes 0.
    std::unique_ptr<DynamicImage> image(g_->CreateDynamicImage(65536, 4, 32));
    EXPECT_EQ(static_cast<Dx8DynamicImage*>(image.get())->GetTexture(), nullptr);
    EXPECT_TRUE(Logged::Has("Unable to create a 0 x 4 texture surface for the AVI file"));
    const std::vector<uint32_t> px(16, 0xFFFFFFFF);
    EXPECT_FALSE(image->Upload(px.data()));
    EXPECT_FALSE(image->Upload(nullptr));
    // An image without a texture must pass through loss and restore as well, and it has nothing
    // that could hold the reset back.
    g_->OnDeviceLost();
    EXPECT_TRUE(DeviceResets());
    g_->OnDeviceRestored();
}

}  // namespace
