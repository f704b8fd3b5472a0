// Save folder, single-instance lock, interface language and web links.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/utsname.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/win32/win32_folders.h"
#include "platform/win32/win32_instance.h"
#include "platform/win32/win32_language.h"
#include "platform/win32/win32_shell.h"
#include "platform/win32/win32_system_info.h"
#include "test_support.h"

using namespace win32;
using testenv::ScopedEnv;
using testenv::TempDir;

// --- save folder ----------------------------------------------------------------------------

TEST(SaveFolder, IsCreatedUnderXdgDataHome) {
    TempDir dir;
    // The variable ends in a slash while the expected path has a single one before "Quellfar", so
    // joining must not double it.
    const std::string data = dir / "deep/data";  // missing parents are created too
    ScopedEnv xdg("XDG_DATA_HOME", data + "/");
    const SaveFolderResult r = GetSaveFolder();
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.path, data + "/Quellfar/");
    EXPECT_TRUE(testenv::IsDir(r.path));
    struct stat st;
    ASSERT_EQ(::stat(r.path.c_str(), &st), 0);
    // 077 masks the group and other bits: mode 0700 gives 0 and passes, while 0755 would give 055
    // and fail.
    EXPECT_EQ(st.st_mode & 077, 0u) << "a new save folder is private";
    // A second call finds the existing folder.
    EXPECT_EQ(GetSaveFolder().path, r.path);
}

TEST(SaveFolder, FallsBackToHomeWhenXdgIsUnsetOrRelative) {
    TempDir dir;
    ScopedEnv home("HOME", dir.Path());
    // An unset, an empty and a relative value must all be treated alike and lead to the folder
    // under HOME. From the second pass on the folder already exists, so those passes also cover
    // finding it again.
    for (std::optional<std::string> value :
         {std::optional<std::string>(), std::optional<std::string>(""),
          std::optional<std::string>("relative/data")}) {
        // Declared inside the loop so that each override is undone before the next value is
        // applied.
        ScopedEnv xdg("XDG_DATA_HOME", value);
        const SaveFolderResult r = GetSaveFolder();
        ASSERT_TRUE(r.ok()) << r.message;
        EXPECT_EQ(r.path, dir.Path() + "/.local/share/Quellfar/");
        EXPECT_TRUE(testenv::IsDir(r.path));
    }
}

TEST(SaveFolder, SubfolderIsCreatedAndUnsafeNamesRefused) {
    TempDir dir;
    ScopedEnv xdg("XDG_DATA_HOME", dir.Path());
    const SaveFolderResult r = GetSaveFolder("editor");
    ASSERT_TRUE(r.ok()) << r.message;
    EXPECT_EQ(r.path, dir.Path() + "/Quellfar/editor/");
    EXPECT_TRUE(testenv::IsDir(r.path));
    // The first two names climb out of the save folder, "a/b" would make a nested one, and
    // ".hidden" starts with a dot. Each has to be refused with a status, not cleaned up into some
    // other name.
    for (const char* bad : {"..", "../x", "a/b", ".hidden"}) {
        const SaveFolderResult b = GetSaveFolder(bad);
        EXPECT_FALSE(b.ok()) << bad;
        EXPECT_EQ(b.status, SaveFolderResult::Status::CreateFailed) << bad;
    }
    // Joined to the save folder, "../x" would resolve to this path, so its absence shows that the
    // refusal came before anything was created.
    EXPECT_FALSE(testenv::IsDir(dir.Path() + "/x"));
}

TEST(SaveFolder, UncreatableFolderIsReportedWithItsPath) {
    TempDir dir;
    // A regular file stands where the data folder should be, so making a folder below it fails
    // with ENOTDIR. The temporary stream closes at the end of the statement, so the file is
    // complete before it is used.
    std::ofstream(dir / "file") << "not a folder";
    ScopedEnv xdg("XDG_DATA_HOME", dir / "file");
    const SaveFolderResult r = GetSaveFolder();
    EXPECT_EQ(r.status, SaveFolderResult::Status::CreateFailed);
    EXPECT_EQ(r.error, ENOTDIR);
    // The path is filled in on failure too, so that the caller can tell the player which folder
    // could not be made.
    EXPECT_NE(r.path.find("Quellfar"), std::string::npos);
    EXPECT_FALSE(r.message.empty());
}

