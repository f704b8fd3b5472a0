#include "platform/bass/fake_backend.h"

#include <gtest/gtest.h>

namespace {

TEST(FakeBackend, TakesEveryCallWhileInstalledAndRecordsItsArguments) {
    // Declared outside the inner scope so that its record can still be read once it is no longer
    // installed.
    bass::FakeBackend fake;
    {
        bass::ScopedBackend use(&fake);
        ASSERT_TRUE(bass::init(1, 44100, 0));
        unsigned char data[100] = {};
        bass::Handle s = bass::sample_load(data, sizeof(data), 10, bass::kFlagLoop);
        ASSERT_NE(s, 0u);
        bass::Handle ch = bass::sample_get_channel(s, false);
        ASSERT_TRUE(bass::channel_set_attribute(ch, bass::kAttribVolume, 0.42f));
        ASSERT_TRUE(bass::channel_play(ch, true));
        EXPECT_EQ(bass::channel_is_active(ch), bass::kPlaying);
        fake.set_active(ch, bass::kStopped);  // as if it had ended
        EXPECT_EQ(bass::channel_is_active(ch), bass::kStopped);
        EXPECT_EQ(bass::stream_create_file("sounds/theme.ogg", 0x400 | bass::kFlagLoop) != 0, true);
        EXPECT_EQ(bass::channel_flags(ch, 4, 4), bass::kFlagLoop);
    }
    // Uninstalled: the mixer answers again, and it was never started.
    EXPECT_FALSE(bass::is_initialised());

    ASSERT_NE(fake.last("init"), nullptr);
    EXPECT_EQ(fake.last("init")->args, (std::vector<std::int64_t>{1, 44100, 0}));
    // The maximum and the flags are recorded as arguments, kFlagLoop being 4, while the data size
    // is kept apart in bytes.
    EXPECT_EQ(fake.last("sample_load")->args, (std::vector<std::int64_t>{10, 4}));
    EXPECT_EQ(fake.last("sample_load")->bytes, 100u);
    EXPECT_FLOAT_EQ(fake.last("channel_set_attribute")->value, 0.42f);
    EXPECT_EQ(fake.last("channel_set_attribute")->args[1], 2);
    EXPECT_EQ(fake.last("stream_create_file")->text, "sounds/theme.ogg");
    EXPECT_EQ(fake.last("stream_create_file")->args[0], 0x404);
    // Only the two queries count; set_active changes the state without being recorded as one.
    EXPECT_EQ(fake.count("channel_is_active"), 2u);
}

TEST(FakeBackend, InjectsFaults) {
    bass::FakeBackend fake;
    bass::ScopedBackend use(&fake);
    fake.fail_init = true;
    EXPECT_FALSE(bass::init(1, 44100, 0));
    EXPECT_EQ(bass::error_code(), bass::kErrDriver);
    unsigned char data[10] = {};
    EXPECT_EQ(bass::sample_load(data, sizeof(data), 10, 0), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrInit);

    fake.fail_init = false;
    ASSERT_TRUE(bass::init(1, 44100, 0));
    fake.fail_loads = true;
    EXPECT_EQ(bass::music_load(data, sizeof(data), 0x20400), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrFormat);
    fake.fail_loads = false;
    fake.fail_channels = true;
    bass::Handle s = bass::sample_load(data, sizeof(data), 10, 0);
    EXPECT_EQ(bass::sample_get_channel(s, false), 0u);
    EXPECT_EQ(bass::error_code(), bass::kErrNoChannel);
    // Set after the sample was loaded and still reported, so the fake reads this field at the time
    // of the query.
    fake.sample_length = 1234;
    bass::SampleInfo info;
    ASSERT_TRUE(bass::sample_get_info(s, &info));
    EXPECT_EQ(info.length, 1234u);
}

}  // namespace
