// The demo data's music and sounds, heard through the virtual output frame by frame.
#include "application/common_sounds.h"
#include "platform/bass/bass.h"
#include "platform/bass/wav_sink.h"
#include "render/audio/audio_data.h"
#include "render/audio/audio_manager.h"
#include "render/audio/audio_set.h"
#include "render/audio/bass_audio.h"
#include "support/audio_test_util.h"
#include "support/bass_test_util.h"
#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>

#include "support/image_compare.h"

#include <unistd.h>
#include <memory>

namespace {

using audiotest::channel_of;
using audiotest::peak;
using audiotest::rising_crossings;

constexpr int kRate = 44100;
constexpr int kFrameSamples = 735;  // 60 frames a second
constexpr float kDt = 1.0f / 60.0f;

// The demo game's names.
using DemoCatalogue = audio::CommonAudioData;

class DemoAudio : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(cwd_.Entered());
        bass::Config cfg;
        cfg.output = bass::Output::Virtual;
        bass::configure(cfg);
        manager_.SetHost(&window_);
        manager_.Init(new DemoCatalogue, true);
        ASSERT_TRUE(audio_.IsEnabled());
    }
    void TearDown() override {
        audio_.Shutdown();
        bass::configure(bass::Config{});
    }
    // Runs frames for `seconds`, the manager updated before each frame's sound is mixed;
    // returns the left channel heard.
    std::vector<float> Play(double seconds) {
        std::vector<float> heard;
        int frames = int(seconds * 60.0 + 0.5);
        for (int i = 0; i < frames; ++i) {
            manager_.Update(kDt);
            sink_.clear_samples();
            EXPECT_TRUE(sink_.advance(kFrameSamples));
            std::vector<float> left = channel_of(sink_.samples(), 0);
            heard.insert(heard.end(), left.begin(), left.end());
        }
        return heard;
    }
    static std::vector<float> Slice(const std::vector<float>& v, double from, double to) {
        size_t a = std::min(v.size(), size_t(from * kRate));
        size_t b = std::min(v.size(), size_t(to * kRate));
        return std::vector<float>(v.begin() + long(a), v.begin() + long(b));
    }

    vt_test::LogCapture log_;
    audio::BassAudio audio_;
    audio::AudioManager manager_{audio_};
    audiotest::TestHost window_;
    bass::WavSink sink_;
    vt_test::WorkingFolder cwd_{VT_SOURCE_DIR "/data"};
};

TEST_F(DemoAudio, StartsWithTheBankLoadedAndTheThemePlaying) {
    EXPECT_TRUE(log_.Has("Audio files 77("));  // with the UI's four sounds and the game's events
    EXPECT_FALSE(log_.Has("SFX: error loading sample"));
    EXPECT_TRUE(log_.Has("Audio Manager Cache Complete"));
    EXPECT_EQ(audio_.GetSegmentCount(), 3);
    ASSERT_NE(manager_.GetThemeSample(0), 0u);
    ASSERT_NE(manager_.GetStingSample(0), 0u);
    std::vector<float> heard = Play(1.0);
    // The menu waltz, its loudest moment at amplitude 0.55, at music volume 70.
    EXPECT_GT(peak(Slice(heard, 0.3, 1.0)), 0.1f);
    EXPECT_LE(peak(heard), 0.55f * 0.7f + 0.01f);
}

TEST_F(DemoAudio, SoundEventOverStoppedMusic) {
    Play(0.5);
    manager_.PlayEvent(3, true, 1.0f);  // "beep": 440 Hz at amplitude 0.5
    audio_.StopAll();
    std::vector<float> heard = Play(0.3);
    std::vector<float> middle = Slice(heard, 0.05, 0.25);
    EXPECT_NEAR(peak(middle), 0.42f * 0.5f, 0.01f);
    EXPECT_NEAR(rising_crossings(middle), 88, 2);
    // The manager starts the theme again once its start delay (1 s from the theme's start,
    // 0.5 s before StopAll) has run out: 0.2 s into the next stretch.
    std::vector<float> after = Play(1.0);
    EXPECT_NEAR(rising_crossings(Slice(after, 0.0, 0.15)), 66, 2) << "the beep alone";
    EXPECT_GT(peak(Slice(after, 0.5, 1.0)), 0.1f) << "the theme again";
    EXPECT_EQ(manager_.GetThemeStarts(), 2);
}

