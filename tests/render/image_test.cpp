// Image loading by extension, shared surfaces, bad files, pixel access, the resource manager.
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <memory>

#include "render/dx8_surface.h"
#include "render/image.h"
#include "support/hostile_images.h"
#include "support/image_compare.h"
#include "support/image_files.h"
#include "support/render_fixture.h"
#include "support/test_files.h"

using namespace rendertest;
using d3d8::FakeConfig;

namespace {

// Checks how pictures get from a file or memory block to a texture, on a fake device. A test
// writes small files through Put, loads them through the renderer, and reads the outcome from the
// image and its surface, from the calls the device recorded and from the captured log. Surfaces
// are filed by name in the resource manager, so an earlier load in a test decides what a later one
// of that name gets. Log and call records pile up until cleared, so the clears set which steps a
// check covers. The last test drives the resource manager alone.
class ImageTest : public FakeRenderer {
protected:
    std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir_ + "/" + name;
        WriteFile(path, bytes);
        return path;
    }
    // Members are built in the order they are declared, so temp_ has to stand before dir_, whose
    // initialiser asks it for the path.
    vt_test::TempFolder temp_{"render_images"};
    std::string dir_ = temp_.Path();
};

TEST_F(ImageTest, PathRulesAndTheDdsTwin) {
    ASSERT_TRUE(Start());
    EXPECT_EQ(g_->LoadImage(""), nullptr);
    EXPECT_TRUE(LogCapture::Has("Trying to load texture, but no file-name given"));
    // Neither "ab" nor x.jpeg is ever written, yet the message is about the file type: the name is
    // judged before the file is looked for. A four-letter extension counts as no type found,
    // unlike .xyz below, which is refused without a word.
    EXPECT_EQ(g_->LoadImage("ab"), nullptr);
    EXPECT_TRUE(LogCapture::Has("Unable to find the file-type of image file ab"));
    EXPECT_EQ(g_->LoadImage(dir_ + "/x.jpeg"), nullptr);
    EXPECT_TRUE(LogCapture::Has("Unable to find the file-type of image file " + dir_ + "/x.jpeg"));
    LogCapture::Lines().clear();
    Put("x.xyz", SolidTga(4, 4, 0xFF00FF00, false));
    EXPECT_EQ(g_->LoadImage(dir_ + "/x.xyz"), nullptr);  // an unknown kind: no message
    EXPECT_FALSE(LogCapture::Has("x.xyz"));

    // A .dds beside the asked-for file wins, whatever the extension asked for.
    Put("sky.tga", SolidTga(8, 8, 0xFF0000FF, false));
    Put("sky.dds", MakeDds(8, 8, "DXT1"));
    std::unique_ptr<Image> sky(g_->LoadImage(dir_ + "/sky.tga"));
    ASSERT_NE(sky, nullptr);
    EXPECT_EQ(sky->GetName(), dir_ + "/sky.dds");
    EXPECT_TRUE(LogCapture::Has("Loaded texture"));
    // No sky.gif exists. The name leads to sky.dds, and since surfaces are shared by the name that
    // was found and not the one asked for, this image gets the surface the .tga request made.
    std::unique_ptr<Image> gif(g_->LoadImage(dir_ + "/sky.gif"));
    ASSERT_NE(gif, nullptr);
    EXPECT_EQ(gif->GetSurface(), sky->GetSurface());
}

