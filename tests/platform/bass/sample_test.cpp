/*
 * Tests sample playback by rendering known signals and measuring what comes out. Sines give level
 * through peak and rms and pitch through rising crossings, while ramps show the playing position.
 * A sample is loaded once and lends out a limited number of channels; sample_get_channel or the
 * play helper supplies a handle, and run then advances the mixer by a given time. Several tests
 * rely on that limit and on stopped or ended channels being lent again under new handles.
 */
#include "support/bass_test_util.h"

using namespace audiotest;

namespace {

class SampleTest : public AudioFixture {};

TEST_F(SampleTest, FullVolumeMonoToneKeepsItsLevelOnBothSides) {
    bass::Handle s = load(sine(441.0, 0.5, 0.5f), 1);
    ASSERT_NE(s, 0u) << bass::error_code();
    ASSERT_NE(play(s), 0u);
    auto out = run(0.4);
    auto left = channel_of(out, 0), right = channel_of(out, 1);
    EXPECT_NEAR(peak(left), 0.5f, 0.002f);
    EXPECT_NEAR(rms(left), 0.5 / std::sqrt(2.0), 0.003);
    // Exact equality is meant: a mono sample must reach both sides as identical values.
    EXPECT_EQ(left, right);
}

TEST_F(SampleTest, StereoSampleKeepsItsSides) {
    std::vector<float> pcm;
    auto tone = sine(441.0, 0.3, 1.0f);
    for (float v : tone) {
        pcm.push_back(0.6f * v);
        pcm.push_back(-0.2f * v);
    }
    bass::Handle s = load(pcm, 2);
    ASSERT_NE(s, 0u);
    ASSERT_NE(play(s), 0u);
    auto out = run(0.2);
    EXPECT_NEAR(peak(channel_of(out, 0)), 0.6f, 0.002f);
    EXPECT_NEAR(peak(channel_of(out, 1)), 0.2f, 0.002f);
    // Opposite signs: the sides were not swapped or mixed.
    EXPECT_GT(out[20] * out[21], -1.0f);
    // Output is interleaved, so 20 and 21 are the left and right of frame 10. With 0.6 and -0.2
    // times the same tone, their product is -0.12 times its square, which is negative.
    EXPECT_LT(out[20] * out[21], 0.0f);
}

TEST_F(SampleTest, VolumeAttributeScalesTheLevel) {
    // Volumes outside 0 to 1 are clamped and not refused: 3.0 plays like 1.0 with a peak of 0.8,
    // and -1.0 is silent. Between them the peak is the product, as in 0.42 x 0.8 = 0.336.
    struct Case {
        float volume;
        float expected_peak;
    } cases[] = {{1.0f, 0.8f}, {0.5f, 0.4f}, {0.42f, 0.336f},
                 {0.0f, 0.0f}, {3.0f, 0.8f}, {-1.0f, 0.0f}};
    bass::Handle s = load(sine(441.0, 1.0, 0.8f), 1);
    ASSERT_NE(s, 0u);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.volume);
        bass::Handle ch = bass::sample_get_channel(s, false);
        ASSERT_NE(ch, 0u);
        ASSERT_TRUE(bass::channel_set_attribute(ch, bass::kAttribVolume, c.volume));
        ASSERT_TRUE(bass::channel_play(ch, true));
        EXPECT_NEAR(peak(channel_of(run(0.05), 0)), c.expected_peak, 0.002f);
        // Without this the channel would go on sounding and add to the level of the next case.
        bass::channel_stop(ch);
    }
}

TEST_F(SampleTest, TwoChannelsAddUp) {
    bass::Handle s = load(sine(441.0, 0.5, 0.3f), 1);
    // Both channels start before any output is pulled, so they run in phase and their peaks add
    // exactly: 0.3 + 0.3 = 0.6.
    ASSERT_NE(play(s), 0u);
    ASSERT_NE(play(s), 0u);
    EXPECT_NEAR(peak(channel_of(run(0.1), 0)), 0.6f, 0.002f);
}

