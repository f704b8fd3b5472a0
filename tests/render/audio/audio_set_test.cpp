// Sound banks: groups, volumes, pitch spread, lazy and failed loads, the summary line.
#include "render/audio/audio_set.h"
#include "render/audio/bass_audio.h"
#include "support/audio_test_util.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

namespace {

using audio::AudioSet;
using audio::BassAudio;

// Builds each bank from Lua text written to disk and loads it through the real back end, with the
// fake library recording what is loaded and played.
class SoundBank : public audiotest::FakeLibraryTest {
protected:
    void TearDown() override {
        audio_.Shutdown();
        // The callback is shared by all banks and may hold references to a test's local variables,
        // so it must be gone before the next test loads a bank.
        AudioSet::SetProgressCallback(nullptr);
        FakeLibraryTest::TearDown();
    }
    // The bank belongs to audio_, so the reference is good only until the next Shutdown. The check
    // is an EXPECT because ASSERT cannot be used in a function that returns a value.
    AudioSet& Start(const std::string& bank_text, bool preload = true) {
        Write("sounds/soundbank.lua", bank_text);
        audio_.Init("sounds/soundbank.lua", preload);
        EXPECT_NE(audio_.GetSoundBank(), nullptr);
        return *audio_.GetSoundBank();
    }
    float VolumeOf(int channel) const {
        return fake_.attribute(bass::Handle(channel), bass::kAttribVolume);
    }
    BassAudio audio_;
};

TEST_F(SoundBank, ElementsOfOneNameFormOneGroupFoundInAnyCase) {
    for (const char* f : {"sounds/c1.wav", "sounds/c2.wav", "sounds/c3.wav", "sounds/other.wav"})
        WriteDummy(f);
    AudioSet& bank = Start(R"(
        SoundBank = {
            { Name = "click", Filename = "sounds/c1.wav" },
            { Name = "other", Filename = "sounds/other.wav" },
            42,
            { Name = "Click", Filename = "sounds/c2.wav" },
            { Name = "click", Filename = "sounds/c3.wav" },
        })");
    // The 42 is no table and is skipped without ending the read. The three spellings of click make
    // one group, so four entries fall into two groups.
    ASSERT_EQ(bank.Count(), 2);
    const audio::AudioSubset* click = bank.Find("CLICK");
    ASSERT_NE(click, nullptr);
    ASSERT_EQ(click->entries.size(), 3u);
    EXPECT_EQ(click->entries[1].file, "sounds/c2.wav");
    // The title is the file name without folder and extension.
    EXPECT_EQ(click->entries[1].title, "c2");
    EXPECT_EQ(bank.GetEntryCount(), 4);

    // Every member gets picked.
    std::srand(7);
    std::set<int> channels;
    std::set<std::uint64_t> samples;
    for (int i = 0; i < 60; ++i) {
        int ch = bank.Play("CLICK");
        ASSERT_GT(ch, 0);
        EXPECT_EQ(bank.Find("click")->last_channel, ch);
        // The fake hands out a channel per call; the sample it came from is in the call.
        samples.insert(std::uint64_t(fake_.last("sample_get_channel")->args[0]));
    }
    EXPECT_EQ(samples.size(), 3u);
    // A name the bank does not hold has its own result, apart from 0, which means that an entry
    // was found but failed.
    EXPECT_EQ(bank.Play("unknown"), AudioSet::kNotInBank);
}

// acorn_gull_dice and acorn_magnet_fadein share their key once a-z are folded: a row of the
// second is told and left out, not played as a variant of the first, and the second plays
// nothing; so does a sample file whose name shares the key of one loaded before.
TEST_F(SoundBank, ANameOrFileSharingAnotherNamesKeyIsToldAndLeftOut) {
    for (const char* f :
         {"sounds/gull.wav", "sounds/magnet.wav", "acorn_gull_dice", "acorn_magnet_fadein"})
        WriteDummy(f);
    AudioSet& bank = Start(R"(
        SoundBank = {
            { Name = "acorn_gull_dice", Filename = "sounds/gull.wav" },
            { Name = "acorn_magnet_fadein", Filename = "sounds/magnet.wav" },
            { Name = "acorn_gull_dice", Filename = "sounds/gull.wav" },
        })");
    ASSERT_EQ(bank.Count(), 1);
    // Rows 1 and 3 have the very same name and are true variants, so both stay.
    ASSERT_EQ(bank.Find("acorn_gull_dice")->entries.size(), 2u);
    EXPECT_GT(bank.Play("acorn_gull_dice"), 0);
    EXPECT_EQ(bank.Play("acorn_magnet_fadein"), AudioSet::kNotInBank);
    EXPECT_EQ(log_.Count("sounds/soundbank.lua: row 2: Name acorn_magnet_fadein shares its key "
                         "with acorn_gull_dice (row 1); the first counts"),
              1)
        << log_.All();

    const uint32_t gull = audio_.LoadSound("acorn_gull_dice", false);
    EXPECT_NE(gull, 0u);
    // The file exists, but its id would be the one already taken by the gull sample, so the load
    // is refused with 0.
    EXPECT_EQ(audio_.LoadSound("acorn_magnet_fadein", false), 0u);
    // The same name in capitals is the same sample and gets the first id back, not a refusal.
    EXPECT_EQ(audio_.LoadSound("ACORN_GULL_DICE", false), gull);
    EXPECT_EQ(log_.Count("Sample acorn_magnet_fadein shares its key with acorn_gull_dice; the "
                         "first counts"),
              1)
        << log_.All();
}

TEST_F(SoundBank, VolumeIsClampedToATenthToFull) {
    // Each bias is Lua source text. Numbers are held between 0.1 and 1.0, a string or nil gives
    // the default 1.0, and 0/0, which is not a number, ends at the lower limit.
    struct Case {
        const char* bias;
        float volume;
    } cases[] = {{"0.05", 0.1f},   {"3.0", 1.0f}, {"0.5", 0.5f}, {"-1", 0.1f},
                 {"'loud'", 1.0f}, {"nil", 1.0f}, {"0/0", 0.1f}};
    WriteDummy("sounds/a.wav");
    // The bias text is also part of the name, so each case can be found again. Long brackets are
    // used for it because 'loud' brings its own quotes.
    std::string text = "SoundBank = {\n";
    for (const Case& c : cases)
        text += std::string("{ Name = [[v") + c.bias +
                "]], Filename = 'sounds/a.wav', SoundBias = " + c.bias + " },\n";
    AudioSet& bank = Start(text + "}");
    // At 100 the back end's factor is 0.6, so a bias of 0.5 should arrive at the channel as 0.3.
    audio_.SetSFXVolume(100);
    for (const Case& c : cases) {
        const audio::AudioSubset* group = bank.Find(std::string("v") + c.bias);
        ASSERT_NE(group, nullptr) << c.bias;
        EXPECT_FLOAT_EQ(group->entries[0].volume, c.volume) << c.bias;
        int ch = bank.Play(std::string("v") + c.bias);
        EXPECT_FLOAT_EQ(VolumeOf(ch), 0.6f * c.volume) << c.bias;
    }
}

// A bank or segment list whose rows stand at 1, 2, 4 ... 2^29 (set from the top down, so Lua
// reports a length of 2^29) is read by its 30 rows at once; one past 16,384 rows keeps those
// and tells the rest in one line; fields of the wrong type are told with file, row and field
// and take defaults.
TEST_F(SoundBank, HostileBanksAndSegmentsAreReadAtOnceAndToldInALine) {
    // Thirty rows of one name, so the bank gets 1 group of 30 entries, and the segments, told
    // apart by name, grow by just 1.
    const std::string sparse =
        "(function() local t = {} for k = 29, 0, -1 do t[2^k] = { Name = 'h', Filename = "
        "'x.wav', File = 'x.ogg' } end return t end)()";
    // Each row has its own name, so groups and entries both stop at 16384, and 20000 - 16384
    // leaves 3616 rows out.
    const std::string dense =
        "(function() local t = {} for i = 1, 20000 do t[i] = { Name = 'h' .. i, Filename = "
        "'x.wav', File = 'x.ogg' } end return t end)()";
    struct Case {
        std::string bank, segments;
        // Segments outlive a Shutdown of the back end: 1, then 1 + 16384 = 16385, then 16386. A
        // case put in or moved changes the counts after it.
        int groups, entries, segment_count;  // segments add up over the cases
        std::vector<std::string> told;
    } cases[] = {
        {"SoundBank = " + sparse, "AudioSegments = " + sparse, 1, 30, 1, {}},
        {"SoundBank = " + dense,
         "AudioSegments = " + dense,
         16384,
         16384,
         16385,
         {"sounds/soundbank.lua: SoundBank has 20000 rows, more than 16384: 3616 left out, past "
          "row 16384",
          "sounds/segments.lua: AudioSegments has 20000 rows, more than 16384: 3616 left out, "
          "past row 16384"}},
        {"SoundBank = { { Name = 'h', Filename = 5, SoundBias = 'loud', PitchRand = {} } }",
         "AudioSegments = { { Name = 'a', File = 5, Bias = 0/0, Order = 1e300 } }",
         1,
         1,
         16386,
         {"sounds/soundbank.lua: row 1: Filename is not a string; the default is used",
          "sounds/soundbank.lua: row 1: SoundBias is not a number; the default is used",
          "sounds/soundbank.lua: row 1: PitchRand is not a number; the default is used",
          "sounds/segments.lua: row 1: File is not a string; the default is used",
          "sounds/segments.lua: row 1: Bias is not a finite number; the default is used",
          "sounds/segments.lua: row 1: Order is out of the integer range; the default is used"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank.substr(0, 60));
        Write("sounds/segments.lua", c.segments);
        log_.Clear();
        // Without preload the missing x.wav is never opened, so the log holds only what reading
        // the rows produced.
        AudioSet& bank = Start(c.bank, false);
        EXPECT_EQ(bank.Count(), c.groups);
        EXPECT_EQ(bank.GetEntryCount(), c.entries);
        EXPECT_EQ(audio_.GetSegmentCount(), c.segment_count);
        for (const std::string& line : c.told) EXPECT_EQ(log_.Count(line), 1) << log_.All();
        // Keeps the log short however many rows are bad; one line per row left out would be
        // thousands.
        EXPECT_LE(log_.Lines().size(), 10u) << log_.All();
        audio_.Shutdown();
    }
}

TEST_F(SoundBank, PitchSpreadIsDrawnOnEveryPlay) {
    WriteDummy("sounds/a.wav");
    AudioSet& bank = Start(R"(
        SoundBank = {
            { Name = "flat", Filename = "sounds/a.wav" },
            { Name = "wide", Filename = "sounds/a.wav", PitchRand = 2.0 },
        })");
    bank.Play("flat");
    // An entry without PitchRand never touches the pitch, so the volume is the one attribute set.
    EXPECT_EQ(fake_.count("channel_set_attribute"), 1u);  // the volume only
    // Both start outside the possible range, so the first pitch drawn replaces them.
    float low = 10, high = -10;
    for (int i = 0; i < 200; ++i) {
        int ch = bank.Play("wide");
        float pitch = fake_.attribute(bass::Handle(ch), bass::kAttribPitch);
        low = std::min(low, pitch);
        high = std::max(high, pitch);
    }
    EXPECT_GE(low, -2.0f);
    EXPECT_LE(high, 2.0f);
    // Staying within 2 would also be true of a constant pitch. Over 200 plays the values must go
    // past 1 on both sides, which shows a real spread.
    EXPECT_LT(low, -1.0f);
    EXPECT_GT(high, 1.0f);
}

TEST_F(SoundBank, PreloadLoadsEveryFileAndSumsTheirLengths) {
    fake_.sample_length = 3000;
    for (const char* f : {"sounds/a.wav", "sounds/b.wav"}) WriteDummy(f);
    int steps = 0;
    // Captures a local variable by reference; the fixture's TearDown clears the callback.
    AudioSet::SetProgressCallback([&] { ++steps; });
    Start(R"(
        SoundBank = {
            { Name = "a", Filename = "sounds/a.wav" },
            { Name = "b", Filename = "sounds/b.wav" },
            { Name = "b", Filename = "sounds/a.wav" },
            { Name = "gone", Filename = "sounds/gone.wav" },
        })");
    // One step per row, counting the missing file and the second use of a.wav, so a progress bar
    // can be sized by the number of rows.
    EXPECT_EQ(steps, 4);
    // The shared file is loaded once; the missing one is reported.
    EXPECT_EQ(fake_.count("sample_load"), 2u);
    EXPECT_TRUE(log_.Has("SFX: error loading sample sounds/gone.wav"));
    // 3 x 3000 bytes = 8 kb.
    EXPECT_TRUE(log_.Has("Audio files 4(8kb)")) << log_.All();
}

TEST_F(SoundBank, WithoutPreloadEntriesLoadOnFirstPick) {
    WriteDummy("sounds/a.wav");
    AudioSet& bank = Start("SoundBank = { { Name = 'a', Filename = 'sounds/a.wav' } }", false);
    EXPECT_TRUE(log_.Has("Audio files 1(0kb)"));
    // Nothing is loaded yet, which is also why the summary above shows 0kb.
    EXPECT_EQ(fake_.count("sample_load"), 0u);
    EXPECT_NE(bank.Play("a"), 0);
    EXPECT_NE(bank.Play("a"), 0);
    // The second play uses the sample loaded by the first.
    EXPECT_EQ(fake_.count("sample_load"), 1u);
}

TEST_F(SoundBank, MissingFileFailsOnceThenIsSkipped) {
    WriteDummy("sounds/ok.wav");
    AudioSet& bank = Start(R"(
        SoundBank = {
            { Name = "mixed", Filename = "sounds/ok.wav" },
            { Name = "mixed", Filename = "sounds/gone.wav" },
        })",
                           false);
    int zeros = 0, not_in_bank = 0, played = 0;
    // Makes the picks repeatable, so that both entries come up within the 40 plays.
    std::srand(3);
    for (int i = 0; i < 40; ++i) {
        int r = bank.Play("mixed");
        zeros += r == 0;
        not_in_bank += r == AudioSet::kNotInBank;
        played += r > 0;
    }
    // Only the first pick of the missing file gives 0. Later picks of that entry give kNotInBank
    // without trying the disk or writing to the log again.
    EXPECT_EQ(zeros, 1);
    EXPECT_GT(not_in_bank, 0);
    EXPECT_GT(played, 0);
    EXPECT_EQ(log_.Count("SFX: error playing sample mixed, couldn't find file sounds/gone.wav"), 1);
}

TEST_F(SoundBank, BackEndFallsBackToPlainFilesWhenTheBankCannotPlay) {
    WriteDummy("sounds/x.wav");
    Start("SoundBank = { { Name = 'sounds/x.wav', Filename = 'sounds/missing.wav' } }", false);
    // The bank's entry fails (0): the name is then played as a file of its own.
    int ch = audio_.PlaySound("sounds/x.wav", 0.5f);
    EXPECT_NE(ch, 0);
    // The volume passed in is applied to the plain file as well: 0.42 x 0.5 is 0.21.
    EXPECT_FLOAT_EQ(VolumeOf(ch), 0.21f);
}

TEST_F(SoundBank, MissingOrDamagedBankFileLeavesItEmpty) {
    // The cases fail at different stages: opening the file, parsing it, running it, and finding a
    // table in what it set. Each must leave a bank that exists and is empty, so callers need no
    // null check after Init.
    struct Case {
        const char* what;
        const char* text;  // null: no file
    } cases[] = {{"missing", nullptr},
                 {"syntax", "SoundBank = { { Name = "},
                 {"runtime", "error('boom')"},
                 {"binary", "\x1bLua\x52\x00garbage"},
                 {"no table", "SoundBank = 5"}};
    WriteDummy("sounds/a.wav");
    for (const Case& c : cases) {
        if (c.text)
            Write("sounds/soundbank.lua", c.text);
        else
            std::remove("sounds/soundbank.lua");
        log_.Clear();
        // A new back end for each case, so nothing from the case before can hide a failed load.
        BassAudio audio;
        audio_.Shutdown();
        audio.Init("sounds/soundbank.lua", true);
        ASSERT_NE(audio.GetSoundBank(), nullptr) << c.what;
        EXPECT_EQ(audio.GetSoundBank()->Count(), 0) << c.what;
        EXPECT_EQ(audio.GetSoundBank()->Play("a"), AudioSet::kNotInBank) << c.what;
        // This file loads and runs without an error, so it counts as a bank with no rows and gets
        // the summary line instead of the load error.
        if (std::string(c.what) == "no table")
            EXPECT_TRUE(log_.Has("Audio files 0(0kb)"));
        else
            EXPECT_TRUE(log_.Has("Unable to load audio-set sounds/soundbank.lua!")) << c.what;
        audio.Shutdown();
    }
}

}  // namespace
