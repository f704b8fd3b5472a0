// config.ini and the start-up language.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "core/game_rms.h"
#include "core/str_man.h"
#include "core/string_util.h"
#include "support/shell_harness.h"

using harness::GameRun;
using harness::ScopedLocale;
using harness::ShellEnvironment;

namespace {

// Writes one language file holding the three strings these tests look at. The two save messages
// are built from `hello`, so the text of a message box also tells which language was loaded:
// "hello" gives "hello header" and "hello message". Call it before the run starts, since the
// start-up picks the language.
void WriteLanguage(const ShellEnvironment& env, const std::string& name,
                   const std::wstring& hello) {
    vt_test::WriteFile(env.DataFolder() + "/localization/" + name + ".bin",
                       lang::EncodeLanguageFile({{"HELLO", hello},
                                                 {"CORRUPT_SAVE_HEADER", hello + L" header"},
                                                 {"CORRUPT_SAVE_MSG", hello + L" message"}}));
}

// Reads the string table of the running program, so the tests call it inside the callback of
// RunOnce.
std::string Hello() { return util::WideToUtf8(lang::StrMan::GetInstance().GetString("HELLO")); }

// Runs the program once: `during` sees the running application.
void RunOnce(ShellEnvironment& env, const std::function<void(GameRun&)>& during = {}) {
    // Each call is a new start of the program on the same environment: the save, config.ini and
    // language files left by one run are what the next one finds.
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    if (during) during(run);
    // Close only asks for the end; the frames run until the program has quit, and then Finish
    // gives its exit code.
    run.Close();
    run.RunUntilQuit();
    EXPECT_EQ(run.Finish(), 0);
}

}  // namespace

TEST(Config, SaveFileNamesTheSaveAndAMissingFileKeepsTheDefaults) {
    ShellEnvironment env;
    RunOnce(env);
    EXPECT_TRUE(vt_test::FileExists(env.SavePath("quellfar")));
    EXPECT_TRUE(env.LogHas("Unable to load Script from config.ini!  [MSG_ERROR]"));

    vt_test::WriteFile(env.DataFolder() + "/config.ini", "Config = { SaveFile = \"t1\" }\n");
    // The game's screens read their tables and scripts as they are set up (the map its
    // locations, the credits their lines).
    for (const char* folder : {"infos", "scripts"})
        std::filesystem::copy(std::string(VT_SOURCE_DIR "/data/") + folder,
                              env.DataFolder() + "/" + folder,
                              std::filesystem::copy_options::recursive |
                                  std::filesystem::copy_options::skip_existing);
    // The first run logged the missing config.ini, and that line would fail the loop below.
    env.ClearLog();
    RunOnce(env, [&](GameRun& run) { EXPECT_EQ(run.App()->GetSaveName(), "t1"); });
    EXPECT_TRUE(vt_test::FileExists(env.SavePath("t1")));
    for (const std::string& line : env.LogLines())
        EXPECT_EQ(line.find("Unable to load Script"), std::string::npos) << line;
}

TEST(Config, UnsafeSaveNamesFallBackToTheDefault) {
    // Path separators, a space, a dot and excessive length each have to be refused on their own.
    const char* names[] = {
        "../../escaped",
        "sub/dir",
        "",
        "with space",
        "dot.name",
        "/abs",
        "0123456789012345678901234567890123456789012345678901234567890123456789"};
    for (const char* name : names) {
        SCOPED_TRACE(name);
        // A new environment for each name, so the count below holds only what this name's run
        // made.
        ShellEnvironment env;
        vt_test::WriteFile(env.DataFolder() + "/config.ini",
                           std::string("Config = { SaveFile = \"") + name + "\" }\n");
        RunOnce(env, [&](GameRun& run) { EXPECT_EQ(run.App()->GetSaveName(), "quellfar"); });
        EXPECT_TRUE(vt_test::FileExists(env.SavePath("quellfar")));
        EXPECT_TRUE(env.LogHas("Invalid save name"));
        // Nothing but the log, the lock and the one save in the save folder; nothing above it.
        int files = 0;
        // The iterator reports folders as well as files, so the Quellfar folder counts as one
        // entry beside its three files.
        for (const auto& e : std::filesystem::recursive_directory_iterator(env.DataHome())) {
            (void)e;
            ++files;
        }
        EXPECT_EQ(files, 4);  // Quellfar/, oxr.log, the lock, oxr_quellfar.rms
    }
}