TEST_F(ImageTest, TwoImagesOfOneNameShareTheSurfaceAndTheLastUserFreesTheTexture) {
    ASSERT_TRUE(Start());
    const std::string path = Put("share.tga", SolidTga(16, 8, 0xFF336699, false));
    Image* a = g_->LoadImage(path);
    Image* b = g_->LoadImage(path);
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    EXPECT_EQ(a->GetSurface(), b->GetSurface());
    EXPECT_EQ(a->GetWidth(), 16);
    EXPECT_EQ(a->GetHeight(), 8);
    // One texture for two loads shows that the second neither decoded the file nor made its own
    // copy.
    EXPECT_EQ(Calls("CreateTexture(16,8"), 1);
    // This plain pointer is read after both images are deleted. That works because deleting the
    // last image frees only the texture: the surface object stays with the resource manager,
    // unloaded, ready for the next load of the name.
    auto* surface = static_cast<Dx8Surface*>(a->GetSurface());
    delete a;
    EXPECT_NE(surface->GetTexture(), nullptr);
    delete b;
    EXPECT_EQ(surface->GetTexture(), nullptr);
    EXPECT_EQ(surface->GetState(), res::ResourceFile::STATE_UNLOADED);
    // The next user reloads it.
    std::unique_ptr<Image> c(g_->LoadImage(path));
    ASSERT_NE(c, nullptr);
    ASSERT_TRUE(g_->BeginFrame());
    // Cleared after the load, so the count below covers the bind alone.
    fake_->ClearCalls();
    g_->SetTexture(0, c.get());
    EXPECT_EQ(Calls("SetTexture(0,texture)"), 1);
    EXPECT_NE(surface->GetTexture(), nullptr);
}

