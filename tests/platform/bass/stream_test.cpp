/*
 * Plays generated sound files as streams through the mixer and judges them by the samples that
 * come out and by the library's counters. A test writes a file, opens a stream on it, starts it
 * and calls run() to move mixing time forward; state and counters are then read at that exact
 * point. A 441 Hz sine makes the results predictable: peak gives the volume, rising crossings give
 * the speed, and RMS drops if there are gaps.
 */
#include "support/bass_test_util.h"

using namespace audiotest;

namespace {

class StreamTest : public AudioFixture {
protected:
    // Encodes a mono 441 Hz sine under the fixture's folder and returns its path. At 44100 Hz one
    // cycle is exactly 100 samples.
    std::string tone_file(const std::string& name, double seconds, float amp = 0.5f,
                          int rate = kRate, int format = SF_FORMAT_WAV | SF_FORMAT_PCM_16) {
        write_bytes(path(name), encode(sine(441.0, seconds, amp, 1, rate), 1, rate, format));
        return path(name);
    }
};

TEST_F(StreamTest, StreamPlaysTheFileAndEndingReleasesItsVoiceAndDecoder) {
    bass::Handle st = bass::stream_create_file(tone_file("a.wav", 0.25), 0x400);
    ASSERT_NE(st, 0u) << bass::error_code();
    EXPECT_EQ(bass::stats().decoders, 1u);
    ASSERT_TRUE(bass::channel_play(st, false));
    EXPECT_EQ(bass::channel_is_active(st), bass::kPlaying);
    EXPECT_EQ(bass::stats().voices, 1u);

    auto out = run(0.5);
    auto left = channel_of(out, 0);
    // The first 0.2 s lie wholly inside the 0.25 s file and hold 441 * 0.2 = 88.2 cycles, hence 88
    // crossings.
    EXPECT_NEAR(peak(channel_of(out, 0, 0, kRate / 5)), 0.5f, 0.002f);
    EXPECT_EQ(rising_crossings(channel_of(out, 0, 0, kRate / 5)), 88);
    EXPECT_EQ(peak(channel_of(out, 0, kRate * 26 / 100)), 0.0f);  // nothing after the end

    EXPECT_EQ(bass::channel_is_active(st), bass::kStopped);
    bass::Stats s = bass::stats();
    EXPECT_EQ(s.voices, 0u);
    // The decoder goes when the sound ends, not when the handle is freed.
    EXPECT_EQ(s.decoders, 0u);
    EXPECT_EQ(s.underruns, 0u);
    // The handle stays until it is freed.
    EXPECT_TRUE(bass::stream_free(st));
    EXPECT_FALSE(bass::stream_free(st));
    EXPECT_EQ(bass::error_code(), bass::kErrHandle);
    EXPECT_EQ(bass::stats().channels, 0u);
}

TEST_F(StreamTest, LoopingStreamKeepsPlayingPastItsEnd) {
    bass::Handle st = bass::stream_create_file(tone_file("a.wav", 0.1), 0x400 | bass::kFlagLoop);
    ASSERT_NE(st, 0u);
    ASSERT_TRUE(bass::channel_play(st, false));
    auto out = run(1.0);
    EXPECT_EQ(bass::channel_is_active(st), bass::kPlaying);
    // The 0.1 s file holds 44.1 cycles, so the wave jumps at each join. Level is therefore checked
    // instead of crossings, in a half second that starts after several passes.
    auto tail = channel_of(out, 0, kRate / 2);
    EXPECT_NEAR(peak(tail), 0.5f, 0.002f);
    EXPECT_NEAR(rms(tail), 0.5 / std::sqrt(2.0), 0.003);
    EXPECT_EQ(bass::stats().decoders, 1u);
}

TEST_F(StreamTest, LongStreamIsDecodedAheadWithoutGaps) {
    // Much longer than the decode-ahead ring.
    bass::Handle st = bass::stream_create_file(tone_file("long.wav", 5.0), 0x400);
    ASSERT_TRUE(bass::channel_play(st, false));
    // Stopping 0.1 s before the end keeps the stream playing, so silence after the end cannot
    // lower the RMS.
    auto out = run(4.9);
    auto left = channel_of(out, 0);
    EXPECT_NEAR(rms(left), 0.5 / std::sqrt(2.0), 0.003);
    EXPECT_NEAR(rising_crossings(left), 441 * 4.9, 1);
    EXPECT_EQ(bass::stats().underruns, 0u);
    EXPECT_EQ(bass::channel_is_active(st), bass::kPlaying);
}

TEST_F(StreamTest, StreamAtAnotherRateIsResampled) {
    bass::Handle st = bass::stream_create_file(tone_file("lo.wav", 1.0, 0.5f, 22050), 0);
    ASSERT_TRUE(bass::channel_play(st, false));
    auto left = channel_of(run(0.9), 0);
    // Played frame for frame, the 22050 Hz file would be over after 0.5 s with about 441
    // crossings; resampled, 0.9 s gives about 397.
    EXPECT_NEAR(rising_crossings(left), 441 * 0.9, 2);
    EXPECT_NEAR(peak(left), 0.5f, 0.01f);
}

TEST_F(StreamTest, CompressedStreamsPlay) {
    struct Case {
        const char* name;
        int format;
    } cases[] = {{"a.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                 {"a.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bass::Handle st =
            bass::stream_create_file(tone_file(c.name, 1.0, 0.5f, kRate, c.format), 0x400);
        ASSERT_NE(st, 0u) << bass::error_code();
        ASSERT_TRUE(bass::channel_play(st, false));
        // Skips the first 0.2 s, then takes 0.5 s, which is 220.5 cycles. The level tolerance is
        // wider than for WAV because these codecs are lossy.
        auto left = channel_of(run(0.8), 0, kRate / 5, kRate / 2);
        EXPECT_NEAR(rising_crossings(left), 220.5, 2.0);
        EXPECT_NEAR(rms(left), 0.5 / std::sqrt(2.0), 0.03);
        EXPECT_TRUE(bass::stream_free(st));
    }
}

TEST_F(StreamTest, VolumeAndPitchApplyToStreams) {
    bass::Handle st = bass::stream_create_file(tone_file("a.wav", 2.0), 0);
    ASSERT_TRUE(bass::channel_set_attribute(st, bass::kAttribVolume, 0.5f));
    // Twelve semitones are one octave, so 0.5 s of output holds 441 cycles instead of 220.5.
    ASSERT_TRUE(bass::channel_set_attribute(st, bass::kAttribPitch, 12.0f));
    ASSERT_TRUE(bass::channel_play(st, false));
    auto left = channel_of(run(0.5), 0);
    EXPECT_NEAR(peak(left), 0.25f, 0.003f);
    EXPECT_NEAR(rising_crossings(left), 441, 2);
    // At double speed the 2 s file is over after 1 s.
    run(0.55);
    // The two runs make 1.05 s of output, which uses up 2.1 s of file.
    EXPECT_EQ(bass::channel_is_active(st), bass::kStopped);
}

TEST_F(StreamTest, EndedStreamRestartsFromTheBeginning) {
    bass::Handle st = bass::stream_create_file(tone_file("a.wav", 0.2), 0);
    ASSERT_TRUE(bass::channel_play(st, false));
    run(0.3);
    ASSERT_EQ(bass::channel_is_active(st), bass::kStopped);
    ASSERT_EQ(bass::stats().decoders, 0u);
    // The first decoder was released at the end, so playing again has to bring up a new one.
    ASSERT_TRUE(bass::channel_play(st, true));
    EXPECT_EQ(bass::stats().decoders, 1u);
    auto left = channel_of(run(0.3), 0);
    EXPECT_NEAR(peak(channel_of(left, 0, 0, kRate / 10)), 0.5f, 0.002f);
    EXPECT_EQ(bass::channel_is_active(st), bass::kStopped);
}

TEST_F(StreamTest, StopKeepsThePositionAndFreeWhilePlayingSilencesIt) {
    // Each sample's value is its own time in seconds, so one output sample reveals the play
    // position. Float encoding keeps the values from being rounded.
    std::vector<float> ramp(kRate);
    for (int i = 0; i < kRate; ++i) ramp[i] = static_cast<float>(i) / kRate;
    write_bytes(path("ramp.wav"), encode(ramp, 1, kRate, SF_FORMAT_WAV | SF_FORMAT_FLOAT));
    bass::Handle st = bass::stream_create_file(path("ramp.wav"), 0);
    ASSERT_TRUE(bass::channel_play(st, false));
    run(0.3);
    ASSERT_TRUE(bass::channel_stop(st));
    EXPECT_EQ(bass::channel_is_active(st), bass::kStopped);
    EXPECT_EQ(peak(run(0.1)), 0.0f);
    ASSERT_TRUE(bass::channel_play(st, false));
    // Resuming gives about 0.3; a restart from the beginning would give 0.
    EXPECT_NEAR(run(0.01)[0], 0.3f, 0.001f);
    ASSERT_TRUE(bass::stream_free(st));
    EXPECT_EQ(peak(run(0.1)), 0.0f);
    EXPECT_EQ(bass::stats().decoders, 0u);
}

}  // namespace
