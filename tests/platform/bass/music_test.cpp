/*
 * Plays small generated tracker modules through the mixer and judges them by the rendered sound.
 * Each test loads a module, starts it with channel_play, pulls a stretch of output with run, and
 * then compares level, crossings or state. Time advances only through run here, so the order of
 * play, run and check decides what is heard.
 */
#include "support/bass_test_util.h"

using namespace audiotest;

namespace {

class MusicTest : public AudioFixture {};

TEST_F(MusicTest, TinyModulePlaysAndStops) {
    auto mod = tiny_mod(16);  // 16 rows at ~60 ms: about one second
    bass::Handle mu =
        bass::music_load(mod.data(), mod.size(), bass::kFlagPrescan | bass::kFlagRampsSensitive);
    ASSERT_NE(mu, 0u) << bass::error_code();
    mod.assign(mod.size(), 0);  // the module no longer needs the caller's copy
    ASSERT_TRUE(bass::channel_play(mu, true));
    auto first = run(0.5);
    EXPECT_GT(rms(channel_of(first, 0)), 0.02);
    // More than 50 rising crossings in half a second means a tone above 100 Hz, not a click or a
    // constant offset.
    EXPECT_GT(rising_crossings(channel_of(first, 0)), 50);
    EXPECT_EQ(bass::channel_is_active(mu), bass::kPlaying);

    run(1.5);
    EXPECT_EQ(bass::channel_is_active(mu), bass::kStopped);
    EXPECT_EQ(bass::stats().voices, 0u);
    EXPECT_EQ(peak(run(0.2)), 0.0f);
    // Played again from the start.
    ASSERT_TRUE(bass::channel_play(mu, true));
    EXPECT_GT(rms(channel_of(run(0.3), 0)), 0.02);
    EXPECT_TRUE(bass::music_free(mu));
    EXPECT_FALSE(bass::music_free(mu));
}

TEST_F(MusicTest, LoopingModuleKeepsPlaying) {
    auto mod = tiny_mod(16);
    bass::Handle mu = bass::music_load(mod.data(), mod.size(), 0x20400 | bass::kFlagLoop);
    ASSERT_NE(mu, 0u);
    ASSERT_TRUE(bass::channel_play(mu, true));
    auto out = run(3.0);
    EXPECT_EQ(bass::channel_is_active(mu), bass::kPlaying);
    // Only the part from 2.5 s on is measured. One pass lasts about a second, so sound there must
    // come from a repeat.
    EXPECT_GT(rms(channel_of(out, 0, kRate * 5 / 2)), 0.02);
}

TEST_F(MusicTest, VolumeAttributeScalesTheModule) {
    auto mod = tiny_mod(16);
    bass::Handle full = bass::music_load(mod.data(), mod.size(), 0);
    bass::Handle half = bass::music_load(mod.data(), mod.size(), 0);
    ASSERT_TRUE(bass::channel_play(full, true));
    double loud = rms(channel_of(run(0.5), 0));
    // The first module has to be silent before the second is measured, or their levels would add
    // up and spoil the ratio.
    ASSERT_TRUE(bass::channel_stop(full));
    ASSERT_TRUE(bass::channel_set_attribute(half, bass::kAttribVolume, 0.5f));
    ASSERT_TRUE(bass::channel_play(half, true));
    double quiet = rms(channel_of(run(0.5), 0));
    EXPECT_NEAR(quiet / loud, 0.5, 0.01);
}

TEST_F(MusicTest, ModuleHandleIsNotAStreamOrSample) {
    auto mod = tiny_mod(16);
    bass::Handle mu = bass::music_load(mod.data(), mod.size(), 0);
    ASSERT_NE(mu, 0u);
    EXPECT_FALSE(bass::stream_free(mu));
    EXPECT_EQ(bass::error_code(), bass::kErrHandle);
    EXPECT_EQ(bass::sample_get_channel(mu, false), 0u);
    EXPECT_TRUE(bass::music_free(mu));
}

}  // namespace