// Under a DeferredPictures scope a load reads just enough to know the size; the texture comes with
// the first use. The test loads inside the scope, checks that nothing was made, then sets off the
// making in two ways: by a draw and by composing from parts.
TEST_F(ImageTest, DeferredPicturesKnowTheirSizeAndMakeTheTextureWhenFirstUsed) {
    ASSERT_TRUE(Start());
    const std::string later = Put("later.tga", SolidTga(16, 8, 0xFF336699, false));
    const std::string part = Put("part.tga", SolidTga(2, 2, 0xFFFF0000, true));
    const std::string now = Put("now.tga", SolidTga(4, 4, 0xFF00FF00, false));
    vt_test::Picture pic;
    pic.width = pic.height = 8;
    pic.argb.assign(64, 0xFF808080);
    const std::vector<uint8_t> png = vt_test::EncodePng(pic);
    // The first half of a PNG still holds the header, which comes at the start, but not all of the
    // pixel data. So the size can be read while decoding has to fail.
    const std::string cut =
        Put("cut.png", std::vector<uint8_t>(png.begin(), png.begin() + long(png.size() / 2)));
    const std::string junk = Put("junk.png", std::vector<uint8_t>(64, 'x'));
    // Declared outside the scope so the images outlive it: what was deferred stays deferred after
    // the scope ends, until the picture is used.
    std::unique_ptr<Image> a, b, c, d, damaged;
    {
        DeferredPictures defer;
        a.reset(g_->LoadImage(later));
        b.reset(g_->LoadImage(part));
        {
            DeferredPictures off(false);  // a scope that is off changes nothing
            EXPECT_TRUE(DeferredPictures::Active());
        }
        // A file that is no picture fails at the load, as without deferring.
        LogCapture::Lines().clear();
        EXPECT_EQ(g_->LoadImage(junk), nullptr);
        EXPECT_TRUE(LogCapture::Has("Failed to loaded texture "));
        EXPECT_TRUE(res::ResMan::GetInstance().IsRefused(junk));
        // Only the header is read: a damaged body loads, knowing its size, and is not decoded.
        LogCapture::Lines().clear();
        damaged.reset(g_->LoadImage(cut));
        ASSERT_NE(damaged, nullptr);
        EXPECT_EQ(damaged->GetWidth(), 8);
        EXPECT_FALSE(LogCapture::Has("Failed to loaded texture "));
    }
    EXPECT_FALSE(DeferredPictures::Active());
    {
        DeferredPictures off(false);
        EXPECT_FALSE(DeferredPictures::Active());
        c.reset(g_->LoadImage(now));
    }
    ASSERT_NE(a, nullptr);
    ASSERT_NE(b, nullptr);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(a->GetWidth(), 16);
    EXPECT_EQ(a->GetHeight(), 8);
    // Calls have not been cleared in this test, so these counts run from its beginning. The two
    // deferred files made no texture, while now.tga, loaded after the scope had closed, made its
    // own at once.
    EXPECT_EQ(Calls("CreateTexture(16,8"), 0);
    EXPECT_EQ(Calls("CreateTexture(2,2"), 0);
    EXPECT_EQ(Calls("CreateTexture(4,4"), 1);
    auto* surface = static_cast<Dx8Surface*>(a->GetSurface());
    EXPECT_EQ(surface->GetTexture(), nullptr);
    EXPECT_EQ(surface->GetState(), res::ResourceFile::STATE_UNLOADED);
    // Starts at -1 so that the 0 expected below can only have been written by GetMemoryUse.
    int total = -1, compressed = 0, uncompressed = 0, other = 0;
    surface->GetMemoryUse(total, compressed, uncompressed, other);
    EXPECT_EQ(total, 0);

    // The first draw makes it, from the file, once; later loads of the name share it.
    ASSERT_TRUE(g_->BeginFrame());
    fake_->ClearCalls();
    g_->SetTexture(0, a.get());
    EXPECT_EQ(Calls("SetTexture(0,texture)"), 1);
    EXPECT_EQ(Calls("CreateTexture(16,8"), 1);
    EXPECT_NE(surface->GetTexture(), nullptr);
    {
        DeferredPictures defer;  // made once: deferring again does not drop it
        d.reset(g_->LoadImage(later));
    }
    EXPECT_EQ(d->GetSurface(), a->GetSurface());
    EXPECT_NE(surface->GetTexture(), nullptr);
    std::unique_ptr<uint32_t[]> px(surface->GetPixels());
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0xFF336699u);

    // The damaged body fails when the picture is first drawn, logged with the decoder's reason.
    LogCapture::Lines().clear();
    g_->SetTexture(0, damaged.get());
    EXPECT_EQ(damaged->GetSurface()->GetState(), res::ResourceFile::STATE_FAILED);
    // The flag needs text after the " : ", not just the message head: a line that ends there, with
    // no reason given, leaves it false. The npos test comes first because at is no position when
    // the head was not found.
    bool reason = false;
    for (const std::string& line : LogCapture::Lines()) {
        const std::string head = "Unable to read image " + cut + " : ";
        const size_t at = line.find(head);
        reason = reason || (at != std::string::npos && line.size() > at + head.size());
    }
    EXPECT_TRUE(reason);
    EXPECT_TRUE(LogCapture::Has("Failed to loaded texture " + cut));

    // A deferred picture read as a part of another is made for it.
    std::vector<ImageFromPartsEntry> parts = {{b.get(), 1, 1}};
    std::unique_ptr<Image> composed(g_->CreateImageFromParts(4, 4, parts));
    ASSERT_NE(composed, nullptr);
    std::unique_ptr<uint32_t[]> cpx(composed->GetSurface()->GetPixels());
    ASSERT_NE(cpx, nullptr);
    EXPECT_EQ(cpx[5], 0xFFFF0000u);
    EXPECT_EQ(cpx[0], 0u);
}

TEST_F(ImageTest, ResourceManagerUnloadEmptiesSharedImagesAndKeepLoadedSurvives) {
    ASSERT_TRUE(Start());
    const std::string path = Put("keep.tga", SolidTga(4, 4, 0xFF000000, false));
    std::unique_ptr<Image> a(g_->LoadImage(path));
    ASSERT_NE(a, nullptr);
    auto* surface = static_cast<Dx8Surface*>(a->GetSurface());
    surface->keepLoaded = true;
    // Unload goes by name and does not ask who still uses the surface: image a is alive
    // throughout. Only keepLoaded holds the texture, so the same call has no effect here and
    // empties the surface once the flag is off.
    res::ResMan::GetInstance().Unload(path);
    EXPECT_NE(surface->GetTexture(), nullptr);
    surface->keepLoaded = false;
    res::ResMan::GetInstance().Unload(path);
    EXPECT_EQ(surface->GetTexture(), nullptr);
    std::unique_ptr<uint32_t[]> px(surface->GetPixels());  // reloads
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0xFF000000u);
}