TEST(Config, CheatProfileNameIsASetting) {
    ShellEnvironment env;
    vt_test::WriteFile(env.DataFolder() + "/config.ini",
                       "Config = { CheatProfile = \"letmein\" }\n");
    RunOnce(env, [](GameRun&) {
        GameRMS* rms = GetRMS();
        // The setting is matched without regard to case: "letmein" accepts the profile "LetMeIn".
        ASSERT_TRUE(rms->AddProfile("LetMeIn", "english", ""));
        EXPECT_TRUE(rms->IsCheating());
        // Adding another profile works the cheat flag out again, so it drops from true to false.
        ASSERT_TRUE(rms->AddProfile("q_go_to_wobble", "english", ""));
        EXPECT_FALSE(rms->IsCheating());
    });
    vt_test::WriteFile(env.DataFolder() + "/config.ini", "Config = { CheatProfile = \"\" }\n");
    RunOnce(env, [](GameRun&) {
        GameRMS* rms = GetRMS();
        ASSERT_TRUE(rms->AddProfile("nobody", "english", ""));
        EXPECT_FALSE(rms->IsCheating());
    });
}

// The three runs build on each other through the save: German comes from the locale, French is
// stored for the second run, and the forced third run puts German back over it.
TEST(Language, SavedLanguageWinsUnlessForcedOrEmpty) {
    ScopedLocale locale("de_DE.UTF-8");
    ShellEnvironment env;
    WriteLanguage(env, "english", L"hello");
    WriteLanguage(env, "german", L"hallo");
    WriteLanguage(env, "french", L"bonjour");

    // Empty saved language: the system language, written back to the store.
    RunOnce(env, [](GameRun& run) {
        EXPECT_EQ(run.App()->GetLanguage(), "german");
        EXPECT_EQ(GetRMS()->GetLanguage(), "german");
        EXPECT_EQ(Hello(), "hallo");
        // Changes only the stored language, for the next start to read.
        GetRMS()->SetLanguage("french");
    });
    // A saved language is used as it is.
    RunOnce(env, [](GameRun& run) {
        EXPECT_EQ(run.App()->GetLanguage(), "french");
        EXPECT_EQ(Hello(), "bonjour");
    });
    // ForceLang: always the system language.
    vt_test::WriteFile(env.DataFolder() + "/config.ini", "Config = { ForceLang = true }\n");
    RunOnce(env, [](GameRun& run) {
        EXPECT_EQ(run.App()->GetLanguage(), "german");
        EXPECT_EQ(GetRMS()->GetLanguage(), "german");
    });
}

TEST(Language, MissingOrUnsafeLanguageLoadsEnglish) {
    ShellEnvironment env;
    WriteLanguage(env, "english", L"hello");
    {
        ScopedLocale locale("sv_SE.UTF-8");  // no swedish file
        RunOnce(env, [](GameRun& run) {
            EXPECT_EQ(run.App()->GetLanguage(), "english");
            EXPECT_EQ(Hello(), "hello");
            // Goes into the save when this run closes, so that the next start meets it.
            GetRMS()->SetLanguage("../../secret");
        });
    }
    vt_test::WriteFile(env.DataHome() + "/secret.bin", "bcol");
    RunOnce(env, [](GameRun& run) {
        EXPECT_EQ(run.App()->GetLanguage(), "english");
        EXPECT_EQ(run.App()->GetLanguageFile(), "localization/english.bin");
        EXPECT_EQ(Hello(), "hello");
        EXPECT_EQ(GetRMS()->GetLanguage(), "english");  // the unsafe name is not kept
    });
    // The first run ended in English too, for want of a file; this log line shows that here the
    // name itself was refused.
    EXPECT_TRUE(env.LogHas("Invalid saved language"));
}

TEST(Language, DamagedSaveMessageIsLocalised) {
    ShellEnvironment env;
    WriteLanguage(env, "english", L"hello");
    // Makes the save and its folder, so there is a file to damage.
    RunOnce(env);
    vt_test::WriteFile(env.SavePath(), "short");
    GameRun run(env);
    ASSERT_TRUE(run.Start());
    // The box is already there after Start, before any frame has run.
    ASSERT_EQ(run.Window().message_boxes.size(), 1u);
    EXPECT_EQ(run.Window().message_boxes[0].title, "hello header");
    // A result of 0 from rfind at position 0 means the text begins with the message; the name of
    // the .bad file follows somewhere after it.
    EXPECT_EQ(run.Window().message_boxes[0].text.rfind("hello message", 0), 0u);
    EXPECT_NE(run.Window().message_boxes[0].text.find("oxr_quellfar.rms.bad"), std::string::npos);
}