// --- instance lock --------------------------------------------------------------------------

TEST(InstanceLock, SecondHolderIsRefusedUntilTheFirstLetsGo) {
    TempDir dir;
    // Both locks live in one process, so the exclusion has to work between objects as well as
    // between processes. POSIX record locks taken with fcntl would not do, because they never
    // conflict within their own process.
    InstanceLock first, second;
    ASSERT_EQ(first.Acquire(dir.Path(), "Veltrassa"), InstanceLock::Result::Acquired)
        << first.ErrorText();
    EXPECT_TRUE(first.IsHeld());
    EXPECT_EQ(first.Path(), dir / "Veltrassa.lock");
    // The trailing slash must lead to the same lock file; if it named a different one, this call
    // would succeed.
    EXPECT_EQ(second.Acquire(dir.Path() + "/", "Veltrassa"), InstanceLock::Result::HeldElsewhere);
    EXPECT_FALSE(second.IsHeld());
    first.Release();
    EXPECT_EQ(second.Acquire(dir.Path(), "Veltrassa"), InstanceLock::Result::Acquired);
    {
        // At this point "second" still holds "Veltrassa", so a successful lock on "Other" in the
        // same folder shows that the key alone decides the conflict.
        InstanceLock scoped;
        EXPECT_EQ(scoped.Acquire(dir.Path(), "Other"), InstanceLock::Result::Acquired)
            << "keys are separate";
    }
    InstanceLock after;
    EXPECT_EQ(after.Acquire(dir.Path(), "Other"), InstanceLock::Result::Acquired)
        << "destruction releases";
}

TEST(InstanceLock, AnotherProcessSeesTheLockAndGetsItAfterRelease) {
    TempDir dir;
    // Tries the lock from a forked child and hands its Result back as the exit code, or -1 if the
    // child did not exit normally. The child runs to its end before this returns, so a lock it
    // gained is gone again with the process.
    auto child_result = [&]() {
        const pid_t pid = ::fork();
        // The child leaves through _exit, so the destructors and exit handlers it inherited from
        // the test process do not run a second time. An exit code keeps eight bits, which the
        // Result values must fit into.
        if (pid == 0) {
            InstanceLock lock;
            ::_exit(static_cast<int>(lock.Acquire(dir.Path(), "Veltrassa")));
        }
        int status = 0;
        ::waitpid(pid, &status, 0);
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    };
    InstanceLock mine;
    ASSERT_EQ(mine.Acquire(dir.Path(), "Veltrassa"), InstanceLock::Result::Acquired);
    EXPECT_EQ(child_result(), static_cast<int>(InstanceLock::Result::HeldElsewhere));
    // The first child was refused while "mine" held the lock. Only the release differs for the
    // second child, so its success is due to that alone.
    mine.Release();
    EXPECT_EQ(child_result(), static_cast<int>(InstanceLock::Result::Acquired));
}

TEST(InstanceLock, KeyCannotLeaveTheFolderAndMissingFolderIsAnError) {
    TempDir dir;
    InstanceLock lock;
    // Unlike a bad subfolder name, a bad key is rewritten instead of refused. In "../x/y" the two
    // dots and both slashes each become an underscore, which gives "___x_y".
    ASSERT_EQ(lock.Acquire(dir.Path(), "../x/y"), InstanceLock::Result::Acquired);
    EXPECT_EQ(lock.Path(), dir / "___x_y.lock");
    InstanceLock missing;
    // Acquire does not create the folder. A missing one is an Error with a text, kept apart from
    // HeldElsewhere so that it is not taken for a running instance.
    EXPECT_EQ(missing.Acquire(dir / "absent", "Veltrassa"), InstanceLock::Result::Error);
    EXPECT_FALSE(missing.ErrorText().empty());
}

// --- interface language ---------------------------------------------------------------------

