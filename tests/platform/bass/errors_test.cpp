/*
 * Feeds the audio layer damaged input and bad start conditions, then checks which error comes back
 * and that nothing stays behind. The DamagedTest cases encode a good sound or module, spoil or cut
 * chosen bytes, and load the result into a library their fixture has already started. The
 * LibraryTest cases configure, start and stop it themselves, because those steps are what they
 * check. The error code is read directly after the call it belongs to, before another call can
 * change it. The last case runs in a child process, since it ends with exit.
 */
#include "platform/bass/decoder.h"
#include "support/bass_test_util.h"
#include "support/test_files.h"

#include <malloc.h>

#include <chrono>
#include <cmath>
#include <thread>

using namespace audiotest;

namespace {

// The same seed gives the same bytes in every run, so a failure can be repeated.
std::vector<unsigned char> noise_bytes(std::size_t n, std::uint32_t seed) {
    std::vector<unsigned char> out(n);
    for (auto& b : out) {
        seed = seed * 1664525u + 1013904223u;
        // The top byte is used because the low bits of such a generator repeat quickly: the lowest
        // one merely alternates.
        b = static_cast<unsigned char>(seed >> 24);
    }
    return out;
}

struct Damaged {
    const char* name;
    std::vector<unsigned char> bytes;
};

std::vector<Damaged> damaged_sounds() {
    auto wav = encode(sine(441.0, 0.1, 0.5f), 1, kRate);
    // Only the first 60 bytes are used below. The first page of a Vorbis stream takes 58 (27 of
    // page header, one segment length, 30 of identification packet), so the cut leaves the codec
    // known but its set-up absent.
    auto ogg = encode(sine(441.0, 0.5, 0.5f), 1, kRate, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    // In the 44-byte WAV header, bytes 22 and 23 hold the channel count and 24 to 27 the sample
    // rate, so each copy has one zeroed field and is otherwise intact.
    auto no_channels = wav;
    no_channels[22] = no_channels[23] = 0;
    auto no_rate = wav;
    std::fill(no_rate.begin() + 24, no_rate.begin() + 28, 0);
    auto header_only = std::vector<unsigned char>(wav.begin(), wav.begin() + 44);
    std::string text = "SoundBank = { { Name = \"click\" } }\n";
    return {
        {"empty", {}},
        {"noise", noise_bytes(4000, 7)},
        {"text", std::vector<unsigned char>(text.begin(), text.end())},
        {"wav cut inside the header", std::vector<unsigned char>(wav.begin(), wav.begin() + 30)},
        {"wav without samples", header_only},
        {"wav with zero channels", no_channels},
        {"wav with rate zero", no_rate},
        {"riff with noise",
         [] {
             auto b = noise_bytes(500, 3);
             // The length is given as 12 because the literal contains zero bytes, where a string
             // function would stop.
             std::memcpy(b.data(), "RIFF\xF0\x01\x00\x00WAVE", 12);
             return b;
         }()},
        {"ogg cut after its first page", std::vector<unsigned char>(ogg.begin(), ogg.begin() + 60)},
        {"tracker module", tiny_mod()},
    };
}

class DamagedTest : public AudioFixture {};

TEST_F(DamagedTest, DamagedSoundsAreRefusedAsSamplesAndStreams) {
    for (const Damaged& d : damaged_sounds()) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(bass::sample_load(d.bytes.data(), d.bytes.size(), 10, 0), 0u);
        EXPECT_EQ(bass::error_code(), bass::kErrFormat);
        // The file is overwritten in each round and is called .wav even for Ogg and module bytes,
        // so the answer has to come from the contents.
        write_bytes(path("bad.wav"), d.bytes);
        EXPECT_EQ(bass::sample_load_file(path("bad.wav"), 10, 0), 0u);
        EXPECT_EQ(bass::error_code(), bass::kErrFormat);
        EXPECT_EQ(bass::stream_create_file(path("bad.wav"), 0x400), 0u);
        EXPECT_EQ(bass::error_code(), bass::kErrFormat);
    }
    // Nothing is freed in the loop, so one check after it shows that no refused load left a sample
    // or channel registered.
    EXPECT_EQ(bass::stats().samples, 0u);
    EXPECT_EQ(bass::stats().channels, 0u);
}

TEST_F(DamagedTest, DamagedModulesAreRefused) {
    auto mod = tiny_mod();
    std::vector<Damaged> cases = {
        {"empty", {}},
        {"noise", noise_bytes(3000, 11)},
        {"wav", encode(sine(441.0, 0.1, 0.5f), 1, kRate)},
        {"module cut inside its pattern",
         std::vector<unsigned char>(mod.begin(), mod.begin() + 1100)},
        {"module cut inside its header",
         std::vector<unsigned char>(mod.begin(), mod.begin() + 600)},
    };
    for (const Damaged& d : cases) {
        SCOPED_TRACE(d.name);
        EXPECT_EQ(bass::music_load(d.bytes.data(), d.bytes.size(), 0x20400), 0u);
        EXPECT_EQ(bass::error_code(), bass::kErrFormat);
    }
    EXPECT_EQ(bass::music_load(nullptr, 100, 0), 0u);
    EXPECT_EQ(bass::stats().channels, 0u);
}

// A module whose sample data is cut short (found by fuzzing: a sample claims 128 KB of a 2 KB
// file) plays with the missing samples silent; the library alone crashes on its first frame.
TEST_F(DamagedTest, AModuleWhoseSamplesAreCutShortPlaysThemAsSilence) {
    const std::vector<std::uint8_t> mod =
        vt_test::ReadBytes(std::string(VT_FIXTURES_DIR) + "/audio/cut_samples.mod");
    ASSERT_EQ(mod.size(), 2124u);
    bass::Handle mu = bass::music_load(mod.data(), mod.size(), 0x20400 | bass::kFlagLoop);
    ASSERT_NE(mu, 0u) << bass::error_code();
    ASSERT_TRUE(bass::channel_play(mu, true));
    const std::vector<float> out = run(0.5);
    EXPECT_EQ(bass::channel_is_active(mu), bass::kPlaying);
    for (float v : out) ASSERT_TRUE(std::isfinite(v));
    EXPECT_TRUE(bass::music_free(mu));
}

TEST_F(DamagedTest, TruncatedDataKeepsWhatWasThere) {
    // A header promising far more than the file holds: the frames present are played.
    auto wav = encode(sine(441.0, 0.1, 0.5f), 1, kRate);
    // Keeps the header, whose size fields still describe the full 0.1 s, and 2000 bytes of sound.
    // The reported length must follow the bytes present.
    wav.resize(44 + 2000);
    bass::Handle s = bass::sample_load(wav.data(), wav.size(), 10, 0);
    ASSERT_NE(s, 0u);
    bass::SampleInfo info;
    ASSERT_TRUE(bass::sample_get_info(s, &info));
    EXPECT_EQ(info.length, 2000u);
    play(s);
    EXPECT_NEAR(peak(channel_of(run(0.1), 0)), 0.5f, 0.01f);
}

// Bytes in use on the heap (glibc).
std::size_t heap_in_use() { return mallinfo2().uordblks; }

TEST_F(DamagedTest, DamagedOggFilesLeaveNoMemoryBehind) {
    // libsndfile's Ogg reader kept about 5.7 KB of codec set-up for every refused file; a file
    // cut inside its sound is read as far as it goes and must not keep anything either.
    auto ogg = encode(sine(441.0, 2.0, 0.5f), 1, kRate, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    auto bad_setup = ogg;
    for (std::size_t i = 100; i < 300; ++i) bad_setup[i] ^= 0x55;
    // The third page is the first of sound (after the two of headers): cut 50 bytes into it.
    std::size_t sound = 0;
    // Each search begins one byte past the last page mark, or it would find the same page again.
    // Starting from 0, the first round finds the second page and the next round the third.
    for (int page = 1; page <= 2; ++page) {
        const auto at = std::search(ogg.begin() + long(sound) + 1, ogg.end(), "OggS", "OggS" + 4);
        ASSERT_NE(at, ogg.end());
        sound = std::size_t(at - ogg.begin());
    }
    const std::vector<std::vector<unsigned char>> files = {
        std::vector<unsigned char>(ogg.begin(), ogg.begin() + 60), bad_setup,
        std::vector<unsigned char>(ogg.begin(), ogg.begin() + long(sound + 50))};
    for (std::size_t i = 0; i < files.size(); ++i)
        write_bytes(path(std::to_string(i) + ".ogg"), files[i]);
    // The decoders themselves, from memory and from files, whole and streamed: they keep nothing
    // between files.
    auto load = [&](std::size_t i) {
        bass::detail::DecodedPcm pcm;
        bass::detail::decode_memory(files[i].data(), files[i].size(), 1u << 20, &pcm);
        const std::string name = path(std::to_string(i) + ".ogg");
        bass::detail::decode_file(name, 1u << 20, &pcm);
        int error = 0;
        bass::detail::open_file_source(name, &error);
    };
    // Rounds until the allocator's own caches have filled, then the growth of `rounds` more.
    auto growth = [&](std::size_t i, int rounds) {
        for (int r = 0; r < 100; ++r) load(i);
        const std::size_t before = heap_in_use();
        for (int r = 0; r < rounds; ++r) load(i);
        // Both readings become signed before the subtraction, because the heap can also shrink:
        // 5000 down to 4000 must give -1000, not a huge unsigned number.
        return long(heap_in_use()) - long(before);
    };
    // 5.7 KB kept per refusal would be 570 KB; the smallest heap chunk (32 bytes) kept per load of
    // the cut sound, 16 KB. The allowance is one page or two of the allocator's own bookkeeping.
    EXPECT_LT(growth(0, 100), 8192);
    EXPECT_LT(growth(1, 100), 8192);
    // The cut sound gets 500 rounds because 100 could hide a small loss: 100 x 32 bytes is 3200,
    // under the limit, while 500 x 32 is 16000, over it.
    EXPECT_LT(growth(2, 500), 8192);
}

TEST_F(DamagedTest, DamagedOggPagesAreSkippedAndTheRestPlays) {
    // Ten seconds: the damage lands in the audio pages, after the codec set-up.
    auto ogg = encode(sine(441.0, 10.0, 0.5f), 1, kRate, SF_FORMAT_OGG | SF_FORMAT_VORBIS);
    const std::size_t at = ogg.size() * 3 / 4;
    for (std::size_t i = at; i < at + 200; ++i) ogg[i] ^= 0x55;
    bass::Handle s = bass::sample_load(ogg.data(), ogg.size(), 10, 0);
    ASSERT_NE(s, 0u) << bass::error_code();
    bass::SampleInfo info;
    ASSERT_TRUE(bass::sample_get_info(s, &info));
    EXPECT_GT(info.length, 0u);
    // The whole sound would be 10 s x kRate frames x 2 bytes, so a shorter length shows that the
    // damaged part was dropped.
    EXPECT_LT(info.length, 10u * 2 * kRate);
    play(s);
    const auto out = run(0.2);
    EXPECT_NEAR(peak(channel_of(out, 0)), 0.5f, 0.05f);
}

TEST_F(DamagedTest, MissingFilesAreReportedAsSuch) {
    EXPECT_EQ(bass::sample_load_file(path("missing.wav"), 10, 0), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrFileOpen);
    EXPECT_EQ(bass::stream_create_file(path("missing.ogg"), 0x400), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrFileOpen);
    EXPECT_EQ(bass::stream_create_file(dir_, 0x400), 0u);  // a folder
    EXPECT_NE(bass::error_code(), bass::kOk);
}

TEST_F(DamagedTest, OversizedSamplesAreRefused) {
    // The library is already running and a second init would fail with kErrAlready, so it is
    // stopped before the new limit is set.
    ASSERT_TRUE(bass::shutdown());
    bass::Config cfg;
    cfg.output = bass::Output::Virtual;
    cfg.max_sample_frames = 1000;
    bass::configure(cfg);
    ASSERT_TRUE(bass::init(bass::kDefaultDevice, kRate, 0));
    // This makes 2000 frames, twice the limit of 1000, while the 900 further down fit. The .0
    // keeps the division out of integers.
    auto big = encode(sine(441.0, 2000.0 / kRate, 0.5f), 1, kRate);
    EXPECT_EQ(bass::sample_load(big.data(), big.size(), 10, 0), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrMemory);
    auto small = encode(sine(441.0, 900.0 / kRate, 0.5f), 1, kRate);
    EXPECT_NE(bass::sample_load(small.data(), small.size(), 10, 0), 0u);
}

TEST_F(DamagedTest, BadParametersAreRefused) {
    auto wav = encode(sine(441.0, 0.1, 0.5f), 1, kRate);
    // A maximum of 0 is a bad parameter, whereas null data counts as an unreadable sound and gives
    // kErrFormat.
    EXPECT_EQ(bass::sample_load(wav.data(), wav.size(), 0, 0), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrParam);
    EXPECT_EQ(bass::sample_load(nullptr, 100, 10, 0), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrFormat);
    bass::Handle s = bass::sample_load(wav.data(), wav.size(), 10, 0);
    EXPECT_FALSE(bass::sample_get_info(s, nullptr));
    EXPECT_EQ(bass::error_code(), bass::kErrParam);
}

// --- library start and outputs ------------------------------------------------------------

class LibraryTest : public ::testing::Test {
protected:
    // Shuts down first and restores the defaults afterwards, so a refuse_init or Virtual setting
    // cannot reach the next test. DeviceOutputPlaysThroughTheCurrentDriver never calls configure
    // and depends on this.
    void TearDown() override {
        if (bass::is_initialised()) bass::shutdown();
        bass::configure(bass::Config{});
    }
};

TEST_F(LibraryTest, RefusedStartLeavesEveryCallFailingQuietly) {
    bass::Config cfg;
    cfg.output = bass::Output::Virtual;
    cfg.refuse_init = true;
    bass::configure(cfg);
    EXPECT_FALSE(bass::init(bass::kDefaultDevice, kRate, 0));
    EXPECT_EQ(bass::error_code(), bass::kErrDriver);
    EXPECT_FALSE(bass::is_initialised());

    auto wav = encode(sine(441.0, 0.1, 0.5f), 1, kRate);
    auto mod = tiny_mod();
    EXPECT_EQ(bass::sample_load(wav.data(), wav.size(), 10, 0), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrInit);
    EXPECT_EQ(bass::music_load(mod.data(), mod.size(), 0), 0u);
    // The file does not exist either, but kErrInit must win over kErrFileOpen: whether the library
    // runs is settled before the path matters.
    EXPECT_EQ(bass::stream_create_file("/nonexistent.ogg", 0), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrInit);
    EXPECT_FALSE(bass::channel_play(0x20010001u, true));
    EXPECT_EQ(bass::channel_is_active(0x20010001u), bass::kStopped);
    EXPECT_FALSE(bass::pause());
    EXPECT_FALSE(bass::start());
    EXPECT_FALSE(bass::shutdown());
    EXPECT_EQ(bass::error_code(), bass::kErrInit);
    float buf[64];
    EXPECT_FALSE(bass::render(buf, 32));
}

// A failed init must leave the library stopped, or the good start in the middle would be refused
// with kErrAlready.
TEST_F(LibraryTest, StartArgumentsAreChecked) {
    bass::Config cfg;
    cfg.output = bass::Output::Virtual;
    bass::configure(cfg);
    EXPECT_FALSE(bass::init(2, kRate, 0));
    EXPECT_EQ(bass::error_code(), bass::kErrDevice);
    EXPECT_FALSE(bass::init(bass::kDefaultDevice, 0, 0));
    EXPECT_EQ(bass::error_code(), bass::kErrParam);
    ASSERT_TRUE(bass::init(bass::kDefaultDevice, kRate, 0));
    EXPECT_FALSE(bass::init(bass::kDefaultDevice, kRate, 0));
    EXPECT_EQ(bass::error_code(), bass::kErrAlready);
    EXPECT_TRUE(bass::shutdown());
    EXPECT_TRUE(bass::init(-1, 22050, 0));
    EXPECT_EQ(bass::output_rate(), 22050u);
}

TEST_F(LibraryTest, ShutdownReleasesEverything) {
    bass::Config cfg;
    cfg.output = bass::Output::Virtual;
    bass::configure(cfg);
    ASSERT_TRUE(bass::init(bass::kDefaultDevice, kRate, 0));
    auto wav = encode(sine(441.0, 0.5, 0.5f), 1, kRate);
    auto mod = tiny_mod();
    bass::Handle s = bass::sample_load(wav.data(), wav.size(), 10, 0);
    bass::channel_play(bass::sample_get_channel(s, false), true);
    bass::channel_play(bass::music_load(mod.data(), mod.size(), 0), true);
    // The loads and plays above are not checked one by one. Two voices prove that both the
    // sample's channel and the module are sounding.
    EXPECT_EQ(bass::stats().voices, 2u);
    ASSERT_TRUE(bass::shutdown());
    ASSERT_TRUE(bass::init(bass::kDefaultDevice, kRate, 0));
    bass::Stats st = bass::stats();
    EXPECT_EQ(st.voices + st.samples + st.channels + st.decoders, 0u);
}

// Polls every 10 ms and returns false if the channel still plays when the time is up. The steady
// clock does not jump when the system time is set. An unknown handle also reads as kStopped and
// gives true at once, so assert first that play succeeded.
bool wait_stopped(bass::Handle ch, double seconds) {
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (std::chrono::steady_clock::now() < until) {
        if (bass::channel_is_active(ch) == bass::kStopped) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    return false;
}

TEST_F(LibraryTest, DeviceOutputPlaysThroughTheCurrentDriver) {
    // CTest runs with SDL's dummy driver, which pulls the mix in real time.
    ASSERT_TRUE(bass::init(bass::kDefaultDevice, kRate, 0)) << bass::error_code();
    float buf[64];
    EXPECT_FALSE(bass::render(buf, 32));
    EXPECT_EQ(bass::error_code(), bass::kErrNotVirtual);

    auto wav = encode(sine(441.0, 0.1, 0.5f), 1, kRate);
    bass::Handle s = bass::sample_load(wav.data(), wav.size(), 10, 0);
    bass::Handle ch = bass::sample_get_channel(s, false);
    ASSERT_TRUE(bass::channel_play(ch, true));
    EXPECT_TRUE(wait_stopped(ch, 5.0));

    vt_test::TempFolder temp("bass");
    const std::string file = temp / "s.ogg";
    write_bytes(file, encode(sine(441.0, 0.3, 0.5f), 1, kRate, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    bass::Handle st = bass::stream_create_file(file, 0x400);
    ASSERT_NE(st, 0u);
    ASSERT_TRUE(bass::channel_play(st, false));
    EXPECT_TRUE(wait_stopped(st, 5.0));
    // The decoder thread gives the finished stream's decoder up.
    for (int i = 0; i < 100 && bass::stats().decoders != 0; ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_EQ(bass::stats().decoders, 0u);
    // The two sounds last 0.1 s and 0.3 s, 0.4 s together, so more than a third of a second of
    // frames must have been mixed.
    EXPECT_GT(bass::stats().frames_mixed, static_cast<std::uint64_t>(kRate / 3));
    EXPECT_TRUE(bass::stream_free(st));
}

TEST_F(LibraryTest, UnusableDriverMakesStartFailCleanly) {
    const char* old = std::getenv("SDL_AUDIODRIVER");
    // Copied because setenv may invalidate the pointer that getenv returned.
    std::string saved = old ? old : "";
    setenv("SDL_AUDIODRIVER", "no_such_driver", 1);
    bool started = bass::init(bass::kDefaultDevice, kRate, 0);
    // The result and the error code are taken first and checked only after the variable has been
    // restored, so later starts see the usual driver.
    int err = bass::error_code();
    if (old)
        setenv("SDL_AUDIODRIVER", saved.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
    EXPECT_FALSE(started);
    EXPECT_EQ(err, bass::kErrDriver);
    EXPECT_FALSE(bass::is_initialised());
    // A later start with a working driver succeeds.
    EXPECT_TRUE(bass::init(bass::kDefaultDevice, kRate, 0)) << bass::error_code();
}

}  // namespace

namespace {

// The stream lasts 2 s and exit comes after about 50 ms, so exit handlers and static destructors
// run while it is still playing. The process id in the file name keeps parallel runs apart.
TEST(LibraryExit, ProcessMayExitWithTheLibraryRunning) {
    // The threadsafe style runs the test program anew for the child. A bare fork would carry over
    // only the calling thread of a process that may have had audio threads.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Only code 0 passes: 3 marks a failed start and 4 a stream that did not open or play. Those
    // two leave through _Exit, which skips the exit handlers.
    EXPECT_EXIT(
        {
            std::string file = "/tmp/vt_bass_exit_" + std::to_string(getpid()) + ".wav";
            write_bytes(file, encode(sine(441.0, 2.0, 0.5f), 1, kRate));
            if (!bass::init(bass::kDefaultDevice, kRate, 0)) std::_Exit(3);
            bass::Handle st = bass::stream_create_file(file, 0x400);
            if (!st || !bass::channel_play(st, false)) std::_Exit(4);
            std::this_thread::sleep_for(std::chrono::milliseconds(50));
            std::remove(file.c_str());
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "");
}

}  // namespace