TEST_F(ImageTest, BadImagesAreLoggedAndGiveNoImage) {
    ASSERT_TRUE(Start());
    vt_test::Picture pic;
    pic.width = pic.height = 8;
    pic.argb.assign(64, 0xFF808080);
    const std::vector<uint8_t> png = vt_test::EncodePng(pic);
    std::vector<uint8_t> truncatedPng(png.begin(), png.begin() + long(png.size() / 2));
    // The header is changed to claim a size that the data of a 2x2 picture cannot fill. Bytes
    // 12-13 are the width and 14-15 the height, low byte first.
    std::vector<uint8_t> hugeTga = SolidTga(2, 2, 0, true);
    hugeTga[12] = 0xFF;
    hugeTga[13] = 0xFF;
    hugeTga[14] = 0xFF;
    hugeTga[15] = 0xFF;  // claims 65535 x 65535
    std::vector<uint8_t> dds = MakeDds(8, 8, "DXT5");
    // A DDS file opens with a 4-byte mark and a 124-byte header, 128 bytes together. Cutting at 60
    // ends inside the header; ddsNoData below cuts at 128, leaving a whole header with no pixels.
    // Offset 4 holds the header's own size, so 99 there contradicts the format.
    std::vector<uint8_t> ddsShort(dds.begin(), dds.begin() + 60);
    std::vector<uint8_t> ddsBadSize = dds;
    Put32(ddsBadSize, 4, 99);
    std::vector<uint8_t> ddsNoData(dds.begin(), dds.begin() + 128);
    std::vector<uint8_t> ddsUnknown = MakeDds(8, 8, "ABCD");
    std::vector<uint8_t> garbagePng = {0x89, 'P', 'N', 'G', 1, 2, 3, 4, 5};
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    } cases[] = {{"trunc.png", truncatedPng}, {"huge.tga", hugeTga},
                 {"short.dds", ddsShort},     {"badsize.dds", ddsBadSize},
                 {"nodata.dds", ddsNoData},   {"unknownfmt.dds", ddsUnknown},
                 {"garbage.png", garbagePng}, {"empty.bmp", {}}};
    for (const Case& c : cases) {
        LogCapture::Lines().clear();
        const std::string path = Put(c.name, c.bytes);
        Image* img = g_->LoadImage(path);
        EXPECT_EQ(img, nullptr) << c.name;
        delete img;
        // An empty file fails earlier than the others: there are no bytes to decode, so the log
        // speaks of loading the surface and not of invalid data.
        if (c.bytes.empty()) {
            EXPECT_TRUE(LogCapture::Has("Unable to load surface " + path)) << c.name;
        } else {
            EXPECT_TRUE(LogCapture::Has("Failed to loaded texture ")) << c.name;
            EXPECT_TRUE(LogCapture::Has("D3DXERR_INVALIDDATA")) << c.name;
        }
        EXPECT_TRUE(LogCapture::Has("Error loading resource " + path)) << c.name;
        // A failed resource is not kept on file, so the refusal is a separate record. Without it
        // Find would come up empty at the next use and the file would be read and logged again.
        EXPECT_EQ(res::ResMan::GetInstance().Find(path), nullptr) << c.name;
        // The refusal is remembered: the file is not decoded (nor reported) at every use.
        EXPECT_TRUE(res::ResMan::GetInstance().IsRefused(path)) << c.name;
        LogCapture::Lines().clear();
        EXPECT_EQ(g_->LoadImage(path), nullptr) << c.name;
        EXPECT_TRUE(LogCapture::Lines().empty()) << c.name;
    }
    // A file that is not there is not remembered: it may be written later.
    EXPECT_EQ(g_->LoadImage(dir_ + "/later.png"), nullptr);
    EXPECT_FALSE(res::ResMan::GetInstance().IsRefused(dir_ + "/later.png"));
    // Files that once crashed or exhausted the decoder: refused with a line naming the file.
    const struct {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* why;
    } hostileCases[] = {
        {"huge.png", hostile::HugePng(), "image of 16384x16384 pixels is too large to load"},
        {"bomb.tga", hostile::RunLengthTgaBomb(), "TGA run-length data too short"},
        {"table.jpg", hostile::JpegWithUndefinedHuffmanTable(vt_test::EncodeJpeg(pic)),
         "JPEG: Huffman table 0x03 was not defined"},
    };
    for (const auto& c : hostileCases) {
        LogCapture::Lines().clear();
        const std::string path = Put(c.name, c.bytes);
        std::unique_ptr<Image> img(g_->LoadImage(path));
        EXPECT_EQ(img, nullptr) << c.name;
        EXPECT_TRUE(LogCapture::Has("Unable to read image " + path + " : " + c.why)) << c.name;
    }
    // A missing file.
    EXPECT_EQ(g_->LoadImage(dir_ + "/missing.png"), nullptr);
    // Creation from memory of garbage gives an image without texture, never a crash.
    std::unique_ptr<Image> mem(g_->CreateImage(garbagePng.data(), unsigned(garbagePng.size())));
    // Unlike LoadImage, CreateImage returns an image even when decoding fails, so a null check
    // tells the caller nothing about success; the surface's state does. Drawing with it binds no
    // texture.
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(mem->GetSurface()->GetState(), res::ResourceFile::STATE_FAILED);
    ASSERT_TRUE(g_->BeginFrame());
    fake_->ClearCalls();
    g_->SetTexture(0, mem.get());
    EXPECT_EQ(Calls("SetTexture(0,null)"), 1);
}

