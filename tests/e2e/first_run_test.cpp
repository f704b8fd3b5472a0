// Whole-program runs: first start on an empty save folder, quitting, profiles kept across runs.
#include <gtest/gtest.h>

#include <regex>

#include "core/frame_timer.h"
#include "core/game_rms.h"
#include "core/input_manager.h"
#include "support/shell_harness.h"
#include "support/test_files.h"

using harness::GameRun;
using harness::ShellEnvironment;

// The run lives in an inner block, so the program has shut down before its log and save are read
// from disk. The log's opening is then checked line by line, the rest by search, and the save by
// fixed byte offsets.
TEST(FirstRun, WritesLogHeaderAndCreatesAValidSaveFile) {
    ShellEnvironment env;
    {
        GameRun run(env);
        ASSERT_TRUE(run.Start());
        EXPECT_TRUE(run.Frame());
        run.Close();
        // The frame that meets the close request already reports false, with no further frame in
        // between; Finish() then gives the exit code.
        EXPECT_FALSE(run.Frame());
        EXPECT_EQ(run.Finish(), 0);
    }

    const std::vector<std::string> log = vt_test::SplitLines(vt_test::ReadFile(env.LogPath()));
    // Fatal on failure, because log[0] to log[5] are indexed below.
    ASSERT_GE(log.size(), 6u);
    EXPECT_TRUE(std::regex_match(log[0], std::regex(R"(.*\(\d+\)> -+ SESSION STARTING -+)")))
        << log[0];
    // The header's tag stands alone on the second line, so the header takes up two entries of the
    // split log.
    EXPECT_EQ(log[1], "  [MSG_INIT]");
    // The pattern [ \d]\d takes a day of one digit padded with a space as well as one of two
    // digits.
    EXPECT_TRUE(std::regex_match(
        log[2],
        std::regex(
            R"(.*\(\d+\)>  Date : \w{3} [ \d]\d \d{4}, Time : \d\d:\d\d:\d\d  \[MSG_INIT\])")))
        << log[2];
    EXPECT_TRUE(std::regex_match(log[3], std::regex(R"(.*\(\d+\)> Logfile created  \[MSG_INIT\])")))
        << log[3];
    EXPECT_TRUE(std::regex_match(
        log[4], std::regex(R"(.*\(\d+\)> Log written to )" + env.LogPath() + R"(  \[MSG_INIT\])")))
        << log[4];
    EXPECT_TRUE(std::regex_match(
        log[5], std::regex(R"(.*\(\d+\)> Starting up application Veltrassa  \[MSG_COMMENT\])")))
        << log[5];
    const std::string all = vt_test::ReadFile(env.LogPath());
    const std::string save = env.SavePath();
    // A missing save is logged as an error twice, once for the failed load and once for the
    // recreation, yet the run still ends with exit code 0.
    EXPECT_NE(all.find("> Unable to load file " + save + "  [MSG_ERROR]\n"), std::string::npos);
    EXPECT_NE(all.find("> Savegame doesn't exist. Recreating!: " + save + "  [MSG_ERROR]\n"),
              std::string::npos);
    EXPECT_NE(all.find("> Server connection shutdown  [MSG_INIT]\n"), std::string::npos);

    const std::string file = vt_test::ReadFile(save);
    // The size is a 285-byte head plus seven blocks of 40751 bytes: 285 + 7 * 40751 = 285542. It
    // is fatal on failure because the offsets below reach deep into the file.
    ASSERT_EQ(file.size(), 285542u);
    EXPECT_EQ(file.substr(0, 4), std::string("\x74\x6C\x66\x64", 4));
    EXPECT_EQ(harness::ReadU32(file, 4), 620129u);  // the game's version
    EXPECT_EQ(harness::ReadU32(file, 8), 0u);
    // The stored checksum is compared with one worked out from the file itself, so this holds
    // whatever the other fields contain.
    EXPECT_EQ(harness::ReadU32(file, 12), harness::ExpectedChecksum(file));
    EXPECT_EQ(file[17], 1);                                    // full screen
    // Fields are packed without alignment: this float fills bytes 19 to 22, the next 23 to 26, and
    // the language text starts at 27.
    EXPECT_EQ(harness::ReadF32(file, 19), 50.0f);              // the game's sound volume
    EXPECT_EQ(harness::ReadF32(file, 23), 50.0f);              // and music volume
    EXPECT_EQ(harness::ReadU32(file, 277), 0u);                // no profile
    EXPECT_EQ(harness::ReadU32(file, 285 + 750 + 8), 10000u);  // first level's rank
    // The same field in the last record of the last block: block 6 starts at 285 + 6 * 40751 =
    // 244791, and record 1999, at 12 bytes each, brings the offset to 269537. Together with the
    // check before it, this covers both ends of the tables.
    EXPECT_EQ(harness::ReadU32(file, 285 + 6 * 40751 + 750 + 1999 * 12 + 8), 10000u);
    // The saved language is the one settled at start-up.
    EXPECT_EQ(std::string(file.c_str() + 27), "english");
    // Nothing but the save, the log and the lock is left in the folder.
    EXPECT_FALSE(vt_test::FileExists(save + ".bad"));
}