TEST_F(SampleTest, OneShotEndsAndLoopingChannelLoops) {
    // The two tones differ in pitch and level, so the tail shows which of them is still sounding.
    bass::Handle once = load(sine(441.0, 0.1, 0.5f), 1, 0);
    bass::Handle loop = load(sine(882.0, 0.1, 0.25f), 1, bass::kFlagLoop);
    ASSERT_NE(once, 0u);
    ASSERT_NE(loop, 0u);
    bass::Handle a = play(once), b = play(loop);
    auto out = run(1.0);
    EXPECT_EQ(bass::channel_is_active(a), bass::kStopped);
    EXPECT_EQ(bass::channel_is_active(b), bass::kPlaying);
    // After the one-shot is over only the looping tone sounds, with no gap at the seams.
    auto tail = channel_of(out, 0, kRate / 2);
    EXPECT_NEAR(peak(tail), 0.25f, 0.002f);
    // Half a second of an 882 Hz tone holds 441 periods.
    EXPECT_NEAR(rising_crossings(tail), 441, 1);
    EXPECT_NEAR(rms(tail), 0.25 / std::sqrt(2.0), 0.003);
    EXPECT_EQ(bass::stats().voices, 1u);
}

TEST_F(SampleTest, LoopFlagSetOnAChannelMakesItLoop) {
    bass::Handle s = load(sine(441.0, 0.1, 0.5f), 1, 0);
    bass::Handle ch = bass::sample_get_channel(s, false);
    // The second argument gives the new bits and the third the mask of bits to change; the call
    // returns the flags that result.
    ASSERT_EQ(bass::channel_flags(ch, bass::kFlagLoop, bass::kFlagLoop), bass::kFlagLoop);
    ASSERT_TRUE(bass::channel_play(ch, true));
    auto out = run(0.5);
    EXPECT_EQ(bass::channel_is_active(ch), bass::kPlaying);
    // Measured from 0.4 s on, four times the length of the sample, so only a loop can produce this
    // sound.
    EXPECT_NEAR(peak(channel_of(out, 0, kRate * 4 / 10)), 0.5f, 0.002f);
    // Clearing it lets the channel run to the end of the sample.
    EXPECT_EQ(bass::channel_flags(ch, 0, bass::kFlagLoop), 0u);
    // At most one pass of 0.1 s is left to play, so 0.2 s is enough to reach the end.
    run(0.2);
    EXPECT_EQ(bass::channel_is_active(ch), bass::kStopped);
}

TEST_F(SampleTest, PlayWithoutRestartContinuesAndWithRestartStartsOver) {
    // A ramp makes the position audible.
    std::vector<float> ramp(kRate);
    // The value equals the position in seconds: at 0.5 s the ramp reads 0.5. The first output
    // value after a play therefore tells where it began.
    for (int i = 0; i < kRate; ++i) ramp[i] = static_cast<float>(i) / kRate;
    bass::Handle s = load(ramp, 1);
    bass::Handle ch = play(s);
    run(0.5);
    ASSERT_TRUE(bass::channel_play(ch, false));
    auto cont = run(0.01);
    EXPECT_NEAR(cont[0], 0.5f, 0.001f);
    ASSERT_TRUE(bass::channel_stop(ch));
    EXPECT_EQ(peak(run(0.01)), 0.0f);
    ASSERT_TRUE(bass::channel_play(ch, false));
    EXPECT_NEAR(run(0.01)[0], 0.51f, 0.001f);  // resumed where it stopped
    ASSERT_TRUE(bass::channel_play(ch, true));
    EXPECT_NEAR(run(0.01)[0], 0.0f, 0.001f);
}

