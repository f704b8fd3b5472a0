// The movie host: handler installation, movies loaded from disk through the file system, damaged
// movies refused with logged errors, the log and fscommand handlers and the silent sound
// back end.
#include <stdlib.h>
#include <unistd.h>
#include <zlib.h>

#include <filesystem>

#include "platform/bass/bass.h"
#include "render/media/flash_driver.h"
#include "render/media/flash_movie.h"
#include "render/media/render_handler_d3d.h"
#include "render/media/sound_handler_bass.h"
#include "support/media_fixture.h"
#include "support/test_files.h"

using namespace mediatest;

namespace {

using Bytes = std::vector<uint8_t>;

// A movie: signature, version, stated length, then the frame rectangle (5-bit field size),
// frame rate 8.8, frame count and some tag bytes.
Bytes Body(uint16_t frames, size_t tags = 32) {
    // nbits 15; rectangle 0..11000 x 0..8000 twips.
    Bytes b;
    // Collects bits until a byte is full. The rectangle's fields are packed without regard to byte
    // borders.
    uint64_t acc = 0;
    int bits = 0;
    // Appends the low n bits of v, highest bit first, and moves each completed byte to the output.
    auto put = [&](uint32_t v, int n) {
        for (int i = n - 1; i >= 0; --i) {
            acc = (acc << 1) | ((v >> i) & 1u);
            if (++bits == 8) {
                b.push_back(uint8_t(acc));
                acc = 0;
                bits = 0;
            }
        }
    };
    // 5 bits of field size and four fields of 15 bits make 65 bits: eight full bytes and one bit
    // over. The line after the loop pads that bit with seven zeros, so the rectangle takes 9
    // bytes.
    put(15, 5);
    for (uint32_t v : {0u, 11000u, 0u, 8000u}) put(v, 15);
    if (bits) b.push_back(uint8_t(acc << (8 - bits)));
    // The 8.8 rate is stored with its fraction byte first, so 0 and 24 mean 24.0. The frame count
    // is also low byte first: 300 becomes 0x2C, 0x01.
    b.push_back(0);  // rate 24.0
    b.push_back(24);
    b.push_back(uint8_t(frames));
    b.push_back(uint8_t(frames >> 8));
    for (size_t i = 0; i < tags; ++i) b.push_back(uint8_t(i * 5 + 1));
    return b;
}

// Puts the 8-byte header before a body. The stated length counts header and uncompressed body,
// also for a compressed movie: a body of 45 bytes gives 53. A stated value of 0 or more replaces
// it, which is how the tests make headers that lie.
Bytes Movie(const char* signature, const Bytes& body, int64_t stated = -1) {
    const uint32_t length = stated >= 0 ? uint32_t(stated) : uint32_t(body.size() + 8);
    Bytes out(signature, signature + 3);
    out.push_back(9);
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(length >> (8 * i)));
    // Only the part after the 8 header bytes is compressed. Other signatures, the invalid ones
    // included, get the plain body.
    if (signature[0] == 'C') {
        // compressBound gives the largest size the result can have. compress2 then stores the real
        // size in the same variable, and the buffer is cut down to it.
        uLongf size = compressBound(uLong(body.size()));
        Bytes z(size);
        compress2(z.data(), &size, body.data(), uLong(body.size()), 9);
        z.resize(size);
        out.insert(out.end(), z.begin(), z.end());
    } else {
        out.insert(out.end(), body.begin(), body.end());
    }
    return out;
}

class FlashTest : public FakeDeviceTest {
protected:
    void SetUp() override {
        FakeDeviceTest::SetUp();
        std::filesystem::create_directories(dir_ + "/Movies");
    }
    // Shuts the driver down while the device still exists, since its render back end holds device
    // buffers. Some tests have already called Shutdown and others never called Init, so it has to
    // accept both.
    void TearDown() override {
        driver_.Shutdown();
        FakeDeviceTest::TearDown();
    }
    std::string Write(const std::string& name, const Bytes& bytes) {
        const std::string path = dir_ + "/Movies/" + name;
        FILE* f = std::fopen(path.c_str(), "wb");
        EXPECT_NE(f, nullptr);
        if (f) {
            std::fwrite(bytes.data(), 1, bytes.size(), f);
            std::fclose(f);
        }
        return path;
    }

    vt_test::TempFolder temp_{"swf"};
    std::string dir_ = temp_.Path();
    FlashDriver driver_;
};