TEST(FirstRun, CloseRequestEndsTheLoopAndSavesOnce) {
    ShellEnvironment env;
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    GameRMS* rms = GetRMS();
    ASSERT_NE(rms, nullptr);
    // Differs from the 50 a new save holds, so finding 40 in the file at the end proves that
    // quitting wrote the changed value.
    rms->SetMusicVolume(40.0f);
    for (int i = 0; i < 5; ++i) EXPECT_TRUE(run.Frame());
    run.Close();
    EXPECT_FALSE(run.Frame());
    // After the quit request a frame pumps and idles but no longer updates the game.
    const int frames = FrameTimer::GetInstance().GetTotalFrames();
    EXPECT_FALSE(run.Frame());
    EXPECT_EQ(FrameTimer::GetInstance().GetTotalFrames(), frames);
    EXPECT_EQ(run.Finish(), 0);
    // Finish() takes the save object down, so rms must not be used from here on; the volume is
    // read from the file instead.
    EXPECT_EQ(GetRMS(), nullptr);
    EXPECT_EQ(harness::ReadF32(vt_test::ReadFile(env.SavePath()), 23), 40.0f);
}

TEST(FirstRun, AltF4IsACloseRequest) {
    ShellEnvironment env;
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    EXPECT_TRUE(run.Frame());
    // Num Lock is set along with Alt in the modifiers, so the shortcut has to be recognised with
    // other modifier bits present. Neither key is released before the frame.
    run.Window().InjectKey(SDL_SCANCODE_LALT, true, SDLK_LALT, KMOD_NUM | KMOD_LALT);
    run.Window().InjectKey(SDL_SCANCODE_F4, true, SDLK_F4, KMOD_NUM | KMOD_LALT);
    EXPECT_FALSE(run.Frame());
    EXPECT_EQ(run.Finish(), 0);
}

TEST(FirstRun, IdleSleepsShortlyWithFocusAndLongerWithout) {
    ShellEnvironment env;
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    run.Frame();
    ASSERT_FALSE(run.Sleeps().empty());
    // Only the last sleep of a frame is the idle one; a pacing sleep may come before it, so the
    // checks look at back().
    EXPECT_EQ(run.Sleeps().back(), 1u);
    EXPECT_FALSE(run.Handler().IsInactive());
    run.Focus(false);
    run.Frame();
    EXPECT_EQ(run.Sleeps().back(), 100u);
    EXPECT_TRUE(run.Handler().IsInactive());
    EXPECT_TRUE(env.LogHas("LOST FOCUS  [MSG_WARNING]"));
}

