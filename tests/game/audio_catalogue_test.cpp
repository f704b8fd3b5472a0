// The game's audio catalogue: names by index, the theme that follows another, and sounds that
// are no event of the catalogue.
#include <gtest/gtest.h>

#include <string>

#include "game/services/oxr_audio.h"
#include "render/audio/audio_manager.h"
#include "support/log_capture.h"
#include "support/recording_audio.h"

namespace {

using oxr::OXRAudio;

TEST(AudioCatalogue, NamesByIndexWithTheirFallbacks) {
    OXRAudio audio;
    EXPECT_EQ(audio.GetThemeCount(), 10);
    EXPECT_EQ(audio.GetStingCount(), 8);
    EXPECT_EQ(audio.GetSoundEventCount(), 62);
    EXPECT_EQ(audio.GetLoopCount(), 2);
    EXPECT_EQ(audio.GetMusicFolder(), "music/");
    EXPECT_EQ(audio.GetSoundFolder(), "sounds/");
    EXPECT_FALSE(audio.UseSampleCache());
    struct Case {
        std::string got, want;
    };
    const Case cases[] = {
        {audio.GetThemeName(0), "theme_main"},
        {audio.GetThemeName(9), "theme_level9"},
        {audio.GetThemeName(10), "theme_main"},
        {audio.GetThemeName(-1), "theme_main"},
        {audio.GetStingName(0), "sting_trophy"},
        {audio.GetStingName(7), "sting_theme_level5"},
        {audio.GetStingName(8), "sting_story"},
        {audio.GetSoundEventName(0), "scene_change"},
        {audio.GetSoundEventName(16), "button_press"},
        {audio.GetSoundEventName(22), "action_litter_cleared"},
        {audio.GetSoundEventName(49), "phone_ring"},
        {audio.GetSoundEventName(50), "mobile_ring"},
        {audio.GetSoundEventName(61), "happy_open"},
        {audio.GetSoundEventName(62), "select_building"},
        {audio.GetSoundEventName(-1), "select_building"},
        {audio.GetLoopName(1), "event_construction_loop"},
        {audio.GetLoopName(0), "event_score_up"},
        {audio.GetLoopName(5), "event_score_up"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.got, c.want);
    // Every event name is found again at its own index, in any case.
    for (int i = 0; i < OXRAudio::kEventCount; ++i) {
        std::string upper = audio.GetSoundEventName(i);
        for (char& ch : upper) ch = char(std::toupper(static_cast<unsigned char>(ch)));
        EXPECT_EQ(audio.FindSoundEvent(upper), i) << upper;
    }
    EXPECT_EQ(audio.FindSoundEvent("negative_click"), -1);
    EXPECT_EQ(audio.FindTheme("THEME_LEVEL4"), 4);
}

TEST(AudioCatalogue, NextThemeNeverRepeatsALevelThemeAndKeepsTheMainTheme) {
    struct Case {
        int theme, draw, next;
    };
    const Case cases[] = {
        {3, 2, 3 + 1},             // the draw 2 gives 3, the theme just played: the next one
        {8, 7, 9},                 // 8 again steps on to 9
        {9, 0, 1},                 // a draw of 0 gives 1
        {1, 0, 2},                 // 1 again steps on to 2
        {5, 12, 6},                // the draw is taken modulo 8 (12 -> 5)
        {4, 7, 8},     {0, 3, 0},  // the main theme repeats
        {-1, 3, -1},
    };
    for (const Case& c : cases)
        EXPECT_EQ(OXRAudio::NextTheme(c.theme, c.draw), c.next) << c.theme << " " << c.draw;
    // Whatever the draw, a level theme is followed by another level theme.
    OXRAudio audio;
    for (int i = 0; i < 200; ++i) {
        int theme = 1 + i % 9;
        const int before = theme;
        audio.PickNextTheme(theme);
        EXPECT_GE(theme, 1);
        EXPECT_LE(theme, 9);
        EXPECT_NE(theme, before);
    }
}

TEST(AudioCatalogue, ASoundThatIsNoEventPlaysTheBankEntryOfItsNameNeverEventZero) {
    vt_test::LogCapture log(vt_test::LogCapture::Form::MessageOnly);
    testsupport::RecordingAudio back_end;
    audio::AudioManager manager(back_end);
    manager.Init(new OXRAudio, true);
    manager.PlaySound("negative_click", true);
    manager.PlaySound("Negative_Click", true);
    manager.PlaySound("mobile_ring", true);
    manager.PlaySoundWithBias("popup_open", 0.5f, true);
    EXPECT_EQ(back_end.Count("negative_click") + back_end.Count("Negative_Click"), 2);
    EXPECT_EQ(back_end.Count("scene_change"), 0);
    EXPECT_EQ(back_end.Count("mobile_ring"), 1);
    EXPECT_EQ(back_end.Count("popup_open"), 1);
    // One line for the name, however often it is asked for.
    EXPECT_EQ(log.Count("is no event of the catalogue"), 1);
    manager.Shutdown();
}

}  // namespace