TEST_F(ImageTest, NonPowerOfTwoWarnsAndSquareOnlyDevicesClamp) {
    ASSERT_TRUE(Start());
    std::unique_ptr<Image> odd(g_->LoadImage(Put("odd.tga", SolidTga(100, 64, 0xFF000000, false))));
    ASSERT_NE(odd, nullptr);
    EXPECT_TRUE(
        LogCapture::Has("is 100x64. Only pow2 textures will run correctly on some hardware."));
    EXPECT_EQ(odd->GetWidth(), 100);
    Stop();

    FakeConfig cfg;
    cfg.useDefaultCaps = false;
    cfg.caps.devCaps = d3d8::devcaps::HwTransformAndLight;
    cfg.caps.textureCaps = d3d8::texcaps::SquareOnly;
    cfg.caps.maxTextureAspectRatio = 1;
    ASSERT_TRUE(Start(cfg));
    // The side expected is the largest power of two strictly below the longer side: 300x200 gives
    // 256, 1024x16 gives 512 and 65x65 gives 64. A side that is a power of two already is halved
    // too, so 64x64 gives 32.
    struct Case {
        int w, h, side;
    } cases[] = {{300, 200, 256}, {64, 64, 32}, {1024, 16, 512}, {129, 2, 128}, {65, 65, 64}};
    for (const Case& c : cases) {
        // The size goes into the name so that every case has its own file and surface; under one
        // shared name a later case could be handed the surface of an earlier one.
        const std::string name = "sq" + std::to_string(c.w) + "x" + std::to_string(c.h) + ".tga";
        std::unique_ptr<Image> img(g_->LoadImage(Put(name, SolidTga(c.w, c.h, 0xFF000000, false))));
        ASSERT_NE(img, nullptr) << name;
        EXPECT_EQ(img->GetWidth(), c.side) << name;
        EXPECT_EQ(img->GetHeight(), c.side) << name;
        EXPECT_TRUE(LogCapture::Has("Clamping texture size for texture ")) << name;
    }
}

