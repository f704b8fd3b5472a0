// A picture the decoder holds is made from its pixels: the surface does not read its file
// again. Shown by taking the file away once it was asked for: the picture is still made, with
// the same pixels and the same log lines (a damaged one fails with its reason); a picture
// nobody asked for is read from its file as before.
#include <cstdio>
#include <memory>

#include "render/dx8_surface.h"
#include "render/image.h"
#include "render/image_decoder.h"
#include "render/picture_preload.h"
#include "support/image_files.h"
#include "support/render_fixture.h"
#include "support/test_files.h"

using namespace rendertest;

namespace {

class PictureTakenAhead : public FakeRenderer {
protected:
    void TearDown() override {
        decoder_.SetThreads(0);
        decoder_.Clear();
        FakeRenderer::TearDown();
    }
    std::string Put(const std::string& name, const std::vector<uint8_t>& bytes) {
        const std::string path = dir_ + "/" + name;
        WriteFile(path, bytes);
        return path;
    }
    // The top-left pixel of the image's surface (0 when it has none).
    static uint32_t Pixel(Image* image) {
        if (!image || !image->GetSurface()) return 0;
        std::unique_ptr<uint32_t[]> pixels(image->GetSurface()->GetPixels());
        return pixels ? pixels[0] : 0;
    }

    ImageDecoder& decoder_ = ImageDecoder::Get();
    vt_test::TempFolder temp_{"picture_taken_ahead"};
    std::string dir_ = temp_.Path();
};

// Asked for, its file removed, then loaded: with no workers (decoded where it is taken), with
// workers, and with its rows written ahead.
TEST_F(PictureTakenAhead, ItsFileIsNotReadAgain) {
    ASSERT_TRUE(Start());
    struct Case {
        const char* name;
        int threads;
        bool upload;
    };
    const Case cases[] = {{"here.tga", 0, false}, {"worker.tga", 2, false}, {"rows.tga", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        decoder_.SetThreads(c.threads);
        const uint32_t colour = 0xFF2050A0u;
        const std::string file = Put(c.name, SolidTga(64, 32, colour, true));
        ASSERT_TRUE(decoder_.Request(file));
        if (c.upload) {
            size_t budget = size_t(1) << 20;
            for (int i = 0; i < 10000 && !decoder_.Upload(file, g_->GetD3DDevice(), &budget); ++i)
                budget = size_t(1) << 20;
        }
        ASSERT_EQ(std::remove(file.c_str()), 0);
        std::unique_ptr<Image> image(g_->LoadImage(file));
        ASSERT_NE(image, nullptr);
        EXPECT_EQ(image->GetSurface()->GetState(), res::ResourceFile::STATE_CREATED);
        EXPECT_EQ(image->GetWidth(), 64);
        EXPECT_EQ(Pixel(image.get()), colour);
        EXPECT_TRUE(LogCapture::Has("Loaded texture " + file));
        EXPECT_FALSE(LogCapture::Has("Unable to load file " + file));
        EXPECT_FALSE(decoder_.IsRequested(file));
    }
}

// A picture released (the texture cache) and asked for again is made again from the decoder;
// one nobody asked for is read from its file, which fails once the file is gone.
TEST_F(PictureTakenAhead, APictureMadeAgainIsTakenTooAndOthersReadTheirFile) {
    ASSERT_TRUE(Start());
    const std::string file = Put("again.tga", SolidTga(16, 16, 0xFF804020u, false));
    std::unique_ptr<Image> image(g_->LoadImage(file));
    ASSERT_NE(image, nullptr);
    Surface* surface = image->GetSurface();
    surface->Unload();
    ASSERT_EQ(surface->GetState(), res::ResourceFile::STATE_UNLOADED);
    ASSERT_TRUE(decoder_.Request(file));
    ASSERT_EQ(std::remove(file.c_str()), 0);
    image->Bind(0);
    EXPECT_EQ(surface->GetState(), res::ResourceFile::STATE_CREATED);
    EXPECT_EQ(Pixel(image.get()), 0xFF804020u);
    // Released again and not asked for: read from its file, which is gone.
    surface->Unload();
    image->Bind(0);
    EXPECT_EQ(surface->GetState(), res::ResourceFile::STATE_FAILED);
    EXPECT_TRUE(LogCapture::Has("Unable to load file " + file));
}

// A damaged file taken from the decoder fails as it would have read from its file; a cube map
// is left to its surface.
TEST_F(PictureTakenAhead, ADamagedFileFailsWithItsReasonAndCubeMapsAreNotAsked) {
    ASSERT_TRUE(Start());
    const std::string bad = Put("bad.png", std::vector<uint8_t>(300, 0x89));
    ASSERT_TRUE(decoder_.Request(bad));
    ASSERT_EQ(std::remove(bad.c_str()), 0);
    EXPECT_EQ(std::unique_ptr<Image>(g_->LoadImage(bad)), nullptr);
    EXPECT_TRUE(LogCapture::Has("Unable to read image " + bad + " : "));
    EXPECT_TRUE(LogCapture::Has("Failed to loaded texture " + bad));
    const std::string cube = Put("sky.dds", MakeDds(16, 16, "DXT1", 0x200));
    EXPECT_FALSE(decoder_.Request(cube));
    EXPECT_FALSE(decoder_.IsRequested(cube));
    const std::string flat = Put("flat.dds", MakeDds(16, 16, "DXT1"));
    EXPECT_TRUE(decoder_.Request(flat));
}

// A preload tells which of its pictures are written (one a frame here); a picture it does not
// list has nothing to wait for.
TEST_F(PictureTakenAhead, APreloadTellsWhichPicturesAreWritten) {
    ASSERT_TRUE(Start());
    const std::string a = Put("a.tga", SolidTga(32, 32, 0xFF102030u, true));
    const std::string b = Put("b.tga", SolidTga(32, 32, 0xFF405060u, true));
    PicturePreload preload;
    preload.Start({a, b});
    EXPECT_FALSE(preload.IsWritten(a));
    EXPECT_FALSE(preload.IsWritten(b));
    EXPECT_TRUE(preload.IsWritten(dir_ + "/other.tga"));
    preload.Step(32 * 32 * 4, 1.0);
    EXPECT_TRUE(preload.IsWritten(a));
    EXPECT_FALSE(preload.IsWritten(b));
    preload.Step(32 * 32 * 4, 1.0);
    EXPECT_TRUE(preload.IsWritten(b));
    preload.Drop();
}

}  // namespace