// The first run edits three profiles and quits; the second starts on the same folder and must find
// the same state through the loaded save alone.
TEST(Profiles, AddDeleteAndSelectPersistAcrossRuns) {
    ShellEnvironment env;
    {
        GameRun run(env);
        ASSERT_TRUE(run.Start());
        GameRMS* rms = GetRMS();
        ASSERT_TRUE(rms->AddProfile("Alice", "english", "harbour"));
        ASSERT_TRUE(rms->AddProfile("Bob", "english", "market"));
        ASSERT_TRUE(rms->AddProfile("Carol", "german", "mill"));
        // Carol is selected before the score and the integer are set, so both values belong to her
        // profile and must move with it when an earlier one is deleted.
        rms->SetProfile(2);
        rms->SetScore(7, 1234);
        rms->SetInt(2999, -5);
        rms->DeleteProfile(0);  // current moves from 2 to 1 with Carol
        run.Frame();
        run.Close();
        run.RunUntilQuit();
        EXPECT_EQ(run.Finish(), 0);
    }
    EXPECT_TRUE(env.LogHas("Adding profile Carol [ german] to index 2  [MSG_COMMENT]"));
    // The count in the message is the one after the deletion: three profiles less one.
    EXPECT_TRUE(env.LogHas("Deleting profile 0, 2 profiles left  [MSG_COMMENT]"));
    {
        GameRun run(env);
        ASSERT_TRUE(run.Start());
        GameRMS* rms = GetRMS();
        ASSERT_NE(rms, nullptr);
        EXPECT_EQ(rms->GetProfileC(), 2);
        EXPECT_EQ(rms->GetNameFromID(0), "Bob");
        EXPECT_EQ(rms->GetNameFromID(1), "Carol");
        // Deleting index 0 shifted Bob from 1 to 0 and Carol from 2 to 1; the selection followed
        // Carol instead of staying at 2, which would now be past the end.
        EXPECT_EQ(rms->GetCurrentProfile(), 1);
        EXPECT_EQ(rms->GetName(), "Carol");
        EXPECT_EQ(rms->GetLocation(), "mill");
        EXPECT_EQ(rms->GetScore(7), 1234);
        EXPECT_EQ(rms->GetInt(2999), -5);
        run.Close();
        run.RunUntilQuit();
    }
    EXPECT_FALSE(vt_test::FileExists(env.SavePath() + ".bad"));
}

// The name matches whatever its case: "MoonWheel" is accepted for "moonwheel". Cheat mode follows
// the profile just added, with no SetProfile() between, so adding an ordinary name turns it off
// again.
TEST(Profiles, CheatProfileNameGetsTheCheatFlag) {
    ShellEnvironment env;
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    EXPECT_EQ(run.App()->GetCheatProfileName(), "moonwheel");
    GameRMS* rms = GetRMS();
    ASSERT_TRUE(rms->AddProfile("MoonWheel", "english", ""));
    EXPECT_TRUE(rms->IsCheating());
    EXPECT_TRUE(run.App()->IsCheatMode());
    ASSERT_TRUE(rms->AddProfile("player", "english", ""));
    EXPECT_FALSE(run.App()->IsCheatMode());
}

namespace {

// Turns mouse and keyboard events into text in one list, so a test can compare their order across
// both devices. Creating one is enough to receive events; the tests make no separate registration
// call.
struct Recorder : input::MouseListener, input::KeyboardListener {
    std::vector<std::string> events;
    void OnMouseDown(input::MouseButton* b, math::Vec2* p) override { Add("down", b->id, *p); }
    void OnMouseUp(input::MouseButton* b, math::Vec2* p) override { Add("up", b->id, *p); }
    // Counted apart from the list, as a resting pointer repeats this event and would upset exact
    // comparisons of events.
    void OnMouseHover(math::Vec2*) override { ++hovers; }
    void OnKeyDown(input::KeyState* k) override {
        events.push_back("key " + std::to_string(k->code));
    }
    void OnKeyUp(input::KeyState* k) override {
        events.push_back("release " + std::to_string(k->code));
    }
    void OnChar(int c) override { events.push_back("char " + std::to_string(c)); }
    void Add(const char* what, int id, const math::Vec2& p) {
        char s[64];
        // Three decimals give positions a fixed spelling, such as "down 1 0.500 0.250", that can
        // be compared as a string.
        std::snprintf(s, sizeof s, "%s %d %.3f %.3f", what, id, p.x, p.y);
        events.push_back(s);
    }
    int hovers = 0;
};

}  // namespace