TEST_F(ImageTest, PixelAccessByFormat) {
    ASSERT_TRUE(Start());
    const std::vector<uint32_t> argb = {0x80FF0000, 0xFF00FF00, 0x000000FF, 0x40FFFFFF};
    std::unique_ptr<Image> alpha(g_->LoadImage(Put("a.tga", MakeTga(2, 2, argb, true))));
    ASSERT_NE(alpha, nullptr);
    Surface* s = alpha->GetSurface();
    std::unique_ptr<uint32_t[]> px(s->GetPixels());
    ASSERT_NE(px, nullptr);
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(px[i], argb[i]);
    std::unique_ptr<float[]> pf(s->GetPixelsFloat());
    ASSERT_NE(pf, nullptr);
    // Floats come as blue, green, red, alpha and keep the 0 to 255 range. Pixel 0 is 0x80FF0000:
    // blue 0, red 0xFF = 255, alpha 0x80 = 128.
    EXPECT_FLOAT_EQ(pf[0], 0.0f);    // blue
    EXPECT_FLOAT_EQ(pf[2], 255.0f);  // red
    EXPECT_FLOAT_EQ(pf[3], 128.0f);  // alpha
    std::unique_ptr<AlphaMask> mask(s->GetAlphaMask());
    ASSERT_NE(mask, nullptr);
    EXPECT_EQ(mask->alpha[0], 0x80);
    EXPECT_EQ(mask->alpha[3], 0x40);

    // The same colours stored without alpha. There is no mask to give, and GetPixels fills the top
    // byte with 0xFF, although the first source colour has 0x80 there.
    std::unique_ptr<Image> opaque(g_->LoadImage(Put("o.tga", MakeTga(2, 2, argb, false))));
    ASSERT_NE(opaque, nullptr);
    EXPECT_EQ(opaque->GetSurface()->GetAlphaMask(), nullptr);
    std::unique_ptr<uint32_t[]> opx(opaque->GetSurface()->GetPixels());
    ASSERT_NE(opx, nullptr);
    EXPECT_EQ(opx[0] >> 24, 0xFFu);

    std::unique_ptr<Image> dxt1(g_->LoadImage(Put("c1.dds", MakeDds(4, 4, "DXT1"))));
    std::unique_ptr<Image> dxt5(g_->LoadImage(Put("c5.dds", MakeDds(4, 4, "DXT5"))));
    ASSERT_NE(dxt1, nullptr);
    ASSERT_NE(dxt5, nullptr);
    EXPECT_EQ(dxt1->GetSurface()->GetAlphaMask(), nullptr);
    std::unique_ptr<uint32_t[]> d1(dxt1->GetSurface()->GetPixels());
    ASSERT_NE(d1, nullptr);
    EXPECT_EQ(d1[0], 0xFFFF0000u);
    std::unique_ptr<AlphaMask> m5(dxt5->GetSurface()->GetAlphaMask());
    ASSERT_NE(m5, nullptr);
    EXPECT_EQ(m5->alpha[5], 0x80);
    int total, compressed, uncompressed, other;
    dxt5->GetSurface()->GetMemoryUse(total, compressed, uncompressed, other);
    // DXT5 packs each 4x4 block into 16 bytes, so this picture is one block. The uncompressed one
    // below also comes to 16: 2 * 2 pixels of 4 bytes.
    EXPECT_EQ(compressed, 16);
    EXPECT_EQ(uncompressed, 0);
    alpha->GetSurface()->GetMemoryUse(total, compressed, uncompressed, other);
    EXPECT_EQ(uncompressed, 16);
    EXPECT_EQ(total, 16);
}

