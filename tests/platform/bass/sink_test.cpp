/*
 * Drives a sink that mixes a requested stretch of audio on demand and writes it to a WAV file.
 * Advancing mixes and counts frames, samples() returns the mix for comparison, and close() makes
 * the file appear under its own name. The failure tests take away the output or the target folder
 * and expect false.
 */
#include "support/bass_test_util.h"

using namespace audiotest;

namespace {

class SinkTest : public AudioFixture {};

TEST_F(SinkTest, WavFileHoldsWhatWasMixed) {
    bass::Handle s = load(sine(441.0, 1.0, 0.5f), 1, bass::kFlagLoop);
    play(s);
    std::string file = path("heard.wav");
    std::vector<float> heard;
    {
        bass::WavSink sink(file);
        ASSERT_TRUE(sink.advance(1000));
        ASSERT_TRUE(sink.advance_seconds(0.1));
        EXPECT_FALSE(std::filesystem::exists(file));  // written aside until closed
        ASSERT_TRUE(sink.close());
        heard = sink.samples();
        EXPECT_EQ(sink.frames(), 1000u + 4410u);
    }
    EXPECT_FALSE(std::filesystem::exists(file + ".tmp"));
    SF_INFO info{};
    SNDFILE* f = sf_open(file.c_str(), SFM_READ, &info);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(info.channels, 2);
    EXPECT_EQ(info.samplerate, kRate);
    ASSERT_EQ(info.frames, 5410);
    std::vector<float> back(static_cast<std::size_t>(info.frames) * 2);
    sf_readf_float(f, back.data(), info.frames);
    sf_close(f);
    ASSERT_EQ(back.size(), heard.size());
    // A tolerance of 1/16000 is about two 16-bit steps of 1/32768, so the comparison allows for
    // rounding to integer samples.
    for (std::size_t i = 0; i < back.size(); ++i) ASSERT_NEAR(back[i], heard[i], 1.0f / 16000) << i;
    EXPECT_NEAR(peak(channel_of(back, 1)), 0.5f, 0.002f);
}

TEST_F(SinkTest, SinkWithoutVirtualOutputFails) {
    ASSERT_TRUE(bass::shutdown());
    bass::WavSink sink;
    EXPECT_FALSE(sink.advance(100));
    EXPECT_EQ(bass::error_code(), bass::kErrInit);
    EXPECT_EQ(sink.frames(), 0u);
}

TEST_F(SinkTest, UnwritableFileIsReported) {
    bass::WavSink sink(path("no/such/folder/out.wav"));
    EXPECT_FALSE(sink.advance(100));
    EXPECT_FALSE(sink.close());
}

}  // namespace
