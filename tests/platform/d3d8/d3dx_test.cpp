// The d3dx helpers over the fake device: loading, sizes, formats, surface copies, BMP saving.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <stb_image_write.h>

#include "platform/d3d8/bmp_writer.h"
#include "platform/d3d8/d3dx8.h"
#include "platform/d3d8/fake.h"
#include "platform/d3d8/formats.h"
#include "platform/d3d8/image_file.h"
#include "platform/d3d8/texture_fill.h"
#include "support/test_files.h"
#include "test_util.h"

using namespace d3d8;

namespace {

// Output callback for stb_image_write: ctx is the vector to extend. Appending keeps the result
// right even if the encoder delivers its data in several pieces.
void Append(void* ctx, void* data, int size) {
    auto* v = static_cast<std::vector<uint8_t>*>(ctx);
    v->insert(v->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
}

// A w x h RGBA PNG from ARGB words.
std::vector<uint8_t> Png(uint32_t w, uint32_t h, const std::vector<uint32_t>& argb) {
    std::vector<uint8_t> rgba;
    for (uint32_t c : argb) {
        // The PNG encoder wants bytes in R, G, B, A order, while the words hold alpha in the top
        // byte: 0x8000FF00 becomes 00 FF 00 80. Shifting makes this independent of the machine's
        // byte order.
        rgba.push_back(static_cast<uint8_t>(c >> 16));
        rgba.push_back(static_cast<uint8_t>(c >> 8));
        rgba.push_back(static_cast<uint8_t>(c));
        rgba.push_back(static_cast<uint8_t>(c >> 24));
    }
    std::vector<uint8_t> out;
    stbi_write_png_to_func(Append, &out, static_cast<int>(w), static_cast<int>(h), 4, rgba.data(),
                           static_cast<int>(w * 4));
    return out;
}

// The files the tests write go to one temporary folder, removed when the program ends.
std::string TempPath(const std::string& name) {
    static const vt_test::TempFolder folder("d3dx");
    return folder / name;
}

// Tests whether the file can be opened for reading.
bool Exists(const std::string& path) {
    std::ifstream f(path);
    return f.good();
}

std::vector<uint8_t> ReadFile(const std::string& path) { return vt_test::ReadBytes(path); }

// Owns a fake Direct3D object and one device on it. A test that needs other device limits calls
// Make again, which replaces both, so textures and surfaces from the earlier device should be
// released first.
class D3dxTest : public ::testing::Test {
protected:
    void SetUp() override { Make(FakeConfig()); }
    void TearDown() override { Drop(); }
    void Make(const FakeConfig& c) {
        Drop();
        d3d_ = FakeDirect3D::Create(c);
        PresentParameters pp;
        pp.backBufferWidth = 16;
        pp.backBufferHeight = 8;
        pp.backBufferFormat = Format::X8R8G8B8;
        // An ASSERT leaves only the function it stands in, so a failure here returns from Make and
        // does not by itself stop a test that called it.
        ASSERT_EQ(d3d_->CreateDevice(0, DeviceType::Hal, nullptr, create::HardwareVertexProcessing,
                                     &pp, &dev_),
                  kOk);
    }
    void Drop() {
        // The device goes before the object that created it. Both pointers are then cleared,
        // because Drop runs at the start of Make and again in TearDown, and a second Release on
        // the same pointer would be wrong.
        if (dev_) dev_->Release();
        if (d3d_) d3d_->Release();
        dev_ = nullptr;
        d3d_ = nullptr;
    }
    // Reads level 0 as ARGB words. GetSurfaceLevel hands out a reference of its own, which must be
    // given back or the texture would stay alive after the test releases it.
    static std::vector<uint32_t> Pixels(Texture* t) {
        Surface* s = nullptr;
        t->GetSurfaceLevel(0, &s);
        auto px = d3d8test::ReadPixels(s);
        s->Release();
        return px;
    }
    // Loads an image from memory with one mip level and point filtering. The pointer starts as
    // null, so a failed load that sets nothing returns null; callers check for that before use and
    // release what they get. The exact code is available through result.
    Texture* Load(const std::vector<uint8_t>& file, uint32_t w = kDefault, uint32_t h = kDefault,
                  uint32_t colorKey = 0, Format format = Format::Unknown, Pool pool = Pool::Managed,
                  ImageInfo* info = nullptr, Result* result = nullptr) {
        Texture* t = nullptr;
        Result r = CreateTextureFromFileInMemoryEx(dev_, file.data(), file.size(), w, h, 1, 0,
                                                   format, pool, filter::Point, filter::None,
                                                   colorKey, info, nullptr, &t);
        if (result) *result = r;
        return t;
    }

    FakeDirect3D* d3d_ = nullptr;
    Device* dev_ = nullptr;
};

// Opaque red, half-transparent green, opaque blue and fully transparent white. The four differ in
// colour and cover alpha 255, 128 and 0, so swapped channels, lost alpha or colour cleared by zero
// alpha would show up in a comparison.
const std::vector<uint32_t> k2x2 = {0xFFFF0000, 0x8000FF00, 0xFF0000FF, 0x00FFFFFF};

TEST_F(D3dxTest, LoadsAPngAtItsOwnSizeAndFormat) {
    ImageInfo info;
    Texture* t =
        Load(Png(2, 2, k2x2), kDefault, kDefault, 0, Format::Unknown, Pool::Managed, &info);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(info.width, 2u);
    EXPECT_EQ(info.height, 2u);
    EXPECT_EQ(info.format, Format::A8R8G8B8);
    SurfaceDesc d;
    t->GetLevelDesc(0, &d);
    EXPECT_EQ(d.format, Format::A8R8G8B8);
    EXPECT_EQ(d.pool, Pool::Managed);
    EXPECT_EQ(d.size, 16u);
    EXPECT_EQ(Pixels(t), k2x2);
    t->Release();
}

TEST_F(D3dxTest, NonPowerOfTwoSizesAreKept) {
    // 100 is not a power of two; rounding up would give a width of 128.
    std::vector<uint32_t> px(100 * 64, 0xFF123456);
    Texture* t = Load(Png(100, 64, px));
    ASSERT_NE(t, nullptr);
    SurfaceDesc d;
    t->GetLevelDesc(0, &d);
    EXPECT_EQ(d.width, 100u);
    EXPECT_EQ(d.height, 64u);
    t->Release();
}

TEST_F(D3dxTest, ImagesLargerThanTheDeviceAllowsAreScaledDown) {
    FakeConfig c;
    c.caps.maxTextureWidth = 64;
    c.caps.maxTextureHeight = 64;
    c.useDefaultCaps = false;
    Make(c);
    std::vector<uint32_t> px(100 * 50, 0xFF00FF00);
    ImageInfo info;
    Texture* t =
        Load(Png(100, 50, px), kDefault, kDefault, 0, Format::Unknown, Pool::Managed, &info);
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(info.width, 100u);  // the file's own size is reported
    SurfaceDesc d;
    t->GetLevelDesc(0, &d);
    // Each side is limited on its own: 100 is cut to 64, while 50 already fits and stays. The
    // proportions of the picture are not kept.
    EXPECT_EQ(d.width, 64u);
    EXPECT_EQ(d.height, 50u);
    t->Release();
}

// A picture filled a band at a time: rows as far as each step's bytes reach (at least one), the
// texture handed out whole with the same texels as a load at once; one the device must scale
// is made whole at Start; a failed start is Finish's answer.
TEST_F(D3dxTest, ATextureFillWritesBandsAndHandsOutTheWholePicture) {
    std::vector<uint32_t> px(10 * 9);
    // Gives each texel its own colour, so a misplaced row is noticed. The largest product, 89 *
    // 0x010203, stays below 2^24 and so does not reach the alpha byte.
    for (size_t i = 0; i < px.size(); ++i) px[i] = 0xFF000000u | uint32_t(i * 0x010203u);
    // This one texel, row 7 column 7, differs in alpha from the rest, which is what makes
    // ScanAlpha answer Varies.
    px[77] = 0x40FFFFFF;
    const std::vector<uint8_t> file = Png(10, 9, px);
    DecodedImage image;
    ASSERT_EQ(DecodeImage(file.data(), file.size(), &image), kOk);
    ScanAlpha(&image);
    EXPECT_EQ(image.alpha, RowsAlpha::Varies);
    TextureFill fill;
    ASSERT_EQ(fill.Start(dev_, image), kOk);
    EXPECT_EQ(fill.GetBytesLeft(), 10u * 9 * 4);
    // A row takes 10 * 4 = 40 bytes, so 119 bytes reach two whole rows and leave seven. False
    // means the picture is not complete yet.
    EXPECT_FALSE(fill.Step(2 * 40 + 39));  // two rows
    EXPECT_EQ(fill.GetBytesLeft(), 7u * 40);
    EXPECT_FALSE(fill.Step(0));  // still one row
    EXPECT_EQ(fill.GetBytesLeft(), 6u * 40);
    Texture* t = nullptr;
    ImageInfo info;
    ASSERT_EQ(fill.Finish(&t, &info), kOk);  // the rows left go in now
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(info.width, 10u);
    EXPECT_EQ(Pixels(t), px);
    t->Release();

    FakeConfig c;
    c.caps.maxTextureWidth = 8;
    c.caps.maxTextureHeight = 8;
    c.useDefaultCaps = false;
    // This drops the first device, whose texture was released just above. The decoded image does
    // not belong to a device and is used again.
    Make(c);
    TextureFill scaled;
    ASSERT_EQ(scaled.Start(dev_, image), kOk);
    EXPECT_TRUE(scaled.IsWhole());
    ASSERT_EQ(scaled.Finish(&t, &info), kOk);
    SurfaceDesc d;
    t->GetLevelDesc(0, &d);
    EXPECT_EQ(d.width, 8u);
    EXPECT_EQ(info.width, 10u);
    t->Release();

    TextureFill none;
    EXPECT_EQ(none.Start(nullptr, image), kInvalidCall);
    // A failed start counts as whole, so a caller that steps until the fill is whole does not loop
    // forever; it learns of the error from Finish.
    EXPECT_TRUE(none.IsWhole());
    EXPECT_EQ(none.Finish(&t, nullptr), kInvalidCall);
    // Before this call t still held the pointer released above, so null here shows that Finish
    // clears its output on failure.
    EXPECT_EQ(t, nullptr);
}

TEST_F(D3dxTest, ExplicitSizeResamplesWithPointFilter) {
    // 4x2 -> 2x2 square: columns 0 and 2 would be lost by a poor mapping; point sampling takes the
    // texel under each destination centre (columns 1 and 3).
    std::vector<uint32_t> px = {0xFF000001, 0xFF000002, 0xFF000003, 0xFF000004,
                                0xFF000005, 0xFF000006, 0xFF000007, 0xFF000008};
    Texture* t = Load(Png(4, 2, px), 2, 2);
    ASSERT_NE(t, nullptr);
    // Destination column x reads source column floor((x + 0.5) * 4 / 2), giving 1 and 3. The
    // height is unchanged, so rows map one to one.
    const std::vector<uint32_t> expected = {0xFF000002, 0xFF000004, 0xFF000006, 0xFF000008};
    EXPECT_EQ(Pixels(t), expected);
    t->Release();
    // Upscaling repeats texels.
    t = Load(Png(2, 2, k2x2), 4, 4);
    // Going up, the same rule halves the centre: column 1 reads floor(1.5 / 2) = 0 and column 2
    // reads floor(2.5 / 2) = 1. Texel 15 is column 3, row 3, and reads the last source texel.
    auto up = Pixels(t);
    EXPECT_EQ(up[0], k2x2[0]);
    EXPECT_EQ(up[1], k2x2[0]);
    EXPECT_EQ(up[2], k2x2[1]);
    EXPECT_EQ(up[15], k2x2[3]);
    t->Release();
}

TEST_F(D3dxTest, ColourKeyMakesMatchingPixelsTransparentBlack) {
    // The last texel differs from the key by one step of blue and must survive, so the match has
    // to be exact.
    std::vector<uint32_t> px = {0xFFFF00FF, 0xFF00FF00, 0xFFFF00FF, 0xFFFF00FE};
    Texture* t = Load(Png(2, 2, px), kDefault, kDefault, 0xFFFF00FF);
    ASSERT_NE(t, nullptr);
    const std::vector<uint32_t> expected = {0x00000000, 0xFF00FF00, 0x00000000, 0xFFFF00FE};
    EXPECT_EQ(Pixels(t), expected);
    t->Release();
}

TEST_F(D3dxTest, RequestedFormatIsConvertedTo) {
    Texture* t = Load(Png(2, 2, k2x2), kDefault, kDefault, 0, Format::A4R4G4B4);
    ASSERT_NE(t, nullptr);
    SurfaceDesc d;
    t->GetLevelDesc(0, &d);
    EXPECT_EQ(d.format, Format::A4R4G4B4);
    // Reading back widens each 4-bit channel by repeating it: alpha 0x80 is stored as 0x8 and
    // returns as 0x88, while 0x00 and 0xFF come back unchanged.
    auto px = Pixels(t);
    EXPECT_EQ(px[0], 0xFFFF0000u);
    EXPECT_EQ(px[1], 0x8800FF00u);  // alpha 0x80 keeps 4 bits
    t->Release();
}

TEST_F(D3dxTest, DxtFilesKeepTheirBlocksUnlessResized) {
    // One DXT5 block: opaque red with alpha 0 on pixel 0.
    std::vector<uint8_t> file(128 + 16, 0);
    std::memcpy(file.data(), "DDS ", 4);
    // Writes one 32-bit header field at a byte offset. The DDS header is little-endian, so copying
    // the word as it lies in memory relies on a little-endian machine.
    auto put = [&](size_t at, uint32_t v) { std::memcpy(file.data() + at, &v, 4); };
    put(4, 124);
    put(12, 4);
    put(16, 4);
    put(76, 32);
    put(80, 4);
    // Seen as bytes in the file, this word spells the code DXT5.
    put(84, 0x35545844);
    // Alpha 0 <= 255 (six-value mode): pixel 0 code 0 (alpha 0), the others code 7 (255);
    // colour: red twice, every index 0.
    const uint8_t block[16] = {0,    255,  0xF8, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF,
                               0x00, 0xF8, 0x00, 0xF8, 0,    0,    0,    0};
    std::memcpy(file.data() + 128, block, 16);
    Texture* t = Load(file);
    ASSERT_NE(t, nullptr);
    SurfaceDesc d;
    t->GetLevelDesc(0, &d);
    EXPECT_EQ(d.format, Format::DXT5);
    EXPECT_EQ(d.size, 16u);
    LockedRect lr;
    ASSERT_EQ(t->LockRect(0, &lr, nullptr, lock::ReadOnly), kOk);
    // Identical bytes show that the block was passed through and not decoded and compressed again,
    // which could change it.
    EXPECT_EQ(std::memcmp(lr.bits, block, 16), 0);
    t->UnlockRect(0);

    // The renderer's decompressed copy: an A8R8G8B8 image surface filled from the texture.
    Surface* level = nullptr;
    t->GetSurfaceLevel(0, &level);
    Surface* copy = nullptr;
    ASSERT_EQ(dev_->CreateImageSurface(4, 4, Format::A8R8G8B8, &copy), kOk);
    // Null rectangles select the whole of both surfaces. They have the same 4 x 4 size, so no
    // filter is needed and only the format changes.
    ASSERT_EQ(
        LoadSurfaceFromSurface(copy, nullptr, nullptr, level, nullptr, nullptr, filter::None, 0),
        kOk);
    auto px = d3d8test::ReadPixels(copy);
    // Pixel 0 takes alpha 0 from its own code but keeps the block's red, so decompression must not
    // clear the colour of transparent pixels.
    EXPECT_EQ(px[0], 0x00FF0000u);
    EXPECT_EQ(px[1], 0xFFFF0000u);
    EXPECT_EQ(px[15], 0xFFFF0000u);
    copy->Release();
    level->Release();
    t->Release();

    t = Load(file, 2, 2);  // resized: no DXT encoder, so it becomes A8R8G8B8
    ASSERT_NE(t, nullptr);
    t->GetLevelDesc(0, &d);
    EXPECT_EQ(d.format, Format::A8R8G8B8);
    t->Release();
}

TEST_F(D3dxTest, DefaultPoolTexturesAreFilledThroughSystemMemory) {
    Texture* t = Load(Png(2, 2, k2x2), kDefault, kDefault, 0, Format::Unknown, Pool::Default);
    ASSERT_NE(t, nullptr);
    // The fake records the calls made on it. One UpdateTexture shows that the texels were written
    // to another texture first and then copied over, since this pool refuses the lock tried below.
    EXPECT_EQ(d3d_->CountCalls("UpdateTexture("), 1);
    LockedRect lr;
    EXPECT_EQ(t->LockRect(0, &lr, nullptr, 0), kInvalidCall);  // the platform cannot lock it
    t->Release();
}

TEST_F(D3dxTest, CreateTextureSubstitutesFormatsAndAppliesCaps) {
    Texture* t = nullptr;
    ASSERT_EQ(CreateTexture(dev_, 100, 50, 1, usage::Dynamic, Format::R8G8B8, Pool::Default, &t),
              kOk);
    SurfaceDesc d;
    t->GetLevelDesc(0, &d);
    // The 24-bit format asked for is replaced by the 32-bit one without alpha; the width of 100 is
    // left alone under the default caps.
    EXPECT_EQ(d.format, Format::X8R8G8B8);
    EXPECT_EQ(d.width, 100u);
    t->Release();

    FakeConfig c;
    c.caps.textureCaps = texcaps::Pow2 | texcaps::SquareOnly;
    c.caps.maxTextureWidth = c.caps.maxTextureHeight = 256;
    c.caps.maxTextureAspectRatio = 1;
    c.useDefaultCaps = false;
    Make(c);
    uint32_t w = 100, h = 50, levels = 0;
    Format f = Format::A8;
    ASSERT_EQ(
        CheckTextureRequirements(dev_, &w, &h, &levels, usage::RenderTarget, &f, Pool::Default),
        kOk);
    // Power of two comes first, 100 to 128 and 50 to 64; the square rule then raises the height to
    // 128 as well. The level count asked for as 0 comes back as 1.
    EXPECT_EQ(w, 128u);
    EXPECT_EQ(h, 128u);
    EXPECT_EQ(levels, 1u);
    EXPECT_EQ(f, Format::A8);
    w = 1000;
    h = kDefault;
    f = Format::Unknown;
    ASSERT_EQ(CheckTextureRequirements(dev_, &w, &h, nullptr, 0, &f, Pool::Managed), kOk);
    // 1000 is cut to the limit of 256, and the default height ends at the same value because the
    // sides must be equal. An unknown format becomes A8R8G8B8.
    EXPECT_EQ(w, 256u);
    EXPECT_EQ(h, 256u);
    EXPECT_EQ(f, Format::A8R8G8B8);
    f = Format::DXT1;
    // Sizes and levels may be null when only the format matters. DXT1 cannot serve as a render
    // target, so an uncompressed format takes its place.
    ASSERT_EQ(CheckTextureRequirements(dev_, nullptr, nullptr, nullptr, usage::RenderTarget, &f,
                                       Pool::Default),
              kOk);
    EXPECT_EQ(f, Format::A8R8G8B8);
}

TEST_F(D3dxTest, HalfSizeCopyWithBoxFilterAverages) {
    Surface* src = nullptr;
    Surface* dst = nullptr;
    ASSERT_EQ(dev_->CreateImageSurface(4, 2, Format::X8R8G8B8, &src), kOk);
    ASSERT_EQ(dev_->CreateImageSurface(2, 1, Format::X8R8G8B8, &dst), kOk);
    const std::vector<uint32_t> px = {0xFF000000, 0xFF204060, 0xFFFFFFFF, 0xFFFFFFFF,
                                      0xFF000000, 0xFF204060, 0xFFFFFFFF, 0xFFFFFFFF};
    const Rect all{0, 0, 4, 2};
    ASSERT_EQ(LoadSurfaceFromMemory(src, nullptr, nullptr, px.data(), Format::A8R8G8B8, 16, nullptr,
                                    &all, filter::None, 0),
              kOk);
    ASSERT_EQ(LoadSurfaceFromSurface(dst, nullptr, nullptr, src, nullptr, nullptr, filter::Box, 0),
              kOk);
    auto out = d3d8test::ReadPixels(dst);
    // Each destination pixel is the mean of a 2 x 2 source block. The left block holds two black
    // pixels and two of 0x204060, so the channels halve to 10, 20 and 30 hex.
    EXPECT_EQ(out[0], 0xFF102030u);
    EXPECT_EQ(out[1], 0xFFFFFFFFu);  // white stays white without a colour key
    // Three columns do not fit a surface two wide; the rectangle is refused, not clipped.
    const Rect tooWide{0, 0, 3, 1};
    EXPECT_EQ(LoadSurfaceFromSurface(dst, nullptr, &tooWide, src, nullptr, nullptr, filter::Box, 0),
              kInvalidCall);
    src->Release();
    dst->Release();
}

TEST_F(D3dxTest, RenderToSurfaceSwapsTargetsAndRestores) {
    Texture* rt = nullptr;
    ASSERT_EQ(
        dev_->CreateTexture(8, 4, 1, usage::RenderTarget, Format::A8R8G8B8, Pool::Default, &rt),
        kOk);
    Surface* s = nullptr;
    rt->GetSurfaceLevel(0, &s);
    RenderToSurface* rts = nullptr;
    ASSERT_EQ(CreateRenderToSurface(dev_, 8, 4, Format::A8R8G8B8, false, Format::Unknown, &rts),
              kOk);
    // An unusual viewport is set first, so that its return after EndScene can be told apart from a
    // default one.
    Viewport vp{1, 1, 4, 4, 0, 1};
    dev_->SetViewport(&vp);
    ASSERT_EQ(rts->BeginScene(s, nullptr), kOk);
    EXPECT_TRUE(dev_->IsInScene());
    Viewport now;
    dev_->GetViewport(&now);
    EXPECT_EQ(now.width, 8u);  // the whole surface
    dev_->Clear(0, nullptr, clear::Target, 0xFF445566, 0, 0);
    // A second BeginScene is refused while the first is open, and the open scene must remain
    // usable for the EndScene that follows.
    EXPECT_EQ(rts->BeginScene(s, nullptr), kInvalidCall);
    ASSERT_EQ(rts->EndScene(), kOk);
    EXPECT_FALSE(dev_->IsInScene());
    dev_->GetViewport(&now);
    EXPECT_EQ(now.x, 1u);
    EXPECT_EQ(now.width, 4u);
    Surface* target = nullptr;
    // This hands out a reference too, so the target has to be released after its size is read.
    dev_->GetRenderTarget(&target);
    SurfaceDesc d;
    target->GetDesc(&d);
    EXPECT_EQ(d.width, 16u);  // the back buffer again
    target->Release();
    // Index 31 is the last texel of the 8 x 4 surface. It lies outside the caller's 4 x 4
    // viewport, so its colour proves that the clear covered the whole surface.
    EXPECT_EQ(d3d8test::ReadPixels(s)[31], 0xFF445566u);
    EXPECT_EQ(rts->EndScene(), kInvalidCall);
    Surface* wrong = nullptr;
    dev_->CreateImageSurface(4, 4, Format::A8R8G8B8, &wrong);
    EXPECT_EQ(rts->BeginScene(wrong, nullptr), kInvalidCall);  // wrong size
    wrong->Release();
    rts->Release();
    s->Release();
    rt->Release();
}

TEST_F(D3dxTest, SaveSurfaceToBmpRoundTrip) {
    // Odd width: rows are padded to four bytes in the file.
    Surface* s = nullptr;
    ASSERT_EQ(dev_->CreateImageSurface(3, 2, Format::X8R8G8B8, &s), kOk);
    const std::vector<uint32_t> px = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF,
                                      0xFF010203, 0xFFFFFFFF, 0xFF000000};
    const Rect all{0, 0, 3, 2};
    ASSERT_EQ(LoadSurfaceFromMemory(s, nullptr, nullptr, px.data(), Format::A8R8G8B8, 12, nullptr,
                                    &all, filter::None, 0),
              kOk);
    const std::string path = TempPath("shot.bmp");
    ASSERT_EQ(SaveSurfaceToFile(path, ImageFileFormat::Bmp, s, nullptr, nullptr), kOk);
    auto file = ReadFile(path);
    // The headers take 54 bytes. A row of three pixels is 9 bytes, padded to 12, and there are two
    // rows, making 78.
    EXPECT_EQ(file.size(), 54u + 2 * 12);
    DecodedImage img;
    ASSERT_EQ(DecodeImage(file.data(), file.size(), &img), kOk);
    EXPECT_EQ(img.info.width, 3u);
    EXPECT_EQ(img.info.height, 2u);
    std::vector<uint32_t> back(6);
    ToArgb(img.pixelFormat, img.pixels.data(), img.pitch, 3, 2, back.data());
    // The file stores no alpha, so the round trip is exact because all the test pixels are opaque.
    EXPECT_EQ(back, px);
    EXPECT_FALSE(Exists(path + ".tmp"));
    std::remove(path.c_str());

    EXPECT_EQ(SaveSurfaceToFile(path, ImageFileFormat::Png, s, nullptr, nullptr), kInvalidCall);
    const std::string bad = TempPath("no_such_dir/shot.bmp");
    // A missing folder gives kFail, while an unsupported file type gives kInvalidCall, so callers
    // can tell the two apart.
    EXPECT_EQ(SaveSurfaceToFile(bad, ImageFileFormat::Bmp, s, nullptr, nullptr), kFail);
    EXPECT_FALSE(Exists(bad + ".tmp"));
    s->Release();
}

TEST(BmpWriter, ReplacesAnExistingFileAndRefusesBadArguments) {
    const std::string path = TempPath("replace.bmp");
    { std::ofstream(path) << "old"; }
    // The pitch counts pixels, not bytes: row 1 starts at px[2], and px[1] and px[3] lie outside
    // the image and must not be written.
    const uint32_t px[4] = {0xFF00FF00, 0xFF0000FF, 0xDEADBEEF, 0xFF808080};  // pitch 2, width 1
    ASSERT_TRUE(WriteBmp24(path, 1, 2, px, 2));
    auto file = ReadFile(path);
    ASSERT_EQ(file.size(), 54u + 2 * 4);
    EXPECT_EQ(file[0], 'B');
    // Bottom-up: the first stored row is image row 1 (px[2]), padded to four bytes.
    EXPECT_EQ(file[54], 0xEF);
    EXPECT_EQ(file[55], 0xBE);
    EXPECT_EQ(file[56], 0xAD);
    // Byte 57 is the padding of the first stored row, so the next row starts at 58.
    EXPECT_EQ(file[58], 0x00);  // then row 0, 0xFF00FF00: B 00, G FF, R 00
    EXPECT_EQ(file[59], 0xFF);
    std::remove(path.c_str());
    // Refused in turn are a zero width, a pitch smaller than the width and an empty path. The file
    // was removed just before, so the last check shows that the refused calls did not create it.
    EXPECT_FALSE(WriteBmp24(path, 0, 2, px, 2));
    EXPECT_FALSE(WriteBmp24(path, 2, 2, px, 1));
    EXPECT_FALSE(WriteBmp24("", 1, 1, px, 1));
    EXPECT_FALSE(Exists(path));
}

}  // namespace