TEST_F(SampleTest, PitchChangesThePeriod) {
    // Twelve semitones double the frequency, so the factor is 2 to the power of semitones / 12.
    // Seven semitones give about 1.498, and the 220.5 Hz tone then has about 330 crossings in a
    // second.
    struct Case {
        float semitones;
        double factor;
    } cases[] = {{0.0f, 1.0}, {12.0f, 2.0}, {-12.0f, 0.5}, {7.0f, std::pow(2.0, 7.0 / 12.0)}};
    // Two seconds hold exactly 441 periods, so the loop joins without a jump. At +12 semitones one
    // second of output uses up the whole sample.
    bass::Handle s = load(sine(220.5, 2.0, 0.5f), 1, bass::kFlagLoop);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.semitones);
        bass::Handle ch = bass::sample_get_channel(s, false);
        ASSERT_TRUE(bass::channel_set_attribute(ch, bass::kAttribPitch, c.semitones));
        float got = 0;
        ASSERT_TRUE(bass::channel_get_attribute(ch, bass::kAttribPitch, &got));
        EXPECT_EQ(got, c.semitones);
        ASSERT_TRUE(bass::channel_play(ch, true));
        auto left = channel_of(run(1.0), 0);
        EXPECT_NEAR(rising_crossings(left), 220.5 * c.factor, 2.0);
        EXPECT_NEAR(peak(left), 0.5f, 0.01f);
        bass::channel_stop(ch);
    }
}

TEST_F(SampleTest, SampleAtAnotherRateKeepsItsPitchAndDuration) {
    bass::Handle s = load(sine(441.0, 0.5, 0.5f, 1, 22050), 1, 0, 10, 22050);
    ASSERT_NE(s, 0u);
    bass::SampleInfo info;
    ASSERT_TRUE(bass::sample_get_info(s, &info));
    EXPECT_EQ(info.freq, 22050u);
    bass::Handle ch = play(s);
    auto left = channel_of(run(0.45), 0);
    // The sample lasts 0.5 s, so it must still play at 0.45 s and be over at 0.55 s. Using its
    // frames without regard to the file's rate would shift both the end and the pitch.
    EXPECT_EQ(bass::channel_is_active(ch), bass::kPlaying);
    EXPECT_NEAR(rising_crossings(left), 441 * 0.45, 2.0);
    run(0.1);
    EXPECT_EQ(bass::channel_is_active(ch), bass::kStopped);
}

