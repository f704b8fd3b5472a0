// The script classes "Audio" and "AudioManager".
#include "core/scripthelper.h"
#include "render/audio/audio_data.h"
#include "render/audio/audio_manager.h"
#include "render/audio/bass_audio.h"
#include "support/audio_test_util.h"

#include "platform/luaplus/luabind_api.h"

namespace {

using audio::AudioManager;
using audio::BassAudio;

// Theme and sting names are bare and become files in the sounds folder, so calm is
// sounds/calm.ogg, while events and loops are given by full path. Indices count from 0, which
// makes storm theme 1.
class Names : public audio::AudioData {
public:
    int GetThemeCount() override { return 2; }
    int GetStingCount() override { return 1; }
    int GetSoundEventCount() override { return 2; }
    int GetLoopCount() override { return 1; }
    std::string GetThemeName(int i) override { return i ? "storm" : "calm"; }
    std::string GetStingName(int) override { return "win"; }
    std::string GetSoundEventName(int i) override {
        return i ? "sounds/pop.wav" : "sounds/click.wav";
    }
    std::string GetLoopName(int) override { return "sounds/wind.wav"; }
};

class ScriptClasses : public audiotest::FakeLibraryTest {
protected:
    void SetUp() override {
        FakeLibraryTest::SetUp();
        // The files must be there before Init, which loads the themes and stings into the sample
        // cache.
        for (const char* f : {"sounds/calm.ogg", "sounds/storm.ogg", "sounds/win.ogg",
                              "sounds/click.wav", "sounds/pop.wav", "sounds/wind.wav"})
            WriteDummy(f);
        Write("sounds/segments.lua",
              "AudioSegments = { { Name = 'menu', File = 'sounds/calm.ogg' } }");
        state_ = script::CreateLuaState();
        ASSERT_NE(state_, nullptr);
        lua_State* L = state_->GetCState();
        // Both classes are registered before the globals are set, because luabind can only push an
        // object whose class the state already knows.
        audio::Audio::BindLua(L);
        AudioManager::BindLua(L);
        manager_.SetHost(&host_);
        // The true hands the catalogue over to the manager, which deletes it. Init also brings up
        // audio_, so the fixture never calls audio_.Init itself.
        manager_.Init(new Names, true);
        // The cast to the base gives the script the bound class Audio, not the back end's own
        // type.
        luabind::globals(L)["audio"] = static_cast<audio::Audio*>(&audio_);
        luabind::globals(L)["manager"] = &manager_;
    }
    void TearDown() override {
        // The script globals hold plain pointers to audio_ and manager_, so the state goes first.
        state_.reset();
        audio_.Shutdown();
        FakeLibraryTest::TearDown();
    }
    bool Run(const std::string& code) {
        std::string error;
        bool ok = state_->RunString(code, "=test", &error);
        EXPECT_TRUE(ok) << error;
        return ok;
    }
    // A global the script never set reads as -1, which fails the checks for a value above 0.
    double Number(const char* name) { return script::GetGlobal(state_.get(), name).GetNumber(-1); }
    bool Bool(const char* name) { return script::GetGlobal(state_.get(), name).GetBoolean(false); }

    BassAudio audio_;
    // Keeps a reference to audio_, so it has to be declared after it.
    AudioManager manager_{audio_};
    audiotest::TestHost host_;
    std::unique_ptr<script::LuaState> state_;
};

TEST_F(ScriptClasses, AudioPlaysAndSetsVolumes) {
    ASSERT_TRUE(Run(R"(
        audio:SetSFXVolume(50)
        audio:SetMusicVolume(40)
        sfx = audio:GetSFXVolume()
        music = audio:GetMusicVolume()
        a = audio:PlaySound("sounds/click.wav", 1.0)
        b = audio:PlaySoundEvent("sounds/pop.wav", 0.5)
        m = audio:PlayMusic("sounds/storm.ogg", 0.5, true)
        audio:StopSound(a)
        audio:StopAll()
        audio:PlaySegment("menu")
    )"));
    EXPECT_EQ(Number("sfx"), 50);
    EXPECT_EQ(Number("music"), 40);
    EXPECT_GT(Number("a"), 0);
    EXPECT_GT(Number("b"), 0);
    // Full scale is 0.6, so 0.6 x 50/100 x 0.5 gives 0.15.
    EXPECT_FLOAT_EQ(fake_.attribute(bass::Handle(Number("b")), bass::kAttribVolume), 0.15f);
    EXPECT_GT(Number("m"), 0);
    // StopSound stopped channel a earlier; the last stop must be that of the music.
    EXPECT_EQ(fake_.last("channel_stop")->args[0], std::int64_t(Number("m")));
    EXPECT_EQ(audio_.GetCurrentSegmentName(), "menu");
    EXPECT_EQ(fake_.last("stream_create_file")->text, "sounds/calm.ogg");
}

TEST_F(ScriptClasses, AudioHasNoConstructor) {
    std::string error;
    // Calls RunString directly, as Run would count the expected script error as a test failure.
    EXPECT_FALSE(state_->RunString("local a = Audio()", "=test", &error));
}

TEST_F(ScriptClasses, ManagerByName) {
    ASSERT_TRUE(Run(R"(
        same = GetAudioMan() ~= nil
        manager:SetTheme("STORM", true)
        manager:PlaySound("sounds/click.wav", false)
        queued = manager:IsEventPlaying("sounds/click.wav")
        manager:PlaySoundWithBias("sounds/pop.wav", 0, true)
        manager:PlayLoop("sounds/wind.wav")
        looping = manager:IsLoopActive("sounds/wind.wav")
        manager:StopLoop("sounds/wind.wav", true)
        stopped = not manager:IsLoopActive("sounds/wind.wav")
    )"));
    EXPECT_TRUE(Bool("same"));
    EXPECT_EQ(manager_.GetCurrentTheme(), 1);
    EXPECT_TRUE(Bool("queued"));
    // A volume of 0 neither queues the event nor plays it, even with the flush asked for.
    EXPECT_EQ(manager_.GetEvent(1)->pending, 0);
    EXPECT_EQ(manager_.GetEvent(1)->channel, 0);
    EXPECT_TRUE(Bool("looping"));
    EXPECT_TRUE(Bool("stopped"));

    // The click was only queued, so it has no channel until this frame's flush.
    manager_.Update(0.016f);
    int click = manager_.GetEvent(0)->channel;
    ASSERT_NE(click, 0);
    ASSERT_TRUE(Run(R"(
        manager:ChangeEventVolume("sounds/click.wav", 0.5)
        manager:SetSting("win")
    )"));
    // The starting effect volume gives 0.42 at full event volume, and half of that is 0.21.
    EXPECT_FLOAT_EQ(fake_.attribute(bass::Handle(click), bass::kAttribVolume), 0.21f);
    EXPECT_TRUE(manager_.IsStingPlaying());
    // The manager knows samples by id, but the fake records library handles, so ids are translated
    // before comparing.
    auto handle_of = [&](uint32_t id) { return std::int64_t(audio_.FindSample(id)->handle); };
    EXPECT_EQ(fake_.last("sample_get_channel")->args[0], handle_of(manager_.GetStingSample(0)));
    ASSERT_TRUE(Run("manager:ResumeCurrent()"));
    // The theme chosen by name before the sting is still the current one, so resuming plays index
    // 1.
    EXPECT_EQ(fake_.last("sample_get_channel")->args[0], handle_of(manager_.GetThemeSample(1)));
}

}  // namespace
