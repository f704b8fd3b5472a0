// The audio manager: theme and sting sequencing, queued events, counted loops, bad indices.
#include "render/audio/audio_manager.h"
#include "core/data_limits.h"
#include "render/audio/audio_data.h"
#include "render/audio/bass_audio.h"
#include "support/audio_test_util.h"

#include <functional>
#include <memory>

namespace {

using audio::AudioManager;
using audio::BassAudio;

// A catalogue whose answers are plain fields a test sets before Start, with counters for the
// callbacks the manager makes. The name getters use at(), so a manager that asked for an index
// outside the lists would end the test with an exception instead of reading past the end.
class TestCatalogue : public audio::AudioData {
public:
    std::vector<std::string> themes, stings, events, loops;
    std::vector<bool> looped;
    int start = 0;
    bool cache = true;
    // Left empty, it leaves the theme index as passed in, so the current theme is played again.
    std::function<void(int&)> pick;
    int picks = 0;
    int sting_ends = 0;
    // Points at a flag of the test that the destructor sets, which is how a test sees who deleted
    // the catalogue.
    bool* deleted = nullptr;

    ~TestCatalogue() override {
        if (deleted) *deleted = true;
    }
    int GetStartTheme() override { return start; }
    bool UseSampleCache() override { return cache; }
    // Themes past the end of looped count as not looped, so most tests can leave the list empty.
    bool IsThemeLooped(int i) override { return i < int(looped.size()) && looped[size_t(i)]; }
    int GetThemeCount() override { return int(themes.size()); }
    int GetStingCount() override { return int(stings.size()); }
    int GetSoundEventCount() override { return int(events.size()); }
    int GetLoopCount() override { return int(loops.size()); }
    std::string GetThemeName(int i) override { return themes.at(size_t(i)); }
    std::string GetStingName(int i) override { return stings.at(size_t(i)); }
    std::string GetSoundEventName(int i) override { return events.at(size_t(i)); }
    std::string GetLoopName(int i) override { return loops.at(size_t(i)); }
    void PickNextTheme(int& theme) override {
        ++picks;
        if (pick) pick(theme);
    }
    void OnStingEnd(int&) override { ++sting_ends; }
    // As the game's: a name that is no event is none (-1), not event 0.
    int FindSoundEvent(const std::string& name) override {
        for (size_t i = 0; i < events.size(); ++i)
            if (events[i] == name) return int(i);
        // By default an unknown name falls to event 0; a test that needs names to miss the
        // catalogue switches no_event_is_none on.
        return no_event_is_none ? -1 : 0;
    }
    bool no_event_is_none = false;
};

using audiotest::TestHost;

// Runs the manager on the real back end over a fake sound library. Time passes only through
// Update, and a playback ends only when a test calls End, so sequences can be checked frame by
// frame through the library calls the fake recorded.
class Manager : public audiotest::FakeLibraryTest {
protected:
    void SetUp() override {
        FakeLibraryTest::SetUp();
        // Created here but handed over only in Start, so that a test can change it first. A test
        // that never passes it to a manager has to delete it itself.
        cat_ = new TestCatalogue;
        cat_->themes = {"calm", "storm"};
        cat_->stings = {"win"};
        cat_->events = {"sounds/click.wav", "sounds/pop.wav"};
        cat_->loops = {"sounds/wind.wav"};
        for (const char* f : {"sounds/calm.ogg", "sounds/storm.ogg", "sounds/win.ogg",
                              "sounds/click.wav", "sounds/pop.wav", "sounds/wind.wav"})
            WriteDummy(f);
        manager_.SetHost(&host_);
    }
    void TearDown() override {
        audio_.Shutdown();
        FakeLibraryTest::TearDown();
    }
    void Start() { manager_.Init(cat_, true); }
    // Marks a channel as ended.
    void End(int channel) { fake_.set_active(bass::Handle(channel), bass::kStopped); }
    // Counts all plays so far, themes, stings and effects alike, so tests compare it with an
    // earlier value.
    size_t Plays() const { return fake_.count("channel_play"); }
    // Runs frames of `dt` seconds until `seconds` have passed.
    void Run(double seconds, float dt = 0.1f) {
        // The small margin keeps a rounding error in the summed time from adding a frame: Run(0.9)
        // makes 9 updates of 0.1 and Run(1.1) makes 11.
        for (double t = 0; t < seconds - 1e-6; t += dt) manager_.Update(dt);
    }