TEST_F(DemoAudio, ThemeStartsAgainWhenItEnds) {
    std::vector<float> heard = Play(23.0);
    // The 21.12 s waltz ends and is started again in the next frame: no gap is heard.
    constexpr double kEnd = 96 * 0.22;
    EXPECT_GT(peak(Slice(heard, kEnd - 0.8, kEnd - 0.1)), 0.05f);
    EXPECT_GT(peak(Slice(heard, kEnd + 0.1, kEnd + 0.8)), 0.1f);
    size_t silent = 0, longest = 0;
    for (float x : Slice(heard, kEnd - 0.5, kEnd + 0.5)) {
        silent = x == 0.0f ? silent + 1 : 0;
        longest = std::max(longest, silent);
    }
    EXPECT_LT(longest, size_t(2 * kFrameSamples));
    EXPECT_EQ(manager_.GetThemeStarts(), 2);
    if (const std::string kept = vt_test::KeptOutputPath("audio_demo_theme.wav"); !kept.empty())
        bass::write_wav_file(kept, heard.data(), heard.size(), 1, kRate);
}

TEST_F(DemoAudio, StingReplacesTheThemeThenTheThemeReturns) {
    Play(1.5);
    manager_.PlaySting(0);
    std::vector<float> heard = Play(2.5);
    // The sting (a 1 s saw wave sweeping from 523 to 1046 Hz) is heard alone, then the
    // waltz comes back.
    EXPECT_GT(peak(Slice(heard, 0.2, 0.8)), 0.25f);
    EXPECT_GT(rising_crossings(Slice(heard, 0.2, 0.8)), 400);
    EXPECT_FALSE(manager_.IsStingPlaying());
    EXPECT_EQ(manager_.GetThemeStarts(), 1);
    EXPECT_GT(peak(Slice(heard, 1.8, 2.5)), 0.1f);
}

TEST_F(DemoAudio, LoopedAmbienceRunsUntilReleased) {
    audio_.StopAll();
    manager_.SelectTheme(0, false);
    audio_.SetMusicVolume(0);  // the theme stays off
    manager_.StartLoop(0, 1.0f);
    std::vector<float> heard = Play(5.0);
    // The 2 s noise is started again each time it ends.
    for (double t : {0.5, 2.5, 4.5}) EXPECT_GT(peak(Slice(heard, t, t + 0.3)), 0.02f) << t;
    manager_.ReleaseLoop(0, false);
    heard = Play(2.5);
    EXPECT_EQ(peak(Slice(heard, 2.1, 2.5)), 0.0f);
}

TEST_F(DemoAudio, TrackerSegmentPlays) {
    audio_.PlaySegment("puzzle");
    EXPECT_TRUE(log_.Has("Playing music sounds/music/tune.mod"));
    std::vector<float> heard = Play(1.0);
    EXPECT_GT(peak(heard), 0.02f);
    EXPECT_GT(rising_crossings(heard), 20);
    audio_.StopAll();
    EXPECT_EQ(bass::stats().decoders, 0u);
}

TEST_F(DemoAudio, BankGroupsPlayTheirMembers) {
    audio_.StopAll();
    audio_.SetMusicVolume(0);
    for (const char* name : {"click", "pickup", "whoosh", "beep"}) {
        int ch = audio_.PlaySound(name, 1.0f);
        EXPECT_GT(ch, 0) << name;
        EXPECT_GT(peak(Play(0.1)), 0.01f) << name;
        audio_.StopSound(ch);
    }
    EXPECT_EQ(audio_.GetSoundBank()->Find("click")->entries.size(), 2u);
}

}  // namespace
