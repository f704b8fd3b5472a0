// Pictures decoded ahead: on workers or where they are taken, the surface that loads the file
// gets the same pixels as one that decodes it itself, and a damaged file the same error.
#include <chrono>
#include <memory>
#include <thread>

#include "render/dx8_surface.h"
#include "render/image.h"
#include "render/image_decoder.h"
#include "render/picture_preload.h"
#include "support/image_files.h"
#include "support/render_fixture.h"
#include "support/test_files.h"

using namespace rendertest;

namespace {

class ImageDecoderTest : public FakeRenderer {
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
    // The colour of file i.
    static uint32_t Colour(int i) { return 0xFF000000u | uint32_t(i * 40) << 16 | 0x3070u; }
    // Waits (at most 20 s) until every file is decoded.
    bool AllReady(const std::vector<std::string>& files) {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
        for (const std::string& file : files)
            while (!decoder_.IsReady(file))
                if (std::chrono::steady_clock::now() > until) return false;
        return true;
    }
    // Loads the picture and reads its top-left pixel (0 when it did not load).
    uint32_t LoadedPixel(const std::string& path) {
        std::unique_ptr<Image> image(g_->LoadImage(path));
        if (!image || !image->GetSurface()) return 0;
        std::unique_ptr<uint32_t[]> pixels(image->GetSurface()->GetPixels());
        return pixels ? pixels[0] : 0;
    }

    ImageDecoder& decoder_ = ImageDecoder::Get();
    vt_test::TempFolder temp_{"image_decoder"};
    std::string dir_ = temp_.Path();
};

TEST_F(ImageDecoderTest, WorkersDecodeAheadAndTheSurfaceTakesThePixels) {
    ASSERT_TRUE(Start());
    decoder_.SetThreads(2);
    std::vector<std::string> files;
    for (int i = 0; i < 6; ++i)
        files.push_back(Put("p" + std::to_string(i) + ".tga", SolidTga(64, 48, Colour(i), true)));
    const std::string bad = Put("bad.png", std::vector<uint8_t>(300, 0x89));
    files.push_back(bad);
    for (const std::string& file : files) EXPECT_TRUE(decoder_.Request(file)) << file;
    EXPECT_FALSE(decoder_.Request(files[0]));  // asked for already
    ASSERT_TRUE(AllReady(files));
    EXPECT_EQ(decoder_.GetPending(), files.size());
    EXPECT_GE(decoder_.GetHeldBytes(), size_t(6 * 64 * 48 * 4));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(LoadedPixel(files[size_t(i)]), Colour(i)) << i;
    // The damaged file gives the error a surface decoding it would have logged.
    EXPECT_EQ(LoadedPixel(bad), 0u);
    EXPECT_TRUE(LogCapture::Has("Unable to read image " + bad + " : "));
    EXPECT_EQ(decoder_.GetPending(), 0u);
    EXPECT_EQ(decoder_.GetHeldBytes(), 0u);
    // A picture loaded already is not asked for again.
    std::unique_ptr<Image> held(g_->LoadImage(files[0]));
    ASSERT_NE(held, nullptr);
    held->Bind(0);  // made again on use
    EXPECT_FALSE(decoder_.Request(files[0]));
}

TEST_F(ImageDecoderTest, WithoutWorkersAFileIsDecodedWhereItIsTaken) {
    ASSERT_TRUE(Start());
    const std::string file = Put("solo.tga", SolidTga(16, 16, Colour(3), false));
    ASSERT_TRUE(decoder_.Request(file));
    EXPECT_TRUE(decoder_.IsReady(file));                           // ready: taking it decodes it
    EXPECT_EQ(decoder_.GetHeldBytes(), size_t(18 + 16 * 16 * 3));  // the file's bytes alone
    EXPECT_EQ(LoadedPixel(file), Colour(3));
    EXPECT_FALSE(decoder_.IsRequested(file));
    EXPECT_FALSE(decoder_.Take(file, nullptr, nullptr, nullptr, nullptr, nullptr));  // never again
    EXPECT_FALSE(decoder_.Request(dir_ + "/missing.tga"));
    EXPECT_FALSE(decoder_.Request(""));
}

// A decoded picture's rows go into its texture as far as each budget reaches (at least a
// row), what was written taken off the budget; the surface then takes the whole texture.
TEST_F(ImageDecoderTest, UploadWritesRowsWithinTheBudgetAndTheSurfaceTakesTheTexture) {
    ASSERT_TRUE(Start());
    constexpr size_t kRow = 64 * 4;
    const std::string file = Put("band.tga", SolidTga(64, 40, Colour(2), true));
    const std::string bad = Put("bad.png", std::vector<uint8_t>(300, 0x89));
    ASSERT_TRUE(decoder_.Request(file));
    ASSERT_TRUE(decoder_.Request(bad));
    d3d8::Device* device = g_->GetD3DDevice();
    size_t budget = kRow * 16 + 10;
    EXPECT_FALSE(decoder_.Upload(file, device, &budget));  // decoded here (no workers), 16 rows
    EXPECT_EQ(budget, 10u);
    EXPECT_EQ(decoder_.GetHeldBytes(), kRow * 24 + 300);  // and the damaged file's bytes
    budget = 0;
    EXPECT_FALSE(decoder_.Upload(file, device, &budget));  // one row all the same
    EXPECT_EQ(decoder_.GetHeldBytes(), kRow * 23 + 300);
    budget = size_t(1) << 20;
    EXPECT_TRUE(decoder_.Upload(file, device, &budget));
    EXPECT_EQ(budget, (size_t(1) << 20) - kRow * 23);
    EXPECT_EQ(decoder_.GetHeldBytes(), 300u);
    EXPECT_EQ(LoadedPixel(file), Colour(2));
    EXPECT_FALSE(decoder_.IsRequested(file));
    // Nothing to write for a damaged file or one never asked for; the surface tells the error.
    budget = 100;
    EXPECT_TRUE(decoder_.Upload(bad, device, &budget));
    EXPECT_TRUE(decoder_.Upload(dir_ + "/other.tga", device, &budget));
    EXPECT_EQ(budget, 100u);
    EXPECT_EQ(LoadedPixel(bad), 0u);
    EXPECT_TRUE(LogCapture::Has("Unable to read image " + bad + " : "));
}

// Workers come and go with jobs waiting or under way; Clear drops what nobody took.
TEST_F(ImageDecoderTest, WorkersStartAndStopWithJobsWaiting) {
    ASSERT_TRUE(Start());
    std::vector<std::string> files;
    for (int i = 0; i < 5; ++i)
        files.push_back(Put("w" + std::to_string(i) + ".tga", SolidTga(256, 256, Colour(i), true)));
    for (const std::string& file : files) ASSERT_TRUE(decoder_.Request(file));
    decoder_.SetThreads(2);
    EXPECT_EQ(LoadedPixel(files[4]), Colour(4));  // waits for it, wherever it is
    decoder_.SetThreads(0);                       // stops with jobs done or never started
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LoadedPixel(files[size_t(i)]), Colour(i)) << i;
    decoder_.SetThreads(1);
    decoder_.Clear();
    EXPECT_EQ(decoder_.GetPending(), 0u);
    EXPECT_EQ(LoadedPixel(files[3]), Colour(3));  // decoded by the surface itself
}