TEST(Language, LocaleNamesGiveLanguageIdsAndNames) {
    // Only the language part before the territory, encoding or modifier counts, in either case:
    // "de_DE.UTF-8", "de_AT@euro" and "DE_de" all give 7. The whole part must match, so "eng_GB"
    // is not English. Languages outside the table, such as Italian, give 0, as "C" and "POSIX" do.
    struct Case {
        const char* locale;
        int id;
        const char* name;
    };
    const Case cases[] = {
        {"zh_CN.UTF-8", 4, "chinese"},
        {"zh_TW", 4, "chinese"},
        {"de_DE.UTF-8", 7, "german"},
        {"de_AT@euro", 7, "german"},
        {"en_US.UTF-8", 9, "english"},
        {"en", 9, "english"},
        {"es_ES", 10, "spanish"},
        {"fr_CA.utf8", 12, "french"},
        {"ja_JP.eucJP", 17, "japanese"},
        {"ko_KR.UTF-8", 18, "korean"},
        {"nl_BE", 19, "dutch"},
        {"pt_BR.UTF-8", 22, "portuguese"},
        {"sv_SE", 29, "swedish"},
        {"DE_de", 7, "german"},
        {"it_IT.UTF-8", 0, ""},
        {"C", 0, ""},
        {"C.UTF-8", 0, ""},
        {"POSIX", 0, ""},
        {"", 0, ""},
        {"eng_GB", 0, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(LanguageIdFromLocale(c.locale), c.id) << c.locale;
        // Feeding the id back in also fixes the name for 0, which must be the empty string.
        EXPECT_EQ(LanguageNameFromId(LanguageIdFromLocale(c.locale)), c.name) << c.locale;
    }
}

TEST(Language, EnvironmentPrecedenceIsLcAllThenLcMessagesThenLang) {
    using Opt = std::optional<std::string>;
    // An empty variable counts as unset: with LC_ALL and LC_MESSAGES both "", LANG decides and
    // gives 29. "C" is a real value, though, so in the last row it wins over "de_DE" and the
    // answer is 0, not 7.
    struct Case {
        Opt lc_all, lc_messages, lang;
        int id;
    };
    const Case cases[] = {
        {Opt("fr_FR.UTF-8"), Opt("de_DE"), Opt("sv_SE"), 12},
        {Opt(), Opt("de_DE"), Opt("sv_SE"), 7},
        {Opt(""), Opt(""), Opt("sv_SE"), 29},
        {Opt(), Opt(), Opt("ja_JP.UTF-8"), 17},
        {Opt(), Opt(), Opt(), 0},
        {Opt("C"), Opt("de_DE"), Opt(), 0},
    };
    for (const Case& c : cases) {
        // All three variables are overridden on every pass, including the ones left out of a row,
        // so the locale of the machine running the test cannot leak into the result.
        ScopedEnv a("LC_ALL", c.lc_all), m("LC_MESSAGES", c.lc_messages), l("LANG", c.lang);
        EXPECT_EQ(UserUILanguageId(), c.id)
            << c.lc_all.value_or("-") << " " << c.lc_messages.value_or("-") << " "
            << c.lang.value_or("-");
    }
}

// --- web links ------------------------------------------------------------------------------

TEST(WebLinks, OnlyHttpAndHttpsLinksAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"http://example.com", true},   {"https://example.com/path?q=1&r=$(x);y", true},
        {"HTTPS://EXAMPLE.COM", true},  {"http://", false},
        {"ftp://example.com", false},   {"file:///etc/passwd", false},
        {"javascript:alert(1)", false}, {"mailto:a@example.com", false},
        {"example.com", false},         {"", false},
        {" http://example.com", false}, {"-http://example.com", false},
        {"http://exa mple.com", false}, {"http://example.com\n--help", false},
        {"https:/example.com", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsOpenableWebLink(c.url), c.ok) << c.url;
        // Links that pass are not handed to OpenWebLink here, because this test installs no opener
        // of its own and would start a real one.
        if (!c.ok) {
            EXPECT_FALSE(OpenWebLink(c.url)) << c.url;
        }
    }
}