TEST_F(SampleTest, InfoLengthIsDecodedBytesAtTheFileWidth) {
    // Lengths are frames x channels x bytes per value, so 1000 stereo frames of 16 bits give 4000.
    // Float files are counted as 16-bit, with 2 bytes per value and not 4.
    struct Case {
        int format;
        int channels;
        std::uint32_t bytes_per_frame;
    } cases[] = {{SF_FORMAT_WAV | SF_FORMAT_PCM_16, 1, 2},
                 {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 2, 4},
                 {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 1, 1},
                 {SF_FORMAT_WAV | SF_FORMAT_PCM_U8, 2, 2},
                 {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 1, 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        auto bytes =
            encode(sine(441.0, 1000.0 / kRate, 0.5f, c.channels), c.channels, kRate, c.format);
        bass::Handle s = bass::sample_load(bytes.data(), bytes.size(), 3, bass::kFlagLoop);
        ASSERT_NE(s, 0u);
        bass::SampleInfo info;
        ASSERT_TRUE(bass::sample_get_info(s, &info));
        EXPECT_EQ(info.length, 1000u * c.bytes_per_frame);
        EXPECT_EQ(info.channels, static_cast<std::uint32_t>(c.channels));
        EXPECT_EQ(info.max, 3u);
        EXPECT_EQ(info.flags, bass::kFlagLoop);
    }
}

TEST_F(SampleTest, LoadsFromAFile) {
    write_bytes(path("tone.wav"), encode(sine(441.0, 0.2, 0.5f), 1, kRate));
    bass::Handle s = bass::sample_load_file(path("tone.wav"), 10, 0);
    ASSERT_NE(s, 0u);
    play(s);
    EXPECT_NEAR(peak(channel_of(run(0.1), 0)), 0.5f, 0.002f);
}

TEST_F(SampleTest, CompressedFormatsDecode) {
    struct Case {
        const char* name;
        int format;
    } cases[] = {{"ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                 {"mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
                 {"flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto bytes = encode(sine(441.0, 1.0, 0.5f), 1, kRate, c.format);
        ASSERT_FALSE(bytes.empty()) << "this libsndfile cannot write " << c.name;
        bass::Handle s = bass::sample_load(bytes.data(), bytes.size(), 10, 0);
        ASSERT_NE(s, 0u) << bass::error_code();
        bass::Handle ch = play(s);
        // Skip the encoder's lead-in; lossy codecs keep pitch and roughly the level.
        auto left = channel_of(run(0.8), 0, kRate / 5, kRate / 2);
        // The window starts at 0.2 s and covers half a second, where 441 Hz has 220.5 periods. The
        // level gets ten times the tolerance of the uncompressed case.
        EXPECT_NEAR(rising_crossings(left), 220.5, 2.0);
        EXPECT_NEAR(rms(left), 0.5 / std::sqrt(2.0), 0.03);
        bass::channel_stop(ch);
    }
}

TEST_F(SampleTest, EleventhPlayFailsWhileTenAreSounding) {
    // No output is pulled in this test, so none of the ten channels can end before the eleventh is
    // asked for.
    bass::Handle s = load(sine(441.0, 1.0, 0.05f), 1);
    std::vector<bass::Handle> chans;
    for (int i = 0; i < 10; ++i) {
        bass::Handle ch = play(s);
        ASSERT_NE(ch, 0u);
        chans.push_back(ch);
    }
    EXPECT_EQ(bass::sample_get_channel(s, false), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrNoChannel);
    for (bass::Handle ch : chans) EXPECT_EQ(bass::channel_is_active(ch), bass::kPlaying);
}

TEST_F(SampleTest, EleventhPlayReusesTheLongestStoppedChannelUnderANewHandle) {
    bass::Handle s = load(sine(441.0, 1.0, 0.05f), 1);
    std::vector<bass::Handle> chans;
    for (int i = 0; i < 10; ++i) chans.push_back(play(s));
    // The order matters: 5 is stopped before 2, although 2 was started earlier, so a choice by
    // index or by start time would pick the wrong channel.
    ASSERT_TRUE(bass::channel_stop(chans[5]));
    ASSERT_TRUE(bass::channel_stop(chans[2]));
    // only_new never hands out a used channel.
    EXPECT_EQ(bass::sample_get_channel(s, true), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrNoChannel);

    bass::Handle eleventh = bass::sample_get_channel(s, false);
    ASSERT_NE(eleventh, 0u);
    for (bass::Handle h : chans) EXPECT_NE(eleventh, h);
    // The channel stopped first (5) was taken: its old handle is dead, 2's still works.
    EXPECT_FALSE(bass::channel_play(chans[5], true));
    EXPECT_EQ(bass::error_code(), bass::kErrHandle);
    EXPECT_EQ(bass::channel_is_active(chans[5]), bass::kStopped);
    EXPECT_FALSE(bass::channel_stop(chans[5]));
    EXPECT_TRUE(bass::channel_play(chans[2], true));
    EXPECT_TRUE(bass::channel_play(eleventh, true));
    // Ten voices are the eight channels that were never stopped, number 2 started again, and the
    // new one in the place of 5. The sample is full once more, so the next request fails.
    EXPECT_EQ(bass::stats().voices, 10u);
    EXPECT_EQ(bass::sample_get_channel(s, false), 0u);
}

TEST_F(SampleTest, ChannelsThatEndedAreReused) {
    // The last argument limits the sample to two channels, and each play lasts only 0.05 s.
    bass::Handle s = load(sine(441.0, 0.05, 0.05f), 1, 0, 2);
    bass::Handle a = play(s), b = play(s);
    ASSERT_NE(a, 0u);
    ASSERT_NE(b, 0u);
    EXPECT_EQ(bass::sample_get_channel(s, false), 0u);
    run(0.1);
    bass::Handle c = play(s);
    EXPECT_NE(c, 0u);
    EXPECT_EQ(bass::channel_is_active(c), bass::kPlaying);
    // Still two: the third play took over an ended channel instead of adding one.
    EXPECT_EQ(bass::stats().channels, 2u);
}

TEST_F(SampleTest, StopAndFreeOfASampleSilenceItsChannels) {
    bass::Handle s = load(sine(441.0, 1.0, 0.5f), 1);
    bass::Handle a = play(s), b = play(s);
    ASSERT_TRUE(bass::sample_stop(s));
    EXPECT_EQ(bass::channel_is_active(a), bass::kStopped);
    EXPECT_EQ(bass::channel_is_active(b), bass::kStopped);
    EXPECT_EQ(peak(run(0.05)), 0.0f);
    // Stopping the sample only silences its channels and their handles can be played again.
    // Freeing it makes the handles invalid, and both the sample and the channel calls that follow
    // must fail.
    ASSERT_TRUE(bass::channel_play(a, true));
    ASSERT_TRUE(bass::sample_free(s));
    EXPECT_EQ(peak(run(0.05)), 0.0f);
    EXPECT_FALSE(bass::channel_play(a, true));
    EXPECT_EQ(bass::error_code(), bass::kErrHandle);
    EXPECT_FALSE(bass::sample_free(s));
    EXPECT_EQ(bass::sample_get_channel(s, false), 0u);
    bass::SampleInfo info;
    EXPECT_FALSE(bass::sample_get_info(s, &info));
    EXPECT_EQ(bass::stats().samples, 0u);
}

TEST_F(SampleTest, PauseHoldsEveryChannelAndStartResumes) {
    std::vector<float> ramp(kRate);
    for (int i = 0; i < kRate; ++i) ramp[i] = static_cast<float>(i) / kRate;
    bass::Handle ch = play(load(ramp, 1));
    run(0.25);
    ASSERT_TRUE(bass::pause());
    // Half a second is pulled while paused. The ramp must afterwards continue at 0.25 and not at
    // 0.75, so the output of a pause may not move the position.
    EXPECT_EQ(peak(run(0.5)), 0.0f);
    EXPECT_NE(bass::channel_is_active(ch), bass::kStopped);
    ASSERT_TRUE(bass::start());
    EXPECT_NEAR(run(0.01)[0], 0.25f, 0.001f);
}

TEST_F(SampleTest, HandlesOfTheWrongKindFailHarmlessly) {
    bass::Handle s = load(sine(441.0, 0.5, 0.5f), 1);
    bass::Handle ch = play(s);
    EXPECT_FALSE(bass::music_free(ch));
    EXPECT_EQ(bass::error_code(), bass::kErrHandle);
    EXPECT_FALSE(bass::stream_free(ch));
    EXPECT_FALSE(bass::channel_play(s, true));  // a sample is not a channel
    EXPECT_FALSE(bass::sample_free(ch));
    EXPECT_EQ(bass::channel_is_active(0), bass::kStopped);
    // An unknown attribute is reported as kErrType, while a known one with an unusable value, here
    // NaN, is kErrParam.
    EXPECT_FALSE(bass::channel_set_attribute(ch, 0x7777, 1.0f));
    EXPECT_EQ(bass::error_code(), bass::kErrType);
    EXPECT_FALSE(bass::channel_set_attribute(ch, bass::kAttribVolume, NAN));
    EXPECT_EQ(bass::error_code(), bass::kErrParam);
    // A bad handle has its own return value because 0 is a valid answer, meaning that no flag is
    // set.
    EXPECT_EQ(bass::channel_flags(0x12345678, 4, 4), bass::kFlagsError);
    // The channel was not disturbed.
    EXPECT_EQ(bass::channel_is_active(ch), bass::kPlaying);
    EXPECT_NEAR(peak(channel_of(run(0.1), 0)), 0.5f, 0.002f);
}

}  // namespace

namespace {

TEST_F(SampleTest, ReusedChannelHandlesKeepWorkingPastTheGenerationRange) {
    // With a limit of one and nothing ever played, each request takes the same idle channel again
    // and must give it a new handle.
    bass::Handle s = load(sine(441.0, 0.1, 0.5f), 1, 0, 1);
    bass::Handle prev = 0;
    for (int i = 0; i < 5000; ++i) {
        bass::Handle ch = bass::sample_get_channel(s, false);
        ASSERT_NE(ch, 0u) << i;
        // Only neighbouring handles are compared, so a value may come round again later, but never
        // twice in a row.
        ASSERT_NE(ch, prev) << i;
        ASSERT_TRUE(bass::channel_set_attribute(ch, bass::kAttribVolume, 1.0f)) << i;
        prev = ch;
    }
    ASSERT_TRUE(bass::channel_play(prev, true));
    EXPECT_EQ(bass::channel_is_active(prev), bass::kPlaying);
}

}  // namespace