// Workers start with the first job, not when they are set: a program that asks for nothing
// ahead before its first picture runs none (SetThreads with jobs waiting starts them at once).
TEST_F(ImageDecoderTest, WorkersStartWithTheFirstJob) {
    ASSERT_TRUE(Start());
    decoder_.SetThreads(2);
    EXPECT_EQ(decoder_.GetThreads(), 2);
    EXPECT_EQ(decoder_.GetRunningWorkers(), 0);
    const std::string file = Put("first.tga", SolidTga(32, 32, Colour(1), true));
    EXPECT_FALSE(decoder_.Request(dir_ + "/missing.tga"));  // no job: still none
    EXPECT_EQ(decoder_.GetRunningWorkers(), 0);
    ASSERT_TRUE(decoder_.Request(file));
    EXPECT_EQ(decoder_.GetRunningWorkers(), 2);
    ASSERT_TRUE(AllReady({file}));
    EXPECT_EQ(LoadedPixel(file), Colour(1));
    decoder_.SetThreads(0);
    EXPECT_EQ(decoder_.GetRunningWorkers(), 0);
    decoder_.SetThreads(1);  // nothing waits: none starts
    EXPECT_EQ(decoder_.GetRunningWorkers(), 0);
}

// A screen's pictures listed ahead go into their textures a budget a frame; the surfaces then
// take them with the same pixels, a damaged file fails where it is loaded with its error, and
// what nobody took is dropped.
TEST_F(ImageDecoderTest, APreloadWritesItsListOverFramesAndADamagedFileStillFails) {
    ASSERT_TRUE(Start());
    std::vector<std::string> files;
    for (int i = 0; i < 3; ++i)
        files.push_back(
            Put("pre" + std::to_string(i) + ".tga", SolidTga(128, 128, Colour(i), true)));
    const std::string bad = Put("bad.png", std::vector<uint8_t>(300, 0x89));
    PicturePreload preload;
    // A repeat and a file that is no picture are left out.
    preload.Start({files[0], files[1], dir_ + "/notes.txt", bad, files[2], files[0]});
    ASSERT_EQ(preload.GetFiles().size(), 4u);
    int frames = 0;
    for (; !preload.IsDone() && frames < 20; ++frames) preload.Step(128 * 128 * 4, 1.0);
    EXPECT_TRUE(preload.IsDone());
    EXPECT_GE(frames, 3);  // one picture's rows a frame
    for (const std::string& file : preload.GetFiles())
        EXPECT_TRUE(decoder_.IsRequested(file)) << file;  // each waits for its surface
    for (int i = 0; i < 3; ++i) EXPECT_EQ(LoadedPixel(files[size_t(i)]), Colour(i)) << i;
    EXPECT_EQ(LoadedPixel(bad), 0u);
    EXPECT_TRUE(LogCapture::Has("Unable to read image " + bad + " : "));
    EXPECT_EQ(decoder_.GetPending(), 0u);
    // A new list drops what the last one left untaken; Drop forgets the rest.
    const std::string left = Put("left.tga", SolidTga(32, 32, Colour(4), true));
    const std::string next = Put("next.tga", SolidTga(32, 32, Colour(5), true));
    preload.Start({left});
    preload.Step();
    EXPECT_TRUE(decoder_.IsRequested(left));
    preload.Start({next});
    EXPECT_FALSE(decoder_.IsRequested(left));
    preload.Step();
    preload.Drop();
    EXPECT_EQ(decoder_.GetPending(), 0u);
    EXPECT_TRUE(preload.GetFiles().empty());
    EXPECT_EQ(LoadedPixel(next), Colour(5));  // decoded by the surface itself
}

}  // namespace