TEST_F(FlashTest, InitInstallsEveryHandlerAndShutdownTakesThemAway) {
    EXPECT_EQ(FlashDriver::GetCurrent(), nullptr);
    driver_.Init();
    EXPECT_EQ(FlashDriver::GetCurrent(), &driver_);
    EXPECT_TRUE(driver_.HasPlayer());
    ASSERT_NE(driver_.GetRenderHandler(), nullptr);
    ASSERT_NE(driver_.GetSoundHandler(), nullptr);
    // The player library keeps its own handler pointers. They must be the same objects the driver
    // owns, and must be cleared with them.
    EXPECT_EQ(swf::GetRenderHandler(), driver_.GetRenderHandler());
    EXPECT_EQ(swf::GetSoundHandler(), driver_.GetSoundHandler());
    EXPECT_NE(dynamic_cast<gameswf::render_handler_d3d*>(driver_.GetRenderHandler()), nullptr);
    EXPECT_NE(dynamic_cast<gameswf::sound_handler_bass*>(driver_.GetSoundHandler()), nullptr);

    driver_.Shutdown();
    EXPECT_EQ(FlashDriver::GetCurrent(), nullptr);
    EXPECT_EQ(swf::GetRenderHandler(), nullptr);
    EXPECT_EQ(swf::GetSoundHandler(), nullptr);
    EXPECT_FALSE(driver_.HasPlayer());
    EXPECT_EQ(driver_.LoadMovie(dir_ + "/Movies/a.swf"), nullptr);
}

TEST_F(FlashTest, TheHostsBuffersHoldBackAResetUntilItIsShutDown) {
    // The render back end keeps dynamic buffers in the default pool, so its owner shuts the
    // driver down around a reset and starts it again afterwards.
    driver_.Init();
    // Announcing the loss to the renderer does not free the movie host's buffers, so the reset
    // still fails until Shutdown.
    g_->OnDeviceLost();
    EXPECT_FALSE(DeviceResets());
    driver_.Shutdown();
    EXPECT_TRUE(DeviceResets());
    g_->OnDeviceRestored();
    driver_.Init();
    EXPECT_NE(driver_.GetRenderHandler(), nullptr);
}

TEST_F(FlashTest, GoodMoviesLoadFromDiskWhateverTheCaseOfTheirNames) {
    Write("Intro.swf", Movie("FWS", Body(12)));
    // 300 frames need both bytes of the frame count, and 5000 tag bytes give the decompression
    // more than a trivial body.
    Write("Credits.SWF", Movie("CWS", Body(300, 5000)));
    driver_.Init();
    struct Case {
        std::string asked;
        int frames;
    };
    // The requests differ from the files on disk in the case of the folder, the name or the
    // extension, or use backslashes as separators.
    const Case cases[] = {{dir_ + "/movies/intro.swf", 12},
                          {dir_ + "\\Movies\\Intro.swf", 12},
                          {dir_ + "/Movies/credits.swf", 300}};
    for (const Case& c : cases) {
        FlashMovie movie;
        ASSERT_TRUE(movie.Create(c.asked)) << c.asked << "\n" << Logged::All();
        // The movie remembers the path as it was asked for, not the spelling found on disk.
        EXPECT_EQ(movie.path, c.asked);
        EXPECT_FALSE(movie.paused);
        EXPECT_TRUE(movie.looping);
        EXPECT_EQ(movie.movie->FrameCount(), c.frames);
        EXPECT_FLOAT_EQ(movie.movie->Header().frame_rate, 24.0f);
        // A pixel is 20 twips, so the 11000 x 8000 rectangle measures 550 x 400.
        EXPECT_FLOAT_EQ(movie.movie->Width(), 550.0f);
        EXPECT_FLOAT_EQ(movie.movie->Height(), 400.0f);
        movie.movie->GotoFrame(5);
        movie.movie->GotoFrame(0);
        EXPECT_EQ(movie.movie->CurrentFrame(), 0);
    }
    EXPECT_FALSE(Logged::Has("Can't create"));
}

