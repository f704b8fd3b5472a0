// Helpers of the audio tests: a temporary data folder made the working directory, generated
// sound files, a log capture, and the audio library on the virtual output or on its fake.
#pragma once

#include "core/vfs.h"
#include "platform/bass/bass.h"
#include "platform/bass/fake_backend.h"
#include "platform/bass/wav_sink.h"
#include "render/audio/audio_manager.h"
#include "support/bass_test_util.h"
#include "support/log_capture.h"
#include "support/test_files.h"

#include <gtest/gtest.h>
#include <sndfile.h>

#include <unistd.h>
#include <string>
#include <vector>

namespace audiotest {

// The application as the audio manager sees it: a focused window and no save store unless a
// test says otherwise.
class TestHost : public audio::AudioHost {
public:
    bool window = true, focus = true, quitting = false, has_store = false;
    float music = 70, sfx = 70;
    bool HasWindow() override { return window; }
    bool HasFocus() override { return focus; }
    bool IsQuitting() override { return quitting; }
    bool GetSavedVolumes(float& m, float& s) override {
        m = music;
        s = sfx;
        return has_store;
    }
};

// Runs each test in a fresh data folder (the working directory) with the log captured.
class DataFolderTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(cwd_.Entered()); }

    void Write(const std::string& name, const std::string& text) { vt_test::WriteFile(name, text); }
    void WriteBytes(const std::string& name, const std::vector<unsigned char>& bytes) {
        vt_test::WriteFile(name, std::string(bytes.begin(), bytes.end()));
    }
    // A mono 16-bit WAV sine tone.
    void WriteTone(const std::string& name, double freq, double seconds, float amp,
                   int rate = kRate) {
        WriteBytes(name, encode(sine(freq, seconds, amp, 1, rate), 1, rate));
    }
    void WriteOggTone(const std::string& name, double freq, double seconds, float amp) {
        WriteBytes(name, encode(sine(freq, seconds, amp, 1, kRate), 1, kRate,
                                SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    }

    vt_test::LogCapture log_;
    vt_test::TempFolder temp_{"audio"};
    std::string dir_ = temp_.Path();
    vt_test::WorkingFolder cwd_{dir_};
};

// The audio library mixing into the virtual output; tests pull it through a WavSink.
class MixerTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        bass::Config cfg;
        cfg.output = bass::Output::Virtual;
        bass::configure(cfg);
    }
    void TearDown() override {
        if (bass::is_initialised()) bass::shutdown();
        bass::configure(bass::Config{});
        DataFolderTest::TearDown();
    }
    // The next `seconds` of output, left channel.
    std::vector<float> Listen(double seconds) {
        bass::WavSink sink;
        EXPECT_TRUE(sink.advance_seconds(seconds));
        return channel_of(sink.samples(), 0);
    }
};

// The audio library replaced by its recording fake.
class FakeLibraryTest : public DataFolderTest {
protected:
    void SetUp() override {
        DataFolderTest::SetUp();
        previous_ = bass::set_backend(&fake_);
    }
    void TearDown() override {
        bass::set_backend(previous_);
        DataFolderTest::TearDown();
    }
    // Any few bytes: the fake loads whatever it is given.
    void WriteDummy(const std::string& name) { Write(name, "RIFF----WAVEfmt "); }

    bass::FakeBackend fake_;
    bass::Backend* previous_ = nullptr;
};

}  // namespace audiotest
