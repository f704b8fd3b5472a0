// The sound back end: what is heard on the virtual output, and the library calls it makes.
#include "core/archive.h"
#include "render/audio/audio_set.h"
#include "render/audio/bass_audio.h"
#include "support/audio_test_util.h"

#include <cmath>
#include <memory>

namespace {

using audio::BassAudio;
using audiotest::channel_of;
using audiotest::peak;
using audiotest::rising_crossings;

// Runs the back end on the virtual output and judges it by the samples that Listen returns.
class BackEndLevels : public audiotest::MixerTest {
protected:
    void TearDown() override {
        // The back end has to let go of the library before the base class takes its environment
        // down. Leaving this to the destructor of audio_ would be too late, as that runs after
        // TearDown.
        audio_.Shutdown();
        MixerTest::TearDown();
    }
    BassAudio audio_;
};

TEST_F(BackEndLevels, EffectAtDefaultVolumesPlaysAtFortyTwoPercent) {
    WriteTone("sounds/tone.wav", 441.0, 0.5, 0.5f);
    audio_.Init("", true);
    ASSERT_TRUE(audio_.IsEnabled());
    int ch = audio_.PlaySound("sounds/tone.wav", 1.0f);
    ASSERT_NE(ch, 0);
    std::vector<float> heard = Listen(0.25);
    // 70 x 0.6 x 1.0 x 0.01 = 0.42 of the file's amplitude 0.5.
    EXPECT_NEAR(peak(heard), 0.42f * 0.5f, 0.01f);

    audio_.SetSFXVolume(100);
    // The effect volume is read again when a channel's volume is set: 100 x 0.6 x 0.5 x 0.01 =
    // 0.30, where the old 70 would have given 0.21.
    audio_.SetChannelVolume(ch, 0.5f);
    EXPECT_NEAR(peak(Listen(0.1)), 0.3f * 0.5f, 0.01f);
}

TEST_F(BackEndLevels, VolumeFormulasForEffectsAndMusic) {
    struct Case {
        int sfx;
        float volume;
        float level;  // of full scale
    } cases[] = {{70, 1.0f, 0.42f}, {100, 1.0f, 0.6f}, {50, 0.5f, 0.15f}, {100, 0.25f, 0.15f}};
    // The tone has full amplitude, so the peak heard equals the level in the table. For the third
    // row that is 50 x 0.6 x 0.5 x 0.01 = 0.15.
    WriteTone("sounds/tone.wav", 441.0, 0.3, 1.0f);
    audio_.Init("", true);
    for (const Case& c : cases) {
        audio_.SetSFXVolume(c.sfx);
        int ch = audio_.PlaySound("sounds/tone.wav", c.volume);
        ASSERT_NE(ch, 0);
        EXPECT_NEAR(peak(Listen(0.1)), c.level, 0.01f) << c.sfx << " x " << c.volume;
        // Without this the next tone would be mixed with the one still playing and the peak would
        // be too high.
        audio_.StopSound(ch);
    }

    // Music: music volume x music factor x 0.01.
    WriteTone("sounds/music.wav", 441.0, 2.0, 1.0f);
    // Music has no factor of 0.6: 70 x 0.5 x 0.01 = 0.35.
    ASSERT_NE(audio_.PlayMusic("sounds/music.wav", 0.5f, false), 0);
    EXPECT_NEAR(peak(Listen(0.2)), 0.35f, 0.01f);
    // A new music volume reaches the music already playing, without a restart: 100 x 0.5 x 0.01 =
    // 0.5.
    audio_.SetMusicVolume(100);
    EXPECT_NEAR(peak(Listen(0.2)), 0.5f, 0.01f);
}

TEST_F(BackEndLevels, LoopingSampleKeepsPlayingAndOneShotEnds) {
    WriteTone("sounds/short.wav", 441.0, 0.1, 0.5f);
    audio_.Init("", true);
    // The second argument asks for looping, which is a property of the loaded sample here and not
    // of the single play.
    uint32_t looped = audio_.LoadSound("sounds/short.wav", true);
    ASSERT_NE(looped, 0u);
    int ch = audio_.PlaySample(looped, 1.0f);
    ASSERT_NE(ch, 0);
    std::vector<float> heard = Listen(0.5);
    // Still sounding four lengths later.
    EXPECT_GT(peak(std::vector<float>(heard.end() - 2205, heard.end())), 0.15f);
    EXPECT_TRUE(audio_.IsChannelActive(ch));
    audio_.StopSound(ch);
    EXPECT_FALSE(audio_.IsChannelActive(ch));

    WriteTone("sounds/once.wav", 441.0, 0.1, 0.5f);
    int once = audio_.PlaySound("sounds/once.wav", 1.0f);
    ASSERT_NE(once, 0);
    heard = Listen(0.3);
    EXPECT_GT(peak(std::vector<float>(heard.begin(), heard.begin() + 2205)), 0.15f);
    // The comparison with zero is exact: once the one-shot has ended, nothing at all may be left
    // in the mix.
    EXPECT_EQ(peak(std::vector<float>(heard.end() - 4410, heard.end())), 0.0f);
    EXPECT_FALSE(audio_.IsChannelActive(once));
}

// Nothing in this test stops the music. Reaching its end must be enough to free both the decoder
// and the voice.
TEST_F(BackEndLevels, StreamedMusicEndsAndReleasesItsDecoder) {
    WriteOggTone("sounds/theme.ogg", 441.0, 0.3, 0.5f);
    audio_.Init("", true);
    int ch = audio_.PlayMusic("sounds/theme.ogg", 1.0f, false);
    ASSERT_NE(ch, 0);
    EXPECT_TRUE(audio_.IsMusicStream());
    std::vector<float> heard = Listen(0.2);
    // 0.7 x 0.5 = 0.35. The tolerance is wider than for the WAV files because Vorbis is lossy.
    EXPECT_NEAR(peak(heard), 0.35f, 0.03f);
    EXPECT_EQ(bass::stats().decoders, 1u);
    // With the 0.2 s already heard this makes 0.7 s, well past the end of the 0.3 s tone.
    Listen(0.5);
    EXPECT_FALSE(audio_.IsChannelActive(ch));
    EXPECT_EQ(bass::stats().decoders, 0u);
    EXPECT_EQ(bass::stats().voices, 0u);

    // Ended: the same call starts it again, on a new stream.
    int again = audio_.PlayMusic("SOUNDS/THEME.OGG", 1.0f, false);
    EXPECT_NE(again, 0);
    // The name differs from the first only in case and counts as the same music, but the ended
    // channel is not reused: the new stream has its own handle.
    EXPECT_NE(again, ch);
    EXPECT_TRUE(audio_.IsChannelActive(again));
}

TEST_F(BackEndLevels, ElevenPlaysOfOneSample) {
    // The tone is long enough for all ten plays to overlap and quiet enough for their sum to stay
    // below full scale. At an amplitude of 0.5 the sum would be 2.1 and would clip.
    WriteTone("sounds/long.wav", 441.0, 2.0, 0.05f);
    audio_.Init("", true);
    uint32_t id = audio_.LoadSound("sounds/long.wav", false);
    ASSERT_NE(id, 0u);
    std::vector<int> channels;
    for (int i = 0; i < 10; ++i) {
        channels.push_back(audio_.PlaySample(id, 1.0f));
        ASSERT_NE(channels.back(), 0) << i;
    }
    // Ten channels sound at once: the eleventh has none.
    EXPECT_EQ(audio_.PlaySample(id, 1.0f), 0);
    // All ten start together and so add up in phase: 10 x 0.42 x 0.05 = 0.21.
    EXPECT_NEAR(peak(Listen(0.05)), 10 * 0.42f * 0.05f, 0.01f);

    // Once one has stopped, its place is handed out again and the old handle is dead.
    audio_.StopSound(channels[3]);
    int eleventh = audio_.PlaySample(id, 1.0f);
    ASSERT_NE(eleventh, 0);
    // A handle must not come back to life when its place is reused, or code still holding it would
    // control someone else's sound.
    EXPECT_FALSE(audio_.IsChannelActive(channels[3]));
    EXPECT_TRUE(audio_.IsChannelActive(eleventh));
}

// Pitch is given in semitones, so 12 is one octave. 441 Hz crosses zero upwards about 88 times in
// 0.2 s, and about 176 times after the change. The faster play uses up 0.4 s of the file in that
// time, which together with the first 0.2 s still fits into the 1 s tone.
TEST_F(BackEndLevels, PitchPlusTwelveHalvesThePeriod) {
    WriteTone("sounds/tone.wav", 441.0, 1.0, 0.5f);
    audio_.Init("", true);
    int ch = audio_.PlaySound("sounds/tone.wav", 1.0f);
    ASSERT_NE(ch, 0);
    int plain = rising_crossings(Listen(0.2));
    audio_.SetChannelPitch(ch, 12.0f);
    int up = rising_crossings(Listen(0.2));
    EXPECT_NEAR(plain, 88, 2);
    EXPECT_NEAR(up, 2 * plain, 3);
}

TEST_F(BackEndLevels, StopAllStopsTheMusicAndLeavesEffects) {
    // The two tones lie a factor of ten apart, so the crossing count tells which one is left.
    WriteTone("sounds/music.wav", 220.5, 2.0, 0.5f);
    WriteTone("sounds/effect.wav", 2205.0, 2.0, 0.5f);
    audio_.Init("", true);
    int music = audio_.PlayMusic("sounds/music.wav", 1.0f, true);
    int effect = audio_.PlaySound("sounds/effect.wav", 1.0f);
    ASSERT_NE(music, 0);
    ASSERT_NE(effect, 0);
    // Lets both play for a while first, so that StopAll acts on channels that are really sounding.
    Listen(0.1);
    audio_.StopAll();
    EXPECT_EQ(audio_.GetMusicChannel(), 0);
    EXPECT_FALSE(audio_.IsChannelActive(music));
    EXPECT_TRUE(audio_.IsChannelActive(effect));
    std::vector<float> heard = Listen(0.1);
    // Only the effect's 2205 Hz is left: 220 rising crossings per 0.1 s.
    EXPECT_NEAR(peak(heard), 0.21f, 0.01f);
    EXPECT_NEAR(rising_crossings(heard), 220, 3);
}

TEST_F(BackEndLevels, TrackerModulePlaysAndIsFreedWhenStopped) {
    WriteBytes("sounds/tune.mod", audiotest::tiny_mod(32));
    audio_.Init("", true);
    int ch = audio_.PlayMusic("sounds/tune.mod", 1.0f, true);
    ASSERT_NE(ch, 0);
    // A module is music but not a stream. The back end has to keep the two apart because the
    // library frees them through different calls.
    EXPECT_FALSE(audio_.IsMusicStream());
    EXPECT_TRUE(log_.Has("Playing music sounds/tune.mod"));
    EXPECT_GT(peak(Listen(0.3)), 0.01f);
    EXPECT_EQ(bass::stats().decoders, 1u);
    audio_.StopMusic();
    // StopMusic has to free the module and not merely halt it, otherwise the decoder would stay
    // behind.
    EXPECT_EQ(bass::stats().decoders, 0u);
    EXPECT_EQ(bass::stats().channels, 0u);
    EXPECT_EQ(peak(Listen(0.05)), 0.0f);
}

TEST_F(BackEndLevels, DamagedAndMissingFilesPlayNothing) {
    Write("sounds/bad.wav", "RIFF\x10\0\0\0WAVEjunkjunkjunk");
    Write("sounds/bad.mod", "not a module at all");
    Write("sounds/bad.ogg", "OggS but not really");
    audio_.Init("", true);
    EXPECT_EQ(audio_.LoadSound("sounds/bad.wav", false), 0u);
    // A file that failed to load is remembered as broken under its name.
    EXPECT_TRUE(audio_.IsBroken("sounds/bad.wav"));
    EXPECT_EQ(audio_.PlaySound("sounds/bad.wav", 1.0f), 0);
    EXPECT_EQ(audio_.PlaySound("sounds/none.wav", 1.0f), 0);
    EXPECT_EQ(audio_.PlayMusic("sounds/bad.mod", 1.0f, true), 0);
    EXPECT_EQ(audio_.PlayMusic("sounds/bad.ogg", 1.0f, true), 0);
    EXPECT_EQ(audio_.PlayMusic("sounds/none.ogg", 1.0f, true), 0);
    // The name of the last request is kept even though nothing could be played, so a non-empty
    // name does not mean that music is running.
    EXPECT_EQ(audio_.GetCurrentMusicName(), "sounds/none.ogg");
    EXPECT_EQ(peak(Listen(0.1)), 0.0f);
    EXPECT_EQ(bass::stats().channels, 0u);
}

// A name without an extension is taken for an event, not a file. The dot in "sounds.dir/click"
// belongs to the folder and does not make it a file name.
TEST_F(BackEndLevels, AnUnknownEventNameIsNeverOpenedAsAFile) {
    Write("click", "RIFF\x10\0\0\0WAVEjunkjunkjunk");  // a file of the event's name is not read
    audio_.Init("", true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(audio_.PlaySound("click", 1.0f), 0);
    EXPECT_EQ(audio_.PlaySound("sounds.dir/click", 1.0f), 0);
    // Not being marked as broken shows that no load was even tried.
    EXPECT_FALSE(audio_.IsBroken("click"));
    // Three plays give one log line, so an event fired many times does not flood the log.
    EXPECT_EQ(log_.Count("SFX: unknown sound event click"), 1);
    EXPECT_EQ(log_.Count("SFX: unknown sound event sounds.dir/click"), 1);
}

TEST_F(BackEndLevels, FailedStartLeavesTheGameSilent) {
    bass::Config cfg = bass::configuration();
    cfg.refuse_init = true;
    // This has to come before Init, which is where the library is started and can refuse.
    bass::configure(cfg);
    WriteTone("sounds/tone.wav", 441.0, 0.2, 0.5f);
    audio_.Init("sounds/soundbank.lua", true);
    EXPECT_TRUE(log_.Has("Unable to load BASS sound system!"));
    // From here on every call has to be harmless without a library: loads and plays return 0, and
    // the calls without a result do nothing.
    EXPECT_FALSE(audio_.IsEnabled());
    EXPECT_EQ(audio_.LoadSound("sounds/tone.wav", false), 0u);
    EXPECT_EQ(audio_.PlaySound("sounds/tone.wav", 1.0f), 0);
    EXPECT_EQ(audio_.PlayMusic("sounds/tone.wav", 1.0f, false), 0);
    EXPECT_EQ(audio_.PlayMusicSample(123, 1.0f, false), 0);
    EXPECT_FALSE(audio_.IsChannelActive(5));
    audio_.PlaySegment("menu");
    audio_.StopAll();
    audio_.Pause();
    audio_.Resume();
    EXPECT_EQ(audio_.GetSoundBank(), nullptr);
    // The volume setters still work.
    audio_.SetSFXVolume(30);
    audio_.SetMusicVolume(40);
    // The values are stored in the back end itself and can be read back although there is no
    // device.
    EXPECT_EQ(audio_.GetSFXVolume(), 30);
    EXPECT_EQ(audio_.GetMusicVolume(), 40);
}

// Library calls, on the fake.
class BackEndCalls : public audiotest::FakeLibraryTest {
protected:
    // The base class goes first so that the fake is in place when Init makes its first library
    // call. Init therefore runs before the body of each test, and files that are read at start-up
    // need Restart to take effect.
    void SetUp() override {
        FakeLibraryTest::SetUp();
        audio_.Init("", true);
        ASSERT_TRUE(audio_.IsEnabled());
    }
    // A second back end started after the first one has let the library go.
    std::unique_ptr<BassAudio> Restart(const std::string& bank) {
        audio_.Shutdown();
        if (other_) other_->Shutdown();
        other_ = std::make_unique<BassAudio>();
        other_->Init(bank, true);
        EXPECT_TRUE(other_->IsEnabled());
        // Ownership goes to the caller and other_ is left empty. A test that restarts twice
        // therefore shuts the earlier back end down itself.
        return std::move(other_);
    }
    BassAudio audio_;
    std::unique_ptr<BassAudio> other_;
};

TEST_F(BackEndCalls, StartsTheLibraryAt44100Hz) {
    EXPECT_EQ(fake_.last("init")->args, (std::vector<std::int64_t>{1, 44100, 0}));
    EXPECT_EQ(audio_.GetSFXVolume(), 70);
    EXPECT_EQ(audio_.GetMusicVolume(), 70);
}

// The id is the hash of the name with case ignored. Loading the same name again returns the first
// sample, whose loop setting stays as it was: the second call asks for no loop and still gets the
// looping one.
TEST_F(BackEndCalls, SamplesLoadOnceAndBrokenNamesAreNotRetried) {
    WriteDummy("sounds/a.wav");
    uint32_t id = audio_.LoadSound("sounds/a.wav", true);
    EXPECT_EQ(id, util::HashString("sounds/a.wav", true));
    EXPECT_EQ(audio_.LoadSound("SOUNDS/A.WAV", false), id);
    EXPECT_EQ(fake_.count("sample_load"), 1u);
    EXPECT_EQ(fake_.last("sample_load")->args, (std::vector<std::int64_t>{10, 4}));

    EXPECT_EQ(audio_.LoadSound("sounds/missing.wav", false), 0u);
    // Clearing the log makes the next check strict: the repeated request must add no line at all.
    log_.Clear();
    EXPECT_EQ(audio_.LoadSound("sounds/missing.wav", false), 0u);
    EXPECT_TRUE(log_.Lines().empty()) << "the file system was asked again";

    // This time the file exists and the library refuses it. That adds the second sample_load; the
    // last request adds none, although the library would accept the file by then.
    fake_.fail_loads = true;
    WriteDummy("sounds/refused.wav");
    EXPECT_EQ(audio_.LoadSound("sounds/refused.wav", false), 0u);
    fake_.fail_loads = false;
    EXPECT_EQ(audio_.LoadSound("sounds/refused.wav", false), 0u);
    EXPECT_EQ(fake_.count("sample_load"), 2u);
}

TEST_F(BackEndCalls, SampleInsideAnArchiveFolderIsCachedUnderItsOwnName) {
    // Inside an archive the file is found under the key "deep/a.wav".
    WriteDummy("loose/a.wav");
    {
        // The inner scope ends the writing archive before the file system opens the same file.
        vfs::Archive arc;
        ASSERT_TRUE(arc.AddFile("loose/a.wav", "deep/a.wav"));
        ASSERT_TRUE(arc.SaveArchive("test.arc"));
    }
    vfs::FileSystem& fs = vfs::FileSystem::GetInstance();
    ASSERT_NE(fs.AddArchive("test.arc"), nullptr);
    uint32_t id = audio_.LoadSound("sounds/sfx/deep/a.wav", false);
    uint32_t again = audio_.LoadSound("sounds/sfx/deep/a.wav", false);
    // The file system is a singleton, so the archive is removed before the first ASSERT that could
    // leave the test early.
    fs.RemoveAllArchives();
    ASSERT_NE(id, 0u);
    // The cache uses the requested name, not the archive key. Otherwise the second request would
    // not find the sample and would load it again.
    EXPECT_EQ(id, util::HashString("sounds/sfx/deep/a.wav", true));
    EXPECT_EQ(again, id);
    EXPECT_EQ(fake_.count("sample_load"), 1u);
    EXPECT_EQ(audio_.FindSample(id)->name, "sounds/sfx/deep/a.wav");
}

// Zero volume, muted effects and an unknown id must all return before a channel is taken, since
// each sample has only a limited number of them.
TEST_F(BackEndCalls, PlaySampleSkipsSilentRequests) {
    WriteDummy("sounds/a.wav");
    uint32_t id = audio_.LoadSound("sounds/a.wav", false);
    EXPECT_EQ(audio_.PlaySample(id, 0.0f), 0);
    audio_.SetSFXVolume(0);
    EXPECT_EQ(audio_.PlaySample(id, 1.0f), 0);
    EXPECT_EQ(audio_.PlaySample(12345, 1.0f), 0);
    EXPECT_EQ(fake_.count("sample_get_channel"), 0u);
    audio_.SetSFXVolume(50);
    int ch = audio_.PlaySample(id, 0.5f);
    ASSERT_NE(ch, 0);
    // 50 x 0.6 x 0.5 x 0.01 = 0.15.
    EXPECT_FLOAT_EQ(fake_.attribute(bass::Handle(ch), bass::kAttribVolume), 0.15f);
    // The second argument of channel_play asks for a restart: 1 for samples and modules, 0 for a
    // freshly created stream.
    EXPECT_EQ(fake_.last("channel_play")->args, (std::vector<std::int64_t>{ch, 1}));
}

TEST_F(BackEndCalls, SameMusicIsNotRestartedWhilePlaying) {
    WriteDummy("sounds/theme.ogg");
    int ch = audio_.PlayMusic("sounds/theme.ogg", 0.8f, true);
    ASSERT_NE(ch, 0);
    EXPECT_EQ(fake_.last("stream_create_file")->args[0], 0x404);
    EXPECT_EQ(fake_.last("channel_play")->args, (std::vector<std::int64_t>{ch, 0}));
    // 70 x 0.8 x 0.01 = 0.56.
    EXPECT_FLOAT_EQ(fake_.attribute(bass::Handle(ch), bass::kAttribVolume), 0.56f);
    // While the music plays, a second request returns the running channel and ignores the new
    // volume, so the factor stays at 0.8.
    EXPECT_EQ(audio_.PlayMusic("Sounds/Theme.OGG", 1.0f, true), ch);
    EXPECT_EQ(fake_.count("stream_create_file"), 1u);
    EXPECT_FLOAT_EQ(audio_.GetMusicFactor(), 0.8f);

    // "" changes nothing.
    EXPECT_EQ(audio_.PlayMusic("", 1.0f, true), 0);
    EXPECT_EQ(audio_.GetMusicChannel(), ch);
    EXPECT_EQ(fake_.count("channel_stop"), 0u);

    // Once it has ended, the same name starts it again after freeing the old stream.
    fake_.set_active(bass::Handle(ch), bass::kStopped);
    int again = audio_.PlayMusic("sounds/theme.ogg", 1.0f, true);
    EXPECT_NE(again, ch);
    // The fake does not free ended streams by itself, so this call shows that the back end frees
    // the old one explicitly.
    EXPECT_EQ(fake_.last("stream_free")->args[0], ch);
}

// Whatever played before has to be freed by the call that matches its kind: stream_free for the
// stream, music_free for the module.
TEST_F(BackEndCalls, ModuleReplacingAStreamFreesItAndIsFreedInTurn) {
    WriteDummy("sounds/theme.ogg");
    WriteDummy("sounds/tune.xm");
    int stream = audio_.PlayMusic("sounds/theme.ogg", 1.0f, false);
    int module = audio_.PlayMusic("sounds/tune.xm", 1.0f, false);
    ASSERT_NE(module, 0);
    EXPECT_EQ(fake_.last("stream_free")->args[0], stream);
    EXPECT_EQ(fake_.last("music_load")->args[0], 0x20400);
    EXPECT_EQ(fake_.last("channel_play")->args, (std::vector<std::int64_t>{module, 1}));
    audio_.StopAll();
    EXPECT_EQ(fake_.last("channel_stop")->args[0], module);
    // last() returns null if the call was never made, so this guards the line below.
    ASSERT_NE(fake_.last("music_free"), nullptr);
    EXPECT_EQ(fake_.last("music_free")->args[0], module);
    EXPECT_EQ(audio_.GetMusicChannel(), 0);
}

TEST_F(BackEndCalls, MusicFromASampleNeedsMusicVolumeAboveFive) {
    WriteDummy("sounds/theme.wav");
    WriteDummy("sounds/other.ogg");
    uint32_t id = audio_.LoadSound("sounds/theme.wav", false);
    int playing = audio_.PlayMusic("sounds/other.ogg", 1.0f, false);
    audio_.SetMusicVolume(5);
    // The refused request leaves the running music alone, but its factor of 0.5 is stored all the
    // same.
    EXPECT_EQ(audio_.PlayMusicSample(id, 0.5f, true), 0);
    EXPECT_EQ(audio_.GetMusicChannel(), playing);
    EXPECT_FLOAT_EQ(audio_.GetMusicFactor(), 0.5f);

    audio_.SetMusicVolume(6);
    int ch = audio_.PlayMusicSample(id, 1.0f, true);
    ASSERT_NE(ch, 0);
    EXPECT_EQ(audio_.GetMusicChannel(), ch);
    // Music from a sample has no file name, so the name of the earlier request is cleared.
    EXPECT_EQ(audio_.GetCurrentMusicName(), "");
    // The sample was loaded without looping. The loop flag is set on the channel, from the last
    // argument of this play.
    EXPECT_EQ(fake_.flags_of(bass::Handle(ch)) & bass::kFlagLoop, bass::kFlagLoop);
    // 6 x 1.0 x 0.01 = 0.06.
    EXPECT_FLOAT_EQ(fake_.attribute(bass::Handle(ch), bass::kAttribVolume), 0.06f);

    // Replacing it: a module free on a sample channel is refused harmlessly.
    EXPECT_NE(audio_.PlayMusic("sounds/other.ogg", 1.0f, false), 0);
    EXPECT_EQ(fake_.last("channel_stop")->args[0], ch);
}

TEST_F(BackEndCalls, PauseAndResumeAllOutput) {
    audio_.Pause();
    audio_.Resume();
    EXPECT_EQ(fake_.count("pause"), 1u);
    EXPECT_EQ(fake_.count("start"), 1u);
}

TEST_F(BackEndCalls, SampleLengthComesFromTheLibrary) {
    fake_.sample_length = 4410;
    WriteDummy("sounds/a.wav");
    uint32_t id = audio_.LoadSound("sounds/a.wav", false);
    EXPECT_EQ(audio_.GetSampleLength(id), 4410u);
    EXPECT_EQ(audio_.GetSampleLength(999), 0u);
}

TEST_F(BackEndCalls, SegmentsPlayAsLoopingMusicOnce) {
    WriteDummy("sounds/a.ogg");
    WriteDummy("sounds/b.ogg");
    // Of the five entries three remain. The string is skipped, and "CALM" is dropped because names
    // ignore case and the first entry wins. The last entry gets an empty name, and its Bias, not
    // being a number, falls back to 1.0.
    Write("sounds/segments.lua", R"(
        AudioSegments = {
            { Name = "calm", File = "sounds/a.ogg", Bias = 0.5, Order = 3, Row = 16 },
            "not a table",
            { Name = "CALM", File = "sounds/b.ogg" },
            { Name = "tense", File = "sounds/b.ogg" },
            { File = "sounds/b.ogg", Bias = "loud" },
        })");
    // The segment file is read during Init, so a fresh back end is needed to see the one just
    // written.
    std::unique_ptr<BassAudio> fresh = Restart("");
    BassAudio& audio = *fresh;
    ASSERT_EQ(audio.GetSegmentCount(), 3);
    const audio::MusicSegments* calm = audio.FindSegment("calm");
    ASSERT_NE(calm, nullptr);
    EXPECT_EQ(calm->File, "sounds/a.ogg");
    EXPECT_EQ(calm->Order, 3);
    EXPECT_EQ(calm->Row, 16);
    const audio::MusicSegments* unnamed = audio.FindSegment("");
    ASSERT_NE(unnamed, nullptr);
    EXPECT_FLOAT_EQ(unnamed->Bias, 1.0f);

    size_t before = fake_.count("stream_create_file");
    audio.PlaySegment("Calm");
    ASSERT_EQ(fake_.count("stream_create_file"), before + 1);
    EXPECT_EQ(fake_.last("stream_create_file")->args[0], 0x404);
    // The segment's Bias becomes the music factor.
    EXPECT_FLOAT_EQ(audio.GetMusicFactor(), 0.5f);
    // The current name is kept as the caller wrote it, not as the table spells it.
    EXPECT_EQ(audio.GetCurrentSegmentName(), "Calm");
    // Not again, even after its music has ended.
    fake_.set_active(bass::Handle(audio.GetMusicChannel()), bass::kStopped);
    // This differs from PlayMusic, which starts a name again once its music has ended. Here the
    // segment must change before anything new is started; the unknown name below starts nothing
    // either.
    audio.PlaySegment("calm");
    audio.PlaySegment("nothing");
    EXPECT_EQ(fake_.count("stream_create_file"), before + 1);
    audio.PlaySegment("tense");
    EXPECT_EQ(fake_.count("stream_create_file"), before + 2);
}

TEST_F(BackEndCalls, BrokenOrMissingSegmentFileIsReported) {
    // No segment file existed when SetUp called Init, so the message is already in the log.
    EXPECT_TRUE(log_.Has("Unable to load audio segment file sounds/segments.lua!"));
    EXPECT_EQ(audio_.GetSegmentCount(), 0);

    Write("sounds/segments.lua", "AudioSegments = { { Name = 'x' ");
    log_.Clear();
    std::unique_ptr<BassAudio> damaged = Restart("");
    EXPECT_TRUE(log_.Has("Unable to parse script file"));
    EXPECT_TRUE(log_.Has("Unable to load audio segment file sounds/segments.lua!"));
    EXPECT_EQ(damaged->GetSegmentCount(), 0);
    // Shut down by hand because the next Restart no longer has a pointer to this back end.
    damaged->Shutdown();

    // An endless script must be cut off, or starting the game would hang. After that it is
    // reported like a file that does not load.
    Write("sounds/segments.lua", "while true do end");
    log_.Clear();
    std::unique_ptr<BassAudio> endless = Restart("");
    EXPECT_TRUE(log_.Has("script ran too long"));
    EXPECT_TRUE(log_.Has("Unable to load audio segment file sounds/segments.lua!"));
}

TEST_F(BackEndCalls, SoundBankIsAskedFirstAndUsesItsOwnVolume) {
    WriteDummy("sounds/ding.wav");
    WriteDummy("sounds/plain.wav");
    Write("sounds/soundbank.lua",
          "SoundBank = { { Name = 'ding', Filename = 'sounds/ding.wav', SoundBias = 0.5 } }");
    std::unique_ptr<BassAudio> fresh = Restart("sounds/soundbank.lua");
    BassAudio& audio = *fresh;
    ASSERT_NE(audio.GetSoundBank(), nullptr);
    int ch = audio.PlaySound("DING", 0.9f);
    ASSERT_NE(ch, 0);
    // The entry's own SoundBias replaces the caller's 0.9: 70 x 0.6 x 0.5 x 0.01 = 0.21.
    EXPECT_FLOAT_EQ(fake_.attribute(bass::Handle(ch), bass::kAttribVolume), 0.21f);
    // A name the bank does not know is played as a file at the caller's volume.
    int plain = audio.PlaySound("sounds/plain.wav", 0.5f);
    ASSERT_NE(plain, 0);
    // The same 0.21, but this time the 0.5 comes from the caller.
    EXPECT_FLOAT_EQ(fake_.attribute(bass::Handle(plain), bass::kAttribVolume), 0.21f);
}

TEST_F(BackEndCalls, ABankEventThatCannotStartNowIsNoUnknownName) {
    WriteDummy("sounds/ding.wav");
    Write("sounds/soundbank.lua",
          "SoundBank = { { Name = 'ding', Filename = 'sounds/ding.wav', SoundBias = 0.5 } }");
    std::unique_ptr<BassAudio> fresh = Restart("sounds/soundbank.lua");
    fresh->SetSFXVolume(0);  // effects muted: the event plays nothing
    log_.Clear();
    EXPECT_EQ(fresh->PlaySound("ding", 1.0f), 0);
    // The result 0 has two meanings, "cannot play now" and "no such event". Only the second may be
    // logged, so the back end must not judge by the result alone.
    EXPECT_FALSE(log_.Has("unknown sound event"));
    fresh->SetSFXVolume(70);
    EXPECT_NE(fresh->PlaySound("ding", 1.0f), 0);
    EXPECT_EQ(fresh->PlaySound("dong", 1.0f), 0);
    EXPECT_EQ(log_.Count("SFX: unknown sound event dong"), 1);
}

}  // namespace