    BassAudio audio_;
    AudioManager manager_{audio_};
    TestHost host_;
    TestCatalogue* cat_ = nullptr;  // owned by the manager after Start
};

TEST_F(Manager, InitCachesThemesAndStingsAndStartsTheStartTheme) {
    cat_->start = 1;
    cat_->looped = {false, true};
    Start();
    EXPECT_TRUE(audio_.IsEnabled());
    // A cached sample's id is the hash of its file path, so it can be worked out here without
    // asking the back end.
    EXPECT_EQ(manager_.GetThemeSample(0), util::HashString("sounds/calm.ogg", true));
    EXPECT_EQ(manager_.GetThemeSample(1), util::HashString("sounds/storm.ogg", true));
    EXPECT_EQ(manager_.GetStingSample(0), util::HashString("sounds/win.ogg", true));
    EXPECT_EQ(manager_.GetCurrentTheme(), 1);
    EXPECT_EQ(manager_.GetThemeStarts(), 1);
    EXPECT_FLOAT_EQ(manager_.GetStartDelay(), 1.0f);
    ASSERT_NE(manager_.GetMusicChannel(), 0);
    EXPECT_EQ(manager_.GetMusicChannel(), audio_.GetMusicChannel());
    // The looped theme got the loop flag on its channel.
    EXPECT_EQ(fake_.flags_of(bass::Handle(manager_.GetMusicChannel())), bass::kFlagLoop);
    EXPECT_TRUE(log_.Has("Audio Manager Cache Complete"));
    // This line goes with saved volumes, which the host does not have here; the next test gives it
    // some and expects the line.
    EXPECT_FALSE(log_.Has("Audio Manager Init"));
    // The sound bank is looked for in the catalogue's folder.
    EXPECT_TRUE(log_.Has("Unable to load audio-set sounds/soundbank.lua!"));
}

TEST_F(Manager, SavedVolumesAreAppliedAtInit) {
    host_.has_store = true;
    host_.music = 33.9f;
    host_.sfx = 80.2f;
    Start();
    // Saved volumes are cut to whole numbers, not rounded: 33.9 becomes 33.
    EXPECT_EQ(audio_.GetMusicVolume(), 33);
    EXPECT_EQ(audio_.GetSFXVolume(), 80);
    EXPECT_TRUE(log_.Has("Audio Manager Init"));
}

TEST_F(Manager, ThemeIsReplayedOneSecondAfterItsStart) {
    Start();
    int first = manager_.GetMusicChannel();
    End(first);  // ends at once
    size_t plays = Plays();
    Run(0.9);
    EXPECT_EQ(Plays(), plays) << "the end is not looked at during the start delay";
    // 0.9 and 0.15 make 1.05 seconds, just past the delay of 1, so the ended theme is noticed in
    // this frame.
    manager_.Update(0.15f);
    EXPECT_EQ(Plays(), plays + 1);
    EXPECT_EQ(cat_->picks, 1);
    // A replay of the same theme counts up; choosing another theme or playing a sting sets the
    // count back.
    EXPECT_EQ(manager_.GetThemeStarts(), 2);
    EXPECT_EQ(manager_.GetCurrentTheme(), 0);
    EXPECT_NE(manager_.GetMusicChannel(), 0);
    EXPECT_FLOAT_EQ(manager_.GetStartDelay(), 1.0f);
    // While it plays nothing happens.
    Run(3.0);
    EXPECT_EQ(Plays(), plays + 1);
}

TEST_F(Manager, CatalogueChoosesTheNextTheme) {
    cat_->pick = [](int& t) { t = 1 - t; };
    Start();
    for (int expected : {1, 0, 1}) {
        End(manager_.GetMusicChannel());
        // Each start sets the delay to one second again, so 1.1 seconds are enough for one change
        // and too short for two.
        Run(1.1);
        EXPECT_EQ(manager_.GetCurrentTheme(), expected);
        // The current index alone would not show what is heard; the sample the channel was taken
        // from does.
        EXPECT_EQ(fake_.last("sample_get_channel")->args[0],
                  std::int64_t(audio_.FindSample(manager_.GetThemeSample(expected))->handle));
    }
}

TEST_F(Manager, StingInterruptsThenOneSilentFrameThenTheTheme) {
    Start();
    // Gets past the theme's start delay, so the sting interrupts a theme that is well under way.
    Run(1.5);
    manager_.PlaySting(0);
    EXPECT_TRUE(manager_.IsStingPlaying());
    // The interrupted theme will be started anew, so its count of starts goes back to 0.
    EXPECT_EQ(manager_.GetThemeStarts(), 0);
    int sting = manager_.GetMusicChannel();
    ASSERT_NE(sting, 0);
    EXPECT_EQ(fake_.last("sample_get_channel")->args[0],
              std::int64_t(audio_.FindSample(manager_.GetStingSample(0))->handle));
    Run(2.0);
    EXPECT_TRUE(manager_.IsStingPlaying());
    End(sting);
    size_t plays = Plays();
    // The end of the sting is noticed here and reported to the catalogue once, but the music stays
    // silent until the next update.
    manager_.Update(0.1f);
    EXPECT_EQ(cat_->sting_ends, 1);
    EXPECT_FALSE(manager_.IsStingPlaying());
    EXPECT_EQ(Plays(), plays) << "nothing starts in the frame the sting ended";
    manager_.Update(0.1f);
    EXPECT_EQ(Plays(), plays + 1);
    // The theme comes back after one frame without waiting for the one-second delay, and its count
    // begins again at 1.
    EXPECT_EQ(manager_.GetThemeStarts(), 1);
    EXPECT_NE(manager_.GetMusicChannel(), sting);
}

TEST_F(Manager, SelectThemeWaitsForTheEndOrStartsAtOnce) {
    Start();
    size_t plays = Plays();
    manager_.SelectTheme(0, true);  // already current: not even a restart
    EXPECT_EQ(Plays(), plays);
    // Without the flag the choice is only recorded: the old theme plays on, and the count is 0
    // because theme 1 has not been started.
    manager_.SelectTheme(1, false);
    EXPECT_EQ(manager_.GetCurrentTheme(), 1);
    EXPECT_EQ(manager_.GetThemeStarts(), 0);
    EXPECT_EQ(Plays(), plays);
    // Theme 0 may still be sounding, but the current index is 1, so this is a real change and
    // starts a playback at once.
    manager_.SelectTheme(0, true);
    EXPECT_EQ(Plays(), plays + 1);
    EXPECT_EQ(manager_.GetThemeStarts(), 1);
    // Theme names are matched without regard to case.
    manager_.SetTheme("STORM", true);
    EXPECT_EQ(manager_.GetCurrentTheme(), 1);
    manager_.SetTheme("no such theme", true);  // unknown names mean entry 0
    EXPECT_EQ(manager_.GetCurrentTheme(), 0);
}

TEST_F(Manager, LowMusicVolumeHoldsThemesBack) {
    Start();
    audio_.SetMusicVolume(4);
    size_t plays = Plays();
    // The choice is kept although the volume forbids playing, so the right theme starts once the
    // music is turned up.
    manager_.SelectTheme(1, true);
    EXPECT_EQ(manager_.GetCurrentTheme(), 1);
    EXPECT_EQ(Plays(), plays);
    End(manager_.GetMusicChannel());
    Run(2.0);
    EXPECT_EQ(Plays(), plays);
    // The ended channel is given up even while no new theme may start.
    EXPECT_EQ(manager_.GetMusicChannel(), 0);

    // At exactly 5 the manager tries at once (the delay has run out), but a cached theme is
    // refused by the back end (it needs more than 5) and tried again after every delay.
    audio_.SetMusicVolume(5);
    int picks = cat_->picks;
    // Twelve frames of 0.25 make 3 seconds. The first tries at once and about a second lies
    // between tries, which leaves room for 3 picks; 0.25 is exact in binary, so the count does not
    // hang on rounding.
    Run(3.0, 0.25f);
    EXPECT_EQ(Plays(), plays);
    EXPECT_EQ(cat_->picks - picks, 3);
    audio_.SetMusicVolume(6);
    // The last refused try may have left up to a second of delay, so the run is a little longer
    // than that.
    Run(1.1);
    EXPECT_EQ(Plays(), plays + 1);
    EXPECT_EQ(manager_.GetCurrentTheme(), 1);
}

TEST_F(Manager, WithoutTheCacheThemesAreStreamedFromTheMusicFolder) {
    cat_->cache = false;
    Start();
    // Id 0 means that no sample was cached for the theme.
    EXPECT_EQ(manager_.GetThemeSample(0), 0u);
    EXPECT_EQ(fake_.last("stream_create_file")->text, "sounds/calm.ogg");
    audio_.SetMusicVolume(5);
    End(manager_.GetMusicChannel());
    Run(1.1);
    // One stream is from Start and one from the replay. The stricter limit of more than 5 holds
    // for cached samples only.
    EXPECT_EQ(fake_.count("stream_create_file"), 2u) << "streams play at volume 5";
    manager_.PlaySting(0);
    EXPECT_EQ(fake_.last("stream_create_file")->text, "sounds/win.ogg");
    EXPECT_EQ(fake_.last("stream_create_file")->args[0], 0x400);
}

TEST_F(Manager, EventsQueuedInAFramePlayOnceAtTheLastVolume) {
    Start();
    manager_.PlayEvent(0, false, 0.3f);
    // The second request replaces the volume of the first instead of adding a playback.
    manager_.PlayEvent(0, false, 0.8f);
    // A queued event counts as playing although it has no channel yet.
    EXPECT_TRUE(manager_.IsEventPlaying("sounds/click.wav"));
    size_t channels = fake_.count("sample_get_channel");
    manager_.Update(0.016f);
    EXPECT_EQ(fake_.count("sample_get_channel"), channels + 1);
    int ch = manager_.GetEvent(0)->channel;
    ASSERT_NE(ch, 0);
    // 0.42 is the level of a full-volume event at the starting effect volume; the 0.8 comes from
    // the second request.
    EXPECT_FLOAT_EQ(fake_.attribute(bass::Handle(ch), bass::kAttribVolume), 0.42f * 0.8f);
    EXPECT_TRUE(manager_.IsEventPlaying("sounds/click.wav"));

    manager_.ChangeEventVolume("sounds/click.wav", 0.5f);
    // The new factor multiplies the event's own volume and does not replace it: 0.8 x 0.5 is 0.4.
    EXPECT_FLOAT_EQ(fake_.attribute(bass::Handle(ch), bass::kAttribVolume), 0.42f * 0.4f);

    // Played at once with flush, and not again by the frame's own flush.
    manager_.PlaySound("sounds/pop.wav", true);
    EXPECT_EQ(fake_.count("sample_get_channel"), channels + 2);
    manager_.Update(0.016f);
    EXPECT_EQ(fake_.count("sample_get_channel"), channels + 2);

    manager_.PlaySoundWithBias("sounds/pop.wav", 0.0f, true);
    // Volume 0 takes no channel at all, not even a silent one.
    EXPECT_EQ(fake_.count("sample_get_channel"), channels + 2);

    // An ended event forgets its channel.
    End(ch);
    // Ended channels are only noticed in Update, so the event would still hold its old one without
    // this call.
    manager_.Update(0.016f);
    EXPECT_EQ(manager_.GetEvent(0)->channel, 0);
    EXPECT_FALSE(manager_.IsEventPlaying("sounds/click.wav"));
}

TEST_F(Manager, LoopsAreCountedAndNeverCut) {
    Start();
    manager_.PlayLoop("sounds/wind.wav");
    // Each start adds one to refs, and each plain release takes one away.
    manager_.StartLoop(0, 0.5f);  // already sounding: keeps its volume
    int ch = manager_.GetLoop(0)->channel;
    ASSERT_NE(ch, 0);
    EXPECT_FLOAT_EQ(manager_.GetLoop(0)->volume, 1.0f);
    EXPECT_EQ(manager_.GetLoop(0)->refs, 2);
    EXPECT_TRUE(manager_.IsLoopActive("sounds/wind.wav"));

    End(ch);
    manager_.Update(0.016f);
    int restarted = manager_.GetLoop(0)->channel;
    // A loop is kept going by starting it again once its playback has ended, so the channel
    // changes while refs stays at 2.
    EXPECT_NE(restarted, 0);
    EXPECT_NE(restarted, ch);

    manager_.StopLoop("sounds/wind.wav", false);
    // One of the two starts is still open, so the loop goes on and is restarted after the next
    // end.
    EXPECT_TRUE(manager_.IsLoopActive("sounds/wind.wav"));
    End(restarted);
    manager_.Update(0.016f);
    int third = manager_.GetLoop(0)->channel;
    EXPECT_NE(third, 0);

    manager_.ReleaseLoop(0, false);
    EXPECT_FALSE(manager_.IsLoopActive("sounds/wind.wav"));
    // The last release makes the manager forget the channel without stopping it in the library.
    EXPECT_EQ(manager_.GetLoop(0)->channel, 0);
    EXPECT_TRUE(audio_.IsChannelActive(third)) << "the playback runs to its end";
    size_t gets = fake_.count("sample_get_channel");
    End(third);
    Run(1.0);
    // With no refs left, the end of the playback must not bring a new one.
    EXPECT_EQ(fake_.count("sample_get_channel"), gets);
    EXPECT_EQ(fake_.count("channel_stop"), 0u);

    // Released at once however often it was started.
    manager_.StartLoop(0, 1.0f);
    manager_.StartLoop(0, 1.0f);
    // The flag drops both starts in one call, where a plain release would leave one.
    manager_.ReleaseLoop(0, true);
    EXPECT_EQ(manager_.GetLoop(0)->refs, 0);
}

TEST_F(Manager, EndedLoopIsDroppedWhileSoundIsOff) {
    Start();
    manager_.StartLoop(0, 1.0f);
    int ch = manager_.GetLoop(0)->channel;
    audio_.SetSFXVolume(4);
    End(ch);
    manager_.Update(0.016f);
    // Below an effect volume of 5 the loop is not restarted, but its ref stays, so it picks up by
    // itself when the volume is back at 5.
    EXPECT_EQ(manager_.GetLoop(0)->channel, 0);
    EXPECT_EQ(manager_.GetLoop(0)->refs, 1);
    audio_.SetSFXVolume(5);
    manager_.Update(0.016f);
    EXPECT_NE(manager_.GetLoop(0)->channel, 0);
}

TEST_F(Manager, UpdateNeedsAFocusedLiveWindow) {
    Start();
    End(manager_.GetMusicChannel());
    // Leaves two things waiting, an ended theme and a queued event, so that each case below has
    // something it could wrongly start.
    manager_.PlayEvent(0, false, 1.0f);
    size_t plays = Plays();
    struct Case {
        bool window, focus, quitting;
    } cases[] = {{false, true, false}, {true, false, false}, {true, true, true}};
    for (const Case& c : cases) {
        host_.window = c.window;
        host_.focus = c.focus;
        host_.quitting = c.quitting;
        // Two seconds are longer than the start delay, so a missing play cannot be put down to the
        // delay.
        Run(2.0);
        EXPECT_EQ(Plays(), plays);
    }
    // No host at all is treated like a missing window.
    manager_.SetHost(nullptr);
    Run(2.0);
    EXPECT_EQ(Plays(), plays);
    manager_.SetHost(&host_);
    // Assigned in place, so the pointer the manager holds stays good while the fields go back to
    // their defaults.
    host_ = TestHost();
    Run(1.1);
    EXPECT_EQ(Plays(), plays + 2);  // the theme and the queued event
}

TEST_F(Manager, NothingHappensBeforeInit) {
    // A second manager on the same back end that never got a catalogue; each call on it must be
    // ignored without touching the library.
    AudioManager idle(audio_);
    idle.SetHost(&host_);
    idle.Update(1.0f);
    idle.PlayTheme(0);
    idle.SelectTheme(1, true);
    idle.PlaySting(0);
    idle.ResumeCurrent();
    idle.PlayEvent(0, true, 1.0f);
    idle.StartLoop(0, 1.0f);
    idle.ReleaseLoop(0, true);
    idle.SetTheme("calm", true);
    idle.PlaySound("x", true);
    idle.ChangeEventVolume("x", 1.0f);
    EXPECT_FALSE(idle.IsEventPlaying("x"));
    EXPECT_FALSE(idle.IsLoopActive("x"));
    EXPECT_EQ(idle.GetCurrentTheme(), -1);
    // Not even a harmless query may reach the library, as the list holds all recorded calls.
    EXPECT_TRUE(fake_.calls.empty());
    idle.Init(nullptr, true);
    EXPECT_EQ(idle.GetCatalogue(), nullptr);
    // Start was not called, so the test still owns the catalogue.
    delete cat_;
    cat_ = nullptr;
}

TEST_F(Manager, EmptyCatalogueAndIndicesOutOfRangeAreIgnored) {
    cat_->themes.clear();
    cat_->stings.clear();
    cat_->events.clear();
    cat_->loops.clear();
    Start();
    // -1 stands for no current theme, since index 0 does not exist here.
    EXPECT_EQ(manager_.GetCurrentTheme(), -1);
    log_.Clear();
    Run(5.0);
    EXPECT_EQ(manager_.GetMusicChannel(), 0);
    // Fifty idle frames must not write a line each, so an empty catalogue cannot flood the log.
    EXPECT_TRUE(log_.Lines().empty()) << log_.All();
    manager_.PlayTheme(-1);
    manager_.SelectTheme(3, true);
    manager_.PlaySting(0);
    manager_.PlayEvent(0, true, 1.0f);
    manager_.StartLoop(0, 1.0f);
    manager_.ResumeCurrent();
    // An unknown name means entry 0, which is out of range here as well and must not be played.
    manager_.SetTheme("anything", true);
    EXPECT_EQ(fake_.count("channel_play"), 0u);
    EXPECT_TRUE(log_.Has("theme index -1 is out of range"));
    EXPECT_TRUE(log_.Has("sting index 0 is out of range"));
}

TEST_F(Manager, IndicesOutOfRangeWithACatalogue) {
    Start();
    size_t plays = Plays();
    manager_.PlayTheme(2);
    manager_.PlayTheme(-1);
    manager_.SelectTheme(7, true);
    manager_.PlaySting(1);
    manager_.PlayEvent(-1, true, 1.0f);
    manager_.PlayEvent(2, true, 1.0f);
    manager_.StartLoop(1, 1.0f);
    manager_.ReleaseLoop(-3, true);
    EXPECT_EQ(Plays(), plays);
    EXPECT_EQ(manager_.GetCurrentTheme(), 0);
    // One line for each of the eight calls above; a new call with a bad index there has to raise
    // this number.
    EXPECT_EQ(log_.Count("out of range"), 8);

    // A catalogue that picks a theme outside the range falls back to the first.
    cat_->pick = [](int& t) { t = 9; };
    End(manager_.GetMusicChannel());
    Run(1.1);
    EXPECT_EQ(manager_.GetCurrentTheme(), 0);
    EXPECT_EQ(Plays(), plays + 1);
}

TEST_F(Manager, OwnedCatalogueIsDeletedWithTheManager) {
    bool deleted = false;
    cat_->deleted = &deleted;
    {
        // The manager lives in its own block so that its destructor has run when the flag is
        // checked.
        AudioManager manager(audio_);
        manager.Init(cat_, true);
        // The second block starts the same back end again, so it is shut down in between.
        audio_.Shutdown();
    }
    EXPECT_TRUE(deleted);

    auto kept = std::make_unique<TestCatalogue>();
    bool kept_deleted = false;
    kept->deleted = &kept_deleted;
    {
        AudioManager manager(audio_);
        // With false the manager only borrows the catalogue, which has to outlive it.
        manager.Init(kept.get(), false);
        audio_.Shutdown();
    }
    EXPECT_FALSE(kept_deleted);
    // The first manager has already deleted this catalogue.
    cat_ = nullptr;
}

// Names no event of the catalogue has, chosen by data (a screen's script playing a new name each
// call): each kind the audio keeps to tell it once, the catalogue's and the back end's (an event
// no bank has, a file that did not load), is bounded in names and bytes, told once at the bound,
// and given up when the audio shuts down (before: 19,200 names of 256 bytes kept 10 MB).
TEST_F(Manager, NamesOfNoEventAreKeptWithinTheirBound) {
    cat_->no_event_is_none = true;
    Start();
    // Pads each name to 256 characters; the number stands in front of the padding, so no two names
    // of one head are alike.
    auto name = [](const char* head, int i) {
        std::string n = head + std::to_string(i) + "_";
        return n + std::string(256 - n.size(), 'x');
    };
    for (int i = 0; i < 19200; ++i) {
        manager_.PlaySound(name("ghost_", i), true);
        // Four characters replace four, so the name stays 256 long while holding a sound file's
        // extension.
        manager_.PlaySound(name("sounds/ghost.wav_", i).replace(250, 4, ".wav"), true);
    }
    // Checks the three stores in one go, one in the manager and two in the back end. At 256
    // characters a name, 65536 bytes hold at most 256 names, so the bytes run out long before the
    // 19200 tries do.
    for (const audio::KeptNames* kept :
         {&manager_.GetUnlisted(), &audio_.GetUnknownEvents(), &audio_.GetBrokenNames()}) {
        // Shows that the names above really reached this store; the two upper bounds would also
        // hold for an empty one.
        EXPECT_GT(kept->Count(), 0u);
        EXPECT_LE((long long)kept->Count(), limits::kUnlistedSounds);
        EXPECT_LE(kept->Bytes(), limits::kUnlistedSoundBytes);
    }
    // Told once each while kept, and the bound once a kind.
    EXPECT_EQ(log_.Count("is no event of the catalogue"), int(manager_.GetUnlisted().Count()));
    EXPECT_EQ(log_.Count("SFX: unknown sound event"), int(audio_.GetUnknownEvents().Count()));
    EXPECT_EQ(log_.Count("names or 65536 bytes of them are kept; later ones are not"), 3);
    // The first name of all was kept, so playing it again must not write another line.
    manager_.PlaySound(name("ghost_", 0), true);
    EXPECT_EQ(log_.Count("is no event of the catalogue"), int(manager_.GetUnlisted().Count()));
    // Shut down and started again, the audio holds none.
    manager_.Shutdown();
    EXPECT_EQ(manager_.GetUnlisted().Count(), 0u);
    audio_.Init("", true);
    EXPECT_EQ(audio_.GetUnknownEvents().Count(), 0u);
    EXPECT_EQ(audio_.GetBrokenNames().Count(), 0u);
}

}  // namespace