TEST_F(ImageTest, ImagesFromMemoryAndFromParts) {
    ASSERT_TRUE(Start());
    const std::vector<uint8_t> tga = SolidTga(8, 4, 0xFF00FF00, true);
    std::unique_ptr<Image> mem(g_->CreateImage(tga.data(), unsigned(tga.size())));
    ASSERT_NE(mem, nullptr);
    EXPECT_EQ(mem->GetWidth(), 256);  // the handle keeps its constructed size
    EXPECT_EQ(mem->GetSurface()->GetWidth(), 8);
    EXPECT_EQ(mem->GetSurface()->GetName(), "FROM_MEMORY");
    // The name is only a label: a picture made from memory is not filed under it, so a second one
    // cannot be given the first one's surface.
    EXPECT_EQ(res::ResMan::GetInstance().Find("FROM_MEMORY"), nullptr);

    std::unique_ptr<Image> red(g_->LoadImage(Put("red.tga", SolidTga(2, 2, 0xFFFF0000, true))));
    ASSERT_NE(red, nullptr);
    // An entry without an image is skipped. The last part starts at (3,3) and would reach column
    // and row 4, outside the 4x4 target, so only its first pixel lands, at index 3 * 4 + 3 = 15.
    std::vector<ImageFromPartsEntry> parts = {
        {red.get(), 1, 1}, {nullptr, 0, 0}, {red.get(), 3, 3}};
    std::unique_ptr<Image> composed(g_->CreateImageFromParts(4, 4, parts));
    ASSERT_NE(composed, nullptr);
    std::unique_ptr<uint32_t[]> px(composed->GetSurface()->GetPixels());
    ASSERT_NE(px, nullptr);
    EXPECT_EQ(px[0], 0u);
    EXPECT_EQ(px[5], 0xFFFF0000u);   // opaque stays fully opaque
    EXPECT_EQ(px[15], 0xFFFF0000u);  // clipped at the edge
    EXPECT_EQ(px[3], 0u);
}

class ResManTest : public FakeRenderer {};

// Registered as the maker for an extension: the resource manager calls it to get the object it
// then loads. The plain base type is enough, since a file with any bytes in it counts as loaded.
res::ResourceFile* MakePlainResource() { return new res::ResourceFile(); }

TEST_F(ResManTest, RegistrationCreationAndNaming) {
    res::ResMan& rm = res::ResMan::GetInstance();
    rm.RegisterExtension(&MakePlainResource, "tstx");
    // Only the part after the dot counts, so "file.tstx" names the extension registered just above
    // and is reported as a repeat.
    rm.RegisterExtension(&MakePlainResource, "file.tstx");
    EXPECT_TRUE(LogCapture::Has("Double register extension file.tstx in resource manager"));
    EXPECT_EQ(rm.Create("nothing.qqq"), nullptr);
    EXPECT_TRUE(LogCapture::Has("Unable to find loader function for resource nothing.qqq"));

    vt_test::TempFolder temp("render_res");
    const std::string dir = temp.Path();
    WriteFile(dir + "/data.tstx", std::vector<uint8_t>{1, 2, 3});
    WriteFile(dir + "/empty.tstx", std::string());
    // The file on disk is data.tstx. The name takes the lower-case form while the path keeps the
    // spelling asked for, and the mismatch is logged though the load succeeds.
    res::ResourceFile* a = rm.Create(dir + "/Data.TSTX");
    ASSERT_NE(a, nullptr);
    EXPECT_EQ(a->GetName(), dir + "/data.tstx");
    EXPECT_EQ(a->GetPath(), dir + "/Data.TSTX");
    EXPECT_EQ(a->GetExtension(), "tstx");
    EXPECT_EQ(a->GetState(), res::ResourceFile::STATE_LOADED);
    EXPECT_TRUE(LogCapture::Has("Case sensitivity error!"));
    // Create does not look for a resource already on file: it makes a second object of the same
    // name, and Find goes on returning the first.
    res::ResourceFile* b = rm.Create(dir + "/data.tstx");
    ASSERT_NE(b, nullptr);
    EXPECT_NE(a, b);
    EXPECT_EQ(rm.Find(dir + "/data.tstx"), a);  // the first one stays filed
    EXPECT_EQ(rm.Create(dir + "/empty.tstx"), nullptr);
    EXPECT_TRUE(LogCapture::Has("Unable to load surface " + dir + "/empty.tstx"));
    EXPECT_TRUE(LogCapture::Has("Error loading resource " + dir + "/empty.tstx"));
    // The manager still has a on file, so it must forget it before the delete or it would keep a
    // pointer to freed memory. The second object was never filed and can simply be deleted.
    rm.Forget(a);
    delete a;
    delete b;
}

}  // namespace