TEST_F(FlashTest, DamagedMoviesAreRefusedWithTheirReasonLogged) {
    const Bytes body = Body(10);
    Bytes badZlib = Movie("CWS", body);
    // Leaves the 8-byte header, the 2-byte zlib header and two bytes of data alone, so the damage
    // is met during decompression and not at the signature.
    for (size_t i = 12; i < badZlib.size(); ++i) badZlib[i] ^= 0x5A;
    struct Case {
        const char* name;
        Bytes bytes;
        const char* reason;
    };
    // The body has 45 bytes, so an honest length is 53. "longer" states 5045 in a file of 53
    // bytes. "shorter_z" states 35, leaving room for 27 bytes where 45 come out, and "longer_z"
    // states 145, which promises 137. "tiny" leaves a single byte for the body. "cut_rect" keeps 6
    // bytes, or 48 bits, of a rectangle that needs 65.
    const Case cases[] = {
        {"sig.swf", Movie("XWS", body), "bad signature"},
        {"lzma.swf", Movie("ZWS", body), "LZMA"},
        {"short.swf", Bytes{'F', 'W', 'S'}, "too short"},
        {"longer.swf", Movie("FWS", body, int64_t(body.size()) + 5000), "file ends after"},
        {"shorter_z.swf", Movie("CWS", body, int64_t(body.size()) - 10), "longer than the stated"},
        {"longer_z.swf", Movie("CWS", body, int64_t(body.size()) + 100), "differs from the stated"},
        {"huge.swf", Movie("FWS", body, 0x7FFFFFFF), "over the limit"},
        {"tiny.swf", Movie("FWS", body, 9), "too small"},
        {"zlib.swf", badZlib, "compressed data"},
        {"cut_rect.swf", Movie("FWS", Bytes(body.begin(), body.begin() + 6)), "frame rectangle"},
    };
    driver_.Init();
    for (const Case& c : cases) {
        const std::string path = Write(c.name, c.bytes);
        Logged::Lines().clear();
        FlashMovie movie;
        EXPECT_FALSE(movie.Create(path)) << c.name;
        // A refused movie stays empty: neither the player's object nor the path is set.
        EXPECT_EQ(movie.movie, nullptr);
        EXPECT_TRUE(movie.path.empty());
        EXPECT_TRUE(Logged::Has("Can't create a movie Instance from flash file " + path)) << c.name;
        EXPECT_TRUE(Logged::Has(c.reason)) << c.name << "\n" << Logged::All();
    }
    // A missing file, and no host at all.
    Logged::Lines().clear();
    FlashMovie missing;
    EXPECT_FALSE(missing.Create(dir_ + "/Movies/none.swf"));
    EXPECT_TRUE(Logged::Has("cannot open the file"));
    driver_.Shutdown();
    // The file is sound this time, so the refusal comes from the absent host alone.
    Write("ok.swf", Movie("FWS", body));
    FlashMovie hostless;
    EXPECT_FALSE(hostless.Create(dir_ + "/Movies/ok.swf"));
    EXPECT_TRUE(
        Logged::Has("Can't create a movie Instance from flash file " + dir_ + "/Movies/ok.swf"));
}

TEST_F(FlashTest, LoggedPlayerTextsKeepTheirLevelAndFsCommandsAreWrittenOut) {
    Log& log = Log::GetInstance();
    const unsigned comment = log.GetOutputMask(MSG_COMMENT);
    const unsigned error = log.GetOutputMask(MSG_ERROR);
    // Only errors reach the capture: a comment line that appears was logged as an error.
    log.SetOutputMask(MSG_COMMENT, 0);
    Logged::Lines().clear();
    // The trailing newline is dropped, since the captured line has none. The note that follows is
    // filtered by the mask, and a null text adds no line.
    FlashDriver::OnLog(true, "player error\n");
    FlashDriver::OnLog(false, "player note\n");
    FlashDriver::OnLog(true, nullptr);
    EXPECT_EQ(Logged::Lines(), std::vector<std::string>{"player error"});
    log.SetOutputMask(MSG_COMMENT, comment);
    // Now the other way round: with errors silenced, a line that appears was logged as a comment.
    log.SetOutputMask(MSG_ERROR, 0);
    Logged::Lines().clear();
    FlashDriver::OnLog(false, "player note");
    FlashDriver::OnFsCommand(nullptr, "quit", nullptr);
    // The log is shared by the whole process, so both masks are put back, or later tests would
    // miss their messages.
    log.SetOutputMask(MSG_ERROR, error);
    EXPECT_EQ(Logged::Lines(), (std::vector<std::string>{"player note", "fs_callback: '",
                                                         "   Command  : quit", "   Argument : "}));
}

TEST_F(FlashTest, SoundsAreNeverLoadedSoMoviesPlaySilently) {
    driver_.Init();  // its log handler takes the player's lines
    gameswf::sound_handler_bass sound;
    const char data[16] = {};
    // A load that fails still takes a slot and returns its index, so the handles are 0 and then 1
    // while both slots hold 0.
    EXPECT_EQ(sound.CreateSound(data, sizeof data, 4, swf::SoundFormat::kRaw, 22050, false), 0);
    EXPECT_EQ(sound.CreateSound(data, sizeof data, 4, swf::SoundFormat::kMp3, 44100, true), 1);
    EXPECT_TRUE(Logged::Has("Unable to load sound"));
    EXPECT_TRUE(Logged::Has("BASS Error Code "));
    EXPECT_EQ(sound.Samples(), (std::vector<uint32_t>{0, 0}));
    // Playing, stopping and deleting empty or unknown handles does nothing harmful.
    for (int index : {0, 1, -1, 7}) {
        // 0 and 1 are slots without a sample, and -1 and 7 lie outside the table of two.
        sound.PlaySound(index, 0);
        sound.StopSound(index);
        sound.DeleteSound(index);
    }
    EXPECT_EQ(sound.GetVolume(0), 0);
    sound.enabled = false;
    Logged::Lines().clear();
    // With sound off the call returns 0 without logging or adding a slot, so this 0 does not stand
    // for a new sound.
    EXPECT_EQ(sound.CreateSound(data, sizeof data, 4, swf::SoundFormat::kRaw, 22050, false), 0);
    EXPECT_TRUE(Logged::Lines().empty());
    EXPECT_EQ(sound.Samples().size(), 2u);
}

}  // namespace