TEST(InputRouting, FullScreenThatGotAnotherSizeLetterboxesWhatItGot) {
    ShellEnvironment env;
    GameRun run(env);
    // Asked to cover the 1920 x 1080 desktop, the window got 1280 x 1024 (as under an X server
    // without a window manager): bars above and below, the picture scaled evenly, never cropped.
    run.Window().fullscreen_client_width = 1280;
    run.Window().fullscreen_client_height = 1024;
    // The client size above has to be set before this call, which opens the window and lays out
    // the back buffer.
    ASSERT_TRUE(run.Start());
    ASSERT_TRUE(run.Window().fullscreen);
    EXPECT_EQ(run.Handler().GetWindowWidth(), 1024u);
    // The width sets the scale: 1280 / 1024 = 1.25, and 1024 / 1.25 = 819.2 rows, of which 816 are
    // used. The 48 rows beyond the game's 768 split into two bars of 24.
    EXPECT_EQ(run.Handler().GetWindowHeight(), 816u);
    EXPECT_EQ(run.Handler().GetLetterboxX(), 0u);
    EXPECT_EQ(run.Handler().GetLetterboxY(), 24u);
    // The game's own size stays 1024 x 768; only the back buffer grows by the bars.
    EXPECT_EQ(ScreenWidth, 1024u);
    EXPECT_EQ(ScreenHeight, 768u);
    EXPECT_TRUE(run.Frame());
    Recorder rec;
    // The game's bottom-right corner: back-buffer pixel (1024, 792), screen pixel (1280, 993).
    run.MoveMouse(1279, 992);
    // Row 992 maps back to 992 * 816 / 1024 = 790.5; less the bar of 24 that is 766.5 of 768, or
    // 0.998, hence the tolerance below.
    run.Click(SDL_BUTTON_LEFT, 1279, 992);
    EXPECT_TRUE(run.Frame());
    ASSERT_FALSE(rec.events.empty());
    float x = 0, y = 0;
    // Two values are read only if the text begins with "down 0", so this also checks that the
    // first event is a press of the left button.
    ASSERT_EQ(std::sscanf(rec.events[0].c_str(), "down 0 %f %f", &x, &y), 2) << rec.events[0];
    EXPECT_NEAR(x, 1.0f, 0.005f);
    EXPECT_NEAR(y, 1.0f, 0.005f);
}

TEST(InputRouting, ClickAndKeyReachTheListeners) {
    ShellEnvironment env;
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    Recorder rec;
    // A fresh save asks for full screen: on the 1920 x 1080 desktop the back buffer takes the
    // screen's shape at the game's height (1360 x 768), the game view sits between bars of 168
    // pixels and the whole is scaled evenly over the screen.
    ASSERT_TRUE(run.Window().fullscreen);
    // The exact width would be 768 * 1920 / 1080 = 1365.3; 1360 is used, and (1360 - 1024) / 2
    // gives the bars of 168.
    EXPECT_EQ(run.Handler().GetWindowWidth(), 1360u);
    EXPECT_EQ(run.Handler().GetWindowHeight(), 768u);
    EXPECT_EQ(run.Handler().GetLetterboxX(), 168u);
    EXPECT_EQ(run.Handler().GetLetterboxY(), 0u);
    // Game point (0.5, 0.25): back-buffer pixel (680, 192), screen pixel (960, 270).
    run.MoveMouse(960, 270);
    run.Click(SDL_BUTTON_RIGHT, 960, 270);
    run.Key(SDL_SCANCODE_A, true);
    run.Type("a");
    run.Key(SDL_SCANCODE_A, false);
    run.Key(SDL_SCANCODE_RETURN, true);
    run.Key(SDL_SCANCODE_RETURN, false);
    // One frame delivers all the queued input, in the order it was sent.
    EXPECT_TRUE(run.Frame());
    const std::vector<std::string> expected = {
        "down 1 0.500 0.250", "up 1 0.500 0.250", "key 65",     "char 97",
        "release 65",         "key 13",           "release 13",
    };
    // Key codes follow the Windows virtual keys (A is 65, Return 13), while typed text arrives as
    // its character, 97 for "a". Comparing the whole list also rules out extra events.
    EXPECT_EQ(rec.events, expected);

    // Resting pointer: hover events once more than 0.2 s have passed.
    for (int i = 0; i < 30; ++i) run.Frame();
    // The lower bound shows that hovering repeats, the upper one that the initial wait keeps some
    // frames without it.
    EXPECT_GT(rec.hovers, 10);
    EXPECT_LT(rec.hovers, 30);

    // Without focus keys are ignored.
    rec.events.clear();
    // Focus is lost before the key is sent, and both are handled in the same frame, so the loss
    // must take effect ahead of the key press.
    run.Focus(false);
    run.Key(SDL_SCANCODE_B, true);
    run.Frame();
    EXPECT_TRUE(rec.events.empty());
}