TEST(WebLinks, LinkReachesTheOpenerAsOneArgumentWithoutAShell) {
    TempDir dir;
    const std::string out = dir / "args.txt";
    const std::string opener = dir / "opener.sh";
    {
        // The inner scope closes the script before it is run; Linux refuses to execute a file that
        // is still open for writing.
        std::ofstream script(opener);
        // The script records its argument count and first argument in a temporary file, then
        // renames it. The rename happens in one step, so the polling loop below sees either no
        // file or the complete text.
        script << "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$1\" > '" << out << ".tmp' && mv '" << out
               << ".tmp' '" << out << "'\n";
    }
    ASSERT_EQ(::chmod(opener.c_str(), 0700), 0);
    SetWebLinkOpener(opener);
    // If a shell expanded this link, "touch" would create the file "pwned" in the test folder.
    // ${IFS} stands in for the blank between command and path, since a link with a real space
    // would be refused before it got that far.
    const std::string url =
        "https://example.com/a?b=$(touch${IFS}" + dir.Path() + "/pwned);c=`id`|x&y";
    ASSERT_TRUE(OpenWebLink(url));

    std::string text;
    // The opener runs on its own after OpenWebLink returns, so its output is polled for: 500 tries
    // of 10 ms, about 5 seconds at most.
    for (int i = 0; i < 500 && text.empty(); ++i) {
        std::ifstream in(out);
        std::stringstream ss;
        ss << in.rdbuf();
        text = ss.str();
        if (text.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    }
    SetWebLinkOpener(std::string());
    // The "1" is the argument count: the link arrived whole, with no character changed or split
    // off.
    EXPECT_EQ(text, "1\n" + url + "\n");
    EXPECT_NE(::access((dir / "pwned").c_str(), F_OK), 0) << "no shell ran the link";

    // An opener that cannot be started has to show in the return value, even though a started one
    // is not waited for.
    SetWebLinkOpener(dir / "no-such-opener");
    EXPECT_FALSE(OpenWebLink("https://example.com"));
    SetWebLinkOpener(std::string());
}

TEST(Folders, ListingNamesEveryEntryAndFailsOnAMissingFolder) {
    TempDir dir;
    ASSERT_TRUE(CreateFolders(dir / "Sub"));
    std::ofstream(dir / "a.ani") << "x";
    std::ofstream(dir / ".hidden") << "x";
    // The old entry must be gone afterwards: ListFolder replaces the contents of the vector and
    // does not append to them.
    std::vector<std::string> names{"stale"};
    ASSERT_TRUE(ListFolder(dir.Path(), names));
    // A folder is read in no fixed order. Sorted by byte value, the dot names come first, then the
    // capital "S", then "a". The list includes "." and "..", which callers that descend into
    // folders have to skip.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{".", "..", ".hidden", "Sub", "a.ani"}));
    EXPECT_FALSE(ListFolder(dir / "missing", names));
    // The vector still held five names from the first call, so a failed listing must clear it.
    EXPECT_TRUE(names.empty());
}

TEST(SystemFacts, ProcessorAndVersionComeFromTheRunningMachine) {
    const std::pair<const char*, int> machines[] = {
        {"x86_64", win32::kProcessorAmd64},  {"i686", win32::kProcessorIntel586},
        {"i586", win32::kProcessorIntel586}, {"i486", win32::kProcessorIntel486},
        {"i386", win32::kProcessorIntel386}, {"aarch64", win32::kProcessorUnknown},
        {"", win32::kProcessorUnknown},
    };
    for (const auto& m : machines)
        EXPECT_EQ(win32::ProcessorTypeFromMachine(m.first), m.second) << m.first;

    struct Release {
        const char* text;
        uint32_t major, minor, build;
    } releases[] = {{"6.1.0-18-amd64", 6, 1, 0},
                    {"6.18.44-fc-v1607", 6, 18, 44},
                    {"5.15", 5, 15, 0},
                    {"weird", 0, 0, 0},
                    {"4.19.0.99", 4, 19, 0}};
    for (const Release& r : releases) {
        const win32::OsVersion v = win32::LinuxVersionFromRelease(r.text);
        EXPECT_EQ(v.platform, win32::kPlatformLinux);
        EXPECT_EQ(v.major, r.major) << r.text;
        EXPECT_EQ(v.minor, r.minor) << r.text;
        EXPECT_EQ(v.build, r.build) << r.text;
    }

    // This machine: what uname says, not what the compiler targeted.
    struct utsname u;
    ASSERT_EQ(uname(&u), 0);
    const win32::SystemFacts facts = win32::GetSystemFacts();
    // The expected values go through the same parsers, so the test also holds on a machine whose
    // processor type is unknown to the table.
    EXPECT_EQ(facts.processor_type, win32::ProcessorTypeFromMachine(u.machine));
    EXPECT_EQ(facts.os.major, win32::LinuxVersionFromRelease(u.release).major);
    EXPECT_GE(facts.processor_count, 1);
}
